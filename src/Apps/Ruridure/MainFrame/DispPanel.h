#pragma once

#include "Basis/Common/TimeB64.h"
#include "Device/FavoriteStruct.h"
#include "Device/CustomLayout.h"
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Device/LayoutItem.h"
#include "Container/NotifyDeviceEvent.h"
#include "Container/V9Event.h"
#include "Session/RenderTarget.h"

#include <QColor>
#include <QDateTime>
#include <QEvent>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <vector>

class CVistaro;
class ILayoutPicker;
class MainFrame_callback;
class QAction;
class QDropEvent;
class QGlobalConfig;
class QMouseEvent;
class QPxMenu;
class QStandardItemModel;
class QWindow;
class VxContainer;
struct _NOTIFY_DEVICE_EVENT;

// A video dragged from a tile of one panel (0) or dropped on another (1): the position as the
// source's display reports it (global) and the device key it shows.
template<V9EvNames Name>
class V9VideoEvent : public V9Event<Name>
{
public:
    V9VideoEvent(QPoint position, QString deviceKey)
        : m_position(position)
        , m_deviceKey(deviceKey)
    {
    }
    QPoint GetPosition() const { return m_position; }
    QString GetDeviceKey() const { return m_deviceKey; }

private:
    QPoint m_position;
    QString m_deviceKey;
};
using V9VideoDragEvent = V9VideoEvent<V9EvVideoDrag>;
using V9VideoDropEvent = V9VideoEvent<V9EvVideoDrop>;

// The event-spot record of one tile: whether the tile is an event spot, its hold and the device
// and event it shows.
struct _CH_EVT_INFO
{
    bool bSpot = false;
    bool bHoldRunning = false;
    bool bShowing = false;
    int nChannel = -1;
    int nRemaining = 0;
    int nInitial = 0;
    int nHold = 0; // -1: never released by time
    QString strDeviceKey;
    QSharedPointer<DEVICE_INFO> spDevice;
    // A copy of the triggering event notice
    QDateTime eventTime;
    unsigned int nEventKind = 0;
    QString strEventDeviceKey;
    qint64 nEventHold = 0;
    QString strEventSecond;
    int nEventChannel = -1;
    QList<QString> eventTexts;
    // Wall time of the last event on this spot
    qint64 nLastEventSec = 0;
    int nLastEventMs = 0;
};

namespace REZEZIVED2 {

class MainPanel;

// Where a panel takes the time and its coarse timers from. The event spots' hold countdown and
// the live panel's event passes read it, so a test can move time on and deliver ticks itself.
class IPanelClock
{
public:
    virtual ~IPanelClock() = default;
    virtual __timeb64 Now() = 0;
    // Milliseconds of a clock that is never set, for how long something has waited: the wall
    // clock may be set back or on at any time. By default Now()'s, for a test's clock that is
    // only ever moved on.
    virtual qint64 SteadyMs()
    {
        const __timeb64 now = Now();
        return qint64(now.time) * 1000 + now.millitm;
    }
    // A coarse repeating timer on `owner` with `ms` interval; its id arrives in timerEvent.
    virtual int StartTimer(QObject *owner, int ms) = 0;
    virtual void KillTimer(QObject *owner, int id) = 0;
};

// The base of every display panel, the page of a main window's tab that shows video tiles.
// It owns the panel's display object, whose surface covers the panel until a subclass places it,
// the tile table that says which device each tile shows and the per-tile event-spot records, and
// it carries the panel kind the tab widget gives it. The session layer's streams draw into
// `m_pDisplay` from their decoding threads and read IsOnScreen(); everything else runs on the
// GUI thread.
class DispPanel : public QWidget, public IRenderTarget
{
    Q_OBJECT

public:
    DispPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
              int tabIndex);
    ~DispPanel() override;

    // Shared by every panel of the process, guarded by m_mtMicSpeaker: volumes 1..100.
    static int m_nMic;
    static int m_nSpeaker;
    static bool m_bMicMute;
    static bool m_bSpeakerMute;
    static QMutex m_mtMicSpeaker;

    // The panel kind (an EPrimaryClassification value): 0 to 3 live panels, 16 and 17 decoder
    // panels; 0 until the tab widget's factory sets it.
    int GetPrimaryClassification() override;
    void SetPrimaryClassification(int kind);

    virtual void VideoDropFromOtherPanel(int tile, QString deviceKey);
    virtual QString GetDisplayName();
    virtual void SetDisplayName(QString name);
    // Loads the first picture named `name` plus an extension from the "images" folder beside the
    // program into the video-loss image; nothing matching keeps the image. A name that could
    // reach outside that folder is refused. The process's current folder is left alone.
    virtual void getPixmapEx(QString name);
    virtual void processPreChangeMainPanel() {}
    virtual void processPostChangeMainPanel() {}

    // The virtual interface through which the main window, the tab widget and the trees drive a
    // panel of any kind; the base does nothing unless said otherwise.
    virtual void ExecuteFavoriteLayout(tagFavoriteStruct::ViewLayout const &layout, bool restore);
    virtual void ExecuteFavoriteLayoutSeq(tagFavoriteStruct const &favourite);
    // Shows the side panel's sections that serve this panel's kind.
    virtual void ChangeSidePanelContent();
    virtual void UpdateDeviceTitle(int tile, QString title);
    virtual void ChangeLayout(int id);
    // Opens the layout picker over the display area; a second call while it is shown closes it.
    virtual bool CreateSelectChView(int unused);
    // An "Event Spot" action: the kinds that show event channels override it.
    virtual void ViewEventChannel(_NOTIFY_DEVICE_EVENT *notice);
    virtual void CloseStream(int tile);
    // Whether the device key is being recorded on the client; live panels mark their tiles.
    virtual void SetEnableERecord(QString &key, bool on);
    virtual void OnUpDatePreference();

    // --- Event spots (tiles reserved for cameras that device events ask to show) -------------
    // The spot lock (m_mtEventInfo) guards the records, both maps and the hold-timer ids.

    // Makes a tile an event spot or releases it; false for a tile out of range or a 17th spot.
    bool SetEventChannel(int tile, bool on);
    bool IsEnableEventChannel(int tile);
    // The spots' tile numbers as decimal text, ascending; always true.
    bool GetAllEventChannel(QStringList &tiles);
    // The spot that shows `key`, else the first free or expired one, now entered for `key`.
    // False when no spot can take it.
    bool GetEventChannelInfo(QString key, QSharedPointer<_CH_EVT_INFO> &out);
    virtual void SetEventChannelDisableAll() {}
    // Starts the one-second hold timer of a spot tile (once; a running one is kept) and stops it.
    void StartHoldTimer(int tile);
    void StopHoldTimer(int tile);
    int GetHoldTimerId(int tile);
    // Puts the notice's device on the spot that shows it or a free or expired one, connects it there
    // through `connect` (called under the spot lock) and starts the spot's hold. A notice without a
    // device the configuration knows, or a spot still counting for another device, changes nothing.
    void ShowEventOnSpot(_NOTIFY_DEVICE_EVENT *notice, const std::function<void(int &, TySpDeviceInfo &)> &connect);

    // --- Sequence rotation state -------------------------------------------------------------
    void StartSeqLayout();
    void StopSeqLayout();
    void PauseSeqLayout();
    void ResumeSeqLayout();
    bool IsEnableSeqLayout();
    bool IsPausedSeqLayout() const { return m_bSeqPaused; }

    // Applies the on-screen display preferences to the display object.
    void UpdateOSDInfo();

    // Null restores the system clock and Qt's timers. Not owned; it must outlive the panel's use.
    void SetClock(IPanelClock *clock);
    IPanelClock *GetClock();
    __timeb64 Now() { return GetClock()->Now(); }

    // Stores the panel's layout id; the panel's kind shows it on the display object.
    void SetViewLayout(int id);
    int GetViewLayout() const { return m_nViewLayout; }
    // The built-in layout that shows every tile of the panel.
    int GetFullGridLayout() const { return m_nFullGridLayout; }
    MainFrame_callback *GetCallback() { return m_pCallback; }
    // Set by the tab widget that takes the panel in.
    void SetCallback(MainFrame_callback *callback) { m_pCallback = callback; }
    // The panel's tab position, kept by its tab widget.
    void SetTabIndex(int index) { m_nTabIndex = index; }
    int GetTabIndex() const { return m_nTabIndex; }
    // The widget that lays out the tiles of panels that place them themselves (the map panel);
    // null in the others.
    QWidget *GetLayoutWidget() const { return m_pLayoutWidget; }
    // The main panel whose tab widget holds the panel; set by that tab widget.
    MainPanel *GetMainPanel() const { return m_pMainPanel; }
    void SetMainPanel(MainPanel *panel);
    int GetTileCount() const { return m_nTileCount; }
    QPixmap GetVideoLossImage() const { return m_pixVideoLoss; }

    // Tile look-ups; an index out of range yields an empty key and no device.
    QString GetDeviceID(int tile);
    bool GetDevice(int tile, QSharedPointer<DEVICE_INFO> &device);
    QList<int> GetAssignedChannel(QSharedPointer<DEVICE_INFO> &device);
    // Names the device a tile shows (empty: the tile is free); false for a tile out of range.
    bool SetDeviceID(int tile, QString key);

    // The model behind a drop's source when the source is a live widget of this process that
    // shows one (through its proxies); null otherwise.
    static const QStandardItemModel *DropSourceModel(QObject *source);
    // Reads a drop's tree or table drag data (only through the views' reader, only from a source
    // of this process) into what it names: a channel dropped with its recorder comes with the
    // recorder, a device dropped with its group with the group, a table drag gives its first row.
    // False when the drop names nothing the panel can ask for.
    bool ReadDroppedDevices(QDropEvent *event, QObject *source, QList<TySpDeviceGroupInfo> &groups,
                            QList<TySpDeviceInfo> &devices);

    // The tile's event-spot record; null for a tile out of range.
    QSharedPointer<_CH_EVT_INFO> GetEventInfo(int tile);

    // Any thread: whether the panel is on screen (shown, and its window not minimised). The
    // live streams' threads read it for every picture; Qt's own visibility is the GUI thread's.
    bool IsOnScreen() const override { return m_bOnScreen.load(std::memory_order_acquire); }

    void setColors(QColor background);

    CVistaro *GetVistaro() const override { return m_pDisplay; }

    // The main window's broadcasts; the kinds that have these buttons or actions override them.
    virtual void EnableLayoutBtn(bool) { }
    virtual void EnableMicBtn(bool) { }
    virtual void EnableAudioBtn(bool) { }
    virtual void ExecuteHideAction() { }
    virtual void ExecuteShowAction() { }
    // The operations every panel kind answers; the base does nothing (the kinds that have tiles
    // or pages override them).
    // Builds the kind's widgets and display surface; false when it could not.
    virtual bool Initialize() { return true; }
    // Applies the logged-in user's rights to the panel.
    virtual void applyPermition() { }
    virtual void setFullScreen(bool) { }
    // The shown page, 0-based.
    virtual void currentPage(int) { }
    virtual int currentPage() { return 0; }

    // Locks or unlocks the display surface while the program is locked.
    void SetLock(bool locked);
    bool IsLocked() const { return m_bLocked; }

    // Created by the constructor, owned by the panel, never null while the panel lives.
    CVistaro *m_pDisplay = nullptr;

signals:
    void signalVideoDrag(QPoint position);
    // The connected slot (the display surface's) names the tile under the position.
    int signalVideoDrop(QPoint position);

public slots:
    // UpdateOSDInfo(), then the kind's own OnUpDatePreference().
    virtual void slotPreferenceChange();
    // The picker's choices; the panel kinds with layouts take them.
    virtual void slotChangeLayout(CLayoutItem *item);
    virtual void slotSelectLayoutEscPress();
    // While the display edits a layout: joins or splits the cells the operator marked.
    void slotActMerge();
    void slotActUnmerge();
    // Custom layout editing (DispPanelLayouts.cpp). Add and modify start editing in the display;
    // save asks for a name, stores the layout and spreads what was stored to every panel; cancel
    // drops the edit; delete asks first, then removes the stored layout everywhere and moves the
    // panels that showed it to 4x4.
    void slotAddLayout();
    void slotModifyLayout(CLayoutItem *item);
    void slotDeleteLayout(CLayoutItem *item);
    void slotCustomLayoutContextMenu(QMouseEvent *event);
    void slotActSaveLayout();
    void slotActCancelLayout();

    // The tile actions every panel with tiles shares (DispPanelTileActions.cpp), on the selected
    // tile: rotation on, a fixed angle or off (the angle is stored with the device's row), digital
    // zoom, aspect ratio, disconnect, leaving full screen.
    void slotActRotation();
    void slotActRotClock0();
    void slotActRotClock90();
    void slotActRotClock180();
    void slotActRotCounterClock90();
    void slotActRotCounterClock180();
    void slotActRotExit();
    void slotExitRotation(int tile, float angle);
    void slotActDigitalZoom();
    void slotActDZoomExit();
    void slotActAspectRatio();
    void slotActDisconnect();
    void slotActCloseFullscreen();
    // A fisheye view's zoom from the surface: to `zoom` when `absolute`, else by it.
    void slotFisheyePtzZoom(int tile, int view, int zoom, bool absolute);

private slots:
    void closeWindow();

public:
    bool eventFilter(QObject *watched, QEvent *event) override;
    ILayoutPicker *GetLayoutPicker() const { return m_pSelectLayout; }
    // The widget the picker is anchored to: the display area, else the panel.
    void SetDisplayArea(QWidget *area) { m_pDisplayArea = area; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void customEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;
    // The panel has come back on screen (shown, or its window restored); its streams dropped
    // what came while it was away. Nothing by default.
    virtual void returnedOnScreen() { }

    struct TileEntry
    {
        QString key; // GUID of the device shown; empty: free
        int index = 0;
    };

    MainFrame_callback *m_pCallback = nullptr;
    MainPanel *m_pMainPanel = nullptr;
    VxContainer *m_pContainer = nullptr;
    QPixmap m_pixVideoLoss;
    QWidget *m_pLayoutWidget = nullptr;
    QWidget *m_pDisplayWindowContainer = nullptr;
    std::vector<TileEntry> m_tiles;
    int m_nTileCount = 64;
    int m_nTabIndex = 0;
    int m_nViewLayout = 10003; // "VIEW 4X4"
    int m_nFullGridLayout = 10007;
    CLayoutItem m_curLayoutItem;
    QWidget *m_pDisplayArea = nullptr;
    QGlobalConfig *m_pConfig = nullptr;
    std::vector<QSharedPointer<_CH_EVT_INFO>> m_eventInfos;
    QMap<int, QSharedPointer<_CH_EVT_INFO>> m_mapEventByTile; // at most 16
    QMap<QString, QSharedPointer<_CH_EVT_INFO>> m_mapEventByKey;
    QRecursiveMutex m_mtEventInfo; // guards the event-spot records, the two maps and the timer ids
    std::vector<int> m_holdTimerIds;
    QColor m_clrBackground = QColor(16, 16, 16);
    double m_dOpacity = 1.0;
    QString m_strDisplayName;
    int m_nPrimaryClassification = 0;
    QMutex m_mtMainPanel; // held while the owning main panel changes
    ILayoutPicker *m_pSelectLayout = nullptr; // owned
    // The custom-layout context menu and its actions, made on first use (children of the panel).
    QPxMenu *m_pCustomLayoutMenu = nullptr;
    QAction *m_pActMerge = nullptr;
    QAction *m_pActUnmerge = nullptr;
    QAction *m_pActSaveLayout = nullptr;
    QAction *m_pActCancelLayout = nullptr;
    // The tile menu's aspect-ratio entry, made by the panel kinds that have a tile menu.
    QAction *m_pActAspectRatio = nullptr;

    // The selected tile and its device; false for an empty tile.
    bool selectedDevice(int &tile, QSharedPointer<DEVICE_INFO> &device);
    void rotateSelected(float angle);

    // Sequence rotation, filled and advanced by the live panel. m_rwSeqLock guards the steps,
    // the position, the step start and the key; the two flags are written without it.
    QReadWriteLock m_rwSeqLock;
    QList<tagFavoriteStruct> m_lstSeqSteps;
    std::atomic<bool> m_bSeqRunning {false};
    std::atomic<bool> m_bSeqPaused {false};
    qint64 m_nSeqIndex = 0;
    QDateTime m_dtSeqStepStart;
    QString m_strSeqKey;

    bool m_bLocked = false;
private:
    void updateOnScreen();

    std::atomic<bool> m_bOnScreen {false};
    QPointer<QWindow> m_watchedWindow;
    int m_nDragEvents = 0;
    IPanelClock *m_pClock = nullptr;
};

} // namespace REZEZIVED2
