// The chosen food's household portions beside the weight fields: those that ship with the
// catalogue and the user's own, which the diary keeps: offerPortions,
// PortionComboBoxActivated, MenuItemAddPortionClick, MenuItemDeletePortionClick.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "DiaryStore.h"
#include "catalogue/Portions.h"
#include "intake/IntakeRules.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/FileIO.h"
#include "platform/NameAndGramsDialog.h"

#include <QDir>

namespace {

// 16 × 2^20 = 16,777,216 bytes, the limit passed to readFile for one portions file.
constexpr qint64 mostPortionBytes = 16 << 20;
// Ordered by language number, which counts from 1: language 2 takes portionFiles[1], the Russian
// file. A new language needs its file at the matching place.
const char* const portionFiles[] = {"brindavo_portions_en.txt", "brindavo_portions_ru.txt",
                                    "brindavo_portions_lt.txt"};

// What an item of the chooser fills in.
enum ItemRole { Grams = Qt::UserRole, Measure };

} // namespace

// Parses the language's file on first use and again once LanguageIndex has changed; other calls
// only look the food up. The reference returned points into ShippedPortions, which the next reload
// replaces, so a caller that keeps the portions must copy them, as portionsOf does.
const std::vector<Portions::Portion>& TBrindavoMainForm::shippedPortionsOf(const QString& food) {
    if (!ShippedPortions || ShippedPortionsLanguage != LanguageIndex) {
        const int language = shownLanguage();
        const FileIO::ReadResult file =
            FileIO::readFile(QDir(dataFolder_).filePath(QLatin1String(portionFiles[language - 1])),
                             mostPortionBytes);
        // A file that cannot be read gives an empty map, kept like a parsed one: no food has
        // shipped portions then, and the file is not tried again until the language changes.
        ShippedPortions = std::make_shared<const Portions::ByFood>(
            file.ok() ? Portions::parse(file.bytes) : Portions::ByFood());
        ShippedPortionsLanguage = LanguageIndex;
    }
    // Static, because the function returns a reference that must outlive the call when the food is
    // not found.
    static const std::vector<Portions::Portion> none;
    const auto found = ShippedPortions->constFind(food);
    return found == ShippedPortions->cend() ? none : *found;
}

// The shipped portions come first and the user's own after them, an order the chooser keeps.
// Without a diary the shipped ones still serve.
std::vector<Portions::Portion> TBrindavoMainForm::portionsOf(const QString& food) {
    std::vector<Portions::Portion> portions = shippedPortionsOf(food);
    if (Diary)
        for (const Portions::Portion& own : Diary->portionsOf(LanguageIndex, food))
            portions.push_back(own);
    return portions;
}

// Each portion with its grams, then 100 g; none chosen, so that the weight fields stay as
// the choice of the food left them.
void TBrindavoMainForm::offerPortions() {
    const int food = ProductStringGrid->selectedRow();
    // Clearing and filling the box changes its current index; its signals stay blocked until the
    // function returns, so no slot takes a half-built list for a choice.
    const QSignalBlocker quiet(PortionComboBox);
    PortionComboBox->clear();
    PortionComboBox->setVisible(food >= 0);
    if (food < 0)
        return;
    const NumberFormat numbers;
    const int language = shownLanguage();
    std::vector<Portions::Portion> portions =
        portionsOf(ProductStringGrid->cell(ProductColumn::Name, food));
    portions.push_back(
        {QStringLiteral("100") + shownText(language, InterfaceTexts::gramUnit), 100, false});
    for (const Portions::Portion& portion : portions) {
        // Recognised by its address as the last element, not by its weight, so another portion of
        // 100 g still gets its full label. The loop must therefore go by reference.
        const bool plainGrams = &portion == &portions.back();
        PortionComboBox->addItem(plainGrams ? portion.measure
                                            : Portions::label(portion, language, numbers));
        const int item = PortionComboBox->count() - 1;
        PortionComboBox->setItemData(item, Portions::wholeGrams(portion), Grams);
        // The bare measure is kept beside the label, for keepOwnPortion to find the item by and
        // for ChosenPortion to take.
        PortionComboBox->setItemData(item, plainGrams ? QString() : portion.measure, Measure);
    }
    PortionComboBox->setPlaceholderText(shownText(language, InterfaceTexts::portionChooser));
    PortionComboBox->setCurrentIndex(-1);
}

// The portion's grams into the weight fields, the quantity left as it is: "2" of "1 slice".
void TBrindavoMainForm::PortionComboBoxActivated(int index) {
    if (index < 0)
        return;
    const double grams = PortionComboBox->itemData(index, Grams).toDouble();
    fillWeightFields(grams);
    ChosenPortion = PortionComboBox->itemData(index, Measure).toString();
    ChosenPortionGrams = grams;
}

// The chosen food whose portions the diary keeps; none, and the user told why, where there is
// no food chosen or no diary.
std::optional<QString> TBrindavoMainForm::foodForOwnPortions() {
    const int food = ProductStringGrid->selectedRow();
    if (food < 0) {
        showMessageIn(InterfaceTexts::selectProductFirst);
        return std::nullopt;
    }
    if (!Diary) {
        showMessageIn(InterfaceTexts::diaryUnavailable);
        return std::nullopt;
    }
    return ProductStringGrid->cell(ProductColumn::Name, food);
}

void TBrindavoMainForm::MenuItemAddPortionClick() {
    const std::optional<QString> food = foodForOwnPortions();
    if (!food)
        return;
    const QString name = *food;
    const int language = shownLanguage();
    using namespace InterfaceTexts;
    const NameAndGramsDialog::Texts texts = {shownText(language, portionTitle).arg(name),
                                             shownText(language, portionNameLabel),
                                             shownText(language, portionGramsLabel),
                                             QString(),
                                             shownText(language, recipeSave),
                                             shownText(language, recipeCancel)};
    // Both are captured by value where the food is concerned: open() returns at once, so the
    // dialog calls this after the function's locals are gone. An error thrown in keepOwnPortion
    // leaves saved at false.
    const auto save = [this, name](const QString& measure, const QString& grams) {
        bool saved = false;
        runGuarded([&] { saved = keepOwnPortion(name, measure, grams); });
        return saved;
    };
    auto* dialog = new NameAndGramsDialog(QStringLiteral("Portion"), texts, QString(), QString(),
                                          {}, save, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// A portion named and weighed as a person could: kept, offered, and chosen at once.
bool TBrindavoMainForm::keepOwnPortion(const QString& food, const QString& measure,
                                       const QString& gramsText) {
    // Trims the ends and joins inner runs of spaces: "  1   slice " becomes "1 slice", and a name
    // of spaces alone becomes empty and is refused.
    const QString named = measure.simplified();
    if (named.isEmpty()) {
        showMessageIn(InterfaceTexts::portionNameMissing);
        return false;
    }
    const std::optional<double> grams = NumberText::measure(gramsText);
    // Text that gives no number is refused like one out of range; 1 and mostGrams themselves are
    // accepted, 0.5 is not.
    if (!grams || *grams < 1 || *grams > IntakeRules::mostGrams) {
        showMessageIn(InterfaceTexts::portionGramsRefused);
        return false;
    }
    if (const FileIO::WriteResult kept = Diary->keepPortion(LanguageIndex, food, {named, *grams});
        !kept.ok())
        throw AppError(kept.message(Diary->path()));
    // The chooser is rebuilt before the search, since the new portion has no item until then, and
    // before the choice, since rebuilding leaves none chosen.
    offerPortions();
    const int item = PortionComboBox->findData(named, Measure);
    PortionComboBox->setCurrentIndex(item);
    // Called by hand because setCurrentIndex does not emit activated, which Qt keeps for the
    // user's own choice. If findData found nothing, the index is -1 and this does nothing.
    PortionComboBoxActivated(item);
    return true;
}

void TBrindavoMainForm::MenuItemDeletePortionClick() {
    const std::optional<QString> food = foodForOwnPortions();
    if (!food)
        return;
    const QString name = *food;
    const int language = shownLanguage();
    // Asks the diary alone, not the form's portionsOf, so the shipped portions are not offered for
    // deletion.
    const std::vector<Portions::Portion> own = Diary->portionsOf(LanguageIndex, name);
    if (own.empty())
        return dialogs_.showMessage(shownText(language, InterfaceTexts::noOwnPortions).arg(name));
    QStringList choices;
    for (const Portions::Portion& portion : own)
        choices.append(Portions::label(portion, language, NumberFormat()));
    choices.append(shownText(language, InterfaceTexts::recipeCancel));
    const int chosen =
        dialogs_.choose(shownText(language, InterfaceTexts::portionToDelete).arg(name), choices);
    // Cancel stands after the portions: with 3 of them they are 0 to 2 and Cancel is 3, which
    // equals own.size() and ends here, as a negative answer does.
    if (chosen < 0 || size_t(chosen) >= own.size())
        return;
    if (const FileIO::WriteResult forgot =
            Diary->forgetPortion(LanguageIndex, name, own[size_t(chosen)].measure);
        !forgot.ok())
        throw AppError(forgot.message(Diary->path()));
    offerPortions();
}
