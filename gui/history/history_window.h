// The history window "Verlauf" (Datei → Verlauf, Strg+H, and the details strip's button for the
// shown article): the journal newest first, sortable by a click on a column title, filtered by
// article name, kind and date range; a double click shows the entry's article as the result grid
// does; the shown entries can be exported as CSV. A tool window that stays open beside the main
// window and shows new entries, this copy's and other copies', as they are made.
#pragma once

#include <QDialog>

#include <optional>

class HistoryModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct Workbench;

class HistoryWindow : public QDialog {
    Q_OBJECT

public:
    explicit HistoryWindow(Workbench& bench, QWidget* parent = nullptr);

    // Shows every article's entries, newest first, with the other filters as they are.
    void showAll();
    // Shows only this article's entries.
    void showArticle(qint64 id, const QString& name);

    HistoryModel& model() { return *model_; }

    void btn_filterClick();
    void btn_exportClick();
    void verlauf_gridDblClick();

private:
    // Reads the filter from the controls and counts anew (inside the caller's guard).
    void applyFilter();
    void showCount();
    // After a change: the entries under the filter in effect counted anew.
    void showNewEntries();
    void sortClicked(int column, Qt::SortOrder order);

    Workbench& bench_;
    HistoryModel* model_ = nullptr;
    std::optional<qint64> articleId_;
    QLineEdit* filter_artikel = nullptr;
    QComboBox* filter_art = nullptr;
    QCheckBox* filter_zeitraum = nullptr;
    QDateEdit* filter_von = nullptr;
    QDateEdit* filter_bis = nullptr;
    QCheckBox* filter_nur_artikel = nullptr;
    QPushButton* btn_filter = nullptr;
    QTableView* verlauf_grid = nullptr;
    QLabel* anzahl = nullptr;
    QPushButton* btn_export = nullptr;
    QPushButton* btn_close = nullptr;
};
