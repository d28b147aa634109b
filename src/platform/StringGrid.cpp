#include "StringGrid.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The selected row shows its texts on yellow in every visible column, in place of the
// style's own highlight.
class SelectedRowDelegate : public QStyledItemDelegate {
public:
    explicit SelectedRowDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_Selected;
        if (index.row() == grid_->selectedRow()) {
            painter->fillRect(option.rect, QColor(255, 255, 0));
            // Hover and focus tints of the style would hide the yellow.
            plain.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
            plain.palette.setColor(QPalette::Text, Qt::black);
        }
        QStyledItemDelegate::paint(painter, plain, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (const auto& factory = grid_->editorFactory())
            return factory(parent, index.column());
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    StringGrid* grid_;
};

constexpr int gridRowHeight = 21;

} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    setItemDelegate(new SelectedRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the grid, as it leaves any other control; the arrow keys move within it.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(gridRowHeight);
    verticalHeader()->setDefaultSectionSize(gridRowHeight);
    horizontalHeader()->setHighlightSections(false);
    // Neither header shows the selection (the row header is hidden, the column header does
    // not highlight), yet each would place the rows left and entered among a million
    // sections at every change of the current row: they follow a selection of their own,
    // which nothing sets.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        header->setSelectionModel(new QItemSelectionModel(&model_, header));
}

void StringGrid::setColumnCount(int columns) {
    model_.setColumnCount(columns);
}

int StringGrid::selectedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isRowSelected(current.row(), {}) ? current.row()
                                                                                   : -1;
}

void StringGrid::setSelectedRow(int row) {
    if (row < 0 || row >= rowCount()) {
        selectionModel()->clear();
        return;
    }
    const int column = currentIndex().isValid() && isColumnVisible(currentIndex().column())
                           ? currentIndex().column()
                           : firstVisibleColumn();
    const QModelIndex target = model_.index(row, column);
    // Quick search selects the row it found at every letter typed, mostly the row already
    // selected: selecting it again would change nothing.
    if (target == currentIndex() && selectedRow() == row)
        return showCell(target);
    // The whole viewport is repainted once the selected row has changed, so what the view
    // does meanwhile for the screen would be lost: scrolling what it shows along with the
    // rows, and asking for the cells left and entered to be repainted. The viewport takes
    // no such requests until the row is selected and scrolled to; with no in-place editor
    // in it, a scroll then moves nothing on screen.
    viewport()->setUpdatesEnabled(false);
    selectAt(target);
    showCell(target);
    viewport()->setUpdatesEnabled(true); // and repainted whole
}

// The view would scroll to the new row as it becomes current, even to a row wholly in view:
// showCell does that, only where needed.
void StringGrid::selectAt(const QModelIndex& cell) {
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    setAutoScroll(scrolls);
}

// A scroll that moves nothing still repaints the cell; a cell already wholly in view needs
// neither.
void StringGrid::showCell(const QModelIndex& cell) {
    if (!viewport()->rect().contains(visualRect(cell)))
        scrollTo(cell);
}

void StringGrid::fitColumnsToHeaders() {
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < model_.columnCount(); ++column) {
        if (const Widening before = widened_.take(column); columnWidth(column) == before.to)
            setColumnWidth(column, before.from);
        if (!isColumnVisible(column) || columnWidth(column) == 0)
            continue;
        const QString text = model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int needed = header->fontMetrics().horizontalAdvance(text) + 4 * margin;
        if (needed > columnWidth(column)) {
            widened_.insert(column, {columnWidth(column), needed});
            setColumnWidth(column, needed);
        }
    }
}

void StringGrid::setReadOnly(bool readOnly) {
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid() && !arriving_)
        emit selectCell(current.column(), current.row());
    viewport()->update();
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    arriving_ = true;
    QTableView::focusInEvent(event);
    arriving_ = false;
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && state() == EditingState)
        edited_ = index;
    return opened;
}

// A click elsewhere takes the focus from the editor, which closes it, before the press
// itself reaches the control clicked: the end of the edit is told once the press is
// handled, so that a row chosen by that click is chosen while the edit is under way.
void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QPersistentModelIndex edited =
        edited_.isValid() ? edited_ : QPersistentModelIndex(currentIndex());
    edited_ = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    const auto done = [this, edited] { emit editingDone(edited.column(), edited.row()); };
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        QMetaObject::invokeMethod(this, done, Qt::QueuedConnection);
    else
        done();
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse)
        return emit menuRequested(indexAt(event->pos()), event->globalPos());
    const QModelIndex cell = selectedRow() >= 0 ? currentIndex() : QModelIndex();
    const QPoint at = cell.isValid() ? visualRect(cell).center() : viewport()->rect().center();
    emit menuRequested(cell, viewport()->mapToGlobal(at));
}

// A change of the selection repaints the whole viewport, as a change of the current row
// does (the yellow row goes with both): that costs less than adding up the rows selected
// and deselected cell by cell into a region, and is never short of a cell.
QRegion StringGrid::visualRegionForSelection(const QItemSelection& selection) const {
    return selection.isEmpty() ? QRegion() : QRegion(viewport()->rect());
}

int StringGrid::firstVisibleColumn() const {
    for (int column = 0; column < model_.columnCount(); ++column)
        if (isColumnVisible(column))
            return column;
    return 0;
}
