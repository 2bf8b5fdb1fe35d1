// Which database the program works on: the PostgreSQL server named in config.ini, or the file
// artikel.mdb beside the program. Used at start-up and by everything that opens the program's
// database as the program does.
#pragma once

class Database;
class Settings;

// Opens the database of the program whose settings are given: the server when they name one
// (Settings::databaseServer, a libpq connection string without password), otherwise artikel.mdb
// in the program folder (Settings::programFolder). Throws DatabaseError as Database::open does.
// May run on any thread.
void openProgramDatabase(Database& db, const Settings& settings);
