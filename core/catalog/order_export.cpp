/*
 * Builds the order for articles below their minimum. Each shortage, less what open orders already
 * await, goes to every supplier slot that has an order number, or to a list without a number when
 * no slot has one. Prices are then chosen from the price breaks for each line's quantity. The
 * order becomes CSV files per supplier with unique, safe file names, written together by
 * writeFileSet. orderedLines turns the files into the lines recordOrder keeps, and
 * orderedMeanwhile finds open lines that appeared after the order was built.
 */
#include "core/catalog/order_export.h"

#include "core/catalog/prices.h"
#include "core/catalog/spreadsheet_text.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/file_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype kMaxNameLength = 100;

// Replaces C0 control characters, DEL and C1 control characters, as well as the signs Windows
// refuses in file names.
bool refusedInFileName(char32_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) ||
           QStringView(u"/\\:*?\"<>|").contains(QChar(char16_t(c)));
}

// Windows reserves these names whatever the extension. The check ignores letter case and blanks
// around the part before the first dot, so " com3 .csv" counts as a device.
bool isDeviceName(const QString& name) {
    static const QSet<QString> devices = [] {
        QSet<QString> names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                            QStringLiteral("NUL")};
        for (int n = 1; n <= 9; ++n) {
            names << QStringLiteral("COM%1").arg(n) << QStringLiteral("LPT%1").arg(n);
        }
        return names;
    }();
    // "NUL.txt" is the device as well.
    return devices.contains(name.section(u'.', 0, 0).trimmed().toUpper());
}

// Blanks and dots are cut from both ends of a name.
bool trimmedAway(QChar c) {
    return c.isSpace() || c == u'.';
}

// A field as the cart uploads read it: quoted when it holds the separator, a quote or a line
// break, a quote doubled inside.
QByteArray csvField(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    if (utf8.contains(';') || utf8.contains('"') || utf8.contains('\n') || utf8.contains('\r')) {
        utf8.replace("\"", "\"\"");
        utf8.prepend('"');
        utf8.append('"');
    }
    return utf8;
}

// Fields are joined with ';' and every line ends in CRLF; an empty list gives just the line end.
QByteArray csvLine(const QList<QByteArray>& fields) {
    QByteArray line = fields.value(0);
    for (qsizetype index = 1; index < fields.size(); ++index) {
        line += ';' + fields.at(index);
    }
    return line + "\r\n";
}

// The articles that the suppliers' lines order, each once.
QSet<qint32> orderedArticles(const OrderExport& order) {
    QSet<qint32> ids;
    for (const QList<OrderLine>& lines : order.suppliers) {
        for (const OrderLine& line : lines) {
            if (line.articleId != 0) {
                ids.insert(line.articleId);
            }
        }
    }
    return ids;
}

} // namespace

OrderExport orderExport(const Database& db) {
    QStringList columns{QStringLiteral("name"), QStringLiteral("lagerort"),
                        QStringLiteral("minimum - bestand"), QStringLiteral("id")};
    for (const char* column : kOrderNumberColumns) {
        columns << QString::fromLatin1(column);
    }
    struct Short {
        qint32 id;
        QString name;
        QString location;
        qint64 shortage;
        std::array<QString, 3> numbers;
    };
    std::vector<Short> articles;
    QList<qint32> ids;
    // A NULL stock or minimum makes the comparison NULL: such articles are never ordered.
    db.forEachRow(QStringLiteral("SELECT %1 FROM artikel WHERE bestand < minimum ORDER BY name, id")
                      .arg(columns.join(QStringLiteral(", "))),
                  {}, [&](const RowView& row) {
                      // Columns are read by position: name, lagerort, the shortage, id, then the
                      // three order numbers from index 4. The shortage is forced to at least 1,
                      // and the order numbers are trimmed so that a blank one counts as missing.
                      Short article{qint32(row.integer(3)),
                                    row.text(0),
                                    row.text(1),
                                    std::max<qint64>(row.integer(2), 1),
                                    {}};
                      for (std::size_t supplier = 0; supplier < 3; ++supplier) {
                          article.numbers[supplier] = row.text(4 + int(supplier)).trimmed();
                      }
                      ids << article.id;
                      articles.push_back(std::move(article));
                  });
    OrderExport order;
    // What is already on order is read for exactly the short articles and kept in the order, where
    // orderedMeanwhile compares against it later.
    order.onOrder = openOrderLines(db, ids);
    const QHash<qint32, qint64> onOrder = onOrderByArticle(order.onOrder);
    for (const Short& article : articles) {
        // Example: minimum 100, stock 40 and 50 awaited gives 10 to order; with 60 awaited,
        // nothing is ordered.
        const qint64 quantity = article.shortage - onOrder.value(article.id);
        if (quantity <= 0) {
            continue;
        }
        bool numbered = false;
        // The same quantity goes to every supplier slot with a number, as alternatives for one
        // shortage; an article goes to withoutNumber only when all three are empty.
        for (std::size_t supplier = 0; supplier < 3; ++supplier) {
            if (!article.numbers[supplier].isEmpty()) {
                order.suppliers[supplier].append(
                    {article.numbers[supplier], quantity, article.id, {}, {}});
                numbered = true;
            }
        }
        if (!numbered) {
            order.withoutNumber.append({article.name, article.location, quantity});
        }
    }
    priceOrder(db, order);
    return order;
}

// Slot i of the suppliers matches slot i of each article's prices. A line keeps no price when its
// article has no prices or no break is reached for its quantity.
void priceOrder(const Database& db, OrderExport& order) {
    if (!hasPriceTables(db)) {
        return;
    }
    const QSet<qint32> ids = orderedArticles(order);
    if (ids.isEmpty()) {
        return;
    }
    const QHash<qint32, ArticlePrices> prices = pricesOfArticles(db, ids.values());
    for (std::size_t slot = 0; slot < order.suppliers.size(); ++slot) {
        for (OrderLine& line : order.suppliers[slot]) {
            const auto found = prices.constFind(line.articleId);
            if (found == prices.cend()) {
                continue;
            }
            const SupplierPrices& at = found->at(slot);
            if (const std::optional<PriceBreak> reached = at.breakFor(line.quantity)) {
                line.unitPrice = reached->unitPrice;
                line.currency = at.currency;
            }
        }
    }
}

// A line counts as without price when it has none or multiplyMoney gives no result for it; the
// priced costs add up per currency.
OrderTotal orderTotal(const QList<OrderLine>& lines) {
    OrderTotal total;
    for (const OrderLine& line : lines) {
        const std::optional<qint64> cost =
            line.unitPrice ? multiplyMoney(*line.unitPrice, line.quantity) : std::nullopt;
        if (cost) {
            total.sums.add(line.currency, *cost);
        } else {
            ++total.withoutPrice;
        }
    }
    return total;
}

// The count of unpriced lines is appended only when it is above zero.
QString orderTotalText(const OrderTotal& total, const CurrencyRates& rates) {
    QString text =
        QCoreApplication::translate("OrderExport", "Summe: %1").arg(oneSumText(total.sums, rates));
    if (total.withoutPrice > 0) {
        text +=
            QCoreApplication::translate("OrderExport", " (ohne Preis: %1)").arg(total.withoutPrice);
    }
    return text;
}

// Example: " Müller/Söhne. " gives "Müller_Söhne", "NUL" gives "_NUL", and a name made only of
// dots and blanks gives fallback.
QString safeFileName(const QString& name, const QString& fallback) {
    QString safe;
    // Walks code points, so a character outside the BMP is tested and kept as a whole.
    for (const char32_t c : name.toUcs4()) {
        if (refusedInFileName(c)) {
            safe += u'_';
        } else {
            safe += QString::fromUcs4(&c, 1);
        }
    }
    qsizetype start = 0;
    qsizetype end = safe.size();
    while (start < end && trimmedAway(safe.at(start))) {
        ++start;
    }
    while (end > start && trimmedAway(safe.at(end - 1))) {
        --end;
    }
    safe = safe.mid(start, end - start);
    // Above 100 UTF-16 units the name is cut, and any dots or blanks the cut leaves at the end are
    // removed as well.
    if (safe.size() > kMaxNameLength) {
        // Never split a surrogate pair.
        qsizetype cut = kMaxNameLength;
        if (safe.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        safe.truncate(cut);
        while (!safe.isEmpty() && trimmedAway(safe.back())) {
            safe.chop(1);
        }
    }
    if (safe.isEmpty()) {
        return fallback;
    }
    // The device check runs on the final trimmed and cut name.
    return isDeviceName(safe) ? u'_' + safe : safe;
}

QByteArray supplierOrderCsv(const QList<OrderLine>& lines) {
    QByteArray csv = csvLine({"Bestellnummer", "Menge"});
    for (const OrderLine& line : lines) {
        csv += csvLine({csvField(inertCartField(line.orderNumber)),
                        csvField(inertCartField(QString::number(line.quantity)))});
    }
    return csv;
}

// Unlike the supplier files, the quantity is written bare, and the text fields go through
// inertField rather than inertCartField.
QByteArray unnumberedOrderCsv(const QList<UnnumberedOrderLine>& lines) {
    QByteArray csv = csvLine({"Name", "Lagerort", "Menge"});
    for (const UnnumberedOrderLine& line : lines) {
        csv += csvLine({csvField(inertField(line.name)), csvField(inertField(line.location)),
                        QByteArray::number(line.quantity)});
    }
    return csv;
}

// Supplier files carry slot 1 to 3 in OrderFile and the unnumbered file carries 0, which
// orderedLines skips. Names that fold equal get a copy number: two suppliers both named Conrad
// give Bestellung-Conrad-… and Bestellung-Conrad (2)-….
QList<OrderFile> orderFiles(const OrderExport& order, const QStringList& supplierNames,
                            const QDate& day) {
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    QList<OrderFile> files;
    QSet<QString> taken; // folded, as file systems that ignore letter case compare them
    for (int supplier = 0; supplier < 3; ++supplier) {
        const QList<OrderLine>& lines = order.suppliers[std::size_t(supplier)];
        if (lines.isEmpty()) {
            continue;
        }
        // A missing or empty supplier name falls back to "Lieferant n", where n is the slot
        // counted from 1.
        const QString base = safeFileName(supplierNames.value(supplier),
                                          QStringLiteral("Lieferant %1").arg(supplier + 1));
        QString part = base;
        for (int copy = 2; taken.contains(part.toCaseFolded()); ++copy) {
            part = QStringLiteral("%1 (%2)").arg(base).arg(copy);
        }
        taken << part.toCaseFolded();
        files.append({QStringLiteral("Bestellung-%1-%2.csv").arg(part, date),
                      supplierOrderCsv(lines), supplier + 1});
    }
    if (!order.withoutNumber.isEmpty()) {
        files.append({QStringLiteral("Bestellung-ohne-Bestellnummer-%1.csv").arg(date),
                      unnumberedOrderCsv(order.withoutNumber), 0});
    }
    return files;
}

// Lines come only from the slots of the files given; each line carries its file's name, its slot
// and that slot's supplier name.
QList<OrderedLine> orderedLines(const OrderExport& order, const QList<OrderFile>& files,
                                const QStringList& supplierNames) {
    QList<OrderedLine> lines;
    for (const OrderFile& file : files) {
        if (file.supplier < 1 || file.supplier > 3) {
            continue;
        }
        for (const OrderLine& line : order.suppliers[std::size_t(file.supplier - 1)]) {
            if (line.articleId != 0) {
                lines.append({line.articleId, file.supplier, supplierNames.value(file.supplier - 1),
                              line.orderNumber, line.quantity, file.fileName});
            }
        }
    }
    return lines;
}

// Compares ids against order.onOrder, read when the order was built: any open line of the ordered
// articles that is not among them was recorded since.
QList<OpenOrderLine> orderedMeanwhile(const Database& db, const OrderExport& order) {
    const QSet<qint32> ids = orderedArticles(order);
    QSet<qint64> known;
    for (const OpenOrderLine& line : order.onOrder) {
        known.insert(line.id);
    }
    QList<OpenOrderLine> meanwhile;
    for (const OpenOrderLine& line : openOrderLines(db, ids.values())) {
        if (!known.contains(line.id)) {
            meanwhile << line;
        }
    }
    return meanwhile;
}

// Paths are built inside the folder in file order and returned in that same order, after
// writeFileSet has written all the contents together.
QStringList writeOrderFiles(const QList<OrderFile>& files, const QString& folder) {
    const QDir dir(folder);
    QList<FileContents> contents;
    QStringList paths;
    for (const OrderFile& file : files) {
        contents.append({dir.filePath(file.fileName), file.contents});
        paths << contents.back().path;
    }
    writeFileSet(contents);
    return paths;
}
