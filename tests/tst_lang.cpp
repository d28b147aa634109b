// Interface languages: every text in English, Russian and Lithuanian, switching at run
// time, and the About text.
#include "support/FormFixture.h"

#include "lang/InterfaceTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <utility>

namespace {

// Checks the interface texts in two ways: by parsing the source that holds them, and by starting
// the main form in a chosen language and reading its controls. A test that needs the form builds
// its own FormFixture, writes the starting settings and product lists, and calls start() after
// that, because the form takes its language from those settings. Languages are numbered 1 to 3 in
// the settings, while entries of the language list count from 0, so entry 0 is language 1.
// Switching goes through that list, and the tests then look at the controls, the saved files and
// the recorded dialog messages.
QByteArray settingsFor(const QByteArray& language) {
    return "[Calories]\nfirst_run_of_program=0\ncalories_per_day_to_maintain_your_weight=1881\n"
           "language=" +
           language + "\n";
}

// A group box keeps its caption in title and has no text property, so it is asked for separately.
// Other objects are read through Qt's property system, which lets one helper serve labels,
// buttons, edits and menu entries. An object without a text property gives an empty string. The
// control must not be null.
QString textOf(QObject* control) {
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return box->title();
    return control->property("text").toString();
}

// Asks the grid's model for the display text of each column, hidden columns included, so the
// result has one entry per column and its indexes are column numbers.
QStringList headers(StringGrid* grid) {
    QStringList result;
    for (int column = 0; column < grid->cells().columnCount(); ++column)
        result << grid->cells().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return result;
}

// The texts of InterfaceTexts.cpp as its source writes them: each `const Translated` (or an
// array of them) by name, each a list of its three texts, English, Russian and Lithuanian.
// Read from the source, so that every text is looked at, the new ones too.
struct WrittenText {
    // Name of the constant in the source. The entries of an array share it, which is how they are
    // grouped again later.
    QString name;
    QStringList languages;
};

// Finds each declaration with a regular expression, then walks its body character by character to
// collect the quoted texts in threes. Returns an empty list if the source cannot be opened; the
// caller notices that by its check on the number of texts. QT_TESTCASE_SOURCEDIR is set by the
// build, so the path does not depend on the directory the test runs in.
QList<WrittenText> writtenTexts() {
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src/lang/InterfaceTexts.cpp"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString source = QString::fromUtf8(file.readAll());
    // Group 1 is the name and group 2 the body. The body match is lazy and stops at the first
    // closing brace followed by a semicolon, so one declaration does not swallow the next. The dot
    // has to match line breaks because a declaration may span several lines. A constant declared
    // in another form than these two is not found.
    static const QRegularExpression declaration(
        QStringLiteral(R"(const (?:Translated|std::array<Translated, \d+>) (\w+) = \{(.*?)\};)"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<WrittenText> texts;
    for (const QRegularExpressionMatch& found : declaration.globalMatch(source)) {
        const QString body = found.captured(2);
        QStringList element;
        QString literal;
        bool inLiteral = false;
        bool escaped = false;
        bool pending = false; // a text read, its end not yet
        for (const QChar c : body) {
            if (inLiteral) {
                if (escaped)
                    literal += c == u'n' ? QChar(u'\n') : c;
                else if (c != u'\\' && c != u'"')
                    literal += c;
                escaped = !escaped && c == u'\\';
                inLiteral = escaped || c != u'"';
                // Set even when the closing quote comes at once, so an empty text still counts as
                // one of the three and does not shift the languages after it.
                pending = true;
            } else if (c == u'"') {
                inLiteral = true;
            } else if ((c == u',' || c == u'}') && pending) {
                // Reached only outside quotes, so a comma inside a text does not split it.
                // Adjacent literals are joined, as in C++: "ab" "cd", "e", "f" gives abcd, e and
                // f. The exchange leaves literal empty for the next text. A comma that follows a
                // closing brace finds pending false and adds nothing.
                element.append(std::exchange(literal, QString()));
                pending = false;
                // Three texts make one entry, so an array of six gives six entries under one name.
                // Taking the element out by exchange starts the next one empty.
                if (element.size() == 3)
                    texts.append({found.captured(1), std::exchange(element, {})});
            }
        }
        // The expression leaves the final brace out of the body, so the last text of a single
        // declaration has no comma or brace after it and is still pending here.
        if (pending)
            element.append(literal);
        // Holds for a single declaration whose third text was added just above. After an array, or
        // a third text with a trailing comma, the loop has already emptied element, so nothing is
        // added twice.
        if (element.size() == 3)
            texts.append({found.captured(1), element});
    }
    return texts;
}

// Reduces a text to the set of its markers, sorted and without repeats, because a translation may
// use them in another order or more than once: "%2, %1, %2" and "%1 %2" both give %1 and %2. One
// digit is read after the sign, so %10 would count as %1. A percent sign with no digit right after
// it is ignored.
QStringList placeholdersIn(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    found.removeDuplicates();
    return found;
}

// Takes the entry counted from 0, one less than the language number. QComboBox signals an index
// change only when the index differs, so choosing the current entry again is no switch.
void pickLanguage(TBrindavoMainForm& form, int item) {
    form.LanguageComboBox->setCurrentIndex(item);
}

// Object names of the widgets that the About text hides while it is open and that must be back
// once it closes.
const QStringList topRow = {"HowMuchPerDayLabel", "KgKcalSwitch", "FullDetailsLabel",
                            "CalculateCaloriesButton"};

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test itself: it fills the table for the test of the same name, which then runs once per row, so
// the two must be renamed together.
class LangTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextHoldsTheSamePlaceholdersInEachLanguage();
    void textsAsWritten_data();
    void textsAsWritten();
    void switchWritesTheCaption_data();
    void switchWritesTheCaption();
    void everyListedControlGetsItsText();
    void activityItems_data();
    void activityItems();
    void columnHeaders();
    void promptsReplaceComputedTexts();
    void switchingKeepsActivityAndRecomputesNeed();
    void switchingSavesEditedCatalogueOnceAndReadsItBack();
    void switchingWithoutEditingWritesNothing();
    void pickingTheSelectedEntryDoesNothing();
    void selectedRowsKeepTheirLanguage();
    void accessibleNamesFollowLanguage();
    void languageOutsideRange_data();
    void languageOutsideRange();
    void aboutOpensAndCloses();
    void aboutLines_data();
    void aboutLines();
    void aboutFollowsLanguageWhileOpen();
    void aboutWithoutLanguageKeepsOk();
    void aboutFollowsWindowSize();
};

// A text fills in the same figures and names in every language, and the texts of one list
// (the chart's ranges, the activities, the headers) differ from one another in each.
void LangTest::everyTextHoldsTheSamePlaceholdersInEachLanguage() {
    const QList<WrittenText> texts = writtenTexts();
    // Guards against an empty success: if the source is not found or the expression no longer
    // matches its declarations, the loops below would have little or nothing to check. Array
    // entries are counted one by one.
    QVERIFY2(texts.size() > 140, qPrintable(QString::number(texts.size())));
    QHash<QString, QList<QStringList>> lists;
    for (const WrittenText& text : texts) {
        QCOMPARE(text.languages.size(), 3);
        const QStringList english = placeholdersIn(text.languages[0]);
        // English is the reference for the other two. The message gives the constant's name and
        // the text that differs.
        for (int language : {1, 2})
            QVERIFY2(placeholdersIn(text.languages[language]) == english,
                     qPrintable(text.name + ": " + text.languages[language]));
        // Entries of one array collect under their shared name. A single text forms a list of one
        // and passes the check below trivially.
        lists[text.name].append(text.languages);
    }
    // The day list's hidden grams column is headed as its weight column is.
    lists.remove(QStringLiteral("selectedHeaders"));
    for (auto list = lists.cbegin(); list != lists.cend(); ++list)
        for (int language = 0; language < 3; ++language) {
            // Gathers one language's column of the list. A set drops repeats, so a smaller set
            // means two entries read the same: the five English headers of the day list hold
            // "Weigth" twice, which would give a set of 4 against 5.
            QStringList each;
            for (const QStringList& entry : *list)
                each.append(entry[language]);
            QVERIFY2(QSet<QString>(each.begin(), each.end()).size() == each.size(),
                     qPrintable(list.key() + ": " + each.join(u'|')));
        }
}

// The control column holds object names as findChild looks them up, and the expected texts are
// compared whole, so a change of wording in the source needs the same change here.
void LangTest::textsAsWritten_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("en output") << QByteArray("1") << "OutputText"
                               << "Please select and add products";
    QTest::newRow("ru output") << QByteArray("2") << "OutputText"
                               << "Выберите и добавьте продукты";
    QTest::newRow("lt output") << QByteArray("3") << "OutputText"
                               << "Pasirink ir pridėk produktus";
    QTest::newRow("en total") << QByteArray("1") << "TotalCaloriesLabel"
                              << "Total kiloCalories";
    QTest::newRow("lt total") << QByteArray("3") << "TotalCaloriesLabel"
                              << "Iš viso kiloKalorijų";
    QTest::newRow("ru per day") << QByteArray("2") << "HowMuchPerDayLabel"
                                << "В день можете съесть";
    QTest::newRow("lt per day") << QByteArray("3") << "HowMuchPerDayLabel"
                                << "Gali suvalgyt per dieną";
    QTest::newRow("ru quantity") << QByteArray("2") << "QuantityLabel"
                                 << "Кол-во";
    QTest::newRow("lt find next") << QByteArray("3") << "FindNextButton"
                                  << "Surasti sekantį";
    QTest::newRow("ru lose 0.5") << QByteArray("2") << "Lose05kgPerWeekLabel"
                                 << "потеряешь 0.5 кг в неделю";
    QTest::newRow("lt maintain") << QByteArray("3") << "MaintainYourWeightLabel"
                                 << "išlaikysi savo svorį";
    QTest::newRow("ru kcal label") << QByteArray("2") << "kcalLabel"
                                   << "ккал";
    QTest::newRow("lt carbohydrate") << QByteArray("3") << "CarbohydrateLabel"
                                     << "Angliavandeniai, g";
    QTest::newRow("ru cancel") << QByteArray("2") << "CancelAddProductButton"
                               << "Отменить";
    QTest::newRow("lt age") << QByteArray("3") << "AgeLabel"
                            << "Amžius (metais)";
    QTest::newRow("ru gender") << QByteArray("2") << "GenderGroupBox"
                               << "Пол";
    QTest::newRow("lt female") << QByteArray("3") << "FemaleRadioButton"
                               << "Moteris";
    QTest::newRow("ru prompt") << QByteArray("2") << "YouNeedCaloriesPerDayText"
                               << "Пожалуйста, введите ваши личные данные";
    QTest::newRow("lt prompt") << QByteArray("3") << "YouNeedCaloriesPerDayText"
                               << "Prašom įvesti savo asmeninius duomenis";
    QTest::newRow("en menu") << QByteArray("1") << "MenuItemLoadSelectedProductsList"
                             << "Add product list which was saved earlier";
    QTest::newRow("ru menu") << QByteArray("2") << "MenuItemEditProduct"
                             << "Редактировать продукт";
    QTest::newRow("lt menu") << QByteArray("3") << "MenuItemSaveSelectedProductsList"
                             << "Išsaugoti dabartinį pasirinktų produktų sąrašą";
    QTest::newRow("ru about") << QByteArray("2") << "AboutButton"
                              << "О программе";
}

void LangTest::textsAsWritten() {
    QFETCH(QByteArray, language);
    QFETCH(QString, control);
    QFETCH(QString, text);
    FormFixture fx;
    fx.writeSettings(settingsFor(language));
    TBrindavoMainForm& form = fx.start();
    // Searches for QObject rather than QWidget, so that named objects which are not widgets, such
    // as actions, are found too.
    QObject* target = form.findChild<QObject*>(control);
    // A failed QVERIFY leaves the function, so textOf is not handed a null pointer when a control
    // has been renamed.
    QVERIFY(target);
    QCOMPARE(textOf(target), text);
}

// The caption is the language's own, written by every switch: one left from before is
// replaced.
void LangTest::switchWritesTheCaption_data() {
    // Both columns hold language numbers from 1 to 3. The rows go round in a circle, so each is a
    // real change of entry and each language is once the target.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("to Russian") << 1 << 2;
    QTest::newRow("to Lithuanian") << 2 << 3;
    QTest::newRow("to English") << 3 << 1;
}

void LangTest::switchWritesTheCaption() {
    QFETCH(int, from);
    QFETCH(int, to);
    FormFixture fx;
    fx.writeSettings(settingsFor(QByteArray::number(from)));
    TBrindavoMainForm& form = fx.start();
    // The caption is the same in the three languages, so a switch that did not write it would go
    // unnoticed without this other text in its place.
    form.setWindowTitle("stale");
    // Turns the language number into a list entry: 3 selects entry 2.
    form.LanguageComboBox->setCurrentIndex(to - 1);
    QCOMPARE(fx.probe().languageIndex(), to);
    QCOMPARE(form.windowTitle(), QString("Brindavo"));
}

// Each listed control exists under its name and shows its text in every language.
void LangTest::everyListedControlGetsItsText() {
    // Each language gets a fresh fixture and form, so this covers the texts set at start rather
    // than those left by a switch.
    for (const QByteArray language : {"1", "2", "3"}) {
        FormFixture fx;
        fx.writeSettings(settingsFor(language));
        TBrindavoMainForm& form = fx.start();
        for (const InterfaceTexts::ControlText& entry : InterfaceTexts::controlTexts) {
            QObject* control = form.findChild<QObject*>(QLatin1String(entry.control));
            // Uses the control's name as the failure message, and returns before textOf could meet
            // a null pointer.
            QVERIFY2(control, entry.control);
            QCOMPARE(textOf(control), *textIn(language.toInt(), entry.text));
        }
    }
}

// The rows pin the texts character for character, including the odd spelling and the blanks at
// either end. Trimming or correcting a text in the source therefore fails here.
void LangTest::activityItems_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("en 3, as spelt")
        << QByteArray("1") << 3 << "Moderatetely Active – exercise/sports 3-5 times/week";
    QTest::newRow("en 0") << QByteArray("1") << 0 << "Basal Metabolic Rate (BMR)";
    QTest::newRow("ru 3 leading blank")
        << QByteArray("2") << 3 << " Среднеактивный – физические упражнения 3-5 раза в неделю";
    QTest::newRow("ru 4 trailing blank")
        << QByteArray("2") << 4 << "Очень активный – физические упражнения 6-7 раз в неделю ";
    QTest::newRow("lt 5") << QByteArray("3") << 5
                          << "Extra aktyvus – labai sunkiai sportuoju arba fiziškai darbu";
    QTest::newRow("lt 0") << QByteArray("3") << 0 << "Bazinės Metabolinės Sąnaudos (BMS)";
}

void LangTest::activityItems() {
    QFETCH(QByteArray, language);
    QFETCH(int, item);
    FormFixture fx;
    fx.writeSettings(settingsFor(language));
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.ActivityComboBox->count(), 6);
    QTEST(form.ActivityComboBox->itemText(item), "text");
    // Looks for U+2013 by its code, since an en dash and a hyphen are hard to tell apart by eye.
    QVERIFY(form.ActivityComboBox->itemText(1).contains(QChar(0x2013))); // en dash
}

void LangTest::columnHeaders() {
    FormFixture fx;
    fx.writeSettings(settingsFor("2"));
    TBrindavoMainForm& form = fx.start();
    // Comparing whole lists also fixes the number and order of the columns: six here, five in the
    // day list.
    QCOMPARE(headers(form.ProductStringGrid),
             QStringList({"Продукт", "kcal/100 g", "Белки, г", "Жиры, г", "Углеводы, г",
                          "В день можете съесть"}));
    QCOMPARE(headers(form.SelectedProductstListStringGrid),
             QStringList({"Продукт", "Вес", "ккал/100 г", "Вес", "Всего килокалорий"}));
    pickLanguage(form, 0);
    QCOMPARE(headers(form.SelectedProductstListStringGrid),
             QStringList({"Product", "Weigth", "kcal/100 g", "Weigth", "Final kcal"}));
    pickLanguage(form, 2);
    // value() gives an empty string when the column does not exist, so a shorter grid fails the
    // comparison instead of reading past the end.
    QCOMPARE(headers(form.ProductStringGrid).value(5), QString("Gali suvalgyt per dieną"));
    QCOMPARE(headers(form.SelectedProductstListStringGrid).value(4), QString("Galutinės kcal"));
}

// Fills the output and need texts with computed results first, then switches, to show that the
// results give way to the new language's prompts rather than staying in the old one.
void LangTest::promptsReplaceComputedTexts() {
    FormFixture fx;
    fx.writeSettings(settingsFor("1"));
    fx.writeList(1, {"Apple;52;;;;"});
    fx.writeList(2, {"Яблоко;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.CalculateBMRButton->click();
    QVERIFY(form.YouNeedCaloriesPerDayText->text().startsWith("You need"));
    form.ProductStringGrid->setSelectedRow(0);
    form.ProductGEdit->setText("100");
    form.AddProductButton->click();
    QVERIFY(form.OutputText->text().startsWith("You will lose"));
    pickLanguage(form, 1);
    QCOMPARE(form.OutputText->text(), QString("Выберите и добавьте продукты"));
    QCOMPARE(form.YouNeedCaloriesPerDayText->text(),
             QString("Пожалуйста, введите ваши личные данные"));
    QCOMPARE(form.CurrentProductText->text(), QString());
    // The figure is the one from the settings; the switch rewrites only the unit in the new
    // language.
    QCOMPARE(form.MaintainYourWeightEdit->text(), QString("1881 ккал (100 %)"));
    // The amount of the product that covers the daily need: 1881 / 52 * 100 = 3617.3 g, shown as 3
    // kg 617 g with Russian units.
    QCOMPARE(form.ProductStringGrid->cell(5, 0), QString("3 кг 617 г"));
}

void LangTest::switchingKeepsActivityAndRecomputesNeed() {
    FormFixture fx;
    // settingsFor ends with a line break and has a single section, so a key appended to it lands
    // in that section.
    fx.writeSettings(settingsFor("1") + "activity_type=4\n");
    TBrindavoMainForm& form = fx.start();
    form.WeightEdit->setText("90"); // typed but not calculated yet
    pickLanguage(form, 2);
    QCOMPARE(form.ActivityComboBox->currentIndex(), 4);
    // The 900 is ten times the 90 kg just typed, so the switch reads the edit field and not the
    // weight stored earlier.
    QCOMPARE(fx.probe().need(), 3049.0); // (900 + 1062.5 - 200 + 5) * 1.725 = 3048.94
    // The file is read before the form closes: the switch itself has saved the typed weight.
    QVERIFY(fx.settingsBytes().contains("weight_in_kg=90"));
    QCOMPARE(form.MaintainYourWeightEdit->text(), QString("3049 kcalc (100 %)"));
}

void LangTest::switchingSavesEditedCatalogueOnceAndReadsItBack() {
    FormFixture fx;
    fx.writeSettings(settingsFor("1"));
    fx.writeList(1, {"Apple;52;;;;"});
    fx.writeList(2, {"Яблоко;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.ProductStringGrid->setCell(0, 0, u"Green apple");
    // Marks the catalogue as edited through the probe. This flag is what makes the switch save the
    // grid, and it has to be set before the language is picked.
    fx.probe().productListChanged() = true;
    pickLanguage(form, 1);
    // The saved file starts with the three bytes of the UTF-8 byte order mark and has no line
    // break after its last row. It is the English file that is written, since the rows belong to
    // the language being left.
    QCOMPARE(fx.listBytes(1), QByteArray("\xEF\xBB\xBFGreen apple;52;;;;"));
    QCOMPARE(form.ProductStringGrid->cell(0, 0), QString("Яблоко"));
    QCOMPARE(fx.probe().currentListFile(), fx.listPath(2));
    // Whatever is in the English file now is what comes back: nothing writes it again.
    fx.writeList(1, {"Pear;57;;;;", "Green apple;52;;;;"});
    const QByteArray onDisk = fx.listBytes(1);
    pickLanguage(form, 0);
    QCOMPARE(FormFixture::rowsOf(*form.ProductStringGrid).size(), 2);
    QCOMPARE(form.ProductStringGrid->cell(0, 0), QString("Green apple"));
    fx.close();
    // Neither the switch back nor closing has written the file, which shows that the first save
    // also cleared the edited mark.
    QCOMPARE(fx.listBytes(1), onDisk);
    // Lithuanian was not picked, so no list may have been created for it.
    QVERIFY(!QFile::exists(fx.listPath(3)));
}

void LangTest::switchingWithoutEditingWritesNothing() {
    FormFixture fx;
    fx.writeSettings(settingsFor("1"));
    const QByteArray english = "Apple;52;;;;\n"; // no mark, LF: any write would change it
    fx.writeListBytes(1, english);
    TBrindavoMainForm& form = fx.start();
    pickLanguage(form, 2);
    pickLanguage(form, 0);
    fx.close();
    QCOMPARE(fx.listBytes(1), english);
    QVERIFY(fx.settingsBytes().contains("language=1"));
}

// A missing product list produces a message on loading, so the number of messages tells how often
// a list was loaded. A second load would make it 2.
void LangTest::pickingTheSelectedEntryDoesNothing() {
    FormFixture fx;
    fx.writeSettings(settingsFor("2"));
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages.size(), 1); // the Russian list is missing
    pickLanguage(form, 1);
    QCOMPARE(fx.dialogs.messages.size(), 1);
}

// Rows already added to the day list are data, not interface text: they keep the product name and
// units they were added with, while the catalogue beside them is replaced.
void LangTest::selectedRowsKeepTheirLanguage() {
    FormFixture fx;
    fx.writeSettings(settingsFor("2"));
    fx.writeList(2, {"Яблоко;52;;;;"});
    fx.writeList(1, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    form.ProductStringGrid->setSelectedRow(0);
    form.ProductKgEdit->setText("1");
    form.ProductGEdit->setText("250");
    form.AddProductButton->click();
    pickLanguage(form, 0);
    // The columns are name, weight as text, kcal per 100 g, grams and total: 1 kg and 250 g make
    // 1250 g, and 1250 * 52 / 100 = 650 kcal.
    QCOMPARE(FormFixture::rowsOf(*form.SelectedProductstListStringGrid),
             QStringList("Яблоко|1 кг 250 г|52|1250|650"));
    QCOMPARE(form.ProductStringGrid->cell(0, 0), QString("Apple"));
}

// Covers the names read out by assistive technology. They are not among the visible texts, so a
// switch that forgot them would not show on screen.
void LangTest::accessibleNamesFollowLanguage() {
    FormFixture fx;
    fx.writeSettings(settingsFor("1"));
    TBrindavoMainForm& form = fx.start();
    pickLanguage(form, 1);
    QCOMPARE(form.AgeEdit->accessibleName(), QString("Возраст (годы)"));
    QCOMPARE(form.ProductStringGrid->accessibleName(), QString("Список продуктов"));
    QCOMPARE(form.KgKcalSwitch->accessibleName(), QString("Детально"));
    pickLanguage(form, 2);
    QCOMPARE(form.SearchEdit->accessibleName(), QString("Greita paieška"));
    QCOMPARE(form.SelectedProductstListStringGrid->accessibleName(),
             QString("Pasirinkti produktai"));
}

// The values next to the valid range of 1 to 3 on both sides, and a negative one.
void LangTest::languageOutsideRange_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("0") << QByteArray("0");
    QTest::newRow("4") << QByteArray("4");
    QTest::newRow("-1") << QByteArray("-1");
}

// No language is applied: design texts stay, the catalogue's path is empty. Choosing a
// language in the list brings everything back.
void LangTest::languageOutsideRange() {
    QFETCH(QByteArray, value);
    FormFixture fx;
    fx.writeSettings("[Calories]\nlanguage=" + value + "\n");
    fx.writeList(2, {"Яблоко;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages, QStringList("Error: Unable to find product list file file\n"));
    // With no entry selected, the pick further down is a change of index whichever entry it takes.
    QCOMPARE(form.LanguageComboBox->currentIndex(), -1);
    QCOMPARE(form.ActivityComboBox->count(), 0);
    QCOMPARE(form.AddProductButton->text(), QString("Add product"));
    QCOMPARE(fx.probe().firstRun(), 1);
    // Compared byte for byte: starting without a valid language must not write to the settings,
    // not even to correct the number.
    QVERIFY(fx.settingsBytes() == "[Calories]\nlanguage=" + value + "\n");

    pickLanguage(form, 1);
    QCOMPARE(fx.probe().languageIndex(), 2);
    QCOMPARE(form.AddProductButton->text(), QString("Добавить продукт"));
    QCOMPARE(form.ActivityComboBox->count(), 6);
    // The settings hold no activity, so the list, filled only now, comes up at entry 1.
    QCOMPARE(form.ActivityComboBox->currentIndex(), 1);
    QCOMPARE(form.ProductStringGrid->cell(0, 0), QString("Яблоко"));
    // The first run lasts until a language has been applied. Closing then stores both the language
    // and the cleared mark.
    QCOMPARE(fx.probe().firstRun(), 0);
    fx.close();
    QVERIFY(fx.settingsBytes().contains("language=2"));
    QVERIFY(fx.settingsBytes().contains("first_run_of_program=0"));
}

void LangTest::aboutOpensAndCloses() {
    FormFixture fx;
    fx.writeSettings(settingsFor("3"));
    TBrindavoMainForm& form = fx.start();
    form.AboutButton->click();
    // isVisibleTo asks whether the memo would be seen if the form were, so the check does not
    // depend on the window being on screen. The same button opens and closes the text and reads
    // "Ok" in between.
    QVERIFY(form.AboutMemo->isVisibleTo(&form));
    QCOMPARE(form.AboutButton->text(), QString("Ok"));
    for (const QString& name : topRow)
        QVERIFY(!form.findChild<QWidget*>(name)->isVisibleTo(&form));
    form.AboutButton->click();
    QVERIFY(!form.AboutMemo->isVisibleTo(&form));
    QCOMPARE(form.AboutButton->text(), QString("Apie programą"));
    for (const QString& name : topRow)
        QVERIFY(form.findChild<QWidget*>(name)->isVisibleTo(&form));
}

// secondStart is the beginning of the second line, where the quotation marks differ by language.
// eighth is the line that introduces the web address and exists only when there is one.
void LangTest::aboutLines_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("secondStart");
    QTest::addColumn<QString>("eighth");
    QTest::newRow("English") << QByteArray("1") << "Brindavo v. 1.0"
                             << "“Brindavo” allows"
                             << "For latest version and more information please visit:";
    QTest::newRow("Russian") << QByteArray("2") << "Brindavo в. 1.0"
                             << "«Brindavo» позволяет"
                             << "Последняя версия и дополнительная информация по адресу:";
    QTest::newRow("Lithuanian") << QByteArray("3") << "Brindavo v. 1.0"
                                << "„Brindavo“ leidžia"
                                << "Programos naujausia versija ir daugiau informacijos adresu:";
}

void LangTest::aboutLines() {
    QFETCH(QByteArray, language);
    FormFixture fx;
    fx.writeSettings(settingsFor(language));
    TBrindavoMainForm& form = fx.start();
    // A build names no web address unless it is told one: no false one reaches the user.
    const QString homepage = QStringLiteral(BRINDAVO_HOMEPAGE);
    // Compares the memo with the lines for the address this build was given, whether that is empty
    // or not.
    QCOMPARE(form.AboutMemo->toPlainText().split('\n'),
             InterfaceTexts::aboutLines(language.toInt(), homepage));
    QCOMPARE(form.AboutMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Uses a fixed address of its own, so the long form of nine lines is checked in every build.
    const QStringList lines = InterfaceTexts::aboutLines(language.toInt(), "https://example.net/");
    QCOMPARE(lines.size(), 9);
    QTEST(lines[0], "title");
    QFETCH(QString, secondStart);
    QVERIFY(lines[1].startsWith(secondStart));
    QVERIFY(lines[2].isEmpty());
    QVERIFY(lines[6].isEmpty());
    QTEST(lines[7], "eighth");
    QCOMPARE(lines[8], QString("https://example.net/"));
    // Without an address the blank line, the introduction and the address itself are all left out:
    // 9 - 3 = 6 lines, and those six are unchanged.
    QCOMPARE(InterfaceTexts::aboutLines(language.toInt(), QString()), lines.mid(0, 6));
}

// A switch rewrites the open memo without closing it. It also gives the button its ordinary text
// in place of "Ok", and the click that follows still closes the memo, so what the click does
// depends on the memo's state and not on the button's text.
void LangTest::aboutFollowsLanguageWhileOpen() {
    FormFixture fx;
    fx.writeSettings(settingsFor("1"));
    TBrindavoMainForm& form = fx.start();
    form.AboutButton->click();
    pickLanguage(form, 1);
    QVERIFY(form.AboutMemo->isVisibleTo(&form));
    QVERIFY(form.AboutMemo->toPlainText().startsWith("Brindavo в. 1.0"));
    QCOMPARE(form.AboutButton->text(), QString("О программе"));
    form.AboutButton->click();
    QVERIFY(!form.AboutMemo->isVisibleTo(&form));
    QCOMPARE(form.AboutButton->text(), QString("О программе"));
}

// With no language applied the memo is empty and there is no translated text to put back on the
// button, so the "Ok" written on opening stays after closing.
void LangTest::aboutWithoutLanguageKeepsOk() {
    FormFixture fx;
    fx.writeSettings("[Calories]\nlanguage=9\n");
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(form.AboutMemo->toPlainText(), QString());
    form.AboutButton->click();
    form.AboutButton->click();
    QCOMPARE(form.AboutButton->text(), QString("Ok"));
    QVERIFY(!form.AboutMemo->isVisibleTo(&form));
}

void LangTest::aboutFollowsWindowSize() {
    FormFixture fx;
    TBrindavoMainForm& form = fx.start();
    form.show();
    // The window has to be really shown here, unlike in the other About tests, because Qt holds
    // back resize events for a hidden widget.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(800, 800);
    // Expects 772 by 720 in a window of 800 by 800. The comparison is retried for a while, since
    // the new size may reach the memo only after events have been processed.
    QTRY_COMPARE(form.AboutMemo->size(), QSize(800 - 8 - 20, 800 - 40 - 40));
}

// Supplies main() with the application object. The moc file after it is included because the
// Q_OBJECT class is defined in a .cpp file, and without it the class's meta-object code would be
// missing at link time.
QTEST_MAIN(LangTest)
#include "tst_lang.moc"
