// The dialogs speak the interface language too: our own texts on the buttons of message
// boxes, and Qt's translation, where the system has it, in the file dialogs.
#include "form/Brindavo_main_unit.h"

#include "lang/InterfaceTexts.h"
#include "platform/QtTranslation.h"

void TBrindavoMainForm::setDialogLanguage() {
    if (!isLanguage(LanguageIndex))
        return;
    const auto text = [this](const Translated& tri) { return shownText(LanguageIndex, tri); };
    dialogs_.setButtonTexts({text(InterfaceTexts::yesButton), text(InterfaceTexts::noButton),
                             text(InterfaceTexts::okButton)});
    useQtTranslation(text(InterfaceTexts::languageCode));
}
