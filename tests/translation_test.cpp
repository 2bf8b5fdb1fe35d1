// The English translation stays complete: every text of the program's sources has a finished
// English translation in translations/regalwart_en.ts, and the program started in English shows
// no German text in its windows, menus and messages. The folders that
// translations/not_yet_translated.txt names are left out of both.
#include "core/config/language.h"
#include "gui/editing/article_editor.h"
#include "gui/editing/bulk_editor.h"
#include "gui/frame/main_window.h"
#include "gui/import/csv_import_dialog.h"
#include "gui/lists/search_dialog.h"
#include "gui/projects/project_window.h"
#include "gui/receiving/delivery_dialog.h"
#include "gui/receiving/receiving_box.h"
#include "gui/receiving/receiving_commands.h"
#include "gui/settings/settings_dialog.h"
#include "tests/support/running_program.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace {

const QString kSourceDir = QStringLiteral(REGALWART_SOURCE_DIR);
const QStringList kSourceFolders{QStringLiteral("app"), QStringLiteral("core"),
                                 QStringLiteral("gui")};

// x has an order number of its own, y and z share one: goods-in finds one article or two.
const QString kFixture = QStringLiteral(
    "INSERT INTO artikel (gruppe0, gruppe1, gruppe2, name, bestand, minimum, bestellnummer0) "
    "VALUES ('A', '-', '-', 'x', 1, 5, 'C1001'), ('A', '-', '-', 'y', 2, 0, 'C2002'), "
    "('B', '-', '-', 'z', 3, 0, 'C2002');");

QStringList skippedFolders() {
    QFile file(kSourceDir + QStringLiteral("/translations/not_yet_translated.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList folders;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString folder = line.trimmed();
        if (!folder.isEmpty() && !folder.startsWith(u'#')) {
            folders << QDir::cleanPath(folder) + u'/';
        }
    }
    return folders;
}

// path relative to the repository.
bool isSkipped(const QString& path, const QStringList& skipped) {
    for (const QString& folder : skipped) {
        if (path.startsWith(folder)) {
            return true;
        }
    }
    return false;
}

struct Message {
    QString context;
    QString source;
    QStringList translations; // one, or the numerus forms
    bool unfinished = false;
    bool numerus = false;
    QStringList locations; // relative to the repository
};

QList<Message> readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = Message{
                context, {}, {}, false, xml.attributes().value(QStringLiteral("numerus")) == u"yes",
                {}};
        } else if (name == u"location") {
            const QString where = xml.attributes().value(QStringLiteral("filename")).toString();
            message.locations << QDir(kSourceDir)
                                     .relativeFilePath(QDir::cleanPath(
                                         QFileInfo(path).absolutePath() + u'/' + where));
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"translation") {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            message.unfinished = type == u"unfinished";
            if (type == u"obsolete" || type == u"vanished") {
                continue;
            }
            if (!message.numerus) {
                message.translations << xml.readElementText();
                messages << message;
            } else {
                while (xml.readNextStartElement()) {
                    message.translations << xml.readElementText();
                }
                messages << message;
            }
        }
    }
    return messages;
}

// The string literals of a C++ source, adjacent ones joined, escapes resolved.
QStringList literals(const QString& code) {
    QStringList found;
    QString current;
    bool pending = false;
    const qsizetype size = code.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = code.at(i);
        if (c == u'/' && i + 1 < size && code.at(i + 1) == u'/') {
            i = code.indexOf(u'\n', i);
            if (i < 0) {
                break;
            }
            continue;
        }
        if (c == u'/' && i + 1 < size && code.at(i + 1) == u'*') {
            i = code.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0) {
                break;
            }
            ++i;
            continue;
        }
        // Not the digit separator of a number such as 15'000.
        if (c == u'\'' && (i == 0 || !code.at(i - 1).isDigit())) {
            for (++i; i < size && code.at(i) != u'\''; ++i) {
                if (code.at(i) == u'\\') {
                    ++i;
                }
            }
            continue;
        }
        if (c == u'"') {
            if (i > 0 && code.at(i - 1) == u'R') {
                const qsizetype open = code.indexOf(u'(', i);
                const QString end = u')' + code.mid(i + 1, open - i - 1) + u'"';
                const qsizetype close = code.indexOf(end, open);
                current += code.mid(open + 1, close - open - 1);
                i = close + end.size() - 1;
                pending = true;
                continue;
            }
            for (++i; i < size && code.at(i) != u'"'; ++i) {
                QChar d = code.at(i);
                if (d == u'\\' && i + 1 < size) {
                    d = code.at(++i);
                    d = d == u'n' ? QChar(u'\n') : d == u't' ? QChar(u'\t') : d;
                }
                current += d;
            }
            pending = true;
            continue;
        }
        if (pending && !c.isSpace()) {
            found << current;
            current.clear();
            pending = false;
        }
    }
    if (pending) {
        found << current;
    }
    return found;
}

// A literal as a pattern for the texts made from it: its placeholders (%1, %L1, %n, %Ln) stand
// for anything.
QRegularExpression pattern(const QString& literal) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d+|n)"));
    QString regex;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(literal)) {
        regex += QRegularExpression::escape(literal.mid(from, match.capturedStart() - from)) +
                 QStringLiteral(".*");
        from = match.capturedEnd();
    }
    regex += QRegularExpression::escape(literal.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(regex),
                              QRegularExpression::DotMatchesEverythingOption);
}

int letters(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(\\d+|n)"));
    QString plain = text;
    plain.remove(placeholder);
    return int(std::count_if(plain.cbegin(), plain.cend(), [](QChar c) { return c.isLetter(); }));
}

// A literal that a German text may be made from: letters beyond a placeholder, and some lower
// case (abbreviations such as "ID" or "CSV" read the same in English).
bool mayBeGerman(const QString& literal) {
    return letters(literal) >= 3 &&
           std::any_of(literal.cbegin(), literal.cend(), [](QChar c) { return c.isLower(); });
}

// Names that every language writes alike.
const QStringList kSameInEveryLanguage{QStringLiteral("Regalwart"), QStringLiteral("KiCad"),
                                       QStringLiteral("DataMatrix")};

// The German texts of the sources, each with whether its folder's translation is under way.
class GermanTexts {
public:
    GermanTexts() {
        const QStringList skipped = skippedFolders();
        QHash<QString, QString> english;
        // The English texts themselves: a literal that is one (a KiCad field name such as
        // "Description") is no sign of German either.
        QSet<QString> englishTexts;
        for (const Message& message :
             readTs(kSourceDir + QStringLiteral("/translations/regalwart_en.ts"))) {
            if (!message.translations.isEmpty()) {
                english.insert(message.source, message.translations.constFirst());
            }
            for (const QString& translation : message.translations) {
                englishTexts.insert(translation);
                englishTexts.insert(QString(translation).remove(u'&'));
            }
        }
        for (const QString& folder : kSourceFolders) {
            QDirIterator files(kSourceDir + u'/' + folder,
                               {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const bool inSkipped = isSkipped(QDir(kSourceDir).relativeFilePath(path), skipped);
                for (const QString& literal : literals(QString::fromUtf8(file.readAll()))) {
                    if (!mayBeGerman(literal) || kSameInEveryLanguage.contains(literal)) {
                        continue;
                    }
                    // What English writes alike is no sign of German.
                    if (!inSkipped &&
                        (english.value(literal) == literal || englishTexts.contains(literal))) {
                        continue;
                    }
                    add(literal, inSkipped);
                }
            }
        }
    }

    // The literal the text is German from, if any; skipped tells it is left out.
    std::optional<QString> sourceOf(const QString& text, bool* skipped) const {
        for (const QString& candidate : {text, QString(text).remove(u'&')}) {
            if (const auto found = exact_.constFind(candidate); found != exact_.constEnd()) {
                *skipped = *found;
                return candidate;
            }
        }
        for (const auto& [literal, entry] : patterns_) {
            if (entry.first.match(text).hasMatch()) {
                *skipped = entry.second;
                return literal;
            }
        }
        return std::nullopt;
    }

private:
    void add(const QString& literal, bool inSkipped) {
        // A text of a folder that is left out is left out wherever else it appears.
        if (!QRegularExpression(QStringLiteral("%L?(\\d+|n)")).match(literal).hasMatch()) {
            for (const QString& text : {literal, QString(literal).remove(u'&')}) {
                exact_[text] = exact_.value(text, false) || inSkipped;
            }
            return;
        }
        auto found = patterns_.find(literal);
        if (found == patterns_.end()) {
            patterns_.emplace(literal, std::pair{pattern(literal), inSkipped});
        } else {
            found->second.second = found->second.second || inSkipped;
        }
    }

    QHash<QString, bool> exact_;
    std::map<QString, std::pair<QRegularExpression, bool>> patterns_;
};

// A text shown, with where: the widget's object name or class.
struct Shown {
    QString text;
    QString where;
};

QString nameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

void collectWidget(QWidget* widget, QList<Shown>& shown) {
    const QString where = nameOf(widget->window()) + u'/' + nameOf(widget);
    QStringList texts{widget->toolTip(), widget->accessibleName(), widget->accessibleDescription(),
                      widget->statusTip(), widget->whatsThis()};
    if (widget->isWindow()) {
        texts << widget->windowTitle();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        texts << label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        texts << button->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        texts << box->title();
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        texts << line->placeholderText();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
        }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i) << tabs->tabToolTip(i);
        }
    } else if (auto* header = qobject_cast<QHeaderView*>(widget);
               header != nullptr && header->model() != nullptr &&
               header->orientation() == Qt::Horizontal) {
        for (int i = 0; i < header->model()->columnCount(); ++i) {
            texts << header->model()->headerData(i, Qt::Horizontal).toString()
                  << header->model()->headerData(i, Qt::Horizontal, Qt::ToolTipRole).toString();
        }
    } else if (auto* status = qobject_cast<QStatusBar*>(widget)) {
        texts << status->currentMessage();
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        texts << menu->title();
        // The entries as they read when the menu opens.
        Q_EMIT menu->aboutToShow();
    }
    for (const QString& text : std::as_const(texts)) {
        shown.append({text, where});
    }
    for (QAction* action : widget->actions()) {
        for (const QString& text :
             {action->text(), action->toolTip(), action->statusTip(), action->iconText()}) {
            shown.append({text, where + u'/' + nameOf(action)});
        }
    }
}

// Every text that the program's windows show now, and the dialog layer was asked to show.
QList<Shown> shownTexts(const RunningProgram& run) {
    QList<Shown> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        collectWidget(top, shown);
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            collectWidget(widget, shown);
        }
    }
    for (const DialogCall& call : run.dialogs.calls()) {
        const QString where = QStringLiteral("dialog layer, owner %1")
                                  .arg(call.owner != nullptr ? nameOf(call.owner) : QString());
        shown.append({call.caption, where});
        if (call.kind == DialogCall::Message || call.kind == DialogCall::Input ||
            call.kind == DialogCall::OpenFile || call.kind == DialogCall::Folder) {
            shown.append({call.text, where});
        }
        // A printed document (the pick list, the order) as its reader sees it.
        if (call.kind == DialogCall::PrintDocument) {
            QTextDocument document;
            document.setHtml(call.text);
            shown.append({document.toPlainText(), where});
        }
    }
    return shown;
}

// A distributor's bag code (ECIA form) of these fields.
QString bagCode(const QStringList& fields) {
    const QChar rs(0x1E);
    const QChar gs(0x1D);
    return QStringLiteral("[)>") + rs + QStringLiteral("06") + gs + fields.join(gs) + rs +
           QChar(0x04);
}

void clickButton(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button != nullptr, name);
    button->setEnabled(true);
    button->click();
}

// The windows that only a file or a scan opens: the project window of a small parts list, the
// goods-in box for bag codes of one article, of two and of none, and the delivery window of a
// small order file; in each, the messages that a wrong entry or a refusal brings. read sees each.
void openFixtureWindows(RunningProgram& run, const std::function<void()>& read) {
    TForm1& main = run.main();
    Workbench& bench = main.workbench();
    const auto trigger = [&](const char* action) {
        main.findChild<QAction*>(QString::fromLatin1(action))->trigger();
        QApplication::processEvents();
        read();
    };

    // A line of the store, one that is missing, and a file that cannot be read.
    run.folder.writeFile(QStringLiteral("platine.csv"),
                         "\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n"
                         "\"R1\",\"x\",\"Resistor_SMD:R_0805\",\"1\",\"\"\n"
                         "\"J1\",\"Conn\",\"Connector:JST_XH\",\"2\",\"\"\n");
    run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("platine.csv")));
    trigger("actionStuecklisteOeffnen");
    auto* project = bench.windows.existing<ProjectWindow>();
    QVERIFY(project != nullptr && project->isVisible());
    for (const char* button : {"btn_kicad", "btn_pickliste", "btn_bestellen", "btn_nicht_lager"}) {
        clickButton(project, button);
        read();
    }
    // A count that is none, then a build of which a line is missing.
    run.dialogs.answerInput(QStringLiteral("viele"));
    clickButton(project, "btn_bauen");
    run.dialogs.answerInput(QStringLiteral("1"));
    clickButton(project, "btn_bauen");
    read();
    trigger("actionProjekte");
    run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("fehlt.csv")));
    trigger("actionStuecklisteOeffnen");

    // One article, booked twice within the minute; two to pick from; none; no number at all.
    QVERIFY(takeBagCode(bench, bagCode({QStringLiteral("30PC1001"), QStringLiteral("Q5"),
                                        QStringLiteral("KPO-77"), QStringLiteral("1TLOT1")})));
    auto* box = bench.windows.existing<ReceivingBox>();
    QVERIFY(box != nullptr && box->isVisible());
    read();
    for (int twice = 0; twice < 2; ++twice) {
        takeBagCode(bench, bagCode({QStringLiteral("30PC1001"), QStringLiteral("Q5")}));
        clickButton(box, "btn_einbuchen");
        read();
    }
    takeBagCode(bench, bagCode({QStringLiteral("30PC2002"), QStringLiteral("Q3")}));
    QTest::keyClick(box, Qt::Key_Return);
    read();
    takeBagCode(bench, bagCode({QStringLiteral("30PNEU-1"), QStringLiteral("Q0")}));
    read();
    takeBagCode(bench, bagCode({QStringLiteral("Q5")}));
    read();
    box->hide();

    // A delivery of a known line, a new one and one to pick; booked, then the same file again.
    run.folder.writeFile(QStringLiteral("lieferung.csv"),
                         "LCSC Part Number,Manufacture Part Number,Manufacturer,Order Qty.,"
                         "Description\r\n"
                         "C1001,X-1,ACME,10,Teil\r\n"
                         "C9999,SN74HC595N,X,5,Schieberegister\r\n"
                         "C2002,Y-1,ACME,2,Teil\r\n");
    for (int twice = 0; twice < 2; ++twice) {
        run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("lieferung.csv")));
        trigger("actionLieferung");
        auto* delivery = bench.windows.existing<DeliveryDialog>();
        QVERIFY(delivery != nullptr && delivery->isVisible());
        clickButton(delivery, "btn_einbuchen");
        read();
    }
    // Columns the program does not know, assigned without choosing; a file that is not there.
    run.folder.writeFile(QStringLiteral("spalten.csv"), "Art;Menge;Nummer\r\nTeil;7;C1001\r\n");
    run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("spalten.csv")));
    trigger("actionLieferung");
    clickButton(bench.windows.existing<DeliveryDialog>(), "btn_zuordnen");
    read();
    run.dialogs.answerOpenFile(run.folder.file(QStringLiteral("fehlt.csv")));
    trigger("actionLieferung");
    for (QWidget* window : {static_cast<QWidget*>(project),
                            static_cast<QWidget*>(bench.windows.existing<DeliveryDialog>())}) {
        window->hide();
    }
}

// Opens every window and dialog the menus open, one after the other, and the dialogs reached
// otherwise; read sees each while it is open. Leaving the program is the one entry not chosen.
void openEveryWindow(RunningProgram& run, QObject* context, const std::function<void()>& read) {
    TForm1& main = run.main();
    std::set<QString> seen;
    const QList<QAction*> actions = main.findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->menu() != nullptr || action->objectName().isEmpty() ||
            action->objectName() == QStringLiteral("actionBeenden") ||
            !seen.insert(action->objectName()).second) {
            continue;
        }
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        run.dialogs.clear();
        if (run.node({"A", "x (1)"}) != nullptr) {
            run.click({"A", "x (1)"});
        }
        // A window shown modally is read and closed from its own event loop.
        QTimer modal;
        modal.setInterval(20);
        QObject::connect(&modal, &QTimer::timeout, context, [&] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                read();
                shown->close();
            }
        });
        modal.start();
        action->setEnabled(true);
        action->trigger();
        QApplication::processEvents();
        modal.stop();
        read();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!before.contains(top) || (top != &main && top->isVisible())) {
                top->hide();
            }
        }
    }
    for (QWidget* dialog : {static_cast<QWidget*>(&run.program->settingsDialog()),
                            static_cast<QWidget*>(&run.program->articleEditor()),
                            static_cast<QWidget*>(&run.program->searchDialog()),
                            static_cast<QWidget*>(&run.program->bulkEditor()),
                            static_cast<QWidget*>(&run.program->importDialog())}) {
        dialog->show();
        read();
        dialog->hide();
    }
    openFixtureWindows(run, read);
}

// The letter after a single '&' ("&&" writes the sign itself); none when there is none.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&') {
            continue;
        }
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// The pages of stacked widgets (a tab widget's tabs) between the widget and its window, the
// outermost first; null when the widget would stay hidden with its window shown.
std::optional<QList<const QWidget*>> pagesOf(const QWidget* widget) {
    QList<const QWidget*> pages;
    for (const QWidget* at = widget; at != nullptr && !at->isWindow(); at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        if (parent != nullptr && qobject_cast<const QStackedWidget*>(parent) != nullptr) {
            pages.prepend(at);
        } else if (at->isHidden()) {
            return std::nullopt;
        }
    }
    return pages;
}

struct Mnemonic {
    QChar letter;
    QString text;
    QList<const QWidget*> pages;
};

// The mnemonics that clash in a window: two on one page (or one outside the pages), or in one
// menu.
QStringList mnemonicClashes(QWidget* top) {
    QList<Mnemonic> marks;
    const auto add = [&](const QString& text, const QList<const QWidget*>& pages) {
        if (const QChar letter = mnemonicOf(text); !letter.isNull()) {
            marks.append({letter, text, pages});
        }
    };
    if (auto* menu = qobject_cast<QMenu*>(top)) {
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator()) {
                add(action->text(), {});
            }
        }
    } else {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        for (QWidget* widget : std::as_const(widgets)) {
            if (widget->window() != top) {
                continue;
            }
            const std::optional<QList<const QWidget*>> pages = pagesOf(widget);
            if (!pages) {
                continue;
            }
            if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy()) {
                add(label->text(), *pages);
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                add(button->text(), *pages);
            } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
                add(box->title(), *pages);
            } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    add(tabs->tabText(i), *pages);
                }
            } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
                for (QAction* action : bar->actions()) {
                    add(action->text(), *pages);
                }
            }
        }
    }
    QStringList clashes;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        for (qsizetype j = i + 1; j < marks.size(); ++j) {
            const Mnemonic& a = marks.at(i);
            const Mnemonic& b = marks.at(j);
            const qsizetype common = std::min(a.pages.size(), b.pages.size());
            if (a.letter == b.letter && a.pages.mid(0, common) == b.pages.mid(0, common)) {
                clashes << QStringLiteral("%1: „%2“ and „%3“ (Alt+%4)")
                               .arg(nameOf(top), a.text, b.text, a.letter.toUpper());
            }
        }
    }
    return clashes;
}
} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTextHasAFinishedEnglishTranslation();
    void theEnglishProgramShowsNoGermanText();
    void theEnglishMnemonicsDoNotClash();
    void qtsOwnTextsSpeakTheChosenLanguage_data();
    void qtsOwnTextsSpeakTheChosenLanguage();
    void historyDateBoxesWriteDaysAsTheDisplay_data();
    void historyDateBoxesWriteDaysAsTheDisplay();
};

void TranslationTest::everyTextHasAFinishedEnglishTranslation() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString ts = temp.filePath(QStringLiteral("regalwart_en.ts"));
    QVERIFY(QFile::copy(kSourceDir + QStringLiteral("/translations/regalwart_en.ts"), ts));
    QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
    // The sources' texts merged into the copy: a new text comes in unfinished, and the
    // locations tell which folder it is from.
    QStringList arguments{QStringLiteral("-locations"), QStringLiteral("absolute"),
                          QStringLiteral("-no-obsolete"), QStringLiteral("-silent")};
    for (const QString& folder : kSourceFolders) {
        arguments << kSourceDir + u'/' + folder;
    }
    arguments << QStringLiteral("-ts") << ts;
    QProcess lupdate;
    lupdate.start(QStringLiteral(REGALWART_LUPDATE), arguments);
    QVERIFY(lupdate.waitForFinished(120'000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    const QStringList skipped = skippedFolders();
    QStringList faults;
    const QList<Message> messages = readTs(ts);
    for (const Message& message : messages) {
        if (std::all_of(message.locations.cbegin(), message.locations.cend(),
                        [&](const QString& where) { return isSkipped(where, skipped); }) &&
            !message.locations.isEmpty()) {
            continue;
        }
        const qsizetype forms = message.numerus ? 2 : 1;
        const bool empty = std::any_of(message.translations.cbegin(), message.translations.cend(),
                                       [](const QString& text) { return text.isEmpty(); });
        if (message.unfinished || empty || message.translations.size() < forms) {
            faults << QStringLiteral("%1: „%2“ (%3)")
                          .arg(message.context, message.source,
                               message.locations.value(0, QStringLiteral("?")));
        }
    }
    for (const QString& fault : std::as_const(faults)) {
        qWarning("No finished English: %s", qPrintable(fault));
    }
    QVERIFY(!messages.isEmpty());
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 texts without a finished English translation, listed "
                                       "above")
                            .arg(faults.size())));
}

void TranslationTest::theEnglishProgramShowsNoGermanText() {
    const GermanTexts german;
    RunningProgram run(kFixture, Language::English);
    run.expand({"A"});
    run.click({"A", "x (1)"});

    QList<Shown> texts = shownTexts(run);
    openEveryWindow(run, this, [&] { texts << shownTexts(run); });

    QStringList faults;
    std::set<QString> reported;
    for (const Shown& shown : std::as_const(texts)) {
        for (const QString& text : QStringList{shown.text} + shown.text.split(u'\n')) {
            const QString trimmed = text.trimmed();
            if (letters(trimmed) < 3 || reported.count(trimmed) > 0) {
                continue;
            }
            bool skipped = false;
            const std::optional<QString> source = german.sourceOf(trimmed, &skipped);
            if (source && !skipped) {
                reported.insert(trimmed);
                faults
                    << QStringLiteral("„%1“ (from „%2“) in %3").arg(trimmed, *source, shown.where);
            }
        }
    }
    // One line each: a long failure message would be cut short.
    for (const QString& fault : std::as_const(faults)) {
        qWarning("German in English: %s", qPrintable(fault));
    }
    QVERIFY(!texts.isEmpty());
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 German texts, listed above").arg(faults.size())));
}

void TranslationTest::theEnglishMnemonicsDoNotClash() {
    RunningProgram run(kFixture, Language::English);
    run.expand({"A"});
    run.click({"A", "x (1)"});
    std::set<QString> clashes;
    const auto read = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (const QString& clash : mnemonicClashes(top)) {
                clashes.insert(clash);
            }
        }
    };
    read();
    openEveryWindow(run, this, read);
    for (const QString& clash : clashes) {
        qWarning("Mnemonic clash: %s", qPrintable(clash));
    }
    QVERIFY2(clashes.empty(),
             qPrintable(QStringLiteral("%1 clashing mnemonics, listed above").arg(clashes.size())));
}

void TranslationTest::qtsOwnTextsSpeakTheChosenLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("undoKeys");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << Language::German << "Strg+Z"
                            << "Abbrechen";
    QTest::newRow("English") << Language::English << "Ctrl+Z"
                             << "Cancel";
}

// The key names in the menus and the standard buttons come from Qt's own translation.
void TranslationTest::qtsOwnTextsSpeakTheChosenLanguage() {
    QFETCH(Language, language);
    QFETCH(QString, undoKeys);
    QFETCH(QString, cancel);
    RunningProgram run(kFixture, language);
    auto* undo = run.main().findChild<QAction*>(QStringLiteral("actionRueckgaengig"));
    QVERIFY(undo != nullptr);
    QCOMPARE(undo->shortcut().toString(QKeySequence::NativeText), undoKeys);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), cancel);
}

void TranslationTest::historyDateBoxesWriteDaysAsTheDisplay_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("day");
    QTest::newRow("German") << Language::German << "17.12.2026";
    QTest::newRow("English") << Language::English << "17/12/2026";
}

// Whatever Qt's default locale is when the window is made.
void TranslationTest::historyDateBoxesWriteDaysAsTheDisplay() {
    QFETCH(Language, language);
    QFETCH(QString, day);
    RunningProgram run(kFixture, language);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    run.main().findChild<QAction*>(QStringLiteral("actionVerlauf"))->trigger();
    QDateEdit* from = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (from == nullptr) {
            from = top->findChild<QDateEdit*>(QStringLiteral("filter_von"));
        }
    }
    QVERIFY(from != nullptr);
    from->setDate(QDate(2026, 12, 17));
    QCOMPARE(from->text(), day);
}

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
