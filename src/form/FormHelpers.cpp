// What every room of the window does the same way: moving the focus, telling the user,
// guarding a handler, the language shown, choosing a file to write and writing a CSV file,
// and the weight fields made ready for the next food. Each is the form's own, below every
// room that adds behaviour to it.
#include "Brindavo_main_unit.h"

#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/CsvText.h"
#include "platform/FileIO.h"
#include "platform/Guard.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// A field the program moves to is ready to type into: its text is selected, so that 250
// typed into a grams field reading "0" gives 250, not 0250.
void TBrindavoMainForm::focus(QWidget* control) {
    if (DeviceKind == int(::DeviceKind::Phone))
        return;
    control->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

void TBrindavoMainForm::showMessageIn(const Translated& message) {
    if (const auto text = textIn(LanguageIndex, message))
        dialogs_.showMessage(*text);
}

void TBrindavoMainForm::runGuarded(const std::function<void()>& work) {
    ::runGuarded(dialogs_, work);
}

int TBrindavoMainForm::shownLanguage() const {
    return shownLanguageOf(LanguageIndex);
}

// The dialogs open where the user last kept a day list, at first in their documents, or
// their home where they have no documents folder: a dialog given a folder that does not
// exist would offer its name as the file's.
QString TBrindavoMainForm::dayListFolder() {
    if (DayListFolder.isEmpty() || !QFileInfo(DayListFolder).isDir()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        DayListFolder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    return DayListFolder;
}

// The file the chosen name leads to, once the user has agreed to replace it if it exists;
// empty when cancelled. The dialog cannot ask this itself: the name it saw is not always
// the name written.
QString
TBrindavoMainForm::chooseFileToWrite(const QString& filter,
                                     const std::function<QString(const QString&)>& pathFor) {
    const QString chosen = dialogs_.saveFileName(filter, dayListFolder());
    if (chosen.isEmpty())
        return {};
    const QString path = pathFor(chosen);
    if (QFileInfo::exists(path) &&
        !dialogs_.confirm(shownText(LanguageIndex, InterfaceTexts::replaceFileQuestion)
                              .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

void TBrindavoMainForm::writeCsv(const QList<QStringList>& rows) {
    const QString path = chooseFileToWrite(
        shownText(LanguageIndex, InterfaceTexts::csvFilter), [](const QString& chosen) {
            return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".csv") : chosen;
        });
    if (path.isEmpty())
        return;
    const FileIO::WriteResult written = FileIO::writeAtomically(path, csvBytes(rows));
    if (!written.ok())
        throw AppError(written.message(path));
    DayListFolder = QFileInfo(path).absolutePath();
}

// The weight of the next food starts at nothing, one portion.
void TBrindavoMainForm::resetWeightFields() {
    ProductKgEdit->setText(QStringLiteral("0"));
    ProductGEdit->setText(QStringLiteral("0"));
    QuantityEdit->setText(QStringLiteral("1"));
    ChosenPortion.clear();
    PortionComboBox->setCurrentIndex(-1);
}

void TBrindavoMainForm::catalogueChanged(const CatalogueStep& step) {
    for (const auto& follower : catalogueFollowers_)
        follower(step);
}

void TBrindavoMainForm::dayListChanged(DayChange what,
                                       const std::shared_ptr<const DaySnapshot>& before) {
    for (const auto& follower : dayFollowers_)
        follower(what, before);
}
