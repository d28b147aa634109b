// The test doubles the other tests rely on: the scripted dialogs.

#include "support/ScriptedDialogs.h"

#include <QTest>

class SupportTest : public QObject {
    Q_OBJECT

private slots:
    void scriptedDialogs();
};

void SupportTest::scriptedDialogs() {
    ScriptedDialogs dialogs;
    dialogs.answers << true << false;
    dialogs.fileNames << "/tmp/a.cal"
                      << "/tmp/b.cal";

    QCOMPARE(dialogs.confirm("first?"), true);
    QCOMPARE(dialogs.openFileName("Lists (*.cal)|*.cal"), QStringLiteral("/tmp/a.cal"));
    QCOMPARE(dialogs.confirm("second?"), false);
    QCOMPARE(dialogs.saveFileName("Lists (*.cal)|*.cal"), QStringLiteral("/tmp/b.cal"));
    QVERIFY(dialogs.unexpected.isEmpty());

    // Nothing left: answered No and cancelled, and both noted.
    QCOMPARE(dialogs.confirm("third?"), false);
    QVERIFY(dialogs.openFileName("Text (*.txt)|*.txt").isEmpty());
    QCOMPARE(dialogs.unexpected.size(), 2);
    QVERIFY(dialogs.unexpected[0].contains("third?"));
    QVERIFY(dialogs.unexpected[1].contains("Text (*.txt)|*.txt"));

    QCOMPARE(dialogs.questions, (QStringList{"first?", "second?", "third?"}));
    QCOMPARE(dialogs.filters.size(), 3);

    dialogs.showMessage("saved");
    dialogs.showError("broken");
    QCOMPARE(dialogs.messages, QStringList{"saved"});
    QCOMPARE(dialogs.errors, QStringList{"broken"});
}

QTEST_MAIN(SupportTest)
#include "tst_support.moc"
