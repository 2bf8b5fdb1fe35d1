// Matching the lines of a parts list to the articles in stock: first by the article key a
// symbol placed from the program's KiCad library carries (Regalwart-ID), then by a part number of
// the line equal to one of an article's three order numbers, else by the line's value found in the
// article's name or description together with the footprint's package equal to its Bauform.
// The project window and the value search use it; it reads artikel in a few statements for a
// whole list, however long, and matches in memory.
#pragma once

#include "core/parts/electronic_value.h"
#include "core/parts/parts_list.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>

class Database;

// What a line may be matched to: an article as the pick list shows it.
struct ArticleCandidate {
    qint32 id = 0;
    QString name;
    QString description;
    QString package; // Bauform
    QString location;
    qint64 stock = 0; // NULL as 0
    std::array<QString, 3> orderNumbers;
};

enum class MatchRule {
    None,         // no article: "fehlt"
    ArticleKey,   // the line's Regalwart-ID names the article
    OrderNumber,  // a part number of the line is one of the article's order numbers
    ValuePackage, // the value in name or description, the package as the Bauform
};

struct LineMatch {
    MatchRule rule = MatchRule::None;
    QList<qint32> candidates; // sorted by name, then id
    // The Regalwart-ID of a line whose article no longer exists: it is "fehlt", not matched by
    // the other rules, since the schematic named that article.
    QString missingKey;
};

struct PartsMatching {
    QList<LineMatch> lines; // in the order of the parts list's lines
    // Every article a line matched, and every one of alsoRead that still exists.
    QHash<qint32, ArticleCandidate> articles;
};

// Matches every line. alsoRead names articles to read besides the candidates (the user's picks),
// so that they are at hand even where the rules would not find them. Throws DatabaseError.
PartsMatching matchParts(const Database& db, const QList<PartsLine>& lines,
                         const QSet<qint32>& alsoRead = {});

// A part number or order number as compared: without blanks, in lower case.
QString partNumberKey(QStringView number);
// The part numbers of a line: the non-blank values of its part-number fields (isPartNumberField).
QStringList linePartNumbers(const PartsLine& line);

// Whether the text holds the value (parseValue) as one of its words or a run of up to three of
// them ("4,7 kΩ" in "Widerstand 4,7 kΩ 1%"): each run is read as long as it still makes a value.
bool textHoldsValue(QStringView text, const ElectronicValue& value);
