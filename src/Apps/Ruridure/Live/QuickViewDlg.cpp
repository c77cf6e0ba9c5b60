#include "QuickViewDlg.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/DispPanel.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"

#include <QCloseEvent>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcQuickView, "ruridure.live.quickview", QtInfoMsg)

namespace {
// The live stream with video and audio, as a live tile opens it.
constexpr unsigned long long kLiveStreamFlags = 7;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
} // namespace

QuickViewDlg::QuickViewDlg(QSharedPointer<DEVICE_INFO> device, VxContainer *container, bool eventPopup,
                           QDateTime eventTime, CXDIManager *sessions, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_spDevice(std::move(device))
    , m_pContainer(container)
    , m_pSessions(sessions)
    , m_bEventPopup(eventPopup)
    , m_dtEvent(std::move(eventTime))
{
    setObjectName(QStringLiteral("QuickViewDlg"));
    resize(kDefaultWidth, kDefaultHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pPanel = new REZEZIVED2::DispPanel(QGlobalConfig::GetInstance(), this, container, nullptr, 0);
    m_pPanel->SetViewLayout(kSingleTileLayout);
    m_pPanel->m_pDisplay->SetViewLayout(kSingleTileLayout);
    layout->addWidget(m_pPanel);

    m_autoClose.setSingleShot(true);
    connect(&m_autoClose, &QTimer::timeout, this, &QWidget::close);
}

QuickViewDlg::~QuickViewDlg()
{
    clearDeviceInfo();
}

CXDIManage *QuickViewDlg::session() const
{
    if (!m_pSessions || m_nSessionId < 0)
        return nullptr;
    return m_pSessions->Get(m_nSessionId);
}

void QuickViewDlg::setDeviceInfo(QSharedPointer<DEVICE_INFO> device)
{
    if (device != m_spDevice || (device && device->GetGuid() != m_strKey))
        clearDeviceInfo();
    m_spDevice = std::move(device);
}

bool QuickViewDlg::connectDevice()
{
    if (!m_spDevice || !m_pSessions)
        return false;
    const QString key = m_spDevice->GetGuid();
    const int id = int(m_spDevice->GetManagerID());
    if (key == m_strKey && id == m_nSessionId && session())
        return true;
    clearDeviceInfo();
    CXDIManage *target = m_pSessions->Get(id);
    if (!target)
        return false;
    if (!target->ConnectRelayStream(key, kLiveStreamFlags, nullptr, nullptr)) {
        qCWarning(lcQuickView).noquote() << "quick view: the session refused the stream of"
                                         << m_spDevice->GetDeviceName(true);
        return false;
    }
    m_strKey = key;
    m_nSessionId = id;
    m_pPanel->SetDeviceID(0, key);
    if (!target->SetDisplay(key, m_pPanel, 0, false)) {
        clearDeviceInfo();
        return false;
    }
    return true;
}

void QuickViewDlg::clearDeviceInfo()
{
    m_autoClose.stop();
    if (m_strKey.isEmpty())
        return;
    if (CXDIManage *bound = session()) {
        bound->ClearDisplay(m_strKey, m_pPanel, 0, true, false, false);
        if (bound->GetStreamDisplayCount(m_strKey) <= 0)
            bound->DisconnectStream(m_strKey);
    }
    m_pPanel->SetDeviceID(0, QString());
    m_pPanel->m_pDisplay->ClearVideo(0);
    m_strKey.clear();
    m_nSessionId = -1;
}

void QuickViewDlg::ShowAutoClose(int seconds)
{
    show();
    raise();
    if (seconds > 0)
        m_autoClose.start(seconds * 1000);
    else
        m_autoClose.stop();
}

void QuickViewDlg::slotStreamChanged() { }

void QuickViewDlg::closeEvent(QCloseEvent *event)
{
    m_autoClose.stop();
    QDialog::closeEvent(event);
    emit signalClosed();
}
