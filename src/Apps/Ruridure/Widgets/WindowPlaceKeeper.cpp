#include "WindowPlaceKeeper.h"

#include "WidgetsLog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

QWindowPlaceKeeper::QWindowPlaceKeeper(QObject *parent)
    : QObject(parent)
{ }

void QWindowPlaceKeeper::Install()
{
    if (!qApp || qApp->findChild<QWindowPlaceKeeper *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new QWindowPlaceKeeper(qApp));
}

bool QWindowPlaceKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Presses reach the application's filter once for the QWindow and once for each widget on
    // their way; the window's own is the one with window-relative coordinates of the server.
    if (event->type() != QEvent::MouseButtonPress || !event->spontaneous())
        return false;
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window || window->parent() || window->type() == Qt::Popup || window->type() == Qt::ToolTip
        || window->visibility() == QWindow::FullScreen || window->visibility() == QWindow::Maximized)
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    const QPoint real = press->screenPos().toPoint() - press->windowPos().toPoint();
    const QPoint believed = window->mapToGlobal(QPoint(0, 0));
    if (real == believed)
        return false;
    QWidget *widget = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            widget = top;
            break;
        }
    }
    qCDebug(lcWidgets) << "window" << (widget ? widget->windowTitle() : window->title()) << "believed at" << believed
                       << "stands at" << real;
    if (widget)
        widget->move(widget->pos() + (real - believed));
    else
        window->setPosition(window->position() + (real - believed));
    return false;
}
