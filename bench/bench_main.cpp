// regalwart_bench: drives the real program offscreen with the scripted dialog layer on generated
// inventories, measures each scenario against a baseline measured in the same run (the same
// statements through the SQLite C API, or the sqlite3 shell) and prints the table; with
// --growth also how each cost grows from 10,000 to 1,000,000 articles.
#include "bench/c_api.h"
#include "bench/inventory.h"
#include "core/catalog/article_lists.h"
#include "core/catalog/article_record.h"
#include "core/catalog/bulk_update.h"
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/kicad_parts.h"
#include "core/catalog/part_rows.h"
#include "core/catalog/parts_matching.h"
#include "core/catalog/search_index.h"
#include "core/catalog/stock_batch.h"
#include "core/import/csv_import.h"
#include "core/kicad/database_library.h"
#include "core/kicad/http_library.h"
#include "core/parts/parts_list.h"
#include "core/projects/project_cost.h"
#include "core/projects/projects.h"
#include "core/receiving/delivery.h"
#include "core/receiving/order_file.h"
#include "core/receiving/part_index.h"
#include "core/stocktake/stocktake.h"
#include "core/store/backup.h"
#include "core/store/database.h"
#include "core/text/text_file.h"
#include "gui/details/details_panel.h"
#include "gui/frame/main_window.h"
#include "gui/frame/program.h"
#include "gui/grid/article_list_model.h"
#include "gui/grid/result_grid.h"
#include "gui/history/history_window.h"
#include "gui/import/csv_import_dialog.h"
#include "gui/import/import_progress_bar.h"
#include "gui/kit/automatic_backup.h"
#include "gui/kit/main_view.h"
#include "gui/kit/order_writing.h"
#include "gui/kit/workbench.h"
#include "gui/labels/label_commands.h"
#include "gui/labels/label_dialog.h"
#include "gui/labels/label_formats.h"
#include "gui/labels/label_sheet.h"
#include "gui/lists/search_dialog.h"
#include "gui/receiving/delivery_dialog.h"
#include "gui/stocktake/stocktake_window.h"
#include "gui/tree/group_tree.h"
#include "gui/tree/group_tree_view.h"
#include "tests/support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// Seed of every generated inventory and import file; it is part of their file names, so another
// seed makes new files rather than reusing old ones.
constexpr std::uint64_t kSeed = 1;
// Groups opened before RefreshTree is timed; openGroups may open fewer when the tree has fewer,
// and the note reports the count actually opened.
constexpr int kOpenGroupsRefresh = 200;
// Groups opened before a booking, so the booking is timed with that many groups open; the notes'
// "20 open groups" repeat this number.
constexpr int kOpenGroupsBooking = 20;
// Data lines of the generated import file. Every import scenario checks that exactly this many
// articles arrive, and the dialog's preview must show one row more, for the head line.
constexpr int kImportLines = 100000;
// The * on both sides makes it a match anywhere in a field; the search scenarios also quote it in
// their notes.
const char* const kSearchTerm = "*547*";

// Progress goes to stderr and is flushed at once, which keeps stdout for the tables, so piping
// stdout gives only the results.
void say(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

// Every check of a scenario ends in here. The exception unwinds the whole run to main, which
// prints it and exits with 1; on the way, the destructors of ProgramFolder and Server drop what
// they made.
[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// Takes the values by copy, so sorting leaves the caller's vector alone. No values give 0, an odd
// count gives the middle one and an even count the mean of the two middle ones: 4, 1, 3, 2 sorts
// to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Nanoseconds divided by 1e6: 2,500,000 ns become 2.5 ms.
double timeMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lets the windows lay out and paint what changed, as the event loop would after a command.
void settle() {
    // Handles only what is already queued and does not wait for more.
    QCoreApplication::processEvents();
}

// The generated inventories, one file per size, seed and schema text: a changed schema (new
// indexes) gets a new file.
class DataFolder {
public:
    explicit DataFolder(const QString& path) : path_(path) {
        // The folder may already exist from an earlier run, and its files are then reused.
        if (!QDir().mkpath(path_)) {
            fail(QStringLiteral("cannot create %1").arg(path_));
        }
        QFile schema(QStringLiteral(REGALWART_SCHEMA));
        if (!schema.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("schema not readable"));
        }
        // The first 8 hex digits of the schema file's SHA-1 go into every inventory's name, so any
        // edit of the schema makes a fresh inventory instead of reusing one built from the old
        // schema.
        schemaHash_ = QString::fromLatin1(
            QCryptographicHash::hash(schema.readAll(), QCryptographicHash::Sha1).toHex().left(8));
    }

    const QString& path() const { return path_; }

    QString database(std::int64_t articles) const {
        // QString::arg fills the lowest placeholder first. The arguments therefore land as %1
        // folder, %2 article count, %3 seed, %4 schema hash and %5 inventory version, giving for
        // example folder/inventory-v<version>-100000-s1-<hash>.mdb.
        const QString file = QStringLiteral("%1/inventory-v%5-%2-s%3-%4.mdb")
                                 .arg(path_)
                                 .arg(articles)
                                 .arg(kSeed)
                                 .arg(schemaHash_)
                                 .arg(kInventoryVersion);
        // Only a missing file is generated; an existing one is taken as it is.
        if (!QFile::exists(file)) {
            say(QStringLiteral("generating %1 articles …").arg(articles));
            // The file is written under .part and renamed only at the end, so an interrupted
            // generation never leaves a file under the final name that the next run would take as
            // complete. A .part left by such a run is removed first.
            const QString partial = file + QStringLiteral(".part");
            QFile::remove(partial);
            const double ms = timeMs([&] {
                generateDatabase(partial, QStringLiteral(REGALWART_SCHEMA), articles, kSeed);
                // The search's index as the program's pass writes it, so that a start finds it
                // whole and only checks it.
                Database db;
                db.open(partial);
                // The flag is const and false, so the pass is never asked to stop here.
                const std::atomic<bool> stop = false;
                SearchIndex::checkAndMend(db, stop);
            });
            if (!QFile::rename(partial, file)) {
                fail(QStringLiteral("cannot rename %1").arg(partial));
            }
            say(QStringLiteral("  done in %1 s").arg(ms / 1000.0, 0, 'f', 1));
        }
        return file;
    }

    struct ImportFiles {
        QString csv;
        QString shellScript;
    };
    ImportFiles importFiles() const {
        // Named by line count, seed and inventory version, but not by schema as the inventories
        // are. The CSV and the shell's script are remade together whenever either is missing.
        const QString base = QStringLiteral("%1/import-v%4-%2-s%3")
                                 .arg(path_)
                                 .arg(kImportLines)
                                 .arg(kSeed)
                                 .arg(kInventoryVersion);
        ImportFiles files{base + QStringLiteral(".csv"), base + QStringLiteral(".sqlite3")};
        if (!QFile::exists(files.csv) || !QFile::exists(files.shellScript)) {
            writeImportFiles(files.csv, base + QStringLiteral(".shell.csv"), files.shellScript,
                             QStringLiteral("Import"), kImportLines, kSeed);
        }
        return files;
    }

    // An empty database made from the schema, in a folder of its own.
    void createEmpty(const QString& file) const {
        // The whole schema text goes through one sqlite3_exec, which runs its statements one after
        // another.
        QFile schema(QStringLiteral(REGALWART_SCHEMA));
        schema.open(QIODevice::ReadOnly);
        const QByteArray sql = schema.readAll();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                            nullptr) != SQLITE_OK ||
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The message is taken before sqlite3_close, since its text belongs to the handle.
            const QString message = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close(db);
            fail(message);
        }
        sqlite3_close(db);
    }

private:
    QString path_;
    QString schemaHash_;
};

// The PostgreSQL server of the server's scenarios (REGALWART_TEST_SERVER, a libpq connection
// string without dbname; scripts/postgresql-test-server.sh starts a private one). Each inventory
// is loaded once per run from its generated file into a template database with the search's
// index, and every program gets a copy of its own; the databases made are dropped again.
class Server {
public:
    explicit Server(const DataFolder& data)
        : data_(data), info_(qEnvironmentVariable("REGALWART_TEST_SERVER").trimmed()) {
        // An unset or blank variable stops the run before any scenario starts, with the way to
        // start a server in the message.
        if (info_.isEmpty()) {
            fail(QStringLiteral("the server's scenarios need REGALWART_TEST_SERVER (source "
                                "scripts/postgresql-test-server.sh && "
                                "start_postgresql_test_server)"));
        }
    }
    ~Server() {
        // Every template loaded in this run is dropped here; the copies handed out are dropped by
        // their ProgramFolder.
        for (const auto& [articles, name] : templates_) {
            drop(name);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-server"));
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    QString info(const QString& database) const {
        // The variable must not name a dbname itself, since this one is appended to it.
        return info_ + QStringLiteral(" dbname=") + database;
    }
    // A fresh copy of the inventory of that size, its index included.
    QString inventory(std::int64_t articles) {
        // operator[] inserts an empty name for a size not seen yet, which marks it as not loaded.
        // The name is stored before loading, so a load that fails halfway still leaves it for the
        // destructor to drop.
        QString& source = templates_[articles];
        if (source.isEmpty()) {
            source = QStringLiteral("bench_inventory_%1").arg(articles);
            say(QStringLiteral("loading %1 articles into the server …").arg(articles));
            const double ms = timeMs([&] { load(source, data_.database(articles)); });
            say(QStringLiteral("  done in %1 s").arg(ms / 1000.0, 0, 'f', 1));
        }
        // Every call makes a new database as a copy of the template, so no program changes the
        // template and each starts from the same data.
        const QString name = nextName();
        run(QStringLiteral("postgres"),
            QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, source));
        return name;
    }
    // An empty database made from the schema, the search's index included.
    QString empty() {
        const QString name = nextName();
        run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(name));
        // Runs the full server schema, the search's index included.
        run(name, schema());
        return name;
    }
    void dropSearchIndex(const QString& database) {
        // Used on the second program's copy in WithAndWithoutIndex, so that its searches run
        // without the index.
        run(database, QStringLiteral("DROP INDEX artikel_search"));
    }
    qint64 articles(const QString& database) {
        // count(*) comes back as the first value of the only row.
        return run(database, QStringLiteral("SELECT count(*) FROM artikel")).toLongLong();
    }
    void drop(const QString& database) {
        // WITH (FORCE) ends sessions still connected to the database, such as a program connection
        // not yet closed, which would otherwise make the drop fail.
        run(QStringLiteral("postgres"),
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    }

private:
    static QString schema() {
        // The server has a schema file of its own, separate from the SQLite schema that names the
        // inventories.
        QFile file(QStringLiteral(REGALWART_SCHEMA_POSTGRESQL));
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("the server's schema is not readable"));
        }
        return QString::fromUtf8(file.readAll());
    }
    QString nextName() {
        // Process id and a running counter, for example bench_4242_3, so the databases of two
        // bench runs on one server do not collide.
        return QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made_);
    }
    // One statement (or several without values) on a connection of its own to database; the
    // first value of its first row.
    QVariant run(const QString& database, const QString& sql) const {
        // The inner block ends the QSqlQuery and the QSqlDatabase copy before removeDatabase, as
        // Qt wants no connection still in use when it is removed. Each call opens a new
        // connection, so a SET lasts for that one call only. A statement without rows leaves the
        // returned value invalid.
        QVariant value;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-server"));
            db.setConnectOptions(info(database));
            if (!db.open()) {
                fail(QStringLiteral("server: %1").arg(db.lastError().text()));
            }
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                fail(QStringLiteral("server: %1 in %2").arg(query.lastError().text(), sql));
            }
            if (query.next()) {
                value = query.value(0);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-server"));
        return value;
    }
    // The rows of the generated file's artikel through psql's COPY, then the index as the
    // schema makes it, built once over all of them.
    void load(const QString& name, const QString& file) {
        // A template left under the same name by an aborted run is dropped first.
        drop(name);
        run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(name));
        const QString sql = schema();
        const qsizetype at = sql.indexOf(QStringLiteral("CREATE INDEX artikel_search"));
        // Cuts the CREATE INDEX statement out of the schema, up to and including the first ");"
        // after it: with the statement at 100 and ");" at 180, mid takes 180 + 2 − 100 = 82
        // characters.
        const QString createIndex = sql.mid(at, sql.indexOf(QStringLiteral(");"), at) + 2 - at);
        run(name, sql);
        // The schema makes the index, which is dropped at once and rebuilt once the rows are in,
        // so COPY does not maintain it row by row.
        run(name, QStringLiteral("DROP INDEX artikel_search"));
        // A scratch file in the data folder, removed again once psql has read it.
        const QString rows = data_.path() + QStringLiteral("/server-rows.copy");
        QStringList columns;
        {
            QFile out(rows);
            if (!out.open(QIODevice::WriteOnly)) {
                fail(QStringLiteral("cannot write %1").arg(rows));
            }
            sqlite3* handle = nullptr;
            sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* statement = nullptr;
            // Ordered by id, so the rows go in as generated. The column names read from this
            // statement become COPY's column list, which keeps values and columns in the same
            // order.
            sqlite3_prepare_v2(handle, "SELECT * FROM artikel ORDER BY id", -1, &statement,
                               nullptr);
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                columns << QString::fromUtf8(sqlite3_column_name(statement, i));
            }
            QByteArray line;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                line.clear();
                // One line per row in COPY's text format: fields are separated by tabs and NULL is
                // written as \N. Backslash, tab, newline and carriage return are escaped, since
                // COPY would otherwise read them as separators.
                for (int i = 0; i < columns.size(); ++i) {
                    if (i > 0) {
                        line += '\t';
                    }
                    const auto* text =
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                    // sqlite3_column_text gives a null pointer for an SQL NULL, which must become
                    // \N rather than an empty text.
                    if (text == nullptr) {
                        line += "\\N";
                        continue;
                    }
                    for (const char* c = text; *c != 0; ++c) {
                        switch (*c) {
                        case '\\':
                            line += "\\\\";
                            break;
                        case '\t':
                            line += "\\t";
                            break;
                        case '\n':
                            line += "\\n";
                            break;
                        case '\r':
                            line += "\\r";
                            break;
                        default:
                            line += *c;
                        }
                    }
                }
                line += '\n';
                out.write(line);
            }
            sqlite3_finalize(statement);
            sqlite3_close(handle);
        }
        QProcess psql;
        psql.setStandardInputFile(rows);
        // The rows reach psql on its standard input. ON_ERROR_STOP makes a failing COPY end psql
        // with a nonzero exit code, which the check below reads, and waitForFinished(-1) waits
        // without a time limit.
        psql.start(QStringLiteral("psql"),
                   {info(name), QStringLiteral("-q"), QStringLiteral("-v"),
                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"),
                    QStringLiteral("COPY artikel (%1) FROM STDIN").arg(columns.join(u','))});
        psql.waitForFinished(-1);
        // Removed before the check, so a failed COPY does not leave the file behind.
        QFile::remove(rows);
        if (psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0) {
            fail(QStringLiteral("psql COPY failed: %1")
                     .arg(QString::fromUtf8(psql.readAllStandardError())));
        }
        // The ids came in explicitly, so the serial sequence is moved to the largest of them;
        // without this, the next insert through the sequence would take an id already used.
        run(name, QStringLiteral("SELECT setval(pg_get_serial_sequence('artikel', 'id'), "
                                 "max(id)) FROM artikel"));
        // SET and CREATE INDEX go in one call, since each call opens a connection of its own and
        // the setting would not reach a later one.
        run(name, QStringLiteral("SET maintenance_work_mem = '1GB'; ") + createIndex);
        // Fresh statistics for the planner after the bulk load.
        run(name, QStringLiteral("VACUUM ANALYZE"));
    }

    const DataFolder& data_;
    QString info_;
    // Maps an article count to its template database's name; an empty name means not yet loaded.
    std::map<std::int64_t, QString> templates_;
    int made_ = 0;
};

// A program folder of the bench's own and a config.ini that skips the welcome, on a copy of an
// inventory (or none), or with a server on a database of the server's that the folder drops
// again.
class ProgramFolder {
public:
    // The temporary folder's name ends in a random part in place of XXXXXX, and the folder goes
    // with the object. On SQLite, the given database file is copied in as artikel.mdb, and an
    // empty name leaves the folder without a database, as the start-up baseline needs. With a
    // server, database names a database there, which this folder drops when it goes.
    ProgramFolder(const DataFolder& data, const QString& database, Server* server = nullptr)
        : dir_(data.path() + QStringLiteral("/run-XXXXXX")), server_(server),
          serverDatabase_(server != nullptr ? database : QString()) {
        if (!dir_.isValid()) {
            fail(QStringLiteral("no temporary folder in %1").arg(data.path()));
        }
        if (server == nullptr && !database.isEmpty() && !QFile::copy(database, databasePath())) {
            fail(QStringLiteral("cannot copy %1").arg(database));
        }
        // first_use=0 skips the welcome box. With a server, the [datenbank] section's server key
        // carries the connection string with the copy's dbname.
        QByteArray config = "[main]\r\nfirst_use=0\r\n";
        if (server != nullptr) {
            config += "[datenbank]\r\nserver=" + server->info(database).toUtf8() + "\r\n";
        }
        QFile ini(path() + QStringLiteral("config.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(config) < 0) {
            fail(QStringLiteral("cannot write config.ini"));
        }
    }
    ~ProgramFolder() {
        if (server_ != nullptr) {
            // The server copy belongs to this folder from construction on.
            server_->drop(serverDatabase_);
        }
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    // Ends in '/', since config.ini and artikel.mdb are joined to it directly.
    QString path() const { return dir_.path() + u'/'; }
    QString databasePath() const { return path() + QStringLiteral("artikel.mdb"); }

private:
    QTemporaryDir dir_;
    Server* server_;
    QString serverDatabase_;
};

// The program, started on a folder with the scripted dialog layer.
class Running {
public:
    // dialogs_ is declared before program_, so it is made first and destroyed last; Program is
    // handed it here and must not outlive it.
    explicit Running(const ProgramFolder& folder)
        : program_(std::make_unique<Program>(folder.path(), dialogs_)) {
        program_->start();
        // The background work of the start now, so that it is done before a scenario measures.
        program_->mainWindow().startBackgroundWork();
        program_->mainWindow().backups().waitForDaily();
        // Lets the first window lay out and paint before a scenario measures anything.
        settle();
    }
    ~Running() {
        // The program goes before dialogs_, and the events its teardown posted are handled here
        // rather than in the next scenario's time.
        program_.reset();
        settle();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    Program& program() { return *program_; }
    TForm1& main() { return program_->mainWindow(); }
    GroupTreeView& view() { return main().treeView(); }
    ScriptedDialogs& dialogs() { return dialogs_; }
    sqlite3* handle() {
        // Only the SQLite driver hands out a sqlite3* handle; on any other driver the statement
        // recorder has nothing to attach to, and the scenario fails.
        QVariant handle = main().database().connection().driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0) {
            fail(QStringLiteral("no SQLite handle"));
        }
        return *static_cast<sqlite3**>(handle.data());
    }

    QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& text) {
        // A null parent means the top level. The first node with that text is taken, and finding
        // none fails the scenario, so the function never returns null.
        const int count = parent == nullptr ? view().topLevelItemCount() : parent->childCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* item = parent == nullptr ? view().topLevelItem(i) : parent->child(i);
            if (item->text(0) == text) {
                return item;
            }
        }
        fail(QStringLiteral("no node %1").arg(text));
    }
    // Opens the path's ancestors as clicks on their expand marks would, and returns its node.
    QTreeWidgetItem* reach(const QStringList& path) {
        QTreeWidgetItem* node = nullptr;
        for (qsizetype i = 0; i < path.size(); ++i) {
            node = child(node, path.at(i));
            // The last node of the path is returned as it is, expanded or not, so the caller
            // decides whether to open it.
            if (i + 1 < path.size() && !node->isExpanded()) {
                node->setExpanded(true);
            }
        }
        settle();
        return node;
    }
    // Opens group nodes breadth first, top groups first, until count are open; returns how many
    // it opened (fewer when the tree has fewer groups).
    int openGroups(int count) {
        // The vector serves as the queue: next moves through it and nothing is removed, so top
        // groups come first, then their subgroups in tree order. A node's children are read right
        // after setExpanded has loaded them. With 5 top groups and a count of 20, the 5 are
        // opened, then 15 of their subgroups.
        std::vector<QTreeWidgetItem*> queue;
        for (int i = 0; i < view().topLevelItemCount(); ++i) {
            queue.push_back(view().topLevelItem(i));
        }
        int opened = 0;
        for (std::size_t next = 0; next < queue.size() && opened < count; ++next) {
            QTreeWidgetItem* node = queue[next];
            node->setExpanded(true);
            ++opened;
            for (int i = 0; i < node->childCount(); ++i) {
                QTreeWidgetItem* item = node->child(i);
                // Article nodes carry an article id and are never queued.
                if (!GroupTree::articleId(item).has_value()) {
                    queue.push_back(item);
                }
            }
        }
        settle();
        return opened;
    }

private:
    ScriptedDialogs dialogs_;
    std::unique_ptr<Program> program_;
};

template <typename T> T* findNamed(QObject& parent, const char* name) {
    // findChild searches every level below parent, so the control need not be a direct child; the
    // first one with that object name is taken.
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        fail(QStringLiteral("no control %1").arg(QLatin1StringView(name)));
    }
    return found;
}

struct Measurement {
    // Milliseconds. For scenarios with an absolute target, baseline holds the target instead of a
    // measured time.
    double program = 0;
    double baseline = 0;
    QString note;
};

// Runs each side once untimed (the program side under the recorder when record is set), then
// alternates timed runs of the two sides. before runs untimed ahead of every program run, after
// untimed after every run of either side (work a side leaves behind, such as the search index's
// pass, so that it does not fall into the other side's time).
struct Paired {
    // Five timed rounds unless the scenario sets another count; the untimed warm-up comes on top.
    int repetitions = 5;
    std::function<void()> before;
    std::function<void()> program;
    std::function<void()> baseline;
    std::function<void()> after = {};
};

Measurement measure(const Paired& pair) {
    // before also runs ahead of the warm-up, so the warm-up starts from the same state as the
    // timed runs.
    if (pair.before) {
        pair.before();
    }
    const auto afterwards = [&pair] {
        if (pair.after) {
            pair.after();
        }
    };
    // One untimed run of each side first, so first-run costs such as cold caches stay out of the
    // medians.
    pair.program();
    settle();
    afterwards();
    pair.baseline();
    afterwards();
    std::vector<double> programTimes;
    std::vector<double> baselineTimes;
    // Program and baseline alternate in every round, so both meet the same state of the machine;
    // taking medians makes one slow round count for little.
    for (int i = 0; i < pair.repetitions; ++i) {
        if (pair.before) {
            pair.before();
        }
        programTimes.push_back(timeMs(pair.program));
        // Painting and other pending events of the command are left out of its time.
        settle();
        afterwards();
        baselineTimes.push_back(timeMs(pair.baseline));
        afterwards();
    }
    return {median(programTimes), median(baselineTimes), {}};
}

// The statements that one untimed run of work issues on the program's connection.
QList<QByteArray> record(Running& running, const std::function<void()>& work) {
    // The recorder watches the program's connection only while it exists, that is for this work
    // and the settle after it. The settle is inside so that statements issued by events the work
    // posted are caught too.
    const StatementRecorder recorder(running.handle());
    work();
    settle();
    // With REGALWART_BENCH_STATEMENTS set, every recorded statement is also printed to stderr,
    // prefixed with SQL.
    if (qEnvironmentVariableIsSet("REGALWART_BENCH_STATEMENTS")) {
        for (const QByteArray& sql : recorder.statements()) {
            std::fprintf(stderr, "SQL %s\n", sql.constData());
        }
    }
    return recorder.statements();
}

// ---- Scenarios ------------------------------------------------------------------------------

Measurement startup(const DataFolder& data, std::int64_t articles, int repetitions) {
    // One folder holds a copy of the inventory and one has no database, so the baseline is the
    // same start with nothing to load.
    const ProgramFolder withData(data, data.database(articles));
    const ProgramFolder empty(data, QString());
    const auto start = [](const ProgramFolder& folder, bool expectTree) {
        ScriptedDialogs dialogs;
        std::unique_ptr<Program> program;
        // The clock covers constructing the Program, start and one settle, up to the first painted
        // window.
        const double ms = timeMs([&] {
            program = std::make_unique<Program>(folder.path(), dialogs);
            program->start();
            settle();
        });
        const int top = program->mainWindow().treeView().topLevelItemCount();
        // With data, the start must show at least 20 top groups; without a database, it must show
        // none and leave a message box in the scripted record. Anything else fails the run,
        // quoting the first box's text.
        if (expectTree ? top < 20 : (top != 0 || dialogs.messages().isEmpty())) {
            const QList<DialogCall> boxes = dialogs.messages();
            fail(QStringLiteral("start-up did not end as expected: %1 top groups, box: %2")
                     .arg(top)
                     .arg(boxes.isEmpty() ? QString() : boxes.front().text));
        }
        // The program is destroyed, and its posted events handled, outside the timing.
        program.reset();
        settle();
        return ms;
    };
    std::vector<double> programTimes;
    std::vector<double> baselineTimes;
    // One untimed start of each folder, then the two alternate.
    start(withData, true);
    start(empty, false);
    for (int i = 0; i < repetitions; ++i) {
        programTimes.push_back(start(withData, true));
        baselineTimes.push_back(start(empty, false));
    }
    return {median(programTimes), median(baselineTimes), {}};
}

// A program with the group to open reached, and its statements recorded for the baseline.
class GroupOpening {
public:
    // Members are made in their declared order, folder_, running_ and then node_, which needs the
    // running program to reach the group.
    GroupOpening(const DataFolder& data, std::int64_t articles)
        : folder_(data, data.database(articles)), running_(folder_),
          node_(running_.reach(InventoryGroups::openGroup())) {
        // Collapsed first, so the recorded opening loads the group's children just as the timed
        // ones do.
        collapse();
        statements_ = record(running_, [this] { open(); });
        // The recording is pinned to exactly two statements and kOpenGroupLeaves + 2 children;
        // anything else means the tree loads this group differently, and the baseline would replay
        // other work.
        if (statements_.size() != 2 ||
            node_->childCount() != InventoryGroups::kOpenGroupLeaves + 2) {
            fail(QStringLiteral("opening the group gave %1 statements, %2 nodes")
                     .arg(statements_.size())
                     .arg(node_->childCount()));
        }
        // The baseline gets its own connection on the same file, made after the recording.
        baseline_ = std::make_unique<CConnection>(folder_.databasePath());
    }

    void collapse() {
        // The children are taken out and deleted, and a single node with GroupTree::kPlaceholder's
        // text is put back, so the next open() loads the children again rather than showing kept
        // ones.
        node_->setExpanded(false);
        qDeleteAll(node_->takeChildren());
        node_->addChild(new QTreeWidgetItem(QStringList{GroupTree::kPlaceholder}));
        settle();
    }
    void open() { node_->setExpanded(true); }
    void runBaseline() const { baseline_->runAll(statements_); }

    Paired paired(int repetitions) {
        // collapse is the before step, run ahead of every program run, so each timed open() starts
        // from an unloaded group.
        return {repetitions, [this] { collapse(); }, [this] { open(); },
                [this] {
                    runBaseline();
                }};
    }

private:
    ProgramFolder folder_;
    Running running_;
    QTreeWidgetItem* node_;
    QList<QByteArray> statements_;
    std::unique_ptr<CConnection> baseline_;
};

Measurement openGroup(const DataFolder& data, std::int64_t articles, int repetitions) {
    GroupOpening opening(data, articles);
    return measure(opening.paired(repetitions));
}

struct TwoSizes {
    Measurement small;
    Measurement large;
};

// The same group opened in two inventories, the runs of both alternating, so that the figures
// compared with each other were taken at the same time on a shared machine.
TwoSizes openGroupAtTwoSizes(const DataFolder& data, std::int64_t small, std::int64_t large,
                             int repetitions) {
    GroupOpening atSmall(data, small);
    GroupOpening atLarge(data, large);
    // Slots 0 and 1 hold the small inventory's program and baseline times, slots 2 and 3 the large
    // one's; the return reads them in that order.
    std::vector<double> times[4];
    // repetitions + 1 rounds, the first of which is thrown away.
    for (int i = 0; i <= repetitions; ++i) {
        int slot = 0;
        // The two inventories alternate within each round, so a slow moment of the machine falls
        // on both.
        for (GroupOpening* opening : {&atSmall, &atLarge}) {
            opening->collapse();
            const double program = timeMs([&] { opening->open(); });
            settle();
            const double baseline = timeMs([&] { opening->runBaseline(); });
            if (i > 0) { // the first round only warms the caches
                times[slot].push_back(program);
                times[slot + 1].push_back(baseline);
            }
            slot += 2;
        }
    }
    return {{median(times[0]), median(times[1]), {}}, {median(times[2]), median(times[3]), {}}};
}

// RefreshTree with openCount groups open, against the statements one refresh issued, replayed on a
// connection of their own.
Measurement refreshTree(const DataFolder& data, std::int64_t articles, int openCount,
                        int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    // The recording and the timed runs all refresh with these groups open.
    const int opened = running.openGroups(openCount);
    const auto refresh = [&] {
        running.main().tree().RefreshTree();
    };
    const QList<QByteArray> statements = record(running, refresh);
    const CConnection c(folder.databasePath());
    // There is no before step: each refresh starts from the tree the last one left, which shows
    // the same groups.
    Measurement m = measure({repetitions, {}, refresh, [&] {
                                 c.runAll(statements);
                             }});
    m.note = QStringLiteral("%1 open groups, %2 statements").arg(opened).arg(statements.size());
    return m;
}

// The check for other copies' changes, as the main window runs it every two seconds while it is
// active, when nothing changed. The target is absolute (1 ms); it stands in the baseline column.
Measurement foreignCheckIdle(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    Catalog& catalog = running.main().catalog();
    // A thousand checks per timing, divided by 1000 afterwards, so one very short call is not lost
    // in the timer's own cost.
    constexpr int kChecks = 1000;
    std::vector<double> times;
    for (int i = 0; i <= repetitions; ++i) {
        const double total = timeMs([&] {
            for (int check = 0; check < kChecks; ++check) {
                catalog.checkForeignChanges();
            }
        });
        if (i > 0) {
            // Round 0 is the warm-up and is not kept.
            times.push_back(total / kChecks);
        }
    }
    // The 1.0 in the baseline column is the target of 1 ms, so a ratio up to 1 passes.
    return {median(times), 1.0, QStringLiteral("one check; baseline column: the target")};
}

// Another copy books one article (with its journal entry, through a connection of its own); the
// check finds it and the frame refreshes what shows it, against RefreshTree with the same open
// groups.
Measurement foreignBookingRefresh(const DataFolder& data, std::int64_t articles, int openCount,
                                  int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    const int opened = running.openGroups(openCount);
    // A second connection on the same file stands for the other copy of the program.
    const CConnection other(folder.databasePath());
    // min(id) names an existing article whatever ids the generator gave.
    const qint64 id = running.main()
                          .database()
                          .select(QStringLiteral("SELECT min(id) FROM artikel"))
                          .rows.front()
                          .at(0)
                          .toLongLong();
    // COALESCE counts a missing stock as 0, so each booking adds exactly 1.
    const QByteArray booking =
        QStringLiteral("UPDATE artikel SET bestand = COALESCE(bestand, 0) + 1 WHERE id = %1")
            .arg(id)
            .toUtf8();
    const QByteArray entry =
        QStringLiteral("INSERT INTO journal (workstation, kind, article_id, article_name, "
                       "quantity, stock_after) VALUES ('lager@platz', 'in', %1, 'Teil', 1, 0)")
            .arg(id)
            .toUtf8();
    // Both sides run after the other copy's commit, which makes SQLite drop the cached pages of
    // this connection: what the program side adds is the check and what the frame does beside
    // the tree.
    const auto otherBooks = [&] {
        other.runAll({QByteArray("BEGIN"), booking, entry, QByteArray("COMMIT")});
    };
    const auto check = [&] {
        running.main().catalog().checkForeignChanges();
    };
    const auto refresh = [&] {
        running.main().RefreshTree();
    };
    std::vector<double> program;
    std::vector<double> baseline;
    // Each round books twice: once before the timed check, which must find that change, and once
    // before the timed RefreshTree, so both sides start after a fresh commit by the other copy.
    // Round 0 is the warm-up.
    for (int i = 0; i <= repetitions; ++i) {
        otherBooks();
        const double checked = timeMs(check);
        settle();
        otherBooks();
        // The program's own check first, untimed, so that the baseline does not refresh twice.
        running.main().catalog().start();
        const double refreshed = timeMs(refresh);
        settle();
        if (i > 0) {
            program.push_back(checked);
            baseline.push_back(refreshed);
        }
    }
    Measurement m{median(program), median(baseline), {}};
    m.note = QStringLiteral("%1 open groups; baseline: the main window's RefreshTree (tree and "
                            "low-stock count), also after the other copy's booking")
                 .arg(opened);
    return m;
}

// A click on the list group's node, which fills the grid with its articles, against the statements
// that click issued.
Measurement groupList(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    QTreeWidgetItem* node = running.reach(InventoryGroups::listGroup());
    const auto click = [&] {
        // Setting the current item and emitting clickedAnywhere stands for a mouse click on the
        // node.
        running.view().setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
        Q_EMIT running.view().clickedAnywhere();
    };
    const QList<QByteArray> statements = record(running, click);
    const int rows = running.main().grid().model().rowCount();
    // The grid must hold exactly listGroupSize(articles) rows, so the timed click really lists the
    // whole group.
    if (rows != listGroupSize(articles)) {
        fail(QStringLiteral("the group list has %1 rows").arg(rows));
    }
    const CConnection c(folder.databasePath());
    Measurement m = measure({repetitions, {}, click, [&] {
                                 c.runAll(statements);
                             }});
    m.note = QStringLiteral("%1 rows").arg(rows);
    return m;
}

// The search dialog shown with the term and every field checked.
TForm4& prepareSearch(Running& running, const QString& term) {
    TForm4& dialog = running.program().searchDialog();
    dialog.show();
    findNamed<QLineEdit>(dialog, "Edit1")->setText(term);
    auto* fields = findNamed<QListWidget>(dialog, "felder");
    // Every entry of felder is checked, so the search covers all columns.
    for (int i = 0; i < fields->count(); ++i) {
        fields->item(i)->setCheckState(Qt::Checked);
    }
    return dialog;
}

// Waits for the pass that checks the search's index at the start, so that no measurement runs
// beside it; with use, the index must then be ready.
void settleSearchIndex(Running& running, bool use) {
    SearchIndex& index = running.main().catalog().searchIndex();
    if (use) {
        index.waitForPass();
        running.main().catalog().checkForeignChanges();
        if (!index.ready()) {
            fail(QStringLiteral("the search index is not ready"));
        }
    } else {
        // The program then does without the index, as the second program of WithAndWithoutIndex
        // must.
        index.forgo();
    }
}

// Two programs on copies of one inventory, the first keeping and using the search's index, the
// second without it (on the server, where the index lives on artikel, without it in its
// database as well).
struct WithAndWithoutIndex {
    // On a server, each inventory() call makes a separate copy, so the two programs never share a
    // database; on SQLite, both folders copy the same generated file. Members are made in declared
    // order, so both folders exist before either program starts.
    WithAndWithoutIndex(const DataFolder& data, std::int64_t articles, Server* server)
        : folder(data, server != nullptr ? server->inventory(articles) : data.database(articles),
                 server),
          plainDatabase(server != nullptr ? server->inventory(articles) : data.database(articles)),
          plainFolder(data, plainDatabase, server), running(folder), plain(plainFolder) {
        settleSearchIndex(running, true);
        settleSearchIndex(plain, false);
        if (server != nullptr) {
            // Dropped only after the plain program has started and settled, and from its copy
            // alone.
            server->dropSearchIndex(plainDatabase);
        }
    }
    ProgramFolder folder;
    QString plainDatabase;
    ProgramFolder plainFolder;
    Running running;
    Running plain;
};

Measurement search(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    // The full scan, as without the index: its statements are the baseline's.
    settleSearchIndex(running, false);
    auto* ok =
        findNamed<QPushButton>(prepareSearch(running, QString::fromLatin1(kSearchTerm)), "btn_ok");
    // Lets the dialog lay out before the click is recorded.
    settle();
    const auto click = [&] {
        ok->click();
    };
    const QList<QByteArray> statements = record(running, click);
    const int rows = running.main().grid().model().rowCount();
    // No rows or any message box means the search did not run as expected, and the replayed
    // statements would measure something else.
    if (rows == 0 || !running.dialogs().messages().isEmpty()) {
        fail(QStringLiteral("the search found nothing"));
    }
    const CConnection c(folder.databasePath());
    Measurement m = measure({repetitions, {}, click, [&] {
                                 c.runAll(statements);
                             }});
    m.note = QStringLiteral("„%1“, %2 rows").arg(QString::fromLatin1(kSearchTerm)).arg(rows);
    return m;
}

// The search over all columns from the click to the filled grid, with the index against the
// same click in a second program that does without it (today's full scan).
Measurement indexedSearch(const DataFolder& data, std::int64_t articles, int repetitions,
                          Server* server = nullptr) {
    WithAndWithoutIndex both(data, articles, server);
    Running& running = both.running;
    Running& plain = both.plain;
    const QString term = QString::fromLatin1(kSearchTerm);
    // Each program has its own dialog and button, both set to the same term and fields.
    auto* ok = findNamed<QPushButton>(prepareSearch(running, term), "btn_ok");
    auto* plainOk = findNamed<QPushButton>(prepareSearch(plain, term), "btn_ok");
    settle();
    Measurement m = measure({repetitions,
                             {},
                             [&] { ok->click(); },
                             [&] {
                                 plainOk->click();
                             }});
    const int rows = running.main().grid().model().rowCount();
    // Checked after the timing: both programs must list the same number of rows, so the index
    // changes the speed and not the result.
    if (rows == 0 || rows != plain.main().grid().model().rowCount() ||
        !running.dialogs().messages().isEmpty()) {
        fail(QStringLiteral("the searches with and without the index differ"));
    }
    m.note = QStringLiteral("„%1“, %2 rows").arg(term).arg(rows);
    return m;
}

// The order list shown as the grid, against the statements one showing issued.
Measurement orderList(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    const auto show = [&] {
        running.main().ShowOrderList();
    };
    const QList<QByteArray> statements = record(running, show);
    const int rows = running.main().grid().model().rowCount();
    const CConnection c(folder.databasePath());
    Measurement m = measure({repetitions, {}, show, [&] {
                                 c.runAll(statements);
                             }});
    m.note = QStringLiteral("%1 rows").arg(rows);
    return m;
}

// The order list as it stands with open orders (bestellt, the quantity less what is on order,
// the covered ones marked) and prices (each supplier's unit price for the quantity to order)
// against the list as it was without either, on the same program and database: every third
// article below its minimum has an open order, every other one of those covering its shortage,
// and every article with a first order number has three breaks.
Measurement orderListWithOpenOrders(const DataFolder& data, std::int64_t articles,
                                    int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    {
        // Written through a direct connection before the program starts, so the program opens a
        // database that already holds the open orders and prices. Every third article below its
        // minimum gets an order: even ids order minimum − bestand and cover the shortage, odd ids
        // order 1. An even id with bestand 2 and minimum 10 orders 8.
        const char* insert =
            "INSERT INTO open_orders (ordered_on, workstation, supplier, supplier_name, "
            "order_number, article_id, quantity, file_name, journal_id) SELECT '2026-12-17', "
            "'bench', 1, 'Lieferant 1', COALESCE(bestellnummer0, ''), id, CASE WHEN id % 2 = 0 "
            "THEN minimum - bestand ELSE 1 END, 'Bestellung-bench.csv', id FROM artikel WHERE "
            "bestand < minimum AND id % 3 = 0";
        // Every article with a first order number has three breaks there, every other one a
        // single break at the second supplier as well.
        const char* prices =
            "INSERT INTO price_breaks (article_id, slot, from_quantity, unit_price, currency) "
            "SELECT id, 0, 1, 100000, 'EUR' FROM artikel WHERE bestellnummer0 IS NOT NULL "
            "UNION ALL SELECT id, 0, 10, 80000, 'EUR' FROM artikel WHERE bestellnummer0 IS NOT "
            "NULL UNION ALL SELECT id, 0, 100, 50000, 'EUR' FROM artikel WHERE bestellnummer0 IS "
            "NOT NULL UNION ALL SELECT id, 1, 25, 12000, 'USD' FROM artikel WHERE id % 2 = 0";
        CConnection(folder.databasePath()).runAll({insert, prices});
    }
    Running running(folder);
    Workbench& bench = running.main().workbench();
    int withOrders = 0;
    int without = 0;
    Measurement m = measure({repetitions,
                             {},
                             [&] {
                                 running.main().ShowOrderList();
                                 withOrders = running.main().grid().model().rowCount();
                             },
                             [&] {
                                 // The list without open orders and prices: the plain order list
                                 // opened and shown as the grid.
                                 bench.view.OpenList(orderList(supplierNames(bench)));
                                 bench.view.ShowView(MainView::ViewGrid);
                                 without = running.main().grid().model().rowCount();
                             }});
    // Both lists must be non-empty and equally long, so the added columns are compared over the
    // same articles.
    if (withOrders == 0 || withOrders != without) {
        fail(QStringLiteral("the order list with open orders lists other articles"));
    }
    m.note = QStringLiteral("%1 rows").arg(withOrders);
    return m;
}

// A group's list of 20,000 articles with its stock value under it (every article priced at two
// suppliers in two currencies, every seventh without a price) against the same list without the
// footer.
Measurement groupListWithStockValue(const DataFolder& data, std::int64_t articles,
                                    int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    Database& db = running.main().database();
    // Six of every seven articles, those whose id % 7 is not 0, get two EUR breaks at slot 0 and
    // one USD break at slot 1. Id 10 gets 1010 from 1, 810 from 100 and 910 USD from 10. The rest
    // have no price, which the footer must report.
    db.execute(QStringLiteral(
        "INSERT INTO price_breaks (article_id, slot, from_quantity, unit_price, currency) "
        "SELECT id, 0, 1, 1000 + id % 9000, 'EUR' FROM artikel WHERE id % 7 <> 0 UNION ALL "
        "SELECT id, 0, 100, 800 + id % 7000, 'EUR' FROM artikel WHERE id % 7 <> 0 UNION ALL "
        "SELECT id, 1, 10, 900 + id % 8000, 'USD' FROM artikel WHERE id % 7 <> 0"));
    Workbench& bench = running.main().workbench();
    const QStringList path = InventoryGroups::listGroup();
    // The baseline query is the same list with its group reset; only the program side keeps the
    // group, and the footer label is read on that side alone.
    ListQuery plain = groupList(path);
    plain.group.reset();
    QString footer;
    Measurement m = measure({repetitions,
                             {},
                             [&] {
                                 bench.view.OpenList(groupList(path));
                                 bench.view.ShowView(MainView::ViewGrid);
                                 footer = findNamed<QLabel>(running.main(), "lagerwert")->text();
                             },
                             [&] {
                                 bench.view.OpenList(plain);
                                 bench.view.ShowView(MainView::ViewGrid);
                             }});
    // The footer read on the last program run must mention USD and the articles ohne Preis.
    if (!footer.contains(u"USD") || !footer.contains(QStringLiteral("ohne Preis"))) {
        fail(QStringLiteral("the stock value reads „%1“").arg(footer));
    }
    m.note = QStringLiteral("%1 rows").arg(running.main().grid().model().rowCount());
    return m;
}

// 1,000 article labels on A4 sheets of 3 × 8 to PDF through the label dialog: from the command
// (reading the articles, the dialog with its preview) to the written file. The baseline writes
// a PDF of the same pages with QPdfWriter: the same texts and code modules, read and encoded
// before the clock starts, drawn at fixed places without fitting or shortening anything.
Measurement labelPdf(const DataFolder& data, std::int64_t articles, int repetitions) {
    constexpr int kLabels = 1000;
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    QList<qint32> ids;
    QStringList names;
    {
        // The first 1000 articles by id, read through a read-only handle of their own rather than
        // the program's connection.
        sqlite3* handle = nullptr;
        sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "SELECT id, name FROM artikel ORDER BY id LIMIT 1000", -1,
                           &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ids << sqlite3_column_int(statement, 0);
            names << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
        sqlite3_finalize(statement);
        sqlite3_close(handle);
    }
    QTemporaryDir scratch;
    const QString programPdf = scratch.filePath(QStringLiteral("etiketten.pdf"));
    const QString baselinePdf = scratch.filePath(QStringLiteral("basis.pdf"));
    const LabelFormat& format = labelFormat(QStringLiteral("a4-3x8"));
    // Appended to the config.ini that ProgramFolder wrote: format a4-3x8, the qr code and first
    // position 1, in the same CRLF lines.
    QFile ini(folder.path() + QStringLiteral("config.ini"));
    if (!ini.open(QIODevice::Append) ||
        ini.write("[etiketten]\r\nformat=a4-3x8\r\ncode=qr\r\nerste_position=1\r\n") < 0) {
        fail(QStringLiteral("cannot write config.ini"));
    }
    ini.close();
    const auto program = [&] {
        // Each run makes the dialog anew, queues the save dialog's answer with the PDF's path
        // before the click, presses btn_pdf and deletes the dialog, so no state passes to the next
        // run.
        LabelDialog* dialog = printArticleLabels(running.main().workbench(), ids);
        running.dialogs().answerSavePdf(programPdf);
        findNamed<QPushButton>(*dialog, "btn_pdf")->click();
        delete dialog;
    };
    // The same texts and code modules, read and encoded beforehand, drawn at fixed places
    // without fitting anything.
    struct Drawn {
        QStringList texts;
        CodeMatrix code;
    };
    std::vector<Drawn> drawn;
    // Texts and code matrices for every label are prepared here, outside the baseline's time.
    for (const qint32 id : ids) {
        const LabelContent label = articleLabel(loadArticle(running.main().database(), id).value());
        drawn.push_back({QStringList{label.title} + label.lines,
                         encodeCode(label.code, Symbology::Qr).value()});
    }
    const auto baseline = [&] {
        QPdfWriter writer(baselinePdf);
        // At 600 dots per inch, perMm is 600 / 25.4 ≈ 23.6 pixels per millimetre, so the 3 mm font
        // is int(70.9) = 70 pixels.
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        QPainter painter(&writer);
        const double perMm = 600 / 25.4;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(int(3 * perMm));
        painter.setFont(font);
        painter.setPen(Qt::NoPen);
        for (std::size_t index = 0; index < drawn.size(); ++index) {
            // A new page comes before every perPage-th label: with the 24 labels of a 3 × 8 sheet,
            // label 24 opens page 2.
            if (index > 0 && index % std::size_t(format.perPage()) == 0) {
                writer.newPage();
            }
            const QRectF mm = format.labelRect(int(index % std::size_t(format.perPage())));
            const QPointF corner(mm.x() * perMm, mm.y() * perMm);
            const CodeMatrix& code = drawn[index].code;
            // The code is 30 mm wide, quiet zones included: 21 columns with a quiet zone of 4 make
            // 29 modules, each 30 × 23.6 / 29 ≈ 24.4 pixels.
            const double module = 30.0 * perMm / (code.columns + 2 * code.quietZone);
            for (int row = 0; row < code.rows; ++row) {
                for (int column = 0; column < code.columns; ++column) {
                    if (code.dark(column, row)) {
                        painter.fillRect(QRectF(corner.x() + (column + code.quietZone) * module,
                                                corner.y() + (row + code.quietZone) * module,
                                                module, module),
                                         Qt::black);
                    }
                }
            }
            // fillRect paints with the brush, so the pen stays off for the modules and is black
            // only while the texts are drawn.
            painter.setPen(Qt::black);
            for (int line = 0; line < drawn[index].texts.size(); ++line) {
                // Texts start 33 mm right of the label's corner, beside the code, with baselines 6
                // mm apart from 5 mm down: 5, 11, 17 mm and so on.
                painter.drawText(
                    QPointF(corner.x() + 33 * perMm, corner.y() + (5 + 6 * line) * perMm),
                    drawn[index].texts.at(line));
            }
            painter.setPen(Qt::NoPen);
        }
    };
    Measurement m = measure({repetitions, {}, program, baseline});
    // Pages are rounded up: with 24 a page, (1000 + 23) / 24 = 42. The file sizes are those of the
    // last run's files.
    m.note = QStringLiteral("%1 labels, %2 pages, %3 KiB (baseline %4 KiB)")
                 .arg(ids.size())
                 .arg((ids.size() + format.perPage() - 1) / format.perPage())
                 .arg(QFileInfo(programPdf).size() / 1024)
                 .arg(QFileInfo(baselinePdf).size() / 1024);
    if (ids.size() != kLabels) {
        fail(QStringLiteral("too few articles for the label scenario"));
    }
    return m;
}

// Opens the booking's groups, selects the first article node in the tree and shows it as a
// click on it would, and enters 1 as the quantity; returns the button that books it in.
QPushButton* prepareBooking(Running& running) {
    running.openGroups(kOpenGroupsBooking);
    // The first article node in the tree, selected and shown as a click on it would.
    QTreeWidgetItem* article = nullptr;
    // The iterator walks the tree in display order, parents before children, so the first article
    // of the first open group is taken.
    for (QTreeWidgetItemIterator it(&running.view()); *it != nullptr && article == nullptr; ++it) {
        if (GroupTree::articleId(*it).has_value()) {
            article = *it;
        }
    }
    if (article == nullptr) {
        fail(QStringLiteral("no article in the open groups"));
    }
    running.view().setCurrentItem(article, 0, QItemSelectionModel::ClearAndSelect);
    Q_EMIT running.view().clickedAnywhere();
    settle();
    // The quantity field is set once, and every timed click books 1 again.
    findNamed<QLineEdit>(running.main(), "menge")->setText(QStringLiteral("1"));
    return findNamed<QPushButton>(running.main(), "btn_add");
}

// A booking in a program that keeps the search's index against one in a program that does not.
Measurement indexedBooking(const DataFolder& data, std::int64_t articles, int repetitions,
                           Server* server = nullptr) {
    WithAndWithoutIndex both(data, articles, server);
    Running& running = both.running;
    Running& plain = both.plain;
    // Both programs are prepared alike: the same groups open and the same first article shown.
    QPushButton* add = prepareBooking(running);
    QPushButton* plainAdd = prepareBooking(plain);
    Measurement m = measure({repetitions,
                             {},
                             [&] { add->click(); },
                             [&] {
                                 plainAdd->click();
                             }});
    m.note = QStringLiteral("click to refreshed tree, 20 open groups");
    return m;
}

// The prepared booking click, against the statements one click issued, replayed on a connection of
// their own.
Measurement booking(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    QPushButton* add = prepareBooking(running);
    const auto click = [&] {
        add->click();
    };
    const QList<QByteArray> statements = record(running, click);
    // With the journal the booking's UPDATE runs inside a transaction with its entry.
    if (std::none_of(statements.begin(), statements.end(),
                     [](const QByteArray& sql) { return sql.startsWith("UPDATE"); }) ||
        !running.dialogs().messages().isEmpty()) {
        fail(QStringLiteral("the booking did not run"));
    }
    const CConnection c(folder.databasePath());
    Measurement m = measure({repetitions, {}, click, [&] {
                                 c.runAll(statements);
                             }});
    m.note = QStringLiteral("%1 statements").arg(statements.size());
    return m;
}

qint64 rowCount(const QString& database) {
    const CConnection c(database);
    // runAll's result is the number of rows the SELECT returned, so this counts the articles.
    return c.runAll({QByteArray("SELECT id FROM artikel")});
}

// The shell's .import of the same lines into a fresh database: the baseline of the import
// figures.
double shellImport(const DataFolder& data, const DataFolder::ImportFiles& files) {
    // The shell is looked up on PATH; without it, the import baseline cannot be measured at all.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        fail(QStringLiteral("the sqlite3 shell is missing (Debian package sqlite3)"));
    }
    // A fresh folder and empty database each time, as the program side gets, so each import starts
    // from nothing.
    const ProgramFolder folder(data, QString());
    data.createEmpty(folder.databasePath());
    QProcess process;
    process.setStandardInputFile(files.shellScript);
    // The timing includes starting the shell process; the script arrives on its standard input,
    // and -batch runs it without prompts.
    const double ms = timeMs([&] {
        process.start(shell, {QStringLiteral("-batch"), folder.databasePath()});
        process.waitForFinished(-1);
    });
    // Both the exit code and the row count are checked, so a script that stopped early fails the
    // run.
    if (process.exitCode() != 0 || rowCount(folder.databasePath()) != kImportLines) {
        fail(QStringLiteral("sqlite3 .import failed: %1")
                 .arg(QString::fromUtf8(process.readAllStandardError())));
    }
    return ms;
}

// The import run as the dialog's "Importieren" makes it (the same progress bar and event
// handling), on a fresh database (the server's, where given), with prepare run on the started
// program first and afterwards (untimed) once it is through; its time.
double directImport(const DataFolder& data, const QString& csv, const ImportSettings& settings,
                    const std::function<void(Running&)>& prepare,
                    const std::function<void(Running&)>& afterwards = {},
                    Server* server = nullptr) {
    // On a server, an empty database is made and handed to the folder, which drops it afterwards;
    // on SQLite, the folder gets an empty file made from the schema.
    const QString database = server != nullptr ? server->empty() : QString();
    const ProgramFolder folder(data, database, server);
    if (server == nullptr) {
        data.createEmpty(folder.databasePath());
    }
    Running running(folder);
    prepare(running);
    TForm6& dialog = running.program().importDialog();
    dialog.show();
    auto* bar = findNamed<QProgressBar>(dialog, "ProgressBar1");
    // The bar is shown and laid out before timing, so the import's progress updates paint into a
    // visible bar.
    bar->show();
    settle();
    ImportProgressBar progress(bar);
    // The clock covers reading the file's lines, the import and the events it left.
    const double ms = timeMs([&] {
        const QStringList lines = readTextLines(csv);
        runImport(running.main().catalog(), lines, settings, progress);
        settle();
    });
    // Checked outside the timing: on the server by count(*), on SQLite through a connection of its
    // own.
    if ((server != nullptr ? server->articles(database) : rowCount(folder.databasePath())) !=
        kImportLines) {
        fail(QStringLiteral("the program imported a different number of rows"));
    }
    if (afterwards) {
        afterwards(running);
    }
    return ms;
}

// The program's import of the generated file against the shell's import of the same lines, each on
// a fresh database.
Measurement csvImport(const DataFolder& data, int repetitions) {
    const DataFolder::ImportFiles files = data.importFiles();
    // ';' as the delimiter, the mapping of the generated file, and Import as the name of the main
    // group.
    const ImportSettings settings{u';', importMapping(), QStringLiteral("Import")};
    const auto programRun = [&] {
        return directImport(data, files.csv, settings, [](Running&) {});
    };
    // One untimed run of each side, then the two alternate.
    programRun();
    shellImport(data, files);
    std::vector<double> programTimes;
    std::vector<double> baselineTimes;
    for (int i = 0; i < repetitions; ++i) {
        programTimes.push_back(programRun());
        baselineTimes.push_back(shellImport(data, files));
    }
    return {median(programTimes), median(baselineTimes),
            QStringLiteral("%1 data lines").arg(kImportLines)};
}

// ---- The journal's cost ---------------------------------------------------------------------
// Each side runs the same command on the same database; the baseline with the journal switched
// off through the connection's workstation (Database::setJournalWorkstation with an empty text),
// which is the state the program runs in when the journal table cannot be created. The two
// sides alternate, so that both meet the same state of the machine.

void switchJournal(Running& running, bool on) {
    // The bench's own switch; the program sets it once, when it opens the journal.
    Database& db = running.main().database();
    // A non-empty workstation turns journal entries on, and an empty text turns them off.
    db.setJournalWorkstation(on ? defaultWorkstation() : QString());
}

// The same booking click on one program, with the journal on and then off.
Measurement journalBooking(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    QPushButton* add = prepareBooking(running);
    // The switch comes before every click, since the two sides alternate on one program.
    const auto click = [&](bool journal) {
        switchJournal(running, journal);
        add->click();
    };
    Measurement m = measure({repetitions,
                             {},
                             [&] { click(true); },
                             [&] {
                                 click(false);
                             }});
    switchJournal(running, true);
    const qint64 entries = running.main()
                               .database()
                               .select(QStringLiteral("SELECT count(*) FROM journal"))
                               .rows.front()
                               .at(0)
                               .toLongLong();
    // Only the program side writes entries, in its warm-up and in each timed round, so a fresh
    // inventory holds repetitions + 1 of them: 8 with 7 repetitions.
    if (entries != repetitions + 1) {
        fail(QStringLiteral("the bookings wrote %1 journal entries").arg(entries));
    }
    m.note = QStringLiteral("click to refreshed tree, 20 open groups");
    return m;
}

// Setting lagerort on every article of whole top groups, with the journal on against off.
Measurement journalBulkChange(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    Database& db = running.main().database();
    // Whole top groups, largest first, until they cover 20,000 articles.
    QList<CoveredNode> nodes;
    qint64 covered = 0;
    // Top groups from the largest down. A group is added while the total is still below 20,000, so
    // the total may pass it: groups of 8,000, 7,000 and 6,000 cover 21,000.
    for (const QVariantList& row :
         db.select(QStringLiteral("SELECT gruppe0, count(*) FROM artikel GROUP BY gruppe0 ORDER "
                                  "BY 2 DESC"))
             .rows) {
        if (covered >= 20000) {
            break;
        }
        nodes << CoveredNode{std::nullopt, {row.at(0).toString()}};
        covered += row.at(1).toLongLong();
    }
    int item = 0;
    // The index of the lagerort entry in EditableFields, the field the change sets.
    while (EditableFields[std::size_t(item)].column != std::string_view("lagerort")) {
        ++item;
    }
    int step = 0;
    // As the catalog runs it: the search index's rows left to its pass.
    SearchIndex& index = running.main().catalog().searchIndex();
    const auto change = [&](bool journal) {
        switchJournal(running, journal);
        const SearchIndex::DeferredUpdates deferred(index);
        // Each run writes a new value, Regal 1, Regal 2 and so on, so every run changes every
        // covered row. The DeferredUpdates lives until setField returns, and the ids handed on are
        // left to the index's pass.
        setField(db, nodes, item, QStringLiteral("Regal %1").arg(++step),
                 [&](const std::vector<qint64>& ids) { index.leaveForPass(ids); });
    };
    // Each change leaves its rows to the index's pass, which runs after the commit; it must not
    // fall into the next run's time.
    Measurement m = measure({repetitions,
                             {},
                             [&] { change(true); },
                             [&] { change(false); },
                             [&] {
                                 index.waitForPass();
                             }});
    switchJournal(running, true);
    // Counts the entries of the last journaled change: its head, the newest entry without
    // action_id, and every entry whose action_id points to it. One entry per covered article is
    // expected.
    const qint64 entries =
        db.select(QStringLiteral("SELECT count(*) FROM journal WHERE coalesce(action_id, id) = "
                                 "(SELECT max(id) FROM journal WHERE action_id IS NULL)"))
            .rows.front()
            .at(0)
            .toLongLong();
    if (entries != covered) {
        fail(QStringLiteral("the bulk change wrote %1 journal entries").arg(entries));
    }
    // How long the pass that a change leaves behind takes, in the background, until the index
    // narrows again.
    change(true);
    const double pass = timeMs([&] { index.waitForPass(); });
    m.note = QStringLiteral("%1 articles in %2 top groups, one entry each; the pass indexes them "
                            "afterwards in %3 ms")
                 .arg(covered)
                 .arg(nodes.size())
                 .arg(pass, 0, 'f', 0);
    return m;
}

// Imports of the same file with something switched on (switchOn(running, true)) against the same
// imports with it off, alternating.
Measurement importsWithAndWithout(const DataFolder& data, int repetitions,
                                  const std::function<void(Running&, bool)>& switchOn,
                                  Server* server = nullptr) {
    const DataFolder::ImportFiles files = data.importFiles();
    const ImportSettings settings{u';', importMapping(), QStringLiteral("Import"), files.csv};
    const auto run = [&](bool on) {
        // Each run is a whole directImport, with a fresh database and a started program, and
        // switchOn sets the switch before the dialog opens.
        return directImport(
            data, files.csv, settings, [&switchOn, on](Running& running) { switchOn(running, on); },
            {}, server);
    };
    // One untimed run each way before the alternating timed ones.
    run(true);
    run(false);
    std::vector<double> with;
    std::vector<double> without;
    for (int i = 0; i < repetitions; ++i) {
        with.push_back(run(true));
        without.push_back(run(false));
    }
    return {median(with), median(without), QStringLiteral("%1 data lines").arg(kImportLines)};
}

// The import with the search's index written in its batches against one without it.
Measurement indexedImport(const DataFolder& data, int repetitions, Server* server = nullptr) {
    const auto switchOn = [server](Running& running, bool on) {
        // On: wait for the start's pass and require the index. Off: the program does without it.
        settleSearchIndex(running, on);
        if (server != nullptr && !on) {
            // The server's index lives on artikel: without it, the import's database lacks it.
            running.main().database().executeDefinition(
                QStringLiteral("DROP INDEX artikel_search"));
        }
    };
    Measurement m = importsWithAndWithout(data, repetitions, switchOn, server);
    // The import leaves its rows to the index's pass: how long that takes afterwards, in the
    // background, until the index narrows again.
    const DataFolder::ImportFiles files = data.importFiles();
    const ImportSettings settings{u';', importMapping(), QStringLiteral("Import"), files.csv};
    double pass = 0;
    // One more import with the index on; once it is through, the wait for its pass is timed on its
    // own.
    directImport(
        data, files.csv, settings, [](Running& running) { settleSearchIndex(running, true); },
        [&pass](Running& running) { pass = timeMs([&] { settleSearchIndex(running, true); }); },
        server);
    m.note += QStringLiteral("; the pass indexes them afterwards in %1 ms").arg(pass, 0, 'f', 0);
    return m;
}

Measurement journalImport(const DataFolder& data, int repetitions) {
    // switchJournal fits switchOn as it is: the journal on or off for each import.
    Measurement m = importsWithAndWithout(data, repetitions, switchJournal);
    m.note += QStringLiteral(", one entry");
    return m;
}

// ---- Goods-in and stocktaking ---------------------------------------------------------------

// A DigiKey-form order file of lines lines, whose part numbers are order numbers that name one
// article each, spread over the inventory.
QString writeOrderFile(Running& running, const QString& folder, int lines) {
    // The inventory's part rows, and an index over a copy of them, used to check that an order
    // number names exactly one article.
    const std::vector<PartRow> parts = readPartRows(running.main().database());
    const PartIndex index{std::vector<PartRow>(parts)};
    QByteArray text = "Index,DigiKey Part #,Manufacturer Part Number,Description,Quantity\n";
    int written = 0;
    // Twice as many candidates as lines are tried, spread evenly: 100,000 parts and 500 lines give
    // a step of 100, so up to 1,000 tries over the whole inventory. The step is at least 1 for
    // small inventories.
    const std::size_t step = std::max<std::size_t>(1, parts.size() / std::size_t(lines * 2));
    for (std::size_t i = 0; i < parts.size() && written < lines; i += step) {
        const QString& number = parts[i].orderNumbers[0];
        // Skips numbers that are empty, that hold a comma or a quote the unquoted CSV field would
        // break on, or that find other than exactly one article.
        if (number.isEmpty() || number.contains(u',') || number.contains(u'"') ||
            index.find(number, QStringView()).size() != 1) {
            continue;
        }
        ++written;
        text += QByteArray::number(written) + ',' + number.toUtf8() + ",,Teil," +
                QByteArray::number(1 + written % 9) + '\n';
    }
    if (written < lines) {
        fail(QStringLiteral("too few order numbers for the delivery scenario"));
    }
    const QString path = folder + QStringLiteral("lieferung.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        fail(QStringLiteral("cannot write %1").arg(path));
    }
    return path;
}

// Datei → Lieferung einbuchen… of 500 lines until the preview is filled. The target is absolute
// (0.2 s); it stands in the baseline column.
Measurement deliveryPreview(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    const QString path = writeOrderFile(running, folder.path(), 500);
    DeliveryDialog dialog(running.main().workbench());
    const auto open = [&] {
        dialog.loadFile(path);
        settle();
    };
    // An untimed first load, which must book all 500 lines, comes before the timed loads of the
    // same file.
    open();
    if (deliveryCounts(dialog.delivery()).booked != 500) {
        fail(QStringLiteral("the preview matched %1 of 500 lines")
                 .arg(deliveryCounts(dialog.delivery()).booked));
    }
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        times.push_back(timeMs(open));
    }
    // 200.0 is the 0.2 s target in the baseline column.
    return {median(times), 200.0, QStringLiteral("500 lines; baseline column: the target")};
}

// "Einbuchen" of the 500 lines (one journal action, the file remembered) against the same 500
// bookings through the C API in one transaction.
Measurement deliveryBooking(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    const QString path = writeOrderFile(running, folder.path(), 500);
    DeliveryDialog dialog(running.main().workbench());
    auto* book = findNamed<QPushButton>(dialog, "btn_einbuchen");
    const auto prepare = [&] {
        // Each run loads the file again before booking.
        dialog.loadFile(path);
        // From the second booking on the file is known: the question is answered.
        running.dialogs().answerMessage(MessageButton::Yes);
        settle();
    };
    // The baseline's statements come from the same matching of the same file, one UPDATE per
    // booked line between BEGIN and COMMIT, so 500 lines make 502 statements.
    QList<QByteArray> statements{"BEGIN"};
    for (const BatchLine& line :
         bookingLines(matchDelivery(PartIndex::read(running.main().database(), readOrderFile(path)),
                                    readOrderFile(path)))) {
        statements << QStringLiteral("UPDATE artikel SET bestand = coalesce(bestand, 0) + %1 "
                                     "WHERE id = %2")
                          .arg(line.change)
                          .arg(line.id)
                          .toUtf8();
    }
    statements << "COMMIT";
    if (statements.size() != 502) {
        fail(QStringLiteral("the delivery books %1 lines").arg(statements.size() - 2));
    }
    const CConnection c(folder.databasePath());
    Measurement m = measure({repetitions, prepare, [&] { book->click(); },
                             [&] {
                                 c.runAll(statements);
                             }});
    m.note = QStringLiteral("500 lines in one transaction");
    return m;
}

// "Übernehmen" of a stocktake of 300 articles, each counted one more than its stock, against the
// same guarded updates through the C API in one transaction.
Measurement stocktake(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    // Places with the most articles come first, so few places reach 300 articles.
    const QueryResult places = running.main().database().select(
        QStringLiteral("SELECT lagerort, count(*) FROM artikel WHERE lagerort <> '' "
                       "GROUP BY lagerort ORDER BY count(*) DESC"));
    StocktakeWindow window(running.main().workbench());
    window.startStocktake();
    QList<qint64> ids;
    for (const QVariantList& place : places.rows) {
        // Places are added until at least 300 ids are collected; the last place may bring more.
        if (ids.size() >= 300) {
            break;
        }
        window.addPlace(place.at(0).toString());
        for (const PartRow& row :
             articlesAtPlace(running.main().database(), place.at(0).toString())) {
            ids << row.id;
        }
    }
    if (ids.size() < 300) {
        fail(QStringLiteral("too few articles with a place for the stocktake scenario"));
    }
    auto* table = findNamed<QTableWidget>(window, "zaehlliste");
    auto* apply = findNamed<QPushButton>(window, "btn_uebernehmen");
    const auto prepare = [&] {
        // Column 2 holds the stock and column 3 the count entered; each of the first 300 rows is
        // counted stock + 1, matching the baseline's + 1.
        for (int row = 0; row < 300; ++row) {
            const qint64 stock = table->item(row, 2)->text().toLongLong();
            qobject_cast<QLineEdit*>(table->cellWidget(row, 3))
                ->setText(QString::number(stock + 1));
        }
        settle();
    };
    // The window's first 300 rows, in its order.
    QList<QByteArray> updates{"BEGIN"};
    for (qsizetype i = 0; i < 300; ++i) {
        // The baseline's updates carry the same guard against negative stock, one + 1 per article.
        updates << QStringLiteral("UPDATE artikel SET bestand = coalesce(bestand, 0) + 1 "
                                  "WHERE id = %1 AND coalesce(bestand, 0) >= 0")
                       .arg(ids.at(i))
                       .toUtf8();
    }
    updates << "COMMIT";
    const CConnection c(folder.databasePath());
    const auto baseline = [&] {
        c.runAll(updates);
    };
    Measurement m = measure({repetitions, prepare, [&] { apply->click(); }, baseline});
    m.note = QStringLiteral("300 counted articles, one transaction");
    return m;
}

// Datei → Verlauf over a journal of 1,000,000 entries, until its first rows are painted. The
// target is absolute (0.2 s); it stands in the baseline column, so the ratio is against it.
Measurement historyOpen(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    {
        const CConnection c(folder.databasePath());
        // A recursive CTE numbers 1 to 1,000,000 and inserts one entry each: seven workstations in
        // turn, out for even numbers and in for odd ones, with article ids 1 to 100,000.
        c.runAll({QByteArray(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "INSERT INTO journal (workstation, kind, article_id, article_name, quantity, "
            "stock_after) SELECT 'werkstatt@platz' || (i % 7), CASE WHEN i % 2 = 0 THEN 'out' "
            "ELSE 'in' END, 1 + i % 100000, 'Teil ' || (i % 100000), CASE WHEN i % 2 = 0 THEN -1 "
            "ELSE 1 END, i % 1000 FROM n")});
    }
    const auto open = [&] {
        running.main().showHistory();
        auto* grid = findNamed<QTableView>(
            *running.main().workbench().windows.existing<HistoryWindow>(), "verlauf_grid");
        // repaint paints the grid's viewport at once, so the timing ends with the first rows drawn
        // rather than with a paint merely queued.
        grid->viewport()->repaint();
    };
    const auto close = [&] {
        // The window is only hidden between timed opens.
        if (running.main().workbench().windows.existing<HistoryWindow>() != nullptr) {
            running.main().workbench().windows.existing<HistoryWindow>()->hide();
            settle();
        }
    };
    // One untimed open and close first.
    open();
    close();
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        times.push_back(timeMs(open));
        close();
    }
    return {median(times), 200.0, QStringLiteral("1,000,000 entries; baseline column: the target")};
}

// The status bar's count of articles below their minimum, as every change refreshes it,
// against its statement through the C API.
Measurement lowStockCount(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    const QList<QByteArray> statements = record(running, [&] { running.main().updateLowStock(); });
    // Exactly one statement, the count itself, so the baseline replays only that.
    if (statements.size() != 1) {
        fail(QStringLiteral("the count ran %1 statements").arg(statements.size()));
    }
    const CConnection c(folder.databasePath());
    return measure({repetitions,
                    {},
                    [&] { running.main().updateLowStock(); },
                    [&] {
                        c.runAll(statements);
                    }});
}

// The automatic backup before a change (online backup API, then the rotation) against the
// sqlite3 shell's .backup of the same file.
Measurement backupCopy(const DataFolder& data, std::int64_t articles, int repetitions) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        fail(QStringLiteral("the sqlite3 shell is missing (Debian package sqlite3)"));
    }
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    AutomaticBackup& backups = running.main().backups();
    const QString target = folder.path() + QStringLiteral("shell-backup.mdb");
    const auto program = [&] {
        // Each run must add a backup file. From 20 files on, the count need not grow, which leaves
        // room for the rotation.
        const qsizetype before = listBackups(backups.folder()).size();
        backups.beforeChange();
        if (listBackups(backups.folder()).size() <= before && before < 20) {
            fail(QStringLiteral("no backup was made"));
        }
    };
    const auto baseline = [&] {
        // The previous copy is removed, so the shell writes a whole new file each time; 120 s is
        // the longest wait.
        QFile::remove(target);
        QProcess process;
        process.start(shell, {folder.databasePath(), QStringLiteral(".backup '%1'").arg(target)});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            fail(QStringLiteral("sqlite3 .backup failed: %1")
                     .arg(QString::fromUtf8(process.readAllStandardError())));
        }
    };
    Measurement m = measure({repetitions, {}, program, baseline});
    m.note =
        QStringLiteral("%1 MiB file")
            .arg(double(QFileInfo(folder.databasePath()).size()) / (1024.0 * 1024.0), 0, 'f', 1);
    return m;
}

// The import dialog as the user works it: Datei → Import → CSV, "Öffnen" with the file and ';'
// as the delimiter, the columns assigned in the head row, "Importieren".
class ImportDialogSteps {
public:
    explicit ImportDialogSteps(Running& running) : running_(running) {
        // The import dialog is opened through the menu action, as the user would open it.
        findNamed<QAction>(running.main(), "actionCsv")->trigger();
        settle();
    }
    TForm6& dialog() { return running_.program().importDialog(); }

    void open(const QString& csv) {
        // The scripted answers are queued before the click: the file to open, then ';' for the
        // delimiter question.
        running_.dialogs().answerOpenFile(csv);
        running_.dialogs().answerInput(QStringLiteral(";"));
        findNamed<QPushButton>(dialog(), "btn_open")->click();
        settle();
    }
    void assign(const QStringList& targets) {
        auto* grid = findNamed<QTableView>(dialog(), "StringGrid1");
        auto* chooser = findNamed<QComboBox>(dialog(), "ComboBox1");
        for (int column = 0; column < targets.size(); ++column) {
            // In each column, row 1, below the head row, is made current and its target chosen.
            grid->selectionModel()->setCurrentIndex(grid->model()->index(1, column),
                                                    QItemSelectionModel::ClearAndSelect);
            const int index = chooser->findText(targets.at(column));
            if (index < 0) {
                fail(QStringLiteral("%1 is not offered").arg(targets.at(column)));
            }
            chooser->setCurrentIndex(index);
            // setCurrentIndex alone does not emit activated, which Qt sends only for a user's
            // choice, so it is emitted by hand.
            Q_EMIT chooser->activated(index);
        }
        settle();
    }
    void import(const QString& mainGroup) {
        findNamed<QLineEdit>(dialog(), "Edit1")->setText(mainGroup);
        findNamed<QPushButton>(dialog(), "btn_import")->click();
        settle();
    }
    int rows() { return findNamed<QTableView>(dialog(), "StringGrid1")->model()->rowCount(); }

private:
    Running& running_;
};

qint64 residentKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            // Lines read like "VmRSS:   12345 kB"; after simplified, the number is the second
            // word. A missing field gives -1.
            return line.simplified().split(' ').value(1).toLongLong();
        }
    }
    return -1;
}

struct ImportDialogFigures {
    Measurement preview;
    Measurement importToTree;
};

ImportDialogFigures importDialog(const DataFolder& data, int repetitions) {
    const DataFolder::ImportFiles files = data.importFiles();
    std::vector<double> previewTimes;
    std::vector<double> importTimes;
    std::vector<double> baselineTimes;
    const auto programRun = [&](bool timed) {
        // Every run starts on a new folder and an empty database.
        const ProgramFolder folder(data, QString());
        data.createEmpty(folder.databasePath());
        Running running(folder);
        ImportDialogSteps steps(running);
        const double preview = timeMs([&] { steps.open(files.csv); });
        // kImportLines data lines plus the head line make kImportLines + 1 rows.
        if (steps.rows() != kImportLines + 1) {
            fail(QStringLiteral("the preview shows %1 rows").arg(steps.rows()));
        }
        steps.assign(importMapping());
        // Timed from clicking Importieren until child finds the Import top group; a missing group
        // fails the run.
        const double import = timeMs([&] {
            steps.import(QStringLiteral("Import"));
            // The command is done when the tree shows the new group.
            running.child(nullptr, QStringLiteral("Import"));
        });
        if (rowCount(folder.databasePath()) != kImportLines) {
            fail(QStringLiteral("the program imported a different number of rows"));
        }
        if (timed) {
            previewTimes.push_back(preview);
            importTimes.push_back(import);
        }
    };
    // The first run of each side is an untimed warm-up.
    programRun(false);
    shellImport(data, files);
    for (int i = 0; i < repetitions; ++i) {
        programRun(true);
        baselineTimes.push_back(shellImport(data, files));
    }
    const QString note = QStringLiteral("%1 data lines").arg(kImportLines);
    // Both figures are set against the same shell import times.
    return {{median(previewTimes), median(baselineTimes), note},
            {median(importTimes), median(baselineTimes), note}};
}

// The child process of the preview's memory figure: start, open the import file for preview,
// report the resident size afterwards.
int previewMemoryChild(const QString& dataPath) {
    // Runs in a process of its own, so the resident size counts only this start and preview; it
    // prints VmRSS: N kB rows=M on stdout.
    const DataFolder data(dataPath);
    const DataFolder::ImportFiles files = data.importFiles();
    const ProgramFolder folder(data, QString());
    data.createEmpty(folder.databasePath());
    Running running(folder);
    ImportDialogSteps steps(running);
    steps.open(files.csv);
    std::printf("VmRSS: %lld kB rows=%d\n", residentKiB("VmRSS:"), steps.rows() - 1);
    return 0;
}

std::optional<double> previewMemory(const DataFolder& data) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--preview-memory"), data.path()});
    child.waitForFinished(-1);
    // simplified turns the output into VmRSS: N kB rows=M, whose second word is the kB figure:
    // 51,200 kB give 50.0 MiB.
    const QStringList parts =
        QString::fromUtf8(child.readAllStandardOutput()).simplified().split(u' ');
    if (child.exitCode() != 0 || parts.size() < 2) {
        return std::nullopt;
    }
    return parts.at(1).toDouble() / 1024.0;
}

// One line of 5,000 fields (and a head line above it) opened for preview.
double wideLinePreview(const DataFolder& data, int repetitions) {
    const QString path = data.path() + QStringLiteral("/wide-line.csv");
    {
        QStringList fields;
        // Fields Feld 0 to Feld 4999 on one line, joined by ';' and ended with CRLF.
        for (int i = 0; i < 5000; ++i) {
            fields << QStringLiteral("Feld %1").arg(i);
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(fields.join(u';').toUtf8() + "\r\n") < 0) {
            fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    std::vector<double> times;
    // A fresh program each round, and round 0 is the warm-up.
    for (int i = 0; i <= repetitions; ++i) {
        const ProgramFolder folder(data, QString());
        data.createEmpty(folder.databasePath());
        Running running(folder);
        ImportDialogSteps steps(running);
        const double ms = timeMs([&] { steps.open(path); });
        // The preview must show 2 rows for this file.
        if (steps.rows() != 2) {
            fail(QStringLiteral("the wide line is not in the preview"));
        }
        if (i > 0) {
            times.push_back(ms);
        }
    }
    return median(times);
}

// The child process of the memory figure: start, open every top group and its subgroups, report
// the peak resident size.
int peakMemoryChild(const QString& dataPath, std::int64_t articles) {
    const DataFolder data(dataPath);
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    GroupTreeView& view = running.view();
    int opened = 0;
    // Every top group and the groups directly below it are opened, article nodes left alone, with
    // events handled after each top group.
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = view.topLevelItem(i);
        top->setExpanded(true);
        ++opened;
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem* item = top->child(j);
            if (!GroupTree::articleId(item).has_value()) {
                item->setExpanded(true);
                ++opened;
            }
        }
        settle();
    }
    // VmHWM is the peak resident size of the process so far.
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // Printed as VmHWM: N kB groups=M, which peakMemory reads.
            std::printf("%s groups=%d\n", line.simplified().constData(), opened);
            return 0;
        }
    }
    return 1;
}

std::optional<double> peakMemory(const DataFolder& data, std::int64_t articles, QString& note) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak-memory"), data.path(), QString::number(articles)});
    child.waitForFinished(-1);
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).simplified();
    // "VmHWM: 12345 kB groups=N"
    const QStringList parts = out.split(u' ');
    if (child.exitCode() != 0 || parts.size() < 4) {
        return std::nullopt;
    }
    // The fourth word, groups=N, becomes the note; the second word is the kB figure, turned into
    // MiB.
    note = parts.at(3) + QStringLiteral(" open");
    return parts.at(1).toDouble() / 1024.0;
}

// A KiCad BOM of 1,000 lines written to scratch: resistors and capacitors by value and package,
// ICs and transistors by name and package, every line with a part number of its own (a fifth of
// them an order number the generator may have given).
QString writeBenchBom(const QTemporaryDir& scratch) {
    // Twelve values per decade for the resistors, written with a decimal comma.
    const char* const e12[] = {"1",   "1,2", "1,5", "1,8", "2,2", "2,7",
                               "3,3", "3,9", "4,7", "5,6", "6,8", "8,2"};
    const char* const parts[] = {"NE555", "LM358", "TL072", "BC547", "BC337", "2N3904"};
    QByteArray bom = "\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\",\"MPN\"\n";
    for (int i = 0; i < 1000; ++i) {
        QByteArray value;
        QByteArray footprint;
        switch (i % 4) {
        case 0:
            value = QByteArray(e12[i % 12]) + "kMR"[(i / 12) % 3];
            footprint = (i / 36) % 2 == 0 ? "Resistor_SMD:R_0805_2012Metric"
                                          : "Resistor_SMD:R_0603_1608Metric";
            break;
        case 1:
            value = QByteArray::number(10 * (1 + i % 10)) + "nF";
            footprint = "Capacitor_SMD:C_0805_2012Metric";
            break;
        case 2:
            // ICs pick among the first three names by i % 3, transistors among the last three by 3
            // + i % 3.
            value = parts[i % 3];
            footprint = "Package_DIP:DIP-8_W7.62mm";
            break;
        default:
            value = parts[3 + i % 3];
            footprint = "Package_TO_SOT_THT:TO-92_Inline";
        }
        const QByteArray mpn = i % 5 == 0 ? "A" + QByteArray::number(100000 + i * 7919 % 900000)
                                          : "X-" + QByteArray::number(i);
        bom += "\"P" + QByteArray::number(i + 1) + "\",\"" + value + "\",\"" + footprint +
               "\",\"1\",\"\",\"" + mpn + "\"\n";
    }
    const QString path = scratch.filePath(QStringLiteral("board-bom.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bom) != bom.size()) {
        fail(QStringLiteral("cannot write the parts list"));
    }
    file.close();
    return path;
}

// The BOM read from its file and matched against the inventory. The target is absolute (0.3 s);
// it stands in the baseline column.
Measurement partsMatching(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    const Database& db = running.main().database();
    const QTemporaryDir scratch;
    const QString path = writeBenchBom(scratch);
    qsizetype matched = 0;
    const auto match = [&] {
        // The file is read and matched again in every run, so both fall into the time.
        const PartsList list = readPartsList(path);
        const PartsMatching matching = matchParts(db, list.lines);
        matched = std::count_if(matching.lines.begin(), matching.lines.end(),
                                [](const LineMatch& line) { return !line.candidates.isEmpty(); });
        // The line count is checked after matching, and the count of lines with candidates is kept
        // for the note.
        if (list.lines.size() != 1000) {
            fail(QStringLiteral("the parts list has %1 lines").arg(list.lines.size()));
        }
    };
    match();
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        times.push_back(timeMs(match));
    }
    return {median(times), 300.0,
            QStringLiteral("1,000 lines, %1 matched; baseline column: the target").arg(matched)};
}

// The cost of the same 1,000-line parts list for 5 boards: matching, the plan, the prices of
// its articles read in one statement (three breaks at two suppliers of every article) and each
// row priced at the cheapest supplier, against the matching and the plan alone.
Measurement projectCosts(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    Database& db = running.main().database();
    // Every article gets three breaks: two in EUR at slot 0, from 1 and from 100, and one in USD
    // at slot 1, from 10.
    db.execute(QStringLiteral(
        "INSERT INTO price_breaks (article_id, slot, from_quantity, unit_price, currency) "
        "SELECT id, 0, 1, 1000 + id % 9000, 'EUR' FROM artikel"));
    db.execute(QStringLiteral(
        "INSERT INTO price_breaks (article_id, slot, from_quantity, unit_price, currency) "
        "SELECT id, 0, 100, 800 + id % 7000, 'EUR' FROM artikel"));
    db.execute(QStringLiteral(
        "INSERT INTO price_breaks (article_id, slot, from_quantity, unit_price, currency) "
        "SELECT id, 1, 10, 900 + id % 8000, 'USD' FROM artikel"));
    const QTemporaryDir scratch;
    const PartsList list = readPartsList(writeBenchBom(scratch));
    // Every line with candidates takes its first, as the user's picks would.
    QHash<QString, ProjectPick> picks;
    const PartsMatching matched = matchParts(db, list.lines);
    // The picks come from an untimed matching; each timed run matches again.
    for (qsizetype i = 0; i < list.lines.size() && i < matched.lines.size(); ++i) {
        if (!matched.lines.at(i).candidates.isEmpty()) {
            picks.insert(pickKey(list.lines.at(i)),
                         {matched.lines.at(i).candidates.front(), false});
        }
    }
    qsizetype priced = 0;
    const auto plan = [&] {
        // The plan for 5 boards from the list, a new matching and the picks; the baseline runs
        // exactly this.
        return planProject(list.lines, matchParts(db, list.lines), picks, 5);
    };
    Measurement m =
        measure({repetitions,
                 {},
                 [&] {
                     const ProjectPlan planned = plan();
                     // The program side adds reading the plan's prices and costing it in EUR with
                     // the USD rate given; priced counts the resulting rows.
                     priced = projectCost(planned, planPrices(db, planned), QStringLiteral("EUR"),
                                          {{QStringLiteral("USD"), 920'000}})
                                  .rows.size();
                 },
                 [&] {
                     plan();
                 }});
    m.note = QStringLiteral("1,000 lines, %1 priced").arg(priced);
    return m;
}

// A build of 200 lines (one article each) through the writer, against the statements it ran
// replayed through the C API in one transaction.
Measurement buildBooking(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    Database& db = running.main().database();
    std::vector<BatchLine> lines;
    // 200 articles with at least 100 in stock, each booked −1.
    for (const QVariantList& row :
         db.select(QStringLiteral("SELECT id FROM artikel WHERE bestand >= 100 ORDER BY id "
                                  "LIMIT 200"))
             .rows) {
        BatchLine line;
        line.id = qint32(row.at(0).toLongLong());
        line.change = -1;
        lines.push_back(line);
    }
    if (lines.size() != 200) {
        fail(QStringLiteral("too few articles in stock for the build"));
    }
    const auto build = [&] {
        // A refused batch fails the run, so refused work is never timed.
        if (!running.main()
                 .catalog()
                 .bookBatch(JournalKind::Built, QStringLiteral("bench"), lines)
                 .booked) {
            fail(QStringLiteral("the build was refused"));
        }
    };
    const QList<QByteArray> statements = record(running, build);
    const CConnection c(folder.databasePath());
    Measurement m = measure({repetitions, {}, build, [&] {
                                 c.runAll(statements);
                             }});
    m.note = QStringLiteral("200 lines, %1 statements").arg(statements.size());
    return m;
}

// The search dialog with "Werte erkennen" on against the same search with it off, the same
// pattern, all fields.
Measurement valueSearch(const DataFolder& data, std::int64_t articles, int repetitions) {
    const ProgramFolder folder(data, data.database(articles));
    Running running(folder);
    TForm4& dialog = prepareSearch(running, QStringLiteral("4k7"));
    // werte is the only thing the two sides switch; the pattern and the fields stay the same.
    auto* values = findNamed<QCheckBox>(dialog, "werte");
    auto* ok = findNamed<QPushButton>(dialog, "btn_ok");
    settle();
    int rows = 0;
    const auto click = [&](bool on) {
        values->setChecked(on);
        ok->click();
        rows = running.main().grid().model().rowCount();
    };
    Measurement m = measure({repetitions,
                             {},
                             [&] { click(true); },
                             [&] {
                                 click(false);
                             }});
    // One more run each way after the timing: the value search must find more rows than the plain
    // one, and no message box may appear.
    click(true);
    const int found = rows;
    click(false);
    if (found <= rows || !running.dialogs().messages().isEmpty()) {
        fail(QStringLiteral("the value search found no more than the plain one"));
    }
    m.note = QStringLiteral("„4k7“, %1 rows (plain: %2)").arg(found).arg(rows);
    return m;
}

// ---- KiCad database library -------------------------------------------------------------------

// The inventory with a symbol and footprint for every top group, so that every article is in the
// library.
struct KicadInventory {
    KicadInventory(const DataFolder& data, std::int64_t articles)
        : folder(data, data.database(articles)) {
        // A Database of its own on the folder's copy, with no program running; the journal and the
        // library tables are opened on it.
        db.open(folder.databasePath());
        openJournal(db);
        if (!openKicadTables(db)) {
            fail(QStringLiteral("the KiCad tables cannot be made"));
        }
        // One kicad_groups row per top group, with the one-element JSON array of the group name as
        // its path and the same symbol and footprint for all.
        db.execute(QStringLiteral("INSERT INTO kicad_groups (group_path, symbol, footprints) "
                                  "SELECT DISTINCT json_array(gruppe0), 'Device:R', "
                                  "'Resistor_SMD:R_0805' FROM artikel"));
    }
    ProgramFolder folder;
    Database db;
    // The folder the library files are written to.
    QTemporaryDir out;
};

Measurement kicadDataFile(const DataFolder& data, std::int64_t articles, int repetitions) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        fail(QStringLiteral("the sqlite3 shell is missing (Debian package sqlite3)"));
    }
    KicadInventory inventory(data, articles);
    // Three supplier slots, the third left empty.
    const std::array<QString, 3> suppliers{QStringLiteral("Reichelt"), QStringLiteral("Mouser"),
                                           QString()};
    KicadLibraryReport report;
    const auto program = [&] {
        report = writeKicadDatabaseLibrary(inventory.db, inventory.out.path(), suppliers);
    };
    // The same rows, by one INSERT … SELECT from the attached inventory into one table.
    const QString target = inventory.out.filePath(QStringLiteral("shell.sqlite"));
    // The shell attaches the inventory and fills one table from it in a single transaction.
    const QString script =
        QStringLiteral(
            "ATTACH '%1' AS inv; BEGIN; DROP TABLE IF EXISTS t; CREATE TABLE t (\"Regalwart-ID\" "
            "VARCHAR(16) PRIMARY KEY NOT NULL, \"Symbols\" VARCHAR(255), \"Footprints\" "
            "VARCHAR(255), \"Value\" VARCHAR(255), \"Description\" VARCHAR(255), \"Datasheet\" "
            "VARCHAR(255), \"Bauform\" VARCHAR(255), \"Lagerort\" VARCHAR(255), \"Bestand\" "
            "VARCHAR(20), \"Bestellnummer 1\" VARCHAR(255), \"Bestellnummer 2\" VARCHAR(255), "
            "\"Bestellnummer 3\" VARCHAR(255)); INSERT INTO t SELECT CAST(id AS TEXT), "
            "'Device:R', 'Resistor_SMD:R_0805', name, beschreibung, datenblatt, bauform, "
            "lagerort, CAST(bestand AS TEXT), bestellnummer0, bestellnummer1, bestellnummer2 FROM "
            "inv.artikel; COMMIT;")
            .arg(inventory.folder.databasePath());
    const auto baseline = [&] {
        QProcess process;
        process.start(shell, {target, script});
        // A shell run longer than 120 s fails.
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            fail(QStringLiteral("sqlite3 failed: %1")
                     .arg(QString::fromUtf8(process.readAllStandardError())));
        }
    };
    Measurement m = measure({repetitions, {}, program, baseline});
    // The articles outside every group take no group's symbol.
    if (report.written + report.withoutSymbol != articles || report.written < articles * 99 / 100) {
        fail(QStringLiteral("the library holds %1 articles").arg(report.written));
    }
    m.note = QStringLiteral("%1 libraries, %2 articles without a group left out")
                 .arg(report.libraries.size())
                 .arg(report.withoutSymbol);
    return m;
}

// A booking with the library kept current against the booking alone; the target is 5 ms on top.
Measurement kicadKeepCurrent(const DataFolder& data, std::int64_t articles, int repetitions) {
    KicadInventory inventory(data, articles);
    // All three supplier slots are left empty here.
    const std::array<QString, 3> suppliers{};
    writeKicadDatabaseLibrary(inventory.db, inventory.out.path(), suppliers);
    Catalog catalog(inventory.db);
    // keep decides, booking by booking, whether the changed signal also updates the library files;
    // the signal is connected once.
    bool keep = false;
    QObject::connect(&catalog, &Catalog::changed, &catalog, [&](const CatalogChange& change) {
        if (keep) {
            updateKicadDatabaseLibrary(inventory.db, inventory.out.path(), suppliers, change);
        }
    });
    const qint32 id = qint32(inventory.db.select(QStringLiteral("SELECT min(id) FROM artikel"))
                                 .rows.front()
                                 .at(0)
                                 .toLongLong());
    const auto book = [&](bool kept) {
        keep = kept;
        // Books one in for the same article every run, so only the library's update differs
        // between the sides.
        catalog.book(id, 1, StockDirection::In);
    };
    Measurement m = measure({repetitions,
                             {},
                             [&] { book(true); },
                             [&] {
                                 book(false);
                             }});
    // The note gives the difference of the two medians; the row's target allows 5 ms on top of the
    // baseline.
    m.note = QStringLiteral("%1 ms on top of the booking").arg(m.program - m.baseline, 0, 'f', 2);
    return m;
}

// The HTTP library serving one category: the articles given a symbol of their own, 5,000 of the
// largest top group, with no group defaults.
struct KicadHttpInventory {
    KicadHttpInventory(const DataFolder& data, std::int64_t articles) : inventory(data, articles) {
        // Group defaults are removed, so only articles with a symbol of their own are served.
        inventory.db.execute(QStringLiteral("DELETE FROM kicad_groups"));
        // Up to 5,000 articles of the largest top group, by id, get their own symbol and
        // footprint.
        inventory.db.execute(QStringLiteral(
            "INSERT INTO kicad_articles (article_id, symbol, footprints) SELECT id, 'Device:R', "
            "'Resistor_SMD:R_0805' FROM artikel WHERE gruppe0 = (SELECT gruppe0 FROM artikel "
            "GROUP BY gruppe0 ORDER BY count(*) DESC LIMIT 1) ORDER BY id LIMIT 5000"));
        // Port 0 lets the system choose a free port; a result of 0 means the server could not
        // listen.
        port = server.start(0);
        if (port == 0) {
            fail(QStringLiteral("the HTTP library cannot listen"));
        }
    }

    // From the request written on a socket to 127.0.0.1 to the last byte of the answer read;
    // returns the size of the body.
    qsizetype category() const {
        // The same token the server was made with is sent in each request's Authorization header.
        const QByteArray request = "GET /v1/parts/category/1.json HTTP/1.1\r\nHost: "
                                   "127.0.0.1\r\nAuthorization: Token " +
                                   token + "\r\n\r\n";
        QTcpSocket socket;
        QByteArray answer;
        QEventLoop loop;
        qsizetype expected = -1;
        qsizetype bodySize = 0;
        // The request is written once the socket is connected.
        QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(request); });
        QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
            answer += socket.readAll();
            // Nothing is decided until the blank line that ends the head has arrived.
            const qsizetype end = answer.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            if (expected < 0) {
                const QByteArray head = answer.left(end).toLower();
                const qsizetype at = head.indexOf("content-length:");
                if (at < 0) {
                    fail(QStringLiteral("the answer has no length"));
                }
                const qsizetype lineEnd = head.indexOf("\r\n", at);
                // Content-Length is read once from the lowercased head, its value starting 15
                // characters after the name, the length of content-length:. The whole answer is
                // head, the 4 bytes of the blank line, and body: a head ending at 120 with a
                // length of 2,048 gives 2,172 bytes.
                expected = end + 4 +
                           head.mid(at + 15, (lineEnd < 0 ? head.size() : lineEnd) - at - 15)
                               .trimmed()
                               .toLongLong();
            }
            if (answer.size() >= expected) {
                bodySize = answer.size() - end - 4;
                loop.quit();
            }
        });
        // A closed connection also ends the wait, and the status line check below then decides.
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        socket.connectToHost(QHostAddress::LocalHost, port);
        loop.exec();
        // Anything but a 200 answer fails the scenario.
        if (!answer.startsWith("HTTP/1.1 200")) {
            fail(QStringLiteral("the HTTP library answered: %1")
                     .arg(QString::fromLatin1(answer.left(40))));
        }
        return bodySize;
    }

    KicadInventory inventory;
    const QByteArray token = "0123456789abcdef0123456789abcdef01234567";
    // Declared after inventory, so the server is made on an already opened database.
    KicadHttpLibrary server{inventory.db, QString::fromLatin1(token), {}};
    quint16 port = 0;
};

// One category of the HTTP library, request to last byte, against the same rows read by a plain
// SELECT through the C API. The server keeps its categories between requests (the first one,
// outside the timing, builds them).
Measurement kicadHttpCategory(const DataFolder& data, std::int64_t articles, int repetitions) {
    KicadHttpInventory http(data, articles);
    qsizetype bodySize = 0;
    const auto program = [&] {
        bodySize = http.category();
    };
    // The baseline reads the same articles, those in kicad_articles, by id; rows keeps its row
    // count for the note.
    const CConnection c(http.inventory.folder.databasePath());
    qint64 rows = 0;
    const auto baseline = [&] {
        rows = c.runAll({"SELECT id, name, beschreibung FROM artikel WHERE id IN (SELECT "
                         "article_id FROM kicad_articles) ORDER BY id"});
    };
    Measurement m = measure({repetitions, {}, program, baseline});
    m.note = QStringLiteral("%1 parts, %2 KiB of JSON").arg(rows).arg(bodySize / 1024);
    return m;
}

// The first answer after a change: one article of the category renamed through the catalog, the
// server told of it, then the category asked for; against the same rename and the answer kept
// from before (the server not told). The note gives the same first answer when the server reads
// every article again, as after a change that names none.
Measurement kicadHttpAfterChange(const DataFolder& data, std::int64_t articles, int repetitions) {
    KicadHttpInventory http(data, articles);
    Catalog catalog(http.inventory.db);
    // follow decides, round by round, whether the server is told of the catalog's change.
    bool follow = false;
    QObject::connect(&catalog, &Catalog::changed, &catalog, [&](const CatalogChange& change) {
        if (follow) {
            http.server.follow(change);
        }
    });
    const qint32 id = qint32(
        http.inventory.db.select(QStringLiteral("SELECT min(article_id) FROM kicad_articles"))
            .rows.front()
            .at(0)
            .toLongLong());
    int round = 0;
    const auto renameAndAsk = [&](bool told) {
        // Each round renames the same article to a new name, Teil 1, Teil 2 and so on, so every
        // round is a real change.
        const TArtikel shown = *loadArticle(http.inventory.db, id);
        TArtikel wanted = shown;
        wanted.name = QStringLiteral("Teil %1").arg(++round);
        follow = told;
        catalog.updateChangedFields(id, shown, wanted);
        http.category();
    };
    // One request before the timing builds the server's categories.
    http.category();
    Measurement m = measure({repetitions,
                             {},
                             [&] { renameAndAsk(true); },
                             [&] {
                                 renameAndAsk(false);
                             }});
    std::vector<double> whole;
    // At least 3 requests, each after invalidate, so the server reads every article again each
    // time.
    for (int i = 0; i < std::max(3, repetitions / 2); ++i) {
        http.server.invalidate();
        whole.push_back(timeMs([&] { http.category(); }));
    }
    m.note = QStringLiteral("%1 ms on top; reading every article again: %2 ms")
                 .arg(m.program - m.baseline, 0, 'f', 2)
                 .arg(median(whole), 0, 'f', 1);
    return m;
}

// ---- Output ---------------------------------------------------------------------------------

struct Row {
    QString scenario;
    Measurement m;
    // A ratio: the row passes when program ÷ baseline is at most this.
    double target = 0; // a ratio
    bool hasBaseline = true;
};

QString ms(double value) {
    // Two decimals below 10 ms, one from there on: 3.14159 shows as 3.14 ms, 12.345 as 12.3 ms.
    return QStringLiteral("%1 ms").arg(value, 0, 'f', value < 10 ? 2 : 1);
}

void printTable(const std::vector<Row>& rows) {
    std::printf("\n| scenario | median | baseline median | ratio | target | result | notes |\n");
    std::printf("|---|---:|---:|---:|---:|---|---|\n");
    for (const Row& row : rows) {
        // For absolute targets the baseline column holds the target, so a ratio ≤ 1 means the
        // program met it.
        const double ratio = row.m.program / row.m.baseline;
        const bool pass = ratio <= row.target;
        std::printf("| %s | %s | %s | %.2f × | ≤ %.3g × | %s | %s |\n", qPrintable(row.scenario),
                    qPrintable(ms(row.m.program)), qPrintable(ms(row.m.baseline)), ratio,
                    row.target, pass ? "PASS" : "MISS", qPrintable(row.m.note));
    }
    std::fflush(stdout);
}

std::int64_t sizeArgument(const QStringList& arguments, const char* name, std::int64_t fallback) {
    const qsizetype at = arguments.indexOf(QLatin1StringView(name));
    // The value after the flag, or fallback when the flag is missing or comes last; a value that
    // is not a number reads as 0.
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toLongLong() : fallback;
}

// Reads the options, runs each wanted scenario into rows, prints the table, then the lines with
// absolute targets and, with --growth, the growth table.
int runAll(const QStringList& arguments) {
    const qsizetype dataAt = arguments.indexOf(QStringLiteral("--data"));
    // Without --data, the data folder is bench-data beside the executable.
    const QString dataPath =
        dataAt >= 0 && dataAt + 1 < arguments.size()
            ? arguments.at(dataAt + 1)
            : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    const DataFolder data(QDir(dataPath).absolutePath());
    // Seven rounds unless --reps gives another count; several scenarios take half of it, but at
    // least 3.
    const int reps = int(sizeArgument(arguments, "--reps", 7));
    const bool growth = arguments.contains(QStringLiteral("--growth"));
    const qsizetype onlyAt = arguments.indexOf(QStringLiteral("--only"));
    const QString only =
        onlyAt >= 0 && onlyAt + 1 < arguments.size() ? arguments.at(onlyAt + 1) : QString();
    const auto wanted = [&](const char* name) {
        // --only takes a comma list; with none given, every scenario runs except those asked for
        // by name alone.
        return only.isEmpty() || only.split(u',').contains(QLatin1StringView(name));
    };
    // --articles N runs the single-size scenarios on another inventory (for profiling).
    const std::int64_t k100 = sizeArgument(arguments, "--articles", 100000);
    // The count in English grouping, 100,000 by default, which add swaps into the names, so
    // --articles 250000 reads 250,000 articles. Names with 1,000,000 articles do not hold that
    // text and stay as they are.
    const QString sizeText = QLocale(QLocale::English).toString(qlonglong(k100));
    constexpr std::int64_t k1M = 1000000;

    std::vector<Row> rows;
    std::optional<double> labelSeconds;
    const auto add = [&](const QString& scenario, const Measurement& m, double target) {
        QString named = scenario;
        named.replace(QStringLiteral("100,000 articles"), sizeText + QStringLiteral(" articles"));
        rows.push_back({named, m, target, true});
        say(QStringLiteral("%1: %2 vs %3").arg(named, ms(m.program), ms(m.baseline)));
    };
    if (wanted("startup")) {
        add(QStringLiteral("start-up to the main window with its top groups, 100,000 articles "
                           "(baseline: no database)"),
            startup(data, k100, reps), 1.3);
    }
    if (wanted("open")) {
        // Both sizes are measured together; the third row sets the two program medians against
        // each other, allowing 1.2 × for ten times the articles.
        const auto [at100k, at1M] = openGroupAtTwoSizes(data, 100000, k1M, reps);
        add(QStringLiteral("opening a group of 1,000 articles, 100,000 articles"), at100k, 1.5);
        add(QStringLiteral("opening a group of 1,000 articles, 1,000,000 articles"), at1M, 1.5);
        add(QStringLiteral("opening a group: 1,000,000 against 100,000 articles"),
            {at1M.program, at100k.program, QStringLiteral("program medians")}, 1.2);
    }
    if (wanted("refresh")) {
        add(QStringLiteral("RefreshTree with 200 open groups, 100,000 articles"),
            refreshTree(data, k100, kOpenGroupsRefresh, reps), 1.5);
    }
    if (wanted("foreign")) {
        add(QStringLiteral("check for other copies' changes, nothing changed, 100,000 articles "
                           "(≤ 1 ms)"),
            foreignCheckIdle(data, k100, reps), 1.0);
        add(QStringLiteral("refresh after another copy booked one article, 20 open groups, "
                           "100,000 articles (baseline: RefreshTree)"),
            foreignBookingRefresh(data, k100, 20, reps), 1.2);
    }
    if (wanted("list")) {
        add(QStringLiteral("group list of 20,000 rows with AutoSizeColumns, 100,000 articles"),
            groupList(data, k100, reps), 3.0);
    }
    if (wanted("search")) {
        // With 7 repetitions, reps / 2 is 3, and never fewer than 3 are used.
        add(QStringLiteral("search over all columns, 100,000 articles"),
            search(data, k100, std::max(3, reps / 2)), 1.5);
    }
    if (wanted("index")) {
        add(QStringLiteral("search over all columns with the index, 100,000 articles (baseline: "
                           "the same search without it)"),
            indexedSearch(data, k100, std::max(3, reps / 2)), 0.1);
        if (arguments.contains(QStringLiteral("--index-1m"))) {
            add(QStringLiteral("search over all columns with the index, 1,000,000 articles "
                               "(baseline: the same search without it)"),
                indexedSearch(data, k1M, 3), 0.05);
        }
        add(QStringLiteral("stock booking with the search index kept, 100,000 articles "
                           "(baseline: without)"),
            indexedBooking(data, k100, reps), 1.1);
        add(QStringLiteral("CSV import of 100,000 data lines with the search index (baseline: "
                           "without)"),
            indexedImport(data, std::max(3, reps / 2)), 1.3);
    }
    // The same on the PostgreSQL server: its pg_trgm index on artikel against a database without
    // it. Only when asked for by name, since it needs a server.
    if (only.split(u',').contains(QStringLiteral("index-postgresql"))) {
        // Runs only when --only names index-postgresql, since it needs a server; an empty --only
        // does not run it.
        Server server(data);
        add(QStringLiteral("PostgreSQL: search over all columns with the index, 100,000 articles "
                           "(baseline: the same search without it)"),
            indexedSearch(data, k100, std::max(3, reps / 2), &server), 0.1);
        if (arguments.contains(QStringLiteral("--index-1m"))) {
            add(QStringLiteral("PostgreSQL: search over all columns with the index, 1,000,000 "
                               "articles (baseline: the same search without it)"),
                indexedSearch(data, k1M, 3, &server), 0.05);
        }
        add(QStringLiteral("PostgreSQL: stock booking with the search index kept, 100,000 "
                           "articles (baseline: without)"),
            indexedBooking(data, k100, reps, &server), 1.1);
        add(QStringLiteral("PostgreSQL: CSV import of 100,000 data lines with the search index "
                           "(baseline: without)"),
            indexedImport(data, std::max(3, reps / 2), &server), 1.3);
    }
    if (wanted("order")) {
        add(QStringLiteral("order list, 100,000 articles"), orderList(data, k100, reps), 1.5);
        add(QStringLiteral(
                "order list with prices and open orders, 100,000 articles (baseline: the list "
                "without them)"),
            orderListWithOpenOrders(data, k100, reps), 1.2);
    }
    if (wanted("stockvalue")) {
        add(QStringLiteral("group list of 20,000 rows with its stock value, 100,000 articles "
                           "(baseline: the list without it)"),
            groupListWithStockValue(data, k100, reps), 2.0);
    }
    if (wanted("booking")) {
        add(QStringLiteral("stock booking, click to refreshed tree, 20 open groups, 100,000 "
                           "articles"),
            booking(data, k100, reps), 2.0);
    }
    if (wanted("lowstock")) {
        add(QStringLiteral("low-stock count in the status bar, 100,000 articles"),
            lowStockCount(data, k100, reps), 1.2);
    }
    if (wanted("backup")) {
        add(QStringLiteral("automatic backup with rotation, 100,000 articles (baseline: sqlite3 "
                           ".backup)"),
            backupCopy(data, k100, std::max(3, reps / 2)), 1.5);
    }
    if (wanted("import")) {
        add(QStringLiteral("CSV import of 100,000 data lines with progress bar and events "
                           "(baseline: sqlite3 .import)"),
            csvImport(data, std::max(3, reps / 2)), 2.0);
    }
    if (wanted("kicad")) {
        add(QStringLiteral("KiCad data file, 100,000 articles (baseline: sqlite3 INSERT … SELECT "
                           "from the attached inventory)"),
            kicadDataFile(data, k100, std::max(3, reps / 2)), 1.5);
        const Measurement kept = kicadKeepCurrent(data, k100, reps);
        // The 5 ms on top as a ratio: a baseline of 20 ms gives (20 + 5) / 20 = 1.25.
        add(QStringLiteral("booking with the KiCad data file kept current, 100,000 articles "
                           "(baseline: the booking alone; ≤ 5 ms on top)"),
            kept, (kept.baseline + 5.0) / kept.baseline);
        const Measurement http = kicadHttpCategory(data, k100, reps);
        // program ÷ baseline ≤ 50 ÷ baseline holds exactly when the program takes at most 50 ms.
        add(QStringLiteral("KiCad HTTP library, a category of 5,000 parts from request to last "
                           "byte over loopback (baseline: the same rows by a plain SELECT; "
                           "≤ 50 ms)"),
            http, 50.0 / http.baseline);
        const Measurement after = kicadHttpAfterChange(data, k100, reps);
        add(QStringLiteral("KiCad HTTP library, the category's first answer after one of its "
                           "articles was renamed, 100,000 articles (baseline: the rename and the "
                           "answer kept; ≤ 10 ms on top)"),
            after, (after.baseline + 10.0) / after.baseline);
    }
    if (wanted("journal")) {
        add(QStringLiteral("stock booking with the journal, 100,000 articles (baseline: without)"),
            journalBooking(data, k100, reps), 1.15);
        add(QStringLiteral("bulk change of 20,000 articles with the journal (baseline: without)"),
            journalBulkChange(data, k100, reps), 1.5);
        add(QStringLiteral("CSV import of 100,000 data lines with the journal (baseline: without)"),
            journalImport(data, std::max(3, reps / 2)), 1.1);
        add(QStringLiteral("history window opened over 1,000,000 journal entries (≤ 0.2 s)"),
            historyOpen(data, k100, reps), 1.0);
    }
    if (wanted("receiving")) {
        add(QStringLiteral("delivery preview of a 500-line order file, 100,000 articles "
                           "(≤ 0.2 s)"),
            deliveryPreview(data, k100, reps), 1.0);
        add(QStringLiteral("delivery of 500 lines booked in, 100,000 articles (baseline: 500 "
                           "bookings through the C API in one transaction)"),
            deliveryBooking(data, k100, reps), 1.2);
        add(QStringLiteral("stocktake of 300 articles, 100,000 articles (baseline: the same "
                           "updates through the C API)"),
            stocktake(data, k100, reps), 1.2);
    }
    if (wanted("parts")) {
        add(QStringLiteral("reading and matching a parts list of 1,000 lines, 100,000 articles "
                           "(≤ 0.3 s)"),
            partsMatching(data, k100, reps), 1.0);
        const Measurement costs = projectCosts(data, k100, reps);
        add(QStringLiteral("cost of a 1,000-line parts list for 5 boards, 100,000 articles "
                           "(baseline: its matching and plan; ≤ 50 ms on top)"),
            costs, (costs.baseline + 50.0) / costs.baseline);
        add(QStringLiteral("build of 200 lines, 100,000 articles (baseline: its statements "
                           "through the C API in one transaction)"),
            buildBooking(data, k100, reps), 1.2);
        add(QStringLiteral("value search over all columns, 100,000 articles (baseline: the same "
                           "search without values)"),
            valueSearch(data, k100, std::max(3, reps / 2)), 1.5);
    }
    std::optional<double> wideLineMs;
    if (wanted("importdialog")) {
        const ImportDialogFigures figures = importDialog(data, std::max(3, reps / 2));
        add(QStringLiteral("CSV import dialog: opening 100,000 lines for preview (baseline: "
                           "sqlite3 .import)"),
            figures.preview, 1.0);
        add(QStringLiteral("CSV import dialog: Importieren clicked until the tree shows the new "
                           "group, 100,000 lines (baseline: sqlite3 .import)"),
            figures.importToTree, 1.5);
        wideLineMs = wideLinePreview(data, std::max(3, reps / 2));
    }
    if (wanted("labels")) {
        const Measurement labels = labelPdf(data, k100, std::max(3, reps / 2));
        add(QStringLiteral("1,000 article labels on A4 sheets to PDF (baseline: the same texts "
                           "and modules drawn with QPdfWriter), 100,000 articles"),
            labels, 1.5);
        // Milliseconds to seconds, for the 2 s line printed after the table.
        labelSeconds = labels.program / 1000;
    }
    printTable(rows);
    if (labelSeconds) {
        std::printf("\n| 1,000 article labels on A4 sheets to PDF | %.2f s | target ≤ 2 s | %s |\n",
                    *labelSeconds, *labelSeconds <= 2.0 ? "PASS" : "MISS");
        std::fflush(stdout);
    }
    if (wideLineMs) {
        std::printf("\n| CSV import dialog: opening a line of 5,000 fields for preview | %s | "
                    "target ≤ 500 ms | %s |\n",
                    qPrintable(ms(*wideLineMs)), *wideLineMs <= 500.0 ? "PASS" : "MISS");
    }
    if (wanted("importdialog")) {
        // Measured in a child process, so the figure counts only that start and preview.
        const std::optional<double> mib = previewMemory(data);
        std::printf("\n| resident memory after opening 100,000 lines for preview | %s | target "
                    "≤ 80 MiB | %s |\n",
                    mib ? qPrintable(QStringLiteral("%1 MiB").arg(*mib, 0, 'f', 1)) : "failed",
                    mib && *mib <= 80.0 ? "PASS" : "MISS");
    }
    std::fflush(stdout);

    if (wanted("memory")) {
        QString note;
        // A child process opens the tree and reports its peak; a failure prints failed and MISS.
        const std::optional<double> mib = peakMemory(data, k100, note);
        std::printf("\n| peak memory, 100,000 articles, every top group and its children open | "
                    "%s | target ≤ 150 MiB | %s | %s |\n",
                    mib ? qPrintable(QStringLiteral("%1 MiB").arg(*mib, 0, 'f', 1)) : "failed",
                    mib && *mib <= 150.0 ? "PASS" : "MISS", qPrintable(note));
        std::fflush(stdout);
    }

    if (growth) {
        // Each growth line runs at 10,000 articles, at the --articles size (100,000 by default)
        // and at 1,000,000.
        const std::int64_t sizes[] = {10000, k100, k1M};
        const int growthReps = std::max(3, reps / 2);
        struct Line {
            QString name;
            std::function<Measurement(std::int64_t)> run;
        };
        const std::vector<Line> lines = {
            {QStringLiteral("start-up"),
             [&](std::int64_t n) {
                 return startup(data, n, growthReps);
             }},
            {QStringLiteral("opening a group of 1,000 articles"),
             [&](std::int64_t n) {
                 return openGroup(data, n, growthReps);
             }},
            {QStringLiteral("RefreshTree, 200 open groups"),
             [&](std::int64_t n) {
                 return refreshTree(data, n, kOpenGroupsRefresh, growthReps);
             }},
            {QStringLiteral("group list (min(20,000, N/5) rows)"),
             [&](std::int64_t n) {
                 return groupList(data, n, growthReps);
             }},
            {QStringLiteral("search over all columns"),
             [&](std::int64_t n) {
                 return search(data, n, 3);
             }},
            {QStringLiteral("order list"),
             [&](std::int64_t n) {
                 return orderList(data, n, growthReps);
             }},
            {QStringLiteral("stock booking, 20 open groups"),
             [&](std::int64_t n) {
                 return booking(data, n, growthReps);
             }},
        };
        std::printf("\n| scenario | 10,000 | 100,000 | 1,000,000 |\n|---|---:|---:|---:|\n");
        for (const Line& line : lines) {
            // A set --only without growth in it stops the table after its head, and contains
            // matches any part of the text; the memory line below still runs.
            if (!only.isEmpty() && !only.contains(QStringLiteral("growth"))) {
                break;
            }
            QStringList cells;
            for (const std::int64_t n : sizes) {
                const Measurement m = line.run(n);
                // A cell reads like 12.3 ms (1.05 ×; note).
                cells << QStringLiteral("%1 (%2 ×%3)")
                             .arg(ms(m.program))
                             .arg(m.program / m.baseline, 0, 'f', 2)
                             .arg(m.note.isEmpty() ? QString() : QStringLiteral("; ") + m.note);
                say(QStringLiteral("growth %1 @%2: %3").arg(line.name).arg(n).arg(cells.back()));
            }
            std::printf("| %s | %s |\n", qPrintable(line.name),
                        qPrintable(cells.join(QStringLiteral(" | "))));
            std::fflush(stdout);
        }
        QStringList memory;
        for (const std::int64_t n : sizes) {
            QString note;
            const std::optional<double> mib = peakMemory(data, n, note);
            memory << (mib ? QStringLiteral("%1 MiB (%2)").arg(*mib, 0, 'f', 1).arg(note)
                           : QStringLiteral("failed"));
        }
        std::printf("| peak memory, top groups and children open | %s |\n",
                    qPrintable(memory.join(QStringLiteral(" | "))));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Called before QApplication, as the program's own main does.
    configureDatabaseLibrary();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Offscreen unless a platform is already set, so the bench needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    try {
        // The two child modes, started by previewMemory and peakMemory with this same executable,
        // run only their own work.
        if (arguments.value(1) == QStringLiteral("--preview-memory")) {
            return previewMemoryChild(arguments.value(2));
        }
        if (arguments.value(1) == QStringLiteral("--peak-memory")) {
            return peakMemoryChild(arguments.value(2), arguments.value(3).toLongLong());
        }
        return runAll(arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "regalwart_bench: %s\n", error.what());
        return 1;
    }
}
