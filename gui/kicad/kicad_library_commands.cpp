/*
 * Ties the KiCad library to the main window's commands and to catalog and settings changes. The
 * constructor reads the library folder, subscribes to Catalog::changed and Settings::changed, and
 * then applies the HTTP settings once. registerKicadCommands creates one instance, owned by the
 * main widget, whose menu handlers call setUp and setGroupDefaults. applyHttpSettings owns the
 * server in server_ and remembers in serving_ the port and token it started with, so an unrelated
 * settings change does not restart it. keepCurrent passes each catalog change to the running
 * server and to the library's data file in folder_.
 */
#include "gui/kicad/kicad_library_commands.h"

#include "core/catalog/catalog.h"
#include "core/catalog/kicad_parts.h"
#include "core/config/settings.h"
#include "core/kicad/database_library.h"
#include "core/kicad/http_library.h"
#include "core/store/errors.h"
#include "core/text/display.h"
#include "gui/kit/command_registry.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The names of supplier slots 1 to 3, in that order.
std::array<QString, 3> supplierNames(const Settings& settings) {
    return {settings.supplierName(1), settings.supplierName(2), settings.supplierName(3)};
}

} // namespace

KicadLibraryCommands::KicadLibraryCommands(Workbench& bench, QWidget* window)
    : QObject(window), bench_(bench), window_(window),
      folder_(bench.settings.kicadLibraryFolder()) {
    connectGuarded(&bench_.catalog, &Catalog::changed, window_, bench_.dialogs,
                   [this](const CatalogChange& change) { keepCurrent(change); });
    connectGuarded(&bench_.settings, &Settings::changed, window_, bench_.dialogs,
                   [this](Settings::Key key) {
                       // A new library folder is re-read into folder_ and also reruns
                       // applyHttpSettings, because the .kicad_httplib file is written into that
                       // folder.
                       if (key == Settings::Key::KicadLibrary) {
                           folder_ = bench_.settings.kicadLibraryFolder();
                       }
                       if (key == Settings::Key::KicadHttp || key == Settings::Key::KicadLibrary) {
                           applyHttpSettings();
                       }
                   });
    // Run once at construction, so a server enabled in the settings starts with the window and not
    // only after a change.
    applyHttpSettings();
}

void registerKicadCommands(Workbench& bench, CommandRegistry& commands) {
    // Parented to the main widget; the handlers keep only the raw pointer.
    auto* kicad = new KicadLibraryCommands(bench, bench.view.mainWidget());
    commands.add({.id = QStringLiteral("kicad.setUp"),
                  .where = CommandRegistry::kFileMenu,
                  .place = 90,
                  .text = QCoreApplication::translate("KicadLibraryCommands",
                                                      "&KiCad-Bibliothek einrichten…"),
                  .objectName = QStringLiteral("actionKicadBibliothek"),
                  .handler = [kicad] {
                      kicad->setUp();
                  }});
    commands.add(
        {.id = QStringLiteral("kicad.groupDefaults"),
         .where = CommandRegistry::kEditMenu,
         .place = 120,
         .text = QCoreApplication::translate("KicadLibraryCommands", "&KiCad-Vorgaben der Gruppe…"),
         .objectName = QStringLiteral("actionKicadGruppe"),
         .handler = [kicad] {
             kicad->setGroupDefaults();
         }});
}

KicadLibraryCommands::~KicadLibraryCommands() = default;

void KicadLibraryCommands::applyHttpSettings() {
    const Settings::KicadHttp http = bench_.settings.kicadHttp();
    // The key joins port and token, for example port 18080 with token T gives "18080 T"; it is
    // empty when the server is off or has no token.
    const QString wanted = http.on && !http.token.isEmpty()
                               ? QStringLiteral("%1 %2").arg(http.port).arg(http.token)
                               : QString();
    // Same port and token: the running server is left alone.
    if (wanted == serving_) {
        return;
    }
    // serving_ is set before the start, so after a failed start the same settings return early
    // above and are not retried until the port or token changes.
    server_.reset();
    serving_ = wanted;
    if (wanted.isEmpty()) {
        return;
    }
    server_ = std::make_unique<KicadHttpLibrary>(bench_.database, http.token,
                                                 supplierNames(bench_.settings));
    // A start result of 0 is treated as failure and reported as a busy port.
    if (server_->start(quint16(http.port)) == 0) {
        server_.reset();
        bench_.view.showStatus(tr("KiCad-HTTP-Bibliothek: Port %1 ist belegt.").arg(http.port));
        return;
    }
    QString folder = bench_.settings.kicadLibraryFolder();
    // Until a library folder is set, the file goes beside the configuration file.
    if (folder.isEmpty()) {
        folder = QFileInfo(bench_.settings.configPath()).absolutePath();
    }
    try {
        writeKicadHttpLibFile(folder, quint16(http.port), http.token);
    } catch (const AppError& error) {
        bench_.view.showStatus(error.message());
    }
}

void KicadLibraryCommands::setGroupDefaults() {
    const QString caption = tr("KiCad-Vorgaben der Gruppe");
    QStringList path;
    // The first selected node that is a group (no article id, non-empty path); selected articles
    // are skipped.
    for (const CoveredNode& node : bench_.view.selection()) {
        if (!node.articleId && !node.path.isEmpty()) {
            path = node.path;
            break;
        }
    }
    if (path.isEmpty()) {
        bench_.dialogs.inform(window_, caption, tr("Bitte zuerst eine Gruppe im Baum auswählen."));
        return;
    }
    // A group without an assignment starts from empty fields.
    const KicadAssignment shown = groupKicad(bench_.database, path).value_or(KicadAssignment());
    const QString group = path.join(u'/');
    const std::optional<QString> symbol = bench_.dialogs.inputText(
        window_, caption,
        tr("KiCad-Symbol für die Artikel von „%1“ (Bibliothek:Symbol, leer: keines):").arg(group),
        shown.symbol);
    // Cancelling either question leaves the group unchanged; nothing is written until both are
    // answered.
    if (!symbol) {
        return;
    }
    const std::optional<QString> footprints = bench_.dialogs.inputText(
        window_, caption,
        tr("Footprints für die Artikel von „%1“ (durch „;“ getrennt, der erste gilt):").arg(group),
        shown.footprints.join(QStringLiteral("; ")));
    if (!footprints) {
        return;
    }
    bench_.catalog.setGroupKicad(path,
                                 {symbol->trimmed(), KicadAssignment::footprintsFrom(*footprints)});
}

void KicadLibraryCommands::setUp() {
    const std::optional<QString> folder =
        bench_.dialogs.folder(window_, tr("Ordner für die KiCad-Bibliothek wählen"));
    if (!folder) {
        return;
    }
    // The library is written before the folder is stored, so a throwing write leaves the stored
    // folder as it was.
    const KicadLibraryReport report =
        writeKicadDatabaseLibrary(bench_.database, *folder, supplierNames(bench_.settings));
    bench_.settings.setKicadLibraryFolder(*folder);
    //: Counts the parts written to the KiCad library.
    const QString parts = tr("%Ln Artikel", nullptr, int(report.written));
    //: Counts the libraries (categories) of the KiCad library.
    const QString libraries = tr("%Ln Bibliotheken", nullptr, int(report.libraries.size()));
    // %2 and %3 hold the counted phrases, %4 the library names joined by commas.
    QString text = tr("Die KiCad-Bibliothek wurde in „%1“ eingerichtet: %2 in %3 (%4).")
                       .arg(QDir::toNativeSeparators(*folder), parts, libraries,
                            report.libraries.join(QStringLiteral(", ")));
    // The line about skipped articles appears only when some were skipped.
    if (report.withoutSymbol > 0) {
        text += u'\n' + tr("%Ln Artikel ohne KiCad-Symbol wurden ausgelassen.", nullptr,
                           int(report.withoutSymbol));
    }
    text += QStringLiteral("\n\n") +
            tr("In KiCad: Einstellungen → Symbolbibliotheken verwalten → Datei „%1“ hinzufügen.")
                .arg(QString::fromLatin1(kKicadDblFileName));
    bench_.dialogs.inform(window_, tr("KiCad-Bibliothek"), text);
}

void KicadLibraryCommands::keepCurrent(const CatalogChange& change) {
    // The server follows every change, even when no library folder is set up.
    if (server_) {
        server_->follow(change);
    }
    // With no folder set up there is no data file to update.
    if (folder_.isEmpty()) {
        return;
    }
    try {
        updateKicadDatabaseLibrary(bench_.database, folder_, supplierNames(bench_.settings),
                                   change);
    } catch (const AppError& error) {
        bench_.view.showStatus(tr("KiCad-Bibliothek nicht aktualisiert: %1").arg(error.message()));
    }
}
