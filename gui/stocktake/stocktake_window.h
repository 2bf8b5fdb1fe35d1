// The window "Inventur": the articles of one or more places (chosen from the list of Lagerorte
// or by scanning a place's label into the window's own box), each with its stock and an empty
// "gezählt" box. Enter goes on to the next box, so a drawer is counted without the mouse;
// "Übernehmen" books every counted difference as one journal action. The stock shown follows
// every change as it is made; when a counted article's stock changed meanwhile (another
// workstation or another window booked it), the window says so, and "Übernehmen" asks before
// counting over it.
#pragma once

#include "core/catalog/part_rows.h"
#include "gui/kit/input_keeper.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct CatalogChange;
struct Workbench;

class StocktakeWindow : public QDialog, public InputKeeper {
    Q_OBJECT

public:
    explicit StocktakeWindow(Workbench& bench);

    // Reads the list of places anew and brings the window to the front.
    void startStocktake();
    // Adds the place's articles below those shown; a place shown already is not added again.
    void addPlace(const QString& place);

    const QStringList& places() const { return places_; }

    // True when no count typed is lost by closing, or the user lets the counts go (they are then
    // cleared); the frame asks it before the program ends.
    bool mayDiscardInput() override;

protected:
    // The close box asks, as "Schließen" and Escape do.
    void closeEvent(QCloseEvent* event) override;

private:
    void btn_addClick();
    void lagerort_codeReturn();
    void btn_applyClick();
    // Closes after asking when counts were typed and not applied.
    void btn_closeClick();
    bool hasUnappliedCounts() const;
    // The next row's "gezählt" box, or "Übernehmen" after the last one.
    void focusAfter(int row);
    void showRows();
    // The places shown, read again (after counting).
    void readPlaces();
    // After a change: the stock of the articles shown read again.
    void showChangedStock(const CatalogChange& change);

    struct Row {
        PartRow part;
        QString place;
        QLineEdit* box = nullptr;
    };

    Workbench& bench_;
    QStringList places_;
    QList<Row> rows_;
    // While its own counts are booked, the window reads the places again afterwards.
    bool applying_ = false;

    QComboBox* lagerort_wahl = nullptr;
    QPushButton* btn_hinzufuegen = nullptr;
    QLineEdit* lagerort_code = nullptr;
    QTableWidget* zaehlliste = nullptr;
    QLabel* geaendert = nullptr;
    QPushButton* btn_uebernehmen = nullptr;
    QPushButton* btn_schliessen = nullptr;
};
