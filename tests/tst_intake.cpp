// The day's list of eaten foods and its totals.
#include "support/FormFixture.h"

#include "intake/IntakeRules.h"

#include <QTest>

namespace {

// Holds the counting of eaten foods to exact results on two levels: the rules alone, called with
// plain numbers, and the main form, worked through its fields and buttons. A form test builds a
// Day, which prepares settings and a catalogue, starts the form and fixes the daily need. It then
// enters foods and compares rows, the total with its indicators, messages or keyboard focus.
// Messages are collected by the fixture, so none has to be closed by hand. A Day is local to its
// test, so no list of foods carries over.
const QByteArray laterRun = laterRunSettings;

// One started form with its fixture. The pointer refers to the form that the fixture hands out, so
// it is of use only while this object lives.
struct Day {
    FormFixture fx;
    TBrindavoMainForm* form = nullptr;

    // A catalogue of the given foods ("name;kcal;;;;"), shown, with the need set.
    explicit Day(const QStringList& foods, double need = 2000) {
        // Settings and catalogue have to be in place before the form is started below, because the
        // tests count on finding the foods in its grid.
        fx.writeSettings(laterRun);
        fx.writeList(1, foods);
        form = &fx.start();
        // Assigned directly, so the percentages and sentences a test expects follow from the
        // number it passed and not from any body data.
        fx.probe().need() = need;
        form->show();
        // Without an active window QApplication::focusWidget() gives null, and the tests that
        // check focus would fail. A timeout only warns, because tests that do not look at focus
        // can still run.
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window not active");
    }

    // Enters one food as a user would. A food of -1 selects nothing. All three fields are filled
    // because a successful add puts them back to 0, 0 and 1.
    void add(int food, const QString& kg, const QString& g, const QString& quantity) {
        form->ProductStringGrid->setSelectedRow(food);
        typeInto(form->ProductKgEdit, kg);
        typeInto(form->ProductGEdit, g);
        typeInto(form->QuantityEdit, quantity);
        QTest::mouseClick(form->AddProductButton, Qt::LeftButton);
    }

    // The outputs in fixed order: total, percent, bar, colour, sentence. The colour is in
    // hexadecimal with its alpha in front, so opaque red reads ffff0000. Comparing them as one
    // list shows that they were updated together.
    QStringList displays() const {
        return {form->TotalCaloriesEdit->text(), form->TotalCaloriesPercentLabel->text(),
                QString::number(form->TotalCaloriesProgressBar->value()),
                QString::number(form->TotalCaloriesColorBox->color(), 16),
                form->OutputText->text()};
    }
};

} // namespace

// The data slots name their columns as text. QFETCH and QTEST look them up by that name at run
// time, so a column renamed in one place must be renamed in the other.
class IntakeTest : public QObject {
    Q_OBJECT

private slots:
    void weeklyChange_data();
    void weeklyChange();
    void indicator_data();
    void indicator();
    void weightText_data();
    void weightText();
    void addingOnTheForm_data();
    void addingOnTheForm();
    void addingResetsFieldsAndFocusesSearch();
    void typicalDay();
    void messagesWhenNothingToAdd_data();
    void messagesWhenNothingToAdd();
    void deleting();
    void deletingTheOnlyRow();
    void deleteWithoutSelectionOrRows();
    void clearingInEachLanguage_data();
    void clearingInEachLanguage();
    void unconvertibleCellsCountAsZero();
    void absurdQuantities();
    void needOfZero();
};

// One kilocalorie of difference counts as one gram per week: 2000 - 1300 gives 700 g. A total
// below the need is a loss, and one equal to it or above is a gain.
void IntakeTest::weeklyChange_data() {
    QTest::addColumn<double>("need");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("700 g") << 2000.0 << 1300.0 << 1 << "You will lose 700 g per week";
    // A gram part of zero is left out once there are kilograms. Where the whole difference is
    // zero, as two rows below, "0 g" is written.
    QTest::newRow("1 kg") << 2000.0 << 1000.0 << 1 << "You will lose 1 kg per week";
    QTest::newRow("1 kg 300 g") << 2000.0 << 700.0 << 1 << "You will lose 1 kg 300 g per week";
    QTest::newRow("exactly the need is a gain")
        << 2000.0 << 2000.0 << 1 << "You will gain 0 g per week";
    QTest::newRow("gain") << 2000.0 << 2600.0 << 1 << "You will gain 600 g per week";
    QTest::newRow("1881 - 104") << 1881.0 << 104.0 << 1 << "You will lose 1 kg 777 g per week";
    // 2000 - 1499.5 is 500.5. A half goes to the even neighbour, so 500 and not 501.
    QTest::newRow("half gram to even") << 2000.0 << 1499.5 << 1 << "You will lose 500 g per week";
    QTest::newRow("Russian") << 2000.0 << 700.0 << 2 << "Потеряешь 1 кг 300 г в неделю";
    QTest::newRow("Russian gain") << 2000.0 << 3000.0 << 2 << "Прибавишь 1 кг в неделю";
    QTest::newRow("Lithuanian") << 2000.0 << 1300.0 << 3 << "Tu prarasi 700 g per savaitę";
    QTest::newRow("Lithuanian gain")
        << 2000.0 << 4500.0 << 3 << "Tu priaugsi 2 kg 500 g per savaitę";
    // An infinite total has no kilograms and grams to split into, so a dash takes the place of the
    // number.
    QTest::newRow("total beyond the largest double")
        << 2000.0 << qInf() << 1 << "You will gain — kg per week";
}

void IntakeTest::weeklyChange() {
    QFETCH(double, need);
    QFETCH(double, total);
    QFETCH(int, language);
    // The result is dereferenced, which needs a language that has a sentence. The rows use 1 to 3.
    QTEST(*IntakeRules::weeklyChangeSentence(total, need, language, NumberFormat(QLocale::c())),
          "sentence");
    // Language 0 has no sentence, and the result must then be empty instead of falling back to
    // some language.
    QVERIFY(!IntakeRules::weeklyChangeSentence(total, need, 0, NumberFormat()));
}

// The colour follows the kilocalories left, not the percentage. With more than 1000 left it is
// red, above 500 and up to 1000 yellow, at 500 or fewer green, and red again once the need is
// reached. The percentages in the row names match these limits only because the need there is
// 2000.
void IntakeTest::indicator_data() {
    QTest::addColumn<double>("need");
    QTest::addColumn<double>("total");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<int>("bar");
    QTest::newRow("65 % yellow") << 2000.0 << 1300.0 << IntakeRules::yellow << "65 %" << 65;
    QTest::newRow("50 % is not below 50")
        << 2000.0 << 1000.0 << IntakeRules::yellow << "50 %" << 50;
    // 1000.1 kcal are left, just over the limit, so the colour is red although 49.995 % is shown
    // as 50 %.
    QTest::newRow("just under 50") << 2000.0 << 999.9 << IntakeRules::red << "50 %" << 50;
    QTest::newRow("35 % red") << 2000.0 << 700.0 << IntakeRules::red << "35 %" << 35;
    QTest::newRow("75 % green") << 2000.0 << 1500.0 << IntakeRules::green << "75 %" << 75;
    // 500.1 kcal are left, which is still yellow, while 74.995 % is already shown as 75 %.
    QTest::newRow("just under 75") << 2000.0 << 1499.9 << IntakeRules::yellow << "75 %" << 75;
    // 99.5 % rounds to the even 100 in text and bar, but 10 kcal are left, so the colour stays
    // green. Colour must not be decided from the rounded percentage.
    QTest::newRow("99 % green") << 2000.0 << 1990.0 << IntakeRules::green << "100 %" << 100;
    QTest::newRow("100 % red") << 2000.0 << 2000.0 << IntakeRules::red << "100 %" << 100;
    // The text goes on past 100 while the bar stops there.
    QTest::newRow("130 % full bar") << 2000.0 << 2600.0 << IntakeRules::red << "130 %" << 100;
    QTest::newRow("104 of 1881") << 1881.0 << 104.0 << IntakeRules::red << "6 %" << 6;
    QTest::newRow("nothing eaten") << 2000.0 << 0.0 << IntakeRules::red << "0 %" << 0;
    // Nothing is eaten, yet just 800 kcal are left, which falls in the yellow range. A rule by
    // percentage would give red.
    QTest::newRow("small need, nothing eaten") << 800.0 << 0.0 << IntakeRules::yellow << "0 %" << 0;
    // 250 of 2000 is 12.5 %, and the half goes to the even 12.
    QTest::newRow("half percent to even") << 2000.0 << 250.0 << IntakeRules::red << "12 %" << 12;
    // No percentage exists for a need of 0, so the text is a dash. Need and total are equal here,
    // yet the colour is green and the bar empty: nothing eaten is no excess. In the next row 100
    // kcal turn it red and fill the bar.
    QTest::newRow("need 0, nothing eaten") << 0.0 << 0.0 << IntakeRules::green << "— %" << 0;
    QTest::newRow("need 0, something eaten") << 0.0 << 100.0 << IntakeRules::red << "— %" << 100;
    QTest::newRow("total beyond the largest double")
        << 2000.0 << qInf() << IntakeRules::red << "— %" << 100;
}

void IntakeTest::indicator() {
    QFETCH(double, need);
    QFETCH(double, total);
    // Text and bar both come from this unrounded figure, while the colour is worked out from total
    // and need themselves.
    const double percent = IntakeRules::percentOfNeed(total, need);
    QTEST(IntakeRules::indicatorColor(total, need), "color");
    QTEST(IntakeRules::percentText(percent, NumberFormat(QLocale::c())), "percent");
    QTEST(IntakeRules::barValue(percent), "bar");
}

void IntakeTest::weightText_data() {
    QTest::addColumn<double>("grams");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("grams only") << 250.0 << 1 << "250 g";
    QTest::newRow("both") << 1250.0 << 1 << "1 kg 250 g";
    // Unlike the weekly sentence, which says "1 kg", a weight keeps its "0 g".
    QTest::newRow("gram part always written") << 2000.0 << 1 << "2 kg 0 g";
    QTest::newRow("Russian") << 1250.0 << 2 << "1 кг 250 г";
    QTest::newRow("Lithuanian") << 1250.0 << 3 << "1 kg 250 g";
    // Kilograms are written only when there are more than none.
    QTest::newRow("negative, from pasted text") << -4700.0 << 1 << "-700 g";
}

void IntakeTest::weightText() {
    QFETCH(double, grams);
    QFETCH(int, language);
    // Split first, then worded. For -4700 the kilogram part is not above zero and is left out, so
    // what remains is "-700 g".
    QTEST(*IntakeRules::weightText(IntakeRules::splitWeight(grams), language,
                                   NumberFormat(QLocale::c())),
          "text");
}

// The row column joins the cells with bars: name, weight as text, energy per 100 g, grams, energy
// eaten. 150 g at 52 gives 52 * 150 / 100 = 78. The total is what the form shows, rounded to a
// whole number.
void IntakeTest::addingOnTheForm_data() {
    QTest::addColumn<QString>("kcal");
    QTest::addColumn<QString>("kg");
    QTest::addColumn<QString>("g");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("total");
    QTest::newRow("150 g") << "52"
                           << "0"
                           << "150"
                           << "1"
                           << "Apple|150 g|52|150|78"
                           << "78";
    // The quantity multiplies the whole weight: 1250 g * 2 = 2500 g, and 52 * 25 = 1300.
    QTest::newRow("1 kg 250 g twice") << "52"
                                      << "1"
                                      << "250"
                                      << "2"
                                      << "Apple|2 kg 500 g|52|2500|1300"
                                      << "1300";
    QTest::newRow("2 kg") << "52"
                          << "2"
                          << "0"
                          << "1"
                          << "Apple|2 kg 0 g|52|2000|1040"
                          << "1040";
    // 333 * 0.5 is 166.5, which goes to the even 166. The energy is worked out from the rounded
    // grams, 52 * 1.66 = 86.32. From 166.5 it would be 86.58 and the total would show 87.
    QTest::newRow("half gram to even") << "52"
                                       << "0"
                                       << "333"
                                       << "0.5"
                                       << "Apple|166 g|52|166|86.32"
                                       << "86";
    // 1333 * 1.5 is 1999.5. The rounding has to come before the split into kilograms and grams,
    // otherwise the text could read "1 kg 1000 g".
    QTest::newRow("1999.5 g to 2000") << "52"
                                      << "1"
                                      << "333"
                                      << "1.5"
                                      << "Apple|2 kg 0 g|52|2000|1040"
                                      << "1040";
    // The row keeps the exact 59.375 and only the displayed total is rounded, so small fractions
    // are not lost one row at a time.
    QTest::newRow("unrounded energy") << "47.5"
                                      << "0"
                                      << "125"
                                      << "1"
                                      << "Apple|125 g|47.5|125|59.375"
                                      << "59";
    // A quantity of 0 is accepted and adds a row worth nothing, whereas a weight of 0 is refused
    // with a message.
    QTest::newRow("quantity 0") << "52"
                                << "0"
                                << "200"
                                << "0"
                                << "Apple|0 g|52|0|0"
                                << "0";
    QTest::newRow("empty quantity is 1") << "52"
                                         << "0"
                                         << "200"
                                         << ""
                                         << "Apple|200 g|52|200|104"
                                         << "104";
    QTest::newRow("empty kilograms") << "52"
                                     << ""
                                     << "200"
                                     << "1"
                                     << "Apple|200 g|52|200|104"
                                     << "104";
    // The text from the catalogue is kept in the row as it stands and counts as 0 in the energy.
    QTest::newRow("energy not a number") << "n/a"
                                         << "0"
                                         << "100"
                                         << "1"
                                         << "Apple|100 g|n/a|100|0"
                                         << "0";
    // Exactly 100 kg is still accepted. One gram more is refused, as absurdQuantities shows.
    QTest::newRow("the most a day can hold") << "900"
                                             << "100"
                                             << "0"
                                             << "1"
                                             << "Apple|100 kg 0 g|900|100000|900000"
                                             << "900000";
}

void IntakeTest::addingOnTheForm() {
    QFETCH(QString, kcal);
    QFETCH(QString, kg);
    QFETCH(QString, g);
    QFETCH(QString, quantity);
    QFETCH(QString, row);
    QFETCH(QString, total);
    Day day({"Apple;" + kcal + ";;;;"});
    day.add(0, kg, g, quantity);
    QCOMPARE(FormFixture::rowsOf(*day.form->SelectedProductstListStringGrid), QStringList(row));
    QCOMPARE(day.form->TotalCaloriesEdit->text(), total);
    QVERIFY(day.fx.dialogs.messages.isEmpty());
}

void IntakeTest::addingResetsFieldsAndFocusesSearch() {
    Day day({"Apple;52;;;;"});
    // The text matches Apple, so row 0 is still there for the add to select.
    day.form->SearchEdit->setText("app");
    day.add(0, "1", "5", "2");
    QCOMPARE(day.form->ProductKgEdit->text(), QString("0"));
    QCOMPARE(day.form->ProductGEdit->text(), QString("0"));
    QCOMPARE(day.form->QuantityEdit->text(), QString("1"));
    QCOMPARE(day.form->SearchEdit->text(), QString());
    QCOMPARE(QApplication::focusWidget(), day.form->SearchEdit);
    // Clearing the search must not lose the chosen food.
    QCOMPARE(day.form->ProductStringGrid->selectedRow(), 0);
}

void IntakeTest::typicalDay() {
    Day day({"Apple;52;0.3;0.2;14;"}, 1881);
    day.add(0, "0", "200", "1");
    QCOMPARE(day.displays(),
             QStringList({"104", "6 %", "6", "ffff0000", "You will lose 1 kg 777 g per week"}));
    day.add(0, "1", "500", "1"); // 780 kcal more: 997 below the need
    // 47 % is below half, yet the colour is yellow, because 997 kcal left is within 1000.
    QCOMPARE(day.displays(),
             QStringList({"884", "47 %", "47", "ffffff00", "You will lose 997 g per week"}));
    day.add(0, "1", "0", "1"); // 520 kcal more: 477 below the need
    // 1404 of 1881 is about 74.6 %, shown as 75 %. The colour is green because 477 kcal left is
    // under 500.
    QCOMPARE(day.displays(),
             QStringList({"1404", "75 %", "75", "ff008000", "You will lose 477 g per week"}));
}

void IntakeTest::messagesWhenNothingToAdd_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("no food, English")
        << 1 << false << "Please select and add the product from the list.";
    QTest::newRow("no food, Russian") << 2 << false << "Выберите и добавьте продукты из списка.";
    QTest::newRow("no food, Lithuanian")
        << 3 << false << "Pasirinkite ir pridėkite produktus iš sąrašo.";
    QTest::newRow("no weight, English")
        << 1 << true << "The weigth of the product must be bigger than 0 grams.";
    QTest::newRow("no weight, Russian")
        << 2 << true << "Масса продукта должна быть больше 0 грамм.";
    QTest::newRow("no weight, Lithuanian")
        << 3 << true << "Produkto masė turi būt didesnė nei 0 gramų.";
}

void IntakeTest::messagesWhenNothingToAdd() {
    QFETCH(int, language);
    QFETCH(bool, selected);
    Day day({"Apple;52;;;;"});
    // Changed after the form has started, so the message must take its language when the button is
    // pressed.
    day.fx.probe().languageIndex() = language;
    // Without a food the weight is zero as well. The missing food is reported first, and the count
    // below shows that the second complaint does not follow.
    day.add(selected ? 0 : -1, "0", "0", "5");
    QTEST(day.fx.dialogs.messages.value(0), "message");
    QCOMPARE(day.fx.dialogs.messages.size(), 1);
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 0);
    // The focus moves to the field that has to be corrected. The cast gives both branches the
    // common type QWidget*.
    QCOMPARE(QApplication::focusWidget(),
             selected ? static_cast<QWidget*>(day.form->ProductGEdit) : day.form->SearchEdit);
}

void IntakeTest::deleting() {
    Day day({"Apple;52;;;;", "Bread;250;;;;", "Cheese;400;;;;"});
    day.add(0, "0", "100", "1");
    day.add(1, "0", "100", "1");
    day.add(2, "0", "100", "1");
    StringGrid* list = day.form->SelectedProductstListStringGrid;
    // Item views receive their mouse events on the viewport, so a click sent to the grid itself
    // would not select a cell. index() takes the row first: this is row 1, Bread.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->cells().index(1, 0)).center());
    QCOMPARE(list->selectedRow(), 1);
    QTest::mouseClick(day.form->DeleteProductButton, Qt::LeftButton);
    QCOMPARE(FormFixture::rowsOf(*list),
             QStringList({"Apple|100 g|52|100|52", "Cheese|100 g|400|100|400"}));
    QCOMPARE(day.form->TotalCaloriesEdit->text(), QString("452"));
    // With the selection gone, pressing the button again cannot delete the food that moved up.
    QCOMPARE(list->selectedRow(), -1);
    QCOMPARE(QApplication::focusWidget(), day.form->SearchEdit);
}

void IntakeTest::deletingTheOnlyRow() {
    Day day({"Apple;52;;;;"});
    day.add(0, "0", "100", "1");
    day.form->SelectedProductstListStringGrid->setSelectedRow(0);
    day.form->DeleteProductButton->click();
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 0);
    // The total is worked out anew for an empty list: all 2000 kcal are left, hence red. Clearing
    // the list gives green instead, as clearingInEachLanguage expects.
    QCOMPARE(day.displays(),
             QStringList({"0", "0 %", "0", "ffff0000", "Please select and add products"}));
}

void IntakeTest::deleteWithoutSelectionOrRows() {
    Day day({"Apple;52;;;;"});
    day.form->DeleteProductButton->click();
    // With no rows there is nothing to choose, so the button stays silent. The request to select
    // one appears when the list has rows.
    QVERIFY(day.fx.dialogs.messages.isEmpty());
    day.add(0, "0", "100", "1");
    // Set explicitly, so the test does not depend on whether adding leaves the new row selected.
    day.form->SelectedProductstListStringGrid->setSelectedRow(-1);
    day.form->DeleteProductButton->click();
    QCOMPARE(day.fx.dialogs.messages, QStringList("Please select the product for deletion."));
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 1);
}

void IntakeTest::clearingInEachLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("English") << 1 << "Please select and add products";
    QTest::newRow("Russian") << 2 << "Выберите и добавьте продукты";
    QTest::newRow("Lithuanian differs from the empty list's")
        << 3 << "Pasirinkite ir pridėkite produktus";
}

void IntakeTest::clearingInEachLanguage() {
    QFETCH(int, language);
    QFETCH(QString, prompt);
    Day day({"Apple;52;;;;"});
    day.add(0, "1", "0", "1");
    // The food was added under the starting language. The prompt has to follow the language in
    // force when the list is cleared.
    day.fx.probe().languageIndex() = language;
    day.form->ProductGEdit->setText("12");
    day.form->SelectedProductstListStringGrid->setSelectedRow(0);
    day.form->ClearButton->click();
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 0);
    // Clearing sets green although the whole need is left, where a recalculated empty list would
    // be red.
    QCOMPARE(day.displays(), QStringList({"0", "0 %", "0", "ff008000", prompt}));
    QCOMPARE(day.form->ProductGEdit->text(), QString("0"));
    QCOMPARE(day.form->SelectedProductstListStringGrid->selectedRow(), -1);
    QCOMPARE(QApplication::focusWidget(), day.form->SearchEdit);
    day.add(0, "0", "100", "1"); // the list starts again from nothing
    // The kilogram cleared above was worth 520 kcal. A total still held from before would make
    // this 572.
    QCOMPARE(day.form->TotalCaloriesEdit->text(), QString("52"));
}

// Rows read from day-list files may hold anything; what does not convert counts as 0.
void IntakeTest::unconvertibleCellsCountAsZero() {
    Day day({"Apple;52;;;;"});
    StringGrid* list = day.form->SelectedProductstListStringGrid;
    // Makes two rows directly, past the add button and its checks.
    list->setRowCount(2);
    // setCell() takes the column first. Column 4 holds the energy that the total adds up.
    list->setCell(4, 0, u"abc");
    list->setCell(4, 1, u"1,5");
    // Adding a food makes the form sum the list again, with the two odd rows in it. Had 1,5
    // counted as 1.5, the sum would be 53.5 and not 52.
    day.add(0, "0", "100", "1");
    QCOMPARE(day.form->TotalCaloriesEdit->text(), QString("52"));
}

// What no one eats in a day is refused with a message, and no row reads "inf" or "1e+302".
void IntakeTest::absurdQuantities() {
    Day day({"Apple;52;;;;"});
    day.form->ProductStringGrid->setSelectedRow(0);
    day.form->ProductGEdit->setText("200");
    day.form->QuantityEdit->setText("1e300"); // pasted past the key filter
    day.form->AddProductButton->click();
    QCOMPARE(day.fx.dialogs.messages, QStringList("The weight of the product is too large."));
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 0);

    // Turned into grams this no longer fits a 32-bit integer. It must be reported as too large and
    // not wrap round to some small or negative weight.
    day.form->ProductKgEdit->setText("2147483647"); // the integer limit
    day.form->QuantityEdit->setText("1");
    day.form->AddProductButton->click();
    QCOMPARE(day.fx.dialogs.messages.size(), 2);
    QCOMPARE(day.fx.dialogs.messages[1], QString("The weight of the product is too large."));

    day.form->ProductKgEdit->setText("100");
    day.form->ProductGEdit->setText("1");
    day.form->AddProductButton->click();
    QCOMPARE(day.fx.dialogs.messages.size(), 3); // just over 100 kg
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 0);
    // Empties the collected messages, so the counts below start again from one.
    day.fx.dialogs.messages.clear();
    // After three refusals a normal food must still go in. Its row is the single one left at the
    // end.
    day.add(0, "0", "200", "1");
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 1);

    day.form->ProductKgEdit->setText("99999999999"); // beyond an integer: counts as 0
    day.form->ProductGEdit->setText("0");
    day.form->QuantityEdit->setText("1");
    day.form->AddProductButton->click();
    QCOMPARE(day.fx.dialogs.messages.size(), 1);
    QCOMPARE(day.fx.dialogs.messages[0],
             QString("The weigth of the product must be bigger than 0 grams."));

    day.form->ProductKgEdit->setText("4");
    day.form->ProductGEdit->setText("700");
    day.form->QuantityEdit->setText("-1"); // pasted: less than nothing eaten
    // 4700 g times -1 is -4700 g, which gets the same message as no weight at all.
    day.form->AddProductButton->click();
    QCOMPARE(day.fx.dialogs.messages.size(), 2);
    QCOMPARE(day.fx.dialogs.messages[1],
             QString("The weigth of the product must be bigger than 0 grams."));
    QCOMPARE(day.form->SelectedProductstListStringGrid->rowCount(), 1);
}

void IntakeTest::needOfZero() {
    Day day({"Apple;52;;;;"}, 0);
    // 52 kcal against a need of 0 are all excess: 52 g gained, a full bar and red, with a dash
    // because no percentage can be formed.
    day.add(0, "0", "100", "1");
    QCOMPARE(day.displays(),
             QStringList({"52", "— %", "100", "ffff0000", "You will gain 52 g per week"}));
}

// The form tests need a QApplication, which this macro creates in main() when Qt Widgets is in
// use. A main without a GUI could not show the form.
QTEST_MAIN(IntakeTest)
#include "tst_intake.moc"
