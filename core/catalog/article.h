// The record of one article as the main window holds it (CurrentArticle): the article shown in
// the details panel and, in its groups, the group context that the article editor starts from.
#pragma once

#include "core/store/article_columns.h"

#include <QString>

#include <array>

struct TArtikel {
    qint32 id = 0;
    std::array<QString, kGroupLevels> groups;
    QString name;
    QString beschreibung;
    QString lagerort;
    QString bauform;
    qint32 bestand = 0;
    qint32 minimum = 0;
    std::array<QString, 3> orderNumbers;
    QString datenblatt;
    bool hasDatasheet = false;
};
