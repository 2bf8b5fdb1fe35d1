// Goods-in through the real widgets: bag codes (DataMatrix, QR, PDF417) drawn with libzint, read
// back with ZXing and typed into the scan box as a scanner would (control characters as sent, in
// caret notation, as a substitute); hostile codes; the "Wareneingang" box booking only on Enter,
// asking before the same bag is booked twice, offering a new article filled in; the part-number
// look-up; order files of each distributor's form booked in one undoable action, the same file
// asked about.
#define ZX_USE_UTF8
#include "core/catalog/catalog.h"
#include "core/catalog/journal.h"
#include "core/catalog/stock_booking.h"
#include "core/receiving/distributor_code.h"
#include "core/receiving/part_index.h"
#include "core/store/database.h"
#include "gui/editing/article_editor.h"
#include "gui/frame/main_window.h"
#include "gui/labels/barcode.h"
#include "gui/receiving/delivery_dialog.h"
#include "gui/receiving/receiving_box.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <ZXing/ReadBarcode.h>
#include <zint.h>

#include <memory>

namespace {

// Slot 1 holds LCSC-like numbers, slot 2 DigiKey-like ones, so that a new number of either shape
// finds its slot.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, gruppe4, gruppe5, gruppe6, "
    "name, lagerort, bestand, minimum, bestellnummer0, bestellnummer1, bestellnummer2) VALUES "
    "(1, 'Passiv', '-', '-', '-', '-', '-', '-', 'RC0603FR-0710KL', 'Fach 1', 40, 0, "
    "'C98220', '311-10.0KHRCT-ND', ''), "
    "(2, 'Passiv', '-', '-', '-', '-', '-', '-', 'GRM188R71H104KA93D', 'Fach 1', 0, 0, "
    "'C14663', '490-1532-1-ND', ''), "
    "(3, 'Aktiv', '-', '-', '-', '-', '-', '-', 'NE555', 'Fach 2', 5, 0, '', '', 'NE 555 P'), "
    "(4, 'Aktiv', '-', '-', '-', '-', '-', '-', 'NE555 (Ersatz)', 'Fach 3', 2, 0, "
    "'', '', 'ne555p')");

// ASCII record separator, group separator and end of transmission: the three control characters a
// bag code carries, which the scan box must accept raw or in one of the notations inNotation
// produces.
const QChar kRs(0x1E);
const QChar kGs(0x1D);
const QChar kEot(0x04);

// Wraps data fields in the ISO/IEC 15434 format 06 envelope: "[)>", RS, "06", GS, the fields
// joined by GS, then RS and EOT. For {"P4711", "Q250"} this gives "[)>" RS "06" GS "P4711" GS
// "Q250" RS EOT. The fields are only joined, so a GS inside a field splits it into two, and one
// hostile row relies on that.
QString ecia(const QStringList& fields) {
    return QStringLiteral("[)>") + kRs + QStringLiteral("06") + kGs + fields.join(kGs) + kRs + kEot;
}

// The kinds of code a bag carries: the labels' two, and the PDF417 of some distributors.
enum class BagCode { Qr, DataMatrix, Pdf417 };

// Lets std::unique_ptr free the symbol with ZBarcode_Delete, so the early return after a failed
// encode does not leak it.
struct ZintSymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// A PDF417 of text drawn by libzint as a picture with a light margin: the labels never print
// one, so the drawing of the labels has none.
QImage drawnPdf417(const QString& text) {
    const std::unique_ptr<zint_symbol, ZintSymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = BARCODE_PDF417;
    // DATA_MODE hands the UTF-8 bytes to the encoder unchanged, with no character-set conversion,
    // so the control characters reach the symbol byte for byte.
    symbol->input_mode = DATA_MODE;
    // Scale 2 enlarges the bitmap so each module covers several pixels, which gives the reader
    // room to sample.
    symbol->scale = 2;
    const QByteArray bytes = text.toUtf8();
    // Warnings below ZINT_ERROR are accepted. Any error, or no bitmap after buffering, gives a
    // null image, which drawnAndRead turns into an empty string, so the test's round-trip
    // comparison fails instead of crashing.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        int(bytes.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR || symbol->bitmap == nullptr) {
        return {};
    }
    // A quiet zone of 20 pixels on every side: a 300 by 60 bitmap becomes a 340 by 100 picture,
    // with white all round the code.
    const int margin = 20;
    QImage picture(symbol->bitmap_width + 2 * margin, symbol->bitmap_height + 2 * margin,
                   QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    // The bitmap holds three bytes per pixel, row by row, so pixel (x, y) starts at (y * width +
    // x) * 3. With width 100, pixel (2, 1) starts at byte 306. Only the red byte is read, and it
    // is thresholded at 128 into black or white.
    for (int y = 0; y < symbol->bitmap_height; ++y) {
        for (int x = 0; x < symbol->bitmap_width; ++x) {
            // RGB triples; a dark module is black in each.
            const unsigned char red =
                symbol
                    ->bitmap[(std::size_t(y) * std::size_t(symbol->bitmap_width) + std::size_t(x)) *
                             3];
            picture.setPixel(x + margin, y + margin,
                             red < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return picture;
}

// The labels' codes as the program draws them.
QImage drawnLabelCode(const QString& text, Symbology symbology) {
    // When the text cannot be encoded in that symbology, the null image returned here ends in an
    // empty read.
    const std::optional<CodeMatrix> code = encodeCode(text, symbology);
    if (!code) {
        return {};
    }
    // The code is painted into the whole fixed 400 by 400 white canvas.
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The painter lives in its own block, so it is destroyed and its drawing finished before
        // the image is converted. Qt does not allow converting an image while a painter is still
        // active on it.
        QPainter painter(&picture);
        paintCode(painter, QRectF(0, 0, 400, 400), *code);
    }
    // Grayscale8 gives one byte per pixel, the layout that ZXing's Lum format expects.
    return picture.convertToFormat(QImage::Format_Grayscale8);
}

// The code drawn by libzint and read back by ZXing: what a scanner sees on the bag.
QString drawnAndRead(const QString& text, BagCode kind) {
    // PDF417 is drawn with libzint; QR and DataMatrix come from the program's own label drawing.
    const QImage gray =
        kind == BagCode::Pdf417
            ? drawnPdf417(text)
            : drawnLabelCode(text, kind == BagCode::Qr ? Symbology::Qr : Symbology::DataMatrix);
    if (gray.isNull()) {
        return {};
    }
    // The view points into gray's pixels without copying, so gray must stay alive until
    // ReadBarcode returns. bytesPerLine is passed because Qt pads each scanline to a multiple of
    // four bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only the three kinds a bag carries are searched for.
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix |
                     ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // With ZX_USE_UTF8 defined before the include, text() is a UTF-8 std::string, which
    // fromStdString decodes. A picture with no readable code gives an empty string.
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// Rewrites the three control characters as some scanners send them. "caret" gives ^^, ^] and ^D,
// so an envelope starts "[)>^^06^]". "substitute" gives {RS}, {GS} and {EOT}, the strings
// config.ini names in the booking test. Any other notation, such as "sent", leaves the text as it
// is.
QString inNotation(QString code, const QString& notation) {
    if (notation == u"caret") {
        code.replace(kRs, QStringLiteral("^^"));
        code.replace(kGs, QStringLiteral("^]"));
        code.replace(kEot, QStringLiteral("^D"));
    } else if (notation == u"substitute") {
        code.replace(kRs, QStringLiteral("{RS}"));
        code.replace(kGs, QStringLiteral("{GS}"));
        code.replace(kEot, QStringLiteral("{EOT}"));
    }
    return code;
}

// One character as a keyboard-wedge scanner types it: the control characters as Ctrl+^,
// Ctrl+] and Ctrl+D, whose text is the control character itself.
void typeKey(QWidget* widget, QChar c) {
    // Each control character maps to the key that produces it when held with Ctrl. Every other
    // character gives Key_unknown and is typed as a plain key.
    const Qt::Key control = c == kRs    ? Qt::Key_AsciiCircum
                            : c == kGs  ? Qt::Key_BracketRight
                            : c == kEot ? Qt::Key_D
                                        : Qt::Key_unknown;
    if (control != Qt::Key_unknown) {
        // The event carries the control character itself as its text, with the Ctrl modifier set,
        // so the line edit receives what a keyboard-wedge scanner delivers.
        QTest::sendKeyEvent(QTest::Click, widget, control, QString(c), Qt::ControlModifier);
    } else {
        // toLatin1 covers every character these codes use, since they are all ASCII.
        QTest::keyClick(widget, c.toLatin1());
    }
}

// Types the text into the frame's scan box, key by key, and Return.
void scan(RunningProgram& run, const QString& text) {
    // Focus is set first so the keys land in the scan box; the final Return is what hands the code
    // to the program.
    auto* box = child<QLineEdit>(run.main(), QStringLiteral("codeBox"));
    box->setFocus();
    for (const QChar c : text) {
        typeKey(box, c);
    }
    QTest::keyClick(box, Qt::Key_Return);
}

ReceivingBox* receivingBox(const RunningProgram& run) {
    // The box is looked up among the windows the workbench holds. qFatal stops the whole run at
    // once, so callers never receive a null pointer.
    ReceivingBox* box = run.main().workbench().windows.existing<ReceivingBox>();
    if (box == nullptr) {
        qFatal("no Wareneingang box was opened");
    }
    return box;
}

QString labelText(const QWidget* window, const char* name) {
    return child<QLabel>(window, QString::fromLatin1(name))->text();
}

// Reads the stock straight from the database, so a test sees what was booked rather than what a
// widget shows.
qlonglong stock(const RunningProgram& run, int id) {
    return run.folder.scalar(QStringLiteral("SELECT bestand FROM artikel WHERE id = %1").arg(id))
        .toLongLong();
}

void pressEnter(QWidget* window) {
    // Return goes to the focused child, as it would for a user, so default buttons and the
    // candidate list react normally. When no child has focus, the window itself gets the key.
    QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace

// Registers BagCode with Qt's meta-type system, which QTest::addColumn<BagCode> and QFETCH need.
Q_DECLARE_METATYPE(BagCode)

class GoodsInTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { REGALWART_SKIP_WITHOUT_TEST_SERVER(); }
    void partNumbersAreFoundIgnoringCaseAndBlanks_data();
    void partNumbersAreFoundIgnoringCaseAndBlanks();
    void newNumbersGoToTheSlotOfTheirShape_data();
    void newNumbersGoToTheSlotOfTheirShape();
    void scannedBagCodeBooksOnEnter_data();
    void scannedBagCodeBooksOnEnter();
    void hostileCodesBookNothingUnasked_data();
    void hostileCodesBookNothingUnasked();
    void severalArticlesWaitForThePick();
    void namesakeNumbersBookOnlyThePickedArticle();
    void sameBagTwiceWithinAMinuteAsks();
    void aScanWhileTheBoxIsOpenIsTheNextCode();
    void strgZInTheBoxUndoesTheLastBooking();
    void unknownNumberOffersAPrefilledArticle_data();
    void unknownNumberOffersAPrefilledArticle();
    void orderFileBooksTheDelivery_data();
    void orderFileBooksTheDelivery();
    void unknownColumnsAreAssigned();
    void lineWithSeveralArticlesWaitsForThePick();
    void sameFileAgainAsksNamingTheEarlierTime_data();
    void sameFileAgainAsksNamingTheEarlierTime();
    void undoOfADeliveryKeepsAnotherWorkstationsBooking();
    void oneParcelIsOneActionAndOneUndoStep();
    void createdArticlesGetThePricePaidToo();
    void openWindowsFollowAnotherCopysBooking();
};

void GoodsInTest::partNumbersAreFoundIgnoringCaseAndBlanks_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QList<qint32>>("ids");
    // Each row gives a part number, a manufacturer number and the article ids the index must
    // return, in that order. " c 14663 " finds article 2's C14663 once case and blanks are
    // dropped.
    QTest::newRow("distributor number") << "311-10.0KHRCT-ND"
                                        << "" << QList<qint32>{1};
    QTest::newRow("case and blanks") << " c 14663 "
                                     << "" << QList<qint32>{2};
    // Both numbers match, but different articles. Only article 1 comes back, so the part number
    // decides.
    QTest::newRow("part number first") << "C98220"
                                       << "GRM188R71H104KA93D" << QList<qint32>{1};
    QTest::newRow("manufacturer in the name") << ""
                                              << "grm188r71h104ka93d" << QList<qint32>{2};
    // "X-1" matches nothing, so the manufacturer number decides. NE555P equals both article 3's
    // 'NE 555 P' and article 4's 'ne555p' once case and blanks are dropped.
    QTest::newRow("manufacturer in a slot, twice") << "X-1"
                                                   << "NE555P" << QList<qint32>{3, 4};
    // NE555 is article 3's name, not one of its numbers, so nothing is found.
    QTest::newRow("a name is no part number") << "NE555"
                                              << "" << QList<qint32>{};
    QTest::newRow("nothing") << ""
                             << "" << QList<qint32>{};
}

void GoodsInTest::partNumbersAreFoundIgnoringCaseAndBlanks() {
    QFETCH(QString, part);
    QFETCH(QString, manufacturer);
    QFETCH(QList<qint32>, ids);
    // Each row starts its own program on the fixture, so no row sees another row's state.
    RunningProgram run(kFixture);
    QCOMPARE(PartIndex::read(run.main().database()).find(part, manufacturer), ids);
}

void GoodsInTest::newNumbersGoToTheSlotOfTheirShape_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("slot");
    // C25804 has the shape of the fixture's bestellnummer0 numbers, and 296-1395-5-ND that of its
    // bestellnummer1 numbers. 595-SN74HC595N resembles neither and falls back to slot 0.
    QTest::newRow("LCSC") << "C25804" << 0;
    QTest::newRow("DigiKey") << "296-1395-5-ND" << 1;
    QTest::newRow("no alike: the first") << "595-SN74HC595N" << 0;
}

void GoodsInTest::newNumbersGoToTheSlotOfTheirShape() {
    QFETCH(QString, number);
    QFETCH(int, slot);
    RunningProgram run(kFixture);
    const Database& db = run.main().database();
    DistributorCode code;
    // A plain code carrying only the distributor number, for the index that holds only the
    // articles this code names.
    code.form = CodeForm::Plain;
    code.distributorPartNumber = number;
    // Every article held, or only those the code names: the shapes are counted over all alike.
    for (const PartIndex& index : {PartIndex::read(db), PartIndex::read(db, code)}) {
        // The returned article is only checked, never stored. It must carry the number in its
        // slot, the given name and the stock of 25.
        const TArtikel article = index.newArticle(number, QStringLiteral("SN74HC595N"), 25);
        QCOMPARE(article.orderNumbers[std::size_t(slot)], number);
        QCOMPARE(article.name, QStringLiteral("SN74HC595N"));
        QCOMPARE(article.bestand, 25);
    }
}

void GoodsInTest::scannedBagCodeBooksOnEnter_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<BagCode>("kind");
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("note");
    // One full code: a 30P distributor number, a 1P manufacturer number, quantity 250, and order
    // and lot fields whose journal note must read "Bestellung PO-77, Charge LOT2312A".
    const QString full = ecia({"P4711", "1PRC0603FR-0710KL", "30P311-10.0KHRCT-ND", "Q250",
                               "KPO-77", "1TLOT2312A", "9D2312"});
    // Every notation for both DataMatrix and PDF417, six rows in all. Each of them expects article
    // 1 and 250 pieces.
    for (const char* notation : {"sent", "caret", "substitute"}) {
        QTest::addRow("DataMatrix, %s", notation) << full << BagCode::DataMatrix << notation << 1
                                                  << 250 << "Bestellung PO-77, Charge LOT2312A";
        QTest::addRow("PDF417, %s", notation) << full << BagCode::Pdf417 << notation << 1 << 250
                                              << "Bestellung PO-77, Charge LOT2312A";
    }
    // Only a manufacturer number is given, so article 2 must be found through it. 1K8451 must
    // become the note "Bestellung 8451".
    QTest::newRow("QR, manufacturer only")
        << ecia({"1PGRM188R71H104KA93D", "Q4000", "1K8451"}) << BagCode::Qr << "sent" << 2 << 4000
        << "Bestellung 8451";
    // A code of another form, with keys in braces: pc:C14663 names article 2 and qty:100 gives the
    // quantity.
    QTest::newRow("QR form of braces")
        << "{pbn:PICK1,on:SO2312,pc:C14663,pm:GRM188R71H104KA93D,qty:100}" << BagCode::Qr << "sent"
        << 2 << 100 << "Bestellung SO2312";
}

void GoodsInTest::scannedBagCodeBooksOnEnter() {
    QFETCH(QString, code);
    QFETCH(BagCode, kind);
    QFETCH(QString, notation);
    QFETCH(int, id);
    QFETCH(int, quantity);
    QFETCH(QString, note);
    RunningProgram run(kFixture);
    // The scanner section names the substitute strings that inNotation's "substitute" produces.
    // Caret notation gets no entry here, yet must book the same.
    run.folder.writeFile(
        "config.ini", "[main]\r\nfirst_use=0\r\n[scanner]\r\nrs={RS}\r\ngs={GS}\r\neot={EOT}\r\n");
    // The drawing and reading are checked first, so a failure here points at the picture and not
    // at the scan box.
    const QString read = drawnAndRead(code, kind);
    QCOMPARE(read, code);
    const qlonglong before = stock(run, id);

    scan(run, inNotation(read, notation));
    ReceivingBox* box = receivingBox(run);
    QVERIFY(box->isVisible());
    // The box must show the one article, the code's quantity and the stock from before booking.
    QCOMPARE(box->candidates(), QList<qint32>{id});
    QCOMPARE(child<QSpinBox>(box, QStringLiteral("menge"))->value(), quantity);
    QCOMPARE(labelText(box, "artikel_bestand"), QString::number(before));
    // Shown, not booked.
    QCOMPARE(stock(run, id), before);

    // Only Enter books the bag: the box closes, the stock grows by the quantity, and exactly one
    // 'in' entry is journaled.
    pressEnter(box);
    QVERIFY(!box->isVisible());
    QCOMPARE(stock(run, id), before + quantity);
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM journal WHERE kind = 'in'").toInt(), 1);
    QVERIFY(run.main().statusBar()->currentMessage().contains(QStringLiteral("Eingebucht")));
    // The file_name and changes columns of every journal entry are run together into one string,
    // which is searched for the note built from the code's order and lot fields.
    const QString entries = run.folder
                                .scalar("SELECT " +
                                        joinedValues("coalesce(file_name, '') || '|' || "
                                                     "coalesce(changes, '')",
                                                     " ") +
                                        " FROM journal")
                                .toString();
    QVERIFY2(entries.contains(note), qPrintable(entries));

    // Strg+Z takes the bag out again like any booking.
    run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"))->trigger();
    QCOMPARE(stock(run, id), before);
}

void GoodsInTest::hostileCodesBookNothingUnasked_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("quantity"); // the box's, 0 when no box opens
    QTest::addColumn<QString>("said");
    // The quantity column is the spin box value after the scan, or 0 where no box may open. A
    // quantity of 0, of -5, of 2147483648 (one above the largest 32-bit int) or of text leaves the
    // box at 1, and its text must name Menge.
    QTest::newRow("quantity 0") << ecia({"30P311-10.0KHRCT-ND", "Q0"}) << 1 << "Menge";
    QTest::newRow("quantity -5") << ecia({"30P311-10.0KHRCT-ND", "Q-5"}) << 1 << "Menge";
    QTest::newRow("quantity 2^31") << ecia({"30P311-10.0KHRCT-ND", "Q2147483648"}) << 1 << "Menge";
    QTest::newRow("quantity text") << ecia({"30P311-10.0KHRCT-ND", "Qviele"}) << 1 << "Menge";
    // A GS inside the number ends the field there: what is left names no article.
    QTest::newRow("GS inside a field")
        << ecia({"30P311-10.0K" + QString(kGs) + "HRCT-ND", "Q5"}) << 5 << "Kein Artikel";
    // A field of 10,000 characters still opens the box with quantity 5. The box must say there is
    // no part number, and its text must stay under 1000 characters.
    QTest::newRow("10,000 characters in a field")
        << ecia({"30P" + QString(10'000, u'A'), "Q5"}) << 5 << "keine Teilenummer";
    // Plain digits without the envelope open no box; the status bar must report that nothing was
    // found.
    QTest::newRow("10,000 characters, plain") << QString(10'000, u'7') << 0 << "nicht gefunden";
}

void GoodsInTest::hostileCodesBookNothingUnasked() {
    QFETCH(QString, code);
    QFETCH(int, quantity);
    QFETCH(QString, said);
    RunningProgram run(kFixture);
    const qlonglong before = stock(run, 1);
    scan(run, code);
    // For these rows no box may exist after the scan, and only the status bar reports.
    if (quantity == 0) {
        QVERIFY(run.main().workbench().windows.existing<ReceivingBox>() == nullptr);
        QVERIFY(run.main().statusBar()->currentMessage().contains(said));
        return;
    }
    ReceivingBox* box = receivingBox(run);
    QCOMPARE(child<QSpinBox>(box, QStringLiteral("menge"))->value(), quantity);
    QVERIFY2(labelText(box, "code_text").contains(said), qPrintable(labelText(box, "code_text")));
    // The shown text stays short even for the 10,000-character inputs.
    QVERIFY(labelText(box, "code_text").size() < 1000);
    QCOMPARE(stock(run, 1), before);
    // No message dialog appears: the code is explained inside the box, not asked about.
    QVERIFY(run.dialogs.messages().isEmpty());
}

void GoodsInTest::severalArticlesWaitForThePick() {
    // 500 articles share one order number: the box lists them all and books none on Enter.
    QString rows;
    // Builds 500 rows with ids 10 to 509, each with stock 1 and MULTI-1 in bestellnummer0. The
    // first row gets no separator and every later one gets ", "; the id fills both %2 places.
    for (int i = 10; i < 510; ++i) {
        rows += QStringLiteral("%1(%2, 'Viele', '-', '-', '-', '-', '-', '-', 'Teil %2', 'Fach 9', "
                               "1, 0, 'MULTI-1', '', '')")
                    .arg(rows.isEmpty() ? "" : ", ")
                    .arg(i);
    }
    RunningProgram run(kFixture +
                       "; INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, gruppe3, "
                       "gruppe4, gruppe5, gruppe6, name, lagerort, bestand, minimum, "
                       "bestellnummer0, bestellnummer1, bestellnummer2) VALUES " +
                       rows);
    // The lower-case multi-1 matches all 500 once case is ignored.
    scan(run, ecia({"30Pmulti-1", "Q7"}));
    ReceivingBox* box = receivingBox(run);
    auto* list = child<QListWidget>(box, QStringLiteral("kandidaten"));
    QCOMPARE(list->count(), 500);
    pressEnter(box);
    // Enter without a pick books nothing, so the sum stays at 500 pieces.
    QCOMPARE(run.folder.scalar("SELECT sum(bestand) FROM artikel WHERE id >= 10").toInt(), 500);

    // Row 2 must be id 12, so the list follows id order here. Return in the list books 7: 1 + 7 =
    // 8 for that article, and 500 + 7 = 507 in all.
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(stock(run, 12), 8);
    QCOMPARE(run.folder.scalar("SELECT sum(bestand) FROM artikel WHERE id >= 10").toInt(), 507);
}

void GoodsInTest::namesakeNumbersBookOnlyThePickedArticle() {
    // The two numbers are one when letter case and blanks are ignored.
    RunningProgram run(kFixture +
                       QStringLiteral("; INSERT INTO artikel (id, gruppe0, gruppe1, gruppe2, "
                                      "gruppe3, gruppe4, gruppe5, gruppe6, name, lagerort, "
                                      "bestand, minimum, bestellnummer0, bestellnummer1, "
                                      "bestellnummer2) VALUES "
                                      "(20, 'ICs', '-', '-', '-', '-', '-', '-', 'LM358 A', "
                                      "'Fach 5', 10, 0, 'DUP-1', '', ''), "
                                      "(21, 'ICs', '-', '-', '-', '-', '-', '-', 'LM358 B', "
                                      "'Fach 6', 10, 0, '', 'dup -1', '')"));
    // The main window is activated so the box opens in an active application and can take the
    // focus, as checked below.
    run.main().activateWindow();
    scan(run, ecia({"PDUP-1", "Q4"}));
    ReceivingBox* box = receivingBox(run);
    QCOMPARE(box->candidates().size(), 2);
    // The list takes the focus in the active box, as the user meets it.
    QVERIFY(QTest::qWaitForWindowActive(box));
    auto* list = child<QListWidget>(box, QStringLiteral("kandidaten"));
    QCOMPARE(box->focusWidget(), list);
    QVERIFY(labelText(box, "code_text").contains(u"2 Artikel passen; bitte wählen."));
    QCOMPARE(labelText(box, "artikel_name"), QString());
    // With no article picked, the booking button must be disabled.
    QVERIFY(!child<QPushButton>(box, QStringLiteral("btn_einbuchen"))->isEnabled());

    pressEnter(box);
    QCOMPARE(stock(run, 20), 10);
    QCOMPARE(stock(run, 21), 10);
    // Enter is answered by one message asking for a pick. Nothing is booked and the box stays
    // open.
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY(run.dialogs.messages().front().text.contains(u"wählen"));
    QVERIFY(box->isVisible());

    // The first key down picks the first article, the next one the second.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(labelText(box, "artikel_name"), QStringLiteral("LM358 B"));
    // Enter now books the 4 pieces into article 21 only (10 + 4 = 14) and raises no further
    // message.
    pressEnter(box);
    QCOMPARE(stock(run, 20), 10);
    QCOMPARE(stock(run, 21), 14);
    QCOMPARE(run.dialogs.messages().size(), 1);
}

void GoodsInTest::sameBagTwiceWithinAMinuteAsks() {
    RunningProgram run(kFixture);
    const QString code = ecia({"30P311-10.0KHRCT-ND", "Q10", "1TLOT1"});
    // The first bag books 40 + 10 = 50.
    scan(run, code);
    pressEnter(receivingBox(run));
    QCOMPARE(stock(run, 1), 50);

    // The scripted answer No is set before the repeat, so the question about the same bag within a
    // minute is declined and the stock stays at 50.
    run.dialogs.answerMessage(MessageButton::No);
    scan(run, code);
    pressEnter(receivingBox(run));
    QCOMPARE(run.dialogs.messages().size(), 1);
    QVERIFY(run.dialogs.messages().front().text.contains(QStringLiteral("Minute")));
    QCOMPARE(stock(run, 1), 50);

    // With Yes, the same open box books on the next Enter: 60. That Enter asks again, so two
    // questions have been raised, and the other lot below adds none.
    run.dialogs.answerMessage(MessageButton::Yes);
    pressEnter(receivingBox(run));
    QCOMPARE(stock(run, 1), 60);

    // Another bag of the same part is no repeat.
    scan(run, ecia({"30P311-10.0KHRCT-ND", "Q10", "1TLOT2"}));
    pressEnter(receivingBox(run));
    QCOMPARE(run.dialogs.messages().size(), 2);
    QCOMPARE(stock(run, 1), 70);
}

void GoodsInTest::aScanWhileTheBoxIsOpenIsTheNextCode() {
    RunningProgram run(kFixture);
    scan(run, ecia({"30P311-10.0KHRCT-ND", "Q10"}));
    ReceivingBox* box = receivingBox(run);
    auto* quantity = child<QSpinBox>(box, QStringLiteral("menge"));
    // The user edits the quantity to 12, so the scanner's keys that follow go into this spin box.
    quantity->setFocus();
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("12"));
    QCOMPARE(quantity->value(), 12);
    // Now a scanner types a bag code where the focus is: it starts with digits, too.
    const QString next = QStringLiteral("490-1532-1-ND");
    // The whole envelope is typed into the focused spin box. The box must treat it as a new code,
    // not as digits for the quantity.
    for (const QChar c : ecia({"30P" + next, "Q3"})) {
        typeKey(box->focusWidget(), c);
    }
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    // The box now shows article 2 with quantity 3, and neither the 12 nor the 3 has been booked.
    QCOMPARE(box->candidates(), QList<qint32>{2});
    QCOMPARE(quantity->value(), 3);
    QCOMPARE(stock(run, 1), 40);
    QCOMPARE(stock(run, 2), 0);
}

void GoodsInTest::strgZInTheBoxUndoesTheLastBooking() {
    RunningProgram run(kFixture);
    // The first bag books 40 + 5 = 45.
    scan(run, ecia({"30P311-10.0KHRCT-ND", "Q5"}));
    ReceivingBox* box = receivingBox(run);
    pressEnter(box);
    QCOMPARE(stock(run, 1), 45);

    // The next bag's box is open when the user takes the last one back.
    scan(run, ecia({"30P490-1532-1-ND", "Q7"}));
    // The second scan reuses the same open box object.
    QVERIFY(box->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(box));
    // The quantity box with the focus keeps its own Strg+Z.
    auto* quantity = child<QSpinBox>(box, QStringLiteral("menge"));
    quantity->setFocus();
    // Ctrl+Z in the focused spin box is the spin box's own text undo, so the booking stays.
    QTest::keyClick(quantity, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(stock(run, 1), 45);

    // With the button focused, Ctrl+Z reaches the box and undoes the first bag: 45 - 5 = 40.
    child<QPushButton>(box, QStringLiteral("btn_einbuchen"))->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(stock(run, 1), 40);
    // Nothing of the open box was booked.
    QVERIFY(box->isVisible());
    QCOMPARE(stock(run, 2), 0);
}

void GoodsInTest::unknownNumberOffersAPrefilledArticle_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("Enter") << true;
    QTest::newRow("click") << false;
}

void GoodsInTest::unknownNumberOffersAPrefilledArticle() {
    QFETCH(bool, enter);
    RunningProgram run(kFixture);
    // No fixture article holds 296-1395-5-ND. The 1P field supplies the new article's name and Q25
    // its stock.
    scan(run, ecia({"30P296-1395-5-ND", "1PSN74HC595N", "Q25"}));
    ReceivingBox* box = receivingBox(run);
    QVERIFY(box->candidates().isEmpty());
    QVERIFY(labelText(box, "code_text").contains(u"Kein Artikel mit dieser Nummer."));
    QVERIFY(!child<QPushButton>(box, QStringLiteral("btn_einbuchen"))->isEnabled());
    auto* create = child<QPushButton>(box, QStringLiteral("btn_neu"));
    // The create button is the default, so Enter in the box triggers it just as the click does in
    // the other row.
    QVERIFY(create->isDefault());
    if (enter) {
        QVERIFY(QTest::qWaitForWindowActive(box));
        pressEnter(box);
    } else {
        QTest::mouseClick(create, Qt::LeftButton);
    }
    QVERIFY(!box->isVisible());
    auto* editor = run.main().findChild<TForm3*>();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->EditMode, 1);
    // The number must land in bestellnummer1, the slot whose numbers share its shape, leaving
    // bestellnummer0 empty.
    QCOMPARE(child<QLineEdit>(editor, QStringLiteral("bestellnummer1"))->text(),
             QStringLiteral("296-1395-5-ND"));
    QCOMPARE(child<QLineEdit>(editor, QStringLiteral("bestellnummer0"))->text(), QString());
    QCOMPARE(child<QLineEdit>(editor, QStringLiteral("name"))->text(),
             QStringLiteral("SN74HC595N"));
    QCOMPARE(child<QLineEdit>(editor, QStringLiteral("bestand"))->text(), QStringLiteral("25"));
    // Nothing is written before the user saves.
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM artikel").toInt(), 4);
}

namespace {

// The order files as the distributors export them: head row, lines, and the subtotal footer.
struct OrderFixture {
    // The file is kept as raw bytes, so its encoding and line ends reach the dialog exactly as
    // exported.
    QByteArray bytes;
    QStringList articles; // the preview's article column, line by line
};

// The first form uses commas and CRLF, a quoted description holding a comma, a quoted quantity
// "1,000" and a subtotal footer. The second uses LF, an index column and doubled quotes inside a
// quoted field. Any other form name gives semicolons in Windows-1252. In all three, the third line
// names an unknown part and is shown as left out.
OrderFixture orderFixture(const QString& form) {
    if (form == u"LCSC") {
        return {"LCSC Part Number,Manufacture Part Number,Manufacturer,Order Qty.,Description\r\n"
                "C98220,RC0603FR-0710KL,YAGEO,100,\"Widerstand, 10k\"\r\n"
                "C14663,GRM188R71H104KA93D,muRata,\"1,000\",Kondensator\r\n"
                "C99999,SN74HC595N,X,5,Schieberegister\r\n"
                ",,,Subtotal,12.34\r\n",
                {"RC0603FR-0710KL (Fach 1)", "GRM188R71H104KA93D (Fach 1)", "neu – auslassen"}};
    }
    if (form == u"DigiKey") {
        return {"Index,DigiKey Part #,Manufacturer Part Number,Description,Quantity\n"
                "1,311-10.0KHRCT-ND,RC0603FR-0710KL,\"Widerstand 10k \"\"0603\"\"\",100\n"
                "2,490-1532-1-ND,GRM188R71H104KA93D,Kondensator,1000\n"
                "3,296-1395-5-ND,SN74HC595N,Schieberegister,5\n",
                {"RC0603FR-0710KL (Fach 1)", "GRM188R71H104KA93D (Fach 1)", "neu – auslassen"}};
    }
    // Mouser in Windows-1252, with a description the encoding must keep.
    QByteArray bytes = "Mouser #;Mfr. #;Desc.;Order Qty.\r\n"
                       "603-RC0603FR-0710KL;RC0603FR-0710KL;Widerstand 10k\xE4;100\r\n"
                       "81-GRM188R71H104KA3D;GRM188R71H104KA93D;Kondensator;1000\r\n"
                       "595-SN74HC595N;SN74HC595N;Schieberegister \xB5;5\r\n"
                       ";;Gesamt;1105\r\n";
    // Neither distributor number in the first two lines is held in the fixture, yet articles 1 and
    // 2 are expected, so these lines must be found by their manufacturer numbers.
    return {bytes, {"RC0603FR-0710KL (Fach 1)", "GRM188R71H104KA93D (Fach 1)", "neu – auslassen"}};
}

// A cell holds either a combo box (the article choice) or a plain item; each row contributes the
// combo's current text or the item's text.
QStringList previewColumn(const QTableWidget* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const auto* box = qobject_cast<QComboBox*>(table->cellWidget(row, column))) {
            texts << box->currentText();
        } else {
            texts << table->item(row, column)->text();
        }
    }
    return texts;
}

DeliveryDialog* openDelivery(RunningProgram& run, const QString& path) {
    // The open-file answer is set before the action is triggered, so the action's file dialog
    // receives this path.
    run.dialogs.answerOpenFile(path);
    run.main().findChild<QAction*>(QStringLiteral("actionLieferung"))->trigger();
    DeliveryDialog* dialog = run.main().workbench().windows.existing<DeliveryDialog>();
    // qFatal ends the run when the window is missing or hidden, as in receivingBox.
    if (dialog == nullptr || !dialog->isVisible()) {
        qFatal("the delivery window did not open");
    }
    return dialog;
}

} // namespace

void GoodsInTest::orderFileBooksTheDelivery_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("LCSC") << "LCSC";
    QTest::newRow("DigiKey") << "DigiKey";
    QTest::newRow("Mouser, Windows-1252") << "Mouser";
}

void GoodsInTest::orderFileBooksTheDelivery() {
    QFETCH(QString, form);
    RunningProgram run(kFixture);
    const OrderFixture fixture = orderFixture(form);
    run.folder.writeFile("bestellung.csv", fixture.bytes);
    DeliveryDialog* dialog = openDelivery(run, run.folder.file("bestellung.csv"));
    auto* preview = child<QTableWidget>(dialog, QStringLiteral("vorschau"));
    // Column 4 holds the article choice and column 5 the stock after booking: 40 + 100 = 140, 0 +
    // 1000 = 1000, and nothing for the left-out line. The quoted "1,000" of the first form must
    // read as 1000.
    QCOMPARE(previewColumn(preview, 4), fixture.articles);
    QCOMPARE(previewColumn(preview, 5), (QStringList{"140", "1000", ""}));

    // The unknown line becomes an article, filled in from the line.
    auto* third = qobject_cast<QComboBox*>(preview->cellWidget(2, 4));
    // Choosing to create the article fills its stock after from the line: 5.
    third->setCurrentText(QStringLiteral("neu – anlegen"));
    QCOMPARE(preview->item(2, 5)->text(), QStringLiteral("5"));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_einbuchen")), Qt::LeftButton);

    // One message gives the counts. The journal must then hold one head entry, with no action id,
    // that carries the file name.
    QCOMPARE(run.dialogs.messages().size(), 1);
    QCOMPARE(run.dialogs.messages().front().text,
             QStringLiteral("2 Zeilen eingebucht, 1 Artikel angelegt, 0 Zeilen ausgelassen."));
    QCOMPARE(stock(run, 1), 140);
    QCOMPARE(stock(run, 2), 1000);
    QCOMPARE(run.folder.scalar("SELECT bestand FROM artikel WHERE name = 'SN74HC595N'").toInt(), 5);
    QCOMPARE(run.folder
                 .scalar("SELECT count(*) FROM journal WHERE kind = 'received' AND "
                         "action_id IS NULL AND file_name = 'bestellung.csv'")
                 .toInt(),
             1);
    // The µ from the Windows-1252 byte must arrive intact in the created article's description.
    if (form == u"Mouser") {
        QCOMPARE(run.folder.scalar("SELECT beschreibung FROM artikel WHERE name = 'SN74HC595N'"),
                 QVariant(QStringLiteral("Schieberegister µ")));
    }
}

void GoodsInTest::unknownColumnsAreAssigned() {
    RunningProgram run(kFixture);
    // The program does not know this header, so the preview stays empty until the columns are
    // assigned.
    run.folder.writeFile("lager.csv", "Art;Menge;Nummer\r\n"
                                      "Widerstand;7;311-10.0KHRCT-ND\r\n"
                                      "Kondensator;3;c14663\r\n");
    DeliveryDialog* dialog = openDelivery(run, run.folder.file("lager.csv"));
    auto* preview = child<QTableWidget>(dialog, QStringLiteral("vorschau"));
    QCOMPARE(preview->rowCount(), 0);
    QVERIFY(child<QPushButton>(dialog, QStringLiteral("btn_zuordnen"))->isVisible());
    // As the booking result below shows, indices 3 and 2 pick the Nummer and Menge columns.
    child<QComboBox>(dialog, QStringLiteral("spalte_teilenummer"))->setCurrentIndex(3);
    child<QComboBox>(dialog, QStringLiteral("spalte_menge"))->setCurrentIndex(2);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_zuordnen")), Qt::LeftButton);
    // The number line gives 40 + 7 = 47. The lower-case c14663 matches article 2's C14663, giving
    // 0 + 3 = 3.
    QCOMPARE(previewColumn(preview, 5), (QStringList{"47", "3"}));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_einbuchen")), Qt::LeftButton);
    QCOMPARE(stock(run, 1), 47);
    QCOMPARE(stock(run, 2), 3);
}

void GoodsInTest::lineWithSeveralArticlesWaitsForThePick() {
    RunningProgram run(kFixture);
    // NE555P matches both article 3 and article 4.
    run.folder.writeFile("mouser.csv", "Mouser #,Mfr. #,Order Qty.\r\n595-NE555P,NE555P,10\r\n");
    DeliveryDialog* dialog = openDelivery(run, run.folder.file("mouser.csv"));
    auto* preview = child<QTableWidget>(dialog, QStringLiteral("vorschau"));
    auto* choice = qobject_cast<QComboBox*>(preview->cellWidget(0, 4));
    QCOMPARE(choice->currentText(), QStringLiteral("– bitte wählen –"));
    QCOMPARE(choice->count(), 4); // the pick, two articles, "auslassen"
    QCOMPARE(preview->item(0, 5)->text(), QString());
    auto* book = child<QPushButton>(dialog, QStringLiteral("btn_einbuchen"));
    QTest::mouseClick(book, Qt::LeftButton);
    // Booking without a pick books no line and says so; articles 3 and 4 still hold 5 + 2 = 7.
    QCOMPARE(run.dialogs.messages().back().text, QStringLiteral("Keine Zeile zum Einbuchen."));
    QCOMPARE(stock(run, 3) + stock(run, 4), 7);

    // Index 2 is the second article, id 4. Its stock after shows 2 + 10 = 12, and article 3 keeps
    // its 5.
    choice->setCurrentIndex(2);
    QCOMPARE(preview->item(0, 5)->text(), QStringLiteral("12"));
    QTest::mouseClick(book, Qt::LeftButton);
    QCOMPARE(stock(run, 4), 12);
    QCOMPARE(stock(run, 3), 5);
}

void GoodsInTest::sameFileAgainAsksNamingTheEarlierTime_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("create");
    QTest::addColumn<int>("undoSteps");
    // The first form's file: two lines are booked and the unknown line is left out.
    QTest::newRow("booked") << orderFixture("LCSC").bytes << false << 1;
    // Every line "neu – anlegen": the articles are created as one step.
    QTest::newRow("only created")
        << QByteArray("Mouser #,Mfr. #,Order Qty.\r\n595-SN74HC595N,SN74HC595N,5\r\n"
                      "512-1N4148,1N4148,100\r\n")
        << true << 1;
}

void GoodsInTest::sameFileAgainAsksNamingTheEarlierTime() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, create);
    QFETCH(int, undoSteps);
    RunningProgram run(kFixture);
    run.folder.writeFile("bestellung.csv", bytes);
    const QString path = run.folder.file("bestellung.csv");
    // Each call opens the file anew through the action and books it. When create is set, every row
    // is switched to create first.
    const auto book = [&] {
        DeliveryDialog* dialog = openDelivery(run, path);
        auto* preview = child<QTableWidget>(dialog, QStringLiteral("vorschau"));
        for (int row = 0; create && row < preview->rowCount(); ++row) {
            qobject_cast<QComboBox*>(preview->cellWidget(row, 4))
                ->setCurrentText(QStringLiteral("neu – anlegen"));
        }
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_einbuchen")),
                          Qt::LeftButton);
    };
    const QString articles = QStringLiteral("SELECT count(*) FROM artikel");
    const int before = run.folder.scalar(articles).toInt();
    book();
    const int after = run.folder.scalar(articles).toInt();
    // Only the creating row adds articles, two of them.
    QCOMPARE(after, before + (create ? 2 : 0));
    const qlonglong booked = stock(run, 1);
    // The first booking's messages are cleared, so the next check counts only those of the second
    // attempt.
    run.dialogs.clear();

    // Answering No to the repeat question books and creates nothing. The question must name the
    // earlier time and the 2 lines.
    run.dialogs.answerMessage(MessageButton::No);
    book();
    QCOMPARE(run.dialogs.messages().size(), 1);
    const QString question = run.dialogs.messages().front().text;
    QVERIFY2(question.contains(QStringLiteral("schon am ")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("2 Zeilen")), qPrintable(question));
    QCOMPARE(stock(run, 1), booked);
    QCOMPARE(run.folder.scalar(articles).toInt(), after);

    // Undone, the file no longer counts as taken.
    for (int step = 0; step < undoSteps; ++step) {
        // Once undone, the file counts as new again, and the article count returns to its value
        // before the first booking.
        run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"))->trigger();
    }
    QCOMPARE(run.folder.scalar(articles).toInt(), before);
    run.dialogs.clear();
    // The new booking asks nothing and shows only the counts, and the article count returns to its
    // value after the first booking.
    book();
    QCOMPARE(run.dialogs.messages().size(), 1); // only the counts after booking
    QVERIFY(!run.dialogs.messages().front().text.contains(QStringLiteral("schon am ")));
    QCOMPARE(run.folder.scalar(articles).toInt(), after);
}

void GoodsInTest::undoOfADeliveryKeepsAnotherWorkstationsBooking() {
    RunningProgram run(kFixture);
    run.folder.writeFile("bestellung.csv", orderFixture("DigiKey").bytes);
    // The delivery books 100 into article 1 (40 + 100 = 140) and 1000 into article 2.
    QTest::mouseClick(child<QPushButton>(openDelivery(run, run.folder.file("bestellung.csv")),
                                         QStringLiteral("btn_einbuchen")),
                      Qt::LeftButton);
    QCOMPARE(stock(run, 1), 140);

    // A second connection under another journal name plays a second workstation and books 30 out
    // of article 1: 140 - 30 = 110.
    Database other;
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    QCOMPARE(bookStock(other, 1, 30, StockDirection::Out), BookingOutcome::Booked);
    // The main window is told of the outside change before the undo.
    run.main().checkForeignChanges();

    run.dialogs.clear();
    // The undo takes out only the delivery's 100, so 110 - 100 = 10, and article 2 goes back to 0.
    run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"))->trigger();
    // The delivery's 100 are taken out again; the 30 booked elsewhere stay out.
    QCOMPARE(stock(run, 1), 10);
    QCOMPARE(stock(run, 2), 0);
}

void GoodsInTest::oneParcelIsOneActionAndOneUndoStep() {
    RunningProgram run(kFixture);
    run.folder.writeFile("bestellung.csv", orderFixture("LCSC").bytes);
    const QString articles = QStringLiteral("SELECT count(*) FROM artikel");
    const int before = run.folder.scalar(articles).toInt();
    qint32 created = 0;
    const auto book = [&] {
        DeliveryDialog* dialog = openDelivery(run, run.folder.file("bestellung.csv"));
        auto* preview = child<QTableWidget>(dialog, QStringLiteral("vorschau"));
        qobject_cast<QComboBox*>(preview->cellWidget(2, 4))
            ->setCurrentText(QStringLiteral("neu – anlegen"));
        // The spy is created right before the click, so only the booking's notifications are
        // counted.
        QSignalSpy told(&run.main().catalog(), &Catalog::changed);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_einbuchen")),
                          Qt::LeftButton);
        // One notification names the booked articles and the created one.
        QCOMPARE(told.size(), 1);
        // The CatalogChange is the first argument of the single signal. The created article is
        // taken as the newest with that name, because the second round creates another one.
        const auto change = told.front().front().value<CatalogChange>();
        created =
            run.folder.scalar("SELECT max(id) FROM artikel WHERE name = 'SN74HC595N'").toInt();
        QVERIFY(change.covers(1) && change.covers(2) && change.covers(created));
    };
    const auto undo = [&] {
        run.dialogs.clear();
        // Ok is queued for any message the undo shows.
        run.dialogs.answerMessage(MessageButton::Ok);
        run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"))->trigger();
    };

    book();
    // One action: a head and an entry for the other booking and for the created article.
    QCOMPARE(run.folder
                 .scalar("SELECT count(*) FROM journal WHERE kind = 'received' AND action_id = "
                         "(SELECT max(id) FROM journal WHERE action_id IS NULL)")
                 .toInt(),
             2);
    // The third line adds exactly one new article.
    QCOMPARE(run.folder.scalar(articles).toInt(), before + 1);
    undo();
    // The undo returns articles 1 and 2 to 40 and 0 and removes the created article.
    QCOMPARE(stock(run, 1), 40);
    QCOMPARE(stock(run, 2), 0);
    QCOMPARE(run.folder.scalar(articles).toInt(), before);

    // Another workstation changed the created article meanwhile: it stays, the bookings go.
    book();
    // The other workstation books 2 out of the newly created article, which started at 5.
    Database other;
    run.folder.openDatabase(other);
    openJournal(other, QStringLiteral("lager@platz2"));
    QCOMPARE(bookStock(other, created, 2, StockDirection::Out), BookingOutcome::Booked);
    run.main().checkForeignChanges();
    // The undo takes back both bookings. The changed article stays, with 5 - 2 = 3, and the
    // message names it.
    undo();
    QCOMPARE(stock(run, 1), 40);
    QCOMPARE(stock(run, created), 3);
    QCOMPARE(run.folder.scalar(articles).toInt(), before + 1);
    QVERIFY(run.dialogs.messages().back().text.contains(QStringLiteral("SN74HC595N")));
    // The step is closed, though the article stayed.
    QCOMPARE(run.folder
                 .scalar("SELECT count(*) FROM journal WHERE kind = 'undone' AND action_id IS "
                         "NULL AND reverses = (SELECT max(id) FROM journal WHERE kind = "
                         "'received' AND action_id IS NULL)")
                 .toInt(),
             1);
}

void GoodsInTest::createdArticlesGetThePricePaidToo() {
    RunningProgram run(kFixture);
    // A booked line, two new ones with a price (a unit price; only the line's), one without.
    run.folder.writeFile(
        "bestellung.csv",
        "Index,DigiKey Part #,Manufacturer Part Number,Description,Quantity,Unit Price (USD),"
        "Extended Price (USD)\n"
        "1,311-10.0KHRCT-ND,RC0603FR-0710KL,Widerstand,100,0.012,1.20\n"
        "2,296-1395-5-ND,SN74HC595N,Schieberegister,5,0.55,2.75\n"
        "3,C99999,LM358,Opamp,10,,1.00\n"
        "4,497-1-ND,TL072,Opamp,2,,\n");
    DeliveryDialog* dialog = openDelivery(run, run.folder.file("bestellung.csv"));
    auto* preview = child<QTableWidget>(dialog, QStringLiteral("vorschau"));
    for (int row = 1; row < 4; ++row) {
        qobject_cast<QComboBox*>(preview->cellWidget(row, 4))
            ->setCurrentText(QStringLiteral("neu – anlegen"));
    }
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btn_einbuchen")), Qt::LeftButton);

    // Each in the slot where its number is, all with the delivery's one action.
    const QString paid =
        QStringLiteral(
            "SELECT %1 FROM (SELECT a.name || '|' || CAST(p.slot AS TEXT) || '|' || "
            "CAST(p.unit_price AS TEXT) || '|' || p.currency AS r FROM prices_paid p JOIN artikel "
            "a "
            "ON a.id = p.article_id WHERE p.journal_id = (SELECT max(id) FROM journal WHERE kind = "
            "'received' AND action_id IS NULL) ORDER BY a.id) AS t")
            .arg(joinedValues("r", "/"));
    // The query lists name, slot, unit price and currency for each price row under the delivery's
    // head, in article id order, joined by '/'. Unit prices are stored in millionths: 0.012 gives
    // 12000, 0.55 gives 550000, and 1.00 over 10 pieces gives 0.10, which is 100000. The slot is
    // where the line's number sits: 1 for the numbers ending in -ND and 0 for C99999. The TL072
    // line has no price, so there are 3 rows.
    QCOMPARE(run.folder.scalar(paid).toString().split(u'/'),
             (QStringList{"RC0603FR-0710KL|1|12000|USD", "SN74HC595N|1|550000|USD",
                          "LM358|0|100000|USD"}));
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM prices_paid").toInt(), 3);

    // The undo removes the price rows and all three created articles.
    run.dialogs.answerMessage(MessageButton::Ok);
    run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"))->trigger();
    QCOMPARE(run.folder.scalar("SELECT count(*) FROM prices_paid").toInt(), 0);
    QCOMPARE(run.folder
                 .scalar("SELECT count(*) FROM artikel WHERE name IN ('SN74HC595N', "
                         "'LM358', 'TL072')")
                 .toInt(),
             0);
}

void GoodsInTest::openWindowsFollowAnotherCopysBooking() {
    RunningProgram run(kFixture);
    // The box opens for article 1 showing 40, with the change notice hidden.
    scan(run, ecia({"30P311-10.0KHRCT-ND", "Q10"}));
    ReceivingBox* box = receivingBox(run);
    QCOMPARE(labelText(box, "artikel_bestand"), QStringLiteral("40"));
    QVERIFY(!child<QLabel>(box, QStringLiteral("geaendert"))->isVisible());

    // Another workstation books into the article the box shows.
    ScriptedDialogs otherDialogs;
    // A second Program on the same folder, with its own scripted dialogs, plays the other copy.
    Program other(run.folder.path(), otherDialogs);
    other.start();
    // The other copy books 5 in. The wait that follows repeats checkForeignChanges and the label
    // read until the label shows 40 + 5 = 45 or time runs out.
    other.mainWindow().catalog().bookBatch(JournalKind::BookingIn, QString(),
                                           {BatchLine{1, 5, std::nullopt, {}}});
    // PostgreSQL tells of it a moment later.
    QTRY_COMPARE((run.main().checkForeignChanges(), labelText(box, "artikel_bestand")),
                 QStringLiteral("45"));
    QVERIFY(child<QLabel>(box, QStringLiteral("geaendert"))->isVisible());
    QVERIFY(labelText(box, "geaendert").contains(u"jetzt 45 statt 40"));
    // Its own booking is no news to it: the status names the stock after it.
    QTest::mouseClick(child<QPushButton>(box, QStringLiteral("btn_einbuchen")), Qt::LeftButton);
    // The box's own click books the scanned 10 (45 + 10 = 55), and the status names the stock
    // after it.
    QCOMPARE(stock(run, 1), 55);
    QVERIFY(run.main().statusBar()->currentMessage().contains(u"Bestand jetzt 55"));

    // The delivery's preview: the stock after follows, and the window says what changed.
    run.folder.writeFile("bestellung.csv", orderFixture(QStringLiteral("LCSC")).bytes);
    // The preview shows 55 + 100 = 155 for article 1.
    DeliveryDialog* dialog = openDelivery(run, run.folder.file("bestellung.csv"));
    auto* preview = child<QTableWidget>(dialog, QStringLiteral("vorschau"));
    QCOMPARE(previewColumn(preview, 5), (QStringList{"155", "1000", ""}));
    // Another 5 in from the other copy. After the same polling, the preview must show 160 and the
    // notice must read 60 instead of 55.
    other.mainWindow().catalog().bookBatch(JournalKind::BookingIn, QString(),
                                           {BatchLine{1, 5, std::nullopt, {}}});
    QTRY_COMPARE((run.main().checkForeignChanges(), previewColumn(preview, 5)),
                 (QStringList{"160", "1000", ""}));
    QVERIFY(labelText(dialog, "hinweis").contains(u"jetzt 60 statt 55"));
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include supplies
// the meta-object code for the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(GoodsInTest)
#include "goods_in_test.moc"
