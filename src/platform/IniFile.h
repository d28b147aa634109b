#pragma once

#include "FileIO.h"

#include <QString>
#include <QStringConverter>

#include <optional>
#include <vector>

// An INI file read and written the way Windows profile strings treat it: sections and
// keys match without regard to letter case, values are plain text after "=", and a
// write changes one line while every other line, comment and blank keeps its bytes,
// whatever their encoding.
// The file is read once on construction; each write goes to disk at once.
class IniFile {
public:
    explicit IniFile(QString path);
    // The settings held in the bytes, with no file behind them: writes change only what
    // the object holds, which bytes() gives.
    static IniFile fromBytes(const QByteArray& bytes);

    int readInteger(QStringView section, QStringView key, int fallback) const;
    double readFloat(QStringView section, QStringView key, double fallback) const;
    std::optional<QString> readText(QStringView section, QStringView key) const;

    // Each write goes to disk at once; a failure leaves the file and this object's view of
    // it as they were.
    [[nodiscard]] FileIO::WriteResult writeInteger(QStringView section, QStringView key, int value);
    [[nodiscard]] FileIO::WriteResult writeFloat(QStringView section, QStringView key,
                                                 double value);
    [[nodiscard]] FileIO::WriteResult writeText(QStringView section, QStringView key,
                                                const QString& value);

    const QString& path() const { return path_; }
    // The file's bytes as the object holds them, as a save writes them.
    QByteArray bytes() const;

private:
    IniFile() = default; // no file behind it
    struct Line {
        QString text;   // decoded, to find sections and keys in
        QByteArray raw; // the line's bytes in the file, written back as they were
        QByteArray end; // the line break's bytes, empty for the last line
    };
    struct Location {
        qsizetype sectionHeader = -1; // -1: no such section
        qsizetype keyLine = -1;       // -1: no such key in it
        qsizetype lastEntry = -1;     // last non-blank line of the section
    };

    void readLines(const QByteArray& bytes);
    Location locate(QStringView section, QStringView key) const;
    void insertLine(qsizetype at, const QString& text);
    QByteArray encoded(const QString& text) const;
    FileIO::WriteResult save() const;
    bool writeTo(QIODevice& device) const;

    QString path_;
    bool inMemory_ = false; // made from bytes: writes change only what it holds
    std::vector<Line> lines_;
    QByteArray byteOrderMarks_; // as found at the start of the file, kept whatever they are
    QStringConverter::Encoding encoding_ = QStringConverter::Utf8;
    QByteArray newline_ = "\n";
};
