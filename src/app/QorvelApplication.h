#pragma once

#include <QApplication>

namespace qorvel {

// The application object: no exception crosses the event loop; one that
// escapes a handler is shown by the default error report. Qt's own texts
// (standard buttons, the file dialog, the editor's context menu) speak the
// program's locale (programLocale): Japanese like the rest, unless the
// system's language is one Qt has them in.
class QorvelApplication : public QApplication {
public:
    QorvelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qorvel
