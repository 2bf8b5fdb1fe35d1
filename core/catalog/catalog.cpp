#include "core/catalog/catalog.h"

#include "core/catalog/article_record.h"
#include "core/catalog/article_restore.h"
#include "core/catalog/article_save.h"
#include "core/catalog/bulk_update.h"
#include "core/catalog/deletion.h"
#include "core/catalog/group_path.h"
#include "core/catalog/journal.h"
#include "core/catalog/kicad_parts.h"
#include "core/store/database.h"

#include <QVariant>

#include <utility>

void CatalogChange::merge(const CatalogChange& other) {
    if (kind != other.kind) {
        kind = Foreign;
    }
    all = all || other.all;
    projects = projects || other.projects;
    if (all) {
        ids.clear();
    } else {
        ids.unite(other.ids);
        if (ids.size() > Catalog::kManyArticles) {
            all = true;
            ids.clear();
        }
    }
}

CatalogChange CatalogChange::everything(Kind kind) {
    CatalogChange change;
    change.kind = kind;
    change.all = true;
    return change;
}

CatalogChange CatalogChange::of(Kind kind, QSet<qint32> ids) {
    if (ids.size() > Catalog::kManyArticles) {
        return everything(kind);
    }
    CatalogChange change;
    change.kind = kind;
    change.ids = std::move(ids);
    return change;
}

CatalogChange CatalogChange::ofProjects() {
    CatalogChange change;
    change.kind = Projects;
    change.projects = true;
    return change;
}

Catalog::Hold::Hold(Catalog& catalog) : catalog_(catalog) {
    ++catalog_.holds_;
}

Catalog::Hold::~Hold() {
    if (--catalog_.holds_ == 0 && catalog_.held_) {
        const CatalogChange change = *std::exchange(catalog_.held_, std::nullopt);
        Q_EMIT catalog_.changed(change);
    }
}

Catalog::Catalog(Database& db, QObject* parent) : QObject(parent), db_(db), searchIndex_(db) {}

Catalog::~Catalog() = default;

void Catalog::start() {
    held_.reset();
    // The tally before the version: a commit between the two moves the version past the one
    // kept, and the next check counts it.
    tally_ = db_.isOpen() ? commitTally() : std::nullopt;
    dataVersion_ = db_.isOpen() ? db_.foreignCommits() : std::nullopt;
    lastJournalId_ = newestJournalId();
    tuplesSeen_.reset();
    if (db_.isOpen()) {
        tuplesBalanced();
    }
    if (!listening_ && db_.isOpen()) {
        listening_ = db_.listenForJournal(this, [this] { notified_ = true; });
    }
    searchIndex_.start();
    searchIndex_.followedUpTo(dataVersion_);
}

void Catalog::emitOrHold(const CatalogChange& change, bool own) {
    // At once, also while held: a list read meanwhile must not take the old prices.
    priceCache_.forget(change.ids, change.all);
    if (change.isEmpty()) {
        return;
    }
    // While no other copy committed since the last check, every journal entry up to the newest
    // is this catalog's own: the next check need not read them back.
    // So are the commits the tally has not counted (an own import's later batches).
    if (own && db_.isOpen() && !listening_) {
        const std::optional<std::pair<qint64, qint64>> tally = commitTally();
        if (db_.foreignCommits() == dataVersion_) {
            lastJournalId_ = newestJournalId();
            tally_ = tally;
        }
    }
    if (holds_ > 0) {
        if (held_) {
            held_->merge(change);
        } else {
            held_ = change;
        }
        return;
    }
    Q_EMIT changed(change);
}

void Catalog::announce(const CatalogChange& change) {
    emitOrHold(change);
}

BookingOutcome Catalog::book(qint32 id, qint32 quantity, StockDirection direction) {
    const BookingOutcome outcome = bookStock(db_, id, quantity, direction);
    // A booking that found no article still tells: the article is gone, and what shows it must
    // follow.
    if (outcome != BookingOutcome::Shortage) {
        emitOrHold(CatalogChange::of(CatalogChange::Booking, {id}));
    }
    return outcome;
}

qint32 Catalog::createArticle(const TArtikel& article) {
    const qint32 id = insertArticle(db_, article);
    emitOrHold(CatalogChange::of(CatalogChange::Created, {id}));
    return id;
}

qint32 Catalog::createArticle(const TArtikel& article, const KicadAssignment& kicad,
                              const ArticlePrices& prices) {
    const qint32 id = insertEditedArticle(db_, article, kicad, prices);
    emitOrHold(CatalogChange::of(CatalogChange::Created, {id}));
    return id;
}

ChangedFieldsResult Catalog::updateChangedFields(qint32 id, const TArtikel& shown,
                                                 const TArtikel& wanted,
                                                 const QList<FieldDecision>& decisions) {
    return updateChangedFields(id, shown, wanted, decisions, std::nullopt);
}

ChangedFieldsResult Catalog::updateChangedFields(qint32 id, const TArtikel& shown,
                                                 const TArtikel& wanted,
                                                 const QList<FieldDecision>& decisions,
                                                 const std::optional<KicadAssignment>& kicad,
                                                 const PricesEdit& prices) {
    ChangedFieldsResult result =
        updateEditedArticle(db_, id, shown, wanted, decisions, kicad, prices);
    if (!result.found || result.conflicts.isEmpty()) {
        emitOrHold(CatalogChange::of(CatalogChange::Edited, {id}));
    }
    return result;
}

void Catalog::setField(const QList<CoveredNode>& nodes, int item, const QString& value,
                       bool insertLevel) {
    const Hold hold(*this);
    {
        // One trigger run per article wrote each article's index row on its own: the pass
        // writes them, and the search takes them as candidates meanwhile.
        const SearchIndex::DeferredUpdates deferred(searchIndex_);
        const UnindexedRows leave = [this](const std::vector<qint64>& ids) {
            searchIndex_.leaveForPass(ids);
        };
        if (insertLevel) {
            insertGroupLevel(db_, nodes, item, value, leave);
        } else {
            ::setField(db_, nodes, item, value, leave);
        }
    }
    emitOrHold(CatalogChange::everything(insertLevel ? CatalogChange::LevelInserted
                                                     : CatalogChange::BulkChange));
    repairTerminators();
}

void Catalog::deleteCovered(const QList<CoveredNode>& nodes) {
    ::deleteCovered(db_, nodes);
    QSet<qint32> ids;
    for (const CoveredNode& node : nodes) {
        if (!node.articleId) {
            emitOrHold(CatalogChange::everything(CatalogChange::Deleted));
            return;
        }
        ids.insert(*node.articleId);
    }
    emitOrHold(CatalogChange::of(CatalogChange::Deleted, std::move(ids)));
}

void Catalog::addUndoCompanion(UndoCompanion companion) {
    undoCompanions_.push_back(std::move(companion));
}

UndoResult Catalog::undo(qint64 head) {
    UndoResult result =
        undoAction(db_, head, [this](Database& db, JournalKind kind, qint64 undone) {
            for (const UndoCompanion& companion : undoCompanions_) {
                companion(db, kind, undone);
            }
        });
    if (!result.shortage) {
        emitOrHold(CatalogChange::everything(CatalogChange::Undone));
    }
    return result;
}

BatchOutcome
Catalog::bookBatch(JournalKind kind, const QString& source, const std::vector<BatchLine>& lines,
                   const std::function<void(Database&, const BatchOutcome&)>& alsoInTransaction) {
    BatchOutcome outcome = bookStockBatch(db_, kind, source, lines, alsoInTransaction);
    if (outcome.booked) {
        QSet<qint32> ids;
        for (const BatchLine& line : lines) {
            ids.insert(line.id);
        }
        emitOrHold(CatalogChange::of(CatalogChange::Booking, std::move(ids)));
    } else {
        // Articles deleted meanwhile: what shows them must follow.
        QSet<qint32> gone;
        for (const RefusedLine& line : outcome.refused) {
            if (line.reason == RefusedLine::Gone || line.reason == RefusedLine::Moved) {
                gone.insert(line.id);
            }
        }
        emitOrHold(CatalogChange::of(CatalogChange::Foreign, std::move(gone)), false);
    }
    return outcome;
}

void Catalog::restore(const QString& backupPath) {
    restoreArticles(db_, backupPath);
    emitOrHold(CatalogChange::everything(CatalogChange::Restored));
}

void Catalog::setArticleKicad(qint32 id, const KicadAssignment& assignment) {
    if (::setArticleKicad(db_, id, assignment)) {
        emitOrHold(CatalogChange::of(CatalogChange::Edited, {id}));
    }
}

void Catalog::setGroupKicad(const QStringList& path, const KicadAssignment& assignment) {
    if (::setGroupKicad(db_, path, assignment)) {
        emitOrHold(CatalogChange::everything(CatalogChange::BulkChange));
    }
}

void Catalog::repairTerminators() {
    if (FixMissingTerminators(db_) > 0) {
        emitOrHold(CatalogChange::everything(CatalogChange::Repaired));
    }
}

void Catalog::keepUnfinishedImport(qint64 entry) {
    ::keepUnfinishedImport(db_, entry);
}

qint64 Catalog::backupArticleCount(const QString& backupPath) {
    return ::backupArticleCount(db_, backupPath);
}

void Catalog::refreshAll() {
    // What the others wrote meanwhile is in what the refresh reads; the check need not tell it
    // once more.
    if (db_.isOpen()) {
        tally_ = commitTally();
        tuplesBalanced();
        dataVersion_ = db_.foreignCommits();
        lastJournalId_ = newestJournalId();
    }
    notified_ = false;
    searchIndex_.followForeignChange({}, true);
    searchIndex_.followedUpTo(dataVersion_);
    emitOrHold(CatalogChange::everything(CatalogChange::Foreign), false);
}

void Catalog::checkForeignChanges() {
    if (!db_.isOpen()) {
        return;
    }
    searchIndex_.keepUp();
    // Taken before the version is read: a commit of the pass counted here is in that version.
    const bool passCommitted = searchIndex_.takePassCommits();
    // On the server: whether rows of artikel were written that no copy keeping the journal
    // counted, seen once the writer's statistics reached the server.
    bool untallied = false;
    if (listening_) {
        untallied = !tuplesBalanced();
        if (!std::exchange(notified_, false) && !untallied) {
            return;
        }
    } else {
        const std::optional<qint64> version = db_.foreignCommits();
        if (!version || version == dataVersion_) {
            return;
        }
        dataVersion_ = version;
    }
    bool named = true;
    CatalogChange change = journalChangesSince(&named);
    searchIndex_.followedUpTo(dataVersion_);
    if (untallied) {
        change = CatalogChange::everything(CatalogChange::Foreign);
    }
    if (!listening_) {
        // Read after the version: a commit between the two is counted now, and the refresh
        // that follows reads it.
        const bool balanced = tallyBalanced();
        if (!balanced) {
            // A commit the journal does not describe came in, perhaps among those it does.
            change = CatalogChange::everything(CatalogChange::Foreign);
        } else if (!named && !db_.journalWorkstation().isEmpty()) {
            // Only commits that changed no article (the index's pass).
            return;
        }
    }
    // Commits without journal entries while the index's pass mended ranges are taken as the
    // pass's: it checks once more after mending, and nothing of artikel changed by them.
    if (!named && passCommitted) {
        return;
    }
    searchIndex_.followForeignChange(change.ids, change.all);
    emitOrHold(change, false);
}

qint64 Catalog::newestJournalId() const {
    if (db_.journalWorkstation().isEmpty()) {
        return 0;
    }
    const QueryResult result = db_.select(QStringLiteral("SELECT max(id) FROM journal"));
    return result.rows.value(0).value(0).toLongLong();
}

std::optional<std::pair<qint64, qint64>> Catalog::commitTally() const {
    if (db_.engine() != Database::Engine::SQLite ||
        !db_.hasTable(QStringLiteral("journal_tally"))) {
        return std::nullopt;
    }
    std::optional<std::pair<qint64, qint64>> tally;
    // The counter is read while the statement holds the file's read lock: no commit comes
    // between it and the count.
    db_.forEachRow(
        QStringLiteral("SELECT coalesce((SELECT commits FROM journal_tally WHERE id = 1), 0)"), {},
        [&](const RowView& row) {
            if (const std::optional<qint64> counter = db_.changeCounter()) {
                tally = std::pair{*counter, row.integer(0)};
            }
        });
    return tally;
}

bool Catalog::tallyBalanced() {
    const std::optional<std::pair<qint64, qint64>> tally = commitTally();
    const std::optional<std::pair<qint64, qint64>> last = std::exchange(tally_, tally);
    if (!tally || !last) {
        return false;
    }
    // The file's counter has 32 bits and wraps.
    constexpr qint64 kCounterMask = 0xFFFF'FFFF;
    return ((tally->first - last->first - (tally->second - last->second)) & kCounterMask) == 0;
}

bool Catalog::tuplesBalanced() {
    const std::optional<std::pair<qint64, qint64>> tally = tupleTally(db_);
    if (!tally) {
        return true;
    }
    const auto [counted, tallied] = *tally;
    // Every copy's own rows reach the tally at its commit and the statistics a moment later, so
    // the difference dips while they are on their way and comes back; it grows past what it was
    // only by rows no tally counted (or a rolled-back write: one refresh too many).
    const qint64 excess = counted - tallied;
    const std::optional<qint64> seen = std::exchange(tuplesSeen_, counted);
    if (!seen || counted < *seen) {
        // The first reading, or the statistics were reset (which may hide a write): from here on.
        tupleExcess_ = excess;
        return !seen;
    }
    if (excess > tupleExcess_) {
        tupleExcess_ = excess;
        return false;
    }
    return true;
}

CatalogChange Catalog::journalChangesSince(bool* named) {
    // Without a journal nothing names the articles; a commit that wrote no entry came from a copy
    // that keeps none, or changed the journal's own rows (an import's later batches).
    if (db_.journalWorkstation().isEmpty()) {
        *named = false;
        return CatalogChange::everything(CatalogChange::Foreign);
    }
    const QueryResult result = db_.select(
        QStringLiteral("SELECT id, article_id FROM journal WHERE id > ? ORDER BY id LIMIT ?"),
        {lastJournalId_, qint64(kManyArticles + 1)});
    if (result.rows.isEmpty()) {
        *named = false;
    }
    if (result.rows.isEmpty() || result.rows.size() > kManyArticles) {
        lastJournalId_ = newestJournalId();
        return CatalogChange::everything(CatalogChange::Foreign);
    }
    QSet<qint32> ids;
    bool unnamed = false;
    for (const QVariantList& row : result.rows) {
        lastJournalId_ = row.value(0).toLongLong();
        // An entry without an article (an import's) covers rows the entry lists elsewhere.
        if (row.value(1).isNull()) {
            unnamed = true;
        } else {
            ids.insert(qint32(row.value(1).toLongLong()));
        }
    }
    return unnamed ? CatalogChange::everything(CatalogChange::Foreign)
                   : CatalogChange::of(CatalogChange::Foreign, std::move(ids));
}
