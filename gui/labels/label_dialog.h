// The label dialog ("Etiketten drucken"): the format, the kind of code and, on sheets, the first
// free label, with a live preview of the first page; prints through the print dialog, shows the
// print preview or saves a PDF file. It starts from the choice in config.ini and keeps the choice
// there whenever it prints or saves.
#pragma once

#include "gui/labels/label_sheet.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
struct Workbench;

class LabelDialog : public QDialog {
    Q_OBJECT

public:
    LabelDialog(Workbench& bench, QList<LabelContent> labels, QWidget* parent);

    // The labels as the dialog's choices lay them out now.
    LabelJob job() const;

    void printLabels();
    void previewLabels();
    void saveLabelPdf();

private:
    void updatePreview();
    void rememberChoice() const;
    void preparePrinter(QPrinter& printer) const;

    Workbench& bench_;
    QList<LabelContent> labels_;
    QComboBox* formatBox_ = nullptr;
    QComboBox* codeBox_ = nullptr;
    QSpinBox* firstBox_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* summary_ = nullptr;
};
