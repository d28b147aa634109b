/*
 * Reduces text to lower case without combining marks, so that "É" and "e" fold alike.
 */
#include "SearchFold.h"

QString foldForSearch(QStringView text) {
    // Decomposing splits "é" into "e" and a combining accent, which the loop then drops.
    const QString decomposed = text.toString().toLower().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            folded.append(c);
    return folded;
}

QByteArray foldUtf8ForSearch(QByteArrayView text) {
    bool ascii = true;
    for (const char c : text)
        ascii &= static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII has no marks to drop, so it skips the detour through UTF-16.
    if (!ascii)
        return foldForSearch(QString::fromUtf8(text)).toUtf8();
    QByteArray lower = text.toByteArray();
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}
