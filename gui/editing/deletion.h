// The deletion command: asks, then deletes every article the tree's selection covers. Started
// from the tool bar, the tree's context menu and Delete key, and the details panel.
#pragma once

struct Workbench;

// Asks, deletes what the selection covers when the answer is Yes, and rebuilds the tree
// whatever the answer (not after a failed delete).
void DeleteSelection(Workbench& bench);
