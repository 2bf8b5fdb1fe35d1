// The fixed names of the table artikel and its columns. Statements take column names only from
// these tables (and the tables of the rooms built on them), never from user text.
#pragma once

#include <array>

inline constexpr const char* kArticleTable = "artikel";

inline constexpr int kGroupLevels = 6;      // gruppe0 … gruppe5 form the path
inline constexpr int kGroupColumnCount = 7; // gruppe6 only ever holds "-" or NULL

inline constexpr std::array<const char*, kGroupColumnCount> kGroupColumns = {
    "gruppe0", "gruppe1", "gruppe2", "gruppe3", "gruppe4", "gruppe5", "gruppe6"};

inline constexpr std::array<const char*, 3> kOrderNumberColumns = {
    "bestellnummer0", "bestellnummer1", "bestellnummer2"};

// Every column of artikel, as the schema spells them.
inline constexpr std::array<const char*, 18> kArticleColumns = {
    "id",      "gruppe0", "gruppe1",        "gruppe2",        "gruppe3",        "gruppe4",
    "gruppe5", "gruppe6", "name",           "beschreibung",   "lagerort",       "bauform",
    "bestand", "minimum", "bestellnummer0", "bestellnummer1", "bestellnummer2", "datenblatt"};

// The value of a group column that ends the path.
inline constexpr char16_t kTerminator[] = u"-";
inline constexpr char kTerminatorUtf8[] = "-"; // the same, for comparing stored bytes
