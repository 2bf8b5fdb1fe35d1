#include "core/catalog/covered_rows.h"

Condition coverCondition(const CoveredNode& node) {
    if (node.articleId) {
        return {QStringLiteral("ID = ?"), {*node.articleId}};
    }
    return PathCondition(node.path);
}
