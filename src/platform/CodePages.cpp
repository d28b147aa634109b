#include "CodePages.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

namespace {

const char* converterName(CodePage page) {
    switch (page) {
    case CodePage::Windows1251:
        return "windows-1251";
    case CodePage::Windows1257:
        return "windows-1257";
    case CodePage::Windows1252:
        break;
    }
    return "windows-1252";
}

// A byte the code page leaves undefined becomes the character of the same value, as
// Windows does for the C1 range, so that no byte of a user's file is lost.
void keepUndefinedByte(const void*, UConverterToUnicodeArgs* args, const char* units,
                       int32_t length, UConverterCallbackReason reason, UErrorCode* error) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    *error = U_ZERO_ERROR;
    for (int32_t i = 0; i < length; ++i) {
        const UChar same = static_cast<unsigned char>(units[i]);
        ucnv_cbToUWriteUChars(args, &same, 1, 0, error);
    }
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

} // namespace

QString decodeCodePage(QByteArrayView bytes, CodePage page) {
    UErrorCode error = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(
        ucnv_open(converterName(page), &error));
    if (U_FAILURE(error))
        return QString::fromLatin1(bytes); // ICU without its data: no byte is lost all the same
    ucnv_setToUCallBack(converter.get(), keepUndefinedByte, nullptr, nullptr, nullptr, &error);
    // Every byte of these code pages is one UTF-16 unit.
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<UChar*>(text.data());
    const char* in = bytes.data();
    ucnv_toUnicode(converter.get(), &out, out + text.size(), &in, in + bytes.size(), nullptr, true,
                   &error);
    text.truncate(out - reinterpret_cast<UChar*>(text.data()));
    return text;
}

CodePage legacyCodePageFor(const QLocale& locale) {
    switch (locale.language()) {
    case QLocale::Russian:
        return CodePage::Windows1251;
    case QLocale::Lithuanian:
        return CodePage::Windows1257;
    default:
        return CodePage::Windows1252;
    }
}
