// Catches what a barcode scanner types into a text box of a dialog. A scanner is a keyboard: it
// types its code and Enter into whatever box has the focus, so a scan into the article editor's
// Lagerort would be stored there and the Enter would save it. The detector watches the keys of
// every line edit in the windows that belong to one main window (its dialogs, not the main window
// itself, whose scan box and quantity box read codes on their own, nor a modal window, which
// waits for its answer) and takes a run of keys ending in Enter as a scan when
//   - the keys came faster than a person types: at least kBurstLength characters, each within
//     kBurstGap ms of the one before, and the Enter within kBurstGap ms of the last; or
//   - the text typed since the box took the focus (or since the last Enter) is one of the
//     program's own codes ("RW-A 12", "RW-L Fach 3"), at any speed.
// A scan leaves the box with the text it held before the run and the Enter reaches nothing; the
// code goes to onScan. The frame installs one detector after its windows exist: as an application
// filter it must run before the windows' own key previews, which are installed earlier.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

class ScanDetector : public QObject {
public:
    static constexpr qint64 kBurstGap = 30;
    static constexpr int kBurstLength = 4;

    ScanDetector(QWidget* mainWindow, std::function<void(QLineEdit*, const QString&)> onScan);

    // Milliseconds on a steady clock; tests set a clock of their own.
    std::function<qint64()> clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool watches(const QObject* object) const;
    void start(QLineEdit* box);
    bool enter(QLineEdit* box);
    void key(QLineEdit* box, const QKeyEvent* key);

    QWidget* mainWindow_;
    std::function<void(QLineEdit*, const QString&)> onScan_;

    QPointer<QLineEdit> box_;
    // Since the box took the focus or since the last Enter.
    QString textBefore_;
    QString typed_;
    // The current run of fast keys.
    QString burstTextBefore_;
    QString burst_;
    qint64 lastKey_ = 0;
};

// Whether text is one of the program's own codes: an article's or a storage place's label.
bool isOwnCode(const QString& text);
