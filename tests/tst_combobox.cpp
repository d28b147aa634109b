// The combo box: a change of the selected item counts as a change, whether the user or code
// makes it; emptying or refilling the list does not.

#include "platform/ComboBox.h"

#include <QSignalSpy>
#include <QTest>

class ComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void comboBoxChanges();
};

void ComboBoxTest::comboBoxChanges() {
    ComboBox box;
    QSignalSpy changed(&box, &ComboBox::changed);

    box.setItems({"English", "Русский", "Lietuvių"});
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(changed.size(), 0);

    box.setCurrentIndex(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toInt(), 1);

    // Refilling a list that had a selection is not a change either.
    box.setItems({"Male", "Female"});
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(changed.size(), 1);

    box.setCurrentIndex(0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[1][0].toInt(), 0);
}

QTEST_MAIN(ComboBoxTest)
#include "tst_combobox.moc"
