#include "gui/kit/jump_to_article.h"

#include "core/catalog/article.h"
#include "core/catalog/article_record.h"
#include "core/store/article_columns.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QStringList>

void jumpToArticle(Workbench& bench, qint32 id) {
    const QStringList values = storedGroups(bench.database, id);
    // The levels up to the terminator; the ones after it are no part of the path.
    const qsizetype end = values.indexOf(QString::fromUtf16(kTerminator));
    for (int level = 0; level < kGroupLevels; ++level) {
        bench.currentArticle.groups[std::size_t(level)] =
            end < 0 || level < end ? values.value(level) : QString();
    }
    bench.view.RefreshTreeAndSelect(id, values);
    bench.view.ShowArticle(id);
}
