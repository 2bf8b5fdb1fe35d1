// The bulk field editor (TForm5): sets one column for every article covered by the tree's
// selection, which renames or moves whole groups; with "Einfügen" it inserts a group level. A
// tool window that does not block the main window; nothing is reset between uses.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
struct Workbench;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(Workbench& bench);

    int chosenItem() const;

private:
    void felderClick();
    void btn_okClick();
    void btn_cancelClick();
    void apply();

    Workbench& bench_;
    QButtonGroup* felder = nullptr;
    QLineEdit* wert = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
