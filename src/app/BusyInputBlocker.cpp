/*
 * Filters events application-wide while the object lives: it is installed on construction and
 * removed on destruction, and it swallows input meant for one window.
 */
#include "BusyInputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace qorvel {

BusyInputBlocker::BusyInputBlocker(QWidget* window) : window_(window)
{
    qApp->installEventFilter(this);
}

BusyInputBlocker::~BusyInputBlocker()
{
    qApp->removeEventFilter(this);
}

bool BusyInputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Input is eaten only for widgets whose top-level window is the blocked one; returning
        // true stops delivery, while other windows and non-widget objects still receive theirs.
        return widget && widget->window() == window_;
    }
    default:
        return false;
    }
}

}  // namespace qorvel
