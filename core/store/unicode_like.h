// The LIKE operator for the program's SQLite connections: '%' and '_' as usual, letters compared
// without regard to case by Unicode (umlauts included), where SQLite's own LIKE folds only ASCII.
// SqliteEngine::open installs it on every connection it opens; the search dialog relies on it.
// With it come search_fold() and search_hash(), which keep the search's index (search_index.h)
// folded exactly as the LIKE folds.
#pragma once

struct sqlite3;

// Registers like(pattern, value) and like(pattern, value, escape) on the connection, replacing
// the built-in ones, and search_fold(…) and search_hash(…). Throws DatabaseError when the engine
// refuses them.
void installUnicodeLike(sqlite3* db);
