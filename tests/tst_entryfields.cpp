// What the entry fields let through as the user types, and the three Enter-key chains.
#include "support/FormFixture.h"
#include "support/Locales.h"

#include "app/KeyRules.h"
#include "platform/KeyCode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// A shown window over a small catalogue, the daily need 2000.
struct Window {
    // Declared ahead of form, which points at what fx.start() returns by reference; Window never
    // deletes it, so form must not be used once fx is gone.
    FormFixture fx;
    TBrindavoMainForm* form = nullptr;

    // The device kind, settings and catalogue go in before fx.start(), because the form takes them
    // up as it starts; the need is then overwritten through the probe. The wait matters because
    // QApplication::focusWidget() is null while no window of the program is active. A timeout
    // gives just a warning here, and the focus checks in the tests fail later.
    explicit Window(DeviceKind kind = DeviceKind::Desktop) {
        fx.deviceKind = kind;
        fx.writeSettings(laterRunSettings);
        fx.writeList(1, {"Apple;52;0.3;0.2;14;", "Banana;89;1.1;0.3;23;"});
        form = &fx.start();
        fx.probe().need() = 2000;
        form->show();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window not active");
    }
    // Looks the field up by its object name and gives null for an unknown one. prepared() uses the
    // result unchecked, so a misspelt name in a data row crashes the test.
    QLineEdit* field(const char* name) const { return form->findChild<QLineEdit*>(name); }
    // Puts the text in the field and the caret at its end, as after typing it.
    QLineEdit* prepared(const char* name, const QString& text) const {
        // setText() comes last, so the caret ends behind the text with nothing selected, whatever
        // gaining the focus did. It sends no key events, so the text may be one that typing could
        // not produce.
        QLineEdit* edit = field(name);
        edit->setFocus();
        edit->setText(text);
        return edit;
    }
};

// Each character as the key that types it, with its text.
void type(QWidget* widget, const QString& text) {
    // For letters and digits the Qt key code equals the code of the capital or digit, hence
    // toUpper(). Without Shift, QTest sends a letter key with its small letter as text, so a
    // capital in the string would arrive small.
    for (const QChar c : text) {
        const Qt::Key key = c == u'.'   ? Qt::Key_Period
                            : c == u',' ? Qt::Key_Comma
                                        : Qt::Key(c.toUpper().unicode());
        QTest::keyClick(widget, key, Qt::NoModifier);
    }
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and the suffix _data, or once
// if there is none. The class has no fields: a test that needs the form builds its own, so no
// typed text carries over to the next.
class EntryFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void decimalKeyFilter_data();
    void decimalKeyFilter();
    void typedIntoTheFields_data();
    void typedIntoTheFields();
    void editingKeysAlwaysWork_data();
    void editingKeysAlwaysWork();
    void editingKeysInTheNumberFields_data();
    void editingKeysInTheNumberFields();
    void shortcutsAreNotTyping();
    void enterMovesAlongTheChains();
    void enterIsDiscardedInFourFields();
    void onAPhoneEnterActsWithoutMovingTheFocus();
    void journeyAddingAnEatenFood();
    void journeyAddingANewFood();
    void journeyComputingTheNeed();
    void decimalPointInACommaLocale_data();
    void decimalPointInACommaLocale();
};

// The rule is tested here without any widget. Text is what the field already holds, key and
// character are the two halves of a key press, and passes tells whether the press survives.
void EntryFieldsTest::decimalKeyFilter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("passes");
    QTest::newRow("digit") << "25.5" << int('7') << "7" << true;
    QTest::newRow("second point") << "25.5" << int(0xBE) << "." << false;
    QTest::newRow("comma after a point") << "25.5" << int(0xBC) << "," << false;
    QTest::newRow("first point") << "" << int(0xBE) << "." << true;
    // The rule treats a comma like a first point and lets it through. In the form a comma still
    // never enters, as a row of typedIntoTheFields_data shows, so the fields do more than apply
    // this rule.
    QTest::newRow("comma passes the rule") << "25" << int(0xBC) << "," << true;
    QTest::newRow("letter") << "25" << int('A') << "a" << false;
    QTest::newRow("key without character") << "25" << 0x70 << "" << false;
    // The length is checked before the new character goes in: 61 characters may grow to 62, and at
    // 62 the next digit is refused.
    QTest::newRow("61 characters take one more") << QString(61, u'1') << int('1') << "1" << true;
    QTest::newRow("62 take nothing") << QString(62, u'1') << int('1') << "1" << false;
    QTest::newRow("62 still take Backspace")
        << QString(62, u'1') << int(KeyCode::Backspace) << "\b" << true;
    // Home has no character, just like the refused key without one above, so the exception for
    // editing keys has to go by the key code.
    QTest::newRow("Home") << QString(62, u'1') << int(KeyCode::Home) << "" << true;
}

void EntryFieldsTest::decimalKeyFilter() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, character);
    QFETCH(bool, passes);
    // The filter changes both variables in place, and a refused key comes back with both at zero.
    // Testing them together matters for Home: its character is zero from the start, so the
    // surviving key code alone shows that it passed.
    quint16 k = quint16(key);
    char16_t c = character.isEmpty() ? u'\0' : character[0].unicode();
    KeyRules::decimalKeyFilter(k, c, text);
    QCOMPARE(k != 0 || c != 0, passes);
}

// Before is set directly and typed goes in key by key, so a refused key leaves no trace and the
// following ones still count. In the first row "25.5" refuses the point and the comma, then takes
// 7, which gives "25.57".
void EntryFieldsTest::typedIntoTheFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("age: one point only") << "AgeEdit"
                                         << "25.5"
                                         << ".,7"
                                         << "25.57";
    // The rule judges single keys, not whether the text is a number yet, so a lone point stays.
    QTest::newRow("age: a point on its own") << "AgeEdit"
                                             << ""
                                             << "."
                                             << ".";
    QTest::newRow("age: a comma never enters") << "AgeEdit"
                                               << ""
                                               << ","
                                               << "";
    QTest::newRow("weight: letters refused") << "WeightEdit"
                                             << "7"
                                             << "a2b"
                                             << "72";
    QTest::newRow("grams: a fourth digit refused") << "ProductGEdit"
                                                   << "250"
                                                   << "5"
                                                   << "250";
    QTest::newRow("grams: the third digit") << "ProductGEdit"
                                            << "25"
                                            << "0"
                                            << "250";
    // The point is dropped and the digits around it close up: "1.5" becomes 15, not 1.
    QTest::newRow("kilograms: digits only") << "ProductKgEdit"
                                            << ""
                                            << "1.5"
                                            << "15";
    QTest::newRow("quantity") << "QuantityEdit"
                              << ""
                              << "0.5.5"
                              << "0.55";
    QTest::newRow("protein") << "ProteinEdit"
                             << ""
                             << "12.3x"
                             << "12.3";
    QTest::newRow("name takes anything") << "AddNewProductNameEdit"
                                         << ""
                                         << "a.b,1"
                                         << "a.b,1";
    // The "2" brings the text to 62 characters, and "3" and "4" are then refused.
    QTest::newRow("62 characters are the most")
        << "HeightEdit" << QString(61, u'1') << "234" << QString(61, u'1') + "2";
}

// QTEST compares with the "after" column of the current row, which is why that column is not
// fetched.
void EntryFieldsTest::typedIntoTheFields() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    Window w;
    QLineEdit* edit = w.prepared(qPrintable(field), before);
    type(edit, typed);
    QTEST(edit->text(), "after");
}

// All rows start from "250" with the caret at the end. Home and Left merely move the caret, and
// the Delete that follows removes the 2 or the 0. Backspace removes the 0 by itself.
void EntryFieldsTest::editingKeysAlwaysWork_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "25";
    QTest::newRow("Home, then Delete") << int(Qt::Key_Home) << "50";
    QTest::newRow("Left, then Delete") << int(Qt::Key_Left) << "25";
}

// Three digits in the grams field, even over a selection, and yet every editing key works.
void EntryFieldsTest::editingKeysAlwaysWork() {
    QFETCH(int, key);
    Window w;
    QLineEdit* grams = w.prepared("ProductGEdit", "250");
    // A digit typed over a selection would normally replace it and leave "1". The field counts the
    // three digits it holds and refuses the key, selected or not. The selection has to be dropped
    // afterwards, or the next key would act on all of "250".
    grams->selectAll();
    type(grams, "1");
    QCOMPARE(grams->text(), QString("250"));
    grams->end(false);
    QTest::keyClick(grams, Qt::Key(key));
    if (key != Qt::Key_Backspace)
        QTest::keyClick(grams, Qt::Key_Delete);
    QTEST(grams->text(), "after");
    // Two digits are left here, and End puts the caret behind them whatever the row did before.
    // Right has nowhere to go, and Backspace leaves one digit. Which one depends on the row, so
    // just the size is compared.
    QTest::keyClick(grams, Qt::Key_End);
    QTest::keyClick(grams, Qt::Key_Right);
    QTest::keyClick(grams, Qt::Key_Backspace);
    QCOMPARE(grams->text().size(), 1);
}

// With the caret at 2, between the 2 and the 3 of "12345", Backspace takes the 2 and steps back to
// 1, while Delete takes the 3 and stays. Each key is repeated on a full text of 62 characters,
// where a digit would be refused.
void EntryFieldsTest::editingKeysInTheNumberFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret"); // where the caret stands after the key; it starts at 2
    const QString limit(57, u'0');  // "12345" and these: 62 characters, which take no digit
    for (const QString& rest : {QString(), limit}) {
        const char* const at = rest.isEmpty() ? "" : ", at the length limit";
        const QString text = "12345" + rest;
        QTest::addRow("Backspace%s", at) << text << int(Qt::Key_Backspace) << "1345" + rest << 1;
        QTest::addRow("Delete%s", at) << text << int(Qt::Key_Delete) << "1245" + rest << 2;
        QTest::addRow("Left%s", at) << text << int(Qt::Key_Left) << text << 1;
        QTest::addRow("Right%s", at) << text << int(Qt::Key_Right) << text << 3;
        QTest::addRow("Home%s", at) << text << int(Qt::Key_Home) << text << 0;
        QTest::addRow("End%s", at) << text << int(Qt::Key_End) << text << int(text.size());
    }
}

// Every field held to the decimal key filter lets each editing key through, however long
// its text is.
void EntryFieldsTest::editingKeysInTheNumberFields() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, caret);
    Window w;
    for (const char* name :
         {"QuantityEdit", "AddNewProductkcalEdit", "AddNewProductGramsEdit", "ProteinEdit",
          "FatEdit", "CarbohydrateEdit", "AgeEdit", "HeightEdit", "WeightEdit"}) {
        QLineEdit* edit = w.prepared(name, text);
        // prepared() leaves the caret at the end, where Delete and Right would do nothing, so it
        // is moved inside the text.
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key(key));
        // One data row covers nine fields, so the message has to name the field; the first one
        // that fails ends the row.
        QVERIFY2(edit->text() == after && edit->cursorPosition() == caret,
                 qPrintable(QString("%1: \"%2\", caret at %3")
                                .arg(name, edit->text())
                                .arg(edit->cursorPosition())));
    }
}

// Select all, copy, cut, paste, undo and redo work in a number field; a paste is not held
// to the key rules; Tab and Shift+Tab move the focus.
void EntryFieldsTest::shortcutsAreNotTyping() {
    // The steps build on each other: copy and cut need the selection made by Ctrl+A, and undo must
    // find the paste as the latest change.
    Window w;
    QLineEdit* age = w.prepared("QuantityEdit", "30");
    QTest::keyClick(age, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(age->selectedText(), QString("30"));
    QTest::keyClick(age, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("30"));
    QTest::keyClick(age, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(age->text(), QString());
    // Two points could not be typed: "0.5.5" ends as "0.55" in this field. The paste brings them
    // in whole.
    QGuiApplication::clipboard()->setText("1.5.5");
    QTest::keyClick(age, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(age->text(), QString("1.5.5"));
    // One undo takes back the whole paste and returns to the empty field left by the cut, not to
    // "30".
    QTest::keyClick(age, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(age->text(), QString());
    QTest::keyClick(age, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(age->text(), QString("1.5.5"));
    QTest::keyClick(age, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != age);
    // Sent to whichever widget Tab reached, so the test does not depend on which field comes next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), age);
}

// The target fields start with 300 and 77 so that their reset to "0" shows. Enter in the energy
// field differs: it keeps the typed 41 and moves on to the grams, which hold 100. Both Key_Return
// and the keypad's Key_Enter are used.
void EntryFieldsTest::enterMovesAlongTheChains() {
    Window w;
    w.prepared("ProductGEdit", "300");
    QTest::keyClick(w.prepared("ProductKgEdit", "2"), Qt::Key_Return);
    QCOMPARE(w.form->ProductGEdit->text(), QString("0"));
    QCOMPARE(QApplication::focusWidget(), w.form->ProductGEdit);

    // A field inside a hidden panel cannot take the focus, so the panel has to be shown before the
    // chain is followed.
    w.form->AddNewProductPanel->show();
    w.form->AddNewProductkcalEdit->setText("77");
    QTest::keyClick(w.prepared("AddNewProductNameEdit", "Kefir"), Qt::Key_Enter);
    QCOMPARE(w.form->AddNewProductkcalEdit->text(), QString("0"));
    QCOMPARE(QApplication::focusWidget(), w.form->AddNewProductkcalEdit);
    QTest::keyClick(w.prepared("AddNewProductkcalEdit", "41"), Qt::Key_Return);
    QCOMPARE(w.form->AddNewProductkcalEdit->text(), QString("41"));
    QCOMPARE(QApplication::focusWidget(), w.form->AddNewProductGramsEdit);
    QCOMPARE(w.form->AddNewProductGramsEdit->text(), QString("100"));
}

void EntryFieldsTest::enterIsDiscardedInFourFields() {
    Window w;
    // A selected food and its grams make everything ready for adding, so an Enter that did act
    // would show up as a row in the day's list.
    w.form->ProductStringGrid->setSelectedRow(0);
    w.form->ProductGEdit->setText("100");
    for (const char* name : {"QuantityEdit", "ProteinEdit", "FatEdit", "CarbohydrateEdit"}) {
        QLineEdit* edit = w.prepared(name, "2");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QString("2"));
        QCOMPARE(QApplication::focusWidget(), edit);
    }
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 2);
}

// Enter still does its work on a phone: it resets the grams, and from the grams field it adds the
// food. The focus stays where it was, while on the desktop it moves on.
void EntryFieldsTest::onAPhoneEnterActsWithoutMovingTheFocus() {
    Window w(DeviceKind::Phone);
    QLineEdit* kg = w.prepared("ProductKgEdit", "1");
    w.form->ProductGEdit->setText("300");
    QTest::keyClick(kg, Qt::Key_Return);
    QCOMPARE(w.form->ProductGEdit->text(), QString("0"));
    QCOMPARE(QApplication::focusWidget(), kg);
    w.form->ProductStringGrid->setSelectedRow(1);
    QTest::keyClick(w.prepared("ProductGEdit", "200"), Qt::Key_Return);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 1);
    QCOMPARE(QApplication::focusWidget(), w.form->ProductGEdit);
}

// Part of a name, Enter, 250, Enter: the food is in the day's list with the totals.
void EntryFieldsTest::journeyAddingAnEatenFood() {
    // From here on the keys go to whatever has the focus, so a break in the chain sends the text
    // to the wrong field and the final row comes out wrong.
    Window w;
    w.form->SearchEdit->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "nan");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "250");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid),
             QStringList("Banana|250 g|89|250|222.5"));
    // 89 kcal per 100 g times 250 g is 222.5. The row keeps the half, and the total shows whole
    // kilocalories.
    QCOMPARE(w.form->TotalCaloriesEdit->text(), QString("222"));
    QCOMPARE(QApplication::focusWidget(), w.form->SearchEdit);
}

// A name, Enter, its energy, Enter, its grams, Enter: the food is in the catalogue.
void EntryFieldsTest::journeyAddingANewFood() {
    // The energy is entered for the grams given and stored per 100 g: 82 kcal in 200 g become 41.
    // The typed 200 has to replace the 100 that the grams field offers, not follow it.
    Window w;
    w.form->MenuItemAddNewProduct->trigger();
    QTest::keyClicks(QApplication::focusWidget(), "Kefir");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "82");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "200");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.form->ProductStringGrid->rowCount(), 3);
    QCOMPARE(w.form->ProductStringGrid->cell(0, 2), QString("Kefir"));
    QCOMPARE(w.form->ProductStringGrid->cell(1, 2), QString("41"));
    QVERIFY(!w.form->AddNewProductPanel->isVisible());
}

// An age and Enter give the need, and the focus stays.
void EntryFieldsTest::journeyComputingTheNeed() {
    Window w;
    // Shown first so that AgeEdit can take the focus, which the last check relies on.
    w.form->CalculateBMRPanel->show();
    QLineEdit* age = w.prepared("AgeEdit", "");
    QTest::keyClicks(age, "30");
    QTest::keyClick(age, Qt::Key_Return);
    QCOMPARE(w.fx.probe().age(), 30.0);
    // The 150 is 5 times the typed age of 30, and 1617.5 x 1.2 gives 1941. Window set the need to
    // 2000, so the value cannot be a leftover.
    QCOMPARE(w.fx.probe().need(), 1941.0); // (700 + 1062.5 - 150 + 5) x 1.2
    QCOMPARE(QApplication::focusWidget(), age);
}

// Both languages write a decimal comma, so reading "72.5" strictly by the locale would not give
// 72.5.
void EntryFieldsTest::decimalPointInACommaLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("Lithuanian") << lithuanian;
    QTest::newRow("Russian") << russian;
}

// The fields take "." only, so "." must count as the decimal separator in every locale,
// in the fields and in the settings file; what the program writes keeps its format.
void EntryFieldsTest::decimalPointInACommaLocale() {
    QFETCH(QLocale, locale);
    // Declared before the fixture, so the locale is in force from the form's start until after the
    // fixture is destroyed.
    const DefaultLocale scoped(locale);
    FormFixture fx;
    // Window always writes the plain settings, so this test sets up its own fixture to add a
    // weight with a point before the start.
    fx.writeSettings(QByteArray(laterRunSettings) + "weight_in_kg=80.5\n");
    fx.writeList(1, {"Apple;52;;;;"});
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.probe().weight(), 80.5);
    typeInto(form.WeightEdit, "72.5");
    QTest::mouseClick(form.CalculateBMRButton, Qt::LeftButton);
    QCOMPARE(fx.probe().weight(), 72.5);
    // Typed with a point, the weight is saved with the locale's comma, and already on the button
    // press, while the form is still open.
    QVERIFY(fx.settingsBytes().contains("weight_in_kg=72,5"));
    form.ProductStringGrid->setSelectedRow(0);
    typeInto(form.ProductGEdit, "200");
    typeInto(form.QuantityEdit, "0.5");
    QTest::mouseClick(form.AddProductButton, Qt::LeftButton);
    // 200 g times a quantity of 0.5 gives 100, which shows that the point was read as a decimal
    // separator here too.
    QCOMPARE(form.SelectedProductstListStringGrid->cell(3, 0), QString("100"));
}

QTEST_MAIN(EntryFieldsTest)
#include "tst_entryfields.moc"
