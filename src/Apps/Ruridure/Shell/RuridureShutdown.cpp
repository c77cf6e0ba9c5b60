// The main window's one ordered shutdown.
#include "Ruridure.h"

#include "EasyInstall/EasyInstallEx.h"

#include "AppCommon.h"
#include "Database/ActiveLogDatabase.h"
#include "EventPostProcessor.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "Live/QuickViewDlg.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TitlebarEx.h"
#include "Playback/ExportExecuter.h"
#include "Session/AppServices.h"
#include "Session/XDIManager.h"
#include "ShellLog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QPropertyAnimation>

namespace {
// How long the shutdown waits for the activity log to write what is queued: a writer that cannot
// write (a full disk, a locked file) must not hold the program open for ever.
constexpr int kLogFlushTimeoutMs = 10000;
} // namespace

void Ruridure::closeWindow()
{
    if (ShowQuestionExit() == ShellDialogs::No)
        return;
    closeWindowEx();
}

bool Ruridure::FlushActivityLog(int timeoutMs)
{
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    QElapsedTimer clock;
    clock.start();
    // Written, not only taken: a batch the writer holds is still to be committed, and a reader of
    // the file after the flush (the Log tab's search, a test's look) would miss it.
    while (log->pendingCount() > 0 || log->isWriting()) {
        if (!log->isRunning() || clock.elapsed() >= timeoutMs)
            return false;
        log->waitForAllLogWrite(1);
    }
    return true;
}

bool Ruridure::closeWindowEx()
{
    if (m_bClosing)
        return false;
    m_bClosing = true;

    // Easy install ends first (its login tasks are waited for), then the discovery facade goes.
    if (QEasyInstallEx *easyInstall = m_pEasyInstall) {
        m_pEasyInstall = nullptr;
        easyInstall->stop();
        delete easyInstall;
    }
    DevFindersingleton<DevFinder>::m_single.reset();

    QDialog *wait = CreateLoadingDialog(tr("Please wait."), this);
    wait->show();
    QCoreApplication::processEvents();

    hide();
    {
        QMutexLocker locker(&m_panelMutex);
        for (REZEZIVED2::MainPanel *panel : m_mainPanels) {
            QCoreApplication::processEvents();
            if (panel)
                panel->hide();
        }
    }

    StopAutoRestore();
    UpsertRestoreFavorite();
    QCoreApplication::processEvents();

    // The worker may be waiting for this thread (the event sound): its signals go first.
    disconnectDeviceEvents();
    QCoreApplication::processEvents();

    // The status poller, then the event manager's worker.
    StopStatusPoller();
    if (QDeviceEventManager::HasInstance()) {
        QDeviceEventManager *events = QDeviceEventManager::GetInstance();
        if (events->setFinishThread(true)) {
            events->SetPostProcessor(nullptr);
            delete m_pEventPostProcessor;
            m_pEventPostProcessor = nullptr;
        }
    }
    QCoreApplication::processEvents();

    StopSnapshots();
    QCoreApplication::processEvents();

    // Every quick view holds a device session of its own, outside the registry: it goes before the
    // plug-ins do (one whose snapshot dialog is open goes with its dialog).
    // The views are listed before any goes: a view takes the windows it owns with it (an event
    // popup's), and the list of top-level widgets taken before would then hold freed ones.
    QList<QPointer<QuickViewDlg>> views;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *view = qobject_cast<QuickViewDlg *>(widget);
        if (view && !view->IsPopupDialog())
            views << view;
    }
    for (const QPointer<QuickViewDlg> &view : qAsConst(views)) {
        if (!view)
            continue;
        if (view == m_pQuickView)
            m_pQuickView = nullptr;
        delete view.data();
    }
    if (!m_pQuickView)
        m_bQuickViewBusy = false;
    QCoreApplication::processEvents();

    if (QReconnectManager::HasInstance()) {
        QReconnectManager::GetInstance()->Enable(false);
        QReconnectManager::GetInstance()->ClearDevices();
    }
    QCoreApplication::processEvents();

    // The running export's private session goes with the executor's stop, before the pools.
    CExportExecuter::instance()->Stop();
    GetXDIManager()->DeleteAll();
    QCoreApplication::processEvents();

    FinishERecords();

    // The timer and the worker pool, after every stream that used them is gone.
    CAppServices::ReleaseInstance();
    QCoreApplication::processEvents();

    {
        QMutexLocker locker(&m_panelMutex);
        const QList<REZEZIVED2::MainPanel *> panels = m_mainPanels;
        m_mainPanels.clear();
        for (REZEZIVED2::MainPanel *panel : panels) {
            QCoreApplication::processEvents();
            // Later, not now: this may run inside one of the panel's own slots (the login dialog
            // queues the shutdown from within the panel's modal run).
            if (panel)
                panel->deleteLater();
        }
    }
    QCoreApplication::processEvents();

    if (m_pTitleBar) {
        setMenuWidget(nullptr);
        m_pTitleBar->deleteLater();
        m_pTitleBar = nullptr;
    }
    delete m_pAnimation;
    m_pAnimation = nullptr;
    QCoreApplication::processEvents();

    if (m_pSkinEntry) {
        m_pSkinEntry->unloadGui();
        m_pSkinEntry = nullptr;
    }

    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    log->addSystemLog(SYSTEM_LOG_CLOSE, QString());
    if (!FlushActivityLog(kLogFlushTimeoutMs))
        qCWarning(lcShell) << "the activity log could not write every entry before the end";
    log->stop();
    QCoreApplication::processEvents();

    delete wait;
    const bool closed = close();
    // The event loop ends here, not by the last visible window: a box or pop-up still open would
    // otherwise keep it running with no main window.
    QCoreApplication::quit();
    return closed;
}

bool Ruridure::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Close) {
        closeWindowEx();
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
