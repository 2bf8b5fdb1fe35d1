#include "core/kicad/database_library.h"

#include "core/catalog/kicad_parts.h"
#include "core/store/errors.h"
#include "core/store/file_output.h"

#include "core/store/article_columns.h"
#include "core/store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace {

// The data file's columns, each with the size its VARCHAR declares. A declared TEXT would make
// the SQLite ODBC driver report SQL_LONGVARCHAR, which KiCad does not read, and so does a VARCHAR
// longer than 255; SQLite keeps a longer text all the same.
struct KicadColumn {
    const char* name;
    int size;
};
inline constexpr std::array<KicadColumn, 12> kKicadColumns = {{
    {kKicadKeyColumn, 16},
    {"Symbols", 255},
    {"Footprints", 255},
    {"Value", 255},
    {"Description", 255},
    {"Datasheet", 255},
    {"Bauform", 255},
    {"Lagerort", 255},
    {"Bestand", 20},
    {"Bestellnummer 1", 255},
    {"Bestellnummer 2", 255},
    {"Bestellnummer 3", 255},
}};
constexpr int kFirstOrderNumberColumn = 9;

QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString dataFilePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kKicadDataFileName));
}

// One connection to the data file, closed with the object.
class DataFile {
public:
    explicit DataFile(const QString& path, bool create) : path_(path) {
        // URI names allowed: the inventory is attached read-only by one.
        const int flags =
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | (create ? SQLITE_OPEN_CREATE : 0);
        sqlite3* handle = nullptr;
        const int rc =
            sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
        db_.reset(handle);
        if (rc != SQLITE_OK) {
            fail(QCoreApplication::translate("KicadDatabaseLibrary", "kann nicht geöffnet werden"));
        }
        // KiCad may be reading while a change is written.
        sqlite3_busy_timeout(db_.get(), 5'000);
        // In WAL mode a reader neither waits for a change nor holds one off, and sees each
        // commit whole; a commit needs no sync of its own. The file is a copy that the set-up
        // writes anew: a commit lost with the power costs nothing.
        execute(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"));
        // The update after a change opens the file, commits and closes it again: a checkpoint
        // at every close would sync the file each time. The log is taken into the file when it
        // has grown (SQLite's automatic checkpoint) and by the next set-up.
        if (!create) {
            sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
    }

    void execute(const QString& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            const QString text = QString::fromUtf8(message);
            sqlite3_free(message);
            fail(text);
        }
    }

    // A statement run once per set of bound texts.
    class Statement {
    public:
        Statement(DataFile& file, const QString& sql) : file_(file) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(file.db_.get(), sql.toUtf8().constData(), -1, &statement,
                                   nullptr) != SQLITE_OK) {
                file.fail(QString::fromUtf8(sqlite3_errmsg(file.db_.get())));
            }
            statement_.reset(statement);
        }
        void run(const QStringList& texts) {
            sqlite3_reset(statement_.get());
            for (int i = 0; i < texts.size(); ++i) {
                const QByteArray utf8 = texts.at(i).toUtf8();
                sqlite3_bind_text(statement_.get(), i + 1, utf8.constData(), int(utf8.size()),
                                  SQLITE_TRANSIENT);
            }
            if (sqlite3_step(statement_.get()) != SQLITE_DONE) {
                file_.fail(QString::fromUtf8(sqlite3_errmsg(file_.db_.get())));
            }
        }

    private:
        struct Finalize {
            void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
        };
        DataFile& file_;
        std::unique_ptr<sqlite3_stmt, Finalize> statement_;
    };

    QStringList tables() {
        QStringList names;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_.get(),
                           "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                           &statement, nullptr);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            names << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return names;
    }

    sqlite3* handle() const { return db_.get(); }

    // Ends an open transaction: rolled back, unless it was committed.
    void rollbackQuietly() { sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

    [[noreturn]] void fail(const QString& reason) {
        throw FileError(fileWriteFailure(path_, reason));
    }

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    QString path_;
    std::unique_ptr<sqlite3, Close> db_;
};

// An open transaction on the data file, rolled back unless committed.
class DataTransaction {
public:
    explicit DataTransaction(DataFile& file) : file_(file) {
        file_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~DataTransaction() {
        if (open_) {
            file_.rollbackQuietly();
        }
    }
    DataTransaction(const DataTransaction&) = delete;
    DataTransaction& operator=(const DataTransaction&) = delete;
    void commit() {
        file_.execute(QStringLiteral("COMMIT"));
        open_ = false;
    }

private:
    DataFile& file_;
    bool open_ = true;
};

QString createTableSql(const QString& table) {
    QStringList columns;
    for (const KicadColumn& column : kKicadColumns) {
        columns << QStringLiteral("%1 VARCHAR(%2)")
                       .arg(quotedName(QString::fromLatin1(column.name)))
                       .arg(column.size);
    }
    columns.front() += QStringLiteral(" PRIMARY KEY NOT NULL");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(quotedName(table), columns.join(QStringLiteral(", ")));
}

QString insertSql(const QString& table) {
    QStringList names;
    QStringList marks;
    for (const KicadColumn& column : kKicadColumns) {
        names << quotedName(QString::fromLatin1(column.name));
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QStringList rowTexts(const KicadArticle& article) {
    QStringList texts{QString::number(article.id),
                      article.assignment.symbol,
                      article.assignment.footprintText(),
                      article.name,
                      article.description,
                      article.datasheet,
                      article.package,
                      article.place,
                      QString::number(article.stock)};
    for (const QString& number : article.orderNumbers) {
        texts << number;
    }
    return texts;
}

QJsonObject fieldOf(const QString& column, const QString& name, bool onAdd, bool inChooser,
                    bool showName) {
    return {{QStringLiteral("column"), column},
            {QStringLiteral("name"), name},
            {QStringLiteral("visible_on_add"), onAdd},
            {QStringLiteral("visible_in_chooser"), inChooser},
            {QStringLiteral("show_name"), showName},
            {QStringLiteral("inherit_properties"), true}};
}

QByteArray dblText(const QStringList& tables, const std::array<QString, 3>& suppliers) {
    QJsonArray libraries;
    for (const QString& table : tables) {
        const QString key = QString::fromLatin1(kKicadKeyColumn);
        QJsonArray fields{
            fieldOf(QStringLiteral("Value"), QStringLiteral("Value"), true, true, false),
            fieldOf(QStringLiteral("Datasheet"), QStringLiteral("Datasheet"), false, false, false),
            // The key copied into the placed symbol is what brings the article back from a
            // schematic or a BOM.
            fieldOf(key, key, false, false, false),
            fieldOf(QStringLiteral("Bauform"), QStringLiteral("Bauform"), false, true, true),
            fieldOf(QStringLiteral("Lagerort"), QStringLiteral("Lagerort"), false, true, true),
            fieldOf(QStringLiteral("Bestand"), QStringLiteral("Bestand"), false, true, true),
        };
        for (int i = 0; i < 3; ++i) {
            const QString column =
                QString::fromLatin1(kKicadColumns[size_t(kFirstOrderNumberColumn + i)].name);
            const QString supplier = suppliers[size_t(i)].trimmed();
            fields.append(
                fieldOf(column, supplier.isEmpty() ? column : supplier, false, true, true));
        }
        libraries.append(QJsonObject{
            {QStringLiteral("name"), table},
            {QStringLiteral("table"), table},
            {QStringLiteral("key"), key},
            {QStringLiteral("symbols"), QStringLiteral("Symbols")},
            {QStringLiteral("footprints"), QStringLiteral("Footprints")},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("properties"),
             QJsonObject{{QStringLiteral("description"), QStringLiteral("Description")}}},
        });
    }
    const QJsonObject dbl{
        {QStringLiteral("meta"), QJsonObject{{QStringLiteral("version"), 0}}},
        {QStringLiteral("name"), QStringLiteral("Regalwart")},
        {QStringLiteral("description"), QStringLiteral("Die Artikel aus dem Lager von Regalwart")},
        {QStringLiteral("source"),
         QJsonObject{
             {QStringLiteral("type"), QStringLiteral("odbc")},
             {QStringLiteral("dsn"), QString()},
             {QStringLiteral("username"), QString()},
             {QStringLiteral("password"), QString()},
             {QStringLiteral("timeout_seconds"), 2},
             // ${CWD} is the folder of the .kicad_dbl: the two files can be moved together.
             {QStringLiteral("connection_string"),
              QStringLiteral("Driver=SQLite3;Database=${CWD}/") +
                  QString::fromLatin1(kKicadDataFileName)},
         }},
        {QStringLiteral("libraries"), libraries},
    };
    return QJsonDocument(dbl).toJson(QJsonDocument::Indented);
}

void writeDbl(const QString& folder, const QStringList& tables,
              const std::array<QString, 3>& suppliers) {
    writeWholeFile(QDir(folder).filePath(QString::fromLatin1(kKicadDblFileName)),
                   dblText(tables, suppliers));
}

// The tables of the library in the data file, by their names folded (SQLite compares names so).
QHash<QString, QString> libraryTables(DataFile& file) {
    QHash<QString, QString> tables;
    for (const QString& table : file.tables()) {
        if (!table.startsWith(QLatin1StringView("sqlite_"), Qt::CaseInsensitive)) {
            tables.insert(table.toCaseFolded(), table);
        }
    }
    return tables;
}

QStringList sortedTables(const QHash<QString, QString>& tables) {
    QStringList names = tables.values();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// A prepared statement on the data file, finalized with the object.
class Prepared {
public:
    Prepared(DataFile& file, const QString& sql) : file_(file) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(file.handle(), sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK) {
            file.fail(QString::fromUtf8(sqlite3_errmsg(file.handle())));
        }
        statement_.reset(statement);
    }
    sqlite3_stmt* get() const { return statement_.get(); }
    bool step() {
        const int rc = sqlite3_step(get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            file_.fail(QString::fromUtf8(sqlite3_errmsg(file_.handle())));
        }
        return rc == SQLITE_ROW;
    }
    void runAndReset() {
        step();
        sqlite3_reset(get());
        sqlite3_clear_bindings(get());
    }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    DataFile& file_;
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

constexpr char kInventorySchema[] = "kicad_inventory";

// Attaches the inventory file read-only to the data file's connection (outside a transaction);
// false when it cannot be, which leaves the write to the general path.
bool attachInventory(DataFile& file, const Database& db) {
    if (db.engine() != EngineKind::SQLite || db.path().isEmpty()) {
        return false;
    }
    const QByteArray uri =
        QUrl::fromLocalFile(QFileInfo(db.path()).absoluteFilePath()).toEncoded() + "?mode=ro";
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QByteArray("ATTACH ? AS ") + kInventorySchema;
    if (sqlite3_prepare_v2(file.handle(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_bind_text(statement, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
    const bool attached = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    if (!attached) {
        return false;
    }
    // The attached file must hold the articles, as the open database does.
    sqlite3_stmt* check = nullptr;
    const QByteArray probe = QByteArray("SELECT 1 FROM ") + kInventorySchema +
                             ".sqlite_master WHERE type = 'table' AND name = 'artikel'";
    const bool found =
        sqlite3_prepare_v2(file.handle(), probe.constData(), -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW;
    sqlite3_finalize(check);
    if (!found) {
        sqlite3_exec(file.handle(), (QByteArray("DETACH ") + kInventorySchema).constData(), nullptr,
                     nullptr, nullptr);
    }
    return found;
}

// The whole write with the inventory attached, inside the data file's transaction: one SELECT
// over the articles in id order and one prepared INSERT per table, the texts passed from the one
// to the other as SQLite holds them. Only each group path (few) passes through the program once,
// for its table and defaults. The rows are those of rowTexts, to the byte.
void writeFromAttachedInventory(DataFile& file, const Database& db, KicadLibraryReport& report,
                                QHash<QString, QString>& tables) {
    struct PathInfo {
        int table = 0;
        QByteArray symbol;
        QByteArray footprints;
    };
    struct Own {
        QByteArray symbol;
        QByteArray footprints;
    };
    const KicadGroupDefaults groups(db);
    QHash<qint32, Own> own;
    {
        const QHash<qint32, KicadAssignment> stored = kicadOwnAssignments(db);
        for (auto article = stored.cbegin(); article != stored.cend(); ++article) {
            own.insert(article.key(),
                       {article->symbol.toUtf8(), article->footprintText().toUtf8()});
        }
    }
    constexpr int kFirstGroup = 1;
    constexpr int kFirstText = kFirstGroup + kGroupLevels;
    const auto text = [](const char* column) {
        return QStringLiteral("coalesce(CAST(%1 AS TEXT), '')").arg(QLatin1StringView(column));
    };
    QStringList levels;
    for (int level = 0; level < kGroupLevels; ++level) {
        levels << QStringLiteral("gruppe%1").arg(level);
    }
    // id, the groups, then the columns after Symbols and Footprints in the data file's order.
    Prepared articles(
        file, QStringLiteral("SELECT id, %1, CAST(id AS TEXT), %2, %3, %4, %5, %6, "
                             "CAST(CAST(coalesce(bestand, 0) AS INTEGER) AS TEXT), %7, %8, %9 FROM "
                             "%10.artikel ORDER BY id")
                  .arg(levels.join(QStringLiteral(", ")), text("name"), text("beschreibung"),
                       text("datenblatt"), text("bauform"), text("lagerort"),
                       text("bestellnummer0"), text("bestellnummer1"), text("bestellnummer2"))
                  .arg(QString::fromLatin1(kInventorySchema)));
    std::vector<std::unique_ptr<Prepared>> inserts; // by table number
    QHash<QString, int> numbers;                    // by folded table name
    QHash<QByteArray, PathInfo> paths;              // by the group columns' types and bytes
    QByteArray key;
    while (articles.step()) {
        sqlite3_stmt* row = articles.get();
        key.clear();
        for (int level = 0; level < kGroupLevels; ++level) {
            const int column = kFirstGroup + level;
            key += char('0' + sqlite3_column_type(row, column));
            const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            key.append(bytes, sqlite3_column_bytes(row, column));
            key += '\x1f';
        }
        auto path = paths.constFind(key);
        if (path == paths.cend()) {
            QStringList columns;
            for (int level = 0; level < kGroupLevels; ++level) {
                columns << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(row, kFirstGroup + level)));
            }
            const QStringList groupPath = kicadGroupPath(columns);
            const QString table = kicadLibraryName(groupPath.value(0));
            const QString folded = table.toCaseFolded();
            auto number = numbers.constFind(folded);
            if (number == numbers.cend()) {
                file.execute(createTableSql(table));
                tables.insert(folded, table);
                number = numbers.insert(folded, int(inserts.size()));
                inserts.push_back(std::make_unique<Prepared>(file, insertSql(table)));
            }
            const KicadAssignment inherited = groups.applied({}, groupPath);
            path = paths.insert(
                key, {*number, inherited.symbol.toUtf8(), inherited.footprintText().toUtf8()});
        }
        const qint32 id = qint32(sqlite3_column_int64(row, 0));
        const auto mine = own.constFind(id);
        const QByteArray& symbol =
            mine != own.cend() && !mine->symbol.isEmpty() ? mine->symbol : path->symbol;
        if (symbol.isEmpty()) {
            ++report.withoutSymbol;
            continue;
        }
        const QByteArray& footprints =
            mine != own.cend() && !mine->footprints.isEmpty() ? mine->footprints : path->footprints;
        Prepared& insert = *inserts[size_t(path->table)];
        sqlite3_stmt* target = insert.get();
        sqlite3_bind_value(target, 1, sqlite3_column_value(row, kFirstText));
        sqlite3_bind_text(target, 2, symbol.constData(), int(symbol.size()), SQLITE_STATIC);
        sqlite3_bind_text(target, 3, footprints.constData(), int(footprints.size()), SQLITE_STATIC);
        for (int column = 3; column < int(kKicadColumns.size()); ++column) {
            sqlite3_bind_value(target, column + 1,
                               sqlite3_column_value(row, kFirstText + column - 2));
        }
        insert.runAndReset();
        ++report.written;
    }
}

} // namespace

QString kicadLibraryName(const QString& topGroup) {
    QString name;
    for (const QChar c : topGroup) {
        name += c == u'"' ? QChar(u'\'') : (c.category() == QChar::Other_Control ? QChar(u' ') : c);
    }
    name = name.trimmed();
    if (name.isEmpty()) {
        return QStringLiteral("Ohne Gruppe");
    }
    // SQLite keeps these names for itself.
    if (name.startsWith(QLatin1StringView("sqlite_"), Qt::CaseInsensitive)) {
        name.prepend(QStringLiteral("Gruppe "));
    }
    return name;
}

KicadLibraryReport writeKicadDatabaseLibrary(const Database& db, const QString& folder,
                                             const std::array<QString, 3>& suppliers) {
    KicadLibraryReport report;
    DataFile file(dataFilePath(folder), true);
    const bool attached = attachInventory(file, db);
    // The whole file is written in one transaction: with a cache that holds it, no page goes to
    // the log before the commit, and none twice. Readers still see the old state or the new one
    // whole; only a power cut during the write, which is not synced, may cost this copy, which
    // the set-up writes anew.
    file.execute(QStringLiteral("PRAGMA cache_size = -131072; PRAGMA synchronous = OFF"));
    DataTransaction transaction(file);
    for (const QString& table : libraryTables(file)) {
        file.execute(QStringLiteral("DROP TABLE ") + quotedName(table));
    }
    QHash<QString, QString> tables;
    if (attached) {
        writeFromAttachedInventory(file, db, report, tables);
        report.libraries = sortedTables(tables);
        writeDbl(folder, report.libraries, suppliers);
        transaction.commit();
        return report;
    }
    const std::vector<KicadArticle> articles = kicadArticles(db);
    QHash<QString, std::shared_ptr<DataFile::Statement>> inserts;
    // The table of each top group as spelled in the rows, worked out once.
    QHash<QString, std::pair<QString, QString>> tableOfGroup;
    for (const KicadArticle& article : articles) {
        auto named = tableOfGroup.constFind(article.topGroup);
        if (named == tableOfGroup.cend()) {
            const QString name = kicadLibraryName(article.topGroup);
            named = tableOfGroup.insert(article.topGroup, {name, name.toCaseFolded()});
        }
        const auto& [table, folded] = *named;
        if (!tables.contains(folded)) {
            file.execute(createTableSql(table));
            tables.insert(folded, table);
            inserts.insert(folded, std::make_shared<DataFile::Statement>(file, insertSql(table)));
        }
        if (article.assignment.symbol.isEmpty()) {
            ++report.withoutSymbol;
            continue;
        }
        inserts.value(folded)->run(rowTexts(article));
        ++report.written;
    }
    inserts.clear();
    report.libraries = sortedTables(tables);
    writeDbl(folder, report.libraries, suppliers);
    transaction.commit();
    return report;
}

void updateKicadDatabaseLibrary(const Database& db, const QString& folder,
                                const std::array<QString, 3>& suppliers,
                                const CatalogChange& change) {
    if (change.isEmpty()) {
        return;
    }
    const QString path = dataFilePath(folder);
    if (!QFileInfo::exists(path)) {
        throw FileError(fileWriteFailure(
            path, QCoreApplication::translate("KicadDatabaseLibrary", "die Datei fehlt")));
    }
    if (change.all) {
        writeKicadDatabaseLibrary(db, folder, suppliers);
        return;
    }
    const std::vector<KicadArticle> articles = kicadArticles(db, change.ids);
    DataFile file(path, false);
    DataTransaction transaction(file);
    QHash<QString, QString> tables = libraryTables(file);
    QJsonArray keys;
    for (const qint32 id : change.ids) {
        keys.append(QString::number(id));
    }
    const QString keyList = QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact));
    for (const QString& table : std::as_const(tables)) {
        DataFile::Statement remove(
            file, QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT value FROM json_each(?))")
                      .arg(quotedName(table), quotedName(QString::fromLatin1(kKicadKeyColumn))));
        remove.run({keyList});
    }
    bool newTable = false;
    for (const KicadArticle& article : articles) {
        if (article.assignment.symbol.isEmpty()) {
            continue;
        }
        const QString table = kicadLibraryName(article.topGroup);
        if (!tables.contains(table.toCaseFolded())) {
            file.execute(createTableSql(table));
            tables.insert(table.toCaseFolded(), table);
            newTable = true;
        }
        DataFile::Statement(file, insertSql(table)).run(rowTexts(article));
    }
    if (newTable) {
        writeDbl(folder, sortedTables(tables), suppliers);
    }
    transaction.commit();
}
