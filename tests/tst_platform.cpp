#include <QTest>
class T : public QObject { Q_OBJECT private slots: void nothing() { QVERIFY(true); } };
QTEST_MAIN(T)
#include "tst_platform.moc"
