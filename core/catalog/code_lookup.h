// The codes printed on labels and read back by a scanner: "RW-A <id>" names an article,
// "RW-L <Lagerort>" a storage place; any other text is looked up as an order number or a name.
// The labels make the codes here, the scan box reads them here, so both always agree.
#pragma once

#include "core/catalog/list_query.h"

#include <QList>
#include <QString>

class Database;

// The code of the article with this id: "RW-A 1234".
QString articleCode(qint32 id);
// The code of a storage place: "RW-L " followed by the place as stored.
QString placeCode(const QString& place);

struct ScannedCode {
    enum Kind { Article, Place, Other };
    Kind kind = Other;
    qint32 articleId = 0; // for Article
    QString text;         // the place for Place, the whole trimmed text for Other
};

// What a scanned or typed text names. The prefixes are read without regard to letter case (a
// scanner may type with Caps Lock on) and blanks around the text are dropped; "RW-A" with
// anything but a whole positive number after it is not an article code but Other text.
ScannedCode parseCode(const QString& text);

// Whether an article with this id exists.
bool articleExists(const Database& db, qint32 id);

// The articles whose Lagerort is exactly the place.
ListQuery placeList(const QString& place);
// The articles with one of the three order numbers or the name exactly equal to text.
ListQuery codeMatchList(const QString& text);
// The number of rows the list holds.
int countList(const Database& db, const ListQuery& query);
// The ids of codeMatchList's rows, at most limit of them, in id order.
QList<qint32> codeMatches(const Database& db, const QString& text, int limit);
