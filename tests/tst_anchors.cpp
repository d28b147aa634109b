// Anchors: controls that keep their distances to the edges of their parent.

#include "platform/Anchors.h"

#include <QTest>
#include <QWidget>

class AnchorsTest : public QObject {
    Q_OBJECT

private slots:
    void anchors_data();
    void anchors();
    void anchorsFollowCodeChanges();
};

void AnchorsTest::anchors_data() {
    QTest::addColumn<int>("edges");
    QTest::addColumn<QSize>("finalSize");
    QTest::addColumn<QRect>("expected");

    // Designed at (10, 60, 50 x 20) in a 200 x 100 parent: 140 to the right edge, 20 to
    // the bottom.
    const QSize larger(300, 160);
    QTest::newRow("left top stays")
        << int(AnchorLeft | AnchorTop) << larger << QRect(10, 60, 50, 20);
    QTest::newRow("left bottom moves down")
        << int(AnchorLeft | AnchorBottom) << larger << QRect(10, 120, 50, 20);
    QTest::newRow("all four stretch") << int(AnchorLeft | AnchorTop | AnchorRight | AnchorBottom)
                                      << larger << QRect(10, 60, 150, 80);
    QTest::newRow("left right bottom")
        << int(AnchorLeft | AnchorRight | AnchorBottom) << larger << QRect(10, 120, 150, 20);
    QTest::newRow("right top moves right")
        << int(AnchorRight | AnchorTop) << larger << QRect(110, 60, 50, 20);
    QTest::newRow("left bottom, smaller")
        << int(AnchorLeft | AnchorBottom) << QSize(180, 90) << QRect(10, 50, 50, 20);
    QTest::newRow("left right, smaller")
        << int(AnchorLeft | AnchorRight | AnchorTop) << QSize(180, 90) << QRect(10, 60, 30, 20);
}

void AnchorsTest::anchors() {
    QFETCH(int, edges);
    QFETCH(QSize, finalSize);
    QFETCH(QRect, expected);

    QWidget window;
    window.resize(400, 300);
    auto* parent = new QWidget(&window);
    parent->setGeometry(0, 0, 200, 100);
    auto* control = new QWidget(parent);
    control->setGeometry(10, 60, 50, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Anchors anchors;
    anchors.anchor(control, edges);
    // Through a size in between: distances come from the design, not the last size.
    parent->resize(260, 140);
    parent->resize(finalSize);
    QCOMPARE(control->geometry(), expected);
}

// Code that resizes or moves an anchored control gives it a new design: the anchors keep
// its new height and take its distances anew.
void AnchorsTest::anchorsFollowCodeChanges() {
    QWidget window;
    window.resize(400, 300);
    auto* parent = new QWidget(&window);
    parent->setGeometry(0, 0, 200, 100);
    auto* bottom = new QWidget(parent);
    bottom->setGeometry(10, 60, 50, 25);
    auto* stretched = new QWidget(parent);
    stretched->setGeometry(10, 10, 180, 20);
    Anchors anchors;
    anchors.anchor(bottom, AnchorLeft | AnchorBottom);
    anchors.anchor(stretched, AnchorLeft | AnchorTop | AnchorRight);
    bottom->resize(50, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    parent->resize(260, 150);
    QCOMPARE(bottom->geometry(), QRect(10, 110, 50, 20));

    stretched->resize(100, 20);
    bottom->move(30, 100);
    parent->resize(300, 160);
    QCOMPARE(stretched->geometry(), QRect(10, 10, 140, 20));
    QCOMPARE(bottom->geometry(), QRect(30, 110, 50, 20));
    parent->resize(200, 100);
    QCOMPARE(stretched->geometry(), QRect(10, 10, 40, 20));
    QCOMPARE(bottom->geometry(), QRect(30, 50, 50, 20));
}

QTEST_MAIN(AnchorsTest)
#include "tst_anchors.moc"
