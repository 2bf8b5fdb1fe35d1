// The search's index: the table article_search holds each article's searched texts folded as the
// program's LIKE folds them, under a trigram index. A search whose pattern has a literal run of
// three or more characters asks the index for the articles holding every such run and lets its
// LIKE terms decide on those alone; the index only ever narrows, so the rows are the same as
// without it. It is used only while it is known to match artikel: this program's connection
// writes it in the transaction of every change (TEMP triggers of that connection, nothing stored
// on artikel; an import instead names its new rows in article_search_pending, which the search
// takes as candidates until the pass has indexed them), the articles another copy's journal
// names are compared and mended, and after a change nothing names (an older copy, a hand
// edit), as at every start, a pass on its own connection and thread compares count and checksum
// range by range and mends the ranges that differ. Meanwhile, and where the table cannot be made (a
// read-only file), the search runs without it. On PostgreSQL the index is pg_trgm's, on the
// searched columns of artikel itself (an index, which older copies write through unknowing): the
// server keeps it exact in every copy's transactions, and the search adds the terms it answers.
#pragma once

#include "core/catalog/group_path.h"

#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

class Database;

// The columns of artikel that a field of the search dialog (SearchField) looks in.
QList<const char*> searchFieldColumns(int field);

class SearchIndex {
public:
    explicit SearchIndex(Database& db);
    ~SearchIndex();
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;

    // Makes the table where it is missing and keeps it written on this connection from now on;
    // the pass that checks it starts with the next keepUp(). Nothing where it cannot be made.
    void start();
    // Neither writes nor uses the index on this connection any more (a benchmark's baseline).
    void forgo();

    // While one lives, rows inserted into artikel on this connection are not indexed one by one
    // (FTS5 writes out what it holds at every statement that writes it, which made an import ten
    // times slower): the writer names them in leaveForPass() before its commit instead.
    class DeferredInserts {
    public:
        explicit DeferredInserts(SearchIndex& index);
        ~DeferredInserts();
        DeferredInserts(const DeferredInserts&) = delete;
        DeferredInserts& operator=(const DeferredInserts&) = delete;

    private:
        SearchIndex& index_;
        bool deferred_ = false;
    };
    // The same for changes of rows on this connection (a bulk change's one statement over many
    // rows, whose trigger wrote each row's trigrams on its own, eight times the change's time):
    // the writer names the rows it changes in leaveForPass() before its commit.
    class DeferredUpdates {
    public:
        explicit DeferredUpdates(SearchIndex& index);
        ~DeferredUpdates();
        DeferredUpdates(const DeferredUpdates&) = delete;
        DeferredUpdates& operator=(const DeferredUpdates&) = delete;

    private:
        SearchIndex& index_;
        bool deferred_ = false;
    };
    // Names the rows of artikel with these ids as not yet indexed, in the open transaction (a
    // row per run of consecutive ids in article_search_pending): the search takes them as
    // candidates until the pass, due from now on, has indexed them. Writing their trigrams in
    // the transaction cost an import of 100,000 lines two to three times its time.
    void leaveForPass(const std::vector<qint64>& ids);
    // Ends the pass (at the end of the next range) and waits for it.
    void stop();

    // Another copy changed these articles (named by its journal), or everything (all: nothing
    // names them). Run on the connection's thread before the next search.
    void followForeignChange(const QSet<qint32>& ids, bool all);
    // The connection's count of other connections' commits (Database::foreignCommits) as of
    // the last check for them: while the count has moved since, the index is not used, since
    // nothing has looked at what those commits changed.
    void followedUpTo(std::optional<qint64> foreignCommits) { followedUpTo_ = foreignCommits; }
    // Whether the pass committed since the last call: a commit of the index's own connection
    // that the catalog's check then sees as another's.
    bool takePassCommits() { return passCommits_.exchange(0) > 0; }

    // Starts the pass that is due (after start(), or when a change came in as the last one
    // ended), unless a DeferredInserts lives; called at each check for other copies' changes.
    void keepUp();

    // Whether a search may use the index now.
    bool ready() const;
    // Starts the pass that is due and waits until it has ended; for tests and benchmarks.
    void waitForPass();

    // The condition on artikel's id that narrows a search for likePattern (a LIKE pattern,
    // '%' and '_' its wildcards) in these fields to the candidates; nothing when the index is
    // not ready or the pattern has no literal run long enough.
    std::optional<Condition> narrowing(const QString& likePattern, const QList<int>& fields) const;

    // The FTS5 query for the literal runs of likePattern in these index columns; empty when it
    // has none of three or more characters.
    static QString matchQuery(const QString& likePattern, const QList<int>& fields);

    // Indexes the rows left for the pass, then compares the index with artikel range by range
    // and mends the ranges that differ, on db (not the connection the catalog writes through),
    // each range in a transaction of its own. Returns the number of ranges it mended (the rows
    // left for it not counted); nothing when stop became true before the end.
    // Counts each commit that mended a range in commits, where given.
    static std::optional<int> checkAndMend(Database& db, const std::atomic<bool>& stop,
                                           std::atomic<int>* commits = nullptr);

private:
    // Drops the trigger of triggerStatements() at this place for as long as a Deferred* lives,
    // and makes it again; true when it was dropped.
    bool deferTrigger(int trigger);
    void restoreTrigger(int trigger);
    void runPass();
    // Compares these articles with their index rows and writes those that differ; false when
    // that failed.
    bool mendArticles(const QSet<qint32>& ids);

    Database& db_;
    bool present_ = false;
    // On PostgreSQL: the trigram index on artikel's searched columns (artikel_search), which the
    // server keeps in every copy's transactions; the pass makes it where it is missing.
    bool serverIndex_ = false;
    std::atomic<bool> ready_ = false;
    std::atomic<bool> stop_ = false;
    // Set when a further change asks for a new pass while one runs.
    std::atomic<bool> again_ = false;
    std::atomic<bool> running_ = false;
    std::atomic<int> passCommits_ = 0;
    // The DeferredInserts alive on this connection; the pass waits for them to end.
    int deferring_ = 0;
    std::optional<qint64> followedUpTo_;
    std::thread pass_;
};
