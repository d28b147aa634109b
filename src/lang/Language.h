#pragma once

#include <QString>

#include <optional>

// A text of the interface in its three languages, picked by the language index
// (1 English, 2 Russian, 3 Lithuanian).
struct Translated {
    const char16_t* en;
    const char16_t* ru;
    const char16_t* lt;
};

inline bool isLanguage(int languageIndex) {
    return languageIndex >= 1 && languageIndex <= 3;
}

// The language a text is shown in: English while the index names none.
inline int shownLanguageOf(int languageIndex) {
    return isLanguage(languageIndex) ? languageIndex : 1;
}

// No text for an index outside 1 to 3: the window's own texts, which such an index leaves
// as they stand.
inline std::optional<QString> textIn(int languageIndex, const Translated& text) {
    switch (languageIndex) {
    case 1:
        return QString::fromUtf16(text.en);
    case 2:
        return QString::fromUtf16(text.ru);
    case 3:
        return QString::fromUtf16(text.lt);
    default:
        return std::nullopt;
    }
}

// The text in the language shown: English while the index names none. Every text but those
// the window leaves as they stand for such an index.
inline QString shownText(int languageIndex, const Translated& text) {
    return *textIn(shownLanguageOf(languageIndex), text);
}
