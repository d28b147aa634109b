/*
 * Filters a keystroke by changing its key code and character in place, judged against the text the
 * field already holds.
 */
#include "KeyRules.h"

#include "platform/KeyCode.h"

namespace KeyRules {

namespace {

// The check is greater-than, so a text of 61 characters still takes a 62nd.
constexpr qsizetype longestTypedText = 61;

bool isSeparator(char16_t c) {
    return c == u'.' || c == u',';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

void discard(quint16& key, char16_t& character) {
    key = 0;
    character = 0;
}

} // namespace

bool isEditingKey(quint16 key) {
    switch (key) {
    case KeyCode::Backspace:
    case KeyCode::Delete:
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Home:
    case KeyCode::End:
        return true;
    default:
        return false;
    }
}

void decimalKeyFilter(quint16& key, char16_t& character, QStringView text) {
    // Tested before the length, so that a full field can still be corrected with Backspace or
    // Delete.
    if (isEditingKey(key))
        return;
    if (text.size() > longestTypedText)
        return discard(key, character);
    if (!isDigit(character) && character != u'\b' && !isSeparator(character))
        return discard(key, character);
    const bool holdsSeparator = text.contains(u'.') || text.contains(u',');
    if (holdsSeparator && isSeparator(character))
        discard(key, character);
}

bool gramsKey(quint16& key, char16_t& character, QStringView text) {
    // With "12" a third digit passes; with "123" a fourth loses its character.
    if (text.size() > 2 && isDigit(character)) {
        character = 0;
        return false;
    }
    return key == KeyCode::Enter;
}

} // namespace KeyRules
