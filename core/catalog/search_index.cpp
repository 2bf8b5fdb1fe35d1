#include "core/catalog/search_index.h"

#include "core/catalog/article_lists.h"
#include "core/catalog/journal.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/own_tables.h"
#include "core/store/transaction.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr const char* kIndexTable = "article_search";
constexpr const char* kPendingTable = "article_search_pending";

// The index's column for each field of the search, in the order of SearchField.
constexpr std::array<const char*, kSearchFieldCount> kIndexColumns = {
    "groups", "numbers", "name", "beschreibung", "lagerort", "bauform"};

constexpr std::array<const char*, kSearchFieldCount> kSingleColumns = {
    nullptr, nullptr, "name", "beschreibung", "lagerort", "bauform"};

// Ids per range of the pass: small enough that a range's transaction holds the lock only briefly.
constexpr qint64 kRangeIds = 10'000;
// A literal run is cut to this many characters and only the longest runs are asked for: any part
// of a run narrows as soundly as the whole, and a pasted page of text makes no huge query.
constexpr qsizetype kLongestRun = 64;
constexpr qsizetype kMostRuns = 8;
constexpr qsizetype kShortestRun = 3;

// The folded texts of a row of artikel, one per index column; prefix names the row ("new.").
QStringList foldedColumns(const QString& prefix) {
    QStringList folded;
    for (int field = 0; field < kSearchFieldCount; ++field) {
        QStringList columns;
        for (const char* column : searchFieldColumns(field)) {
            columns << prefix + QLatin1StringView(column);
        }
        folded << QStringLiteral("search_fold(%1)").arg(columns.join(QStringLiteral(", ")));
    }
    return folded;
}

QString indexColumnList() {
    QStringList columns;
    for (const char* column : kIndexColumns) {
        columns << QLatin1StringView(column);
    }
    return columns.join(QStringLiteral(", "));
}

QString insertFrom(const QString& condition) {
    return QStringLiteral(
               "INSERT INTO article_search (rowid, %1) SELECT id, %2 FROM artikel WHERE %3")
        .arg(indexColumnList(), foldedColumns(QString()).join(QStringLiteral(", ")), condition);
}

QString articleHash() {
    return QStringLiteral("search_hash(id, %1)")
        .arg(foldedColumns(QString()).join(QStringLiteral(", ")));
}

QString indexHash() {
    return QStringLiteral("search_hash(rowid, %1)").arg(indexColumnList());
}

// The TEMP triggers, in the order of triggerStatements().
constexpr std::array<const char*, 3> kSearchTriggers = {
    "article_search_added", "article_search_changed", "article_search_removed"};
constexpr int kSearchInsertTrigger = 0;
constexpr int kSearchUpdateTrigger = 1;

// The TEMP triggers that keep the index in the transaction of every change this connection
// makes to artikel. A booking changes none of the searched columns and fires none of them.
QStringList triggerStatements() {
    QStringList watched{QStringLiteral("id")};
    for (int field = 0; field < kSearchFieldCount; ++field) {
        for (const char* column : searchFieldColumns(field)) {
            watched << QLatin1StringView(column);
        }
    }
    // OR REPLACE: a row left behind by another copy's deletion never stops a change.
    const QString insertNew =
        QStringLiteral("INSERT OR REPLACE INTO article_search (rowid, %1) VALUES (new.id, %2);")
            .arg(indexColumnList(),
                 foldedColumns(QStringLiteral("new.")).join(QStringLiteral(", ")));
    const QString deleteOld = QStringLiteral("DELETE FROM article_search WHERE rowid = old.id;");
    return {
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER INSERT ON "
                       "main.artikel BEGIN %2 END")
            .arg(QLatin1StringView(kSearchTriggers[0]), insertNew),
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF "
                       "%2 ON main.artikel BEGIN %3 %4 END")
            .arg(QLatin1StringView(kSearchTriggers[1]), watched.join(QStringLiteral(", ")),
                 deleteOld, insertNew),
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER DELETE ON "
                       "main.artikel BEGIN %2 END")
            .arg(QLatin1StringView(kSearchTriggers[2]), deleteOld),
    };
}

// Count and sum of the rows' hashes, for a statement reading both.
std::pair<qint64, qint64> countAndSum(const Database& db, const QString& sql,
                                      const QVariantList& values) {
    const QueryResult result = db.select(sql, values);
    const QVariantList row = result.rows.value(0);
    return {row.value(0).toLongLong(), row.value(1).toLongLong()};
}

// The trigram index of the server (schema_postgresql.sql): whether it exists and is valid (an
// interrupted CREATE INDEX CONCURRENTLY leaves one that is not); nothing where it is missing.
std::optional<bool> serverIndexState(const Database& db) {
    const QueryResult result = db.select(QStringLiteral(
        "SELECT indisvalid FROM pg_index WHERE indexrelid = to_regclass('artikel_search')"));
    if (result.rows.isEmpty()) {
        return std::nullopt;
    }
    return result.rows.front().value(0).toBool();
}

// Makes the server's trigram index where it is missing, from the schema file's statement, without
// holding other copies' writes back while it is built; false where the extension or the index
// cannot be had (no right, no pg_trgm): the search then scans as before.
bool makeServerIndex(Database& db) {
    std::optional<bool> valid = serverIndexState(db);
    if (valid == true) {
        return true;
    }
    QString create;
    for (const QString& statement : ownTableStatements(
             schemaResourceText(QStringLiteral(":/regalwart/schema_postgresql.sql")), u"artikel")) {
        if (statement.contains(QStringLiteral("IF NOT EXISTS artikel_search "))) {
            create = statement;
        }
    }
    if (create.isEmpty()) {
        return false;
    }
    create.replace(QStringLiteral("CREATE INDEX IF NOT EXISTS"),
                   QStringLiteral("CREATE INDEX CONCURRENTLY IF NOT EXISTS"));
    try {
        if (valid == false) {
            db.executeDefinition(
                QStringLiteral("DROP INDEX CONCURRENTLY IF EXISTS artikel_search"));
        }
        db.executeDefinition(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
        db.executeDefinition(create);
        valid = serverIndexState(db);
    } catch (const DatabaseError&) {
        return false;
    }
    return valid == true;
}

// Indexes the rows that writers left for the pass (article_search_pending) a window of ids at a
// time, the lowest first, each window in a transaction that reads the ranges beginning in it,
// indexes their rows within it and takes the window off every range beginning in it (by their
// ids, not the rows read: another copy's pass may have taken the same range meanwhile); false
// when stop became true before the end. A bulk change leaves a range per run of consecutive
// ids, thousands of them: a transaction for each made its pass take minutes.
bool indexLeftRows(Database& db, const std::atomic<bool>& stop, std::atomic<int>* commits) {
    for (;;) {
        if (stop) {
            return false;
        }
        Transaction transaction(db);
        const QVariant lowest =
            db.select(QStringLiteral("SELECT min(first_id) FROM article_search_pending"))
                .rows.value(0)
                .value(0);
        if (lowest.isNull()) {
            return true;
        }
        const qint64 from = lowest.toLongLong();
        const qint64 to = from + kRangeIds - 1;
        const QueryResult ranges = db.select(
            QStringLiteral("SELECT first_id, min(last_id, ?) FROM article_search_pending WHERE "
                           "first_id BETWEEN ? AND ? ORDER BY first_id"),
            {to, from, to});
        // Overlapping ranges (of several writers) indexed once.
        std::optional<std::pair<qint64, qint64>> run;
        const auto indexRun = [&] {
            if (!run || run->first > run->second) {
                return;
            }
            const QVariantList bounds{run->first, run->second};
            db.execute(QStringLiteral("DELETE FROM article_search WHERE rowid BETWEEN ? AND ?"),
                       bounds);
            db.execute(insertFrom(QStringLiteral("id BETWEEN ? AND ?")), bounds);
        };
        for (const QVariantList& range : ranges.rows) {
            const qint64 first = range.value(0).toLongLong();
            const qint64 last = range.value(1).toLongLong();
            if (run && first <= run->second + 1) {
                run->second = std::max(run->second, last);
            } else {
                indexRun();
                run = std::pair{first, last};
            }
        }
        indexRun();
        db.execute(QStringLiteral("UPDATE article_search_pending SET first_id = ? WHERE "
                                  "first_id BETWEEN ? AND ?"),
                   {to + 1, from, to});
        db.execute(QStringLiteral("DELETE FROM article_search_pending WHERE first_id > last_id"));
        tallyCommit(db);
        transaction.commit();
        if (commits != nullptr) {
            ++*commits;
        }
    }
}

bool breaksRun(uint c) {
    // The wildcards, and what the engines may carry differently (NUL, broken surrogates, the
    // replacement character): a shorter run narrows no less soundly.
    return c == U'%' || c == U'_' || c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFD;
}

} // namespace

QList<const char*> searchFieldColumns(int field) {
    if (field == SearchGroups) {
        // All six levels, also those after the terminator.
        return QList<const char*>(kGroupColumns.begin(), kGroupColumns.begin() + kGroupLevels);
    }
    if (field == SearchOrderNumbers) {
        return QList<const char*>(kOrderNumberColumns.begin(), kOrderNumberColumns.end());
    }
    return {kSingleColumns.at(std::size_t(field))};
}

SearchIndex::SearchIndex(Database& db) : db_(db) {}

SearchIndex::~SearchIndex() {
    stop();
}

void SearchIndex::start() {
    stop();
    stop_ = false;
    ready_ = false;
    present_ = false;
    serverIndex_ = false;
    if (!db_.isOpen()) {
        return;
    }
    if (db_.engine() == Database::Engine::PostgreSQL) {
        // The server keeps its index itself; the pass only makes it where it is missing.
        serverIndex_ = true;
        again_ = true;
        return;
    }
    if (!db_.connectionTriggers()) {
        return;
    }
    try {
        db_.createMissingTable(QString::fromLatin1(kIndexTable));
        db_.createMissingTable(QString::fromLatin1(kPendingTable));
        // The table may come from a file whose engine lacks FTS5: then it is left alone.
        db_.select(QStringLiteral("SELECT rowid FROM article_search LIMIT 0"));
        for (const QString& statement : triggerStatements()) {
            db_.execute(statement);
        }
    } catch (const DatabaseError&) {
        // A read-only file, or one this engine cannot index: the search runs as before.
        return;
    }
    present_ = true;
    // The pass waits for the first keepUp(): the program starts it with its other background
    // work, once the window is up.
    again_ = true;
}

bool SearchIndex::deferTrigger(int trigger) {
    ++deferring_;
    if (!present_) {
        return false;
    }
    db_.execute(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1")
                    .arg(QLatin1StringView(kSearchTriggers.at(std::size_t(trigger)))));
    return true;
}

void SearchIndex::restoreTrigger(int trigger) {
    try {
        db_.execute(triggerStatements().at(trigger));
    } catch (const DatabaseError&) {
        // Without the trigger the index would fall behind: it is no longer used.
        present_ = false;
    }
}

SearchIndex::DeferredInserts::DeferredInserts(SearchIndex& index) : index_(index) {
    deferred_ = index_.deferTrigger(kSearchInsertTrigger);
}

SearchIndex::DeferredInserts::~DeferredInserts() {
    --index_.deferring_;
    if (deferred_) {
        index_.restoreTrigger(kSearchInsertTrigger);
    }
}

SearchIndex::DeferredUpdates::DeferredUpdates(SearchIndex& index) : index_(index) {
    deferred_ = index_.deferTrigger(kSearchUpdateTrigger);
}

SearchIndex::DeferredUpdates::~DeferredUpdates() {
    --index_.deferring_;
    if (deferred_) {
        index_.restoreTrigger(kSearchUpdateTrigger);
    }
}

void SearchIndex::leaveForPass(const std::vector<qint64>& ids) {
    if (!present_ || ids.empty()) {
        return;
    }
    std::vector<qint64> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t from = 0; from < sorted.size();) {
        std::size_t to = from;
        while (to + 1 < sorted.size() && sorted[to + 1] <= sorted[to] + 1) {
            ++to;
        }
        db_.execute(
            QStringLiteral("INSERT INTO article_search_pending (first_id, last_id) VALUES (?, ?)"),
            {sorted[from], sorted[to]});
        from = to + 1;
    }
    again_ = true;
}

void SearchIndex::forgo() {
    stop();
    present_ = false;
    serverIndex_ = false;
    if (db_.engine() == Database::Engine::PostgreSQL) {
        // The server keeps its index without this connection's triggers.
        return;
    }
    for (const char* trigger : kSearchTriggers) {
        db_.execute(
            QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(QLatin1StringView(trigger)));
    }
}

void SearchIndex::stop() {
    stop_ = true;
    if (pass_.joinable()) {
        pass_.join();
    }
    running_ = false;
}

void SearchIndex::waitForPass() {
    keepUp();
    if (pass_.joinable()) {
        pass_.join();
    }
}

bool SearchIndex::ready() const {
    return (present_ || serverIndex_) && ready_ && !running_ && !again_;
}

void SearchIndex::runPass() {
    if (running_) {
        again_ = true;
        return;
    }
    if (pass_.joinable()) {
        pass_.join();
    }
    running_ = true;
    again_ = false;
    pass_ = std::thread([this, path = db_.path()] {
        try {
            Database own;
            if (serverIndex_) {
                own.openServer(path);
                ready_ = makeServerIndex(own) && !stop_;
                running_ = false;
                return;
            }
            own.open(path);
            std::optional<int> mended;
            do {
                again_ = false;
                mended = checkAndMend(own, stop_, &passCommits_);
                // After mending, once more: another copy may have written a range already
                // passed meanwhile, and its commit is not told apart from the pass's own.
            } while (mended && (again_ || *mended > 0) && !stop_);
            const bool through = mended.has_value();
            ready_ = through && !stop_;
        } catch (const AppError&) {
            // The index stays unused; the search runs without it.
            ready_ = false;
        }
        running_ = false;
        // A change that came in after the last round began asks for one more.
        if (again_ && !stop_) {
            ready_ = false;
        }
    });
}

void SearchIndex::keepUp() {
    // Not while a writer leaves rows for the pass: the pass would take the lock and the cores
    // between its batches, and would have to run once more after it anyway.
    if ((present_ || serverIndex_) && again_ && !running_ && deferring_ == 0) {
        runPass();
    }
}

void SearchIndex::followForeignChange(const QSet<qint32>& ids, bool all) {
    if (!present_ || (!all && ids.isEmpty())) {
        return;
    }
    if (!all && mendArticles(ids)) {
        return;
    }
    ready_ = false;
    runPass();
}

bool SearchIndex::mendArticles(const QSet<qint32>& ids) {
    try {
        // A copy that keeps the index wrote it already; only rows that differ are written, so that
        // copies do not keep each other busy.
        const QVariant idList = idListValue(ids);
        QHash<qint64, qint64> hashes;
        db_.forEachRow(QStringLiteral("SELECT id, %1 FROM artikel WHERE %2")
                           .arg(articleHash(), db_.inIdList(QLatin1StringView("id"))),
                       {idList},
                       [&](const RowView& row) { hashes.insert(row.integer(0), row.integer(1)); });
        QList<qint64> differing;
        db_.forEachRow(QStringLiteral("SELECT rowid, %1 FROM article_search WHERE %2")
                           .arg(indexHash(), db_.inIdList(QLatin1StringView("rowid"))),
                       {idList}, [&](const RowView& row) {
                           const auto found = hashes.constFind(row.integer(0));
                           if (found == hashes.cend() || *found != row.integer(1)) {
                               differing << row.integer(0);
                           } else {
                               hashes.erase(found);
                           }
                       });
        for (auto it = hashes.cbegin(); it != hashes.cend(); ++it) {
            if (!differing.contains(it.key())) {
                differing << it.key();
            }
        }
        if (differing.isEmpty()) {
            return true;
        }
        Transaction transaction(db_);
        const QVariant list = idListValue(differing);
        db_.execute(QStringLiteral("DELETE FROM article_search WHERE %1")
                        .arg(db_.inIdList(QLatin1StringView("rowid"))),
                    {list});
        db_.execute(insertFrom(db_.inIdList(QLatin1StringView("id"))), {list});
        tallyCommit(db_);
        transaction.commit();
        return true;
    } catch (const DatabaseError&) {
        // Not mended here: the pass tries, and the search goes without the index meanwhile.
        return false;
    }
}

std::optional<int> SearchIndex::checkAndMend(Database& db, const std::atomic<bool>& stop,
                                             std::atomic<int>* commits) {
    if (!indexLeftRows(db, stop, commits)) {
        return std::nullopt;
    }
    const QVariantList articles =
        db.select(QStringLiteral("SELECT min(id), max(id) FROM artikel")).rows.value(0);
    const QVariantList indexed =
        db.select(QStringLiteral("SELECT min(rowid), max(rowid) FROM article_search"))
            .rows.value(0);
    QList<qint64> lows;
    QList<qint64> highs;
    for (const QVariantList* bounds : {&articles, &indexed}) {
        if (!bounds->value(0).isNull()) {
            lows << bounds->value(0).toLongLong();
            highs << bounds->value(1).toLongLong();
        }
    }
    int mended = 0;
    if (lows.isEmpty()) {
        return mended;
    }
    const QString articleSums =
        QStringLiteral(
            "SELECT count(*), coalesce(sum(%1), 0) FROM artikel WHERE id BETWEEN ? AND ?")
            .arg(articleHash());
    const QString indexSums = QStringLiteral("SELECT count(*), coalesce(sum(%1), 0) FROM "
                                             "article_search WHERE rowid BETWEEN ? AND ?")
                                  .arg(indexHash());
    const qint64 last = *std::max_element(highs.cbegin(), highs.cend());
    for (qint64 from = *std::min_element(lows.cbegin(), lows.cend()); from <= last;
         from += kRangeIds) {
        if (stop) {
            return std::nullopt;
        }
        const QVariantList range{from, from + kRangeIds - 1};
        Transaction transaction(db);
        const bool differs =
            countAndSum(db, articleSums, range) != countAndSum(db, indexSums, range);
        if (differs) {
            db.execute(QStringLiteral("DELETE FROM article_search WHERE rowid BETWEEN ? AND ?"),
                       range);
            db.execute(insertFrom(QStringLiteral("id BETWEEN ? AND ?")), range);
            tallyCommit(db);
            ++mended;
        }
        transaction.commit();
        if (commits != nullptr && differs) {
            ++*commits;
        }
    }
    return mended;
}

std::optional<Condition> SearchIndex::narrowing(const QString& likePattern,
                                                const QList<int>& fields) const {
    if (!ready() || (!serverIndex_ && db_.foreignCommits() != followedUpTo_)) {
        return std::nullopt;
    }
    const QString query = matchQuery(likePattern, fields);
    if (query.isEmpty()) {
        return std::nullopt;
    }
    if (serverIndex_) {
        // The terms the index was made of, with citext's LIKE spelt out (lower on both sides,
        // no escape character): they hold for exactly the rows citext's LIKE finds, and the
        // planner can answer them from the index.
        QStringList terms;
        QVariantList values;
        for (const int field : fields) {
            for (const char* column : searchFieldColumns(field)) {
                terms << QStringLiteral("lower(%1::text) LIKE lower(CAST(? AS text)) ESCAPE ''")
                             .arg(QLatin1StringView(column));
                values << textValue(likePattern);
            }
        }
        return Condition{u'(' + terms.join(QStringLiteral(" OR ")) + u')', values};
    }
    // Beside what the index names, the rows left for the pass, which it does not hold yet.
    return Condition{
        QStringLiteral("id IN (SELECT rowid FROM article_search WHERE article_search MATCH ? "
                       "UNION ALL SELECT left_rows.id FROM article_search_pending JOIN artikel "
                       "AS left_rows ON left_rows.id BETWEEN article_search_pending.first_id "
                       "AND article_search_pending.last_id)"),
        {textValue(query)}};
}

QString SearchIndex::matchQuery(const QString& likePattern, const QList<int>& fields) {
    QList<QList<uint>> runs;
    QList<uint> run;
    const auto finish = [&] {
        if (run.size() >= kShortestRun) {
            runs << run.mid(0, kLongestRun);
        }
        run.clear();
    };
    for (const uint c : likePattern.toUcs4()) {
        if (breaksRun(c)) {
            finish();
        } else {
            run << QChar::toCaseFolded(c);
        }
    }
    finish();
    if (runs.isEmpty()) {
        return {};
    }
    std::stable_sort(runs.begin(), runs.end(), [](const QList<uint>& a, const QList<uint>& b) {
        return a.size() > b.size();
    });
    QStringList phrases;
    for (const QList<uint>& literal : runs.mid(0, kMostRuns)) {
        QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(literal.constData()),
                                         literal.size());
        text.replace(u'"', QStringLiteral("\"\""));
        phrases << u'"' + text + u'"';
    }
    QStringList columns;
    for (const int field : fields) {
        const QString column = QLatin1StringView(kIndexColumns.at(std::size_t(field)));
        if (!columns.contains(column)) {
            columns << column;
        }
    }
    return QStringLiteral("{%1} : (%2)")
        .arg(columns.join(u' '), phrases.join(QStringLiteral(" AND ")));
}
