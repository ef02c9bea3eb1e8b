#include "QorvelApplication.h"

#include "ErrorReport.h"
#include "QtTranslation.h"

namespace qorvel {

QorvelApplication::QorvelApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    const QLocale locale = programLocale(QLocale::system());
    QLocale::setDefault(locale);
    installQtTranslation(*this, locale);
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
