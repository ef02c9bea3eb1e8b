// The text tools of the main window: the ten width conversions and "置換".

#include "QorvelTikanUnit.h"
#include "StringGridWidget.h"
#include "qorvelUnit.h"

#include "text/ConvertCells.h"
#include "text/PendingEvents.h"
#include "text/ReplaceCells.h"

#include <QAction>
#include <QCoreApplication>

void TQorvelForm::N8Click(qorvel::Conversion conversion)
{
    runExclusive([this, conversion] {
        // While a conversion runs, Qt events are processed through this hook, so the window keeps
        // responding.
        qorvel::PendingEvents events([] { QCoreApplication::processEvents(); });
        qorvel::convertSelectedCells(StringGrid1->grid(), StringGrid2->grid(), conversion, &events);
    });
}

void TQorvelForm::N21Click()
{
    runExclusive([this] {
        // The search text is asked for through nTextTikanForm; undoRect is handed to
        // replaceCommand along with both grids.
        qorvel::replaceCommand(StringGrid1->grid(), StringGrid2->grid(), undoRect,
                               [](const std::u16string& searchText) { return nTextTikanForm->ask(searchText); });
    });
}
