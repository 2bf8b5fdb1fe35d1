// Finds the articles a delivery's part number names: the number is compared with the three
// order numbers, blanks and letter case ignored (normalizePartNumber); a manufacturer's number
// is also compared with the names. Built in one read of every article, keeping only the numbers
// that a code or an order file asks for, so that a delivery of many lines against a large
// inventory costs one pass; also proposes where a new article's number belongs and fills it in.
#pragma once

#include "core/catalog/article.h"
#include "core/catalog/part_rows.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

class Database;
struct DistributorCode;
struct DistributorOrder;

class PartIndex {
public:
    // wanted: the keys (normalizePartNumber) that find() will be asked for; nothing: every key.
    explicit PartIndex(std::vector<PartRow> rows,
                       const std::optional<QSet<QString>>& wanted = std::nullopt);
    static PartIndex read(const Database& db);
    // Ready for the numbers of the code, or of the file's lines.
    static PartIndex read(const Database& db, const DistributorCode& code);
    static PartIndex read(const Database& db, const DistributorOrder& file);

    // The articles whose order number is partNumber; when there are none, those whose order
    // number or name is manufacturerNumber. In id order; empty numbers match nothing.
    QList<qint32> find(QStringView partNumber, QStringView manufacturerNumber) const;
    // The code's distributor, customer and manufacturer numbers in that order, the first that
    // matches giving the result; a plain code's text is also compared with the names.
    QList<qint32> find(const DistributorCode& code) const;

    // The article as read (every article is held); nullptr for an id there is none with.
    const PartRow* row(qint32 id) const;

    // The order-number slot (0 to 2) where a new article's number belongs: the one holding the
    // most numbers of the same shape (letters, digits and marks in the same runs, "C25804" like
    // "C1525"), else the first one.
    int slotFor(QStringView partNumber) const;
    // A new article filled in from a delivery: the number in its slot, the manufacturer's number
    // (else the number) as the name, the quantity as the stock.
    TArtikel newArticle(const QString& partNumber, const QString& manufacturerNumber,
                        qint32 quantity) const;

private:
    QList<qint32> idsOf(const QMultiHash<QString, qsizetype>& map, const QString& key) const;

    std::vector<PartRow> rows_; // in id order
    QMultiHash<QString, qsizetype> byNumber_;
    QMultiHash<QString, qsizetype> byName_;
    // How many numbers of each shape each slot holds, counted when first asked.
    mutable std::optional<std::array<QHash<QString, int>, 3>> shapes_;
};

// normalizePartNumber, without building a new string for the common plain-ASCII number: the key
// is written into out.
void partKey(QStringView number, QString& out);

// The shape of a part number: each run of letters as "A", of digits as "9", other characters
// kept ("311-10.0KHRCT-ND" gives "9-9.9A-A").
QString partNumberShape(QStringView number);
