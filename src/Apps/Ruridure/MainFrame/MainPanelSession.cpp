// The operator's session as the main panel carries it: login and logout, the program lock and the
// idle check.
#include "MainPanel.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "DispPanel.h"
#include "MainFrameLog.h"
#include "MainWindowLink.h"
#include "ProgramLogin.h"
#include "TabWidget.h"
#include "TitlebarEx.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/WaitGuards.h"

#include <QApplication>
#include <QCursor>
#include <QMetaObject>
#include <QPropertyAnimation>
#include <QTimer>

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

bool MainPanel::closeModalWindows()
{
    bool open = false;
    // Bounded: a window that refuses to close is tried again at the next call.
    for (int i = 0; i < 16; ++i) {
        QWidget *window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        // The Setup window runs no loop of its own: it goes with its copy (discardSetup).
        if (!window || window == m_pSetupDlg)
            break;
        open = true;
        // A "Please wait." belongs to work running below this call, which ends and deletes it.
        if (qobject_cast<QLoaddingDlg *>(window) || !window->close())
            break;
    }
    return open;
}

void MainPanel::slotProgramLogin()
{
    stopEasyInstall();
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (config->IsLogined()) {
        if (config->IsProgramLocked()) {
            config->SetProgramLock(false);
            emit signalScreenLockChange(false);
        }
        const QString id = config->Get_LoginUser();
        // The logout empties every tile: what the user leaves is kept first.
        if (IMainWindowLink *window = IMainWindowLink::Get())
            window->KeepUserScreen(id);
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
    if (!m_sLoginNotice.isEmpty()) {
        m_pLoginDlg->setNotice(m_sLoginNotice);
        m_sLoginNotice.clear();
    }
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
    if (!config->CheckUserPassword(id, password)) {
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
        config->StorePreferenceData(preference);
        config->SetPreferenceData(preference);
    }
    const QString restoreXml = config->GetInformations(QStringLiteral("RESTORE_FAVORITE"));
    const bool autoRestore = config->m_PreferenceData.auto_restore_enable;
    config->Set_LoginUser(id, true);
    config->SetLoginPassword(password);
    if (m_pLoginDlg) {
        m_pLoginDlg->close();
        m_pLoginDlg->deleteLater();
        m_pLoginDlg = nullptr;
    }
    // The main window keeps whether this run has had its first login; without one every login is
    // the first.
    IMainWindowLink *window = IMainWindowLink::Get();
    if (!window || window->IsFirstLogin())
        openFirstLoginScreen(id, restoreXml, autoRestore);
    else
        window->RestoreUserScreen(id); // the screen he left at his last logout, when he had one
    if (window)
        window->SetFirstLogin(false);
    closeForbiddenTabs(config->Get_LoginInfo().authority);
    Log()->addSystemLog(SYSTEM_LOG_LOGIN, id);
    Log()->addUserLog(USER_LOG_LOGIN, id, QString(), QString());
}

void MainPanel::logOutForUserChange()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const QString id = config->Get_LoginUser();
    IMainWindowLink *window = IMainWindowLink::Get();
    // The main window opens the login dialog on its embedded main panel.
    MainPanel *login = window && window->GetMainPanel(0) ? window->GetMainPanel(0) : this;
    if (!id.isEmpty()) {
        if (window)
            window->KeepUserScreen(id);
        // Written before the hub logs out: its notice runs the login dialog, which returns only
        // after the next login.
        Log()->addSystemLog(SYSTEM_LOG_LOGOUT, id);
        Log()->addUserLog(USER_LOG_LOGOUT, id, QString(), QString());
        login->m_sLoginNotice = tr("Users were changed: please log in again.");
    }
    config->ChangeConfig(1);
    login->m_sLoginNotice.clear(); // no dialog came to show it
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
    stopEasyInstall();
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
    IMainWindowLink *window = IMainWindowLink::Get();
    TitlebarEx *title = window ? window->GetTitleBar() : nullptr;
    if (title && title->isScreenLock())
        title->SetForceFocusSysMenu();
}

void MainPanel::slotProcessTryLockLogin(const QString &id, const QString &password)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo current = config->GetUserByID(config->Get_LoginUser());
    const TySpUserInfo user = config->GetUserByID(id);
    if (config->IsLogined() && current && user && user == current && config->CheckUserPassword(id, password)) {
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
    // An apply or the close runs below this call, under its wait dialog; the next check, once it
    // is over, acts.
    if (m_bSetupBusy)
        return;
    // Work the operator started (a firmware upgrade) is cut off by closing its window or the
    // Setup window that holds it: the check waits for its end, however long the idle time grows.
    if (UI::CRunningWork::AnyRunning()) {
        qCDebug(lcFrame) << "idle check: work the operator started runs, the check waits for its end";
        return;
    }
    // A box, dialog or menu runs an event loop of its own below this call, on the stack of the
    // panel or window that opened it (a tab's save dialog, a box over the Setup window): the
    // logout's login gives the user his screen back, which deletes the panels, and the Setup
    // window goes, under their feet. They are closed, and a later check (idle time kept) acts
    // once their loops have returned to the program's own.
    if (closeModalWindows())
        return;
    // A hand-spun wait (the favourite apply's "Please wait.", the start's pauses) runs no loop of
    // its own but is on the stack all the same.
    if (UI::CEventWaitGuard::WaitRunning()) {
        qCDebug(lcFrame) << "idle check: a wait spins events below, the next check acts";
        return;
    }
    m_nIdleTime = 0;
    // An open Setup window goes without applying what it holds; what its Saves applied is logged
    // and taken in as at its close. A Save of changed users logs the operator out there, which
    // stands for the lock or the logout.
    if ((m_pSetupDlg || m_pSetupConfig) && takeInSavedSetup(discardSetup()))
        return;
    if (preference.auto_lockLogout == 1) {
        qCDebug(lcFrame) << "Auto Logout";
        slotProgramLogin();
        return;
    }
    qCDebug(lcFrame) << "Auto Lock";
    if (!config->IsProgramLocked()) {
        config->SetProgramLock(true);
        emit signalScreenLockChange(true);
    }
}

} // namespace REZEZIVED2
