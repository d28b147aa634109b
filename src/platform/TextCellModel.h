#pragma once

#include "PackedRefs.h"
#include "TextLines.h"
#include "TextRef.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Grid cells kept as UTF-8 runs in a few large byte strings instead of one string (or
// item object) per cell, so that a catalogue of a million rows costs little more than
// its file. A column's cells point into a shared base (a loaded file, a filled column)
// or into the column's own pool of texts set one by one.
class TextCellModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellRef = TextRef;
    static constexpr quint32 maxBaseLength = maxTextRefBase;

    explicit TextCellModel(QObject* parent = nullptr);

    void setColumnCount(int count);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void setRowCount(int rows);

    QString cell(int column, int row) const;
    // The cell's UTF-8 bytes, valid until the column changes. Inline: saving a catalogue
    // reads five million of them.
    QByteArrayView cellUtf8(int column, int row) const {
        if (column < 0 || column >= int(columns_.size()) || row < 0 || row >= rows_)
            return {};
        const Column& c = columns_[size_t(column)];
        if (c.derived || lines_)
            return madeCell(column, row);
        const CellRef ref = c.cells.at(size_t(row));
        return QByteArrayView((ref.start & inPool) ? c.pool : c.base)
            .sliced(ref.start & ~inPool, ref.length);
    }
    void setCell(int column, int row, QStringView text);

    // Replaces the cells of one column in one go (one change signal for the column);
    // refs has one entry per row and points into the UTF-8 base.
    void setColumnCells(int column, const QByteArray& base, PackedRefs refs);
    // Replaces every row: one reset. Each column's refs point into the UTF-8 base; a
    // column given has a ref for every row.
    void resetRows(int rows, const QByteArray& base, std::vector<PackedRefs> columns);

    // Replaces every row (one reset) by lines of fields each ended by ";", as a product list
    // holds them: row i is line order[i] of the base (line i where no order is given), and
    // the first `fieldCount` columns take their cells from the lines, cut only as they are
    // asked for, so that a million lines show at once. The first change of a cell or of the
    // rows cuts them all.
    using SharedSpans = std::shared_ptr<const std::vector<TextLines::Span>>;
    using SharedOrder = std::shared_ptr<const std::vector<size_t>>;
    void resetLines(const QByteArray& base, SharedSpans lines, SharedOrder order, int fieldCount);
    bool holdsUncutLines() const { return lines_ != nullptr; }
    // Hands the columns of uncut lines their cells, cut elsewhere: one ref per row into the
    // base for each of those columns, holding what the lines hold, so no signal is due.
    void takeCutColumns(const QByteArray& base, std::vector<PackedRefs> columns);

    // Makes a column's cells from another column's, as they are asked for: each text of
    // the source gets its cell from `derive` once. The column keeps no cells of its own
    // from then on (setting one does nothing); deriving it again (by other rules) shows
    // the new cells.
    using Derive = std::function<QByteArray(QByteArrayView source)>;
    void deriveColumn(int column, int sourceColumn, Derive derive);

    // Removes a row, the rows below moving up by one.
    void removeRow(int row);
    // Inserts an empty row before `row` (at the end for rowCount()), the rows from it
    // moving down by one.
    void insertRow(int row);

    void setHeader(int column, const QString& text);
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Derived;
    struct Column {
        Column();
        ~Column();
        Column(Column&&) noexcept;
        Column& operator=(Column&&) noexcept;
        QString header;
        QByteArray base;
        QByteArray pool;
        PackedRefs cells;
        std::unique_ptr<Derived> derived;
    };
    struct Lines {
        QByteArray base;
        SharedSpans spans;
        SharedOrder order; // none: the spans' own
        int fieldCount = 0;
        TextLines::Span of(int row) const {
            return (*spans)[order ? (*order)[size_t(row)] : size_t(row)];
        }
    };
    // Top bit of a cell's start set: the text lies in the column's own pool.
    static constexpr quint32 inPool = 0x80000000u;

    void compact(int column);
    QByteArrayView madeCell(int column, int row) const;
    QByteArrayView lineField(int field, int row) const;
    QByteArrayView derivedCell(const Derived& derived, int row) const;
    void cutLines();
    void emitDerivedFrom(int column, int row);

    std::vector<Column> columns_;
    std::unique_ptr<Lines> lines_; // uncut lines behind the first columns
    int rows_ = 0;
};
