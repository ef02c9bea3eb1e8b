/*
 * Asks whether to read an opened drawing again with the code page the drawing host finds likely. A
 * yes reopens it with that code page through openDrawing and logs the choice. A no, or Escape,
 * only logs that the code page stays as it was.
 */
#include "MainWindow.h"

#include "host/dxf/DxfCodePageGuess.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

void MainWindow::offerLikelyCodePage()
{
    const std::optional<int> likely = drawingHost.likelyCodePage();
    // With no likely code page there is nothing to ask, and nothing is logged.
    if (!likely) return;
    const QString doubt = QString::fromStdString(drawingHost.codePageDoubt());
    const QString caption = QString::fromStdString(qorvel::codePageCaption(*likely));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Qorvel"),
                    QStringLiteral("%1。%2 として読みますか？").arg(doubt, caption), QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes) {
        // As the 文字コード menu would: the menu then shows the code page chosen.
        if (openDrawing(drawingHost.path(), likely))
            logView->appendPlainText(QStringLiteral("文字列を %1 として読みます").arg(caption));
        return;
    }
    logView->appendPlainText(
        QStringLiteral("文字コードはそのままです: %1。ASCII 以外の文字は書き込めません").arg(doubt));
}
