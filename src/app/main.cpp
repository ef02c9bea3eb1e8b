#include "QorvelApplication.h"
#include "QorvelTikanUnit.h"
#include "qorvelUnit.h"

#include <QFile>

int main(int argc, char** argv)
{
    qorvel::QorvelApplication app(argc, argv);

    // Creating the main window runs its FormCreate, which places it.
    TQorvelForm form;
    qorvel::TnTextTikanForm tikanForm(&form);

    if (argc > 1) form.openDrawing(QFile::decodeName(argv[1]));

    form.show();
    return app.exec();
}
