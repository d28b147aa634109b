/*
 * Holds a settings file as a list of lines, each with its decoded text, its raw bytes and its line
 * break. Reading takes the encoding from the mark at the start and cuts the rest into lines.
 * Lookups search the decoded text while saving writes the raw bytes, so a change to a line must
 * set both. A write finds its place with locate(), changes or inserts a line, saves the whole list
 * and takes the change back if the save fails.
 */
#include "IniFile.h"

#include "NumberText.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>

namespace {

// Far more than any settings file holds: a larger file is not one of ours.
constexpr qint64 maxFileBytes = 256 << 20;

// A byte-order mark picks UTF-16; anything else is read byte-wise, each line as UTF-8 where
// it is valid and as Latin-1 where not. Only the lines the program rewrites are encoded
// again, so bytes it does not understand stay as they were.
struct Layout {
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype marksSize = 0; // the mark and any repeated right after it
};

// Tries each mark in turn and counts how often it is repeated at the start. FF FE FF FE 41 00
// gives UTF-16LE with marksSize 4, so the text begins at 41 00. No mark is the beginning of
// another, so their order does not matter.
Layout layoutOf(QByteArrayView bytes) {
    static constexpr struct {
        const char* mark;
        QStringConverter::Encoding encoding;
    } marks[] = {{"\xEF\xBB\xBF", QStringConverter::Utf8},
                 {"\xFF\xFE", QStringConverter::Utf16LE},
                 {"\xFE\xFF", QStringConverter::Utf16BE}};
    for (const auto& [mark, encoding] : marks) {
        const QByteArrayView markBytes(mark);
        Layout layout{encoding, 0};
        while (bytes.sliced(layout.marksSize).startsWith(markBytes))
            layout.marksSize += markBytes.size();
        if (layout.marksSize > 0)
            return layout;
    }
    return {};
}

bool isUtf16(QStringConverter::Encoding encoding) {
    return encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE;
}

// The stateless decoder counts a sequence cut off at the line's end as an error too. A lone byte
// E9 is no valid UTF-8, so that line is read as Latin-1 "é" while its neighbours stay UTF-8.
QString decodeLine(QByteArrayView raw, QStringConverter::Encoding encoding) {
    if (isUtf16(encoding)) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return decoder(raw.first(raw.size() & ~qsizetype(1))); // half a unit at the end
    }
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Taking the result into a QString is what runs the decoding, so it must come before
    // hasError() is asked.
    QString text = decoder(raw);
    return decoder.hasError() ? QString::fromLatin1(raw) : text;
}

// The code unit at byte `at`: one byte, or two in UTF-16.
char16_t codeUnit(QByteArrayView bytes, qsizetype at, QStringConverter::Encoding encoding) {
    // The step through uchar keeps a byte of 0x80 or more from being sign-extended where char is
    // signed. In UTF-16 the caller must make sure that byte at + 1 exists.
    const auto byte = [&bytes](qsizetype i) { return char16_t(uchar(bytes[i])); };
    if (encoding == QStringConverter::Utf16LE)
        return char16_t(byte(at) | byte(at + 1) << 8);
    if (encoding == QStringConverter::Utf16BE)
        return char16_t(byte(at) << 8 | byte(at + 1));
    return byte(at);
}

QString sectionName(QStringView line) {
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return {};
    const qsizetype close = trimmed.indexOf(u']');
    return close < 0 ? QString() : trimmed.sliced(1, close - 1).trimmed().toString();
}

bool isSectionHeader(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

bool isComment(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The key is what stands before the first "=", trimmed; a comment such as ";a=1" has none, so a
// setting commented out is not found.
QStringView keyOf(QStringView line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || isComment(line))
        return {};
    return line.first(equals).trimmed();
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    const FileIO::ReadResult file = FileIO::readFile(path_, maxFileBytes);
    if (file.ok()) // a missing or unreadable file reads as one without keys
        readLines(file.bytes);
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile file;
    file.inMemory_ = true;
    file.readLines(bytes);
    return file;
}

// Appends to lines_ without clearing it, so it may run only once for an object. A CR, an LF or a
// CR LF each end one line, and whole units are compared because in UTF-16 a byte 0A may be half of
// another character.
void IniFile::readLines(const QByteArray& bytes) {
    const Layout layout = layoutOf(bytes);
    encoding_ = layout.encoding;
    byteOrderMarks_ = bytes.first(layout.marksSize);
    const qsizetype unit = isUtf16(encoding_) ? 2 : 1;
    const QByteArrayView body = QByteArrayView(bytes).sliced(layout.marksSize);
    // The part made of whole units: 7 bytes of UTF-16 give 6, so unitAt() does not read past the
    // end.
    const qsizetype whole = body.size() - body.size() % unit;
    const auto unitAt = [&](qsizetype at) { return codeUnit(body, at, encoding_); };
    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = start;
        while (end < whole && unitAt(end) != u'\r' && unitAt(end) != u'\n')
            end += unit;
        if (end >= whole)
            end = body.size(); // the last line keeps a stray half unit
        qsizetype next = end;
        if (next < whole && unitAt(next) == u'\r')
            next += unit;
        if (next < whole && unitAt(next) == u'\n')
            next += unit;
        const QByteArrayView raw = body.sliced(start, end - start);
        lines_.push_back({decodeLine(raw, encoding_), raw.toByteArray(),
                          body.sliced(end, next - end).toByteArray()});
        start = next;
    }
    // The file's first line break serves for new lines, so a CR LF file stays one; without any
    // break it is "\n" in the file's encoding, which must be known by now.
    newline_ = encoded(QStringLiteral("\n"));
    for (const Line& line : lines_) {
        if (!line.end.isEmpty()) {
            newline_ = line.end;
            break;
        }
    }
}

// Finds the header, the key's first line and the last non-blank line in one pass. Of a key given
// twice the first counts, and comments count as entries.
IniFile::Location IniFile::locate(QStringView section, QStringView key) const {
    Location found;
    bool inSection = false;
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        const QString& text = lines_[size_t(i)].text;
        if (isSectionHeader(text)) {
            if (inSection)
                break; // only the first section of that name counts
            inSection = sameName(sectionName(text), section);
            // Starting lastEntry at the header makes a new key in an empty section land right
            // below it.
            if (inSection)
                found.sectionHeader = found.lastEntry = i;
            continue;
        }
        if (!inSection)
            continue;
        if (!text.trimmed().isEmpty())
            found.lastEntry = i;
        if (found.keyLine < 0 && sameName(keyOf(text), key))
            found.keyLine = i;
    }
    return found;
}

std::optional<QString> IniFile::readText(QStringView section, QStringView key) const {
    const Location found = locate(section, key);
    if (found.keyLine < 0)
        return std::nullopt;
    const QString& text = lines_[size_t(found.keyLine)].text;
    // Only the first "=" divides, so "a=b=c" gives "b=c" for a. A key with nothing after "=" gives
    // empty text, which differs from the nullopt of a missing key.
    return text.sliced(text.indexOf(u'=') + 1).trimmed();
}

int IniFile::readInteger(QStringView section, QStringView key, int fallback) const {
    const std::optional<QString> text = readText(section, key);
    return text ? NumberText::toInteger(*text, fallback) : fallback;
}

double IniFile::readFloat(QStringView section, QStringView key, double fallback) const {
    const std::optional<QString> text = readText(section, key);
    return text ? NumberText::toReal(*text, fallback) : fallback;
}

FileIO::WriteResult IniFile::writeInteger(QStringView section, QStringView key, int value) {
    return writeText(section, key, QString::number(value));
}

// inf and nan would be read back as text that does not convert: they are refused.
FileIO::WriteResult IniFile::writeFloat(QStringView section, QStringView key, double value) {
    if (!std::isfinite(value))
        return FileIO::WriteResult::failure(QStringLiteral("%1 is not a finite number").arg(key));
    return writeText(section, key, NumberText::fromReal(value));
}

FileIO::WriteResult IniFile::writeText(QStringView section, QStringView key, const QString& value) {
    // The whole list is kept, since an insertion may also give the old last line a break.
    const std::vector<Line> before = lines_;
    const Location found = locate(section, key);
    if (found.keyLine >= 0) {
        Line& line = lines_[size_t(found.keyLine)];
        // The key keeps its letter case from the file, but spaces around it go: "  Width = 10" set
        // to 20 becomes "Width=20". The line is encoded anew in the file's encoding, so one that
        // was read as Latin-1 becomes UTF-8.
        line.text = keyOf(line.text).toString() + u'=' + value;
        line.raw = encoded(line.text);
    } else if (found.sectionHeader >= 0) {
        // Goes before the blank lines that close the section: with the header at 0, a key at 1, a
        // blank at 2 and the next header at 3, the new line becomes 2.
        insertLine(found.lastEntry + 1, key.toString() + u'=' + value);
    } else {
        insertLine(qsizetype(lines_.size()), u'[' + section.toString() + u']');
        insertLine(qsizetype(lines_.size()), key.toString() + u'=' + value);
    }
    const FileIO::WriteResult saved = save();
    if (!saved.ok())
        lines_ = before;
    return saved;
}

void IniFile::insertLine(qsizetype at, const QString& text) {
    // Only the last line can lack a break. Without one added here, "a=1" and a new "b=2" would run
    // together as "a=1b=2".
    if (at > 0 && lines_[size_t(at - 1)].end.isEmpty()) {
        Line& last = lines_[size_t(at - 1)];
        // Half a UTF-16 unit at the end of the file is no text; kept before a line break
        // it would shift every unit after it.
        if (isUtf16(encoding_))
            last.raw.truncate(last.raw.size() & ~qsizetype(1));
        last.end = newline_;
    }
    lines_.insert(lines_.begin() + at, Line{text, encoded(text), newline_});
}

QByteArray IniFile::encoded(const QString& text) const {
    QStringEncoder encoder(encoding_, QStringConverter::Flag::Stateless);
    return encoder(text);
}

FileIO::WriteResult IniFile::save() const {
    if (inMemory_)
        return {}; // nothing behind it to write to
    return FileIO::writeAtomically(path_, [this](QIODevice& file) { return writeTo(file); });
}

// Marks first, then each line with its own break, so lines left alone come out byte for byte. A
// short write counts as a failure.
bool IniFile::writeTo(QIODevice& device) const {
    if (device.write(byteOrderMarks_) != byteOrderMarks_.size())
        return false;
    for (const Line& line : lines_) {
        if (device.write(line.raw) != line.raw.size() || device.write(line.end) != line.end.size())
            return false;
    }
    return true;
}

QByteArray IniFile::bytes() const {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    writeTo(buffer);
    return out;
}
