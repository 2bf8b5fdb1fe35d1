// Datei → "Lieferung einbuchen…": a distributor's order file read into a preview, each line with
// the article it books into (or the candidates to pick from, or "neu"), the quantity and the
// stock after; a file whose columns are not recognised gets a column assignment. "Einbuchen"
// creates the articles asked for and books every matched line in one journal action, remembering
// the file so that booking it a second time is asked about first. The stock after follows every
// change; when an article of the preview changed meanwhile, the window says so.
#pragma once

#include "core/receiving/delivery.h"
#include "core/receiving/order_file.h"
#include "core/receiving/part_index.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
struct CatalogChange;
struct Workbench;

class DeliveryDialog : public QDialog {
    Q_OBJECT

public:
    explicit DeliveryDialog(Workbench& bench);

    // Asks for the file and shows its preview; the group context of new articles is taken now.
    void startDelivery();
    // Reads the file into the preview and brings the window to the front.
    void loadFile(const QString& path);

    const Delivery& delivery() const { return delivery_; }

private:
    void btn_assignClick();
    void btn_bookClick();
    void btn_cancelClick();
    void showDelivery();
    void showStockAfter();
    void lineChoiceChanged(int line, int choice);
    void showAssignment(bool shown);
    // After a change: the stock of the preview's articles read again.
    void showChangedStock(const CatalogChange& change);

    Workbench& bench_;
    QString path_;
    QStringList groupPath_;
    OrderTable table_;
    std::optional<PartIndex> index_;
    Delivery delivery_;
    // While its own delivery is booked, the preview stays as it was read.
    bool booking_ = false;

    QLabel* hinweis = nullptr;
    QLabel* zuordnung_text = nullptr;
    QComboBox* spalte_teilenummer = nullptr;
    QComboBox* spalte_hersteller = nullptr;
    QComboBox* spalte_menge = nullptr;
    QPushButton* btn_zuordnen = nullptr;
    QTableWidget* vorschau = nullptr;
    QPushButton* btn_einbuchen = nullptr;
    QPushButton* btn_abbrechen = nullptr;
};
