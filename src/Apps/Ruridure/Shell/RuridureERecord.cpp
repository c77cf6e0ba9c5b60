// The main window's emergency recording, restore favourite, status poller and snapshot
// downloader: their start-up and shutdown steps and the window's own operations on them.
#include "Ruridure.h"

#include "DeviceStatusManager.h"
#include "ERecordControl.h"
#include "ERecordManager.h"
#include "EventPostProcessor.h"
#include "FileDownloader.h"
#include "Playback/XDIRecManage.h"
#include "Playback/XDIRecordStream.h"
#include "ShellLog.h"

#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "Favorites/FavoriteScreen.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Preference/PreferenceDialog.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <chrono>

namespace {

// Recordings report their end on the recording pool's workers; the window hears it queued.
class CMainWindowERecordSink : public IERecordErrorSink
{
public:
    void ERecordError(int code, const QString &key, const QString &text) override
    {
        if (Ruridure::HasInstance())
            emit Ruridure::GetInstance()->signalERecordError(code, key, text);
    }
};
CMainWindowERecordSink g_erecordSink;

// The "Emergency Record" policy action, from the event worker's thread.
class CMainWindowERecordActions : public IEventERecordActions
{
public:
    bool IsEnableERecord(QString const &guid) override { return GetERecordManager()->IsEnableERecord(guid); }
    qint64 GetRecordRemainTime(int managerId) override
    {
        const QSharedPointer<CXDIRecManage> recording = GetERecordManager()->Find(managerId);
        return recording ? recording->GetRecordRemainTime() : -1;
    }
    void AppendRecordPeriod(int managerId, int minutes) override
    {
        if (const QSharedPointer<CXDIRecManage> recording = GetERecordManager()->Find(managerId))
            recording->AppendRecordPeriod(minutes);
    }
    bool AddERecord(TySpDeviceInfo device, bool notify) override
    {
        return Ruridure::HasInstance() && Ruridure::GetInstance()->AddERecord(device, notify);
    }
    void SetEnableERecord(QString const &guid, bool enable) override
    {
        if (Ruridure::HasInstance())
            Ruridure::GetInstance()->SetEnableERecord(guid, enable);
    }
};
CMainWindowERecordActions g_erecordActions;

// What the poller asks of the window, from the poller's thread.
class CMainWindowStatusShell : public IStatusShell
{
public:
    bool IsDoingSetupApply() override { return Ruridure::HasInstance() && Ruridure::GetInstance()->IsDoingSetupApply(); }
    void NotifyDeviceRename() override
    {
        if (!Ruridure::HasInstance())
            return;
        // Emitted here, received queued on the GUI thread by the trees.
        for (REZEZIVED2::MainPanel *panel : Ruridure::GetInstance()->GetMainPanel()) {
            if (panel)
                emit panel->signalDeviceRename(TySpDeviceInfo());
        }
    }
};
CMainWindowStatusShell g_statusShell;

// The wait of the auto-restore thread, in 10 ms steps so that a stop is seen at once; false
// when the stop flag ended it.
bool WaitUnlessStopped(const std::atomic_bool &stop, qint64 ms)
{
    for (qint64 waited = 0; waited < ms; waited += 10) {
        if (stop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stop;
}

} // namespace

void Ruridure::StartStatusPoller()
{
    QDeviceStatusManager *poller = QDeviceStatusManager::GetInstance();
    poller->SetShell(&g_statusShell);
    poller->SetStatusCheckTime(QGlobalConfig::GetInstance()->m_PreferenceData.status_check);
    UI::QPreferenceDialog::SetStatusCheckTarget(poller);
}

void Ruridure::StartRecordServices()
{
    CXDIRecordStream::SetErrorSink(&g_erecordSink);
    GetERecordManager()->Initialize();
    if (!m_pFileDownloader)
        m_pFileDownloader = new FileDownloader(nullptr);
}

void Ruridure::StopAutoRestore()
{
    m_bAutoRestoreStop = true;
    if (m_thAutoRestore.joinable())
        m_thAutoRestore.join();
}

void Ruridure::StopStatusPoller()
{
    UI::QPreferenceDialog::SetStatusCheckTarget(nullptr);
    if (QDeviceStatusManager::HasInstance() && !QDeviceStatusManager::GetInstance()->setFinishThread(true))
        qCWarning(lcShell) << "the status poller is still in a reconnection; the shutdown goes on without it";
    QCoreApplication::processEvents();
}

void Ruridure::StopSnapshots()
{
    if (!m_pFileDownloader)
        return;
    m_pFileDownloader->close();
    delete m_pFileDownloader;
    m_pFileDownloader = nullptr;
}

void Ruridure::FinishERecords()
{
    qCDebug(lcShell, "ERecorderManager::Release() Start\n");
    GetERecordManager()->Finalize();
    qCDebug(lcShell, "ERecorderManager::Release() End\n");
}

IEventERecordActions *Ruridure::ERecordActions()
{
    return &g_erecordActions;
}

bool Ruridure::AddERecord(TySpDeviceInfo device, bool notify)
{
    return ERecordControl::AddERecord(device, notify, &g_erecordSink, GetXDIManager());
}

void Ruridure::SetEnableERecord(QString sDeviceKey, bool bEnable)
{
    // Panel operations belong to the GUI thread; the event worker calls this too.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, "SetEnableERecord", Qt::QueuedConnection, Q_ARG(QString, sDeviceKey),
                                  Q_ARG(bool, bEnable));
        return;
    }
    QMutexLocker locker(&m_panelMutex);
    for (REZEZIVED2::MainPanel *panel : qAsConst(m_mainPanels)) {
        REZEZIVED2::TabWidget *tabs = panel ? panel->GetTabWidget() : nullptr;
        if (!tabs)
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            auto *display = qobject_cast<REZEZIVED2::DispPanel *>(tabs->widget(i));
            if (!display)
                continue;
            const int kind = display->GetPrimaryClassification();
            if (kind >= 0 && kind <= 3)
                display->SetEnableERecord(sDeviceKey, bEnable);
        }
    }
}

void Ruridure::slotERecordError(int nError, QString sDeviceID, QString sMsg)
{
    const QString user = QGlobalConfig::GetInstance()->Get_LoginUser();
    ERecordControl::ReactToError(nError, sDeviceID, sMsg, user, [this](const QString &text) {
        if (!m_pSkinEntry) {
            qCWarning(lcShell).noquote() << text;
            return;
        }
        // Shown without a loop of its own, as the event notices are: the idle check closes only
        // modal windows, so the report stays up for whoever logs in next, and no caller waits on
        // it.
        auto *box = new QColorMessageBox(QColorMessageBox::Critical, QString(), text, QColorMessageBox::DoneOnly,
                                         this, m_pSkinEntry);
        box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
        box->setAttribute(Qt::WA_DeleteOnClose, true);
        box->show();
    });
    SetEnableERecord(sDeviceID, false);
}

void Ruridure::UpsertRestoreFavorite()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo user = config->GetUserByID(config->Get_LoginUser());
    if (!user || !HasInstance())
        return;
    CFavoriteScreen manager;
    tagFavoriteStruct favorite;
    for (REZEZIVED2::MainPanel *panel : GetInstance()->GetMainPanel())
        if (panel)
            favorite.panels.append(manager.MakeFavoriteStruct(panel));
    favorite.login_id = user->id;
    // As typed at this login (the stored form is a verifier); the writer enciphers it.
    favorite.login_password = config->Get_LoginPassword();
    favorite.favorite_name = QStringLiteral("RESTORE_FAVORITE");
    favorite.is_default = true;
    favorite.favorite_xml = manager.ConvertFavoriteStruct(favorite);
    if (!config->UpsertInformations(QStringLiteral("RESTORE_FAVORITE"), favorite.favorite_xml))
        qCWarning(lcShell) << "the restore favourite could not be stored";
}

void Ruridure::thAutoRestore()
{
    while (!m_bAutoRestoreStop) {
        QGlobalConfig *config = QGlobalConfig::GetInstance();
        const _PREFERENCE_DATA preference = config->GetPreferenceData(); // this thread reads a copy
        if (preference.auto_restore_enable && config->IsLogined()) {
            const int minutes = preference.auto_restore_min;
            // Carried out on the GUI thread without waiting for it, so a shutdown that joins this
            // thread from the GUI thread never waits on itself.
            QMetaObject::invokeMethod(this, [] { Ruridure::UpsertRestoreFavorite(); }, Qt::QueuedConnection);
            if (!WaitUnlessStopped(m_bAutoRestoreStop, qint64(minutes) * 60000))
                return;
        } else if (!WaitUnlessStopped(m_bAutoRestoreStop, 10000)) {
            return;
        }
    }
}
