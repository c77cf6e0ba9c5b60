#include "LivePanel.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"

#include <QDropEvent>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcLiveStreams, "ruridure.live.streams", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// The stream data the live panel always asks the plug-in for.
constexpr unsigned long long kLiveStreamData = 7;

bool isLiveKind(int kind)
{
    return kind >= 0 && kind <= 3;
}

} // namespace

// ---- Small helpers ------------------------------------------------------------------------------

QList<DispPanel *> LivePanel::StreamPeers()
{
    QList<DispPanel *> panels;
    for (DispPanel *panel : GetLiveShellLink()->GetLivePanels())
        if (panel && isLiveKind(panel->GetPrimaryClassification()))
            panels.append(panel);
    return panels;
}

QList<int> LivePanel::weighedTiles(DispPanel *, QSharedPointer<DEVICE_INFO> &device)
{
    // The positions come from this panel; each is looked at in every live panel, this one
    // included, with that panel's page and layout.
    return GetAssignedChannel(device);
}

void LivePanel::ResetTile(int tile)
{
    QStreamPanel::ResetTile(tile);
    // The fisheye view belongs to the camera: the next one on the tile starts plain.
    if (m_pDisplay)
        m_pDisplay->SetIMVMode(tile, -1, nullptr);
    DeletePBManage(tile);
}

// ---- Connecting ---------------------------------------------------------------------------------

void LivePanel::slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                       int tile)
{
    if (!IsCurrentDisplay()) {
        qCDebug(lcLiveStreams) << "slotNeedConnectDevices refuse!!";
        return;
    }
    if (!m_pDisplay)
        return;
    if (tile == -1) {
        const int views = m_pDisplay->GetViewCount(m_nViewLayout);
        const int first = views * currentPage();
        if (first >= m_nTileCount)
            return;
        int free = -1;
        for (int t = first; t < m_nTileCount; ++t)
            if (GetDeviceID(t).isEmpty()) {
                free = t;
                break;
            }
        if (free < 0)
            return;
        if (free < first || free >= first + views) {
            const int page = views > 0 ? free / views + 1 : 1;
            m_pDisplay->SetCurPage(page);
            currentPage(page - 1);
        }
        m_pDisplay->SetSelect(free);
        tile = free;
    }
    for (TySpDeviceGroupInfo group : groups)
        GroupConnectStream(tile, group);
    for (TySpDeviceInfo device : devices) {
        if (!device)
            continue;
        const PX_DEVICE_TYPE kind = device->GetDeviceType();
        if (HasChildDevice(kind)) {
            for (TySpDeviceInfo child : device->childDevices)
                if (child)
                    DeviceConnectStream(tile, child, true);
        } else if (IsNvrCamera(kind) || IsCameraDevice(kind)) {
            DeviceConnectStream(tile, device, true);
        }
    }
}

void LivePanel::GroupConnectStream(int &tile, QSharedPointer<_DEVICE_GROUP_INFO> &group)
{
    if (!group)
        return;
    for (TySpDeviceInfo device : group->lstDevices) {
        if (!device)
            continue;
        const PX_DEVICE_TYPE kind = device->GetDeviceType();
        if (HasChildDevice(kind)) {
            for (TySpDeviceInfo child : device->childDevices)
                if (child)
                    DeviceConnectStream(tile, child, true);
        } else if (IsNvrCamera(kind) || IsCameraDevice(kind)) {
            DeviceConnectStream(tile, device, true);
        }
    }
    for (TySpDeviceGroupInfo child : group->lstChildGroups)
        GroupConnectStream(tile, child);
}

bool LivePanel::DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stopSequence)
{
    if (stopSequence && IsEnableSeqLayout())
        StopSeqLayout();
    if (!device || !m_pDisplay || tile < 0 || tile >= m_nTileCount)
        return false;
    if (IsDecoderDevice(device->GetDeviceType()))
        return false;
    CXDIManage *session = SessionOf(device);
    if (!session)
        return true;
    const QString key = device->GetGuid();
    const int t = tile;

    const QString oldKey = GetDeviceID(t);
    bool unboundOld = false;
    if (!oldKey.isEmpty()) {
        if (oldKey == key) {
            ++tile;
            return true;
        }
        const TySpDeviceInfo oldDevice = m_pConfig ? m_pConfig->GetDevice(oldKey) : TySpDeviceInfo();
        CXDIManage *oldSession = SessionOf(oldDevice);
        if (oldDevice && oldSession) {
            if (oldSession->GetStreamDisplayCount(oldKey) <= 1)
                oldSession->DisconnectStream(oldKey);
            oldSession->ClearDisplay(oldKey, this, t, true, false, false);
            ResetTile(t);
            unboundOld = true;
        }
    }

    const int views = m_pDisplay->GetViewCount(m_pDisplay->GetViewLayout());
    session->SetStreamType(m_pConfig ? XDI_LIVE_STREAM_TYPE(m_pConfig->GetLiveStreamType()) : XDI_LIVE_STREAM_AUTO);

    QSharedPointer<CXDILiveStream> stream;
    if (!session->ConnectRelayStream(key, kLiveStreamData, &stream, nullptr)) {
        // The tile no longer shows the device it names once that device was let go above: an
        // emptied tile, not a stale key that later closes would act on.
        if (unboundOld)
            SetDeviceID(t, QString());
        qCWarning(lcLiveStreams).noquote() << "live stream of" << key << "could not be opened for tile" << t;
        return true;
    }
    SetDeviceID(t, key);
    streamStarted(t);

    if (views >= 1 && views <= 4)
        session->SetViewLayout(1, REQ_PANEL_LIVE);
    else
        session->SetViewLayout(IsSecondStreamDevice(device, -1) ? views : 1, REQ_PANEL_LIVE);

    quint64 authority = 0;
    const bool hasUser = GetLoginAuthority(authority);
    auto granted = [&](quint64 bit) { return hasUser && HasRight(authority, bit); };
    m_pDisplay->ShowControlBtn(t, DISP_BTN_PTZ_MODE, device->IsSupportPtz() && granted(2));
    m_pDisplay->ShowControlBtn(t, DISP_BTN_AUDIO, IsAudioAllowed());
    m_pDisplay->ShowControlBtn(t, DISP_BTN_MIC, IsMicAllowed());
    m_pDisplay->ShowControlBtn(t, DISP_BTN_SNAPSHOT, granted(16));
    m_pDisplay->ShowControlBtn(t, DISP_BTN_INSTANT_PLAYBACK, granted(32));
    m_pDisplay->ShowControlBtn(t, DISP_BTN_BAR_MOVE_TIME, true);
    m_pDisplay->ShowControlBtn(t, DISP_BTN_EMERGENCY_RECORD, granted(64));
    // The wiper and the washer move the camera: like every move they need the PTZ right.
    m_pDisplay->ShowControlBtn(t, DISP_BTN_WIPER, device->IsSupportWiper() && granted(2));
    m_pDisplay->ShowControlBtn(t, DISP_BTN_WASHER, device->IsSupportWasher() && granted(2));

    // The binding has the session decide the channel with this tile among the stream's others.
    session->SetDisplay(key, this, t, true);
    m_pDisplay->EnableControl(t, true);
    UpdateDeviceTitle(t, device->GetDeviceName(true));
    if (device->GetAngle() != 0.0f)
        m_pDisplay->SetEnableRotation(t, false, device->GetAngle());
    ++tile;
    return true;
}

// ---- Who shows a device -------------------------------------------------------------------------

// ---- Closing ------------------------------------------------------------------------------------

void LivePanel::releaseTile(int tile, const QString &key)
{
    TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDevice(key) : TySpDeviceInfo();
    if (CXDIManage *session = SessionOf(device)) {
        // A stream other tiles show stays; the unbinding has the session decide its channel
        // from those tiles.
        if (session->GetStreamDisplayCount(key) <= 1)
            session->DisconnectStream(device->GetGuid());
        releaseTileMicrophone(session, tile, device->GetGuid());
        session->ClearDisplay(key, this, tile, true, false, false);
    }
    // A device deleted meanwhile, or one without a session, leaves its tile all the same.
    ResetTile(tile);
}

void LivePanel::CloseStream(int tile)
{
    const QString key = GetDeviceID(tile);
    if (key.isEmpty())
        return;
    // The tile still names the device while the others' view of it is worked out.
    releaseTile(tile, key);
    SetDeviceID(tile, QString());
}

} // namespace REZEZIVED2
