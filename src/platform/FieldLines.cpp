#include "FieldLines.h"

namespace FieldLines {

char* copyField(char* out, QByteArrayView field) {
    for (const char c : field)
        *out++ = c == ';' ? ',' : (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

} // namespace FieldLines
