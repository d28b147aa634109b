// Anchors: controls that keep their distances to the edges of their parent.

#include "platform/Anchors.h"

#include <QTest>
#include <QWidget>

class AnchorsTest : public QObject {
    Q_OBJECT

private slots:
    void anchors_data();
    void anchors();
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

QTEST_MAIN(AnchorsTest)
#include "tst_anchors.moc"
