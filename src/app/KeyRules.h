#pragma once

#include <QStringView>
#include <QtGlobal>

// What the number fields let through as the user types, judged one keystroke at a time
// as (key code, character); a rule discards a keystroke by zeroing both, or drops just
// the character by zeroing it.
namespace KeyRules {

// Backspace, Delete, Left, Right, Home and End: always let through.
bool isEditingKey(quint16 key);

// Digits anywhere and one decimal separator: a second "." (or ",") is refused while the
// text holds one, and a text of 62 characters takes nothing more. A keystroke without a
// character of its own is refused unless it is an editing key.
void decimalKeyFilter(quint16& key, char16_t& character, QStringView text);

// The grams field holds at most three digits: a fourth is refused, even typed over a
// selection, while the key itself (Enter among others) still counts. True when the
// keystroke is the field's Enter.
bool gramsKey(quint16& key, char16_t& character, QStringView text);

} // namespace KeyRules
