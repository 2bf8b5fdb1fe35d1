#include "gui/grid/text_widths.h"

#include <QChar>

namespace {

// Printable Latin-1 characters: each is one glyph of its own, in every font, without shaping.
// Controls, the no-break space and the soft hyphen get special treatment by the layout.
bool laidOutAlone(char16_t code) {
    return (code >= 0x20 && code < 0x7f) || (code > 0xa0 && code <= 0xff && code != 0xad);
}

} // namespace

TextWidths::TextWidths(const QFont& font) : metrics_(font), exact_(font) {
    advances_.fill(-1.0);
    if (font.kerning() || font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
        (font.styleStrategy() & QFont::PreferNoShaping) == 0) {
        return;
    }
    // Which sum the engine forms, found out on text it lays out glyph by glyph (pairs that
    // fonts kern included): should the engine still kern or space, neither sum matches.
    QString probe = QStringLiteral("AVAWATAYFaLTLVLYPATaToTyVaWaYaffiflrvryj,");
    for (char16_t code = 0x20; code <= 0xff; ++code) {
        if (laidOutAlone(code)) {
            probe += QChar(code);
        }
    }
    const int engine = metrics_.horizontalAdvance(probe);
    qreal total = 0;
    int each = 0;
    for (const QChar c : std::as_const(probe)) {
        const qreal a = advance(c.unicode());
        total += a;
        each += qRound(a);
    }
    if (each == engine) {
        sum_ = Sum::RoundEach;
    } else if (qRound(total) == engine) {
        sum_ = Sum::RoundTotal;
    }
}

QFont TextWidths::withoutShaping(QFont font) {
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    font.setKerning(false);
    return font;
}

qreal TextWidths::advance(char16_t code) {
    qreal& known = advances_[code];
    if (known < 0) {
        known = exact_.horizontalAdvance(QChar(code));
    }
    return known;
}

int TextWidths::width(const QString& text) {
    if (sum_ == Sum::Engine) {
        return metrics_.horizontalAdvance(text);
    }
    qreal total = 0;
    int each = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (!laidOutAlone(code)) {
            return metrics_.horizontalAdvance(text);
        }
        const qreal a = advance(code);
        total += a;
        each += qRound(a);
    }
    return sum_ == Sum::RoundEach ? each : qRound(total);
}
