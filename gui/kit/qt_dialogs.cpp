/*
 * Implements the Dialogs interface with Qt's standard dialogs: each method opens one modal Qt
 * dialog and turns its outcome into the interface's own values, with std::nullopt or false for a
 * cancelled dialog. message uses one table of button pairs twice, once to build the box and once
 * to read back the click. The print methods connect the preview's paint request through
 * connectGuarded and run the dialog with exec, so the references their lambdas capture outlive the
 * dialog, which ends with the method.
 */
#include "gui/kit/qt_dialogs.h"

#include "gui/kit/guard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>

#include <array>
#include <utility>

namespace {

// Read both ways: message adds a box button for each row whose MessageButton is asked for, and
// maps the clicked standard button back through the same rows; a MessageButton without a row is
// neither shown nor returned.
constexpr std::array<std::pair<MessageButton, QMessageBox::StandardButton>, 4> kButtons = {{
    {MessageButton::Ok, QMessageBox::Ok},
    {MessageButton::Yes, QMessageBox::Yes},
    {MessageButton::No, QMessageBox::No},
    {MessageButton::Cancel, QMessageBox::Cancel},
}};

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the four cases of the switch; the box then shows no icon.
    return QMessageBox::NoIcon;
}

} // namespace

MessageButton QtDialogs::message(QWidget* owner, const QString& caption, const QString& text,
                                 MessageIcon icon, MessageButtons buttons,
                                 MessageButton defaultButton) {
    // Errors also go to the standard error output, where a terminal or the desktop session's
    // log keeps them after the box is closed.
    if (icon == MessageIcon::Error) {
        // With noquote the text is written without quotes or escapes: caption "Speichern" and text
        // "Datei fehlt" give "Speichern: Datei fehlt".
        qCritical().noquote() << caption + QStringLiteral(": ") + text;
    }
    // Starts with no buttons, so the box holds only those added from kButtons below.
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, owner);
    // Plain text, so a name or path with angle brackets is shown as typed and not read as markup.
    box.setTextFormat(Qt::PlainText);
    for (const auto& [ours, theirs] : kButtons) {
        if (buttons.testFlag(ours)) {
            QPushButton* button = box.addButton(theirs);
            // A defaultButton that is not among buttons sets no default at all.
            if (ours == defaultButton) {
                box.setDefaultButton(button);
            }
        }
    }
    box.exec();
    // Closed without a click, clickedButton gives no button and chosen is NoButton, which no row
    // of kButtons matches.
    const auto chosen = box.standardButton(box.clickedButton());
    for (const auto& [ours, theirs] : kButtons) {
        if (theirs == chosen) {
            return ours;
        }
    }
    // Closed with Escape or the close box: the box's escape button, or the most cautious one.
    if (buttons.testFlag(MessageButton::Cancel)) {
        return MessageButton::Cancel;
    }
    if (buttons.testFlag(MessageButton::No)) {
        return MessageButton::No;
    }
    // Ok also when the box had no Ok button, as for one with Yes alone.
    return MessageButton::Ok;
}

std::optional<QString> QtDialogs::inputText(QWidget* owner, const QString& caption,
                                            const QString& prompt, const QString& value) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, value, &ok);
    // Cancel gives nullopt; an accepted empty box gives an empty string, unlike the file choosers,
    // where empty means no choice.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> QtDialogs::openFileName(QWidget* owner, const QString& caption,
                                               const QString& folder, const QString& filters) {
    const QString path = QFileDialog::getOpenFileName(owner, caption, folder, filters);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> QtDialogs::saveFileName(QWidget* owner, const QString& caption,
                                               const QString& suggested) {
    const QString path = QFileDialog::getSaveFileName(owner, caption, suggested);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> QtDialogs::folder(QWidget* owner, const QString& prompt) {
    // No starting folder is given, so the dialog picks where it opens.
    const QString path =
        QFileDialog::getExistingDirectory(owner, prompt, QString(), QFileDialog::ShowDirsOnly);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

bool QtDialogs::openWithDesktop(const QString& path) {
    // fromLocalFile builds a file URL, so characters such as spaces or # in the path are not read
    // as URL syntax; the result tells whether the desktop could open it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::optional<QString> QtDialogs::savePdfFileName(QWidget* owner, const QString& caption,
                                                  const QString& suggested) {
    QString path = QFileDialog::getSaveFileName(
        owner, caption, suggested, QCoreApplication::translate("QtDialogs", "PDF-Dateien (*.pdf)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // "Liste" becomes "Liste.pdf"; "Liste.PDF" is kept as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
    }
    return path;
}

bool QtDialogs::choosePrinter(QWidget* owner, QPrinter& printer) {
    // The dialog writes the user's choices into printer; the caller prints with it only when this
    // returns true.
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QCoreApplication::translate("QtDialogs", "Drucken"));
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::printPreview(QWidget* owner, QPrinter& printer,
                             const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(QCoreApplication::translate("QtDialogs", "Druckvorschau"));
    // The preview asks for its pages again whenever it must redraw them, and each time paint draws
    // onto the dialog's own printer.
    connectGuarded(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, *this,
                   [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

bool QtDialogs::printDocument(QWidget* owner, const QString& caption,
                              const QTextDocument& document) {
    // High resolution, so the printed document is laid out at the printer's resolution rather than
    // the screen's.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(caption);
    connectGuarded(&preview, &QPrintPreviewDialog::paintRequested, &preview, *this,
                   [&document](QPrinter* target) { document.print(target); });
    // True when the preview was closed by accepting it.
    return preview.exec() == QDialog::Accepted;
}
