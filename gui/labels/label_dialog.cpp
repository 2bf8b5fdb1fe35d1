/*
 * Lets the user pick a label format, a symbology and, on sheets, the first free position, and
 * combines these with the fixed labels into a LabelJob. Every change of a choice reruns
 * updatePreview, which redraws the first page and the label and page counts. The three action
 * buttons rebuild the job through job() and paint it to a printer, to the print preview or to a
 * PDF. The choice is written to the settings only when the user prints, previews or saves.
 */
#include "gui/labels/label_dialog.h"

#include "core/config/label_settings.h"
#include "core/config/settings.h"
#include "gui/kit/dialog_button.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/key_preview.h"
#include "gui/kit/workbench.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kPreviewSide = 320;

} // namespace

LabelDialog::LabelDialog(Workbench& bench, QList<LabelContent> labels, QWidget* parent)
    : QDialog(parent), bench_(bench), labels_(std::move(labels)) {
    setObjectName(QStringLiteral("LabelDialog"));
    setWindowTitle(tr("Etiketten drucken"));
    // The dialog frees itself when closed; openDialog keeps no pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);

    formatBox_ = new QComboBox(this);
    formatBox_->setObjectName(QStringLiteral("formatWahl"));
    for (const LabelFormat& format : labelFormats()) {
        // Each entry carries the format's key as its data, and job() reads that key back. The
        // title is only for display.
        formatBox_->addItem(format.shownTitle(), format.key);
    }
    codeBox_ = new QComboBox(this);
    codeBox_->setObjectName(QStringLiteral("codeWahl"));
    codeBox_->addItem(tr("QR-Code"), symbologyKey(Symbology::Qr));
    codeBox_->addItem(QStringLiteral("DataMatrix"), symbologyKey(Symbology::DataMatrix));
    firstBox_ = new QSpinBox(this);
    firstBox_->setObjectName(QStringLiteral("erstePosition"));

    const LabelChoice choice = bench_.settings.labelChoice();
    // Stored values pass through labelFormat and symbologyFromKey. The max(0, …) picks the first
    // entry when findData returns -1.
    formatBox_->setCurrentIndex(std::max(0, formatBox_->findData(labelFormat(choice.format).key)));
    codeBox_->setCurrentIndex(
        std::max(0, codeBox_->findData(symbologyKey(symbologyFromKey(choice.symbology)))));
    // The range is set before the value, so the spin box clamps a stored position that is too
    // large: 30 on a 24-label sheet becomes 24. No signals are connected yet, so none of this
    // triggers a preview; updatePreview runs once at the end.
    firstBox_->setRange(1, labelFormat(choice.format).perPage());
    firstBox_->setValue(choice.firstPosition);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("vorschau"));
    preview_->setAccessibleName(tr("Vorschau der ersten Seite"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(kPreviewSide, kPreviewSide);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("umfang"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Format:"), formatBox_);
    form->addRow(tr("&Code:"), codeBox_);
    form->addRow(tr("&Erstes freies Etikett:"), firstBox_);

    QPushButton* print = dialogButton(tr("&Drucken…"), QStringLiteral("btn_drucken"), this);
    QPushButton* preview = dialogButton(tr("&Vorschau…"), QStringLiteral("btn_vorschau"), this);
    QPushButton* pdf = dialogButton(tr("Als &PDF speichern…"), QStringLiteral("btn_pdf"), this);
    QPushButton* closeButton =
        dialogButton(tr("Schließen"), QStringLiteral("btn_schliessen"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addWidget(summary_);
    layout->addLayout(buttonStrip({print, preview, pdf, closeButton}));

    connectGuarded(print, &QPushButton::clicked, this, bench_.dialogs, &LabelDialog::printLabels);
    connectGuarded(preview, &QPushButton::clicked, this, bench_.dialogs,
                   &LabelDialog::previewLabels);
    connectGuarded(pdf, &QPushButton::clicked, this, bench_.dialogs, &LabelDialog::saveLabelPdf);
    // not a handler: Qt's own slot
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connectGuarded(formatBox_, &QComboBox::currentIndexChanged, this, bench_.dialogs,
                   &LabelDialog::updatePreview);
    connectGuarded(codeBox_, &QComboBox::currentIndexChanged, this, bench_.dialogs,
                   &LabelDialog::updatePreview);
    connectGuarded(firstBox_, &QSpinBox::valueChanged, this, bench_.dialogs,
                   &LabelDialog::updatePreview);
    closeOnEscape(this, [this] { close(); });
    updatePreview();
}

LabelJob LabelDialog::job() const {
    LabelJob job;
    job.format = labelFormat(formatBox_->currentData().toString());
    job.symbology = symbologyFromKey(codeBox_->currentData().toString());
    // Rolls always start at position 1; the spin box value counts only on sheets.
    job.firstPosition = job.format.isSheet() ? firstBox_->value() : 1;
    job.labels = labels_;
    return job;
}

void LabelDialog::updatePreview() {
    const LabelFormat& format = labelFormat(formatBox_->currentData().toString());
    {
        // Blocked so that a clamping setRange does not emit valueChanged and rerun updatePreview
        // from inside itself.
        const QSignalBlocker blocker(firstBox_);
        firstBox_->setRange(1, format.perPage());
    }
    firstBox_->setEnabled(format.isSheet());
    const LabelJob current = job();
    // Drawn four times finer than shown, then scaled down, so that small text stays readable.
    const double shownPerMm =
        std::min(kPreviewSide / format.page.width(), kPreviewSide / format.page.height());
    const QImage page = pageImage(current, 0, 4 * shownPerMm);
    preview_->setPixmap(QPixmap::fromImage(
        page.scaled(page.size() / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    const int labels = int(current.labels.size());
    const int pages = current.pages();
    // Singular and plural are chosen here rather than by %n.
    const QString labelCount = labels == 1 ? tr("1 Etikett") : tr("%1 Etiketten").arg(labels);
    const QString pageCount = pages == 1 ? tr("1 Seite") : tr("%1 Seiten").arg(pages);
    //: The first part counts the labels, the second the pages.
    summary_->setText(tr("%1 auf %2").arg(labelCount, pageCount));
}

void LabelDialog::rememberChoice() const {
    const LabelJob current = job();
    // The spin box value is stored even for a roll, where job() uses 1, so a sheet position
    // survives a switch to a roll and back.
    bench_.settings.setLabelChoice(
        {current.format.key, symbologyKey(current.symbology), firstBox_->value()});
}

void LabelDialog::preparePrinter(QPrinter& printer) const {
    const LabelFormat format = job().format;
    // Full page, because label positions are measured from the paper's edge, not from the
    // printable area.
    printer.setFullPage(true);
    // Named as the PDF files are, in every language.
    printer.setDocName(QStringLiteral("Etiketten"));
    // A custom page exactly the format's size, so that a roll printer receives the label size.
    // ExactMatch stops Qt from snapping it to a similar standard size.
    printer.setPageLayout(QPageLayout(
        QPageSize(format.page, QPageSize::Millimeter, format.shownTitle(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

void LabelDialog::printLabels() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    // Cancelling the print dialog neither prints nor stores the choice.
    if (!bench_.dialogs.choosePrinter(this, printer)) {
        return;
    }
    rememberChoice();
    paintJob(printer, job());
}

void LabelDialog::previewLabels() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    // Opening the preview counts as using the choice, so it is stored before the preview opens.
    rememberChoice();
    const LabelJob current = job();
    bench_.dialogs.printPreview(this, printer,
                                [&current](QPrinter& target) { paintJob(target, current); });
}

void LabelDialog::saveLabelPdf() {
    // Offers Etiketten.pdf in the home directory. A cancelled file dialog returns no path, so
    // nothing is stored.
    const std::optional<QString> path =
        bench_.dialogs.savePdfFileName(this, tr("Etiketten als PDF speichern"),
                                       QDir::home().filePath(QStringLiteral("Etiketten.pdf")));
    if (!path) {
        return;
    }
    rememberChoice();
    writeLabelPdf(*path, job());
}
