/*
 * Implements the test dialog layer. Each method appends a DialogCall describing what the program
 * asked, then takes the next answer from that dialog kind's own queue, so scripted answers are
 * used in order for each kind. An empty queue falls back to the default button, a cancel, or
 * success.
 */
#include "tests/support/scripted_dialogs.h"

#include <QPrinter>
#include <QTextDocument>

namespace {

// Answers are removed as they are used: with two scripted answers, the first two boxes get them
// and the third gets the fallback.
MessageButton nextButton(std::deque<MessageButton>& queue, MessageButton fallback) {
    if (queue.empty()) {
        return fallback;
    }
    const MessageButton button = queue.front();
    queue.pop_front();
    return button;
}

// An unscripted dialog answers as if cancelled.
std::optional<QString> nextText(std::deque<std::optional<QString>>& queue) {
    // A scripted nullopt is consumed like any answer and reads as a cancel; only an empty queue
    // leaves nothing to pop.
    if (queue.empty() || !queue.front().has_value()) {
        if (!queue.empty()) {
            queue.pop_front();
        }
        return std::nullopt;
    }
    const QString text = *queue.front();
    queue.pop_front();
    return text;
}

} // namespace

QList<DialogCall> ScriptedDialogs::messages() const {
    QList<DialogCall> found;
    for (const DialogCall& call : calls_) {
        if (call.kind == DialogCall::Message) {
            found << call;
        }
    }
    return found;
}

MessageButton ScriptedDialogs::message(QWidget* owner, const QString& caption, const QString& text,
                                       MessageIcon icon, MessageButtons buttons,
                                       MessageButton defaultButton) {
    calls_.append(
        {DialogCall::Message, owner, caption, text, QString(), icon, buttons, defaultButton});
    // The action runs after the call is recorded but before the answer is taken, so it sees this
    // box in calls() and can still queue the answer this box gets.
    if (whileShown_) {
        whileShown_();
    }
    return nextButton(messages_, defaultButton);
}

std::optional<QString> ScriptedDialogs::inputText(QWidget* owner, const QString& caption,
                                                  const QString& prompt, const QString& value) {
    calls_.append({DialogCall::Input, owner, caption, prompt, value, {}, {}, {}});
    return nextText(inputs_);
}

std::optional<QString> ScriptedDialogs::openFileName(QWidget* owner, const QString& caption,
                                                     const QString& folder,
                                                     const QString& filters) {
    // Filters are kept in text and the start folder in value; the save dialog instead puts its
    // suggestion in value.
    calls_.append({DialogCall::OpenFile, owner, caption, filters, folder, {}, {}, {}});
    return nextText(files_);
}

std::optional<QString> ScriptedDialogs::saveFileName(QWidget* owner, const QString& caption,
                                                     const QString& suggested) {
    calls_.append({DialogCall::SaveFile, owner, caption, QString(), suggested, {}, {}, {}});
    return nextText(saves_);
}

std::optional<QString> ScriptedDialogs::folder(QWidget* owner, const QString& prompt) {
    calls_.append({DialogCall::Folder, owner, QString(), prompt, QString(), {}, {}, {}});
    return nextText(folders_);
}

bool ScriptedDialogs::openWithDesktop(const QString& path) {
    // No widget is passed here, so owner stays null for these calls.
    calls_.append({DialogCall::OpenWithDesktop, nullptr, QString(), path, QString(), {}, {}, {}});
    if (opens_.empty()) {
        return true;
    }
    const bool opened = opens_.front();
    opens_.pop_front();
    return opened;
}

std::optional<QString> ScriptedDialogs::savePdfFileName(QWidget* owner, const QString& caption,
                                                        const QString& suggested) {
    calls_.append({DialogCall::SavePdf, owner, caption, QString(), suggested, {}, {}, {}});
    return nextText(pdfs_);
}

bool ScriptedDialogs::choosePrinter(QWidget* owner, QPrinter& printer) {
    // The answer is taken before recording, so the recorded text is the chosen PDF path, or empty
    // when cancelled.
    const std::optional<QString> path = nextText(prints_);
    calls_.append(
        {DialogCall::Print, owner, QString(), path.value_or(QString()), QString(), {}, {}, {}});
    if (!path) {
        return false;
    }
    // Printing is sent into a PDF file, so tests can check the output without a printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*path);
    return true;
}

void ScriptedDialogs::printPreview(QWidget* owner, QPrinter& printer,
                                   const std::function<void(QPrinter&)>& paint) {
    const std::optional<QString> path = nextText(previews_);
    calls_.append(
        {DialogCall::Preview, owner, QString(), path.value_or(QString()), QString(), {}, {}, {}});
    if (path) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*path);
        // The paint callback runs only when a path was scripted; a cancelled preview paints
        // nothing.
        paint(printer);
    }
}

bool ScriptedDialogs::printDocument(QWidget* owner, const QString& caption,
                                    const QTextDocument& document) {
    // The document is kept as HTML so tests can check what would be printed.
    calls_.append(
        {DialogCall::PrintDocument, owner, caption, document.toHtml(), QString(), {}, {}, {}});
    if (documentPrints_.empty()) {
        return true;
    }
    const bool printed = documentPrints_.front();
    documentPrints_.pop_front();
    return printed;
}
