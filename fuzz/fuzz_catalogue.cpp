// A product list file of any bytes: decoded, sorted, cut into fields that must lie inside
// the text, and searched by name.
#include "catalogue/ProductListFile.h"
#include "platform/TextLines.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<QByteArray> utf8 = TextLines::toUtf8(bytes, 1 << 16);
    if (!utf8)
        return 0;
    const ProductListFile::Table table = ProductListFile::parse(std::move(*utf8));
    for (const auto& field : table.fields) {
        if (field.size() != size_t(table.rows))
            std::abort();
        for (size_t row = 0; row < field.size(); ++row) {
            const TextRef ref = field.at(row);
            if (qint64(ref.start) + ref.length > table.text.size())
                std::abort();
        }
    }
    const SearchList names = ProductListFile::searchListOf(table);
    (void)names;
    return 0;
}
