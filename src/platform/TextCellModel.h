#pragma once

#include "PackedRefs.h"
#include "TextRef.h"

#include <QAbstractTableModel>
#include <QString>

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
    // The cell's UTF-8 bytes, valid until the column changes.
    QByteArrayView cellUtf8(int column, int row) const;
    void setCell(int column, int row, QStringView text);

    // Replaces the cells of one column in one go (one change signal for the column);
    // refs has one entry per row and points into the UTF-8 base.
    void setColumnCells(int column, const QByteArray& base, PackedRefs refs);
    // Replaces every row: one reset. Each column's refs point into the UTF-8 base; a
    // column given has a ref for every row.
    void resetRows(int rows, const QByteArray& base, std::vector<PackedRefs> columns);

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
    struct Column {
        QString header;
        QByteArray base;
        QByteArray pool;
        PackedRefs cells;
    };
    // Top bit of a cell's start set: the text lies in the column's own pool.
    static constexpr quint32 inPool = 0x80000000u;

    void compact(int column);

    std::vector<Column> columns_;
    int rows_ = 0;
};
