// The program's command line: the program folder that --ordner names, or the folder beside the
// executable. main() reads it before it builds any window; the launcher passes --ordner.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Fault { None, UnknownArgument, MissingFolder, FolderTwice };

    // The program folder with its trailing "/"; empty when the arguments are refused.
    QString programFolder;
    // Why the arguments are refused (the first fault), and the argument it names.
    Fault fault = Fault::None;
    QString argument;
    // Where the config.ini lies that chooses the language of the refusal, with its trailing "/":
    // the folder the first usable --ordner names, wherever it stands, else the one beside the
    // executable.
    QString languageFolder;
};

// arguments are those after the program's name, once Qt has taken its own; executableFolder is
// the folder of the running executable. A relative --ordner is taken from the working folder.
CommandLine readCommandLine(const QStringList& arguments, const QString& executableFolder);

// Why the arguments are refused, for the standard error output, in the language of the
// translators installed when called (German without one); empty when they are not.
QString commandLineError(const CommandLine& line);
