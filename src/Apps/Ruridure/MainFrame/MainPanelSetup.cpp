// The Setup window hand-off: the working copy with its own session registry, the window over it,
// and the apply of the copy to the live configuration, its database, the sessions and the tiles.
#include "MainPanel.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceType.h"
#include "DispPanel.h"
#include "EMap/MapRecords.h"
#include "Events/DeviceEventManager.h"
#include "MainFrameLog.h"
#include "MainWindowLink.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "TabWidget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDomDocument>
#include <QHash>
#include <QScopedValueRollback>
#include <QSet>

#include <memory>

namespace REZEZIVED2 {

namespace {

SetupWindowFactory g_setupFactory = nullptr;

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

// The element at a slash-separated path: each part is searched below the element found so far;
// a part that matches nothing leaves it where it was.
QDomElement GetDomElementByPath(const QDomDocument &document, const QString &path)
{
    QDomElement current;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        const QDomNodeList found
            = i == 0 ? document.elementsByTagName(parts.at(i)) : current.elementsByTagName(parts.at(i));
        if (!found.isEmpty())
            current = found.at(0).toElement();
    }
    return current;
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
            connect(m_pSetupConfig, &QGlobalConfig::signalUpdateConfigDatabase, this, &MainPanel::UpdateConfigDatabase,
                    Qt::DirectConnection);
        }
        m_nAppliedSetup = 0;
    }
    if (!m_pSetupDlg) {
        QDialog *window = g_setupFactory(this, m_pContainer, m_pSetupConfig);
        if (!window)
            return;
        m_pSetupDlg = window;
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
    // The window, its copy and the copy's sessions go before the shutdown unloads what they use.
    discardSetup();
    if (IMainWindowLink *window = IMainWindowLink::Get())
        window->RequestClose();
}

void MainPanel::discardSetup()
{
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
}

bool MainPanel::closeSetupModals()
{
    bool closed = false;
    // Bounded: a dialog that refuses to close is tried again at the next call.
    for (int i = 0; i < 16; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_pSetupDlg)
            break;
        modal->close();
        closed = true;
    }
    return closed;
}

void MainPanel::slotSetupDlgClose()
{
    if (m_bSetupBusy) {
        // The close came through the event loop of an apply or of the close itself: it runs once
        // that is over, not under its feet.
        m_bSetupClosePending = true;
        return;
    }
    if (m_bSetupClosePending) {
        m_bSetupClosePending = false;
        // A box the window showed after the apply still runs its loop on the window's code: it is
        // closed, and the close comes back once that code has returned.
        if (m_pSetupDlg && closeSetupModals()) {
            m_bSetupClosePending = true;
            QMetaObject::invokeMethod(this, "slotSetupDlgClose", Qt::QueuedConnection);
            return;
        }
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
    // What a Save applied counts even when the last changes were dropped.
    const unsigned short logged = flags | m_nAppliedSetup;
    if (logged) {
        const QString id = live->Get_LoginUser();
        Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
        if (logged & QGlobalConfig::ChangeDevices)
            log->addUserLog(USER_LOG_SETUP_DEVICE_CHANGED, id, QString(), QString());
        if (logged & QGlobalConfig::ChangeEventPolicies)
            log->addUserLog(USER_LOG_SETUP_EVENT_CHANGED, id, QString(), QString());
        if (logged & QGlobalConfig::ChangeUsers)
            log->addUserLog(USER_LOG_SETUP_USER_CHANGED, id, QString(), QString());
    }
    if (!failures.isEmpty()) {
        const QString text
            = tr("These changes could not be stored:") + QLatin1Char('\n') + failures.join(QLatin1Char('\n'));
        qCWarning(lcFrame).noquote() << "setup changes not applied:" << failures.join(QLatin1String("; "));
        wait.reset();
        QColorMessageBox box(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this,
                             live->GetSkinLibrary(), true);
        box.exec();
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
    if (logged) {
        if (logged & QGlobalConfig::ChangeUsers)
            wait.reset();
        live->ChangeConfig((logged & QGlobalConfig::ChangeUsers) ? 1 : 0);
    }
    if (QDeviceEventManager::HasInstance()) {
        for (TySpDeviceInfo device : live->GetAllDevice(false)) {
            QSharedPointer<_DEVSTATUS> status;
            if (device && !QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status))
                QDeviceEventManager::GetInstance()->AddDeviceStatus(device);
        }
    }
    emit live->SignalMapTreeUpdate();
}

void MainPanel::UpdateConfigDatabase()
{
    QString error;
    ApplySetupCopy(&error);
}

bool MainPanel::ApplySetupCopy(QString *pError)
{
    if (m_bSetupBusy) {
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
    const unsigned short flags = copy->GetChangeConfig();
    QStringList failures;
    {
        // The Setup window stays up under its own Save; the busy mark refuses what comes in
        // through the apply's event loop.
        QScopedValueRollback<bool> busy(m_bSetupBusy, true);
        failures = ReloadConfigData(copy);
    }
    // What a failed apply wrote before it stopped is logged and announced at the close, even when
    // the operator then drops the change.
    if (!failures.isEmpty())
        m_nAppliedSetup |= flags;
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
    IMainWindowLink *window = IMainWindowLink::Get();
    if (window)
        window->SetDoingSetupApply(true);
    QStringList failures;
    QCoreApplication::processEvents();
    failures += ReloadDeviceConfigData(copy);
    QCoreApplication::processEvents();
    failures += ReloadDeviceGroupConfigData(copy);
    QCoreApplication::processEvents();
    failures += ReloadUserGroupConfigData(copy);
    QCoreApplication::processEvents();
    failures += ReloadUserConfigData(copy);
    QCoreApplication::processEvents();
    failures += ReloadEventPolicyConfigData(copy);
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

QStringList MainPanel::ReloadDeviceConfigData(QGlobalConfig *copy)
{
    QStringList failures;
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    CXDIManager *registry = GetXDIManager();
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
    TileMap tiles = LiveTiles();
    QDeviceEventManager *events = QDeviceEventManager::HasInstance() ? QDeviceEventManager::GetInstance() : nullptr;

    for (TySpDeviceInfo device : added) {
        QCoreApplication::processEvents();
        if (IsNvrCamera(device->GetDeviceType()))
            continue;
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
        if (!live->CreateDevice(device, true, true)) {
            failures << tr("%1 could not be added").arg(NameOf(device));
            continue;
        }
        const int channels = device->childDevices.size();
        for (int i = 0; i < channels; ++i) {
            TySpDeviceInfo channel = device->childDevices.at(i);
            if (!channel)
                continue;
            channel->SetParentDeviceIndex(device->GetDeviceIndex());
            channel->SetParentGuid(device->GetGuid());
            if (channel->GetUniqueKey().isEmpty() && !live->CreateDevice(channel, true, true))
                failures << tr("%1 could not be added").arg(NameOf(channel));
        }
    }

    for (TySpDeviceInfo device : kept) {
        QCoreApplication::processEvents();
        const TySpDeviceInfo edited = copy->GetDeviceByUniqueKey(device->GetUniqueKey());
        if (live->IsEqualDeviceInfoUsingSetup(edited, device))
            continue;
        qCDebug(lcFrame).noquote() << "setup changed" << NameOf(device);
        const bool eventsOn = device->GetEnableEvent();
        device->SetEnableEvent(false);
        if (events)
            events->RemoveEvent(device->GetGuid());
        const bool channel = IsNvrCamera(device->GetDeviceType());
        TySpDeviceInfo recorder;
        if (channel) {
            recorder = live->GetDevice(int(device->GetParentDeviceIndex()));
            if (!recorder) {
                qCWarning(lcFrame).noquote() << "channel" << NameOf(device) << "has no recorder; left as it was";
                failures << tr("%1 has no recorder").arg(NameOf(device));
                device->SetEnableEvent(eventsOn);
                continue;
            }
        } else {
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
            for (auto it = tiles.constFind(device->GetGuid()); it != tiles.constEnd() && it.key() == device->GetGuid();
                 ++it)
                it.value().first->UpdateDeviceTitle(it.value().second, name);
        }
        if (!live->UpdateDevice(device, true))
            failures << tr("%1 could not be stored").arg(NameOf(device));
        device->SetEnableEvent(eventsOn);
    }

    for (TySpDeviceInfo device : removed) {
        QCoreApplication::processEvents();
        device->SetEnableEvent(false);
        if (events)
            events->RemoveEvent(device->GetGuid());
        CloseChannel(device, tiles);
        if (!IsNvrCamera(device->GetDeviceType())) {
            const unsigned int id = device->GetManagerID();
            if (id != IXDIManager::kNoSession && registry && registry->Get(int(id))) {
                registry->Get(int(id))->Disconnect();
                registry->Delete(int(id));
            }
            qCDebug(lcFrame) << "Delete XDIManage::" << int(id);
        }
        const QString key = device->GetUniqueKey();
        if (!live->DeleteDevice(device, true)) {
            failures << tr("%1 could not be removed").arg(NameOf(device));
            continue;
        }
        for (const tySpMapItem &item : live->GetAllMapItem()) {
            if (!item || item->_type != 1)
                continue;
            QDomDocument document;
            if (!document.setContent(item->_ext_info))
                continue;
            const QDomElement element = GetDomElementByPath(document, QStringLiteral("cam/device"));
            if (!element.isNull() && element.firstChild().nodeValue() == key && !key.isEmpty()
                && !live->DeleteMapItem(item, true))
                failures << tr("a map item of %1 could not be removed").arg(NameOf(device));
        }
    }
    return failures;
}

QStringList MainPanel::ReloadDeviceGroupConfigData(QGlobalConfig *copy)
{
    QStringList failures;
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    const QList<TySpDeviceGroupInfo> copyGroups = copy->GetAllDeviceGroup(true);
    // Members in live terms; a channel stays only when its recorder is not a member itself.
    auto membersOf = [live](const TySpDeviceGroupInfo &group) {
        QList<TySpDeviceInfo> members;
        for (const TySpDeviceInfo &member : qAsConst(group->lstDevices)) {
            const TySpDeviceInfo device
                = member ? live->GetDeviceByUniqueKey(member->GetUniqueKey()) : TySpDeviceInfo();
            if (device && !members.contains(device))
                members << device;
        }
        QList<TySpDeviceInfo> kept;
        for (const TySpDeviceInfo &device : qAsConst(members)) {
            if (IsNvrCamera(device->GetDeviceType())) {
                const TySpDeviceInfo recorder = live->GetDevice(int(device->GetParentDeviceIndex()));
                if (recorder && members.contains(recorder))
                    continue;
            }
            kept << device;
        }
        return kept;
    };

    for (TySpDeviceGroupInfo group : live->GetAllDeviceGroup(true)) {
        QCoreApplication::processEvents();
        if (!group)
            continue;
        bool found = false;
        for (const TySpDeviceGroupInfo &edited : copyGroups)
            found = found || (edited && !edited->strUniqueKey.isEmpty() && edited->strUniqueKey == group->strUniqueKey);
        if (!found && !live->DeleteDeviceGroup(group, true))
            failures << tr("group %1 could not be removed").arg(group->strName);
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
        TySpDeviceGroupInfo target;
        if (!edited->strUniqueKey.isEmpty())
            target = live->GetDeviceGroupByUniqueKey(edited->strUniqueKey);
        const bool isNew = !target;
        if (isNew)
            target.reset(new _DEVICE_GROUP_INFO);
        target->strName = edited->strName;
        target->bFlag = edited->bFlag;
        target->nSequence = edited->nSequence;
        // The parent is the live group stored under the copy parent's key, found by GUID, whatever
        // the order of the list.
        const TySpDeviceGroupInfo parent = parentInCopy(edited);
        const TySpDeviceGroupInfo liveParent = parent && !parent->strUniqueKey.isEmpty()
            ? live->GetDeviceGroupByUniqueKey(parent->strUniqueKey)
            : TySpDeviceGroupInfo();
        target->nParentIndex = liveParent ? liveParent->nIndex : 0;
        target->strParentGuid = liveParent ? liveParent->strGuid : QString();
        const QList<TySpDeviceInfo> members = membersOf(edited);
        target->strDeviceList = QGlobalConfig::DeviceListToString(members, true);
        target->lstDevices.clear();
        const bool ok = isNew ? live->CreateDeviceGroup(target, true) : live->UpdateDeviceGroup(target, true);
        if (!ok) {
            failures << tr("group %1 could not be stored").arg(edited->strName);
            return;
        }
        if (isNew)
            edited->strUniqueKey = target->strUniqueKey;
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

    // The live tree follows the stored parents again: deleted groups leave their parents' lists,
    // moved ones join their new parents'.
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
    for (TySpDeviceGroupInfo group : live->GetAllDeviceGroup(true)) {
        if (!group)
            continue;
        group->lstDevices.clear();
        for (const TySpDeviceInfo &device : live->DeviceListFromString(group->strDeviceList)) {
            device->AddGroup(group);
            group->lstDevices << device;
        }
    }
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
