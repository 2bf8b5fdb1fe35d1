/*
 * Keeps a box's scanner control characters and marks the boxes that read their own scans.
 * keepScannerControls installs a filter, owned by the box, that inserts each such character itself
 * and consumes the key press, so the box's own key handling never drops it; it also sets the
 * property that readsOwnScans reads back, which stays false on a box never marked.
 */
#include "gui/kit/scan_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace {

class ControlKeeper : public QObject {
public:
    explicit ControlKeeper(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isScannerControl(key->text())) {
            return false;
        }
        box_->insert(key->text());
        return true;
    }

private:
    QLineEdit* box_;
};

const char kReadsOwnScans[] = "readsOwnScans";

} // namespace

void keepScannerControls(QLineEdit* box) {
    box->installEventFilter(new ControlKeeper(box));
    readsOwnScans(box);
}

void readsOwnScans(QLineEdit* box) {
    box->setProperty(kReadsOwnScans, true);
}

bool readsOwnScans(const QObject* box) {
    return box->property(kReadsOwnScans).toBool();
}

bool isScannerControl(const QString& text) {
    return text.size() == 1 && (text.front() == QChar(0x1E) || text.front() == QChar(0x1D) ||
                                text.front() == QChar(0x04));
}
