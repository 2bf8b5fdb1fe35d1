/*
 * Serves the import dialog's preview to a table view. Row 0 shows the head cells, drawn bold in
 * the palette's button colours. Each row below shows one record of the CsvPreview, with long
 * fields cut short. setPreview resets the whole model together with the head list, while setHead
 * changes one head cell and announces only that cell. The column count follows the head list, not
 * the preview.
 */
#include "gui/import/preview_model.h"

#include "core/import/import_targets.h"

#include <utility>

namespace {

// Laying out a text of megabytes for a cell takes seconds; the cell shows its beginning (the
// import reads the file itself).
QString cellText(const QString& field) {
    constexpr qsizetype kShownCharacters = 1000;
    // A field of exactly 1000 characters is returned whole; one of 1001 becomes its first 1000
    // characters followed by "…".
    if (field.size() <= kShownCharacters) {
        return field;
    }
    return field.left(kShownCharacters) + u'…';
}

} // namespace

QString PreviewModel::shownHead(const QString& head) {
    // Only kUnassigned is translated; a target name is shown as it stands.
    return head == QStringView(kUnassigned) ? tr("[leer]") : head;
}

PreviewModel::PreviewModel(const QFont& font, const QPalette& palette, QObject* parent)
    : QAbstractTableModel(parent), headFont_(font), palette_(palette) {
    headFont_.setBold(true);
}

void PreviewModel::setPreview(CsvPreview preview) {
    beginResetModel();
    preview_ = std::move(preview);
    if (preview_.rowCount() > 0) {
        // A preview with 4 columns gives four kUnassigned heads, so assignments made for an
        // earlier file do not carry over.
        heads_ = QStringList(preview_.columnCount(), QString::fromUtf16(kUnassigned));
    } else {
        // Keeps only the first head, or an empty one if the list is empty, so the grid has one
        // column.
        heads_ = QStringList{heads_.value(0)};
    }
    endResetModel();
}

void PreviewModel::setHead(int column, const QString& text) {
    // A column outside the head list is ignored rather than growing the list.
    if (column < 0 || column >= heads_.size()) {
        return;
    }
    heads_[column] = text;
    const QModelIndex cell = index(0, column);
    Q_EMIT dataChanged(cell, cell);
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    // The +1 is the head row, so an empty preview still shows one row.
    return parent.isValid() ? 0 : int(preview_.rowCount()) + 1;
}

int PreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(heads_.size());
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const bool head = index.row() == 0;
    switch (role) {
    case Qt::DisplayRole:
        // Row 1 of the view is record 0 of the preview, because row 0 is the head.
        return head ? shownHead(heads_.value(index.column()))
                    : cellText(preview_.field(index.row() - 1, index.column()));
    case Qt::FontRole:
        return head ? QVariant(headFont_) : QVariant();
    case Qt::BackgroundRole:
        return head ? QVariant(palette_.button()) : QVariant();
    case Qt::ForegroundRole:
        return head ? QVariant(palette_.buttonText()) : QVariant();
    default:
        return {};
    }
}
