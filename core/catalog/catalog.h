// The writer: every change the program makes to the articles and to its own tables goes through
// one Catalog, which runs it (with its journal entries, in its own transaction) and, once it is
// committed, says what changed in one notification. Changes that other copies of the program
// made on the same database reach the same notification through checkForeignChanges(). The
// frame owns the catalog, reacts to changed() and forwards it to the windows that listen; the
// windows read through a const Database and write only through the catalog.
#pragma once

#include "core/catalog/article_record.h"
#include "core/catalog/covered_rows.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/prices.h"
#include "core/catalog/search_index.h"
#include "core/catalog/stock_batch.h"
#include "core/catalog/stock_booking.h"
#include "core/catalog/undo.h"
#include "core/store/transaction.h"

#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class Database;
struct TArtikel;

// What one commit (or several, merged) changed.
struct CatalogChange {
    enum Kind {
        Booking,
        Created,
        Edited,
        BulkChange,
        LevelInserted,
        Deleted,
        Imported,
        Undone,
        Restored,
        Repaired,
        Projects, // the stored projects, their lines or picks; no article
        Foreign,  // another copy of the program, or several kinds merged
    };
    Kind kind = Foreign;
    // The articles whose rows changed (added, altered or removed); all of them when `all`.
    QSet<qint32> ids;
    bool all = false;
    // Whether the stored projects (the list of them, their lines or picks) changed.
    bool projects = false;

    bool covers(qint32 id) const { return all || ids.contains(id); }
    bool isEmpty() const { return !all && ids.isEmpty() && !projects; }
    // Adds other's articles; the kind stays only when both are of one kind.
    void merge(const CatalogChange& other);

    static CatalogChange everything(Kind kind);
    static CatalogChange of(Kind kind, QSet<qint32> ids);
    static CatalogChange ofProjects();
};

Q_DECLARE_METATYPE(CatalogChange)

class Catalog : public QObject {
    Q_OBJECT

public:
    // Above this many articles a change is told as "all": the frame then rebuilds everything,
    // which costs less than looking up each id.
    static constexpr qsizetype kManyArticles = 2'000;

    explicit Catalog(Database& db, QObject* parent = nullptr);
    ~Catalog() override;

    // The database to read. Every write goes through the functions below.
    const Database& database() const { return db_; }
    // The search's index, kept by this catalog's connection (search_index.h); the writers above
    // the catalog (the import) keep it in their transactions.
    const SearchIndex& searchIndex() const { return searchIndex_; }
    SearchIndex& searchIndex() { return searchIndex_; }
    // The breaks of listed articles, kept across lists; every change announced forgets its part.
    PriceCache& priceCache() { return priceCache_; }
    // Takes the database as it stands now as seen (after it was opened, with its journal) and
    // starts listening for other copies' changes where the engine tells of them.
    void start();

    // While a Hold lives, notifications are gathered; the last Hold to end emits them merged
    // as one (nothing when nothing changed). An import holds them across its batches, so that
    // changes made between them refresh once, afterwards.
    class Hold {
    public:
        explicit Hold(Catalog& catalog);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Catalog& catalog_;
    };

    // The write functions; each commits (or throws, having changed nothing) and then announces.
    BookingOutcome book(qint32 id, qint32 quantity, StockDirection direction);
    qint32 createArticle(const TArtikel& article);
    // The article editor's: the new article with its KiCad values and its prices as one action.
    qint32 createArticle(const TArtikel& article, const KicadAssignment& kicad,
                         const ArticlePrices& prices = {});
    // Writes the fields the user changed from shown to wanted, unless one of them was changed
    // meanwhile and has no decision (see updateChangedFields); announces only what it wrote.
    ChangedFieldsResult updateChangedFields(qint32 id, const TArtikel& shown,
                                            const TArtikel& wanted,
                                            const QList<FieldDecision>& decisions = {});
    // The same with the article's KiCad values (when given) and its edited price slots in the
    // same action: one commit, one undo step, one announcement; with a conflict none of them is
    // written.
    ChangedFieldsResult updateChangedFields(qint32 id, const TArtikel& shown,
                                            const TArtikel& wanted,
                                            const QList<FieldDecision>& decisions,
                                            const std::optional<KicadAssignment>& kicad,
                                            const PricesEdit& prices = {});
    // Sets one editable field over the covered articles, or inserts a group level (insertLevel),
    // and repairs missing terminators afterwards.
    void setField(const QList<CoveredNode>& nodes, int item, const QString& value,
                  bool insertLevel);
    void deleteCovered(const QList<CoveredNode>& nodes);
    // Books many articles' stock as one action, all lines or none (stock_batch.h); announces
    // the booked articles.
    BatchOutcome
    bookBatch(JournalKind kind, const QString& source, const std::vector<BatchLine>& lines,
              const std::function<void(Database&, const BatchOutcome&)>& alsoInTransaction = {});
    // Undoes the action, taking back with it what the rooms above keep beside it.
    UndoResult undo(qint64 head);
    // Called inside every undo's transaction (undo.h); the rooms above the catalog that keep
    // rows of their own beside an action register here when the database is opened.
    void addUndoCompanion(UndoCompanion companion);
    // Replaces every article by the backup's.
    void restore(const QString& backupPath);
    // The symbol and footprints KiCad takes for an article, or a group's defaults for the
    // articles below it (kicad_parts.h); an empty assignment removes them.
    void setArticleKicad(qint32 id, const KicadAssignment& assignment);
    void setGroupKicad(const QStringList& path, const KicadAssignment& assignment);
    // Sets missing group terminators ("-") wherever a level is NULL.
    void repairTerminators();
    // Keeps the rows of an import that was cut off, and no longer offers to remove them.
    void keepUnfinishedImport(qint64 entry);
    // The number of articles in a backup file (attached for the count), or -1 when it cannot
    // be read as one.
    qint64 backupArticleCount(const QString& backupPath);

    // What a write of a room above the catalog did, filled in by its work.
    struct Write {
        // Announced after the commit.
        CatalogChange change;
        // Nothing is to be kept (a line was refused): the transaction is rolled back, and the
        // change (what was found gone meanwhile) is still announced.
        bool rollBack = false;
    };
    // For the rooms of the core above the catalog (projects, stocktaking, goods-in) that write
    // tables of their own beside the articles: runs work(Database&, Write&) in one transaction,
    // in which it writes its journal entries through a JournalWriter, and after the commit
    // announces the change it filled in. What work throws rolls everything back and announces
    // nothing. Returns what work returns.
    template <typename Work> std::invoke_result_t<Work&, Database&, Write&> write(Work&& work);
    // For a write made of transactions of its own (the import's batches, creating the program's
    // own tables when missing): runs work(Database&) with the notifications held, so that what
    // it announces through announce() after each commit is told once, when it ends.
    template <typename Work> std::invoke_result_t<Work&, Database&> writeStepwise(Work&& work);
    // Announces what a commit made inside writeStepwise() changed.
    void announce(const CatalogChange& change);

    // Whether another copy committed a change since the last check, and if so announces it: on
    // SQLite by PRAGMA data_version, with the journal entries written since the last one seen
    // naming the articles (everything when there are none, as an older copy writes none); on
    // PostgreSQL by the journal's notifications. Cheap when nothing changed.
    void checkForeignChanges();
    // Announces a change of everything, whatever the database says (F5).
    void refreshAll();

Q_SIGNALS:
    void changed(const CatalogChange& change);

private:
    // own: a change of this catalog's, whose journal entries need not be read back.
    void emitOrHold(const CatalogChange& change, bool own = true);
    qint64 newestJournalId() const;
    // The file's change counter and journal_tally's count, read in one snapshot; nothing where
    // they cannot be had (PostgreSQL, no tally table).
    std::optional<std::pair<qint64, qint64>> commitTally() const;
    // Reads the tally and, if every commit since the last one read was tallied, keeps it: false
    // when a commit nothing describes came in (or the tally cannot be read).
    bool tallyBalanced();
    // On PostgreSQL: false when rows of artikel were written, as far as the server's statistics
    // tell yet, that journal_tally did not count since the last call (tupleTally).
    bool tuplesBalanced();
    // What the journal entries written since the last one seen name; named becomes false when
    // there are none.
    CatalogChange journalChangesSince(bool* named);

    Database& db_;
    std::vector<UndoCompanion> undoCompanions_;
    int holds_ = 0;
    std::optional<CatalogChange> held_;
    std::optional<qint64> dataVersion_;
    // commitTally() as of the last check.
    std::optional<std::pair<qint64, qint64>> tally_;
    // tupleTally() as of the last check: the server's count, and the highest difference between
    // it and the tally seen since the first.
    std::optional<qint64> tuplesSeen_;
    qint64 tupleExcess_ = 0;
    qint64 lastJournalId_ = 0;
    bool listening_ = false;
    bool notified_ = false;
    SearchIndex searchIndex_;
    PriceCache priceCache_;
};

template <typename Work>
std::invoke_result_t<Work&, Database&, Catalog::Write&> Catalog::write(Work&& work) {
    Write done;
    Transaction transaction(db_);
    const auto finish = [&] {
        if (done.rollBack) {
            transaction.rollback();
        } else {
            transaction.commit();
        }
        emitOrHold(done.change, !done.rollBack);
    };
    if constexpr (std::is_void_v<std::invoke_result_t<Work&, Database&, Write&>>) {
        work(db_, done);
        finish();
    } else {
        auto result = work(db_, done);
        finish();
        return result;
    }
}

template <typename Work>
std::invoke_result_t<Work&, Database&> Catalog::writeStepwise(Work&& work) {
    const Hold hold(*this);
    return work(db_);
}
