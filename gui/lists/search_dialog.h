// The search dialog (TForm4), the tool window that the main window's "Suchen" commands show:
// finds articles whose chosen columns match a pattern and lists them in the result grid.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct Workbench;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(Workbench& bench);

protected:
    // Enter in the search box searches; the box never sees that key.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_okClick();
    void btn_cancelClick();
    void btn_helpClick();
    void werteClick();

    // Lists the articles whose checked columns match the search text, '*' being the wildcard.
    void Search();

    Workbench& bench_;

    QLineEdit* Edit1 = nullptr;
    QPushButton* btn_help = nullptr;
    QListWidget* felder = nullptr;
    QCheckBox* werte = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
