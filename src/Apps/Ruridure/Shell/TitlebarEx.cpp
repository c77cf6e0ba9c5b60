/*
 * Turns button clicks, menu choices and drags into signals or calls to the parent's slots; the bar
 * never moves or resizes the window itself. The constructor's flags choose the buttons, and
 * clicked(int) carries 0 for restore, 1 for minimise and 2 for maximise. A drag runs from press,
 * which sets the anchor, through moves, which emit steps and ask the container about docking, to
 * release, which may end in a drop. The system menu is refilled from the login and lock state at
 * each opening, and logging out goes through a modal dialog first.
 */
#include "TitlebarEx.h"

#include "ProgramLogin.h"
#include "Ruridure.h"
#include "VxContainer.h"
#include "Config/GlobalConfig.h"
#include "MainFrame/MainPanel.h"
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

namespace {
constexpr int kResizeBorder = 5; // the frameless helper's border width
}

TitlebarEx::TitlebarEx(QWidget *parent, VxContainer *container, unsigned int flags)
    : UI::PixmapWidget(parent, QString())
    , m_pContainer(container)
    , m_nFlags(flags)
{
    setObjectName(QStringLiteral("TitlebarEx"));
    setFixedHeight(42);
    // With no container there is no skin, and the dark background with white text set below stays
    // in use.
    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    QColor background(30, 30, 30);
    QColor text(Qt::white);
    if (skin) {
        if (QColor *color = skin->get_define_color(9))
            background = *color;
        if (QColor *color = skin->get_define_color(15))
            text = *color;
    }
    setColors(background);

    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(1, 1, 1, 0);
    m_pLayout->setSpacing(0);
    // makeButton() appends to m_pLayout, so the layout must exist by now and the order of these
    // blocks is the order from left to right.
    if (flags & SysMenu) {
        m_pBtnSysMenu = makeButton(QStringLiteral("\u2630"), "sysmenu");
        connect(m_pBtnSysMenu, &QPushButton::clicked, this, &TitlebarEx::clickedSysMenuButton);
    }
    if (flags & FlipButton) {
        m_pBtnFlip = makeButton(QStringLiteral("\u25E7"), "flip");
        connect(m_pBtnFlip, &QPushButton::clicked, this, &TitlebarEx::filpMenu);
    }
    m_pTitle = new QLabel(this);
    QPalette palette = m_pTitle->palette();
    palette.setColor(QPalette::WindowText, text);
    m_pTitle->setPalette(palette);
    if (skin && skin->get_font(35))
        m_pTitle->setFont(*skin->get_font(35));
    m_pTitle->setContentsMargins(12, 0, 0, 0);
    m_pTitle->setVisible(flags & TitleText);
    m_pLayout->addWidget(m_pTitle);
    // Pushes the window buttons that follow to the right end.
    m_pLayout->addStretch(1);

    if (!(flags & CloseOnly)) {
        if (!(flags & NoMinimise)) {
            m_pBtnMin = makeButton(QStringLiteral("\u2013"), "minimise");
            connect(m_pBtnMin, &QPushButton::clicked, this, [this] { emit clicked(1); });
        }
        m_pBtnMax = makeButton(QStringLiteral("\u25A1"), "maximise");
        connect(m_pBtnMax, &QPushButton::clicked, this, [this] { emit clicked(2); });
        m_pBtnRestore = makeButton(QStringLiteral("\u2750"), "restore");
        connect(m_pBtnRestore, &QPushButton::clicked, this, [this] { emit clicked(0); });
        // Maximise and restore share one place: only one shows at a time, and setWindowButton()
        // swaps them.
        m_pBtnRestore->hide();
    }
    m_pBtnClose = makeButton(QStringLiteral("\u2715"), "close");
    if (parent) {
        // The parent is known only as a QWidget, so its slot is found by name at run time. Queued,
        // so the click is fully handled before the window starts to close.
        connect(m_pBtnClose, SIGNAL(clicked()), parent, SLOT(closeWindow()), Qt::QueuedConnection);
        // setWindowMode is optional for a parent; looking it up first avoids a failed connect and
        // its warning.
        if (parent->metaObject()->indexOfSlot("setWindowMode(int)") >= 0)
            connect(this, SIGNAL(clicked(int)), parent, SLOT(setWindowMode(int)));
    }

    initSysMenuAction();
    connect(this, &TitlebarEx::clickedSysMenuButton, this, &TitlebarEx::slotDisplayMenu);
    if (skin) {
        if (GUI_SKIN::LineInfos *line = skin->get_skin_line_info(2)) {
            setBorderWidth(line->width);
            setBorderColor(line->color);
        }
    }
    setContentsMargins(1, 1, 1, 0);
}

TitlebarEx::~TitlebarEx()
{
    delete m_pLogoutDlg;
}

QPushButton *TitlebarEx::makeButton(const QString &text, const char *name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(40, 40);
    button->setFlat(true);
    // The buttons can be reached with Tab, but a mouse click does not take the focus from where it
    // was.
    button->setFocusPolicy(Qt::TabFocus);
    m_pLayout->addWidget(button);
    return button;
}

void TitlebarEx::initSysMenuAction()
{
    // An action that already exists is left alone, so a repeated call neither duplicates it nor
    // connects it twice.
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

void TitlebarEx::setTitle(const QString &text)
{
    m_pTitle->setText(text);
}

QString TitlebarEx::title() const
{
    return m_pTitle->text();
}

void TitlebarEx::setWindowButton(int mode)
{
    // A bar made with CloseOnly has neither button.
    if (!m_pBtnMax || !m_pBtnRestore)
        return;
    // Other modes, such as 1 for minimise, leave the pair as it is, so it still fits when the
    // window comes back.
    if (mode == 0) {
        m_pBtnMax->show();
        m_pBtnRestore->hide();
    } else if (mode == 2) {
        m_pBtnMax->hide();
        m_pBtnRestore->show();
    }
}

void TitlebarEx::SetForceFocusSysMenu()
{
    if (m_pBtnSysMenu)
        m_pBtnSysMenu->setFocus(Qt::OtherFocusReason);
}

void TitlebarEx::fillSysMenu()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo user = config->GetUserByID(config->Get_LoginUser());
    m_pActLogin->setText(config->IsLogined() ? tr("Logout") : tr("Login"));
    m_pActLock->setText(config->IsProgramLocked() ? tr("UnLock") : tr("Lock"));
    if (!m_pSysMenu)
        m_pSysMenu = new QMenu(this);
    // The six actions have the bar as parent and survive clear(); the separators belong to the
    // menu and are deleted by it.
    m_pSysMenu->clear();
    m_pSysMenu->addAction(m_pActLogin);
    m_pSysMenu->addAction(m_pActLock);
    // While the program is locked the menu offers only login or logout and unlock.
    if (!config->IsProgramLocked()) {
        m_pSysMenu->addSeparator();
        // Setup and Preference need a user record that was found and has level 999 or 0.
        if (user && (user->permission_level == 999 || user->permission_level == 0)) {
            m_pSysMenu->addAction(m_pActSetup);
            m_pSysMenu->addAction(m_pActPreference);
        }
        m_pSysMenu->addAction(m_pActAbout);
        m_pSysMenu->addSeparator();
        m_pSysMenu->addAction(m_pActExit);
    }
    // Keeps the entries as last shown, with an empty string for each separator.
    m_lastMenuTexts.clear();
    for (QAction *action : m_pSysMenu->actions())
        m_lastMenuTexts << (action->isSeparator() ? QString() : action->text());
}

void TitlebarEx::slotDisplayMenu()
{
    if (!m_pBtnSysMenu)
        return;
    fillSysMenu();
    m_pSysMenu->setMinimumWidth(185);
    m_pSysMenu->setWindowTitle(QStringLiteral("System Menu"));
    // Opens the menu just below its button and blocks until it closes, which is why the focus is
    // cleared only afterwards.
    m_pSysMenu->exec(mapToGlobal(QPoint(m_pBtnSysMenu->x(), m_pBtnSysMenu->height())));
    m_pBtnSysMenu->clearFocus();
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
    // At level 1 the ID is filled in with the logged-in user and cannot be edited; at other levels
    // the field stays open.
    if (config->m_PreferenceData.auto_lockLogout_security_level == 1) {
        m_pLogoutDlg->setPreInputID(config->Get_LoginUser());
        m_pLogoutDlg->setEnableID(false);
    }
    // sltLogoutCheckIDPW() closes the dialog while exec() is still running, so closing must not
    // delete it; that happens after exec() returns.
    m_pLogoutDlg->setAttribute(Qt::WA_DeleteOnClose, false);
    m_pLogoutDlg->setFocus();
    // The dialog is new for each logout, so this connection is made once per dialog. Being direct,
    // the check runs while the dialog is still open.
    connect(m_pLogoutDlg, &UI::QProgramLogin::signalTryLogin, this, &TitlebarEx::sltLogoutCheckIDPW,
            Qt::DirectConnection);
    m_pLogoutDlg->exec();
    delete m_pLogoutDlg;
    // Makes the next logout build a fresh dialog and keeps the destructor from deleting this one
    // again.
    m_pLogoutDlg = nullptr;
}

void TitlebarEx::sltLogoutCheckIDPW(QString sId, QString sPW)
{
    const TySpUserInfo user = QGlobalConfig::GetInstance()->GetUserByID(sId);
    if (user && user->password == sPW) {
        if (m_pLogoutDlg)
            m_pLogoutDlg->close();
        // The same signal asks for a login when nobody is logged in and confirms a logout here. It
        // is emitted before exec() has returned in slotActProgramLogin().
        emit signalProgramLogin();
        return;
    }
    // A failed check leaves the dialog open with the message, so the user can try again.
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
    // Takes the same path as a click on the close button, including the queued call to the
    // parent's closeWindow.
    m_pBtnClose->click();
}

void TitlebarEx::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_ptAnchor = event->globalPos();
        m_ptPressLocal = event->pos();
    } else if (event->button() == Qt::RightButton) {
        m_ptAnchor = event->globalPos();
    }
    const QRect global(mapToGlobal(QPoint(0, 0)), frameGeometry().size());
    const QPoint pos = event->globalPos();
    // A press within 5 pixels of the left, right or top edge does not start a drag. With the bar's
    // left at 100, x = 104 counts as edge and 105 does not. The bottom is not tested.
    const bool onEdge = pos.x() - global.left() < kResizeBorder || global.right() - pos.x() < kResizeBorder
        || pos.y() - global.top() < kResizeBorder;
    m_bMoving = !onEdge;
    // The press point as a share of the bar, for example 200 of 800 pixels is 25; the test avoids
    // dividing by zero.
    m_dPressPercentX = width() > 0 ? event->pos().x() * 100.0 / width() : 0;
    m_dPressPercentY = height() > 0 ? event->pos().y() * 100.0 / height() : 0;
    m_bDockState = false;
    QWidget::mousePressEvent(event);
}

void TitlebarEx::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bMoving) {
        const QPoint delta = event->globalPos() - m_ptAnchor;
        // The anchor follows the cursor, so delta is the step since the last event and not since
        // the press: x going 300, 304, 309 gives 4 and then 5.
        m_ptAnchor = event->globalPos();
        MainPanel *panel = nullptr;
        // A cloned bar asks about the panel it sits in, any other about the program's first main
        // panel. If neither is found, docking is not considered.
        if (m_bCloned)
            panel = qobject_cast<MainPanel *>(parentWidget());
        else if (Ruridure::HasInstance() && !Ruridure::GetInstance()->GetMainPanel().isEmpty())
            panel = Ruridure::GetInstance()->GetMainPanel(0);
        if (panel && m_pContainer) {
            const bool dock = m_pContainer->COMMAND(1, 0, reinterpret_cast<long long>(panel)) != 0;
            // dockEvent is emitted only when the answer changes, not at every mouse move, and not
            // at all while m_bScreenLock is set.
            if (!m_bScreenLock && dock != m_bDockState) {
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
    m_bMoving = false;
    // Letting go over a dock position first withdraws the dock state and then reports the drop;
    // elsewhere the release just ends the drag.
    if (m_bDockState && !m_bScreenLock) {
        m_bDockState = false;
        emit dockEvent(false);
        emit customDropEvent();
    }
    QWidget::mouseReleaseEvent(event);
}

void TitlebarEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Restore being visible means the window is maximised, so a double click asks for 0, and
    // otherwise for 2. A CloseOnly bar does not switch.
    if (m_pBtnRestore && !(m_nFlags & CloseOnly))
        emit clicked(m_pBtnRestore->isVisible() ? 0 : 2);
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace REZEZIVED2
