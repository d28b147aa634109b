// Household portions beside the weight fields: the shipped ones of the chosen food in the
// language shown and the user's own, a portion chosen filling the grams, multiplied by the
// quantity and kept in the diary with the row, shown in the history and exported.
#include "support/KeptDays.h"
#include "support/ShownWindow.h"

#include "catalogue/Portions.h"
#include "diary/DiaryRules.h"
#include "diary/DiaryStore.h"
#include "platform/NameAndGramsDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Foods named as the shipped catalogues name them, so that their portions are offered.
const QStringList milkAndBread = {"Milk 3.25%;61;3.2;3.3;4.8;", "Bread;265;9;3.2;49;"};

// Chooses a food of the catalogue, as a click on its row does.
void chooseFood(ShownWindow& w, const QString& name) {
    w.form->ProductStringGrid->setSelectedRow(w.rowNamed(name));
}

QStringList itemsOf(const QComboBox* chooser) {
    QStringList items;
    for (int item = 0; item < chooser->count(); ++item)
        items.append(chooser->itemText(item));
    return items;
}

// Chooses an item with the keyboard, as a user does on the closed chooser.
void chooseWithKeys(QComboBox* chooser, int item) {
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Home);
    for (int k = 0; k < item; ++k)
        QTest::keyClick(chooser, Qt::Key_Down);
}

DiaryStore::Row keptRow(const ShownWindow& w, int row) {
    DiaryStore store;
    store.open(w.fx.diaryPath());
    const std::vector<DiaryStore::Row> rows = store.rowsOf(w.fx.today, 1);
    return size_t(row) < rows.size() ? rows[size_t(row)] : DiaryStore::Row{};
}

// The portion dialog, its fields typed and saved.
void addOwnPortion(ShownWindow& w, const QString& name, const QString& grams) {
    w.useMenu(w.form->ProductStringGrid, w.form->PopupMenuProductStringGrid,
              w.form->MenuItemAddPortion);
    auto* dialog = w.form->findChild<NameAndGramsDialog*>("PortionDialog");
    if (!dialog)
        return qWarning("no portion dialog");
    typeInto(dialog->findChild<QLineEdit*>("PortionNameEdit"), name);
    typeInto(dialog->findChild<QLineEdit*>("PortionGramsEdit"), grams);
    QTest::mouseClick(dialog->findChild<QPushButton*>("PortionSaveButton"), Qt::LeftButton);
}

} // namespace

class PortionsTest : public QObject {
    Q_OBJECT

private slots:
    void aChosenFoodOffersItsPortions_data();
    void aChosenFoodOffersItsPortions();
    void aPortionTimesTheQuantityIsKeptWithTheRow();
    void weightTypedAfterThePortionIsNoPortion();
    void ownPortionsAreAddedKeptAndDeleted();
    void anOwnPortionMustBeNamedAndWeighed_data();
    void anOwnPortionMustBeNamedAndWeighed();
    void portionFilesAreRead();
};

void PortionsTest::aChosenFoodOffersItsPortions_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("food");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("English") << 1 << "Milk 3.25%;61;3.2;3.3;4.8;"
                             << QStringList{"1 cup (244 g)", "1 tbsp (15 g)", "1 fl oz (30 g)",
                                            "1 quart (976 g)", "100 g"};
    QTest::newRow("Russian") << 2 << "Молоко 3,25%;61;3.2;3.3;4.8;"
                             << QStringList{"1 стакан (244 г)", "1 ст. л. (15 г)",
                                            "1 жидк. унц. (30 г)", "1 кварта (946 мл) (976 г)",
                                            "100 г"};
    QTest::newRow("Lithuanian") << 3 << "Pienas, 3,25 % riebumo;61;3.2;3.3;4.8;"
                                << QStringList{"1 puodelis (244 g)", "1 valg. š. (15 g)",
                                               "1 skysč. unc. (30 g)", "1 kvorta (946 ml) (976 g)",
                                               "100 g"};
}

// Hidden until a food is chosen; then its portions in the language shown, and 100 g, with none
// chosen: the weight fields stay as choosing the food leaves them.
void PortionsTest::aChosenFoodOffersItsPortions() {
    QFETCH(int, language);
    QFETCH(QString, food);
    QFETCH(QStringList, items);
    ShownWindow w({food, "Bread;265;9;3.2;49;"}, language);
    QComboBox* chooser = w.form->PortionComboBox;
    QVERIFY(!chooser->isVisible());
    chooseFood(w, food.section(u';', 0, 0));
    QVERIFY(chooser->isVisible());
    QCOMPARE(itemsOf(chooser), items);
    QCOMPARE(chooser->currentIndex(), -1);
    QCOMPARE(w.form->ProductGEdit->text(), QString("0"));
    QVERIFY(!chooser->accessibleName().isEmpty());
    chooseFood(w, "Bread"); // no shipped food: grams alone
    QCOMPARE(itemsOf(chooser), QStringList(items.last()));
}

// "2 × 1 cup": the cup's grams in the field, the quantity multiplies them, and the row keeps
// the portion: the diary, the history and both exports show what was eaten.
void PortionsTest::aPortionTimesTheQuantityIsKeptWithTheRow() {
    ShownWindow w(milkAndBread);
    chooseFood(w, "Milk 3.25%");
    chooseWithKeys(w.form->PortionComboBox, 0);
    QCOMPARE(w.form->ProductKgEdit->text(), QString("0"));
    QCOMPARE(w.form->ProductGEdit->text(), QString("244"));
    QCOMPARE(w.form->focusWidget(), w.form->ProductGEdit);
    typeInto(w.form->QuantityEdit, "2");
    w.form->ProductGEdit->setFocus();
    QTest::keyClick(w.form->ProductGEdit, Qt::Key_Return); // Enter in the grams adds the row
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid),
             QStringList("Milk 3.25%|488 g|61|488|297.68"));
    QCOMPARE(w.form->PortionComboBox->currentIndex(), -1); // the fields begin again
    const DiaryStore::Row kept = keptRow(w, 0);
    QCOMPARE(kept.portionCount, std::optional<double>(2));
    QCOMPARE(kept.portion, QString("1 cup"));
    QCOMPARE(DiaryRules::weighedText(kept, 1), QString("2 × 1 cup, 488 g"));
    QCOMPARE(DiaryRules::weighedText(kept, 2), QString("2 × 1 cup, 488 г"));
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemDiary);
    const auto* history = w.form->findChild<QWidget*>("DiaryWindow");
    QVERIFY(history);
    const auto* dayRows = history->findChild<StringGrid*>("DiaryDayRows");
    QVERIFY(dayRows);
    QCOMPARE(dayRows->cell(1, 0), QString("2 × 1 cup, 488 g"));
    w.fx.dialogs.fileNames.enqueue(w.path("history.csv"));
    QTest::mouseClick(history->findChild<QPushButton*>("DiaryExportButton"), Qt::LeftButton);
    QVERIFY2(readBytes(w.path("history.csv")).contains(",\"2 × 1 cup, 488 g\"\r\n"),
             readBytes(w.path("history.csv")).constData());
    w.fx.dialogs.answers.enqueue(true);
    w.exportDayList(w.path("day.csv"));
    QVERIFY2(readBytes(w.path("day.csv")).contains(",\"2 × 1 cup, 488 g\"\r\n"),
             readBytes(w.path("day.csv")).constData());
    // A day put back by undo keeps its portions.
    chooseFood(w, "Bread");
    typeInto(w.form->ProductGEdit, "100");
    QTest::mouseClick(w.form->AddProductButton, Qt::LeftButton);
    w.form->MenuItemUndo->trigger();
    QCOMPARE(keptRow(w, 0).portion, QString("1 cup"));
}

void PortionsTest::weightTypedAfterThePortionIsNoPortion() {
    ShownWindow w(milkAndBread);
    chooseFood(w, "Milk 3.25%");
    chooseWithKeys(w.form->PortionComboBox, 1);
    QCOMPARE(w.form->ProductGEdit->text(), QString("15"));
    typeInto(w.form->ProductGEdit, "20");
    QTest::mouseClick(w.form->AddProductButton, Qt::LeftButton);
    const DiaryStore::Row kept = keptRow(w, 0);
    QCOMPARE(kept.cells.value(3), QString("20"));
    QCOMPARE(kept.portionCount, std::optional<double>());
    QCOMPARE(DiaryRules::weighedText(kept, 1), QString("20 g"));
    // Another food chosen: the portion chosen before is no longer this food's.
    chooseWithKeys(w.form->PortionComboBox, 0);
    chooseFood(w, "Bread");
    typeInto(w.form->ProductGEdit, "244");
    QTest::mouseClick(w.form->AddProductButton, Qt::LeftButton);
    QCOMPARE(keptRow(w, 1).portionCount, std::optional<double>());
}

// A portion of the user's own is kept by the diary, offered with the shipped ones and chosen
// at once; it is there after a restart, and goes when deleted.
void PortionsTest::ownPortionsAreAddedKeptAndDeleted() {
    ShownWindow w(milkAndBread);
    chooseFood(w, "Bread");
    addOwnPortion(w, "my mug", "250");
    QCOMPARE(itemsOf(w.form->PortionComboBox), (QStringList{"my mug (250 g)", "100 g"}));
    QCOMPARE(w.form->PortionComboBox->currentIndex(), 0);
    QCOMPARE(w.form->ProductGEdit->text(), QString("250"));
    QTRY_VERIFY(!w.form->findChild<NameAndGramsDialog*>("PortionDialog"));
    w.fx.close();
    w.form = &w.fx.start();
    w.form->show();
    chooseFood(w, "Bread");
    QCOMPARE(itemsOf(w.form->PortionComboBox), (QStringList{"my mug (250 g)", "100 g"}));
    chooseFood(w, "Milk 3.25%"); // another food has its own portions
    QVERIFY(!itemsOf(w.form->PortionComboBox).contains("my mug (250 g)"));
    chooseFood(w, "Bread");
    w.fx.dialogs.choices.enqueue(0);
    w.useMenu(w.form->ProductStringGrid, w.form->PopupMenuProductStringGrid,
              w.form->MenuItemDeletePortion);
    QCOMPARE(w.fx.dialogs.questions.last(), QString("Which portion of Bread is to go?"));
    QCOMPARE(itemsOf(w.form->PortionComboBox), QStringList("100 g"));
    w.useMenu(w.form->ProductStringGrid, w.form->PopupMenuProductStringGrid,
              w.form->MenuItemDeletePortion);
    QCOMPARE(w.fx.dialogs.messages.last(), QString("Bread has no portion of your own."));
}

void PortionsTest::anOwnPortionMustBeNamedAndWeighed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("told");
    QTest::newRow("no name") << "  "
                             << "250"
                             << "Please name the portion.";
    QTest::newRow("no weight") << "cup"
                               << "0"
                               << "A portion weighs from 1 to 100000 g.";
    QTest::newRow("too heavy") << "tub"
                               << "100001"
                               << "A portion weighs from 1 to 100000 g.";
}

// Refused with the reason, the dialog left open to mend it, nothing kept.
void PortionsTest::anOwnPortionMustBeNamedAndWeighed() {
    QFETCH(QString, name);
    QFETCH(QString, grams);
    QFETCH(QString, told);
    ShownWindow w(milkAndBread);
    chooseFood(w, "Bread");
    addOwnPortion(w, name, grams);
    QCOMPARE(w.fx.dialogs.messages.value(0), told);
    QVERIFY(w.form->findChild<NameAndGramsDialog*>("PortionDialog"));
    QCOMPARE(itemsOf(w.form->PortionComboBox), QStringList("100 g"));
}

// A portions file as the catalogues ship it: a header, then a portion a line; a line that is
// no portion is left out. Grams are whole in the fields, halves to the even neighbour.
void PortionsTest::portionFilesAreRead() {
    const Portions::ByFood portions = Portions::parse("food\tamount\tmeasure\tgrams\n"
                                                      "Kefir\t1\tcup\t243\n"
                                                      "Kefir\t0.5\tcup\t121.5\n"
                                                      "\t1\tcup\t10\n"
                                                      "Kefir\t1\tdrop\t0\n"
                                                      "Kefir\t1\tcup\n"
                                                      "Pear\t1\tmedium\t178\n");
    QCOMPARE(portions.size(), 2);
    const std::vector<Portions::Portion>& kefir = portions["Kefir"];
    QCOMPARE(kefir.size(), size_t(2));
    QCOMPARE(kefir[1].measure, QString("0.5 cup"));
    QCOMPARE(Portions::wholeGrams(kefir[1]), 122.0);
    QCOMPARE(Portions::label(kefir[1], 1, NumberFormat()), QString("0.5 cup (122 g)"));
    QCOMPARE(Portions::eatenText(1, "1 medium", 178, 3, NumberFormat()),
             QString("1 medium, 178 g"));
    QCOMPARE(Portions::eatenText(1.5, "1 medium", 267, 2, NumberFormat()),
             QString("1.5 × 1 medium, 267 г"));
}

QTEST_MAIN(PortionsTest)
#include "tst_portions.moc"
