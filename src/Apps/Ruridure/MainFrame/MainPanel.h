#pragma once

#include "MainFrameCallback.h"

#include "Device/DeviceInfo.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;
class QVBoxLayout;
class VxContainer;
#include "Shell/ProgramLogin.h"

namespace REZEZIVED2 {

class DispPanel;
class TabWidget;
class TitlebarEx;

// One top-level window of the main frame: the embedded panel inside the main window (id 0), or
// a floating window around display panels dragged out of it. It carries the operator's session:
// login and logout, the program lock, the locked state of its widgets, and the idle check.
// The side panel and the tab widget's panel factory come with the main frame; this form holds a
// plain tab widget and an empty side panel.
class MainPanel : public QWidget, public MainFrame_callback
{
    Q_OBJECT

public:
    // With floating false the panel builds itself at once (the embedded panel); with true it
    // waits for Initialize(panel).
    MainPanel(unsigned short id, QWidget *parent, VxContainer *container, bool floating);
    ~MainPanel() override;

    bool Initialize(DispPanel *panel);

    quint16 GetID() const { return m_nID; }
    void SetID(quint16 id) { m_nID = id; }
    TabWidget *GetTabWidget() const { return m_pTabWidget; }
    TitlebarEx *GetTitleBar() const { return m_pTitleBar; }

    // False when the cursor is over the tab bar (or, widened, over a floating panel's title bar).
    bool isCursorOnTabWithEmptyArea() const { return isCursorOnTabWithEmptyArea(false); }
    bool isCursorOnTabWithEmptyArea(bool widened) const;
    int getExistPanelCount(int kind) const;
    int getWindowMode() const;
    void setFullScreen(bool on);
    bool isFullScreenMode() const { return m_bFullScreen; }
    void setHiddenTabBar(bool hidden);
    void setTitleName(QString title);
    void adjustScreenLockDialog();
    QWidget *getSidePanelWidget() override { return m_pSidePanel; }
    void callFullScreen(bool on) override;
    void moveWindow(QPoint pt);
    void forEachDisplay(const std::function<void(DispPanel *)> &visit) const;

    // The dialogs while they run (null otherwise).
    UI::QProgramLogin *loginDialog() const { return m_pLoginDlg; }
    UI::QProgramLockLogin *lockDialog() const { return m_pLockDlg; }
    int idleSeconds() const { return m_nIdleTime; }

signals:
    void signalTerminatePannel(quint16 uid);
    void signalScreenLockChange(bool bLock);
    void signalDeviceRename(TySpDeviceInfo spDevice);
    void signalSetupDlg();
    void signalPreferenceDlg();

public slots:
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
    void slotPreference();
    void slotToggleSideVisible();
    void slotParentMove();
    void slotDockEvent(bool bDock);
    void slotDeviceRename(TySpDeviceInfo spDevice);
    void closeWindow();

private:
    void build();
    void closeForbiddenTabs(quint64 authority);

    quint16 m_nID;
    VxContainer *m_pContainer;
    bool m_bFloating;
    bool m_bFullScreen = false;
    QVBoxLayout *m_pLayout = nullptr;
    TitlebarEx *m_pTitleBar = nullptr;
    QWidget *m_pMainWidget = nullptr;
    TabWidget *m_pTabWidget = nullptr;
    QWidget *m_pSidePanel = nullptr;
    QPointer<UI::QProgramLogin> m_pLoginDlg;
    QPointer<UI::QProgramLockLogin> m_pLockDlg;
    QTimer *m_pAutoLockTimer = nullptr;
    QPoint m_ptLastCursor;
    int m_nIdleTime = 0;
    bool m_bTryingAutoLogin = false;
};

} // namespace REZEZIVED2
