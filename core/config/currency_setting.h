// The currency one sum is shown in and the exchange rates of the others as config.ini keeps them
// ([waehrung]): the rates as their text, which core/text/money.h reads and writes.
#pragma once

#include <QString>

struct CurrencySetting {
    QString currency = QStringLiteral("EUR");
    QString rates; // "GBP=1.17 USD=0.92"
    bool operator==(const CurrencySetting&) const = default;
};
