#include "QorvelApplication.h"
#include "ReplaceDialog.h"
#include "MainWindow.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    qorvel::QorvelApplication app(argc, argv);

    // Creating the main window runs its loadSettings, which places it.
    MainWindow form;
    qorvel::ReplaceDialog replaceDialog(&form);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) form.openDrawing(arguments.at(1));

    form.show();
    return app.exec();
}
