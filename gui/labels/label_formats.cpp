/*
 * Defines the fixed list of label formats and the arithmetic that places each label of a job on a
 * page. A roll format has one label per page, and its page is the label's size. A sheet format
 * gives its grid, first corner and pitch, from which labelRect finds each position. labelPlace and
 * pageCount count from firstPosition on, skipping labels already used on the first sheet.
 */
#include "gui/labels/label_formats.h"

#include <QCoreApplication>
#include <QRectF>

#include <algorithm>

namespace {

// The page, the label and the pitch all take the label's size, in a 1 × 1 grid at the page corner.
LabelFormat roll(const char* key, const char* title, double width, double height) {
    return {QString::fromLatin1(key),
            QString::fromUtf8(title),
            QSizeF(width, height),
            QSizeF(width, height),
            1,
            1,
            QPointF(0, 0),
            QSizeF(width, height)};
}

} // namespace

QRectF LabelFormat::labelRect(int position) const {
    // Positions run row by row: on a 4-column sheet, position 5 is column 1 of row 1.
    const int column = position % columns;
    const int row = position / columns;
    return {firstLabel.x() + column * pitch.width(), firstLabel.y() + row * pitch.height(),
            label.width(), label.height()};
}

QString LabelFormat::shownTitle() const {
    // title holds the German source text marked by QT_TRANSLATE_NOOP, and it is looked up here in
    // the same context.
    return QCoreApplication::translate("LabelFormat", title.toUtf8().constData());
}

const QList<LabelFormat>& labelFormats() {
    // Built once, on the first call. On the 4 × 12 sheet the pitch across (48.2) is wider than the
    // label (45.7), which leaves a gap between columns.
    static const QList<LabelFormat> formats = {
        roll("rolle62", QT_TRANSLATE_NOOP("LabelFormat", "Rolle 62 mm endlos (62 × 29 mm)"), 62,
             29),
        roll("rolle29x90", QT_TRANSLATE_NOOP("LabelFormat", "Rolle 29 × 90 mm"), 90, 29),
        roll("rolle17x54", QT_TRANSLATE_NOOP("LabelFormat", "Rolle 17 × 54 mm"), 54, 17),
        roll("rolle57x32", QT_TRANSLATE_NOOP("LabelFormat", "Rolle 57 × 32 mm"), 57, 32),
        {QStringLiteral("a4-3x8"),
         QString::fromUtf8(
             QT_TRANSLATE_NOOP("LabelFormat", "A4-Bogen, 3 × 8 Etiketten 70 × 37 mm")),
         QSizeF(210, 297), QSizeF(70, 37), 3, 8, QPointF(0, 0.5), QSizeF(70, 37)},
        {QStringLiteral("a4-4x10"),
         QString::fromUtf8(
             QT_TRANSLATE_NOOP("LabelFormat", "A4-Bogen, 4 × 10 Etiketten 48,5 × 25,4 mm")),
         QSizeF(210, 297), QSizeF(48.5, 25.4), 4, 10, QPointF(8, 21.5), QSizeF(48.5, 25.4)},
        {QStringLiteral("a4-4x12"),
         QString::fromUtf8(
             QT_TRANSLATE_NOOP("LabelFormat", "A4-Bogen, 4 × 12 Etiketten 45,7 × 21,2 mm")),
         QSizeF(210, 297), QSizeF(45.7, 21.2), 4, 12, QPointF(9.85, 21.4), QSizeF(48.2, 21.2)},
    };
    return formats;
}

const LabelFormat& labelFormat(const QString& key) {
    const QList<LabelFormat>& formats = labelFormats();
    const auto found =
        std::find_if(formats.begin(), formats.end(),
                     [&key](const LabelFormat& format) { return format.key == key; });
    // An unknown or empty key gives the first roll format.
    return found == formats.end() ? formats.front() : *found;
}

LabelPlace labelPlace(const LabelFormat& format, int firstPosition, int index) {
    // firstPosition is clamped to 1…perPage. On a 24-label sheet with firstPosition 23, labels 0
    // and 1 land on page 0 at positions 22 and 23, and label 2 lands on page 1 at position 0.
    const int skipped = std::clamp(firstPosition, 1, format.perPage()) - 1;
    const int slot = skipped + index;
    return {slot / format.perPage(), slot % format.perPage()};
}

int pageCount(const LabelFormat& format, int firstPosition, int labels) {
    // The last label's page plus one: 3 labels from position 23 on a 24-label sheet give 2 pages,
    // and no labels give 0.
    return labels <= 0 ? 0 : labelPlace(format, firstPosition, labels - 1).page + 1;
}
