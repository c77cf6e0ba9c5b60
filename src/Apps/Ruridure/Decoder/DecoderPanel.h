#pragma once

// The decoder panel: the display panel of a main-window tab that shows the outputs (monitors) of
// hardware video decoders in tiles and turns the operator's actions into decoder commands:
// screen division, audio and alarm outputs, files of the decoder's storage, and the cameras a
// monitor's split windows show. Every command leaves through the decoder's own device session.
//
// Where the members are built:
//   DecoderPanel.cpp         construction, rights, full screen, the monitor and the control bar,
//                            Initialize, the control-bar commands, keys, size;
//   DecoderPanelStreams.cpp  drops, decoders and monitors on tiles, channel assignment, closing
//                            and exchanging tiles, event spots, the device tree, volumes;
//   DecoderPanelLayouts.cpp  layouts, pages, favourites, layout sequences, hiding and showing,
//                            the stream preference, videos moved between panels;
//   DecoderPanelMenus.cpp    the tile menus and their actions, snapshots.
#include "MainFrame/DispPanel.h"
#include "Session/XDISearchMessageCallback.h"

#include "Framework/XDIInterfaceTypes.h"

#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "Device/LayoutItem.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <vector>

class CVistaroSurface;
class CXDIManage;
class MainFrame_callback;
class QAction;
class QDropEvent;
class QGlobalConfig;
class QHBoxLayout;
class QKeyEvent;
class QMouseEvent;
class QOrviaButton;
class QOrviaPageNavi;
class QPxMenu;
class QSignalMapper;
class QVBoxLayout;
class VxContainer;
struct _NOTIFY_DEVICE_EVENT;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PixmapWidget;
class PxConnectableTreeView;
class QMicSpeakerDialog;
} // namespace UI

namespace REZEZIVED2 {

// How the panel asks for a file of a decoder's storage ("Load File"). The default runs the
// decoder's file-loading dialog; tests install their own.
class IDecoderFileChooser
{
public:
    virtual ~IDecoderFileChooser() = default;
    // True with the chosen remote path when the operator accepted a file of `device`'s storage.
    virtual bool ChooseRemoteFile(const QSharedPointer<DEVICE_INFO> &device, QWidget *parent, QString &path) = 0;
    // The file-loading dialog of the decoder's storage (UI::QDECLoadFileDialog).
    static IDecoderFileChooser *dialogChooser();
};

class DecoderPanel : public DispPanel, public XDISearchMessageCallback
{
    Q_OBJECT

public:
    // The control-bar commands; 7 and 9 turn pages, 8 is the navigator's place.
    enum Command {
        CmdMicVolume = 0,
        CmdAudioVolume = 1,
        CmdSnapshot = 2,
        CmdEventSpot = 3,
        CmdLayout = 4,
        CmdFullscreen = 5,
        CmdDisconnectAll = 6,
        CmdPrevPage = 7,
        CmdPageNavi = 8,
        CmdNextPage = 9,
        CommandCount = 11,
    };

    DecoderPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                 int panelKind);
    ~DecoderPanel() override;

    // --- Display panel operations ------------------------------------------------------------
    void VideoDropFromOtherPanel(int tile, QString deviceKey) override;
    void ExecuteFavoriteLayout(const tagFavoriteStruct::ViewLayout &layout, bool stopSequence) override;
    void ExecuteFavoriteLayoutSeq(const tagFavoriteStruct &favourite) override;
    void ExecuteHideAction() override;
    void ExecuteShowAction() override;
    void UpdateDeviceTitle(int tile, QString title) override;
    bool Initialize() override;
    void applyPermition() override;
    void setFullScreen(bool on) override;
    void currentPage(int page) override;
    int currentPage() override;
    void ChangeLayout(int id) override;
    void EnableLayoutBtn(bool enable) override;
    void EnableMicBtn(bool mute) override;
    void EnableAudioBtn(bool mute) override;
    void ViewEventChannel(_NOTIFY_DEVICE_EVENT *notice) override;
    void CloseStream(int tile) override;
    void processPreChangeMainPanel() override;
    void processPostChangeMainPanel() override;
    void OnUpDatePreference() override;
    // The search reports keep their empty defaults; the panel plays nothing back.
    int GetInstPlayThreadCount() override { return 1; }

    // --- The decoder panel's own virtual operations --------------------------------------------
    virtual void RelayViewLayout(int viewCount);
    virtual void CloseStreamAll();
    virtual void GroupConnectStream(int &tile, QSharedPointer<_DEVICE_GROUP_INFO> &group);
    // Puts one decoder or monitor on `tile` and advances it; false when it refuses the tile or
    // the device up front.
    virtual bool DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stopSequence);

    // --- Streams and drops ---------------------------------------------------------------------
    // Reads a drop's tree or table drag data (only through the views' reader, and only from a
    // live widget of this process) and asks for the devices it names; false when nothing asked.
    bool SetDevice(QDropEvent *event, QObject *source, int tile);
    // Whether a decoder panel shows the device on a visible tile.
    bool IsShowDevice(QSharedPointer<DEVICE_INFO> &device);
    // Whether the device's tiles may use its second stream; `excluded` is a tile left out (-1).
    bool IsSecondStreamDevice(QSharedPointer<DEVICE_INFO> &device, const int &excluded);
    void ChangeAllStreamType(XDI_LIVE_STREAM_TYPE type);
    void SetCaptionBgColor(int tile, QColor colour);
    void SetEventState(int tile, int state);

    // Null restores the default (no file list); not owned.
    void SetFileChooser(IDecoderFileChooser *chooser) { m_pFileChooser = chooser; }

    // --- Parts of the panel, for its tests -----------------------------------------------------
    QOrviaButton *GetCommandButton(int id) const;
    QOrviaPageNavi *GetPageNavi() const { return m_pPageNavi; }
    UI::PixmapWidget *GetControlBar() const { return m_pControlBar; }
    QWidget *GetDisplayWindowContainer() const { return m_pDisplayWindowContainer; }
    UI::PixmapWidget *GetMonitor() const { return m_pMonitor; }
    bool IsFullScreen() const { return m_bFullScreen; }
    QPxMenu *GetContextMenu() const { return m_pContextMenu; }
    QPxMenu *GetLayoutSettingMenu() const { return m_pLayoutSettingMenu; }
    QPxMenu *GetAudioOutputMenu() const { return m_pAudioOutputMenu; }
    QPxMenu *GetAlarmOutputMenu() const { return m_pAlarmOutputMenu; }
    QPxMenu *GetLoadFileMenu() const { return m_pLoadFileMenu; }
    QPxMenu *GetLayoutModeMenu(int mode) const { return mode >= 0 && mode < 10 ? m_pLayoutModeMenus[mode] : nullptr; }
    // The per-channel entries, 0 to 63.
    QAction *GetAudioOutputAction(int i) const { return i >= 0 && i < 64 ? m_pActAudioOutput[i] : nullptr; }
    QAction *GetAlarmOutputAction(int i) const { return i >= 0 && i < 64 ? m_pActAlarmOutput[i] : nullptr; }
    QAction *GetLoadFileAction(int i) const { return i >= 0 && i < 64 ? m_pActLoadFile[i] : nullptr; }
    UI::QMicSpeakerDialog *GetMicDialog() const { return m_pMicDialog; }
    UI::QMicSpeakerDialog *GetSpeakerDialog() const { return m_pSpeakerDialog; }
    // Builds the tile menu for the selected tile as a right click would, without showing it;
    // false when no menu would open.
    bool BuildContextMenu();
    // The page "Open device web page" opens: the device's address (or the name service's answer)
    // and setup port; invalid when that is no host.
    QUrl DeviceWebPage(const QSharedPointer<DEVICE_INFO> &device);
    // Fills "Layout Setting" for x = channel count - 1.
    void makeLayoutContextMenu(int channels);
    // Whether the panel's own question, assignment dialog or file dialog is open.
    bool IsDialogOpen() const { return m_bDialogOpen; }

signals:
    void clicked(int flag);
    void signalNeedConnectDevices(QList<TySpDeviceGroupInfo> lstGroupInfo, QList<TySpDeviceInfo> lstDeviceInfo,
                                  int nChannel);
    void signalNeedDisconnectDevices(QList<TySpDeviceGroupInfo> lstGroupInfo, QList<TySpDeviceInfo> lstDeviceInfo,
                                     int nChannel);
    // The user may not use live view; the tab widget closes the panel's tab.
    void signalChangeLiveClose();

public slots:
    void slotClickMenuButtons(int id);
    void slotDropEvent(QDropEvent *event, QObject *source, int tile);
    void slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &lstGroupInfo,
                                const QList<TySpDeviceInfo> &lstDeviceInfo, int nChannel);
    void slotNeedDisconnectDevices(const QList<TySpDeviceGroupInfo> &lstGroupInfo,
                                   const QList<TySpDeviceInfo> &lstDeviceInfo, int nChannel);
    void slotExchangeChannel(int nFromChannel, int nToChannel);
    void slotChangeSelectChannel(int ch);
    void slotChangeLoginStatus(bool bLogin);
    void slotChangeConfig(int nFlag);
    void slotUpdatePage(int nViewLayout, int nCurPage, bool bUpdatePage);
    void slotUpdateCurrentPage();
    void slotSeqlayoutTimer();
    void slotChangeLayout(CLayoutItem *pLayoutItem) override;
    void slotSelectLayoutEscPress() override;
    void slotPreferenceChange() override;
    void slotKeyPressChildWidget();
    void slotSelectChannelEvent(int);
    void slotSelectChViewCloseRequested();
    virtual void slotVideoDropOtherPanel(QObject *target, QPoint position, int tile);

    // Tile menus and actions
    virtual void slotContextMenu(QMouseEvent *event);
    void slotDigitalZoomContextMenu(QMouseEvent *event);
    void slotRotContextMenu(QMouseEvent *event);
    void slotActMicrophone();
    void slotActAudio();
    void slotActSnapShot();
    void slotActOpenWebPage();
    void sltActLayoutSetting();
    void sltActAudioOutput();
    void sltActAlarmOutput();
    void sltActLoadFile();

protected slots:
    void slotDisconnect(int nChannel);
    void slotKeyPress(QKeyEvent *pEvent);
    void slotChangeMicValue(int nValue);
    void slotChangeSpeakerValue(int nValue);
    void slotMicClickedMute();
    void slotSpeakerClickedMute();
    void slotMicEscPress();
    void slotSpeakerEscPress();

private slots:
    void slotClickedNextBtn();
    void slotClickedPrevBtn();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    bool CreateMonitor();
    bool CreateMenuButtons();
    bool CreateLeftAlignButtons(QHBoxLayout *layout);
    bool CreateCenterAlignButtons(QHBoxLayout *layout);
    bool CreateRightAlignButtons(QHBoxLayout *layout);
    void bottomButtonShowHide(int id, bool visible);
    void InitContextMenu();

private:
    // The session of a device, null when there is none.
    static CXDIManage *SessionOf(const QSharedPointer<DEVICE_INFO> &device);
    // The logged-in user's authority; false without a user record.
    bool GetLoginAuthority(quint64 &authority);
    bool HasLoginRight(quint64 bit);
    bool IsCurrentDisplay();
    XDI_LIVE_STREAM_TYPE liveStreamType() const;
    void ResetTile(int tile);
    // Lets a tile's stream go: disconnects it when no other tile shows it, else re-sends the
    // channel state; stops the tile's microphone and unbinds the tile.
    void releaseTile(int tile, const QSharedPointer<DEVICE_INFO> &device);
    // Whether a tile other than `tile` of this panel, or a tile of another decoder panel, still
    // shows the device's stream.
    bool otherTargetShows(const QString &key, int tile);
    // Opens the device's stream for the tile and binds it; the stream choice of the layout.
    bool openTileStream(int tile, const QSharedPointer<DEVICE_INFO> &device);
    void assignChannels(int tile, const QList<TySpDeviceInfo> &devices);
    void refreshPage();
    void movePage(bool next);
    void setButtonImage(int id, unsigned int image);
    bool createCommandButton(int id, unsigned int image, const char *tooltip, QHBoxLayout *layout);
    void connectSurface(CVistaroSurface *surface);
    void applyButtonRights();
    void placeDisplayWindowContainer();
    void openVolumeDialog(bool speaker);
    bool smallMenuAllowed();
    // The selected tile's decoder-kind device and its session; false when either is missing.
    bool selectedDecoder(QSharedPointer<DEVICE_INFO> &device, CXDIManage *&session);
    void saveSnapshot(const QImage &image, const QString &name);
    void showWarning(const QString &text);

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the container's
    UI::PixmapWidget *m_pControlBar = nullptr; // "live controls"
    QVBoxLayout *m_pPanelLayout = nullptr; // "live_layout"
    QHBoxLayout *m_pControlBarLayout = nullptr;
    QOrviaPageNavi *m_pPageNavi = nullptr;
    QOrviaButton *m_pButtons[CommandCount] = {};
    QWidget *m_pSelectChView = nullptr; // never made by this panel
    QList<int> *m_pSelectedChannels = nullptr; // never made by this panel
    QSignalMapper *m_pMapper = nullptr;
    bool m_bFullScreen = false;
    UI::PixmapWidget *m_pMonitor = nullptr; // "live panel"
    QPixmap m_pixMonitor;

    QPxMenu *m_pContextMenu = nullptr;
    QAction *m_pActMicrophone = nullptr;
    QAction *m_pActAudio = nullptr;
    QAction *m_pActSnapShot = nullptr;
    QAction *m_pActRotation = nullptr;
    QAction *m_pActDigitalZoom = nullptr;
    QAction *m_pActOpenWebPage = nullptr;
    QAction *m_pActDisconnect = nullptr;
    QAction *m_pActCloseFullscreen = nullptr;
    QPxMenu *m_pCustomLayoutMenu = nullptr;
    QPxMenu *m_pDZoomMenu = nullptr;
    QAction *m_pActDZoomExit = nullptr;
    QPxMenu *m_pRotMenu = nullptr;
    QAction *m_pActRot[5] = {};
    QAction *m_pActRotExit = nullptr;
    QPxMenu *m_pLayoutSettingMenu = nullptr;
    QPxMenu *m_pLayoutModeMenus[10] = {};
    QPxMenu *m_pAudioOutputMenu = nullptr;
    QPxMenu *m_pAlarmOutputMenu = nullptr;
    QPxMenu *m_pLoadFileMenu = nullptr;
    QAction *m_pActAudioOutput[64] = {};
    QAction *m_pActAlarmOutput[64] = {};
    QAction *m_pActLoadFile[64] = {};

    UI::QMicSpeakerDialog *m_pMicDialog = nullptr;
    UI::QMicSpeakerDialog *m_pSpeakerDialog = nullptr;
    QTimer *m_pSeqTimer = nullptr; // 1000 ms, no parent: deleted last
    IDecoderFileChooser *m_pFileChooser = IDecoderFileChooser::dialogChooser();
    bool m_bDialogOpen = false;
    QSet<int> m_bound; // tiles bound as render targets of their device's stream
    // The decoder tree of the owning main panel whose requests this panel forwards. Kept, not
    // looked up again, so that a move unwires the tree it wired: the callback already names the
    // new main panel when the move begins, and the old one may be on its way out.
    QPointer<UI::PxConnectableTreeView> m_pDecoderTree;
};

} // namespace REZEZIVED2
