// What a label shows and how labels are drawn: one label into a rectangle, a page of a format,
// all pages onto a printer or into a PDF file, and a page as a picture for the preview.
#pragma once

#include "gui/labels/barcode.h"
#include "gui/labels/label_formats.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
struct TArtikel;

struct LabelContent {
    QString title;     // bold, on the first line
    QStringList lines; // below it; empty ones are left out
    QString code;      // what the code holds
};

// An article's label: its name; Bauform, Lagerort and the first order number it has; its code.
LabelContent articleLabel(const TArtikel& article);
// A storage place's label: the place and its code.
LabelContent placeLabel(const QString& place);

// The text as one line of a label: every control character (line breaks, tabs, NUL) becomes a
// blank.
QString singleLine(const QString& text);

// Draws the label into rect (device units; dotsPerMm of them to the millimetre). Nothing is
// drawn outside rect: texts too long are shortened with "…", and the painter clips to rect.
void paintLabel(QPainter& painter, const QRectF& rect, double dotsPerMm, const LabelContent& label,
                Symbology symbology);

struct LabelJob {
    LabelFormat format;
    Symbology symbology = Symbology::Qr;
    int firstPosition = 1;
    QList<LabelContent> labels;

    int pages() const { return pageCount(format, firstPosition, int(labels.size())); }
};

// Draws page (0-based) of the job; the painter's device has dotsPerMm to the millimetre, its
// origin at the paper's top left corner.
void paintPage(QPainter& painter, double dotsPerMm, const LabelJob& job, int page);
// Draws every page on device, starting a new page between them. The device's page size must
// already be the format's.
void paintJob(QPagedPaintDevice& device, const LabelJob& job);
// Writes the job as a PDF file (one page per page of the format); throws FileError when the
// file cannot be written.
void writeLabelPdf(const QString& path, const LabelJob& job);
// A page as a white picture of dotsPerMm pixels to the millimetre.
QImage pageImage(const LabelJob& job, int page, double dotsPerMm);
