// What a project needs for N boards: each line with the article it takes its parts from, the
// count per board and for N boards, the stock and what is missing, how many boards the stock
// allows, the bookings of a build and the order of what is missing. Lines that share an article
// draw on its stock one after the other, so that nothing is counted twice. The project window
// shows it; building and ordering start from it.
#pragma once

#include "core/catalog/order_export.h"
#include "core/catalog/parts_matching.h"
#include "core/catalog/stock_batch.h"
#include "core/projects/projects.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

struct ProjectRow {
    PartsLine line;
    LineMatch match;
    std::optional<ArticleCandidate> article; // the pick, or the only candidate
    bool notFromStock = false;               // shown, but neither counted, ordered nor built
    qint64 needed = 0;                       // for N boards
    qint64 missing = 0;                      // for N boards, what the stock lacks
};

struct ProjectPlan {
    QList<ProjectRow> rows;
    int boards = 1;
    // How many boards the stock allows; 0 when a line has no article.
    qint64 buildable = 0;
};

// The plan for boards (at least 1). A pick whose article still exists chooses it; otherwise a
// line with one candidate takes it, and one with several waits for the user's pick.
ProjectPlan planProject(const QList<PartsLine>& lines, const PartsMatching& matching,
                        const QHash<QString, ProjectPick>& picks, int boards);

// The rows that are built (not marked "nicht aus dem Lager").
qsizetype builtRowCount(const ProjectPlan& plan);
qint64 builtPartCount(const ProjectPlan& plan);

// One booking out per article, its rows' parts for all boards summed.
std::vector<BatchLine> buildLines(const ProjectPlan& plan);
// The rows that have no article, as refused lines (nothing in stock) for the build's message;
// named by their references and value, and "(fehlt)" or, with several candidates, "(Artikel
// wählen)".
QList<RefusedLine> rowsWithoutArticle(const ProjectPlan& plan);

// The missing parts as an order: per article under each supplier whose order number it has, or
// among those without a number, and the rows without an article there too (named by value,
// package, references and their first part number).
OrderExport shortageOrder(const ProjectPlan& plan);
