#include "QorvelApplication.h"
#include "qorvelUnit.h"

int main(int argc, char** argv)
{
    qorvel::QorvelApplication app(argc, argv);

    // Creating the main window runs its FormCreate, which places it.
    TQorvelForm form;
    if (argc > 1) form.drawingPath = QString::fromLocal8Bit(argv[1]);

    // The replace dialog nTextTikanForm is created here, hidden, after the
    // main window.

    form.show();
    return app.exec();
}
