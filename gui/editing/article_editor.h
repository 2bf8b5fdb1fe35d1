// The article editor (TForm3): creates a new article in the current group context or changes
// the article shown in the details panel. A tool window that does not block the main window; the
// main window starts it with startEditing, which fills the boxes anew (after asking when the open
// editor holds input not yet saved). Shown by other means, it fills them when it appears.
#pragma once

#include "core/catalog/article.h"
#include "core/store/article_columns.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
struct Workbench;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(Workbench& bench);

    // 1: a new article; 2: edit the article shown. With any other value OK only applies the "-"
    // rule to the group boxes and closes.
    int EditMode = 0;

    // Fills the editor for mode (1 or 2) from the current article and brings it to the front.
    // When the open editor holds input not yet saved, asks first; on No an edit leaves the
    // editor as it is and a new article keeps the input, now as a new article.
    void startEditing(int mode);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow();
    void btn_okClick();
    void btn_cancelClick();
    void btn_browseClick();
    // False when nothing could be stored and the editor must stay open.
    bool save();
    void fillBoxes(const TArtikel& article);
    void applyTerminators();
    bool hasUnsavedInput() const;
    void showWhatIsEdited();
    QList<QLineEdit*> boxes() const;
    QStringList boxTexts() const;

    Workbench& bench_;
    // The article whose values the editor was filled with; an update goes there even when
    // another article is shown meanwhile.
    qint32 editedId_ = 0;
    QString editedName_;
    // The box texts as the last fill left them: anything else is input not yet saved.
    QStringList filledTexts_;
    // Set by a fill, cleared when the editor is hidden: showing it fills once per appearance.
    bool filled_ = false;

    QLabel* bearbeitet = nullptr;

    std::array<QLineEdit*, kGroupLevels> gruppe{};
    QLineEdit* name = nullptr;
    QLineEdit* beschreibung = nullptr;
    QLineEdit* lagerort = nullptr;
    QLineEdit* bauform = nullptr;
    QLineEdit* bestand = nullptr;
    QLineEdit* minimum = nullptr;
    std::array<QLineEdit*, 3> bestellnummer{};
    QLineEdit* datenblatt = nullptr;
    QPushButton* btn_browse = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
