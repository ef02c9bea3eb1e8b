// The text tools of the main window: the ten width conversions and "置換".

#include "ReplaceDialog.h"
#include "StringGridWidget.h"
#include "MainWindow.h"

#include "text/ConvertCells.h"
#include "text/PendingEvents.h"
#include "text/ReplaceCells.h"

#include <QAction>
#include <QCoreApplication>

void MainWindow::onConvert(qorvel::Conversion conversion)
{
    // Runs under runExclusive, so it is dropped while another command holds the command guard.
    runExclusive([this, conversion] {
        // The conversion gets a PendingEvents that calls processEvents, so the event loop keeps
        // running during a long conversion.
        qorvel::PendingEvents events([] { QCoreApplication::processEvents(); });
        qorvel::convertSelectedCells(grid->grid(), snapshotGrid->grid(), conversion, &events);
    });
}

void MainWindow::onReplace()
{
    runExclusive([this] {
        qorvel::replaceCommand(grid->grid(), snapshotGrid->grid(), undoRect,
                               [](const std::u16string& searchText) { return theReplaceDialog->ask(searchText); });
    });
}
