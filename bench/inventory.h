// A deterministic synthetic inventory for the benchmarks: an artikel table of any size shaped
// like a real parts store, and the matching CSV files for the import benchmark.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The groups the benchmarks use; every generated database holds them.
namespace InventoryGroups {
// Exactly kOpenGroupLeaves articles filed directly in it, plus two small subgroups.
inline const QStringList openGroup() {
    return {QStringLiteral("ICs"), QStringLiteral("Spannungsregler"), QStringLiteral("Linear")};
}
inline constexpr int kOpenGroupLeaves = 1000;
// listGroupSize(articles) articles below it, spread over several deepest groups.
inline const QStringList listGroup() {
    return {QStringLiteral("Widerstände"), QStringLiteral("THT")};
}
} // namespace InventoryGroups

// Changes whenever the generator writes different rows for the same size and seed, so that
// stored inventories of an older generator are not reused.
inline constexpr int kInventoryVersion = 4;

// 20,000, or a fifth of a smaller inventory.
std::int64_t listGroupSize(std::int64_t articles);

// Creates the database file at path (which must not exist) from the schema file and fills it
// with articles rows, all in one transaction; the schema's indexes are built after the rows.
// Throws std::runtime_error on failure.
void generateDatabase(const QString& path, const QString& schemaPath, std::int64_t articles,
                      std::uint64_t seed);

// Writes the import file the program reads (semicolon-delimited UTF-8; a subgroup line before
// each run of data lines; every line ends with the delimiter; columns name, beschreibung,
// bauform, lagerort, bestand, minimum, bestellnummer0) with dataLines data lines below the
// main group mainGroup. Also writes the same rows for the sqlite3 shell: shellCsvPath holds one
// line per row (gruppe0 … bestellnummer0) and shellScriptPath the commands that import it into
// artikel through a temporary view.
void writeImportFiles(const QString& csvPath, const QString& shellCsvPath,
                      const QString& shellScriptPath, const QString& mainGroup, int dataLines,
                      std::uint64_t seed);

// The columns the import file's head row would assign, in file order.
QStringList importMapping();
