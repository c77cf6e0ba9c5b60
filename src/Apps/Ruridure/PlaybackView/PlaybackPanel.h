#pragma once

#include "MainFrame/DispPanel.h"

#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Session/XDISearchItems.h"

#include <QList>
#include <QPointF>
#include <QSharedPointer>
#include <QTimer>

#include <list>

class CXDIManage;
using PLAYBACKDEVICEINFO = _PLAYBACKDEVICEINFO;
class PlayBackCtrlWidget;
class QActionGroup;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaPageNavi;
class QSignalMapper;
class QSplitter;
class QVBoxLayout;
class ZUDCustomSlider;
class ZUDPlayBackCtrlManager;

namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PixmapWidget;
class QMicSpeakerDialog;
class QPxLabel;
} // namespace UI

namespace REZEZIVED2 {

// The page of a playback tab: the recordings of one device session at a time on the tiles, a
// control bar (sound, snapshot, export status; transport, speed and step; pages, layout, full
// screen, disconnect all) and the playback control area with the time line under the video.
// The panel never stores its session: the control manager's current session is the panel's.
// Everything runs on the GUI thread.
class PlaybackPanel : public DispPanel
{
    Q_OBJECT

public:
    // Control-bar button indices (the mapper's values).
    enum MenuButton {
        BtnSound = 0,
        BtnSnapshot = 1,
        BtnExportStatus = 2,
        BtnPageNavi = 3,
        BtnLayout = 4,
        BtnFullscreen = 5,
        BtnDisconnectAll = 6,
        BtnMoveFirst = 7,
        BtnFastRewind = 8,
        BtnPlay = 9,
        BtnFastForward = 10,
        BtnMoveLast = 11,
        BtnSpeedSlider = 12,
        BtnStepBackward = 13,
        BtnStepLabel = 14,
        BtnStepChange = 15,
        BtnStepForward = 16,
        MenuButtonCount = 17
    };

    PlaybackPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                  int tabIndex);
    ~PlaybackPanel() override;

    bool Initialize() override;
    void applyPermition() override;
    void setFullScreen(bool on) override;
    void currentPage(int page) override;
    int currentPage() override;
    void ChangeLayout(int id) override;
    void EnableLayoutBtn(bool enabled) override;
    void EnableAudioBtn(bool mute) override;
    void UpdateDeviceTitle(int tile, QString title) override;
    void processPreChangeMainPanel() override;
    void processPostChangeMainPanel() override;
    void OnUpDatePreference() override;
    void VideoDropFromOtherPanel(int tile, QString deviceKey) override;
    void ExecuteHideAction() override;
    void ExecuteShowAction() override;
    // A tile close request of the base's actions ("Disconnect") closes the tile.
    void CloseStream(int tile) override;

    void disconnectAll();
    void disconnectCamera(int nChannel, bool bKeepSession);

    // State the harness and the tests read.
    ZUDPlayBackCtrlManager *GetCtrlManager() const { return m_pPBCtrlManager; }
    PlayBackCtrlWidget *GetCtrlWidget() const { return m_pPBCtrlWidget; }
    QHBoxLayout *GetToolBarLayout() const { return m_pToolBarLayout; }
    QSplitter *GetSplitter() const { return m_pSplitter; }
    QOrviaButton *GetMenuButton(int index) const;
    ZUDCustomSlider *GetSpeedSlider() const { return m_pSpeedSlider; }
    QLabel *GetSpeedLabel() const { return m_pSpeedLabel; }
    UI::QPxLabel *GetStepLabel() const { return m_pStepLabel; }
    QOrviaPageNavi *GetPageNavi() const { return m_pPageNavi; }
    QWidget *GetDisplayHost() const;
    QPxMenu *GetContextMenu() const { return m_pContextMenu; }
    QPxMenu *GetStepMenu() const { return m_pStepMenu; }
    QPxMenu *GetRotMenu() const { return m_pRotMenu; }
    unsigned int GetPlaybackStep() const { return m_nPlaybackStep; }
    UI::QMicSpeakerDialog *GetSpeakerDialog() const { return m_pSpeakerDialog; }
    bool IsFullScreenFlag() const { return m_bFullScreen; }
    // The image currently set on the play button, to compare with the skin's.
    unsigned int PlayButtonImage() const { return m_nPlayImage; }
    // The images the Sound button shows (11 on, 12 muted).
    unsigned int SoundButtonImage() const { return m_nSoundImage; }
    // Whether the "Fisheye Filter" menu is offered. The display draws no fisheye views yet, so the
    // slots exist and the menu stays hidden.
    static bool OffersFisheyeFilter();

    // The text a speed shows (model code decides the fast-speed names).
    static QString SpeedText(int speed, unsigned int modelCode);
    // Seconds of a step index; 0 for a frame step and indices outside the table.
    static int StepSeconds(unsigned int index);
    static QString StepText(unsigned int index);

signals:
    void clicked(int index);
    void signalNeedConnectDevices(QList<TySpDeviceGroupInfo> lstGroupInfo, QList<TySpDeviceInfo> lstDeviceInfo,
                                  int nChannel);
    void signalNeedDisconnectDevices(QList<TySpDeviceGroupInfo> lstGroupInfo, QList<TySpDeviceInfo> lstDeviceInfo,
                                     int nChannel);
    void showExportStatus();
    void signalChangeLiveClose();

public slots:
    void slotClickMenuButtons(int index);
    void playPauseBtnImgChange();
    void slotPlaybackSpeedSliderValueChange();
    void slotPlaybackSpeedSliderMouseRelease();
    void slotPlaybackSpeedChange();
    void slotTimeJumpSetup();
    void slotPlaybackStepAct(QAction *action);
    void slotKeyPress(QKeyEvent *event);
    void slotKeyPressChildWidget();
    void slotActCloseFullscreen();

    void slotContextMenu(QMouseEvent *event);
    void slotChangeSelectChannel(int tile);
    void slotChangeLayout(CLayoutItem *item) override;
    void slotSelectLayoutEscPress() override;
    void slotUpdateCurrentPage();
    void slotDstControlShow(bool show);
    void slotChangeLoginStatus(bool login);
    void slotDisconnect(int tile);
    void slotSplitterMoved(int pos, int index);
    void slotDisplayWidgetSizeChange(QResizeEvent *event);
    void slotPlaybackCtrlWidgetSizeChange();

    void slotNeedConnectDevice(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                               int nChannel);
    void slotNeedConnectDevice(std::list<PLAYBACKDEVICEINFO> lstDeviceInfo);
    void slotNeedDisconnectDevices(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                   int nChannel);
    void slotExchangeChannel(int nFromChannel, int nToChannel);
    void slotUpdatePage(int nViewLayout, int nCurPage, bool bUpdatePage);
    void slotClickedPrevBtn();
    void slotClickedNextBtn();
    void slotDropEvent(QDropEvent *pEvent, QObject *pSource, int nChannel);

    void slotActAudio();
    void slotActSnapShot();
    void slotRotContextMenu(QMouseEvent *event);
    void slotDigitalZoomContextMenu(QMouseEvent *event);
    void slotFisheyePtzStart();
    void slotFisheyePtzStop();
    void slotFisheyePtzMouseMove(int nChannel, int nImvCh, QPointF pt, bool bAbsolute);
    void slotFisheyeCtrlTimer();
    void slotChangeSpeakerValue(int nValue);
    void slotSpeakerClickedMute();
    void slotSpeakerEscPress();
    void slotPreferenceChange() override;
    void ChangeAllStreamType(int type);
    void slotVideoDropOtherPanel(QObject *target, QPoint point, int nChannel);
    void slotDXAULogin(CXDIManage *caller);
    void slotInitializeGL() { }
    void slotSelectChannelEvent(int) { }

    virtual void slotFisheye1Main(bool check);
    virtual void slotFisheye1MainWall(bool check);
    virtual void slotFisheye1Panoramic(bool check);
    virtual void slotFisheye1PanoramicWall(bool check);
    virtual void slotFisheye2Panoramic(bool check);
    virtual void slotFisheye2PanoramicWall(bool check);
    virtual void slotFisheye1Main3Pane(bool check);
    virtual void slotFisheye1Main3PaneWall(bool check);
    virtual void slotFisheye4Pane(bool check);
    virtual void slotFisheye4PaneWall(bool check);
    virtual void slotFisheye1Panoramic2Pane(bool check);
    virtual void slotFisheye1Panoramic2PaneWall(bool check);
    virtual void slotFisheye1Main8Pane(bool check);
    virtual void slotFisheye1Main8PaneWall(bool check);

public:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void AdjustItemLayout();
    void RelayViewLayout(int nViewCount);
    // The channels last asked from the session (for tests and the log).
    std::list<int> LastRequestedChannels() const { return m_lastChannels; }

protected:
    // For a panel that is this panel with more beside the video: nothing is built until the derived
    // panel's constructor calls Initialize() and applyPermition(), so that the hooks below reach it.
    struct DeferInitialize
    {
    };
    PlaybackPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                  int tabIndex, DeferInitialize);

    // The hooks of Initialize() and of the size handling, each called where it says.
    // The control bar row's top margin.
    virtual int controlBarTopMargin() const;
    // After the display host is made, before the control bar.
    virtual bool CreateSidePanes() { return true; }
    // Right after the control bar is made, before its three groups are filled.
    virtual void shapeControlBarRows(QHBoxLayout *, QHBoxLayout *, QHBoxLayout *) { }
    // Before the splitter is made: its upper pane, whose minimum height the panel's height sets.
    virtual QWidget *videoPane();
    // At the end of Initialize().
    virtual void connectPanelSignals() { }
    // After the control area changed its height: the splitter's sizes again.
    virtual void restoreSplit() { slotSplitterMoved(0, 0); }
    // Every 30 ms while a fisheye PTZ drag lasts.
    virtual void sendFisheyeControl();
    // Whether a second-user login is kept for the control manager's later requests too.
    virtual bool keepsSecondUserLoginInManager() const { return true; }

    void returnedOnScreen() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool CreateMonitor();
    bool CreateMenuButtons();
    bool createLeftGroup(QHBoxLayout *row);
    bool createRightGroup(QHBoxLayout *row);
    bool createCentreGroup(QHBoxLayout *row);
    QOrviaButton *makeButton(int index, unsigned int image, int kind, QSize size, const char *tooltip);
    void setButtonImage(int index, unsigned int image);
    void InitContextMenu();
    void initPlaybackStepMenu();
    void setPalyBackStepLabelText();
    void stepMenuProc(bool forward);
    void toggleSpeaker();
    void snapshotArea();
    bool IsCurrentDisplay();
    bool HasRight(quint64 bit, bool *hasUser = nullptr);
    void bindTile(int tile, const TySpDeviceInfo &device);
    void clearTile(int tile);
    void chooseLayout(const QSharedPointer<CXDIManage> &session, const TySpDeviceInfo &owner);
    void applyLayoutItem(const CLayoutItem &item);
    void fisheyeMode(int mode, bool check);
    void SetDevice(QDropEvent *event, QObject *source, int nChannel);
    QSharedPointer<CXDIManage> newSessionFor(const TySpDeviceInfo &owner);
    static bool recursiveFindGroupFromDevice(const QList<TySpDeviceGroupInfo> &groups, TySpDeviceInfo &device);

protected:
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    ZUDPlayBackCtrlManager *m_pPBCtrlManager = nullptr; // owned
    QSignalMapper *m_pButtonMapper = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    QHBoxLayout *m_pToolBarLayout = nullptr;
    UI::PixmapWidget *m_pToolBar = nullptr;
    UI::PixmapWidget *m_pDisplayHost = nullptr;
    UI::PixmapWidget *m_pCtrlArea = nullptr;
    PlayBackCtrlWidget *m_pPBCtrlWidget = nullptr;
    QOrviaButton *m_pMenuButtons[MenuButtonCount] = {};
    QOrviaCheckBox *m_pDstCheckBox = nullptr;
    QOrviaPageNavi *m_pPageNavi = nullptr;
    QPxMenu *m_pStepMenu = nullptr;
    QActionGroup *m_pStepActionGroup = nullptr;
    QHBoxLayout *m_pStepBarLayout = nullptr;
    UI::PixmapWidget *m_pStepBar = nullptr;
    UI::QPxLabel *m_pStepLabel = nullptr;
    unsigned int m_nPlaybackStep = 0;
    ZUDCustomSlider *m_pSpeedSlider = nullptr;
    bool m_bIgnoreSliderChange = false;
    QLabel *m_pSpeedLabel = nullptr;
    QSplitter *m_pSplitter = nullptr;
    QPxMenu *m_pContextMenu = nullptr;
    QAction *m_pActAudio = nullptr;
    QAction *m_pActSnapShot = nullptr;
    QAction *m_pActRotation = nullptr;
    QAction *m_pActDigitalZoom = nullptr;
    QAction *m_pActDisconnect = nullptr;
    QAction *m_pActCloseFullscreen = nullptr;
    QPxMenu *m_pDZoomMenu = nullptr;
    QAction *m_pActDZoomExit = nullptr;
    QPxMenu *m_pRotMenu = nullptr;
    QAction *m_pActRotClock0 = nullptr;
    QAction *m_pActRotClock90 = nullptr;
    QAction *m_pActRotClock180 = nullptr;
    QAction *m_pActRotCounterClock90 = nullptr;
    QAction *m_pActRotCounterClock180 = nullptr;
    QAction *m_pActRotExit = nullptr;
    QAction *m_pActFisheye[14] = {};
    QTimer m_FisheyeCtrlTimer;
    int m_nFisheyePtzTile = -1;
    int m_nFisheyePtzView = -1;
    QPointF m_ptFisheyePtz;
    bool m_bFisheyePtzAbsolute = false; // of the last move
    unsigned int m_nButtonSpacing = 0;
    bool m_bFullScreen = false;
    bool m_bDestroying = false;
    UI::QMicSpeakerDialog *m_pSpeakerDialog = nullptr;
    unsigned int m_nPlayImage = 58;
    unsigned int m_nSoundImage = 11;
    std::list<int> m_lastChannels;
};

} // namespace REZEZIVED2
