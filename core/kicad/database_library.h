// KiCad's database library, written from the stock: a .kicad_dbl file (JSON) naming an ODBC
// source and, per library, its table, key, symbol and footprints columns and the fields KiCad
// copies into a placed symbol; beside it a SQLite data file of its own (never the inventory
// itself, so that nothing KiCad or its ODBC driver does can write the articles) holding one
// table per top group, every column declared VARCHAR(n) so that the SQLite ODBC driver reports
// it as SQL_VARCHAR. The data file (in WAL mode) is written in one transaction and kept current
// in place, also in one transaction, so that KiCad never reads a half-written state. Articles
// without a symbol are left out. The frame sets it up (Datei) and keeps it current on the catalog's
// notification.
#pragma once

#include "core/catalog/catalog.h"

#include <QString>
#include <QStringList>

#include <array>

class Database;

inline constexpr char kKicadDblFileName[] = "Regalwart.kicad_dbl";
inline constexpr char kKicadDataFileName[] = "Regalwart-KiCad.sqlite";
// The key column, and the field by which a placed symbol names its article.
inline constexpr char kKicadKeyColumn[] = "Regalwart-ID";

struct KicadLibraryReport {
    qint64 written = 0;       // articles in the library
    qint64 withoutSymbol = 0; // articles left out for want of a symbol
    QStringList libraries;    // the libraries, one per top group, by name
};

// The name of the library and table of a top group: the group's name, with a double quote
// turned into an apostrophe (KiCad puts a table's name in double quotes as it stands) and
// control characters into blanks; "Ohne Gruppe" for the articles outside every group.
QString kicadLibraryName(const QString& topGroup);

// Writes the .kicad_dbl and the data file into folder, replacing what an earlier set-up wrote
// there. suppliers name the order number fields. Throws FileError (or DatabaseError) having left
// an earlier data file as it was.
KicadLibraryReport writeKicadDatabaseLibrary(const Database& db, const QString& folder,
                                             const std::array<QString, 3>& suppliers);

// Brings the data file in folder up to date with a change: the changed articles' rows are
// replaced (removed, when the article is gone or has no symbol any more) in one transaction; a
// change of everything writes it anew. A top group new to the library gets its table and the
// .kicad_dbl is written again. Throws FileError when the folder holds no data file.
void updateKicadDatabaseLibrary(const Database& db, const QString& folder,
                                const std::array<QString, 3>& suppliers,
                                const CatalogChange& change);
