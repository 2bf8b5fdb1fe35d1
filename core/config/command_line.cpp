/*
 * Turns the arguments after the program's name into a CommandLine: each --ordner, given as a
 * separate value or after "=", is resolved against the working folder and cleaned, and only the
 * first fault is kept with the argument it names. commandLineError then turns that fault into a
 * message with the usage line appended.
 */
#include "core/config/command_line.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kOption = QStringLiteral("--ordner");

QString withSlash(QString folder) {
    // A root folder such as "/" already ends in a slash and is left as it is.
    if (!folder.endsWith(u'/')) {
        folder += u'/';
    }
    return folder;
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& executableFolder) {
    CommandLine line;
    QString folder;
    bool given = false;
    // Only the first fault is recorded; any later one leaves fault and argument unchanged.
    const auto refuse = [&line](CommandLine::Fault fault, const QString& argument = QString()) {
        if (line.fault == CommandLine::Fault::None) {
            line.fault = fault;
            line.argument = argument;
        }
    };
    // Every argument is read, past a fault too: a --ordner after it still names the folder whose
    // language the refusal speaks.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString value;
        if (argument == kOption) {
            // A trailing "--ordner" has no value, e.g. {"--ordner"} gives MissingFolder.
            if (i + 1 == arguments.size()) {
                refuse(CommandLine::Fault::MissingFolder);
                continue;
            }
            value = arguments[++i];
        } else if (argument.startsWith(kOption + u'=')) {
            value = argument.mid(kOption.size() + 1);
        } else {
            refuse(CommandLine::Fault::UnknownArgument, argument);
            continue;
        }
        // A second --ordner is refused even when it names the same folder, and the first one still
        // chooses the language.
        if (given) {
            refuse(CommandLine::Fault::FolderTwice);
            continue;
        }
        // "--ordner=" with nothing after it counts as a missing folder as well.
        if (value.isEmpty()) {
            refuse(CommandLine::Fault::MissingFolder);
            continue;
        }
        given = true;
        // E.g. working folder /home/a and value "../b/" gives "/home/b"; withSlash later adds the
        // "/".
        folder = QDir::cleanPath(QDir::current().absoluteFilePath(value));
    }
    line.languageFolder = withSlash(given ? folder : executableFolder);
    if (line.fault == CommandLine::Fault::None) {
        // programFolder stays empty on any fault, which is how callers tell a refusal from a
        // folder.
        line.programFolder = line.languageFolder;
    }
    return line;
}

QString commandLineError(const CommandLine& line) {
    QString error;
    switch (line.fault) {
    case CommandLine::Fault::None:
        return {};
    case CommandLine::Fault::UnknownArgument:
        error = QCoreApplication::translate("CommandLine", "Unbekannte Angabe „%1“.")
                    .arg(line.argument);
        break;
    case CommandLine::Fault::MissingFolder:
        error =
            QCoreApplication::translate("CommandLine", "Nach --ordner fehlt der Programmordner.");
        break;
    case CommandLine::Fault::FolderTwice:
        error = QCoreApplication::translate("CommandLine", "--ordner ist mehrfach angegeben.");
        break;
    }
    // Every error gets the usage line after a line break.
    return error +
           QCoreApplication::translate("CommandLine", "\nAufruf: regalwart [--ordner ORDNER]");
}
