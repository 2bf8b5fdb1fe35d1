/*
 * Acts on one scanned or typed text. parseCode classifies it; takeCode then checks the database
 * and either jumps to an article, opens a list in the main grid, or only writes a status message.
 * Every message quotes the text through quoted, so control characters or an overlong scan cannot
 * break the status bar's single line.
 */
#include "gui/labels/code_scan.h"

#include "core/catalog/article.h"
#include "core/catalog/code_lookup.h"
#include "gui/kit/jump_to_article.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>

namespace {

// A text from the scanner as the status bar quotes it: one line, at most 60 characters.
QString quoted(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        // Control characters, such as a scanner's trailing carriage return or tab, become spaces.
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    if (line.size() > 60) {
        // Fifty-nine characters plus the ellipsis make 60: a 75-character scan shows its first 59
        // characters and "…".
        line.truncate(59);
        // Never end inside a surrogate pair.
        if (!line.isEmpty() && line.back().isHighSurrogate()) {
            line.chop(1);
        }
        line += u'…';
    }
    return QCoreApplication::translate("CodeScan", "„%1“").arg(line);
}

void showArticle(Workbench& bench, qint32 id) {
    // The status quotes currentArticle's name as it stands after jumpToArticle.
    jumpToArticle(bench, id);
    bench.view.showStatus(QCoreApplication::translate("CodeScan", "Artikel %1")
                              .arg(quoted(bench.currentArticle.name)));
}

void showList(Workbench& bench, const ListQuery& query, const QString& status) {
    // The list is opened while no view is shown, and the grid is brought up only afterwards.
    bench.view.ShowView(MainView::ViewNone);
    bench.view.OpenList(query);
    bench.view.ShowView(MainView::ViewGrid);
    bench.view.showStatus(status);
}

} // namespace

void takeCode(Workbench& bench, const QString& text) {
    const ScannedCode code = parseCode(text);
    switch (code.kind) {
    case ScannedCode::Article:
        // The id is checked first, so a label of a deleted article gives a message instead of a
        // jump.
        if (!articleExists(bench.database, code.articleId)) {
            bench.view.showStatus(
                QCoreApplication::translate("CodeScan", "Kein Artikel mit der Nummer %1.")
                    .arg(code.articleId));
            return;
        }
        showArticle(bench, code.articleId);
        return;
    case ScannedCode::Place: {
        // The place list is counted before it is opened. An unknown place then writes only a
        // status line and leaves the current view as it is.
        const int count = countList(bench.database, placeList(code.text));
        if (count == 0) {
            bench.view.showStatus(
                QCoreApplication::translate("CodeScan", "Kein Artikel am Lagerort %1.")
                    .arg(quoted(code.text)));
            return;
        }
        showList(bench, placeList(code.text),
                 QCoreApplication::translate("CodeScan", "Lagerort %1: %n Artikel", nullptr, count)
                     .arg(quoted(code.text)));
        return;
    }
    case ScannedCode::Other:
        break;
    }
    // A text that parses to nothing changes nothing and writes no message.
    if (code.text.isEmpty()) {
        return;
    }
    // Two ids are enough to tell one match from several. The list query then shows every match.
    const QList<qint32> ids = codeMatches(bench.database, code.text, 2);
    if (ids.isEmpty()) {
        bench.view.showStatus(QCoreApplication::translate("CodeScan", "Code %1 nicht gefunden.")
                                  .arg(quoted(code.text)));
    } else if (ids.size() == 1) {
        showArticle(bench, ids.front());
    } else {
        showList(bench, codeMatchList(code.text),
                 QCoreApplication::translate("CodeScan", "Mehrere Artikel zu %1")
                     .arg(quoted(code.text)));
    }
}
