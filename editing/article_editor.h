// The article editor (TForm3): creates a new article or changes the one shown in the details
// panel. A tool window that does not block the main window.
#pragma once

#include <QDialog>

class TForm1;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(TForm1& main);

    // 1: a new article; 2: edit the article shown; set by the caller before showing.
    int EditMode = 0;

private:
    TForm1& main_;
};
