#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

// A text shown for reading rather than naming a field: the big result lines of the
// window. Unlike labels, these keep their own font size. They show food names and texts
// read from files, so they never read their text as markup: a name that looks like HTML
// shows as typed, and loads no image or link.
class TextBlock : public QLabel {
    Q_OBJECT
public:
    explicit TextBlock(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
};

// An on/off switch drawn as a sliding knob.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A box filled with one colour (transparent until one is set), whose meaning screen readers
// read as its state text.
class ColorBox : public QWidget {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);
    QRgb color() const { return color_; }
    void setColor(QRgb argb);
    const QString& stateText() const { return stateText_; }
    // Screen readers are told of a change.
    void setStateText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb color_ = 0;
    QString stateText_;
};

// A bar that moves for as long as it shows, for work whose length cannot be told. It
// sits in a line of text, after the text, and is read out as that text.
class BusyBar : public QProgressBar {
    Q_OBJECT
public:
    explicit BusyBar(QLabel* line);
};

// Sets the caption of a label, button, group box or menu action; other objects have none.
void setCaption(QObject* control, const QString& text);
