#include "core/catalog/prices.h"

#include "core/catalog/catalog.h"
#include "core/store/database.h"
#include "core/store/errors.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QString kPriceBreakTable = QStringLiteral("price_breaks");
const QString kPaidPriceTable = QStringLiteral("prices_paid");
// The journal's column name of each slot: changes are kept as {"preise1":[before,after],...}.
constexpr std::array<const char*, kSupplierSlots> kPriceColumns = {"preise1", "preise2", "preise3"};

int slotOfColumn(QStringView column) {
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        if (column == QLatin1StringView(kPriceColumns.at(slot))) {
            return slot;
        }
    }
    return -1;
}

void readBreaks(const Database& db, const QString& sql, const QVariantList& values,
                QHash<qint32, ArticlePrices>& into) {
    db.forEachRow(sql, values, [&into](const RowView& row) {
        const qint64 slot = row.integer(1);
        if (slot < 0 || slot >= kSupplierSlots) {
            return;
        }
        SupplierPrices& prices = into[qint32(row.integer(0))].at(slot);
        prices.currency = row.text(4);
        prices.breaks.push_back({row.integer(2), row.integer(3)});
    });
}

const QString kBreakColumns = QStringLiteral(
    "SELECT article_id, slot, from_quantity, unit_price, currency FROM price_breaks");

void writeSlot(Database& db, qint32 id, int slot, const SupplierPrices& prices) {
    db.execute(QStringLiteral("DELETE FROM price_breaks WHERE article_id = ? AND slot = ?"),
               {id, slot});
    for (const PriceBreak& step : prices.breaks) {
        db.execute(QStringLiteral("INSERT INTO price_breaks (article_id, slot, from_quantity, "
                                  "unit_price, currency) VALUES (?, ?, ?, ?, ?)"),
                   {id, slot, step.fromQuantity, step.unitPrice, textValue(prices.currency)});
    }
}

StoredValue slotValue(const SupplierPrices& prices) {
    return prices.isEmpty() ? StoredValue() : StoredValue(pricesText(prices));
}

void requirePriceTables(const Database& db) {
    if (!hasPriceTables(db)) {
        throw AppError(missingPriceTablesNote());
    }
}

} // namespace

QString openPriceTables(Database& db) {
    try {
        db.createMissingTable(kPriceBreakTable);
        db.createMissingTable(kPaidPriceTable);
        return {};
    } catch (const DatabaseError&) {
        return hasPriceTables(db) ? QString() : missingPriceTablesNote();
    }
}

bool hasPriceTables(const Database& db) {
    return db.hasTable(kPriceBreakTable) && db.hasTable(kPaidPriceTable);
}

QString missingPriceTablesNote() {
    return QCoreApplication::translate(
        "Prices", "Preise werden nicht gespeichert: die Datenbank hat keine Tabellen dafür, und "
                  "sie lassen sich nicht anlegen (schreibgeschützt).");
}

ArticlePrices articlePrices(const Database& db, qint32 id) {
    return pricesOfArticles(db, QList<qint32>{id}).value(id);
}

QHash<qint32, ArticlePrices> pricesOfArticles(const Database& db,
                                              const std::optional<QList<qint32>>& ids) {
    QHash<qint32, ArticlePrices> prices;
    if (!db.hasTable(kPriceBreakTable) || (ids && ids->isEmpty())) {
        return prices;
    }
    const QString order = QStringLiteral(" ORDER BY article_id, slot, from_quantity");
    if (!ids) {
        readBreaks(db, kBreakColumns + order, {}, prices);
    } else if (ids->size() == 1) {
        readBreaks(db, kBreakColumns + QStringLiteral(" WHERE article_id = ?") + order,
                   {ids->front()}, prices);
    } else {
        readBreaks(db,
                   kBreakColumns + QStringLiteral(" WHERE ") +
                       db.inIdList(QLatin1StringView("article_id")) + order,
                   {idListValue(*ids)}, prices);
    }
    return prices;
}

bool setArticlePrices(Catalog& catalog, qint32 id, const ArticlePrices& wanted) {
    requirePriceTables(catalog.database());
    return catalog.write([&](Database& db, Catalog::Write& write) {
        const QueryResult article =
            db.select(QStringLiteral("SELECT name FROM artikel WHERE id = ?"), {id});
        if (article.rows.isEmpty()) {
            throw AppError(QCoreApplication::translate(
                "Prices", "Der Artikel existiert nicht mehr; er wurde inzwischen gelöscht."));
        }
        const ArticlePrices before = articlePrices(db, id);
        QList<ColumnChange> changes;
        for (int slot = 0; slot < kSupplierSlots; ++slot) {
            const SupplierPrices after = normalisedPrices(wanted.at(slot));
            if (after == before.at(slot)) {
                continue;
            }
            writeSlot(db, id, slot, after);
            changes.append({QString::fromLatin1(kPriceColumns.at(slot)), slotValue(before.at(slot)),
                            slotValue(after)});
        }
        if (changes.isEmpty()) {
            return false;
        }
        JournalWriter journal(db, JournalKind::PricesChanged);
        JournalEntry entry;
        entry.articleId = id;
        entry.articleName = article.rows.front().value(0).toString();
        entry.changes = changesJson(changes);
        journal.add(entry);
        write.change = CatalogChange::of(CatalogChange::Edited, {id});
        return true;
    });
}

bool undoPriceEntry(Database& db, const StoredEntry& entry, JournalWriter& journal) {
    if (!entry.values.articleId || !hasPriceTables(db)) {
        return false;
    }
    const qint32 id = qint32(*entry.values.articleId);
    const ArticlePrices now = articlePrices(db, id);
    QList<ColumnChange> reversed;
    for (const ColumnChange& change : changesFromJson(entry.values.changes)) {
        const int slot = slotOfColumn(change.column);
        const std::optional<SupplierPrices> before =
            pricesFromText(change.before.value_or(QString()));
        if (slot < 0 || !before) {
            continue;
        }
        // Only where the slot still holds what the change wrote: a later edit is not undone.
        if (slotValue(now.at(slot)) != change.after) {
            return false;
        }
        reversed.append({change.column, change.after, change.before});
    }
    for (const ColumnChange& change : reversed) {
        writeSlot(db, id, slotOfColumn(change.column),
                  pricesFromText(change.after.value_or(QString())).value_or(SupplierPrices()));
    }
    JournalEntry undone;
    undone.articleId = id;
    undone.articleName = entry.values.articleName;
    undone.changes = changesJson(reversed);
    journal.add(undone);
    return true;
}

void setImportedPrice(Database& db, qint64 id, int slot, qint64 unitPrice,
                      const QString& currency) {
    db.execute(QStringLiteral("DELETE FROM price_breaks WHERE article_id = ? AND slot = ?"),
               {id, slot});
    db.execute(QStringLiteral("INSERT INTO price_breaks (article_id, slot, from_quantity, "
                              "unit_price, currency) VALUES (?, ?, 1, ?, ?)"),
               {id, slot, unitPrice, textValue(currency)});
}

void forgetPricesOf(Database& db, const std::vector<qint64>& ids) {
    if (ids.empty() || !db.hasTable(kPriceBreakTable)) {
        return;
    }
    db.execute(QStringLiteral("DELETE FROM price_breaks WHERE ") +
                   db.inIdList(QLatin1StringView("article_id")),
               {idListValue(ids)});
}

void recordPaidPrices(Database& db, const std::vector<PaidPrice>& prices,
                      std::optional<qint64> head) {
    if (prices.empty() || !db.hasTable(kPaidPriceTable)) {
        return;
    }
    PreparedStatement insert = db.prepare(
        QStringLiteral("INSERT INTO prices_paid (article_id, slot, unit_price, currency, paid_on, "
                       "file_name, journal_id) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const PaidPrice& paid : prices) {
        insert.execute({paid.articleId, paid.slot, paid.unitPrice,
                        textValue(paid.currency.isEmpty() ? QStringLiteral("EUR") : paid.currency),
                        paid.day.toString(Qt::ISODate), textValue(paid.fileName),
                        head ? QVariant(*head) : QVariant(QMetaType(QMetaType::LongLong))});
    }
}

void forgetPaidPrices(Database& db, JournalKind kind, qint64 head) {
    if (kind == JournalKind::Received && db.hasTable(kPaidPriceTable)) {
        db.execute(QStringLiteral("DELETE FROM prices_paid WHERE journal_id = ?"), {head});
    }
}

std::array<std::optional<PaidPrice>, kSupplierSlots> lastPaidPrices(const Database& db, qint32 id) {
    std::array<std::optional<PaidPrice>, kSupplierSlots> last;
    if (!db.hasTable(kPaidPriceTable)) {
        return last;
    }
    // Newest first: the first row of each slot is its last price.
    db.forEachRow(QStringLiteral("SELECT slot, unit_price, currency, paid_on, file_name FROM "
                                 "prices_paid WHERE article_id = ? ORDER BY id DESC"),
                  {id}, [&](const RowView& row) {
                      const qint64 slot = row.integer(0);
                      if (slot < 0 || slot >= kSupplierSlots || last.at(slot)) {
                          return;
                      }
                      last.at(slot) = PaidPrice{id,
                                                int(slot),
                                                row.integer(1),
                                                row.text(2),
                                                QDate::fromString(row.text(3), Qt::ISODate),
                                                row.text(4)};
                  });
    return last;
}
