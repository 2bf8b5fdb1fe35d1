// Fuzz entry point for the CSV import run: the input is a file's content, imported with ';' and a
// fixed column mapping into a temporary database made from store/schema.sql.
#include "fuzz/fuzz_targets.h"

#include "core/catalog/catalog.h"
#include "core/import/csv_import.h"
#include "core/import/csv_preview.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/text/csv_line.h"
#include "core/text/text_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>

#ifndef REGALWART_SCHEMA
#error "REGALWART_SCHEMA must name store/schema.sql"
#endif

namespace {

constexpr QChar kDelimiter = u';';

// One database per process, created once; every run empties the table again.
class ImportDatabase {
public:
    ImportDatabase() {
        FUZZ_CHECK(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("artikel.mdb"));
        createFromSchema(path);
        ensureCoreApplication();
        db_.open(path);
        // Nothing here has to survive a power cut; without syncing, a run takes microseconds.
        db_.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    Database& db() { return db_; }

    bool inTransaction() const {
        const QVariant handle = db_.connection().driver()->handle();
        FUZZ_CHECK(qstrcmp(handle.typeName(), "sqlite3*") == 0);
        return sqlite3_get_autocommit(*static_cast<sqlite3* const*>(handle.constData())) == 0;
    }

    qsizetype rowCount() const {
        return db_.select(QStringLiteral("SELECT count(*) FROM artikel")).rows.at(0).at(0).toInt();
    }

    void clear() { db_.execute(QStringLiteral("DELETE FROM artikel")); }

private:
    static void createFromSchema(const QString& path) {
        QFile schemaFile(QStringLiteral(REGALWART_SCHEMA));
        FUZZ_CHECK(schemaFile.open(QIODevice::ReadOnly));
        const QByteArray schema = schemaFile.readAll();
        sqlite3* connection = nullptr;
        FUZZ_CHECK(sqlite3_open_v2(path.toUtf8().constData(), &connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr) == SQLITE_OK);
        const int status = sqlite3_exec(connection, schema.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(connection);
        FUZZ_CHECK(status == SQLITE_OK);
    }

    QTemporaryDir dir_;
    Database db_;
};

class CheckedProgress : public ImportProgress {
public:
    void lineStarting(int percent) override {
        FUZZ_CHECK(percent >= last_ && percent <= 100);
        last_ = percent;
    }

private:
    int last_ = 0;
};

// The rows the lines before line `end` give: those with at least two non-empty fields.
qsizetype rowLines(const QStringList& lines, qsizetype end) {
    return std::count_if(lines.begin(), lines.begin() + end, [](const QString& line) {
        const QStringList fields = SplitCsvLine(line, kDelimiter);
        return std::count_if(fields.begin(), fields.end(),
                             [](const QString& field) { return !field.isEmpty(); }) >= 2;
    });
}

// The n of a "Zeile <n>: " message, or 0.
qsizetype failedLine(const QString& message) {
    const QString prefix = QStringLiteral("Zeile ");
    const qsizetype colon = message.indexOf(u':');
    if (!message.startsWith(prefix) || colon <= prefix.size()) {
        return 0;
    }
    bool ok = false;
    const qsizetype line =
        QStringView(message).sliced(prefix.size(), colon - prefix.size()).toLongLong(&ok);
    return ok ? line : 0;
}

// The preview counts a record's fields without splitting it; it must agree with the split.
void checkPreviewShape(const QStringList& lines) {
    for (const QString& line : lines) {
        QStringList fields = SplitCsvLine(line, kDelimiter);
        const bool filled = std::any_of(fields.begin() + 1, fields.end(),
                                        [](const QString& f) { return !f.isEmpty(); });
        const CsvPreview preview({line}, kDelimiter);
        FUZZ_CHECK(preview.rowCount() == (filled ? 1 : 0));
        if (filled) {
            fields.removeLast();
            FUZZ_CHECK(preview.columnCount() == fields.size());
            FUZZ_CHECK(preview.fields(0) == fields);
        }
    }
}

} // namespace

int fuzzImport(const std::uint8_t* data, std::size_t size) {
    static ImportDatabase database;
    const QStringList lines = decodeTextLines(QByteArrayView(data, qsizetype(size)));
    const ImportSettings settings{kDelimiter,
                                  {QStringLiteral("name"), QStringLiteral("beschreibung"),
                                   QStringLiteral("bestand"), QStringLiteral("minimum")},
                                  QStringLiteral("Fuzz")};
    checkPreviewShape(lines);
    CheckedProgress progress;
    // The rows that must be there: all of them, or none when a line or the assignment fails.
    qsizetype expectedRows = 0;
    try {
        Catalog catalog(database.db());
        runImport(catalog, lines, settings, progress);
        expectedRows = rowLines(lines, lines.size());
    } catch (const DatabaseError&) {
        // A fresh temporary file takes every row the import writes.
        FUZZ_CHECK(false);
    } catch (const AppError& error) {
        // A number that is none or below 0 fails its line; only the missing column assignment
        // fails before the first line.
        const qsizetype line = failedLine(error.message());
        FUZZ_CHECK(line >= 0 && line <= lines.size());
        FUZZ_CHECK(line == 0 || error.message().endsWith(QStringLiteral("nichts importiert.")));
    }
    FUZZ_CHECK(!database.inTransaction());
    FUZZ_CHECK(database.rowCount() == expectedRows);
    database.clear();
    return 0;
}
