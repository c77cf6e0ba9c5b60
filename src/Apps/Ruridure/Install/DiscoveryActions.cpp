// The Device Search window's operations on the checked rows: registration and maintenance.
#include "Install/AddDeviceDlg.h"
#include "Install/AssignIpDlg.h"
#include "Install/DeviceTblView.h"
#include "Install/DiscoveryDlg.h"
#include "Conversion/InstallLog.h"
#include "Install/DiscoveryHost.h"
#include "SetupKit/LoginQuestionDlg.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"
#include "devfinder/DevFinder.h"
#include "devfinder/DeviceInfo.h"

#include <QCoreApplication>
#include <QScopedPointer>

using namespace DevFinderRecords;

namespace {
QString field(const char *bytes, int size)
{
    int length = 0;
    while (length < size && bytes[length])
        ++length;
    return QString::fromUtf8(bytes, length);
}
#define FIELD(f) field(f, int(sizeof(f)))

QString deviceLabel(const _DEVICE_INFO_T &record)
{
    const QString name = FIELD(record.deviceName);
    const QString address = FIELD(record.ipAddress);
    return name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(name, address);
}
} // namespace

bool QDiscoveryDlg::askAccount(QString &loginId, QString &password)
{
    QScopedPointer<QLoginQuestionDlg> prompt(new QLoginQuestionDlg(nullptr, {}));
    prompt->exec();
    const bool accepted = prompt->isAccepted();
    if (accepted) {
        loginId = prompt->loginId();
        password = prompt->password();
    }
    prompt.reset();
    if (m_pDevFinder)
        m_pDevFinder->StopSearch(m_nSearchKind);
    return accepted;
}

QLoaddingDlg *QDiscoveryDlg::openProgress(const QString &text)
{
    auto *dialog = new QLoaddingDlg(text, this, m_pSetup->m_pContainer);
    dialog->setModal(true);
    dialog->SetHideCloseBtn(false);
    connect(dialog, &QLoaddingDlg::signalExitLoading, this, &QDiscoveryDlg::slotExitLoadDialog);
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
}

void QDiscoveryDlg::closeProgress(QLoaddingDlg *&dialog)
{
    if (!dialog)
        return;
    dialog->disconnect(this);
    dialog->slotClickedButton();
    delete dialog;
    dialog = nullptr;
}

void QDiscoveryDlg::RegisterDevice()
{
    if (!m_pDevFinder || !m_pTable)
        return;
    const QList<QModelIndex> rows = m_pTable->selectedRowsToUser(0);
    m_bRegistering = true;
    m_bCancel = false;
    QString loginId = DefaultLoginId();
    QString password = DefaultPassword();
    QList<_DEVICE_INFO_T> pending;
    QMap<QString, QString> guids;
    QLoaddingDlg *progress = nullptr;
    bool first = true;

    for (const QModelIndex &row : rows) {
        if (!m_bRegistering)
            break;
        _DEVICE_INFO_T record = m_pTable->getSelectIndexInfo(row);
        if (record.registered)
            continue;
        if (first) {
            first = false;
            // A prompt that was not answered with OK ends the run: nothing is read with an
            // account the operator did not give.
            if (record.vendor == DEVICE_VENDOR_ONVIF && !askAccount(loginId, password)) {
                m_bRegistering = false;
                return;
            }
            progress = openProgress(tr("Please wait."));
        }
        QCoreApplication::processEvents();
        if (!m_bRegistering)
            break;

        _CONNECTION_INFO_T connection;
        connection.address = FIELD(record.ipAddress);
        connection.zeroConfAddress = FIELD(record.zeroConfAddress);
        connection.loginId = loginId;
        connection.loginPassword = password;
        connection.macAddress = FIELD(record.macAddress);
        connection.enableSsl = record.enableSsl;
        // Both web ports as the device announced them: the retries below switch the scheme, and
        // the other scheme is asked at the device's own port for it, as the wizard does.
        connection.webPort = record.vendor == DEVICE_VENDOR_SDK ? record.rtspPort : record.webPort;
        connection.sslPort = record.sslPort;

        // The zero-configuration address first, then the other scheme, then the IPv4 address with
        // either scheme, as long as the device does not answer at all.
        _CONNECTION_INFO_T attempt = connection;
        bool usedZeroConf = !connection.zeroConfAddress.isEmpty();
        if (usedZeroConf)
            attempt.address = connection.zeroConfAddress;
        _RT_DEVICEINFO result;
        result.errorCode = 109;
        QDeviceInfo *info = m_pDevFinder->GetDeviceInfo(&attempt, record.vendor, 3000, result);
        for (int retry = 1; !info && result.errorCode == 102 && retry < 4; ++retry) {
            QCoreApplication::processEvents();
            if (retry == 1) {
                attempt.enableSsl = !attempt.enableSsl;
            } else {
                attempt = connection;
                usedZeroConf = false;
                if (retry == 3)
                    attempt.enableSsl = !connection.enableSsl;
            }
            result.errorCode = 109;
            info = m_pDevFinder->GetDeviceInfo(&attempt, record.vendor, 3000, result);
        }
        if (result.errorCode != 0 || !info) {
            delete info;
            pending << record;
            continue;
        }
        if (info->deviceName.isEmpty())
            info->deviceName = FIELD(record.deviceName);
        if (info->vendor == DEVICE_VENDOR_DOROZE && info->maxChannel > 32)
            info->maxChannel = 32;
        const TySpDeviceInfo device = m_converter.convertDeviceInfo(info);
        delete info;
        if (!device) {
            pending << record;
            continue;
        }
        if (usedZeroConf) {
            device->SetZeroConfAddress(attempt.address);
            device->SetAddress(attempt.address);
        }
        if (m_converter.checkLogin(device) != 0) {
            guids.insert(device->GetMACAddress(), device->GetGuid());
            pending << record;
            continue;
        }
        emit signalDeviceRegister(device, 0);
        // The page may refuse the device (its address and port are taken): the row is marked only
        // once the page holds it.
        if (m_pHost && !m_pHost->HoldsDevice(device))
            continue;
        record.registered = 1;
        const QString mac = FIELD(record.macAddress);
        if (!m_registeredMacs.contains(mac))
            m_registeredMacs << mac;
        m_pTable->updateDiscovery(record);
        QCoreApplication::processEvents();
    }
    closeProgress(progress);
    if (m_bRegistering)
        AddDeviceQuery(pending, guids, false);
    m_bRegistering = false;
}

void QDiscoveryDlg::AddDeviceQuery(QList<_DEVICE_INFO_T> list, QMap<QString, QString> guids, bool)
{
    if (list.isEmpty())
        return;
    QScopedPointer<QAddDeviceDlg> wizard(new QAddDeviceDlg(nullptr, {}));
    wizard->setDevFinder(m_pDevFinder);
    wizard->setRegisterdGuidMap(guids);
    wizard->setDeviceList(list);
    connect(wizard.data(), &QAddDeviceDlg::signalDeviceRegister, this, &QDiscoveryDlg::slotDeviceRegister);
    wizard->exec();
}

void QDiscoveryDlg::slotDeviceRegister(TySpDeviceInfo pDevInfo, DEVICE_INFO_T stInfo, int status)
{
    if (!pDevInfo)
        return;
    emit signalDeviceRegister(pDevInfo, status);
    if (m_pHost && !m_pHost->HoldsDevice(pDevInfo))
        return;
    const QString mac = pDevInfo->GetMACAddress();
    if (!m_registeredMacs.contains(mac))
        m_registeredMacs << mac;
    if (m_pTable)
        m_pTable->updateDiscovery(stInfo);
}

void QDiscoveryDlg::tellRefused(const QStringList &names)
{
    if (names.isEmpty())
        return;
    QColorMessageBox box(QColorMessageBox::Warning, QString(),
                         tr("The request could not be sent to these devices:") + QLatin1Char('\n')
                             + names.join(QLatin1Char('\n')),
                         QColorMessageBox::DoneOnly, this, m_pSetup->m_pSkinEntry);
    box.exec();
}

void QDiscoveryDlg::AssignIpDevice()
{
    if (!m_pTable || !m_pDevFinder)
        return;
    const QList<QModelIndex> rows = m_pTable->selectedRowsToUser(0);
    if (rows.isEmpty())
        return;
    _DEVICE_INFO_T first = m_pTable->getSelectIndexInfo(rows.first());
    QString address;
    QString mask;
    QString gateway;
    {
        QAssignIpDlg dialog(nullptr, {}, &first, 0);
        dialog.setMultiSelect(rows.size() > 1);
        dialog.exec();
        address = dialog.ipAddress();
        mask = dialog.subnetMask();
        gateway = dialog.gateway();
    }
    if (address.isEmpty() || gateway.isEmpty())
        return;

    // The devices get consecutive addresses; the last one must still be an address.
    const QStringList parts = address.split(QLatin1Char('.'));
    int octets[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        octets[i] = parts.at(i).toInt();
    if (octets[3] + rows.size() - 1 > 255) {
        QColorMessageBox box(
            QColorMessageBox::Warning, QString(),
            tr("There are not enough addresses from %1 on for %2 devices.").arg(address).arg(rows.size()),
            QColorMessageBox::DoneOnly, this, m_pSetup->m_pSkinEntry);
        box.exec();
        return;
    }

    QString loginId = DefaultLoginId();
    QString password = DefaultPassword();
    if (first.vendor == DEVICE_VENDOR_ONVIF && !askAccount(loginId, password))
        return;
    mask.remove(QLatin1Char(' '));
    gateway.remove(QLatin1Char(' '));
    QStringList refused;
    int sent = 0;
    for (const QModelIndex &row : rows) {
        const _DEVICE_INFO_T record = m_pTable->getSelectIndexInfo(row);
        _CONNECTION_INFO_T connection;
        connection.address = FIELD(record.ipAddress);
        connection.macAddress = FIELD(record.macAddress);
        connection.enableSsl = record.enableSsl;
        connection.loginId = loginId;
        connection.loginPassword = password;
        connection.webPort = record.enableSsl ? record.sslPort : record.webPort;
        const QString target
            = QStringLiteral("%1.%2.%3.%4").arg(octets[0]).arg(octets[1]).arg(octets[2]).arg(octets[3] + sent);
        if (!m_pDevFinder->RequestAssignIp(connection, target, mask, gateway, record.vendor))
            refused << deviceLabel(record);
        ++sent;
    }
    tellRefused(refused);
}

void QDiscoveryDlg::ResetDevice()
{
    maintenance(Reset);
}

void QDiscoveryDlg::ReStartDevice()
{
    maintenance(Reboot);
}

void QDiscoveryDlg::FactoryDefaultDevice()
{
    maintenance(FactoryDefault);
}

void QDiscoveryDlg::maintenance(Maintenance kind)
{
    QString loginId = DefaultLoginId();
    QString password = DefaultPassword();
    m_bCancel = false;
    if (!m_pDevFinder || !m_pTable)
        return;
    const QList<QModelIndex> rows = m_pTable->selectedRowsToUser(0);
    if (rows.isEmpty())
        return;
    QString text;
    switch (kind) {
    case Reset:
        text = tr("Reset device(s) %1 / %2");
        break;
    case Reboot:
        text = tr("Restart device(s) %1 / %2");
        break;
    case FactoryDefault:
        text = tr("Default device(s) %1 / %2");
        break;
    }
    QStringList refused;
    bool first = true;
    for (const QModelIndex &row : rows) {
        QCoreApplication::processEvents();
        if (m_bCancel)
            break;
        const _DEVICE_INFO_T record = m_pTable->getSelectIndexInfo(row);
        if (first) {
            first = false;
            if (record.vendor == DEVICE_VENDOR_ONVIF && !askAccount(loginId, password))
                break;
        }
        _CONNECTION_INFO_T connection;
        connection.address = FIELD(record.ipAddress);
        connection.macAddress = FIELD(record.macAddress);
        connection.enableSsl = record.enableSsl;
        connection.loginId = loginId;
        connection.loginPassword = password;
        if (record.vendor == DEVICE_VENDOR_SDK)
            connection.webPort = record.rtspPort;
        else
            connection.webPort = record.enableSsl ? record.sslPort : record.webPort;
        if (!m_pLoadingDlg)
            m_pLoadingDlg = openProgress(text.arg(0).arg(rows.size()));
        // Each device goes to the searcher that found it; the SDK searcher refuses what it cannot
        // do, and the operator is told below.
        bool sentOk = false;
        switch (kind) {
        case Reset:
            sentOk = m_pDevFinder->RequestReset(connection, record.vendor);
            break;
        case Reboot:
            sentOk = m_pDevFinder->RequestReboot(connection, record.vendor);
            break;
        case FactoryDefault:
            sentOk = m_pDevFinder->RequestFactoryDefault(connection, record.vendor);
            break;
        }
        if (!sentOk)
            refused << deviceLabel(record);
    }
    if (m_pLoadingDlg) {
        m_bCancel = false;
        closeProgress(m_pLoadingDlg);
    }
    tellRefused(refused);
}
