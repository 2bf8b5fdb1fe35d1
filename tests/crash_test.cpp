// A copy of the program killed while it writes: an import cut off at a random line leaves the
// database intact, opening normally, with exactly the rows of the lines before the cut; bulk
// edits cut off at random moments leave every group-level insertion whole or absent; changes cut
// off between their statements and their commit leave neither the change nor its journal entries;
// the search index's pass cut off leaves an index that the next start mends before it is used.
#include "core/catalog/article_lists.h"
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/search_index.h"
#include "core/import/csv_import.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "gui/frame/main_window.h"
#include "gui/frame/program.h"
#include "tests/support/fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/worker_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// More data lines than one batch holds, so that an import always commits before its end.
constexpr int kImportLines = kImportBatchRows * 3 / 2;
constexpr int kLinesPerSubgroup = 100;
constexpr int kKills = 10;
constexpr int kBulkArticles = 1500;
constexpr quint32 kSeed = 20240611;

struct ExpectedRow {
    QString name;
    QString subgroup;
    QString description;
    qint64 stock;
};

struct ImportFile {
    QByteArray text;
    QList<ExpectedRow> rows;
};

// A subgroup line before every kLinesPerSubgroup - 1 data lines; names T000001, T000002, …
ImportFile makeImportFile() {
    ImportFile file;
    QString subgroup;
    for (int line = 0; line < kImportLines; ++line) {
        if (line % kLinesPerSubgroup == 0) {
            subgroup = QStringLiteral("Fach %1").arg(line / kLinesPerSubgroup, 3, 10, QChar(u'0'));
            file.text += subgroup.toUtf8() + ";;;\r\n";
            continue;
        }
        const qsizetype number = file.rows.size() + 1;
        const ExpectedRow row{QStringLiteral("T%1").arg(number, 6, 10, QChar(u'0')), subgroup,
                              QStringLiteral("Teil %1").arg(number), number % 1000};
        file.text +=
            QStringLiteral("%1;%2;%3;\r\n").arg(row.name, row.description).arg(row.stock).toUtf8();
        file.rows << row;
    }
    return file;
}

// Starts the worker and returns once it reports that it is working; null, with the reason in
// problem, when it does not.
std::unique_ptr<QProcess> startWorker(const QStringList& args, QString& problem) {
    auto worker = std::make_unique<QProcess>();
    worker->start(QStringLiteral(REGALWART_CRASH_WORKER), args);
    if (!worker->waitForStarted(30000)) {
        problem = worker->errorString();
        return nullptr;
    }
    if (nextLine(*worker) != "started\n") {
        problem = "worker did not start: " + QString::fromLocal8Bit(worker->readAllStandardError());
        return nullptr;
    }
    return worker;
}

// Kills the worker; false when it had already ended by itself.
bool killWorker(QProcess& worker) {
    const bool running = worker.state() == QProcess::Running;
    worker.kill();
    worker.waitForFinished(30000);
    return running;
}

bool hasHotJournal(const ProgramFolder& folder) {
    const QFile journal(folder.file("artikel.mdb-journal"));
    return journal.exists() && journal.size() > 0;
}

QVariant integrity(const Database& db) {
    return db.select("PRAGMA integrity_check").rows.value(0).value(0);
}

// The number of imported rows when they are the first rows of the file in id order, with all
// their values; otherwise -1 and what is wrong in problem.
int prefixLength(const Database& db, const QList<ExpectedRow>& expected, QString& problem) {
    const QueryResult rows =
        db.select("SELECT name, gruppe0, gruppe1, beschreibung, bestand FROM artikel ORDER BY id");
    if (rows.rows.size() > expected.size()) {
        problem =
            QStringLiteral("%1 rows from %2 data lines").arg(rows.rows.size()).arg(expected.size());
        return -1;
    }
    for (qsizetype i = 0; i < rows.rows.size(); ++i) {
        const QVariantList& row = rows.rows.at(i);
        const ExpectedRow& line = expected.at(i);
        if (row.at(0) != line.name || row.at(1) != "Import" || row.at(2) != line.subgroup ||
            row.at(3) != line.description || row.at(4).toLongLong() != line.stock) {
            problem =
                QStringLiteral("row %1 is %2 in %3, expected %4 in %5")
                    .arg(i + 1)
                    .arg(row.at(0).toString(), row.at(2).toString(), line.name, line.subgroup);
            return -1;
        }
    }
    return int(rows.rows.size());
}

// Starts the program on the folder as a user would: the texts of the tree's top level, and the
// texts of the message boxes it showed.
// kBulkArticles articles in group "Bulk" / "A", each at "Start" with this stock.
void createBulkArticles(const ProgramFolder& folder, int stock) {
    folder.createDatabase(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < %1) "
                       "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, "
                       "gruppe5, gruppe6, name, lagerort, bestand) "
                       "SELECT 'Bulk', 'A', '-', '-', '-', '-', '-', 'B' || i, 'Start', %2 FROM n")
            .arg(kBulkArticles)
            .arg(stock));
}

// Whether the journal holds an import entry (one cut off, or the one of a whole run).
bool hasImportEntry(const Database& db) {
    return db.select(QStringLiteral("SELECT count(*) FROM journal WHERE kind = ?"),
                     {journalKindKey(JournalKind::Imported)})
               .rows.front()
               .at(0)
               .toInt() > 0;
}

QStringList startProgram(const ProgramFolder& folder, QStringList& messages) {
    folder.skipWelcome();
    ScriptedDialogs dialogs;
    Program program(folder.path(), dialogs);
    program.start();
    for (const DialogCall& call : dialogs.messages()) {
        messages << call.text;
    }
    const QTreeWidget* tree =
        program.mainWindow().findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        texts << tree->topLevelItem(i)->text(0);
    }
    return texts;
}

} // namespace

class CrashTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedImportIsOfferedForRemovalAtTheNextStart();
    void killedBulkEditsLeaveEveryLevelInsertionWhole();
    void killedChangesLeaveTheirJournalEntriesWithThem();
    void killedIndexPassIsMendedAtTheNextStart();
};

void CrashTest::killedImportIsOfferedForRemovalAtTheNextStart() {
    const ImportFile file = makeImportFile();
    const ProgramFolder source;
    source.writeFile("import.csv", file.text);
    QString problem;
    const auto importInto = [&](const ProgramFolder& folder) {
        folder.createDatabase();
        return startWorker({"import", source.file("import.csv"), folder.file("artikel.mdb")},
                           problem);
    };

    // An uncut run imports everything and tells how long a run takes here.
    qint64 duration = 0;
    {
        const ProgramFolder folder;
        const auto worker = importInto(folder);
        QVERIFY2(worker, qPrintable(problem));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(worker->waitForFinished(120000));
        duration = timer.elapsed();
        QVERIFY2(worker->exitStatus() == QProcess::NormalExit && worker->exitCode() == 0,
                 worker->readAllStandardError().constData());
        Database db;
        db.open(folder.file("artikel.mdb"));
        QCOMPARE(prefixLength(db, file.rows, problem), file.rows.size());
    }

    // One kill in each tenth of that time, at a random point of it.
    QRandomGenerator random(kSeed);
    int cut = 0;
    for (int run = 0; run < kKills; ++run) {
        const ProgramFolder folder;
        const auto worker = importInto(folder);
        QVERIFY2(worker, qPrintable(problem));
        QThread::msleep(ulong(double(duration) * (run + random.generateDouble()) / kKills));
        killWorker(*worker);
        const bool hot = hasHotJournal(folder);

        // The next start works normally, also when it has to roll back a cut-off transaction,
        // and offers to remove the rows of an import cut off after a commit; the scripted answer
        // is the box's default, "Ja".
        QStringList messages;
        const QStringList topGroups = startProgram(folder, messages);
        QVERIFY2(messages.size() <= 1, qPrintable(messages.join(u'\n')));
        const bool offered = !messages.isEmpty();
        if (offered) {
            QVERIFY2(messages.front().contains(QStringLiteral("nicht zu Ende geführt")),
                     qPrintable(messages.front()));
        }
        Database db;
        db.open(folder.file("artikel.mdb"));
        QCOMPARE(integrity(db), QVariant("ok"));
        const int rows = prefixLength(db, file.rows, problem);
        QVERIFY2(rows >= 0, qPrintable(problem));
        // What stays is all of the file or nothing of it: a cut-off import's rows went with "Ja".
        QVERIFY2(rows == 0 || rows == file.rows.size(), qPrintable(QString::number(rows)));
        QCOMPARE(offered, rows == 0 && hasImportEntry(db));
        QCOMPARE(topGroups, rows > 0 ? QStringList{"Import"} : QStringList{});
        if (offered) {
            ++cut;
        }
        qInfo("run %d: %d rows%s%s", run, rows, hot ? ", hot journal" : "",
              offered ? ", removal offered" : "");
    }
    QVERIFY2(cut > 0, "no kill landed between an import's commits");
}

void CrashTest::killedBulkEditsLeaveEveryLevelInsertionWhole() {
    const ProgramFolder folder;
    createBulkArticles(folder, 0);

    QRandomGenerator random(kSeed);
    for (int run = 0; run < kKills; ++run) {
        QString problem;
        const auto worker = startWorker({"bulk", folder.file("artikel.mdb")}, problem);
        QVERIFY2(worker, qPrintable(problem));
        QThread::msleep(ulong(random.bounded(20, 500)));
        QVERIFY2(killWorker(*worker), worker->readAllStandardError().constData());
        const bool hot = hasHotJournal(folder);

        Database db;
        db.open(folder.file("artikel.mdb"));
        QCOMPARE(integrity(db), QVariant("ok"));
        // Every step changes all articles of the group or none of them.
        const QVariantList bulk =
            db.select("SELECT count(*), count(DISTINCT gruppe1 || '/' || gruppe2 || '/' || "
                      "gruppe3 || '/' || gruppe4 || '/' || gruppe5), count(DISTINCT lagerort) "
                      "FROM artikel WHERE gruppe0 = 'Bulk'")
                .rows.at(0);
        QCOMPARE(bulk, (QVariantList{kBulkArticles, 1, 1}));
        const int temporary =
            db.select("SELECT count(*) FROM artikel WHERE gruppe0 = 'Temp'").rows[0][0].toInt();
        QVERIFY2(temporary == 0 || temporary == 50, qPrintable(QString::number(temporary)));
        qInfo("run %d: %s%s", run,
              qPrintable(db.select("SELECT gruppe1 || '/' || gruppe2 || '/' || gruppe3 || '/' || "
                                   "gruppe4 || '/' || gruppe5 FROM artikel LIMIT 1")
                             .rows[0][0]
                             .toString()),
              hot ? ", hot journal" : "");
    }
    // The worker got somewhere: the loop's first step replaces the start value.
    QVERIFY(folder.scalar("SELECT lagerort FROM artikel LIMIT 1") != "Start");
}

void CrashTest::killedChangesLeaveTheirJournalEntriesWithThem() {
    const ProgramFolder folder;
    createBulkArticles(folder, 100);

    QRandomGenerator random(kSeed);
    int hotKills = 0;
    for (int run = 0; run < kKills; ++run) {
        QString problem;
        const auto worker = startWorker({"journal", folder.file("artikel.mdb")}, problem);
        QVERIFY2(worker, qPrintable(problem));
        // The kill lands in a later round: the first can take most of a second in a sanitizer
        // build, and every round does the same.
        QCOMPARE(nextLine(*worker), QByteArray("looping\n"));
        QThread::msleep(ulong(random.bounded(20, 500)));
        QVERIFY2(killWorker(*worker), worker->readAllStandardError().constData());
        hotKills += hasHotJournal(folder) ? 1 : 0;

        Database db;
        db.open(folder.file("artikel.mdb"));
        QCOMPARE(integrity(db), QVariant("ok"));
        // The newest bulk edit is journaled for every article, with the value they all hold.
        const QueryResult newest = db.select(
            "SELECT id, changes FROM journal WHERE kind = 'bulk' AND action_id IS NULL ORDER BY "
            "id DESC LIMIT 1");
        if (!newest.rows.isEmpty()) {
            const qint64 head = newest.rows[0][0].toLongLong();
            QCOMPARE(db.select("SELECT count(*) FROM journal WHERE id = ? OR action_id = ?",
                               {head, head})
                         .rows[0][0]
                         .toInt(),
                     kBulkArticles);
            const QString written = *changesFromJson(newest.rows[0][1].toString()).front().after;
            QCOMPARE(db.select("SELECT count(*) FROM artikel WHERE gruppe0 = 'Bulk' AND lagerort "
                               "<> ?",
                               {written})
                         .rows[0][0]
                         .toInt(),
                     0);
        }
        // Every stock is its start plus the journal's bookings of it.
        QCOMPARE(db.select("SELECT count(*) FROM artikel a WHERE gruppe0 = 'Bulk' AND bestand <> "
                           "100 + (SELECT COALESCE(sum(quantity), 0) FROM journal j WHERE "
                           "j.article_id = a.id)")
                     .rows[0][0]
                     .toInt(),
                 0);
        // A deletion is journaled for all of its rows or none.
        QCOMPARE(
            db.select("SELECT count(*) FROM journal WHERE kind = 'deleted'").rows[0][0].toInt() %
                50,
            0);
    }
    qInfo("%d of %d kills left a hot journal", hotKills, kKills);
    QVERIFY(folder.scalar("SELECT count(*) FROM journal").toLongLong() > 0);
}

void CrashTest::killedIndexPassIsMendedAtTheNextStart() {
    const ProgramFolder folder;
    // Several of the pass's ranges, so that a kill lands between their transactions or in one.
    folder.createDatabase(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
        "name, lagerort, bestand) SELECT 'Index', 'Fach ' || (i % 97), '-', '-', '-', '-', '-', "
        "'Teil ' || i, 'Kasten ' || (i % 13), 0 FROM n");
    const QList<int> fields{SearchGroups, SearchName, SearchLocation};
    const QStringList patterns{"*teil 123*", "*fach 9*", "*kasten 12*", "teil 5999_"};

    QRandomGenerator random(kSeed);
    for (int run = 0; run < kKills / 2; ++run) {
        QString problem;
        const auto worker = startWorker({"index", folder.file("artikel.mdb")}, problem);
        QVERIFY2(worker, qPrintable(problem));
        QThread::msleep(ulong(random.bounded(20, 800)));
        QVERIFY2(killWorker(*worker), worker->readAllStandardError().constData());

        Database db;
        db.open(folder.file("artikel.mdb"));
        QCOMPARE(integrity(db), QVariant("ok"));
        db.execute("INSERT INTO article_search (article_search) VALUES ('integrity-check')");
        Catalog catalog(db);
        catalog.start();
        QVERIFY(!catalog.searchIndex().ready());
        catalog.searchIndex().waitForPass();
        catalog.checkForeignChanges();
        QVERIFY(catalog.searchIndex().ready());
        const auto ids = [&](const QString& pattern, const SearchIndex* index) {
            QList<qint64> found;
            for (const QVariantList& row :
                 readList(db, searchList(db, pattern, fields, false, index)).rows) {
                found << row.last().toLongLong();
            }
            std::sort(found.begin(), found.end());
            return found;
        };
        for (const QString& pattern : patterns) {
            QCOMPARE(ids(pattern, &catalog.searchIndex()), ids(pattern, nullptr));
        }
    }
}

QTEST_MAIN(CrashTest)
#include "crash_test.moc"
