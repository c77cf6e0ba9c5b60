#include "ZovivevoApplication.h"

#include "Ruridure.h"
#include "SingleInstance.h"
#include "MainFrame/TitlebarEx.h"

#include <QKeyEvent>
#include <QMouseEvent>

QZovivevoApplication::QZovivevoApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_pGuard(new CSingleInstanceGuard(QLatin1String(kInstanceKey)))
{ }

QZovivevoApplication::~QZovivevoApplication()
{
    delete m_pGuard;
}

Ruridure *QZovivevoApplication::mainWindow()
{
    if (!m_pMainWindow && Ruridure::HasInstance())
        m_pMainWindow = Ruridure::GetInstance();
    return m_pMainWindow;
}

bool QZovivevoApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == V9ImmediatelyExit::type()) {
        m_pGuard->detach();
        // The window is deleted right after; it must not be reached through the cache again.
        m_pMainWindow = nullptr;
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        Ruridure *window = mainWindow();
        REZEZIVED2::TitlebarEx *title = window ? window->GetTitleBar() : nullptr;
        // One emission per key press: the hook sees each input twice, first at the window-system
        // window, then at the widget; only the widget counts.
        if (title && title->isScreenLock() && receiver->isWidgetType())
            emit title->lockScreen();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        Ruridure *window = mainWindow();
        REZEZIVED2::TitlebarEx *title = window ? window->GetTitleBar() : nullptr;
        if (title && title->isScreenLock() && receiver->isWidgetType())
            window->ShowUnlockMsgBox();
    }
    return QApplication::notify(receiver, event);
}
