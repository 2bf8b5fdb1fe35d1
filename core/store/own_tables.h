// The tables the program adds to a database that lacks them (the journal; further tables of the
// program's own join it): their CREATE statements are read from the schema files themselves
// (schema.sql, schema_postgresql.sql, built into the program as resources), so that a table the
// program makes and one made from the schema file are the same. Database::createMissingTable
// runs them; the table artikel is never among them.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The text of the schema file at this resource path (empty when there is none).
QString schemaResourceText(const QString& resource);

// The statements of a schema text that create table and the indexes on it, in the text's order,
// without the comments before them, each made to leave an object that exists alone
// (IF NOT EXISTS). Names are matched without regard to letter case; none when the text creates
// no such table.
QStringList ownTableStatements(const QString& schemaText, QStringView table);

// The column definitions of the table's CREATE statement ("symbol TEXT"), in order, without its
// constraints (PRIMARY KEY (…), UNIQUE (…)); none when the text creates no such table.
QStringList ownTableColumns(const QString& schemaText, QStringView table);
