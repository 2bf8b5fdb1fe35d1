// The package a KiCad footprint name stands for, as the Bauform of an article gives it
// ("Resistor_SMD:R_0805_2012Metric" is "0805"). Used for matching parts-list lines to articles.
#pragma once

#include <QString>
#include <QStringView>

// The package of a footprint "Library:Name": an imperial chip size (0402, 0805, 1206, …) where the
// name holds one, else the name's first '_'-separated part that holds a digit (DIP-8, SOT-23,
// TO-220-3), else the name itself; empty for an empty footprint.
QString footprintPackage(QStringView footprint);
