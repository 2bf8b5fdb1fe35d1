// A delivery from an order file, matched to the articles: each line with the articles its part
// number names (one, several to pick from, or none), what the user does with it (book it into
// the chosen article, create an article from it, leave it out) and the stock after. The preview
// window shows and changes it; booking takes its lines as one batch.
#pragma once

#include "core/catalog/article.h"
#include "core/catalog/catalog.h"
#include "core/catalog/open_orders.h"
#include "core/catalog/prices.h"
#include "core/catalog/stock_batch.h"
#include "core/receiving/order_file.h"
#include "core/receiving/part_index.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

struct DeliveryLine {
    enum Action { Book, Create, Leave };
    DistributorOrderLine order;
    QList<qint32> candidates;
    // The article booked into: the only candidate, or the one the user picked (0: none yet).
    qint32 chosen = 0;
    Action action = Leave;
};

struct Delivery {
    DistributorOrder file;
    std::vector<DeliveryLine> lines;
};

// Matches every line of the file: one candidate is chosen and booked, several wait for a pick,
// none are left out until the user says to create them.
Delivery matchDelivery(const PartIndex& index, DistributorOrder file);

// The stock of each line's article after this line and the lines above it; nothing for a line
// that books nothing.
std::vector<std::optional<qint64>> stockAfter(const PartIndex& index, const Delivery& delivery);

// The lines to book: those marked Book with a chosen article.
std::vector<BatchLine> bookingLines(const Delivery& delivery);
// The same lines as parts that close open orders, by their part numbers.
std::vector<ReceivedPart> receivedParts(const Delivery& delivery);
// The articles to create, one per line marked Create, in the group path given (the levels from
// the top; a missing level gets the terminator, a missing first one "Wareneingang").
std::vector<TArtikel> articlesToCreate(const PartIndex& index, const Delivery& delivery,
                                       const QStringList& groupPath);

// What the booked lines paid per unit, each for the supplier slot whose Bestellnummer its part
// number is (else the slot where such a number belongs), on day; lines without a price give none.
std::vector<PaidPrice> paidPrices(const PartIndex& index, const Delivery& delivery, QDate day,
                                  const QString& fileName);

// What the lines that create articles paid per unit: one entry per article articlesToCreate()
// gives, in its order, for the slot its number goes to, articleId 0 (the article is made only by
// bookDelivery()); nothing for a line without a price.
std::vector<std::optional<PaidPrice>> paidPricesOfCreated(const PartIndex& index,
                                                          const Delivery& delivery, QDate day,
                                                          const QString& fileName);

struct BookedDelivery {
    // booked false with refused lines: nothing was booked nor created.
    BatchOutcome booking;
    QList<qint32> created;
};
// Books the lines in and creates the articles in one transaction, as one journal action of kind
// Received (its head names fileName), and remembers the file by its digest as taken by that
// action, count being what it booked and created; one notification then names the booked and the
// created articles. In the same transaction the received parts close the open orders they answer
// (open_orders.h), and the prices paid are recorded: paid for the booked articles, paidForCreated
// (paidPricesOfCreated(), one entry per article, in its order) for the created ones. A refused
// line books and creates nothing. One undo takes the whole delivery back, with the prices paid
// that it recorded beside the bookings. Throws DatabaseError.
BookedDelivery bookDelivery(Catalog& catalog, const QString& fileName,
                            const std::vector<BatchLine>& lines,
                            const std::vector<TArtikel>& articles, const QByteArray& digest,
                            qint64 count, const std::vector<ReceivedPart>& received = {},
                            const std::vector<PaidPrice>& paid = {},
                            const std::vector<std::optional<PaidPrice>>& paidForCreated = {});

// Books one part received in (a bag's code) as a booking of its own (kind BookingIn, note beside
// it in the history), closing in the same transaction the open orders it answers; one undo takes
// both back.
BatchOutcome bookReceivedPart(Catalog& catalog, const ReceivedPart& part, const QString& note);

struct DeliveryCounts {
    qsizetype booked = 0;
    qsizetype created = 0;
    qsizetype leftOut = 0;
};
DeliveryCounts deliveryCounts(const Delivery& delivery);
// "3 Zeilen eingebucht, 1 Artikel angelegt, 2 Zeilen ausgelassen."
QString deliveryCountsText(const DeliveryCounts& counts);
