/*
 * Builds LIKE patterns from typed text, and the matching SQL term that names the escape sign the
 * Literal patterns rely on.
 */
#include "core/catalog/like_pattern.h"

namespace {

// Not the backslash: PostgreSQL reads it differently depending on standard_conforming_strings.
constexpr char16_t kEscape = u'!';

} // namespace

// Example, Literal: "R*1_0" gives "R%1!_0"; with Wildcards the '_' stays bare. A typed '*' always
// becomes '%', so it can never match a literal asterisk.
QString likePattern(const QString& typed, LikeSigns signs) {
    QString pattern;
    pattern.reserve(typed.size());
    for (const QChar c : typed) {
        if (c == u'*') {
            pattern += u'%';
        } else if (signs == LikeSigns::Literal && (c == u'%' || c == u'_' || c == kEscape)) {
            pattern += QChar(kEscape);
            pattern += c;
        } else {
            pattern += c;
        }
    }
    return pattern;
}

QString likeTermEscaped(QLatin1StringView column) {
    return QStringLiteral("%1 LIKE ? ESCAPE '%2'").arg(column, QChar(kEscape));
}
