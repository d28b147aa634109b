/*
 * Repositions child widgets when their parent resizes. anchor() stores a rule for a control and
 * filters its parent's events; a resize then runs apply() on that parent's controls, which solves
 * each axis with place(). Results come from the stored design geometry, so a stretch clamped to
 * zero recovers when the parent grows.
 */
#include "Anchors.h"

#include <QEvent>

namespace {

// One axis: keeps the near distance, the far distance, or both (stretching).
void place(int& position, int& length, bool nearEdge, bool farEdge, int designPosition,
           int designLength, int designParent, int parent) {
    const int farDistance = designParent - designPosition - designLength;
    position = designPosition;
    length = designLength;
    // At position 70, length 20, parent 100 growing to 150, the far distance is 10: far alone
    // gives position 120, both edges give length 70.
    if (nearEdge && farEdge)
        length = std::max(0, parent - designPosition - farDistance);
    else if (farEdge)
        position = parent - farDistance - designLength;
}

} // namespace

void Anchors::anchor(QWidget* control, int edges) {
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    const QRect geometry = control->geometry();
    const QSize size = parent->contentsRect().size();
    rules_.insert(control, {edges, geometry, size, geometry, size});
    parent->installEventFilter(this);
    // eventFilter dereferences every key, so a destroyed control must leave the table.
    connect(control, &QObject::destroyed, this, [this, control] { rules_.remove(control); });
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (auto it = rules_.begin(); it != rules_.end(); ++it)
            if (it.key()->parent() == watched)
                apply(it.key(), it.value());
    }
    return QObject::eventFilter(watched, event);
}

void Anchors::apply(QWidget* control, Rule& rule) const {
    if (control->geometry() != rule.placed) {
        // Paired with the parent's size before this resize; its current size would skew the new
        // distances.
        rule.design = control->geometry();
        rule.parentSize = rule.placedParent;
    }
    const QSize parent = control->parentWidget()->contentsRect().size();
    int x, width, y, height;
    place(x, width, rule.edges & AnchorLeft, rule.edges & AnchorRight, rule.design.x(),
          rule.design.width(), rule.parentSize.width(), parent.width());
    place(y, height, rule.edges & AnchorTop, rule.edges & AnchorBottom, rule.design.y(),
          rule.design.height(), rule.parentSize.height(), parent.height());
    control->setGeometry(x, y, width, height);
    // Read back because size limits can alter the request, which would later pass for a move by
    // code.
    rule.placed = control->geometry();
    rule.placedParent = parent;
}
