// The CSV import dialog (TForm6): previews a delimited text file, assigns its columns and
// imports it. A tool window that does not block the main window.
#pragma once

#include <QDialog>

class TForm1;

class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(TForm1& main);

private:
    TForm1& main_;
};
