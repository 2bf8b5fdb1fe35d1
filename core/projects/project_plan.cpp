/*
 * Turns a parts list and its article matching into a per-row plan for a number of boards. From
 * that plan it derives the build bookings, the refusals and the shortage order. planProject fixes
 * each row's article, need and shortfall, and rows that share an article draw on one running stock
 * figure in list order. The other functions only read the finished plan. Rows marked not from
 * stock keep a need of zero, and every derived figure leaves them out.
 */
#include "core/projects/project_plan.h"

#include "core/parts/footprint_package.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {

QString rowName(const PartsLine& line) {
    QString name = line.references.join(QStringLiteral(", "));
    if (!line.value.isEmpty()) {
        name += u' ' + line.value;
    }
    return name;
}

} // namespace

ProjectPlan planProject(const QList<PartsLine>& lines, const PartsMatching& matching,
                        const QHash<QString, ProjectPick>& picks, int boards) {
    ProjectPlan plan;
    // A count of zero or less is treated as one board.
    plan.boards = std::max(1, boards);
    // With a stock of 10 and two rows of the same article each needing 6, the first row misses 0
    // and leaves 4, and the second row misses 2 and leaves 0.
    QHash<qint32, qint64> left; // stock not yet drawn on by an earlier row
    QHash<qint32, qint64> perBoard;
    bool unmatched = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ProjectRow row;
        row.line = lines[i];
        // value() gives a default LineMatch with no candidates when matching has fewer lines than
        // the list.
        row.match = matching.lines.value(i);
        const ProjectPick pick = pickFor(picks, row.line);
        row.notFromStock = pick.notFromStock;
        // A pick whose article matching no longer holds is ignored, and the single-candidate rule
        // applies instead; with several candidates and no valid pick, the row stays without an
        // article.
        if (pick.articleId && matching.articles.contains(*pick.articleId)) {
            row.article = matching.articles.value(*pick.articleId);
        } else if (row.match.candidates.size() == 1) {
            row.article = matching.articles.value(row.match.candidates.first());
        }
        if (!row.notFromStock) {
            // The multiplication is done in qint64, so a large quantity times many boards does not
            // overflow int.
            row.needed = qint64(row.line.quantity) * plan.boards;
            if (row.article) {
                const qint32 id = row.article->id;
                // Negative stock counts as 0, both for the first row of an article and in the
                // running figure.
                const qint64 stock = left.value(id, std::max<qint64>(0, row.article->stock));
                row.missing = std::max<qint64>(0, row.needed - stock);
                left.insert(id, std::max<qint64>(0, stock - row.needed));
                perBoard[id] += row.line.quantity;
            } else {
                row.missing = row.needed;
                // A row without an article blocks the buildable count only when it needs at least
                // one part per board.
                unmatched = unmatched || row.line.quantity > 0;
            }
        }
        plan.rows << row;
    }
    // buildable is the least, over all articles, of stock divided by that article's summed
    // per-board quantity. Three per board across two rows with a stock of 10 gives 3 boards. Any
    // unmatched row, or no article at all, leaves it at 0.
    if (!unmatched && !perBoard.isEmpty()) {
        std::optional<qint64> buildable;
        for (auto article = perBoard.cbegin(); article != perBoard.cend(); ++article) {
            // Articles whose per-board sum is zero or less do not limit the count; if every
            // article is like this, buildable stays 0.
            if (article.value() <= 0) {
                continue;
            }
            const qint64 stock = std::max<qint64>(0, matching.articles.value(article.key()).stock);
            buildable =
                std::min(buildable.value_or(stock / article.value()), stock / article.value());
        }
        plan.buildable = buildable.value_or(0);
    }
    return plan;
}

qsizetype builtRowCount(const ProjectPlan& plan) {
    return std::count_if(plan.rows.begin(), plan.rows.end(),
                         [](const ProjectRow& row) { return !row.notFromStock; });
}

qint64 builtPartCount(const ProjectPlan& plan) {
    qint64 parts = 0;
    for (const ProjectRow& row : plan.rows) {
        // Rows not taken from stock add nothing, because planProject never sets their need.
        parts += row.needed;
    }
    return parts;
}

std::vector<BatchLine> buildLines(const ProjectPlan& plan) {
    // By article id, so that the bookings (and their locks) come in one order everywhere.
    std::map<qint32, qint64> out;
    for (const ProjectRow& row : plan.rows) {
        if (!row.notFromStock && row.article && row.needed > 0) {
            out[row.article->id] += row.needed;
        }
    }
    std::vector<BatchLine> lines;
    for (const auto& [id, quantity] : out) {
        BatchLine line;
        line.id = id;
        // A negative change books the parts out of stock.
        line.change = -quantity;
        lines.push_back(line);
    }
    return lines;
}

QList<RefusedLine> rowsWithoutArticle(const ProjectPlan& plan) {
    QList<RefusedLine> refused;
    for (const ProjectRow& row : plan.rows) {
        if (!row.notFromStock && !row.article && row.needed > 0) {
            RefusedLine line;
            line.reason = RefusedLine::Shortage;
            // Several candidates wait for the user's pick; none means the part is not in stock.
            line.name = (row.match.candidates.size() > 1
                             ? QCoreApplication::translate("ProjectPlan", "%1 (Artikel wählen)")
                             : QCoreApplication::translate("ProjectPlan", "%1 (fehlt)"))
                            .arg(rowName(row.line));
            line.change = -row.needed;
            refused << line;
        }
    }
    return refused;
}

// Needs are merged per article, keyed by id, and the merged list is then sorted by name. Rows
// without an article are added in plan order before the articles that have no number.
OrderExport shortageOrder(const ProjectPlan& plan) {
    OrderExport order;
    std::map<qint32, std::pair<ArticleCandidate, qint64>> byArticle;
    for (const ProjectRow& row : plan.rows) {
        if (row.notFromStock || row.missing <= 0) {
            continue;
        }
        if (row.article) {
            auto& entry = byArticle[row.article->id];
            entry.first = *row.article;
            entry.second += row.missing;
            continue;
        }
        const QStringList numbers = linePartNumbers(row.line);
        QString name = row.line.value;
        if (const QString package = footprintPackage(row.line.footprint); !package.isEmpty()) {
            name += u' ' + package;
        }
        // Value 4k7, no package and references R1, R2 give "4k7 (R1,R2)", followed by the first
        // part number if the line has one.
        name = QStringLiteral("%1 (%2)").arg(name.trimmed(), row.line.references.join(u','));
        if (!numbers.isEmpty()) {
            name += u' ' + numbers.first();
        }
        order.withoutNumber << UnnumberedOrderLine{name, QString(), row.missing};
    }
    QList<std::pair<ArticleCandidate, qint64>> articles;
    for (const auto& [id, entry] : byArticle) {
        articles << entry;
    }
    std::sort(articles.begin(), articles.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first.name, b.first.name, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [article, quantity] : articles) {
        bool numbered = false;
        // There are three supplier slots. An article with numbers at several suppliers is listed
        // under each of them with its full missing quantity.
        for (std::size_t supplier = 0; supplier < 3; ++supplier) {
            const QString number = article.orderNumbers[supplier].trimmed();
            if (!number.isEmpty()) {
                order.suppliers[supplier] << OrderLine{number, quantity, article.id, {}, {}};
                numbered = true;
            }
        }
        // Only an article with no number at any supplier is listed among the lines without a
        // number, with its location.
        if (!numbered) {
            order.withoutNumber << UnnumberedOrderLine{article.name, article.location, quantity};
        }
    }
    return order;
}
