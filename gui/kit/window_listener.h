// A window's CatalogListener that spends no work while the window is hidden: a change reaches
// the window's refresh at once while it is visible; while it is hidden the changes are gathered
// (the window is stale) and refresh runs once, with all of them merged, when it is shown again.
#pragma once

#include "core/catalog/catalog.h"
#include "gui/kit/catalog_listener.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CatalogListeners;
class Dialogs;
class QWidget;

class WindowListener : public QObject, public CatalogListener {
public:
    using Refresh = std::function<void(const CatalogChange&)>;

    // Registers with listeners for as long as window lives (the listener is its child).
    WindowListener(QWidget& window, CatalogListeners& listeners, Dialogs& dialogs, Refresh refresh);
    ~WindowListener() override;

    void catalogChanged(const CatalogChange& change) override;
    // Whether changes came while the window was hidden that it has not shown yet.
    bool stale() const { return missed_.has_value(); }
    // Forgets the gathered changes (the window read everything anew by itself).
    void clear() { missed_.reset(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    CatalogListeners& listeners_;
    Dialogs& dialogs_;
    Refresh refresh_;
    std::optional<CatalogChange> missed_;
};

// What a listening window says when the stock of an article it shows changed meanwhile, in the
// words of the article editor's note.
QString stockChangedText(const QString& name, qint64 now, qint64 before);
