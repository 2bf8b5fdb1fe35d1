#include "gui/lists/search_dialog.h"

#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/frame/main_window.h"
#include "core/catalog/list_query.h"
#include "core/store/article_columns.h"
#include "core/store/database.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <array>

namespace {

// The entries of the list "Suchen in", in their order; the item number selects the columns.
constexpr int kGroupsItem = 0;
constexpr int kOrderNumbersItem = 1;
const std::array<QString, 6> kFieldTitles = {
    QStringLiteral("Gruppen"),      QStringLiteral("Bestellnummern"), QStringLiteral("Name"),
    QStringLiteral("Beschreibung"), QStringLiteral("Lagerort"),       QStringLiteral("Bauform")};

// The column of each single-column item; the first two items search several columns.
constexpr std::array<const char*, 6> SearchColumns = {nullptr,        nullptr,    "name",
                                                      "beschreibung", "lagerort", "bauform"};

QList<const char*> columnsOfItem(int item) {
    if (item == kGroupsItem) {
        // All six levels, also those after the terminator.
        return QList<const char*>(kGroupColumns.begin(), kGroupColumns.begin() + kGroupLevels);
    }
    if (item == kOrderNumbersItem) {
        return QList<const char*>(kOrderNumberColumns.begin(), kOrderNumberColumns.end());
    }
    return {SearchColumns.at(item)};
}

} // namespace

TForm4::TForm4(TForm1& main) : QDialog(&main, Qt::Tool), main_(main) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Suche"));
    resize(227, 272);

    auto* termLabel = new QLabel(QStringLiteral("Suchbegriff"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Suchbegriff"));
    termLabel->setBuddy(Edit1);
    btn_help = dialogButton(QStringLiteral("?"), QStringLiteral("btn_help"), this);
    btn_help->setAccessibleName(QStringLiteral("Hilfe"));
    btn_help->setFixedWidth(btn_help->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 12);
    auto* termRow = new QHBoxLayout;
    termRow->addWidget(Edit1, 1);
    termRow->addWidget(btn_help);

    auto* fieldLabel = new QLabel(QStringLiteral("Suchen in"), this);
    felder = new QListWidget(this);
    felder->setObjectName(QStringLiteral("felder"));
    felder->setAccessibleName(QStringLiteral("Suchen in"));
    fieldLabel->setBuddy(felder);
    for (const QString& title : kFieldTitles) {
        auto* item = new QListWidgetItem(title, felder);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    btn_ok = dialogButton(QStringLiteral("Suchen"), QStringLiteral("btn_ok"), this);
    btn_cancel = dialogButton(QStringLiteral("Abbrechen"), QStringLiteral("btn_cancel"), this);
    QHBoxLayout* buttons = buttonStrip({btn_ok, btn_cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(termLabel);
    layout->addLayout(termRow);
    layout->addWidget(fieldLabel);
    layout->addWidget(felder, 1);
    layout->addLayout(buttons);

    connect(btn_ok, &QPushButton::clicked, this, &TForm4::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TForm4::btn_cancelClick);
    connect(btn_help, &QPushButton::clicked, this, &TForm4::btn_helpClick);

    // The application filter of KeyPreview runs before the box's own filter below, so Escape
    // closes from every control, the search box included.
    closeOnEscape(this, [this] { guarded(main_.dialogs(), this, [this] { hide(); }); });
    Edit1->installEventFilter(this);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btn_okClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::btn_okClick() {
    guarded(main_.dialogs(), this, [this] { Search(); });
}

void TForm4::btn_cancelClick() {
    guarded(main_.dialogs(), this, [this] { hide(); });
}

void TForm4::btn_helpClick() {
    guarded(main_.dialogs(), this, [this] {
        main_.dialogs().inform(this, QStringLiteral("Hilfe"), QStringLiteral("* = Wildcard"));
    });
}

void TForm4::Search() {
    // Only '*' is translated: '%' and '_' typed by the user keep their LIKE meaning.
    const QString pattern = Edit1->text().replace(u'*', u'%');
    QStringList terms;
    QVariantList values;
    for (int item = 0; item < felder->count(); ++item) {
        if (felder->item(item)->checkState() != Qt::Checked) {
            continue;
        }
        for (const char* column : columnsOfItem(item)) {
            terms << main_.database().likeTerm(QLatin1StringView(column));
            values << textValue(pattern);
        }
    }
    if (terms.isEmpty()) {
        main_.dialogs().inform(this, QStringLiteral("Information"),
                               QStringLiteral("Es muss mindestens eine Spalte ausgewählt werden."));
        return;
    }
    main_.OpenList(
        {listColumns({QStringLiteral("Name"), QStringLiteral("Beschreibung"),
                      QStringLiteral("Bauform"), QStringLiteral("Lagerort"),
                      QStringLiteral("Bestand"), QStringLiteral("Minimum"), QStringLiteral("ID")}),
         QStringLiteral("FROM artikel WHERE (%1)").arg(terms.join(QStringLiteral(" OR "))),
         values,
         {}});
    main_.ShowView(TForm1::ViewGrid);
}
