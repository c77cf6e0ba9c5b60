#include "MainPanel.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "DispPanel.h"
#include "Shell/AboutDlg.h"
#include "Shell/ProgramLogin.h"
#include "Shell/Ruridure.h"
#include "Shell/ShellLog.h"
#include "Shell/TitlebarEx.h"
#include "TabWidget.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPropertyAnimation>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace REZEZIVED2 {

namespace {

// The authority bit a display panel kind needs; 0 for kinds everybody may see.
quint64 AuthorityForKind(int kind)
{
    if (kind >= -2 && kind <= 3 && kind != -1)
        return 0x0001;
    if (kind >= 4 && kind <= 6)
        return 0x0020;
    if (kind == 7)
        return 0x0080;
    if (kind == 8)
        return 0x0100;
    if (kind >= 9 && kind <= 14)
        return 0x0400;
    if (kind == 16 || kind == 17)
        return 0x1000;
    return 0;
}

Database::QActiveLogDatabase *Log()
{
    return Database::QActiveLogDatabase::GetInstance();
}

} // namespace

MainPanel::MainPanel(unsigned short id, QWidget *parent, VxContainer *container, bool floating)
    : QWidget(parent)
    , m_nID(id)
    , m_pContainer(container)
    , m_bFloating(floating)
{
    setObjectName(QStringLiteral("MainPanel"));
    connect(this, &MainPanel::signalDeviceRename, this, &MainPanel::slotDeviceRename);
    if (!floating)
        build();
}

MainPanel::~MainPanel()
{
    delete m_pLoginDlg.data();
    delete m_pLockDlg.data();
}

void MainPanel::build()
{
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    if (m_bFloating) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_pTitleBar = new TitlebarEx(this, m_pContainer, TitlebarEx::TitleText | TitlebarEx::FlipButton);
        m_pTitleBar->setCloned(true);
        connect(m_pTitleBar, &TitlebarEx::movePosition, this, &MainPanel::moveWindow);
        connect(m_pTitleBar, &TitlebarEx::dockEvent, this, &MainPanel::slotDockEvent);
        connect(m_pTitleBar, &TitlebarEx::filpMenu, this, &MainPanel::slotToggleSideVisible);
        m_pLayout->addWidget(m_pTitleBar);
    }
    m_pMainWidget = new QWidget(this);
    auto *row = new QHBoxLayout(m_pMainWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pSidePanel = new QWidget(m_pMainWidget);
    m_pSidePanel->setObjectName(QStringLiteral("SidePanel"));
    m_pSidePanel->setFixedWidth(260);
    m_pTabWidget = new TabWidget(m_pMainWidget, m_pContainer, this, m_bFloating ? 0 : TabWidget::MainFlag);
    m_pTabWidget->setParentWindow(this);
    row->addWidget(m_pSidePanel);
    row->addWidget(m_pTabWidget, 1);
    m_pLayout->addWidget(m_pMainWidget, 1);
    if (m_pTitleBar)
        connect(m_pTitleBar, &TitlebarEx::customDropEvent, m_pTabWidget, &TabWidget::slotTabDetachAllRequested,
                Qt::QueuedConnection);

    if (!m_bFloating) {
        m_pAutoLockTimer = new QTimer(this);
        m_pAutoLockTimer->setInterval(5000);
        connect(m_pAutoLockTimer, &QTimer::timeout, this, &MainPanel::slotAutoLockLogout);
        m_pAutoLockTimer->start();
    }
}

bool MainPanel::Initialize(DispPanel *panel)
{
    if (!m_pTabWidget)
        build();
    if (panel)
        m_pTabWidget->AttachDisplay(panel);
    setTitleName(QString());
    return true;
}

bool MainPanel::isCursorOnTabWithEmptyArea(bool widened) const
{
    const QPoint cursor = QCursor::pos();
    if (widened && m_bFloating && m_pTitleBar) {
        const QRect title(m_pTitleBar->mapToGlobal(QPoint(0, 0)), m_pTitleBar->size());
        return !title.contains(cursor);
    }
    if (!m_pTabWidget)
        return true;
    QTabBar *bar = m_pTabWidget->tabBar();
    const QRect area(bar->mapToGlobal(QPoint(0, 0)), QSize(m_pTabWidget->width(), bar->height()));
    return !(bar->isVisible() && area.contains(cursor));
}

int MainPanel::getExistPanelCount(int kind) const
{
    int count = 0;
    forEachDisplay([&count, kind](DispPanel *panel) {
        if (panel->GetPrimaryClassification() == kind)
            ++count;
    });
    return count;
}

int MainPanel::getWindowMode() const
{
    if (!m_bFloating)
        return Ruridure::GetInstance()->getWindowMode();
    if (isMinimized())
        return 1;
    return isFullScreen() ? 3 : 0;
}

void MainPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    if (m_pSidePanel)
        m_pSidePanel->setVisible(!on);
}

void MainPanel::callFullScreen(bool on)
{
    if (!m_bFloating) {
        Ruridure::GetInstance()->COMMAND(3, 0, on ? 1 : 0);
        return;
    }
    setFullScreen(on);
    if (on)
        showFullScreen();
    else
        showNormal();
}

void MainPanel::setHiddenTabBar(bool hidden)
{
    if (m_pTabWidget)
        m_pTabWidget->tabBar()->setHidden(hidden);
}

void MainPanel::setTitleName(QString title)
{
    if (title.isEmpty())
        title = QGlobalConfig::GetInstance()->GetLogoInfo()->app_name;
    setWindowTitle(title);
    if (m_pTitleBar)
        m_pTitleBar->setTitle(title);
}

void MainPanel::adjustScreenLockDialog()
{
    if (!m_pLockDlg)
        return;
    QWidget *window = this->window();
    const QRect frame = window->frameGeometry();
    m_pLockDlg->move(frame.center() - QPoint(m_pLockDlg->width() / 2, m_pLockDlg->height() / 2));
}

void MainPanel::moveWindow(QPoint pt)
{
    move(pos() + pt);
}

void MainPanel::forEachDisplay(const std::function<void(DispPanel *)> &visit) const
{
    if (!m_pTabWidget)
        return;
    for (int i = 0; i < m_pTabWidget->count(); ++i) {
        if (DispPanel *panel = m_pTabWidget->Display(i))
            visit(panel);
    }
}

void MainPanel::slotProgramLogin()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (config->IsLogined()) {
        if (config->IsProgramLocked()) {
            config->SetProgramLock(false);
            emit signalScreenLockChange(false);
        }
        const QString id = config->Get_LoginUser();
        config->Set_LoginUser(QString(), true);
        Log()->addSystemLog(SYSTEM_LOG_LOGOUT, id);
        Log()->addUserLog(USER_LOG_LOGOUT, id, QString(), QString());
    }
    if (m_pLoginDlg)
        return; // the dialog is up already: this call came from inside its run
    m_pLoginDlg = new UI::QProgramLogin(this);
    m_pLoginDlg->setWindowFlags(m_pLoginDlg->windowFlags() | Qt::Window);
    m_pLoginDlg->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(m_pLoginDlg.data(), &UI::QProgramLogin::signalTryLogin, this, &MainPanel::slotProcessTryLogin,
            Qt::DirectConnection);
    m_pLoginDlg->setFocus();
    auto *fade = new QPropertyAnimation(m_pLoginDlg.data(), "windowOpacity", m_pLoginDlg.data());
    fade->setDuration(2500);
    fade->setStartValue(0.01);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_pLoginDlg->exec();
    delete m_pLoginDlg.data();
}

void MainPanel::slotAutoLogin()
{
    const _PREFERENCE_DATA &preference = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_bTryingAutoLogin = true;
    slotProcessTryLogin(preference.auto_login_value1, preference.auto_login_value2);
    m_bTryingAutoLogin = false;
    // Stored values that no longer match a user would leave nobody logged in and no dialog to
    // log in with: offer the login dialog instead.
    if (!QGlobalConfig::GetInstance()->IsLogined())
        QMetaObject::invokeMethod(this, "slotProgramLogin", Qt::QueuedConnection);
}

void MainPanel::slotProcessTryLogin(const QString &id, const QString &password)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo user = config->GetUserByID(id);
    if (!user || user->password != password) {
        if (m_pLoginDlg) {
            m_pLoginDlg->setErrorMessage(tr("Invalid User ID or Password"));
            m_pLoginDlg->raise();
        }
        Log()->addSystemLog(SYSTEM_LOG_LOGIN_FAILED, id);
        Log()->addUserLog(USER_LOG_LOGIN_FAILED, id, QString(), QString());
        return;
    }
    if (config->m_PreferenceData.auto_login) {
        _PREFERENCE_DATA preference = config->m_PreferenceData;
        preference.auto_login_value1 = id;
        preference.auto_login_value2 = password;
        config->m_PreferenceData = preference;
        config->SetPreferenceData(preference);
    }
    config->Set_LoginUser(id, true);
    if (m_pLoginDlg) {
        m_pLoginDlg->close();
        m_pLoginDlg->deleteLater();
        m_pLoginDlg = nullptr;
    }
    // The first login's favourite, restore and default tabs need the panel factory, which this
    // build does not have yet.
    Ruridure::GetInstance()->SetFirstLogin(false);
    closeForbiddenTabs(QGlobalConfig::EffectiveAuthority(user->authority));
    Log()->addSystemLog(SYSTEM_LOG_LOGIN, id);
    Log()->addUserLog(USER_LOG_LOGIN, id, QString(), QString());
}

void MainPanel::closeForbiddenTabs(quint64 authority)
{
    if (!m_pTabWidget || (authority & QGlobalConfig::kAllRights) == QGlobalConfig::kAllRights)
        return;
    for (int i = m_pTabWidget->count() - 1; i >= 0; --i) {
        DispPanel *panel = m_pTabWidget->Display(i);
        const quint64 needed = panel ? AuthorityForKind(panel->GetPrimaryClassification()) : 0;
        if (needed && !(authority & needed))
            emit m_pTabWidget->tabCloseRequested(i);
    }
}

void MainPanel::slotNewScreenLock()
{
    if (m_pLockDlg)
        return;
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    m_pLockDlg = new UI::QProgramLockLogin(nullptr);
    m_pLockDlg->setWindowFlags(m_pLockDlg->windowFlags() | Qt::WindowStaysOnTopHint);
    m_pLockDlg->setAttribute(Qt::WA_DeleteOnClose, false);
    if (config->IsProgramLocked()) {
        m_pLockDlg->setTitleText(tr("Program UnLock"));
        if (config->m_PreferenceData.auto_lockLogout_security_level == 1) {
            m_pLockDlg->setPreInputID(config->Get_LoginUser());
            m_pLockDlg->setEnableID(false);
        }
    } else {
        m_pLockDlg->setTitleText(tr("Program Lock"));
    }
    connect(m_pLockDlg.data(), &UI::QProgramLockLogin::signalTryLogin, this, &MainPanel::slotProcessTryLockLogin,
            Qt::QueuedConnection);
    m_pLockDlg->setFocus();
    m_pLockDlg->exec();
    delete m_pLockDlg.data();
    TitlebarEx *title = Ruridure::GetInstance()->GetTitleBar();
    if (title && title->isScreenLock())
        title->SetForceFocusSysMenu();
}

void MainPanel::slotProcessTryLockLogin(const QString &id, const QString &password)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo current = config->GetUserByID(config->Get_LoginUser());
    const TySpUserInfo user = config->GetUserByID(id);
    if (config->IsLogined() && current && user && user == current && user->password == password) {
        const bool wasLocked = config->IsProgramLocked();
        config->SetProgramLock(!wasLocked);
        emit signalScreenLockChange(!wasLocked);
        if (m_pLockDlg) {
            m_pLockDlg->close();
            m_pLockDlg->deleteLater();
            m_pLockDlg = nullptr;
        }
        Log()->addSystemLog(wasLocked ? SYSTEM_LOG_UNLOCK : SYSTEM_LOG_LOCK, id);
        return;
    }
    if (m_pLockDlg) {
        m_pLockDlg->setErrorMessage(tr("Invalid User ID or Password"));
        m_pLockDlg->raise();
    }
    Log()->addSystemLog(SYSTEM_LOG_LOCK_FAILED, id);
}

void MainPanel::slotScreenLockChange(bool locked)
{
    if (locked)
        showScreenLockDialog();
    else
        slotScreenUnLock();
}

void MainPanel::showScreenLockDialog()
{
    if (m_pTitleBar)
        m_pTitleBar->setScreenLock(true);
    if (m_nID == 0)
        setEnabled(false);
    else if (m_pMainWidget)
        m_pMainWidget->setEnabled(false);
    forEachDisplay([](DispPanel *panel) { panel->SetLock(true); });
}

void MainPanel::slotScreenUnLock()
{
    if (m_pTitleBar)
        m_pTitleBar->setScreenLock(false);
    if (m_nID == 0)
        setEnabled(true);
    else if (m_pMainWidget)
        m_pMainWidget->setEnabled(true);
    forEachDisplay([](DispPanel *panel) { panel->SetLock(false); });
}

void MainPanel::slotAutoLockLogout()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const _PREFERENCE_DATA &preference = config->m_PreferenceData;
    if (!preference.auto_lockLogout_enable)
        return;
    const QPoint cursor = QCursor::pos();
    if (cursor == m_ptLastCursor)
        m_nIdleTime += 5;
    else
        m_nIdleTime = 0;
    m_ptLastCursor = cursor;
    if (!config->IsLogined() || m_nIdleTime < preference.auto_lockLogout_time * 60)
        return;
    m_nIdleTime = 0;
    if (preference.auto_lockLogout == 1) {
        qCDebug(lcShell) << "Auto Logout";
        slotProgramLogin();
        return;
    }
    qCDebug(lcShell) << "Auto Lock";
    if (!config->IsProgramLocked()) {
        config->SetProgramLock(true);
        emit signalScreenLockChange(true);
    }
}

void MainPanel::slotAboutDlg()
{
    AboutDlg dialog(nullptr, Qt::WindowFlags(), m_pContainer, QString());
    dialog.m_sVersion = QStringLiteral("2.0.1.37");
    dialog.m_sPlatform = QStringLiteral("x64");
    dialog.m_sDate = QStringLiteral("2019.05.02");
    dialog.m_sIconPath = QGlobalConfig::GetInstance()->GetLogoInfo()->exec_icon;
    dialog.initialize();
    dialog.exec();
}

void MainPanel::slotSetupDlg()
{
    emit signalSetupDlg();
}

void MainPanel::slotPreference()
{
    emit signalPreferenceDlg();
}

void MainPanel::slotToggleSideVisible()
{
    if (m_pSidePanel)
        m_pSidePanel->setVisible(!m_pSidePanel->isVisible());
}

void MainPanel::slotParentMove()
{
    adjustScreenLockDialog();
}

void MainPanel::slotDockEvent(bool) { }

void MainPanel::slotDeviceRename(TySpDeviceInfo) { }

void MainPanel::closeWindow()
{
    emit signalTerminatePannel(m_nID);
}

} // namespace REZEZIVED2
