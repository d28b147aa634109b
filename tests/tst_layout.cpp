// The window's layout as its size changes, the content moved above an on-screen keyboard,
// the floating panels dragged with the mouse, and column headers that fit their texts.
#include "support/FormFixture.h"

#include "app/LayoutRules.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTest>

namespace {

// Tests that write this text start as a later run. Those that write no settings get the first run,
// where the personal-data panel is open.
const QByteArray laterRun = laterRunSettings;

QScrollBar* verticalBar(TBrindavoMainForm& form) {
    return form.BrindavoScrollBox->verticalScrollBar();
}

// The keyboard as the platform reports it: a rectangle on the screen.
QRect onScreen(TBrindavoMainForm& form, const QRect& inWindow) {
    // Only the origin moves. A negative width or height survives, which lets the keyboard rows
    // pass rectangles given from the bottom up or from right to left.
    return inWindow.translated(form.mapToGlobal(QPoint(0, 0)));
}

// The point taken is one past the control's last pixel row, so the result is a bottom edge: a
// control at 672 with height 25 gives 697 when nothing is scrolled. Scrolling is included, because
// the mapping goes through every parent up to the form.
int bottomInWindow(TBrindavoMainForm& form, QWidget* control) {
    return control->mapTo(&form, QPoint(0, control->height())).y();
}

// The keyboard tests depend on focus changes, and a widget only receives focus in an active
// window. Being exposed is not enough, so both states are awaited in this order.
void showAndActivate(TBrindavoMainForm& form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

QString headerText(StringGrid* grid, int column) {
    return grid->cells().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Whether the header shows its whole text, by the room the style gives the label.
bool headerFits(StringGrid* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    // The option is filled with the real column width and header height, and the style then says
    // which part of it is left for the label. Comparing the text with the bare column width would
    // ignore the margins the style keeps.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, grid->columnWidth(column), header->height());
    option.section = column;
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    const QString text = headerText(grid, column);
    // Eliding returns the text unchanged when it fits the width, so equality means that nothing
    // was cut.
    return header->fontMetrics().elidedText(text, Qt::ElideRight, label.width()) == text;
}

// Hidden columns are passed over, as their width says nothing about the text. An empty list means
// every visible header fits.
QStringList cutHeaders(StringGrid* grid) {
    QStringList cut;
    for (int column = 0; column < grid->cells().columnCount(); ++column)
        if (grid->isColumnVisible(column) && !headerFits(grid, column))
            cut << headerText(grid, column);
    return cut;
}

// Presses at `grab` (window coordinates), begins the drag one unit to the right, moves in
// steps to `drop` and releases there. QTest takes the point 0, 0 for the window's centre.
void dragWithMouse(QWindow* window, QPoint grab, QPoint drop) {
    QTest::mousePress(window, Qt::LeftButton, {}, grab);
    // The first move only starts the drag and leaves the panel in place, so the panel travels from
    // this point and not from the press. A drag from x = 100 to x = 50 therefore moves it by -51.
    const QPoint first = grab + QPoint(1, 0);
    // Step 0 is the move that starts the drag, and step 4 lands exactly on the drop point.
    // Multiplying before dividing keeps the rounding of the steps in between from adding up.
    for (int step = 0; step <= 4; ++step)
        QTest::mouseMove(window, first + (drop - first) * step / 4);
    QTest::mouseRelease(window, Qt::LeftButton, {}, drop);
}

} // namespace

// QTest runs the private slots in the order declared and feeds each one the rows of the slot with
// the same name and the ending _data. The tests of pure rules need no window; the others each
// build their own fixture, so no scroll position, drag or language carries over.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Pure rules
    void spannedRectangle_data();
    void spannedRectangle();
    void rectanglesMeet_data();
    void rectanglesMeet();
    void contentBelowKeyboard_data();
    void contentBelowKeyboard();
    void panelKeptInWindow_data();
    void panelKeptInWindow();
    void centredWindow_data();
    void centredWindow();
    void windowGrownWithinTheScreen_data();
    void windowGrownWithinTheScreen();

    // The window
    void windowOpensAtScreenCentre();
    void resizeStretchesGridsAboutAndPanel();
    void nothingCutOffAtAnySize_data();
    void nothingCutOffAtAnySize();

    // On-screen keyboard
    void keyboardMovesHiddenFieldAboveIt_data();
    void keyboardMovesHiddenFieldAboveIt();
    void fieldAboveKeyboardBringsContentBack();
    void hiddenKeyboardRestoresContent();
    void withoutKeyboardFocusLeavesScrolling();

    // Floating panels
    void panelFollowsTheMouse_data();
    void panelFollowsTheMouse();
    void panelDraggedOutComesBack();
    void oneDragStateForBothPanels();

    // Column headers
    void headersFitInEveryLanguage_data();
    void headersFitInEveryLanguage();
    void widthsStartFromDesignAtEachLanguage();
};

// The four rows name the same rectangle by each of its corners in turn. That is why there is no
// column for the result: the test holds one set of edges for them all.
void LayoutTest::spannedRectangle_data() {
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<QPointF>("opposite");
    QTest::newRow("top left first") << QPointF(10, 400) << QPointF(300, 700);
    QTest::newRow("bottom right first") << QPointF(300, 700) << QPointF(10, 400);
    QTest::newRow("bottom left first") << QPointF(10, 700) << QPointF(300, 400);
    QTest::newRow("top right first") << QPointF(300, 400) << QPointF(10, 700);
}

void LayoutTest::spannedRectangle() {
    QFETCH(QPointF, corner);
    QFETCH(QPointF, opposite);
    const QRectF spanned = LayoutRules::spanned(corner, opposite);
    QCOMPARE(spanned.left(), 10.0);
    QCOMPARE(spanned.top(), 400.0);
    QCOMPARE(spanned.right(), 300.0);
    QCOMPARE(spanned.bottom(), 700.0);
}

void LayoutTest::rectanglesMeet_data() {
    QTest::addColumn<QRectF>("field");
    QTest::addColumn<QRectF>("keyboard");
    QTest::addColumn<bool>("meet");
    QTest::addColumn<bool>("hides");
    // This keyboard covers 0 to 671 across and 400 to 700 down. The rows below sit on those edges
    // or one unit past them.
    const QRectF keyboard(0, 400, 671, 300);
    QTest::newRow("across the keyboard's top")
        << QRectF(8, 380, 100, 25) << keyboard << true << true;
    // The field ends at 375 + 25 = 400, exactly the keyboard's top. Touching edges count as
    // meeting, but a field that ends there is still fully visible and so is not hidden.
    QTest::newRow("bottom on the keyboard's top")
        << QRectF(8, 375, 100, 25) << keyboard << true << false;
    QTest::newRow("just above") << QRectF(8, 374, 100, 25) << keyboard << false << false;
    QTest::newRow("inside") << QRectF(8, 500, 100, 25) << keyboard << true << true;
    // Touching at the side, at x = 671, does count as hidden, because the field's bottom at 525
    // lies below the keyboard's top.
    QTest::newRow("left edge on its right edge")
        << QRectF(671, 500, 50, 25) << keyboard << true << true;
    QTest::newRow("right of it") << QRectF(672, 500, 50, 25) << keyboard << false << false;
    QTest::newRow("below it") << QRectF(8, 701, 100, 25) << keyboard << false << false;
    QTest::newRow("no keyboard, field away from the origin")
        << QRectF(8, 324, 361, 25) << QRectF() << false << false;
    // An empty rectangle is a point at 0, 0, and touching counts as meeting. A field at the origin
    // is thus reported as hidden even with no keyboard, while the row before it, starting at x =
    // 8, is not.
    QTest::newRow("no keyboard, field at the origin")
        << QRectF(0, 0, 100, 25) << QRectF() << true << true;
}

void LayoutTest::rectanglesMeet() {
    QFETCH(QRectF, field);
    QFETCH(QRectF, keyboard);
    QTEST(LayoutRules::meet(field, keyboard), "meet");
    // Swapping the arguments must not change the answer, so each row is checked both ways.
    QTEST(LayoutRules::meet(keyboard, field), "meet");
    QTEST(LayoutRules::keyboardHides(field, keyboard), "hides");
}

void LayoutTest::contentBelowKeyboard_data() {
    QTest::addColumn<qreal>("bottom");
    QTest::addColumn<qreal>("keyboardTop");
    QTest::addColumn<qreal>("extended");
    // 2 * 700 - 400 = 1000. The added 300 is the part of the window under the keyboard, just
    // enough to scroll the lowest content up to the keyboard's top.
    QTest::newRow("twice the client height less the keyboard's top") << 700.0 << 400.0 << 1000.0;
    QTest::newRow("content deeper already") << 1200.0 << 400.0 << 1200.0;
    // The formula alone would give 2 * 700 - 0 = 1400. With the keyboard's top at 0 no room is
    // left to show a field in, and the content keeps its depth.
    QTest::newRow("keyboard over the whole window") << 700.0 << 0.0 << 700.0;
}

void LayoutTest::contentBelowKeyboard() {
    QFETCH(qreal, bottom);
    QFETCH(qreal, keyboardTop);
    QTEST(LayoutRules::extendedContentBottom(bottom, keyboardTop, 700), "extended");
}

void LayoutTest::panelKeptInWindow_data() {
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QPoint>("kept");
    const QSize panel(609, 137);
    // In a window of 671 x 700.
    QTest::newRow("inside") << QPointF(30.4, 200) << panel << QPoint(30, 200);
    // The panel's right edge would be at 500 + 609 = 1109, far outside 671. Hanging out is allowed
    // as long as 40 units stay inside.
    QTest::newRow("partly out at the right") << QPointF(500, 200) << panel << QPoint(500, 200);
    // The limits on the right and bottom are the window's size less 40: 671 - 40 = 631 here, and
    // 700 - 40 = 660 for the row far down. On the left and top they are 40 less the panel's own
    // size, which gives negative positions.
    QTest::newRow("far right") << QPointF(900, 200) << panel << QPoint(631, 200);
    QTest::newRow("far left") << QPointF(-900, 200) << panel << QPoint(40 - 609, 200);
    QTest::newRow("far up") << QPointF(8, -500) << panel << QPoint(8, 40 - 137);
    QTest::newRow("far down") << QPointF(8, 5000) << panel << QPoint(8, 660);
    // A panel smaller than 40 units cannot leave 40 inside, so all of it is kept: the left stops
    // at 0 and the top at 700 - 20 = 680.
    QTest::newRow("small panel stays whole")
        << QPointF(-100, 900) << QSize(30, 20) << QPoint(0, 680);
}

void LayoutTest::panelKeptInWindow() {
    QFETCH(QPointF, position);
    QFETCH(QSize, panel);
    QTEST(LayoutRules::keptInWindow(position, panel, QSize(671, 700)), "kept");
}

void LayoutTest::centredWindow_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    // (1280 - 671) / 2 = 304.5 drops to 304, and (1024 - 700) / 2 = 162.
    QTest::newRow("fits") << QRect(0, 0, 1280, 1024) << QPoint(304, 162);
    // The centring is done within the screen's own area, and its corner is then added: (994 - 700)
    // / 2 = 147 below a top of 30.
    QTest::newRow("second screen, panel above")
        << QRect(1920, 30, 1280, 994) << QPoint(1920 + 304, 30 + 147);
    // Centring would give (600 - 700) / 2 = -50. The top is held at the screen's edge instead, and
    // the window runs out at the bottom.
    QTest::newRow("too tall") << QRect(0, 0, 1024, 600) << QPoint(176, 0);
}

void LayoutTest::centredWindow() {
    QFETCH(QRect, screen);
    QTEST(LayoutRules::centredOn(screen, QSize(671, 700)), "topLeft");
}

// The window's frame is not known before it shows, so the centre may be off by the
// frame's width: 2 on the offscreen platform.
void LayoutTest::windowGrownWithinTheScreen_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("grown");
    // Grown by 150 at most on the screen's free area: 1280 x 770 below a 30 high panel.
    QTest::newRow("room enough") << QRect(100, 50, 700, 500) << QRect(100, 50, 700, 650);
    // The free area ends at 30 + 770 = 800. The grown window would end at 200 + 650 = 850, so it
    // moves up by 50.
    QTest::newRow("moves up") << QRect(100, 200, 700, 500) << QRect(100, 150, 700, 650);
    // 730 + 150 = 880 is more than the 770 available, so the height stops at 770 and the top goes
    // to the area's own top, 30.
    QTest::newRow("grows what there is room for")
        << QRect(100, 65, 700, 730) << QRect(100, 30, 700, 770);
    QTest::newRow("no room") << QRect(100, 30, 700, 770) << QRect(100, 30, 700, 770);
    // A window already taller than the free area is neither shrunk nor moved.
    QTest::newRow("taller than the screen") << QRect(100, 30, 700, 900) << QRect(100, 30, 700, 900);
}

void LayoutTest::windowGrownWithinTheScreen() {
    QFETCH(QRect, frame);
    QTEST(LayoutRules::grownWithin(frame, 150, QRect(0, 30, 1280, 770)), "grown");
}

void LayoutTest::windowOpensAtScreenCentre() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    // Only a window that fits can be centred: the rule puts one that is too tall at the screen's
    // top, and the vertical check below would then fail.
    QVERIFY2(screen.height() >= frame.height(), "the window fits the screen");
    QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 2);
    QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 2);
}

void LayoutTest::resizeStretchesGridsAboutAndPanel() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start(); // first run: the personal-data panel is open
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Moving the panel first makes the geometry check below meaningful: the resize must bring it
    // back to 0, 0 as well as stretch it over the whole window.
    form.CalculateBMRPanel->move(50, 60); // dragged away
    form.resize(800, 600);
    QTRY_COMPARE(form.size(), QSize(800, 600));
    // Both grids and the about text keep 28 units of the width free: 800 - 28 = 772 here and 900 -
    // 28 = 872 further down.
    QCOMPARE(form.ProductStringGrid->width(), 772);
    QCOMPARE(form.SelectedProductstListStringGrid->width(), 772);
    QCOMPARE(form.AboutMemo->size(), QSize(772, 520));
    QCOMPARE(form.CalculateBMRPanel->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(form.BrindavoScrollBox->geometry(), form.rect());
    // The bottom rows keep to the bottom edge; the catalogue gives up height for them.
    QCOMPARE(form.ScrollContent->height(), 600);
    QCOMPARE(form.LanguageComboBox->pos(), QPoint(8, 572));
    // The catalogue takes up the whole change in height: 165 at 600, 265 at the starting 700 and
    // 465 at 900. The day's list keeps its 153 and only moves.
    QCOMPARE(form.ProductStringGrid->height(), 165);

    form.resize(900, 900);
    QTRY_COMPARE(form.size(), QSize(900, 900));
    QCOMPARE(form.ProductStringGrid->geometry(), QRect(8, 40, 872, 265 + 200));
    QCOMPARE(form.SelectedProductstListStringGrid->geometry(), QRect(8, 612, 872, 153));
    QCOMPARE(form.LanguageComboBox->pos(), QPoint(8, 872));
    QCOMPARE(form.AboutMemo->geometry(), QRect(8, 40, 872, 820));
    // The button and the new-product panel are not tied to the right or bottom edge, so growing
    // the window leaves them where they are.
    QCOMPARE(form.AboutButton->pos(), QPoint(528, 8));
    QCOMPARE(form.AddNewProductPanel->geometry(), QRect(8, 184, 609, 137));
}

void LayoutTest::nothingCutOffAtAnySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest") << QSize(0, 0);
    QTest::newRow("start") << QSize(671, 700);
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("wide and low") << QSize(1400, 500);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

// At every size the window allows, every control shows whole without a scroll bar, and
// the catalogue keeps at least three rows in view.
void LayoutTest::nothingCutOffAtAnySize() {
    QFETCH(QSize, size);
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.AboutButton->click();
    form.AddNewProductPanel->show();
    // A request below the minimum would never be reached and the wait after it would time out.
    // Taking the larger of each dimension turns the 0 x 0 row into the window's smallest size.
    const QSize allowed = size.expandedTo(form.minimumSize());
    form.resize(allowed);
    QTRY_COMPARE(form.size(), allowed);
    QCOMPARE(form.BrindavoScrollBox->geometry(), form.rect());
    QVERIFY(!form.BrindavoScrollBox->horizontalScrollBar()->isVisible());
    QVERIFY(!verticalBar(form)->isVisible());

    const QRect shown = form.BrindavoScrollBox->viewport()->rect();
    // Content exactly as large as the viewport means there is nothing to scroll to, which backs up
    // the two checks on the bars.
    QCOMPARE(form.ScrollContent->geometry(), shown);
    // Only direct children are taken, because a geometry is given in the coordinates of its own
    // parent. Controls nested deeper could not be compared with this rectangle.
    for (QWidget* control : form.ScrollContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(shown.contains(control->geometry()), qPrintable(control->objectName()));
    // The panels float over the scrolled content, so they are held against the form, and their
    // controls against the panel itself.
    for (QFrame* panel : {form.CalculateBMRPanel, form.AddNewProductPanel}) {
        QVERIFY2(form.rect().contains(panel->geometry()), qPrintable(panel->objectName()));
        for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(panel->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
    }
    // Three rows of 21 units each, 63 in all.
    QVERIFY(form.ProductStringGrid->viewport()->height() >= 3 * 21);
}

// All three rows describe the same area, 0 to 671 by 400 to 700. The negative sizes check that the
// form puts the corners in order before it uses them.
void LayoutTest::keyboardMovesHiddenFieldAboveIt_data() {
    QTest::addColumn<QRect>("keyboard");
    QTest::newRow("top down") << QRect(0, 400, 671, 300);
    QTest::newRow("bottom up") << QRect(0, 700, 671, -300);
    QTest::newRow("right to left") << QRect(671, 400, -671, 300);
}

// The language list lies at 672 to 697, under a keyboard from 400 down.
void LayoutTest::keyboardMovesHiddenFieldAboveIt() {
    QFETCH(QRect, keyboard);
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    showAndActivate(form);
    form.LanguageComboBox->setFocus();
    QCOMPARE(verticalBar(form)->value(), 0);

    // The field has focus before the keyboard appears, so it is the keyboard's handler that must
    // scroll here. The change of focus further down covers the other way in.
    form.FormVirtualKeyboardShown(true, onScreen(form, keyboard));
    QCOMPARE(fx.probe().keyboardBounds(), QRectF(0, 400, 671, 300));
    QVERIFY(fx.probe().keyboardOffsetActive());
    QCOMPARE(verticalBar(form)->value(), 697 - 400);
    QCOMPARE(bottomInWindow(form, form.LanguageComboBox), 400);
    // The content must be at least 1000 deep: in a viewport of 700 that allows a scroll of 300,
    // enough for the 297 needed.
    QVERIFY(form.ScrollContent->height() >= 2 * 700 - 400);

    // Into another field under the keyboard, higher up.
    form.MaintainYourWeightEdit->setFocus();
    // This field ends at 668 in the unscrolled content, so the view goes back from 297 to 268. The
    // offset is worked out from the content and not added to the scroll already there.
    QCOMPARE(verticalBar(form)->value(), 668 - 400);
    QCOMPARE(bottomInWindow(form, form.MaintainYourWeightEdit), 400);
}

void LayoutTest::fieldAboveKeyboardBringsContentBack() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    showAndActivate(form);
    form.FormVirtualKeyboardShown(true, onScreen(form, QRect(0, 400, 671, 300)));
    // Here the keyboard is up first and the focus comes second, so the scroll comes from the focus
    // change.
    form.LanguageComboBox->setFocus();
    QCOMPARE(verticalBar(form)->value(), 297);
    form.BrindavoScrollBox->horizontalScrollBar()->setValue(0);

    form.SearchEdit->setFocus(); // 324 to 349, above the keyboard once scrolled back
    QCOMPARE(verticalBar(form)->value(), 0);
    QVERIFY(!fx.probe().keyboardOffsetActive());
    QCOMPARE(bottomInWindow(form, form.SearchEdit), 349);
}

void LayoutTest::hiddenKeyboardRestoresContent() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    showAndActivate(form);
    form.LanguageComboBox->setFocus();
    form.FormVirtualKeyboardShown(true, onScreen(form, QRect(0, 400, 671, 300)));
    QCOMPARE(verticalBar(form)->value(), 297);

    form.FormVirtualKeyboardHidden(false, {});
    QCOMPARE(fx.probe().keyboardBounds(), QRectF());
    QVERIFY(!fx.probe().keyboardOffsetActive());
    QCOMPARE(verticalBar(form)->value(), 0);
    // The scroll position is back at once, but the content's height may only settle after further
    // events, hence the wait.
    QTRY_COMPARE(form.ScrollContent->height(), 700);
    QCOMPARE(verticalBar(form)->maximum(), 0);
    // Focus moves without a keyboard move nothing.
    form.SearchEdit->setFocus();
    form.LanguageComboBox->setFocus();
    QCOMPARE(verticalBar(form)->value(), 0);
}

// No keyboard shows: a click into a field of a window that its user scrolled (on a
// screen lower than the window's smallest size) leaves the view where the user put it.
void LayoutTest::withoutKeyboardFocusLeavesScrolling() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    // The form's own minimum would stop the resize to 400. Lifting it is what makes the content
    // taller than the view.
    form.setMinimumSize(1, 1);
    showAndActivate(form);
    form.resize(671, 400);
    // The range must exceed 100, or the value set next would be clamped to its end and the final
    // check would prove less.
    QTRY_VERIFY(verticalBar(form)->maximum() > 100);
    verticalBar(form)->setValue(100);
    form.TotalCaloriesEdit->setFocus();
    form.LanguageComboBox->setFocus();
    QCOMPARE(verticalBar(form)->value(), 100);
}

void LayoutTest::panelFollowsTheMouse_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QPoint>("grab"); // in the panel, on its own surface or on a label
    QTest::addColumn<QPoint>("by");
    QTest::newRow("personal data, on its surface")
        << "CalculateBMRPanel" << QPoint(300, 300) << QPoint(-120, 90);
    QTest::newRow("new product, on its surface")
        << "AddNewProductPanel" << QPoint(4, 60) << QPoint(150, 200);
    QTest::newRow("new product, on a label")
        << "AddNewProductPanel" << QPoint(20, 14) << QPoint(-4, -150);
}

// Through the window, as the pointer's events arrive: pressed, moved, released, moved on.
void LayoutTest::panelFollowsTheMouse() {
    QFETCH(QString, panel);
    QFETCH(QPoint, grab);
    QFETCH(QPoint, by);
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    showAndActivate(form);
    if (panel == "AddNewProductPanel") {
        // This panel is open on a first run and spans the window, so it could take the mouse
        // events meant for the other one.
        form.CalculateBMRPanel->hide();
        form.AddNewProductPanel->show();
    }
    auto* dragged = form.findChild<QFrame*>(panel);
    const QPoint start = dragged->pos();
    QWindow* window = form.windowHandle();

    const QPoint pressed = start + grab;
    QTest::mousePress(window, Qt::LeftButton, {}, pressed);
    const QPoint first = pressed + QPoint(2, 1); // the first move begins the drag
    QTest::mouseMove(window, first);
    QVERIFY(fx.probe().panelDragActive());
    // The first move only records the grabbed point, so the panel must not have moved yet.
    QCOMPARE(dragged->pos(), start);
    for (int step = 1; step <= 5; ++step) {
        const QPoint pointer = first + by * step / 5;
        QTest::mouseMove(window, pointer);
        // The point held under the pointer is the one of the first move, 2 right and 1 down from
        // the press.
        QCOMPARE(dragged->mapFrom(&form, pointer), first - start); // grabbed point under it
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, first + by);
    QVERIFY(!fx.probe().panelDragActive());
    // Once released, a further move of the pointer must leave the panel at its last place.
    QTest::mouseMove(window, first + by + QPoint(30, 20));
    QCOMPARE(dragged->pos(), start + by);
}

void LayoutTest::panelDraggedOutComesBack() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    showAndActivate(form);
    form.AddNewProductPanel->show();
    QWindow* window = form.windowHandle();
    QFrame* panel = form.AddNewProductPanel;

    // Grabbed at its top left corner and dropped at the window's bottom right one.
    dragWithMouse(window, QPoint(12, 188), QPoint(670, 699));
    // The first move grabs the panel at 5, 4, so the drop asks for 670 - 5 = 665 and 699 - 4 =
    // 695. Both are past the limits and are held at 631 and 660.
    QCOMPARE(panel->pos(), QPoint(671 - 40, 700 - 40));
    form.resize(671, 520); // a smaller window keeps a grab area of the panel inside
    QCOMPARE(panel->pos(), QPoint(671 - 40, 520 - 40));
    form.resize(671, 700);
    // Growing the window again is not relied on to move the panel; it is set here so that the next
    // drag starts from a known place.
    panel->move(671 - 40, 700 - 40);
    const QPoint strip = panel->pos() + QPoint(4, 20); // bare surface at the left edge
    dragWithMouse(window, strip, strip - QPoint(611, 300));
    // The extra 1 is the unit to the right that dragWithMouse uses to begin the drag. The panel
    // lands at 19, 360 and ends at 628, 497, whole inside the window.
    QCOMPARE(panel->pos(), QPoint(671 - 40 - 611 - 1, 700 - 40 - 300));
    QVERIFY(form.rect().contains(panel->geometry()));

    // Grabbed at its bottom right corner and dropped at the window's top left one.
    dragWithMouse(window, panel->mapTo(&form, QPoint(605, 133)), QPoint(1, 1));
    // The drop asks for 1 - 606 = -605 and 1 - 133 = -132, and the limits hold the panel at -569,
    // -97. The grabbed corner then lies at 36, 36 in the window.
    QCOMPARE(panel->pos(), QPoint(40 - 609, 40 - 137));
    // The 40 units left inside hold that corner's bare surface, to grab again.
    const QPoint corner = panel->mapTo(&form, QPoint(605, 133));
    QVERIFY(form.rect().contains(corner));
    QCOMPARE(form.childAt(corner), panel);
}

// A move without the left button over either panel ends the drag; until then a press on
// the other panel carries on the same drag.
void LayoutTest::oneDragStateForBothPanels() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    showAndActivate(form);
    form.AddNewProductPanel->show();
    const QPoint personal = form.CalculateBMRPanel->pos();
    const QPoint product = form.AddNewProductPanel->pos();

    // The handlers are called directly, with points in the panel's own coordinates. This first
    // call starts the drag at 10, 10.
    form.CalculateBMRPanelMouseMove(Qt::LeftButton, 10, 10);
    QVERIFY(fx.probe().panelDragActive());
    QCOMPARE(form.CalculateBMRPanel->pos(), personal);
    form.AddNewProductPanelMouseMove(Qt::LeftButton, 30, 25);
    // The grab point of the first panel still counts: 30 - 10 = 20 and 25 - 10 = 15.
    QCOMPARE(form.AddNewProductPanel->pos(), product + QPoint(20, 15));
    QCOMPARE(form.CalculateBMRPanel->pos(), personal);

    // Released over another control: the panels hear nothing of it.
    QTest::mouseRelease(form.SearchEdit, Qt::LeftButton);
    QVERIFY(fx.probe().panelDragActive());
    form.CalculateBMRPanelMouseMove(Qt::NoButton, 50, 50);
    QVERIFY(!fx.probe().panelDragActive());
    // With the old drag ended, this move starts a new one and so shifts nothing.
    form.CalculateBMRPanelMouseMove(Qt::LeftButton, 60, 60);
    QCOMPARE(form.CalculateBMRPanel->pos(), personal);
}

void LayoutTest::headersFitInEveryLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("fullDetails");
    for (const char* language : {"1", "2", "3"})
        for (bool full : {false, true})
            QTest::addRow("language %s, %s", language, full ? "full details" : "short")
                << QByteArray(language) << full;
}

void LayoutTest::headersFitInEveryLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(bool, fullDetails);
    FormFixture fx;
    // The key is added behind the later-run text, which therefore has to end with a complete line.
    fx.writeSettings(laterRun + "language=" + language + "\n");
    TBrindavoMainForm& form = fx.start();
    if (fullDetails)
        form.KgKcalSwitch->click();
    QCOMPARE(cutHeaders(form.ProductStringGrid), QStringList());
    QCOMPARE(cutHeaders(form.SelectedProductstListStringGrid), QStringList());
}

void LayoutTest::widthsStartFromDesignAtEachLanguage() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    form.KgKcalSwitch->click();
    StringGrid* day = form.SelectedProductstListStringGrid;
    StringGrid* catalogue = form.ProductStringGrid;
    QCOMPARE(day->columnWidth(4), 100);

    form.LanguageComboBox->setCurrentIndex(1); // "Всего килокалорий"
    QVERIFY(day->columnWidth(4) > 100);
    form.LanguageComboBox->setCurrentIndex(2); // "Angliavandeniai, g"
    QVERIFY(catalogue->columnWidth(4) > 100);
    // The wider column from the language before must not linger: each switch starts again from the
    // design width and widens only where the new text needs it.
    QCOMPARE(day->columnWidth(4), 100); // "Galutinės kcal"
    form.LanguageComboBox->setCurrentIndex(0);
    QCOMPARE(catalogue->columnWidth(4), 100);
    QCOMPARE(day->columnWidth(4), 100);

    // A width the user gave a column stays.
    form.LanguageComboBox->setCurrentIndex(1);
    // 160 differs from both the design width and the fitted one, so the switch back must recognise
    // it as the user's and leave it.
    day->setColumnWidth(4, 160);
    form.LanguageComboBox->setCurrentIndex(0);
    QCOMPARE(day->columnWidth(4), 160);
}

// The macro supplies main and creates the application that the widgets need. The include after it
// is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
