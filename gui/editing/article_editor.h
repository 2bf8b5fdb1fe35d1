// The article editor (TForm3): creates a new article in the current group context or changes
// the article shown in the details panel. A tool window that does not block the main window;
// its boxes are filled each time it becomes visible, by EditMode.
#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
struct Workbench;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(Workbench& bench);

    // 1: a new article; 2: edit the article shown; set by the caller before showing. With any
    // other value OK only applies the "-" rule to the group boxes and closes.
    int EditMode = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btn_okClick();
    void btn_cancelClick();
    void btn_browseClick();
    void save();

    Workbench& bench_;
    // The article whose values the editor was filled with; an update goes there even when
    // another article is shown meanwhile.
    qint32 editedId_ = 0;

    std::array<QLineEdit*, 6> gruppe{};
    QLineEdit* name = nullptr;
    QLineEdit* beschreibung = nullptr;
    QLineEdit* lagerort = nullptr;
    QLineEdit* bauform = nullptr;
    QLineEdit* bestand = nullptr;
    QLineEdit* minimum = nullptr;
    std::array<QLineEdit*, 3> bestellnummer{};
    QLineEdit* datenblatt = nullptr;
    QPushButton* btn_browse = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
