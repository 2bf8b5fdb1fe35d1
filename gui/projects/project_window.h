// The project window "Projekt": a parts list (opened through Datei → "Stückliste öffnen…" or
// chosen in Datei → Projekte) with one row per line and the article it takes its parts from, for
// N boards; how many boards the stock allows; the candidates of the current line to pick from;
// the mark "nicht aus dem Lager"; the pick list to print; the missing parts into the order files;
// and "Bauen…", which books every line × N out at once. A tool window beside the main window; it
// listens to the articles' changes (matched again at once when shown, else when shown again).
#pragma once

#include "core/projects/project_plan.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class WindowListener;
struct Workbench;

class ProjectWindow : public QDialog {
    Q_OBJECT

public:
    explicit ProjectWindow(Workbench& bench, QWidget* parent = nullptr);

    // Reads the parts list, keeps it as the project of its file where the database allows, and
    // shows it; a list read before is updated, and the window says which lines changed.
    void openPartsList(const QString& path);
    // Shows a stored project as it was kept.
    void openProject(qint64 id);
    const ProjectPlan& plan() const { return plan_; }
    std::optional<qint64> projectId() const { return projectId_; }

    void platinenChange();
    void nur_fehlendeClick();
    void positionenDblClick();
    void positionenCurrentChange();
    void btn_uebernehmenClick();
    void btn_nicht_lagerClick();
    void btn_kicadClick();
    void btn_picklisteClick();
    void btn_bestellenClick();
    void btn_bauenClick();

private:
    // Reads the articles of the lines anew and shows them.
    void rematch();
    // Plans for the boards shown and fills the table, keeping the current line.
    void showPlan();
    void showCandidates();
    // The row of the plan the table's current line shows, or nothing.
    std::optional<qsizetype> currentRow() const;
    void keepPick(const PartsLine& line, const ProjectPick& pick);
    void setNotes(const QStringList& notes);

    Workbench& bench_;
    std::optional<qint64> projectId_;
    QString name_;
    PartsList list_;
    PartsMatching matching_;
    QHash<QString, ProjectPick> picks_;
    ProjectPlan plan_;
    WindowListener* listener_ = nullptr;

    QLabel* baubar = nullptr;
    QSpinBox* platinen = nullptr;
    QCheckBox* nur_fehlende = nullptr;
    QTableWidget* positionen = nullptr;
    QTableWidget* kandidaten = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_nicht_lager = nullptr;
    QPushButton* btn_kicad = nullptr;
    QPushButton* btn_pickliste = nullptr;
    QPushButton* btn_bestellen = nullptr;
    QPushButton* btn_bauen = nullptr;
    QLabel* hinweis = nullptr;
    QLabel* kosten = nullptr;
};

// The pick list for the plan's boards as HTML: the rows taken from stock sorted by Lagerort, then
// the rows without an article.
QString pickListHtml(const ProjectPlan& plan, const QString& projectName);
// "12 Positionen, 87 Teile für 5 Platinen abbuchen?"
QString buildQuestion(const ProjectPlan& plan);
