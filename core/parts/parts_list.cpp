/*
 * Merges parts into lines and chooses the reader for a parts-list file. readPartsList() sends a
 * KiCad schematic to readKicadSchematic() and reads anything else as a CSV BOM from its first
 * non-blank line. PartsMerger files each line under the text of lineKey(): the parsed or quoted
 * value, the footprint and the part-number and article-key fields. A new part joins the first line
 * under that text whose unit agrees, and is otherwise appended. After every merge,
 * sortReferences() keeps a line's references in counting order.
 */
#include "core/parts/parts_list.h"

#include "core/parts/bom_csv.h"
#include "core/parts/electronic_value.h"
#include "core/parts/kicad_schematic.h"
#include "core/store/errors.h"
#include "core/text/csv_line.h"
#include "core/text/text_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Larger than any real parts list; a file this big is refused before it is read.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// What makes two parts one line: the value by its meaning, the footprint, the part numbers. The
// text leaves the unit out, since a value without one ("10k") is the same as one with it
// ("10 kΩ"); the merger keeps the lines of one text apart by their units.
struct LineKey {
    QString text;
    ValueUnit unit = ValueUnit::None;
};

// "4k7" on "R_0805" with MPN "AB1" gives "47e2", U+001F, "R_0805", U+001F, "mpn=ab1". A value that
// does not parse is quoted, so it never equals a parsed one. The fields come in QMap key order, so
// the key does not depend on the order the fields were read in.
LineKey lineKey(const PartsLine& part) {
    const auto value = parseValue(part.value);
    LineKey key;
    key.text =
        (value ? QStringLiteral("%1e%2").arg(value->number.significand).arg(value->number.exponent)
               : u'"' + part.value + u'"') +
        u'\x1F' + part.footprint;
    for (auto field = part.fields.cbegin(); field != part.fields.cend(); ++field) {
        if ((isPartNumberField(field.key()) || isArticleKeyField(field.key())) &&
            !field.value().isEmpty()) {
            key.text += u'\x1F' + field.key().toLower() + u'=' + field.value().trimmed().toLower();
        }
    }
    if (value) {
        key.unit = value->unit;
    }
    return key;
}

// As sameValue() compares units: equal, or given on one side only.
bool lineUnitsAgree(ValueUnit a, ValueUnit b) {
    return a == b || a == ValueUnit::None || b == ValueUnit::None;
}

// The prefix, number and rest of a reference: "R10A" is ("R", 10, "A").
struct ReferenceParts {
    QString prefix;
    qlonglong number = -1;
    QString rest;
};

ReferenceParts splitReference(const QString& reference) {
    // Up to 18 digits fit a qlonglong. A reference without a digit ("GND") gets number -1 and
    // sorts before numbered ones of the same prefix.
    static const QRegularExpression kReference(QStringLiteral("^(\\D*)(\\d{1,18})(.*)$"));
    const QRegularExpressionMatch match = kReference.match(reference);
    if (!match.hasMatch()) {
        return {reference, -1, QString()};
    }
    return {match.captured(1), match.captured(2).toLongLong(), match.captured(3)};
}

} // namespace

QString PartsList::note() const {
    QStringList parts;
    if (powerSymbols > 0) {
        parts.append(QCoreApplication::translate("PartsList", "%n Versorgungssymbol(e)", nullptr,
                                                 powerSymbols));
    }
    if (excludedParts > 0) {
        parts.append(QCoreApplication::translate(
            "PartsList", "%n Bauteil(e) nicht in der Stückliste oder nicht bestückt (DNP)", nullptr,
            excludedParts));
    }
    // Empty only when both counts are zero; %n picks the plural form.
    if (parts.isEmpty()) {
        return QString();
    }
    return QCoreApplication::translate("PartsList", "Ausgelassen: %1.")
        .arg(parts.join(QStringLiteral(", ")));
}

bool isPartNumberField(QStringView name) {
    static const QRegularExpression kPartNumber(
        QStringLiteral("^(mpn|lcsc.*|.*bestell.*|.*order.*|.*part.?(no|num|number|nr)\\.?|"
                       "art(ikel)?\\.?-?\\s*nr\\.?|artikelnummer|.*mfr.?(no|pn|part.*)|"
                       "manufacturer.?part.*|hersteller.?(teile)?nummer|digikey.*|mouser.*|"
                       "farnell.*|reichelt.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored and tested against the trimmed name without regard to case, so
    // "Order Code" matches through .*order.*.
    return kPartNumber.match(name.trimmed()).hasMatch();
}

bool isArticleKeyField(QStringView name) {
    return name.trimmed().compare(u"Regalwart-ID", Qt::CaseInsensitive) == 0;
}

QString lineArticleKeyText(const PartsLine& line) {
    // The first matching field in QMap key order with a non-blank value; with "Regalwart-ID" and
    // "regalwart-id" both present, the key that sorts first wins.
    for (auto field = line.fields.cbegin(); field != line.fields.cend(); ++field) {
        if (isArticleKeyField(field.key()) && !field.value().trimmed().isEmpty()) {
            return field.value().trimmed();
        }
    }
    return {};
}

std::optional<qint32> lineArticleKey(const PartsLine& line) {
    bool ok = false;
    const qint32 id = lineArticleKeyText(line).toInt(&ok);
    // Text that is not a number, or is zero or negative, gives nothing; " 42 " is trimmed and
    // gives 42.
    return ok && id > 0 ? std::optional<qint32>(id) : std::nullopt;
}

void addPart(QList<PartsLine>& lines, PartsLine part) {
    // Builds a fresh index over all lines each call, so a reader with many parts uses one
    // PartsMerger instead.
    PartsMerger(lines).add(std::move(part));
}

PartsMerger::PartsMerger(QList<PartsLine>& lines) : lines_(lines) {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const LineKey key = lineKey(lines_[i]);
        // Lines that share a key text are listed under it in their list order.
        index_[key.text].append({i, key.unit});
    }
}

void PartsMerger::add(PartsLine part) {
    // Merging adds only fields the line lacks, none with a part number of its own: the line's key
    // stays what it was.
    const LineKey key = lineKey(part);
    QList<Entry>& entries = index_[key.text];
    // Lines under "22e-6": "22uF" makes an F line; "22uH" skips it for its unit and appends an H
    // line; "22u" then joins the F line, the first that agrees.
    for (Entry& entry : entries) {
        if (!lineUnitsAgree(entry.unit, key.unit)) {
            continue;
        }
        // The first part with a unit fixes the line's: "22u" and "22uF" join, "22uH" then not.
        if (entry.unit == ValueUnit::None) {
            entry.unit = key.unit;
        }
        // entry.line stays valid because lines_ only grows by appends, as the constructor
        // requires.
        PartsLine& line = lines_[entry.line];
        line.references += part.references;
        sortReferences(line.references);
        line.quantity += part.quantity;
        // Fields are only added, never overwritten, so the first part's values stay.
        for (auto field = part.fields.cbegin(); field != part.fields.cend(); ++field) {
            if (!line.fields.contains(field.key())) {
                line.fields.insert(field.key(), field.value());
            }
        }
        return;
    }
    sortReferences(part.references);
    // The new line's place is the list's size before the append.
    entries.append({lines_.size(), key.unit});
    lines_.append(std::move(part));
}

void sortReferences(QStringList& references) {
    // Stable, so references that compare equal keep their order. Prefixes and rests compare by
    // QString's operator<.
    std::stable_sort(references.begin(), references.end(), [](const QString& a, const QString& b) {
        const ReferenceParts x = splitReference(a);
        const ReferenceParts y = splitReference(b);
        if (x.prefix != y.prefix) {
            return x.prefix < y.prefix;
        }
        if (x.number != y.number) {
            return x.number < y.number;
        }
        return x.rest < y.rest;
    });
}

PartsList readPartsList(const QString& path) {
    const QFileInfo info(path);
    // Refused before any byte is read; a file that does not exist goes on to readFileBytes().
    if (info.exists() && info.size() > kMaxFileBytes) {
        throw AppError(QCoreApplication::translate(
                           "PartsList", "„%1“ ist mit %2 Bytes zu groß für eine Stückliste.")
                           .arg(path)
                           .arg(info.size()));
    }
    const QByteArray bytes = readFileBytes(path);
    // Tested on the raw bytes before the NUL check, so a schematic never reaches the CSV path.
    if (looksLikeKicadSchematic(bytes)) {
        return readKicadSchematic(path);
    }
    if (bytes.contains('\0')) {
        throw AppError(QCoreApplication::translate(
                           "PartsList", "„%1“ ist keine Stückliste: die Datei enthält NUL-Zeichen.")
                           .arg(path));
    }
    const QStringList lines = decodeTextLines(bytes);
    // Leading blank lines are skipped; the first non-blank line is the header row.
    const auto head = std::find_if(lines.begin(), lines.end(),
                                   [](const QString& line) { return !line.trimmed().isEmpty(); });
    if (head == lines.end()) {
        throw AppError(QCoreApplication::translate("PartsList", "„%1“ ist leer.").arg(path));
    }
    // The delimiter comes from the header row alone.
    const QChar delimiter = detectDelimiter(*head);
    const QStringList headFields = SplitCsvLine(*head, delimiter);
    const BomColumns columns = recogniseBomColumns(headFields);
    if (!columns.usable()) {
        throw AppError(QCoreApplication::translate(
                           "PartsList", "„%1“ ist weder ein KiCad-Schaltplan noch eine Stückliste "
                                        "im CSV-Format mit den Spalten Referenz oder Wert.")
                           .arg(path));
    }
    // The reader gets the lines from the header row on; blank lines before it are dropped.
    PartsList list = readBomCsv(QStringList(head, lines.end()), path, delimiter, columns);
    const auto named = [&headFields](int column, QStringView name) {
        return column >= 0 && headFields[column].trimmed() == name;
    };
    // A KiCad BOM export is recognised by ',' and by the exact trimmed headers "Refs" and "Qty";
    // otherwise the form readBomCsv() set stays.
    if (delimiter == u',' && named(columns.reference, u"Refs") && named(columns.quantity, u"Qty")) {
        list.form = PartsListForm::KicadBomCsv;
    }
    return list;
}
