#pragma once

#include "Widgets/PixmapWidget.h"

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

// The title bar of the main window, of detached main panels and of the about dialog: title text,
// the system-menu and flip buttons, the window buttons, the system menu with login, lock, setup,
// preferences, about and exit, and dragging that reports docking places.
//
// The window-button row and the drag state are kept here until the widget set's skinned title
// bar exists; the option bits are those of that title bar: 1 system-menu button, 4 title text,
// 8 flip button, 0x20 only the close button, 0x40 no minimise button.
class TitlebarEx : public UI::PixmapWidget
{
    Q_OBJECT

public:
    enum Option : unsigned int { SysMenu = 1, TitleText = 4, FlipButton = 8, CloseOnly = 0x20, NoMinimise = 0x40 };

    TitlebarEx(QWidget *parent, VxContainer *container, unsigned int flags);
    ~TitlebarEx() override;

    void initSysMenuAction();
    void setTitle(const QString &text);
    QString title() const;
    // 0 shows the maximise button, 2 the restore button; other values change nothing.
    void setWindowButton(int mode);
    void setScreenLock(bool locked) { m_bScreenLock = locked; }
    bool isScreenLock() const { return m_bScreenLock; }
    bool isCloned() const { return m_bCloned; }
    void setCloned(bool cloned) { m_bCloned = cloned; }
    void SetForceFocusSysMenu();
    QPushButton *closeButton() const { return m_pBtnClose; }
    QPushButton *sysMenuButton() const { return m_pBtnSysMenu; }
    double pressPercentX() const { return m_dPressPercentX; }
    double pressPercentY() const { return m_dPressPercentY; }
    // The menu entries the last opening showed, in order ("" for a separator).
    QStringList lastMenuTexts() const { return m_lastMenuTexts; }
    // Fills the system menu from the login state as the next opening would, without running it.
    void fillSysMenu();

signals:
    void customDropEvent();
    void dockEvent(bool bEnable);
    void aboutDlg();
    void lockScreen();
    void setupDlg();
    void signalProgramLogin();
    void signalPreference();
    void movePosition(QPoint pt);
    void filpMenu();
    void clickedSysMenuButton();
    void clicked(int flag);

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
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPushButton *makeButton(const QString &text, const char *name);

    VxContainer *m_pContainer = nullptr;
    unsigned int m_nFlags = 0;
    QHBoxLayout *m_pLayout = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pBtnSysMenu = nullptr;
    QPushButton *m_pBtnFlip = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QPushButton *m_pBtnMax = nullptr;
    QPushButton *m_pBtnRestore = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    bool m_bScreenLock = false;
    bool m_bCloned = false;

    QPoint m_ptAnchor;
    double m_dPressPercentX = 0;
    double m_dPressPercentY = 0;
    bool m_bMoving = false;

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
    QStringList m_lastMenuTexts;
};

} // namespace REZEZIVED2
