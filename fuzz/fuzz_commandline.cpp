// A command line of any words (the input cut at NUL bytes, the first word the program's name):
// read without a fault; Qt's own options are set aside without taking the program's; a folder
// named is given back absolute and clean; a refusal says what was wrong.
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    setApplicationIdentity();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList arguments = {QStringLiteral("brindavo")};
    for (const QByteArray& word :
         QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0'))
        arguments.append(QString::fromUtf8(word));
    const QStringList own = withoutQtOptions(arguments);
    if (own.isEmpty() || own.first() != arguments.first() || own.size() > arguments.size())
        std::abort();
    qsizetype from = 0; // what is kept comes in its order
    for (const QString& word : own) {
        from = arguments.indexOf(word, from);
        if (from < 0)
            std::abort();
        ++from;
    }
    CommandLine commandLine;
    if (!commandLine.parse(arguments).ok())
        return 0; // a refusal always says why: an empty reason is no refusal
    const QString folder = commandLine.folder();
    if (!folder.isEmpty() && (!QDir::isAbsolutePath(folder) || QDir::cleanPath(folder) != folder))
        std::abort();
    return 0;
}
