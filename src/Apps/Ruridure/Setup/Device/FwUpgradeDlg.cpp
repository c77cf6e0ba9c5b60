#include "FwUpgradeDlg.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceType.h"
#include "Session/XDIManage.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/Titlebar.h"
#include "Widgets/WaitGuards.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include <array>

namespace {

// The Device log's reason of a failure the plug-in reports in a code of its own.
QString failureReason(int reason)
{
    switch (reason) {
    case XDI_FWUPGRADE_REASON_NOT_SUPPORTED:
        return QStringLiteral("unexpected answer from the device");
    case XDI_FWUPGRADE_REASON_INVALID_VERSION:
        return QStringLiteral("invalid version");
    case XDI_FWUPGRADE_REASON_NOT_ENOUGH_SPACE:
        return QStringLiteral("not enough space on the device");
    case XDI_FWUPGRADE_REASON_DISCONNECTED:
        return QStringLiteral("connection lost");
    case XDI_FWUPGRADE_REASON_LOGIN_REFUSED:
        return QStringLiteral("login refused");
    case XDI_FWUPGRADE_REASON_FILE_UNREADABLE:
        return QStringLiteral("firmware file read short");
    default:
        return QStringLiteral("unknown status %1").arg(reason);
    }
}

} // namespace

QFwUpgradeDlg::QFwUpgradeDlg(QWidget *parent)
    : QDialog(parent)
{
    qRegisterMetaType<XDI_FWUPGRADE_REASON_TYPE>("XDI_FWUPGRADE_REASON_TYPE");
    m_pStallTimer = new QTimer(this);
    m_pStallTimer->setInterval(1000);
    connect(m_pStallTimer, &QTimer::timeout, this, &QFwUpgradeDlg::failStalled);
    VxSetupContainer *record = VxSetupContainer::instance();
    m_pSkinEntry = record->m_pSkinEntry;
    if (!m_pSkinEntry)
        return;
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    if (QColor *background = m_pSkinEntry->get_define_color(9))
        m_backgroundColor = *background;
    GUI_SKIN::LineInfos *border = m_pSkinEntry->get_skin_line_info(2);
    GUI_SKIN::LineInfos *separator = m_pSkinEntry->get_skin_line_info(3);
    if (!border || !separator)
        return;
    m_borderPen = QPen(border->color, border->width);
    m_separatorPen = QPen(separator->color, separator->width);

    m_pTitlebar = new UI::Titlebar(this, record->m_pContainer, 36);
    m_pTitlebar->setTitleName(tr("F/W Upgrade"));
    m_pTitlebar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pTitlebar->setFixedHeight(int(m_pSkinEntry->get_coordinate_size(51)));
    if (QFont *font = m_pSkinEntry->get_font(20))
        m_pTitlebar->setTitleFont(*font);
    m_pTitlebar->setContentsMargins(10, 0, 5, 0);
    connect(m_pTitlebar, &UI::Titlebar::movePosition, this, &QFwUpgradeDlg::moveWindow);

    GUI_SKIN::TextButtonInfos *info = m_pSkinEntry->get_text_button_info(0);
    if (!info)
        return;
    m_pCloseButton = new UI::QTextColorButton(this, 4, QString());
    if ((info->flags & 0x20) && info->background && info->text && info->line) {
        auto five = [](const GUI_SKIN::ButtonColors *c) {
            return std::array<QColor, 5> {c->normal, c->hover, c->pressed, c->selected, c->disabled};
        };
        const auto bg = five(info->background), text = five(info->text), line = five(info->line);
        m_pCloseButton->setBackgroundColors(bg[0], bg[1], bg[2], bg[3], bg[4]);
        m_pCloseButton->setTextColors(text[0], text[1], text[2], text[3], text[4]);
        m_closeText = text;
        m_pCloseButton->setLineColors(line[0], line[1], line[2], line[3], line[4]);
    }
    if (QFont *font = m_pSkinEntry->get_font(19))
        m_pCloseButton->setFont(*font);
    m_pCloseButton->SetSize(info->size);
    m_pCloseButton->setText(tr("Close"));
    connect(m_pCloseButton, &UI::QTextColorButton::clicked, this, &QFwUpgradeDlg::slotCloseButton);

    m_pTable = new QUpgradeTblView(this, record->m_pContainer);

    auto *layout = new QVBoxLayout(this);
    const int margin = border->width;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);
    layout->addWidget(m_pTitlebar);
    auto *tableBox = new QHBoxLayout;
    tableBox->setContentsMargins(20, 8, 20, 8);
    tableBox->addWidget(m_pTable);
    layout->addLayout(tableBox);
    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(50);
    bottom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *bottomBox = new QHBoxLayout(bottom);
    bottomBox->setContentsMargins(20, 8, 20, 8);
    bottomBox->setSpacing(0);
    bottomBox->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottomBox->addWidget(m_pCloseButton);
    layout->addWidget(bottom);
    setFixedSize(int(m_pSkinEntry->get_coordinate_size(44)), int(m_pSkinEntry->get_coordinate_size(45)));
}

QFwUpgradeDlg::~QFwUpgradeDlg()
{
    QWriteLocker lock(&m_lock);
    for (const _UPGRADE_INFO_T &info : qAsConst(m_items)) {
        if (info.spDevice)
            info.spDevice->disconnect(this);
        // Deleting the session below cuts the upgrade off.
        if (info.nProgress < 100 && m_sessions.count(info.sGuid) && m_connected.contains(info.sGuid))
            logUpgrade(DEVICE_LOG_FIRMWARE_UPGRADE_STOP, info);
    }
    m_items.clear();
    // A session's deletion closes its setup connection.
    m_sessions.clear();
}

bool QFwUpgradeDlg::isUpgrading(const QString &guid) const
{
    QReadLocker lock(&m_lock);
    for (const _UPGRADE_INFO_T &info : m_items)
        if (info.sGuid == guid && info.nProgress < 100 && m_sessions.count(guid) && m_connected.contains(guid))
            return true;
    return false;
}

bool QFwUpgradeDlg::isAnyUpgrading() const
{
    QReadLocker lock(&m_lock);
    for (const _UPGRADE_INFO_T &info : m_items)
        if (info.nProgress < 100 && m_sessions.count(info.sGuid) && m_connected.contains(info.sGuid))
            return true;
    return false;
}

void QFwUpgradeDlg::updateRunningWork()
{
    const bool running = isAnyUpgrading();
    if (!running) {
        m_pRunning.reset();
        m_pStallTimer->stop();
    } else if (!m_pRunning) {
        m_pRunning = std::make_unique<UI::CRunningWork>();
        m_pStallTimer->start();
    }
    // The skin paints this button's normal state in its disabled colours: once nothing runs, it
    // takes its pressed text colour so that it reads as the way out.
    if (m_pCloseButton && m_closeText[2].isValid()) {
        const std::array<QColor, 5> &c = m_closeText;
        const QColor lit = running ? c[0] : c[2];
        m_pCloseButton->setTextColors(lit, running ? c[1] : lit, c[2], running ? c[3] : lit, c[4]);
        m_pCloseButton->update();
    }
}

void QFwUpgradeDlg::logUpgrade(_DeviceLogType kind, const _UPGRADE_INFO_T &info, const QString &etc) const
{
    Database::QActiveLogDatabase::GetInstance()->addDeviceLog(kind, info.sName, m_startedBy.value(info.sGuid), etc);
}

void QFwUpgradeDlg::failStalled()
{
    QStringList stalled;
    {
        QReadLocker lock(&m_lock);
        for (const _UPGRADE_INFO_T &info : qAsConst(m_items))
            if (info.nProgress < 100 && m_sessions.count(info.sGuid) && m_connected.contains(info.sGuid)
                && m_lastReport.value(info.sGuid).hasExpired(m_stallMs))
                stalled << info.sGuid;
    }
    const QString reason = m_stallMs % 60000 == 0
        ? QStringLiteral("nothing reported for %1 minutes").arg(m_stallMs / 60000)
        : QStringLiteral("nothing reported for %1 s").arg(m_stallMs / 1000.0);
    for (const QString &guid : qAsConst(stalled)) {
        qCWarning(lcSetup) << "firmware upgrade failed: nothing reported for" << m_stallMs << "ms" << guid;
        // Closing the session stops the upload: a late answer must not take it on unseen.
        m_sessions.erase(guid);
        markFailed(guid, reason);
    }
}

bool QFwUpgradeDlg::BindUpgradeItems(QList<_UPGRADE_INFO_T> records)
{
    m_refused.clear();
    m_refusedNames.clear();
    if (records.isEmpty())
        return false;
    QGlobalConfig *config = VxSetupContainer::instance()->m_pConfig;
    for (const _UPGRADE_INFO_T &record : qAsConst(records)) {
        if (!record.spDevice)
            continue;
        // Two upgrades of one device at once would fight over it.
        if (isUpgrading(record.sGuid)) {
            qCWarning(lcSetup) << "firmware upgrade refused: already upgrading" << record.sGuid;
            m_refused << record.sGuid;
            m_refusedNames << record.sName;
            continue;
        }
        const TySpDeviceInfo device = record.spDevice;
        {
            QWriteLocker lock(&m_lock);
            // A device bound again starts over in its row.
            for (int i = m_items.size() - 1; i >= 0; --i)
                if (m_items.at(i).sGuid == record.sGuid)
                    m_items.removeAt(i);
            _UPGRADE_INFO_T copy = record;
            copy.nProgress = 0;
            copy.bSuccess = false;
            m_items.append(copy);
            m_startedBy[record.sGuid] = QGlobalConfig::GetInstance()->Get_LoginUser();
            logUpgrade(DEVICE_LOG_FIRMWARE_UPGRADE_START, copy, QFileInfo(record.sFirmwareFile).fileName());
            if (m_pTable) {
                m_pTable->insertUpgradeItem(-1, copy);
                m_pTable->updateUpgradeItem(copy);
            }
        }
        device->disconnect(this);
        connect(device.data(), &DEVICE_INFO::signalFWUpdateProgress, this, &QFwUpgradeDlg::slotFWUpdateProgress,
                Qt::QueuedConnection);
        connect(device.data(), &DEVICE_INFO::signalFWUpdateStatus, this, &QFwUpgradeDlg::slotFWUpdateStatus,
                Qt::QueuedConnection);

        auto session = std::make_unique<CXDIManage>(-1, device->GetDeviceType(), device->GetGuid(),
                                                    int(device->GetXDIModelID()), config, false);
        const PX_DEVICE_TYPE kind = device->GetDeviceType();
        const int webPort = int(device->GetEnableSSL() ? device->GetHTTPSPort() : device->GetHTTPPort());
        bool known = true;
        bool connected = false;
        if (HasChildDevice(kind))
            connected
                = session->ConnectSetupSession(device->GetAddress(), int(device->GetStreamPort()), webPort,
                                               device->GetLoginID(), device->GetLoginPassword(), QString(), true, 0);
        else if (IsCameraDevice(kind))
            connected
                = session->ConnectSetupSession(device->GetAddress(), int(device->GetSetupPort()), webPort,
                                               device->GetLoginID(), device->GetLoginPassword(), QString(), true, 0);
        else
            known = false;
        m_sessions[record.sGuid] = std::move(session);
        {
            QWriteLocker lock(&m_lock);
            if (connected) {
                m_connected.insert(record.sGuid);
                m_lastReport[record.sGuid].start();
            } else {
                m_connected.remove(record.sGuid);
            }
        }
        if (!known) {
            markFailed(record.sGuid, QStringLiteral("no setup connection for this kind of device"));
            continue;
        }
        if (!connected) {
            // The row keeps its empty bar; the log says the image never went.
            logUpgrade(DEVICE_LOG_FIRMWARE_UPGRADE_FAILED, record, QStringLiteral("not connected"));
            continue;
        }
        // The device settles after the connect before it takes the image; the GUI keeps running.
        const QString guid = record.sGuid;
        QTimer::singleShot(kUpgradeDelayMs, this, [this, guid] { startUpgrade(guid); });
    }
    updateRunningWork();
    return true;
}

QString QFwUpgradeDlg::refusalText() const
{
    if (m_refusedNames.isEmpty())
        return QString();
    return tr("These devices are being upgraded already and were left as they are:") + QLatin1Char('\n')
        + m_refusedNames.join(QLatin1Char('\n'));
}

void QFwUpgradeDlg::startUpgrade(const QString &guid)
{
    auto found = m_sessions.find(guid);
    if (found == m_sessions.end())
        return;
    QString file;
    {
        QWriteLocker lock(&m_lock);
        for (const _UPGRADE_INFO_T &info : qAsConst(m_items))
            if (info.sGuid == guid)
                file = info.sFirmwareFile;
        m_lastReport[guid].start();
    }
    if (!found->second->UpgradeFirmware(this, 0, file))
        markFailed(guid, QStringLiteral("upgrade request refused"));
}

void QFwUpgradeDlg::markFailed(const QString &guid, const QString &reason)
{
    {
        QWriteLocker lock(&m_lock);
        for (_UPGRADE_INFO_T &info : m_items) {
            if (info.sGuid != guid)
                continue;
            if (info.nProgress < 100 || info.bSuccess)
                logUpgrade(DEVICE_LOG_FIRMWARE_UPGRADE_FAILED, info, reason);
            info.nProgress = 100;
            info.bSuccess = false;
            refresh(info);
        }
    }
    updateRunningWork();
}

void QFwUpgradeDlg::refresh(const _UPGRADE_INFO_T &info)
{
    if (m_pTable)
        m_pTable->updateUpgradeItem(info);
}

void QFwUpgradeDlg::slotFWUpdateProgress(QString sGuid, uint nProgress)
{
    bool completed = false;
    {
        QWriteLocker lock(&m_lock);
        for (_UPGRADE_INFO_T &info : m_items) {
            if (info.sGuid != sGuid || info.nProgress >= 100)
                continue;
            m_lastReport[sGuid].start();
            info.nProgress = int(nProgress);
            if (info.nProgress >= 100) {
                info.bSuccess = true;
                completed = true;
                logUpgrade(DEVICE_LOG_FIRMWARE_UPGRADE_SUCCESS, info);
            } else if (info.nProgress < 0) {
                info.bSuccess = false;
            }
            refresh(info);
        }
    }
    // The recorder restarts into its new image: its end of the connection is no news of the
    // upgrade, so the session goes first.
    if (completed)
        m_sessions.erase(sGuid);
    updateRunningWork();
}

void QFwUpgradeDlg::slotFWUpdateStatus(QString sGuid, XDI_FWUPGRADE_REASON_TYPE eFWUpgradeReason)
{
    const int reason = int(eFWUpgradeReason);
    {
        QWriteLocker lock(&m_lock);
        for (_UPGRADE_INFO_T &info : m_items) {
            // A session that never connected upgrades nothing, also when its plug-in tells the
            // connection's failure: the binding told its end, and the row keeps its empty bar.
            if (info.sGuid != sGuid || !m_connected.contains(sGuid))
                continue;
            m_lastReport[sGuid].start();
            // A lost connection or login is the link's, not the upgrade's.
            const bool link
                = reason == XDI_FWUPGRADE_REASON_DISCONNECTED || reason == XDI_FWUPGRADE_REASON_LOGIN_REFUSED;
            // Anything but the step's success ends a running upgrade. Once a row has ended only
            // what tells of the upgrade fails it: a completed recorder drops the connection as it
            // restarts, and a failed row has told its end already.
            const bool ended = info.nProgress >= 100;
            if (reason != XDI_FWUPGRADE_REASON_OK && (!ended || (info.bSuccess && !link))) {
                info.nProgress = 100;
                info.bSuccess = false;
                if (XdiFwUpgradeIsDeviceRefusal(reason))
                    logUpgrade(DEVICE_LOG_FIRMWARE_UPGRADE_REFUSED, info,
                               QString::number(XdiFwUpgradeDeviceCode(reason)));
                else
                    logUpgrade(DEVICE_LOG_FIRMWARE_UPGRADE_FAILED, info, failureReason(reason));
            }
            refresh(info);
        }
    }
    updateRunningWork();
}

void QFwUpgradeDlg::slotUpdateTimer()
{
    QReadLocker lock(&m_lock);
    for (const _UPGRADE_INFO_T &info : qAsConst(m_items))
        refresh(info);
}

void QFwUpgradeDlg::slotCloseButton()
{
    m_bUserCancel = false;
    close();
}

bool QFwUpgradeDlg::askToStop(QWidget *parent)
{
    // Running as the Close button reads it: a session that never connected runs nothing.
    if (!isAnyUpgrading())
        return true;
    // A firmware write cut off half-way can leave a device unusable: only when the user says so.
    const int answer = QColorMessageBox::Ask(new QColorMessageBox(
        QColorMessageBox::Question, QString(), tr("Firmware upgrades are still running. Stop them and close?"),
        QColorMessageBox::YesNo, parent, m_pSkinEntry, true));
    return answer == 2;
}

void QFwUpgradeDlg::closeWindow()
{
    // Closing here ends the sessions and so cuts the upgrades off.
    if (!askToStop(this))
        return;
    m_bUserCancel = true;
    close();
}

void QFwUpgradeDlg::moveWindow(QPoint pt)
{
    move(pos() + pt);
}

void QFwUpgradeDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_separatorPen);
    painter.drawLine(0, height() - 51, width(), height() - 51);
    painter.setPen(m_borderPen);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}
