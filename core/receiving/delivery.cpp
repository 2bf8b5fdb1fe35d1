/*
 * Matches each line of a distributor order file to articles through the part index, then turns the
 * user's decisions into what booking needs: stock previews, batch lines, received parts, new
 * articles and the prices paid. Every helper reads the same Delivery and keys off each line's
 * action and chosen article, so a line counts as booked only when it is Book with a nonzero
 * chosen. bookDelivery() runs these results inside one catalog write and one Received journal
 * action. paidPricesOfCreated() must be given the same delivery as articlesToCreate(), since
 * bookDelivery() pairs their entries by position.
 */
#include "core/receiving/delivery.h"

#include "core/catalog/article_record.h"
#include "core/catalog/read_files.h"
#include "core/receiving/distributor_code.h"
#include "core/store/article_columns.h"

#include <QCoreApplication>
#include <QHash>

Delivery matchDelivery(const PartIndex& index, DistributorOrder file) {
    Delivery delivery;
    delivery.lines.reserve(file.lines.size());
    for (const DistributorOrderLine& order : file.lines) {
        DeliveryLine line;
        line.order = order;
        // The candidates come from both numbers of the order line; their count alone decides the
        // starting action.
        line.candidates = index.find(order.partNumber, order.manufacturerPartNumber);
        if (line.candidates.size() == 1) {
            line.chosen = line.candidates.front();
            line.action = DeliveryLine::Book;
        } else if (line.candidates.size() > 1) {
            line.action = DeliveryLine::Book;
        }
        delivery.lines.push_back(std::move(line));
    }
    delivery.file = std::move(file);
    return delivery;
}

std::vector<std::optional<qint64>> stockAfter(const PartIndex& index, const Delivery& delivery) {
    std::vector<std::optional<qint64>> after;
    after.reserve(delivery.lines.size());
    // Running stock per article, so two lines booking into the same article add up: with a stock
    // of 10 and lines of 5 and 3, the first shows 15 and the second 18.
    QHash<qint32, qint64> stock;
    for (const DeliveryLine& line : delivery.lines) {
        if (line.action != DeliveryLine::Book || line.chosen == 0) {
            // A Create line shows its own quantity as the new article's stock; a Leave line or a
            // Book line without a choice shows nothing.
            after.push_back(line.action == DeliveryLine::Create
                                ? std::optional<qint64>(line.order.quantity)
                                : std::nullopt);
            continue;
        }
        auto it = stock.find(line.chosen);
        if (it == stock.end()) {
            const PartRow* row = index.row(line.chosen);
            // The first line for an article starts from its current stock in the index, or from 0
            // when the index has no row for it.
            it = stock.insert(line.chosen, row != nullptr ? row->bestand : 0);
        }
        *it += line.order.quantity;
        after.push_back(*it);
    }
    return after;
}

std::vector<BatchLine> bookingLines(const Delivery& delivery) {
    std::vector<BatchLine> lines;
    for (const DeliveryLine& line : delivery.lines) {
        if (line.action == DeliveryLine::Book && line.chosen != 0) {
            // No journal text of its own (nullopt and an empty note), so each booked line carries
            // only its article and quantity.
            lines.push_back({line.chosen, line.order.quantity, std::nullopt, {}});
        }
    }
    return lines;
}

std::vector<ReceivedPart> receivedParts(const Delivery& delivery) {
    std::vector<ReceivedPart> parts;
    for (const DeliveryLine& line : delivery.lines) {
        if (line.action == DeliveryLine::Book && line.chosen != 0) {
            parts.push_back({line.chosen, line.order.partNumber, line.order.quantity});
        }
    }
    return parts;
}

std::vector<TArtikel> articlesToCreate(const PartIndex& index, const Delivery& delivery,
                                       const QStringList& groupPath) {
    std::vector<TArtikel> articles;
    for (const DeliveryLine& line : delivery.lines) {
        if (line.action != DeliveryLine::Create) {
            continue;
        }
        TArtikel article = index.newArticle(line.order.partNumber,
                                            line.order.manufacturerPartNumber, line.order.quantity);
        article.beschreibung = line.order.description;
        // Fills every group level: a level given in groupPath keeps its text, a missing or empty
        // first level becomes "Wareneingang" and any other missing level the terminator, so a path
        // of one entry gives that entry and then terminators.
        for (int level = 0; level < kGroupLevels; ++level) {
            const QString group = level < groupPath.size() ? groupPath.at(level) : QString();
            article.groups[std::size_t(level)] = !group.isEmpty() ? group
                                                 : level == 0     ? QStringLiteral("Wareneingang")
                                                                  : QString::fromUtf16(kTerminator);
        }
        articles.push_back(std::move(article));
    }
    return articles;
}

std::vector<PaidPrice> paidPrices(const PartIndex& index, const Delivery& delivery, QDate day,
                                  const QString& fileName) {
    std::vector<PaidPrice> paid;
    for (const DeliveryLine& line : delivery.lines) {
        const PartRow* row = index.row(line.chosen);
        // Only booked lines with a price and an article known to the index record a price.
        if (line.action != DeliveryLine::Book || row == nullptr || !line.order.unitPrice) {
            continue;
        }
        // Part numbers are compared normalized, so spacing and letter case differ without hurting
        // the match; an empty normalized number skips the search.
        const QString key = normalizePartNumber(line.order.partNumber);
        int slot = -1;
        for (int i = 0; i < kSupplierSlots && slot < 0 && !key.isEmpty(); ++i) {
            if (normalizePartNumber(row->orderNumbers.at(std::size_t(i))) == key) {
                slot = i;
            }
        }
        // When no supplier slot already holds this part number, the index chooses the slot such a
        // number belongs in.
        paid.push_back({line.chosen, slot >= 0 ? slot : index.slotFor(line.order.partNumber),
                        *line.order.unitPrice, line.order.currency, day, fileName});
    }
    return paid;
}

std::vector<std::optional<PaidPrice>> paidPricesOfCreated(const PartIndex& index,
                                                          const Delivery& delivery, QDate day,
                                                          const QString& fileName) {
    std::vector<std::optional<PaidPrice>> paid;
    for (const DeliveryLine& line : delivery.lines) {
        if (line.action != DeliveryLine::Create) {
            continue;
        }
        if (!line.order.unitPrice) {
            // An empty entry keeps the result aligned one to one with articlesToCreate(), which
            // bookDelivery() relies on when it pairs them by index.
            paid.emplace_back();
            continue;
        }
        // The slot where the new article gets its number, as articlesToCreate() makes it.
        const TArtikel article = index.newArticle(
            line.order.partNumber, line.order.manufacturerPartNumber, line.order.quantity);
        int slot = 0;
        // Walking down from the last slot leaves slot at the lowest filled one: with numbers in
        // slots 1 and 3 it ends at 1, and with none filled it stays 0.
        for (int i = kSupplierSlots - 1; i >= 0; --i) {
            if (!article.orderNumbers.at(std::size_t(i)).isEmpty()) {
                slot = i;
            }
        }
        paid.push_back(
            PaidPrice{0, slot, *line.order.unitPrice, line.order.currency, day, fileName});
    }
    return paid;
}

BookedDelivery bookDelivery(Catalog& catalog, const QString& fileName,
                            const std::vector<BatchLine>& lines,
                            const std::vector<TArtikel>& articles, const QByteArray& digest,
                            qint64 count, const std::vector<ReceivedPart>& received,
                            const std::vector<PaidPrice>& paid,
                            const std::vector<std::optional<PaidPrice>>& paidForCreated) {
    return catalog.write([&](Database& db, Catalog::Write& done) {
        BookedDelivery delivery;
        JournalWriter journal(db, JournalKind::Received);
        QSet<qint32> ids;
        if (!lines.empty()) {
            delivery.booking = bookLines(db, journal, fileName, lines);
            // A refused batch rolls back the whole transaction, so no article is created and the
            // file is not remembered as read.
            if (!delivery.booking.booked) {
                // Articles deleted meanwhile: what shows them must follow.
                for (const RefusedLine& line : std::as_const(delivery.booking.refused)) {
                    // Only refusals for articles gone or moved are announced, as a Foreign change,
                    // so that views showing them refresh.
                    if (line.reason == RefusedLine::Gone || line.reason == RefusedLine::Moved) {
                        ids.insert(line.id);
                    }
                }
                done.change = CatalogChange::of(CatalogChange::Foreign, std::move(ids));
                done.rollBack = true;
                return delivery;
            }
            for (const BatchLine& line : lines) {
                ids.insert(line.id);
            }
            // Open orders are closed under the head of the booking action, tying them to the same
            // undo.
            receiveOrdered(db, journal.head(), received);
        }
        std::vector<PaidPrice> allPaid = paid;
        // After the bookings, so that the action's head is a booking's where there is one.
        for (std::size_t k = 0; k < articles.size(); ++k) {
            const qint32 id = insertArticle(db, journal, articles.at(k), fileName);
            delivery.created << id;
            ids.insert(id);
            if (k < paidForCreated.size() && paidForCreated.at(k)) {
                allPaid.push_back(*paidForCreated.at(k));
                allPaid.back().articleId = id;
            }
        }
        // Set even when nothing was booked, so a delivery that only creates articles still reports
        // success.
        delivery.booking.booked = true;
        delivery.booking.head = journal.head();
        rememberReading(db, FilePurpose::Delivery, digest, fileName, count, journal.head());
        recordPaidPrices(db, allPaid, journal.head());
        // One notification names every booked and created id; it is Created as soon as any article
        // was made.
        done.change = CatalogChange::of(delivery.created.isEmpty() ? CatalogChange::Booking
                                                                   : CatalogChange::Created,
                                        std::move(ids));
        return delivery;
    });
}

BatchOutcome bookReceivedPart(Catalog& catalog, const ReceivedPart& part, const QString& note) {
    return catalog.bookBatch(JournalKind::BookingIn, QString(),
                             {BatchLine{part.articleId, part.quantity, std::nullopt, note}},
                             [&part](Database& db, const BatchOutcome& booked) {
                                 // Runs inside bookBatch's transaction with the booked head, so
                                 // the open orders close under the same action as the booking.
                                 receiveOrdered(db, booked.head, {part});
                             });
}

DeliveryCounts deliveryCounts(const Delivery& delivery) {
    DeliveryCounts counts;
    for (const DeliveryLine& line : delivery.lines) {
        // The same test as bookingLines(), so a Book line still waiting for a pick counts as left
        // out.
        if (line.action == DeliveryLine::Book && line.chosen != 0) {
            ++counts.booked;
        } else if (line.action == DeliveryLine::Create) {
            ++counts.created;
        } else {
            ++counts.leftOut;
        }
    }
    return counts;
}

QString deliveryCountsText(const DeliveryCounts& counts) {
    // Picks the singular only for exactly one line; zero and several take the plural.
    const auto lines = [](qint64 count) {
        return count == 1 ? QCoreApplication::translate("Delivery", "Zeile")
                          : QCoreApplication::translate("Delivery", "Zeilen");
    };
    // German says "Artikel" for one and many; the count picks the form of other languages.
    return QCoreApplication::translate("Delivery",
                                       "%1 %2 eingebucht, %3 %4 angelegt, %5 %6 ausgelassen.")
        .arg(counts.booked)
        .arg(lines(counts.booked))
        .arg(counts.created)
        .arg(QCoreApplication::translate("Delivery", "Artikel", nullptr, int(counts.created)))
        .arg(counts.leftOut)
        .arg(lines(counts.leftOut));
}
