// The widths of many short texts in one font, equal to QFontMetrics::horizontalAdvance, for
// sizing list columns over thousands of rows.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <array>

class TextWidths {
public:
    explicit TextWidths(const QFont& font);

    int width(const QString& text);

    // The same font set up so that most texts are measured by adding up their characters: no
    // optional shaping (ligatures, contextual forms) and no kerning. What it shows is what is
    // measured, so a list whose cells use it is sized exactly.
    static QFont withoutShaping(QFont font);

private:
    // How the engine adds up a text laid out glyph by glyph: rounding each advance, rounding
    // only the sum, or in some other way (then every text goes to the engine).
    enum class Sum { RoundEach, RoundTotal, Engine };

    qreal advance(char16_t code);

    QFontMetrics metrics_;
    QFontMetricsF exact_;
    std::array<qreal, 256> advances_;
    Sum sum_ = Sum::Engine;
};
