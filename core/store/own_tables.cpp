#include "core/store/own_tables.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The statements of text, split at the semicolons that end them; quoted text and comments are
// passed over, and each statement starts after the comments and blanks in front of it.
QStringList statementsOf(const QString& text) {
    QStringList statements;
    QString current;
    const auto finish = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty()) {
            statements << statement;
        }
        current.clear();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'-' && text.mid(i, 2) == u"--") {
            qsizetype end = text.indexOf(u'\n', i);
            end = end < 0 ? text.size() : end;
            // A comment before a statement is left out; one inside it stays with it.
            if (!current.trimmed().isEmpty()) {
                current += text.mid(i, end - i);
            }
            i = end;
        } else if (c == u'\'' || c == u'"') {
            qsizetype end = text.indexOf(c, i + 1);
            end = end < 0 ? text.size() : end + 1;
            current += text.mid(i, end - i);
            i = end;
        } else if (c == u';') {
            finish();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    finish();
    return statements;
}

} // namespace

QString schemaResourceText(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QStringList ownTableStatements(const QString& schemaText, QStringView table) {
    // The name of the table or index, and the table an index is on.
    static const QRegularExpression create(
        QStringLiteral(
            R"(^CREATE\s+(?:UNIQUE\s+|VIRTUAL\s+)?(TABLE|INDEX)\s+(IF\s+NOT\s+EXISTS\s+)?(\w+))"
            R"((?:\s+ON\s+(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    bool tableFound = false;
    for (QString statement : statementsOf(schemaText)) {
        const QRegularExpressionMatch match = create.match(statement);
        if (!match.hasMatch()) {
            continue;
        }
        const bool isTable = match.captured(1).compare(u"TABLE", Qt::CaseInsensitive) == 0;
        const QString on = isTable ? match.captured(3) : match.captured(4);
        if (on.compare(table, Qt::CaseInsensitive) != 0) {
            continue;
        }
        tableFound = tableFound || isTable;
        if (match.captured(2).isEmpty()) {
            statement.insert(match.capturedStart(3), QStringLiteral("IF NOT EXISTS "));
        }
        statements << statement;
    }
    return tableFound ? statements : QStringList();
}

QStringList ownTableColumns(const QString& schemaText, QStringView table) {
    static const QRegularExpression constraint(
        QStringLiteral(R"(^(PRIMARY\s+KEY|UNIQUE|FOREIGN\s+KEY|CHECK|CONSTRAINT)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList columns;
    for (const QString& statement : ownTableStatements(schemaText, table)) {
        if (!statement.startsWith(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive)) {
            continue;
        }
        // The definitions are separated by the commas outside parentheses.
        const qsizetype open = statement.indexOf(u'(');
        const qsizetype close = statement.lastIndexOf(u')');
        int depth = 0;
        QString current;
        const auto finish = [&] {
            const QString definition = current.simplified();
            if (!definition.isEmpty() && !constraint.match(definition).hasMatch()) {
                columns << definition;
            }
            current.clear();
        };
        for (qsizetype i = open + 1; open >= 0 && i < close; ++i) {
            const QChar c = statement.at(i);
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            if (c == u',' && depth == 0) {
                finish();
            } else {
                current += c;
            }
        }
        finish();
    }
    return columns;
}
