#include "QorvelApplication.h"
#include "QorvelTikanUnit.h"
#include "qorvelUnit.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    qorvel::QorvelApplication app(argc, argv);

    // Creating the main window runs its FormCreate, which places it.
    TQorvelForm form;
    qorvel::TnTextTikanForm tikanForm(&form);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) form.openDrawing(arguments.at(1));

    form.show();
    return app.exec();
}
