#pragma once

#include <QApplication>
#include <QTranslator>

namespace qorvel {

// The application object: no exception crosses the event loop; one that
// escapes a handler is shown by the default error report. Qt's own texts
// (standard buttons, the editor's context menu) are Japanese like the rest.
class QorvelApplication : public QApplication {
public:
    QorvelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts_;
};

}  // namespace qorvel
