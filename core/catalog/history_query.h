// Reading the journal for the history window: how many entries a filter leaves and one page of
// them at a time, so that the window reads only the rows it shows, however long the journal.
#pragma once

#include "core/catalog/journal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;

struct HistoryFilter {
    // A part of the article's name, '*' standing for any run of characters and every other
    // character for itself (letter case ignored); empty: every article.
    QString articleName;
    std::optional<JournalKind> kind;
    // Local dates, both included.
    std::optional<QDate> from;
    std::optional<QDate> to;
    // Only the entries of this article (the details strip's "Verlauf").
    std::optional<qint64> articleId;
};

enum class HistoryColumn { Time, Workstation, Kind, Article, Change };

struct HistorySort {
    HistoryColumn column = HistoryColumn::Time;
    bool ascending = false;
};

struct HistoryRow {
    qint64 id = 0;
    QDateTime time; // local time
    QString workstation;
    JournalKind kind = JournalKind::Changed;
    std::optional<qint64> articleId;
    // The name with its group path ("Widerstände/SMD/R 4k7"), as the article stands now, or as
    // the entry knew it when the article is gone.
    QString article;
    QString change;
};

qint64 countHistory(const Database& db, const HistoryFilter& filter);
// The entries offset … offset + limit - 1 in the sort order (ties in the order of their ids).
QList<HistoryRow> readHistory(const Database& db, const HistoryFilter& filter,
                              const HistorySort& sort, qint64 offset, qint64 limit);

// Writes the entries the filter leaves, in the sort order, to path as CSV: UTF-8 with a
// byte-order mark, ";" between the fields, a title line first; the time as local
// "dd.MM.yyyy HH:mm:ss"; a field that begins like a spreadsheet formula gets a ' in front.
// Returns the number of entries; throws FileError when the file cannot be written (an existing
// file is replaced only once the new one is complete).
qint64 exportHistoryCsv(const Database& db, const HistoryFilter& filter, const HistorySort& sort,
                        const QString& path);

// The field of a CSV line: quoted (with doubled quotes) when it holds ";", a quote or a line
// break.
QString csvField(const QString& text);

// The change of an entry as the history shows it: "−3 → 47", "Lagerort: Fach 2 → Fach 7", ...
// In the display's language, or for the export in the fixed German form.
QString historyChangeText(const StoredEntry& entry, TextUse use = TextUse::Display);
