/*
 * Builds what article and storage-place labels show and draws them in millimetre-based layouts
 * converted to device units through dotsPerMm. paintLabel places one label in its rectangle: the
 * code square on the left, then a bold title and the plain lines. paintPage picks the labels that
 * fall on one page and turns their millimetre rectangles into device rectangles. paintJob,
 * writeLabelPdf and pageImage all go through paintPage to draw on a printer-like device, a PDF
 * file or a preview image. Every text passes through singleLine and drawLine, so it stays on one
 * line and is elided to its box.
 */
#include "gui/labels/label_sheet.h"

#include "core/catalog/article.h"
#include "core/catalog/code_lookup.h"
#include "core/store/file_output.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// Dots per inch given to the PDF writer; paintJob turns the device's logical DPI into units per
// millimetre, so 600 gives 600 / 25.4 ≈ 23.6 units to the millimetre.
constexpr int kPdfResolution = 600;

// The size is floored to whole pixels and kept at least 1, because a pixel size below 1 is not
// valid for QFont: 0.7 becomes 1 and 4.9 becomes 4.
QFont labelFont(double pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(std::floor(pixels))));
    font.setBold(bold);
    return font;
}

void drawLine(QPainter& painter, const QRectF& box, const QString& text, const QFont& font) {
    painter.setFont(font);
    // The metrics are measured against the painter's device, so the elided width matches that
    // device's resolution rather than the screen's.
    const QFontMetricsF metrics(font, painter.device());
    // Shortened to the box by whole grapheme clusters; not clipped to the box, so that a text
    // too wide would show as such (the label's own clip still holds it).
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    // The box's height sets the vertical centre of the line; its width was already used for
    // eliding above.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     shown);
}

} // namespace

// Replaces characters in place, one for one, so the text keeps its length; a line break inside a
// title becomes a blank instead of a second line.
QString singleLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return line;
}

// Lines are Bauform, Lagerort and then the first non-empty order number, if there is one; empty
// Bauform or Lagerort stay in the list, and paintLabel drops them when drawing.
LabelContent articleLabel(const TArtikel& article) {
    LabelContent label{article.name, {article.bauform, article.lagerort}, articleCode(article.id)};
    const auto number = std::find_if(article.orderNumbers.begin(), article.orderNumbers.end(),
                                     [](const QString& text) { return !text.isEmpty(); });
    if (number != article.orderNumbers.end()) {
        label.lines << *number;
    }
    return label;
}

// The title is the place itself, with a single fixed line under it and the code built by placeCode
// from the same text.
LabelContent placeLabel(const QString& place) {
    // What a label prints is data, as a file's content is: the same in every language.
    return {place, {QStringLiteral("Lagerort")}, placeCode(place)};
}

void paintLabel(QPainter& painter, const QRectF& rect, double dotsPerMm, const LabelContent& label,
                Symbology symbology) {
    // Saving here and restoring at the end keeps this label's clip and pen from carrying over to
    // the next label on the same painter.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(Qt::black);
    // The margin is 8% of the label's height, held between 1 and 2 mm: a 20 mm label at 10
    // units/mm gives 16 units (1.6 mm), a 40 mm one is held at 20 units.
    const double margin = std::clamp(rect.height() * 0.08, 1.0 * dotsPerMm, 2.0 * dotsPerMm);
    const QRectF inner = rect.adjusted(margin, margin, -margin, -margin);

    QRectF textArea = inner;
    // With no code matrix (encodeCode gives none), the text keeps the whole inner width.
    if (const std::optional<CodeMatrix> code = encodeCode(label.code, symbology)) {
        // The code is a square no higher than the label and no wider than half of it: a 60 × 20 mm
        // inner area gives a 20 mm square.
        const double side = std::min(inner.height(), inner.width() * 0.5);
        paintCode(painter, QRectF(inner.topLeft(), QSizeF(side, side)), *code);
        // Text starts one millimetre to the right of the code square.
        textArea.setLeft(inner.left() + side + dotsPerMm);
    }

    // Empty lines are dropped before counting, so they take no height.
    QStringList lines;
    for (const QString& line : label.lines) {
        if (!line.isEmpty()) {
            lines << singleLine(line);
        }
    }
    // At most five millimetres a line, the title one and a half lines high.
    const double units = 1.5 + double(lines.size());
    // The title counts as 1.5 units: with three lines in an 18 mm area, 18 / 4.5 = 4 mm a line and
    // a 6 mm title; in a 30 mm area the 5 mm cap holds.
    const double lineHeight = std::min(textArea.height() / units, 5.0 * dotsPerMm);
    double top = textArea.top();
    const double titleHeight = 1.5 * lineHeight;
    drawLine(painter, QRectF(textArea.left(), top, textArea.width(), titleHeight),
             singleLine(label.title), labelFont(titleHeight * 0.62, true));
    top += titleHeight;
    const QFont font = labelFont(lineHeight * 0.7, false);
    for (const QString& line : lines) {
        drawLine(painter, QRectF(textArea.left(), top, textArea.width(), lineHeight), line, font);
        top += lineHeight;
    }
    painter.restore();
}

// Places labels in index order; labels on earlier pages are skipped, and the loop stops at the
// first label that labelPlace puts on a later page.
void paintPage(QPainter& painter, double dotsPerMm, const LabelJob& job, int page) {
    for (int index = 0; index < job.labels.size(); ++index) {
        const LabelPlace place = labelPlace(job.format, job.firstPosition, index);
        if (place.page < page) {
            continue;
        }
        if (place.page > page) {
            break;
        }
        // labelRect is in millimetres and is scaled on each axis to device units.
        const QRectF mm = job.format.labelRect(place.position);
        const QRectF rect(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                          mm.height() * dotsPerMm);
        paintLabel(painter, rect, dotsPerMm, job.labels.at(index), job.symbology);
    }
}

// The painter begins on the device here and ends when it goes out of scope at the end of this
// function; a new page is started before each page but the first.
void paintJob(QPagedPaintDevice& device, const LabelJob& job) {
    QPainter painter(&device);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int page = 0; page < job.pages(); ++page) {
        if (page > 0) {
            device.newPage();
        }
        paintPage(painter, dotsPerMm, job, page);
    }
}

// The writer lives in its own scope, so it and its painter are done writing into file.device()
// before commit runs; the page is the format's exact size in millimetres with no margins, which
// puts the origin at the paper's corner as paintPage expects.
void writeLabelPdf(const QString& path, const LabelJob& job) {
    OutputFile file(path);
    {
        QPdfWriter writer(&file.device());
        writer.setCreator(QStringLiteral("Regalwart"));
        writer.setTitle(QStringLiteral("Etiketten"));
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(
            QPageSize(job.format.page, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
        // The painter ends with paintJob, and the writer writes the file's end then.
        paintJob(writer, job);
    }
    file.commit();
}

// The pixel size is rounded up, so A4 (210 × 297 mm) at 10 units/mm gives 2100 × 2970 pixels; the
// image is filled white first because labels paint only their own marks.
QImage pageImage(const LabelJob& job, int page, double dotsPerMm) {
    QImage image(QSize(int(std::ceil(job.format.page.width() * dotsPerMm)),
                       int(std::ceil(job.format.page.height() * dotsPerMm))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per metre are dots per millimetre times 1000, e.g. 10 becomes 10000, so the image
    // carries its resolution with it.
    image.setDotsPerMeterX(int(std::lround(dotsPerMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMm * 1000)));
    QPainter painter(&image);
    paintPage(painter, dotsPerMm, job, page);
    return image;
}
