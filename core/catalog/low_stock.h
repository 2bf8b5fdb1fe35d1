// The articles whose stock lies below their minimum, by id: their number for the main window's
// status bar and the set the tree marks in red. The same condition as the order list
// (article_lists.h); one scan of the table gives both.
#pragma once

#include <QSet>

class Database;

QSet<qint32> belowMinimumIds(const Database& db);

// The set after a change of these articles only: the others keep their state, these are read
// again (those gone drop out). One look-up by id instead of a scan of the table.
QSet<qint32> belowMinimumAfter(const Database& db, QSet<qint32> before,
                               const QSet<qint32>& changed);
