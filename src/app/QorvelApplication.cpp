#include "QorvelApplication.h"

#include "ErrorReport.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace qorvel {

QorvelApplication::QorvelApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The Windows package keeps Qt's translations beside the program; a Qt
    // installed on the system keeps them in its own folder.
    const QStringList folders{QDir(applicationDirPath()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (qtTexts_.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            installTranslator(&qtTexts_);
            break;
        }
    }
}

bool QorvelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

}  // namespace qorvel
