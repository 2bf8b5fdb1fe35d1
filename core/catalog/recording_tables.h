// Opening the program's own tables of a room that records rows in them (open orders, prices):
// those missing are created, and the room learns in one note for the user why nothing can be
// recorded (the tables are missing and cannot be made, or the database takes no rows). The frame
// shows the notes once at start-up; the rooms' "open" functions call this.
#pragma once

#include <QString>
#include <QStringList>

class Database;

struct RecordingNotes {
    QString missing;  // the tables are not there and cannot be made
    QString readOnly; // they are there, but the database takes no rows
};

// Empty when every table is there (made now when missing) and the connection may write rows of
// each; otherwise the note that applies. Empty as well when the database is not open: that was
// told when it failed.
QString openRecordingTables(Database& db, const QStringList& tables, const RecordingNotes& notes);
// The same judgement without making anything: for a room about to record, since the database
// may have become read-only (or the tables gone) since start-up.
QString recordingNote(const Database& db, const QStringList& tables, const RecordingNotes& notes);
