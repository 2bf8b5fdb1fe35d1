// A window whose typed input would be lost by closing it: it asks the user first. The frame asks
// every such tool window before the program ends, without naming them.
#pragma once

class InputKeeper {
public:
    virtual ~InputKeeper() = default;
    // True when nothing would be lost, or the user agreed to drop it.
    virtual bool mayDiscardInput() = 0;
};
