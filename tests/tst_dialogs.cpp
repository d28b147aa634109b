// The dialogs speak the interface language: the buttons of message boxes and questions
// carry the window's own texts, and Qt's own texts follow where Qt ships a translation.
#include "support/FormFixture.h"

#include "platform/QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// Languages count from 1 here (English, Russian, Lithuanian), while the language box counts from
// 0: language=3 is index 2. The line is appended as it is, so laterRunSettings has to end with a
// line break.
QByteArray settingsIn(int language) {
    return QByteArray(laterRunSettings) + "language=" + QByteArray::number(language) + "\n";
}

// What answerNextBox() saw in a box. Buttons are appended, never cleared, so each box needs a
// fresh one.
struct Shown {
    QString text;
    QStringList buttons;
    // How the label that shows the text renders it; AutoText when no label shows it.
    Qt::TextFormat format = Qt::AutoText;
};

// Reads the message box once it is open and clicks the button with the given text.
void answerNextBox(Shown& shown, const QString& click) {
    // Call this before opening the box: a modal box blocks its caller, and the timer fires inside
    // the box's own event loop. The lambda outlives this function, so it copies click but refers
    // to shown, which the caller must keep until the box closes.
    QTimer::singleShot(0, [&shown, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box open, shown stays empty and the caller's comparisons fail.
        if (!box)
            return;
        shown.text = box->text();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == shown.text)
                shown.format = label->textFormat();
        }
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons.append(button->text());
            if (button->text() == click)
                chosen = button;
        }
        // If no button has the wanted text, the box is rejected as though closed, so the test
        // doesn't hang waiting for an answer. Passing "" asks for just that.
        if (chosen)
            chosen->click();
        else
            box->reject();
    });
}

// In the order yes, no, OK; the ampersand marks the shortcut letter and is part of the text
// compared.
const DialogButtonTexts lithuanian = {"&Taip", "&Ne", "&Gerai"};

// Looks a text up as Qt's own code does. With no translation installed for it, the English source
// text comes back unchanged.
QString qtText(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

} // namespace

// Some tests open real message boxes through QtDialogs and answer them with answerNextBox(); the
// others start the whole form and read what it handed to the fixture's dialogs.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void questionShowsTheGivenButtonsAndTheAnswer_data();
    void questionShowsTheGivenButtonsAndTheAnswer();
    void messagesAndErrorsShowTheGivenOk();
    void withoutTextsQtNamesTheButtons();
    void everyBoxShowsItsTextAsWritten_data();
    void everyBoxShowsItsTextAsWritten();
    void formHandsItsLanguagesButtonTexts_data();
    void formHandsItsLanguagesButtonTexts();
    void switchingLanguageChangesTheButtons();
    void qtTranslationFollowsTheInterface();
};

void DialogsTest::questionShowsTheGivenButtonsAndTheAnswer_data() {
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << "&Taip" << true;
    QTest::newRow("no") << "&Ne" << false;
    QTest::newRow("closed") << "" << false;
}

void DialogsTest::questionShowsTheGivenButtonsAndTheAnswer() {
    QFETCH(QString, click);
    QFETCH(bool, answer);
    QtDialogs dialogs;
    dialogs.setButtonTexts(lithuanian);
    Shown shown;
    answerNextBox(shown, click);
    QCOMPARE(dialogs.confirm("Ar tikrai norite ištrinti?"), answer);
    QCOMPARE(shown.text, QString("Ar tikrai norite ištrinti?"));
    // The order of the buttons depends on the platform's style, so they are sorted before
    // comparing.
    shown.buttons.sort();
    QCOMPARE(shown.buttons, (QStringList{"&Ne", "&Taip"}));
}

void DialogsTest::messagesAndErrorsShowTheGivenOk() {
    QtDialogs dialogs;
    dialogs.setButtonTexts(lithuanian);
    Shown message;
    answerNextBox(message, "&Gerai");
    dialogs.showMessage("Pranešimas");
    QCOMPARE(message.buttons, QStringList{"&Gerai"});
    Shown error;
    answerNextBox(error, "&Gerai");
    dialogs.showError("Klaida");
    QCOMPARE(error.text, QString("Klaida"));
    QCOMPARE(error.buttons, QStringList{"&Gerai"});
}

void DialogsTest::withoutTextsQtNamesTheButtons() {
    // Fixes Qt's own texts to English, so the names expected below don't depend on the system's
    // language. No button texts are set on dialogs, which leaves the naming to Qt.
    useQtTranslation("en");
    QtDialogs dialogs;
    Shown shown;
    answerNextBox(shown, "&Yes");
    QVERIFY(dialogs.confirm("Delete?"));
    shown.buttons.sort();
    QCOMPARE(shown.buttons, (QStringList{"&No", "&Yes"}));
}

enum class BoxKind { Message, Error, Question };

void DialogsTest::everyBoxShowsItsTextAsWritten_data() {
    QTest::addColumn<BoxKind>("kind");
    QTest::newRow("message") << BoxKind::Message;
    QTest::newRow("error") << BoxKind::Error;
    QTest::newRow("question") << BoxKind::Question;
}

// A folder may be named like markup; as rich text it would show formatted and load images.
void DialogsTest::everyBoxShowsItsTextAsWritten() {
    QFETCH(BoxKind, kind);
    // Holds real tags, which a label left on AutoText would take for rich text.
    const QString text = "Unable to write to /tmp/<i>ital<img src=x>/brindavo.ini";
    QtDialogs dialogs;
    Shown shown;
    answerNextBox(shown, "");
    if (kind == BoxKind::Message)
        dialogs.showMessage(text);
    else if (kind == BoxKind::Error)
        dialogs.showError(text);
    else
        dialogs.confirm(text);
    QCOMPARE(shown.text, text);
    // The format starts as AutoText, so PlainText also proves that the label with exactly this
    // text was found.
    QCOMPARE(shown.format, Qt::PlainText);
}

void DialogsTest::formHandsItsLanguagesButtonTexts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("yesNoOk");
    QTest::newRow("English") << 1 << QStringList{"&Yes", "&No", "&OK"};
    QTest::newRow("Russian") << 2 << QStringList{"&Да", "&Нет", "&ОК"};
    QTest::newRow("Lithuanian") << 3 << QStringList{"&Taip", "&Ne", "&Gerai"};
}

void DialogsTest::formHandsItsLanguagesButtonTexts() {
    QFETCH(int, language);
    QFETCH(QStringList, yesNoOk);
    FormFixture fixture;
    fixture.writeSettings(settingsIn(language));
    fixture.start();
    const DialogButtonTexts& texts = fixture.dialogs.buttonTexts();
    // Read straight after the start: the form hands over its texts without waiting for a change of
    // language or a first dialog.
    QCOMPARE((QStringList{texts.yes, texts.no, texts.ok}), yesNoOk);
}

// The catalogue of the new language may be missing: its report already has the new
// language's button.
void DialogsTest::switchingLanguageChangesTheButtons() {
    FormFixture fixture;
    fixture.writeSettings(settingsIn(1));
    // Only language 1 gets a catalogue, so the switch below meets a missing one.
    fixture.writeList(1, {"Apple;52;0.3;0.2;14;"});
    TBrindavoMainForm& form = fixture.start();
    QCOMPARE(fixture.dialogs.buttonTexts().ok, QString("&OK"));
    // Index 2 is Lithuanian, language 3 in the settings.
    form.LanguageComboBox->setCurrentIndex(2);
    QCOMPARE(fixture.dialogs.buttonTexts().yes, QString("&Taip"));
    QCOMPARE(fixture.dialogs.buttonTexts().ok, QString("&Gerai"));
    QCOMPARE(fixture.dialogs.messages.size(), 1); // no Lithuanian catalogue here
}

void DialogsTest::qtTranslationFollowsTheInterface() {
    FormFixture fixture;
    fixture.writeSettings(settingsIn(2));
    TBrindavoMainForm& form = fixture.start();
    // The contexts and source texts are those of Qt's own classes, so these lines test Qt's
    // translation and not the form's texts.
    QCOMPARE(qtText("QFileDialog", "&Open"), QString("&Открыть"));
    QCOMPARE(qtText("QPlatformTheme", "Cancel"), QString("Отмена"));

    // Qt has no Lithuanian: its texts are English again, not left in Russian.
    form.LanguageComboBox->setCurrentIndex(2);
    QCOMPARE(qtText("QFileDialog", "&Open"), QString("&Open"));
    // Russian has to come back after a language without a translation, and then give way to
    // English, so each switch must undo the one before.
    form.LanguageComboBox->setCurrentIndex(1);
    QCOMPARE(qtText("QPlatformTheme", "Cancel"), QString("Отмена"));
    form.LanguageComboBox->setCurrentIndex(0);
    QCOMPARE(qtText("QPlatformTheme", "Cancel"), QString("Cancel"));
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
