// The list of stored projects (Datei → Projekte): name, file and number of lines; "Öffnen" or a
// double click shows the chosen project in the project window. A tool window.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
struct Workbench;

class ProjectList : public QDialog {
    Q_OBJECT

public:
    // open shows the project with this id.
    ProjectList(Workbench& bench, std::function<void(qint64)> open, QWidget* parent = nullptr);

    // Reads the stored projects anew.
    void reload();

    void btn_oeffnenClick();

private:
    Workbench& bench_;
    std::function<void(qint64)> open_;
    QTableWidget* projekte = nullptr;
    QLabel* hinweis = nullptr;
    QPushButton* btn_oeffnen = nullptr;
};
