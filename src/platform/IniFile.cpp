#include "IniFile.h"

#include "NumberText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Far more than any settings file holds: a larger file is not one of ours.
constexpr qint64 maxFileBytes = 256 << 20;

struct Decoded {
    QString text;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool byteOrderMark = false;
};

// Decoding that round-trips: a file that is neither marked nor valid UTF-8 is taken
// byte for byte as Latin-1, so the lines we do not touch are written back unchanged.
Decoded decodeKeepingBytes(QByteArrayView bytes) {
    const auto decode = [](QStringConverter::Encoding encoding, QByteArrayView data, bool* bad) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        QString text = decoder(data);
        if (bad)
            *bad = decoder.hasError();
        return text;
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {decode(QStringConverter::Utf8, bytes.sliced(3), nullptr), QStringConverter::Utf8,
                true};
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const char* mark = encoding == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF";
        if (bytes.startsWith(mark)) {
            const QByteArrayView body = bytes.sliced(2);
            return {decode(encoding, body.first(body.size() & ~qsizetype(1)), nullptr), encoding,
                    true};
        }
    }
    bool bad = false;
    QString text = decode(QStringConverter::Utf8, bytes, &bad);
    if (!bad)
        return {text, QStringConverter::Utf8, false};
    return {QString::fromLatin1(bytes), QStringConverter::Latin1, false};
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
    if (!file.ok())
        return; // a missing or unreadable file reads as one without keys
    const Decoded decoded = decodeKeepingBytes(file.bytes);
    encoding_ = decoded.encoding;
    byteOrderMark_ = decoded.byteOrderMark;
    const QString& text = decoded.text;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        qsizetype next = end;
        if (next < text.size() && text[next] == u'\r')
            ++next;
        if (next < text.size() && text[next] == u'\n')
            ++next;
        lines_.push_back({text.sliced(start, end - start), text.sliced(end, next - end)});
        start = next;
    }
    for (const Line& line : lines_) {
        if (!line.end.isEmpty()) {
            newline_ = line.end;
            break;
        }
    }
}

IniFile::Location IniFile::locate(QStringView section, QStringView key) const {
    Location found;
    bool inSection = false;
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        const QString& text = lines_[size_t(i)].text;
        if (isSectionHeader(text)) {
            if (inSection)
                break; // only the first section of that name counts
            inSection = sameName(sectionName(text), section);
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

FileIO::WriteResult IniFile::writeFloat(QStringView section, QStringView key, double value) {
    return writeText(section, key, NumberText::fromReal(value));
}

FileIO::WriteResult IniFile::writeText(QStringView section, QStringView key,
                                       const QString& value) {
    const std::vector<Line> before = lines_;
    const Location found = locate(section, key);
    if (found.keyLine >= 0) {
        QString& text = lines_[size_t(found.keyLine)].text;
        text = keyOf(text).toString() + u'=' + value;
    } else if (found.sectionHeader >= 0) {
        insertLine(found.lastEntry + 1, key.toString() + u'=' + value);
    } else {
        insertLine(qsizetype(lines_.size()), u'[' + section.toString() + u']');
        insertLine(qsizetype(lines_.size()), key.toString() + u'=' + value);
    }
    const FileIO::WriteResult saved = save();
    if (!saved.ok)
        lines_ = before;
    return saved;
}

void IniFile::insertLine(qsizetype at, const QString& text) {
    if (at > 0 && lines_[size_t(at - 1)].end.isEmpty())
        lines_[size_t(at - 1)].end = newline_;
    lines_.insert(lines_.begin() + at, Line{text, newline_});
}

FileIO::WriteResult IniFile::save() const {
    QString text;
    for (const Line& line : lines_)
        text += line.text + line.end;
    QStringEncoder encoder(encoding_, byteOrderMark_ ? QStringConverter::Flag::WriteBom
                                                     : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder(text);
    return FileIO::writeAtomically(path_, bytes);
}
