// The dialog layer for tests: records every call and answers from a prepared script, so that no
// test ever waits on a real dialog. Unscripted message boxes answer with their default button;
// unscripted input, file and folder dialogs answer as if cancelled; the desktop opens every file
// and the print preview prints unless told otherwise.
#pragma once

#include "gui/kit/dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

struct DialogCall {
    enum Kind {
        Message,
        Input,
        OpenFile,
        SaveFile,
        Folder,
        OpenWithDesktop,
        SavePdf,
        Print,
        Preview,
        PrintDocument
    };
    Kind kind = Message;
    QWidget* owner = nullptr;
    QString caption;
    QString text;  // message text, input prompt, the path handed to the desktop or printed to,
                   // the printed document's HTML, or the file dialog's filters
    QString value; // input default, file dialog folder
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons;
    MessageButton defaultButton = MessageButton::None;
};

class ScriptedDialogs : public Dialogs {
public:
    void answerMessage(MessageButton button) { messages_.push_back(button); }
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    void answerOpenFile(std::optional<QString> path) { files_.push_back(std::move(path)); }
    void answerSaveFile(std::optional<QString> path) { saves_.push_back(std::move(path)); }
    void answerFolder(std::optional<QString> path) { folders_.push_back(std::move(path)); }
    void answerOpenWithDesktop(bool opened) { opens_.push_back(opened); }
    void answerSavePdf(std::optional<QString> path) { pdfs_.push_back(std::move(path)); }
    // The print dialog: a path answers "print to this PDF file", nothing cancels. Unscripted
    // print dialogs are cancelled.
    void answerPrint(std::optional<QString> pdfPath) { prints_.push_back(std::move(pdfPath)); }
    // The preview: a path prints from the preview into this PDF file; unscripted previews are
    // closed without printing.
    void answerPreview(std::optional<QString> pdfPath) { previews_.push_back(std::move(pdfPath)); }
    // The print preview of a document: true prints it, false closes the preview.
    void answerPrintDocument(bool printed) { documentPrints_.push_back(printed); }

    // Runs while each later message box is "open", before it is answered, as the user would act
    // in the box's own event loop.
    void whileMessageShown(std::function<void()> action) { whileShown_ = std::move(action); }

    const QList<DialogCall>& calls() const { return calls_; }
    QList<DialogCall> messages() const;
    void clear() { calls_.clear(); }

    MessageButton message(QWidget* owner, const QString& caption, const QString& text,
                          MessageIcon icon, MessageButtons buttons,
                          MessageButton defaultButton) override;
    std::optional<QString> inputText(QWidget* owner, const QString& caption, const QString& prompt,
                                     const QString& value) override;
    std::optional<QString> openFileName(QWidget* owner, const QString& caption,
                                        const QString& folder,
                                        const QString& filters = QString()) override;
    std::optional<QString> saveFileName(QWidget* owner, const QString& caption,
                                        const QString& suggested) override;
    std::optional<QString> folder(QWidget* owner, const QString& prompt) override;
    bool openWithDesktop(const QString& path) override;
    std::optional<QString> savePdfFileName(QWidget* owner, const QString& caption,
                                           const QString& suggested) override;
    bool choosePrinter(QWidget* owner, QPrinter& printer) override;
    void printPreview(QWidget* owner, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override;
    bool printDocument(QWidget* owner, const QString& caption,
                       const QTextDocument& document) override;

private:
    QList<DialogCall> calls_;
    std::deque<MessageButton> messages_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> saves_;
    std::deque<std::optional<QString>> folders_;
    std::deque<bool> opens_;
    std::deque<std::optional<QString>> pdfs_;
    std::deque<std::optional<QString>> prints_;
    std::deque<std::optional<QString>> previews_;
    std::deque<bool> documentPrints_;
    std::function<void()> whileShown_;
};
