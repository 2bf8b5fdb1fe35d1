#include "core/store/integer_text.h"

#include <QCoreApplication>

#include "core/store/errors.h"

#include <algorithm>
#include <limits>

std::optional<qint32> parseInt32(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c.unicode() - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            digit = c.unicode() - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            digit = c.unicode() - u'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > qint64(1) << 32) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

qint32 toInt32(const QString& text) {
    const std::optional<qint32> value = parseInt32(text);
    if (!value) {
        throw ConversionError(text);
    }
    return *value;
}

qint32 toInt32AtLeast(const QString& text, qint32 least, const QString& field) {
    const qint32 value = toInt32(text);
    if (value < least) {
        throw AppError(
            QCoreApplication::translate(
                "IntegerText", "%1: „%2“ ist nicht erlaubt; erlaubt sind ganze Zahlen ab %3.")
                .arg(field, text.trimmed())
                .arg(least));
    }
    return value;
}

qint32 toCountInRange(const QString& text, qint32 least, qint32 most, const QString& field) {
    const QString digits = text.trimmed();
    const QString allowed =
        QCoreApplication::translate("IntegerText", "erlaubt sind ganze Zahlen von %1 bis %2.")
            .arg(least)
            .arg(most);
    if (digits.isEmpty()) {
        throw AppError(
            QCoreApplication::translate("IntegerText", "%1: bitte eine Anzahl eingeben; %2")
                .arg(field, allowed));
    }
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            throw AppError(
                QCoreApplication::translate("IntegerText", "%1: „%2“ ist keine Anzahl; %3")
                    .arg(field, digits, allowed));
        }
        // Past most, further digits only make it larger.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), qint64(most) + 1);
    }
    if (value < least || value > most) {
        throw AppError(QCoreApplication::translate("IntegerText", "%1: „%2“ ist nicht erlaubt; %3")
                           .arg(field, digits, allowed));
    }
    return qint32(value);
}
