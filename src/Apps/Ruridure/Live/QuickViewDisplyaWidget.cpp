#include "QuickViewDisplyaWidget.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/CustomLayout.h"
#include "Device/DeviceType.h"
#include "MainFrame/DisplaySurface.h"
#include "Playback/PBManage.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/PixmapWidget.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QSet>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <list>

Q_LOGGING_CATEGORY(lcQuickViewWidget, "ruridure.live.quickview.widget", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

constexpr int kSingleTileLayout = 10000; // "VIEW 1X1"
// The live stream with video and audio, as a live tile opens it.
constexpr unsigned long long kLiveStreamData = 7;
constexpr qint64 kBarBeforeEndSecs = 3600;
constexpr qint64 kEndMarginSecs = 10;
constexpr qint64 kBarBeforeStartSecs = 1800;

QDateTime wholeMinute(const QDateTime &time)
{
    QDateTime minute = time;
    minute.setTime(QTime(time.time().hour(), time.time().minute(), 0));
    return minute;
}

// Every widget alive, GUI thread only. A widget that outlives the application object (no one
// closed its pop-up) still lets go of its session before the plug-ins are torn down at exit.
QSet<QuickViewDisplyaWidget *> &aliveWidgets()
{
    static QSet<QuickViewDisplyaWidget *> widgets;
    return widgets;
}

void releaseAliveWidgets()
{
    const QSet<QuickViewDisplyaWidget *> widgets = aliveWidgets();
    for (QuickViewDisplyaWidget *widget : widgets)
        widget->releaseSessions();
}

QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

QuickViewDisplyaWidget::QuickViewDisplyaWidget(QGlobalConfig *config, QSharedPointer<DEVICE_INFO> device,
                                               VxContainer *container, CXDIManager *registry, int playMode,
                                               QDateTime start, QWidget *parent)
    : LivePanel(config, false, parent, container, nullptr, -1)
    , m_spDevice(std::move(device))
    , m_nPlayMode(playMode)
    , m_dtStart(std::move(start))
    , m_pRegistry(registry)
{
    m_nTileCount = 1;
    m_nViewLayout = kSingleTileLayout;
    static const bool routine = [] {
        qAddPostRoutine(releaseAliveWidgets);
        return true;
    }();
    Q_UNUSED(routine)
    aliveWidgets().insert(this);
    Initialize();
    setAttribute(Qt::WA_DeleteOnClose);
}

QuickViewDisplyaWidget::~QuickViewDisplyaWidget()
{
    aliveWidgets().remove(this);
    releaseSessions();
    SetDeviceID(0, QString());
}

void QuickViewDisplyaWidget::releaseSessions()
{
    // A tile still bound to the device's session lets go of it first: that session outlives the
    // widget and would go on drawing into it.
    const QString key = GetDeviceID(0);
    if (CXDIManage *shared = sharesDeviceSession() ? m_spDeviceSession.data() : nullptr; shared && !key.isEmpty()) {
        stopMicrophone(0);
        if (shared->GetStreamDisplayCount(key) <= 1)
            shared->DisconnectStream(key);
        shared->ClearDisplay(key, this, 0, true, false, false);
    }
    dropPlayback();
    dropOwnSession();
    // The last reference when the registry deleted the session: it is destroyed here.
    m_spDeviceSession.reset();
    m_spConnection.reset();
}

CXDIManage *QuickViewDisplyaWidget::SessionOf(const QSharedPointer<DEVICE_INFO> &device) const
{
    return device ? liveSession() : nullptr;
}

CXDIManage *QuickViewDisplyaWidget::liveSession() const
{
    // A session the registry deleted took the stream with it, though a reference kept it: the
    // device's new session, if any, never carried this tile's stream. A registry that went (the
    // Setup copy's) lists nothing.
    if (m_spDeviceSession)
        return m_registryNotices && m_pRegistry->Lists(m_spDeviceSession.data()) ? m_spDeviceSession.data() : nullptr;
    return m_pOwnSession;
}

QSharedPointer<CXDIManage>
QuickViewDisplyaWidget::loggedInDeviceSession(const QSharedPointer<DEVICE_INFO> &connection) const
{
    if (!m_pRegistry || !connection || connection->GetManagerID() == IXDIManager::kNoSession)
        return {};
    const QSharedPointer<CXDIManage> session = m_pRegistry->GetSharedPtr(int(connection->GetManagerID()));
    if (!session || !session->IsDeviceConnection() || session->GetDeviceKey() != connection->GetGuid())
        return {};
    return session->IsLoggedIn() ? session : QSharedPointer<CXDIManage>();
}

void QuickViewDisplyaWidget::slotDeviceSessionRemoved(const QString &deviceKey)
{
    // Queued: a registry that went since (the Setup copy's, deleted with the window) is not asked.
    if (!m_registryNotices || GetDeviceID(0).isEmpty() || !m_spDevice)
        return;
    const bool shared = m_spDeviceSession && m_spConnection && m_spConnection->GetGuid() == deviceKey;
    const bool own = m_pOwnSession && m_pOwnSession->GetDeviceKey() == deviceKey;
    if (!shared && !own)
        return;
    QGlobalConfig *config = m_pRegistry ? m_pRegistry->GetGlobalConfig() : m_pConfig;
    const QSharedPointer<DEVICE_INFO> device = config ? config->GetDevice(m_spDevice->GetGuid()) : nullptr;
    if (!device) {
        closeGoneDevice();
        return;
    }
    qCDebug(lcQuickViewWidget) << "the quick view's session of" << deviceKey << "went: the tile opens again";
    const bool playback = m_nPlayMode == InstantPlayback;
    changeDevice(device);
    if (playback && liveSession())
        slotInstantPlayback(0);
}

void QuickViewDisplyaWidget::slotDeviceChannelRemoved(const QString &deviceKey)
{
    if (!m_registryNotices || deviceKey.isEmpty() || GetDeviceID(0) != deviceKey)
        return;
    QGlobalConfig *config = m_pRegistry ? m_pRegistry->GetGlobalConfig() : m_pConfig;
    if (!config || !config->GetDevice(deviceKey))
        closeGoneDevice();
}

void QuickViewDisplyaWidget::closeGoneDevice()
{
    qCDebug(lcQuickViewWidget) << "the quick view's device" << GetDeviceID(0) << "went: the pop-up closes";
    // Nothing of the device stays on the tile, nor on a session that still exists.
    ResetTile(0);
    CloseStream(0);
    if (parentWidget())
        parentWidget()->close();
}

void QuickViewDisplyaWidget::stopMicrophone(int tile)
{
    // A live tile of the same stream keeps the talk-back it shows; another stream's is not ours.
    releaseTileMicrophone(liveSession(), tile, GetDeviceID(tile));
}

CChannelWant QuickViewDisplyaWidget::ChannelWant(int tile)
{
    if (!m_pDisplay || tile < 0 || tile >= m_nTileCount || !m_pDisplay->IsShowChannel(tile))
        return {};
    return {true, m_bMainStream};
}

void QuickViewDisplyaWidget::setMainStreamWanted(bool on)
{
    m_bMainStream = on;
    const QString key = GetDeviceID(0);
    if (CXDIManage *session = liveSession(); session && !key.isEmpty())
        session->DecideChannel(key);
}

void QuickViewDisplyaWidget::dropOwnSession()
{
    if (!m_pOwnSession)
        return;
    stopMicrophone(0);
    m_pOwnSession->Disconnect();
    delete m_pOwnSession;
    m_pOwnSession = nullptr;
}

void QuickViewDisplyaWidget::dropPlayback()
{
    QSharedPointer<CPBManage> engine;
    {
        QWriteLocker locker(&m_lockPBManage);
        engine = m_mapPBManage.take(0);
        m_mapPBKey.remove(0);
    }
    if (!engine)
        return;
    CXDIManage *session = engine->GetMainSession();
    if (session)
        session->Disconnect();
    engine->Disconnect();
    engine->SetMainSession(nullptr);
    if (session == m_pOwnSession)
        m_pOwnSession = nullptr;
    delete session;
}

bool QuickViewDisplyaWidget::Initialize()
{
    installEventFilter(this);
    InitContextMenu();
    // The start time's fields are the recorder's clock: relabelled, not converted.
    m_dtStart.setTimeSpec(Qt::UTC);
    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));
    m_pButtonMapper = new QSignalMapper(this);
    if (!CreateMonitor())
        return false;
    m_pPanelLayout = new QVBoxLayout(this);
    m_pPanelLayout->setObjectName(QStringLiteral("live_layout"));
    m_pPanelLayout->setContentsMargins(0, 0, 0, 0);
    m_pPanelLayout->setAlignment(Qt::AlignTop);
    m_pPanelLayout->setSpacing(0);
    m_pPanelLayout->addWidget(m_pDisplayArea);

    CVistaroSurface *surface = BuildDisplaySurface(m_pDisplay, m_nTileCount, m_pDisplayArea, QMargins(),
                                                   m_pDisplayWindowContainer, lcQuickViewWidget);
    // A click into the video focuses the widget, and through it the pop-up (its focus proxy).
    if (m_pDisplayWindowContainer) {
        m_pDisplayWindowContainer->setFocusProxy(this);
        m_pDisplayWindowContainer->setFocusPolicy(Qt::ClickFocus);
    }
    setFocusPolicy(Qt::ClickFocus);
    // The built-in layouts only: the one tile never shows an operator's layout.
    CCustomLayout layouts;
    layouts.Initialize();
    m_pDisplay->SetCustomLayout(layouts);
    m_pDisplay->SetViewLayout(kSingleTileLayout);
    m_pDisplay->GetLayout(kSingleTileLayout, m_curLayoutItem);
    m_pSkin->load_display_lib_images(m_pDisplay);
    if (m_pConfig && !m_pConfig->GetLogoInfo()->background_image.isEmpty()) {
        QImage background(m_pConfig->GetLogoInfo()->background_image);
        m_pDisplay->SetBgImage(background);
    }
    m_pDisplay->GetContext();

    connect(&m_timeBarTimer, &QTimer::timeout, this, &LivePanel::slotUpdateTimeBar);
    connect(&m_recInfoTimer, &QTimer::timeout, this, &LivePanel::slotUpdateRecInfo);
    connect(&m_ptzTimer, &QTimer::timeout, this, &LivePanel::slotPtzTimer);
    connect(&m_fisheyeCtrlTimer, &QTimer::timeout, this, &LivePanel::slotFisheyeCtrlTimer);
    // The tile's states as a live tile's: "Disconnect" once no picture came for a while.
    connect(&m_eventTimer, &QTimer::timeout, this, &LivePanel::slotEventTimer);
    m_eventTimer.start();
    connect(this, &LivePanel::signalNeedConnectDevices, this, &QuickViewDisplyaWidget::slotNeedConnectDevices);
    connect(this, &LivePanel::signalTimeJump, this, &LivePanel::slotTimeJump);
    connect(this, &LivePanel::signalUpdateRecInfo, this, &LivePanel::slotUpdateRecInfo);
    // Preference changes are not the quick view's: the display panel's reaction would show tile
    // buttons the widget hid and re-point streams it does not own.
    if (m_pConfig)
        disconnect(m_pConfig, &QGlobalConfig::signalPreferenceChange, this, nullptr);
    if (m_pRegistry && m_pRegistry->GetGlobalConfig())
        connect(m_pRegistry->GetGlobalConfig(), &QGlobalConfig::ChangeLogginStatus, this,
                &LivePanel::slotChangeLoginStatus);
    // Queued: the remover (a Setup apply) makes the device's new session after it let the old go.
    if (m_pRegistry) {
        m_registryNotices = m_pRegistry->Notices();
        connect(m_pRegistry->Notices(), &CXDIManagerNotices::sessionRemoved, this,
                &QuickViewDisplyaWidget::slotDeviceSessionRemoved, Qt::QueuedConnection);
        connect(m_pRegistry->Notices(), &CXDIManagerNotices::channelRemoved, this,
                &QuickViewDisplyaWidget::slotDeviceChannelRemoved, Qt::QueuedConnection);
    }
    if (surface) {
        connect(this, &DispPanel::signalVideoDrag, surface, &CVistaroSurface::slotVideoDrag);
        connect(this, &DispPanel::signalVideoDrop, surface, &CVistaroSurface::slotVideoDrop);
        connectSharedSurface(surface);
        connectSurface(surface);
        // What the quick view does differently, or not at all.
        disconnect(surface, &CVistaroSurface::signalDropEvent, this, nullptr);
        disconnect(surface, &CVistaroSurface::signalKeyPress, this, nullptr);
        disconnect(surface, &CVistaroSurface::signalInstantPlayback, this, nullptr);
        disconnect(surface, &CVistaroSurface::signalCloseInstantPlayback, this, nullptr);
        disconnect(surface, &CVistaroSurface::signalUpdatePage, this, nullptr);
        connect(surface, &CVistaroSurface::signalInstantPlayback, this, &QuickViewDisplyaWidget::slotInstantPlayback);
        connect(surface, &CVistaroSurface::signalCloseInstantPlayback, this,
                &QuickViewDisplyaWidget::slotCloseInstantPlayback);
    }
    // The instant-playback tile menu's exit ends this widget's play mode too.
    if (m_pActInstPlayExit) {
        disconnect(m_pActInstPlayExit, &QAction::triggered, this, nullptr);
        connect(m_pActInstPlayExit, &QAction::triggered, this, &QuickViewDisplyaWidget::slotActInstPlayExit);
    }

    if (!m_spDevice)
        return true;
    slotNeedConnectDevices({}, {m_spDevice}, 0);
    if (!liveSession())
        return false;
    // The device's session keeps the stream type the display panels chose.
    if (m_pOwnSession)
        m_pOwnSession->SetStreamType(XDI_LIVE_STREAM_SECOND);
    if (m_nPlayMode == InstantPlayback) {
        slotInstantPlayback(0);
        if (m_pOwnSession)
            m_pOwnSession->SetPlaybackStreamType(XDI_PLAYBACK_STREAM_SECOND);
    }
    return true;
}

void QuickViewDisplyaWidget::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

void QuickViewDisplyaWidget::slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &groups,
                                                    const QList<TySpDeviceInfo> &devices, int tile)
{
    CloseStreamAll();
    LivePanel::slotNeedConnectDevices(groups, devices, tile < 0 ? 0 : tile);
}

bool QuickViewDisplyaWidget::DeviceConnectStream(int &count, QSharedPointer<DEVICE_INFO> &device, bool)
{
    if (!device || device->GetGuid().isEmpty() || !m_pDisplay)
        return false;
    const int tile = count % m_nTileCount;
    // The tile takes this device; the stream of the one before and its instant playback end with
    // it (on the device's session the stream would stay bound to the tile otherwise).
    CloseStream(tile);
    QGlobalConfig *config = m_pRegistry ? m_pRegistry->GetGlobalConfig() : m_pConfig;
    if (!config)
        return false;

    // A recorder's camera channel is reached through its recorder.
    QSharedPointer<DEVICE_INFO> connection = device;
    int model = int(device->GetXDIModelID());
    if (!device->GetParentGuid().isEmpty()) {
        const QSharedPointer<DEVICE_INFO> parent = config->GetDevice(device->GetParentGuid());
        if (!parent) {
            qCWarning(lcQuickViewWidget) << "the recorder of" << device->GetGuid() << "is not configured";
            return false;
        }
        connection = parent;
        if (model == 0)
            model = int(parent->GetXDIModelID());
    }
    const QString key = device->GetGuid();
    QSharedPointer<CXDILiveStream> stream;
    // A recorder's channel, or any device of the maker's SDK, plays on the device's own connection
    // while that one is logged in: a connection of the pop-up's own is a whole login to it, one a
    // pop-up. A stream camera keeps a session of its own on its second stream, which costs it no
    // login and leaves the panels' streams as they are.
    const bool wholeLogin = connection != device || IsSdKDevice(connection->GetDeviceType());
    const QSharedPointer<CXDIManage> held
        = wholeLogin ? loggedInDeviceSession(connection) : QSharedPointer<CXDIManage>();
    if (CXDIManage *shared = held.data()) {
        // The recorder's connection carries the stream, as it does a live tile's; the session
        // decides its channel with this tile among the live tiles that show it (SetDisplay).
        if (!shared->ConnectRelayStream(key, kLiveStreamData, &stream, nullptr)) {
            qCWarning(lcQuickViewWidget) << "the quick view's stream of" << key << "could not be opened";
            return true;
        }
        m_spDeviceSession = held;
        m_spConnection = connection;
        qCDebug(lcQuickViewWidget) << "the quick view's stream of" << key << "opened on the device's session";
    } else {
        // The session is the recorder's, as the registry's is: a channel alone loads no plug-in.
        m_pOwnSession = new CXDIManage(-1, connection->GetDeviceType(), connection->GetGuid(), model, config, false);
        m_pOwnSession->Connect(connection->GetAddress(), int(connection->GetStreamPort()),
                               int(connection->GetWebPort()), connection->GetLoginID(), connection->GetLoginPassword(),
                               LIVE_PROTOCOL_DEFAULT, true);
        m_pOwnSession->SetViewLayout(m_pDisplay->GetViewCount(m_pDisplay->GetViewLayout()), REQ_PANEL_LIVE);
        m_pOwnSession->SetStreamType(XDI_LIVE_STREAM_SECOND);
        if (!m_pOwnSession->ConnectRelayStream(key, kLiveStreamData, &stream, nullptr)) {
            qCWarning(lcQuickViewWidget) << "the quick view's stream of" << key << "could not be opened";
            return true;
        }
        qCDebug(lcQuickViewWidget) << "the quick view's stream of" << key << "opened on a session of its own";
    }
    CXDIManage *session = liveSession();

    quint64 authority = 0;
    const bool hasUser = GetLoginAuthority(authority);
    const auto granted = [&](quint64 bit) { return hasUser && HasRight(authority, bit); };
    // PTZ, microphone, wiper and washer act through the tile's session (SessionOf).
    const bool ptzRight = granted(0x2);
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_PTZ_MODE, device->IsSupportPtz() && ptzRight);
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_AUDIO, config->IsEnableAudioFunc());
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_MIC, config->IsEnableMicFunc());
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_SNAPSHOT, granted(0x10));
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_BAR_SNAPSHOT, granted(0x10));
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_INSTANT_PLAYBACK, granted(0x20));
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_BAR_MOVE_TIME, true);
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_EMERGENCY_RECORD, false);
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_WIPER, device->IsSupportWiper() && ptzRight);
    m_pDisplay->ShowControlBtn(tile, DISP_BTN_WASHER, device->IsSupportWasher() && ptzRight);

    SetDeviceID(tile, key);
    // The binding sends the channel as this tile wants it, unless another tile of the stream
    // wants more (shown where this one is not, the main stream where this one takes the second).
    session->SetDisplay(key, this, tile, true);
    m_pDisplay->EnableControl(tile, true);
    UpdateDeviceTitle(tile, device->GetDeviceName(true));
    if (device->GetAngle() != 0.0f)
        m_pDisplay->SetEnableRotation(tile, true, device->GetAngle());
    ++count;
    return true;
}

void QuickViewDisplyaWidget::CloseStream(int tile)
{
    const QString key = GetDeviceID(tile);
    // The operator's voice stops with the tile that sent it, whether or not the stream goes on.
    stopMicrophone(tile);
    CXDIManage *session = liveSession();
    if (!key.isEmpty() && session) {
        // The stream ends when no other tile shows it; the device's session itself stays.
        if (session->GetStreamDisplayCount(key) <= 1)
            session->DisconnectStream(key);
        session->ClearDisplay(key, this, tile, true, false, false);
        ResetTile(tile);
    }
    SetDeviceID(tile, QString());
    // The one tile was all the own session served: kept, it would stay logged in to the device,
    // sent its events, until the next pop-up or the exit.
    releaseSessions();
}

void QuickViewDisplyaWidget::CloseStreamAll()
{
    SetEventChannelDisableAll();
    for (int tile = 0; tile < m_nTileCount; ++tile)
        CloseStream(tile);
}

void QuickViewDisplyaWidget::RelayViewLayout(int viewCount)
{
    // The device's session follows the display panels' layouts, not the pop-up's one tile.
    if (m_pOwnSession && !m_spDeviceSession && !GetDeviceID(0).isEmpty())
        m_pOwnSession->SetViewLayout(viewCount, REQ_PANEL_LIVE);
}

void QuickViewDisplyaWidget::DeletePBManage(int tile)
{
    QSharedPointer<CPBManage> engine;
    bool empty = false;
    {
        QWriteLocker locker(&m_lockPBManage);
        engine = m_mapPBManage.take(tile);
        m_mapPBKey.remove(tile);
        empty = m_mapPBManage.isEmpty();
    }
    if (engine) {
        CXDIManage *session = engine->GetMainSession();
        engine->Disconnect();
        engine->SetMainSession(nullptr);
        // The own session keeps its live stream; only its playback ends.
        if (session && session != m_pOwnSession) {
            session->Disconnect();
            delete session;
        }
    }
    if (empty) {
        m_timeBarTimer.stop();
        m_recInfoTimer.stop();
        QMutexLocker locker(&m_mtRecInfo);
        m_mapLastRecTime.remove(tile);
    }
}

void QuickViewDisplyaWidget::slotInstantPlayback(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!m_pDisplay || !GetDevice(tile, device) || !device)
        return;
    QGlobalConfig *config = m_pRegistry ? m_pRegistry->GetGlobalConfig() : m_pConfig;
    if (!m_pOwnSession) {
        QSharedPointer<DEVICE_INFO> connection = device;
        if (!device->GetParentGuid().isEmpty() && config)
            connection = config->GetDevice(device->GetParentGuid());
        if (!connection)
            return;
        m_pOwnSession = new CXDIManage(
            -1, connection->GetDeviceType(), connection->GetGuid(),
            int(device->GetXDIModelID() ? device->GetXDIModelID() : connection->GetXDIModelID()), config, false);
    }
    if (GetPBManage(tile))
        DeletePBManage(tile);
    m_pDisplay->SetEnableInstPlay(tile, true);
    std::list<_PLAYBACKDEVICEINFO> devices;
    const QSharedPointer<CPBManage> engine = CreateInstantEngine(tile, m_pOwnSession, device, devices);
    m_pOwnSession->PresetPlaybackDevice(engine.data(), this, &devices);
    engine->UpdateRecRange();
    m_nPlayMode = InstantPlayback;
}

void QuickViewDisplyaWidget::slotCloseInstantPlayback(int tile)
{
    LivePanel::slotCloseInstantPlayback(tile);
    m_nPlayMode = Live;
}

void QuickViewDisplyaWidget::slotActInstPlayExit()
{
    if (m_pDisplay)
        slotCloseInstantPlayback(m_pDisplay->GetSelect());
    m_nPlayMode = Live;
}

bool QuickViewDisplyaWidget::PositionInstantPlayback(const QDateTime &wanted, const QDateTime &recordStart,
                                                     const QDateTime &recordEnd, QDateTime &barStart,
                                                     QDateTime &current)
{
    if (!RangeHoldsRecording(recordStart, recordEnd))
        return false;
    barStart = wholeMinute(recordEnd).addSecs(-kBarBeforeEndSecs);
    current = recordEnd.addSecs(-kEndMarginSecs);
    if (wanted.isValid() && wanted >= recordStart && wanted <= recordEnd)
        current = wanted;
    if (current < barStart || current > recordEnd)
        barStart = current.addSecs(-kBarBeforeStartSecs);
    return true;
}

void QuickViewDisplyaWidget::OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &start,
                                                       const QDateTime &end, const QDateTime &, const QDateTime &)
{
    QDateTime barStart;
    QDateTime current;
    if (!PositionInstantPlayback(m_dtStart, start, end, barStart, current)) {
        qCDebug(lcQuickViewWidget) << "a recording range without a recording is not placed";
        return;
    }
    {
        QReadLocker locker(&m_lockPBManage);
        const int tile = tileOfSessionLocked(session);
        if (tile < 0)
            return;
        QMutexLocker recLocker(&m_mtRecInfo);
        m_mapLastRecTime.insert(tile, end);
    }
    qCDebug(lcQuickViewWidget).noquote() << "Instant StartTime" << barStart.toString(Qt::ISODate) << "\nInstant EndTime"
                                         << end.toString(Qt::ISODate) << "\nInstant CurrTime"
                                         << current.toString(Qt::ISODate);
    // The display and the jump belong to the GUI thread; the session only identifies the tile.
    const CXDIManage *caller = session;
    QMetaObject::invokeMethod(
        this, [this, caller, barStart, current]() { placePlayback(caller, barStart, current); }, Qt::QueuedConnection);
}

void QuickViewDisplyaWidget::placePlayback(const CXDIManage *session, QDateTime barStart, QDateTime current)
{
    int tile = -1;
    {
        QReadLocker locker(&m_lockPBManage);
        tile = tileOfSessionLocked(session);
    }
    if (tile < 0 || !m_pDisplay)
        return;
    m_pDisplay->SetStartTimeBarTime(tile, barStart);
    m_pDisplay->SetCurTimeBar(tile, current);
    emit signalTimeJump(tile, current);
    startInstantReplay(tile);
    emit signalUpdateRecInfo();
}

bool QuickViewDisplyaWidget::changeDevice(QSharedPointer<DEVICE_INFO> device, int, QDateTime)
{
    CloseStream(0);
    m_spDevice = device;
    slotNeedConnectDevices({}, {device}, 0);
    if (!liveSession())
        return false;
    if (m_pOwnSession)
        m_pOwnSession->SetStreamType(XDI_LIVE_STREAM_SECOND);
    return true;
}

void QuickViewDisplyaWidget::VideoDropFromOtherPanel(int, QString deviceKey)
{
    QGlobalConfig *config = m_pRegistry ? m_pRegistry->GetGlobalConfig() : m_pConfig;
    if (const QSharedPointer<DEVICE_INFO> device = config ? config->GetDevice(deviceKey) : nullptr)
        changeDevice(device);
}

void QuickViewDisplyaWidget::slotVideoDropOtherPanel(QObject *target, QPoint point, int tile)
{
    const bool toLive = LivePanelOf(target) != nullptr;
    LivePanel::slotVideoDropOtherPanel(target, point, tile);
    // The video went to a live panel: the pop-up has nothing left to show.
    if (toLive && parentWidget())
        parentWidget()->close();
}

} // namespace REZEZIVED2
