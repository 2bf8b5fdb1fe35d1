#include "core/config/program_database.h"

#include "core/config/ini_file.h"
#include "core/store/database.h"

void openProgramDatabase(Database& db, const QString& programFolder) {
    const IniFile ini(programFolder + QStringLiteral("config.ini"));
    const QString server =
        ini.readString(QString::fromLatin1(kDatabaseSection), QString::fromLatin1(kServerKey));
    if (server.trimmed().isEmpty()) {
        db.open(programFolder + QStringLiteral("artikel.mdb"));
    } else {
        db.openServer(server);
    }
}
