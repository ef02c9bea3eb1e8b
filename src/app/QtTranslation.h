#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace qorvel {

// Where Qt's own translations (qtbase_*.qm) are looked for: beside the
// program, where the Windows package keeps them, then where the Qt installed
// on the system keeps them.
QStringList qtTranslationFolders();

// The locale the program speaks: the system's where Qt has a translation of
// its own dialogs for it, else Japanese, the language of every other word of
// the program.
QLocale programLocale(const QLocale& system, const QStringList& folders = qtTranslationFolders());

// Installs Qt's translation for the locale into the application; the
// translator belongs to the application. nullptr when there is none.
QTranslator* installQtTranslation(QCoreApplication& application, const QLocale& locale,
                                  const QStringList& folders = qtTranslationFolders());

}  // namespace qorvel
