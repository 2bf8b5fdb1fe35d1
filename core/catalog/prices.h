// The prices of the articles, kept in the program's own tables (created when missing, like the
// journal): per article and supplier slot (the three Bestellnummern) the quantity breaks the user
// entered or imported, in price_breaks, and what goods-in found paid per unit, with the day, in
// prices_paid. Changes to the breaks are journaled (kind PricesChanged; the editor's as an entry
// in the action of its save, article_save.h) and undone by undo.cpp;
// a paid price belongs to the delivery that brought it and goes with its undo. The editor, the
// details panel, the order list and the project's costs read them.
#pragma once

#include "core/catalog/journal.h"
#include "core/parts/price_breaks.h"
#include "core/text/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Catalog;
class Database;

inline constexpr int kSupplierSlots = 3;
// Slot 0 … 2: the supplier of Bestellnummer 1 … 3.
using ArticlePrices = std::array<SupplierPrices, kSupplierSlots>;

// How a supplier slot is named to the user: its name from config.ini, or "Lieferant N" (number
// 1 … 3) where it has none.
QString supplierCaption(const QString& name, int number);

// Creates the two tables when missing. Empty when prices can be recorded; otherwise the note for
// the user (the tables cannot be made, or the database is read-only): prices already stored are
// still shown, none are recorded.
QString openPriceTables(Database& db);
// Whether prices can be read and recorded at all.
bool hasPriceTables(const Database& db);
// Why prices are not recorded, for the windows that would record them.
QString missingPriceTablesNote();

ArticlePrices articlePrices(const Database& db, qint32 id);
// The prices of many articles in one statement (ids: only those; none: every article), by id;
// articles without a break are left out.
QHash<qint32, ArticlePrices> pricesOfArticles(const Database& db,
                                              const std::optional<QList<qint32>>& ids = {});

// The same, article by article and slot by slot, without building the whole hash: take is called
// once for each article's slot that has breaks (sorted by quantity), in article order.
void forEachSupplierPrices(
    const Database& db, const std::optional<QList<qint32>>& ids,
    const std::function<void(qint32 id, int slot, const SupplierPrices& prices)>& take);

// The breaks of the articles read through it, kept across lists so that reading a list again
// reads only what changed. What it holds stays exact: the catalog makes it forget every article a
// change names (its own writes and what it learns of other copies'), and all of it when another
// connection committed since it last read (SQLite's data_version); without that signal
// (PostgreSQL) it keeps nothing and reads every time.
class PriceCache {
public:
    // As forEachSupplierPrices() for the given ids, but from memory where it can.
    void
    forEach(const Database& db, const QList<qint32>& ids,
            const std::function<void(qint32 id, int slot, const SupplierPrices& prices)>& take);
    // Forgets ids, or everything when all is set.
    void forget(const QSet<qint32>& ids, bool all);

private:
    std::optional<qint64> version_;
    // An article without breaks is kept too, with every slot empty.
    QHash<qint32, ArticlePrices> known_;
};

// The supplier whose cost for quantity is the lowest: each other currency converted into rates'
// currency where it has a rate, compared as it stands otherwise. Nothing when no slot has a
// price for it.
struct SupplierChoice {
    int slot = 0;
    PriceBreak reached;
    qint64 cost = 0; // quantity × the reached break's unit price, in the slot's currency
};
std::optional<SupplierChoice> cheapestSupplier(const ArticlePrices& prices, qint64 quantity,
                                               const CurrencyRates& rates);

// Replaces the article's breaks by wanted (normalised, slot by slot) through the catalog, with one
// journal entry, announced as an edit of the article; false when nothing changed. Throws AppError
// when the article is gone or the tables are missing.
bool setArticlePrices(Catalog& catalog, qint32 id, const ArticlePrices& wanted);

// What the article editor saves of the prices: the slots the user changed from what it showed.
// A slot left as shown keeps what is stored, also when another workstation changed it meanwhile.
struct PricesEdit {
    ArticlePrices shown;
    ArticlePrices wanted;
};
// Inside the caller's transaction: writes the edited slots that differ from what is stored, with
// one entry of kind PricesChanged in journal's action (name: the article's); false when none did.
// Throws AppError when a slot is to be written and the tables are missing.
bool writeEditedPrices(Database& db, JournalWriter& journal, qint32 id, const QString& name,
                       const PricesEdit& edit);
// Inside undo's transaction: puts back the breaks of one entry of kind PricesChanged in the
// slots that still hold what it wrote, writing the reversing entry; false when none did.
bool undoPriceEntry(Database& db, const StoredEntry& entry, JournalWriter& journal);

// Inside the caller's transaction (an import's batch): makes the break from 1 at unitPrice the
// only break of the article's slot. The import only ever creates articles, so this replaces
// nothing the user entered; it removes what an earlier article of the same id may have left.
// The tables must be there (hasPriceTables()).
void setImportedPrice(Database& db, qint64 id, int slot, qint64 unitPrice, const QString& currency);
// Inside the caller's transaction: removes every break of these articles, whose rows go for good
// (an import's rows taken away by its undo or its failure). Does nothing without the tables.
void forgetPricesOf(Database& db, const std::vector<qint64>& ids);

struct PaidPrice {
    qint32 articleId = 0;
    int slot = 0; // 0 … 2
    qint64 unitPrice = 0;
    QString currency;
    QDate day;
    QString fileName;
};
// Inside the caller's transaction (a delivery's booking): the prices paid, remembered with the
// action's head. The breaks are not touched. Does nothing without the tables.
void recordPaidPrices(Database& db, const std::vector<PaidPrice>& prices,
                      std::optional<qint64> head);
// An UndoCompanion: undoing a delivery forgets the prices it recorded.
void forgetPaidPrices(Database& db, JournalKind kind, qint64 head);
// The newest price paid per slot.
std::array<std::optional<PaidPrice>, kSupplierSlots> lastPaidPrices(const Database& db, qint32 id);
