#include "core/import/csv_import.h"

#include "core/catalog/article_record.h"
#include "core/catalog/catalog.h"
#include "core/catalog/deletion.h"
#include "core/catalog/journal.h"
#include "core/catalog/prices.h"
#include "core/catalog/read_files.h"
#include "core/import/import_targets.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "core/store/transaction.h"
#include "core/text/csv_line.h"
#include "core/text/money.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr qint64 kBatchMilliseconds = 250;
constexpr unsigned long kPauseMilliseconds = 5;

constexpr std::size_t kTargetCount = ImportTargets.size();
// A line's column set is a bit mask over ImportTargets.
using ColumnSet = quint32;
static_assert(kTargetCount < sizeof(ColumnSet) * 8);

// The caption a count column goes by in messages ("Bestand", "Minimum"); empty for a text column.
QString countCaption(std::size_t target) {
    const std::string_view name = ImportTargets[target];
    if (name == "bestand") {
        return QCoreApplication::translate("CsvImport", "Bestand");
    }
    if (name == "minimum") {
        return QCoreApplication::translate("CsvImport", "Minimum");
    }
    return {};
}

// A count cell that fails: the message names the field ("Bestand: 'sechs' is not a valid integer
// value"), and the line's message puts "Zeile <n>, " in front of it.
class FieldError : public AppError {
public:
    using AppError::AppError;
};

// The value of a Bestand or Minimum cell: an empty one, as spreadsheet programs write an empty
// cell, is no value (NULL, as for a column that is not assigned); any other must be an integer
// from 0 up.
QVariant countValue(const QString& text, const QString& field) {
    if (text.trimmed().isEmpty()) {
        return {};
    }
    try {
        return toInt32AtLeast(text, 0, field);
    } catch (const ConversionError& error) {
        throw FieldError(field + QStringLiteral(": ") + error.message());
    } catch (const AppError& error) {
        // toInt32AtLeast names the field itself.
        throw FieldError(error.message());
    }
}

// The mapping's mark of the price column, beside the indexes into ImportTargets (and -1).
constexpr int kPriceColumn = int(kTargetCount);

// The targets of Bestellnummer 1 … 3, whose suppliers are the price slots 0 … 2.
const std::array<std::size_t, kSupplierSlots>& orderNumberTargets() {
    static const std::array<std::size_t, kSupplierSlots> targets = [] {
        std::array<std::size_t, kSupplierSlots> found{};
        for (int slot = 0; slot < kSupplierSlots; ++slot) {
            found.at(std::size_t(slot)) =
                importTargetIndex(QStringLiteral("bestellnummer%1").arg(slot)).value();
        }
        return found;
    }();
    return targets;
}

struct ImportedPrice {
    qint64 micros = 0;
    QString currency;
};

// The value of a Preis cell: an amount from 0 up in either number style, in the currency its
// text names or else the default; an empty cell is no price.
std::optional<ImportedPrice> priceValue(const QString& text, const QString& defaultCurrency) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<qint64> micros = parseMoney(text);
    if (!micros || *micros < 0) {
        throw FieldError(QCoreApplication::translate(
                             "CsvImport", "Preis: „%1“ ist kein Betrag; erlaubt sind Beträge ab 0 "
                                          "wie 1,23, 1.234,56 € oder EUR 1.23")
                             .arg(text));
    }
    const QString named = currencyOfText(text);
    const QString currency = !named.isEmpty() ? named : defaultCurrency.trimmed().toUpper();
    return ImportedPrice{*micros, currency.isEmpty() ? QStringLiteral("EUR") : currency};
}

// The supplier slot of a line's price: that of the first Bestellnummer the line fills, else
// fallback (the first one the mapping assigns, else Bestellnummer 1).
int priceSlot(const std::array<QVariant, kTargetCount>& values, ColumnSet columns, int fallback) {
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        const std::size_t target = orderNumberTargets().at(std::size_t(slot));
        if ((columns & (ColumnSet(1) << target)) != 0 &&
            !values.at(target).toString().trimmed().isEmpty()) {
            return slot;
        }
    }
    return fallback;
}

// index / count × 100 rounded to the nearest integer, halves to the even neighbour. 64-bit, so
// that index × 100 cannot overflow.
int percentOf(qsizetype index, qsizetype count) {
    const qint64 scaled = qint64(index) * 100;
    qint64 quotient = scaled / count;
    const qint64 twiceRemainder = 2 * (scaled % count);
    if (twiceRemainder > count || (twiceRemainder == count && quotient % 2 != 0)) {
        ++quotient;
    }
    return int(quotient);
}

// The open transaction of the run, begun lazily before a row and committed after kImportBatchRows
// rows or kBatchMilliseconds, so other copies of the program see the rows and get the lock in
// between. It keeps the ids of the rows it wrote, so that a failing line can remove the committed
// ones.
//
// The run's one journal entry is written in the first batch's transaction and brought up to date
// in each later one, so that it always names exactly the committed rows; the last batch marks
// it finished.
class Batch {
public:
    Batch(Catalog& catalog, Database& db, ImportProgress& progress, const ImportSettings& settings)
        : catalog_(catalog), db_(db), progress_(progress), settings_(settings) {}

    qint64 committedRows() const { return qint64(committed_.size()); }

    void ensureOpen() {
        if (transaction_) {
            return;
        }
        transaction_.emplace(db_);
        rows_ = 0;
        timer_.start();
    }

    // In the first batch's transaction, before its first row: the writers of the database take
    // their turns, so a copy importing the same file at the same moment either has remembered it
    // already or finds this one's reading when its own turn comes.
    void checkEarlierReading() {
        if (settings_.digest.isEmpty()) {
            return;
        }
        ensureOpen();
        if (const std::optional<EarlierReading> earlier =
                earlierReading(db_, FilePurpose::Import, settings_.digest, settings_.linesDigest);
            earlier && earlier->id != settings_.importAgainAfter) {
            transaction_.reset();
            throw ImportedBeforeError(*earlier);
        }
    }

    void rowInserted(qint64 id) {
        pending_.push_back(id);
        ++rows_;
        if (rows_ >= kImportBatchRows || timer_.hasExpired(kBatchMilliseconds)) {
            commit(false);
            // A moment without the lock, so that another copy waiting to write gets its turn
            // before the next batch begins.
            QThread::msleep(kPauseMilliseconds);
            progress_.betweenBatches();
        }
    }

    // A failing commit leaves the transaction open, so it rolls back with the batch.
    void commit(bool last) {
        if (!transaction_) {
            if (!last || !entry_) {
                return;
            }
            // The last batch was committed when it filled up; only the mark is left.
            transaction_.emplace(db_);
        }
        if (pending_.empty() && !entry_) {
            // Only the check for an earlier reading ran: nothing to journal, remember or announce.
            transaction_->commit();
            transaction_.reset();
            return;
        }
        journal(last);
        catalog_.searchIndex().leaveForPass(pending_);
        const qint64 rows = qint64(committed_.size() + pending_.size());
        if (!settings_.digest.isEmpty() && rows > 0) {
            if (!readingRemembered_) {
                reading_ = rememberReading(db_, FilePurpose::Import, settings_.digest,
                                           settings_.fileName, rows, entry_, settings_.linesDigest);
            } else if (!pending_.empty()) {
                updateReadingCount(db_, reading_, rows);
            }
        }
        transaction_->commit();
        readingRemembered_ = readingRemembered_ || (!settings_.digest.isEmpty() && rows > 0);
        transaction_.reset();
        entryCommitted_ = entry_.has_value();
        committed_.insert(committed_.end(), pending_.begin(), pending_.end());
        catalog_.announce(rowsChanged(pending_));
        pending_.clear();
    }

    // Rolls the open batch back and deletes the rows of the committed ones, with the journal
    // entry, in a transaction of its own; rows that other copies wrote in between stay.
    void undo() {
        if (transaction_) {
            transaction_->rollback();
            transaction_.reset();
        }
        pending_.clear();
        if (!entryCommitted_) {
            entry_.reset();
        }
        if (readingRemembered_) {
            Transaction transaction(db_);
            forgetReading(db_, reading_);
            transaction.commit();
            readingRemembered_ = false;
            reading_.clear();
        }
        deleteArticlesById(db_, committed_, entry_);
        catalog_.announce(rowsChanged(committed_));
        committed_.clear();
        entry_.reset();
        entryCommitted_ = false;
    }

private:
    static CatalogChange rowsChanged(const std::vector<qint64>& ids) {
        if (qsizetype(ids.size()) > Catalog::kManyArticles) {
            return CatalogChange::everything(CatalogChange::Imported);
        }
        QSet<qint32> changed;
        for (const qint64 id : ids) {
            changed.insert(qint32(id));
        }
        return CatalogChange::of(CatalogChange::Imported, std::move(changed));
    }

    void journal(bool last) {
        if (!entry_ && pending_.empty()) {
            return;
        }
        std::vector<qint64> ids = committed_;
        ids.insert(ids.end(), pending_.begin(), pending_.end());
        const QString rowIds = idRangesJson(ids);
        if (entry_) {
            updateImportEntry(db_, *entry_, rowIds, last);
            return;
        }
        JournalWriter writer(db_, JournalKind::Imported);
        if (!writer.active()) {
            return;
        }
        JournalEntry entry;
        entry.fileName = settings_.fileName;
        entry.rowIds = rowIds;
        entry.finished = last;
        entry_ = writer.add(entry);
    }

    Catalog& catalog_;
    Database& db_;
    ImportProgress& progress_;
    const ImportSettings& settings_;
    std::optional<Transaction> transaction_;
    int rows_ = 0;
    QElapsedTimer timer_;
    // The ids of the open batch's rows, and of the rows committed so far.
    std::vector<qint64> pending_;
    std::vector<qint64> committed_;
    // The run's journal entry, once written, and whether a committed batch holds it.
    std::optional<qint64> entry_;
    bool entryCommitted_ = false;
    // The rows of read_files that remember this run, once a committed batch holds them.
    QList<qint64> reading_;
    bool readingRemembered_ = false;
};

// The message of a failing line: the line, the failure and that the import left nothing behind,
// or, when removing the rows already written failed too, that they are still there.
QString failedLineMessage(qsizetype line, const QString& failure, const QString& undoFailure,
                          bool namesField) {
    QString message = (namesField ? QCoreApplication::translate("CsvImport", "Zeile %1, %2")
                                  : QCoreApplication::translate("CsvImport", "Zeile %1: %2"))
                          .arg(line)
                          .arg(failure);
    if (!message.endsWith(u'.')) {
        message += u'.';
    }
    if (undoFailure.isEmpty()) {
        return QCoreApplication::translate("CsvImport", "%1 Es wurde nichts importiert.")
            .arg(message);
    }
    return QCoreApplication::translate("CsvImport",
                                       "%1 Die bereits importierten Zeilen konnten nicht wieder "
                                       "entfernt werden: %2")
        .arg(message, undoFailure);
}

// The targets that name the group levels below the subgroup: a line with such a target takes the
// level from its field, every other line gets the terminator there.
ColumnSet lowerLevelTarget(int level) {
    static const std::array<ColumnSet, kGroupLevels> targets = [] {
        std::array<ColumnSet, kGroupLevels> bits{};
        for (int l = 0; l < kGroupLevels; ++l) {
            const std::optional<std::size_t> target =
                importTargetIndex(QString::fromLatin1(kGroupColumns[l]));
            bits[std::size_t(l)] = target ? ColumnSet(1) << *target : 0;
        }
        return bits;
    }();
    return targets[std::size_t(level)];
}

// Whether the line with that column set takes the terminator at the level (2 … 5). Left NULL,
// the repair after the import would rewrite every imported row and its group index entry a
// second time.
bool takesTerminator(ColumnSet columns, int level) {
    return (columns & lowerLevelTarget(level)) == 0;
}

// gruppe0, gruppe1, the lower levels that take the terminator and the targets in columns, in
// ImportTargets order: the columns of the INSERT for a line with that column set.
QList<const char*> insertColumns(ColumnSet columns) {
    QList<const char*> names{kGroupColumns[0], kGroupColumns[1]};
    for (int level = 2; level < kGroupLevels; ++level) {
        if (takesTerminator(columns, level)) {
            names << kGroupColumns[level];
        }
    }
    for (std::size_t target = 0; target < kTargetCount; ++target) {
        if ((columns & (ColumnSet(1) << target)) != 0) {
            names << ImportTargets[target];
        }
    }
    return names;
}

} // namespace

ImportedBeforeError::ImportedBeforeError(const EarlierReading& reading)
    : AppError(QCoreApplication::translate("CsvImport",
                                           "Diese Datei wurde am %1 schon importiert (%n Artikel). "
                                           "Es wurde nichts importiert.",
                                           nullptr, int(reading.count))
                   .arg(readingTimeText(reading.time))),
      reading_(reading) {}

// The run on the catalog's database, in batches of transactions of its own.
static qint64 importLinesInto(Catalog& catalog, Database& db, const QStringList& lines,
                              const ImportSettings& settings, ImportProgress& progress);

qint64 runImport(Catalog& catalog, const QStringList& lines, const ImportSettings& settings,
                 ImportProgress& progress) {
    return catalog.writeStepwise(
        [&](Database& db) { return importLinesInto(catalog, db, lines, settings, progress); });
}

qint64 importLinesInto(Catalog& catalog, Database& db, const QStringList& lines,
                       const ImportSettings& settings, ImportProgress& progress) {
    // An article without a top group never appears in the tree.
    if (settings.mainGroup.trimmed().isEmpty() ||
        settings.mainGroup == QString::fromUtf16(kTerminator)) {
        throw AppError(QCoreApplication::translate(
            "CsvImport",
            "Bitte geben Sie eine Hauptgruppe ein: ohne sie erscheinen die importierten Artikel "
            "nicht im Baum. Es wurde nichts importiert."));
    }
    // The target of each mapping column, or -1. Only text found in ImportTargets reaches SQL.
    std::vector<int> targetOfColumn;
    targetOfColumn.reserve(settings.mapping.size());
    for (const QString& entry : settings.mapping) {
        const std::optional<std::size_t> target = importTargetIndex(entry);
        targetOfColumn.push_back(target                               ? int(*target)
                                 : entry == QStringView(kPriceTarget) ? kPriceColumn
                                                                      : -1);
    }

    // Column k carries data only in lines with more than k + 1 fields, as the last is dropped.
    qsizetype carrying = lines.isEmpty() ? settings.mapping.size() : 0;
    for (const QString& line : lines) {
        // A delimiter inside quotes separates nothing; only lines with a quote need the split.
        const qsizetype delimiters = line.contains(u'"')
                                         ? SplitCsvLine(line, settings.delimiter).size() - 1
                                         : line.count(settings.delimiter);
        carrying = std::max(carrying, delimiters);
    }
    carrying = std::min(carrying, qsizetype(targetOfColumn.size()));
    if (std::all_of(targetOfColumn.begin(), targetOfColumn.begin() + carrying,
                    [](int target) { return target < 0; })) {
        throw AppError(QCoreApplication::translate(
            "CsvImport",
            "Keiner Spalte ist ein Inhalt zugeordnet. Bitte wählen Sie im Kopf der Vorschau für "
            "mindestens eine Spalte aus, was sie enthält. Die letzte Spalte einer Zeile wird "
            "nicht übernommen."));
    }
    const bool withPrices = std::find(targetOfColumn.begin(), targetOfColumn.begin() + carrying,
                                      kPriceColumn) != targetOfColumn.begin() + carrying;
    if (withPrices && !hasPriceTables(db)) {
        throw AppError(QCoreApplication::translate("CsvImport", "%1 Es wurde nichts importiert.")
                           .arg(missingPriceTablesNote()));
    }
    // A price goes to the supplier of the line's Bestellnummer; a line without one takes the
    // first Bestellnummer column of the file, a file without one the first supplier.
    int fallbackSlot = 0;
    for (int slot = kSupplierSlots - 1; slot >= 0; --slot) {
        if (std::find(targetOfColumn.begin(), targetOfColumn.end(),
                      int(orderNumberTargets().at(std::size_t(slot)))) != targetOfColumn.end()) {
            fallbackSlot = slot;
        }
    }

    const HeldChanges held(db);
    // The batch leaves its rows for the search index's pass, named before each commit.
    const SearchIndex::DeferredInserts deferred(catalog.searchIndex());
    Batch batch(catalog, db, progress, settings);
    // The INSERT of each column set, by its text, under which the engine keeps it prepared.
    std::map<ColumnSet, QString> statements;
    const auto insert = [&](ColumnSet columns, const QVariantList& values) {
        auto statement = statements.find(columns);
        if (statement == statements.end()) {
            statement = statements.emplace(columns, articleInsert(insertColumns(columns))).first;
        }
        return db.insertReturningId(statement->second, values);
    };
    // What a failing line leaves: nothing of this run.
    const auto fail = [&](qsizetype index, const QString& failure,
                          bool namesField = false) -> QString {
        QString undoFailure;
        try {
            batch.undo();
        } catch (const AppError& error) {
            undoFailure = error.message();
        }
        return failedLineMessage(index + 1, failure, undoFailure, namesField);
    };
    const QVariant terminator = textValue(QString::fromUtf16(kTerminator));
    progress.betweenBatches();
    batch.checkEarlierReading();
    QString subgroup;
    const qsizetype lineCount = lines.size();
    for (qsizetype i = 0; i < lineCount; ++i) {
        progress.lineStarting(percentOf(i, lineCount));
        const QStringList fields = SplitCsvLine(lines.at(i), settings.delimiter);
        if (fields.size() < 2) {
            continue;
        }
        const auto filled = std::count_if(fields.begin(), fields.end(),
                                          [](const QString& field) { return !field.isEmpty(); });
        if (filled == 0) {
            continue;
        }
        if (filled == 1) {
            subgroup = fields.front();
            continue;
        }

        try {
            batch.ensureOpen();
            // A target assigned to several columns takes the value of the last one.
            std::array<QVariant, kTargetCount> values;
            ColumnSet columns = 0;
            QString priceText;
            const qsizetype dataFields =
                std::min(fields.size() - 1, qsizetype(targetOfColumn.size()));
            for (qsizetype k = 0; k < dataFields; ++k) {
                const int target = targetOfColumn[std::size_t(k)];
                if (target < 0) {
                    continue;
                }
                if (target == kPriceColumn) {
                    priceText = fields.at(k);
                    continue;
                }
                const QString caption = countCaption(std::size_t(target));
                values[std::size_t(target)] = !caption.isEmpty() ? countValue(fields.at(k), caption)
                                                                 : textValue(fields.at(k));
                columns |= ColumnSet(1) << target;
            }
            QVariantList bound{textValue(settings.mainGroup), textValue(subgroup)};
            for (int level = 2; level < kGroupLevels; ++level) {
                if (takesTerminator(columns, level)) {
                    bound << terminator;
                }
            }
            for (std::size_t target = 0; target < kTargetCount; ++target) {
                if ((columns & (ColumnSet(1) << target)) != 0) {
                    bound << values[target];
                }
            }
            const std::optional<ImportedPrice> price =
                withPrices ? priceValue(priceText, settings.currency) : std::nullopt;
            const qint64 id = insert(columns, bound);
            if (price) {
                // Before the row is counted: its batch may commit with it.
                setImportedPrice(db, id, priceSlot(values, columns, fallbackSlot), price->micros,
                                 price->currency);
            }
            batch.rowInserted(id);
        } catch (const DatabaseError& error) {
            throw DatabaseError(fail(i, error.messageWithoutNote()));
        } catch (const FieldError& error) {
            throw AppError(fail(i, error.message(), true));
        } catch (const AppError& error) {
            throw AppError(fail(i, error.message()));
        }
    }
    try {
        batch.commit(true);
    } catch (const DatabaseError& error) {
        throw DatabaseError(fail(lineCount - 1, error.messageWithoutNote()));
    }
    return batch.committedRows();
}
