// What a window implements to follow the articles: the frame hands it every change, its own and
// other copies', once it is committed, after the tree, the details and the grid are read again.
// A window registers with CatalogListeners (through its workbench); the frame never names it.
#pragma once

struct CatalogChange;

class CatalogListener {
public:
    // Called inside the frame's guard; an error shows in the error box and the other listeners
    // are still told.
    virtual void catalogChanged(const CatalogChange& change) = 0;

protected:
    ~CatalogListener() = default;
};
