// Number texts: any text reads as a finite number or the fallback, and any finite number
// is written as a text that reads back, in a locale with "." and one with ",".
#include "platform/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const NumberFormat formats[] = {NumberFormat(QLocale::c()),
                                           NumberFormat(QLocale(QLocale::Lithuanian))};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const NumberFormat& format : formats) {
        if (!std::isfinite(format.toReal(text, 0)))
            std::abort();
        format.toInteger(text, 0);
        if (size >= sizeof(double)) {
            double value = 0;
            std::memcpy(&value, data, sizeof value);
            if (std::isfinite(value)) {
                const double back = format.toReal(format.text(value), NAN);
                if (!(std::abs(back - value) <= std::abs(value) * 1e-14))
                    std::abort();
            }
        }
    }
    return 0;
}
