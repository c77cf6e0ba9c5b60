// The main window's reactions to the actions of the event policies: sounds, the quick view, the
// notification boxes with their ten-minute silence, PTZ presets, relays and event-channel views.
#include "Ruridure.h"

#include "Events/DeviceEventManager.h"
#include "EventAudioOutput.h"
#include "EventPostProcessor.h"
#include "PTZToKRSApi.h"
#include "ShellClock.h"
#include "ShellLog.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Live/QuickViewDlg.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"

#include <QGuiApplication>
#include <QReadLocker>
#include <QScreen>
#include <QWindow>
#include <QWriteLocker>

namespace {

// A box closed with "Do not pop up for 10 minutes" keeps the next one away for this long.
constexpr qint64 kSilenceSeconds = 599;
// The event-policy PTZ action: go to preset, at full speed.
constexpr int kPtzGoPreset = 14;
constexpr int kPtzEventSpeed = 8;

} // namespace

void Ruridure::connectDeviceEvents()
{
    QDeviceEventManager *manager = QDeviceEventManager::GetInstance();
    if (!m_pEventPostProcessor) {
        m_pEventPostProcessor = new CDeviceEventPostProcessor(manager);
        m_pEventPostProcessor->SetMainPanelCounter([this] { return GetMainPanel().size(); });
        m_pEventPostProcessor->SetERecordActions(ERecordActions());
    }
    manager->SetPostProcessor(m_pEventPostProcessor);

    // The worker waits for the sound to start; RemoveEvent serves this thread's events while it
    // waits for the worker, so the two never wait for each other.
    connect(manager, &QDeviceEventManager::signalPlaySound, this, &Ruridure::slotPlaySound,
            Qt::BlockingQueuedConnection);
    connect(manager, &QDeviceEventManager::signalShowEventPopupWindow, this, &Ruridure::slotShowEventPopupWindow,
            Qt::QueuedConnection);
    connect(manager, &QDeviceEventManager::signalShowEventPopupDisconnectMessage, this,
            &Ruridure::slotShowEventPopupDisconnectMessage);
    connect(manager, &QDeviceEventManager::signalShowEventPopupVideolossMessage, this,
            &Ruridure::slotShowEventPopupVideolossMessage);
    connect(manager, &QDeviceEventManager::signalShowEventPopupHddErrorMessage, this,
            &Ruridure::slotShowEventPopupHddErrorMessage);
    connect(manager, &QDeviceEventManager::signalShowEventPopupFlameDetectMessage, this,
            &Ruridure::slotShowEventPopupFlameDetectMessage);
    connect(manager, &QDeviceEventManager::signalShowEventPopupTamperErrorMessage, this,
            &Ruridure::slotShowEventPopupTamperErrorMessage);
    connect(manager, &QDeviceEventManager::signalDoPTZ, this, &Ruridure::slotDoPtz, Qt::QueuedConnection);
    connect(manager, &QDeviceEventManager::signalDoManualTrigger, this, &Ruridure::slotDoManualTrigger,
            Qt::QueuedConnection);
    connect(manager, &QDeviceEventManager::signalViewEventChannel, this, &Ruridure::slotViewEventChannel,
            Qt::QueuedConnection);
}

void Ruridure::disconnectDeviceEvents()
{
    if (!QDeviceEventManager::HasInstance())
        return;
    QDeviceEventManager *manager = QDeviceEventManager::GetInstance();
    disconnect(manager, &QDeviceEventManager::signalPlaySound, this, &Ruridure::slotPlaySound);
    disconnect(manager, &QDeviceEventManager::signalShowEventPopupWindow, this, &Ruridure::slotShowEventPopupWindow);
    disconnect(manager, &QDeviceEventManager::signalShowEventPopupDisconnectMessage, this,
               &Ruridure::slotShowEventPopupDisconnectMessage);
    disconnect(manager, &QDeviceEventManager::signalShowEventPopupVideolossMessage, this,
               &Ruridure::slotShowEventPopupVideolossMessage);
    disconnect(manager, &QDeviceEventManager::signalShowEventPopupHddErrorMessage, this,
               &Ruridure::slotShowEventPopupHddErrorMessage);
    disconnect(manager, &QDeviceEventManager::signalShowEventPopupFlameDetectMessage, this,
               &Ruridure::slotShowEventPopupFlameDetectMessage);
    disconnect(manager, &QDeviceEventManager::signalShowEventPopupTamperErrorMessage, this,
               &Ruridure::slotShowEventPopupTamperErrorMessage);
    disconnect(manager, &QDeviceEventManager::signalDoPTZ, this, &Ruridure::slotDoPtz);
    disconnect(manager, &QDeviceEventManager::signalDoManualTrigger, this, &Ruridure::slotDoManualTrigger);
    disconnect(manager, &QDeviceEventManager::signalViewEventChannel, this, &Ruridure::slotViewEventChannel);
}

void Ruridure::slotPlaySound(QString sSoundFilePath)
{
    auto *player = new QEventAudioOutput(QAudioDeviceInfo(m_audioOutput), sSoundFilePath, nullptr);
    player->playAndDestory();
}

void Ruridure::slotShowEventPopupWindow(TySpDeviceInfo spDeviceInfo, int nScreenIndex, int nDwellTime)
{
    if (IsDoingSetupApply())
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool validScreen = nScreenIndex >= 0 && nScreenIndex < screens.size();
    if (!spDeviceInfo || !IsQuickViewSupportDevice(spDeviceInfo->GetDeviceType()))
        return;
    CXDIManage *session = GetXDIManager()->Get(int(spDeviceInfo->GetManagerID()));
    if (!session || !session->IsConnected())
        return;
    if (IsNvrCamera(spDeviceInfo->GetDeviceType())
        && !QGlobalConfig::GetInstance()->GetDevice(spDeviceInfo->GetParentGuid()))
        return;
    // Only a device the logged-in user may watch pops up.
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (!config->IsUserDevice(config->Get_LoginUser(), spDeviceInfo->GetGuid()))
        return;

    {
        std::unique_lock<std::mutex> lock(m_quickViewMutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        if (m_bQuickViewBusy.load()) {
            qCDebug(lcShell) << "current quickview playing~~ new event ignore~!!";
            return;
        }
        m_bQuickViewBusy = true;
    }

    try {
        if (m_pQuickView) {
            m_pQuickView->setDeviceInfo(spDeviceInfo);
            m_pQuickView->connectDevice();
            if (!m_pQuickView->isVisible())
                m_pQuickView->show();
            m_pQuickView->slotStreamChanged();
        } else {
            m_pQuickView = new QuickViewDlg(spDeviceInfo, this, true, ShellClock::Now(), GetXDIManager(), nullptr,
                                            Qt::WindowFlags());
            m_pQuickView->setAttribute(Qt::WA_DeleteOnClose, false);
            m_pQuickView->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                         | Qt::WindowDoesNotAcceptFocus);
            m_pQuickView->setAttribute(Qt::WA_ShowWithoutActivating, true);
            m_pQuickView->setFocusPolicy(Qt::NoFocus);
            // Stays on top of the main window too when that fills the screen: a window manager
            // may stack such a frameless window as full screen (openbox does), above every other
            // one except its own transients. A window-manager hint only; the pop-up keeps no parent.
            m_pQuickView->winId();
            if (QWindow *popup = m_pQuickView->windowHandle())
                popup->setTransientParent(windowHandle());
            connect(m_pQuickView, &QuickViewDlg::signalClosed, this, &Ruridure::slotCloseQuickView);
            // Out of sight by any way (its video dragged onto a panel, too): the next event may show.
            connect(m_pQuickView, &QuickViewDlg::signalHidden, this, [this] { m_bQuickViewBusy = false; });
        }
        if (validScreen) {
            const QRect area = screens.at(nScreenIndex)->geometry();
            m_pQuickView->move(area.left() + (area.width() - m_pQuickView->width()) / 2,
                               area.top() + (area.height() - m_pQuickView->height()) / 2);
        }
        m_pQuickView->ShowAutoClose(nDwellTime);
    } catch (...) {
        qCWarning(lcShell) << "the quick view could not be shown";
        slotCloseQuickView();
    }
}

void Ruridure::slotTreeDeviceRename(TySpDeviceInfo device)
{
    for (REZEZIVED2::MainPanel *panel : GetMainPanel())
        if (panel)
            emit panel->signalDeviceRename(device);
}

void Ruridure::slotTreeQuickView(TySpDeviceInfo device)
{
    if (!device || !IsQuickViewSupportDevice(device->GetDeviceType()))
        return;
    auto *view = new QuickViewDlg(device, this, true, ShellClock::Now().addSecs(-3600), GetXDIManager(), nullptr,
                                  Qt::WindowFlags());
    view->setAttribute(Qt::WA_DeleteOnClose, true);
    // The window goes with the tree that opened it.
    if (auto *tree = qobject_cast<QObject *>(sender()))
        connect(tree, &QObject::destroyed, view, &QuickViewDlg::closeWindow);
    view->show();
}

void Ruridure::slotCloseQuickView()
{
    if (m_pQuickView && m_pQuickView->IsPopupDialog())
        return;
    if (m_pQuickView) {
        m_pQuickView->clearDeviceInfo();
        m_pQuickView->hide();
    }
    m_bQuickViewBusy = false;
}

void Ruridure::showEventNotification(int kind, const TySpDeviceInfo &device, const QString &text)
{
    if (!device || kind < NotiNetworkLoss || kind > NotiFlameDetect)
        return;
    const int table = kind - 1;
    const QString guid = device->GetGuid();
    EventPopupEntry entry;
    {
        QWriteLocker locker(&m_popupLocks[table]);
        entry = m_popupTables[table][guid];
    }
    if (entry.box) {
        entry.box->raise();
        entry.box->show();
        return;
    }
    if (entry.silenced && entry.closedAt.isValid() && entry.closedAt.secsTo(ShellClock::Now()) <= kSilenceSeconds)
        return;

    auto *box = new QColorEventNotiMessageBox(QColorMessageBox::Critical, QString(), text,
                                              QColorEventNotiMessageBox::CustomType(kind), QColorMessageBox::DoneOnly,
                                              this, m_pSkinEntry);
    {
        QWriteLocker locker(&m_popupLocks[table]);
        m_popupTables[table][guid] = EventPopupEntry {false, QDateTime(), box};
    }
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(box, &QDialog::finished, this, &Ruridure::slotEventMessageBox, Qt::QueuedConnection);
    box->show();
}

void Ruridure::slotShowEventPopupDisconnectMessage(TySpDeviceInfo spDeviceInfo)
{
    if (spDeviceInfo)
        showEventNotification(NotiNetworkLoss, spDeviceInfo,
                              tr("Networkloss - Device : %1(%2)")
                                  .arg(spDeviceInfo->GetDeviceName(true), spDeviceInfo->GetAddress()));
}

void Ruridure::slotShowEventPopupVideolossMessage(TySpDeviceInfo spDeviceInfo)
{
    if (spDeviceInfo)
        showEventNotification(NotiVideoLoss, spDeviceInfo,
                              tr("Videoloss - Device : %1(%2)")
                                  .arg(spDeviceInfo->GetDeviceName(true), spDeviceInfo->GetAddress()));
}

void Ruridure::slotShowEventPopupHddErrorMessage(TySpDeviceInfo spDeviceInfo)
{
    if (spDeviceInfo)
        showEventNotification(NotiHddError, spDeviceInfo,
                              tr("HDD Error - Device : %1(%2)")
                                  .arg(spDeviceInfo->GetDeviceName(true), spDeviceInfo->GetAddress()));
}

void Ruridure::slotShowEventPopupTamperErrorMessage(TySpDeviceInfo spDeviceInfo)
{
    if (spDeviceInfo)
        showEventNotification(NotiTampering, spDeviceInfo,
                              tr("Tampering - Device : %1(%2)")
                                  .arg(spDeviceInfo->GetDeviceName(true), spDeviceInfo->GetAddress()));
}

void Ruridure::slotShowEventPopupFlameDetectMessage(TySpDeviceInfo spDeviceInfo)
{
    if (spDeviceInfo)
        showEventNotification(NotiFlameDetect, spDeviceInfo,
                              tr("Flame Detection - Device : %1(%2)")
                                  .arg(spDeviceInfo->GetDeviceName(true), spDeviceInfo->GetAddress()));
}

void Ruridure::slotEventMessageBox(int)
{
    auto *box = qobject_cast<QColorEventNotiMessageBox *>(sender());
    if (!box)
        return;
    const int kind = int(box->customType());
    if (kind >= NotiNetworkLoss && kind <= NotiFlameDetect) {
        const int table = kind - 1;
        const bool silenced = box->result.isValid() && box->result.toBool();
        QWriteLocker locker(&m_popupLocks[table]);
        for (auto it = m_popupTables[table].begin(); it != m_popupTables[table].end(); ++it) {
            if (it->box == box) {
                *it = EventPopupEntry {silenced, ShellClock::Now(), nullptr};
                break;
            }
        }
    }
    box->deleteLater();
}

QColorEventNotiMessageBox *Ruridure::GetEventNotiBox(int kind, const QString &guid)
{
    if (kind < NotiNetworkLoss || kind > NotiFlameDetect)
        return nullptr;
    QReadLocker locker(&m_popupLocks[kind - 1]);
    return m_popupTables[kind - 1].value(guid).box;
}

void Ruridure::slotDoPtz(TySpDeviceInfo spDeviceInfo, TySpEventPolicy spEventPolicy)
{
    if (!spDeviceInfo || !spEventPolicy)
        return;
    const int preset = spEventPolicy->eventout_values.value(QStringLiteral("PTZ_PRESET")).toInt();
    CXDIManage *session = GetXDIManager()->Get(int(spDeviceInfo->GetManagerID()));
    if (!session)
        return;
    KRS::CPTZToKRSApi mapper;
    std::string request;
    if (mapper.GetPtzActionReq(spDeviceInfo->GetGuid(), kPtzGoPreset, preset + 1, request,
                               spDeviceInfo->GetOptMPTZ(), kPtzEventSpeed, kPtzEventSpeed,
                               unsigned(spDeviceInfo->GetDeviceChannel())))
        session->DoPTZ(request.c_str());
}

void Ruridure::slotDoManualTrigger(TySpDeviceInfo spDeviceInfo, TySpEventPolicy spEventPolicy)
{
    if (!spDeviceInfo || !spEventPolicy)
        return;
    const int relay = spEventPolicy->eventout_values.value(QStringLiteral("TRIGGER")).toInt();
    if (CXDIManage *session = GetXDIManager()->Get(int(spDeviceInfo->GetManagerID())))
        session->DoManualTrigger(relay + 1, spDeviceInfo->GetDeviceChannel());
}

void Ruridure::slotViewEventChannel(int eClassifcation, NOTIFY_DEVICE_EVENT NotifyEvent)
{
    for (REZEZIVED2::MainPanel *panel : GetMainPanel()) {
        if (!panel || panel->getExistPanelCount(eClassifcation) <= 0)
            continue;
        REZEZIVED2::TabWidget *tabs = panel->GetTabWidget();
        const int index = tabs ? tabs->GetTabIndex(EPrimaryClassification(eClassifcation)) : -1;
        if (REZEZIVED2::DispPanel *display = index >= 0 ? tabs->Display(index) : nullptr)
            display->ViewEventChannel(&NotifyEvent);
    }
}
