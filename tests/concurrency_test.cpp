// Several copies of the program on one database (artikel.mdb, or one PostgreSQL database with
// REGALWART_TEST_ENGINE=postgresql): three store workers book stock on shared
// articles, insert articles (one by one and through the import), edit them and insert group
// levels, and undo their own bookings and edits, at the same time; afterwards every booking,
// insert and edit is accounted for, the journal's booking quantities add up to each stock's
// change, no copy met a locked database and the file is intact. Two copies importing the same
// file at the same moment import it once.
#include "core/store/database.h"
#include "tests/support/fixture.h"
#include "tests/support/worker_process.h"

#include <QProcess>
#include <QSet>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kWorkers = 3;
constexpr int kOperations = 500;
constexpr qint64 kStartStock = 10;

const QString kFixture =
    QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, name, lagerort, bestand) VALUES"
                   " ('Geteilt', '-', 'S1', 'Start', 10),"
                   " ('Geteilt', '-', 'S2', 'Start', 10),"
                   " ('Geteilt', '-', 'S3', 'Start', 10);");

struct WorkerReport {
    std::map<qint32, qint64> booked;
    int bookings = 0;
    int shortages = 0;
    QStringList inserted;
    std::map<qint32, QSet<QString>> edited;
    bool done = false;
};

WorkerReport parseReport(const QByteArray& output) {
    WorkerReport report;
    for (const QByteArray& raw : output.split('\n')) {
        const QStringList parts = QString::fromUtf8(raw).split(u' ');
        const QString& key = parts.front();
        if (key == "booked" && parts.size() == 3) {
            report.booked[parts[1].toInt()] += parts[2].toLongLong();
        } else if (key == "bookings" && parts.size() == 2) {
            report.bookings = parts[1].toInt();
        } else if (key == "shortages" && parts.size() == 2) {
            report.shortages = parts[1].toInt();
        } else if (key == "inserted" && parts.size() == 2) {
            report.inserted << parts[1];
        } else if (key == "edited" && parts.size() == 3) {
            report.edited[parts[1].toInt()].insert(parts[2]);
        } else if (key == "done") {
            report.done = true;
        }
    }
    return report;
}

} // namespace

class ConcurrencyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void threeCopiesOnOneFileLoseNothing();
    void twoCopiesImportingOneFileAtOnceImportItOnce();
};

void ConcurrencyTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void ConcurrencyTest::threeCopiesOnOneFileLoseNothing() {
    ProgramFolder folder;
    folder.createDatabase(kFixture);

    QList<QStringList> arguments;
    for (int i = 0; i < kWorkers; ++i) {
        arguments << QStringList{folder.path(), QString::number(1000 + i),
                                 QString::number(kOperations), QStringLiteral("W%1").arg(i)};
    }
    // All copies have opened the file before any starts, so their work overlaps.
    QString problem;
    const std::vector<std::unique_ptr<QProcess>> workers =
        startReadyWorkers(QStringLiteral(REGALWART_STORE_WORKER), arguments, problem);
    QVERIFY2(!workers.empty(), qPrintable(problem));
    QVERIFY(tellWorkersToGo(workers));
    for (const auto& worker : workers) {
        worker->closeWriteChannel();
    }

    std::vector<WorkerReport> reports;
    for (const auto& worker : workers) {
        QVERIFY(worker->waitForFinished(240000));
        const QByteArray errors = worker->readAllStandardError();
        QVERIFY2(worker->exitStatus() == QProcess::NormalExit && worker->exitCode() == 0,
                 errors.constData());
        QVERIFY2(errors.isEmpty(), errors.constData());
        reports.push_back(parseReport(worker->readAllStandardOutput()));
        QVERIFY(reports.back().done);
    }

    Database db;
    folder.openDatabase(db);
    if (db.engine() == Database::Engine::SQLite) {
        QCOMPARE(db.select("PRAGMA integrity_check").rows, QList<QVariantList>{{"ok"}});
    }

    // Stock: the start plus every booking that went through; refusals changed nothing.
    int bookings = 0;
    int shortages = 0;
    const QueryResult shared =
        db.select("SELECT id, bestand, lagerort FROM artikel WHERE gruppe0 = 'Geteilt'");
    QCOMPARE(shared.rows.size(), 3);
    for (const QVariantList& row : shared.rows) {
        const qint32 id = row.at(0).toInt();
        qint64 expected = kStartStock;
        QSet<QString> written;
        for (const WorkerReport& report : reports) {
            const auto sum = report.booked.find(id);
            if (sum != report.booked.end()) {
                expected += sum->second;
            }
            const auto edits = report.edited.find(id);
            if (edits != report.edited.end()) {
                written += edits->second;
            }
        }
        QCOMPARE(row.at(1).toLongLong(), expected);
        // The journal holds every booking and its undo, and nothing else with a quantity.
        QCOMPARE(
            db.select("SELECT COALESCE(sum(quantity), 0) FROM journal WHERE article_id = ?", {id})
                .rows.front()
                .at(0)
                .toLongLong(),
            expected - kStartStock);
        // The last edit wins, whichever copy made it.
        QVERIFY2(written.isEmpty() ? row.at(2) == "Start" : written.contains(row.at(2).toString()),
                 qPrintable(row.at(2).toString()));
    }
    for (const WorkerReport& report : reports) {
        bookings += report.bookings;
        shortages += report.shortages;
    }
    // The stock ran dry now and then, so the sums above also prove that refusals changed nothing.
    QVERIFY(bookings > 0);
    QCOMPARE(db.select("SELECT count(*) FROM journal WHERE quantity IS NOT NULL")
                 .rows.front()
                 .at(0)
                 .toInt(),
             bookings);
    QVERIFY(
        db.select("SELECT count(*) FROM journal WHERE kind = 'undone'").rows.front().at(0).toInt() >
        0);
    QVERIFY(shortages > 0);

    // Inserts: each one there exactly once, and nothing else.
    QStringList inserted;
    for (const WorkerReport& report : reports) {
        inserted += report.inserted;
    }
    QVERIFY(!inserted.isEmpty());
    QMap<QString, int> stored;
    // The copies really worked at the same time: in id order their inserts take turns, rather
    // than forming one block per copy.
    int turns = 0;
    QString previous;
    for (const QVariantList& row :
         db.select("SELECT name, gruppe1 FROM artikel WHERE gruppe0 = 'Neu' ORDER BY id").rows) {
        ++stored[row.at(0).toString()];
        turns += !previous.isEmpty() && previous != row.at(1).toString();
        previous = row.at(1).toString();
    }
    QCOMPARE(stored.size(), inserted.size());
    for (const QString& name : inserted) {
        QCOMPARE(stored.value(name), 1);
    }
    QVERIFY2(turns > kWorkers, qPrintable(QString::number(turns)));
    qInfo("%d bookings, %d shortages refused, inserts changed copy %d times", bookings, shortages,
          turns);
}

void ConcurrencyTest::twoCopiesImportingOneFileAtOnceImportItOnce() {
    ProgramFolder folder;
    folder.createDatabase();
    // Long enough that the first copy's import is still running when the second one begins.
    constexpr int kLines = 3000;
    QByteArray file;
    for (int i = 0; i < kLines; ++i) {
        file += "T" + QByteArray::number(i) + ";Teil;\r\n";
    }
    folder.writeFile(QStringLiteral("liste.csv"), file);
    QString problem;
    const std::vector<std::unique_ptr<QProcess>> workers = startReadyWorkers(
        QStringLiteral(REGALWART_STORE_WORKER),
        {{"import", folder.path(), folder.file(QStringLiteral("liste.csv")), "eins@labor"},
         {"import", folder.path(), folder.file(QStringLiteral("liste.csv")), "zwei@labor"}},
        problem);
    QVERIFY2(!workers.empty(), qPrintable(problem));
    QVERIFY(tellWorkersToGo(workers));
    QStringList outcomes;
    for (const auto& worker : workers) {
        worker->closeWriteChannel();
        QVERIFY(worker->waitForFinished(120000));
        const QByteArray errors = worker->readAllStandardError();
        QVERIFY2(worker->exitStatus() == QProcess::NormalExit && worker->exitCode() == 0,
                 errors.constData());
        const QList<QByteArray> lines = worker->readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.back(), "done");
        outcomes << QString::fromUtf8(lines.front());
    }
    outcomes.sort();
    QCOMPARE(outcomes, (QStringList{QStringLiteral("imported %1").arg(kLines), "refused"}));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT count(*) FROM artikel")).toLongLong(), kLines);
}

QTEST_GUILESS_MAIN(ConcurrencyTest)
#include "concurrency_test.moc"
