// The article store: integer text, the path condition, the terminator repair, and opening the
// database file with every way it can be wrong.
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/catalog/group_path.h"
#include "core/store/integer_text.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

class StoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesIntegers_data();
    void parsesIntegers();
    void conversionErrorNamesTheText();
    void pathConditionRunsFromOwnLevelDown_data();
    void pathConditionRunsFromOwnLevelDown();
    void pathConditionSelectsExactlyTheGroup();
    void fixMissingTerminatorsFillsLevelsZeroToFive();
    void emptyTextIsStoredAsEmptyNotNull();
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
};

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
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError, db.execute("UPDATE artikel SET bestand = 5; DELETE FROM artikel"));
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(1LL));
    db.execute("UPDATE artikel SET bestand = 5;  ");
    QCOMPARE(folder.scalar("SELECT bestand FROM artikel"), QVariant(5LL));
}

QTEST_GUILESS_MAIN(StoreTest)
#include "store_test.moc"
