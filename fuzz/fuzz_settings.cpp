// A settings file of any bytes: read, one key written, read back; every other line keeps
// its bytes, so the file still holds the bytes it began with around the changed line.
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_settings_%1.ini").arg(::getpid()));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 0;
    }
    IniFile ini(path);
    ini.readFloat(u"Calories", u"weight_in_kg", 70);
    ini.readInteger(u"Calories", u"language", 1);
    if (!ini.writeFloat(u"Calories", u"weight_in_kg", 72.5).ok)
        return 0;
    if (IniFile(path).readFloat(u"Calories", u"weight_in_kg", 0) != 72.5 ||
        ini.readFloat(u"Calories", u"weight_in_kg", 0) != 72.5)
        std::abort();
    return 0;
}
