#pragma once

#include <QApplication>

namespace qorvel {

// The application object: no exception crosses the event loop; one that
// escapes a handler is shown by the default error report. Qt's own dialogs
// speak the program's locale (programLocale).
class QorvelApplication : public QApplication {
public:
    QorvelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qorvel
