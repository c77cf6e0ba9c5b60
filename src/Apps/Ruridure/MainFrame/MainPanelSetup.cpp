// The Setup window hand-off: the working copy with its own session registry, the window over it,
// and the apply of the copy to the live configuration, its database, the sessions and the tiles.
#include "MainPanel.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceType.h"
#include "DispPanel.h"
#include "EMap/MapItemDocument.h"
#include "EMap/MapRecords.h"
#include "Events/DeviceEventManager.h"
#include "MainFrameLog.h"
#include "MainWindowLink.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "SetupStage.h"
#include "TabWidget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/WaitGuards.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDomDocument>
#include <QHash>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

namespace REZEZIVED2 {

namespace {

SetupWindowFactory g_setupFactory = nullptr;

// How often a close or restart that found a wait running below it looks again.
constexpr int kSetupWaitRetryMs = 100;

bool IsLiveKind(int kind)
{
    return kind == -2 || (kind >= 0 && kind <= 3);
}

bool IsPlaybackKind(int kind)
{
    return kind >= 4 && kind <= 6;
}

// The panels whose tiles play a device's own stream: a device changed or removed in setup loses
// them. Decoder, plate-recognition and the other panels keep theirs.
bool ShowsDeviceStreams(int kind)
{
    return IsLiveKind(kind) || IsPlaybackKind(kind);
}

QString NameOf(const TySpDeviceInfo &device)
{
    return device ? device->GetDeviceName(true) : QString();
}

} // namespace

void MainPanel::SetSetupWindowFactory(SetupWindowFactory factory)
{
    g_setupFactory = factory;
}

QDialog *MainPanel::showSetupWait()
{
    GUI_SKIN::CSkinEntry *skin
        = QGlobalConfig::GetInstance() ? QGlobalConfig::GetInstance()->GetSkinLibrary() : nullptr;
    if (!skin)
        return nullptr;
    auto *wait = new QLoaddingDlg(tr("Please wait."), this, skin);
    wait->SetHideCloseBtn(true);
    wait->setModal(true);
    wait->show();
    return wait;
}

void MainPanel::slotSetupDlg()
{
    // "Setup" again while the last one is still applied or closed: that one finishes first.
    if (m_bSetupBusy)
        return;
    stopEasyInstall();
    if (!g_setupFactory) {
        qCWarning(lcFrame) << "no Setup window in this build";
        return;
    }
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    if (!m_pContainer || !live)
        return;
    QScopedValueRollback<bool> busy(m_bSetupBusy, true);
    std::unique_ptr<QDialog> wait(showSetupWait());
    QCoreApplication::processEvents();
    {
        QMutexLocker locker(&m_setupMutex);
        if (!m_pSetupConfig) {
            m_pSetupConfig = new QGlobalConfig(this);
            m_pSetupRegistry = new CXDIManager;
            m_pSetupRegistry->SetGlobalConfig(m_pSetupConfig);
            m_pSetupConfig->SetXDIManager(m_pSetupRegistry->GetHubInterface());
            m_pSetupConfig->Set_LoginUser(live->Get_LoginUser(), false);
            m_pSetupConfig->SetSkinLibrary(live->GetSkinLibrary());
            m_pSetupConfig->init();
            connect(m_pSetupConfig, &QGlobalConfig::signalImportDatabase, this, &MainPanel::ImportDatabase);
            connect(m_pSetupConfig, &QGlobalConfig::signalImportEventDatabase, this, &MainPanel::ImportEventDatabase);
            // What a recorder's channels learned while connected is not stored; the pages see it.
            for (const TySpDeviceInfo &device : live->GetAllDevice(false)) {
                if (!device || !IsNvrCamera(device->GetDeviceType()))
                    continue;
                for (const TySpDeviceInfo &copy : m_pSetupConfig->GetAllDevice(true)) {
                    if (copy && copy->GetDeviceIndex() == device->GetDeviceIndex()) {
                        copy->SetSupportFishEyeLens(device->IsSupportFishEyeLens());
                        copy->SetFishEyeLensModel(device->GetFishEyeLensModel());
                        copy->SetOptBuiltinPTZ(device->GetOptBuiltinPTZ());
                        copy->SetOptPTZ(device->GetOptPTZ());
                        copy->SetOptMPTZ(device->GetOptMPTZ());
                    }
                }
            }
        }
        m_nAppliedSetup = 0;
    }
    if (!m_pSetupDlg) {
        QDialog *window = g_setupFactory(this, m_pContainer, m_pSetupConfig);
        if (!window)
            return;
        m_pSetupDlg = window;
        // The pages have loaded the copy: a Save changes only what they change from here on.
        m_pSetupConfig->KeepSetupBaseline();
        connect(window, SIGNAL(signalClose()), this, SLOT(slotSetupDlgClose()), Qt::QueuedConnection);
        // A confirmed import: the program ends its orderly way and starts over the imported file.
        if (window->metaObject()->indexOfSignal("signalRestartProgram()") >= 0)
            connect(window, SIGNAL(signalRestartProgram()), this, SLOT(slotSetupRestartProgram()),
                    Qt::QueuedConnection);
        window->setWindowModality(Qt::ApplicationModal);
        wait.reset();
        window->show();
    }
}

void MainPanel::slotSetupRestartProgram()
{
    if (m_bSetupBusy) {
        QMetaObject::invokeMethod(this, "slotSetupRestartProgram", Qt::QueuedConnection);
        return;
    }
    // As at the close: the window goes only once no code of its own waits below this call.
    if (UI::CEventWaitGuard::WaitRunning()) {
        QTimer::singleShot(kSetupWaitRetryMs, this, &MainPanel::slotSetupRestartProgram);
        return;
    }
    // The window, its copy and the copy's sessions go before the shutdown unloads what they use;
    // what its Saves stored is logged, and the next start takes it in.
    logSavedSetup(discardSetup());
    if (IMainWindowLink *window = IMainWindowLink::Get())
        window->RequestClose();
}

unsigned short MainPanel::discardSetup()
{
    const unsigned short saved = m_nAppliedSetup;
    if (m_pSetupDlg) {
        QWidget *window = m_pSetupDlg;
        m_pSetupDlg = nullptr;
        disconnect(window, nullptr, this, nullptr);
        window->close();
        delete window;
    }
    QMutexLocker locker(&m_setupMutex);
    // The registry's sessions use the copy: they go first.
    delete m_pSetupRegistry;
    m_pSetupRegistry = nullptr;
    delete m_pSetupConfig;
    m_pSetupConfig = nullptr;
    m_nAppliedSetup = 0;
    m_bSetupClosePending = false;
    return saved;
}

void MainPanel::logSavedSetup(unsigned short saved)
{
    if (!saved)
        return;
    const QString id = QGlobalConfig::GetInstance()->Get_LoginUser();
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    if (saved & QGlobalConfig::ChangeDevices)
        log->addUserLog(USER_LOG_SETUP_DEVICE_CHANGED, id, QString(), QString());
    if (saved & QGlobalConfig::ChangeEventPolicies)
        log->addUserLog(USER_LOG_SETUP_EVENT_CHANGED, id, QString(), QString());
    if (saved & QGlobalConfig::ChangeUsers)
        log->addUserLog(USER_LOG_SETUP_USER_CHANGED, id, QString(), QString());
}

bool MainPanel::takeInSavedSetup(unsigned short saved)
{
    logSavedSetup(saved);
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    const bool loggedOut = saved & QGlobalConfig::ChangeUsers;
    if (loggedOut)
        logOutForUserChange();
    else if (saved)
        live->ChangeConfig(0);
    if (QDeviceEventManager::HasInstance()) {
        for (TySpDeviceInfo device : live->GetAllDevice(false)) {
            QSharedPointer<_DEVSTATUS> status;
            if (device && !QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status))
                QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
        }
    }
    emit live->SignalMapTreeUpdate();
    return loggedOut;
}

void MainPanel::slotSetupDlgClose()
{
    // A second close of the same window (Close pressed again while the first waited) finds it gone.
    if (!m_pSetupDlg && !m_pSetupConfig)
        return;
    if (m_bSetupBusy) {
        // The close came through the event loop of an apply or of the close itself: it runs once
        // that is over, not under its feet.
        m_bSetupClosePending = true;
        return;
    }
    if (m_bSetupClosePending) {
        m_bSetupClosePending = false;
        // A box the window showed after the apply still runs its loop on the window's code: it is
        // closed, and the close comes back once that code has returned. A "Please wait." is left to
        // its owner, whose work may take long: the close looks again at a pace, not at once, so
        // that it does not spin the GUI thread until that work ends.
        if (m_pSetupDlg && closeModalWindows()) {
            m_bSetupClosePending = true;
            QTimer::singleShot(kSetupWaitRetryMs, this, &MainPanel::slotSetupDlgClose);
            return;
        }
    }
    // The window's own code may still run below this call, in a nested event loop or a hand-spun
    // wait: a box it showed whose loop took a device wait, a progress run. Deleting the window
    // there frees what that code still holds (the box on its stack): the close comes back once
    // the wait has returned to the program's own loop.
    if (m_pSetupDlg && UI::CEventWaitGuard::WaitRunning()) {
        m_bSetupClosePending = true;
        QTimer::singleShot(kSetupWaitRetryMs, this, &MainPanel::slotSetupDlgClose);
        return;
    }
    QScopedValueRollback<bool> busy(m_bSetupBusy, true);
    std::unique_ptr<QDialog> wait(showSetupWait());
    QCoreApplication::processEvents();
    if (IMainWindowLink *link = IMainWindowLink::Get())
        link->CloseQuickView();
    QWidget *window = m_pSetupDlg;
    m_pSetupDlg = nullptr;
    delete window;
    QCoreApplication::processEvents();

    QGlobalConfig *live = QGlobalConfig::GetInstance();
    QGlobalConfig *copy = nullptr;
    unsigned short flags = 0;
    {
        QMutexLocker locker(&m_setupMutex);
        copy = m_pSetupConfig;
        flags = copy ? copy->GetChangeConfig() : 0;
    }
    // The busy mark keeps the copy while the apply lets the event loop run.
    const QStringList failures = flags && copy ? ReloadConfigData(copy) : QStringList();
    // What a Save applied counts even when the last changes were dropped; an apply that failed
    // stored nothing.
    const unsigned short logged = (failures.isEmpty() ? flags : 0) | m_nAppliedSetup;
    if (!failures.isEmpty()) {
        const QString text
            = tr("These changes could not be stored:") + QLatin1Char('\n') + failures.join(QLatin1Char('\n'));
        qCWarning(lcFrame).noquote() << "setup changes not applied:" << failures.join(QLatin1String("; "));
        wait.reset();
        QColorMessageBox::Ask(new QColorMessageBox(QColorMessageBox::Warning, QString(), text,
                                                   QColorMessageBox::DoneOnly, this, live->GetSkinLibrary(), true));
        wait.reset(showSetupWait());
    }
    {
        QMutexLocker locker(&m_setupMutex);
        qCDebug(lcFrame) << "DELETE XDIManager";
        // The registry's sessions use the copy: they go first.
        delete m_pSetupRegistry;
        m_pSetupRegistry = nullptr;
        delete m_pSetupConfig;
        m_pSetupConfig = nullptr;
        m_nAppliedSetup = 0;
    }
    m_bSetupClosePending = false;
    // The logout's login dialog comes up in place of the wait.
    if (logged & QGlobalConfig::ChangeUsers)
        wait.reset();
    takeInSavedSetup(logged);
}

bool MainPanel::ApplySetupCopy(QString *pError)
{
    if (m_bSetupBusy) {
        // This refusal is no user's: what an earlier apply refused is no answer to it (taken back,
        // it would undo what the running apply stores), and the running apply names its own.
        m_refusedUserKeys.clear();
        m_refusedNewUsers.clear();
        if (pError)
            *pError = tr("The changes are still being applied.");
        return false;
    }
    QGlobalConfig *copy = nullptr;
    {
        QMutexLocker locker(&m_setupMutex);
        if (!m_pSetupConfig || m_pSetupConfig->GetChangeConfig() == 0)
            return true;
        copy = m_pSetupConfig;
    }
    QStringList failures;
    {
        // The Setup window stays up under its own Save; the busy mark refuses what comes in
        // through the apply's event loop.
        QScopedValueRollback<bool> busy(m_bSetupBusy, true);
        failures = ReloadConfigData(copy);
    }
    // A failed apply stored nothing: there is nothing to log or announce for it.
    if (m_bSetupClosePending)
        QMetaObject::invokeMethod(this, "slotSetupDlgClose", Qt::QueuedConnection);
    if (failures.isEmpty())
        return true;
    if (pError)
        *pError = tr("These changes could not be stored:") + QLatin1Char('\n') + failures.join(QLatin1Char('\n'));
    return false;
}

QStringList MainPanel::ReloadConfigData(QGlobalConfig *copy)
{
    return applyStaged(copy,
                       {&MainPanel::StageDeviceConfigData, &MainPanel::StageDeviceGroupConfigData,
                        &MainPanel::StageUserGroupConfigData, &MainPanel::StageUserConfigData,
                        &MainPanel::StageEventPolicyConfigData});
}

QStringList MainPanel::ReloadDeviceConfigData(QGlobalConfig *copy)
{
    return applyStaged(copy, {&MainPanel::StageDeviceConfigData});
}

QStringList MainPanel::ReloadDeviceGroupConfigData(QGlobalConfig *copy)
{
    return applyStaged(copy, {&MainPanel::StageDeviceGroupConfigData});
}

QStringList MainPanel::ReloadUserGroupConfigData(QGlobalConfig *copy)
{
    return applyStaged(copy, {&MainPanel::StageUserGroupConfigData});
}

QStringList MainPanel::ReloadUserConfigData(QGlobalConfig *copy)
{
    return applyStaged(copy, {&MainPanel::StageUserConfigData});
}

QStringList MainPanel::ReloadEventPolicyConfigData(QGlobalConfig *copy)
{
    return applyStaged(copy, {&MainPanel::StageEventPolicyConfigData});
}

QStringList MainPanel::applyStaged(QGlobalConfig *copy, const QList<SetupStep> &steps)
{
    IMainWindowLink *window = IMainWindowLink::Get();
    if (window)
        window->SetDoingSetupApply(true);
    QCoreApplication::processEvents();
    QStringList failures;
    SetupStage stage(QGlobalConfig::GetInstance());
    {
        // The event loop does not run between the writes: what came in through it would write
        // into this transaction, and be taken back with it.
        Database::QConfigDatabase::COuterTransaction transaction(Database::QConfigDatabase::GetInstance());
        if (!transaction.isActive()) {
            failures << tr("the configuration database could not be written (%1)").arg(transaction.lastError());
        } else {
            for (const SetupStep step : steps)
                failures += (this->*step)(copy, stage);
            if (failures.isEmpty() && !transaction.commit())
                failures << tr("the changes could not be committed (%1)").arg(transaction.lastError());
        }
    }
    m_refusedUserKeys = failures.isEmpty() ? QStringList() : stage.refusedUserKeys;
    m_refusedNewUsers = failures.isEmpty() ? QStringList() : stage.refusedNewUsers;
    if (failures.isEmpty()) {
        for (const std::function<void()> &step : qAsConst(stage.afterCommit))
            step();
    } else {
        for (auto it = stage.onRollback.crbegin(); it != stage.onRollback.crend(); ++it)
            (*it)();
        qCWarning(lcFrame).noquote() << "setup apply rolled back:" << failures.join(QLatin1String("; "));
        failures << tr("Nothing of these changes was stored; the configuration is as it was.");
    }
    QCoreApplication::processEvents();
    if (window)
        window->SetDoingSetupApply(false);
    return failures;
}

MainPanel::TileMap MainPanel::LiveTiles()
{
    TileMap tiles;
    IMainWindowLink *window = IMainWindowLink::Get();
    if (!window)
        return tiles;
    for (MainPanel *panel : window->GetMainPanel()) {
        TabWidget *tabs = panel ? panel->GetTabWidget() : nullptr;
        if (!tabs)
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            DispPanel *display = tabs->Display(i);
            if (!display || !ShowsDeviceStreams(display->GetPrimaryClassification()))
                continue;
            for (int tile = 0; tile < display->GetTileCount(); ++tile) {
                const QString key = display->GetDeviceID(tile);
                if (!key.isEmpty())
                    tiles.insert(key, qMakePair(display, tile));
            }
        }
    }
    return tiles;
}

void MainPanel::CloseChannel(TySpDeviceInfo device, TileMap &tiles)
{
    if (!device)
        return;
    QStringList keys;
    if (HasChildDevice(device->GetDeviceType())) {
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
            if (child)
                keys << child->GetGuid();
        }
    } else {
        keys << device->GetGuid();
    }
    for (const QString &key : qAsConst(keys)) {
        for (auto it = tiles.constFind(key); it != tiles.constEnd() && it.key() == key; ++it) {
            // A playback panel's close request empties the tile and lets its playback session go
            // with its last tile; the session was copied from the registry's, which goes next.
            if (ShowsDeviceStreams(it.value().first->GetPrimaryClassification()))
                it.value().first->CloseStream(it.value().second);
        }
    }
}

namespace {

// What a database write sets on a copy's record that is stored anew, given back when the
// transaction does not commit.
struct DeviceKeys
{
    TySpDeviceInfo record;
    qint64 index;
    qint64 parentIndex;
    unsigned int sequence;
    QString uniqueKey;
};

QList<DeviceKeys> KeysOf(const TySpDeviceInfo &device)
{
    QList<DeviceKeys> keys;
    QList<TySpDeviceInfo> records {device};
    for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
        if (child && child != device)
            records << child;
    }
    for (const TySpDeviceInfo &record : qAsConst(records))
        keys << DeviceKeys {record, record->GetDeviceIndex(), record->GetParentDeviceIndex(), record->GetSequence(),
                            record->GetUniqueKey()};
    return keys;
}

} // namespace

QStringList MainPanel::StageDeviceConfigData(QGlobalConfig *copy, SetupStage &stage)
{
    QStringList failures;
    QGlobalConfig *live = stage.live;
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
    const QList<TySpDeviceInfo> liveDevices = live->GetAllDevice(true);
    const QList<TySpDeviceInfo> copyDevices = copy->GetAllDevice(true);
    // New is what the live hub does not hold: a record the page keyed before its first store (an
    // HTTPS camera's certificate pin goes under that key) is new as well as one without a key.
    QList<TySpDeviceInfo> added;
    for (const TySpDeviceInfo &device : copyDevices) {
        if (device && (device->GetUniqueKey().isEmpty() || !live->GetDeviceByUniqueKey(device->GetUniqueKey())))
            added << device;
    }
    QList<TySpDeviceInfo> kept;
    QList<TySpDeviceInfo> removed;
    for (const TySpDeviceInfo &device : liveDevices) {
        if (!device)
            continue;
        if (copy->GetDeviceByUniqueKey(device->GetUniqueKey()))
            kept << device;
        else
            removed << device;
    }
    // Read when the live steps run, right after the commit, with no event in between.
    auto tiles = std::make_shared<TileMap>();
    auto tilesRead = std::make_shared<bool>(false);
    auto liveTiles = [tiles, tilesRead]() -> TileMap & {
        if (!*tilesRead) {
            *tiles = LiveTiles();
            *tilesRead = true;
        }
        return *tiles;
    };

    for (TySpDeviceInfo device : added) {
        if (IsNvrCamera(device->GetDeviceType()))
            continue;
        const QList<DeviceKeys> before = KeysOf(device);
        stage.onRollback << [before] {
            for (const DeviceKeys &keys : before) {
                keys.record->SetDeviceIndex(keys.index);
                keys.record->SetParentDeviceIndex(keys.parentIndex);
                keys.record->SetSequence(keys.sequence);
                keys.record->SetUniqueKey(keys.uniqueKey);
            }
        };
        device->SetManagerID(IXDIManager::kNoSession);
        // Stored as the live record will be: events on, and the PTZ flags the next load derives from
        // the options, so that the next Setup run finds the record equal and leaves its session.
        device->SetEnableEvent(true);
        DEVICE_INFO::setDevicePtzInfo(*device);
        for (const TySpDeviceInfo &channel : qAsConst(device->childDevices)) {
            if (channel) {
                channel->SetEnableEvent(true);
                DEVICE_INFO::setDevicePtzInfo(*channel);
            }
        }
        QGlobalConfig::StoredKeys keysBefore;
        if (!live->StoreNewDevice(device, &keysBefore)) {
            failures << tr("%1 could not be added").arg(NameOf(device));
            continue;
        }
        stage.newDevices.insert(device->GetUniqueKey(), device);
        for (const TySpDeviceInfo &channel : qAsConst(device->childDevices)) {
            if (!channel || channel == device)
                continue;
            channel->SetParentDeviceIndex(device->GetDeviceIndex());
            channel->SetParentGuid(device->GetGuid());
            if (channel->GetUniqueKey().isEmpty() && !database->insertTblDevices(channel)) {
                failures << tr("%1 could not be added").arg(NameOf(channel));
                continue;
            }
            stage.newDevices.insert(channel->GetUniqueKey(), channel);
        }
        stage.afterCommit << [live, copy, device, keysBefore]() mutable {
            live->FileStoredDevice(device, keysBefore, true);
            // Stored now, under their keys: the next Save of this window compares with this.
            copy->KeepSetupBaseline(device);
            for (const TySpDeviceInfo &channel : qAsConst(device->childDevices))
                copy->KeepSetupBaseline(channel);
        };
    }

    for (TySpDeviceInfo device : kept) {
        const TySpDeviceInfo edited = copy->GetDeviceByUniqueKey(device->GetUniqueKey());
        // Changed is what the pages changed: what the live record learned from the device since
        // the window opened is no reason to write its row or restart its session.
        if (!copy->IsChangedBySetup(edited, device))
            continue;
        qCDebug(lcFrame).noquote() << "setup changed" << NameOf(device);
        const bool channel = IsNvrCamera(device->GetDeviceType());
        TySpDeviceInfo recorder;
        if (channel) {
            recorder = live->GetDevice(int(device->GetParentDeviceIndex()));
            if (!recorder) {
                qCWarning(lcFrame).noquote() << "channel" << NameOf(device) << "has no recorder; left as it was";
                failures << tr("%1 has no recorder").arg(NameOf(device));
                continue;
            }
        }
        // The row as it will read: the live record with what Setup edits taken from the copy. The
        // catalogue ids come with it: Setup does not edit them, and the plug-in is found by them.
        TySpDeviceInfo staged(new DEVICE_INFO);
        DEVICE_INFO::CopyEssentialData(*device, *staged);
        staged->SetDeviceIndex(device->GetDeviceIndex());
        staged->SetParentDeviceIndex(device->GetParentDeviceIndex());
        staged->SetSequence(device->GetSequence());
        DEVICE_INFO::CopyDeviceDataUsingSetup(*edited, *staged);
        if (channel)
            staged->SetParentGuid(recorder->GetGuid());
        if (!database->updateTblDevices(staged)) {
            failures << tr("%1 could not be stored").arg(NameOf(device));
            continue;
        }
        stage.afterCommit << [this, live, copy, device, edited, channel, recorder, liveTiles]() mutable {
            copy->KeepSetupBaseline(edited);
            CXDIManager *registry = GetXDIManager();
            QDeviceEventManager *events
                = QDeviceEventManager::HasInstance() ? QDeviceEventManager::GetInstance() : nullptr;
            TileMap &tiles = liveTiles();
            const bool eventsOn = device->GetEnableEvent();
            device->SetEnableEvent(false);
            if (events)
                events->RemoveEvent(device->GetGuid());
            if (!channel) {
                CloseChannel(device, tiles);
                const unsigned int id = device->GetManagerID();
                if (id != IXDIManager::kNoSession && registry && registry->Get(int(id))) {
                    registry->Get(int(id))->Disconnect();
                    registry->Delete(int(id));
                }
            }
            device->SetManagerID(IXDIManager::kNoSession);
            DEVICE_INFO::CopyDeviceDataUsingSetup(*edited, *device);
            device->RemoveAllGroup();
            if (HasChildDevice(device->GetDeviceType()) || IsCameraDevice(device->GetDeviceType())) {
                if (registry) {
                    if (CXDIManage *session
                        = registry->Add(device->GetDeviceType(), device->GetGuid(), int(device->GetXDIModelID()), true))
                        device->SetManagerID(session->GetManagerID());
                }
                for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                    if (child)
                        child->SetManagerID(device->GetManagerID());
                }
            } else if (channel) {
                device->SetParentGuid(recorder->GetGuid());
                device->SetManagerID(recorder->GetManagerID());
                if (!recorder->childDevices.contains(device))
                    recorder->childDevices.append(device);
                const QString name = device->GetDeviceName(true);
                for (auto it = tiles.constFind(device->GetGuid());
                     it != tiles.constEnd() && it.key() == device->GetGuid(); ++it)
                    it.value().first->UpdateDeviceTitle(it.value().second, name);
            }
            live->UpdateDevice(device, false);
            device->SetEnableEvent(eventsOn);
        };
    }

    for (TySpDeviceInfo device : removed) {
        const QString key = device->GetUniqueKey();
        if (!database->deleteTblDevices(int(device->GetDeviceIndex()))) {
            failures << tr("%1 could not be removed").arg(NameOf(device));
            continue;
        }
        stage.removedDevices.insert(key);
        QList<tySpMapItem> items;
        for (const tySpMapItem &item : live->GetAllMapItem()) {
            if (!item || item->_type != 1)
                continue;
            QDomDocument document;
            if (!document.setContent(item->_ext_info))
                continue;
            const QDomElement element = GetDomElementByPath(document, QStringLiteral("cam/device"));
            if (element.isNull() || element.firstChild().nodeValue() != key || key.isEmpty())
                continue;
            if (database->deleteTblMapItem(item->_key, true))
                items << item;
            else
                failures << tr("a map item of %1 could not be removed").arg(NameOf(device));
        }
        stage.afterCommit << [this, live, device, items, liveTiles]() mutable {
            CXDIManager *registry = GetXDIManager();
            device->SetEnableEvent(false);
            if (QDeviceEventManager::HasInstance())
                QDeviceEventManager::GetInstance()->RemoveEvent(device->GetGuid());
            CloseChannel(device, liveTiles());
            if (!IsNvrCamera(device->GetDeviceType())) {
                const unsigned int id = device->GetManagerID();
                if (id != IXDIManager::kNoSession && registry && registry->Get(int(id))) {
                    registry->Get(int(id))->Disconnect();
                    registry->Delete(int(id));
                }
                qCDebug(lcFrame) << "Delete XDIManage::" << int(id);
            }
            live->DeleteDevice(device, false);
            // A channel's recorder keeps its session: what borrows it for the channel (a quick
            // view's tile) is told here, as it is by the deletion of a session.
            if (IsNvrCamera(device->GetDeviceType()) && registry)
                registry->ChannelRemoved(device->GetGuid());
            for (const tySpMapItem &item : qAsConst(items))
                live->DeleteMapItem(item, false);
        };
    }
    return failures;
}

QStringList MainPanel::StageDeviceGroupConfigData(QGlobalConfig *copy, SetupStage &stage)
{
    QStringList failures;
    QGlobalConfig *live = stage.live;
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
    const QList<TySpDeviceGroupInfo> copyGroups = copy->GetAllDeviceGroup(true);
    // Members as they will be live; a channel stays only when its recorder is not a member itself.
    auto membersOf = [&stage](const TySpDeviceGroupInfo &group) {
        QList<TySpDeviceInfo> members;
        for (const TySpDeviceInfo &member : qAsConst(group->lstDevices)) {
            const TySpDeviceInfo device = member ? stage.device(member->GetUniqueKey()) : TySpDeviceInfo();
            if (device && !members.contains(device))
                members << device;
        }
        QList<TySpDeviceInfo> kept;
        for (const TySpDeviceInfo &device : qAsConst(members)) {
            if (IsNvrCamera(device->GetDeviceType())) {
                const TySpDeviceInfo recorder = stage.deviceByIndex(device->GetParentDeviceIndex());
                if (recorder && members.contains(recorder))
                    continue;
            }
            kept << device;
        }
        return kept;
    };

    for (TySpDeviceGroupInfo group : live->GetAllDeviceGroup(true)) {
        if (!group)
            continue;
        bool found = false;
        for (const TySpDeviceGroupInfo &edited : copyGroups)
            found = found || (edited && !edited->strUniqueKey.isEmpty() && edited->strUniqueKey == group->strUniqueKey);
        if (found)
            continue;
        if (!database->deleteTblDeviceGroups(int(group->nIndex))) {
            failures << tr("group %1 could not be removed").arg(group->strName);
            continue;
        }
        stage.removedGroups.insert(group->strUniqueKey);
        stage.afterCommit << [live, group]() mutable { live->DeleteDeviceGroup(group, false); };
    }

    // A group's parent in the copy: by its parent GUID, else by its parent index.
    QHash<QString, TySpDeviceGroupInfo> copyByGuid;
    for (const TySpDeviceGroupInfo &edited : copyGroups) {
        if (edited)
            copyByGuid.insert(edited->strGuid, edited);
    }
    auto parentInCopy = [&copyGroups, &copyByGuid](const TySpDeviceGroupInfo &edited) {
        if (!edited->strParentGuid.isEmpty())
            return copyByGuid.value(edited->strParentGuid);
        if (edited->nParentIndex != 0) {
            for (const TySpDeviceGroupInfo &other : copyGroups) {
                if (other && other != edited && other->nIndex == edited->nParentIndex)
                    return other;
            }
        }
        return TySpDeviceGroupInfo();
    };
    auto applyGroup = [&](const TySpDeviceGroupInfo &edited) {
        TySpDeviceGroupInfo target = stage.group(edited->strUniqueKey);
        const bool isNew = !target;
        // A kept group's row is written from a copy of it: the live record changes after the commit.
        TySpDeviceGroupInfo staged(isNew ? new _DEVICE_GROUP_INFO : new _DEVICE_GROUP_INFO(*target));
        staged->strName = edited->strName;
        staged->bFlag = edited->bFlag;
        staged->nSequence = edited->nSequence;
        // The parent is the group stored under the copy parent's key, found by GUID, whatever
        // the order of the list.
        const TySpDeviceGroupInfo parent = parentInCopy(edited);
        const TySpDeviceGroupInfo liveParent = parent ? stage.group(parent->strUniqueKey) : TySpDeviceGroupInfo();
        staged->nParentIndex = liveParent ? liveParent->nIndex : 0;
        staged->strParentGuid = liveParent ? liveParent->strGuid : QString();
        const QList<TySpDeviceInfo> members = membersOf(edited);
        staged->strDeviceList = QGlobalConfig::DeviceListToString(members, true);
        staged->lstDevices.clear();
        const bool ok = isNew ? database->insertTblDeviceGroups(staged) : database->updateTblDeviceGroups(staged);
        if (!ok) {
            failures << tr("group %1 could not be stored").arg(edited->strName);
            return;
        }
        if (isNew) {
            stage.newGroups.insert(staged->strUniqueKey, staged);
            const QString keyBefore = edited->strUniqueKey;
            stage.onRollback << [edited, keyBefore] { edited->strUniqueKey = keyBefore; };
            edited->strUniqueKey = staged->strUniqueKey;
            stage.afterCommit << [live, staged]() mutable { live->CreateDeviceGroup(staged, false); };
        } else {
            stage.afterCommit << [live, target, staged]() mutable {
                *target = *staged;
                live->UpdateDeviceGroup(target, false);
            };
        }
    };
    // Parents before children, so that a new child finds its parent stored; a loop of parents
    // (which the page cannot make) is applied as it stands.
    QList<TySpDeviceGroupInfo> pending;
    for (const TySpDeviceGroupInfo &edited : copyGroups) {
        if (edited)
            pending << edited;
    }
    QSet<TySpDeviceGroupInfo> done;
    while (!pending.isEmpty()) {
        bool progressed = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const TySpDeviceGroupInfo parent = parentInCopy(*it);
            if (parent && !done.contains(parent) && pending.contains(parent)) {
                ++it;
                continue;
            }
            applyGroup(*it);
            done.insert(*it);
            it = pending.erase(it);
            progressed = true;
        }
        if (!progressed) {
            applyGroup(pending.takeFirst());
        }
    }

    stage.afterCommit << [live] {
        // The live tree follows the stored parents again: deleted groups leave their parents'
        // lists, moved ones join their new parents'.
        const QList<TySpDeviceGroupInfo> liveGroups = live->GetAllDeviceGroup(true);
        for (const TySpDeviceGroupInfo &group : liveGroups) {
            if (group)
                group->lstChildGroups.clear();
        }
        for (const TySpDeviceGroupInfo &group : liveGroups) {
            if (!group)
                continue;
            const TySpDeviceGroupInfo parent
                = group->nParentIndex != 0 ? live->GetDeviceGroup(int(group->nParentIndex)) : TySpDeviceGroupInfo();
            if (parent && parent != group) {
                group->strParentGuid = parent->strGuid;
                parent->lstChildGroups << group;
            } else if (group->nParentIndex == 0) {
                group->strParentGuid.clear();
            }
        }
        // Every device's group set follows the stored lists again.
        for (TySpDeviceInfo device : live->GetAllDevice(true)) {
            if (device)
                device->RemoveAllGroup();
        }
        for (const TySpDeviceGroupInfo &group : liveGroups) {
            if (!group)
                continue;
            group->lstDevices.clear();
            for (const TySpDeviceInfo &device : live->DeviceListFromString(group->strDeviceList)) {
                device->AddGroup(group);
                group->lstDevices << device;
            }
        }
    };
    return failures;
}

void MainPanel::slotDeviceRename(TySpDeviceInfo device)
{
    IMainWindowLink *window = IMainWindowLink::Get();
    if (!window)
        return;
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    for (MainPanel *panel : window->GetMainPanel()) {
        TabWidget *tabs = panel ? panel->GetTabWidget() : nullptr;
        if (!tabs)
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            DispPanel *display = tabs->Display(i);
            if (!display)
                continue;
            const int kind = display->GetPrimaryClassification();
            if (!((kind >= -2 && kind <= 6) || kind == 16 || kind == 17))
                continue;
            for (int tile = 0; tile < display->GetTileCount(); ++tile) {
                const QString key = display->GetDeviceID(tile);
                if (key.isEmpty())
                    continue;
                if (device) {
                    if (key == device->GetGuid())
                        display->UpdateDeviceTitle(tile, device->GetDeviceName(true));
                } else if (const TySpDeviceInfo stored = live->GetDevice(key)) {
                    display->UpdateDeviceTitle(tile, stored->GetDeviceName(true));
                }
            }
        }
    }
}

} // namespace REZEZIVED2
