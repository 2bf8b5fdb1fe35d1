// Labels and scanning: labels of every format and both kinds of code drawn to a picture and to
// PDF (rendered back with pdftoppm) and every code read back with ZXing; hostile texts kept
// inside their label; the label commands of the tree, the grid and the details panel; the
// format remembered in config.ini; the scan box and the quantity box driven by typed keys.
#define ZX_USE_UTF8
#include "core/catalog/article.h"
#include "core/catalog/code_lookup.h"
#include "core/store/database.h"
#include "gui/frame/main_window.h"
#include "gui/labels/label_dialog.h"
#include "gui/labels/label_formats.h"
#include "gui/labels/label_sheet.h"
#include "tests/support/full_disk.h"
#include "tests/support/running_program.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <ZXing/ReadBarcode.h>

#include <cmath>

namespace {

// Four articles that the tests depend on. Two transistors share the place Kasten 3, and their
// order numbers sit in the first and the second column. Two rows are both named 10k at Schublade
// Ä, one with the all-digit order number 4711 in the first column and one with W-10k in the third.
// No id is given, so the database assigns the ids.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name, beschreibung, lagerort, bauform,"
    " bestand, minimum, bestellnummer0, bestellnummer1, bestellnummer2, datenblatt) VALUES"
    " ('Halbleiter', 'Transistoren', '-', 'BC547', '', 'Kasten 3', 'TO-92', 5, 0,"
    "  'R-BC547', '', '', ''),"
    " ('Halbleiter', 'Transistoren', '-', 'BC557', '', 'Kasten 3', 'TO-92', 3, 0,"
    "  '', 'R-BC557', '', ''),"
    " ('Passiv', 'Widerstände', '-', '10k', '', 'Schublade Ä', '0603', 100, 0,"
    "  '4711', '', '', ''),"
    " ('Passiv', 'Widerstände', '-', '10k', '', 'Schublade Ä', '0805', 50, 0,"
    "  '', '', 'W-10k', '');");

// What a picture's one code holds, and its kind ("QRCode", "DataMatrix"); empty when none is
// found.
struct Decoded {
    QString text;
    // Compared with kindName(), so it holds ZXing's own name for the format rather than the
    // program's symbology key.
    QString kind;
};

// The picture is converted to 8-bit gray so that ZXing's Lum view can read its bytes in place.
// bytesPerLine() is passed as the row stride because QImage pads each scanline to a 32-bit
// boundary, and a width alone would shear every row after the first.
Decoded decode(const QImage& picture) {
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only the two kinds the labels draw are searched, so a stray pattern cannot decode as some
    // other format. Try-harder trades speed for a more thorough search of small or rotated codes.
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // Both fields stay empty, so any comparison against an expected code fails and shows an empty
    // string, rather than the test crashing.
    if (!result.isValid()) {
        return {};
    }
    return {QString::fromStdString(result.text()),
            QString::fromStdString(ZXing::ToString(result.format()))};
}

// Maps a symbology to the name ZXing reports for it, for comparison with Decoded::kind. Any value
// other than Qr yields DataMatrix.
QString kindName(Symbology symbology) {
    return symbology == Symbology::Qr ? QStringLiteral("QRCode") : QStringLiteral("DataMatrix");
}

// Scales a millimetre rectangle to pixels, and toAlignedRect() rounds outward to whole pixels. For
// example, (10.2, 0, 5, 5) mm at 12 dots/mm is (122.4, 0, 60, 60), which becomes x 122 with width
// 61, so no edge pixel of the label is lost.
QRect pixelRect(const QRectF& mm, double dotsPerMm) {
    return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm,
                  mm.height() * dotsPerMm)
        .toAlignedRect();
}

// Clipping the area to the picture first means the black fill beyond the picture never takes part,
// so a rectangle that reaches past the edge does not read as ink.
bool inkIn(const QImage& picture, const QRect& area) {
    // copy() fills what lies beyond the picture with black.
    const QImage part =
        picture.copy(area & picture.rect()).convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < part.height(); ++y) {
        const uchar* line = part.constScanLine(y);
        for (int x = 0; x < part.width(); ++x) {
            // Anything darker than 250 of 255 counts as ink. The small tolerance lets a renderer's
            // near-white background pass while still catching faint anti-aliased strokes.
            if (line[x] < 250) {
                return true;
            }
        }
    }
    return false;
}

// The pages of a PDF file as pdftoppm draws them at this resolution.
QList<QImage> renderPdf(const QString& path, int dpi) {
    // The directory and the PNG files in it are removed when the function returns, which is safe
    // because each QImage has already loaded its file into memory.
    QTemporaryDir dir;
    QProcess pdftoppm;
    // pdftoppm writes one PNG per page, named from the prefix "seite" and the page number, which
    // is why the file list below is matched on "seite-*.png" and sorted by name.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path,
                    dir.filePath(QStringLiteral("seite"))});
    // A program that does not start, runs past two minutes or exits non-zero gives an empty list,
    // which then fails the page-count comparison in checkPages().
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0) {
        qWarning() << "pdftoppm failed:" << pdftoppm.readAllStandardError();
        return {};
    }
    QList<QImage> pages;
    const QStringList names =
        QDir(dir.path()).entryList({QStringLiteral("seite-*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        pages << QImage(dir.filePath(name));
    }
    return pages;
}

// Builds an article in memory only, with no database involved. Its single order number sits in the
// second column as "R-" plus the id, so id 7 gives R-7. The place name carries an umlaut to
// exercise non-ASCII text on the label.
TArtikel article(qint32 id, const QString& name) {
    TArtikel item;
    item.id = id;
    item.name = name;
    item.bauform = QStringLiteral("SOT-23");
    item.lagerort = QStringLiteral("Schublade Ä 12");
    item.orderNumbers = {QString(), QStringLiteral("R-%1").arg(id), QString()};
    return item;
}

// Three labels placed so that a sheet's first labels are taken and the third spills onto a
// second page; on a roll each label is a page.
LabelJob sampleJob(const LabelFormat& format, Symbology symbology) {
    LabelJob job;
    job.format = format;
    job.symbology = symbology;
    // firstPosition is counted from 1. On a sheet with 40 labels per page (the a4-4x10 format,
    // whose spin box maximum is 40), the value 39 puts the first two labels on positions 39 and 40
    // and the third at the start of page 2. A roll starts at 1, so its three labels fill three
    // pages.
    job.firstPosition = format.isSheet() ? format.perPage() - 1 : 1;
    // A short id, a six-digit id with a comma and Ω in the name, and a place label. Together they
    // cover both label kinds and non-ASCII text.
    job.labels = {articleLabel(article(7, QStringLiteral("BC547"))),
                  articleLabel(article(123456, QStringLiteral("Widerstand 4,7 kΩ"))),
                  placeLabel(QStringLiteral("Schublade Ä 12"))};
    return job;
}

// Every label of the job found where the layout puts it, its code read back, and no ink on the
// positions left free.
void checkPages(const QList<QImage>& pages, const LabelJob& job, double dotsPerMm) {
    // Each page must match the format's page size within 2 pixels, to allow for the renderer's
    // rounding. For example, a 210 mm wide page at 300 dpi is 210 × 300 / 25.4 ≈ 2480 pixels.
    QCOMPARE(pages.size(), job.pages());
    const QSize expected(int(std::lround(job.format.page.width() * dotsPerMm)),
                         int(std::lround(job.format.page.height() * dotsPerMm)));
    for (const QImage& page : pages) {
        QVERIFY2(std::abs(page.width() - expected.width()) <= 2 &&
                     std::abs(page.height() - expected.height()) <= 2,
                 qPrintable(QStringLiteral("page %1×%2").arg(page.width()).arg(page.height())));
    }
    // Records which positions each page has filled, so that the second pass can require every
    // other position to be blank.
    QList<QSet<int>> used(pages.size());
    for (int index = 0; index < job.labels.size(); ++index) {
        const LabelPlace place = labelPlace(job.format, job.firstPosition, index);
        used[place.page] << place.position;
        // Only this label's rectangle is decoded, so a neighbouring label's code cannot be read
        // instead, and a label drawn at the wrong position fails here.
        const QImage label =
            pages.at(place.page).copy(pixelRect(job.format.labelRect(place.position), dotsPerMm));
        const Decoded code = decode(label);
        QCOMPARE(code.text, job.labels.at(index).code);
        QCOMPARE(code.kind, kindName(job.symbology));
    }
    // Positions left free, such as those before firstPosition, must carry no ink at all. This
    // catches a label placed on the wrong position or on the wrong page.
    for (int page = 0; page < pages.size(); ++page) {
        for (int position = 0; position < job.format.perPage(); ++position) {
            if (!used[page].contains(position)) {
                QVERIFY2(
                    !inkIn(pages.at(page), pixelRect(job.format.labelRect(position), dotsPerMm)),
                    qPrintable(QStringLiteral("page %1, position %2").arg(page).arg(position)));
            }
        }
    }
}

// Only a visible top-level widget with the object name LabelDialog counts. The result is null when
// there is none, which the tests check with QVERIFY before they use it.
QWidget* labelDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("LabelDialog") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The codes of every label in a PDF file written by the label dialog, in page order.
QStringList pdfCodes(const QString& path, const LabelFormat& format) {
    // At 300 dpi one millimetre is 300 / 25.4 ≈ 11.81 pixels. This scale must match the one used
    // to render the PDF, or the label rectangles miss their labels.
    constexpr int kDpi = 300;
    const double dotsPerMm = kDpi / 25.4;
    QStringList codes;
    for (const QImage& page : renderPdf(path, kDpi)) {
        for (int position = 0; position < format.perPage(); ++position) {
            const Decoded code =
                decode(page.copy(pixelRect(format.labelRect(position), dotsPerMm)));
            // Positions whose crop holds no readable code are skipped. The result therefore lists
            // only the labels actually printed, page by page and position by position, and can be
            // compared directly with an expected list.
            if (!code.text.isEmpty()) {
                codes << code.text;
            }
        }
    }
    return codes;
}

// Finds the action by its object name among the main window's children and triggers it
// synchronously, as a menu click would.
void trigger(const RunningProgram& run, const char* name) {
    child<QAction>(run.main(), QString::fromLatin1(name))->trigger();
}

// Types text and Return into the widget, as a scanner does.
void scan(QWidget* widget, const QString& text) {
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Return);
}

// Replaces the placeholders {BC547} and {BC557} with the ids the database gave those rows. For
// example, "RW-A {BC557}" becomes "RW-A 2" if BC557 was stored with id 2.
QString withIds(const RunningProgram& run, QString text) {
    for (const char* name : {"BC547", "BC557"}) {
        text.replace(QStringLiteral("{%1}").arg(QLatin1StringView(name)),
                     QString::number(run.idOf(QString::fromLatin1(name))));
    }
    return text;
}

// Takes the first column of each grid row and sorts the names, so the comparison does not depend
// on the grid's row order.
QStringList gridNames(const RunningProgram& run) {
    QStringList names;
    for (const QStringList& row : run.gridRows()) {
        names << row.value(0);
    }
    names.sort();
    return names;
}

} // namespace

// QTest calls init() before each test function, and runs each function once for every row that its
// _data function adds.
class LabelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void codesAreParsed_data();
    void codesAreParsed();
    void everyFormatAsPictureAndPdf_data();
    void everyFormatAsPictureAndPdf();
    void hostileTextsStayInsideTheLabel_data();
    void hostileTextsStayInsideTheLabel();
    void commandsPrintWhatIsSelected_data();
    void commandsPrintWhatIsSelected();
    void printDialogAndPreviewPrintTheLabels();
    void formatIsRememberedInConfig();
    void scanBoxFindsArticlesAndPlaces_data();
    void scanBoxFindsArticlesAndPlaces();
    void scanIntoQuantityBoxBooksNothing_data();
    void scanIntoQuantityBoxBooksNothing();

private:
    // Holds the PDF files the tests write. The directory lives as long as the test object.
    QTemporaryDir scratch_;
};

void LabelsTest::initTestCase() {
    REGALWART_SKIP_WITHOUT_TEST_SERVER();
}

// Deletes every label dialog left by an earlier test, whether visible or not, so that
// labelDialog() can only find the one the current test opens.
void LabelsTest::init() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("LabelDialog")) {
            delete widget;
        }
    }
}

// The rows cover these cases: the prefix in any case with surrounding blanks trimmed; id 0; a
// non-digit; a leading sign; and 2147483648, one past the largest 32-bit int. Each of these is
// rejected as Other, and the trimmed input is kept as the rest. A place code needs text after its
// prefix.
void LabelsTest::codesAreParsed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("rest");
    QTest::newRow("article") << "RW-A 1234" << int(ScannedCode::Article) << 1234 << "";
    QTest::newRow("article, Caps Lock, blanks")
        << "  rw-a 7 " << int(ScannedCode::Article) << 7 << "";
    QTest::newRow("article 0") << "RW-A 0" << int(ScannedCode::Other) << 0 << "RW-A 0";
    QTest::newRow("article not a number")
        << "RW-A 12x" << int(ScannedCode::Other) << 0 << "RW-A 12x";
    QTest::newRow("article sign") << "RW-A +5" << int(ScannedCode::Other) << 0 << "RW-A +5";
    QTest::newRow("article beyond 32 bits")
        << "RW-A 2147483648" << int(ScannedCode::Other) << 0 << "RW-A 2147483648";
    QTest::newRow("place") << "RW-L Schublade Ä 3" << int(ScannedCode::Place) << 0
                           << "Schublade Ä 3";
    QTest::newRow("place without text") << "RW-L " << int(ScannedCode::Other) << 0 << "RW-L";
    QTest::newRow("order number") << " R-BC547 " << int(ScannedCode::Other) << 0 << "R-BC547";
}

void LabelsTest::codesAreParsed() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(QString, rest);
    const ScannedCode code = parseCode(text);
    QCOMPARE(int(code.kind), kind);
    QCOMPARE(code.articleId, id);
    QCOMPARE(code.text, rest);
    // For article codes, the id must also survive a round trip through articleCode() and
    // parseCode().
    if (kind == ScannedCode::Article) {
        QCOMPARE(parseCode(articleCode(id)).articleId, id);
    }
}

// Adds one row for each label format combined with each of the two symbologies.
void LabelsTest::everyFormatAsPictureAndPdf_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("symbology");
    for (const LabelFormat& format : labelFormats()) {
        for (const Symbology symbology : {Symbology::Qr, Symbology::DataMatrix}) {
            QTest::addRow("%s %s", qPrintable(format.key), qPrintable(symbologyKey(symbology)))
                << format.key << int(symbology);
        }
    }
}

void LabelsTest::everyFormatAsPictureAndPdf() {
    if (testOnServer()) {
        QSKIP("no database involved");
    }
    QFETCH(QString, format);
    QFETCH(int, symbology);
    // Comparing the key ensures that labelFormat() returned the format that was asked for, and not
    // some other format.
    const LabelJob job = sampleJob(labelFormat(format), Symbology(symbology));
    QCOMPARE(job.format.key, format);

    // Twelve dots per millimetre is about 305 dpi, close to the 300 dpi used for the PDF pass
    // below.
    const double dotsPerMm = 12;
    QList<QImage> pictures;
    for (int page = 0; page < job.pages(); ++page) {
        pictures << pageImage(job, page, dotsPerMm);
    }
    checkPages(pictures, job, dotsPerMm);

    const QString pdf = scratch_.filePath(format + QStringLiteral(".pdf"));
    // The same job is written as a PDF and rendered back. It must pass the same placement and
    // decoding checks as the pictures drawn directly.
    writeLabelPdf(pdf, job);
    checkPages(renderPdf(pdf, 300), job, 300 / 25.4);
}

// Very long text, right-to-left scripts, emoji joined with zero-width joiners and flag pairs,
// control characters including NUL, and stacked combining marks. Each row tests one way that a
// layout could run out of its box.
void LabelsTest::hostileTextsStayInsideTheLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("10,000 characters") << QString(10000, u'W');
    QTest::newRow("right to left") << QStringLiteral("مقاومة כבל ").repeated(500);
    QTest::newRow("emoji sequences")
        << QStringLiteral("👨‍👩‍👧‍👦🔧🇩🇪").repeated(800);
    QTest::newRow("NUL, line breaks, tabs")
        << QStringLiteral("a%1b\nc\r\td\u2028e").arg(QChar(0)).repeated(1500);
    QTest::newRow("combining marks") << QStringLiteral("e\u0301\u0323").repeated(3000);
}

void LabelsTest::hostileTextsStayInsideTheLabel() {
    if (testOnServer()) {
        QSKIP("no database involved");
    }
    QFETCH(QString, text);
    // Every text field gets the hostile text, but the id stays 42, so the article label's code is
    // still known and can be checked.
    TArtikel item;
    item.id = 42;
    item.name = text;
    item.bauform = text;
    item.lagerort = text;
    item.orderNumbers = {text, QString(), QString()};
    const double dotsPerMm = 12;
    // A 40-pixel white border around the label makes any drawing beyond the label's edge land on
    // pixels that can be checked.
    constexpr int kPad = 40;
    for (const LabelFormat& format : labelFormats()) {
        for (const LabelContent& content : {articleLabel(item), placeLabel(text)}) {
            const QRect rect(kPad, kPad, int(format.label.width() * dotsPerMm),
                             int(format.label.height() * dotsPerMm));
            QImage picture(rect.size() + QSize(2 * kPad, 2 * kPad), QImage::Format_RGB32);
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                paintLabel(painter, rect, dotsPerMm, content, Symbology::Qr);
            }
            // Nothing outside the label, nor in the outer half millimetre of its margin: a text
            // that ran on would be cut there, not shortened.
            const int band = int(dotsPerMm / 2);
            // For a 50 × 25 mm label at 12 dots/mm the rect is 600 × 300 pixels. The band is
            // int(12 / 2) = 6 pixels, so the kept area is 588 × 288 pixels.
            const QRect kept = rect.adjusted(band, band, -band, -band);
            // A copy whose kept area is whitened. Any ink left in it lies outside the label or in
            // the outer band of the margin.
            QImage outside = picture;
            {
                QPainter blank(&outside);
                blank.fillRect(kept, Qt::white);
            }
            QVERIFY2(!inkIn(outside, outside.rect()), qPrintable(format.key));
            // The label must still draw something inside, so a label that draws nothing at all
            // cannot pass.
            QVERIFY2(inkIn(picture, kept), qPrintable(format.key));
            // Only the article label carries the code for id 42. The place label's code is made
            // from the hostile text itself.
            if (content.code == articleCode(42)) {
                // The text left the code alone.
                QCOMPARE(decode(picture).text, articleCode(42));
            }
        }
    }
}

// Selecting the group Transistoren or the grid gives both transistors, in the order BC547 then
// BC557. The details panel with BC557 selected gives either that article alone or its place,
// Kasten 3.
void LabelsTest::commandsPrintWhatIsSelected_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("tree: one group") << "tree" << QStringList{"RW-A {BC547}", "RW-A {BC557}"};
    QTest::newRow("grid: two rows") << "grid" << QStringList{"RW-A {BC547}", "RW-A {BC557}"};
    QTest::newRow("details: the article") << "details" << QStringList{"RW-A {BC557}"};
    QTest::newRow("details: its place") << "place" << QStringList{"RW-L Kasten 3"};
}

void LabelsTest::commandsPrintWhatIsSelected() {
    QFETCH(QString, command);
    QFETCH(QStringList, codes);
    RunningProgram run(kFixture);
    run.expand({"Halbleiter"});
    if (command == QStringLiteral("tree")) {
        run.click({"Halbleiter", "Transistoren"});
        trigger(run, "actionKontextEtikett");
    } else if (command == QStringLiteral("grid")) {
        run.click({"Halbleiter", "Transistoren"});
        run.grid()->selectAll();
        child<QMenu>(run.grid(), QStringLiteral("gridMenu"));
        trigger(run, "actionGridEtikett");
    } else {
        run.expand({"Halbleiter", "Transistoren"});
        run.click({"Halbleiter", "Transistoren", "BC557 (3)"});
        trigger(run, command == QStringLiteral("details") ? "actionDetailsEtikett"
                                                          : "actionDetailsLagerortEtikett");
    }
    QWidget* dialog = labelDialog();
    QVERIFY(dialog != nullptr);
    QComboBox* format = child<QComboBox>(dialog, QStringLiteral("formatWahl"));
    // The format is chosen by its data key, so the order of the formats in the list does not
    // matter.
    format->setCurrentIndex(format->findData(QStringLiteral("a4-3x8")));
    const QString pdf = scratch_.filePath(command + QStringLiteral(".pdf"));
    run.dialogs.answerSavePdf(pdf);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_pdf")), Qt::LeftButton);
    // No message box may appear. An error while writing the PDF would leave a message here.
    QVERIFY(run.dialogs.messages().isEmpty());
    QStringList expected;
    for (const QString& code : codes) {
        expected << withIds(run, code);
    }
    // The codes are read back from the file after the ids are substituted, so the test checks both
    // which labels were printed and their order.
    QCOMPARE(pdfCodes(pdf, labelFormat(QStringLiteral("a4-3x8"))), expected);
}

void LabelsTest::printDialogAndPreviewPrintTheLabels() {
    RunningProgram run(kFixture);
    run.expand({"Passiv"});
    run.click({"Passiv", "Widerstände"});
    trigger(run, "actionKontextEtikett");
    QWidget* dialog = labelDialog();
    QVERIFY(dialog != nullptr);
    // Index 0 is taken to be the roll, matching labelFormats().front() below. Index 1 of the code
    // list is the one that formatIsRememberedInConfig saves as code=datamatrix.
    child<QComboBox>(dialog, QStringLiteral("formatWahl"))->setCurrentIndex(0);
    child<QComboBox>(dialog, QStringLiteral("codeWahl"))->setCurrentIndex(1);
    const LabelFormat& roll = labelFormats().front();
    // The two 10k rows are told apart by their ids, and the lower id is expected first in the
    // printout.
    const QString id1 = QString::number(
        run.folder.scalar(QStringLiteral("SELECT MIN(id) FROM artikel WHERE name = '10k'"))
            .toLongLong());
    const QString id2 = QString::number(
        run.folder.scalar(QStringLiteral("SELECT MAX(id) FROM artikel WHERE name = '10k'"))
            .toLongLong());
    const QStringList expected{"RW-A " + id1, "RW-A " + id2};

    // Cancelled, the print dialog prints nothing.
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_drucken")), Qt::LeftButton);
    const QString printed = scratch_.filePath(QStringLiteral("gedruckt.pdf"));
    // Only from now on does the print dialog answer with a file, so the earlier click had nothing
    // to print into and this second click writes the labels.
    run.dialogs.answerPrint(printed);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_drucken")), Qt::LeftButton);
    QCOMPARE(pdfCodes(printed, roll), expected);

    const QString previewed = scratch_.filePath(QStringLiteral("vorschau.pdf"));
    run.dialogs.answerPreview(previewed);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_vorschau")), Qt::LeftButton);
    QCOMPARE(pdfCodes(previewed, roll), expected);
    QVERIFY(run.dialogs.messages().isEmpty());
    // On a roll each label is a page of its own, so the two resistors give two pages.
    QCOMPARE(child<QLabel>(dialog, QStringLiteral("umfang"))->text(),
             QStringLiteral("2 Etiketten auf 2 Seiten"));

    // A file that cannot be written gives the error box, and the dialog stays open.
    run.dialogs.answerSavePdf(scratch_.filePath(QStringLiteral("fehlt/etiketten.pdf")));
    // The directory fehlt does not exist in the scratch directory, so the file cannot be created.
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_pdf")), Qt::LeftButton);
    // Exactly one message is expected, and it must name the path that failed.
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY2(run.dialogs.messages().front().text.contains(QStringLiteral("fehlt/etiketten.pdf")),
             qPrintable(run.dialogs.messages().front().text));
    QVERIFY(labelDialog() == dialog);

    // The disk fills up while the PDF is written: the box names the file and the reason, and no
    // part of the file is left.
    run.main().backups().waitForDaily();
    // Clears the message from the previous step, so the count below covers only the full-disk
    // attempt.
    run.dialogs.clear();
    const QString full = scratch_.filePath(QStringLiteral("voll.pdf"));
    run.dialogs.answerSavePdf(full);
    {
        // The disk object lives only for the duration of the click, so only this one write meets
        // it.
        const FullDisk disk(4000);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_pdf")), Qt::LeftButton);
    }
    QCOMPARE(run.dialogs.messages().size(), 1);
    // The message must begin with this sentence naming the file, and must give a reason other than
    // "Unknown error".
    const QString failed =
        QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: ").arg(full);
    QVERIFY2(run.dialogs.messages().front().text.startsWith(failed) &&
                 !run.dialogs.messages().front().text.contains(QStringLiteral("Unknown error")),
             qPrintable(run.dialogs.messages().front().text));
    // Hidden files are included, so that no temporary or partial file starting with "voll" is left
    // behind either.
    QCOMPARE(QDir(scratch_.path()).entryList({QStringLiteral("voll*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void LabelsTest::formatIsRememberedInConfig() {
    RunningProgram run(kFixture);
    run.expand({"Halbleiter"});
    run.click({"Halbleiter", "Transistoren"});
    trigger(run, "actionKontextEtikett");
    QWidget* dialog = labelDialog();
    QVERIFY(dialog != nullptr);
    auto* format = child<QComboBox>(dialog, QStringLiteral("formatWahl"));
    auto* first = child<QSpinBox>(dialog, QStringLiteral("erstePosition"));
    QVERIFY(!first->isEnabled()); // a roll has no first position
    format->setCurrentIndex(format->findData(QStringLiteral("a4-4x10")));
    QVERIFY(first->isEnabled());
    // Four columns by ten rows gives 40 positions, so 40 is the highest first position.
    QCOMPARE(first->maximum(), 40);
    // The two transistors starting at 39 fill positions 39 and 40 on one page. Starting at 40, the
    // second label moves to a second page.
    first->setValue(39);
    child<QComboBox>(dialog, QStringLiteral("codeWahl"))->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(dialog, QStringLiteral("umfang"))->text(),
             QStringLiteral("2 Etiketten auf 1 Seite"));
    first->setValue(40);
    QCOMPARE(child<QLabel>(dialog, QStringLiteral("umfang"))->text(),
             QStringLiteral("2 Etiketten auf 2 Seiten"));
    const QString pdf = scratch_.filePath(QStringLiteral("gemerkt.pdf"));
    run.dialogs.answerSavePdf(pdf);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_pdf")), Qt::LeftButton);
    // The choices are written when the PDF is saved: the format key, the code kind and the first
    // position, all in the [etiketten] section.
    const QByteArray ini = run.folder.readFile(QStringLiteral("config.ini"));
    QVERIFY2(ini.contains("[etiketten]") && ini.contains("format=a4-4x10") &&
                 ini.contains("code=datamatrix") && ini.contains("erste_position=40"),
             ini.constData());
    dialog->close();

    // The next dialog starts from it.
    trigger(run, "actionKontextEtikett");
    dialog = labelDialog();
    QVERIFY(dialog != nullptr);
    QCOMPARE(child<QComboBox>(dialog, QStringLiteral("formatWahl"))->currentData().toString(),
             QStringLiteral("a4-4x10"));
    QCOMPARE(child<QComboBox>(dialog, QStringLiteral("codeWahl"))->currentData().toString(),
             QStringLiteral("datamatrix"));
    QCOMPARE(child<QSpinBox>(dialog, QStringLiteral("erstePosition"))->value(), 40);
}

// Each row gives what is typed, the view that should follow, the names shown and the status bar
// text. A 10,000-character code is cut to 59 characters plus an ellipsis in the status text.
void LabelsTest::scanBoxFindsArticlesAndPlaces_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("shown"); // the article's name, or the grid's names
    QTest::addColumn<QString>("status");
    QTest::newRow("article code") << "RW-A {BC557}" << int(MainView::ViewDetails)
                                  << QStringList{"BC557"} << "Artikel „BC557“";
    QTest::newRow("article code, Caps Lock") << "rw-a {BC547}" << int(MainView::ViewDetails)
                                             << QStringList{"BC547"} << "Artikel „BC547“";
    QTest::newRow("place code") << "RW-L Kasten 3" << int(MainView::ViewGrid)
                                << QStringList{"BC547", "BC557"}
                                << "Lagerort „Kasten 3“: 2 Artikel";
    QTest::newRow("place code with umlaut")
        << "RW-L Schublade Ä" << int(MainView::ViewGrid) << QStringList{"10k", "10k"}
        << "Lagerort „Schublade Ä“: 2 Artikel";
    QTest::newRow("second order number")
        << "R-BC557" << int(MainView::ViewDetails) << QStringList{"BC557"} << "Artikel „BC557“";
    QTest::newRow("third order number")
        << "W-10k" << int(MainView::ViewDetails) << QStringList{"10k"} << "Artikel „10k“";
    QTest::newRow("name of two") << "10k" << int(MainView::ViewGrid) << QStringList{"10k", "10k"}
                                 << "Mehrere Artikel zu „10k“";
    QTest::newRow("unknown article") << "RW-A 99999" << int(MainView::ViewNone) << QStringList{}
                                     << "Kein Artikel mit der Nummer 99999.";
    QTest::newRow("unknown place") << "RW-L Keller" << int(MainView::ViewNone) << QStringList{}
                                   << "Kein Artikel am Lagerort „Keller“.";
    QTest::newRow("unknown code") << "4006381333931" << int(MainView::ViewNone) << QStringList{}
                                  << "Code „4006381333931“ nicht gefunden.";
    QTest::newRow("10,000 characters")
        << QString(10000, u'x') << int(MainView::ViewNone) << QStringList{}
        << "Code „" + QString(59, u'x') + "…“ nicht gefunden.";
    QTest::newRow("name is not a pattern")
        << "BC5*" << int(MainView::ViewNone) << QStringList{} << "Code „BC5*“ nicht gefunden.";
}

void LabelsTest::scanBoxFindsArticlesAndPlaces() {
    QFETCH(QString, code);
    QFETCH(int, view);
    QFETCH(QStringList, shown);
    QFETCH(QString, status);
    RunningProgram run(kFixture);
    TForm1& main = run.main();
    main.show();
    // The window must be active before keyboard focus takes effect, which the focus checks below
    // depend on.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    run.tree()->setFocus();
    // Ctrl+L pressed in the tree must move the focus into the scan box.
    QTest::keyClick(run.tree(), Qt::Key_L, Qt::ControlModifier);
    auto* box = child<QLineEdit>(main, QStringLiteral("codeBox"));
    QVERIFY(box->hasFocus());

    scan(box, withIds(run, code));
    QCOMPARE(main.viewKind(), view);
    QCOMPARE(main.statusBar()->currentMessage(), status);
    QVERIFY(run.dialogs.messages().isEmpty());
    // Ready for the next scan.
    QVERIFY(box->text().isEmpty());
    QVERIFY(box->hasFocus());
    if (view == MainView::ViewDetails) {
        QCOMPARE(child<QLabel>(main, QStringLiteral("wert_name"))->text(), shown.front());
        // The tree must follow the scan: the found article's leaf becomes current and selected,
        // and its text starts with the name followed by " (".
        const QTreeWidgetItem* leaf = run.tree()->currentItem();
        QVERIFY(leaf != nullptr && leaf->isSelected());
        QVERIFY2(leaf->text(0).startsWith(shown.front() + QStringLiteral(" (")),
                 qPrintable(leaf->text(0)));
        QCOMPARE(main.currentArticle().name, shown.front());
        // The article is expected to be loaded with its groups, and not with just a name.
        QVERIFY(!main.currentArticle().groups[0].isEmpty());
    } else if (view == MainView::ViewGrid) {
        QCOMPARE(gridNames(run), shown);
    }
}

// Codes typed into the quantity box leave "1" behind, while a plain number stays as typed. A place
// code switches to the grid, which is marked by an empty "shown".
void LabelsTest::scanIntoQuantityBoxBooksNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quantity"); // the box afterwards
    QTest::addColumn<QString>("shown");
    QTest::newRow("article code") << "RW-A {BC547}"
                                  << "1"
                                  << "BC547";
    QTest::newRow("place code") << "RW-L Schublade Ä"
                                << "1"
                                << "";
    QTest::newRow("order number of digits only") << "4711"
                                                 << "1"
                                                 << "10k";
    QTest::newRow("a quantity confirmed with Return") << "7"
                                                      << "7"
                                                      << "BC557";
}

void LabelsTest::scanIntoQuantityBoxBooksNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, quantity);
    QFETCH(QString, shown);
    RunningProgram run(kFixture);
    TForm1& main = run.main();
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    run.expand({"Halbleiter"});
    run.expand({"Halbleiter", "Transistoren"});
    // BC557 is selected first, so the quantity row can show that the details stay on it.
    run.click({"Halbleiter", "Transistoren", "BC557 (3)"});
    auto* menge = child<QLineEdit>(main, QStringLiteral("menge"));
    menge->setFocus(Qt::TabFocusReason);
    QVERIFY(menge->hasFocus());
    // The total stock before typing. Comparing it afterwards proves that nothing was booked,
    // whatever was typed.
    const QString before =
        run.folder.scalar(QStringLiteral("SELECT SUM(bestand) FROM artikel")).toString();

    scan(menge, withIds(run, typed));
    QCOMPARE(menge->text(), quantity);
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT SUM(bestand) FROM artikel")).toString(),
             before);
    QVERIFY(run.dialogs.messages().isEmpty());
    // After a code the next scan goes to the scan box; a quantity keeps the focus where it is.
    QCOMPARE(child<QLineEdit>(main, QStringLiteral("codeBox"))->hasFocus(), quantity == "1");
    // The place code is the only row with an empty "shown", and it must switch to the grid view.
    if (shown.isEmpty()) {
        QCOMPARE(main.viewKind(), int(MainView::ViewGrid));
    } else {
        QCOMPARE(child<QLabel>(main, QStringLiteral("wert_name"))->text(), shown);
    }
}

// Creates the QApplication and runs the private slots in order of declaration.
QTEST_MAIN(LabelsTest)
#include "labels_test.moc"
