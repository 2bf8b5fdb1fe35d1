// The two-dimensional codes on the labels, drawn by libzint: a text becomes a square grid of
// dark and light modules, which paintCode draws as filled rectangles, so that a PDF keeps the
// code as sharp vector shapes at any printer resolution.
#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

enum class Symbology { Qr, DataMatrix };

// "qr" or "datamatrix", as config.ini keeps it, and back (anything else gives Qr).
QString symbologyKey(Symbology symbology);
Symbology symbologyFromKey(const QString& key);

struct CodeMatrix {
    int columns = 0;
    int rows = 0;
    int quietZone = 0;         // light modules the code needs on every side
    std::vector<bool> modules; // row by row, true = dark

    bool dark(int column, int row) const {
        return modules[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
    }
};

// The code for text (encoded as UTF-8, with the UTF-8 marker when it is not plain ASCII); nothing
// when the text does not fit into the largest code of the kind.
std::optional<CodeMatrix> encodeCode(const QString& text, Symbology symbology);

// Draws the code, its quiet zone included, as large as fits centred into area, in black on
// white. Module edges fall on whole device pixels when the device has few of them per module.
void paintCode(QPainter& painter, const QRectF& area, const CodeMatrix& code);
