// The article editor (TForm3): creates a new article in a group or changes an existing one. A
// tool window that does not block the main window; the main window starts it with editArticle or
// createArticle, which fill the boxes anew (after asking when the open editor holds input not yet
// saved). Shown by other means, it fills them from the last start when it appears. It writes
// through the catalog and is told of changes to the article it edits, which it names without
// touching the input.
#pragma once

#include "core/catalog/kicad_parts.h"
#include "core/catalog/prices.h"

#include "core/catalog/article.h"
#include "core/store/article_columns.h"
#include "gui/kit/catalog_listener.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class PriceSection;
class QPushButton;
struct CatalogChange;
struct FieldConflict;
struct Workbench;

class TForm3 : public QDialog, public CatalogListener {
    Q_OBJECT

public:
    explicit TForm3(Workbench& bench);

    // 1: a new article; 2: edit an existing one. With any other value OK only applies the "-"
    // rule to the group boxes and closes.
    int EditMode = 0;

    // Fills the editor with the stored values of the article with this id and brings it to the
    // front. When the open editor holds input not yet saved, asks first; on No the editor stays
    // as it is.
    void editArticle(qint32 id);
    // Fills the editor for a new article in the group path (the levels from the top, at most six)
    // and brings it to the front; on No to the question the input stays, now as a new article.
    void createArticle(const QStringList& groupPath);
    // The same for a new article filled in with these values (its id is not used).
    void createArticle(const TArtikel& article);
    // A change went through the catalog: when it covers the article being edited, the editor
    // says so (the article changed or is gone); its input stays as it is.
    void catalogChanged(const CatalogChange& change) override;

    // True unless the open editor holds input not yet saved and the user, asked, keeps it; then
    // the editor comes to the front.
    bool mayDiscardInput();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startEditing(int mode, const TArtikel& article);
    void FormShow();
    void btn_okClick();
    void btn_cancelClick();
    void btn_browseClick();
    // False when nothing could be stored and the editor must stay open.
    bool save();
    void fillBoxes(const TArtikel& article);
    void applyTerminators();
    // Whether the user's value is written over one stored meanwhile.
    bool askAboutConflict(const FieldConflict& conflict);
    bool hasUnsavedInput() const;
    void showWhatIsEdited();
    QList<QLineEdit*> boxes() const;
    QStringList boxTexts() const;

    Workbench& bench_;
    // The article whose values the editor was filled with; an update goes there even when
    // another article is shown meanwhile.
    qint32 editedId_ = 0;
    QString editedName_;
    // The values the editor was filled with: OK writes only what the input changed from them.
    TArtikel shownArticle_;
    // The box texts as the last fill left them: anything else is input not yet saved.
    QStringList filledTexts_;
    KicadAssignment shownKicad_;
    ArticlePrices shownPrices_;
    // Set by a fill, cleared when the editor is hidden: showing it fills once per appearance.
    bool filled_ = false;
    // What the next fill shows: the article given by the last start.
    TArtikel toFill_;
    // Set while the editor's own change goes through the catalog.
    bool saving_ = false;

    QLabel* bearbeitet = nullptr;
    PriceSection* prices_ = nullptr;
    // Says that the article was changed or deleted after the editor was filled.
    QLabel* geaendert = nullptr;

    std::array<QLineEdit*, kGroupLevels> gruppe{};
    QLineEdit* name = nullptr;
    QLineEdit* beschreibung = nullptr;
    QLineEdit* lagerort = nullptr;
    QLineEdit* bauform = nullptr;
    QLineEdit* bestand = nullptr;
    QLineEdit* minimum = nullptr;
    std::array<QLineEdit*, 3> bestellnummer{};
    QLineEdit* datenblatt = nullptr;
    // What KiCad takes for the article: its symbol and footprints ("; " between them).
    QLineEdit* kicadSymbol = nullptr;
    QLineEdit* kicadFootprints = nullptr;
    QPushButton* btn_browse = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
};
