// The details box of the main window (artikel_box, "Eigenschaften"): one article's values, its
// stock in red below the minimum, the quantity box with the booking buttons, and the datasheet
// button, and the label commands. A code a scanner types into the quantity box is handed on as a
// scanned code and leaves the quantity as it was. ShowArticle loads an article into CurrentArticle
// and into the box; the tree, the grid and the article editor call it through the main view.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>

#include <utility>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct Workbench;
enum class StockDirection;

class DetailsPanel : public QGroupBox {
    Q_OBJECT

public:
    DetailsPanel(Workbench& bench, QWidget* parent);

    void ShowArticle(qint32 id);

Q_SIGNALS:
    void editRequested();
    void deleteRequested();
    void labelRequested();
    void placeLabelRequested();
    // A code was typed into the quantity box and ended with Return.
    void codeEntered(const QString& code);
    // The 'Verlauf' button: the history of the shown article.
    void historyRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_dropClick();
    void btn_addClick();
    void btn_sheetClick();
    void book(StockDirection direction);
    // A booking found no article: it was deleted elsewhere after it was shown.
    void articleVanished();
    void sheetMessage(const QString& text);
    // Return in the quantity box: what was typed since the box took the focus (or since the
    // last Return) is a code when it holds anything but digits, or when its digits name an
    // article by order number or name; the box then gets back its quantity from before.
    void quantityReturn();

    QLabel* valueLabel(const QString& name, const QString& caption);
    // Assistive tools read a value as its caption and the value ("Bestand: 40"): the caption
    // labels are separate widgets that a screen reader would not relate to the value.
    void announceValues();

    Workbench& bench_;
    QList<std::pair<QLabel*, QString>> captions_;
    QLabel* wert_name = nullptr;
    QLabel* wert_lagerort = nullptr;
    QPlainTextEdit* wert_beschreibung = nullptr;
    QLabel* wert_bestand = nullptr;
    QLabel* wert_minimum = nullptr;
    QLabel* wert_bauform = nullptr;
    QLabel* wert_liefer1 = nullptr;
    QLabel* wert_liefer2 = nullptr;
    QLabel* wert_liefer3 = nullptr;
    QLabel* wert_gezaehlt = nullptr;
    QLabel* wert_bestellt = nullptr;
    QLabel* wert_preis = nullptr;
    QLineEdit* menge = nullptr;
    QPushButton* btn_drop = nullptr;
    QPushButton* btn_add = nullptr;
    QPushButton* btn_edit = nullptr;
    QPushButton* btn_delete = nullptr;
    QPushButton* btn_sheet = nullptr;
    QPushButton* btn_label = nullptr;
    QString quantityBefore_;
    QString typed_;
    QPushButton* btn_verlauf = nullptr;
};
