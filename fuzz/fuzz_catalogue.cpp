// A product list file of any bytes: decoded, sorted, cut into fields that must lie inside
// the text, and searched by name; checked and split in one pass, it must give what
// decoding it, then splitting it, gives.
#include "catalogue/ProductListFile.h"
#include "platform/TextLines.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<QByteArray> utf8 = TextLines::toUtf8(bytes, 1 << 16);
    const std::optional<TextLines::Utf8Lines> lines = TextLines::toUtf8Lines(bytes, 1 << 16);
    if (utf8.has_value() != lines.has_value())
        std::abort();
    if (!utf8)
        return 0;
    const std::vector<TextLines::Span> spans = TextLines::splitSpans(QByteArrayView(*utf8));
    if (lines->text != *utf8 || lines->lines.size() != spans.size())
        std::abort();
    for (size_t i = 0; i < spans.size(); ++i)
        if (lines->lines[i].start != spans[i].start || lines->lines[i].length != spans[i].length)
            std::abort();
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
