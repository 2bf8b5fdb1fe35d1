#include "gui/editing/article_editor.h"

#include "core/catalog/article_record.h"
#include "core/config/settings.h"
#include "core/store/article_columns.h"
#include "core/store/integer_text.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TForm3::TForm3(Workbench& bench) : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Bauteil editieren"));
    resize(424, 398);

    auto* box = new QGroupBox(QStringLiteral("Eigenschaften"), this);
    auto* grid = new QGridLayout(box);
    // Places a caption above its box at a row and column of the three-column layout; the box is
    // named after the caption, or after accessibleName where the caption alone says too little.
    auto place = [&](const QString& caption, const QString& objectName, int row, int column,
                     int span = 1, const QString& accessibleName = QString()) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(objectName);
        edit->setAccessibleName(accessibleName.isEmpty() ? caption : accessibleName);
        auto* label = new QLabel(caption, box);
        label->setBuddy(edit);
        grid->addWidget(label, row * 2, column, 1, span);
        grid->addWidget(edit, row * 2 + 1, column, 1, span);
        return edit;
    };
    for (int level = 0; level < 6; ++level) {
        gruppe[level] = place(QStringLiteral("Gruppe %1").arg(level + 1),
                              QStringLiteral("gruppe%1").arg(level), level / 3, level % 3);
    }
    name = place(QStringLiteral("Name"), QStringLiteral("name"), 2, 0);
    bestand = place(QStringLiteral("Bestand"), QStringLiteral("bestand"), 2, 1);
    bestellnummer[0] = place(QStringLiteral("1"), QStringLiteral("bestellnummer0"), 2, 2, 1,
                             QStringLiteral("Bestellnummer 1"));
    beschreibung = place(QStringLiteral("Beschreibung"), QStringLiteral("beschreibung"), 3, 0);
    minimum = place(QStringLiteral("Minimum"), QStringLiteral("minimum"), 3, 1);
    bestellnummer[1] = place(QStringLiteral("2"), QStringLiteral("bestellnummer1"), 3, 2, 1,
                             QStringLiteral("Bestellnummer 2"));
    lagerort = place(QStringLiteral("Lagerort"), QStringLiteral("lagerort"), 4, 0);
    bauform = place(QStringLiteral("Bauform"), QStringLiteral("bauform"), 4, 1);
    bestellnummer[2] = place(QStringLiteral("3"), QStringLiteral("bestellnummer2"), 4, 2, 1,
                             QStringLiteral("Bestellnummer 3"));
    datenblatt = place(QStringLiteral("Datenblatt"), QStringLiteral("datenblatt"), 5, 0, 2);
    btn_browse = dialogButton(QStringLiteral("…"), QStringLiteral("btn_browse"), box);
    btn_browse->setToolTip(QStringLiteral("Datenblatt auswählen"));
    btn_browse->setAccessibleName(QStringLiteral("Datenblatt auswählen"));
    grid->addWidget(btn_browse, 11, 2, Qt::AlignLeft);

    btn_ok = dialogButton(QStringLiteral("OK"), QStringLiteral("btn_ok"), this);
    btn_cancel = dialogButton(QStringLiteral("Abbrechen"), QStringLiteral("btn_cancel"), this);
    QHBoxLayout* strip = buttonStrip({btn_ok, btn_cancel});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(box, 1);
    layout->addLayout(strip);

    const QList<QWidget*> order = {
        gruppe[0],        gruppe[1],        gruppe[2],  name,       beschreibung,
        lagerort,         bestand,          minimum,    bauform,    bestellnummer[0],
        bestellnummer[1], bestellnummer[2], datenblatt, btn_browse, gruppe[3],
        gruppe[4],        gruppe[5],        btn_ok,     btn_cancel};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    connect(btn_ok, &QPushButton::clicked, this, &TForm3::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TForm3::btn_cancelClick);
    connect(btn_browse, &QPushButton::clicked, this, &TForm3::btn_browseClick);

    // Enter saves and Escape closes whatever modifier keys are held; no box receives the key.
    new KeyPreview(this, [this](QKeyEvent* key) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btn_okClick();
            return true;
        case Qt::Key_Escape:
            btn_cancelClick();
            return true;
        default:
            return false;
        }
    });
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        guarded(bench_.dialogs, this, [this] { FormShow(); });
    }
}

void TForm3::FormShow() {
    name->setFocus();
    const TArtikel& article = bench_.currentArticle;
    if (EditMode != 1 && EditMode != 2) {
        return;
    }
    for (int level = 0; level < 6; ++level) {
        gruppe[level]->setText(article.groups[level]);
    }
    if (EditMode == 1) {
        for (QLineEdit* box : {name, beschreibung, lagerort, bauform, bestellnummer[0],
                               bestellnummer[1], bestellnummer[2], datenblatt}) {
            box->clear();
        }
        bestand->setText(QStringLiteral("0"));
        minimum->setText(QStringLiteral("0"));
        return;
    }
    editedId_ = article.id;
    name->setText(article.name);
    beschreibung->setText(article.beschreibung);
    lagerort->setText(article.lagerort);
    bauform->setText(article.bauform);
    bestand->setText(QString::number(article.bestand));
    minimum->setText(QString::number(article.minimum));
    for (int i = 0; i < 3; ++i) {
        bestellnummer[i]->setText(article.orderNumbers[i]);
    }
    datenblatt->setText(article.datenblatt);
}

void TForm3::btn_okClick() {
    guarded(bench_.dialogs, this, [this] {
        save();
        hide();
    });
}

void TForm3::btn_cancelClick() {
    hide();
}

void TForm3::btn_browseClick() {
    guarded(bench_.dialogs, this, [this] {
        const std::optional<QString> chosen = bench_.dialogs.openFileName(
            this, QStringLiteral("Datenblatt auswählen"), bench_.settings.datasheetFolder());
        if (chosen) {
            // Datasheets are always looked up in the datasheet folder, by name.
            datenblatt->setText(QFileInfo(*chosen).fileName());
        }
    });
}

void TForm3::save() {
    for (QLineEdit* box : gruppe) {
        if (box->text().isEmpty()) {
            box->setText(QString::fromUtf16(kTerminator));
        }
    }
    if (EditMode != 1 && EditMode != 2) {
        return;
    }
    // Both numbers are checked before anything is stored.
    TArtikel article;
    article.bestand = toInt32(bestand->text());
    article.minimum = toInt32(minimum->text());
    for (int level = 0; level < 6; ++level) {
        article.groups[std::size_t(level)] = gruppe[std::size_t(level)]->text();
    }
    article.name = name->text();
    article.beschreibung = beschreibung->text();
    article.lagerort = lagerort->text();
    article.bauform = bauform->text();
    for (int i = 0; i < 3; ++i) {
        article.orderNumbers[std::size_t(i)] = bestellnummer[std::size_t(i)]->text();
    }
    article.datenblatt = datenblatt->text();

    if (EditMode == 1) {
        insertArticle(bench_.database, article);
        bench_.view.RefreshTree();
        return;
    }
    article.id = editedId_;
    updateArticle(bench_.database, article);
    bench_.view.ShowArticle(editedId_);
    bench_.view.RefreshTree();
}
