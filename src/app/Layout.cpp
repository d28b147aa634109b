// The window's layout as its size changes, the content moved above an on-screen keyboard,
// and the two floating panels dragged with the mouse.
#include "form/Brindavo_main_unit.h"

#include "LayoutRules.h"
#include "platform/MouseMoves.h"

#include <QApplication>
#include <QInputMethod>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>

#include <utility>

namespace {

// The smallest content that shows every control whole: the design's width, and its
// height of 700 less what the catalogue grid can give up of its 265 while keeping its
// header and three rows. The window is never smaller; on a screen that is, the content
// scrolls.
constexpr QSize smallestContent(671, 700 - (265 - 85));

} // namespace

// A window already up for a long first load stays where it is.
void TBrindavoMainForm::setUpLayout() {
    if (!isVisible())
        placeWindow();
    QInputMethod* keyboard = QGuiApplication::inputMethod();
    connect(keyboard, &QInputMethod::visibleChanged, this,
            guarded(&TBrindavoMainForm::keyboardChanged));
    connect(keyboard, &QInputMethod::keyboardRectangleChanged, this, [this, keyboard] {
        if (keyboard->isVisible())
            runGuarded([this] { keyboardChanged(); });
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            runGuarded([this] { FormFocusChanged(); });
    });
    MouseMoves::hook(CalculateBMRPanel, [this](Qt::MouseButtons buttons, QPointF at) {
        runGuarded([&] { CalculateBMRPanelMouseMove(buttons, float(at.x()), float(at.y())); });
    });
    MouseMoves::hook(AddNewProductPanel, [this](Qt::MouseButtons buttons, QPointF at) {
        runGuarded([&] { AddNewProductPanelMouseMove(buttons, float(at.x()), float(at.y())); });
    });
}

void TBrindavoMainForm::placeWindow() {
    setMinimumSize(smallestContent);
    move(LayoutRules::centredOn(screen()->availableGeometry(), size()));
}

// The stretching controls follow the window's client size: the window manager's frame
// lies outside it, differs from theme to theme and is known only some time after the
// window appears, so widths taken from it would change with the desktop. The client
// size leaves every stretched control 20 short of the right edge on every desktop. The
// scroll box itself fills the client area through the form's layout.
void TBrindavoMainForm::FormResize() {
    const QSize window = size();
    CalculateBMRPanel->setGeometry(0, 0, window.width(), window.height());
    for (QWidget* control : std::initializer_list<QWidget*>{
             ProductStringGrid, SelectedProductstListStringGrid, AboutMemo})
        control->resize(LayoutRules::stretchedWidth(window.width(), control->x()),
                        control->height());
    AboutMemo->resize(AboutMemo->width(),
                      LayoutRules::stretchedHeight(scrollBoxHeight(), AboutMemo->y()));
    // A window made smaller must not leave the new-product panel out of reach.
    AddNewProductPanel->move(
        LayoutRules::keptInWindow(AddNewProductPanel->pos(), AddNewProductPanel->size(), window));
    realignScrollContent();
}

// Qt gives the keyboard's rectangle in the window's coordinates; the handlers take it on
// the screen.
void TBrindavoMainForm::keyboardChanged() {
    const QInputMethod* keyboard = QGuiApplication::inputMethod();
    const QRect bounds =
        keyboard->keyboardRectangle().toAlignedRect().translated(mapToGlobal(QPoint(0, 0)));
    if (keyboard->isVisible())
        FormVirtualKeyboardShown(true, bounds);
    else
        FormVirtualKeyboardHidden(false, bounds);
}

void TBrindavoMainForm::FormVirtualKeyboardShown(bool /*keyboardVisible*/, const QRect& bounds) {
    VirtualKeyboardBounds =
        QRectF(QPointF(bounds.x(), bounds.y()),
               QPointF(bounds.x() + bounds.width(), bounds.y() + bounds.height()));
    VirtualKeyboardBounds =
        LayoutRules::spanned(mapFromGlobal(VirtualKeyboardBounds.topLeft()),
                             mapFromGlobal(VirtualKeyboardBounds.bottomRight()));
    ScrollFocusedControlIntoView();
}

void TBrindavoMainForm::FormVirtualKeyboardHidden(bool /*keyboardVisible*/,
                                                  const QRect& /*bounds*/) {
    VirtualKeyboardBounds = QRectF();
    KeyboardOffsetActive = false;
    ResetScrollPosition();
}

// Only an on-screen keyboard moves the content: without one, a click into a field of a
// window scrolled by its user leaves the view where the user put it.
void TBrindavoMainForm::FormFocusChanged() {
    if (VirtualKeyboardBounds != QRectF() || KeyboardOffsetActive)
        ScrollFocusedControlIntoView();
}

void TBrindavoMainForm::ScrollFocusedControlIntoView() {
    KeyboardOffsetActive = false;
    if (const QWidget* focused = focusWidget()) {
        const QPoint scrolled(BrindavoScrollBox->horizontalScrollBar()->value(),
                              BrindavoScrollBox->verticalScrollBar()->value());
        const QRectF field =
            QRectF(focused->mapTo(this, QPoint(0, 0)), focused->size()).translated(scrolled);
        if (LayoutRules::keyboardHides(field, VirtualKeyboardBounds)) {
            KeyboardOffsetActive = true;
            realignScrollContent();
            QCoreApplication::processEvents();
            BrindavoScrollBox->verticalScrollBar()->setValue(
                qRound(field.bottom() - VirtualKeyboardBounds.top()));
        }
    }
    if (!KeyboardOffsetActive)
        ResetScrollPosition();
}

void TBrindavoMainForm::ResetScrollPosition() {
    BrindavoScrollBox->verticalScrollBar()->setValue(0);
    realignScrollContent();
}

void TBrindavoMainForm::ExtendScrollContent(QRectF& contentBounds) {
    if (KeyboardOffsetActive)
        contentBounds.setBottom(LayoutRules::extendedContentBottom(
            contentBounds.bottom(), VirtualKeyboardBounds.top(), height()));
}

// The content reaches as far right as its controls do, and is never smaller than the
// smallest that shows them whole. Room added below it for the keyboard lies in its bottom
// margin, so that the controls tied to the bottom edge stay where they are. While the
// content is moved above the keyboard, its scroll bar stays hidden, as scroll bars of
// touch screens do, so that it takes no width and brings no second bar across. The
// scroll range follows at once, so that code can scroll to the new extent.
void TBrindavoMainForm::realignScrollContent() {
    BrindavoScrollBox->setVerticalScrollBarPolicy(KeyboardOffsetActive ? Qt::ScrollBarAlwaysOff
                                                                       : Qt::ScrollBarAsNeeded);
    QRectF bounds(QPointF(0, 0), smallestContent);
    for (const QWidget* control : ScrollContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bounds.setRight(std::max(bounds.right(), qreal(control->x() + control->width())));
    QRectF extended = bounds;
    ExtendScrollContent(extended);
    const int visible = BrindavoScrollBox->viewport()->height();
    const int laidOut = std::max(visible, qCeil(bounds.bottom()));
    const int total = std::max(visible, qCeil(extended.bottom()));
    ScrollContent->setContentsMargins(0, 0, 0, total - laidOut);
    ScrollContent->setMinimumSize(qCeil(extended.right()), qCeil(extended.bottom()));
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(BrindavoScrollBox, &layoutRequest);
}

void TBrindavoMainForm::CalculateBMRPanelMouseMove(Qt::MouseButtons buttons, float X, float Y) {
    dragPanel(CalculateBMRPanel, buttons, X, Y);
}

void TBrindavoMainForm::AddNewProductPanelMouseMove(Qt::MouseButtons buttons, float X, float Y) {
    dragPanel(AddNewProductPanel, buttons, X, Y);
}

// X and Y are measured in the panel, which moves with the pointer: the grabbed point
// stays under it and the start point holds for the whole drag. One drag state serves
// both panels. A panel stops before less than 40 units of it, across or down, would be
// left in the window, so that it can be grabbed there and brought back.
void TBrindavoMainForm::dragPanel(QWidget* panel, Qt::MouseButtons buttons, float X, float Y) {
    if (!(buttons & Qt::LeftButton)) {
        PanelDragActive = false;
        return;
    }
    if (!PanelDragActive) {
        PanelDragActive = true;
        PanelDragStartX = X;
        PanelDragStartY = Y;
    }
    const QPointF moved = panel->pos() + QPointF(X - PanelDragStartX, Y - PanelDragStartY);
    panel->move(LayoutRules::keptInWindow(moved, panel->size(), size()));
}

// The window grows by the panel's height, as far as the screen has room, and gives back
// what it took, so that the scroll box keeps its size and nothing inside it moves. Where
// the screen is too low, the scroll box gives up the rest and its content scrolls; a
// maximised window has no height to grow by.
void TBrindavoMainForm::showDayNutrientsPanel(bool shown) {
    if (DayNutrientsPanel->isHidden() != shown)
        return;
    DayNutrientsPanel->setVisible(shown);
    showDayNutrients();
    const int before = height();
    if (isMaximized() || isFullScreen())
        DayNutrientsHeightAdded = 0;
    else if (shown)
        growForDayNutrients();
    else
        resize(width(), height() - std::exchange(DayNutrientsHeightAdded, 0));
    if (height() == before)
        FormResize(); // the scroll box changed all the same
}

// The window grows by the day's nutrients' panel as far as the screen has room, moving up
// where needed; the rest comes out of the scroll box.
void TBrindavoMainForm::growForDayNutrients() {
    const QRect frame = frameGeometry();
    const QRect grown =
        LayoutRules::grownWithin(frame, DayNutrientsPanel->height(), screen()->availableGeometry());
    DayNutrientsHeightAdded = grown.height() - frame.height();
    move(grown.topLeft());
    resize(width(), height() + DayNutrientsHeightAdded);
}

// The height the scroll box has: the window's, less the nutrients' panel below it.
int TBrindavoMainForm::scrollBoxHeight() const {
    const bool below = DayNutrientsPanel && !DayNutrientsPanel->isHidden();
    return height() - (below ? DayNutrientsPanel->height() : 0);
}
