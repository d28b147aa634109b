// The small widgets the window is built from.

#include "platform/Widgets.h"

#include <QImage>
#include <QTest>

// Checks, once per data row, that a box reports and paints the last colour it was given.
class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void colorBox_data();
    void colorBox();
};

void WidgetsTest::colorBox_data() {
    QTest::addColumn<uint>("argb");
    QTest::newRow("green") << uint(0xFF008000);
    QTest::newRow("red") << uint(0xFFFF0000);
    QTest::newRow("grey") << uint(0xFF808080);
}

void WidgetsTest::colorBox() {
    QFETCH(uint, argb);
    ColorBox box;
    box.resize(20, 20);
    // Blue matches no row, so a box that kept its first colour would fail.
    box.setColor(0xFF0000FF);
    box.setColor(argb);
    QCOMPARE(box.color(), QRgb(argb));
    const QImage image = box.grab().toImage();
    QCOMPARE(image.pixelColor(10, 10), QColor::fromRgba(argb));
    // The corner catches a border or margin that the centre pixel misses.
    QCOMPARE(image.pixelColor(0, 0), QColor::fromRgba(argb));
}

QTEST_MAIN(WidgetsTest)
#include "tst_widgets.moc"
