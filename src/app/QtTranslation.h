#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;
class QTranslator;

namespace qorvel {

// Where Qt's own translations (qtbase_*.qm) are installed.
QString qtTranslationsPath();

// The locale the program speaks: the system's where Qt has a translation of
// its own dialogs for it, else Japanese, the language of every other word of
// the program.
QLocale programLocale(const QLocale& system, const QString& translationsPath = qtTranslationsPath());

// Installs Qt's translation for the locale into the application; the
// translator belongs to the application. nullptr when there is none.
QTranslator* installQtTranslation(QCoreApplication& application, const QLocale& locale,
                                  const QString& translationsPath = qtTranslationsPath());

}  // namespace qorvel
