/*
 * Swaps the application's single Qt translator for another language's, removing the old one before
 * loading, so a failed load leaves none installed.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

bool useQtTranslation(const QString& languageCode) {
    // One for the whole application, as long as it runs.
    static QTranslator* translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(QStringLiteral("qtbase_") + languageCode,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Released only once loaded; the static pointer owns it until the next call.
    translator = loaded.release();
    return QCoreApplication::installTranslator(translator);
}
