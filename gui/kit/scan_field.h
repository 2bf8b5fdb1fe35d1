// The text boxes a scanner types into: a line edit drops the control characters that a
// keyboard-wedge scanner types for a distributor's bag code (RS, GS, EOT, as Ctrl+^, Ctrl+],
// Ctrl+D); a scan field keeps them, so that the code reader sees the code as it was sent. A scan
// field reads its scans itself: the scan detector leaves it alone.
#pragma once

#include <QString>

class QLineEdit;
class QObject;

void keepScannerControls(QLineEdit* box);
// Marks a box whose window reads what a scanner types into it on its own.
void readsOwnScans(QLineEdit* box);
bool readsOwnScans(const QObject* box);

// Whether text is one of the control characters a bag code holds.
bool isScannerControl(const QString& text);
