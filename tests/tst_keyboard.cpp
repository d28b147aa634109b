// The window with a keyboard alone and through a screen reader's eyes: the Tab cycle, the
// grids' keys, and the names and states the accessibility interface reports.
#include "support/FormFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {

// A shown, active window over a small catalogue, the day's list holding two rows.
struct Window {
    FormFixture fx;
    TBrindavoMainForm* form = nullptr;

    explicit Window(const QByteArray& settings = laterRunSettings) {
        fx.writeSettings(settings);
        for (int language : {1, 2, 3})
            fx.writeList(language,
                         {"Apple;52;0.3;0.2;14;", "Bread;250;9;3.2;49;", "Cheese;400;25;32;2;"});
        form = &fx.start();
        form->show();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window not active");
    }
    void addToDay(int food, const QString& grams) {
        form->ProductStringGrid->setSelectedRow(food);
        typeInto(form->ProductGEdit, grams);
        QTest::keyClick(form->ProductGEdit, Qt::Key_Return);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The controls Tab (or Shift+Tab) stops at, from the focused one round to it again.
    QList<QWidget*> tabCycle(bool forward) {
        QWidget* start = QApplication::focusWidget();
        QList<QWidget*> cycle;
        for (int step = 0; step < 200; ++step) {
            press(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* now = QApplication::focusWidget();
            if (now == start)
                return cycle;
            cycle.append(now);
        }
        qWarning("the Tab cycle does not come back to where it began");
        return cycle;
    }
    // Every control a user sees and can type into or press, outside the panels unless
    // `panel` is open, when only its own controls are in sight.
    QSet<QWidget*> controlsInSight(const QWidget* panel = nullptr) const {
        QSet<QWidget*> controls;
        for (QWidget* control : form->findChildren<QWidget*>())
            if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible() &&
                control->isEnabled() && !control->focusProxy() && !uncheckedRadio(control) &&
                (!panel || panel->isAncestorOf(control) || !covered(panel, control)))
                controls.insert(control);
        return controls;
    }
    // Lying beneath the panel, partly or wholly.
    static bool covered(const QWidget* panel, const QWidget* control) {
        const QRect under(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        return under.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    }
    // A group of radio buttons is one stop of Tab, at its checked button; the arrow keys
    // choose within it.
    static bool uncheckedRadio(const QWidget* control) {
        const auto* radio = qobject_cast<const QRadioButton*>(control);
        if (!radio || radio->isChecked())
            return false;
        for (const QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>())
            if (other->isChecked())
                return true;
        return false;
    }
};

QString namesOf(const QList<QWidget*>& controls) {
    QStringList names;
    for (const QWidget* control : controls)
        names.append(control ? control->objectName() : QStringLiteral("(none)"));
    return names.join(u' ');
}

QString accessibleText(QWidget* control, QAccessible::Text kind) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(kind) : QString();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabCycleReachesEveryControlInSight_data();
    void tabCycleReachesEveryControlInSight();
    void tabCycleStaysInTheOpenPanel();
    void tabbingIntoTheCatalogueChoosesNothing();
    void deleteRemovesTheChosenDayRow();
    void gridKeysAreShownInTheMenus();
    void indicatorSaysItsStateInWords_data();
    void indicatorSaysItsStateInWords();
    void listsAndContentAreNamed();
    void hintsFollowTheLanguage();
};

void KeyboardTest::tabCycleReachesEveryControlInSight_data() {
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("open"); // what is open besides the window's own controls
    for (const char* open : {"nothing", "personal data", "new product", "full details", "about"}) {
        QTest::addRow("Tab, %s", open) << true << QString(open);
        QTest::addRow("Shift+Tab, %s", open) << false << QString(open);
    }
}

// With rows in the day's list, the way round reaches every control in sight, each once a
// round, whichever way the user goes and however often they go round: with a floating panel
// open, its own controls and none beneath it; with the full details or the About text shown,
// the controls they add too, and none holds the keyboard.
void KeyboardTest::tabCycleReachesEveryControlInSight() {
    QFETCH(bool, forward);
    QFETCH(QString, open);
    Window w;
    w.addToDay(0, "150");
    w.addToDay(2, "30");
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
    QWidget* panel = nullptr;
    QWidget* start = w.form->SearchEdit;
    if (open == "personal data") {
        QTest::mouseClick(w.form->CalculateCaloriesButton, Qt::LeftButton);
        panel = w.form->CalculateBMRPanel;
        start = w.form->AgeEdit;
    } else if (open == "new product") {
        w.form->MenuItemAddNewProduct->trigger();
        panel = w.form->AddNewProductPanel;
        start = w.form->AddNewProductNameEdit;
    } else if (open == "full details") {
        QTest::mouseClick(w.form->KgKcalSwitch, Qt::LeftButton);
    } else if (open == "about") {
        QTest::mouseClick(w.form->AboutButton, Qt::LeftButton);
    }
    QVERIFY(!panel || panel->isVisible());
    start->setFocus();
    const QSet<QWidget*> inSight = w.controlsInSight(panel);
    QVERIFY(inSight.contains(start));
    for (int round = 0; round < 2; ++round) {
        const QList<QWidget*> cycle = w.tabCycle(forward);
        QSet<QWidget*> reached(cycle.begin(), cycle.end());
        reached.insert(start);
        QVERIFY2(reached == inSight, qPrintable(namesOf(cycle)));
        QCOMPARE(cycle.size() + 1, reached.size());
    }
}

// At first start the personal-data panel covers the window: Tab goes round its own
// controls and never to one hidden behind it.
void KeyboardTest::tabCycleStaysInTheOpenPanel() {
    Window w(QByteArray{}); // no settings: a first start
    QVERIFY(w.form->CalculateBMRPanel->isVisible());
    w.form->AgeEdit->setFocus();
    for (const bool forward : {true, false}) {
        const QList<QWidget*> cycle = w.tabCycle(forward);
        QSet<QWidget*> reached(cycle.begin(), cycle.end());
        reached.insert(w.form->AgeEdit);
        QVERIFY2(reached == w.controlsInSight(w.form->CalculateBMRPanel),
                 qPrintable(namesOf(cycle)));
    }
    QVERIFY(!w.form->KgKcalSwitch->isChecked());
}

// The focus arriving in the catalogue is no choice of a food: it stays in the grid, where
// the arrow keys then choose.
void KeyboardTest::tabbingIntoTheCatalogueChoosesNothing() {
    Window w;
    w.form->AboutButton->setFocus();
    w.press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.form->ProductStringGrid);
    QCOMPARE(w.form->ProductStringGrid->selectedRow(), -1);
    QCOMPARE(w.form->CurrentProductText->text(), QString());
    w.press(Qt::Key_Down);
    QCOMPARE(w.form->CurrentProductText->text(), QString("Bread"));
    QCOMPARE(QApplication::focusWidget(), w.form->ProductGEdit);
}

void KeyboardTest::deleteRemovesTheChosenDayRow() {
    Window w;
    w.addToDay(0, "150");
    w.addToDay(2, "30");
    StringGrid* day = w.form->SelectedProductstListStringGrid;
    day->setFocus();
    w.press(Qt::Key_Down); // the first row
    w.press(Qt::Key_Down); // the second
    QCOMPARE(day->selectedRow(), 1);
    w.press(Qt::Key_Delete);
    QCOMPARE(FormFixture::rowsOf(*day), QStringList("Apple|150 g|52|150|78"));
    QCOMPARE(w.form->TotalCaloriesEdit->text(), QString("78"));
}

// The keys of the grids' menu items show in the menus, and work in the grid.
void KeyboardTest::gridKeysAreShownInTheMenus() {
    Window w;
    QCOMPARE(w.form->MenuItemEditProduct->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(w.form->MenuItemAddNewProduct->shortcut(), QKeySequence(Qt::Key_Insert));
    QCOMPARE(w.form->MenuItemSaveSelectedProductsList->shortcut(),
             QKeySequence(QKeySequence::Save));
    w.form->ProductStringGrid->setFocus();
    w.press(Qt::Key_Insert);
    QVERIFY(w.form->AddNewProductPanel->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.form->AddNewProductNameEdit);
    QTest::mouseClick(w.form->CancelAddProductButton, Qt::LeftButton);
    w.form->ProductStringGrid->setFocus();
    w.press(Qt::Key_Down); // from the first row, where the focus came in, to the second
    w.form->ProductStringGrid->setFocus();
    w.fx.dialogs.answers.enqueue(false);
    w.press(Qt::Key_Delete);
    QCOMPARE(w.fx.dialogs.questions, QStringList("Do you realy want to delete\nBread\n?"));
}

void KeyboardTest::indicatorSaysItsStateInWords_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("yellow");
    QTest::addColumn<QString>("green");
    QTest::newRow("English") << 1 << "Total kiloCalories"
                             << "0 — nothing in the day's list yet"
                             << "1250 — between the targets to lose 1 kg and 0.5 kg per week"
                             << "1550 — within the target to lose 0.5 kg per week";
    QTest::newRow("Russian") << 2 << "Всего килокалорий"
                             << "0 — в списке за день пока ничего нет"
                             << "1250 — между целями «потерять 1 кг» и «потерять 0.5 кг в неделю»"
                             << "1550 — в пределах цели «потерять 0.5 кг в неделю»";
    QTest::newRow("Lithuanian")
        << 3 << "Iš viso kiloKalorijų"
        << "0 — dienos sąraše dar nieko nėra"
        << "1250 — tarp tikslų „prarasti 1 kg“ ir „prarasti 0.5 kg per savaitę“"
        << "1550 — neviršija tikslo „prarasti 0.5 kg per savaitę“";
}

// The red, yellow or green box is an indicator whose value says in words where the day
// stands, in the interface language; the value follows the totals and a language switch.
void KeyboardTest::indicatorSaysItsStateInWords() {
    QFETCH(int, language);
    Window w(QByteArray(laterRunSettings) + "language=" + QByteArray::number(language) + "\n");
    w.fx.probe().need() = 2000;
    QWidget* box = w.form->TotalCaloriesColorBox;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Indicator);
    QTEST(accessible->text(QAccessible::Name), "name");
    QTEST(accessible->text(QAccessible::Value), "empty");
    w.addToDay(1, "500"); // 1250 kcal
    QTEST(accessible->text(QAccessible::Value), "yellow");
    w.addToDay(2, "75"); // and 300
    QTEST(accessible->text(QAccessible::Value), "green");
    QFETCH(QString, green);
    w.form->LanguageComboBox->setCurrentIndex(language == 1 ? 1 : 0);
    QVERIFY(accessible->text(QAccessible::Value).startsWith("1550 — "));
    QVERIFY(accessible->text(QAccessible::Value) != green);
}

// The lists no label names on screen, and the scrolling area, are announced by a name of
// their own; the activity list by its label's text.
void KeyboardTest::listsAndContentAreNamed() {
    Window w(QByteArray(laterRunSettings) + "language=2\n");
    QCOMPARE(accessibleText(w.form->LanguageComboBox, QAccessible::Name), QString("Язык"));
    QCOMPARE(accessibleText(w.form->LanguageComboBox, QAccessible::Value), QString("Русский"));
    QCOMPARE(accessibleText(w.form->ActivityComboBox, QAccessible::Name),
             w.form->ActivityLabel->text());
    QCOMPARE(accessibleText(w.form->BrindavoScrollBox, QAccessible::Name), QString("План на день"));
    // Its entries, which a screen reader reads as the list opens.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.form->LanguageComboBox);
    QVERIFY(list && list->childCount() == 1);
    QAccessibleInterface* entries = list->child(0);
    QVERIFY(entries);
    QCOMPARE(list->indexOfChild(entries), 0);
    QStringList names;
    for (int k = 0; k < entries->childCount(); ++k)
        if (QAccessibleInterface* entry = entries->child(k); entry->role() == QAccessible::ListItem)
            names.append(entry->text(QAccessible::Name));
    QCOMPARE(names, (QStringList{"English", "Русский", "Lietuvių"}));
}

// Every button and the switch tell what they do when the pointer rests on them, and the
// empty search field what to type, in the language shown.
void KeyboardTest::hintsFollowTheLanguage() {
    Window w;
    for (QAbstractButton* button : w.form->findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty() && !qobject_cast<QRadioButton*>(button))
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
    QCOMPARE(w.form->SearchEdit->placeholderText(), QString("Type part of a food's name"));
    const QString english = w.form->ClearButton->toolTip();
    w.form->LanguageComboBox->setCurrentIndex(2);
    QCOMPARE(w.form->ClearButton->toolTip(), QString("Išvalyti dienos sąrašą"));
    QCOMPARE(w.form->SearchEdit->placeholderText(), QString("Įveskite dalį produkto pavadinimo"));
    QVERIFY(english != w.form->ClearButton->toolTip());
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
