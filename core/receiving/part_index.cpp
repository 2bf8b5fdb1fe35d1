/*
 * Indexes articles by normalized keys of their order numbers and names, storing positions into
 * rows_, which is kept in id order, in two multi-hashes. The read overloads for a code or an order
 * file gather the wanted keys and make one pass over every article's raw UTF-8 texts to collect
 * the matching ids. They then read only those rows and index them with the same keys; db_ marks
 * such a partial index. find looks keys up, falling back from order numbers to manufacturer
 * numbers and names. slotFor counts number shapes per slot on first use, over the database when
 * the index is partial.
 */
#include "core/receiving/part_index.h"

#include "core/receiving/distributor_code.h"
#include "core/receiving/order_file.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>

namespace {

// normalizePartNumber on UTF-8 bytes, written into key: plain ASCII without building a string.
void writeUtf8PartKey(QByteArrayView text, QByteArray& key) {
    // A non-ASCII byte sends the whole text through normalizePartNumber and drops the key built so
    // far. For ASCII, bytes up to 0x20 and 0x7F are skipped and A to Z lowered, so "RC0603 FR"
    // gives "rc0603fr".
    key.resize(0);
    for (const char byte : text) {
        const auto u = static_cast<unsigned char>(byte);
        if (u >= 0x80) {
            key = normalizePartNumber(QString::fromUtf8(text)).toUtf8();
            return;
        }
        // The ASCII blanks and control characters, as normalizePartNumber drops them.
        if (u <= 0x20 || u == 0x7F) {
            continue;
        }
        key += u >= 'A' && u <= 'Z' ? char(u + 32) : byte;
    }
}

// The text as a string in a buffer kept from call to call: plain ASCII without allocating.
void writePartNumberText(QByteArrayView text, QString& out) {
    out.resize(0);
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            out = QString::fromUtf8(text);
            return;
        }
        out += QLatin1Char(byte);
    }
}

} // namespace

PartIndex::PartIndex(std::vector<PartRow> rows, const std::optional<QSet<QString>>& wanted)
    : rows_(std::move(rows)) {
    // row() and updateStock search rows_ by binary search, so the rows must be sorted by id; the
    // check skips the sort when they already come in order. Sorting must come before the hashes,
    // which store positions.
    if (!std::is_sorted(rows_.begin(), rows_.end(),
                        [](const PartRow& a, const PartRow& b) { return a.id < b.id; })) {
        std::sort(rows_.begin(), rows_.end(),
                  [](const PartRow& a, const PartRow& b) { return a.id < b.id; });
    }
    // Empty keys are never indexed, and with a wanted set only its keys are. This way a full index
    // and a partial one built from the same keys answer find() alike.
    const auto kept = [&wanted](const QString& key) {
        return !key.isEmpty() && (!wanted || wanted->contains(key));
    };
    QString key;
    for (qsizetype i = 0; i < qsizetype(rows_.size()); ++i) {
        const PartRow& row = rows_[std::size_t(i)];
        for (const QString& number : row.orderNumbers) {
            partKey(number, key);
            // An article with the same number in two slots is made one match by find().
            if (kept(key)) {
                byNumber_.insert(key, i);
            }
        }
        partKey(row.name, key);
        if (kept(key)) {
            byName_.insert(key, i);
        }
    }
}

PartIndex PartIndex::read(const Database& db) {
    return PartIndex(readPartRows(db));
}

PartIndex PartIndex::read(const Database& db, const DistributorCode& code) {
    QSet<QString> wanted;
    for (const QString& number :
         {code.distributorPartNumber, code.customerPartNumber, code.manufacturerPartNumber}) {
        wanted.insert(normalizePartNumber(number));
    }
    return readMatching(db, wanted);
}

PartIndex PartIndex::read(const Database& db, const DistributorOrder& file) {
    QSet<QString> wanted;
    for (const DistributorOrderLine& line : file.lines) {
        wanted.insert(normalizePartNumber(line.partNumber));
        wanted.insert(normalizePartNumber(line.manufacturerPartNumber));
    }
    return readMatching(db, wanted);
}

PartIndex PartIndex::readMatching(const Database& db, const QSet<QString>& wanted) {
    QSet<QByteArray> keys;
    for (const QString& key : wanted) {
        if (!key.isEmpty()) {
            keys.insert(key.toUtf8());
        }
    }
    QList<qint32> ids;
    if (!keys.isEmpty()) {
        QByteArray key;
        // The return leaves the lambda at the first matching text, so each article's id is added
        // once however many of its texts match.
        forEachPartTexts(db, [&](qint32 id, const PartTexts& texts) {
            for (const QByteArrayView text : texts) {
                writeUtf8PartKey(text, key);
                if (!key.isEmpty() && keys.contains(key)) {
                    ids << id;
                    return;
                }
            }
        });
    }
    // The few rows found are indexed as a full read would index them, so both match alike.
    PartIndex index(readPartRowsOf(db, ids), wanted);
    // The database is kept by pointer for countShapes, so it must outlive the index for as long as
    // slotFor's first call can still come.
    index.db_ = &db;
    return index;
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
        // The manufacturer number is tried only when the part number finds nothing, and against
        // both order numbers and names. An id found both ways, or in two slots, appears twice
        // until sort and unique leave it once, in ascending order.
        ids = idsOf(byNumber_, key) + idsOf(byName_, key);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

QList<qint32> PartIndex::find(const DistributorCode& code) const {
    if (code.form == CodeForm::Plain) {
        // A plain code's text is passed as both numbers, so it reaches the names when no order
        // number matches.
        return find(code.distributorPartNumber, code.distributorPartNumber);
    }
    // The distributor number, then the customer number, are checked against order numbers only,
    // and the first to find anything wins. Only then is the manufacturer number tried, with the
    // names as well.
    for (const QString& number : {code.distributorPartNumber, code.customerPartNumber}) {
        QList<qint32> ids = find(number, QStringView());
        if (!ids.isEmpty()) {
            return ids;
        }
    }
    return find(QStringView(), code.manufacturerPartNumber);
}

const PartRow* PartIndex::row(qint32 id) const {
    const auto it =
        std::lower_bound(rows_.begin(), rows_.end(), id,
                         [](const PartRow& row, qint32 value) { return row.id < value; });
    return it == rows_.end() || it->id != id ? nullptr : &*it;
}

void PartIndex::updateStock(const std::vector<PartRow>& rows) {
    for (const PartRow& now : rows) {
        const auto held =
            std::lower_bound(rows_.begin(), rows_.end(), now.id,
                             [](const PartRow& row, qint32 value) { return row.id < value; });
        if (held != rows_.end() && held->id == now.id) {
            held->bestand = now.bestand;
        }
    }
}

void PartIndex::countShapes() const {
    shapes_.emplace();
    if (db_ == nullptr) {
        for (const PartRow& row : rows_) {
            for (std::size_t slot = 0; slot < row.orderNumbers.size(); ++slot) {
                if (!row.orderNumbers[slot].isEmpty()) {
                    ++(*shapes_)[slot][partNumberShape(row.orderNumbers[slot])];
                }
            }
        }
        return;
    }
    QString number;
    QString shape;
    // A partial index holds too few rows to count from, so every article's texts are read,
    // positions 1 to 3 standing for slots 0 to 2. number and shape are buffers reused for each
    // article.
    forEachPartTexts(*db_, [&](qint32, const PartTexts& texts) {
        for (std::size_t slot = 0; slot < shapes_->size(); ++slot) {
            const QByteArrayView text = texts[slot + 1];
            if (!text.isEmpty()) {
                writePartNumberText(text, number);
                writePartNumberShape(number, shape);
                ++(*shapes_)[slot][shape];
            }
        }
    });
}

int PartIndex::slotFor(QStringView partNumber) const {
    if (!shapes_) {
        countShapes();
    }
    const QString shape = partNumberShape(partNumber);
    // Only a larger count replaces best, so the lower slot wins a tie and a shape no slot holds
    // gives slot 0. For example, "C25804" has shape "A9", and slots holding 5, 5 and 7 such
    // numbers give slot 2.
    int best = 0;
    int bestCount = 0;
    for (int slot = 0; slot < int(shapes_->size()); ++slot) {
        const int count = (*shapes_)[std::size_t(slot)].value(shape);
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
    writePartNumberShape(number, shape);
    return shape;
}

void writePartNumberShape(QStringView number, QString& shape) {
    shape.resize(0);
    QChar last;
    for (const QChar c : number) {
        // A blank is skipped without updating last, so a run continues across it: "AB CD" gives
        // "A". Letters and digits collapse to one mark per run, while any other character is kept
        // each time, so "--" stays "--".
        const QChar kind = c.isLetter() ? u'A' : c.isDigit() ? u'9' : c;
        if (c.isSpace()) {
            continue;
        }
        if (kind != last || (kind != u'A' && kind != u'9')) {
            shape += kind;
        }
        last = kind;
    }
}

void partKey(QStringView number, QString& out) {
    out.resize(0);
    for (const QChar c : number) {
        const char16_t u = c.unicode();
        // This gives the same key as writeUtf8PartKey, but on UTF-16 units: a unit of 0x80 or
        // above hands the whole number to normalizePartNumber.
        if (u >= 0x80) {
            out = normalizePartNumber(number);
            return;
        }
        // The ASCII blanks and control characters, as normalizePartNumber drops them.
        if (u <= 0x20 || u == 0x7F) {
            continue;
        }
        out += u >= u'A' && u <= u'Z' ? QChar(char16_t(u + 32)) : c;
    }
}
