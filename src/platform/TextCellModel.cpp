#include "TextCellModel.h"

namespace {
// Painting a cell lays out all of its text; a stray megabyte-long cell must not stall
// the grid, so only its start is shown.
constexpr qsizetype maxShownLength = 1000;
constexpr qsizetype maxShownBytes = 4 * maxShownLength;
} // namespace

TextCellModel::TextCellModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextCellModel::setColumnCount(int count) {
    beginResetModel();
    columns_.resize(size_t(count));
    for (Column& column : columns_)
        column.cells.resize(size_t(rows_));
    endResetModel();
}

int TextCellModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TextCellModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

void TextCellModel::setRowCount(int rows) {
    rows = std::max(rows, 0);
    if (rows == rows_)
        return;
    if (rows > rows_)
        beginInsertRows({}, rows_, rows - 1);
    else
        beginRemoveRows({}, rows, rows_ - 1);
    for (Column& column : columns_)
        column.cells.resize(size_t(rows));
    const bool grew = rows > rows_;
    rows_ = rows;
    if (grew)
        endInsertRows();
    else
        endRemoveRows();
}

QByteArrayView TextCellModel::cellUtf8(int column, int row) const {
    if (column < 0 || column >= int(columns_.size()) || row < 0 || row >= rows_)
        return {};
    const Column& c = columns_[size_t(column)];
    const CellRef ref = c.cells.at(size_t(row));
    const QByteArray& text = (ref.start & inPool) ? c.pool : c.base;
    return QByteArrayView(text).sliced(ref.start & ~inPool, ref.length);
}

QString TextCellModel::cell(int column, int row) const {
    return QString::fromUtf8(cellUtf8(column, row));
}

void TextCellModel::setCell(int column, int row, QStringView text) {
    if (column < 0 || column >= int(columns_.size()) || row < 0 || row >= rows_)
        return;
    Column& c = columns_[size_t(column)];
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty()) {
        c.cells.set(size_t(row), {});
    } else {
        if (c.pool.size() + bytes.size() > qsizetype(maxBaseLength))
            compact(column); // replaced texts piled up over a long session
        c.cells.set(size_t(row), {quint32(c.pool.size()) | inPool, quint32(bytes.size())});
        c.pool.append(bytes);
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void TextCellModel::compact(int column) {
    QByteArray live;
    PackedRefs refs(static_cast<size_t>(rows_));
    for (int row = 0; row < rows_; ++row) {
        const QByteArrayView text = cellUtf8(column, row);
        refs.set(size_t(row), {quint32(live.size()), quint32(text.size())});
        live.append(text);
    }
    Column& c = columns_[size_t(column)];
    c.base = live;
    c.pool.clear();
    c.cells = std::move(refs);
}

void TextCellModel::setColumnCells(int column, const QByteArray& base, PackedRefs refs) {
    if (column < 0 || column >= int(columns_.size()))
        return;
    refs.resize(size_t(rows_));
    Column& c = columns_[size_t(column)];
    c.base = base;
    c.pool.clear();
    c.cells = std::move(refs);
    if (rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column));
}

void TextCellModel::resetRows(int rows, const QByteArray& base, std::vector<PackedRefs> columns) {
    beginResetModel();
    rows_ = std::max(rows, 0);
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        c.base = base;
        c.pool.clear();
        c.cells = i < columns.size() ? std::move(columns[i]) : PackedRefs(size_t(rows_));
        c.cells.resize(size_t(rows_));
    }
    endResetModel();
}

void TextCellModel::removeRow(int row) {
    if (row < 0 || row >= rows_)
        return;
    beginRemoveRows({}, row, row);
    for (Column& column : columns_)
        column.cells.erase(size_t(row));
    --rows_;
    endRemoveRows();
}

void TextCellModel::insertRow(int row) {
    if (row < 0 || row > rows_)
        return;
    beginInsertRows({}, row, row);
    for (Column& column : columns_)
        column.cells.insert(size_t(row), CellRef{});
    ++rows_;
    endInsertRows();
}

void TextCellModel::setHeader(int column, const QString& text) {
    if (column < 0 || column >= int(columns_.size()))
        return;
    columns_[size_t(column)].header = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant TextCellModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(columns_.size()))
        return {};
    return columns_[size_t(section)].header;
}

QVariant TextCellModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QByteArrayView text = cellUtf8(index.column(), index.row());
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(text.first(std::min(text.size(), maxShownBytes)))
            .left(maxShownLength);
    if (role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return QString::fromUtf8(text);
    return {};
}

bool TextCellModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags TextCellModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
