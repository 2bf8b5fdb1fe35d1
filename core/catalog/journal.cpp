/*
 * Writes and reads the journal. A JournalWriter records one action: its first entry is the head,
 * and every later entry from the same writer carries the head's id as action_id. storedEntry reads
 * rows back in the column order of kReadColumns. Column changes and removed rows are stored as
 * hand-built JSON with integer columns unquoted, and lists of imported row ids as sorted ranges.
 * Commit tallies let other copies notice writes: a commit counter on SQLite, and on PostgreSQL the
 * artikel tuple counts taken from the server's statistics. Undo checks and the list of unfinished
 * imports read the head entries back.
 */
#include "core/catalog/journal.h"

#include "core/catalog/bulk_update.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"
#include "core/text/display.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcessEnvironment>
#include <QSysInfo>

#include <algorithm>
#include <memory>

namespace {

// The order must match both values() and the 13 placeholders of every INSERT.
const QString kEntryColumns = QStringLiteral(
    "workstation, kind, action_id, reverses, article_id, article_name, quantity, stock_after, "
    "changes, old_row, file_name, row_ids, finished");

// storedEntry reads these columns by position, 0 to 11, in exactly this order.
const char* const kReadColumns[] = {"id",           "kind",      "reverses",    "article_id",
                                    "article_name", "quantity",  "stock_after", "changes",
                                    "old_row",      "file_name", "row_ids",     "finished"};

QVariant optionalInteger(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant();
}

// Empty text is stored as NULL; it reads back as an empty string, because the null value's
// toString() is empty.
QVariant optionalText(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void appendJsonString(QString& to, QStringView text) {
    to += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            to += QStringLiteral("\\\"");
            break;
        case u'\\':
            to += QStringLiteral("\\\\");
            break;
        case u'\n':
            to += QStringLiteral("\\n");
            break;
        case u'\r':
            to += QStringLiteral("\\r");
            break;
        case u'\t':
            to += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20) {
                to += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QChar(u'0'));
            } else {
                to += c;
            }
        }
    }
    to += u'"';
}

// Integer columns are written unquoted, so their stored text must be a plain number for the JSON
// to parse back.
void appendJsonValue(QString& to, QStringView column, const StoredValue& value) {
    if (!value) {
        to += QStringLiteral("null");
    } else if (isIntegerColumn(column)) {
        to += *value;
    } else {
        appendJsonString(to, *value);
    }
}

// JSON null or a missing element gives no value; numbers come back as integer text, so integer
// columns round-trip as text.
StoredValue fromJson(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) {
        return std::nullopt;
    }
    if (value.isDouble()) {
        return QString::number(qint64(value.toDouble()));
    }
    return value.toString();
}

// Invalid JSON gives a null document, whose object() or array() is empty, so the readers below
// then return empty lists.
QJsonDocument parsed(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8());
}

} // namespace

// The prefix qualifies each column, for example "j." when the journal is joined under that alias.
QString storedEntryColumns(const QString& prefix) {
    QStringList columns;
    for (const char* column : kReadColumns) {
        columns << prefix + QLatin1StringView(column);
    }
    return columns.join(QStringLiteral(", "));
}

// first is the position in fullRow where the entry's columns begin. An unknown kind key reads as
// Changed. finished stays unset for NULL, and any non-zero value, including 2, reads as true.
StoredEntry storedEntry(const QVariantList& fullRow, qsizetype first) {
    const QVariantList row = fullRow.mid(first);
    StoredEntry entry;
    entry.id = row.at(0).toLongLong();
    entry.kind = journalKindFromKey(row.at(1).toString()).value_or(JournalKind::Changed);
    const auto integer = [&](int column) -> std::optional<qint64> {
        if (isNullValue(row.at(column))) {
            return std::nullopt;
        }
        return row.at(column).toLongLong();
    };
    entry.reverses = integer(2);
    entry.values.articleId = integer(3);
    entry.values.articleName = row.at(4).toString();
    entry.values.quantity = integer(5);
    entry.values.stockAfter = integer(6);
    entry.values.changes = row.at(7).toString();
    entry.values.oldRow = row.at(8).toString();
    entry.values.fileName = row.at(9).toString();
    entry.values.rowIds = row.at(10).toString();
    if (const std::optional<qint64> finished = integer(11)) {
        entry.values.finished = *finished != 0;
    }
    return entry;
}

// An empty key comes back for a kind that is not in JournalKinds.
QString journalKindKey(JournalKind kind) {
    for (const JournalKindName& name : JournalKinds) {
        if (name.kind == kind) {
            return QString::fromLatin1(name.key);
        }
    }
    return {};
}

// The export keeps the German source text; the display translates it in the "History" context.
QString historyText(const char* german, TextUse use) {
    return use == TextUse::File ? QString::fromUtf8(german)
                                : QCoreApplication::translate("History", german);
}

QString journalKindCaption(JournalKind kind, TextUse use) {
    for (const JournalKindName& name : JournalKinds) {
        if (name.kind == kind) {
            return historyText(name.caption, use);
        }
    }
    return {};
}

std::optional<JournalKind> journalKindFromKey(const QString& key) {
    for (const JournalKindName& name : JournalKinds) {
        if (key == QLatin1StringView(name.key)) {
            return name.kind;
        }
    }
    return std::nullopt;
}

// Computed once per process: the first non-empty of USER, LOGNAME and USERNAME, else the home
// directory's name, followed by '@' and the host name.
QString defaultWorkstation() {
    static const QString workstation = [] {
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString user;
        for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
            if (user.isEmpty()) {
                user = environment.value(QString::fromLatin1(name));
            }
        }
        if (user.isEmpty()) {
            user = QDir::home().dirName();
        }
        return user + u'@' + QSysInfo::machineHostName();
    }();
    return workstation;
}

// The workstation is cleared first and set again only once the journal table exists. JournalWriter
// is active only with a non-empty workstation, so a failure leaves journaling off and returns the
// message to show. Failures with the tally and read_files tables are ignored. An empty return
// means the journal is on.
QString openJournal(Database& db, const QString& workstation) {
    db.setJournalWorkstation(QString());
    try {
        db.createMissingTable(QStringLiteral("journal"));
    } catch (const DatabaseError& error) {
        return QCoreApplication::translate(
                   "Journal", "Ohne Verlauf: die Tabelle „journal“ konnte nicht angelegt werden "
                              "(%1). Änderungen werden nicht aufgezeichnet und können nicht "
                              "rückgängig gemacht werden.")
            .arg(error.messageWithoutNote());
    }
    // Without the tally, the check for other copies' changes reads every commit as undescribed
    // (SQLite) or cannot tell others' writes without journal at all (PostgreSQL).
    try {
        db.createMissingTable(QStringLiteral("journal_tally"));
        if (db.engine() == Database::Engine::PostgreSQL) {
            watchTupleTally(db);
        }
    } catch (const DatabaseError&) {
    }
    // The files taken in are remembered beside it; without that table nothing is asked.
    try {
        db.createMissingTable(QStringLiteral("read_files"));
    } catch (const DatabaseError&) {
    }
    db.setJournalWorkstation(workstation);
    return {};
}

// These columns are written as JSON numbers and bound as integers; every other column is treated
// as text.
bool isIntegerColumn(QStringView column) {
    return column == u"id" || column == u"bestand" || column == u"minimum";
}

// It returns the entry from kArticleColumns, not name, so the pointer outlives the argument;
// nullptr for an unknown column.
const char* articleColumn(QStringView name) {
    for (const char* column : kArticleColumns) {
        if (name == QLatin1StringView(column)) {
            return column;
        }
    }
    return nullptr;
}

// Editable fields come first, then a fixed list. "preise" plus one character gives "Preise" with
// that character, so preise2 gives "Preise 2"; any other column shows its own name.
QString journalColumnCaption(QStringView column, TextUse use) {
    for (const EditableField& field : EditableFields) {
        if (column == QLatin1StringView(field.column)) {
            return historyText(field.caption, use);
        }
    }
    if (column == u"datenblatt") {
        return historyText(QT_TRANSLATE_NOOP("History", "Datenblatt"), use);
    }
    if (column == u"gruppe6") {
        return historyText(QT_TRANSLATE_NOOP("History", "Gruppe 7"), use);
    }
    if (column == u"id") {
        return historyText(QT_TRANSLATE_NOOP("History", "ID"), use);
    }
    if (column == u"symbol") {
        return historyText(QT_TRANSLATE_NOOP("History", "KiCad-Symbol"), use);
    }
    if (column.startsWith(u"preise") && column.size() == 7) {
        return historyText(QT_TRANSLATE_NOOP("History", "Preise %1"), use).arg(column.back());
    }
    if (column == u"footprints") {
        return historyText(QT_TRANSLATE_NOOP("History", "Footprints"), use);
    }
    return column.toString();
}

StoredValue storedValue(const QVariant& value) {
    if (isNullValue(value)) {
        return std::nullopt;
    }
    return value.toString();
}

// NULL binds as a null QVariant; integer columns bind their text as a number.
QVariant boundValue(const char* column, const StoredValue& value) {
    if (!value) {
        return QVariant();
    }
    if (isIntegerColumn(QString::fromLatin1(column))) {
        return value->toLongLong();
    }
    return textValue(*value);
}

// A change is hidden when before equals after, or when both sides are NULL or empty. For group
// columns, the terminator also counts as blank, so gruppe3 going from NULL to the terminator is
// hidden too.
bool isVisibleChange(const ColumnChange& change) {
    const auto blank = [&](const StoredValue& value) {
        return !value || value->isEmpty() ||
               (change.column.startsWith(u"gruppe") && *value == QString::fromUtf16(kTerminator));
    };
    if (change.before == change.after) {
        return false;
    }
    const bool group = change.column.startsWith(u"gruppe");
    const bool bothEmpty =
        (!change.before || change.before->isEmpty()) && (!change.after || change.after->isEmpty());
    return !(bothEmpty || (group && blank(change.before) && blank(change.after)));
}

// The result looks like {"bestand":[5,7],"lagerort":["Fach 2",null]}, with one [before,after] pair
// per column.
QString changesJson(const QList<ColumnChange>& changes) {
    QString json = QStringLiteral("{");
    for (const ColumnChange& change : changes) {
        // Every pair but the first gets a leading comma; a size above 1 means something follows
        // the opening brace.
        if (json.size() > 1) {
            json += u',';
        }
        appendJsonString(json, change.column);
        json += QStringLiteral(":[");
        appendJsonValue(json, change.column, change.before);
        json += u',';
        appendJsonValue(json, change.column, change.after);
        json += u']';
    }
    return json + u'}';
}

// The columns come back in QJsonObject's key order, not the order they were written; a missing
// pair element reads as no value.
QList<ColumnChange> changesFromJson(const QString& json) {
    QList<ColumnChange> changes;
    const QJsonObject object = parsed(json).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonArray pair = it.value().toArray();
        changes.append({it.key(), fromJson(pair.at(0)), fromJson(pair.at(1))});
    }
    return changes;
}

QString rowJson(const QList<std::pair<QString, StoredValue>>& row) {
    QString json = QStringLiteral("{");
    for (const auto& [column, value] : row) {
        if (json.size() > 1) {
            json += u',';
        }
        appendJsonString(json, column);
        json += u':';
        appendJsonValue(json, column, value);
    }
    return json + u'}';
}

// The keys come back sorted, which the group-path rebuild in the history relies on.
QList<std::pair<QString, StoredValue>> rowFromJson(const QString& json) {
    QList<std::pair<QString, StoredValue>> row;
    const QJsonObject object = parsed(json).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        row.append({it.key(), fromJson(it.value())});
    }
    return row;
}

// The ids are sorted, and consecutive or duplicate ids merge into one range: [7,3,4,5,5,9] gives
// [[3,5],[9,9]], and no ids give "[]".
QString idRangesJson(const std::vector<qint64>& ids) {
    std::vector<qint64> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    QString json = QStringLiteral("[");
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] <= sorted[j] + 1) {
            ++j;
        }
        if (json.size() > 1) {
            json += u',';
        }
        json += QStringLiteral("[%1,%2]").arg(sorted[i]).arg(sorted[j]);
        i = j + 1;
    }
    return json + u']';
}

// Each range holds its first and last id, both included, so callers count last - first + 1 rows
// per range.
std::vector<std::pair<qint64, qint64>> idRangesFromJson(const QString& json) {
    std::vector<std::pair<qint64, qint64>> ranges;
    for (const QJsonValue range : parsed(json).array()) {
        const QJsonArray pair = range.toArray();
        ranges.emplace_back(qint64(pair.at(0).toDouble()), qint64(pair.at(1).toDouble()));
    }
    return ranges;
}

// Whether the writer records anything is fixed here, from the workstation set at construction; the
// kind is kept as its key.
JournalWriter::JournalWriter(Database& db, JournalKind kind, std::optional<qint64> reverses)
    : db_(db), kind_(journalKindKey(kind)), reverses_(reverses),
      active_(!db.journalWorkstation().isEmpty()) {}

// The 13 values follow kEntryColumns. action_id is head_, which is still unset while the head
// itself is inserted, so the head row gets NULL; finished is stored as 1, 0 or NULL.
QVariantList JournalWriter::values(const JournalEntry& entry, const QString& kind) const {
    return {
        db_.journalWorkstation(),
        kind,
        optionalInteger(head_),
        optionalInteger(reverses_),
        optionalInteger(entry.articleId),
        optionalText(entry.articleName),
        optionalInteger(entry.quantity),
        optionalInteger(entry.stockAfter),
        optionalText(entry.changes),
        optionalText(entry.oldRow),
        optionalText(entry.fileName),
        optionalText(entry.rowIds),
        entry.finished ? QVariant(qint64(*entry.finished ? 1 : 0)) : QVariant(),
    };
}

qint64 JournalWriter::add(const JournalEntry& entry) {
    return add(entry, kind_);
}

qint64 JournalWriter::add(const JournalEntry& entry, JournalKind kind) {
    return add(entry, journalKindKey(kind));
}

// The first call inserts the head and returns its id; each later call inserts a follower and
// returns 0, as does an inactive writer. The announcement and the commit tally happen once per
// action, with the head.
qint64 JournalWriter::add(const JournalEntry& entry, const QString& kind) {
    if (!active_) {
        return 0;
    }
    static const QString sql =
        QStringLiteral("INSERT INTO journal (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kEntryColumns);
    if (head_) {
        db_.execute(sql, values(entry, kind));
        return 0;
    }
    head_ = db_.insertReturningId(sql, values(entry, kind));
    db_.announceJournalWrite();
    tallyCommit(db_);
    return *head_;
}

// The head is inserted on its own first, so that its id is known as action_id for the rest. The
// rest go in multi-row INSERTs; for example, 250 entries without a head give 1, then 100, 100 and
// 49.
void JournalWriter::addAll(const std::vector<JournalEntry>& entries) {
    if (!active_ || entries.empty()) {
        return;
    }
    std::size_t next = 0;
    if (!head_) {
        add(entries.front());
        next = 1;
    }
    // Rows per statement: far below the engines' limits on bound values, and one statement text
    // for every full chunk, which the engine keeps prepared.
    constexpr std::size_t kRowsPerStatement = 100;
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    while (next < entries.size()) {
        const std::size_t count = std::min(kRowsPerStatement, entries.size() - next);
        QStringList rows;
        rows.fill(row, qsizetype(count));
        QVariantList bound;
        // 13 values per row, one per placeholder.
        bound.reserve(qsizetype(count) * 13);
        for (std::size_t i = next; i < next + count; ++i) {
            bound += values(entries[i], kind_);
        }
        db_.execute(QStringLiteral("INSERT INTO journal (%1) VALUES %2")
                        .arg(kEntryColumns, rows.join(u',')),
                    bound);
        next += count;
    }
}

// select must yield article_id, article_name and changes columns. The four leading placeholders
// are filled by selectedValues, and the casts give the engine the types of these bound parameters.
QString JournalWriter::selectedInsert(const QString& select) const {
    return QStringLiteral(
               "INSERT INTO journal (workstation, kind, action_id, reverses, article_id, "
               "article_name, changes) SELECT CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS BIGINT), "
               "CAST(? AS BIGINT), article_id, article_name, changes FROM (%1) AS selected")
        .arg(select);
}

// The writer's four values come first, then the caller's values for the placeholders inside
// select.
QVariantList JournalWriter::selectedValues(const QVariantList& values) const {
    return QVariantList{db_.journalWorkstation(), kind_, optionalInteger(head_),
                        optionalInteger(reverses_)} +
           values;
}

// It inserts only the select's first row, as the head, and returns that row's article_id. It
// returns nothing when the writer is inactive, already has a head, or the select yields no row; in
// the last case head_ stays unset.
std::optional<qint64> JournalWriter::addSelectedHead(const QString& select,
                                                     const QVariantList& values) {
    if (!active_ || head_) {
        return std::nullopt;
    }
    // Any first row: the engine stops at it.
    std::optional<qint64> article;
    db_.forEachRow(selectedInsert(select) + QStringLiteral(" LIMIT 1 RETURNING id, article_id"),
                   selectedValues(values), [&](const RowView& row) {
                       head_ = row.integer(0);
                       article = row.integer(1);
                   });
    if (head_) {
        db_.announceJournalWrite();
        tallyCommit(db_);
    }
    return article;
}

// Without a head, the first selected row becomes the head, and its article is then left out of the
// bulk insert. The remaining rows are inserted in article_id order.
void JournalWriter::addSelected(const QString& select, const QVariantList& values) {
    if (!active_) {
        return;
    }
    QString sql = selectedInsert(select);
    QVariantList bound;
    if (head_) {
        bound = selectedValues(values);
    } else {
        const std::optional<qint64> headArticle = addSelectedHead(select, values);
        if (!headArticle) {
            return;
        }
        bound = selectedValues(values) + QVariantList{*headArticle};
        // The condition applies to the wrapped select's output, because selectedInsert ends with
        // "AS selected".
        sql += QStringLiteral(" WHERE article_id <> ?");
    }
    db_.execute(sql + QStringLiteral(" ORDER BY article_id"), bound);
}

// Replaces the import entry's id ranges and its finished flag, stored as 1 or 0, and announces the
// write.
void updateImportEntry(Database& db, qint64 entry, const QString& rowIds, bool finished) {
    db.execute(QStringLiteral("UPDATE journal SET row_ids = ?, finished = ? WHERE id = ?"),
               {rowIds, qint64(finished ? 1 : 0), entry});
    db.announceJournalWrite();
}

// SQLite only, and only on the first call in a transaction and when the table exists: it adds one
// to the counter in row 1, creating the row on the first commit.
void tallyCommit(Database& db) {
    if (db.engine() != Database::Engine::SQLite || !db.firstCallInTransaction() ||
        !db.hasTable(QStringLiteral("journal_tally"))) {
        return;
    }
    db.execute(QStringLiteral("INSERT INTO journal_tally (id, commits) VALUES (1, 1) "
                              "ON CONFLICT (id) DO UPDATE SET commits = commits + 1"));
}

namespace {

// The rows of artikel this connection's transactions wrote so far, in the server's count.
const QString kOwnTuples = QStringLiteral(
    "SELECT coalesce(pg_stat_get_xact_tuples_inserted(r) + pg_stat_get_xact_tuples_updated(r) + "
    "pg_stat_get_xact_tuples_deleted(r), 0) FROM to_regclass('artikel') r");

} // namespace

// Without INSERT and UPDATE rights on journal_tally, the transaction watchers are cleared.
void watchTupleTally(Database& db) {
    // The tally is written as the last statement before the commit: a transaction waiting for its
    // row holds nothing another one still needs. Where it cannot be written, nothing is counted
    // (the others then read everything again when this copy wrote), rather than a write failing.
    if (!db.select(QStringLiteral("SELECT has_table_privilege('journal_tally', 'INSERT') AND "
                                  "has_table_privilege('journal_tally', 'UPDATE')"))
             .rows.value(0)
             .value(0)
             .toBool()) {
        db.watchTransactions(nullptr, nullptr);
        return;
    }
    // The server's count for the connection also holds what its earlier transactions wrote
    // until it sends them on: what one transaction wrote is the difference across it.
    auto before = std::make_shared<qint64>(0);
    db.watchTransactions(
        [before](Database& open) {
            *before = open.select(kOwnTuples).rows.value(0).value(0).toLongLong();
        },
        [before](Database& open) {
            const qint64 written =
                open.select(kOwnTuples).rows.value(0).value(0).toLongLong() - *before;
            if (written > 0) {
                open.execute(QStringLiteral("INSERT INTO journal_tally (id, tuples) VALUES (1, ?) "
                                            "ON CONFLICT (id) DO UPDATE SET tuples = "
                                            "journal_tally.tuples + excluded.tuples"),
                             {written});
            }
        });
}

// Returns the server's total of artikel tuples written and the tuples recorded in the tally. It
// returns nothing on SQLite, without the table, on a failed read, or when no row comes back.
std::optional<std::pair<qint64, qint64>> tupleTally(const Database& db) {
    if (db.engine() != Database::Engine::PostgreSQL ||
        !db.hasTable(QStringLiteral("journal_tally"))) {
        return std::nullopt;
    }
    QueryResult result;
    try {
        result = db.select(QStringLiteral(
            "SELECT coalesce(pg_stat_get_tuples_inserted(r) + pg_stat_get_tuples_updated(r) + "
            "pg_stat_get_tuples_deleted(r), 0), coalesce((SELECT tuples FROM journal_tally WHERE "
            "id = 1), 0) FROM to_regclass('artikel') r"));
    } catch (const DatabaseError&) {
        // A table the user may not read: this signal is missing, as without the table.
        return std::nullopt;
    }
    if (result.rows.isEmpty()) {
        return std::nullopt;
    }
    return std::pair{result.rows.front().value(0).toLongLong(),
                     result.rows.front().value(1).toLongLong()};
}

void removeJournalEntry(Database& db, qint64 entry) {
    db.execute(QStringLiteral("DELETE FROM journal WHERE id = ?"), {entry});
}

// Throws when an entry already reverses head, or when a backup was restored after it.
void refuseReversedAction(const Database& db, qint64 head) {
    if (!db.select(QStringLiteral("SELECT 1 FROM journal WHERE reverses = ? LIMIT 1"), {head})
             .rows.isEmpty()) {
        throw AppError(QCoreApplication::translate(
            "Journal", "Diese Änderung wurde bereits rückgängig gemacht."));
    }
    if (const std::optional<QString> refusal = restoredAfter(db, head)) {
        throw AppError(*refusal);
    }
}

// Looks for the earliest restore head after head and describes it with its local date, its time
// and the backup's file name; it returns nothing when there is none.
std::optional<QString> restoredAfter(const Database& db, qint64 head) {
    const QueryResult rows =
        db.select(QStringLiteral("SELECT happened_at, file_name FROM journal WHERE id > ? AND "
                                 "kind = ? AND action_id IS NULL ORDER BY id LIMIT 1"),
                  {head, journalKindKey(JournalKind::Restored)});
    if (rows.rows.isEmpty()) {
        return std::nullopt;
    }
    const QVariant at = rows.rows.front().at(0);
    const QDateTime moment = (at.typeId() == QMetaType::QDateTime
                                  ? at.toDateTime()
                                  : QDateTime::fromString(at.toString(), Qt::ISODateWithMs))
                                 .toLocalTime();
    return QCoreApplication::translate(
               "Journal", "Danach wurde am %1 um %2 die Sicherung „%3“ wiederhergestellt. "
                          "Was vorher geändert wurde, kann nicht mehr rückgängig gemacht werden.")
        .arg(displayDate(moment.date()),
             displayLocale().toString(moment.time(), QLocale::ShortFormat),
             QFileInfo(rows.rows.front().at(1).toString()).fileName());
}

// Only an entry still marked 0 changes, so entries marked 1 or 2 keep their value.
void keepUnfinishedImport(Database& db, qint64 entry) {
    // 2: cut off, and kept so; no longer listed as unfinished.
    db.execute(QStringLiteral("UPDATE journal SET finished = 2 WHERE id = ? AND finished = 0"),
               {entry});
}

// Lists this workstation's import heads still marked unfinished and not yet reversed, newest
// first, each with its row count summed from its ranges. The list is empty while journaling is
// off.
QList<UnfinishedImport> unfinishedImports(const Database& db) {
    QList<UnfinishedImport> imports;
    if (db.journalWorkstation().isEmpty()) {
        return imports;
    }
    const QueryResult rows = db.select(
        QStringLiteral("SELECT id, file_name, row_ids FROM journal j WHERE workstation = ? AND "
                       "action_id IS NULL AND kind = ? AND finished = 0 AND NOT EXISTS "
                       "(SELECT 1 FROM journal u WHERE u.reverses = j.id) ORDER BY id DESC"),
        {db.journalWorkstation(), journalKindKey(JournalKind::Imported)});
    for (const QVariantList& row : rows.rows) {
        qint64 count = 0;
        for (const auto& [first, last] : idRangesFromJson(row.at(2).toString())) {
            count += last - first + 1;
        }
        imports.append({row.at(0).toLongLong(), row.at(1).toString(), count});
    }
    return imports;
}

// The head and every entry of its action, sorted by id.
QList<StoredEntry> actionEntries(const Database& db, qint64 head) {
    QList<StoredEntry> entries;
    for (const QVariantList& row :
         db.select(QStringLiteral("SELECT %1 FROM journal WHERE id = ? UNION ALL SELECT %1 FROM "
                                  "journal WHERE action_id = ? ORDER BY 1")
                       .arg(storedEntryColumns()),
                   {head, head})
             .rows) {
        entries.append(storedEntry(row));
    }
    return entries;
}
