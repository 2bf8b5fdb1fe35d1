#include "core/catalog/recording_tables.h"

#include "core/store/database.h"
#include "core/store/errors.h"

#include <algorithm>

QString openRecordingTables(Database& db, const QStringList& tables, const RecordingNotes& notes) {
    if (!db.isOpen()) {
        return {};
    }
    try {
        for (const QString& table : tables) {
            db.createMissingTable(table);
        }
    } catch (const DatabaseError&) {
        // Refused; the tables may be there all the same (another copy made them meanwhile).
    }
    return recordingNote(db, tables, notes);
}

QString recordingNote(const Database& db, const QStringList& tables, const RecordingNotes& notes) {
    if (!db.isOpen()) {
        return {};
    }
    if (!std::all_of(tables.begin(), tables.end(),
                     [&db](const QString& table) { return db.hasTable(table); })) {
        return notes.missing;
    }
    // A database that only reads still shows what the tables hold; it only records nothing.
    if (!std::all_of(tables.begin(), tables.end(),
                     [&db](const QString& table) { return db.takesRows(table); })) {
        return notes.readOnly;
    }
    return {};
}
