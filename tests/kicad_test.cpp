// KiCad's data of the articles and the database library, without a window, on either engine:
// symbols and footprints stored, inherited from groups, journaled and undone; the library read
// back through unixODBC and the SQLite ODBC driver with the statements KiCad issues; the data
// file following changes of this connection and of another; the .kicad_dbl as KiCad reads it.
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/undo.h"
#include "core/kicad/database_library.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "tests/support/fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sql.h>
#include <sqlext.h>

namespace {

const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, beschreibung, lagerort, bauform, bestand, minimum, bestellnummer0, bestellnummer1, "
    "bestellnummer2, datenblatt) VALUES "
    "(1, 'Widerstände', 'SMD', '-', '-', '-', '-', '-', 'R 4k7', 'Dickschicht ±1 %', 'Fach Ä1', "
    "'0805', 100, 0, 'RC0805-4K7', NULL, '123-456', 'https://example.org/r.pdf'), "
    "(2, 'Widerstände', '-', '-', '-', '-', '-', '-', 'R 10k', NULL, 'Fach 2', '0603', 7, 0, "
    "NULL, NULL, NULL, NULL), "
    "(3, 'Röhren ''alt'' \"neu\"', '-', '-', '-', '-', '-', '-', 'ECC83', 'Doppeltriode', "
    "'Kiste Ö', 'Noval', 2, 0, NULL, 'ECC83-JJ', NULL, NULL), "
    "(4, 'ICs', '-', '-', '-', '-', '-', '-', 'NE555', 'Timer', 'Fach 9', 'DIP-8', 3, 0, NULL, "
    "NULL, NULL, NULL)");

const std::array<QString, 3> kSuppliers = {QStringLiteral("Reichelt"), QStringLiteral("Mouser"),
                                           QString()};

KicadAssignment assignment(const QString& symbol, const QStringList& footprints) {
    return {symbol, footprints};
}

struct Fixture {
    Fixture() {
        folder.createDatabase(kFixture);
        folder.openDatabase(db);
        openJournal(db, QStringLiteral("werkstatt@platz1"));
        QVERIFY(openKicadTables(db));
    }
    ProgramFolder folder;
    Database db;
};

// One ODBC connection to a data file through the SQLite ODBC driver, as KiCad makes it.
class OdbcConnection {
public:
    explicit OdbcConnection(const QString& file) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        QByteArray connection = "Driver=SQLite3;Database=" + file.toUtf8() + ";";
        SQLCHAR out[1024];
        SQLSMALLINT outLength = 0;
        const SQLRETURN rc =
            SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS,
                             out, sizeof(out), &outLength, SQL_DRIVER_NOPROMPT);
        connected_ = SQL_SUCCEEDED(rc);
    }
    ~OdbcConnection() {
        if (connected_) {
            SQLDisconnect(dbc_);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    bool connected() const { return connected_; }

    // The rows of a catalog function or a statement, every column read as text (UTF-8).
    using Rows = QList<QStringList>;
    Rows tables() {
        return run([](SQLHSTMT s) {
            return SQLTables(s, nullptr, 0, nullptr, 0, nullptr, 0,
                             reinterpret_cast<SQLCHAR*>(const_cast<char*>("TABLE")), SQL_NTS);
        });
    }
    Rows columns(const QString& table) {
        QByteArray name = table.toUtf8();
        return run([&name](SQLHSTMT s) {
            return SQLColumns(s, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                              SQL_NTS, nullptr, 0);
        });
    }
    Rows select(const QString& sql, const std::optional<QString>& key = std::nullopt) {
        QByteArray text = sql.toUtf8();
        QByteArray bound = key ? key->toUtf8() : QByteArray();
        SQLLEN boundLength = SQL_NTS;
        return run([&](SQLHSTMT s) {
            if (key) {
                // As KiCad binds the key: an SQL_VARCHAR of 255.
                SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0,
                                 bound.data(), bound.size(), &boundLength);
            }
            return SQLExecDirect(s, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        });
    }

private:
    template <typename Call> Rows run(Call call) {
        Rows rows;
        SQLHSTMT statement = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement);
        if (!SQL_SUCCEEDED(call(statement))) {
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            return {QStringList{QStringLiteral("failed")}};
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            QStringList row;
            for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
                char buffer[4096];
                SQLLEN length = 0;
                SQLGetData(statement, c, SQL_C_CHAR, buffer, sizeof(buffer), &length);
                row << (length == SQL_NULL_DATA ? QString()
                                                : QString::fromUtf8(buffer, qsizetype(length)));
            }
            rows << row;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return rows;
    }

    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool connected_ = false;
};

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

QStringList columnNames(OdbcConnection& odbc, const QString& table) {
    QStringList names;
    for (const QStringList& row : odbc.columns(table)) {
        names << row.value(3);
    }
    return names;
}

// The whole-table select KiCad runs for the chooser.
OdbcConnection::Rows wholeTable(OdbcConnection& odbc, const QString& table) {
    QStringList columns;
    for (const QString& column : columnNames(odbc, table)) {
        columns << quoted(column);
    }
    return odbc.select(
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), quoted(table)));
}

OdbcConnection::Rows keyedRow(OdbcConnection& odbc, const QString& table, const QString& key) {
    return odbc.select(
        QStringLiteral("SELECT * FROM %1 WHERE \"Regalwart-ID\" = ?").arg(quoted(table)), key);
}

QString cell(OdbcConnection& odbc, const OdbcConnection::Rows& rows, const QString& table,
             const QString& column) {
    return rows.value(0).value(columnNames(odbc, table).indexOf(column));
}

QJsonObject readDbl(const QString& folder) {
    QFile file(folder + u'/' + QString::fromLatin1(kKicadDblFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class KicadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void assignmentsAreJournaledAndUndone();
    void groupDefaultsFillWhatTheArticleLeavesEmpty();
    void libraryReadsThroughOdbcAsKicadReadsIt();
    void dblNamesWhatKicadNeeds();
    void dataFileFollowsThisAndAnotherConnection();
};

void KicadTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void KicadTest::assignmentsAreJournaledAndUndone() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.start();
    QSignalSpy changes(&catalog, &Catalog::changed);
    catalog.setArticleKicad(
        1, assignment(QStringLiteral("Device:R"), {QStringLiteral("Resistor_SMD:R_0805"),
                                                   QStringLiteral("Resistor_SMD:R_0805_Hand")}));
    QCOMPARE(changes.size(), 1);
    QVERIFY(changes.front().front().value<CatalogChange>().covers(1));
    QCOMPARE(articleKicad(f.db, 1)->footprints.value(1),
             QStringLiteral("Resistor_SMD:R_0805_Hand"));
    // The same values again change nothing and say nothing.
    catalog.setArticleKicad(1, *articleKicad(f.db, 1));
    QCOMPARE(changes.size(), 1);
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R_Small"), {}));

    std::optional<UndoStep> step = nextUndo(f.db);
    QVERIFY(step);
    QCOMPARE(step->kind, JournalKind::KicadAssigned);
    QVERIFY(step->description.contains(QStringLiteral("Widerstände")));
    QVERIFY(catalog.undo(step->head).complete);
    QVERIFY(!groupKicad(f.db, {QStringLiteral("widerstände")}));

    step = nextUndo(f.db);
    QCOMPARE(step->kind, JournalKind::KicadAssigned);
    // Changed meanwhile by someone else: undo leaves the newer values alone.
    f.folder.exec(QStringLiteral("UPDATE kicad_articles SET symbol = 'Device:R_US' WHERE "
                                 "article_id = 1"));
    QVERIFY(!catalog.undo(step->head).complete);
    QCOMPARE(articleKicad(f.db, 1)->symbol, QStringLiteral("Device:R_US"));

    catalog.setArticleKicad(2, assignment(QStringLiteral("Device:R"), {}));
    step = nextUndo(f.db);
    QVERIFY(catalog.undo(step->head).complete);
    QVERIFY(!articleKicad(f.db, 2));
    QVERIFY_THROWS_EXCEPTION(AppError, catalog.setArticleKicad(99, assignment("Device:R", {})));
}

void KicadTest::groupDefaultsFillWhatTheArticleLeavesEmpty() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R"), {QStringLiteral("R:0603")}));
    catalog.setGroupKicad({QStringLiteral("WIDERSTÄNDE"), QStringLiteral("smd")},
                          assignment(QString(), {QStringLiteral("R:0805")}));
    catalog.setArticleKicad(2, assignment(QStringLiteral("Device:R_Small"), {}));
    QHash<qint32, KicadAssignment> applied;
    for (const KicadArticle& article : kicadArticles(f.db)) {
        applied.insert(article.id, article.assignment);
    }
    // The deepest group's footprint, the symbol from the group above it.
    QCOMPARE(applied.value(1), assignment("Device:R", {"R:0805"}));
    QCOMPARE(applied.value(2), assignment("Device:R_Small", {"R:0603"}));
    QVERIFY(applied.value(4).isEmpty());
    // The group spelled otherwise is the same group's row.
    catalog.setGroupKicad({QStringLiteral("widerstände")}, {});
    QVERIFY(!groupKicad(f.db, {QStringLiteral("Widerstände")}));
}

void KicadTest::libraryReadsThroughOdbcAsKicadReadsIt() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R"), {QStringLiteral("R:0805")}));
    catalog.setArticleKicad(3,
                            assignment(QStringLiteral("Valve:ECC83"),
                                       {QStringLiteral("Valve:Noval"), QStringLiteral("V:B9A")}));
    QTemporaryDir out;
    const KicadLibraryReport report = writeKicadDatabaseLibrary(f.db, out.path(), kSuppliers);
    QCOMPARE(report.written, 3);
    QCOMPARE(report.withoutSymbol, 1); // NE555
    const QString tubes = QStringLiteral("Röhren 'alt' 'neu'");
    QCOMPARE(report.libraries, (QStringList{"ICs", tubes, "Widerstände"}));

    OdbcConnection odbc(out.filePath(QString::fromLatin1(kKicadDataFileName)));
    QVERIFY(odbc.connected());
    QStringList tables;
    for (const QStringList& row : odbc.tables()) {
        tables << row.value(2);
    }
    tables.sort();
    QCOMPARE(tables, (QStringList{"ICs", tubes, "Widerstände"}));
    for (const QStringList& column : odbc.columns(QStringLiteral("Widerstände"))) {
        QVERIFY2(column.value(4).toInt() == SQL_VARCHAR, qPrintable(column.join(u'|')));
        QVERIFY2(column.value(5).startsWith(QStringLiteral("VARCHAR")),
                 qPrintable(column.value(5)));
    }
    QVERIFY(columnNames(odbc, tubes).contains(QStringLiteral("Regalwart-ID")));

    const OdbcConnection::Rows resistors = wholeTable(odbc, QStringLiteral("Widerstände"));
    QCOMPARE(resistors.size(), 2);
    QVERIFY(wholeTable(odbc, QStringLiteral("ICs")).isEmpty());

    const OdbcConnection::Rows tube = keyedRow(odbc, tubes, QStringLiteral("3"));
    QCOMPARE(tube.size(), 1);
    QCOMPARE(cell(odbc, tube, tubes, "Symbols"), QStringLiteral("Valve:ECC83"));
    QCOMPARE(cell(odbc, tube, tubes, "Footprints"), QStringLiteral("Valve:Noval;V:B9A"));
    QCOMPARE(cell(odbc, tube, tubes, "Lagerort"), QStringLiteral("Kiste Ö"));
    QCOMPARE(cell(odbc, tube, tubes, "Bestellnummer 2"), QStringLiteral("ECC83-JJ"));
    const OdbcConnection::Rows r = keyedRow(odbc, QStringLiteral("Widerstände"), "1");
    QCOMPARE(cell(odbc, r, "Widerstände", "Description"), QStringLiteral("Dickschicht ±1 %"));
    QCOMPARE(cell(odbc, r, "Widerstände", "Value"), QStringLiteral("R 4k7"));
    QCOMPARE(cell(odbc, r, "Widerstände", "Bestand"), QStringLiteral("100"));
    QCOMPARE(cell(odbc, r, "Widerstände", "Datasheet"),
             QStringLiteral("https://example.org/r.pdf"));
    QVERIFY(keyedRow(odbc, QStringLiteral("ICs"), "4").isEmpty());
}

void KicadTest::dblNamesWhatKicadNeeds() {
    Fixture f;
    QTemporaryDir out;
    writeKicadDatabaseLibrary(f.db, out.path(), kSuppliers);
    const QJsonObject dbl = readDbl(out.path());
    QVERIFY(dbl.value("meta").toObject().contains("version"));
    const QJsonObject source = dbl.value("source").toObject();
    QCOMPARE(source.value("type").toString(), QStringLiteral("odbc"));
    QVERIFY(source.value("connection_string")
                .toString()
                .contains(QStringLiteral("${CWD}/") + QString::fromLatin1(kKicadDataFileName)));
    QVERIFY(source.value("timeout_seconds").toInt() > 0);
    const QJsonArray libraries = dbl.value("libraries").toArray();
    QCOMPARE(libraries.size(), 3);
    const QJsonObject library = libraries.at(0).toObject();
    QCOMPARE(library.value("key").toString(), QStringLiteral("Regalwart-ID"));
    QCOMPARE(library.value("symbols").toString(), QStringLiteral("Symbols"));
    QCOMPARE(library.value("footprints").toString(), QStringLiteral("Footprints"));
    QCOMPARE(library.value("properties").toObject().value("description").toString(),
             QStringLiteral("Description"));
    QStringList fieldNames;
    for (const QJsonValue& field : library.value("fields").toArray()) {
        const QJsonObject object = field.toObject();
        QVERIFY(object.contains("column") && object.contains("visible_on_add") &&
                object.contains("visible_in_chooser") && object.contains("show_name"));
        fieldNames << object.value("name").toString();
    }
    for (const char* name : {"Value", "Datasheet", "Regalwart-ID", "Bestand", "Reichelt", "Mouser",
                             "Bestellnummer 3"}) {
        QVERIFY2(fieldNames.contains(QString::fromUtf8(name)), name);
    }
}

void KicadTest::dataFileFollowsThisAndAnotherConnection() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.start();
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R"), {QStringLiteral("R:0805")}));
    QTemporaryDir out;
    writeKicadDatabaseLibrary(f.db, out.path(), kSuppliers);
    connect(&catalog, &Catalog::changed, this, [&](const CatalogChange& change) {
        updateKicadDatabaseLibrary(f.db, out.path(), kSuppliers, change);
    });
    OdbcConnection odbc(out.filePath(QString::fromLatin1(kKicadDataFileName)));

    // This copy: a booking, and an article getting its symbol in a group new to the library.
    catalog.book(1, 30, StockDirection::Out);
    QCOMPARE(cell(odbc, keyedRow(odbc, "Widerstände", "1"), "Widerstände", "Bestand"),
             QStringLiteral("70"));
    catalog.setArticleKicad(4, assignment(QStringLiteral("Timer:NE555"), {}));
    QCOMPARE(keyedRow(odbc, "ICs", "4").size(), 1);
    QCOMPARE(readDbl(out.path()).value("libraries").toArray().size(), 3);

    // Another copy books one article and deletes another.
    Database other;
    f.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    Catalog otherCatalog(other);
    otherCatalog.book(1, 5, StockDirection::Out);
    otherCatalog.deleteCovered({CoveredNode{2, {}}});
    QTRY_VERIFY_WITH_TIMEOUT(
        (catalog.checkForeignChanges(), cell(odbc, keyedRow(odbc, "Widerstände", "1"),
                                             "Widerstände", "Bestand") == QStringLiteral("65")),
        5000);
    QVERIFY(keyedRow(odbc, "Widerstände", "2").isEmpty());

    // Without its symbol the article leaves the library.
    catalog.setArticleKicad(4, {});
    QVERIFY(keyedRow(odbc, "ICs", "4").isEmpty());
    QVERIFY_THROWS_EXCEPTION(
        FileError, updateKicadDatabaseLibrary(f.db, out.filePath("leer"), kSuppliers,
                                              CatalogChange::of(CatalogChange::Edited, {1})));
}

QTEST_GUILESS_MAIN(KicadTest)
#include "kicad_test.moc"
