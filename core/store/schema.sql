-- The table artikel of artikel.mdb. The program never creates or alters it; the install step
-- (or `sqlite3 artikel.mdb < store/schema.sql`) creates an empty database from this file.
PRAGMA journal_mode = DELETE;

CREATE TABLE artikel (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    gruppe0        TEXT COLLATE NOCASE,
    gruppe1        TEXT COLLATE NOCASE,
    gruppe2        TEXT COLLATE NOCASE,
    gruppe3        TEXT COLLATE NOCASE,
    gruppe4        TEXT COLLATE NOCASE,
    gruppe5        TEXT COLLATE NOCASE,
    gruppe6        TEXT COLLATE NOCASE,
    name           TEXT COLLATE NOCASE,
    beschreibung   TEXT COLLATE NOCASE,
    lagerort       TEXT COLLATE NOCASE,
    bauform        TEXT COLLATE NOCASE,
    bestand        INTEGER,
    minimum        INTEGER,
    bestellnummer0 TEXT COLLATE NOCASE,
    bestellnummer1 TEXT COLLATE NOCASE,
    bestellnummer2 TEXT COLLATE NOCASE,
    datenblatt     TEXT COLLATE NOCASE
) STRICT;

-- Opening a group restricts by its path prefix and reads the distinct subgroups in index order;
-- the leaves of a group are the rows whose next level is the terminator. name, id and bestand
-- make the index cover the leaves' statement too, so that opening a group reads a few index
-- pages instead of one table page per article, however large the table (id keeps rows of equal
-- names in the order they had without it).
CREATE INDEX artikel_gruppen ON artikel (gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6,
                                         name, id, bestand);
CREATE INDEX artikel_name ON artikel (name);

-- The program's own tables follow. The program creates each of them, with its indexes, from the
-- statements below when a database lacks it (core/store/own_tables.h), so these are the only
-- definitions: change them here, and in schema_postgresql.sql alike.
--
-- Each count of an article in a stocktake, with the journal action that made it. The day an
-- article was last counted is its newest row; undoing a count removes the rows of its action,
-- which brings back the day before it and leaves a later count alone.
CREATE TABLE stocktake_counts (
    id         INTEGER PRIMARY KEY,
    article_id INTEGER NOT NULL,
    counted_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    journal_id INTEGER
) STRICT;
CREATE INDEX stocktake_counts_article ON stocktake_counts (article_id, counted_at);
CREATE INDEX stocktake_counts_journal ON stocktake_counts (journal_id) WHERE journal_id IS NOT NULL;

-- What KiCad needs of an article: its symbol ("Bibliothek:Symbol") and its footprints, the
-- first the default, separated by ";" as KiCad's database libraries keep them. A group's row
-- (group_path: the JSON array of the path's levels) is the default of every article below it
-- that has no row of its own; the deepest group with a row wins.
CREATE TABLE kicad_articles (
    article_id INTEGER PRIMARY KEY,
    symbol     TEXT NOT NULL,
    footprints TEXT NOT NULL
) STRICT;
CREATE TABLE kicad_groups (
    group_path TEXT PRIMARY KEY,
    symbol     TEXT NOT NULL,
    footprints TEXT NOT NULL
) STRICT;

-- The prices of an article at the supplier of each of its Bestellnummern (slot 0 … 2): quantity
-- breaks, each a unit price from a quantity on, in millionths of the currency's unit (an exact
-- integer, never a floating-point number). prices_paid keeps what goods-in found paid per unit,
-- one row per booked line with its day and the delivery's journal action; undoing the delivery
-- removes its rows. The breaks are kept in key order (no rowid), so that an article's breaks lie
-- together and the order list reads those of thousands of articles with one seek each.
CREATE TABLE price_breaks (
    article_id    INTEGER NOT NULL,
    slot          INTEGER NOT NULL,
    from_quantity INTEGER NOT NULL,
    unit_price    INTEGER NOT NULL,
    currency      TEXT NOT NULL,
    PRIMARY KEY (article_id, slot, from_quantity)
) STRICT, WITHOUT ROWID;
CREATE TABLE prices_paid (
    id          INTEGER PRIMARY KEY,
    article_id  INTEGER NOT NULL,
    slot        INTEGER NOT NULL,
    unit_price  INTEGER NOT NULL,
    currency    TEXT NOT NULL,
    paid_on     TEXT NOT NULL,
    file_name   TEXT NOT NULL,
    journal_id  INTEGER
) STRICT;
CREATE INDEX prices_paid_article ON prices_paid (article_id, id);
CREATE INDEX prices_paid_journal ON prices_paid (journal_id) WHERE journal_id IS NOT NULL;

-- The journal of every change to artikel. One row per changed article;
-- the rows of one action share the id of its first row in action_id (NULL in the first row).
-- No AUTOINCREMENT: entries are never deleted, but for the entry of an import that removed its
-- rows again, so an id is never reused for an entry that anything refers to, and a change spares
-- the update of sqlite_sequence.
CREATE TABLE journal (
    id           INTEGER PRIMARY KEY,
    happened_at  TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    workstation  TEXT NOT NULL,
    kind         TEXT NOT NULL,
    action_id    INTEGER,
    reverses     INTEGER,
    article_id   INTEGER,
    article_name TEXT COLLATE NOCASE,
    quantity     INTEGER,
    stock_after  INTEGER,
    changes      TEXT,
    old_row      TEXT,
    file_name    TEXT,
    row_ids      TEXT,
    finished     INTEGER
) STRICT;
CREATE INDEX journal_action ON journal (action_id) WHERE action_id IS NOT NULL;
CREATE INDEX journal_article ON journal (article_id);
CREATE INDEX journal_heads ON journal (workstation, id) WHERE action_id IS NULL;
CREATE INDEX journal_reverses ON journal (reverses) WHERE reverses IS NOT NULL;

-- The number of commits (one row, id 1) whose journal entries name every article they change, or
-- that change no article (the search index's pass), counted up in the commit itself. Compared
-- with the file's change counter, which every commit counts up, it tells a copy that checks for
-- others' changes whether a commit the journal does not describe (an older copy, a hand edit)
-- came in among the entries it read.
CREATE TABLE journal_tally (
    id      INTEGER PRIMARY KEY,
    commits INTEGER NOT NULL
) STRICT;

-- The searched texts of each article (rowid = its id), folded as the program's LIKE folds them
-- (search_fold(): the six group levels and the three order numbers joined into one column each),
-- under a trigram index that narrows a search to the articles holding the pattern's literal runs.
-- The program's connection keeps it in the same transaction as every change of artikel (TEMP
-- triggers of its own connection, nothing stored on artikel); other copies' changes are found
-- by comparing count and checksum per range of ids.
CREATE VIRTUAL TABLE article_search USING fts5 (
    groups, numbers, name, beschreibung, lagerort, bauform,
    tokenize = 'trigram case_sensitive 1'
);
-- Ranges of artikel's ids (first_id to last_id) that a writer added without index rows: an import
-- names its rows here in its own transaction, which costs a row instead of their trigrams, and
-- the pass indexes them afterwards, each range deleted in the transaction that indexed it. The
-- search takes these rows as candidates beside what the index names, so it stays exact meanwhile.
CREATE TABLE article_search_pending (
    first_id INTEGER NOT NULL,
    last_id  INTEGER NOT NULL
) STRICT;

-- The files whose contents were taken in (an import, a delivery), by the SHA-256 of their bytes
-- in hex, so that taking the same file again can be asked about; journal_id names the journal
-- action that took it.
CREATE TABLE read_files (
    id          INTEGER PRIMARY KEY,
    read_at     TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    workstation TEXT NOT NULL,
    purpose     TEXT NOT NULL,
    digest      TEXT NOT NULL,
    file_name   TEXT NOT NULL,
    count       INTEGER NOT NULL,
    journal_id  INTEGER
) STRICT;
CREATE INDEX read_files_digest ON read_files (digest, purpose);

-- The projects: one per parts list opened, keyed by its file, named after it. The lines are the
-- list's merged lines as last read (fields as a JSON object); a pick is what the user chose for
-- a value and footprint in this project (an article, or "nicht aus dem Lager"); a build is one
-- booking out of N boards, naming its journal action. A line's symbol (the schematic's lib_id)
-- came later: nullable, added to an older table when missing (Database::addMissingColumns), and
-- NULL in the lines an older copy writes.
CREATE TABLE projects (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    name        TEXT NOT NULL COLLATE NOCASE,
    path        TEXT NOT NULL UNIQUE,
    form        TEXT NOT NULL,
    note        TEXT NOT NULL,
    updated_at  TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
) STRICT;
CREATE TABLE project_lines (
    id          INTEGER PRIMARY KEY,
    project_id  INTEGER NOT NULL,
    position    INTEGER NOT NULL,
    refs        TEXT NOT NULL,
    value       TEXT NOT NULL,
    footprint   TEXT NOT NULL,
    fields      TEXT NOT NULL,
    quantity    INTEGER NOT NULL,
    symbol      TEXT
) STRICT;
CREATE INDEX project_lines_project ON project_lines (project_id, position);
CREATE TABLE project_picks (
    project_id    INTEGER NOT NULL,
    pick_key      TEXT NOT NULL,
    article_id    INTEGER,
    not_from_stock INTEGER NOT NULL,
    PRIMARY KEY (project_id, pick_key)
) STRICT;
CREATE TABLE project_builds (
    id          INTEGER PRIMARY KEY,
    project_id  INTEGER NOT NULL,
    boards      INTEGER NOT NULL,
    journal_head INTEGER,
    workstation TEXT NOT NULL,
    built_at    TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
) STRICT;
CREATE INDEX project_builds_project ON project_builds (project_id);

-- What was ordered: one row per line of an order file written ("Bestellung exportieren…",
-- "Fehlendes bestellen…"), with the supplier's slot (1 to 3) and name at the time, the order
-- number, the article, the quantity ordered and received so far, the local day, the file and the
-- state: 'open', 'closed' (all received) or 'cancelled'. journal_id names the action that wrote
-- the line, cancel_journal_id the one that cancelled it. What one delivery received of a line is
-- a row of open_order_receipts naming the delivery's action, so that undoing it gives it back.
CREATE TABLE open_orders (
    id                INTEGER PRIMARY KEY,
    ordered_at        TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    ordered_on        TEXT NOT NULL,
    workstation       TEXT NOT NULL,
    supplier          INTEGER NOT NULL,
    supplier_name     TEXT NOT NULL,
    order_number      TEXT NOT NULL,
    article_id        INTEGER NOT NULL,
    quantity          INTEGER NOT NULL,
    received          INTEGER NOT NULL DEFAULT 0,
    state             TEXT NOT NULL DEFAULT 'open',
    file_name         TEXT NOT NULL,
    journal_id        INTEGER,
    cancel_journal_id INTEGER
) STRICT;
CREATE INDEX open_orders_article ON open_orders (article_id, state);
CREATE INDEX open_orders_journal ON open_orders (journal_id);
CREATE INDEX open_orders_cancel ON open_orders (cancel_journal_id) WHERE cancel_journal_id IS NOT NULL;
CREATE TABLE open_order_receipts (
    id         INTEGER PRIMARY KEY,
    line_id    INTEGER NOT NULL,
    quantity   INTEGER NOT NULL,
    journal_id INTEGER
) STRICT;
CREATE INDEX open_order_receipts_journal ON open_order_receipts (journal_id);
