/*
 * Turns journal rows into the history window's rows and into the CSV export. whereOf builds one
 * parameterised WHERE clause from a HistoryFilter, and orderOf builds an ORDER BY from a
 * HistorySort. countHistory and readHistoryFor both use whereOf, so a count and the pages read
 * with the same filter agree. readHistoryFor joins each entry to the article's current row to
 * build its group path; when the article is gone it falls back to the deleted row kept in the
 * entry, or to the stored name, and it renders the change through historyChangeText.
 * exportHistoryCsv reads in pages of 5000 with the fixed German texts and writes one CSV line per
 * entry.
 */
#include "core/catalog/history_query.h"

#include "core/catalog/like_pattern.h"
#include "core/catalog/spreadsheet_text.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"
#include "core/store/file_output.h"
#include "core/text/display.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace {

// An SQL fragment and its bound values, in the order of its ? placeholders; sql stays empty when
// no filter term applies.
struct Where {
    QString sql;
    QVariantList values;
};

// Each set filter field adds exactly one term and one value, so placeholders and values stay
// aligned; the terms are joined with AND.
Where whereOf(const Database& db, const HistoryFilter& filter) {
    QStringList terms;
    Where where;
    if (!filter.articleName.isEmpty()) {
        // The converted name part is wrapped in '%' on both sides, so it may occur anywhere in the
        // stored article name.
        terms << likeTermEscaped(QLatin1StringView("j.article_name"));
        where.values << QVariant(u'%' + likePattern(filter.articleName, LikeSigns::Literal) + u'%');
    }
    if (filter.kind) {
        terms << QStringLiteral("j.kind = ?");
        where.values << journalKindKey(*filter.kind);
    }
    // The two dates form a half-open range of local days: from its first midnight (included) to
    // the midnight after "to" (excluded). For example, to = 5 March keeps entries up to, but not
    // including, 6 March 00:00.
    if (filter.from) {
        terms << QStringLiteral("j.happened_at >= ?");
        where.values << db.timestampValue(filter.from->startOfDay());
    }
    if (filter.to) {
        terms << QStringLiteral("j.happened_at < ?");
        where.values << db.timestampValue(filter.to->addDays(1).startOfDay());
    }
    if (filter.articleId) {
        terms << QStringLiteral("j.article_id = ?");
        where.values << *filter.articleId;
    }
    if (!terms.isEmpty()) {
        where.sql = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
    return where;
}

// Each order ends on j.id in the same direction, so ties always fall in one fixed order;
// LIMIT/OFFSET paging needs this so that no row repeats or goes missing between pages.
QString orderOf(const HistorySort& sort) {
    const QString direction = sort.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    switch (sort.column) {
    case HistoryColumn::Workstation:
        return QStringLiteral("j.workstation") + direction + QStringLiteral(", j.id") + direction;
    case HistoryColumn::Kind:
        return QStringLiteral("j.kind") + direction + QStringLiteral(", j.id") + direction;
    case HistoryColumn::Article:
        return QStringLiteral("j.article_name") + direction + QStringLiteral(", j.id") + direction;
    // The change text is built in C++ and is not a column, so it cannot be sorted in SQL; Time and
    // Change both sort by id alone.
    case HistoryColumn::Time:
    case HistoryColumn::Change:
        break;
    }
    return QStringLiteral("j.id") + direction;
}

// The driver may hand happened_at over as a QDateTime or as ISO text with milliseconds; both end
// up in local time. Text that does not parse gives an invalid QDateTime.
QDateTime momentOf(const QVariant& value) {
    QDateTime moment = value.typeId() == QMetaType::QDateTime
                           ? value.toDateTime()
                           : QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return moment.toLocalTime();
}

// Both NULL and empty text show the "(leer)" placeholder, translated or German as use asks.
QString shown(const StoredValue& value, TextUse use) {
    return value && !value->isEmpty() ? *value
                                      : historyText(QT_TRANSLATE_NOOP("History", "(leer)"), use);
}

// For example, -3 gives "−3", 5 gives "+5" and 0 gives "+0".
QString signedNumber(qint64 value) {
    // A real minus sign, as print shows it.
    return value < 0 ? QStringLiteral("−%1").arg(-value) : QStringLiteral("+%1").arg(value);
}

// The values of a new or restored row worth showing.
QString rowSummary(const QList<std::pair<QString, StoredValue>>& row, TextUse use) {
    // Only bestand, minimum and lagerort with non-empty values are listed, each as its caption and
    // value. The result is empty when none of them has a value, and callers then add no ": ".
    QStringList parts;
    for (const auto& [column, value] : row) {
        if ((column == u"bestand" || column == u"minimum" || column == u"lagerort") && value &&
            !value->isEmpty()) {
            parts << journalColumnCaption(column, use) + u' ' + *value;
        }
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The first matching case wins, in this order: order kinds, quantity, column changes, removed row,
// restore, file or row ranges, and a bare undo. If none matches, the text is empty. An undo that
// names the entry it reverses is then prefixed with that entry's number.
QString historyChangeText(const StoredEntry& entry, TextUse use) {
    const JournalEntry& values = entry.values;
    QString text;
    if (entry.kind == JournalKind::Ordered || entry.kind == JournalKind::OrderCancelled) {
        // What was ordered leaves the stock as it is: no stock after it to show.
        const qint64 quantity = values.quantity.value_or(0);
        text = entry.kind == JournalKind::Ordered
                   ? QCoreApplication::translate("History", "%1 bestellt").arg(quantity)
                   : QCoreApplication::translate("History", "%1 storniert").arg(quantity);
        if (!values.fileName.isEmpty()) {
            text += QStringLiteral(" (%1)").arg(values.fileName);
        }
    } else if (values.quantity) {
        // For example, quantity -3 with stockAfter 47 gives "−3 → 47"; a missing stock after shows
        // as 0.
        text = signedNumber(*values.quantity) + QStringLiteral(" → ") +
               QString::number(values.stockAfter.value_or(0));
        // A batch's source (a project, a delivery's file) or a scanned line's order and lot.
        if (!values.fileName.isEmpty()) {
            text += QStringLiteral(" (%1)").arg(values.fileName);
        }
    } else if (!values.changes.isEmpty()) {
        const QList<ColumnChange> changes = changesFromJson(values.changes);
        // A first KiCad assignment or price changes the article's own values; it creates no
        // article.
        const bool fresh = entry.kind != JournalKind::KicadAssigned &&
                           entry.kind != JournalKind::PricesChanged &&
                           std::all_of(changes.begin(), changes.end(),
                                       [](const ColumnChange& change) { return !change.before; });
        if (fresh) {
            QList<std::pair<QString, StoredValue>> row;
            for (const ColumnChange& change : changes) {
                row.append({change.column, change.after});
            }
            // An undo or a restore brings a row back; anything else created it.
            text = entry.kind == JournalKind::Undone || entry.kind == JournalKind::Restored
                       ? historyText(QT_TRANSLATE_NOOP("History", "wiederhergestellt"), use)
                       : historyText(QT_TRANSLATE_NOOP("History", "angelegt"), use);
            if (const QString summary = rowSummary(row, use); !summary.isEmpty()) {
                text += QStringLiteral(": ") + summary;
            }
        } else {
            QStringList parts;
            for (const ColumnChange& change : changes) {
                // Changes that isVisibleChange hides are dropped; if every change is hidden, the
                // text stays empty.
                if (!isVisibleChange(change)) {
                    continue;
                }
                parts << journalColumnCaption(change.column, use) + QStringLiteral(": ") +
                             shown(change.before, use) + QStringLiteral(" → ") +
                             shown(change.after, use);
            }
            text = parts.join(QStringLiteral("; "));
        }
    } else if (!values.oldRow.isEmpty()) {
        text = entry.kind == JournalKind::Undone
                   ? historyText(QT_TRANSLATE_NOOP("History", "wieder entfernt"), use)
                   : historyText(QT_TRANSLATE_NOOP("History", "gelöscht"), use);
        if (const QString summary = rowSummary(rowFromJson(values.oldRow), use);
            !summary.isEmpty()) {
            text += QStringLiteral(": ") + summary;
        }
    } else if (entry.kind == JournalKind::Restored) {
        // Only the file's name is shown; the directory part is dropped.
        text = historyText(QT_TRANSLATE_NOOP("History", "Sicherung „%1“"), use)
                   .arg(QFileInfo(values.fileName).fileName());
    } else if (!values.fileName.isEmpty() || !values.rowIds.isEmpty()) {
        // The rows are the sum of the inclusive ranges; for example, [[3,5],[9,9]] gives 3 + 1 =
        // 4.
        qint64 rows = 0;
        for (const auto& [first, last] : idRangesFromJson(values.rowIds)) {
            rows += last - first + 1;
        }
        // The file keeps the German grouping; the display follows the language.
        const QString count =
            use == TextUse::File ? QLocale(QLocale::German).toString(rows) : displayNumber(rows);
        // An undo of an import names the removed rows; an import whose finished flag is stored as
        // false is marked unfinished. An unknown flag reads as finished.
        const char* source =
            entry.kind == JournalKind::Undone
                ? QT_TRANSLATE_N_NOOP("History", "%1: %2 Artikel entfernt")
            : values.finished == false
                ? QT_TRANSLATE_N_NOOP("History", "%1: %2 Artikel (nicht abgeschlossen)")
                : QT_TRANSLATE_N_NOOP("History", "%1: %2 Artikel");
        // The count in the text is displayNumber's; the translation's form follows it all the same.
        text = use == TextUse::File
                   ? QString::fromUtf8(source)
                   : QCoreApplication::translate(
                         "History", source, nullptr,
                         int(std::min<qint64>(rows, std::numeric_limits<int>::max())));
        // %1 gets the bare file name and %2 the count formatted above.
        text = text.arg(QFileInfo(values.fileName).fileName(), count);
    } else if (entry.kind == JournalKind::Undone) {
        text = historyText(QT_TRANSLATE_NOOP("History", "nichts rückgängig gemacht"), use);
    }
    if (entry.kind == JournalKind::Undone && entry.reverses) {
        // For example, reversing entry 12 gives "zu Nr. 12: −3 → 47".
        text = historyText(QT_TRANSLATE_NOOP("History", "zu Nr. %1: %2"), use)
                   .arg(*entry.reverses)
                   .arg(text);
    }
    return text;
}

// count(*) always returns exactly one row, so front() is defined; it is built from the same
// whereOf as readHistory.
qint64 countHistory(const Database& db, const HistoryFilter& filter) {
    const Where where = whereOf(db, filter);
    return db.select(QStringLiteral("SELECT count(*) FROM journal j") + where.sql, where.values)
        .rows.front()
        .at(0)
        .toLongLong();
}

namespace {

// use picks the display language or the fixed German texts of the export; both readHistory and
// exportHistoryCsv go through here.
QList<HistoryRow> readHistoryFor(const Database& db, const HistoryFilter& filter,
                                 const HistorySort& sort, qint64 offset, qint64 limit,
                                 TextUse use) {
    const Where where = whereOf(db, filter);
    QStringList groups;
    for (int level = 0; level < kGroupLevels; ++level) {
        groups << QStringLiteral("a.") + QLatin1StringView(kGroupColumns[level]);
    }
    // Columns: happened_at, workstation, a.id, a.name, the six groups, then the entry.
    constexpr int kGroupsFrom = 4;
    constexpr int kEntryFrom = kGroupsFrom + kGroupLevels;
    // The LEFT JOIN keeps entries whose article no longer exists; their a.* columns come back
    // NULL. LIMIT and OFFSET are bound after the filter values because their placeholders come
    // last.
    const QString sql =
        QStringLiteral("SELECT j.happened_at, j.workstation, a.id, a.name, %1, %2 FROM journal j "
                       "LEFT JOIN artikel a ON a.id = j.article_id%3 ORDER BY %4 LIMIT ? OFFSET ?")
            .arg(groups.join(QStringLiteral(", ")), storedEntryColumns(QStringLiteral("j.")),
                 where.sql, orderOf(sort));
    QList<HistoryRow> rows;
    for (const QVariantList& row :
         db.select(sql, QVariantList(where.values) << limit << offset).rows) {
        const StoredEntry entry = storedEntry(row, kEntryFrom);
        HistoryRow shownRow;
        shownRow.id = entry.id;
        shownRow.time = momentOf(row.at(0));
        shownRow.workstation = row.at(1).toString();
        shownRow.kind = entry.kind;
        shownRow.articleId = entry.values.articleId;
        QStringList path;
        // The article still exists, so the path is its current groups up to the first empty or
        // terminator level, followed by its current name.
        if (!isNullValue(row.at(2))) {
            for (int level = 0; level < kGroupLevels; ++level) {
                const QString group = row.at(kGroupsFrom + level).toString();
                if (group.isEmpty() || group == QString::fromUtf16(kTerminator)) {
                    break;
                }
                path << group;
            }
            path << row.at(3).toString();
        } else if (!entry.values.oldRow.isEmpty()) {
            QString name;
            for (const auto& [column, value] : rowFromJson(entry.values.oldRow)) {
                // rowFromJson returns the keys in sorted order, so gruppe0, gruppe1 and so on come
                // in level order. A level joins only when its number equals the path length, so a
                // blank level stops every deeper one. For example, with gruppe0 "A", gruppe1 blank
                // and gruppe2 "X", the path is just "A".
                if (column.startsWith(u"gruppe") && column != u"gruppe6" && value &&
                    !value->isEmpty() && *value != QString::fromUtf16(kTerminator) &&
                    path.size() == column.mid(6).toInt()) {
                    path << *value;
                } else if (column == u"name") {
                    name = value.value_or(QString());
                }
            }
            path << name;
        } else if (entry.values.articleId) {
            path << entry.values.articleName;
        }
        shownRow.article = path.join(u'/');
        shownRow.change = historyChangeText(entry, use);
        rows.append(shownRow);
    }
    return rows;
}

} // namespace

// The history window always gets the display language.
QList<HistoryRow> readHistory(const Database& db, const HistoryFilter& filter,
                              const HistorySort& sort, qint64 offset, qint64 limit) {
    return readHistoryFor(db, filter, sort, offset, limit, TextUse::Display);
}

// For example, a;b"c becomes "a;b""c"; text with none of the four characters is returned
// unchanged.
QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r')) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

qint64 exportHistoryCsv(const Database& db, const HistoryFilter& filter, const HistorySort& sort,
                        const QString& path) {
    OutputFile file(path);
    // Every field first goes through inertField and is then quoted if it needs it; fields end with
    // ';' and lines with CRLF.
    const auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields) {
            quoted << csvField(inertField(field));
        }
        file.write((quoted.join(u';') + QStringLiteral("\r\n")).toUtf8());
    };
    file.write("\xEF\xBB\xBF");
    line({QStringLiteral("Zeit"), QStringLiteral("Arbeitsplatz"), QStringLiteral("Art"),
          QStringLiteral("Artikel"), QStringLiteral("Änderung")});
    // Each page starts at the number of rows written so far. A page shorter than kPage ends the
    // loop, so an exact multiple of 5000 costs one more, empty, read.
    constexpr qint64 kPage = 5000;
    qint64 written = 0;
    for (;;) {
        const QList<HistoryRow> rows =
            readHistoryFor(db, filter, sort, written, kPage, TextUse::File);
        for (const HistoryRow& row : rows) {
            line({row.time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), row.workstation,
                  journalKindCaption(row.kind, TextUse::File), row.article, row.change});
        }
        written += rows.size();
        if (rows.size() < kPage) {
            break;
        }
    }
    // commit is reached only after every page is written; an exception thrown earlier skips it.
    file.commit();
    return written;
}
