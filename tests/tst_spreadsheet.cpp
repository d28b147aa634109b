// "Export as CSV…" in both grids' menus: the catalogue and the day's list as spreadsheets
// read them.
#include "platform/CsvText.h"
#include "support/ShownWindow.h"
#include "support/UnwritableFolder.h"

#include <QTest>

namespace {} // namespace

class SpreadsheetTest : public QObject {
    Q_OBJECT

private slots:
    void csvNamesNeverRunAsFormulas();
    void csvFieldsQuotedWhereNeeded_data();
    void csvFieldsQuotedWhereNeeded();
    void dayListExportsAsCsv();
    void catalogueExportsWithDecimalPoints();
    void failedExportIsReportedAndKeepsTheEarlierFile();
};

// A name, or a number cell that holds no number, that a spreadsheet would read as a
// formula goes out as text; numbers, negative ones too, stay numbers.
void SpreadsheetTest::csvNamesNeverRunAsFormulas() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w({"=HYPERLINK(\"http://x\");52;;;;", "+1;-5;;;;", "-Lard;902;;;;",
                   "@SUM(A1);1;;;;", "Plain;=1+1;;;;"});
    w.exportCatalogue(w.path("foods.csv"));
    QStringList lines = QString::fromUtf8(readBytes(w.path("foods.csv"))).split("\r\n");
    lines = lines.mid(1, 5);
    lines.sort();
    QCOMPARE(lines, (QStringList{"\"'=HYPERLINK(\"\"http://x\"\")\",52,,,", "'+1,-5,,,",
                                 "'-Lard,902,,,", "'@SUM(A1),1,,,", "Plain,'=1+1,,,"}));
}

void SpreadsheetTest::csvFieldsQuotedWhereNeeded_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Apple" << QByteArray("Apple");
    QTest::newRow("empty") << "" << QByteArray("");
    QTest::newRow("comma") << "Fish, smoked" << QByteArray("\"Fish, smoked\"");
    QTest::newRow("semicolon") << "Fish; smoked" << QByteArray("\"Fish; smoked\"");
    QTest::newRow("quote") << "5\" pie" << QByteArray("\"5\"\" pie\"");
    QTest::newRow("line feed") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("blank at the end") << "Tea " << QByteArray("\"Tea \"");
    QTest::newRow("not ASCII") << "Šokoladas" << QString("Šokoladas").toUtf8();
}

// Each field between two plain ones, so that a separator or a record end it brings in
// shows.
void SpreadsheetTest::csvFieldsQuotedWhereNeeded() {
    QFETCH(QString, field);
    QFETCH(QByteArray, written);
    QCOMPARE(csvBytes({{"x", field, "y"}, {"z"}}), bom + "x," + written + ",y\r\nz\r\n");
}

// Names as the catalogue may hold them after editing in place: a semicolon and quotes.
void SpreadsheetTest::dayListExportsAsCsv() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w;
    w.form->ProductStringGrid->setCell(0, Bread, u"Rye; dark");
    w.form->ProductStringGrid->setCell(0, Cheese, u"Cheese \"Gouda\"");
    w.add(Cheese, "0", "200");
    w.add(Bread, "1", "250");
    w.exportDayList(w.path("day"));
    QCOMPARE(w.fx.dialogs.filters, QStringList{"CSV files (*.csv)|*.csv"});
    QCOMPARE(readBytes(w.path("day.csv")),
             bom + "Product,Weigth,kcal/100 g,\"Weight, g\",Final kcal,\"Protein, g\","
                   "\"Fat, g\",\"Carbohydrate, g\",Portion\r\n"
                   "\"Cheese \"\"Gouda\"\"\",200 g,400,200,800,50,64,4,\r\n"
                   "\"Rye; dark\",1 kg 250 g,250,1250,3125,112.5,40,612.5,\r\n");
    QVERIFY(w.fx.dialogs.errors.isEmpty());
    w.fx.dialogs.answers.enqueue(false);
    w.exportDayList(w.path("day"));
    QCOMPARE(w.fx.dialogs.questions,
             QStringList(w.path("day.csv") + " already exists.\nDo you want to replace it?"));
}

// Under a decimal comma the cells read "0,3"; the spreadsheet gets "0.3". A food loaded
// from a saved list that the catalogue lacks exports with empty nutrient cells.
void SpreadsheetTest::catalogueExportsWithDecimalPoints() {
    DefaultLocale commaLocale(german);
    ShownWindow w({"Apple;52;0,3;0,2;13,8;", "Oil;884;;100;;"}, 2);
    w.exportCatalogue(w.path("foods.csv"));
    QCOMPARE(QString::fromUtf8(readBytes(w.path("foods.csv"))),
             QString::fromUtf8(bom) +
                 "Продукт,kcal/100 g,\"Белки, г\",\"Жиры, г\",\"Углеводы, г\"\r\n"
                 "Apple,52,0.3,0.2,13.8\r\n"
                 "Oil,884,,100,\r\n");
    QCOMPARE(w.form->MenuItemExportCatalogueCsv->text(), QString("Экспорт в CSV…"));
    QCOMPARE(w.form->MenuItemExportDayListCsv->text(), QString("Экспорт в CSV…"));

    writeBytes(w.path("day.cal"), bom + "Apple;150 g;52;150;78;\r\nStew;1 kg 0 g;95,5;1000;955;");
    w.loadDayList(w.path("day.cal"));
    w.exportDayList(w.path("day.csv"));
    const QList<QByteArray> lines = readBytes(w.path("day.csv")).split('\n');
    QCOMPARE(lines.value(1), QByteArray("Apple,150 g,52,150,78,0.45,0.3,20.7,\r"));
    QCOMPARE(lines.value(2), QByteArray("Stew,1 kg 0 g,95.5,1000,955,,,,\r"));
}

void SpreadsheetTest::failedExportIsReportedAndKeepsTheEarlierFile() {
    ShownWindow w;
    w.add(Bread, "0", "100");
    QVERIFY(QDir().mkpath(w.path("locked")));
    const QByteArray earlier = "earlier";
    writeBytes(w.path("locked/day.csv"), earlier);
    {
        const UnwritableFolder readOnly(w.path("locked"));
        QFile::setPermissions(w.path("locked/day.csv"), QFile::ReadOwner | QFile::ReadOther);
        w.fx.dialogs.answers.enqueue(true);
        w.exportDayList(w.path("locked/day.csv"));
    }
    QCOMPARE(w.fx.dialogs.errors.size(), 1);
    QVERIFY(w.fx.dialogs.errors[0].startsWith("Unable to write to " + w.path("locked/day.csv")));
    QCOMPARE(readBytes(w.path("locked/day.csv")), earlier);
}

QTEST_MAIN(SpreadsheetTest)
#include "tst_spreadsheet.moc"
