#pragma once

// The live panel: the display panel of a main-window tab that shows live video in a layout of
// tiles, with its bottom button bar, its streams and its tile menus.
//
// Where the members are built (one file per feature, so each can change on its own):
//   LivePanel.cpp         construction, rights, button bar, Initialize, menu buttons, the
//                         panel's key and resize handling, preference change;
//   LivePanelStreams.cpp  drops, connecting devices and groups to tiles, shared streams and the
//                         stream choice, closing tiles;
//   LivePanelLayouts.cpp  a picked layout, page updates and page buttons with the stream choice
//                         they send again, the layout button, Escape out of full screen, and the
//                         ties to the trees of the main panel the panel belongs to;
//   LivePanelInstantPlay.cpp  instant playback in a tile and the sessions' playback reports;
//   LivePanelFavorites.cpp    layout favourites, sequences, minimise and restore, videos dropped
//                             on other panels;
//   LiveShellLink.h       what the panel asks of the shell (the live panels of every window,
//                         emergency recording, the PTZ request text), with stand-ins by default;
//   LivePanelAudio.cpp    audio and microphone volumes, mute and the stream type;
//   LivePanelFisheye.cpp  fisheye views, their steering and the analytics overlays;
//   LivePanelMenus.cpp, LivePanelSnapshot.cpp, LivePanelPtz.cpp, LivePanelEvents.cpp  the tile
//                         menus, snapshots, mouse PTZ with the preset and tour dialogs, the event
//                         channel view and tile alarm states.
#include "LivePtzSteering.h"
#include "LiveShellLink.h"

#include "MainFrame/StreamPanel.h"

#include "Framework/XDIInterfaceTypes.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QReadWriteLock>
#include <QRectF>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVector>

#include <list>
#include <map>
#include <vector>

class CPBManage;
struct _PLAYBACKDEVICEINFO;
namespace UI {
class QSavePresetDialog;
class QSelecteLayoutDialog;
} // namespace UI

namespace REZEZIVED2 {

// A tile's copy of the one-minute recording record a session reported: one minute list per
// channel entry (not 0: recorded), the start in seconds since 1970 (UTC) and the length in hours.
struct CInstPlayRecord
{
    std::vector<std::vector<int>> channels;
    quint32 start = 0;
    quint32 hours = 0;
};

class LivePanel : public QStreamPanel
{
    Q_OBJECT

public:
    // The bottom buttons by index (the bar's, QStreamPanel::BarButton); 7 to 10 have no button
    // of their own (the page navigator stands at 8).
    enum BottomButton {
        BtnMicVolume = BarMicVolume,
        BtnAudioVolume = BarAudioVolume,
        BtnSnapshot = BarSnapshot,
        BtnEventSpot = BarEventSpot,
        BtnLayout = BarLayout,
        BtnFullscreen = BarFullscreen,
        BtnDisconnectAll = BarDisconnectAll,
        BtnPrevPage = BarPrevPage,
        BtnPageNavi = BarPageNavi,
        BtnNextPage = BarNextPage,
        BtnSpacer = 10,
        BottomButtonCount = BarButtonCount,
    };

    LivePanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
              int tabIndex);
    // With `initialize` false the panel is only constructed; the subclass builds it.
    LivePanel(QGlobalConfig *config, bool initialize, QWidget *parent, VxContainer *container,
              MainFrame_callback *callback, int tabIndex);
    ~LivePanel() override;

    // A window built around one live panel (the map's "Multi View") hides bar buttons it has no use for.
    using QStreamPanel::bottomButtonShowHide;

    // --- Display panel operations ------------------------------------------------------------
    void ExecuteFavoriteLayout(const tagFavoriteStruct::ViewLayout &layout, bool stopSequence) override;
    void ExecuteFavoriteLayoutSeq(const tagFavoriteStruct &favourite) override;
    void ExecuteHideAction() override;
    void ExecuteShowAction() override;
    bool Initialize() override;
    void applyPermition() override;
    void setFullScreen(bool on) override;
    void CloseStream(int tile) override;
    void SetEnableERecord(QString &key, bool on) override;
    void processPreChangeMainPanel() override;
    void processPostChangeMainPanel() override;
    void OnUpDatePreference() override;

    // --- Playback reports of the sessions (the plug-in's network thread) ------------------------
    void OnConnect(CXDIManage *session) override;
    void OnDisconnect(CXDIManage *session) override;
    void OnRecStartEndInfoCallback(CXDIManage *session, const QDateTime &start, const QDateTime &end,
                                   const QDateTime &third, const QDateTime &fourth) override;
    // False for a reported range that holds no recording: a recorder first reports the range it
    // holds so far, all zero until its answer arrives, and a jump placed by it would land before
    // 1970 (which the device reads as 2106). Also for an invalid end or a start after the end.
    static bool RangeHoldsRecording(const QDateTime &start, const QDateTime &end);
    void OnDeviceRec1MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *info) override;
    void OnDeviceRec30MinInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *info) override;
    void OnDeviceRec1DayInfo(CXDIManage *session, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *info) override;
    void On4EyeLogin(CXDIManage *session) override;
    bool IsInstPlayMode() override;
    int GetInstPlayThreadCount() override;

    // --- The live panel's own virtual operations -----------------------------------------------
    virtual void DeletePBManage(int tile);
    // Connects a group's cameras, then its sub-groups depth first, from `tile` on.
    void GroupConnectStream(int &tile, QSharedPointer<_DEVICE_GROUP_INFO> &group) override;
    // Connects one camera.
    bool DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stopSequence) override;
    virtual bool DoPtzAction(QSharedPointer<DEVICE_INFO> &device, int action, int value);

    // Any thread (the live streams' workers): true keeps the frame out of a tile that plays back.
    bool CheckInstPlayChannel(int tile, QSharedPointer<DEVICE_INFO> &device);
    bool CheckInstPlayChannel(int tile, const QString &deviceKey) override;

    // --- Parts of the panel, for the features and their tests ----------------------------------
    QOrviaButton *GetBottomButton(int index) const { return GetBarButton(index); }
    UI::PixmapWidget *GetButtonBar() const { return m_pButtonBar; }
    QWidget *GetDisplayArea() const { return m_pDisplayArea; }
    // Whether the tile snapshot's save dialog is open.
    bool IsDialogOpen() const { return m_bDialogOpen; }
    QPxMenu *GetPtzMenu() const { return m_pPtzMenu; }
    // The page "Open device web page" opens for the device: its address (or the name service's
    // answer) and setup port; invalid, and nothing is opened, when that is no host.
    QUrl DeviceWebPage(const QSharedPointer<DEVICE_INFO> &device) override;

signals:
    void signalTimeJump(int tile, QDateTime time);
    void signalUpdateRecInfo();
    void signalDXAULogin(CXDIManage *session);

public slots:
    void slotPreferenceChange() override;

    // Streams
    void slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                int tile) override;

    // Tile menus and actions
    void slotContextMenu(QMouseEvent *event) override;
    void slotActEmergencyRecord();
    void slotEmergencyRecord(int tile);

    // Snapshots
    void slotActSnapShot() override;

    // Mouse PTZ, presets and tours
    void slotPtzMouseLButtonDown(int tile);
    void slotPtzMouseMove(QRectF rect, QPoint fromCentre, int &panSpeed, int &tiltSpeed);
    void slotPtzMouseLButtonUp();
    void slotPtzIrisClose(int tile);
    void slotPtzIrisOpen(int tile);
    void slotPtzFocusNear(int tile);
    void slotPtzFocusFar(int tile);
    void slotPtzZoomOut(int tile);
    void slotPtzZoomIn(int tile);
    void slotSmartFocus(int tile);
    void slotAutoFocus(int tile);
    void slotPtzContextMenu(QMouseEvent *event);
    void slotActPtzManage();
    void slotActPTZControl();
    void slotActPtzExit();
    void slotActSavePreset();
    void slotActGoPreset();
    void slotActGoTour();
    void slotActWiper();
    void slotActWasher();
    void slotPtzTimer();

    // Event channel view and tile alarm states
    void slotEventTimer();
    void slotERecordTimer();
    void slotExchangeChannel(int fromTile, int toTile) override;

    // Layouts and the main panel
    void slotChangeSelectChannel(int tile) override;
    void slotChangeLoginStatus(bool login) override;
    void slotChangeLayout(CLayoutItem *item) override;
    void slotSelectLayoutEscPress() override;

    // Instant playback
    void slotInstantPlayback(int tile);
    void slotPlayPause(int tile, bool click);
    virtual void slotInstPlayContextMenu(QMouseEvent *event);
    void slotFastBackwardPlay(int tile);
    void slotStepBackward(int tile);
    void slotStepForward(int tile);
    void slotFastForwardPlay(int tile);
    void slotExport(int tile);
    void slotCloseInstantPlayback(int tile);
    void slotTimeJump(int tile, QDateTime time);
    void slotTimeJumpWidget(int tile, QDateTime time);
    void slotUpdateTimeBar();
    void slotUpdateRecInfo();
    void slotDXAULogin(CXDIManage *session);
    void slotActInstantPlayback();
    void slotActInstPlay1Min();
    void slotActInstPlay2Min();
    void slotActInstPlay3Min();
    void slotActInstPlay5Min();
    void slotActInstPlay10Min();
    void slotActInstPlay30Min();
    void slotActInstPlay60Min();
    void slotActInstPlayTimeJump();
    void slotActInstPlayCapture();
    void slotActInstPlayExit();

    // Fisheye views and analytics overlays
    virtual void slotFisheye1Main(bool on);
    virtual void slotFisheye1MainWall(bool on);
    virtual void slotFisheye1Panoramic(bool on);
    virtual void slotFisheye1PanoramicWall(bool on);
    virtual void slotFisheye2Panoramic(bool on);
    virtual void slotFisheye2PanoramicWall(bool on);
    virtual void slotFisheye1Main3Pane(bool on);
    virtual void slotFisheye1Main3PaneWall(bool on);
    virtual void slotFisheye4Pane(bool on);
    virtual void slotFisheye4PaneWall(bool on);
    virtual void slotFisheye1Panoramic2Pane(bool on);
    virtual void slotFisheye1Panoramic2PaneWall(bool on);
    virtual void slotFisheye1Main8Pane(bool on);
    virtual void slotFisheye1Main8PaneWall(bool on);
    virtual void slotFisheyePtzMouseMove(int tile, int view, QPointF point, bool absolute);
    virtual void slotFisheyePtzStart();
    virtual void slotFisheyePtzStop();
    void slotFisheyeCtrlTimer();
    void slotShowVARuleOverlay(bool on);
    void slotShowVAObjectOverlay(bool on);

    // Favourites, sequences and videos moved between panels
    void slotVideoDropOtherPanel(QObject *target, QPoint point, int tile) override;
    void slotSeqlayoutTimer();

protected:
    // The live panel that holds `target` (the widget under a drop, mostly a panel's display), or null.
    static LivePanel *LivePanelOf(QObject *target);
    // The tile menus, made once by Initialize.
    void InitContextMenu() override;
    // Mouse PTZ: the action and speeds of a drag away from the tile's centre; `send` hands the
    // request on.
    void MakePtzAction(QRectF &rect, int dx, int dy, bool send);
    // Instant playback engines by tile.
    QSharedPointer<CPBManage> CreatePBManage(int tile);
    // A new engine on `tile` driven by `session`, with the tile's instant-play record; `devices` gets the
    // one entry the session is to preset for `device`.
    QSharedPointer<CPBManage> CreateInstantEngine(int tile, CXDIManage *session,
                                                  const QSharedPointer<DEVICE_INFO> &device,
                                                  std::list<_PLAYBACKDEVICEINFO> &devices);
    QSharedPointer<CPBManage> GetPBManage(int tile);
    // Instant playback: the tile whose engine owns `session` (-1: none), to be called under the
    // engine map's lock; the minute marks of a tile's recording record; the chosen length, then a
    // start on the selected tile.
    int tileOfSessionLocked(const CXDIManage *session) const;
    bool GetRecInfo(int tile, std::map<unsigned long long, bool> &out);
    void startInstantPlayback(int lengthMs);
    // GUI thread: places the tile's bar and jumps its playback when `session` still plays there.
    void placeInstantPlayback(const CXDIManage *session, QDateTime end);
    // The first jump of a tile's instant playback starts the replay: the engine plays forward at
    // speed 1, so the time bar follows the pictures from there.
    void startInstantReplay(int tile);
    // The sequence rotation's clock (the panel's).
    QDateTime seqNow();
    // Every session's stream type, as the "live_stream" preference maps it.
    void ChangeAllStreamType(XDI_LIVE_STREAM_TYPE type);
    // The selected tile's fisheye view mode on (`mode`) or off, with its tile buttons.
    void setFisheyeMode(bool check, int mode);
    // Adds "Fisheye Filter" to `menu` (the tile menu when null), the tile's current mode checked.
    void addFisheyeMenu(int tile, QPxMenu *menu = nullptr);

    // The wall as the screen shows it: the display window container's part of the screen the
    // panel's window is on.
    QImage GrabWall();

    // Lets go of a tile's stream binding for `key`: re-sends the channel state when other tiles
    // keep the stream, else disconnects it; stops the tile's microphone; resets the tile.
    void releaseTile(int tile, const QString &key) override;
    // Resets a tile on the display object after its device was taken off it, and its fisheye view
    // and instant playback.
    void ResetTile(int tile) override;
    // The live panels of the process (the volume's and mute's without a main window) and those of
    // the shell's windows (who shows a device).
    QList<DispPanel *> VolumePeers() override;
    QList<DispPanel *> StreamPeers() override;
    // This panel's tiles of the device, looked at in every live panel.
    QList<int> weighedTiles(DispPanel *peer, QSharedPointer<DEVICE_INFO> &device) override;
    // A tile that plays back takes the stream the new tile count calls for on its next open.
    void relayTilePlayback(int tile, int viewCount, bool second) override;
    // The rights behind the microphone and audio controls: the hub's tests (its preference and the
    // logged-in user's audio right).
    bool IsMicAllowed();
    bool IsAudioAllowed();
    // The buttons that follow the rights (bottom bar and every tile).
    void applyButtonRights();
    // Whether the tile was given a picture since the last call for it (the tile state pass).
    bool newPictures(int tile);
    // Whether frames reached the tile's stream since the last call for it while that stream
    // waits for a key frame: no picture can come before it, yet the stream flows. `keyFrameWaitMs`
    // takes how long such frames stand for pictures: kKeyFrameWaitMs, or kKeyFrameWaitIntervals of
    // the stream's last key-frame interval when that is longer, at most kKeyFrameWaitCapMs.
    bool framesBeforeKeyFrame(int tile, const TySpDeviceInfo &device, qint64 *keyFrameWaitMs);
    // The tile state pass: whether the tile, shown with `key`, has waited for a picture while it
    // could have been given one (its panel on screen, the tile shown and live) kNoPictureMs without
    // frames, or `keyFrameWaitMs` with them; `pictures` says it was given one since the last pass,
    // `frames` that its stream's frames came meanwhile (framesBeforeKeyFrame).
    bool waitsForPictures(int tile, const QString &key, bool pictures, bool frames, qint64 keyFrameWaitMs,
                          qint64 nowMs);
    // A stream was started on the tile: until its first picture, for kSetUpMs, the tile waits for
    // it rather than say what the device's status says.
    void streamStarted(int tile);
    // The tile state pass: whether the tile's stream has given it no picture since it was started
    // there (`pictures` says whether one came since the last pass) and is within kSetUpMs of its
    // start.
    bool setsUp(int tile, bool pictures, qint64 nowMs);
    // The panel is back on screen, or a layout or a page was put on it: its shown tiles whose
    // streams wait for a key frame long to come show they wait (showKeyFrameWaits).
    void returnedOnScreen() override;
    void tilesShown() override;
    // Every shown live tile whose stream waits for a key frame, and whose key frames came more
    // than kUnseenKeyFrameWaitMs apart (or not twice yet), shows no picture until the next one:
    // its last picture would stand still as if the stream played. Nothing while the panel is off
    // screen: its return does it.
    void showKeyFrameWaits();
    void placeDisplayWindowContainer() override;
    // The surface's signals the live panel takes beyond the shared ones.
    void connectSurface(CVistaroSurface *surface);
    void saveWallSnapshot() override;
    // PTZ: a lens button's action for its tile; the selected tile's device; whether the logged-in
    // user's record grants a right (no record grants nothing); runs a number dialog and answers
    // the number chosen, 0 when cancelled (it deletes the dialog).
    void lensAction(int tile, int action);
    bool selectedPtzDevice(QSharedPointer<DEVICE_INFO> &device);
    bool loginGrants(quint64 right);
    int askPtzNumber(UI::QSavePresetDialog *dialog);

    // --- Members (the panel owns every object it points to unless said otherwise) ----------------
    UI::QSelecteLayoutDialog *m_pSelectLayoutView = nullptr;
    bool m_bSelectLayoutViewOpen = false;

    // The live panel's own tile-menu actions and sub-menus
    QAction *m_pActEmergencyRecord = nullptr;
    QPxMenu *m_pInstPlayMenu = nullptr; // "Instant Playback"
    QAction *m_pActInstPlay[7] = {}; // 1, 2, 3, 5, 10, 30 and 60 minutes
    QAction *m_pActPTZControl = nullptr;
    // PTZ menu, "Save Preset", "Go Preset" with 11 actions, "Go Tour" with 11, "Close PTZ Control"
    QPxMenu *m_pPtzMenu = nullptr;
    QAction *m_pActSavePreset = nullptr;
    QPxMenu *m_pGoPresetMenu = nullptr;
    QAction *m_pActGoPreset[11] = {};
    QPxMenu *m_pGoTourMenu = nullptr;
    QAction *m_pActGoTour[11] = {};
    QAction *m_pActPtzExit = nullptr;
    // Instant-playback tile menu: "Move Time", "Snapshot", "Fisheye Filter", "Close Instant Playback"
    QPxMenu *m_pInstPlayTileMenu = nullptr;
    QAction *m_pActInstPlayTimeJump = nullptr;
    QAction *m_pActInstPlayCapture = nullptr;
    QAction *m_pActInstPlayExit = nullptr;
    // Analytics overlay sub-menu "VCA Overlay" with "Rule" and "Object" (children of the panel)
    QPxMenu *m_pVAOverlayMenu = nullptr;
    QAction *m_pActVARule = nullptr;
    QAction *m_pActVAObject = nullptr;

    // PTZ resend timer and PTZ state
    QTimer m_ptzTimer; // 100 ms once after a press
    bool m_bPtzResendDone = false;
    // Speeds, current and last sent action of the drag.
    CLivePtzSteering m_ptzSteering;
    QSharedPointer<DEVICE_INFO> m_spPtzDevice;

    // Instant-playback engines by tile; the live streams' workers read the map under the read
    // lock (CheckInstPlayChannel).
    QReadWriteLock m_lockPBManage;
    QMap<int, QSharedPointer<CPBManage>> m_mapPBManage;
    // The device key each engine was started for, guarded by m_lockPBManage: the workers compare
    // with it instead of reading the tile table the GUI thread writes.
    QMap<int, QString> m_mapPBKey;
    QTimer m_timeBarTimer; // 500 ms while a tile plays back
    QTimer m_recInfoTimer; // 30000 ms while a tile plays back
    // 1-minute recording records by tile and the end of the range last reported, both guarded by
    // m_mtRecInfo (written by the network thread). Never take m_lockPBManage's write lock while
    // holding it.
    QMutex m_mtRecInfo;
    QMap<int, QSharedPointer<CInstPlayRecord>> m_mapRecInfo;
    QMap<int, QDateTime> m_mapLastRecTime;
    int m_nInstPlayLength = 3600000; // ms

    QTimer m_eventTimer; // 1000 ms: event-channel states
    QTimer m_eRecordTimer; // 1000 ms: emergency-recording watch
    QTimer m_fisheyeCtrlTimer; // 30 ms while steering
    QTimer m_seqTimer; // 1000 ms: sequence rotation

    // Fisheye steering: the pending move, applied on every tick of the control timer.
    int m_nFisheyeTile = -1;
    int m_nFisheyeView = -1;
    float m_fFisheyeX = 0.0f;
    float m_fFisheyeY = 0.0f;
    bool m_bFisheyeAbsolute = false;
    // "Fisheye Filter" with "Celling" and "Wall" (children of the panel), made on first use.
    QPxMenu *m_pFisheyeMenu = nullptr;
    QPxMenu *m_pFisheyeCeilingMenu = nullptr;
    QPxMenu *m_pFisheyeWallMenu = nullptr;
    QList<QAction *> m_fisheyeActions; // their items, the view mode in each item's data

    bool m_bDialogOpen = false; // the tile snapshot's save dialog is open
    QVector<quint64> m_pictureCounts; // by tile: the display's picture count at the last state pass
    QVector<quint64> m_frameCounts; // by tile: its stream's arrived frames at the last state pass
    // By tile, for the state pass: the device key it showed, since when (milliseconds of the
    // panel's steady clock, IPanelClock::SteadyMs) it has waited for a picture, and when its
    // stream's frames last came meanwhile.
    QVector<QString> m_passKeys;
    QVector<qint64> m_waitingSince;
    QVector<qint64> m_lastFramesAt;
    // By tile: when (milliseconds of the panel's steady clock) the stream started on it began,
    // while it has given no picture yet; -1 once one came.
    QVector<qint64> m_setUpSince;

public:
    // A live tile whose stream gives no picture this long says so, as one whose device is lost.
    static constexpr qint64 kNoPictureMs = 10000;
    // How long a stream started on a tile may take to give its first picture: the time the camera
    // plug-in lets a stream's set-up run before it gives it up (its first-picture allowance, its
    // RTSP session's read time-out), which this must match. Every device starts disconnected at a
    // start and a login, and a slow camera's set-up takes seconds: its tile waits, not "Disconnect".
    static constexpr qint64 kSetUpMs = 10000;
    // Frames that reach a tile's stream while it waits for a key frame stand for the pictures to
    // come this long, kKeyFrameWaitIntervals of the usual longest key-frame interval (20 s), while
    // the stream has shown no interval of its own or none as long.
    static constexpr int kKeyFrameWaitIntervals = 3;
    static constexpr qint64 kKeyFrameWaitMs = kKeyFrameWaitIntervals * 20000;
    // A tile whose stream waits for a key frame keeps its last picture meanwhile when the stream's
    // key frames came at most this far apart: the wait is over before the waiting look would be
    // seen, and it would only make the tile flash (a recorder's channel with a key frame a
    // second).
    static constexpr qint64 kUnseenKeyFrameWaitMs = 2000;
    // The longest they stand for pictures, however far apart the stream's key frames came: an
    // operator facing an empty tile is told within five minutes, which still holds three intervals
    // of 100 s (a frame a second with a key frame every 100, or a dynamic GOP in a still scene).
    static constexpr qint64 kKeyFrameWaitCapMs = 5 * 60000;
};

} // namespace REZEZIVED2
