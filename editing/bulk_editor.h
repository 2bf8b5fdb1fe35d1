// The bulk field editor (TForm5): sets one column for every article covered by the tree's
// selection. A tool window that does not block the main window.
#pragma once

#include <QDialog>

class TForm1;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(TForm1& main);

private:
    TForm1& main_;
};
