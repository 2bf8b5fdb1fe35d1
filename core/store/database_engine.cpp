/*
 * Shared helpers of the engines: reusing or replacing the named Qt connection, closing it, telling
 * a NULL value apart, and reading whether a table exists and which columns it has through each
 * engine's own catalogue queries.
 */
#include "core/store/database_engine.h"

#include "core/store/database.h"

QSqlDatabase DatabaseEngine::addConnection(const QString& driver) const {
    if (QSqlDatabase::contains(connectionName_)) {
        // false keeps the lookup from opening the connection.
        QSqlDatabase existing = QSqlDatabase::database(connectionName_, false);
        if (existing.driverName() == driver) {
            return existing;
        }
        // The handle is cleared before removeDatabase, since Qt warns when a connection is removed
        // while a QSqlDatabase copy of it still lives.
        existing = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
    return QSqlDatabase::addDatabase(driver, connectionName_);
}

void DatabaseEngine::closeConnection() const {
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
    }
}

bool isNullValue(const QVariant& value) {
    if (value.isNull()) {
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        // A variant holding a null QString is not itself null, so the held text is checked as
        // well.
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    default:
        return false;
    }
}

bool DatabaseEngine::hasTable(const QString& name) {
    // The count query yields one row with one column; front() takes that row unchecked.
    return select(tableCountQuery(), {name}).rows.front().at(0).toInt() > 0;
}

QStringList DatabaseEngine::tableColumns(const QString& table) {
    QStringList columns;
    for (const QVariantList& row : select(columnNamesQuery(), {table}).rows) {
        // Lower-cased, so callers compare names however the catalogue spells them.
        columns << row.at(0).toString().toLower();
    }
    return columns;
}
