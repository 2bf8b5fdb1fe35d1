// The dialog layer for tests: records every call and answers from a prepared script, so that no
// test ever waits on a real dialog. Unscripted message boxes answer with their default button;
// unscripted input, file and folder dialogs answer as if cancelled; the desktop opens every file
// unless told otherwise.
#pragma once

#include "gui/kit/dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

struct DialogCall {
    enum Kind { Message, Input, OpenFile, SaveFile, Folder, OpenWithDesktop };
    Kind kind = Message;
    QWidget* owner = nullptr;
    QString caption;
    QString text;  // message text, input prompt, or the path handed to the desktop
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

    const QList<DialogCall>& calls() const { return calls_; }
    QList<DialogCall> messages() const;
    void clear() { calls_.clear(); }

    MessageButton message(QWidget* owner, const QString& caption, const QString& text,
                          MessageIcon icon, MessageButtons buttons,
                          MessageButton defaultButton) override;
    std::optional<QString> inputText(QWidget* owner, const QString& caption, const QString& prompt,
                                     const QString& value) override;
    std::optional<QString> openFileName(QWidget* owner, const QString& caption,
                                        const QString& folder) override;
    std::optional<QString> saveFileName(QWidget* owner, const QString& caption,
                                        const QString& suggested) override;
    std::optional<QString> folder(QWidget* owner, const QString& prompt) override;
    bool openWithDesktop(const QString& path) override;

private:
    QList<DialogCall> calls_;
    std::deque<MessageButton> messages_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> saves_;
    std::deque<std::optional<QString>> folders_;
    std::deque<bool> opens_;
};
