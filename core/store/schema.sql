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
