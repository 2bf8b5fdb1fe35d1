// Hostile text wherever a user types or a file or the settings supply it: quotes, semicolons,
// statements, LIKE characters, very long texts and control characters are stored and compared
// as they stand and never change a statement.
#include "core/config/ini_file.h"
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/frame/main_window.h"
#include "gui/lists/order_list.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kFixture =
    QStringLiteral("INSERT INTO artikel (gruppe0, gruppe1, name, bestand, minimum, lagerort) VALUES"
                   " ('A', '-', 'bleibt', 1, 5, 'L1'), ('B', '-', 'auch', 2, 0, 'L2');");

qlonglong count(const RunningProgram& run, const QString& where = QStringLiteral("1")) {
    return run.folder.scalar(QStringLiteral("SELECT count(*) FROM artikel WHERE ") + where)
        .toLongLong();
}

} // namespace

class HostileTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedAndMatchedAsItStands_data();
    void storedAndMatchedAsItStands();
};

void HostileTextTest::storedAndMatchedAsItStands_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << "O'Brien";
    QTest::newRow("double quotes and semicolon") << "\"a\";b";
    QTest::newRow("statement") << "x'); DROP TABLE artikel; --";
    QTest::newRow("always true") << "' OR '1'='1";
    QTest::newRow("like characters") << "100%_sicher";
    QTest::newRow("very long") << QString(20000, u'W');
    QTest::newRow("control characters") << QString::fromUtf8("a\tb\x01"
                                                             "c\x7f"
                                                             "d");
    QTest::newRow("ini syntax") << "[main]first_use=1";
}

void HostileTextTest::storedAndMatchedAsItStands() {
    QFETCH(QString, text);
    RunningProgram run(kFixture);
    TForm1& main = run.main();

    // The article editor: the text as group, name and description of a new article.
    main.findChild<QAction*>(QStringLiteral("actionErstellen"))->trigger();
    TForm3& editor = run.program->articleEditor();
    for (const char* box : {"gruppe0", "name", "beschreibung", "bestellnummer0"}) {
        child<QLineEdit>(&editor, box)->setText(text);
    }
    QTest::mouseClick(child<QPushButton>(&editor, "btn_ok"), Qt::LeftButton);
    QCOMPARE(run.dialogs.messages().size(), 0);
    const qint32 id = run.folder.scalar("SELECT max(id) FROM artikel").toInt();
    for (const char* column : {"gruppe0", "name", "beschreibung", "bestellnummer0"}) {
        QCOMPARE(run.folder
                     .scalar(QStringLiteral("SELECT %1 FROM artikel WHERE id = %2")
                                 .arg(QLatin1StringView(column))
                                 .arg(id))
                     .toString(),
                 text);
    }
    QCOMPARE(count(run), 3LL);

    // The tree shows the group under its own name and lists exactly its article.
    QTreeWidgetItem* group = run.node({text});
    QVERIFY(group != nullptr);
    run.click({text});
    QCOMPARE(run.gridRows().size(), 1);
    QCOMPARE(run.gridRows().front().front(), text);

    // The bulk editor: the text as the new storage location of the group.
    main.findChild<QAction*>(QStringLiteral("actionBearbeiten"))->trigger();
    TForm5& bulk = run.program->bulkEditor();
    QRadioButton* lagerort = child<QRadioButton>(&bulk, "feld8");
    QTest::mouseClick(lagerort, Qt::LeftButton, Qt::NoModifier, QPoint(6, lagerort->height() / 2));
    child<QLineEdit>(&bulk, "wert")->setText(text);
    child<QCheckBox>(&bulk, "CheckBox1")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(&bulk, "btn_ok"), Qt::LeftButton);
    QCOMPARE(run.folder.scalar(QStringLiteral("SELECT lagerort FROM artikel WHERE id = %1").arg(id))
                 .toString(),
             text);
    QCOMPARE(count(run, "lagerort IN ('L1', 'L2')"), 2LL);

    // The search: only "%" and "_" are pattern characters; everything else matches itself.
    main.findChild<QAction*>(QStringLiteral("actionSuchen"))->trigger();
    QWidget* search = main.findChild<QWidget*>(QStringLiteral("Form4"));
    child<QLineEdit>(search, "Edit1")->setText(text);
    QListWidget* fields = child<QListWidget>(search, "felder");
    for (int item = 0; item < fields->count(); ++item) {
        fields->item(item)->setCheckState(Qt::Checked);
    }
    QTest::mouseClick(child<QPushButton>(search, "btn_ok"), Qt::LeftButton);
    QCOMPARE(run.dialogs.messages().size(), 0);
    QCOMPARE(run.gridRows().size(), 1);
    QCOMPARE(count(run), 3LL);

    // Supplier names title the order list and map a title click to its column.
    child<QLineEdit>(&run.program->settingsDialog(), "liefer_1")->setText(text);
    ShowOrderList(main.workbench());
    QCOMPARE(run.gridTitles().value(1), text);
    QCOMPARE(run.gridRows().size(), 1);

    // Saved to config.ini, the name comes back as it was written, on a line of its own.
    QTest::mouseClick(child<QPushButton>(&run.program->settingsDialog(), "btn_ok"), Qt::LeftButton);
    const IniFile ini(main.configPath());
    QString expected = text;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    QCOMPARE(ini.readString(QStringLiteral("lieferanten"), QStringLiteral("1")), expected);
    QVERIFY(!ini.readBool(QStringLiteral("main"), QStringLiteral("first_use"), true));

    QCOMPARE(run.folder.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
}

QTEST_MAIN(HostileTextTest)
#include "hostile_text_test.moc"
