/*
 * Stores and reads each article's supplier price breaks in price_breaks and the prices paid on
 * delivery in prices_paid. Reads go through readBreaks, which streams rows sorted by article, slot
 * and quantity and hands each finished slot to a callback; pricesOfArticles and PriceCache build
 * on forEachSupplierPrices. Edits go through writeSlots, which compares each normalised slot with
 * what is stored, replaces only the slots that differ and records their before and after texts in
 * one journal entry under preise1…preise3. undoPriceEntry reads those columns back to restore the
 * slots. Paid prices are appended with the action's journal head, so forgetPaidPrices can drop
 * them when that delivery is undone.
 */
#include "core/catalog/prices.h"

#include "core/catalog/catalog.h"
#include "core/catalog/recording_tables.h"
#include "core/store/database.h"
#include "core/store/errors.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

const QString kPriceBreakTable = QStringLiteral("price_breaks");
const QString kPaidPriceTable = QStringLiteral("prices_paid");
// The journal's column name of each slot: changes are kept as {"preise1":[before,after],...}.
constexpr std::array<const char*, kSupplierSlots> kPriceColumns = {"preise1", "preise2", "preise3"};

// Maps a journal column name back to its slot, for example "preise2" gives 1. Any other name gives
// -1, and undoPriceEntry skips that change.
int slotOfColumn(QStringView column) {
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        if (column == QLatin1StringView(kPriceColumns.at(slot))) {
            return slot;
        }
    }
    return -1;
}

// Streams the breaks of sql's rows (ordered by article, slot and quantity) one article's slot at
// a time; one buffer serves every slot, so that a list of thousands allocates little.
void readBreaks(const Database& db, const QString& sql, const QVariantList& values,
                const std::function<void(qint32, int, const SupplierPrices&)>& take) {
    // prices gathers the current group. Starting at article 0 and slot -1 makes the first row open
    // a new group, and since prices is still empty, nothing is handed on before it.
    SupplierPrices prices;
    qint32 article = 0;
    int slot = -1;
    db.forEachRow(sql, values, [&](const RowView& row) {
        const qint32 id = qint32(row.integer(0));
        const qint64 at = row.integer(1);
        // A stored slot outside 0…2 is skipped, so it never reaches a caller that indexes an array
        // of kSupplierSlots by it.
        if (at < 0 || at >= kSupplierSlots) {
            return;
        }
        // A change of article or slot closes the group: its breaks go to take before the buffer is
        // cleared. The currency is read from the group's first row only.
        if (id != article || at != slot) {
            if (!prices.isEmpty()) {
                take(article, slot, prices);
            }
            article = id;
            slot = int(at);
            prices.breaks.clear();
            prices.currency = row.text(4);
        }
        prices.breaks.push_back({row.integer(2), row.integer(3)});
    });
    // The last group has no following row to close it, so it is handed on here.
    if (!prices.isEmpty()) {
        take(article, slot, prices);
    }
}

// readBreaks reads these columns by position (0 id, 1 slot, 2 quantity, 3 unit price, 4 currency),
// so their order must stay as written.
const QString kBreakColumns = QStringLiteral(
    "SELECT article_id, slot, from_quantity, unit_price, currency FROM price_breaks");

// Replaces the slot as a whole: the delete runs first, so an empty prices leaves the slot with no
// rows. Each break then becomes one row carrying the slot's single currency.
void writeSlot(Database& db, qint32 id, int slot, const SupplierPrices& prices) {
    db.execute(QStringLiteral("DELETE FROM price_breaks WHERE article_id = ? AND slot = ?"),
               {id, slot});
    for (const PriceBreak& step : prices.breaks) {
        db.execute(QStringLiteral("INSERT INTO price_breaks (article_id, slot, from_quantity, "
                                  "unit_price, currency) VALUES (?, ?, ?, ?, ?)"),
                   {id, slot, step.fromQuantity, step.unitPrice, textValue(prices.currency)});
    }
}

// The journal form of a slot: an empty slot becomes an empty StoredValue, any other its
// pricesText. undoPriceEntry compares the stored slot against this same form.
StoredValue slotValue(const SupplierPrices& prices) {
    return prices.isEmpty() ? StoredValue() : StoredValue(pricesText(prices));
}

void requirePriceTables(const Database& db) {
    if (!hasPriceTables(db)) {
        throw AppError(missingPriceTablesNote());
    }
}

// The slots to be written; nothing: left as stored.
using EditedSlots = std::array<std::optional<SupplierPrices>, kSupplierSlots>;

// Writes the slots (normalised) that differ from what is stored, with one entry in journal's
// action; false when none did.
bool writeSlots(Database& db, JournalWriter& journal, qint32 id, const QString& name,
                const EditedSlots& edited) {
    // When no slot is to be written, the tables are not required at all, so a save that touches no
    // prices succeeds without them.
    if (std::none_of(edited.begin(), edited.end(),
                     [](const std::optional<SupplierPrices>& slot) { return bool(slot); })) {
        return false;
    }
    requirePriceTables(db);
    // before is read once, ahead of every write, so each change records what was stored at the
    // start. Comparing the normalised edit means that breaks re-entered unchanged produce no write
    // and no journal change.
    const ArticlePrices before = articlePrices(db, id);
    QList<ColumnChange> changes;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        if (!edited.at(slot)) {
            continue;
        }
        const SupplierPrices after = normalisedPrices(*edited.at(slot));
        if (after == before.at(slot)) {
            continue;
        }
        writeSlot(db, id, slot, after);
        changes.append({QString::fromLatin1(kPriceColumns.at(slot)), slotValue(before.at(slot)),
                        slotValue(after)});
    }
    // Every edited slot equalled what was stored, so no journal entry is written.
    if (changes.isEmpty()) {
        return false;
    }
    JournalEntry entry;
    entry.articleId = id;
    entry.articleName = name;
    entry.changes = changesJson(changes);
    journal.add(entry, JournalKind::PricesChanged);
    return true;
}

} // namespace

// A blank or all-space name falls back to the numbered caption, for example number 2 gives
// "Lieferant 2". Any other name is returned trimmed, so " Shop " gives "Shop".
QString supplierCaption(const QString& name, int number) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QCoreApplication::translate("Suppliers", "Lieferant %1").arg(number)
                             : trimmed;
}

QString openPriceTables(Database& db) {
    return openRecordingTables(
        db, {kPriceBreakTable, kPaidPriceTable},
        {missingPriceTablesNote(),
         QCoreApplication::translate("Prices", "Preise werden angezeigt, aber nicht gespeichert: "
                                               "die Datenbank ist schreibgeschützt.")});
}

// Both tables must exist. forEachSupplierPrices checks only price_breaks, so breaks can still be
// read when this returns false.
bool hasPriceTables(const Database& db) {
    return db.hasTable(kPriceBreakTable) && db.hasTable(kPaidPriceTable);
}

QString missingPriceTablesNote() {
    return QCoreApplication::translate(
        "Prices", "Preise werden nicht gespeichert: die Datenbank hat keine Tabellen dafür, und "
                  "sie lassen sich nicht anlegen (schreibgeschützt).");
}

// Goes through the many-article path. An article without breaks is absent from the hash, so
// value() returns three empty slots.
ArticlePrices articlePrices(const Database& db, qint32 id) {
    return pricesOfArticles(db, QList<qint32>{id}).value(id);
}

QHash<qint32, ArticlePrices> pricesOfArticles(const Database& db,
                                              const std::optional<QList<qint32>>& ids) {
    QHash<qint32, ArticlePrices> prices;
    // operator[] creates the article's array on its first slot, so an article with no break row
    // never appears in the hash.
    forEachSupplierPrices(db, ids, [&prices](qint32 id, int slot, const SupplierPrices& breaks) {
        prices[id].at(std::size_t(slot)) = breaks;
    });
    return prices;
}

void forEachSupplierPrices(
    const Database& db, const std::optional<QList<qint32>>& ids,
    const std::function<void(qint32 id, int slot, const SupplierPrices& prices)>& take) {
    // An empty id list reads nothing, whereas no list at all reads every article.
    if (!db.hasTable(kPriceBreakTable) || (ids && ids->isEmpty())) {
        return;
    }
    const QString order = QStringLiteral(" ORDER BY article_id, slot, from_quantity");
    // The filter takes one of three shapes: none, a single bound id, or db.inIdList's clause with
    // the whole list bound as one value. The ORDER BY is what readBreaks's grouping relies on.
    if (!ids) {
        readBreaks(db, kBreakColumns + order, {}, take);
    } else if (ids->size() == 1) {
        readBreaks(db, kBreakColumns + QStringLiteral(" WHERE article_id = ?") + order,
                   {ids->front()}, take);
    } else {
        readBreaks(db,
                   kBreakColumns + QStringLiteral(" WHERE ") +
                       db.inIdList(QLatin1StringView("article_id")) + order,
                   {idListValue(*ids)}, take);
    }
}

void PriceCache::forEach(
    const Database& db, const QList<qint32>& ids,
    const std::function<void(qint32 id, int slot, const SupplierPrices& prices)>& take) {
    // A changed commit counter means another connection wrote, so nothing kept can be trusted.
    // With no counter the cache is cleared on every call, and nothing is stored further down.
    const std::optional<qint64> version = db.foreignCommits();
    if (!version || version != version_) {
        known_.clear();
        version_ = version;
    }
    // A bound on the memory: a cache this large is dropped and filled anew.
    constexpr qsizetype kMostKept = 200'000;
    // The incoming ids are counted as if all were new. For example, 199,000 kept plus 2,000 asked
    // exceeds 200,000, so everything is dropped before reading.
    if (known_.size() + ids.size() > kMostKept) {
        known_.clear();
    }
    // Kept ids are answered from memory with only their non-empty slots, matching what a read
    // would hand on. They reach take before the ids read from the database.
    QList<qint32> unknown;
    for (const qint32 id : ids) {
        const auto kept = known_.constFind(id);
        if (kept == known_.constEnd()) {
            unknown.append(id);
            continue;
        }
        for (int slot = 0; slot < kSupplierSlots; ++slot) {
            if (!kept->at(std::size_t(slot)).isEmpty()) {
                take(id, slot, kept->at(std::size_t(slot)));
            }
        }
    }
    if (unknown.isEmpty()) {
        return;
    }
    // All unknown ids are read in one statement. read collects their slots so that they can be
    // kept afterwards.
    QHash<qint32, ArticlePrices> read;
    forEachSupplierPrices(db, unknown, [&](qint32 id, int slot, const SupplierPrices& prices) {
        read[id].at(std::size_t(slot)) = prices;
        take(id, slot, prices);
    });
    if (!version) {
        return;
    }
    // Every unknown id is kept, including one with no rows. read.value gives it three empty slots,
    // so it is not read again.
    for (const qint32 id : unknown) {
        known_.insert(id, read.value(id));
    }
}

void PriceCache::forget(const QSet<qint32>& ids, bool all) {
    if (all) {
        known_.clear();
        return;
    }
    for (const qint32 id : ids) {
        known_.remove(id);
    }
}

// A slot counts only when both breakFor and costFor give a value for the quantity. A cost in
// another currency (compared case-insensitively) is converted, and without a rate it is compared
// unconverted. The strict < keeps the earlier slot on a tie. The returned cost stays in the slot's
// own currency.
std::optional<SupplierChoice> cheapestSupplier(const ArticlePrices& prices, qint64 quantity,
                                               const CurrencyRates& rates) {
    std::optional<SupplierChoice> best;
    std::optional<qint64> bestValue;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        const SupplierPrices& supplier = prices.at(std::size_t(slot));
        const std::optional<PriceBreak> reached = supplier.breakFor(quantity);
        const std::optional<qint64> cost = supplier.costFor(quantity);
        if (!reached || !cost) {
            continue;
        }
        qint64 value = *cost;
        if (supplier.currency.compare(rates.currency, Qt::CaseInsensitive) != 0) {
            MoneySums one;
            one.add(supplier.currency, *cost);
            value = one.convertedTo(rates.currency, rates.rates).value_or(*cost);
        }
        if (!bestValue || value < *bestValue) {
            bestValue = value;
            best = SupplierChoice{slot, *reached, *cost};
        }
    }
    return best;
}

// The tables are checked before the write opens. Every slot of wanted is passed as edited, so
// writeSlots compares all three slots with what is stored.
bool setArticlePrices(Catalog& catalog, qint32 id, const ArticlePrices& wanted) {
    requirePriceTables(catalog.database());
    return catalog.write([&](Database& db, Catalog::Write& write) {
        const QueryResult article =
            db.select(QStringLiteral("SELECT name FROM artikel WHERE id = ?"), {id});
        if (article.rows.isEmpty()) {
            throw AppError(QCoreApplication::translate(
                "Prices", "Der Artikel existiert nicht mehr; er wurde inzwischen gelöscht."));
        }
        JournalWriter journal(db, JournalKind::PricesChanged);
        EditedSlots edited;
        std::copy(wanted.begin(), wanted.end(), edited.begin());
        if (!writeSlots(db, journal, id, article.rows.front().value(0).toString(), edited)) {
            // Nothing changed: write.change stays unset, so no edit is announced.
            return false;
        }
        write.change = CatalogChange::of(CatalogChange::Edited, {id});
        return true;
    });
}

// A slot is passed on only when the user changed it from what the editor showed, compared
// normalised. Any other slot stays empty, so writeSlots keeps the stored value even if another
// workstation changed it.
bool writeEditedPrices(Database& db, JournalWriter& journal, qint32 id, const QString& name,
                       const PricesEdit& edit) {
    EditedSlots edited;
    for (int slot = 0; slot < kSupplierSlots; ++slot) {
        if (normalisedPrices(edit.wanted.at(slot)) != normalisedPrices(edit.shown.at(slot))) {
            edited.at(slot) = edit.wanted.at(slot);
        }
    }
    return writeSlots(db, journal, id, name, edited);
}

bool undoPriceEntry(Database& db, const StoredEntry& entry, JournalWriter& journal) {
    if (!entry.values.articleId || !hasPriceTables(db)) {
        return false;
    }
    const qint32 id = qint32(*entry.values.articleId);
    const ArticlePrices now = articlePrices(db, id);
    QList<ColumnChange> reversed;
    // A change whose column names no price slot, or whose before text does not parse, is skipped
    // rather than undone.
    for (const ColumnChange& change : changesFromJson(entry.values.changes)) {
        const int slot = slotOfColumn(change.column);
        const std::optional<SupplierPrices> before =
            pricesFromText(change.before.value_or(QString()));
        if (slot < 0 || !before) {
            continue;
        }
        // Only where the slot still holds what the change wrote: a later edit is not undone.
        if (slotValue(now.at(slot)) != change.after) {
            // Nothing has been written yet, so one slot changed since leaves every slot of the
            // entry as it is.
            return false;
        }
        // Before and after are swapped, so the new entry records the undo as a change of its own.
        reversed.append({change.column, change.after, change.before});
    }
    // The reversed after is the original before. An empty SupplierPrices here makes writeSlot
    // leave the slot with no rows.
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

// The delete removes any rows left under this id before the single break from quantity 1 is
// inserted.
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
    // The whole id list is bound as one value through db.inIdList's clause.
    db.execute(QStringLiteral("DELETE FROM price_breaks WHERE ") +
                   db.inIdList(QLatin1StringView("article_id")),
               {idListValue(ids)});
}

void recordPaidPrices(Database& db, const std::vector<PaidPrice>& prices,
                      std::optional<qint64> head) {
    if (prices.empty() || !db.hasTable(kPaidPriceTable)) {
        return;
    }
    // The statement is prepared once and run for each price. An empty currency is stored as EUR,
    // and the day as ISO date text.
    PreparedStatement insert = db.prepare(
        QStringLiteral("INSERT INTO prices_paid (article_id, slot, unit_price, currency, paid_on, "
                       "file_name, journal_id) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const PaidPrice& paid : prices) {
        // Without a head, journal_id is a typed NULL. forgetPaidPrices matches by equality, so
        // such rows are never removed by it.
        insert.execute({paid.articleId, paid.slot, paid.unitPrice,
                        textValue(paid.currency.isEmpty() ? QStringLiteral("EUR") : paid.currency),
                        paid.day.toString(Qt::ISODate), textValue(paid.fileName),
                        head ? QVariant(*head) : QVariant(QMetaType(QMetaType::LongLong))});
    }
}

// Only undoing a Received action removes paid prices, found by the head that recordPaidPrices
// stored.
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
                      // A slot already filled keeps its newer row, and slots outside 0…2 are
                      // skipped; every row of the article is still read.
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
