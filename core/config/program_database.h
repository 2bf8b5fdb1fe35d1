// Which database the program works on: the PostgreSQL server named in config.ini, or the file
// artikel.mdb beside the program. Used at start-up and by everything that opens the program's
// database as the program does.
#pragma once

#include <QString>

class Database;

// The section and key of config.ini that name the server: a libpq connection string without
// password, e.g. "host=lager.local dbname=regalwart user=werkstatt".
inline constexpr char kDatabaseSection[] = "datenbank";
inline constexpr char kServerKey[] = "server";

// Opens the database for the program folder (with its trailing "/"): the server when config.ini
// names one, otherwise artikel.mdb in the folder. Throws DatabaseError as Database::open does.
void openProgramDatabase(Database& db, const QString& programFolder);
