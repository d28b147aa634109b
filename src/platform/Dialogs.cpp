/*
 * Shows the program's modal boxes and file dialogs through Qt. Messages, errors and yes/no
 * questions go through ask(), which blocks until the box closes and labels its buttons with the
 * texts set at that moment. choose() builds its own box, since its buttons are not standard ones.
 * Both file dialogs first turn the filter into Qt's form.
 */
#include "Dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// "Product list files (*.cal)|*.cal" -> "Product list files (*.cal)"
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList names;
    // Descriptions stand at even positions and patterns at odd ones. Only the descriptions are
    // kept, as Qt reads the pattern from their parentheses.
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}

QString applicationName() {
    return QStringLiteral("Brindavo");
}

void setButtonText(QMessageBox& box, QMessageBox::StandardButton which, const QString& text) {
    // The box returns null for a button it was not made with, so ask() can offer all three texts
    // to every box.
    if (QAbstractButton* button = box.button(which); button && !text.isEmpty())
        button->setText(text);
}

// Qt names the standard buttons only in the languages it ships translations for. Texts
// carry file and folder names, which may look like markup: they are shown as written.
QMessageBox::StandardButton ask(QMessageBox::Icon icon, QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                const DialogButtonTexts& texts) {
    QMessageBox box(icon, applicationName(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    setButtonText(box, QMessageBox::Yes, texts.yes);
    setButtonText(box, QMessageBox::No, texts.no);
    setButtonText(box, QMessageBox::Ok, texts.ok);
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace

void QtDialogs::showMessage(const QString& text) {
    ask(QMessageBox::Information, parent_, text, QMessageBox::Ok, buttonTexts());
}

bool QtDialogs::confirm(const QString& text) {
    return ask(QMessageBox::Question, parent_, text, QMessageBox::Yes | QMessageBox::No,
               buttonTexts()) == QMessageBox::Yes;
}

QString QtDialogs::openFileName(const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileName(parent_, {}, folder, qtFilter(filter));
}

QString QtDialogs::saveFileName(const QString& filter, const QString& folder) {
    QFileDialog dialog(parent_, {}, folder, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList parts = filter.split(u'|');
    // The filter "Lists (*.cal)|*.cal" yields the suffix "cal", without its dot.
    if (parts.size() > 1 && parts[1].startsWith(QStringLiteral("*.")))
        dialog.setDefaultSuffix(parts[1].sliced(2));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::showError(const QString& text) {
    ask(QMessageBox::Critical, parent_, text, QMessageBox::Ok, buttonTexts());
}

int QtDialogs::choose(const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Warning, applicationName(), text, QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons.append(box.addButton(choice, QMessageBox::ActionRole));
    // Qt picks no escape button by itself among several of ActionRole, and Escape would then do
    // nothing.
    if (!buttons.isEmpty())
        box.setEscapeButton(buttons.constFirst());
    box.exec();
    // Buttons were appended in the order of the choices, so the position is the answer; a null
    // clicked button is not found and gives -1.
    return int(buttons.indexOf(box.clickedButton()));
}
