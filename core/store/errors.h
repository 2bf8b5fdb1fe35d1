// The program's failures. Every action that fails throws one of these; the user-interface guard
// (gui/kit/guard.h) catches them and shows the error box. Used by every room.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure whose message is meant for the user, as it stands.
class AppError : public std::exception {
public:
    explicit AppError(QString message);
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }
    // Puts context in front of the message, e.g. the line of a file that failed; the error
    // keeps its type, so it can be rethrown with throw;.
    void prefixMessage(const QString& prefix);

private:
    QString message_;
    QByteArray utf8_;
};

// A statement or connection the database refused; carries the driver's message.
class DatabaseError : public AppError {
public:
    // discardedTransaction: the refusal also ended the transaction around the statement, and
    // with it the transaction's earlier, unsaved changes; the message then says so at its end.
    explicit DatabaseError(const QString& message, bool discardedTransaction = false);
    bool discardedTransaction() const noexcept { return discardedTransaction_; }
    // The message without the note on the discarded changes, for a caller that saves them
    // after all.
    QString messageWithoutNote() const;

private:
    bool discardedTransaction_;
};

// A text that should have been a 32-bit integer.
class ConversionError : public AppError {
public:
    explicit ConversionError(const QString& text);
};

// A file that could not be read or written; the message names the file.
class FileError : public AppError {
public:
    using AppError::AppError;
};
