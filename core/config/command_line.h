// The program's command line: the program folder that --ordner names, or the folder beside the
// executable. main() reads it before it builds any window; the launcher passes --ordner.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    // The program folder with its trailing "/"; empty when error is set.
    QString programFolder;
    // Why the arguments are refused, in German, for the standard error output.
    QString error;
};

// arguments are those after the program's name, once Qt has taken its own; executableFolder is
// the folder of the running executable. A relative --ordner is taken from the working folder.
CommandLine readCommandLine(const QStringList& arguments, const QString& executableFolder);
