// The import dialog's preview as a table model: row 0 is the head row whose cells carry the
// column assignments, the rows below it are the file's records, split only when a view asks for
// a cell. Used by the import dialog only.
#pragma once

#include "core/import/csv_preview.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPalette>
#include <QStringList>

class PreviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    PreviewModel(const QFont& font, const QPalette& palette, QObject* parent);

    // Shows the preview. The head cells all read kUnassigned when it has a row; otherwise the
    // single head cell keeps its text.
    void setPreview(CsvPreview preview);
    const CsvPreview& preview() const { return preview_; }
    const QStringList& heads() const { return heads_; }
    void setHead(int column, const QString& text);
    // A head cell as shown: kUnassigned in the program's language, a target as it stands.
    static QString shownHead(const QString& head);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    CsvPreview preview_;
    QStringList heads_{QString()};
    QFont headFont_;
    QPalette palette_;
};
