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
#include "MainFrame/StreamPanel.h"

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

namespace UI {
class PxConnectableTreeView;
}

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

class DecoderPanel : public QStreamPanel
{
    Q_OBJECT

public:
    // The control-bar commands (the bar's, QStreamPanel::BarButton); 7 and 9 turn pages, 8 is the
    // navigator's place.
    enum Command {
        CmdMicVolume = BarMicVolume,
        CmdAudioVolume = BarAudioVolume,
        CmdSnapshot = BarSnapshot,
        CmdEventSpot = BarEventSpot,
        CmdLayout = BarLayout,
        CmdFullscreen = BarFullscreen,
        CmdDisconnectAll = BarDisconnectAll,
        CmdPrevPage = BarPrevPage,
        CmdPageNavi = BarPageNavi,
        CmdNextPage = BarNextPage,
        CommandCount = BarButtonCount,
    };

    DecoderPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                 int panelKind);
    ~DecoderPanel() override;

    // --- Display panel operations ------------------------------------------------------------
    void ExecuteFavoriteLayout(const tagFavoriteStruct::ViewLayout &layout, bool stopSequence) override;
    void ExecuteFavoriteLayoutSeq(const tagFavoriteStruct &favourite) override;
    void ExecuteHideAction() override;
    void ExecuteShowAction() override;
    bool Initialize() override;
    void applyPermition() override;
    void setFullScreen(bool on) override;
    void CloseStream(int tile) override;
    void processPreChangeMainPanel() override;
    void processPostChangeMainPanel() override;
    void OnUpDatePreference() override;
    // The search reports keep their empty defaults; the panel plays nothing back.
    int GetInstPlayThreadCount() override { return 1; }

    // --- The decoder panel's own virtual operations --------------------------------------------
    // Groups bring nothing to a decoder panel.
    void GroupConnectStream(int &tile, QSharedPointer<_DEVICE_GROUP_INFO> &group) override;
    // Puts one decoder or monitor on `tile`; false when it refuses the tile or the device up front.
    bool DeviceConnectStream(int &tile, QSharedPointer<DEVICE_INFO> &device, bool stopSequence) override;

    void ChangeAllStreamType(XDI_LIVE_STREAM_TYPE type);
    void SetCaptionBgColor(int tile, QColor colour);
    void SetEventState(int tile, int state);

    // Null restores the default (no file list); not owned.
    void SetFileChooser(IDecoderFileChooser *chooser) { m_pFileChooser = chooser; }

    // --- Parts of the panel, for its tests -----------------------------------------------------
    QOrviaButton *GetCommandButton(int id) const { return GetBarButton(id); }
    UI::PixmapWidget *GetControlBar() const { return m_pButtonBar; }
    UI::PixmapWidget *GetMonitor() const { return m_pMonitor; }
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
    QUrl DeviceWebPage(const QSharedPointer<DEVICE_INFO> &device) override;
    // Fills "Layout Setting" for x = channel count - 1.
    void makeLayoutContextMenu(int channels);
    // Whether the panel's own question, assignment dialog or file dialog is open.
    bool IsDialogOpen() const { return m_bDialogOpen; }

public slots:
    void slotNeedConnectDevices(const QList<TySpDeviceGroupInfo> &lstGroupInfo,
                                const QList<TySpDeviceInfo> &lstDeviceInfo, int nChannel) override;
    void slotExchangeChannel(int nFromChannel, int nToChannel) override;
    void slotChangeSelectChannel(int ch) override;
    void slotChangeLoginStatus(bool bLogin) override;
    void slotChangeConfig(int nFlag);
    void slotSeqlayoutTimer();
    void slotSelectLayoutEscPress() override;
    void slotPreferenceChange() override;
    void slotKeyPressChildWidget();
    void slotSelectChannelEvent(int);
    void slotSelectChViewCloseRequested();
    void slotVideoDropOtherPanel(QObject *target, QPoint position, int tile) override;

    // Tile menus and actions
    void slotContextMenu(QMouseEvent *event) override;
    void slotActSnapShot() override;
    void sltActLayoutSetting();
    void sltActAudioOutput();
    void sltActAlarmOutput();
    void sltActLoadFile();

protected:
    void InitContextMenu() override;
    // Every decoder panel made (the volume's and mute's without a main window) and the decoder
    // panels of the main window (who shows a device).
    QList<DispPanel *> VolumePeers() override;
    QList<DispPanel *> StreamPeers() override;

private:
    // The logged-in user's authority; false while nobody is logged in or without a user record.
    bool GetLoginAuthority(quint64 &authority);
    bool HasLoginRight(quint64 bit);
    XDI_LIVE_STREAM_TYPE liveStreamType() const;
    // Lets a tile's stream go: disconnects it when no other tile shows it, else re-sends the
    // channel state; stops the tile's microphone and unbinds the tile.
    void releaseTile(int tile, const QSharedPointer<DEVICE_INFO> &device);
    // A closed tile's device as the configuration knows it (a device deleted meanwhile only resets
    // the tile).
    void releaseTile(int tile, const QString &key) override;
    // Whether a tile other than `tile` of this panel, or a tile of another decoder panel, still
    // shows the device's stream.
    bool otherTargetShows(const QString &key, int tile);
    // Opens the device's stream for the tile and binds it; the stream choice of the layout.
    bool openTileStream(int tile, const QSharedPointer<DEVICE_INFO> &device);
    void assignChannels(int tile, const QList<TySpDeviceInfo> &devices);
    void applyButtonRights();
    void placeDisplayWindowContainer() override;
    // The bar's Snapshot: the wall, for a user with the snapshot right.
    void saveWallSnapshot() override;
    // Only for a tile whose device the configuration knows.
    bool smallMenuAllowed() override;
    // The selected tile's decoder-kind device and its session; false when either is missing.
    bool selectedDecoder(QSharedPointer<DEVICE_INFO> &device, CXDIManage *&session);
    void saveSnapshot(const QImage &image, const QString &name);
    void showWarning(const QString &text);

    QWidget *m_pSelectChView = nullptr; // never made by this panel
    QList<int> *m_pSelectedChannels = nullptr; // never made by this panel

    QPxMenu *m_pLayoutSettingMenu = nullptr;
    QPxMenu *m_pLayoutModeMenus[10] = {};
    QPxMenu *m_pAudioOutputMenu = nullptr;
    QPxMenu *m_pAlarmOutputMenu = nullptr;
    QPxMenu *m_pLoadFileMenu = nullptr;
    QAction *m_pActAudioOutput[64] = {};
    QAction *m_pActAlarmOutput[64] = {};
    QAction *m_pActLoadFile[64] = {};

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
