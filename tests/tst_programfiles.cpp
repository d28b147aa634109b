// The names of the settings file and the catalogues, made from the program's own path.

#include "app/ProgramFiles.h"

#include <QTest>

class ProgramFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with programFiles() by the _data suffix and runs that test once per row.
    void programFiles_data();
    void programFiles();
};

void ProgramFilesTest::programFiles_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("stem");

    QTest::newRow("extension") << "/opt/diet/meals.exe"
                               << "/opt/diet/meals";
    QTest::newRow("no extension") << "/opt/diet/brindavo"
                                  << "/opt/diet/brindavo";
    // The folder's dot must not count as an extension: a cut at the path's last dot would leave
    // "/opt/my".
    QTest::newRow("dot in a folder name") << "/opt/my.app/brindavo"
                                          << "/opt/my.app/brindavo";
    QTest::newRow("dot in folder and name") << "/opt/my.app/meals.exe"
                                            << "/opt/my.app/meals";
    // Just the last extension goes; a cut at the first dot would give "/opt/diet/meals".
    QTest::newRow("two dots in name") << "/opt/diet/meals.v2.exe"
                                      << "/opt/diet/meals.v2";
    // A bare name stays bare, with no "./" or folder put before it.
    QTest::newRow("no folder") << "meals.exe"
                               << "meals";
}

void ProgramFilesTest::programFiles() {
    QFETCH(QString, program);
    QFETCH(QString, stem);
    const ProgramFiles files = programFilesFor(program);
    QCOMPARE(files.settings, stem + ".ini");
    // The order counts too: the same three names at other indexes would fail.
    QCOMPARE(files.productLists[0], stem + "_en.txt");
    QCOMPARE(files.productLists[1], stem + "_ru.txt");
    QCOMPARE(files.productLists[2], stem + "_lt.txt");
}

QTEST_MAIN(ProgramFilesTest)
#include "tst_programfiles.moc"
