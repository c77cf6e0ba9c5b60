// The device tree's side of easy install ("Smart Discovery"): the header button, the progress
// row, a row per found device, registration of the devices that accepted the account, and the
// retry dialog for those that did not. The engine's results arrive queued, so all of this runs
// on the GUI thread.
#include "DeviceTreeView.h"
#include "TreesLog.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Database/ActiveLogDatabase.h"
#include "EasyInstall/EasyInstallEx.h"
#include "EasyInstall/EasyInstallLogin.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/AnimateImage.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/OrviaButton.h"
#include "skin/SkinEntry.h"

#include <QApplication>

namespace UI {

namespace {

const QString kSmartDiscovery = QStringLiteral("Smart Discovery");

PxDeviceTreeView::TitleReader &titleReader()
{
    static PxDeviceTreeView::TitleReader reader;
    return reader;
}

bool sameAddressAndPorts(const TySpDeviceInfo &a, const TySpDeviceInfo &b)
{
    return a->GetAddress() == b->GetAddress() && a->GetStreamPort() == b->GetStreamPort()
        && a->GetWebPort() == b->GetWebPort();
}

QStandardItem *findIn(QStandardItem *parent, const std::function<bool(QStandardItem *)> &match)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *item = parent->child(row);
        if (!item)
            continue;
        if (match(item))
            return item;
        if (QStandardItem *found = findIn(item, match))
            return found;
    }
    return nullptr;
}

} // namespace

bool PxDeviceTreeView::m_bDoingEasyInstall = false;
QObject *PxDeviceTreeView::m_pAnimateImage = nullptr;

void PxDeviceTreeView::setTitleReader(TitleReader reader)
{
    titleReader() = std::move(reader);
}

QEasyInstallEx *PxDeviceTreeView::easyInstall() const
{
    return m_pContainer ? m_pContainer->m_pEasyInstall : nullptr;
}

void PxDeviceTreeView::setEasyInstallButton(QOrviaButton *button)
{
    m_pEasyInstallBtn = button;
    if (button)
        button->setObjectName(kSmartDiscovery);
    QEasyInstallEx *engine = easyInstall();
    if (!engine)
        return;
    // Made once per tree: the engine's results, queued to the GUI thread.
    connect(engine, &QEasyInstall::signalDiscoveryDevice, this, &PxDeviceTreeView::slotDiscoveryDevice,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    connect(engine, &QEasyInstall::signalGetDeviceInfo, this, &PxDeviceTreeView::slotGetDeviceInfo,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    connect(engine, &QEasyInstall::signalFinishDiscovery, this, &PxDeviceTreeView::slotFinishDiscovery,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    connect(engine, &QEasyInstall::signalDiscoveryDeviceFailedReason, this,
            &PxDeviceTreeView::slotDiscoveryDeviceFaildReason,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    connect(engine, &QEasyInstall::signalEasyInstallStop, this, &PxDeviceTreeView::slotEasyInstallStop,
            Qt::UniqueConnection);
    connect(engine, &QEasyInstall::signalEasyInstallStart, this, &PxDeviceTreeView::slotEasyInstallStart,
            Qt::UniqueConnection);
    // A tree made during a run shows the running button at once.
    toggleEasyInstallBtn(!m_bDoingEasyInstall);
}

void PxDeviceTreeView::toggleEasyInstallBtn(bool idle)
{
    m_bDoingEasyInstall = !idle;
    if (!m_pEasyInstallBtn || !m_pSkin)
        return;
    if (GUI_SKIN::ButtonImages *images = m_pSkin->get_button_image(idle ? 86 : 87))
        m_pEasyInstallBtn->SetImage(images->normal, images->over, images->pressed, images->selected, images->disabled);
    m_pEasyInstallBtn->update();
}

void PxDeviceTreeView::slotHeaderButtonClicked(const QString &text)
{
    if (text != kSmartDiscovery) {
        PxSideContentView::slotHeaderButtonClicked(text);
        return;
    }
    if (m_bDoingEasyInstall)
        stopEasyInstall();
    else
        startEasyInstall();
}

void PxDeviceTreeView::startEasyInstall()
{
    if (!easyInstall())
        return;
    QEasyInstallLogin dialog(nullptr, QEasyInstallLogin::eStart);
    connect(&dialog, &QEasyInstallLogin::signalStartEasyInstall, this, &PxDeviceTreeView::slotStartEasyInstall);
    // The default device login is a setting; nothing here supplies a value of its own.
    dialog.setId(DEVICE_INFO::GetDefaultLoginID());
    dialog.setPassword(DEVICE_INFO::GetDefaultLoginPassword());
    dialog.exec();
}

void PxDeviceTreeView::stopEasyInstall()
{
    toggleEasyInstallBtn(true);
    if (QEasyInstallEx *engine = easyInstall())
        engine->stop();
    slotEasyInstallExFinished(0);
}

void PxDeviceTreeView::slotStartEasyInstall(const QString &sId, const QString &sPW)
{
    QEasyInstallEx *engine = easyInstall();
    if (!engine)
        return;
    if (engine->isRunning())
        engine->stop();
    toggleEasyInstallBtn(false);
    addEasyInstallGif();
    engine->setAccount(sId, sPW);
    engine->start(false);
    writeUserLog(USER_LOG_SMART_DISCOVERY_START);
}

void PxDeviceTreeView::slotEasyInstallStart()
{
    toggleEasyInstallBtn(false);
}

void PxDeviceTreeView::slotEasyInstallStop()
{
    toggleEasyInstallBtn(true);
}

void PxDeviceTreeView::writeUserLog(int kind)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    Database::QActiveLogDatabase::GetInstance()->addUserLog(
        static_cast<_UserLogType>(kind), config ? config->Get_LoginUser() : QString(), QString(), QString());
}

QStandardItem *PxDeviceTreeView::easyInstallProgressItem() const
{
    const QString text = tr("Smart Discovery");
    return findIn(m_pModel->invisibleRootItem(), [&text](QStandardItem *item) { return item->text() == text; });
}

QStandardItem *PxDeviceTreeView::findItemByMac(const QString &mac) const
{
    return findIn(m_pModel->invisibleRootItem(), [&mac](QStandardItem *item) {
        const TySpDeviceInfo held = item->data(kTreeRecordRole).value<TySpDeviceInfo>();
        return held && held->GetMACAddress() == mac;
    });
}

TySpDeviceInfo PxDeviceTreeView::getEasyInstallDevInfo(const QString &mac)
{
    QReadLocker locker(&m_easyInstallLock);
    for (const TySpDeviceInfo &device : qAsConst(m_easyInstallList))
        if (device->GetMACAddress() == mac)
            return device;
    return {};
}

void PxDeviceTreeView::addEasyInstallGif()
{
    if (!m_pAnimateImage) {
        auto *animation = new QAnimateImage(qApp);
        QList<QPixmap *> frames;
        for (unsigned int id = 10; id <= 17; ++id) {
            GUI_SKIN::PixmapImages *image = m_pSkin ? m_pSkin->get_pixmap_image(id) : nullptr;
            if (image && image->image)
                frames << image->image;
        }
        animation->setPixmapList(frames);
        m_pAnimateImage = animation;
    }
    static_cast<QAnimateImage *>(m_pAnimateImage)->start();
    if (easyInstallProgressItem())
        return;
    auto *item = new QPxStandardItem(tr("Smart Discovery"));
    item->setToolTip(tr("Loading~"));
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(QVariant::fromValue<QObject *>(m_pAnimateImage), kTreeAnimateRole);
    m_pModel->appendRow(item);
    qCDebug(lcTrees) << "smart discovery: progress row shown";
    scrollTo(m_pProxy->mapFromSource(item->index()));
}

void PxDeviceTreeView::removeEasyInstallGif()
{
    if (QStandardItem *item = easyInstallProgressItem()) {
        QStandardItem *parent = item->parent() ? item->parent() : m_pModel->invisibleRootItem();
        parent->removeRow(item->row());
        qCDebug(lcTrees) << "smart discovery: progress row removed";
    }
    if (m_pAnimateImage)
        static_cast<QAnimateImage *>(m_pAnimateImage)->stop();
    toggleEasyInstallBtn(true);
}

void PxDeviceTreeView::slotDiscoveryDevice(TySpDeviceInfo device)
{
    if (!m_bEasyInstallReceiver || !device)
        return;
    const QString mac = device->GetMACAddress();
    const TySpDeviceInfo registered = QGlobalConfig::GetInstance()->GetDeviceByMacAddress(mac);
    if (registered && sameAddressAndPorts(registered, device))
        return;
    if (!registered && findItemByMac(mac))
        return;
    device->SetDeviceName(device->GetModelName());
    {
        QWriteLocker locker(&m_easyInstallLock);
        m_easyInstallList.append(device);
    }
    if (!registered) {
        m_pModel->IncreaseCount();
        auto *item = new QPxStandardItem(device->GetDeviceName(true));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        item->setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        item->setData(int(TREE_DATA_DEVICE), kTreeKindRole);
        item->setData(QVariant::fromValue(device), kTreeRecordRole);
        setTreeItemIcon(item, 12);
        QStandardItem *progress = easyInstallProgressItem();
        const int row = progress && !progress->parent() ? progress->row() : m_pModel->rowCount();
        m_pModel->insertRow(row, item);
        qCDebug(lcTrees).noquote() << "smart discovery: found row" << device->GetDeviceName(true) << mac;
    }
    if (m_pModel->rowCount() > 0)
        scrollTo(m_pProxy->mapFromSource(m_pModel->item(m_pModel->rowCount() - 1)->index()));
}

void PxDeviceTreeView::slotGetDeviceInfo(TySpDeviceInfo device)
{
    if (!m_bEasyInstallReceiver || !device)
        return;
    const QString mac = device->GetMACAddress();
    const TySpDeviceInfo listed = getEasyInstallDevInfo(mac);
    if (listed)
        listed->SetDeviceType(device->GetDeviceType());
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    TySpDeviceInfo registered = config->GetDeviceByMacAddress(mac);
    if (registered && sameAddressAndPorts(registered, device))
        return;
    QStandardItem *item = findItemByMac(mac);
    if (!item)
        return;

    if (registered) {
        // The device moved: its registered record follows it.
        TySpDeviceInfo record = item->data(kTreeRecordRole).value<TySpDeviceInfo>();
        QList<TySpDeviceInfo> records {record};
        if (record)
            records += record->childDevices;
        for (const TySpDeviceInfo &target : qAsConst(records)) {
            if (!target)
                continue;
            target->SetAddress(device->GetAddress());
            target->SetStreamPort(device->GetStreamPort());
            target->SetHTTPPort(device->GetHTTPPort());
            target->SetHTTPSPort(device->GetHTTPSPort());
            target->SetHttpMode(device->GetHttpMode());
        }
        config->UpdateDevice(registered, true);
        if (QSharedPointer<CXDIManage> session = GetXDIManager()->GetSharedPtr(int(registered->GetManagerID())))
            session->SetConnectInfo(registered->GetAddress(), int(registered->GetStreamPort()),
                                    int(registered->GetWebPort()), registered->GetLoginID(),
                                    registered->GetLoginPassword());
        return;
    }

    TySpDeviceInfo found = listed;
    if (!found)
        return;
    // No record has the MAC, but one may reach the device all the same (registered by hand, or
    // with another MAC): a second record would fight over the device.
    for (const TySpDeviceInfo &other : config->GetAllDevice(true)) {
        if (!other || other == found || IsNvrCamera(other->GetDeviceType()))
            continue;
        if (DEVICE_INFO::ConnectionPointClash(*device, *other) != DEVICE_INFO::NoClash) {
            qCWarning(lcTrees).noquote() << "smart discovery: not registered," << other->GetDeviceName(true)
                                         << "is on the same address and port:" << mac;
            return;
        }
    }
    const bool holder = HasChildDevice(found->GetDeviceType());
    setTreeItemIcon(item, holder ? 25 : 6);
    DEVICE_INFO::CopyEssentialData(*device, *found);
    found->SetDeviceName(found->GetModelName());
    if (!config->CreateDevice(found, true, true)) {
        qCWarning(lcTrees) << "easy install could not register" << mac;
        return;
    }
    qCDebug(lcTrees).noquote() << "smart discovery: registered" << found->GetDeviceName(true) << mac;
    std::vector<QString> titles;
    if (holder) {
        if (titleReader()) {
            titleReader()(found, titles);
        } else if (QSharedPointer<CXDIManage> session = GetXDIManager()->GetSharedPtr(int(found->GetManagerID()))) {
            session->GetChildCameraTitle(found, titles);
        }
    }
    for (int i = 0; i < found->childDevices.size(); ++i) {
        TySpDeviceInfo child = found->childDevices.at(i);
        if (!child)
            continue;
        child->SetParentDeviceIndex(found->GetDeviceIndex());
        child->SetParentGuid(found->GetGuid());
        const bool titled = size_t(i) < titles.size() && !titles.at(size_t(i)).isEmpty();
        child->SetDeviceName(titled ? titles.at(size_t(i))
                                    : QStringLiteral("Cam %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        config->CreateDevice(child, true, true);
        // A channel filed with its recorder keeps the name it had then; the title is written now.
        config->UpdateDevice(child, true);
        item->appendRow(deviceItem(child, TREE_DATA_CHANNEL));
    }
    item->setData(QVariant::fromValue(found), kTreeRecordRole);
    if (auto *row = dynamic_cast<QPxStandardItem *>(item))
        row->watchDevice(found);
    if (QSharedPointer<CXDIManage> session = GetXDIManager()->GetSharedPtr(int(found->GetManagerID())))
        session->Connect(found->GetAddress(), int(found->GetStreamPort()), int(found->GetWebPort()),
                         found->GetLoginID(), found->GetLoginPassword(), LIVE_PROTOCOL_DEFAULT, true);
}

void PxDeviceTreeView::slotDiscoveryDeviceFaildReason(QString sMAC, QString, int nRet)
{
    if (const TySpDeviceInfo device = getEasyInstallDevInfo(sMAC))
        device->loginErrorCode = nRet;
}

void PxDeviceTreeView::slotFinishDiscovery()
{
    if (!m_bDoingEasyInstall)
        return;
    toggleEasyInstallBtn(true);
    QList<TySpDeviceInfo> failed;
    {
        QReadLocker locker(&m_easyInstallLock);
        for (const TySpDeviceInfo &device : qAsConst(m_easyInstallList))
            if (device->GetDeviceType() == PX_DEVICE_UNKNOWN)
                failed << device;
    }
    if (failed.isEmpty()) {
        slotEasyInstallExFinished(0);
        return;
    }
    for (const TySpDeviceInfo &device : qAsConst(failed))
        qCDebug(lcTrees).noquote() << "smart discovery: retry for" << device->GetDeviceName(true)
                                   << device->GetMACAddress() << QEasyInstallLogin::errorText(device->loginErrorCode);
    auto *dialog = new QEasyInstallLogin(nullptr, QEasyInstallLogin::eRetry);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    connect(dialog, &QDialog::finished, this, &PxDeviceTreeView::slotEasyInstallExFinished, Qt::QueuedConnection);
    connect(dialog, &QEasyInstallLogin::signalTryDeviceLogin, this, &PxDeviceTreeView::slotTryDeviceLogin,
            Qt::QueuedConnection);
    // Freed once it has finished.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setDeviceList(failed);
    dialog->setId(DEVICE_INFO::GetDefaultLoginID());
    dialog->setPassword(DEVICE_INFO::GetDefaultLoginPassword());
    dialog->setModal(true);
    m_pRetryDialog = dialog;
    dialog->show();
}

bool PxDeviceTreeView::retryLogin(const TySpDeviceInfo &device, unsigned short port, const QString &id,
                                  const QString &password, QDeviceInfo *&info, _RT_DEVICEINFO &result,
                                  bool *usedZeroConf)
{
    QEasyInstallEx *engine = easyInstall();
    _CONNECTION_INFO_T conn;
    conn.address = device->GetAddress();
    conn.zeroConfAddress = device->GetZeroConfAddress();
    conn.webPort = port;
    conn.loginId = id;
    conn.loginPassword = password;
    conn.macAddress = device->GetMACAddress();
    conn.enableSsl = device->GetEnableSSL();
    const unsigned char kind = static_cast<unsigned char>(device->discoveryVendor < 0 ? 0 : device->discoveryVendor);
    *usedZeroConf = false;
    bool ok = false;
    if (!conn.zeroConfAddress.isEmpty()) {
        _CONNECTION_INFO_T zero = conn;
        zero.address = conn.zeroConfAddress;
        ok = engine->TryDeviceLogin(&zero, kind, info, result, device->GetModelType());
        *usedZeroConf = ok;
        if (ok || result.errorCode == DEVFINDER_LOGIN_REFUSED)
            return ok;
    }
    return engine->TryDeviceLogin(&conn, kind, info, result, device->GetModelType());
}

void PxDeviceTreeView::slotTryDeviceLogin(TySpDeviceInfo device, const QString &sId, const QString &sPW)
{
    auto *dialog = qobject_cast<QEasyInstallLogin *>(sender());
    if (!dialog)
        dialog = qobject_cast<QEasyInstallLogin *>(m_pRetryDialog.data());
    QEasyInstallEx *engine = easyInstall();
    if (!device || !engine) {
        if (dialog) {
            dialog->setAllBtnStatus(true);
            dialog->adjustPrevNextBtnStatus();
        }
        return;
    }
    auto *wait = new QLoaddingDlg(tr("Please wait."), dialog, m_pContainer);
    wait->setModal(true);
    wait->show();
    QCoreApplication::processEvents();

    const auto portFor = [&device]() {
        return static_cast<unsigned short>(device->discoveryVendor == DEVICE_VENDOR_SDK ? device->GetStreamPort()
                                                                                        : device->GetSetupPort());
    };
    QDeviceInfo *info = nullptr;
    _RT_DEVICEINFO result;
    bool usedZeroConf = false;
    bool ok = retryLogin(device, portFor(), sId, sPW, info, result, &usedZeroConf);
    if (ok && device->discoveryVendor == DEVICE_VENDOR_DOROZE
        && (info->maxChannel > 32 || QEasyInstallEx::isNotSupportPTI(device->GetModelName()))) {
        // Such devices are reached through the device SDK, on the stream port.
        delete info;
        info = nullptr;
        device->discoveryVendor = DEVICE_VENDOR_SDK;
        ok = retryLogin(device, portFor(), sId, sPW, info, result, &usedZeroConf);
    }
    device->loginErrorCode = result.errorCode;
    if (!ok) {
        if (result.errorCode == DEVFINDER_LOGIN_REFUSED)
            device->SetDeviceStatus(TREE_CAMERA_STATUS(2));
        else if (result.errorCode == DEVFINDER_NO_ANSWER)
            device->SetDeviceStatus(TREE_CAMERA_STATUS(3));
        if (dialog)
            dialog->setErrorCode(result);
    } else {
        if (usedZeroConf) {
            device->SetAddress(device->GetZeroConfAddress());
            info->address = device->GetZeroConfAddress();
            info->zeroConfAddress = device->GetZeroConfAddress();
        }
        engine->insertDeviceInfoItem(QSharedPointer<QDeviceInfo>(info));
        if (dialog) {
            dialog->setErrorMessage(QString());
            dialog->removeDeviceInfo(device);
        }
    }
    if (dialog) {
        dialog->setAllBtnStatus(true);
        dialog->adjustPrevNextBtnStatus();
    }
    wait->slotClickedButton();
}

void PxDeviceTreeView::slotEasyInstallExFinished(int)
{
    removeEasyInstallGif();
    // Found devices that never got their device information leave.
    for (int row = m_pModel->rowCount() - 1; row >= 0; --row) {
        QStandardItem *item = m_pModel->item(row);
        if (!item || item->data(kTreeKindRole).toInt() != TREE_DATA_DEVICE)
            continue;
        const TySpDeviceInfo held = item->data(kTreeRecordRole).value<TySpDeviceInfo>();
        if (held && held->GetDeviceType() == PX_DEVICE_UNKNOWN) {
            qCDebug(lcTrees).noquote() << "smart discovery: found row removed" << held->GetDeviceName(true)
                                       << held->GetMACAddress();
            m_pModel->removeRow(row);
        }
    }
    {
        QWriteLocker locker(&m_easyInstallLock);
        m_easyInstallList.clear();
    }
    m_pModel->SetCount(m_pModel->rowCount());
    updateHeaderCount();
    writeUserLog(USER_LOG_SMART_DISCOVERY_STOP);
    if (QEasyInstallEx *engine = easyInstall())
        engine->stop();
}

} // namespace UI
