// Finds the articles a delivery's part number names: the number is compared with the three
// order numbers, blanks and letter case ignored (normalizePartNumber); a manufacturer's number
// is also compared with the names. Built in one pass over every article's numbers and name as
// the engine holds them, keeping only the articles that a code's or an order file's numbers
// name, whose rows are read afterwards; so a delivery of many lines against a large inventory
// costs one light pass. Also proposes where a new article's number belongs and fills it in.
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
    // Every article.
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

    // The article as read (every article that find() can give is held); nullptr for an id
    // there is none with.
    const PartRow* row(qint32 id) const;
    // Takes the stock of these rows, read again after a change, for the rows held.
    void updateStock(const std::vector<PartRow>& rows);

    // The order-number slot (0 to 2) where a new article's number belongs: the one holding the
    // most numbers of the same shape (letters, digits and marks in the same runs, "C25804" like
    // "C1525"), else the first one. Counted over every article on the first call: from the
    // database when the index holds only the matched articles, else from the rows held.
    int slotFor(QStringView partNumber) const;
    // A new article filled in from a delivery: the number in its slot, the manufacturer's number
    // (else the number) as the name, the quantity as the stock.
    TArtikel newArticle(const QString& partNumber, const QString& manufacturerNumber,
                        qint32 quantity) const;

private:
    // The articles one of whose texts gives one of the wanted keys.
    static PartIndex readMatching(const Database& db, const QSet<QString>& wanted);
    QList<qint32> idsOf(const QMultiHash<QString, qsizetype>& map, const QString& key) const;
    void countShapes() const;

    const Database* db_ = nullptr; // set: rows_ holds only the matched articles
    std::vector<PartRow> rows_;    // in id order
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
// The same, written into shape (a buffer kept from call to call).
void writePartNumberShape(QStringView number, QString& shape);
