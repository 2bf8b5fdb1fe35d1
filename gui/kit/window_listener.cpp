/*
 * The constructor registers the listener and filters the window's events; the destructor
 * unregisters it. catalogChanged refreshes at once or merges the change into missed_, and the
 * window's Show event hands the merged change to refresh, run through guarded with the window's
 * dialogs.
 */
#include "gui/kit/window_listener.h"

#include "gui/kit/catalog_listeners.h"
#include "gui/kit/guard.h"

#include <QEvent>
#include <QWidget>

WindowListener::WindowListener(QWidget& window, CatalogListeners& listeners, Dialogs& dialogs,
                               Refresh refresh)
    : QObject(&window), window_(window), listeners_(listeners), dialogs_(dialogs),
      refresh_(std::move(refresh)) {
    listeners_.add(this);
    window.installEventFilter(this);
}

WindowListener::~WindowListener() {
    listeners_.remove(this);
}

void WindowListener::catalogChanged(const CatalogChange& change) {
    if (window_.isVisible()) {
        refresh_(change);
        return;
    }
    if (missed_) {
        missed_->merge(change);
    } else {
        missed_ = change;
    }
}

bool WindowListener::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show && missed_) {
        // Copied and reset before refresh runs, so stale() is already false inside it and a
        // failing refresh does not leave the same change to run again on the next show.
        const CatalogChange missed = *missed_;
        missed_.reset();
        guarded(dialogs_, &window_, [this, &missed] { refresh_(missed); });
    }
    return false;
}

QString stockChangedText(const QString& name, qint64 now, qint64 before) {
    return QStringLiteral("Der Bestand von „%1“ wurde inzwischen geändert (an einem anderen "
                          "Arbeitsplatz oder in einem anderen Fenster): jetzt %2 statt %3.")
        .arg(name)
        .arg(now)
        .arg(before);
}
