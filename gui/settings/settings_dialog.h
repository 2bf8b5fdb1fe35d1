// The settings dialog (TForm2): the three supplier names and the datasheet folder. Its four boxes
// hold the values in effect: every other room reads them through supplierName() and
// datasheetFolder(), saved or not.
#pragma once

#include <QDialog>
#include <QString>

class Dialogs;
class KeyPreview;
class QLineEdit;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    TForm2(QWidget* parent, QString configPath, Dialogs& dialogs);

    // number is 1, 2 or 3.
    QString supplierName(int number) const;
    QString datasheetFolder() const;

private:
    void FormCreate();
    void btn_okClick();
    void btn_cancelClick();
    void btn_browseClick();

    void load();
    void save();

    QString configPath_;
    Dialogs& dialogs_;

    QLineEdit* liefer_1 = nullptr;
    QLineEdit* liefer_2 = nullptr;
    QLineEdit* liefer_3 = nullptr;
    QLineEdit* daten_pfad = nullptr;
    QPushButton* btn_browse = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
