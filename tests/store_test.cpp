// The article store: integer text, the path condition, the terminator repair, opening the
// database file with every way it can be wrong, the engines' error texts and retries, and
// transactions.
#include "core/catalog/group_path.h"
#include "core/store/database.h"
#include "core/store/engine_errors.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "core/store/own_tables.h"
#include "core/store/retry_policy.h"
#include "core/store/transaction.h"
#include "tests/support/fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>

class StoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parsesIntegers_data();
    void parsesIntegers();
    void conversionErrorNamesTheText();
    void pathConditionRunsFromOwnLevelDown_data();
    void pathConditionRunsFromOwnLevelDown();
    void pathConditionSelectsExactlyTheGroup();
    void fixMissingTerminatorsFillsLevelsZeroToFive();
    void emptyTextIsStoredAsEmptyNotNull();
    void textsAreStoredAsTheyAre();
    void valuesAreBoundNeverSpliced();
    void openRefusesBadFilesAndLeavesThemUnchanged_data();
    void openRefusesBadFilesAndLeavesThemUnchanged();
    void statementsAfterFailedOpenRepeatTheOpenError();
    void openRefusesBadServers_data();
    void openRefusesBadServers();
    void serverTransactionsRollBackAndAllowTheNext();
    void rowsReadOneByOneKeepTheirValues();
    void readingLeavesNoLockBehind();
    void aQueryMayRunWithinAnothersRows();
    void oneTextIsOneStatement();
    void engineErrorsReadAsGermanSentences_data();
    void engineErrorsReadAsGermanSentences();
    void onlyLockConflictsAreRetried_data();
    void onlyLockConflictsAreRetried();
    void refusalInServerTransactionIsMarkedDiscarded();
    void transactionRollsBackUnlessCommitted();
    void ownTableStatementsAreTakenFromTheSchemaText_data();
    void ownTableStatementsAreTakenFromTheSchemaText();
    void sqliteDriverWithoutHandleIsRefused();
};

void StoreTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void StoreTest::parsesIntegers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "42" << true << 42;
    QTest::newRow("negative") << "-7" << true << -7;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("blanks") << "  12 " << true << 12;
    QTest::newRow("hex 0x") << "0x1F" << true << 31;
    QTest::newRow("hex dollar") << "$ff" << true << 255;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("above max") << "2147483648" << false << 0;
    QTest::newRow("below min") << "-2147483649" << false << 0;
    QTest::newRow("far too big") << "99999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letters") << "12abc" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("bare prefix") << "0x" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
}

void StoreTest::parsesIntegers() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<qint32> parsed = parseInt32(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid) {
        QCOMPARE(*parsed, value);
    }
}

void StoreTest::conversionErrorNamesTheText() {
    try {
        toInt32(QStringLiteral("abc"));
        QFAIL("no error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("'abc' is not a valid integer value"));
    }
}

void StoreTest::pathConditionRunsFromOwnLevelDown_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("sql");
    QTest::newRow("top") << QStringList{"A"} << "gruppe0 = ?";
    QTest::newRow("level 2") << QStringList{"A", "B", "C"}
                             << "gruppe2 = ? AND gruppe1 = ? AND gruppe0 = ?";
}

void StoreTest::pathConditionRunsFromOwnLevelDown() {
    QFETCH(QStringList, path);
    QFETCH(QString, sql);
    const Condition condition = PathCondition(path);
    QCOMPARE(condition.sql, sql);
    QStringList values;
    for (const QVariant& value : condition.values) {
        values.prepend(value.toString());
    }
    QCOMPARE(values, path);
}

void StoreTest::pathConditionSelectsExactlyTheGroup() {
    ProgramFolder folder;
    folder.createDatabase(
        QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name) VALUES"
                       " ('A','B','-','in A/B'), ('A','B','C','in A/B/C'), ('A','-','-','in A'),"
                       " ('X','B','-','in X/B'), ('a','b','-','case variant of A/B');"));
    Database db;
    folder.openDatabase(db);
    const Condition condition = PathCondition({QStringLiteral("A"), QStringLiteral("B")});
    const QueryResult result = db.select(
        QStringLiteral("SELECT name FROM artikel WHERE %1 ORDER BY id").arg(condition.sql),
        condition.values);
    QStringList names;
    for (const QVariantList& row : result.rows) {
        names << row.at(0).toString();
    }
    // The database compares text without regard to case.
    QCOMPARE(names, (QStringList{"in A/B", "in A/B/C", "case variant of A/B"}));
}

void StoreTest::fixMissingTerminatorsFillsLevelsZeroToFive() {
    ProgramFolder folder;
    folder.createDatabase(QStringLiteral(
        "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, name)"
        " VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'empty'),"
        "        ('A', 'B', NULL, 'D', NULL, 'F', NULL, 'holes'),"
        "        ('A', '', '-', 'x', 'y', 'z', '-', 'complete');"));
    Database db;
    folder.openDatabase(db);
    FixMissingTerminators(db);
    const QueryResult result = db.select(QStringLiteral(
        "SELECT gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6 FROM artikel "
        "ORDER BY id"));
    auto row = [&](int i) {
        QStringList values;
        for (const QVariant& value : result.rows.at(i)) {
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        return values;
    };
    QCOMPARE(row(0), (QStringList{"-", "-", "-", "-", "-", "-", "NULL"}));
    QCOMPARE(row(1), (QStringList{"A", "B", "-", "D", "-", "F", "NULL"}));
    QCOMPARE(row(2), (QStringList{"A", "", "-", "x", "y", "z", "-"}));
}

void StoreTest::emptyTextIsStoredAsEmptyNotNull() {
    ProgramFolder folder;
    folder.createDatabase();
    Database db;
    folder.openDatabase(db);
    QCOMPARE(db.execute(QStringLiteral("INSERT INTO artikel (name, beschreibung) VALUES (?, ?)"),
                        {textValue(QString()), textValue(QStringLiteral(""))}),
             1);
    QCOMPARE(folder.scalar(QStringLiteral("SELECT count(*) FROM artikel WHERE name = '' AND "
                                          "beschreibung = ''")),
             QVariant(1LL));
}

// Letters beyond Latin-1 and the BMP, a long text, and a short one bound after it in the same
// statement, each read back as written and stored as UTF-8.
void StoreTest::textsAreStoredAsTheyAre() {
    ProgramFolder folder;
    folder.createDatabase();
    Database db;
    folder.openDatabase(db);
    const QStringList texts{QStringLiteral("Widerstände µΩ 𝄞"), QString(70000, u'ä'),
                            QStringLiteral("R"), QStringLiteral("Ω")};
    db.execute(QStringLiteral("INSERT INTO artikel (id, name, beschreibung, lagerort, bauform) "
                              "VALUES (1, ?, ?, ?, ?)"),
               {texts[0], texts[1], texts[2], texts[3]});
    const QVariantList row =
        db.select(QStringLiteral("SELECT name, beschreibung, lagerort, bauform FROM artikel"))
            .rows.front();
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(row.at(i).toString(), texts[i]);
    }
    if (db.engine() == Database::Engine::SQLite) {
        QCOMPARE(folder.scalar(QStringLiteral("SELECT hex(name) FROM artikel")).toString(),
                 QString::fromLatin1(texts[0].toUtf8().toHex().toUpper()));
    }
}

void StoreTest::valuesAreBoundNeverSpliced() {
    ProgramFolder folder;
    folder.createDatabase(QStringLiteral("INSERT INTO artikel (name) VALUES ('keep');"));
    Database db;
    folder.openDatabase(db);
    const QString hostile = QStringLiteral("x'); DELETE FROM artikel; --");
    db.execute(QStringLiteral("INSERT INTO artikel (name) VALUES (?)"), {textValue(hostile)});
    const Condition condition = PathCondition({hostile});
    QCOMPARE(db.select(QStringLiteral("SELECT id FROM artikel WHERE %1").arg(condition.sql),
                       condition.values)
                 .rows.size(),
             0);
    QCOMPARE(folder.scalar(QStringLiteral("SELECT count(*) FROM artikel")), QVariant(2LL));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT name FROM artikel WHERE id = 2")),
             QVariant(hostile));
}

void StoreTest::openRefusesBadFilesAndLeavesThemUnchanged_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("setupSql");
    QTest::addColumn<QString>("expected");
    // The first bytes of an Access (Jet 4) file.
    QByteArray access("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    access.append(QByteArray(4072, '\x5a'));
    QTest::newRow("missing") << QByteArray() << QString() << "wurde nicht gefunden";
    QTest::newRow("access file") << access << QString() << "keine Regalwart-Datenbank";
    QTest::newRow("random bytes") << QByteArray(8192, '\x7f') << QString()
                                  << "keine Regalwart-Datenbank";
    QTest::newRow("empty file") << QByteArray("") << QString() << "keine Tabelle „artikel“";
    QTest::newRow("other table") << QByteArray() << "CREATE TABLE teile (name TEXT);"
                                 << "keine Tabelle „artikel“";
    QTest::newRow("column missing")
        << QByteArray() << "CREATE TABLE artikel (id INTEGER PRIMARY KEY, name TEXT);"
        << "fehlen die Spalten: gruppe0";
}

void StoreTest::openRefusesBadFilesAndLeavesThemUnchanged() {
    QFETCH(QByteArray, content);
    QFETCH(QString, setupSql);
    QFETCH(QString, expected);
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("artikel.mdb"));
    if (!setupSql.isEmpty()) {
        folder.writeFile(QStringLiteral("artikel.mdb"), {});
        folder.exec(setupSql);
    } else if (!content.isNull()) {
        folder.writeFile(QStringLiteral("artikel.mdb"), content);
    }
    const QByteArray before = folder.readFile(QStringLiteral("artikel.mdb"));
    const bool existed = QFile::exists(path);

    Database db;
    try {
        db.open(path);
        QFAIL("opened");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }
    QVERIFY(!db.isOpen());
    QCOMPARE(QFile::exists(path), existed);
    QCOMPARE(folder.readFile(QStringLiteral("artikel.mdb")), before);
}

void StoreTest::statementsAfterFailedOpenRepeatTheOpenError() {
    ProgramFolder folder;
    Database db;
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(folder.file(QStringLiteral("artikel.mdb"))));
    try {
        db.select(QStringLiteral("SELECT 1"));
        QFAIL("ran");
    } catch (const DatabaseError& error) {
        QVERIFY(error.message().contains(QStringLiteral("wurde nicht gefunden")));
    }
}

void StoreTest::openRefusesBadServers_data() {
    QTest::addColumn<QString>("server");   // config.ini's [datenbank] server; "*" the test's own
    QTest::addColumn<QString>("setupSql"); // on the test's own database first
    QTest::addColumn<QString>("expected");
    QTest::newRow("password keyword")
        << "host=lager.local dbname=regalwart user=werkstatt password=Geheim-4711" << QString()
        << "enthält ein Passwort";
    QTest::newRow("password with blanks")
        << "host=lager.local password = 'Geheim-4711'" << QString() << "enthält ein Passwort";
    QTest::newRow("password in URI") << "postgresql://werkstatt:Geheim-4711@lager.local/regalwart"
                                     << QString() << "enthält ein Passwort";
    QTest::newRow("password in URI query")
        << "postgres://lager.local/regalwart?user=werkstatt&password=Geheim-4711" << QString()
        << "enthält ein Passwort";
    QTest::newRow("no server") << "host=/nonexistent/regalwart dbname=regalwart" << QString()
                               << "ist nicht erreichbar oder hat die Anmeldung abgelehnt";
    QTest::newRow("empty: artikel.mdb") << " " << QString() << "wurde nicht gefunden";
    if (!testOnServer()) {
        return;
    }
    QTest::newRow("unknown database") << "* dbname=regalwart_nonexistent" << QString()
                                      << "ist nicht erreichbar oder hat die Anmeldung abgelehnt";
    QTest::newRow("unknown user") << "* user=regalwart_nobody" << QString()
                                  << "ist nicht erreichbar oder hat die Anmeldung abgelehnt";
    QTest::newRow("other table") << "*"
                                 << "DROP TABLE artikel; CREATE TABLE teile (name TEXT);"
                                 << "keine Tabelle „artikel“";
    QTest::newRow("column missing")
        << "*"
        << "DROP TABLE artikel; CREATE TABLE artikel (id BIGINT PRIMARY KEY, name TEXT);"
        << "fehlen die Spalten: gruppe0";
}

// Refused like a bad file, and the message never holds a password from the connection string.
void StoreTest::openRefusesBadServers() {
    QFETCH(QString, server);
    QFETCH(QString, setupSql);
    QFETCH(QString, expected);
    ProgramFolder folder;
    if (server.startsWith(u'*')) {
        folder.createDatabase(setupSql);
        const QByteArray config = folder.readFile("config.ini");
        const qsizetype at = config.indexOf("server=");
        QVERIFY(at >= 0);
        const QByteArray own = config.mid(at + 7).trimmed();
        folder.writeFile("config.ini",
                         "[datenbank]\r\nserver=" + own + server.mid(1).toUtf8() + "\r\n");
    } else {
        folder.writeFile("config.ini", "[datenbank]\r\nserver=" + server.toUtf8() + "\r\n");
    }
    Database db;
    try {
        folder.openDatabase(db);
        QFAIL("opened");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
        QVERIFY2(!error.message().contains("Geheim"), qPrintable(error.message()));
    }
    QVERIFY(!db.isOpen());
    QVERIFY(!db.path().contains("Geheim"));
    try {
        db.select("SELECT 1");
        QFAIL("ran");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
    }
}

// A failed statement inside a transaction ends it on PostgreSQL; the rollback of the caller's
// transaction object then leaves the connection ready for the next one, on either engine.
void StoreTest::serverTransactionsRollBackAndAllowTheNext() {
    ProgramFolder folder;
    folder.createDatabase("INSERT INTO artikel (name, bestand) VALUES ('A', 1);");
    Database db;
    folder.openDatabase(db);
    QCOMPARE(db.engine(), testOnServer() ? Database::Engine::PostgreSQL : Database::Engine::SQLite);
    db.beginTransaction();
    db.execute("UPDATE artikel SET bestand = 2");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.execute("UPDATE artikel SET kein_feld = 1"));
    db.rollback();
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(1LL));
    db.beginTransaction();
    db.execute("UPDATE artikel SET bestand = 3");
    db.commit();
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(3LL));
    // A text PostgreSQL cannot hold is refused before it reaches the server.
    const QString withNul = QString("a") + QChar(0) + "b";
    if (testOnServer()) {
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db.execute("UPDATE artikel SET name = ?", {textValue(withNul)}));
        QCOMPARE(folder.scalar("SELECT name FROM artikel"), QVariant("A"));
    } else {
        db.execute("UPDATE artikel SET name = ?", {textValue(withNul)});
        QCOMPARE(folder.scalar("SELECT length(CAST(name AS BLOB)) FROM artikel"), QVariant(3LL));
    }
}

void StoreTest::rowsReadOneByOneKeepTheirValues() {
    ProgramFolder folder;
    folder.createDatabase("INSERT INTO artikel (name, bestand) VALUES ('Ärger', NULL);"
                          "INSERT INTO artikel (name, bestand) VALUES ('', -2147483648);");
    Database db;
    folder.openDatabase(db);
    QStringList seen;
    db.forEachRow("SELECT name, bestand FROM artikel ORDER BY id", {}, [&](const RowView& row) {
        seen << row.text(0) << (row.isNull(1) ? QStringLiteral("NULL") : row.text(1))
             << QString::number(row.integer(1));
        QCOMPARE(row.text(0).isNull(), false);
        QCOMPARE(row.equals(0, QStringLiteral("Ärger").toUtf8()), row.text(0) == "Ärger");
        QVERIFY(!row.equals(0, QStringLiteral("ärger").toUtf8()));
        QVERIFY(!row.equals(1, "NULL"));
    });
    QCOMPARE(seen, (QStringList{"Ärger", "NULL", "0", "", "-2147483648", "-2147483648"}));
    // The whole result reads the same values.
    const QueryResult all = db.select("SELECT name, bestand FROM artikel ORDER BY id");
    QCOMPARE(all.rows.size(), 2);
    QVERIFY(all.rows.at(0).at(1).isNull() || all.rows.at(0).at(1).toString().isNull());
    QCOMPARE(all.rows.at(1).at(1).toLongLong(), -2147483648LL);
    QCOMPARE(all.rows.at(0).at(0).toString(), QStringLiteral("Ärger"));
}

// Statements are kept prepared between runs; a kept one must not hold the file's read lock, or
// another copy of the program could never write. Checked after a whole read, after a reader that
// gave up in the middle, and after a failed statement.
void StoreTest::readingLeavesNoLockBehind() {
    if (testOnServer()) {
        QSKIP("file locks are SQLite's");
    }
    ProgramFolder folder;
    folder.createDatabase("INSERT INTO artikel (name, bestand) VALUES ('A', 1);"
                          "INSERT INTO artikel (name, bestand) VALUES ('B', 2);");
    Database db;
    folder.openDatabase(db);
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-copy");
    other.setDatabaseName(folder.file("artikel.mdb"));
    other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    QVERIFY(other.open());
    const auto otherWrites = [&] {
        QSqlQuery write(other);
        return write.exec("UPDATE artikel SET bestand = bestand + 1");
    };
    db.select("SELECT name FROM artikel");
    QVERIFY(otherWrites());
    struct Enough {};
    QVERIFY_THROWS_EXCEPTION(Enough, db.forEachRow("SELECT name FROM artikel", {},
                                                   [](const RowView&) { throw Enough{}; }));
    QVERIFY(otherWrites());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.select("SELECT name FROM artikel WHERE id = ?"));
    QVERIFY(otherWrites());
    QCOMPARE(db.select("SELECT sum(bestand) FROM artikel").rows.at(0).at(0), QVariant(9LL));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other-copy");
}

// Statements are kept prepared by their text; one run within the rows of another, even the same
// text, must neither disturb the outer run nor be disturbed by it.
void StoreTest::aQueryMayRunWithinAnothersRows() {
    ProgramFolder folder;
    folder.createDatabase("INSERT INTO artikel (name) VALUES ('A');"
                          "INSERT INTO artikel (name) VALUES ('B');"
                          "INSERT INTO artikel (name) VALUES ('C');");
    Database db;
    folder.openDatabase(db);
    const QString sql = "SELECT name FROM artikel WHERE name > ? ORDER BY name";
    QStringList seen;
    db.forEachRow(sql, {textValue("")}, [&](const RowView& outer) {
        QStringList after;
        db.forEachRow(sql, {textValue(outer.text(0))},
                      [&](const RowView& inner) { after << inner.text(0); });
        seen << outer.text(0) + ":" + after.join("") + ":" +
                    QString::number(db.select(sql, {textValue("A")}).rows.size());
    });
    QCOMPARE(seen, (QStringList{"A:BC:2", "B:C:2", "C::2"}));
}

// A text with a second statement in it is refused whole, and nothing of it runs. (The program's
// statements are constant texts; this guards the file engine's own statement handling.)
void StoreTest::oneTextIsOneStatement() {
    if (testOnServer()) {
        QSKIP("the server driver prepares statements its own way");
    }
    ProgramFolder folder;
    folder.createDatabase("INSERT INTO artikel (name, bestand) VALUES ('A', 1);");
    Database db;
    folder.openDatabase(db);
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             db.execute("UPDATE artikel SET bestand = 5; DELETE FROM artikel"));
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(1LL));
    db.execute("UPDATE artikel SET bestand = 5;  ");
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(5LL));
}

void StoreTest::engineErrorsReadAsGermanSentences_data() {
    QTest::addColumn<EngineKind>("engine");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected"); // for the engine text "text"
    const EngineKind sqlite = EngineKind::SQLite;
    const EngineKind server = EngineKind::PostgreSQL;
    const QString othersLock = "Die Datenbank ist gerade durch ein anderes Programm gesperrt";
    const QString refused = "Die Datenbank hat die Anweisung abgelehnt";
    QTest::newRow("busy") << sqlite << "5" << othersLock + " (SQLite: text)";
    QTest::newRow("locked") << sqlite << "6" << othersLock + " (SQLite: text)";
    // An extended result code reads as its primary one (SQLITE_BUSY_SNAPSHOT).
    QTest::newRow("busy, extended") << sqlite << "517" << othersLock + " (SQLite: text)";
    QTest::newRow("read-only") << sqlite << "8"
                               << "Die Datenbank ist schreibgeschützt; die Änderung wurde nicht "
                                  "gespeichert (SQLite: text)";
    QTest::newRow("I/O") << sqlite << "10"
                         << "Die Datenbank konnte nicht gelesen oder geschrieben werden (SQLite: "
                            "text)";
    QTest::newRow("corrupt") << sqlite << "11"
                             << "Die Datenbank ist beschädigt (SQLite: text)";
    QTest::newRow("full") << sqlite << "13"
                          << "Der Datenträger ist voll; die Änderung wurde nicht gespeichert "
                             "(SQLite: text)";
    QTest::newRow("cannot open") << sqlite << "14"
                                 << "Die Datenbankdatei kann nicht geöffnet werden (SQLite: text)";
    QTest::newRow("not a database") << sqlite << "26"
                                    << "Die Datei ist keine SQLite-Datenbank (SQLite: text)";
    QTest::newRow("other SQLite error") << sqlite << "1" << refused + " (SQLite: text)";
    QTest::newRow("SQLite, no code") << sqlite << ""
                                     << "text";
    const QString serverLock = "Die Datenbank ist gerade durch einen anderen Arbeitsplatz "
                               "gesperrt; die Änderung wurde nicht gespeichert (PostgreSQL: text)";
    QTest::newRow("serialisation") << server << "40001" << serverLock;
    QTest::newRow("deadlock") << server << "40P01" << serverLock;
    QTest::newRow("lock timeout") << server << "55P03" << serverLock;
    QTest::newRow("aborted transaction")
        << server << "25P02"
        << "Die Änderung wurde nach einem früheren Fehler abgebrochen und nicht gespeichert "
           "(PostgreSQL: text)";
    QTest::newRow("connection lost")
        << server << "08006"
        << "Die Verbindung zum Datenbankserver ist unterbrochen (PostgreSQL: text)";
    QTest::newRow("server shut down")
        << server << "57P01"
        << "Die Verbindung zum Datenbankserver ist unterbrochen (PostgreSQL: text)";
    QTest::newRow("login refused")
        << server << "28P01"
        << "Der Datenbankserver hat die Anmeldung abgelehnt (PostgreSQL: text)";
    QTest::newRow("no privilege")
        << server << "42501"
        << "Der Datenbankserver erlaubt diese Änderung nicht (PostgreSQL: text)";
    QTest::newRow("unknown column, same class")
        << server << "42703" << refused + " (PostgreSQL: text)";
    QTest::newRow("disk full")
        << server << "53100"
        << "Der Datenbankserver hat keinen Platz mehr; die Änderung wurde nicht gespeichert "
           "(PostgreSQL: text)";
    QTest::newRow("server, no code") << server << ""
                                     << "text";
}

void StoreTest::engineErrorsReadAsGermanSentences() {
    QFETCH(EngineKind, engine);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(engineErrorMessage(engine, code, QStringLiteral("text")), expected);
}

void StoreTest::onlyLockConflictsAreRetried_data() {
    QTest::addColumn<EngineKind>("engine");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("endedTransaction");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<bool>("retried");
    const EngineKind sqlite = EngineKind::SQLite;
    const EngineKind server = EngineKind::PostgreSQL;
    QTest::newRow("busy") << sqlite << "5" << false << 0 << true;
    QTest::newRow("busy, extended") << sqlite << "261" << false << 0 << true;
    QTest::newRow("busy, last attempt") << sqlite << "5" << false << kBusyRetries - 1 << true;
    QTest::newRow("busy, attempts used up") << sqlite << "5" << false << kBusyRetries << false;
    QTest::newRow("constraint") << sqlite << "19" << false << 0 << false;
    QTest::newRow("deadlock") << server << "40P01" << false << 0 << true;
    QTest::newRow("lock timeout") << server << "55P03" << false << 0 << true;
    QTest::newRow("deadlock that ended a transaction") << server << "40P01" << true << 0 << false;
    QTest::newRow("unknown column") << server << "42703" << false << 0 << false;
}

void StoreTest::onlyLockConflictsAreRetried() {
    QFETCH(EngineKind, engine);
    QFETCH(QString, code);
    QFETCH(bool, endedTransaction);
    QFETCH(int, attempt);
    QFETCH(bool, retried);
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(retryAfterFailure(engine, code, endedTransaction, attempt), retried);
    // A retry waits first, longer with every attempt; a refusal goes to the user at once.
    if (retried) {
        QVERIFY(waited.elapsed() >= 50 << attempt);
    } else {
        QVERIFY(waited.elapsed() < 50);
    }
}

// On PostgreSQL a refused statement ends the transaction around it and with it the changes made
// before; the error says so by its flag and by the note at the end of its message.
void StoreTest::refusalInServerTransactionIsMarkedDiscarded() {
    const QString note = QStringLiteral(
        " Die Änderungen davor, die noch nicht gespeichert waren, wurden ebenfalls verworfen.");
    DatabaseError marked(QStringLiteral("refused"), true);
    QCOMPARE(marked.message(), "refused" + note);
    QCOMPARE(QString::fromUtf8(marked.what()), marked.message());
    marked.prefixMessage(QStringLiteral("Zeile 3: "));
    QCOMPARE(marked.messageWithoutNote(), QStringLiteral("Zeile 3: refused"));
    QCOMPARE(DatabaseError(QStringLiteral("refused")).messageWithoutNote(), "refused");

    ProgramFolder folder;
    folder.createDatabase("INSERT INTO artikel (name, bestand) VALUES ('A', 1);");
    Database db;
    folder.openDatabase(db);
    QCOMPARE(db.refusalEndsTransaction(), testOnServer());
    const auto refusal = [&] {
        try {
            db.execute("UPDATE artikel SET kein_feld = 1");
        } catch (const DatabaseError& error) {
            return error;
        }
        throw std::runtime_error("not refused");
    };
    const DatabaseError outside = refusal();
    QVERIFY(!outside.discardedTransaction());
    QVERIFY(!outside.message().endsWith(note));
    {
        const Transaction transaction(db);
        db.execute("UPDATE artikel SET bestand = 2");
        const DatabaseError inside = refusal();
        QCOMPARE(inside.discardedTransaction(), testOnServer());
        QCOMPARE(inside.message().endsWith(note), testOnServer());
        QCOMPARE(inside.messageWithoutNote() + (testOnServer() ? note : QString()),
                 inside.message());
        QVERIFY(inside.messageWithoutNote().startsWith(QStringLiteral("Die Datenbank hat")));
    }
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(1LL));
}

void StoreTest::ownTableStatementsAreTakenFromTheSchemaText_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("statements");
    const QString schema =
        QStringLiteral("-- artikel; never made by the program\n"
                       "CREATE TABLE artikel (id INTEGER);\n"
                       "CREATE INDEX journal_like ON artikel (id);\n"
                       "\n"
                       "-- the journal -- with a comment; and a semicolon\n"
                       "create table Journal (\n"
                       "    at TEXT DEFAULT ('--;'), -- kept: inside the statement\n"
                       "    n INTEGER\n"
                       ");\n"
                       "CREATE UNIQUE INDEX journal_at ON journal (at);\n"
                       "CREATE TABLE journal_parts (id INTEGER);\n"
                       "CREATE INDEX IF NOT EXISTS journal_n ON journal (n)");
    QTest::newRow("journal") << schema << "journal"
                             << QStringList{"create table IF NOT EXISTS Journal (\n"
                                            "    at TEXT DEFAULT ('--;'), -- kept: inside the "
                                            "statement\n"
                                            "    n INTEGER\n"
                                            ")",
                                            "CREATE UNIQUE INDEX IF NOT EXISTS journal_at ON "
                                            "journal (at)",
                                            "CREATE INDEX IF NOT EXISTS journal_n ON journal (n)"};
    QTest::newRow("a table whose name starts alike")
        << schema << "journal_parts"
        << QStringList{"CREATE TABLE IF NOT EXISTS journal_parts (id INTEGER)"};
    QTest::newRow("indexes without their table") << "CREATE INDEX a ON stocktake (id);"
                                                 << "stocktake" << QStringList{};
    QTest::newRow("no such table") << schema << "projects" << QStringList{};
}

void StoreTest::ownTableStatementsAreTakenFromTheSchemaText() {
    QFETCH(QString, schema);
    QFETCH(QString, table);
    QFETCH(QStringList, statements);
    QCOMPARE(ownTableStatements(schema, table), statements);
}

void StoreTest::transactionRollsBackUnlessCommitted() {
    ProgramFolder folder;
    folder.createDatabase("INSERT INTO artikel (name, bestand) VALUES ('A', 1);");
    Database db;
    folder.openDatabase(db);
    {
        Transaction transaction(db);
        db.execute("UPDATE artikel SET bestand = 2");
    }
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(1LL));
    // The transaction is already over when the error leaves the scope (SQLite then refuses the
    // second rollback); the error the user reads is still the one that ended it.
    try {
        Transaction transaction(db);
        db.execute("UPDATE artikel SET bestand = 4");
        db.rollback();
        throw AppError(QStringLiteral("the first error"));
    } catch (const AppError& error) {
        QCOMPARE(error.message(), QStringLiteral("the first error"));
    }
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(1LL));
    // And the connection is ready for the next one.
    {
        Transaction transaction(db);
        db.execute("UPDATE artikel SET bestand = 3");
        transaction.commit();
    }
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(3LL));
}

namespace {

// An SQLite driver that opens but does not hand out SQLite's own connection.
class HandlelessDriver : public QSqlDriver {
public:
    bool hasFeature(DriverFeature) const override { return false; }
    bool open(const QString&, const QString&, const QString&, const QString&, int,
              const QString&) override {
        setOpen(true);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult* createResult() const override { return nullptr; }
};

// Stands in for Qt's SQLite driver while it lives.
class HandlelessDriverInstalled {
public:
    HandlelessDriverInstalled() {
        // Qt owns the creator.
        QSqlDatabase::registerSqlDriver(QStringLiteral("QSQLITE"),
                                        new QSqlDriverCreator<HandlelessDriver>);
    }
    ~HandlelessDriverInstalled() {
        QSqlDatabase::registerSqlDriver(QStringLiteral("QSQLITE"), nullptr);
    }
    HandlelessDriverInstalled(const HandlelessDriverInstalled&) = delete;
    HandlelessDriverInstalled& operator=(const HandlelessDriverInstalled&) = delete;
};

} // namespace

void StoreTest::sqliteDriverWithoutHandleIsRefused() {
    ProgramFolder folder;
    folder.writeFile(QStringLiteral("artikel.mdb"), {});
    const QString path = folder.file(QStringLiteral("artikel.mdb"));
    Database db;
    {
        const HandlelessDriverInstalled installed;
        try {
            db.open(path);
            QFAIL("opened");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("SQLite-Treiber")),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
        QVERIFY(!db.isOpen());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.select(QStringLiteral("SELECT 1")));
        db.close();
    }
}

QTEST_GUILESS_MAIN(StoreTest)
#include "store_test.moc"
