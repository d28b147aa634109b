// A journal of any bytes, as a start finds it in the cache folder: its head is read without a
// fault, and what it says holds together; the old bytes it would put back lie inside it.
#include "platform/InPlaceWrite.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const std::optional<InPlaceWrite::JournalHead> head = InPlaceWrite::readJournalHead(bytes);
    if (!head)
        return 0;
    if (head->version < 1 || head->version > 2 || head->path.isEmpty() || head->oldSize < 0 ||
        head->bytesAt <= 0 || head->bytesAt > qsizetype(size))
        std::abort();
    constexpr qint64 block = 1 << 20;
    if (head->version == 2 &&
        (head->newSize < 0 ||
         qint64(head->newBlocks.size()) != head->newSize / block + (head->newSize % block != 0)))
        std::abort();
    return 0;
}
