// The CSV import dialog (TForm6): previews a delimited text file, lets the user assign its
// columns in the preview's head row and imports it. A tool window of the main window,
// opened from Datei → Import → CSV; it does not block the main window.
#pragma once

#include <QChar>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class CsvPreview;
struct EarlierReading;
class QTableView;
class PreviewModel;
struct Workbench;

class TForm6 : public QDialog {
    Q_OBJECT

public:
    explicit TForm6(Workbench& bench);

    // The dialog's state, for reading only.
    bool fileLoaded() const { return FileLoaded; }
    QChar delimiter() const { return Delimiter; }
    int assignColumn() const { return AssignColumn; }
    QString fileName() const { return fileName_; }
    bool importRunning() const { return importRunning_; }

private:
    void btn_openClick();
    void btn_importClick();
    // Imports what the preview shows, after asking when the same file was imported before;
    // the number of rows imported, or nothing when the user declined or no file is open.
    std::optional<qint64> importPreviewed();
    // Asks whether to import the file once more after that earlier reading.
    bool importAgain(const EarlierReading& earlier);
    // "15 Artikel nach „Bauteile“ importiert. Strg+Z macht es rückgängig."
    QString importedText(qint64 rows) const;
    void btn_cancelClick();
    // Takes the first two arguments of both currentCellChanged and cellClicked: a click on the
    // current cell reopens the chooser, and moving with the keys opens it too.
    void StringGrid1SelectCell(int row, int column);
    void ComboBox1Change(int index);

    // Chooses a file, asks for the delimiter and shows the file in the grid; the file's folder is
    // where the next choice starts.
    void load();
    // Where the file dialog starts: the folder of the last import, the program folder before.
    QString startFolder() const;
    // Replaces the grid's content by the preview; the head cells all read kUnassigned when the
    // preview has a row, otherwise the single head cell keeps its text.
    void showPreview(CsvPreview preview);
    // The head cell's text of every column, in column order: the import's mapping.
    QStringList mapping() const;
    void setHeadCell(int column, const QString& text);

    Workbench& bench_;

    // Set by the first confirmed file choice, never reset: until then selecting a cell shows no
    // chooser and "Importieren" only repairs and refreshes.
    bool FileLoaded = false;
    QChar Delimiter = u':';
    // The column whose head the chooser writes to.
    int AssignColumn = 0;
    // A digest of the file the preview was built from: the import takes the preview's records
    // only while the file still holds exactly these bytes, so that an edit made meanwhile is not
    // lost by importing the old state, and no row comes from a line the user never saw.
    QByteArray previewedContent_;
    // The last file chosen; "Importieren" reads it again.
    QString fileName_;
    // True while runImport runs; its progress lets events run, a second click among them.
    bool importRunning_ = false;

    QTableView* StringGrid1 = nullptr;
    PreviewModel* preview_ = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btn_open = nullptr;
    QPushButton* btn_import = nullptr;
    QPushButton* btn_cancel = nullptr;
};
