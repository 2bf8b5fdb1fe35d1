// The label formats the program prints on: single labels from a roll (the page is the label)
// and A4 sheets of labels in a grid. All sizes are in millimetres, the label's width across the
// text.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

struct LabelFormat {
    QString key;   // as config.ini keeps it
    QString title; // the German name, the source text of shownTitle()
    QSizeF page;
    QSizeF label;
    int columns = 1;
    int rows = 1;
    QPointF firstLabel; // the top left corner of the top left label on the page
    QSizeF pitch;       // from one label's corner to the next one's, across and down

    // The name the format dialog and the printer offer, in the program's language.
    QString shownTitle() const;
    int perPage() const { return columns * rows; }
    bool isSheet() const { return perPage() > 1; }
    // The rectangle of the label at this position of a page (0 = top left, row by row).
    QRectF labelRect(int position) const;
};

// Every format, rolls first; the first is the default.
const QList<LabelFormat>& labelFormats();
// The format with this key, or the first one.
const LabelFormat& labelFormat(const QString& key);

// How labels fall on pages when the first sheet's labels before firstPosition (1-based) are used
// up already: the page and the position on it of label index (0-based).
struct LabelPlace {
    int page = 0;
    int position = 0;
};
LabelPlace labelPlace(const LabelFormat& format, int firstPosition, int index);
int pageCount(const LabelFormat& format, int firstPosition, int labels);
