// The search dialog (TForm4): finds articles whose chosen columns match a pattern and lists them
// in the main window's result grid. A tool window that does not block the main window.
#pragma once

#include <QDialog>

class TForm1;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(TForm1& main);

private:
    TForm1& main_;
};
