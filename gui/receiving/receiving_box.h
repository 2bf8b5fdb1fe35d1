// The "Wareneingang" box: a distributor's bag code scanned into the frame's scan box shows here
// with the article it names (or the articles to pick from, or the offer to create one) and the
// quantity from the code. Only Enter or a click on "Einbuchen" books it in; what a scanner types
// while the box is in front is taken as the next code, never as input into one of its controls.
// A tool window that does not block the main window; hidden, not destroyed, when closed. The
// stock shown follows every change; when the shown article's stock changed meanwhile (another
// workstation or another window booked it), the box says so.
#pragma once

#include "core/catalog/article.h"
#include "core/catalog/part_rows.h"
#include "core/receiving/distributor_code.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
struct CatalogChange;
struct Workbench;

class ReceivingBox : public QDialog {
    Q_OBJECT

public:
    explicit ReceivingBox(Workbench& bench);

    // Reads the code (with the scanner's substitutes from the settings), finds its article and
    // brings the box to the front. Books nothing.
    void takeScan(const QString& text);

    // The articles the code names, as found when it was scanned.
    const QList<qint32>& candidates() const { return candidates_; }

private:
    void btn_bookClick();
    void btn_createClick();
    void btn_cancelClick();
    // Enter: creates the article for an unknown bag, books into the chosen one, or says that
    // one is to be chosen first.
    void pressDefault();
    void showCandidate();
    // The key as the box sees it before any control: true when it was used.
    bool previewKey(QKeyEvent* key);
    // Whether the user wants the same code booked a second time within a minute.
    bool bookAgain();
    // The row the user picked, -1 before a pick.
    int chosenRow() const;
    qint32 chosenId() const;
    // After a change: the candidates' rows read again.
    void showChangedStock(const CatalogChange& change);

    Workbench& bench_;
    QString scanned_;
    DistributorCode code_;
    QList<qint32> candidates_;
    // The candidates' rows as read at the scan (the stock shown).
    QList<PartRow> rows_;
    // What "Neuen Artikel anlegen" fills the editor with.
    TArtikel newArticle_;
    // What a scanner typed while the box was in front, until its Enter.
    QString typed_;
    // The digits typed into the quantity since it last held a whole value: when they turn out to
    // be the start of a code, the quantity goes back to what it was.
    QString quantityDigits_;
    int quantityBefore_ = 1;
    // While its own booking is made, the stock shown stays as it was read.
    bool booking_ = false;
    QString lastBooked_;
    QDateTime lastBookedAt_;

    QLabel* code_text = nullptr;
    QListWidget* kandidaten = nullptr;
    QLabel* artikel_name = nullptr;
    QLabel* artikel_lagerort = nullptr;
    QLabel* artikel_bestand = nullptr;
    QLabel* geaendert = nullptr;
    QSpinBox* menge = nullptr;
    QPushButton* btn_einbuchen = nullptr;
    QPushButton* btn_neu = nullptr;
    QPushButton* btn_abbrechen = nullptr;
};
