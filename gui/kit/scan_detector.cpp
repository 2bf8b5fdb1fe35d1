#include "gui/kit/scan_detector.h"

#include "core/catalog/code_lookup.h"
#include "gui/kit/scan_field.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

bool isOwnCode(const QString& text) {
    return parseCode(text).kind != ScannedCode::Other;
}

ScanDetector::ScanDetector(QWidget* mainWindow,
                           std::function<void(QLineEdit*, const QString&)> onScan)
    : QObject(mainWindow), mainWindow_(mainWindow), onScan_(std::move(onScan)) {
    clock = [timer = std::make_shared<QElapsedTimer>()] {
        if (!timer->isValid()) {
            timer->start();
        }
        return timer->elapsed();
    };
    QCoreApplication::instance()->installEventFilter(this);
}

bool ScanDetector::watches(const QObject* object) const {
    const auto* box = qobject_cast<const QLineEdit*>(object);
    if (box == nullptr || box->isReadOnly() || readsOwnScans(box)) {
        return false;
    }
    const QWidget* window = box->window();
    // A modal window (a file dialog, an input box, a question) waits for its answer: no scan is
    // meant there, and what is typed into its boxes, however fast, stays the user's.
    if (window == mainWindow_ || window->isModal()) {
        return false;
    }
    for (const QWidget* owner = window->parentWidget(); owner != nullptr;
         owner = owner->parentWidget()) {
        if (owner == mainWindow_) {
            return true;
        }
    }
    return false;
}

bool ScanDetector::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::FocusIn) || !watches(watched)) {
        return false;
    }
    auto* box = static_cast<QLineEdit*>(watched);
    if (type == QEvent::FocusIn || box != box_) {
        start(box);
        if (type == QEvent::FocusIn) {
            return false;
        }
    }
    const auto* pressed = static_cast<QKeyEvent*>(event);
    if (pressed->key() == Qt::Key_Return || pressed->key() == Qt::Key_Enter) {
        return enter(box);
    }
    key(box, pressed);
    return false;
}

void ScanDetector::start(QLineEdit* box) {
    box_ = box;
    textBefore_ = box->text();
    typed_.clear();
    burstTextBefore_ = textBefore_;
    burst_.clear();
    lastKey_ = 0;
}

void ScanDetector::key(QLineEdit* box, const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        // A scanner presses Shift for each capital letter, as a keyboard does.
        return;
    default:
        break;
    }
    const QString text = key->text();
    if (key->isAutoRepeat() || text.isEmpty() || !text.front().isPrint()) {
        // A held key, an arrow, a deletion: no scanner sends them, and the box's text is the
        // user's own from here on.
        start(box);
        return;
    }
    const qint64 now = clock();
    if (burst_.isEmpty() || now - lastKey_ > kBurstGap) {
        // The key is typed before the box shows it: the text now is the one before the run.
        burstTextBefore_ = box->text();
        burst_.clear();
    }
    burst_ += text;
    typed_ += text;
    lastKey_ = now;
}

bool ScanDetector::enter(QLineEdit* box) {
    const qint64 now = clock();
    QString code;
    QString keep;
    if (burst_.size() >= kBurstLength && now - lastKey_ <= kBurstGap) {
        code = burst_.trimmed();
        keep = burstTextBefore_;
    } else if (isOwnCode(typed_)) {
        code = typed_.trimmed();
        keep = textBefore_;
    }
    start(box);
    if (code.isEmpty()) {
        return false;
    }
    box->setText(keep);
    textBefore_ = keep;
    burstTextBefore_ = keep;
    onScan_(box, code);
    return true;
}
