#include "core/config/program_database.h"

#include "core/config/settings.h"
#include "core/store/database.h"

void openProgramDatabase(Database& db, const QString& programFolder) {
    const QString server = Settings(programFolder + QStringLiteral("config.ini")).databaseServer();
    if (server.trimmed().isEmpty()) {
        db.open(programFolder + QStringLiteral("artikel.mdb"));
    } else {
        db.openServer(server);
    }
}
