#pragma once

#include <QString>

// Qt's own texts (file dialogs, the buttons of its dialogs) in the language with the given
// ISO 639 code, where the system holds Qt's translation into it; otherwise in English.
// Replaces the language set before. True when a translation was found.
bool useQtTranslation(const QString& languageCode);
