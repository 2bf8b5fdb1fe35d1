#include "core/receiving/part_index.h"

#include "core/receiving/distributor_code.h"

#include <algorithm>

PartIndex::PartIndex(std::vector<PartRow> rows) : rows_(std::move(rows)) {
    byId_.reserve(qsizetype(rows_.size()));
    byNumber_.reserve(qsizetype(rows_.size()));
    byName_.reserve(qsizetype(rows_.size()));
    for (qsizetype i = 0; i < qsizetype(rows_.size()); ++i) {
        const PartRow& row = rows_[std::size_t(i)];
        byId_.insert(row.id, i);
        for (std::size_t slot = 0; slot < row.orderNumbers.size(); ++slot) {
            const QString key = normalizePartNumber(row.orderNumbers[slot]);
            if (key.isEmpty()) {
                continue;
            }
            // An article with the same number in two slots is made one match by find().
            byNumber_.insert(key, i);
            ++shapes_[slot][partNumberShape(row.orderNumbers[slot])];
        }
        const QString name = normalizePartNumber(row.name);
        if (!name.isEmpty()) {
            byName_.insert(name, i);
        }
    }
}

PartIndex PartIndex::read(const Database& db) {
    return PartIndex(readPartRows(db));
}

QList<qint32> PartIndex::idsOf(const QMultiHash<QString, qsizetype>& map,
                               const QString& key) const {
    QList<qint32> ids;
    if (key.isEmpty()) {
        return ids;
    }
    const auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it) {
        ids << rows_[std::size_t(*it)].id;
    }
    return ids;
}

QList<qint32> PartIndex::find(QStringView partNumber, QStringView manufacturerNumber) const {
    QList<qint32> ids = idsOf(byNumber_, normalizePartNumber(partNumber));
    if (ids.isEmpty()) {
        const QString key = normalizePartNumber(manufacturerNumber);
        ids = idsOf(byNumber_, key) + idsOf(byName_, key);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

QList<qint32> PartIndex::find(const DistributorCode& code) const {
    if (code.form == CodeForm::Plain) {
        return find(code.distributorPartNumber, code.distributorPartNumber);
    }
    for (const QString& number : {code.distributorPartNumber, code.customerPartNumber}) {
        QList<qint32> ids = find(number, QStringView());
        if (!ids.isEmpty()) {
            return ids;
        }
    }
    return find(QStringView(), code.manufacturerPartNumber);
}

const PartRow* PartIndex::row(qint32 id) const {
    const auto it = byId_.constFind(id);
    return it == byId_.cend() ? nullptr : &rows_[std::size_t(*it)];
}

int PartIndex::slotFor(QStringView partNumber) const {
    const QString shape = partNumberShape(partNumber);
    int best = 0;
    int bestCount = 0;
    for (int slot = 0; slot < int(shapes_.size()); ++slot) {
        const int count = shapes_[std::size_t(slot)].value(shape);
        if (count > bestCount) {
            best = slot;
            bestCount = count;
        }
    }
    return best;
}

TArtikel PartIndex::newArticle(const QString& partNumber, const QString& manufacturerNumber,
                               qint32 quantity) const {
    TArtikel article;
    const QString number = partNumber.isEmpty() ? manufacturerNumber : partNumber;
    article.orderNumbers[std::size_t(slotFor(number))] = number;
    article.name = manufacturerNumber.isEmpty() ? number : manufacturerNumber;
    article.bestand = quantity;
    return article;
}

QString partNumberShape(QStringView number) {
    QString shape;
    QChar last;
    for (const QChar c : number) {
        const QChar kind = c.isLetter() ? u'A' : c.isDigit() ? u'9' : c;
        if (c.isSpace()) {
            continue;
        }
        if (kind != last || (kind != u'A' && kind != u'9')) {
            shape += kind;
        }
        last = kind;
    }
    return shape;
}
