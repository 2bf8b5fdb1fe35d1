// A parts list read from a file: its lines (references, value, footprint, every other field) and
// what was left out. readPartsList() chooses the reader by the file's content: a KiCad schematic
// (kicad_schematic.h) or a BOM in CSV (bom_csv.h). Used by the project window and the matching.
#pragma once

#include "core/parts/electronic_value.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One line: the parts that are the same value, footprint and part number.
struct PartsLine {
    QStringList references; // naturally sorted: R2 before R10
    QString value;
    QString footprint;
    // The placed symbol ("Bibliothek:Symbol", its lib_id) where the list is a KiCad schematic;
    // where merged lines differ, the first one's.
    QString symbol;
    // Every field of the symbol or column of the CSV besides the three above, by its name as
    // written (MPN, LCSC, Hersteller, …); where merged lines differ, the first one's.
    QMap<QString, QString> fields;
    int quantity = 0; // per board
};

enum class PartsListForm { KicadSchematic, KicadBomCsv, BomCsv };

struct PartsList {
    QString path;
    PartsListForm form = PartsListForm::KicadSchematic;
    QList<PartsLine> lines;
    int powerSymbols = 0;  // left out: power and flag symbols
    int excludedParts = 0; // left out: not in the BOM or not to be fitted (DNP)
    // A German note on what was left out, or empty when nothing was.
    QString note() const;
};

// Whether a field's name says it holds a part or order number (MPN, LCSC, Bestellnummer, Order
// Code, Part Number, Art.-Nr., …), without regard to case.
bool isPartNumberField(QStringView name);

// Whether a field is the article key that the program's KiCad library puts into every symbol
// placed from it ("Regalwart-ID", without regard to case).
bool isArticleKeyField(QStringView name);
// The article a line names by that field; nothing when it has none (or one that is no id).
std::optional<qint32> lineArticleKey(const PartsLine& line);
// The text of that field as written, empty when the line has none.
QString lineArticleKeyText(const PartsLine& line);

// Adds one part (or a CSV line's parts) to the list: merged into the line with the same value,
// footprint and part-number fields, or appended as a new line. A value that parseValue() reads
// merges as sameValue() compares it, by its number and unit ("4k7" with "4,7 kΩ", never "22uF"
// with "22uH"), any other by its text.
void addPart(QList<PartsLine>& lines, PartsLine part);

// Merges parts into lines as addPart() does, with each line's key kept, so that a long list
// merges in linear time. The readers add every part of a file through one.
class PartsMerger {
public:
    // lines must change only through this merger while it lives.
    explicit PartsMerger(QList<PartsLine>& lines);
    void add(PartsLine part);

private:
    // A line's place in lines_ and the unit its parts gave (None until one gave one).
    struct Entry {
        qsizetype line = 0;
        ValueUnit unit = ValueUnit::None;
    };
    QList<PartsLine>& lines_;
    QHash<QString, QList<Entry>> index_; // the key without the unit → the lines under it
};

// Sorts references the way people count them: by prefix, then by number (R2, R10, R10A).
void sortReferences(QStringList& references);

// The parts list of the file at path. Throws AppError with a German message naming the file (and
// where in it) when it cannot be read, is none of the forms, is broken, or names a missing sheet.
PartsList readPartsList(const QString& path);
