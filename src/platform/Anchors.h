#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>

enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// Keeps anchored controls at their distances to the chosen edges of their parent when
// the parent resizes: a control anchored left and right stretches with it, one anchored
// to the bottom only moves down with it. A control that code moves or resizes keeps its
// new place, and its distances are taken anew from there. The edges are those of the
// parent's contents rectangle: room a parent keeps in its margins is not its controls'.
class Anchors : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Records the control's present distances to its parent's edges.
    void anchor(QWidget* control, int edges);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Rule {
        int edges;
        QRect design;       // the control's geometry when anchored, or when code last placed it
        QSize parentSize;   // its parent's contents size then
        QRect placed;       // the geometry these anchors last gave it
        QSize placedParent; // its parent's size then
    };
    void apply(QWidget* control, Rule& rule) const;

    QHash<QWidget*, Rule> rules_;
};
