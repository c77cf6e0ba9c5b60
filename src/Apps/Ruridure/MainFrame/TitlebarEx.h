#pragma once

#include "Widgets/PxFramelessHelper.h"
#include "Widgets/Titlebar.h"

#include <QPoint>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class VxContainer;

namespace UI {
class QProgramLogin;
}

namespace REZEZIVED2 {

// The title bar of the main window, of detached main panels and of the about dialog: the skinned
// title bar with the system menu (login, lock, setup, preferences, about, exit), the credential
// check that guards a logout, and dragging that reports docking places.
class TitlebarEx : public UI::Titlebar
{
    Q_OBJECT

public:
    enum Option : unsigned int { SysMenu = 1, TitleText = 4, FlipButton = 8, CloseOnly = 0x20, NoMinimise = 0x40 };

    TitlebarEx(QWidget *parent, VxContainer *container, unsigned int flags);
    ~TitlebarEx() override;

    void initSysMenuAction();
    void setTitle(const QString &text) { setTitleName(text); }
    QString title() const { return titleName(); }
    double pressPercentX() const { return m_dPressXPercent; }
    double pressPercentY() const { return m_dPressYPercent; }
    // The menu entries the last filling showed, in order ("" for a separator).
    QStringList lastMenuTexts() const { return m_lastMenuTexts; }
    // Fills the system menu from the login state as an opening does, without running it.
    void fillSysMenu();
    QMenu *sysMenu() const { return m_pSysMenu; }
    UI::QProgramLogin *logoutDialog() const { return m_pLogoutDlg; }

signals:
    void customDropEvent();
    void dockEvent(bool bEnable);
    void aboutDlg();
    void lockScreen();
    void setupDlg();
    void signalProgramLogin();
    void signalPreference();

public slots:
    void slotDisplayMenu();

private slots:
    void slotActProgramLogin();
    void slotActProgramLock();
    void slotActZUDSetup();
    void slotActPreference();
    void slotActAbout();
    void slotActExit();
    void sltLogoutCheckIDPW(QString sId, QString sPW);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint m_ptPressLocal;
    bool m_bDockState = false;
    QMenu *m_pSysMenu = nullptr;
    QAction *m_pActLogin = nullptr;
    QAction *m_pActLock = nullptr;
    QAction *m_pActSetup = nullptr;
    QAction *m_pActPreference = nullptr;
    QAction *m_pActAbout = nullptr;
    QAction *m_pActExit = nullptr;
    UI::QProgramLogin *m_pLogoutDlg = nullptr;
    PxCursorPosCalculator m_cursorCalc;
    QStringList m_lastMenuTexts;
};

} // namespace REZEZIVED2
