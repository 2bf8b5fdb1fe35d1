#include "core/config/command_line.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kOption = QStringLiteral("--ordner");

CommandLine refused(const QString& error) {
    return {QString(), error + QCoreApplication::translate(
                                   "CommandLine", "\nAufruf: regalwart [--ordner ORDNER]")};
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& executableFolder) {
    QString folder;
    bool given = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString value;
        if (argument == kOption) {
            if (i + 1 == arguments.size()) {
                return refused(QCoreApplication::translate(
                    "CommandLine", "Nach --ordner fehlt der Programmordner."));
            }
            value = arguments[++i];
        } else if (argument.startsWith(kOption + u'=')) {
            value = argument.mid(kOption.size() + 1);
        } else {
            return refused(QCoreApplication::translate("CommandLine", "Unbekannte Angabe „%1“.")
                               .arg(argument));
        }
        if (given) {
            return refused(
                QCoreApplication::translate("CommandLine", "--ordner ist mehrfach angegeben."));
        }
        if (value.isEmpty()) {
            return refused(QCoreApplication::translate("CommandLine",
                                                       "Nach --ordner fehlt der Programmordner."));
        }
        given = true;
        folder = QDir::cleanPath(QDir::current().absoluteFilePath(value));
    }
    if (!given) {
        folder = executableFolder;
    }
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    return {folder, QString()};
}
