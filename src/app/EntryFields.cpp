// What each entry field lets through and what Enter does in it: three chains, each ending
// in the action of its own subsystem. ProductKgEditKeyDown, ProductGEditKeyDown,
// QuantityEditKeyDown, AddNewProductNameEditKeyDown, AddNewProductkcalEditKeyDown,
// AddNewProductGramsEditKeyDown, ProteinEditKeyDown, FatEditKeyDown,
// CarbohydrateEditKeyDown, AgeEditKeyDown, HeightEditKeyDown, WeightEditKeyDown
// (SearchEditKeyDown is quick search's).
#include "form/Brindavo_main_unit.h"

#include "KeyRules.h"

using KeyRules::decimalKeyFilter;

// Routes keystrokes from the form's entry fields to per-field handlers and decides there whether
// Enter acts or the keystroke goes to a filter. connectKeyDownHandlers installs one guarded
// handler per field, so the fields must exist before it runs. The handlers take key and character
// by reference and pass them on to the KeyRules functions, mostly through decimalFieldKey, while
// enterMovesTo covers the fields whose Enter only leads onward.
void TBrindavoMainForm::connectKeyDownHandlers() {
    const std::pair<FilteredEdit*, void (TBrindavoMainForm::*)(quint16&, char16_t&)> hooks[] = {
        {ProductKgEdit, &TBrindavoMainForm::ProductKgEditKeyDown},
        {ProductGEdit, &TBrindavoMainForm::ProductGEditKeyDown},
        {QuantityEdit, &TBrindavoMainForm::QuantityEditKeyDown},
        {AddNewProductNameEdit, &TBrindavoMainForm::AddNewProductNameEditKeyDown},
        {AddNewProductkcalEdit, &TBrindavoMainForm::AddNewProductkcalEditKeyDown},
        {AddNewProductGramsEdit, &TBrindavoMainForm::AddNewProductGramsEditKeyDown},
        {ProteinEdit, &TBrindavoMainForm::ProteinEditKeyDown},
        {FatEdit, &TBrindavoMainForm::FatEditKeyDown},
        {CarbohydrateEdit, &TBrindavoMainForm::CarbohydrateEditKeyDown},
        {AgeEdit, &TBrindavoMainForm::AgeEditKeyDown},
        {HeightEdit, &TBrindavoMainForm::HeightEditKeyDown},
        {WeightEdit, &TBrindavoMainForm::WeightEditKeyDown},
        {SearchEdit, &TBrindavoMainForm::SearchEditKeyDown},
    };
    for (const auto& [edit, handler] : hooks)
        edit->setKeyDownHook(guarded(handler));
}

// Enter runs the action; every other keystroke is held to the decimal key filter.
void TBrindavoMainForm::decimalFieldKey(const QLineEdit* field, quint16& key, char16_t& character,
                                        void (TBrindavoMainForm::*enter)()) {
    // A null enter disables the shortcut: Enter then falls through to the filter like any other
    // key. With an action set, the filter is skipped for Enter.
    if (key == KeyCode::Enter && enter)
        return (this->*enter)();
    decimalKeyFilter(key, character, field->text());
}

// Enter moves on to the next field of the chain, which starts again at "0".
void TBrindavoMainForm::enterMovesTo(FilteredEdit* next, quint16 key) {
    // Keys other than Enter leave here unfiltered, so a name can hold letters. The key comes by
    // value, so this helper cannot change it for the caller.
    if (key != KeyCode::Enter)
        return;
    // Whatever the next field held is overwritten, even a number typed earlier.
    next->setText(QStringLiteral("0"));
    focus(next);
}

void TBrindavoMainForm::ProductKgEditKeyDown(quint16& key, char16_t&) {
    enterMovesTo(ProductGEdit, key);
}

// The grams rule both filters the keystroke and reports through its result whether to add the
// product, so Enter is not tested here.
void TBrindavoMainForm::ProductGEditKeyDown(quint16& key, char16_t& character) {
    if (KeyRules::gramsKey(key, character, ProductGEdit->text()))
        AddProductButtonClick();
}

// Enter has no action of its own in this field; it goes to the filter with the rest.
void TBrindavoMainForm::QuantityEditKeyDown(quint16& key, char16_t& character) {
    decimalKeyFilter(key, character, QuantityEdit->text());
}

void TBrindavoMainForm::AddNewProductNameEditKeyDown(quint16& key, char16_t&) {
    enterMovesTo(AddNewProductkcalEdit, key);
}

// Unlike enterMovesTo, Enter here keeps what AddNewProductGramsEdit already holds and only moves
// the focus.
void TBrindavoMainForm::AddNewProductkcalEditKeyDown(quint16& key, char16_t& character) {
    if (key == KeyCode::Enter)
        return focus(AddNewProductGramsEdit);
    decimalKeyFilter(key, character, AddNewProductkcalEdit->text());
}

// Last step of name, kcal, grams: Enter calls the same method as a click on AddNewProductButton.
void TBrindavoMainForm::AddNewProductGramsEditKeyDown(quint16& key, char16_t& character) {
    decimalFieldKey(AddNewProductGramsEdit, key, character,
                    &TBrindavoMainForm::AddNewProductButtonClick);
}

void TBrindavoMainForm::ProteinEditKeyDown(quint16& key, char16_t& character) {
    decimalKeyFilter(key, character, ProteinEdit->text());
}

void TBrindavoMainForm::FatEditKeyDown(quint16& key, char16_t& character) {
    decimalKeyFilter(key, character, FatEdit->text());
}

void TBrindavoMainForm::CarbohydrateEditKeyDown(quint16& key, char16_t& character) {
    decimalKeyFilter(key, character, CarbohydrateEdit->text());
}

// Age, height and weight share one Enter action, so Enter in any of them has the same effect,
// whatever order they are filled in.
void TBrindavoMainForm::AgeEditKeyDown(quint16& key, char16_t& character) {
    decimalFieldKey(AgeEdit, key, character, &TBrindavoMainForm::personalDataEntered);
}

void TBrindavoMainForm::HeightEditKeyDown(quint16& key, char16_t& character) {
    decimalFieldKey(HeightEdit, key, character, &TBrindavoMainForm::personalDataEntered);
}

void TBrindavoMainForm::WeightEditKeyDown(quint16& key, char16_t& character) {
    decimalFieldKey(WeightEdit, key, character, &TBrindavoMainForm::personalDataEntered);
}
