// The columns of artikel that a column of an imported file can be assigned to, the price column
// beside them, and the marker of an unassigned column. Used by the import run
// (import/csv_import.h) and the dialog's column heads.
#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// In the order the dialog offers them, spelled as the schema spells the columns; they are shown
// to the user as they stand. The import takes column names for its statements only from here.
inline constexpr std::array<const char*, 13> ImportTargets = {
    "gruppe2",        "gruppe3",        "gruppe4",       "gruppe5", "name",
    "beschreibung",   "lagerort",       "bauform",       "bestand", "minimum",
    "bestellnummer0", "bestellnummer1", "bestellnummer2"};

// The head of a column holding a single price: the article's unit price from 1 at a supplier, kept
// in the price tables (core/catalog/prices.h), not in artikel. Offered after ImportTargets.
inline constexpr char16_t kPriceTarget[] = u"Preis";

// The head of a column whose values are not imported.
inline constexpr char16_t kUnassigned[] = u"[leer]";

// The position of name in ImportTargets (exact spelling, case included), or nothing.
inline std::optional<std::size_t> importTargetIndex(QStringView name) {
    for (std::size_t i = 0; i < ImportTargets.size(); ++i) {
        if (name == QLatin1StringView(ImportTargets[i])) {
            return i;
        }
    }
    return std::nullopt;
}

inline bool isImportTarget(QStringView name) {
    return importTargetIndex(name).has_value();
}
