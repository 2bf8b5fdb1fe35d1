// Which database the program works on: the PostgreSQL server named in config.ini, or the file
// artikel.mdb beside the program. Used at start-up and by everything that opens the program's
// database as the program does.
#pragma once

#include <QString>

class Database;

// Opens the database for the program folder (with its trailing "/"): the server when config.ini
// names one (Settings::databaseServer, a libpq connection string without password), otherwise
// artikel.mdb in the folder. Throws DatabaseError as Database::open does.
void openProgramDatabase(Database& db, const QString& programFolder);
