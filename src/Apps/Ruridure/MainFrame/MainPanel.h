#pragma once

#include "MainFrameCallback.h"
#include "SetupHost.h"
#include "SidePanel.h"

#include "Device/DeviceInfo.h"
#include "ProgramLogin.h"
#include "Widgets/PixmapWidget.h"

#include <QList>
#include <QMultiMap>
#include <QMutex>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>

class QEvent;
class QGlobalConfig;
class QHBoxLayout;
class QKeyEvent;
class QResizeEvent;
class QSplitter;
class QTimer;
class QVBoxLayout;
class CXDIManager;
class VxContainer;

namespace GUI_SKIN {
class CSkinEntry;
}

namespace REZEZIVED2 {
class DispPanel;
class MainPanel;
struct SetupStage;
class TabWidget;
class TitlebarEx;
} // namespace REZEZIVED2

namespace REZEZIVED2 {

// Display panels on their way from a tab widget to the main panel that places them (the tab
// widget registers the name).
using DispList = QList<DispPanel *>;

// One top-level frame of display panels: a tab widget beside a side panel in a splitter, under a
// title bar of its own when the frame is a window of its own. Three kinds: the embedded panel
// inside the main window (id 0, no title bar, runs the idle check), detached windows made of tabs
// dragged out of a tab bar (ids 1, 2, ... renumbered by the main window), and the e-map's pop-up
// (id 801), which deletes itself when closed. It carries the operator's session (login, logout,
// program lock, idle check) for the whole program through the embedded panel.
class MainPanel : public UI::PixmapWidget, public MainFrame_callback, public ISetupHost
{
    Q_OBJECT

public:
    // With detached false the panel builds itself at once (the embedded panel); with true it waits
    // for Initialize(panel) or popupInitialize(...).
    MainPanel(unsigned short id, QWidget *parent, VxContainer *container, bool detached);
    ~MainPanel() override;

    // Builds the frame; a detached panel takes `panel` as its first tab. False (nothing built)
    // without a container or skin, or when a part could not be built.
    bool Initialize(DispPanel *panel);
    // Builds the pop-up frame around `panel`: title bar option set 12 with `fullTitleBar`, else 4;
    // it cannot dock. `showSide` false hides the side panel.
    bool popupInitialize(DispPanel *panel, bool fullTitleBar, bool showSide);
    bool isPopupPanel() const { return m_bPopup; }
    bool isDetached() const { return m_bDetached; }

    quint16 GetID() const { return m_nID; }
    void SetID(quint16 id) { m_nID = id; }
    TabWidget *GetTabWidget() const { return m_pTabWidget; }
    TitlebarEx *GetTitleBar() const { return m_pTitleBar; }
    QSplitter *GetSplitter() const { return m_pSplitter; }
    QWidget *GetSideWidget() const { return m_pSideWidget; }
    QWidget *GetDispWidget() const { return m_pDispWidget; }
    // The side panel without creating it (null before the frame is built).
    UI::QPxSidePanel *GetSidePanel() const { return m_pSidePanel; }

    // MainFrame_callback: a detached panel switches its own full screen; the embedded one asks the
    // main window. The side panel is created first when it does not exist yet.
    void callFullScreen(bool on) override;
    UI::QPxSidePanel *getSidePanelWidget() override;

    // 0 normal, 1 minimised, 2 maximised, 3 full screen: the last mode set (the embedded panel
    // answers the main window's).
    int getWindowMode() const;
    // The mode that leaving full screen returns to: 0 or 2.
    int getRestoreMode() const { return m_nRestoreMode; }
    QRect getNormalGeometry() const { return m_rcNormal; }
    QRect getMaximizedGeometry() const { return m_rcMaximized; }
    double getOpacity() const { return m_dOpacity; }
    // Whether the operator has the side panel shown (favourites store and restore it).
    bool isSideVisible() const { return m_bSideVisible; }
    // The splitter sizes after the last move of the handle; empty until then.
    QList<int> getSavedSplitterSizes() const { return m_savedSplitterSizes; }

    // Used by the main window for the embedded panel; hides or shows the title bar and side panel
    // and switches the tab widget's full screen.
    void setFullScreen(bool on);
    bool isFullScreenMode() const { return m_bFullScreen; }
    void setHiddenTabBar(bool hidden);
    // Title bar text and window title; empty gives the branding's application name. Nothing on a
    // panel without a title bar.
    void setTitleName(QString title);

    // The open display panels of a kind in this panel's tab widget.
    int getExistPanelCount(int kind) const;
    // True when the cursor is outside this panel's docking target: its tab bar, or the title bar of
    // a detached panel whose tab bar is hidden. `useTitle` widens a detached panel's target to its
    // title bar.
    bool isCursorOnTabWithEmptyArea() const;
    bool isCursorOnTabWithEmptyArea(bool useTitle) const;

    void adjustScreenLockDialog();
    void forEachDisplay(const std::function<void(DispPanel *)> &visit) const;

    // The dialogs while they run (null otherwise).
    UI::QProgramLogin *loginDialog() const { return m_pLoginDlg; }
    UI::QProgramLockLogin *lockDialog() const { return m_pLockDlg; }
    int idleSeconds() const { return m_nIdleTime; }

    // The shell installs what builds the Setup window (it lives above the frame).
    static void SetSetupWindowFactory(SetupWindowFactory factory);
    QWidget *setupWindow() const { return m_pSetupDlg; }
    QGlobalConfig *setupConfig() const { return m_pSetupConfig; }

    // Brings the live hub, its database, the sessions and the open tiles into line with the copy:
    // every database write in one transaction, the live records, sessions and tiles changed only
    // once it committed. The failures, one line each; empty when all was stored and applied, and
    // when not empty nothing was stored and the live hub is as it was. Each step alone does the
    // same for its records.
    QStringList ReloadConfigData(QGlobalConfig *copy);
    QStringList ReloadDeviceConfigData(QGlobalConfig *copy);
    QStringList ReloadDeviceGroupConfigData(QGlobalConfig *copy);
    // Users after the user groups they belong to; policies after the devices they name.
    QStringList ReloadUserGroupConfigData(QGlobalConfig *copy);
    QStringList ReloadUserConfigData(QGlobalConfig *copy);
    QStringList ReloadEventPolicyConfigData(QGlobalConfig *copy);
    using TileMap = QMultiMap<QString, QPair<DispPanel *, int>>;
    void CloseChannel(TySpDeviceInfo device, TileMap &tiles);
    // Every live and playback tile of every main panel, keyed by the GUID it shows.
    static TileMap LiveTiles();

    bool ApplySetupCopy(QString *pError) override;
    void SetAppliedSetupChanges(unsigned short flags) override { m_nAppliedSetup |= flags; }
    SetupRefusedUsers RefusedSetupUsers() override;

signals:
    // This panel asks to be removed (close button, close event, last tab gone).
    void signalTerminatePannel(quint16 uid);
    void signalScreenLockChange(bool bLock);
    void signalDeviceRename(TySpDeviceInfo spDevice);

public slots:
    // 0 normal, 1 minimise, 2 maximise, 3 full screen, 4 leave full screen (detached panels).
    void setWindowMode(int mode);
    void moveWindow(QPoint delta);
    void slotDockEvent(bool docking);
    void closeWindow();
    // Deletes the panel that sent the signal (the pop-up's end).
    void terminateFromUser(quint16 uid);
    void slotFirstTabName(QString name);
    void slotTabAttachRequested(int index, REZEZIVED2::DispPanel *panel);
    void slotTabAttachAllRequested(REZEZIVED2::DispList panels);
    void slotToggleSideVisible();
    void slotSplitterMoved(int pos, int index);

    void slotProgramLogin();
    void slotAutoLogin();
    void slotProcessTryLogin(const QString &id, const QString &password);
    void slotNewScreenLock();
    void slotProcessTryLockLogin(const QString &id, const QString &password);
    void slotScreenLockChange(bool locked);
    void showScreenLockDialog();
    void slotScreenUnLock();
    void slotAutoLockLogout();
    void slotAboutDlg();
    void slotSetupDlg();
    void slotSetupDlgClose();
    void slotSetupRestartProgram();
    void slotPreference();
    void slotParentMove();
    void slotDeviceRename(TySpDeviceInfo spDevice);
    // The favourite tree's layout runs, on the current display panel.
    void slotExecuteFavoriteLayout(TySpFavoriteInfo favourite);
    void slotExecuteFavoriteLayoutSeq(TySpFavoriteInfo favourite);
    // The Setup copy's imports of configuration rows as SQL text, handed to the configuration
    // database, which runs a text only when every statement of it is a row write of its own
    // tables, with bound values, in one transaction; true when it was committed.
    bool ImportDatabase(QString statement);
    bool ImportEventDatabase(QString statement, QByteArray eventIn, QByteArray eventOut, QByteArray schedule);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The steps of the apply, writing inside the stage's transaction (MainPanelSetup.cpp,
    // MainPanelSetupUsers.cpp) and queueing what the live hub does after the commit.
    using SetupStep = QStringList (MainPanel::*)(QGlobalConfig *, SetupStage &);
    QStringList applyStaged(QGlobalConfig *copy, const QList<SetupStep> &steps);
    QStringList StageDeviceConfigData(QGlobalConfig *copy, SetupStage &stage);
    QStringList StageDeviceGroupConfigData(QGlobalConfig *copy, SetupStage &stage);
    QStringList StageUserGroupConfigData(QGlobalConfig *copy, SetupStage &stage);
    QStringList StageUserConfigData(QGlobalConfig *copy, SetupStage &stage);
    QStringList StageEventPolicyConfigData(QGlobalConfig *copy, SetupStage &stage);
    bool buildFrame(DispPanel *panel, bool popup, bool fullTitleBar);
    bool createTitleBar(unsigned int options, bool canDock);
    bool createTabWidget(DispPanel *panel);
    bool createSidePanel();
    bool setMainWidgetLayout();
    void setSideWidgetLayout();
    void setDispWidgetLayout();
    void placeSplitterWidgets();
    void stopEasyInstall();
    void showFrameParts(bool show);
    void restoreNormalGeometry();
    QRect screenAvailable() const;
    void closeForbiddenTabs(quint64 authority);
    // The logout that a change of users in the Setup window brings (the hub's ChangeConfig(1)):
    // the user's screen kept for his next login, the logout logged, and the login dialog that
    // follows saying why it came. Returns once that dialog is over.
    void logOutForUserChange();
    // The first login of a run (MainPanelFavorites.cpp): the default favourite when the user may
    // use it, else the last session on the operator's word, else the default tabs.
    void openFirstLoginScreen(const QString &id, const QString &restoreXml, bool autoRestore);
    // Live, playback, event, then plate recognition or map, status and log, each by the user's
    // rights and only when none of its kind is open.
    void openDefaultTabs(const QString &id);

    TitlebarEx *m_pTitleBar = nullptr;
    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QWidget *m_pMainWidget = nullptr;
    QWidget *m_pDispWidget = nullptr;
    QWidget *m_pSideWidget = nullptr;
    bool m_bSideVisible = true;
    QVBoxLayout *m_pSideLayout = nullptr;
    QVBoxLayout *m_pDispLayout = nullptr;
    QHBoxLayout *m_pMainWidgetLayout = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    UI::QPxSidePanel *m_pSidePanel = nullptr;
    QPointer<UI::QProgramLogin> m_pLoginDlg;
    QPointer<UI::QProgramLockLogin> m_pLockDlg;
    QSplitter *m_pSplitter = nullptr;
    QList<int> m_savedSplitterSizes;
    // Guards the copy's and the registry's pointers while they are made, read or deleted; never held
    // across processEvents(): the event loop may come back into the setup slots.
    QMutex m_setupMutex;
    // True while an apply or the close runs (GUI thread only): a second apply is refused, a close
    // waits for the apply to end, an open and the idle check wait; the copy stays while it is set.
    bool m_bSetupBusy = false;
    bool m_bSetupClosePending = false;
    // The modal "Please wait." dialog over this panel while the Setup opens or closes (null without a
    // skin).
    QDialog *showSetupWait();
    QGlobalConfig *m_pSetupConfig = nullptr;
    QWidget *m_pSetupDlg = nullptr;
    CXDIManager *m_pSetupRegistry = nullptr;
    unsigned short m_nAppliedSetup = 0;
    // Of the last apply that did not commit: the unique keys of the stored users whose write was
    // refused, and the GUIDs of the copy's new users whose row was (none for an apply refused
    // because another still ran).
    QStringList m_refusedUserKeys;
    QStringList m_refusedNewUsers;
    // Drops the window, the copy and its registry without applying anything more; what the window's
    // Saves applied (ChangeConfig flags), which the caller still owes the log and the live side.
    unsigned short discardSetup();
    // What the Saves and the close applied, however the window went: the activity log's setup
    // entries, then the users' logout (changed users) or the sessions' reconnect, each device's
    // status record and the map tree. Whether it logged the operator out.
    bool takeInSavedSetup(unsigned short saved);
    // The activity log's setup entries alone (the program ends next).
    void logSavedSetup(unsigned short saved);
    // Closes the menus, boxes and dialogs shown over the program or the open Setup window, newest
    // first (a closed box answers nothing, a closed dialog is cancelled); not the Setup window
    // (discardSetup drops it) nor a "Please wait." (its owner ends it), nor what lies below either.
    // Whether any such window was up.
    bool closeModalWindows();
    QRect m_rcNormal;
    QRect m_rcMaximized;
    bool m_bDetached;
    quint16 m_nID;
    quint8 m_nWindowMode = 0;
    quint8 m_nRestoreMode = 0;
    double m_dOpacity = 1.0;
    QTimer *m_pAutoLockTimer = nullptr;
    QPoint m_ptLastCursor;
    int m_nIdleTime = 0;
    bool m_bPopup = false;
    TabWidget *m_pTabWidget = nullptr;
    bool m_bFullScreen = false;
    bool m_bTryingAutoLogin = false;
    // Shown on the next login dialog this panel opens: why the user was logged out.
    QString m_sLoginNotice;
};

} // namespace REZEZIVED2
