#include "core/import/csv_import.h"

#include "core/catalog/article_record.h"
#include "core/import/csv_line.h"
#include "core/import/import_targets.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/errors.h"
#include "core/store/integer_text.h"
#include "core/store/transaction.h"

#include <QElapsedTimer>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kBatchRows = 10000;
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
        return QStringLiteral("Bestand");
    }
    if (name == "minimum") {
        return QStringLiteral("Minimum");
    }
    return {};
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

// The open transaction of the run, begun lazily before a row and committed after kBatchRows rows
// or kBatchMilliseconds, so other copies of the program see the rows and get the lock in between.
// Only an error leaving runImport finds it still open, and the transaction then rolls back.
class Batch {
public:
    explicit Batch(const Database& db) : db_(db) {}

    void ensureOpen() {
        if (transaction_) {
            return;
        }
        transaction_.emplace(db_);
        rows_ = 0;
        timer_.start();
    }

    // values are kept where a refused statement ends the transaction around it.
    void rowInserted(ColumnSet columns, QVariantList values) {
        if (db_.refusalEndsTransaction()) {
            unsaved_.emplace_back(columns, std::move(values));
        }
        ++rows_;
        if (rows_ >= kBatchRows || timer_.hasExpired(kBatchMilliseconds)) {
            commit();
            // A moment without the lock, so that another copy waiting to write gets its turn
            // before the next batch begins.
            QThread::msleep(kPauseMilliseconds);
        }
    }

    // A failing commit leaves the transaction open, so it rolls back with the batch.
    void commit() {
        if (!transaction_) {
            return;
        }
        transaction_->commit();
        transaction_.reset();
        unsaved_.clear();
    }

    // After a refused statement: where the transaction goes on without it, the rows are simply
    // committed; where the refusal ended it, they are written again in a new one and committed.
    // Returns whether the rows had to be written again.
    bool keepRowsAfterRefusal(const std::function<void(ColumnSet, const QVariantList&)>& insert) {
        if (!db_.refusalEndsTransaction() || !transaction_) {
            commit();
            return false;
        }
        transaction_->rollback();
        transaction_.reset();
        std::vector<std::pair<ColumnSet, QVariantList>> rows;
        rows.swap(unsaved_);
        ensureOpen();
        for (const auto& [columns, values] : rows) {
            insert(columns, values);
        }
        commit();
        return true;
    }

private:
    const Database& db_;
    std::optional<Transaction> transaction_;
    int rows_ = 0;
    QElapsedTimer timer_;
    std::vector<std::pair<ColumnSet, QVariantList>> unsaved_;
};

// gruppe0, gruppe1 and the targets in columns, in ImportTargets order: the columns of the
// INSERT for a line with that column set.
QList<const char*> insertColumns(ColumnSet columns) {
    QList<const char*> names{kGroupColumns[0], kGroupColumns[1]};
    for (std::size_t target = 0; target < kTargetCount; ++target) {
        if ((columns & (ColumnSet(1) << target)) != 0) {
            names << ImportTargets[target];
        }
    }
    return names;
}

} // namespace

void runImport(const Database& db, const QStringList& lines, const ImportSettings& settings,
               ImportProgress& progress) {
    // An article without a top group never appears in the tree.
    if (settings.mainGroup.trimmed().isEmpty() ||
        settings.mainGroup == QString::fromUtf16(kTerminator)) {
        throw AppError(QStringLiteral(
            "Bitte geben Sie eine Hauptgruppe ein: ohne sie erscheinen die importierten Artikel "
            "nicht im Baum. Es wurde nichts importiert."));
    }
    // The target of each mapping column, or -1. Only text found in ImportTargets reaches SQL.
    std::vector<int> targetOfColumn;
    targetOfColumn.reserve(settings.mapping.size());
    for (const QString& entry : settings.mapping) {
        const std::optional<std::size_t> target = importTargetIndex(entry);
        targetOfColumn.push_back(target ? int(*target) : -1);
    }

    // Column k carries data only in lines with more than k + 1 fields, as the last is dropped.
    qsizetype carrying = lines.isEmpty() ? settings.mapping.size() : 0;
    for (const QString& line : lines) {
        carrying = std::max(carrying, line.count(settings.delimiter));
    }
    carrying = std::min(carrying, qsizetype(targetOfColumn.size()));
    if (std::all_of(targetOfColumn.begin(), targetOfColumn.begin() + carrying,
                    [](int target) { return target < 0; })) {
        throw AppError(QStringLiteral(
            "Keiner Spalte ist ein Inhalt zugeordnet. Bitte wählen Sie im Kopf der Vorschau für "
            "mindestens eine Spalte aus, was sie enthält. Die letzte Spalte einer Zeile wird "
            "nicht übernommen."));
    }

    // Declared before the statements, so these are gone when the batch rolls back.
    Batch batch(db);
    std::map<ColumnSet, PreparedStatement> statements;
    const auto insert = [&](ColumnSet columns, const QVariantList& values) {
        auto statement = statements.find(columns);
        if (statement == statements.end()) {
            statement =
                statements.emplace(columns, prepareArticleInsert(db, insertColumns(columns))).first;
        }
        statement->second.execute(values);
    };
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

        batch.ensureOpen();
        ColumnSet columns = 0;
        QVariantList bound;
        try {
            // A target assigned to several columns takes the value of the last one.
            std::array<QVariant, kTargetCount> values;
            const qsizetype dataFields =
                std::min(fields.size() - 1, qsizetype(targetOfColumn.size()));
            for (qsizetype k = 0; k < dataFields; ++k) {
                const int target = targetOfColumn[std::size_t(k)];
                if (target < 0) {
                    continue;
                }
                const QString caption = countCaption(std::size_t(target));
                values[std::size_t(target)] =
                    !caption.isEmpty() ? QVariant(toInt32AtLeast(fields.at(k), 0, caption))
                                       : textValue(fields.at(k));
                columns |= ColumnSet(1) << target;
            }
            bound = {textValue(settings.mainGroup), textValue(subgroup)};
            for (std::size_t target = 0; target < kTargetCount; ++target) {
                if ((columns & (ColumnSet(1) << target)) != 0) {
                    bound << values[target];
                }
            }
            insert(columns, bound);
        } catch (const DatabaseError& error) {
            // The rows before the failing line stay, and other copies of the program see them;
            // written again, they are no longer discarded.
            const bool rewritten = batch.keepRowsAfterRefusal(insert);
            throw DatabaseError(QStringLiteral("Zeile %1: ").arg(i + 1) +
                                    error.messageWithoutNote(),
                                error.discardedTransaction() && !rewritten);
        } catch (AppError& error) {
            batch.commit();
            error.prefixMessage(QStringLiteral("Zeile %1: ").arg(i + 1));
            throw;
        }
        batch.rowInserted(columns, std::move(bound));
    }
    batch.commit();
}
