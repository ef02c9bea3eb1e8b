#include "QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace qorvel {

namespace {

// Qt's translation for the locale from the first folder that has one.
std::unique_ptr<QTranslator> loadQtTranslation(const QLocale& locale, const QStringList& folders)
{
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders)
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) return translator;
    return nullptr;
}

}  // namespace

QStringList qtTranslationFolders()
{
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QLocale programLocale(const QLocale& system, const QStringList& folders)
{
    if (system.language() != QLocale::C && loadQtTranslation(system, folders)) return system;
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

QTranslator* installQtTranslation(QCoreApplication& application, const QLocale& locale, const QStringList& folders)
{
    std::unique_ptr<QTranslator> translator = loadQtTranslation(locale, folders);
    if (!translator) return nullptr;
    translator->setParent(&application);
    application.installTranslator(translator.get());
    return translator.release();
}

}  // namespace qorvel
