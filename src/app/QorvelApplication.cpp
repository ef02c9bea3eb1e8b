#include "QorvelApplication.h"

#include "ErrorReport.h"

namespace qorvel {

QorvelApplication::QorvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
