// The windows that follow the articles, in the order they registered. The frame owns one (the
// workbench hands it to every window) and forwards each change of the catalog to all of them.
#pragma once

#include <QList>

class CatalogListener;
struct CatalogChange;

class CatalogListeners {
public:
    CatalogListeners() = default;
    CatalogListeners(const CatalogListeners&) = delete;
    CatalogListeners& operator=(const CatalogListeners&) = delete;

    // A listener is told until it is removed (at the latest when it is destroyed).
    void add(CatalogListener* listener);
    void remove(CatalogListener* listener);

    // Calls each listener with the change; tell runs each call (the frame runs it in the
    // guard, so that one failing window does not keep the others from hearing of it).
    template <typename Tell> void forward(const CatalogChange& change, Tell tell) const {
        // A copy: a listener may register another window while it is told.
        const QList<CatalogListener*> listeners = listeners_;
        for (CatalogListener* listener : listeners) {
            if (listeners_.contains(listener)) {
                tell([listener, &change] { callListener(*listener, change); });
            }
        }
    }

private:
    static void callListener(CatalogListener& listener, const CatalogChange& change);

    QList<CatalogListener*> listeners_;
};
