// The Devices page's actions on registered devices: check, account change, quick view, firmware
// upgrade, the device's web page and the maintenance submenu (reset, restart, factory default).
// None of them writes the copy; what they change in the rows reaches it with the page's save.
#include "DeviceRegisterGroupDlg.h"
#include "FwUpgradeDlg.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Live/QuickViewDlg.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "SetupKit/LoginQuestionDlg.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHostAddress>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <memory>

// A name the name service gave is used only when it is an address or a host name: nothing else
// reaches the URL.
bool QDeviceRegisterGroupDlg::IsAddressOrHostName(const QString &text)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    if (!QHostAddress(text).isNull())
        return true;
    static const QRegularExpression host(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return host.match(text).hasMatch();
}

// --- the progress frame --------------------------------------------------------------------------

void QDeviceRegisterGroupDlg::openProgress(const QString &text)
{
    m_sLastProgress = text;
    if (m_pLoadingDlg)
        return;
    m_pLoadingDlg = new QLoaddingDlg(text, nullptr, VxSetupContainer::instance()->m_pContainer);
    m_pLoadingDlg->setModal(true);
    m_pLoadingDlg->show();
    m_pLoadingDlg->SetHideCloseBtn(false);
    connect(m_pLoadingDlg, &QLoaddingDlg::signalExitLoading, this, &QDeviceRegisterGroupDlg::slotExitLoadDialog);
}

void QDeviceRegisterGroupDlg::setProgress(const QString &text)
{
    m_sLastProgress = text;
    if (m_pLoadingDlg)
        m_pLoadingDlg->setMessage(text);
}

void QDeviceRegisterGroupDlg::closeProgress(bool settle)
{
    if (!m_pLoadingDlg)
        return;
    if (settle)
        QThread::msleep(50);
    m_bLoadingCancelled = false;
    m_pLoadingDlg->slotClickedButton();
    delete m_pLoadingDlg;
    m_pLoadingDlg = nullptr;
}

// --- check ---------------------------------------------------------------------------------------

void QDeviceRegisterGroupDlg::CheckDevice()
{
    if (!m_pDeviceTree)
        return;
    const QList<QModelIndex> rows = m_pDeviceTree->selectedRowsToUser(false, true);
    const int total = rows.size();
    openProgress(tr("Check device(s) %1 / %2").arg(0).arg(total));
    int done = 0;
    for (int i = total - 1; i >= 0; --i) {
        QCoreApplication::processEvents();
        if (m_bLoadingCancelled)
            break;
        const TySpDeviceInfo device = m_pDeviceTree->getSelectIndexInfoEx(rows.at(i));
        if (!device)
            continue;
        const int result = checkLogin(device);
        if (result != LoginOk)
            UpdateDeviceStatus(device, result);
        else
            UpdateConfigTxt(device);
        setProgress(tr("Check device(s) %1 / %2").arg(++done).arg(total));
    }
    closeProgress(false);
}

// --- change account ------------------------------------------------------------------------------

TySpDeviceInfo QDeviceRegisterGroupDlg::AccountRecord(const TySpDeviceInfo &device, const QString &loginId,
                                                      const QString &password)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    DEVICE_INFO::CopyEssentialData(*device, *record);
    // What the copy leaves out but the page's save and the group lists go by.
    record->SetDeviceIndex(device->GetDeviceIndex());
    record->SetParentDeviceIndex(device->GetParentDeviceIndex());
    record->SetSequence(device->GetSequence());
    record->SetTempDevice(device->IsTempDevice());
    record->SetManagerID(device->GetManagerID());
    for (const TySpDeviceGroupInfo &group : device->GetAllGroup())
        record->AddGroup(group);
    record->SetLoginID(loginId);
    record->SetLoginPassword(password);
    return record;
}

void QDeviceRegisterGroupDlg::ChangeAccount()
{
    if (!m_pDeviceTree)
        return;
    QString loginId;
    QString password;
    {
        VxSetupContainer *record = VxSetupContainer::instance();
        QLoginQuestionDlg prompt(nullptr, {});
        prompt.SetTitleName(tr("Change Account"));
        record->EnableWindow(false);
        prompt.exec();
        record->EnableWindow(true);
        // Only an account the operator confirmed goes anywhere.
        if (!prompt.isAccepted())
            return;
        loginId = prompt.loginId();
        password = prompt.password();
    }
    const QList<QModelIndex> rows = m_pDeviceTree->selectedRowsToUser(false, true);
    const int total = rows.size();
    openProgress(tr("Change Account %1 / %2").arg(0).arg(total));
    int done = 0;
    QStringList refused;
    QStringList unchecked;
    for (int i = total - 1; i >= 0; --i) {
        QCoreApplication::processEvents();
        if (m_bLoadingCancelled)
            break;
        const TySpDeviceInfo device = m_pDeviceTree->getSelectIndexInfoEx(rows.at(i));
        // A recorder's channels log in with the recorder's account: they change with it.
        if (!device || IsNvrCamera(device->GetDeviceType()))
            continue;
        const TySpDeviceInfo changed = AccountRecord(device, loginId, password);
        const int result = checkLogin(changed);
        if (result == LoginRefused) {
            // The device said no to this account: replacing a login that may still work by one
            // known to fail would cut the device off after the save.
            UpdateDeviceStatus(device, result);
            refused << device->GetDeviceName(true);
        } else {
            // A device that asks for the password only in the clear was not sent it, so its 401 is
            // no refusal: the account the operator typed is taken unchecked.
            if (result == LoginNotSentInClear)
                unchecked << device->GetDeviceName(true);
            QList<TySpDeviceInfo> children;
            if (HasChildDevice(device->GetDeviceType())) {
                for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                    if (child)
                        children << AccountRecord(child, loginId, password);
                }
                changed->childDevices = children;
            }
            UpdateDevice(changed);
            UpdateDeviceStatus(changed, result);
            // The channels are not asked themselves: the recorder answered for them.
            for (const TySpDeviceInfo &child : qAsConst(children)) {
                UpdateDevice(child);
                UpdateDeviceStatus(child, result);
            }
            qCInfo(lcSetup).noquote() << "account of" << device->GetDeviceName(false) << "changed, login check"
                                      << result;
        }
        setProgress(tr("Change Account %1 / %2").arg(++done).arg(total));
    }
    closeProgress(false);
    QStringList notices;
    if (!refused.isEmpty())
        notices << tr("These devices refused the account and keep their own:") + QLatin1Char('\n')
                + refused.join(QLatin1Char('\n'));
    if (!unchecked.isEmpty())
        notices << tr("These devices ask for their password without encryption, so it was not sent and the account "
                      "was not checked. It is kept for them all the same; turn on SSL to have it checked:")
                + QLatin1Char('\n') + unchecked.join(QLatin1Char('\n'));
    if (!notices.isEmpty())
        showNotice(notices.join(QStringLiteral("\n\n")));
}

// --- quick view ----------------------------------------------------------------------------------

void QDeviceRegisterGroupDlg::LaunchQuickView()
{
    if (!m_pDeviceTree || !m_pConfig)
        return;
    const TySpDeviceInfo device = m_pDeviceTree->getSelectIndexInfoEx();
    if (!device)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (!IsQuickViewSupportDevice(device->GetDeviceType()))
        return;
    // The quick view reads devices and opens its session through the hub of the registry it is
    // given; only the copy's own keeps the setup window off the live configuration.
    CXDIManager *registry = CXDIManagerHubLink::RegistryOf(m_pConfig->GetXDIManager());
    if (!registry || registry->GetGlobalConfig() != m_pConfig) {
        qCWarning(lcSetup) << "the configuration copy has no session registry of its own: no quick view";
        return;
    }
    auto *view = new QuickViewDlg(device, VxSetupContainer::instance()->m_pContainer, true, now, registry, this,
                                  Qt::WindowFlags());
    // A window of its own above the setup window; it closes with the page (the pop-up connects
    // itself to its parent's destruction), and the page keeps no reference to it.
    view->setWindowFlags(view->windowFlags() | Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                         | Qt::CustomizeWindowHint);
    view->show();
}

// --- reset, restart, factory default -------------------------------------------------------------

int QDeviceRegisterGroupDlg::maintainDevice(const TySpDeviceInfo &device, MaintenanceKind kind)
{
    const PX_DEVICE_TYPE type = device->GetDeviceType();
    _CONNECTION_INFO_T info;
    info.address = device->GetAddress();
    info.webPort = static_cast<unsigned short>(device->GetHTTPPort());
    info.sslPort = static_cast<unsigned short>(device->GetHTTPSPort());
    info.loginId = device->GetLoginID();
    info.loginPassword = device->GetLoginPassword();
    info.macAddress = device->GetMACAddress();
    info.enableSsl = device->GetEnableSSL();

    const bool onvif = IsOnvifDevice(type);
    if (onvif || IsNVRecorderDevice(type) || IsSDKRecorderDevice(type)) {
        const unsigned short searcher = onvif ? 1 : 0;
        bool handed = false;
        switch (kind) {
        case MaintenanceReset:
            handed = m_pDevFinder->RequestReset(info, searcher);
            break;
        case MaintenanceRestart:
            handed = m_pDevFinder->RequestReboot(info, searcher);
            break;
        case MaintenanceDefault:
            handed = m_pDevFinder->RequestFactoryDefault(info, searcher);
            break;
        }
        return handed ? MaintenanceDone : MaintenanceNotDone;
    }
    if (IsNVStandaloneCamera(type)) {
        static const char *const paths[] = {"/system/reset.php", "/system/restart.php", "/system/default.php"};
        const unsigned long long timeout = kind == MaintenanceRestart ? 10000 : 3000;
        int code = 0;
        QByteArray body;
        if (!deviceRequest(device, QString::fromLatin1(paths[kind]), false, timeout, code, body))
            return MaintenanceStop;
        return code == 200 ? MaintenanceDone : MaintenanceNotDone;
    }
    // A kind with no maintenance path is passed over; the rest of the run goes on.
    qCInfo(lcSetup).noquote() << "no maintenance for the kind of" << device->GetDeviceName(false);
    return MaintenanceNotDone;
}

void QDeviceRegisterGroupDlg::runMaintenance(MaintenanceKind kind, const char *progressText)
{
    if (!m_pDeviceTree || !m_pDevFinder)
        return;
    const QList<QModelIndex> rows = m_pDeviceTree->selectedRowsToUser(false, true);
    const int total = rows.size();
    if (!total)
        return;
    openProgress(tr(progressText).arg(0).arg(total));
    int done = 0;
    for (int i = total - 1; i >= 0; --i) {
        QCoreApplication::processEvents();
        if (m_bLoadingCancelled)
            break;
        const TySpDeviceInfo device = m_pDeviceTree->getSelectIndexInfoEx(rows.at(i));
        if (!device)
            continue;
        const int result = maintainDevice(device, kind);
        if (result == MaintenanceStop)
            break;
        if (result == MaintenanceDone)
            setProgress(tr(progressText).arg(++done).arg(total));
    }
    closeProgress(true);
}

void QDeviceRegisterGroupDlg::ResetDevice()
{
    runMaintenance(MaintenanceReset, QT_TR_NOOP("Reset device(s) %1 / %2"));
}

void QDeviceRegisterGroupDlg::ReStartDevice()
{
    runMaintenance(MaintenanceRestart, QT_TR_NOOP("Restart device(s) %1 / %2"));
}

void QDeviceRegisterGroupDlg::FactoryDefaultDevice()
{
    runMaintenance(MaintenanceDefault, QT_TR_NOOP("Default device(s) %1 / %2"));
}

// --- firmware upgrade ----------------------------------------------------------------------------

void QDeviceRegisterGroupDlg::FirmwareUpgrade()
{
    if (!m_pDeviceTree)
        return;
    const QList<QModelIndex> rows = m_pDeviceTree->selectedRowsToUser(false, true);
    QList<TySpDeviceInfo> devices;
    QStringList models;
    for (const QModelIndex &row : rows) {
        const TySpDeviceInfo device = m_pDeviceTree->getSelectIndexInfoEx(row);
        if (!device)
            continue;
        devices << device;
        if (!models.contains(device->GetModelName()))
            models << device->GetModelName();
        qCDebug(lcSetup).noquote() << "ModelName :" << device->GetModelName()
                                   << "Model Type :" << device->GetModelType();
    }
    if (devices.isEmpty())
        return;
    VxSetupContainer *record = VxSetupContainer::instance();
    if (models.size() > 1) {
        QColorMessageBox::Ask(new QColorMessageBox(QColorMessageBox::Warning, QString(),
                                                   tr("You can not update it at once some kind of model"),
                                                   QColorMessageBox::DoneOnly, this, record->m_pSkinEntry, true));
        return;
    }
    const QString file = QFileDialog::getOpenFileName(this, tr("Open File"), QDir::homePath(),
                                                      tr("%1 Files (*.%1);;All Files (*)").arg(QStringLiteral("img")));
    if (file.isEmpty())
        return;
    QList<_UPGRADE_INFO_T> upgrades;
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        _UPGRADE_INFO_T upgrade;
        upgrade.sAddress = device->GetAddress();
        upgrade.sZeroConfAddress = device->GetZeroConfAddress();
        upgrade.sName = device->GetDeviceName(true);
        upgrade.sGuid = device->GetGuid();
        upgrade.spDevice = device;
        upgrade.sFirmwareFile = file;
        upgrades << upgrade;
    }
    if (!m_pFwUpgradeDlg)
        m_pFwUpgradeDlg = new QFwUpgradeDlg(nullptr);
    m_pFwUpgradeDlg->BindUpgradeItems(upgrades);
    const QString refused = m_pFwUpgradeDlg->refusalText();
    if (!refused.isEmpty()) {
        QColorMessageBox::Ask(new QColorMessageBox(QColorMessageBox::Warning, QString(), refused,
                                                   QColorMessageBox::DoneOnly, this, record->m_pSkinEntry, true));
    }
    record->EnableWindow(false);
    m_pFwUpgradeDlg->exec();
    record->EnableWindow(true);
    if (m_pFwUpgradeDlg->m_bUserCancel) {
        delete m_pFwUpgradeDlg;
        m_pFwUpgradeDlg = nullptr;
    }
}

bool QDeviceRegisterGroupDlg::AskToStopUpgrades()
{
    return !m_pFwUpgradeDlg || m_pFwUpgradeDlg->askToStop(window());
}

// --- the device's web page -----------------------------------------------------------------------

QUrl QDeviceRegisterGroupDlg::DeviceWebPage(const TySpDeviceInfo &device)
{
    if (!device)
        return QUrl();
    QString address = device->GetAddress();
    const unsigned int port = device->GetWebPort();
    const bool ssl = device->GetEnableSSL();
    if (device->GetEnableZovero() && m_pConfig) {
        auto session = std::make_unique<CXDIManage>(-1, device->GetDeviceType(), device->GetGuid(),
                                                    int(device->GetXDIModelID()), m_pConfig, false);
        // A channel is looked up through its recorder; without the recorder's record the stored
        // address stays.
        bool asked = false;
        bool connected = false;
        if (device->GetParentDeviceIndex() != 0) {
            if (const TySpDeviceInfo parent = m_pConfig->GetDevice(device->GetParentGuid())) {
                asked = true;
                connected
                    = session->Connect(parent->GetAddress(), int(parent->GetStreamPort()), int(parent->GetWebPort()),
                                       parent->GetLoginID(), parent->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, true);
            }
        } else {
            asked = true;
            connected = session->Connect(address, int(device->GetStreamPort()), int(port), device->GetLoginID(),
                                         device->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, true);
        }
        if (asked) {
            // Nothing opens on a failed look-up.
            const QString looked = connected ? session->GetIpfromZovero() : QString();
            if (!IsAddressOrHostName(looked)) {
                qCWarning(lcSetup).noquote()
                    << "the name service gave no usable address for" << device->GetDeviceName(false);
                return QUrl();
            }
            address = looked;
        }
    }
    // A stored "address:port" opens at the address with the device's own web port; an IPv6
    // address keeps its colons.
    if (QHostAddress(address).protocol() == QAbstractSocket::IPv6Protocol) {
        address = QLatin1Char('[') + address + QLatin1Char(']');
    } else {
        const int colon = address.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            address = address.left(colon);
    }
    return QUrl(QStringLiteral("%1://%2:%3").arg(ssl ? "https" : "http", address).arg(port));
}

void QDeviceRegisterGroupDlg::RemoteSetting()
{
    if (!m_pDeviceTree)
        return;
    for (const QModelIndex &row : m_pDeviceTree->selectedRowsToUser(false, true)) {
        const QUrl url = DeviceWebPage(m_pDeviceTree->getSelectIndexInfoEx(row));
        if (url.isValid() && !QDesktopServices::openUrl(url))
            qCWarning(lcSetup).noquote() << "no handler opened" << url.toString();
    }
}
