// The bulk field editor (TForm5): sets one column for every article covered by the tree's
// selection, which renames or moves whole groups; with "Einfügen" it inserts a group level. A
// tool window that does not block the main window: it takes the selection when it is opened and
// applies to exactly that, whatever is clicked in the tree meanwhile. The chosen field and the
// value are kept between uses.
#pragma once

#include "core/catalog/covered_rows.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Workbench;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(Workbench& bench);

    // Takes these nodes (the tree's selection when the command started) as the target, also
    // when the window is open already, and brings the window to the front.
    void startEditing(const QList<CoveredNode>& nodes);

    int chosenItem() const;
    // True unless the open window holds a value not yet applied and the user, asked, keeps it;
    // then the window comes to the front.
    bool mayDiscardInput();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows what the target covers and resets the input.
    void showTarget();
    void felderClick();
    void btn_okClick();
    void btn_cancelClick();
    void apply();

    Workbench& bench_;
    QList<CoveredNode> target_;
    // The value as the window was shown or last applied with: anything else is not yet applied.
    QString shownValue_;
    QLabel* auswahl = nullptr;
    QButtonGroup* felder = nullptr;
    QLineEdit* wert = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
