/*
 * Turns a text into a CodeMatrix through libzint and draws such a matrix with a QPainter.
 * encodeCode sets up a zint symbol for raw UTF-8 bytes, has zint render it into its RGB bitmap,
 * then reads each module's dark or light state back from the pixel at its middle. paintCode scales
 * the grid, quiet zone included, into an area and fills each horizontal run of dark modules as one
 * rectangle. The two functions share only CodeMatrix, so painting never calls zint.
 */
#include "gui/labels/barcode.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Set as the symbol's ECI when the bytes are not plain ASCII; see encodeCode.
constexpr int kUtf8Eci = 26;

// Lets unique_ptr free the zint symbol on every return path of encodeCode, the early failures
// included.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Also true for an empty array, but encodeCode has already returned by then.
bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

QString symbologyKey(Symbology symbology) {
    // Every value other than DataMatrix maps to "qr", which matches the fallback in
    // symbologyFromKey.
    return symbology == Symbology::DataMatrix ? QStringLiteral("datamatrix") : QStringLiteral("qr");
}

// Case is ignored, so a hand-edited "DataMatrix" still reads as DataMatrix. An empty or unknown
// key gives Qr.
Symbology symbologyFromKey(const QString& key) {
    return key.compare(QStringLiteral("datamatrix"), Qt::CaseInsensitive) == 0
               ? Symbology::DataMatrix
               : Symbology::Qr;
}

std::optional<CodeMatrix> encodeCode(const QString& text, Symbology symbology) {
    const QByteArray bytes = text.toUtf8();
    // An empty text gives no code at all, rather than an empty symbol.
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        return std::nullopt;
    }
    symbol->symbology = symbology == Symbology::Qr ? BARCODE_QRCODE : BARCODE_DATAMATRIX;
    // The bytes go in unconverted, so the symbol holds exactly the UTF-8 that toUtf8 produced.
    symbol->input_mode = DATA_MODE;
    // Non-ASCII text is stored as UTF-8 bytes and marked so; readers then give it back as is.
    symbol->eci = isAscii(bytes) ? 0 : kUtf8Eci;
    symbol->show_hrt = 0;
    // The bitmap holds only the modules. paintCode adds the margin itself from quietZone.
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    // Half the default size: one bitmap pixel per module.
    symbol->scale = 0.5f;
    const int encoded = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // A failed encode (such as a text too long for the largest symbol), a failed render or an
    // empty bitmap gives nothing. Results below ZINT_ERROR, warnings included, are accepted.
    if (encoded >= ZINT_ERROR || ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR ||
        symbol->bitmap == nullptr || symbol->width <= 0 || symbol->rows <= 0) {
        return std::nullopt;
    }
    CodeMatrix code;
    code.columns = symbol->width;
    code.rows = symbol->rows;
    code.quietZone = symbology == Symbology::Qr ? 4 : 2;
    code.modules.resize(std::size_t(code.columns) * std::size_t(code.rows));
    const int width = symbol->bitmap_width;
    const int height = symbol->bitmap_height;
    for (int row = 0; row < code.rows; ++row) {
        // The bitmap pixel in the middle of the module (RGB, three bytes a pixel).
        const int y = std::min(height - 1, (2 * row + 1) * height / (2 * code.rows));
        for (int column = 0; column < code.columns; ++column) {
            const int x = std::min(width - 1, (2 * column + 1) * width / (2 * code.columns));
            // A red value below 128 is taken as a dark module.
            const unsigned char red = symbol->bitmap[3 * (std::size_t(y) * width + x)];
            code.modules[std::size_t(row) * std::size_t(code.columns) + std::size_t(column)] =
                red < 128;
        }
    }
    return code;
}

void paintCode(QPainter& painter, const QRectF& area, const CodeMatrix& code) {
    const int across = code.columns + 2 * code.quietZone;
    const int down = code.rows + 2 * code.quietZone;
    // One module size is used across and down, so modules stay square. A 21-module QR with quiet
    // zone 4 gives across = 29, and an 87-unit square area gives module 3.
    double module = std::min(area.width() / across, area.height() / down);
    // On a coarse device whole pixels per module keep every module the same size.
    if (module >= 2 && module < 12) {
        module = std::floor(module);
    }
    // The module size is zero or less only when area is empty or inverted, and then nothing is
    // drawn. Sizes below 2 stay fractional.
    if (module <= 0) {
        return;
    }
    const QSizeF size(module * across, module * down);
    // The corner is rounded to whole units, so that floored module edges land on device pixels.
    const QPointF corner(std::round(area.x() + (area.width() - size.width()) / 2),
                         std::round(area.y() + (area.height() - size.height()) / 2));
    painter.save();
    painter.setPen(Qt::NoPen);
    // The white fill covers the quiet zone too; only dark runs are drawn on top of it.
    painter.fillRect(QRectF(corner, size), Qt::white);
    const QPointF origin = corner + QPointF(module * code.quietZone, module * code.quietZone);
    // One rectangle per run of dark modules in a row keeps the PDF small.
    for (int row = 0; row < code.rows; ++row) {
        int column = 0;
        while (column < code.columns) {
            if (!code.dark(column, row)) {
                ++column;
                continue;
            }
            // For a row of dark, dark, light, dark, the loop draws one rectangle two modules wide
            // at column 0 and one a single module wide at column 3.
            const int start = column;
            while (column < code.columns && code.dark(column, row)) {
                ++column;
            }
            painter.fillRect(QRectF(origin.x() + start * module, origin.y() + row * module,
                                    (column - start) * module, module),
                             Qt::black);
        }
    }
    painter.restore();
}
