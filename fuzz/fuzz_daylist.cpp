// A day list file of any bytes: read, written and read again, the rows must survive the
// round trip as the writer changes them (";" becomes "," and a line break " ").
#include "intake/DayListFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<DayListFile::Row> rows = DayListFile::parse(bytes);
    const std::vector<DayListFile::Row> again = DayListFile::parse(DayListFile::text(rows));
    const std::vector<DayListFile::Row> third = DayListFile::parse(DayListFile::text(again));
    if (again != third)
        std::abort(); // what the program writes reads back as written
    return 0;
}
