// The personal-data panel: the daily energy need and the three daily targets.
#include "support/FormFixture.h"

#include "energy/EnergyRules.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

#include <QTest>

namespace {

// Checks the energy arithmetic twice: first by calling EnergyRules directly, then through a
// started form, where typed, pasted or selected values must end in the same need, target texts,
// settings and catalogue column. The form tests put settings and food lists in place before
// start(), act on the widgets, then read the window's texts, the form's inner values through
// probe() and the settings file. Several cases expect nothing to change and so compare with the
// starting need of 1881, or with the exact settings bytes written beforehand.
const QByteArray laterRun = laterRunSettings;

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data only supplies the rows for
// the test of the same name. Each test that needs a form builds its own FormFixture, so no form
// state passes from one to the next.
class EnergyTest : public QObject {
    Q_OBJECT

private slots:
    void needAndTargets_data();
    void needAndTargets();
    void targetsInEachLanguage_data();
    void targetsInEachLanguage();
    void activityFactors();
    void workedCasesOnTheForm_data();
    void workedCasesOnTheForm();
    void calculationSavesAndRefillsPerDayColumn();
    void genderSwitchRunsBothHandlersInOrder();
    void neitherGenderStoresOnlyTheNumbers();
    void unreadableFieldsCountAsZero_data();
    void unreadableFieldsCountAsZero();
    void overflowingPersonalDataKeepsTheNeed_data();
    void overflowingPersonalDataKeepsTheNeed();
    void needOfZeroShowsNoNumberForShares();
    void activityWithoutSelectionKeepsNeed();
    void closeOnFirstRun();
    void closeOnAPhoneKeepsFocus();
    void personalDataButtonOpensPanel();
};

void EnergyTest::needAndTargets_data() {
    QTest::addColumn<bool>("male");
    QTest::addColumn<double>("age");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("activity");
    QTest::addColumn<double>("bmr");
    QTest::addColumn<double>("need");
    QTest::addColumn<QStringList>("targets");
    // 10 * 80 + 6.25 * 180 - 5 * 30 + 5 = 1780, times 1.375 is 2447.5, which goes to the even
    // 2448. The weight-loss targets are 500 and 1000 kcal lower, and their shares are of the
    // rounded need: 1948 / 2448 is 79.6 %, shown as 80.
    QTest::newRow("male 30/180/80, lightly active")
        << true << 30.0 << 180.0 << 80.0 << 2 << 1780.0 << 2448.0
        << QStringList{"2448 kcalc (100 %)", "1948 kcalc (80%)", "1448 kcalc (59%)"};
    // 720 + 1062.5 - 205 + 5 = 1582.5 at factor 1.0. Rounding half up would give 1583, so this row
    // fixes the rounding mode; the row above cannot, because 2447.5 gives 2448 either way.
    QTest::newRow("male 41/170/72, half goes to even")
        << true << 41.0 << 170.0 << 72.0 << 0 << 1582.5 << 1582.0
        << QStringList{"1582 kcalc (100 %)", "1082 kcalc (68%)", "582 kcalc (37%)"};
    // For women the closing constant is -161 instead of +5: 720 + 1062.5 - 200 - 161 = 1421.5,
    // times 1.2 is 1705.8.
    QTest::newRow("female 40/170/72, sedentary")
        << false << 40.0 << 170.0 << 72.0 << 1 << 1421.5 << 1706.0
        << QStringList{"1706 kcalc (100 %)", "1206 kcalc (71%)", "706 kcalc (41%)"};
    QTest::newRow("defaults") << true << 40.0 << 170.0 << 70.0 << 1 << 1567.5 << 1881.0
                              << QStringList{"1881 kcalc (100 %)", "1381 kcalc (73%)",
                                             "881 kcalc (47%)"};
    QTest::newRow("age 0") << true << 0.0 << 170.0 << 70.0 << 0 << 1767.5 << 1768.0
                           << QStringList{"1768 kcalc (100 %)", "1268 kcalc (72%)",
                                          "768 kcalc (43%)"};
    // Nothing is clamped at zero: 100 + 62.5 - 495 - 161 = -493.5, times 1.9 is -937.65. Both
    // targets lie further below zero than the need, so their shares exceed 100 %: -1438 / -938 is
    // 153 %.
    QTest::newRow("absurd data: negative need")
        << false << 99.0 << 10.0 << 10.0 << 5 << -493.5 << -938.0
        << QStringList{"-938 kcalc (100 %)", "-1438 kcalc (153%)", "-1938 kcalc (207%)"};
}

void EnergyTest::needAndTargets() {
    QFETCH(bool, male);
    QFETCH(double, age);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(int, activity);
    QFETCH(double, need);
    QFETCH(QStringList, targets);
    // The arguments go in as weight, height, age, while the rows list age first. All three are
    // doubles, so a swapped pair would still compile and show only as a wrong result.
    const double bmr = EnergyRules::basalMetabolicRate(
        male ? EnergyRules::Gender::Male : EnergyRules::Gender::Female, weight, height, age);
    QTEST(bmr, "bmr");
    QCOMPARE(EnergyRules::dailyNeed(bmr, *EnergyRules::activityFactor(activity)), need);
    // The targets are built from the row's expected need, not from the value computed above, so an
    // error in the need does not also show up as wrong targets.
    const auto shown = EnergyRules::dailyTargets(need, 1, NumberFormat(QLocale::c()));
    QCOMPARE(QStringList({shown->maintain, shown->lose05kgPerWeek, shown->lose1kgPerWeek}),
             targets);
}

void EnergyTest::targetsInEachLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<double>("need");
    QTest::addColumn<QStringList>("targets");
    QTest::newRow("Russian 2000") << 2 << 2000.0
                                  << QStringList{"2000 ккал (100 %)", "1500 ккал (75%)",
                                                 "1000 ккал (50%)"};
    QTest::newRow("Lithuanian 2000")
        << 3 << 2000.0 << QStringList{"2000 kcalc (100 %)", "1500 kcalc (75%)", "1000 kcalc (50%)"};
    // 1750 and 1250 kcal leave 71.43 % and 42.86 %; 2500 leaves 80 % and 60 %.
    QTest::newRow("English 2500") << 1 << 2500.0
                                  << QStringList{"2500 kcalc (100 %)", "2000 kcalc (80%)",
                                                 "1500 kcalc (60%)"};
    QTest::newRow("half to even: 800 leaves 37.5 % and -25 %")
        << 1 << 800.0 << QStringList{"800 kcalc (100 %)", "300 kcalc (38%)", "-200 kcalc (-25%)"};
    // A share of a need of 0 would be a division by zero, so a dash stands in for the number. The
    // maintain line keeps its 100 %.
    QTest::newRow("need 0: no share")
        << 1 << 0.0 << QStringList{"0 kcalc (100 %)", "-500 kcalc (—%)", "-1000 kcalc (—%)"};
}

void EnergyTest::targetsInEachLanguage() {
    QFETCH(int, language);
    QFETCH(double, need);
    QFETCH(QStringList, targets);
    const auto shown = EnergyRules::dailyTargets(need, language, NumberFormat(QLocale::c()));
    QVERIFY(shown);
    QCOMPARE(QStringList({shown->maintain, shown->lose05kgPerWeek, shown->lose1kgPerWeek}),
             targets);
    // Languages run from 1 to 3. The numbers just outside give an empty result, so a caller has to
    // test it before reading the texts.
    QVERIFY(!EnergyRules::dailyTargets(need, 0, NumberFormat()));
    QVERIFY(!EnergyRules::dailyTargets(need, 4, NumberFormat()));
}

void EnergyTest::activityFactors() {
    const double factors[] = {1.0, 1.2, 1.375, 1.55, 1.725, 1.9};
    for (int index = 0; index < 6; ++index)
        QCOMPARE(*EnergyRules::activityFactor(index), factors[index]);
    // -1 is what a combo box reports with nothing selected, so the missing factor is a case the
    // form really meets; activityWithoutSelectionKeepsNeed follows it there.
    QVERIFY(!EnergyRules::activityFactor(-1));
    QVERIFY(!EnergyRules::activityFactor(6));
}

void EnergyTest::workedCasesOnTheForm_data() {
    QTest::addColumn<bool>("male");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("need");
    QTest::addColumn<QStringList>("targets");
    QTest::newRow("male, lightly active")
        << true << "30"
        << "180"
        << "80" << 2 << "2448"
        << QStringList{"2448 kcalc (100 %)", "1948 kcalc (80%)", "1448 kcalc (59%)"};
    QTest::newRow("male, basal") << true << "41"
                                 << "170"
                                 << "72" << 0 << "1582"
                                 << QStringList{"1582 kcalc (100 %)", "1082 kcalc (68%)",
                                                "582 kcalc (37%)"};
    QTest::newRow("female, sedentary")
        << false << "40"
        << "170"
        << "72" << 1 << "1706"
        << QStringList{"1706 kcalc (100 %)", "1206 kcalc (71%)", "706 kcalc (41%)"};
    // 805 + 1125 - 150 + 5 = 1785, times 1.375 is 2454.375. A weight cut to 80 would give 2448, so
    // the row shows that the decimals count.
    QTest::newRow("decimal weight")
        << true << "30"
        << "180"
        << "80.5" << 2 << "2454"
        << QStringList{"2454 kcalc (100 %)", "1954 kcalc (80%)", "1454 kcalc (59%)"};
}

// Typed into the real edits, chosen in the real list, clicked on the real button.
void EnergyTest::workedCasesOnTheForm() {
    QFETCH(bool, male);
    QFETCH(QString, age);
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(int, activity);
    QFETCH(QString, need);
    QFETCH(QStringList, targets);
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    typeInto(form.AgeEdit, age);
    typeInto(form.HeightEdit, height);
    typeInto(form.WeightEdit, weight);
    (male ? form.MaleRadioButton : form.FemaleRadioButton)->click();
    form.ActivityComboBox->setCurrentIndex(activity);
    // Choosing the entry that is already current emits no change signal, so rows that use the
    // starting activity rely on this click for their calculation.
    QTest::mouseClick(form.CalculateBMRButton, Qt::LeftButton);
    QCOMPARE(form.YouNeedCaloriesPerDayText->text(),
             "You need " + need +
                 " kilocalories per day to maintain your weight\n(calculated by Mifflin - St Jeor "
                 "equation)");
    QCOMPARE(QStringList({form.MaintainYourWeightEdit->text(), form.Lose05kgPerWeekEdit->text(),
                          form.Lose1kgPerWeekEdit->text()}),
             targets);
    QCOMPARE(fx.probe().need(), need.toDouble());
}

void EnergyTest::calculationSavesAndRefillsPerDayColumn() {
    FormFixture fx;
    // The list has to exist before start(). At 52 kcal per 100 g, a need of 1881 kcal is met by
    // 3617 g of apple and one of 2448 kcal by 4708 g, which is what column 5 shows.
    fx.writeList(1, {"Apple;52;0.3;0.2;14;"});
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.ProductStringGrid->cell(5, 0), QString("3 kg 617 g")); // 1881 kcal
    typeInto(form.AgeEdit, "30");
    typeInto(form.HeightEdit, "180");
    typeInto(form.WeightEdit, "80");
    // No button is clicked here: the change of activity alone recalculates, refills the column and
    // saves the fields typed before it.
    form.ActivityComboBox->setCurrentIndex(2);
    QCOMPARE(form.ProductStringGrid->cell(5, 0), QString("4 kg 708 g")); // 2448 kcal
    // The whole file is compared, so an extra key or another order fails. There is no gender key,
    // since the gender was never switched; the next test sees it written when a gender button is
    // clicked.
    QCOMPARE(fx.settingsBytes(),
             QByteArray("[Calories]\nfirst_run_of_program=0\n"
                        "calories_per_day_to_maintain_your_weight=2448\nage_in_years=30\n"
                        "height_in_cm=180\nweight_in_kg=80\nactivity_type=2\n"));
}

// Moving the choice from one button to the other runs the unchecked button's handler
// first, so the gender ends as the checked button says, and both calculations see it.
void EnergyTest::genderSwitchRunsBothHandlersInOrder() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.FemaleRadioButton->click();
    QCOMPARE(fx.probe().genderIndex(), 2);
    QCOMPARE(fx.probe().need(), 1682.0); // (700 + 1062.5 - 200 - 161) * 1.2 = 1681.8
    QVERIFY(fx.settingsBytes().contains("gender=2"));
    form.MaleRadioButton->click();
    QCOMPARE(fx.probe().genderIndex(), 1);
    // The two genders differ by 166 kcal before the factor, 199.2 after it, so a calculation that
    // still saw the old gender would miss this figure clearly.
    QCOMPARE(fx.probe().need(), 1881.0);
    QVERIFY(fx.settingsBytes().contains("gender=1"));
}

void EnergyTest::neitherGenderStoresOnlyTheNumbers() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    {
        // Without the blocker, unchecking the button would run its handler before the test has
        // taken its reference values. The block ends the silence before the Calculate click.
        const QSignalBlocker quiet(form.MaleRadioButton);
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity has
        // to go first; otherwise setChecked(false) would do nothing.
        form.MaleRadioButton->setAutoExclusive(false);
        form.MaleRadioButton->setChecked(false);
    }
    const QString sentence = form.YouNeedCaloriesPerDayText->text();
    // Set to 1 so that a calculation clearing the flag would be noticed below.
    fx.probe().firstRun() = 1;
    typeInto(form.AgeEdit, "30");
    form.CalculateBMRButton->click();
    QCOMPARE(fx.probe().age(), 30.0);
    // With age 30 a male need would be 1617.5 * 1.2 = 1941, so 1881 proves that the new age was
    // stored without being used.
    QCOMPARE(fx.probe().need(), 1881.0);
    QCOMPARE(form.YouNeedCaloriesPerDayText->text(), sentence);
    QCOMPARE(fx.probe().firstRun(), 1);
    QCOMPARE(fx.settingsBytes(), laterRun);
}

void EnergyTest::unreadableFieldsCountAsZero_data() {
    QTest::addColumn<QString>("age");
    QTest::addColumn<double>("need");
    QTest::newRow("empty") << "" << 2121.0; // (700 + 1062.5 + 5) * 1.2
    QTest::newRow("letters") << "abc" << 2121.0;
    QTest::newRow("comma") << "25,5" << 2121.0; // "." is the separator here
    QTest::newRow("overflow") << "1e400" << 2121.0;
    // A negative age is a readable number and is used as it stands: 700 + 1062.5 + 50 + 5 =
    // 1817.5, times 1.2 is 2181.
    QTest::newRow("negative") << "-10" << 2181.0;
    QTest::newRow("two points") << "2.5.1" << 2121.0;
}

// Text can reach the fields past their key filter (pasted): it never stops the
// calculation, and what does not convert counts as 0.
void EnergyTest::unreadableFieldsCountAsZero() {
    QFETCH(QString, age);
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.AgeEdit->setText(age);
    form.CalculateBMRButton->click();
    QTEST(fx.probe().need(), "need");
}

void EnergyTest::overflowingPersonalDataKeepsTheNeed_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("typedWeight");
    // 308 nines are just under 1e308 and still fit in a double; only the formula's 10 * weight
    // overflows. The empty text in the next row means that the weight comes from the settings file
    // instead.
    QTest::newRow("pasted 308 digits") << laterRun << QString(308, u'9');
    QTest::newRow("largest weight in the file") << laterRun + "weight_in_kg=1.79769313486231e+308\n"
                                                << QString();
}

// Personal data whose need does not fit in a double: the need stays what it was, and no
// text that cannot be read back (inf) reaches the window or the settings file.
void EnergyTest::overflowingPersonalDataKeepsTheNeed() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, typedWeight);
    FormFixture fx;
    fx.writeSettings(settings);
    TBrindavoMainForm& form = fx.start();
    if (!typedWeight.isEmpty()) // pasted: typing stops at 62 characters
        form.WeightEdit->setText(typedWeight);
    const double weight = NumberText::toReal(form.WeightEdit->text(), 0);
    // Guards the test itself: had the text not converted, weight would be the fallback 0 and the
    // later comparisons would prove nothing about overflow.
    QVERIFY(weight > 1e307);
    form.CalculateBMRButton->click();
    QCOMPARE(fx.probe().need(), 1881.0);
    // Only the need is held back: the huge weight itself is accepted, kept in memory and written
    // to the file.
    QCOMPARE(fx.probe().weight(), weight);
    QVERIFY(form.YouNeedCaloriesPerDayText->text().startsWith("You need 1881 "));
    QCOMPARE(form.MaintainYourWeightEdit->text(), QString("1881 kcalc (100 %)"));
    const IniFile written(fx.settingsPath());
    QCOMPARE(written.readFloat(u"Calories", u"weight_in_kg", 0), weight);
    QCOMPARE(written.readFloat(u"Calories", u"calories_per_day_to_maintain_your_weight", 0),
             1881.0);
    QVERIFY(!fx.settingsBytes().contains("inf"));
}

void EnergyTest::needOfZeroShowsNoNumberForShares() {
    FormFixture fx;
    fx.writeList(1, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    // With height and weight 0, age 1 makes the male formula exactly zero: -5 * 1 + 5. Moving the
    // activity to index 0 then triggers the calculation, so no button is needed.
    form.AgeEdit->setText("1");
    form.HeightEdit->setText("0");
    form.WeightEdit->setText("0");
    form.ActivityComboBox->setCurrentIndex(0);
    QCOMPARE(fx.probe().need(), 0.0);
    QCOMPARE(form.MaintainYourWeightEdit->text(), QString("0 kcalc (100 %)"));
    QCOMPARE(form.Lose05kgPerWeekEdit->text(), QString("-500 kcalc (—%)"));
    QCOMPARE(form.Lose1kgPerWeekEdit->text(), QString("-1000 kcalc (—%)"));
    // A need of 0 gives no amount to work out from the food's energy, so the column shows a word
    // instead of kilograms and grams.
    QCOMPARE(form.ProductStringGrid->cell(5, 0), QString("unlimited"));
}

void EnergyTest::activityWithoutSelectionKeepsNeed() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.AgeEdit->setText("30");
    form.ActivityComboBox->setCurrentIndex(-1);
    QCOMPARE(fx.probe().activityType(), -1);
    // Without a factor there is no new need, so 1881 stays although age 30 would give 1941. The
    // typed age is saved all the same, unlike when neither gender is chosen.
    QCOMPARE(fx.probe().need(), 1881.0);
    QVERIFY(form.YouNeedCaloriesPerDayText->text().startsWith("You need 1881 "));
    QVERIFY(fx.settingsBytes().contains("age_in_years=30"));
}

void EnergyTest::closeOnFirstRun() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.show();
    // The application's focus widget is only set while one of its windows is active, so the focus
    // check at the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.CalculateBMRPanel->isVisible());
    // Set by hand so that the 0 checked below can only come from the Close button.
    fx.probe().firstRun() = 1;
    form.CloseBMRButton->click();
    QVERIFY(!form.CalculateBMRPanel->isVisible());
    QCOMPARE(fx.probe().firstRun(), 0);
    QCOMPARE(QApplication::focusWidget(), form.SearchEdit);
}

void EnergyTest::closeOnAPhoneKeepsFocus() {
    FormFixture fx;
    // The device kind has to be set before start(), which creates the form.
    fx.deviceKind = DeviceKind::Phone;
    TBrindavoMainForm& form = fx.start();
    form.CloseBMRButton->click();
    // The form is never shown here, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the panel itself was hidden.
    QVERIFY(!form.CalculateBMRPanel->isVisibleTo(&form));
    // The form's own focusWidget() remembers the last child that was given focus, even in a window
    // that is not active; null means that closing gave it to none. On a desktop it goes to
    // SearchEdit.
    QCOMPARE(form.focusWidget(), nullptr);
}

void EnergyTest::personalDataButtonOpensPanel() {
    FormFixture fx;
    fx.writeSettings(laterRun);
    TBrindavoMainForm& form = fx.start();
    // With the settings of a later run the panel starts hidden, whereas a start without a settings
    // file shows it, as closeOnFirstRun relies on.
    QVERIFY(!form.CalculateBMRPanel->isVisibleTo(&form));
    form.CalculateCaloriesButton->click();
    QVERIFY(form.CalculateBMRPanel->isVisibleTo(&form));
    QCOMPARE(form.focusWidget(), form.SearchEdit);
    // Opening the panel must not save anything: the file stays byte for byte as it was written.
    QCOMPARE(fx.settingsBytes(), laterRun);
}

// Creates the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(EnergyTest)
#include "tst_energy.moc"
