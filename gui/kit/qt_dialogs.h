// The dialog layer as the program shows it: Qt's message boxes and dialogs.
#pragma once

#include "gui/kit/dialogs.h"

// Each override opens one modal Qt dialog; the optional results are empty when the user cancels
// or, for the file and folder choosers, picks nothing.
class QtDialogs : public Dialogs {
public:
    // Returns the clicked button; closed without one, Cancel if it was offered, else No if
    // offered, else Ok.
    MessageButton message(QWidget* owner, const QString& caption, const QString& text,
                          MessageIcon icon, MessageButtons buttons,
                          MessageButton defaultButton) override;
    std::optional<QString> inputText(QWidget* owner, const QString& caption, const QString& prompt,
                                     const QString& value) override;
    std::optional<QString> saveFileName(QWidget* owner, const QString& caption,
                                        const QString& suggested) override;
    std::optional<QString> openFileName(QWidget* owner, const QString& caption,
                                        const QString& folder,
                                        const QString& filters = QString()) override;
    std::optional<QString> folder(QWidget* owner, const QString& prompt) override;
    bool openWithDesktop(const QString& path) override;
    // Adds ".pdf" when the chosen name does not end in it, in any case.
    std::optional<QString> savePdfFileName(QWidget* owner, const QString& caption,
                                           const QString& suggested) override;
    bool choosePrinter(QWidget* owner, QPrinter& printer) override;
    void printPreview(QWidget* owner, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override;
    // Shows document in a print preview titled caption; true when that preview was accepted.
    bool printDocument(QWidget* owner, const QString& caption,
                       const QTextDocument& document) override;
};
