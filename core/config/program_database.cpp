/*
 * Opens the server named in the settings, or artikel.mdb in the program folder when none is named.
 */
#include "core/config/program_database.h"

#include "core/config/settings.h"
#include "core/store/database.h"

void openProgramDatabase(Database& db, const Settings& settings) {
    const QString server = settings.databaseServer();
    // A server value made only of blanks counts as none.
    if (server.trimmed().isEmpty()) {
        db.open(settings.programFolder() + QStringLiteral("artikel.mdb"));
    } else {
        db.openServer(server);
    }
}
