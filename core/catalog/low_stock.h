// The number of articles whose stock lies below their minimum, for the main window's status
// bar. The same condition as the order list (article_lists.h).
#pragma once

class Database;

int belowMinimumCount(const Database& db);
