/*
 * Paints small controls from their current state and sets captions by object type. A Switch keeps
 * no state of its own: QAbstractButton toggles the checked flag and painting reads it. A ColorBox
 * holds its colour and state text apart, so a caller changing the meaning must set both. A BusyBar
 * measures its label once, when built.
 */
#include "Widgets.h"

#include "Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 3, -2, -3);
    const qreal radius = track.height() / 2;
    const QPalette& colors = palette();
    painter.setPen(hasFocus() ? QPen(colors.color(QPalette::Highlight), 1.5) : Qt::NoPen);
    painter.setBrush(isChecked() ? colors.color(QPalette::Highlight) : QColor(0xB0, 0xB0, 0xB0));
    painter.drawRoundedRect(track, radius, radius);
    // At the 44 by 22 size hint the track is 40 by 16 and the knob 12 wide, its left edge at 4
    // when off and 28 when on.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

ColorBox::ColorBox(QWidget* parent) : QWidget(parent) {
    installAccessibleInterfaces();
}

void ColorBox::setStateText(const QString& text) {
    if (text == stateText_)
        return;
    stateText_ = text;
    // Sent after stateText_ is set, so a listener that asks back gets the new text.
    QAccessibleValueChangeEvent changed(this, text);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

void ColorBox::setColor(QRgb argb) {
    color_ = argb;
    update();
}

void ColorBox::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor::fromRgba(color_));
}

BusyBar::BusyBar(QLabel* line) : QProgressBar(line) {
    constexpr int gap = 12;
    constexpr int thickness = 12;
    // Equal ends make QProgressBar show its moving busy state.
    setRange(0, 0);
    setTextVisible(false);
    setAccessibleName(line->text());
    const QRect room = line->contentsRect();
    const int left = room.left() + line->fontMetrics().horizontalAdvance(line->text()) + gap;
    const int height = std::min(thickness, room.height());
    // QRect::right() is the last pixel inside, hence the + 1: with room from 0 to 299 and text 100
    // wide, the bar starts at 112 and is 188 wide.
    setGeometry(left, room.top() + (room.height() - height) / 2, room.right() + 1 - left, height);
    // A child added to a parent already on screen stays hidden until shown.
    show();
}

void setCaption(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
}
