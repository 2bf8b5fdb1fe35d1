/*
 * Maintains the ordered listener list that forward walks, with no duplicates.
 */
#include "gui/kit/catalog_listeners.h"

#include "gui/kit/catalog_listener.h"

void CatalogListeners::add(CatalogListener* listener) {
    // A repeated add is ignored, so a listener hears each change only once.
    if (!listeners_.contains(listener)) {
        listeners_.append(listener);
    }
}

void CatalogListeners::remove(CatalogListener* listener) {
    listeners_.removeAll(listener);
}

void CatalogListeners::callListener(CatalogListener& listener, const CatalogChange& change) {
    listener.catalogChanged(change);
}
