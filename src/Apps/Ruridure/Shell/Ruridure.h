#pragma once

#include "Container/VxContainer.h"
#include "ShellDialogs.h"

#include "Container/NotifyDeviceEvent.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "MainFrame/MainWindowLink.h"
#include "Policy/EventPolicyStruct.h"

#include <QAudioDeviceInfo>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMutex>
#include <QReadWriteLock>
#include <QRect>

#include <atomic>
#include <mutex>
#include <thread>

class QDialog;
class QPropertyAnimation;
class CShellServicesAdapter;
class FileDownloader;
class CDeviceEventPostProcessor;
class IEventERecordActions;
class QColorEventNotiMessageBox;
class QuickViewDlg;

namespace REZEZIVED2 {
class DispPanel;
class MainPanel;
class TitlebarEx;
} // namespace REZEZIVED2
namespace UI {
class QSplashDialog;
}

// The program's main window and the owner of the process-wide user-interface state: the main
// panels, the title bar, the window mode, the display limits, and (through CAppServices) the
// worker pool and the multimedia timer. One instance, made by GetInstance(), started once by
// Start(), shut down once by closeWindowEx(). It is the frame's main window (IMainWindowLink) while
// the instance exists.
class Ruridure : public QMainWindow, public VxContainer, public REZEZIVED2::IMainWindowLink
{
    Q_OBJECT

public:
    // How the start-up ended.
    enum class StartResult { NotStarted, Running, NoSkin, ConfigRefused, NoWidgets };

    static Ruridure *GetInstance();
    static bool HasInstance();
    // Deletes the instance under its mutex (the destructor runs the shutdown if it has not run).
    static void DeleteInstance();
    static void registerMetaType();

    explicit Ruridure(QWidget *parent);
    ~Ruridure() override;

    void Start();
    bool Initialize();
    StartResult GetStartResult() const { return m_startResult; }
    // What stopped the start-up, in words for the operator; empty while it runs.
    QString GetStartError() const { return m_strStartError; }

    bool ChangeOemInfos();
    bool createWidgets();
    void setFramelessHelper();
    void animate(double from, double to);

    unsigned int GetDisplayMaxChannel() const { return 64; }
    unsigned int GetLivePanelMaxCount() const override { return 4; }
    unsigned int GetPlaybackPanelMaxCount() const override { return 2; }
    unsigned int GetMapPanelMaxCount() const override { return 5; }
    unsigned int GetDecoderPanelMaxCount() const override { return 1; }
    REZEZIVED2::TitlebarEx *GetTitleBar() const override { return m_pTitleBar; }

    int COMMAND(unsigned int type, unsigned int code, long long param) override;

    REZEZIVED2::MainPanel *AddMainPanel(REZEZIVED2::DispPanel *panel) override;
    void AddAllMainPanel(QList<REZEZIVED2::DispPanel *> *panels);
    short getExistPanelCount(int kind) override;
    QList<REZEZIVED2::MainPanel *> GetMainPanel() override;
    REZEZIVED2::MainPanel *GetMainPanel(int index) override;
    quint16 GetPanelIdCounter() const { return m_nPanelId; }

    void EnableLayoutBtn(bool enable);
    // Custom layout editing (RuridureLayouts.cpp). Installs (or removes) the display panels'
    // layout picker and their link to the main windows; takes the custom-layout buttons off the
    // tab bar of the panel's main panel.
    void InstallLayoutEditing(bool install);
    // The favourite tree's dialogs and the whole-screen capture they store.
    void InstallFavoriteDialogs(bool install);
    // The map tree's dialogs, which sit above the trees.
    void InstallMapDialogs(bool install);
    void ReleaseCustomLayout(REZEZIVED2::DispPanel *panel);
    void EnableMicBtn(bool enable) override;
    void EnableAudioBtn(bool enable) override;
    // Gives the custom-layout buttons to the tab bar of the panel's main panel; every other bar
    // loses them (RuridureTabs.cpp).
    void EnableCustomLayout(REZEZIVED2::DispPanel *panel) override;

    static void ConnectDeviceAll();
    void SetFirstLogin(bool first) override { m_bFirstLogin = first; }
    bool IsFirstLogin() const override { return m_bFirstLogin; }
    void setFullScreen(bool on);
    QRect GetNormalGeometry() const { return m_rcNormal; }
    QRect GetWorkAreaGeometry() const { return m_rcWorkArea; }
    int GetRestorePlacement() const { return m_nRestorePlacement; }

    int ShowQuestionExit();
    // The frame's main-window link (RuridurePanels.cpp).
    QWidget *windowWidget() override { return this; }
    bool AskToExit() override;
    void RequestClose() override;
    void ApplyFavorite(const tagFavoriteStruct &favorite) override;
    void KeepUserScreen(const QString &id) override;
    bool RestoreUserScreen(const QString &id) override;
    void ShowUnlockMsgBox();
    bool IsClosing() const { return m_bClosing; }
    // Waits until the activity log has written what is queued, at most timeoutMs; false when it
    // could not (the writer stopped, or it did not finish in time).
    static bool FlushActivityLog(int timeoutMs);

    // Emergency recording (RuridureERecord.cpp). AddERecord may run on any thread; refusals with
    // `notify` arrive as signalERecordError. SetEnableERecord runs on the GUI thread: called on
    // another, it is queued there.
    bool AddERecord(TySpDeviceInfo device, bool notify);
    Q_INVOKABLE void SetEnableERecord(QString sDeviceKey, bool bEnable);
    // Saves the screen arrangement as the restore favourite; GUI thread.
    static void UpsertRestoreFavorite();
    void thAutoRestore();
    FileDownloader *GetFileDownloader() const { return m_pFileDownloader; }

public slots:
    void DeleteMainPanel(quint16 uid) override;
    int IsCursorOnDockWidgetsArea(REZEZIVED2::MainPanel *panel);
    int setWindowMode(int flag) override;
    int getWindowMode() const override { return m_nWindowMode; }
    void moveWindow(QPoint pt);
    void slotScreenLockChange(bool bLock);
    void slotChangeUserConfig(int nFlag);
    void slotApplyFavorite(const QString sFavoGuid);
    // A device tree renamed a device: every main panel hears it (tile captions follow).
    void slotTreeDeviceRename(TySpDeviceInfo device);
    // A device tree's "QuickView": a window of its own showing the device live.
    void slotTreeQuickView(TySpDeviceInfo device);
    void SetDoingSetupApply(bool bDoing) override;
    void CloseQuickView() override { slotCloseQuickView(); }
    bool IsDoingSetupApply() const override { return m_bSetupApply; }
    void closeWindow();
    bool closeWindowEx();
    // Gives the live event lists their "Live" action (false: takes it back).
    void InstallEventListOpener(bool install);
    void slotERecordError(int nError, QString sDeviceID, QString sMsg);

    // The reactions to the event policies' actions (the device event manager's signals).
    void slotPlaySound(QString sSoundFilePath);
    void slotShowEventPopupWindow(TySpDeviceInfo spDeviceInfo, int nScreenIndex, int nDwellTime);
    void slotShowEventPopupDisconnectMessage(TySpDeviceInfo spDeviceInfo);
    void slotShowEventPopupVideolossMessage(TySpDeviceInfo spDeviceInfo);
    void slotShowEventPopupHddErrorMessage(TySpDeviceInfo spDeviceInfo);
    void slotShowEventPopupTamperErrorMessage(TySpDeviceInfo spDeviceInfo);
    void slotShowEventPopupFlameDetectMessage(TySpDeviceInfo spDeviceInfo);
    void slotEventMessageBox(int result);
    void slotDoPtz(TySpDeviceInfo spDeviceInfo, TySpEventPolicy spEventPolicy);
    void slotDoManualTrigger(TySpDeviceInfo spDeviceInfo, TySpEventPolicy spEventPolicy);
    void slotViewEventChannel(int eClassifcation, NOTIFY_DEVICE_EVENT NotifyEvent);
    void slotCloseQuickView();

public:
    // The notification kinds, in the order of the pop-up tables.
    enum EventNotiKind { NotiNetworkLoss = 1, NotiVideoLoss, NotiHddError, NotiTampering, NotiFlameDetect };
    // The box open for the device and kind, or null.
    QColorEventNotiMessageBox *GetEventNotiBox(int kind, const QString &guid);
    QuickViewDlg *GetQuickView() const { return m_pQuickView; }
    bool IsQuickViewBusy() const { return m_bQuickViewBusy.load(); }
    CDeviceEventPostProcessor *GetEventPostProcessor() const { return m_pEventPostProcessor; }
    // Installs the post-processor on the device event manager and connects its signals to the
    // reactions (start-up); the reverse at shutdown, before the worker stops.
    void connectDeviceEvents();
    void disconnectDeviceEvents();

signals:
    void signalScreenLockChange(bool bLock);
    void signalMoveWindow();
    void signalERecordError(int nError, QString sDeviceID, QString sMsg);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectNewPanel(REZEZIVED2::MainPanel *panel);
    void centreOnAvailable(const QRect &available);
    QRect availableGeometry() const;
    QRect screenAvailable() const;

    QMutex m_panelMutex {QMutex::Recursive}; // guards m_mainPanels and m_nPanelId
    QList<REZEZIVED2::MainPanel *> m_mainPanels;
    REZEZIVED2::TitlebarEx *m_pTitleBar = nullptr;
    QPropertyAnimation *m_pAnimation = nullptr;
    QAudioDeviceInfo m_audioOutput;
    std::atomic_bool m_bQuickViewBusy {false};
    std::atomic_bool m_bSetupApply {false};
    UI::QSplashDialog *m_pSplash = nullptr;
    quint16 m_nPanelId = 0;
    quint8 m_nWindowMode = 0;
    quint8 m_nRestorePlacement = 0;
    bool m_bFirstLogin = true;
    // The screen each user left at his last logout in this run, by login ID (GUI thread only).
    QHash<QString, TySpFavoriteInfo> m_userScreens;
    QRect m_rcNormal;
    QRect m_rcWorkArea;
    bool m_bClosing = false;
    bool m_bAskingUnlock = false; // the unlock question is open (GUI thread)
    StartResult m_startResult = StartResult::NotStarted;
    QString m_strStartError;
    CShellServicesAdapter *m_pShellServices = nullptr;

    // Start-up and shutdown steps of the recording, status and snapshot services
    // (RuridureERecord.cpp).
    void StartStatusPoller();
    void StartRecordServices();
    void StopAutoRestore();
    void StopStatusPoller();
    void StopSnapshots();
    void FinishERecords();
    // What the "Emergency Record" policy action asks of the window (RuridureERecord.cpp).
    static IEventERecordActions *ERecordActions();
    FileDownloader *m_pFileDownloader = nullptr;
    std::thread m_thAutoRestore;
    std::atomic_bool m_bAutoRestoreStop {false};
    // The event pop-ups: the quick view and the five tables of notification boxes (by kind - 1),
    // all used on the GUI thread only.
    struct EventPopupEntry
    {
        bool silenced = false;
        QDateTime closedAt;
        QColorEventNotiMessageBox *box = nullptr;
    };
    static constexpr int kEventNotiKinds = 5;
    void showEventNotification(int kind, const TySpDeviceInfo &device, const QString &text);
    QReadWriteLock m_popupLocks[kEventNotiKinds];
    QMap<QString, EventPopupEntry> m_popupTables[kEventNotiKinds];
    QuickViewDlg *m_pQuickView = nullptr;
    std::mutex m_quickViewMutex;
    CDeviceEventPostProcessor *m_pEventPostProcessor = nullptr;

    static Ruridure *pRuridure;
    static QMutex initRuridureMutex;
};
