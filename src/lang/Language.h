#pragma once

#include <QString>

#include <optional>

// A text of the interface in its three languages, picked by the language index
// (1 English, 2 Russian, 3 Lithuanian).
struct Tri {
    const char16_t* en;
    const char16_t* ru;
    const char16_t* lt;
};

inline bool isLanguage(int languageIndex) {
    return languageIndex >= 1 && languageIndex <= 3;
}

// No text for an index outside 1 to 3.
inline std::optional<QString> textIn(int languageIndex, const Tri& text) {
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

// The text in the language shown: English while the index names none.
inline QString shownText(int languageIndex, const Tri& text) {
    return *textIn(isLanguage(languageIndex) ? languageIndex : 1, text);
}
