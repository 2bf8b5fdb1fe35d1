#include "gui/import/csv_import_dialog.h"

#include "core/catalog/catalog.h"
#include "core/catalog/read_files.h"
#include "core/config/settings.h"
#include "core/import/csv_import.h"
#include "core/import/csv_preview.h"
#include "core/import/import_targets.h"
#include "core/store/database.h"
#include "core/text/csv_line.h"
#include "core/text/text_file.h"
#include "gui/import/import_progress_bar.h"
#include "gui/import/preview_model.h"
#include "gui/kit/automatic_backup.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kGridHeight = 169;
constexpr int kColumnWidth = 100;
constexpr int kBorder = 5;

// Keeps a hidden control's place in the layout, so that the controls below do not jump when it
// appears.
void keepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// The chooser's entry for a column that is not imported: shown in the program's language, the
// head cell keeps the marker itself.
void addUnassigned(QComboBox* chooser) {
    const QString marker = QString::fromUtf16(kUnassigned);
    chooser->addItem(PreviewModel::shownHead(marker), marker);
}

// Marks the import as running and keeps the buttons that would start a second run or replace
// the file disabled until the handler is left, however it is left.
class ImportRunning {
public:
    ImportRunning(bool& running, QPushButton* import, QPushButton* open)
        : running_(running), import_(import), open_(open) {
        running_ = true;
        import_->setEnabled(false);
        open_->setEnabled(false);
    }
    ImportRunning(const ImportRunning&) = delete;
    ImportRunning& operator=(const ImportRunning&) = delete;

    ~ImportRunning() {
        running_ = false;
        import_->setEnabled(true);
        open_->setEnabled(true);
    }

private:
    bool& running_;
    QPushButton* import_;
    QPushButton* open_;
};

} // namespace

TForm6::TForm6(Workbench& bench) : QDialog(bench.view.mainWidget(), Qt::Tool), bench_(bench) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(tr("CSV-Import"));
    setModal(false);
    resize(538, 375);

    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(tr("Vorschau"));
    preview_ = new PreviewModel(StringGrid1->font(), palette(), this);
    StringGrid1->setModel(preview_);
    // Tab leaves the grid for the chooser below it; the arrow keys move between the cells.
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setFixedHeight(kGridHeight);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    // One text line per row, as in a spreadsheet; long texts end in "…".
    StringGrid1->setWordWrap(false);
    // Row 0 of the grid is the head row that carries the assignments; Qt's headers would only
    // show numbers.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // Every row is one line high: the view need not ask a hundred thousand rows for their size.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    GroupBox1 = new QGroupBox(tr(" Inhalt angeben "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(tr("Inhalt angeben"));
    ComboBox1->setEditable(false);
    addUnassigned(ComboBox1);
    auto* chooserLayout = new QHBoxLayout(GroupBox1);
    chooserLayout->addWidget(ComboBox1);
    chooserLayout->addStretch(1);
    keepPlaceWhenHidden(GroupBox1);
    GroupBox1->hide();

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label1 = new QLabel(tr("Hauptgruppe"), GroupBox2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(tr("Hauptgruppe"));
    Label1->setBuddy(Edit1);
    ProgressBar1 = new QProgressBar(GroupBox2);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(tr("Fortschritt"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    keepPlaceWhenHidden(ProgressBar1);
    ProgressBar1->hide();
    auto* mainGroupLayout = new QGridLayout(GroupBox2);
    mainGroupLayout->addWidget(Label1, 0, 0);
    mainGroupLayout->addWidget(Edit1, 1, 0);
    mainGroupLayout->addWidget(ProgressBar1, 1, 1);
    mainGroupLayout->setColumnStretch(0, 1);
    mainGroupLayout->setColumnStretch(1, 1);

    btn_open = dialogButton(tr("Öffnen"), QStringLiteral("btn_open"), this);
    btn_import = dialogButton(tr("Importieren"), QStringLiteral("btn_import"), this);
    btn_cancel = dialogButton(tr("Abbrechen"), QStringLiteral("btn_cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_open);
    buttons->addWidget(btn_import);
    buttons->addWidget(btn_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    layout->addWidget(StringGrid1);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connectGuarded(btn_open, &QPushButton::clicked, this, bench_.dialogs, &TForm6::btn_openClick);
    connectGuarded(btn_import, &QPushButton::clicked, this, bench_.dialogs,
                   &TForm6::btn_importClick);
    connectGuarded(btn_cancel, &QPushButton::clicked, this, bench_.dialogs,
                   &TForm6::btn_cancelClick);
    connectGuarded(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   bench_.dialogs, [this](const QModelIndex& current) {
                       StringGrid1SelectCell(current.row(), current.column());
                   });
    connectGuarded(
        StringGrid1, &QTableView::clicked, this, bench_.dialogs,
        [this](const QModelIndex& index) { StringGrid1SelectCell(index.row(), index.column()); });
    // activated, unlike currentIndexChanged, comes from the user only: filling the list for a
    // cell must not write a head cell.
    connectGuarded(ComboBox1, &QComboBox::activated, this, bench_.dialogs,
                   &TForm6::ComboBox1Change);

    // Escape closes before any control sees the key.
    closeOnEscape(this, [this] { reject(); });
}

void TForm6::btn_openClick() {
    guarded(bench_.dialogs, this, [this] { load(); });
}

void TForm6::btn_cancelClick() {
    guarded(bench_.dialogs, this, [this] { reject(); });
}

void TForm6::load() {
    const std::optional<QString> chosen =
        bench_.dialogs.openFileName(this, tr("CSV-Datei öffnen"), startFolder(),
                                    tr("CSV-Dateien (*.csv *.txt);;Alle Dateien (*)"));
    if (!chosen) {
        return;
    }
    // The dialog takes the new file only once it is read, the delimiter is answered and the
    // records are joined: a FileError or an open quote leaves here for the guard's box with the
    // file, the delimiter and the grid as they were.
    const QByteArray bytes = readFileBytes(*chosen);
    const QStringList lines = decodeTextLines(bytes);
    const std::optional<QString> answer =
        bench_.dialogs.inputText(this, tr("Eingabe erforderlich"),
                                 tr("Bitte Trennzeichen eingeben (Länge 1):"), QStringLiteral(":"));
    if (!answer) {
        return;
    }
    const QChar delimiter = !answer->isEmpty() ? answer->front() : QChar(u':');
    CsvPreview preview(joinQuotedLines(lines, delimiter), delimiter);

    FileLoaded = true;
    fileName_ = *chosen;
    Delimiter = delimiter;
    previewedContent_ = contentDigest(bytes);
    showPreview(std::move(preview));
    bench_.settings.setImportFolder(QFileInfo(*chosen).absolutePath());
}

QString TForm6::startFolder() const {
    // The program folder holds the example file.
    const QString last = bench_.settings.importFolder();
    return !last.isEmpty() && QFileInfo(last).isDir()
               ? last
               : QFileInfo(bench_.settings.configPath()).absolutePath();
}

void TForm6::showPreview(CsvPreview preview) {
    // Without the cell changes that resetting the model causes reaching the chooser: loading
    // leaves GroupBox1 and AssignColumn alone.
    const QSignalBlocker blocker(StringGrid1->selectionModel());
    preview_->setPreview(std::move(preview));
    // A new file starts at its first row and column, wherever the last one was scrolled to.
    StringGrid1->horizontalScrollBar()->setValue(0);
    StringGrid1->verticalScrollBar()->setValue(0);
}

void TForm6::setHeadCell(int column, const QString& text) {
    preview_->setHead(column, text);
}

QStringList TForm6::mapping() const {
    return preview_->heads();
}

void TForm6::StringGrid1SelectCell(int row, int column) {
    Q_UNUSED(row)
    guarded(bench_.dialogs, this, [this, column] {
        // column is −1 when the grid loses its current cell.
        if (!FileLoaded || column < 0) {
            return;
        }
        const QStringList heads = mapping();
        ComboBox1->clear();
        addUnassigned(ComboBox1);
        // A target is offered to one column at a time; kUnassigned to every column.
        QStringList targets;
        for (const char* target : ImportTargets) {
            targets << QString::fromLatin1(target);
        }
        targets << QString::fromUtf16(kPriceTarget);
        for (const QString& name : std::as_const(targets)) {
            bool taken = false;
            for (qsizetype other = 0; other < heads.size() && !taken; ++other) {
                taken = other != column && heads.at(other) == name;
            }
            if (!taken) {
                ComboBox1->addItem(name, name);
            }
        }
        ComboBox1->setCurrentIndex(ComboBox1->findData(heads.value(column)));
        AssignColumn = column;
        GroupBox1->show();
    });
}

void TForm6::ComboBox1Change(int index) {
    guarded(bench_.dialogs, this, [this, index] {
        GroupBox1->hide();
        setHeadCell(AssignColumn, ComboBox1->itemData(index).toString());
    });
}

void TForm6::btn_importClick() {
    guarded(bench_.dialogs, this, [this] {
        if (importRunning_) {
            return;
        }
        std::optional<qint64> imported;
        {
            const ImportRunning running(importRunning_, btn_import, btn_open);
            // The batches, the repair after them and the changes the other windows make between
            // the batches are shown once, when the run is over (or has taken its rows away
            // again).
            const Catalog::Hold hold(bench_.catalog);
            imported = importPreviewed();
            bench_.catalog.repairTerminators();
        }
        if (imported) {
            // After the hold: the tree shows the new rows behind the box.
            bench_.dialogs.inform(this, tr("Import"), importedText(*imported));
        }
    });
}

std::optional<qint64> TForm6::importPreviewed() {
    if (!FileLoaded) {
        return std::nullopt;
    }
    // The grid's first row is the head row; without a row below it there is nothing the user saw
    // that could be imported.
    if (preview_->rowCount() < 2) {
        throw AppError(tr("Die Datei „%1“ enthält keine Zeilen zum Importieren. Es "
                          "wurde nichts importiert.")
                           .arg(fileName_));
    }
    const QByteArray bytes = readFileBytes(fileName_);
    if (contentDigest(bytes) != previewedContent_) {
        throw AppError(tr("Die Datei „%1“ wurde seit dem Öffnen verändert. Bitte "
                          "öffnen Sie sie erneut, damit die Vorschau zeigt, was "
                          "importiert wird.")
                           .arg(fileName_));
    }
    ImportSettings settings{Delimiter, mapping(), Edit1->text(), fileName_};
    settings.currency = bench_.settings.currency().currency;
    settings.digest = bytesDigest(bytes);
    settings.linesDigest = linesDigest(decodeTextLines(bytes));
    std::optional<EarlierReading> earlier =
        earlierReading(bench_.database, FilePurpose::Import, settings.digest, settings.linesDigest);
    for (;;) {
        if (earlier && !importAgain(*earlier)) {
            return std::nullopt;
        }
        settings.importAgainAfter = earlier ? std::optional<qint64>(earlier->id) : std::nullopt;
        ProgressBar1->show();
        const auto hideProgress = qScopeGuard([this] {
            ProgressBar1->setValue(0);
            ProgressBar1->hide();
        });
        try {
            bench_.backups.beforeChange();
            // The records the preview was built from: exactly what the user saw.
            ImportProgressBar progress(ProgressBar1);
            return runImport(bench_.catalog, preview_->preview().records(), settings, progress);
        } catch (const ImportedBeforeError& error) {
            // Another copy took the file meanwhile: asked as if it had done so before.
            earlier = error.reading();
        } catch (const AppError&) {
            // A failed import took its rows away again; the tree shows what other windows and
            // copies changed meanwhile.
            bench_.catalog.refreshAll();
            throw;
        }
    }
}

bool TForm6::importAgain(const EarlierReading& earlier) {
    return bench_.dialogs.message(this, tr("Frage"),
                                  tr("Diese Datei wurde am %1 schon importiert (%n Artikel). "
                                     "Noch einmal importieren?",
                                     nullptr, int(earlier.count))
                                      .arg(readingTimeText(earlier.time)),
                                  MessageIcon::Question, MessageButton::Yes | MessageButton::No,
                                  MessageButton::No) == MessageButton::Yes;
}

QString TForm6::importedText(qint64 rows) const {
    const QString text =
        tr("%n Artikel nach „%1“ importiert.", nullptr, int(rows)).arg(Edit1->text());
    if (rows > 0 && !bench_.database.journalWorkstation().isEmpty()) {
        return tr("%1 Strg+Z macht es rückgängig.").arg(text);
    }
    return text;
}
