/*
 * Finds Qt's translation folder, chooses the program locale by whether a qtbase catalogue loads
 * for the system locale, and installs that catalogue into the application.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace qorvel {

namespace {

const QString kCatalogue = QStringLiteral("qtbase");

bool hasTranslation(const QLocale& locale, const QString& translationsPath)
{
    // Loaded only as a test, then destroyed when the scope ends.
    QTranslator probe;
    return probe.load(locale, kCatalogue, QStringLiteral("_"), translationsPath);
}

}  // namespace

QString qtTranslationsPath()
{
    // The Windows package keeps them beside the program; a Qt installed on
    // the system, in its own folder.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
    // Only the folder's existence is checked, not what it holds.
    if (QDir(beside).exists()) return beside;
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QLocale programLocale(const QLocale& system, const QString& translationsPath)
{
    // The C locale falls straight to Japanese, and so does any locale without a qtbase catalogue.
    if (system.language() != QLocale::C && hasTranslation(system, translationsPath)) return system;
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

QTranslator* installQtTranslation(QCoreApplication& application, const QLocale& locale, const QString& translationsPath)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, kCatalogue, QStringLiteral("_"), translationsPath)) {
        // On failure nothing is left parented to the application.
        delete translator;
        return nullptr;
    }
    application.installTranslator(translator);
    return translator;
}

}  // namespace qorvel
