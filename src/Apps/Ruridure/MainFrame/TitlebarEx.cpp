/*
 * Builds the system menu, asks for credentials before a logout and turns mouse drags into move and
 * docking signals. The menu's actions are created once by the constructor; each opening relabels
 * them from the login and lock state and puts the permitted ones back into the menu. Lock, setup,
 * preference and about just emit a signal, so their work is done by whoever is connected. A drag
 * runs through press, move and release, which share the last pointer position, the pressed-inside
 * flag and the docking flag.
 */
#include "TitlebarEx.h"

#include "Config/GlobalConfig.h"
#include "MainPanel.h"
#include "MainWindowLink.h"
#include "ProgramLogin.h"
#include "Container/VxContainer.h"
#include "Widgets/OrviaButton.h"
#include "skin/SkinEntry.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>

namespace REZEZIVED2 {

TitlebarEx::TitlebarEx(QWidget *parent, VxContainer *container, unsigned int flags)
    : UI::Titlebar(parent, container, flags)
{
    setObjectName(QStringLiteral("TitlebarEx"));
    // Has to run before the menu can open, because fillSysMenu() uses the actions without a null
    // check.
    initSysMenuAction();
    connect(this, &TitlebarEx::clickedSysMenuButton, this, &TitlebarEx::slotDisplayMenu);
    if (m_pSkin) {
        if (GUI_SKIN::LineInfos *line = m_pSkin->get_skin_line_info(2)) {
            setBorderWidth(line->width);
            setBorderColor(line->color);
        }
    }
    setContentsMargins(1, 1, 1, 0);
}

TitlebarEx::~TitlebarEx()
{
    // Deleting the dialog here also takes it off this widget's child list, so Qt does not delete
    // it again; a null pointer is harmless.
    delete m_pLogoutDlg;
}

void TitlebarEx::initSysMenuAction()
{
    // The action is taken by reference so that the member itself is set. The null test makes a
    // repeated call harmless: no second action and no doubled connection.
    auto make = [this](QAction *&action, const QString &text, void (TitlebarEx::*slot)()) {
        if (action)
            return;
        action = new QAction(text, this);
        connect(action, &QAction::triggered, this, slot);
    };
    make(m_pActLogin, tr("Login"), &TitlebarEx::slotActProgramLogin);
    make(m_pActLock, tr("Lock"), &TitlebarEx::slotActProgramLock);
    make(m_pActSetup, tr("Setup"), &TitlebarEx::slotActZUDSetup);
    make(m_pActPreference, tr("Preference"), &TitlebarEx::slotActPreference);
    make(m_pActAbout, tr("About"), &TitlebarEx::slotActAbout);
    make(m_pActExit, tr("Exit"), &TitlebarEx::slotActExit);
}

void TitlebarEx::fillSysMenu()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo user = config->GetUserByID(config->Get_LoginUser());
    m_pActLogin->setText(config->IsLogined() ? tr("Logout") : tr("Login"));
    m_pActLock->setText(config->IsProgramLocked() ? tr("UnLock") : tr("Lock"));
    if (!m_pSysMenu)
        m_pSysMenu = new QMenu(this);
    // clear() deletes the separators, which the menu owns, but not the six actions, whose parent
    // is the title bar; that is why they can be added again.
    m_pSysMenu->clear();
    m_pSysMenu->addAction(m_pActLogin);
    m_pSysMenu->addAction(m_pActLock);
    // While the program is locked the menu ends after the login and lock entries, so neither setup
    // nor exit can be reached from it.
    if (!config->IsProgramLocked()) {
        m_pSysMenu->addSeparator();
        // Levels 999 and 0 get Setup and Preference; a level of 5, or no user found, gets just
        // About and Exit here.
        if (user && (user->permission_level == 999 || user->permission_level == 0)) {
            m_pSysMenu->addAction(m_pActSetup);
            m_pSysMenu->addAction(m_pActPreference);
        }
        m_pSysMenu->addAction(m_pActAbout);
        m_pSysMenu->addSeparator();
        m_pSysMenu->addAction(m_pActExit);
    }
    // An unlocked menu for level 0 gives eight texts, the third and seventh empty for the
    // separators.
    m_lastMenuTexts.clear();
    for (QAction *action : m_pSysMenu->actions())
        m_lastMenuTexts << (action->isSeparator() ? QString() : action->text());
}

void TitlebarEx::slotDisplayMenu()
{
    QOrviaButton *button = sysMenuButton();
    if (!button)
        return;
    fillSysMenu();
    m_pSysMenu->setMinimumWidth(185);
    m_pSysMenu->setWindowTitle(QStringLiteral("System Menu"));
    // exec() returns when the menu has closed, so the button's pressed look is reset only
    // afterwards.
    m_pSysMenu->exec(mapToGlobal(QPoint(button->x(), button->height())));
    button->clearFocus();
    button->DeSelect();
}

void TitlebarEx::slotActProgramLogin()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (!config->IsLogined()) {
        // Nobody to log out: the main panel opens the login dialog.
        emit signalProgramLogin();
        return;
    }
    if (!m_pLogoutDlg)
        m_pLogoutDlg = new UI::QProgramLogin(this);
    m_pLogoutDlg->setLogoutMode(true);
    m_pLogoutDlg->setWindowTitle(tr("Logout"));
    // With this setting at 1 the logout is tied to the current user: the ID is filled in
    // beforehand and its field disabled.
    if (config->m_PreferenceData.auto_lockLogout_security_level == 1) {
        m_pLogoutDlg->setPreInputID(config->Get_LoginUser());
        m_pLogoutDlg->setEnableID(false);
    }
    // With delete-on-close set, the dialog would already be destroyed when exec() returns, and the
    // delete below would touch freed memory.
    m_pLogoutDlg->setAttribute(Qt::WA_DeleteOnClose, false);
    m_pLogoutDlg->setFocus();
    // The check runs inside the dialog's own signal, while exec() is still waiting. Each dialog
    // serves one logout, so connections do not pile up.
    connect(m_pLogoutDlg, &UI::QProgramLogin::signalTryLogin, this, &TitlebarEx::sltLogoutCheckIDPW,
            Qt::DirectConnection);
    m_pLogoutDlg->exec();
    // Resetting the pointer makes the next logout build a fresh dialog and keeps the destructor
    // from deleting this one twice.
    delete m_pLogoutDlg;
    m_pLogoutDlg = nullptr;
}

// Closing the dialog on success ends the exec() in slotActProgramLogin(); the signal then sent is
// the same one that requests a login. On failure the dialog stays open with the message, so the
// user can try again.
void TitlebarEx::sltLogoutCheckIDPW(QString sId, QString sPW)
{
    if (QGlobalConfig::GetInstance()->CheckUserPassword(sId, sPW)) {
        if (m_pLogoutDlg)
            m_pLogoutDlg->close();
        emit signalProgramLogin();
        return;
    }
    if (m_pLogoutDlg) {
        m_pLogoutDlg->setErrorMessage(tr("Invalid User ID or Password"));
        m_pLogoutDlg->raise();
    }
}

void TitlebarEx::slotActProgramLock()
{
    emit lockScreen();
}

void TitlebarEx::slotActZUDSetup()
{
    emit setupDlg();
}

void TitlebarEx::slotActPreference()
{
    emit signalPreference();
}

void TitlebarEx::slotActAbout()
{
    emit aboutDlg();
}

void TitlebarEx::slotActExit()
{
    // Clicking the close button sends Exit down the same path as closing the window by hand.
    if (closeButton())
        closeButton()->click();
}

void TitlebarEx::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_ptLastGlobalMouse = event->globalPos();
        m_ptPressLocal = event->pos();
    } else if (event->button() == Qt::RightButton) {
        m_ptLastGlobalMouse = event->globalPos();
    }
    // A press on the left, top or right border belongs to resizing the window, not to a move.
    m_cursorCalc.reset();
    // globalPos() is in screen coordinates, so the rectangle must be too; for a child widget
    // frameGeometry() has a position relative to the parent, hence only its size is used.
    m_cursorCalc.recalculate(event->globalPos(), QRect(mapToGlobal(QPoint(0, 0)), frameGeometry().size()));
    m_bPressedInside = !(m_cursorCalc.mIsOnLeftEdge || m_cursorCalc.mIsOnTopEdge || m_cursorCalc.mIsOnRightEdge);
    // A press at x = 200 on a bar 800 wide gives 25. The width test avoids a division by zero.
    m_dPressXPercent = width() > 0 ? event->pos().x() * 100.0 / width() : 0;
    m_dPressYPercent = height() > 0 ? event->pos().y() * 100.0 / height() : 0;
    m_bDockState = false;
    QWidget::mousePressEvent(event);
}

void TitlebarEx::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressedInside) {
        // The reference point advances with every move, so delta is the step since the last event:
        // x going 100, 104, 110 gives 4, then 6.
        const QPoint delta = event->globalPos() - m_ptLastGlobalMouse;
        m_ptLastGlobalMouse = event->globalPos();
        MainPanel *panel = nullptr;
        // A cloned bar reports for the panel it sits in, other bars for main panel 0. If the cast
        // or the link yields null, docking is skipped but the move is still reported.
        if (isCloned())
            panel = qobject_cast<MainPanel *>(parentWidget());
        else if (IMainWindowLink *window = IMainWindowLink::Get())
            panel = window->GetMainPanel(0);
        if (panel && m_pContainer && !isScreenLock()) {
            const bool dock = m_pContainer->COMMAND(1, 0, reinterpret_cast<long long>(panel)) != 0;
            // dockEvent goes out only when the answer changes, not on every mouse move.
            if (dock != m_bDockState) {
                m_bDockState = dock;
                emit dockEvent(dock);
            }
        }
        if ((event->pos() - m_ptPressLocal).manhattanLength() >= QApplication::startDragDistance())
            emit movePosition(delta);
    }
    QWidget::mouseMoveEvent(event);
}

void TitlebarEx::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressedInside = false;
    // The flag is cleared and docking reported as ended before the drop is announced. With the
    // screen locked nothing is emitted, and the flag waits for the next press to clear it.
    if (m_bDockState && !isScreenLock()) {
        m_bDockState = false;
        emit dockEvent(false);
        emit customDropEvent();
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace REZEZIVED2
