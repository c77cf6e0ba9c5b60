#pragma once

// The base of the display panels whose tiles show device streams: the live and the decoder panel.
// It holds what both build alike: the monitor with the display surface in it, the bottom button
// bar with its page navigator, the volume pop-ups and mute switches, the tile menus' shared
// entries, pages and layouts with the channel state every shown device gets again, drops, and
// the disconnect requests of the trees. Each kind keeps its streams, its rights and what its
// menus show.
//
//   StreamPanel.cpp         construction, the monitor and the bar, the shared wiring of the
//                           display surface, the bar's commands, volumes and mute states;
//   StreamPanelStreams.cpp  pages and layouts, the channel states, who shows a device, drops and
//                           disconnect requests, tile resets;
//   StreamPanelMenus.cpp    the tile menus' shared entries and the small rotation and zoom menus.
#include "DispPanel.h"

#include "Session/XDISearchMessageCallback.h"

#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Device/LayoutItem.h"

#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

class CVistaroSurface;
class CXDIManage;
class QAction;
class QDropEvent;
class QHBoxLayout;
class QKeyEvent;
class QLoggingCategory;
class QMouseEvent;
class QOrviaButton;
class QOrviaPageNavi;
class QPxMenu;
class QSignalMapper;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PixmapWidget;
class QMicSpeakerDialog;
} // namespace UI

namespace REZEZIVED2 {

class QStreamPanel : public DispPanel, public XDISearchMessageCallback
{
    Q_OBJECT

public:
    // The bottom bar by index, as clicked(int) and slotClickMenuButtons(int) carry it; 7 and 9
    // turn pages, 8 is the navigator's place, 10 the spacer's.
    enum BarButton {
        BarMicVolume = 0,
        BarAudioVolume = 1,
        BarSnapshot = 2,
        BarEventSpot = 3,
        BarLayout = 4,
        BarFullscreen = 5,
        BarDisconnectAll = 6,
        BarPrevPage = 7,
        BarPageNavi = 8,
        BarNextPage = 9,
        BarButtonCount = 11,
    };

    QStreamPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                 int tabIndex);
    ~QStreamPanel() override;

    // --- Display panel operations both kinds answer alike ----------------------------------------
    // Connects the device of that key, as the configuration knows it, to the tile.
    void VideoDropFromOtherPanel(int tile, QString deviceKey) override;
    // Shows the notice's device on the event spot that takes it (DeviceConnectStream).
    void ViewEventChannel(_NOTIFY_DEVICE_EVENT *notice) override;
    void ChangeLayout(int id) override;
    void UpdateDeviceTitle(int tile, QString title) override;
    void currentPage(int page) override;
    int currentPage() override;
    void EnableLayoutBtn(bool enable) override;
    void EnableMicBtn(bool mute) override;
    void EnableAudioBtn(bool mute) override;

    // Gives every shown device's session the tile count and its channel state for `viewCount`
    // tiles a page.
    virtual void RelayViewLayout(int viewCount);
    // Empties every tile (the event spots first), each let go through releaseTile.
    virtual void CloseStreamAll();
    // Connects a group's devices from `tile` on.
    virtual void GroupConnectStream(int &tile, QSharedPointer<_DEVICE_GROUP_INFO> &group) = 0;
    // Puts one device on `tile` and advances it after a connect; `stopSequence` first stops a
    // running sequence rotation.
    virtual bool DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stopSequence) = 0;

    // --- Streams ---------------------------------------------------------------------------------
    // Reads a drop's tree or table drag data (only through the views' reader) and asks for the
    // devices it names to be connected; false when nothing was asked.
    bool SetDevice(QDropEvent *event, QObject *source, int tile);
    // Whether the device shows on a visible tile of a panel of this kind (StreamPeers()).
    bool IsShowDevice(QSharedPointer<DEVICE_INFO> &device);
    // Whether the device's shared stream may be its second stream: not while a peer shows it on a
    // tile its layout wants the main stream for (a tile of a grid of up to four, or a custom
    // layout's large tile); `excluded` is a tile left out (-1: none).
    virtual bool IsSecondStreamDevice(QSharedPointer<DEVICE_INFO> &device, const int &excluded);
    // What the tile wants of its channel: sent while it is on the page shown, on the main stream
    // when its layout wants that there (TileWantsMainStream). The device's session decides from
    // every tile bound to the stream, in any panel or pop-up.
    CChannelWant ChannelWant(int tile) override;
    // Whether `panel`'s layout wants the main stream on `tile`: a tile of a grid of up to four, or
    // a custom layout's large tile.
    static bool TileWantsMainStream(DispPanel *panel, int tile);
    // The session through which the panel reaches a device's stream, microphone and PTZ: the
    // registry's; null when there is none.
    virtual CXDIManage *SessionOf(const QSharedPointer<DEVICE_INFO> &device) const;
    // The page "Open device web page" opens for the device; invalid, and nothing is opened, when
    // there is no host.
    virtual QUrl DeviceWebPage(const QSharedPointer<DEVICE_INFO> &device) = 0;
    // The address that page is on: the stored one, or the name service's answer for a device that
    // uses it (empty when the look-up fails).
    QString WebPageAddress(const QSharedPointer<DEVICE_INFO> &device) const;

    // --- Parts of the panel, for the features and their tests ----------------------------------
    QOrviaPageNavi *GetPageNavi() const { return m_pPageNavi; }
    QWidget *GetDisplayWindowContainer() const { return m_pDisplayWindowContainer; }
    bool IsFullScreen() const { return m_bFullScreen; }
    QPxMenu *GetContextMenu() const { return m_pContextMenu; }

signals:
    // The user may not use live view; the tab widget closes the panel's tab.
    void signalChangeLiveClose();
    void clicked(int index);
    void signalNeedConnectDevices(QList<TySpDeviceGroupInfo> groups, QList<TySpDeviceInfo> devices, int tile);
    void signalNeedDisconnectDevices(QList<TySpDeviceGroupInfo> groups, QList<TySpDeviceInfo> devices, int tile);

public slots:
    virtual void slotClickMenuButtons(int index);
    void slotDropEvent(QDropEvent *event, QObject *source, int tile);
    virtual void slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                        int tile)
        = 0;
    // Closes every tile that shows a camera the request names (a recorder stands for its
    // cameras, a group for its devices); only the current display of its main window does.
    void slotNeedDisconnectDevices(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                   int tile);
    virtual void slotChangeLoginStatus(bool login) = 0;

    // Tile menus and the display surface's tile buttons
    virtual void slotContextMenu(QMouseEvent *event) = 0;
    void slotDigitalZoomContextMenu(QMouseEvent *event);
    void slotRotContextMenu(QMouseEvent *event);
    // The selected tile's microphone on (the device's talk-back started) or off.
    void slotActMicrophone();
    void slotActAudio();
    virtual void slotActSnapShot() = 0;
    void slotActOpenWebPage();
    virtual void slotExchangeChannel(int fromTile, int toTile) = 0;
    virtual void slotChangeSelectChannel(int tile) = 0;
    virtual void slotVideoDropOtherPanel(QObject *target, QPoint point, int tile) = 0;

    // Pages and layouts
    void slotUpdatePage(int viewLayout, int page, bool updatePage);
    void slotDisconnect(int tile);
    void slotKeyPress(QKeyEvent *event);
    void slotClickedPrevBtn();
    void slotClickedNextBtn();
    void slotUpdateCurrentPage();
    void slotChangeLayout(CLayoutItem *item) override;

    // Microphone and speaker volumes
    void slotChangeMicValue(int value);
    void slotMicClickedMute();
    void slotMicEscPress();
    void slotChangeSpeakerValue(int value);
    void slotSpeakerClickedMute();
    void slotSpeakerEscPress();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Builds the monitor, the bar and the display surface in the monitor, with the surface's
    // margins and the panel layout's alignment; `surface` is the surface built (null when none
    // was). False when the container has no skin or a part could not be made.
    bool BuildFrame(const QMargins &surfaceMargins, Qt::Alignment alignment, const QLoggingCategory &(*category)(),
                    CVistaroSurface *&surface);
    // The connections both kinds make: bar clicks, the connect and disconnect requests, the login
    // state, and the surface's drag and drop with the tile signals connectSharedSurface names.
    void connectFrame(CVistaroSurface *surface);
    void connectSharedSurface(CVistaroSurface *surface);
    bool CreateMonitor();
    bool CreateMenuButtons();
    bool CreateLeftAlignButtons(QHBoxLayout *layout);
    bool CreateCenterAlignButtons(QHBoxLayout *layout);
    bool CreateRightAlignButtons(QHBoxLayout *layout);
    bool createBarButton(int index, unsigned int image, const QString &tooltip, QHBoxLayout *layout);
    QOrviaButton *GetBarButton(int index) const;
    void setButtonImage(int index, unsigned int image);
    // Shows or hides the bar, its navigator and every button it built.
    void showBarParts(bool show);
    // Shows or hides one bar button (the navigator for its index).
    void bottomButtonShowHide(int index, bool show);
    // Keeps the display window container within the monitor's margins for the window's state.
    virtual void placeDisplayWindowContainer() = 0;
    // Saves a picture of the whole wall (the bar's Snapshot).
    virtual void saveWallSnapshot() = 0;

    // The tile menus: the kind's own, made once; the entries both share (made by InitTileMenu).
    virtual void InitContextMenu() = 0;
    void InitTileMenu();
    // `member`, made first when null: a child action with `text`.
    QAction *tileAction(QAction *&member, const QString &text, bool checkable);
    // Where a tile menu pops up for a mouse event on the panel.
    QPoint menuPoint(QMouseEvent *event);
    // Whether the rotation and digital-zoom menus may open for the selected tile.
    virtual bool smallMenuAllowed();

    // The microphone's or the speaker's pop-up: a press while it is shown closes it.
    void openVolumeDialog(bool speaker);
    // Under m_mtMicSpeaker: the microphone's or the speaker's mute state, on its button and on
    // the display object.
    void showMuteLocked(bool speaker, bool mute);
    // The panels the mute states and the volume reach when there is no main window.
    virtual QList<DispPanel *> VolumePeers() = 0;
    // The panels over which who shows a device is decided.
    virtual QList<DispPanel *> StreamPeers() = 0;
    // The tiles of `peer` IsSecondStreamDevice weighs for the device: those `peer` assigned it.
    virtual QList<int> weighedTiles(DispPanel *peer, QSharedPointer<DEVICE_INFO> &device);
    // Every shown tile's microphone off, its capture stopped; every shown tile's audio off.
    void switchTileMicrophonesOff();
    void switchTileAudioOff();

    // Has every tile's device session decide its channel again (shown, second stream) for
    // `viewCount` tiles a page; with `relayLayout` also the tile count its stream choice follows.
    void relayChannels(int viewCount, bool relayLayout);
    // The part of RelayViewLayout a kind adds for a tile with a device (playback engines).
    virtual void relayTilePlayback(int tile, int viewCount, bool second);
    // A layout or a page was put on the display: tiles that were off screen may be shown again,
    // their streams having dropped what came meanwhile. Nothing by default.
    virtual void tilesShown() { }
    // One page back or on, then every shown device's channel state again.
    void movePage(bool next);
    // Shows the navigator's page and sends every device's channel state for it.
    void relayPage();
    // Whether this panel is the current display of its main window (a panel outside one answers
    // for itself).
    bool IsCurrentDisplay();
    // Resets a tile on the display object after its device was taken off it.
    virtual void ResetTile(int tile);
    // Lets go of a tile's stream binding for the device `key`, the tile already emptied or still
    // naming it, and resets the tile.
    virtual void releaseTile(int tile, const QString &key) = 0;
    // The authority of the logged-in user's record; false without a record.
    bool GetLoginAuthority(quint64 &authority);
    // Whether `authority` grants the right `bit` (all rights grant every one).
    static bool HasRight(quint64 authority, quint64 bit);
    // Marks the tile's microphone on or off, on the display and in the tile menu.
    void markTileMicrophone(int tile, bool on);
    // A tile that lets go of the key's stream ends its talk-back, unless other tiles still show
    // the stream: they carry the same talk-back and say so. Its own mark goes off either way.
    void releaseTileMicrophone(CXDIManage *session, int tile, const QString &key);
    // The session of the tile's device (the device through `device`); null when either is missing.
    CXDIManage *tileSession(int tile, QSharedPointer<DEVICE_INFO> &device);
    // Starts the device's talk-back when its stream has a back channel; false when it did not start.
    static bool StartTalkBack(CXDIManage *session, const QString &key);
    // The monitor's layout that holds the display window container; null without either.
    QHBoxLayout *containerHolder() const;
    // Lets the monitor, the bar's mapper, the volume pop-ups and the display object go; the
    // kinds call it once their streams let go of the tiles.
    void releaseFrame();

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the container's
    UI::PixmapWidget *m_pMonitor = nullptr; // "live panel": the display area
    UI::PixmapWidget *m_pButtonBar = nullptr; // "live controls"
    QVBoxLayout *m_pPanelLayout = nullptr; // "live_layout": monitor, a line, button bar
    QHBoxLayout *m_pButtonBarLayout = nullptr;
    QOrviaPageNavi *m_pPageNavi = nullptr;
    QOrviaButton *m_pBottomButtons[BarButtonCount] = {};
    QSignalMapper *m_pButtonMapper = nullptr; // no parent: deleted by releaseFrame
    int m_nButtonBarMargin = 0; // skin layout metric 5
    bool m_bFullScreen = false;
    QPixmap m_pixMonitor; // the monitor's picture (the widget does not own it)

    // When a tile's microphone shows on: once the device takes the talk-back, or as soon as the
    // operator switches it on (the decoder panel's, whose decoders answer no back channel).
    enum class MicMarking { WhenStarted, WhenAsked };
    MicMarking m_micMarking = MicMarking::WhenStarted;

    // The tile menu and the entries both kinds show (children of the panel)
    QPxMenu *m_pContextMenu = nullptr;
    QAction *m_pActMicrophone = nullptr;
    QAction *m_pActAudio = nullptr;
    QAction *m_pActSnapShot = nullptr;
    QAction *m_pActRotation = nullptr;
    QAction *m_pActDigitalZoom = nullptr;
    QAction *m_pActOpenWebPage = nullptr;
    QAction *m_pActDisconnect = nullptr;
    QAction *m_pActCloseFullscreen = nullptr;
    // Digital-zoom menu: "Close Digital Zoom"
    QPxMenu *m_pDZoomMenu = nullptr;
    QAction *m_pActDZoomExit = nullptr;
    // Rotation menu: 0, clockwise 90 and 180, counterclockwise 90 and 180, close
    QPxMenu *m_pRotMenu = nullptr;
    QAction *m_pActRot[5] = {};
    QAction *m_pActRotExit = nullptr;

    // The volume pop-ups (no parent: deleted by releaseFrame)
    UI::QMicSpeakerDialog *m_pMicDialog = nullptr;
    UI::QMicSpeakerDialog *m_pSpeakerDialog = nullptr;
};

} // namespace REZEZIVED2
