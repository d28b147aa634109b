#pragma once

#include "TextCellModel.h"

#include <QHash>
#include <QTableView>

#include <functional>

// A read-only table of text cells addressed as (column, row), like a spreadsheet:
// rows are data, there is no row header, and the selected row is drawn on yellow.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    TextCellModel& cells() { return model_; }
    const TextCellModel& cells() const { return model_; }
    QString cell(int column, int row) const { return model_.cell(column, row); }
    void setCell(int column, int row, QStringView text) { model_.setCell(column, row, text); }

    int rowCount() const { return model_.rowCount(); }
    void setRowCount(int rows) { model_.setRowCount(rows); }
    void setColumnCount(int columns);

    // -1 when no row is selected.
    int selectedRow() const;
    // Selects the row (or none for -1) and scrolls it into view.
    void setSelectedRow(int row);

    void setColumnVisible(int column, bool visible) { setColumnHidden(column, !visible); }
    bool isColumnVisible(int column) const { return !isColumnHidden(column); }
    void setHeader(int column, const QString& text) { model_.setHeader(column, text); }

    // Widens each visible column whose header text would be cut off. A column widened so
    // before, and left at that width since, starts again from its width before then, so
    // that a long header does not keep its column wide after it is replaced.
    void fitColumnsToHeaders();

    // Makes the in-place editor of each cell; none set: a plain line edit.
    using EditorFactory = std::function<QWidget*(QWidget* parent, int column)>;
    void setEditorFactory(EditorFactory factory) { editorFactory_ = std::move(factory); }
    const EditorFactory& editorFactory() const { return editorFactory_; }

    using QTableView::edit; // the public form: an edit opened by code
    void setReadOnly(bool readOnly);

signals:
    // A cell of row `row` becomes the selected cell, by the user or by code; the focus
    // arriving in the grid, which makes a cell current so that keys can move from it,
    // chooses nothing.
    void selectCell(int column, int row);
    // An in-place edit of the cell (column, row) has ended. An edit ended by a click
    // elsewhere ends after that click is handled: the click was made while editing.
    void editingDone(int column, int row);
    // The context menu is asked for: by the mouse over `cell` (invalid below the rows), or
    // from the keyboard for the selected row's current cell. globalPos is where to open it.
    void menuRequested(const QModelIndex& cell, QPoint globalPos);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

private:
    int firstVisibleColumn() const;
    void selectAt(const QModelIndex& cell);
    void showCell(const QModelIndex& cell);

    struct Widening {
        int from = 0;
        int to = -1; // none
    };

    TextCellModel model_;
    EditorFactory editorFactory_;
    QHash<int, Widening> widened_; // by column
    QPersistentModelIndex edited_; // the cell of the open editor
    bool arriving_ = false;        // the focus is coming in
};
