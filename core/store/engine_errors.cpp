/*
 * Turns an engine's native error code into a German sentence for the user, followed by the
 * engine's own text. SQLite codes are parsed to their primary result code and mapped directly.
 * PostgreSQL SQLSTATEs are matched by exact code first and then by their two-character class.
 * isLockConflict is shared by the PostgreSQL mapping and by callers deciding on retries, so both
 * agree on what a lock conflict is.
 */
#include "core/store/engine_errors.h"

#include <QCoreApplication>
#include <QSqlError>

namespace {

// SQLite's primary result code, or -1.
int sqliteCode(const QString& nativeCode) {
    bool ok = false;
    const int code = nativeCode.toInt(&ok);
    // Extended result codes keep the primary code in their low byte: 261 & 0xff gives 5, busy.
    // Text that is not a decimal number, such as an empty code, gives -1.
    return ok ? code & 0xff : -1;
}

QString sqliteMeaning(int code) {
    switch (code) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QCoreApplication::translate(
            "EngineErrors", "Die Datenbank ist gerade durch ein anderes Programm gesperrt");
    case 8: // SQLITE_READONLY
        return QCoreApplication::translate(
            "EngineErrors",
            "Die Datenbank ist schreibgeschützt; die Änderung wurde nicht gespeichert");
    case 10: // SQLITE_IOERR
        return QCoreApplication::translate(
            "EngineErrors", "Die Datenbank konnte nicht gelesen oder geschrieben werden");
    case 11: // SQLITE_CORRUPT
        return QCoreApplication::translate("EngineErrors", "Die Datenbank ist beschädigt");
    case 13: // SQLITE_FULL
        return QCoreApplication::translate(
            "EngineErrors", "Der Datenträger ist voll; die Änderung wurde nicht gespeichert");
    case 14: // SQLITE_CANTOPEN
        return QCoreApplication::translate("EngineErrors",
                                           "Die Datenbankdatei kann nicht geöffnet werden");
    case 26: // SQLITE_NOTADB
        return QCoreApplication::translate("EngineErrors", "Die Datei ist keine SQLite-Datenbank");
    default:
        return QCoreApplication::translate("EngineErrors",
                                           "Die Datenbank hat die Anweisung abgelehnt");
    }
}

// By SQLSTATE, its class first.
QString postgresqlMeaning(const QString& state) {
    // Checked first, so 40001, 40P01 and 55P03 get the lock sentence rather than a class sentence.
    if (isLockConflict(EngineKind::PostgreSQL, state)) {
        return QCoreApplication::translate(
            "EngineErrors", "Die Datenbank ist gerade durch einen anderen Arbeitsplatz "
                            "gesperrt; die Änderung wurde nicht gespeichert");
    }
    // 25P02 refuses a statement because the transaction had already failed.
    if (state == QLatin1StringView("25P02")) {
        return QCoreApplication::translate(
            "EngineErrors", "Die Änderung wurde nach einem früheren Fehler abgebrochen und "
                            "nicht gespeichert");
    }
    // The class is the first two characters: 08006 and 57P01 both fall under the connection
    // sentence.
    const QStringView group = QStringView(state).left(2);
    if (group == u"08" || group == u"57") {
        return QCoreApplication::translate("EngineErrors",
                                           "Die Verbindung zum Datenbankserver ist unterbrochen");
    }
    if (group == u"28") {
        return QCoreApplication::translate("EngineErrors",
                                           "Der Datenbankserver hat die Anmeldung abgelehnt");
    }
    // Only this exact code; other codes of class 42 reach the general sentence.
    if (state == QLatin1StringView("42501")) {
        return QCoreApplication::translate("EngineErrors",
                                           "Der Datenbankserver erlaubt diese Änderung nicht");
    }
    if (group == u"53") {
        return QCoreApplication::translate(
            "EngineErrors",
            "Der Datenbankserver hat keinen Platz mehr; die Änderung wurde nicht gespeichert");
    }
    return QCoreApplication::translate("EngineErrors", "Die Datenbank hat die Anweisung abgelehnt");
}

} // namespace

QString engineErrorMessage(EngineKind engine, const QString& nativeCode,
                           const QString& engineText) {
    if (engine == EngineKind::PostgreSQL) {
        // Without a SQLSTATE there is no sentence to pick, so only the engine's text is shown.
        if (nativeCode.isEmpty()) {
            return engineText;
        }
        // For example: "Die Verbindung zum Datenbankserver ist unterbrochen (PostgreSQL: …)".
        return QStringLiteral("%1 (PostgreSQL: %2)").arg(postgresqlMeaning(nativeCode), engineText);
    }
    const int code = sqliteCode(nativeCode);
    // An unparsable code leaves just the engine's words.
    if (code < 0) {
        return engineText;
    }
    return QStringLiteral("%1 (SQLite: %2)").arg(sqliteMeaning(code), engineText);
}

QString engineErrorMessage(EngineKind engine, const QSqlError& error) {
    return engineErrorMessage(engine, error.nativeErrorCode(), engineText(error));
}

QString engineText(const QSqlError& error) {
    // The database's own text is preferred; the driver's text is the fallback when it is empty.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) {
        text = error.text().trimmed();
    }
    return text;
}

bool isLockConflict(EngineKind engine, const QString& nativeCode) {
    // Any kind other than SQLite takes the SQLSTATE comparison below.
    if (engine == EngineKind::SQLite) {
        const int code = sqliteCode(nativeCode);
        // The primary code is compared, so extended busy and locked codes count too.
        return code == 5 || code == 6; // SQLITE_BUSY, SQLITE_LOCKED
    }
    // Serialisation failure, deadlock, lock timeout.
    return nativeCode == QLatin1StringView("40001") || nativeCode == QLatin1StringView("40P01") ||
           nativeCode == QLatin1StringView("55P03");
}
