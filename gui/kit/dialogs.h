// The dialog layer: every message box, input box, file and folder dialog, the print dialog and
// preview, and the desktop's "open" for a file goes through this interface. The program uses
// QtDialogs; tests use a scripted implementation that records each call and returns prepared
// answers.
#pragma once

#include <QCoreApplication>
#include <QFlags>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QTextDocument;
class QWidget;

enum class MessageIcon { Information, Warning, Error, Question };

enum class MessageButton { None = 0, Ok = 1, Yes = 2, No = 4, Cancel = 8 };
Q_DECLARE_FLAGS(MessageButtons, MessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a message box owned by owner and returns the button chosen.
    virtual MessageButton message(QWidget* owner, const QString& caption, const QString& text,
                                  MessageIcon icon, MessageButtons buttons,
                                  MessageButton defaultButton) = 0;
    // The text entered, or nothing when the box was cancelled.
    virtual std::optional<QString> inputText(QWidget* owner, const QString& caption,
                                             const QString& prompt, const QString& value) = 0;
    // The chosen file's full path, or nothing when cancelled. filters are the dialog's file
    // types, separated by ";;", the first one chosen ("CSV-Dateien (*.csv *.txt);;Alle Dateien
    // (*)"); empty: every file.
    virtual std::optional<QString> openFileName(QWidget* owner, const QString& caption,
                                                const QString& folder,
                                                const QString& filters = QString()) = 0;
    // The full path of the file to write, proposed as suggested (a name or path); nothing when
    // cancelled.
    virtual std::optional<QString> saveFileName(QWidget* owner, const QString& caption,
                                                const QString& suggested) = 0;
    // The chosen folder's full path, or nothing when cancelled.
    virtual std::optional<QString> folder(QWidget* owner, const QString& prompt) = 0;
    // Hands a file to the program the desktop associates with its type; false when the desktop
    // could not (no program for the type, no desktop at all).
    virtual bool openWithDesktop(const QString& path) = 0;
    // Shows the document in a print preview, from which it is printed or saved as PDF; false
    // when the preview was closed without printing.
    virtual bool printDocument(QWidget* owner, const QString& caption,
                               const QTextDocument& document) = 0;

    // The path to save a PDF file under, starting from suggested; nothing when cancelled.
    virtual std::optional<QString> savePdfFileName(QWidget* owner, const QString& caption,
                                                   const QString& suggested) = 0;
    // Lets the user choose a printer and its settings (or a PDF file as the target) for printer;
    // false when cancelled.
    virtual bool choosePrinter(QWidget* owner, QPrinter& printer) = 0;
    // Shows the print preview of printer, paint drawing the pages onto it (for the preview and
    // when the user prints from there).
    virtual void printPreview(QWidget* owner, QPrinter& printer,
                              const std::function<void(QPrinter&)>& paint) = 0;

    // The editors' question before input not yet saved is dropped: true on Yes.
    bool discardEdits(QWidget* owner) {
        return message(
                   owner, QCoreApplication::translate("Dialogs", "Frage"),
                   QCoreApplication::translate("Dialogs", "Die Änderungen im Editor verwerfen?"),
                   MessageIcon::Question, MessageButton::Yes | MessageButton::No,
                   MessageButton::No) == MessageButton::Yes;
    }

    // A box with one OK button.
    void inform(QWidget* owner, const QString& caption, const QString& text,
                MessageIcon icon = MessageIcon::Information) {
        message(owner, caption, text, icon, MessageButton::Ok, MessageButton::Ok);
    }
};
