/*
 * Builds the error box's caption and text and shows the box through the dialog layer.
 */
#include "gui/kit/guard.h"

#include <QCoreApplication>
#include <QFileInfo>

QString programTitle() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty()) {
        return name;
    }
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString errorBoxText(const QString& message) {
    // Compares code units: "Datei fehlt" gets a full stop, while "Datei fehlt." and "Fehler!" stay
    // as they are, '!' sorting before '.'.
    if (!message.isEmpty() && message.back() > u'.') {
        return message + u'.';
    }
    return message;
}

void showErrorBox(Dialogs& dialogs, QWidget* owner, const QString& message) {
    dialogs.message(owner, programTitle(), errorBoxText(message), MessageIcon::Error,
                    MessageButton::Ok, MessageButton::Ok);
}
