// A settings file of any bytes: read, one key written, read back from the object and from
// the bytes it would save; a file read and saved unchanged keeps every byte. In memory, so
// that a run spends its time in the reader and writer rather than in the file system,
// whose part the program's tests cover.
#include "platform/IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini = IniFile::fromBytes(bytes);
    if (ini.bytes() != bytes)
        std::abort();
    ini.readFloat(u"Calories", u"weight_in_kg", 70);
    ini.readInteger(u"Calories", u"language", 1);
    if (!ini.writeFloat(u"Calories", u"weight_in_kg", 72.5).ok())
        std::abort();
    const QByteArray written = ini.bytes();
    if (IniFile::fromBytes(written).readFloat(u"Calories", u"weight_in_kg", 0) != 72.5 ||
        ini.readFloat(u"Calories", u"weight_in_kg", 0) != 72.5)
        std::abort();
    // Writing the same value again changes nothing.
    if (!ini.writeFloat(u"Calories", u"weight_in_kg", 72.5).ok() || ini.bytes() != written)
        std::abort();
    return 0;
}
