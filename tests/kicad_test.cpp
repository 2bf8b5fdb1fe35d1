// KiCad's data of the articles and the database library, without a window, on either engine:
// symbols and footprints stored, inherited from groups, journaled and undone; the library read
// back through unixODBC and the SQLite ODBC driver with the statements KiCad issues; the data
// file following changes of this connection and of another; the .kicad_dbl as KiCad reads it.
#include "core/catalog/article_record.h"
#include "core/catalog/catalog.h"
#include "core/catalog/history_query.h"
#include "core/catalog/journal.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/undo.h"
#include "core/kicad/database_library.h"
#include "core/kicad/http_library.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "tests/support/fixture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

namespace {

// Four articles under three top groups, each with seven group levels where '-' fills the unused
// ones. Article 1 has a description, a datasheet, a stock of 100 and first and third order
// numbers. Article 3's group name holds single quotes (doubled for SQL) and double quotes, and its
// only order number is the second. Article 4 is alone in "ICs" and never gets a group default.
// Later tests rely on these ids and values.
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

// Supplier names for the three order-number columns, by position. The third is empty, and the
// .kicad_dbl test expects that field to be named "Bestellnummer 3" instead.
const std::array<QString, 3> kSuppliers = {QStringLiteral("Reichelt"), QStringLiteral("Mouser"),
                                           QString()};

// Builds the KicadAssignment by aggregate initialisation, symbol first and footprints second, to
// keep the calls in the tests short.
KicadAssignment assignment(const QString& symbol, const QStringList& footprints) {
    return {symbol, footprints};
}

// Every row of every table of a data file, as "table|type:value|…", sorted.
QStringList dataFileRows(const QString& folder) {
    // Opened read-only, so comparing rows cannot change the data file under test. The table names
    // are collected first and then each table is read in turn.
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(QDir(folder).filePath(kKicadDataFileName)).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    QStringList tables;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement,
                       nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        tables << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    QStringList rows;
    for (const QString& table : tables) {
        // Doubling any double quote inside the name keeps each table name a valid quoted SQL
        // identifier, whatever characters its group name holds.
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8().replace("\"", "\"\"") + "\"";
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList cells{table};
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // Each cell becomes "type:text", using SQLite's type code (1 integer, 2 float, 3
                // text, 4 blob, 5 null). A text id 5 gives "3:5". A NULL cell has no text pointer
                // and gives "5:", so NULL and empty text stay apart.
                cells << QStringLiteral("%1:%2")
                             .arg(sqlite3_column_type(statement, i))
                             .arg(QString::fromUtf8(
                                 reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
            }
            rows << cells.join(u'|');
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    // Sorting makes the list independent of the order in which tables and rows were written. This
    // lets the whole write and the article-by-article update be compared with one QCOMPARE.
    rows.sort();
    return rows;
}

// A fresh program folder holding the four fixture articles, opened with a journal under one
// workstation name and with the KiCad tables opened. Each test builds its own, so no state passes
// from one test to the next.
struct Fixture {
    Fixture() {
        folder.createDatabase(kFixture);
        folder.openDatabase(db);
        openJournal(db, QStringLiteral("werkstatt@platz1"));
        QVERIFY(openKicadTables(db));
    }
    // Declared before db, so the folder is built first and destroyed last, after the database has
    // been closed.
    ProgramFolder folder;
    Database db;
};

// One ODBC connection to a data file through the SQLite ODBC driver, as KiCad makes it.
class OdbcConnection {
public:
    explicit OdbcConnection(const QString& file) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        // The ODBC 3 version must be set on the environment before a connection handle is
        // allocated from it, or the allocation is refused.
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        // The driver is named by its registered name and the data file by its path.
        QByteArray connection = "Driver=SQLite3;Database=" + file.toUtf8() + ";";
        SQLCHAR out[1024];
        SQLSMALLINT outLength = 0;
        const SQLRETURN rc =
            SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()), SQL_NTS,
                             out, sizeof(out), &outLength, SQL_DRIVER_NOPROMPT);
        // With SQL_DRIVER_NOPROMPT and no window handle, a failed connect is only recorded here,
        // for connected() to report. The handles stay allocated, and the destructor frees them
        // either way.
        connected_ = SQL_SUCCEEDED(rc);
    }
    // Disconnects only a connection that was made, then frees the connection handle before its
    // environment, the reverse of the allocation order.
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
    // Only objects of type TABLE are listed. In the ODBC catalog result layout, index 2 of each
    // row is the table name.
    Rows tables() {
        return run([](SQLHSTMT s) {
            return SQLTables(s, nullptr, 0, nullptr, 0, nullptr, 0,
                             reinterpret_cast<SQLCHAR*>(const_cast<char*>("TABLE")), SQL_NTS);
        });
    }
    // Lists one table's columns with no catalog or schema filter. In the ODBC result layout, index
    // 3 is the column name, 4 the SQL data type and 5 the type name, which the tests read. name
    // lives in this frame and is captured by reference because run calls the lambda before
    // returning.
    Rows columns(const QString& table) {
        QByteArray name = table.toUtf8();
        return run([&name](SQLHSTMT s) {
            return SQLColumns(s, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                              SQL_NTS, nullptr, 0);
        });
    }
    // Executes the statement directly, binding the key to its single ? marker when one is given.
    // The key's bytes and its length indicator are locals that live past run, because ODBC reads
    // bound parameters only when SQLExecDirect executes.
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
    // Allocates a statement, lets the call execute on it or open a catalog function, then fetches
    // every row and reads each column with SQLGetData as UTF-8 text. A failed call gives one row
    // holding "failed", so size and cell comparisons in the tests fail visibly instead of passing
    // on an empty list. The statement is freed on both paths.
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
                // A NULL column becomes a null QString; otherwise the reported length of bytes is
                // decoded.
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

// Wraps a group or column name in double quotes, so names with spaces, umlauts or hyphens can
// stand as table and column identifiers.
QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// Names in the order SQLColumns reports them. cell() pairs them with the columns of SELECT * by
// position.
QStringList columnNames(OdbcConnection& odbc, const QString& table) {
    QStringList names;
    for (const QStringList& row : odbc.columns(table)) {
        names << row.value(3);
    }
    return names;
}

// The whole-table select KiCad runs for the chooser.
OdbcConnection::Rows wholeTable(OdbcConnection& odbc, const QString& table) {
    // Every column is named and quoted one by one, as in the select KiCad issues, rather than
    // using *.
    QStringList columns;
    for (const QString& column : columnNames(odbc, table)) {
        columns << quoted(column);
    }
    return odbc.select(
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), quoted(table)));
}

// The key is bound as text, e.g. "3" for the tube. An article not in the table gives an empty
// list.
OdbcConnection::Rows keyedRow(OdbcConnection& odbc, const QString& table, const QString& key) {
    return odbc.select(
        QStringLiteral("SELECT * FROM %1 WHERE \"Regalwart-ID\" = ?").arg(quoted(table)), key);
}

QString cell(OdbcConnection& odbc, const OdbcConnection::Rows& rows, const QString& table,
             const QString& column) {
    // The column's position among the names picks the value from the first row. With no row, or
    // with an unknown column (indexOf gives -1), value() yields a null QString instead of failing.
    return rows.value(0).value(columnNames(odbc, table).indexOf(column));
}

QJsonObject readDbl(const QString& folder) {
    QFile file(folder + u'/' + QString::fromLatin1(kKicadDblFileName));
    // A missing file gives an empty object, and so does malformed JSON, since object() of an
    // invalid document is empty. The tests then fail on the keys they look up.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

struct HttpAnswer {
    // Stays 0 when no HTTP status arrived, for example when the wait ended on the timeout.
    int status = 0;
    QByteArray body;
};

// One request to the server on loopback, waited for with a bound.
HttpAnswer httpRequest(quint16 port, const QByteArray& method, const QString& path,
                       const QByteArray& token, const QByteArray& body = {}) {
    QNetworkAccessManager manager;
    QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(port));
    url.setPath(path, QUrl::TolerantMode);
    QNetworkRequest request(url);
    // With an empty token no Authorization header is sent at all, which the "no token" row needs
    // in order to get 401.
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Token " + token);
    }
    // sendCustomRequest sends any verb together with any body. This lets the data rows send POST
    // and DELETE, and a GET carrying a 4096-byte body.
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Bounds the wait to ten seconds if the reply never finishes. The status is then read from an
    // unfinished reply and comes out 0.
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->readAll()};
    delete reply;
    return answer;
}

// A GET written to the socket as it stands, for a path no client would send. The server runs
// in this thread: the answer is awaited in an event loop.
HttpAnswer rawRequest(quint16 port, const QByteArray& path, const QByteArray& token) {
    QTcpSocket socket;
    QByteArray received;
    QEventLoop loop;
    // The request is written only once the connection is up, with the path exactly as given.
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
        socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Token " +
                     token + "\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        // The loop stops once the header block is complete, so a body arriving in a later read is
        // not waited for. The tests read only answers without a body this way.
        if (received.contains("\r\n\r\n")) {
            loop.quit();
        }
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(5'000, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    const bool empty = headEnd < 0 || received.contains("Content-Length: 0\r\n");
    // For "HTTP/1.1 404 Not Found", the prefix "HTTP/1.1 " is 9 bytes, so mid(9, 3) gives "404". A
    // missing header end or "Content-Length: 0" gives an empty body; otherwise the body is
    // everything after the blank line.
    return {received.mid(9, 3).toInt(), empty ? QByteArray() : received.mid(headEnd + 4)};
}

// 40 characters, the length newToken() is checked to produce. The wrong-token row differs from it
// only in its last character.
const QByteArray kToken = "0123456789abcdef0123456789abcdef01234567";

// The categories' answer and every category's, as the server on port gives them.
QStringList allAnswers(quint16 port) {
    QStringList answers{
        QString::fromUtf8(httpRequest(port, "GET", "/v1/categories.json", kToken).body)};
    // Category ids are taken as 1 through the number of entries in the categories answer. With two
    // categories the list holds three answers. The order is fixed, so the lists of two servers can
    // be compared with QCOMPARE.
    const qsizetype count = QJsonDocument::fromJson(answers.front().toUtf8()).array().size();
    for (qsizetype id = 1; id <= count; ++id) {
        answers << QString::fromUtf8(
            httpRequest(port, "GET", QStringLiteral("/v1/parts/category/%1.json").arg(id), kToken)
                .body);
    }
    return answers;
}

} // namespace

// QtTest runs each private slot as a test function in declaration order, with initTestCase before
// all of them. A slot ending in _data fills the rows that its partner then runs once each.
class KicadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void assignmentsAreJournaledAndUndone();
    void articleSavedWithItsValuesIsOneAction();
    void groupDefaultsFillWhatTheArticleLeavesEmpty();
    void libraryReadsThroughOdbcAsKicadReadsIt();
    void wholeWriteHoldsTheRowsOfTheUpdate();
    void dblNamesWhatKicadNeeds();
    void dataFileFollowsThisAndAnotherConnection();
    void httpLibraryAnswersKicadAndRefusesTheRest_data();
    void httpLibraryAnswersKicadAndRefusesTheRest();
    void httpCategoryOfThousandsComesInOneAnswer();
    void httpAnswersFollowTheArticlesAChangeNames();
    void httpLibFileNamesTheServer();
};

void KicadTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

void KicadTest::assignmentsAreJournaledAndUndone() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.start();
    // Counts Catalog::changed announcements. The first assignment of article 1 makes exactly one.
    QSignalSpy changes(&catalog, &Catalog::changed);
    catalog.setArticleKicad(
        1, assignment(QStringLiteral("Device:R"), {QStringLiteral("Resistor_SMD:R_0805"),
                                                   QStringLiteral("Resistor_SMD:R_0805_Hand")}));
    QCOMPARE(changes.size(), 1);
    QVERIFY(changes.front().front().value<CatalogChange>().covers(1));
    QCOMPARE(articleKicad(f.db, 1)->footprints.value(1),
             QStringLiteral("Resistor_SMD:R_0805_Hand"));
    // The history text joins the footprints with ';' and writes "(leer)" for the empty old values.
    QCOMPARE(historyChangeText(actionEntries(f.db, nextUndo(f.db)->head).front()),
             QStringLiteral("Footprints: (leer) → Resistor_SMD:R_0805;Resistor_SMD:R_0805_Hand; "
                            "KiCad-Symbol: (leer) → Device:R"));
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
    // Undoing the group step leaves no group row. The lookup uses the lowercase spelling, which
    // the group-defaults test shows names the same row.
    QVERIFY(!groupKicad(f.db, {QStringLiteral("widerstände")}));

    // The repeated identical call journaled nothing, so the next step back is article 1's first
    // assignment.
    step = nextUndo(f.db);
    QCOMPARE(step->kind, JournalKind::KicadAssigned);
    // Changed meanwhile by someone else: undo leaves the newer values alone.
    f.folder.exec(QStringLiteral("UPDATE kicad_articles SET symbol = 'Device:R_US' WHERE "
                                 "article_id = 1"));
    // The undo reports itself incomplete and keeps the value written by the other connection
    // instead of restoring the empty one.
    QVERIFY(!catalog.undo(step->head).complete);
    QCOMPARE(articleKicad(f.db, 1)->symbol, QStringLiteral("Device:R_US"));

    catalog.setArticleKicad(2, assignment(QStringLiteral("Device:R"), {}));
    step = nextUndo(f.db);
    QVERIFY(catalog.undo(step->head).complete);
    QVERIFY(!articleKicad(f.db, 2));
    // An id with no article throws AppError instead of storing an orphan assignment.
    QVERIFY_THROWS_EXCEPTION(AppError, catalog.setArticleKicad(99, assignment("Device:R", {})));
}

// The article editor's save: the article and its values in one commit, one announcement and one
// undo step; nothing of them while a field is in conflict.
void KicadTest::articleSavedWithItsValuesIsOneAction() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.start();
    QSignalSpy changes(&catalog, &Catalog::changed);
    // The new article is a copy of article 4 under another name. createArticle stores it with its
    // assignment and announces once.
    TArtikel created = *loadArticle(f.db, 4);
    created.name = QStringLiteral("NE556");
    const qint32 id = catalog.createArticle(
        created, assignment(QStringLiteral("Timer:NE556"), {QStringLiteral("DIP-14")}));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(articleKicad(f.db, id)->symbol, QStringLiteral("Timer:NE556"));

    const TArtikel shown = *loadArticle(f.db, 1);
    TArtikel wanted = shown;
    wanted.lagerort = QStringLiteral("Fach B7");
    // Another workstation moved it meanwhile: nothing is written until the conflict is decided.
    f.folder.exec(QStringLiteral("UPDATE artikel SET lagerort = 'Fach C3' WHERE id = 1"));
    // shown predates the stored row, so the save reports lagerort in conflict and writes neither
    // the article nor the assignment.
    QVERIFY(!catalog.updateChangedFields(1, shown, wanted, {}, assignment("Device:R", {}))
                 .conflicts.isEmpty());
    QVERIFY(!articleKicad(f.db, 1));
    // With the decision for lagerort passed in, the save succeeds and announces once more, two
    // announcements in all.
    const ChangedFieldsResult result = catalog.updateChangedFields(
        1, shown, wanted, {{QStringLiteral("lagerort"), QStringLiteral("Fach C3"), true}},
        assignment(QStringLiteral("Device:R"), {}));
    QVERIFY(result.found && result.conflicts.isEmpty());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(articleKicad(f.db, 1)->symbol, QStringLiteral("Device:R"));

    std::optional<UndoStep> step = nextUndo(f.db);
    // The step is of kind Changed. Undoing it restores the lagerort stored before this save and
    // also removes the assignment, so both belong to one step.
    QCOMPARE(step->kind, JournalKind::Changed);
    QVERIFY(catalog.undo(step->head).complete);
    QCOMPARE(loadArticle(f.db, 1)->lagerort, QStringLiteral("Fach C3"));
    QVERIFY(!articleKicad(f.db, 1));

    step = nextUndo(f.db);
    // The creation is the next step back. Undoing it removes the article and its assignment
    // together.
    QCOMPARE(step->kind, JournalKind::Created);
    QVERIFY(catalog.undo(step->head).complete);
    QVERIFY(!loadArticle(f.db, id));
    QVERIFY(!articleKicad(f.db, id));

    // Only the values changed: the step is the assignment's; an unchanged article keeps its own.
    catalog.updateChangedFields(2, *loadArticle(f.db, 2), *loadArticle(f.db, 2), {},
                                assignment(QStringLiteral("Device:R"), {}));
    QCOMPARE(nextUndo(f.db)->kind, JournalKind::KicadAssigned);
    // Passing no assignment leaves article 2's stored symbol as it was.
    catalog.updateChangedFields(2, *loadArticle(f.db, 2), *loadArticle(f.db, 2), {}, std::nullopt);
    QCOMPARE(articleKicad(f.db, 2)->symbol, QStringLiteral("Device:R"));
}

void KicadTest::groupDefaultsFillWhatTheArticleLeavesEmpty() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R"), {QStringLiteral("R:0603")}));
    // Article 1 is stored under Widerstände/SMD, and the expected values below show that this
    // differently cased path applies to it.
    catalog.setGroupKicad({QStringLiteral("WIDERSTÄNDE"), QStringLiteral("smd")},
                          assignment(QString(), {QStringLiteral("R:0805")}));
    catalog.setArticleKicad(2, assignment(QStringLiteral("Device:R_Small"), {}));
    QHash<qint32, KicadAssignment> applied;
    for (const KicadArticle& article : kicadArticles(f.db)) {
        applied.insert(article.id, article.assignment);
    }
    // The deepest group's footprint, the symbol from the group above it.
    QCOMPARE(applied.value(1), assignment("Device:R", {"R:0805"}));
    // Article 2 has its own symbol but no footprints, so it takes the footprint of its group
    // Widerstände, R:0603.
    QCOMPARE(applied.value(2), assignment("Device:R_Small", {"R:0603"}));
    // Article 4 has neither group values nor its own, so its entry is empty.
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
    // Three rows are written: articles 1 and 2 through the group's symbol and article 3 through
    // its own. The report still lists a library for each of the three top groups, "ICs" included.
    const KicadLibraryReport report = writeKicadDatabaseLibrary(f.db, out.path(), kSuppliers);
    QCOMPARE(report.written, 3);
    QCOMPARE(report.withoutSymbol, 1); // NE555
    // The group name's double quotes come out as single quotes in the library and table name.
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
        // Every column is reported as SQL_VARCHAR with a VARCHAR type name, so the stock comes
        // back as the text "100".
        QVERIFY2(column.value(4).toInt() == SQL_VARCHAR, qPrintable(column.join(u'|')));
        QVERIFY2(column.value(5).startsWith(QStringLiteral("VARCHAR")),
                 qPrintable(column.value(5)));
    }
    QVERIFY(columnNames(odbc, tubes).contains(QStringLiteral("Regalwart-ID")));

    const OdbcConnection::Rows resistors = wholeTable(odbc, QStringLiteral("Widerstände"));
    QCOMPARE(resistors.size(), 2);
    // The "ICs" table exists but holds no row, since NE555 has no symbol.
    QVERIFY(wholeTable(odbc, QStringLiteral("ICs")).isEmpty());

    const OdbcConnection::Rows tube = keyedRow(odbc, tubes, QStringLiteral("3"));
    QCOMPARE(tube.size(), 1);
    QCOMPARE(cell(odbc, tube, tubes, "Symbols"), QStringLiteral("Valve:ECC83"));
    QCOMPARE(cell(odbc, tube, tubes, "Footprints"), QStringLiteral("Valve:Noval;V:B9A"));
    QCOMPARE(cell(odbc, tube, tubes, "Lagerort"), QStringLiteral("Kiste Ö"));
    // Article 3's second order number, bestellnummer1 in the fixture, is in the column
    // "Bestellnummer 2".
    QCOMPARE(cell(odbc, tube, tubes, "Bestellnummer 2"), QStringLiteral("ECC83-JJ"));
    const OdbcConnection::Rows r = keyedRow(odbc, QStringLiteral("Widerstände"), "1");
    // The description comes from beschreibung and the value from the article's name.
    QCOMPARE(cell(odbc, r, "Widerstände", "Description"), QStringLiteral("Dickschicht ±1 %"));
    QCOMPARE(cell(odbc, r, "Widerstände", "Value"), QStringLiteral("R 4k7"));
    QCOMPARE(cell(odbc, r, "Widerstände", "Bestand"), QStringLiteral("100"));
    QCOMPARE(cell(odbc, r, "Widerstände", "Datasheet"),
             QStringLiteral("https://example.org/r.pdf"));
    QVERIFY(keyedRow(odbc, QStringLiteral("ICs"), "4").isEmpty());
}

// The whole write and the article-by-article update take different ways to the same rows: group
// spellings differing in letter case, an article outside every group, one with its own symbol
// taking the group's footprints, and empty columns.
void KicadTest::wholeWriteHoldsTheRowsOfTheUpdate() {
    Fixture f;
    // Article 5 spells its top group in lower case and has an empty third order number; article 6
    // has no groups at all; article 7 spells its second group in lower case.
    f.db.execute(QStringLiteral(
        "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
        "name, bestand, minimum, bestellnummer2) VALUES "
        "(5, 'widerstände', 'SMD', '-', '-', '-', '-', '-', 'R 1k', 5, 0, ''), "
        "(6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Lose', 1, 0, NULL), "
        "(7, 'Widerstände', 'smd', '-', '-', '-', '-', '-', 'R 2k2', 0, 0, 'X')"));
    Catalog catalog(f.db);
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R"), {QStringLiteral("R:0805")}));
    catalog.setGroupKicad({QStringLiteral("Widerstände"), QStringLiteral("SMD")},
                          assignment({}, {QStringLiteral("R:0603"), QStringLiteral("R:0402")}));
    catalog.setArticleKicad(2, assignment(QStringLiteral("Device:R_Small"), {}));
    catalog.setArticleKicad(6, assignment(QStringLiteral("Device:C"), {QStringLiteral("C:0805")}));
    QTemporaryDir out;
    // Five rows: 1, 5 and 7 through Widerstände/SMD, 2 through its own symbol, and 6 with its own
    // assignment in the "Ohne Gruppe" library. Articles 3 and 4 have no symbol here.
    const KicadLibraryReport report = writeKicadDatabaseLibrary(f.db, out.path(), kSuppliers);
    QCOMPARE(report.written, 5);
    QCOMPARE(report.withoutSymbol, 2); // the tube, the timer
    QCOMPARE(report.libraries,
             (QStringList{"ICs", "Ohne Gruppe", "Röhren 'alt' 'neu'", "Widerstände"}));
    const QStringList whole = dataFileRows(out.path());
    QCOMPARE(whole.size(), 5);
    // Article 5's row: the id stored as text "5", the top group's symbol, the SMD group's
    // footprints joined with ';', then its name. The filter must match exactly one row.
    QVERIFY2(whole.filter(QStringLiteral("|3:5|3:Device:R|3:R:0603;R:0402|3:R 1k|")).size() == 1,
             qPrintable(whole.join(u'\n')));
    // Article 2 keeps its own symbol but takes the top group's footprint R:0805, since it has none
    // of its own.
    QVERIFY2(whole.filter(QStringLiteral("|3:2|3:Device:R_Small|3:R:0805|")).size() == 1,
             qPrintable(whole.join(u'\n')));
    // An update naming every id, those without a symbol included, must leave exactly the rows of
    // the whole write.
    updateKicadDatabaseLibrary(f.db, out.path(), kSuppliers,
                               CatalogChange::of(CatalogChange::Edited, {1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(dataFileRows(out.path()), whole);
}

void KicadTest::dblNamesWhatKicadNeeds() {
    Fixture f;
    QTemporaryDir out;
    writeKicadDatabaseLibrary(f.db, out.path(), kSuppliers);
    const QJsonObject dbl = readDbl(out.path());
    QVERIFY(dbl.value("meta").toObject().contains("version"));
    const QJsonObject source = dbl.value("source").toObject();
    QCOMPARE(source.value("type").toString(), QStringLiteral("odbc"));
    // The data file is named after ${CWD}/ instead of the temporary folder's absolute path.
    QVERIFY(source.value("connection_string")
                .toString()
                .contains(QStringLiteral("${CWD}/") + QString::fromLatin1(kKicadDataFileName)));
    QVERIFY(source.value("timeout_seconds").toInt() > 0);
    const QJsonArray libraries = dbl.value("libraries").toArray();
    // One library for each top group of the fixture, three in all.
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
    // Fields named after the two given suppliers, and the numbered name for the empty third.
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
    // The library is written in full once before the handler is connected. From then on, each
    // announced change is applied as an update.
    writeKicadDatabaseLibrary(f.db, out.path(), kSuppliers);
    connect(&catalog, &Catalog::changed, this, [&](const CatalogChange& change) {
        updateKicadDatabaseLibrary(f.db, out.path(), kSuppliers, change);
    });
    // The one ODBC connection stays open across every change, so each read shows what an already
    // connected reader sees.
    OdbcConnection odbc(out.filePath(QString::fromLatin1(kKicadDataFileName)));

    // This copy: a booking, and an article getting its symbol in a group new to the library.
    catalog.book(1, 30, StockDirection::Out);
    QCOMPARE(cell(odbc, keyedRow(odbc, "Widerstände", "1"), "Widerstände", "Bestand"),
             QStringLiteral("70"));
    catalog.setArticleKicad(4, assignment(QStringLiteral("Timer:NE555"), {}));
    QCOMPARE(keyedRow(odbc, "ICs", "4").size(), 1);
    // The "ICs" table already existed from the whole write, so the .kicad_dbl still lists three
    // libraries.
    QCOMPARE(readDbl(out.path()).value("libraries").toArray().size(), 3);

    // Another copy books one article and deletes another.
    Database other;
    f.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    Catalog otherCatalog(other);
    otherCatalog.book(1, 5, StockDirection::Out);
    otherCatalog.deleteCovered({CoveredNode{2, {}}});
    // QTRY re-evaluates the comma expression until it holds or 5000 ms pass. Each try first polls
    // for the other copy's changes, then reads the stock: 100 − 30 − 5 = 65.
    QTRY_VERIFY_WITH_TIMEOUT(
        (catalog.checkForeignChanges(), cell(odbc, keyedRow(odbc, "Widerstände", "1"),
                                             "Widerstände", "Bestand") == QStringLiteral("65")),
        5000);
    QVERIFY(keyedRow(odbc, "Widerstände", "2").isEmpty());

    // Without its symbol the article leaves the library.
    catalog.setArticleKicad(4, {});
    QVERIFY(keyedRow(odbc, "ICs", "4").isEmpty());
    // A folder path under the output that holds no data file makes the update throw FileError.
    QVERIFY_THROWS_EXCEPTION(
        FileError, updateKicadDatabaseLibrary(f.db, out.filePath("leer"), kSuppliers,
                                              CatalogChange::of(CatalogChange::Edited, {1})));
}

void KicadTest::httpLibraryAnswersKicadAndRefusesTheRest_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("holds"); // a text the answer holds; empty: no body at all
    // Each row: verb, path, token, request body, expected status and a text the answer must hold.
    QTest::newRow("the root") << QByteArray("GET") << "/v1/" << kToken << QByteArray() << 200
                              << "\"categories\"";
    QTest::newRow("categories") << QByteArray("GET") << "/v1/categories.json" << kToken
                                << QByteArray() << 200 << "Röhren 'alt' 'neu'";
    QTest::newRow("a category") << QByteArray("GET") << "/v1/parts/category/1.json" << kToken
                                << QByteArray() << 200 << "ECC83";
    QTest::newRow("a part") << QByteArray("GET") << "/v1/parts/3.json" << kToken << QByteArray()
                            << 200 << "Valve:Noval";
    QTest::newRow("wrong token") << QByteArray("GET") << "/v1/parts/3.json"
                                 << QByteArray("0123456789abcdef0123456789abcdef01234568")
                                 << QByteArray() << 401 << "";
    QTest::newRow("no token") << QByteArray("GET") << "/v1/categories.json" << QByteArray()
                              << QByteArray() << 401 << "";
    QTest::newRow("another method")
        << QByteArray("POST") << "/v1/parts/3.json" << kToken << QByteArray("{}") << 405 << "";
    QTest::newRow("DELETE") << QByteArray("DELETE") << "/v1/parts/3.json" << kToken << QByteArray()
                            << 405 << "";
    QTest::newRow("unknown id") << QByteArray("GET") << "/v1/parts/99.json" << kToken
                                << QByteArray() << 404 << "";
    QTest::newRow("a part without symbol")
        << QByteArray("GET") << "/v1/parts/4.json" << kToken << QByteArray() << 404 << "";
    QTest::newRow("unknown category")
        << QByteArray("GET") << "/v1/parts/category/9.json" << kToken << QByteArray() << 404 << "";
    // Sent through a raw socket, since the path has "/../" in it.
    QTest::newRow("dot dot") << QByteArray("GET") << "/v1/parts/../categories.json" << kToken
                             << QByteArray() << 404 << "";
    // The percent-encoded dots go through the client unchanged and are refused with 404 as well.
    QTest::newRow("encoded dot dot")
        << QByteArray("GET") << "/v1/parts/%2e%2e/3.json" << kToken << QByteArray() << 404 << "";
    QTest::newRow("a body") << QByteArray("GET") << "/v1/categories.json" << kToken
                            << QByteArray(4096, 'x') << 413 << "";
    // A path of 2004 characters is refused with 414.
    QTest::newRow("an overlong path")
        << QByteArray("GET") << "/v1/" + QString(2000, u'a') << kToken << QByteArray() << 414 << "";
}

void KicadTest::httpLibraryAnswersKicadAndRefusesTheRest() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, holds);
    Fixture f;
    Catalog catalog(f.db);
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R"), {QStringLiteral("R:0805")}));
    catalog.setArticleKicad(
        3, assignment(QStringLiteral("Valve:ECC83"), {QStringLiteral("Valve:Noval")}));
    KicadHttpLibrary server(f.db, QString::fromLatin1(kToken), kSuppliers);
    // Port 0 lets the server take any free port, and start returns the port it bound. A return of
    // 0 is taken as failure here.
    const quint16 port = server.start(0);
    QVERIFY(port != 0);
    // QNetworkAccessManager takes ".." out of a path; a socket sends it as it stands.
    const HttpAnswer answer = path.contains(u"/../") ? rawRequest(port, path.toLatin1(), token)
                                                     : httpRequest(port, method, path, token, body);
    QCOMPARE(answer.status, status);
    if (holds.isEmpty()) {
        QVERIFY2(answer.body.isEmpty(), answer.body.constData());
    } else {
        QVERIFY2(QString::fromUtf8(answer.body).contains(holds), answer.body.constData());
    }
    // For part 3 the JSON carries its own symbol as symbolIdStr and the fields by name, each as an
    // object with a value. The second supplier's field holds bestellnummer1.
    if (status == 200 && path == u"/v1/parts/3.json") {
        const QJsonObject part = QJsonDocument::fromJson(answer.body).object();
        QCOMPARE(part.value("symbolIdStr").toString(), QStringLiteral("Valve:ECC83"));
        const QJsonObject fields = part.value("fields").toObject();
        QCOMPARE(fields.value("Regalwart-ID").toObject().value("value").toString(),
                 QStringLiteral("3"));
        QCOMPARE(fields.value("Mouser").toObject().value("value").toString(),
                 QStringLiteral("ECC83-JJ"));
    }
}

void KicadTest::httpCategoryOfThousandsComesInOneAnswer() {
    Fixture f;
    // A recursive CTE inserts 5000 articles, "Teil 1" to "Teil 5000", in group Viele with stock i.
    // The database assigns their ids after the four fixture rows.
    f.folder.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
        "name, bestand, minimum) SELECT 'Viele', '-', '-', '-', '-', '-', '-', 'Teil ' || i, i, 0 "
        "FROM n"));
    Catalog catalog(f.db);
    // The group default gives all 5000 articles a symbol, so every one of them belongs in the
    // category.
    catalog.setGroupKicad({QStringLiteral("Viele")}, assignment(QStringLiteral("Device:R"), {}));
    KicadHttpLibrary server(f.db, QString::fromLatin1(kToken), kSuppliers);
    const quint16 port = server.start(0);
    const QJsonArray categories =
        QJsonDocument::fromJson(httpRequest(port, "GET", "/v1/categories.json", kToken).body)
            .array();
    QString id;
    for (const QJsonValue& category : categories) {
        if (category.toObject().value("name").toString() == u"Viele") {
            // The category's id is looked up by its name in the categories answer.
            id = category.toObject().value("id").toString();
        }
    }
    QVERIFY(!id.isEmpty());
    const HttpAnswer answer =
        httpRequest(port, "GET", QStringLiteral("/v1/parts/category/%1.json").arg(id), kToken);
    QCOMPARE(answer.status, 200);
    // All 5000 parts arrive in the single answer.
    QCOMPARE(QJsonDocument::fromJson(answer.body).array().size(), 5000);

    // The kept categories follow a change once told of it.
    connect(&catalog, &Catalog::changed, &server, &KicadHttpLibrary::invalidate);
    catalog.setGroupKicad({QStringLiteral("Viele")}, {});
    QVERIFY(!QString::fromUtf8(httpRequest(port, "GET", "/v1/categories.json", kToken).body)
                 .contains(u"Viele"));
}

// The kept answers follow what a change names, of this copy and of another, exactly as a server
// reading everything anew answers: values, an article joining a category new to the library (the
// categories' ids move), one leaving and its category going; a change of the groups' defaults.
void KicadTest::httpAnswersFollowTheArticlesAChangeNames() {
    Fixture f;
    Catalog catalog(f.db);
    catalog.start();
    catalog.setGroupKicad({QStringLiteral("Widerstände")},
                          assignment(QStringLiteral("Device:R"), {}));
    catalog.setArticleKicad(3, assignment(QStringLiteral("Valve:ECC83"), {}));
    KicadHttpLibrary server(f.db, QString::fromLatin1(kToken), kSuppliers);
    const quint16 port = server.start(0);
    // follow receives each change. fresh builds a separate server that reads everything anew, and
    // its answers are the reference.
    connect(&catalog, &Catalog::changed, &server, &KicadHttpLibrary::follow);
    const auto fresh = [&] {
        KicadHttpLibrary anew(f.db, QString::fromLatin1(kToken), kSuppliers);
        return allAnswers(anew.start(0));
    };
    // The categories answer plus the tube and Widerstände categories. ICs is absent, since NE555
    // has no symbol yet.
    QCOMPARE(allAnswers(port).size(), 3);

    const TArtikel shown = *loadArticle(f.db, 2);
    TArtikel wanted = shown;
    wanted.name = QStringLiteral("R 10k neu");
    catalog.updateChangedFields(2, shown, wanted);
    QStringList answers = allAnswers(port);
    // The renamed article appears in the last category's answer.
    QVERIFY(answers.last().contains(u"R 10k neu"));
    QCOMPARE(answers, fresh());
    catalog.setArticleKicad(4, assignment(QStringLiteral("Timer:NE555"), {}));
    answers = allAnswers(port);
    // NE555 gets a symbol, so ICs joins as a category and the answers grow to four.
    QCOMPARE(answers.size(), 4);
    QCOMPARE(answers, fresh());

    Database other;
    f.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    Catalog otherCatalog(other);
    const TArtikel stored = *loadArticle(other, 1);
    TArtikel described = stored;
    described.beschreibung = QStringLiteral("Dünnschicht");
    // The other copy edits article 1 and deletes article 3. This copy sees it only once
    // checkForeignChanges is polled.
    otherCatalog.updateChangedFields(1, stored, described);
    otherCatalog.deleteCovered({CoveredNode{3, {}}});
    QTRY_VERIFY_WITH_TIMEOUT(
        (catalog.checkForeignChanges(), allAnswers(port).join(u'\n').contains(u"Dünnschicht")),
        5000);
    answers = allAnswers(port);
    // With the tube deleted its category goes, leaving three answers.
    QCOMPARE(answers.size(), 3);
    QVERIFY(!answers.join(u'\n').contains(u"ECC83"));
    QCOMPARE(answers, fresh());

    catalog.setGroupKicad({QStringLiteral("Widerstände")}, {});
    QCOMPARE(allAnswers(port), fresh());
    // Without the group default, articles 1 and 2 lose their symbol and only ICs is left.
    QCOMPARE(allAnswers(port).size(), 2);
}

void KicadTest::httpLibFileNamesTheServer() {
    QTemporaryDir out;
    // Port 8042 must come back in root_url and the token must come back unchanged.
    writeKicadHttpLibFile(out.path(), 8042, QString::fromLatin1(kToken));
    QFile file(out.filePath(QString::fromLatin1(kKicadHttpLibFileName)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject httplib = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY(httplib.value("meta").toObject().contains("version"));
    QVERIFY(!httplib.value("name").toString().isEmpty());
    const QJsonObject source = httplib.value("source").toObject();
    QCOMPARE(source.value("type").toString(), QStringLiteral("REST_API"));
    QCOMPARE(source.value("api_version").toString(), QStringLiteral("v1"));
    QCOMPARE(source.value("root_url").toString(), QStringLiteral("http://127.0.0.1:8042"));
    QCOMPARE(source.value("token").toString(), QString::fromLatin1(kToken));
    QVERIFY(source.value("timeout_parts_seconds").toInt() > 0);
    // Two calls give different tokens, each 40 characters long.
    QVERIFY(KicadHttpLibrary::newToken() != KicadHttpLibrary::newToken());
    QCOMPARE(KicadHttpLibrary::newToken().size(), 40);
}

// Runs the tests in a QCoreApplication without a GUI, which is enough for the event loops, sockets
// and network replies used here.
QTEST_GUILESS_MAIN(KicadTest)
#include "kicad_test.moc"
