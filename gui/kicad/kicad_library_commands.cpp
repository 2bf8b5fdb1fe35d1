#include "gui/kicad/kicad_library_commands.h"

#include "core/catalog/catalog.h"
#include "core/config/settings.h"
#include "core/kicad/database_library.h"
#include "core/store/errors.h"
#include "gui/kit/dialogs.h"
#include "gui/kit/guard.h"
#include "gui/kit/main_view.h"
#include "gui/kit/workbench.h"

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QMenu>

namespace {

std::array<QString, 3> supplierNames(const Settings& settings) {
    return {settings.supplierName(1), settings.supplierName(2), settings.supplierName(3)};
}

} // namespace

KicadLibraryCommands::KicadLibraryCommands(Workbench& bench, QWidget* window)
    : QObject(window), bench_(bench), window_(window),
      setUp_(new QAction(QStringLiteral("KiCad-Bibliothek einrichten…"), window)) {
    setUp_->setObjectName(QStringLiteral("actionKicadBibliothek"));
    connectGuarded(setUp_, &QAction::triggered, window_, bench_.dialogs, [this] { setUp(); });
    connectGuarded(&bench_.catalog, &Catalog::changed, window_, bench_.dialogs,
                   [this](const CatalogChange& change) { keepCurrent(change); });
}

void KicadLibraryCommands::addTo(QMenu* menu) {
    // Before the separator that sets off Beenden, where the menu has one.
    const QList<QAction*> actions = menu->actions();
    QAction* before = nullptr;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            before = action;
        }
    }
    menu->insertAction(before, setUp_);
}

void KicadLibraryCommands::setUp() {
    const std::optional<QString> folder =
        bench_.dialogs.folder(window_, QStringLiteral("Ordner für die KiCad-Bibliothek wählen"));
    if (!folder) {
        return;
    }
    const KicadLibraryReport report =
        writeKicadDatabaseLibrary(bench_.database, *folder, supplierNames(bench_.settings));
    bench_.settings.setKicadLibraryFolder(*folder);
    const QLocale german(QLocale::German);
    QString text =
        QStringLiteral("Die KiCad-Bibliothek wurde in „%1“ eingerichtet: %2 Artikel in %3 "
                       "Bibliotheken (%4).")
            .arg(QDir::toNativeSeparators(*folder), german.toString(report.written),
                 german.toString(report.libraries.size()),
                 report.libraries.join(QStringLiteral(", ")));
    if (report.withoutSymbol > 0) {
        text += QStringLiteral("\n%1 Artikel ohne KiCad-Symbol wurden ausgelassen.")
                    .arg(german.toString(report.withoutSymbol));
    }
    text += QStringLiteral("\n\nIn KiCad: Einstellungen → Symbolbibliotheken verwalten → "
                           "Datei „%1“ hinzufügen.")
                .arg(QString::fromLatin1(kKicadDblFileName));
    bench_.dialogs.inform(window_, QStringLiteral("KiCad-Bibliothek"), text);
}

void KicadLibraryCommands::keepCurrent(const CatalogChange& change) {
    const QString folder = bench_.settings.kicadLibraryFolder();
    if (folder.isEmpty()) {
        return;
    }
    try {
        updateKicadDatabaseLibrary(bench_.database, folder, supplierNames(bench_.settings), change);
    } catch (const AppError& error) {
        bench_.view.showStatus(
            QStringLiteral("KiCad-Bibliothek nicht aktualisiert: %1").arg(error.message()));
    }
}
