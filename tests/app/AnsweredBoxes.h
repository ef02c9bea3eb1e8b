#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>

// Runs action, answering each message box it shows: the one with a button
// captioned `button` by that button, any other by its OK. Returns the texts
// of the boxes, in order.
inline QStringList answering(const QString& button, const std::function<void()>& action)
{
    QStringList shown;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        shown << box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) return b->click();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    });
    timer.start();
    action();
    return shown;
}
