// Setting one column for every article the tree's selection covers, without widgets: the table
// of editable fields and the updates. The bulk field editor (TForm5) calls it.
#pragma once

#include "core/catalog/covered_rows.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

class Database;

struct EditableField {
    // German UTF-8, translated for display (journalColumnCaption).
    const char* caption;
    const char* column;
    bool integer;
};

inline constexpr std::array<EditableField, 15> EditableFields = {{
    {QT_TRANSLATE_NOOP("History", "Gruppe 1"), "gruppe0", false},
    {QT_TRANSLATE_NOOP("History", "Gruppe 2"), "gruppe1", false},
    {QT_TRANSLATE_NOOP("History", "Gruppe 3"), "gruppe2", false},
    {QT_TRANSLATE_NOOP("History", "Gruppe 4"), "gruppe3", false},
    {QT_TRANSLATE_NOOP("History", "Gruppe 5"), "gruppe4", false},
    {QT_TRANSLATE_NOOP("History", "Gruppe 6"), "gruppe5", false},
    {QT_TRANSLATE_NOOP("History", "Name"), "name", false},
    {QT_TRANSLATE_NOOP("History", "Beschreibung"), "beschreibung", false},
    {QT_TRANSLATE_NOOP("History", "Lagerort"), "lagerort", false},
    {QT_TRANSLATE_NOOP("History", "Bauform"), "bauform", false},
    {QT_TRANSLATE_NOOP("History", "Bestellnummer 1"), "bestellnummer0", false},
    {QT_TRANSLATE_NOOP("History", "Bestellnummer 2"), "bestellnummer1", false},
    {QT_TRANSLATE_NOOP("History", "Bestellnummer 3"), "bestellnummer2", false},
    {QT_TRANSLATE_NOOP("History", "Bestand"), "bestand", true},
    {QT_TRANSLATE_NOOP("History", "Minimum"), "minimum", true},
}};

// Items below this one are group levels.
inline constexpr int kFirstNonGroupField = 6;

// One update per node, in the given order, in one transaction: the field's column := value
// (converted to an integer of at least 0 for Bestand and Minimum, before any update). An empty
// or "-" Gruppe 1 is refused (AppError) before any update. Throws ConversionError, AppError or
// DatabaseError; then nothing changed. Journaled as BulkChange, one entry per article whose
// value changed.
// The ids of the covered articles are handed to leaveUnindexed, where given, in the transaction
// before its commit: the search index's rows for them are then written by its pass.
using UnindexedRows = std::function<void(const std::vector<qint64>&)>;
void setField(Database& db, const QList<CoveredNode>& nodes, int item, const QString& value,
              const UnindexedRows& leaveUnindexed = {});

// Inserts a group level: for every covered article, level `item` becomes value and the levels
// from there to 4 move one level down; the old gruppe5 is given up, which is refused (AppError,
// nothing changed) when any covered article has a gruppe5 other than "-", as is an empty or "-"
// value for Gruppe 1. All or nothing; an article covered twice moves once. Journaled as
// LevelInserted, one entry per article with the group columns that changed.
void insertGroupLevel(Database& db, const QList<CoveredNode>& nodes, int item, const QString& value,
                      const UnindexedRows& leaveUnindexed = {});
