/*
 * Serves a table of UTF-8 texts to Qt's views with little copying. A cell is a reference into its
 * column's shared base or into the column's pool of texts set since, or it is made from another
 * column's text by a rule. After resetLines the rows are whole lines, and a field is cut out when
 * it is read; cutLines turns the lines into references for each column. A method that changes rows
 * or stored cells in place must call cutLines first, while the reset methods replace everything
 * and need not.
 */
#include "TextCellModel.h"

#include "FieldLines.h"
#include "TextLines.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace {
// Painting a cell lays out all of its text; a stray megabyte-long cell must not stall
// the grid, so only its start is shown.
constexpr qsizetype maxShownLength = 1000;
// One UTF-16 unit takes at most 3 bytes of UTF-8, so 4000 bytes hold at least 1333 units. A
// character split at the byte limit thus lies beyond the 1000 units kept.
constexpr qsizetype maxShownBytes = 4 * maxShownLength;

} // namespace

// The rule of a derived column and the results it has given so far, keyed by source text and not
// by row. The rule must therefore depend on the text alone: rows with equal source texts share one
// result.
struct TextCellModel::Derived {
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    int source = 0;
    Derive derive;
    // Node-based: a made cell stays where it is while others are added, so the views
    // handed out stay valid until the rules change.
    mutable std::unordered_map<std::string, QByteArray, TextHash, std::equal_to<>> made;
};

// These are defined here because the header only declares Derived, and destroying or moving the
// pointer to it needs the complete type.
TextCellModel::Column::Column() = default;
TextCellModel::Column::~Column() = default;
TextCellModel::Column::Column(Column&&) noexcept = default;
TextCellModel::Column& TextCellModel::Column::operator=(Column&&) noexcept = default;

TextCellModel::TextCellModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextCellModel::setColumnCount(int count) {
    // The lines are cut for the old number of columns, so fields beyond it are dropped and added
    // columns start empty. To show all fields, set the column count before resetLines.
    cutLines();
    beginResetModel();
    columns_.resize(size_t(count));
    for (Column& column : columns_)
        if (!column.derived)
            column.cells.resize(size_t(rows_));
    endResetModel();
}

int TextCellModel::rowCount(const QModelIndex& parent) const {
    // Qt's rule for tables: a cell has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int TextCellModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

void TextCellModel::setRowCount(int rows) {
    rows = std::max(rows, 0);
    if (rows == rows_)
        return;
    cutLines();
    // Qt takes the first and last row inclusive: growing from 3 rows to 5 announces rows 3 to 4,
    // shrinking from 5 to 3 removes the same two.
    if (rows > rows_)
        beginInsertRows({}, rows_, rows - 1);
    else
        beginRemoveRows({}, rows, rows_ - 1);
    for (Column& column : columns_)
        if (!column.derived)
            column.cells.resize(size_t(rows));
    // Remembered before rows_ changes, since afterwards the two counts are equal and the matching
    // end call could not be chosen.
    const bool grew = rows > rows_;
    rows_ = rows;
    if (grew)
        endInsertRows();
    else
        endRemoveRows();
}

// A derived cell, or one of lines not yet cut.
QByteArrayView TextCellModel::madeCell(int column, int row) const {
    // The rule comes before the lines: a derived column hides the field of the same number.
    if (const Column& c = columns_[size_t(column)]; c.derived)
        return derivedCell(*c.derived, row);
    return column < lines_->fieldCount ? lineField(column, row) : QByteArrayView();
}

QByteArrayView TextCellModel::lineField(int field, int row) const {
    const TextLines::Span line = lines_->of(row);
    // The callback overwrites `found` at each call, so the last ref handed over stays; asking for
    // field + 1 fields makes that the wanted one. Nothing is kept, so each read cuts the line
    // again.
    TextRef found;
    FieldLines::cut(lines_->base, line.start, line.start + line.length, field + 1,
                    [&found](int, TextRef ref) { found = ref; });
    return QByteArrayView(lines_->base).sliced(found.start, found.length);
}

QByteArrayView TextCellModel::derivedCell(const Derived& derived, int row) const {
    const QByteArrayView source = cellUtf8(derived.source, row);
    const std::string_view key(source.data(), size_t(source.size()));
    // The rule runs only for a source text not met before: a thousand rows holding the same text
    // cost one call and 999 lookups. The key is copied when stored, because the view points into
    // the source cell's bytes.
    auto made = derived.made.find(key);
    if (made == derived.made.end())
        made = derived.made.emplace(std::string(key), derived.derive(source)).first;
    return made->second;
}

QString TextCellModel::cell(int column, int row) const {
    return TextLines::fromUtf8Text(cellUtf8(column, row));
}

void TextCellModel::setCell(int column, int row, QStringView text) {
    if (column < 0 || column >= int(columns_.size()) || row < 0 || row >= rows_)
        return;
    if (columns_[size_t(column)].derived)
        return;
    cutLines();
    Column& c = columns_[size_t(column)];
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty()) {
        // An emptied cell needs no bytes. Its former text stays in the pool, unreferenced, until
        // compact() runs.
        c.cells.set(size_t(row), {});
    } else {
        // This check must precede the new ref, as compact() empties the pool and so changes where
        // the text will start.
        if (c.pool.size() + bytes.size() > qsizetype(maxBaseLength))
            compact(column); // replaced texts piled up over a long session
        // The ref takes the pool's size before the append: with 10 bytes in the pool, "abc" gets
        // start 10 and length 3, and the pool grows to 13. The inPool bit marks the start as one
        // in the pool, not in the base.
        c.cells.set(size_t(row), {quint32(c.pool.size()) | inPool, quint32(bytes.size())});
        c.pool.append(bytes);
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
    emitDerivedFrom(column, row);
}

void TextCellModel::emitDerivedFrom(int column, int row) {
    // Derived cells are not stored, so a changed source needs no update here; the views only have
    // to be told to read them again.
    for (size_t other = 0; other < columns_.size(); ++other)
        if (columns_[other].derived && columns_[other].derived->source == column) {
            const QModelIndex changed = index(row, int(other));
            emit dataChanged(changed, changed);
        }
}

void TextCellModel::compact(int column) {
    // Gathers the texts still in use into a new base, leaving replaced ones behind. The column's
    // old base, pool and refs stay untouched until all rows are read, since cellUtf8 reads through
    // them; the new refs carry no inPool bit.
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
    if (column < 0 || column >= int(columns_.size()) || columns_[size_t(column)].derived)
        return;
    // Must come before the new refs go in: a later cut would overwrite them with the fields of the
    // lines.
    cutLines();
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
    // Dropped uncut, since every stored cell is replaced below. Derived columns keep their rules
    // and results, which hang on the source text and not on the row.
    lines_.reset();
    rows_ = std::max(rows, 0);
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        c.base = base;
        c.pool.clear();
        c.cells = i < columns.size() ? std::move(columns[i]) : PackedRefs();
        if (!c.derived)
            c.cells.resize(size_t(rows_));
    }
    endResetModel();
}

// The other columns get room for their cells only when the lines are cut: until then the
// rows cannot change, and their cells are empty or derived.
void TextCellModel::resetLines(const QByteArray& base, SharedSpans lines, SharedOrder order,
                               int fieldCount) {
    beginResetModel();
    // Counted before the next statement moves both pointers away. Without an order there is a row
    // for each line.
    rows_ = int(order ? order->size() : lines->size());
    lines_ = std::make_unique<Lines>(Lines{base, std::move(lines), std::move(order), fieldCount});
    for (Column& c : columns_) {
        c.base.clear();
        c.pool.clear();
        c.cells = PackedRefs();
    }
    endResetModel();
}

// The cells a change is about to touch get refs of their own; what shows stays the same.
void TextCellModel::cutLines() {
    if (!lines_)
        return;
    const int fields = std::min(lines_->fieldCount, int(columns_.size()));
    std::vector<PackedRefs> cut;
    std::vector<PackedRefs::LongLengths> longOnes(static_cast<size_t>(fields));
    for (int field = 0; field < fields; ++field)
        cut.emplace_back(size_t(rows_));
    // One pass over the lines fills all the columns. Rows go upwards, so the long lengths are
    // noted in the row order that joinLong() needs.
    for (int row = 0; row < rows_; ++row) {
        const TextLines::Span line = lines_->of(row);
        FieldLines::cut(lines_->base, line.start, line.start + line.length, fields,
                        [&](int field, TextRef ref) {
                            cut[size_t(field)].fill(size_t(row), ref, longOnes[size_t(field)]);
                        });
    }
    for (int field = 0; field < fields; ++field)
        cut[size_t(field)].joinLong(longOnes[size_t(field)]);
    takeCutColumns(lines_->base, std::move(cut));
}

void TextCellModel::takeCutColumns(const QByteArray& base, std::vector<PackedRefs> columns) {
    // With no lines waiting, the columns handed in are ignored, so they cannot replace cells
    // changed since the lines were cut.
    if (!lines_)
        return;
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        if (i < columns.size()) {
            c.base = base;
            c.cells = std::move(columns[i]);
        }
        if (!c.derived)
            c.cells.resize(size_t(rows_));
    }
    // Kept for last: cutLines passes lines_->base as `base`, and that reference dies with lines_.
    lines_.reset();
}

void TextCellModel::deriveColumn(int column, int sourceColumn, Derive derive) {
    // A source that is itself derived is refused, so a rule can never lead back to its own column.
    // The lines need no cutting here, as madeCell looks for a rule first.
    if (column < 0 || column >= int(columns_.size()) || sourceColumn < 0 ||
        sourceColumn >= int(columns_.size()) || sourceColumn == column ||
        columns_[size_t(sourceColumn)].derived)
        return;
    Column& c = columns_[size_t(column)];
    c.derived = std::make_unique<Derived>(Derived{sourceColumn, std::move(derive), {}});
    c.base.clear();
    c.pool.clear();
    c.cells = PackedRefs();
    if (rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column));
}

void TextCellModel::removeRow(int row) {
    if (row < 0 || row >= rows_)
        return;
    cutLines();
    beginRemoveRows({}, row, row);
    for (Column& column : columns_)
        if (!column.derived)
            column.cells.erase(size_t(row));
    --rows_;
    endRemoveRows();
}

void TextCellModel::insertRow(int row) {
    // A row equal to rows_ is allowed and appends.
    if (row < 0 || row > rows_)
        return;
    cutLines();
    beginInsertRows({}, row, row);
    for (Column& column : columns_)
        if (!column.derived)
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
        return TextLines::fromUtf8Text(text.first(std::min(text.size(), maxShownBytes)))
            .left(maxShownLength);
    // Editors and screen readers get the whole text; an edit begun from the shortened one would
    // lose the rest on saving.
    if (role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return TextLines::fromUtf8Text(text);
    return {};
}

bool TextCellModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // setCell tells the views of the change itself, so no signal is sent here.
    setCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags TextCellModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Whether an editor opens is up to the view's edit triggers, which StringGrid::setReadOnly
    // switches.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
