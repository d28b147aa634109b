// The filtered edit: the characters it accepts and the key hook that sees each key first.

#include "platform/FilteredEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Delivers the press and the release directly, with exactly the key and text given, so a row can
// pair any key with any text and no shortcut is looked up first. sendEvent returns only after the
// widget has handled the event, so the caller can read what the hook recorded at once.
void sendKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

// Each slot ending in _data fills the rows for the slot of the same name, which Qt Test runs once
// per row with a new edit. The hook gets the key code and the character by reference, and the
// tests tell two refusals apart: zeroing both discards the key, zeroing the character alone stops
// typing but leaves editing keys working. The clipboard outlives a test, so those that paste set
// it just before the key.
class FilteredEditTest : public QObject {
    Q_OBJECT

private slots:
    void editAcceptedCharacters_data();
    void editAcceptedCharacters();
    void editHookSeesKeyCodes_data();
    void editHookSeesKeyCodes();
    void editHookDiscardsKey();
    void editHookDropsCharacterOnly();
    void commandKeysPassAHookThatRefusesTyping_data();
    void commandKeysPassAHookThatRefusesTyping();
    void pastedRefusedCharacterIsReplaced_data();
    void pastedRefusedCharacterIsReplaced();
    void escapeReachesTheDialog();
    void undoKeysReachTheWindowWhenTheEditHasNothingToTakeBack_data();
    void undoKeysReachTheWindowWhenTheEditHasNothingToTakeBack();
};

void FilteredEditTest::editAcceptedCharacters_data() {
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // Of "1a2,b3.;" the set keeps 1, 2, the comma and 3, giving "12,3"; the Backspace that follows
    // leaves "12,".
    QTest::newRow("digits and comma") << "0123456789,"
                                      << "1a2,b3.;"
                                      << "12,3";
    QTest::newRow("empty set accepts all") << ""
                                           << "1a2,b3.;"
                                           << "1a2,b3.;";
    QTest::newRow("letters only") << "abc"
                                  << "a1b2c3d"
                                  << "abc";
}

void FilteredEditTest::editAcceptedCharacters() {
    QFETCH(QString, accepted);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    FilteredEdit edit;
    edit.setAcceptedCharacters(accepted);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), expected);
    // Editing keys are not characters and pass whatever the set.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // chopped(1) needs at least one character, so a row whose expected text is empty would break
    // this check.
    QCOMPARE(edit.text(), expected.chopped(1));
}

void FilteredEditTest::editHookSeesKeyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // The hook's values are unsigned 16-bit numbers, so -1 can never be a real one and is free to
    // mean "not checked".
    QTest::addColumn<int>("code");      // -1: not checked
    QTest::addColumn<int>("character"); // -1: not checked

    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << int(KeyCode::Enter) << -1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(KeyCode::Enter) << -1;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << int(KeyCode::Backspace) << -1;
    // Delete arrives with the text "\x7f", yet the hook must see character 0, or a hook that
    // filters characters would take it for typing.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f" << int(KeyCode::Delete) << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << "" << int(KeyCode::Left) << 0;
    QTest::newRow("Right") << int(Qt::Key_Right) << "" << int(KeyCode::Right) << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << "" << int(KeyCode::Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << "" << int(KeyCode::End) << 0;
    // This row and the next share the code 'A'; only the character tells "a" from "A".
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << int('A') << int('a');
    QTest::newRow("capital") << int(Qt::Key_A) << "A" << int('A') << int('A');
    QTest::newRow("digit") << int(Qt::Key_5) << "5" << int('5') << int('5');
    // The key is the code point of the capital letter while the text holds the small one, so the
    // character must come from the text and not from the key.
    QTest::newRow("Cyrillic") << 0x0416 << u"ж"_qs << -1 << int(u'ж');
}

void FilteredEditTest::editHookSeesKeyCodes() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, character);

    FilteredEdit edit;
    QList<std::pair<int, int>> seen;
    // Records without changing anything. Both values widen to int, so they compare directly with
    // the int columns.
    edit.setKeyDownHook([&seen](quint16& k, char16_t& c) { seen.append({k, c}); });
    sendKey(&edit, key, text);
    // One call for a press and a release: the release does not reach the hook. The check also
    // guards seen[0] below.
    QCOMPARE(seen.size(), 1);
    if (code >= 0)
        QCOMPARE(seen[0].first, code);
    if (character >= 0)
        QCOMPARE(seen[0].second, character);
}

void FilteredEditTest::editHookDiscardsKey() {
    FilteredEdit edit;
    edit.setText(QStringLiteral("abc"));
    edit.setKeyDownHook([](quint16& key, char16_t& character) {
        if (character == u'x' || key == KeyCode::Backspace) {
            key = 0;
            character = 0;
        }
    });
    // setText left the cursor at the end, so the "y" that passes is appended: "abcy".
    QTest::keyClicks(&edit, QStringLiteral("xyx"));
    QCOMPARE(edit.text(), QStringLiteral("abcy"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("abcy"));
    // Left and Delete do not match the hook's condition and still work: the cursor steps before
    // "y" and Delete removes it.
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QStringLiteral("abc"));
}

void FilteredEditTest::editHookDropsCharacterOnly() {
    FilteredEdit edit;
    edit.setText(QStringLiteral("abc"));
    edit.setKeyDownHook([](quint16&, char16_t& character) { character = 0; });
    QSignalSpy entered(&edit, &QLineEdit::returnPressed);

    QTest::keyClicks(&edit, QStringLiteral("zz9"));
    QCOMPARE(edit.text(), QStringLiteral("abc"));
    // From "abc", Backspace leaves "ab"; Left puts the cursor at 1 and Delete removes "b", leaving
    // "a".
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QStringLiteral("a"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QCOMPARE(edit.cursorPosition(), 0);
    QTest::keyClick(&edit, Qt::Key_End);
    QCOMPARE(edit.cursorPosition(), 1);
    // End left the cursor at 1, the last position in "a", so it must go back to 0 for Right to
    // have somewhere to move.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Right);
    QCOMPARE(edit.cursorPosition(), 1);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(entered.size(), 1);
}

// The rows come from the platform's own key bindings, so their number and names differ from one
// platform to another.
void FilteredEditTest::commandKeysPassAHookThatRefusesTyping_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QKeyCombination>("keys");
    const std::pair<QKeySequence::StandardKey, const char*> commands[] = {
        {QKeySequence::Paste, "paste"}, {QKeySequence::Cut, "cut"},
        {QKeySequence::Copy, "copy"},   {QKeySequence::SelectAll, "select all"},
        {QKeySequence::Undo, "undo"},   {QKeySequence::Redo, "redo"}};
    bool withoutControl = false;
    for (const auto& [command, name] : commands) {
        for (const QKeySequence& binding : QKeySequence::keyBindings(command)) {
            const QKeyCombination keys = binding[0];
            // Stays false if every binding holds Control; a binding such as Shift+Insert for paste
            // sets it.
            withoutControl |= !(keys.keyboardModifiers() & Qt::ControlModifier);
            QTest::addRow("%s %s", name, qPrintable(binding.toString())) << int(command) << keys;
        }
    }
    // The bindings that are not Control with a letter are the ones at stake.
    QVERIFY2(withoutControl, "no command key without Control on this platform");
}

// Every key the platform binds to an editing command gives that command, even where the
// hook refuses every keystroke it sees: commands are not typing.
void FilteredEditTest::commandKeysPassAHookThatRefusesTyping() {
    QFETCH(int, command);
    QFETCH(QKeyCombination, keys);

    FilteredEdit edit;
    edit.setKeyDownHook([](quint16& key, char16_t& character) {
        key = 0;
        character = 0;
    });
    edit.setText(QStringLiteral("ab"));
    // setText clears the undo history and insert adds one step, so a single undo gives "ab". The
    // cursor ends after "d", where the paste row expects "12".
    edit.insert(QStringLiteral("cd")); // one step to undo
    QString expected;
    QString clipboard = QStringLiteral("12");
    switch (QKeySequence::StandardKey(command)) {
    case QKeySequence::Paste:
        expected = QStringLiteral("abcd12");
        break;
    case QKeySequence::Cut:
        // Two characters from position 1 are "bc", so the cut leaves "ad".
        edit.setSelection(1, 2);
        expected = QStringLiteral("ad");
        clipboard = QStringLiteral("bc");
        break;
    case QKeySequence::Copy:
        edit.setSelection(1, 2);
        expected = QStringLiteral("abcd");
        clipboard = QStringLiteral("bc");
        break;
    case QKeySequence::SelectAll:
        expected = QStringLiteral("abcd");
        break;
    case QKeySequence::Undo:
        expected = QStringLiteral("ab");
        break;
    default: // redo
        // Redo needs something undone first: this goes back to "ab", and the key must restore
        // "abcd".
        edit.undo();
        expected = QStringLiteral("abcd");
        break;
    }
    // Set before the key, so that a cut or copy that did nothing would leave "12" here instead of
    // "bc".
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(&edit, keys.key(), keys.keyboardModifiers());
    QCOMPARE(edit.text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // Selecting changes neither the text nor the clipboard, so only the selection shows that the
    // command ran.
    if (command == QKeySequence::SelectAll)
        QCOMPARE(edit.selectedText(), expected);
}

void FilteredEditTest::pastedRefusedCharacterIsReplaced_data() {
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("after"); // where the cursor stands after the paste

    // "x;y" goes in at 2 as "x,y", and the cursor ends at 2 + 3 = 5.
    QTest::newRow("in the middle") << 2 << "x;y"
                                   << "abx,ycd" << 5;
    QTest::newRow("at the start") << 0 << ";;"
                                  << ",,abcd" << 2;
}

// A name field refuses ";" typed, and turns a pasted one into ",": the cursor stands after
// the pasted text, as after any paste.
void FilteredEditTest::pastedRefusedCharacterIsReplaced() {
    QFETCH(int, cursor);
    QFETCH(QString, pasted);

    FilteredEdit edit;
    edit.setRefusedCharacter(u';', u',');
    // Typed, the ";" is dropped and no "," takes its place; the replacement is for pasted text
    // only.
    QTest::keyClicks(&edit, QStringLiteral("ab;cd"));
    QCOMPARE(edit.text(), QStringLiteral("abcd"));
    edit.setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTEST(edit.text(), "expected");
    QTEST(edit.cursorPosition(), "after");
}

// Escape is the dialog's, not the edit's: it closes the dialog the edit stands in, whatever
// the hook does with the keys it sees.
void FilteredEditTest::escapeReachesTheDialog() {
    QDialog dialog;
    auto* edit = new FilteredEdit(&dialog);
    int hooked = 0;
    edit->setKeyDownHook([&hooked](quint16&, char16_t&) { ++hooked; });
    dialog.show();
    // The edit gets the keyboard focus only once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The "7" counts once and Escape not at all, so Escape passes the hook by.
    QCOMPARE(hooked, 1);
}

void FilteredEditTest::undoKeysReachTheWindowWhenTheEditHasNothingToTakeBack_data() {
    QTest::addColumn<QKeyCombination>("redo");
    QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier,
                                                     Qt::Key_Z);
}

// An edit takes back its own typing first; empty, or with nothing to take back or do again,
// it leaves the keys to the window's undo and redo.
void FilteredEditTest::undoKeysReachTheWindowWhenTheEditHasNothingToTakeBack() {
    QFETCH(QKeyCombination, redo);
    QWidget window;
    auto* edit = new FilteredEdit(&window);
    int undone = 0;
    int redone = 0;
    auto* undo = new QAction(&window);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The counters show who took a key: a window shortcut fires only if the focused edit does not
    // claim the key first.
    connect(undo, &QAction::triggered, [&undone] { ++undone; });
    auto* again = new QAction(&window);
    again->setShortcut(QKeySequence(redo));
    connect(again, &QAction::triggered, [&redone] { ++redone; });
    window.addActions({undo, again});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    const auto press = [edit](QKeyCombination keys) {
        QTest::keyClick(edit, keys.key(), keys.keyboardModifiers());
    };
    const QKeyCombination ctrlZ(Qt::ControlModifier, Qt::Key_Z);
    press(ctrlZ); // nothing typed yet
    QCOMPARE(undone, 1);
    QTest::keyClicks(edit, QStringLiteral("che"));
    // The three letters typed in a row form one undo step, so one press empties the edit.
    press(ctrlZ);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(undone, 1);
    // The edit is empty here and still takes the key, because it has its own step to do again;
    // being empty gives up undo, not redo.
    press(redo);
    QCOMPARE(edit->text(), QStringLiteral("che"));
    QCOMPARE(redone, 0);
    press(redo); // the edit has nothing more to do again
    QCOMPARE(redone, 1);
    // QLineEdit::clear() can itself be undone, so an edit that looked only at its history would
    // bring "che" back on Ctrl+Z. Being empty, it must leave the key to the window.
    edit->clear(); // as the search field is cleared after a food is added
    press(ctrlZ);
    QCOMPARE(undone, 2);
    QCOMPARE(edit->text(), QString());
}

// Supplies the QApplication that the widgets, the clipboard and the window shortcuts need.
QTEST_MAIN(FilteredEditTest)
#include "tst_filterededit.moc"
