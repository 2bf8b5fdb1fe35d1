// The import run of the CSV import: turns the lines of a delimited text file into rows of
// artikel. The import dialog (import/csv_import_dialog.h) calls it; it uses no widgets.
#pragma once

#include "core/catalog/read_files.h"
#include "core/store/errors.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

class Catalog;

// The rows one batch of an import holds at most; its time bound (a quarter of a second) usually
// ends it sooner. Every commit writes the pages the batch changed to the rollback journal again,
// so fewer, larger batches make the import markedly faster.
inline constexpr int kImportBatchRows = 50000;

struct ImportSettings {
    QChar delimiter;
    // One entry per preview column: an ImportTargets entry or kUnassigned. Any other text counts
    // as unassigned.
    QStringList mapping;
    // The value of gruppe0 for every imported row.
    QString mainGroup;
    // The file the lines come from, as the journal names the import.
    QString fileName = {};
    // The digests of the file's bytes and of its lines (read_files.h), remembered with the first
    // batch so that importing the same file again, also while this import runs, can be asked
    // about; an empty digest: nothing is remembered or checked.
    QByteArray digest = {};
    QByteArray linesDigest = {};
    // The earlier reading of the file (EarlierReading::id) that the user chose to import again,
    // or nothing when there was none. The first batch checks within its transaction that it is
    // still the newest one.
    std::optional<qint64> importAgainAfter = {};
    // The currency of a price (kPriceTarget) whose text names none: the setting "Währung".
    QString currency = QStringLiteral("EUR");
};

// An import refused, with nothing written, because the file was imported (or began to be) after
// the reading the settings name: another copy was quicker. The caller may ask and run again.
class ImportedBeforeError : public AppError {
public:
    explicit ImportedBeforeError(const EarlierReading& reading);
    const EarlierReading& reading() const { return reading_; }

private:
    EarlierReading reading_;
};

// Told before each line and between the import's batches.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    // percent = line index / line count × 100, rounded to the nearest, halves to even. A batch
    // may be open: nothing done here may write to the database.
    virtual void lineStarting(int percent) = 0;
    // Before the first line and after each committed batch, with no transaction of the import
    // open: the dialog lets pending events run here, so that what the windows write then is
    // committed on its own, never as part of the import's transaction.
    virtual void betweenBatches() {}
};

// Inserts the lines into artikel. A line without a delimiter, or whose fields are all empty, is
// skipped. A line with exactly one non-empty field starts a subgroup named by its first field
// (gruppe1 of the rows that follow; empty before the first one). Every other line becomes one
// row: gruppe0 = mainGroup, gruppe1 = the subgroup, and each field but the last goes to the
// column its mapping entry names; bestand and minimum must be 32-bit integers from 0 up, or empty
// (stored as NULL). A field of the price column (kPriceTarget) is an amount from 0 up in either
// number style ("1,23", "1.234,56 €", "EUR 1.23"; empty: no price), in the currency its text
// names or else settings.currency; it becomes the row's only break, from 1, at the supplier of
// the first Bestellnummer the line fills, else of the first one the mapping assigns, else of
// Bestellnummer 1. It is written in the batch of its row, which names it to undo and to a failed
// import along with the row: both remove the row's prices with the row.
//
// Throws AppError, inserting nothing, when the main group is empty (or "-"), when no column that
// a line fills (with a field other than its last) is assigned; with no lines, when no mapping
// entry is assigned; when the price column is assigned and the price tables are missing. An import
// is all or nothing: a line that fails (a count that is none, or a statement the database refuses)
// rolls back the open batch and deletes the rows of the batches committed before it, by their ids,
// in one transaction; rows other copies wrote in between stay. It then throws AppError, or
// DatabaseError when the database refused the line, with "Zeile <n>: " (n counted from 1) in front
// of the failure ("Zeile <n>, Bestand: " for a count that is none, "Zeile <n>, Preis: " for a
// price) and "Es wurde nichts importiert." at its end (or, should the deletion fail, that the
// imported rows are still there). No transaction stays open. The caller repairs missing terminators
// afterwards.
//
// Journaled as one Imported entry with the file name and the ids of the committed rows, kept up
// to date batch by batch and marked finished with the last; a failed import removes it with its
// rows. With a digest, the first batch checks, in its transaction and so one copy after the
// other, for an earlier reading of the file (earlierReading()) newer than importAgainAfter, and
// throws ImportedBeforeError when there is one; otherwise it remembers the reading, whose count
// follows the committed rows and which a failed import removes again. Each committed batch, and
// the removal of a failed import's rows, is announced through
// the catalog, whose database the run writes to. Returns the number of rows imported.
qint64 runImport(Catalog& catalog, const QStringList& lines, const ImportSettings& settings,
                 ImportProgress& progress);
