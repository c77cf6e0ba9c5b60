#include "XDIManage.h"
#include "SessionLog.h"

#include "XDILiveStream.h"

#include "Config/GlobalConfig.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/Catalogue/EntityProtocol.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"
#include "Events/ReconnectManager.h"
#include "Framework/XDIVcaMeta.h"

#include <QDebug>
#include <QSettings>

Q_LOGGING_CATEGORY(lcSession, "ruridure.session", QtInfoMsg)

namespace {

// The setup family of this catalogue model is always served by the control-protocol plug-in.
constexpr int kControlProtocolModel = 11;
const QString kControlProtocolPlugin = QStringLiteral("DevProto3");

} // namespace

QString XDIManageSettings::ZoveroHost()
{
    return QSettings().value(QLatin1String(kZoveroHostKey)).toString();
}

QString XDIManageSettings::P2PHost()
{
    return QSettings().value(QLatin1String(kP2PHostKey)).toString();
}

CXDIManage::CXDIManage(int sessionId, PX_DEVICE_TYPE kind, const QString &deviceKey, int modelId, QGlobalConfig *config,
                       bool eventChannelOption)
    : CXDIBase(sessionId, kind, deviceKey)
    , m_pConfig(config)
    , m_nModelId(modelId)
    , m_bEventChannelOption(eventChannelOption)
    , m_eDeviceKind(kind)
{
    if (const QSharedPointer<DEVICE_INFO> device = getDeviceInfo()) {
        QWriteLocker locker(&m_connectionLock);
        m_strAddress = device->GetAddress();
        m_nStreamPort = int(device->GetStreamPort());
        m_nWebPort = int(device->GetWebPort());
        m_strLoginID = device->GetLoginID();
        m_strLoginPassword = device->GetLoginPassword();
    }

    InitLive();
    InitSearch();
    InitExport();
    InitSetup();

    if (m_pConfig)
        m_strLoginUser = m_pConfig->Get_LoginUser();
}

CXDIManage::~CXDIManage()
{
    // First of all: a notice that the disconnects below cause, or one a plug-in thread is
    // delivering now, must not reach the callback with a session that is going away.
    SetSearchCallback(nullptr);

    // Only ask when the manager exists: a session that goes away must not create it. By the
    // object, not its number: once the registry has let go of this session, another one may
    // carry the number it had.
    if (QReconnectManager::HasInstance())
        QReconnectManager::GetInstance()->RemoveDevice(this);

    Disconnect();
    ReleasePlaybackStream();

    // Every handler goes before any plug-in is unloaded, so that no plug-in thread can enter a
    // session that is being destroyed.
    {
        // A stream's tick must not register the stream handler again after this.
        QMutexLocker locker(&m_mtLiveHandler);
        m_bLiveHandlerClosed = true;
    }
    m_liveAdapter.UnregisterAllHandlers(XDI_LIVE_HANDLER_MESSAGE);
    m_liveAdapter.UnregisterAllHandlers(XDI_LIVE_HANDLER_STREAM);
    m_searchAdapter.UnregisterAllHandlers(XDI_SEARCH_HANDLER_MESSAGE);
    m_searchAdapter.UnregisterAllHandlers(XDI_SEARCH_HANDLER_STREAM);
    m_setupAdapter.UnregisterAllHandlers(XDI_SETUP_HANDLER_MESSAGE);
    m_setupAdapter.UnregisterAllHandlers(XDI_SETUP_HANDLER_STREAM);
    m_exportAdapter.UnregisterAllHandlers(XDI_EXPORT_HANDLER_MESSAGE);
    m_exportAdapter.UnregisterAllHandlers(XDI_EXPORT_HANDLER_STREAM);

    m_liveAdapter.Unload();
    m_searchAdapter.Unload();
    m_setupAdapter.Unload();
    m_exportAdapter.Unload();

    qCDebug(lcSession, "~CXDIManage()");

    QMutexLocker channels(&m_channelMapLock);
    for (_XDIVCAMETA *meta : qAsConst(m_mapChannelMeta)) {
        meta->Release();
        delete meta;
    }
    m_mapChannelMeta.clear();
    qDeleteAll(m_mapChannelLocks);
    m_mapChannelLocks.clear();
}

int CXDIManage::GetProtocolID()
{
    if (!m_pConfig)
        return 0;
    CEntityDeviceModelBase model;
    if (!m_pConfig->GetEntity(CatalogueKind::DeviceModel, m_nModelId, &model))
        return 0;
    return int(model.GetProtocolID());
}

QSharedPointer<DEVICE_INFO> CXDIManage::getDeviceInfo()
{
    if (!m_pConfig || m_strDeviceKey.isEmpty())
        return {};
    return m_pConfig->GetDevice(m_strDeviceKey);
}

QString CXDIManage::PluginName(bool *useSearch)
{
    if (useSearch)
        *useSearch = false;
    if (!m_pConfig)
        return QString();
    CEntityDeviceModelBase model;
    CEntityProtocol protocol;
    if (m_pConfig->GetEntity(CatalogueKind::DeviceModel, m_nModelId, &model)) {
        if (useSearch)
            *useSearch = model.GetUseSearch();
        m_pConfig->GetEntity(CatalogueKind::Protocol, model.GetProtocolID(), &protocol);
    }
    return protocol.GetFileName();
}

void CXDIManage::InitLive()
{
    const QString name = PluginName();
    const QString folder = m_pConfig ? m_pConfig->GetStorePath(1) : QString();
    // A failed load leaves the adapter without a plug-in object; every later call through it
    // then fails harmlessly.
    CEntityDeviceModelBase model;
    if (name.isEmpty() && !(m_pConfig && m_pConfig->GetEntity(CatalogueKind::DeviceModel, m_nModelId, &model)))
        m_strPluginProblem = QStringLiteral("catalogue model %1 is unknown").arg(m_nModelId);
    else if (name.isEmpty())
        m_strPluginProblem = QStringLiteral("catalogue model %1 names no plug-in").arg(m_nModelId);
    else if (!m_liveAdapter.LoadBy(folder, name, QString()))
        m_strPluginProblem = QStringLiteral("plug-in %1 did not load (%2)").arg(name, m_liveAdapter.LoadError());
    m_liveAdapter.RegisterHandler(XDI_LIVE_HANDLER_MESSAGE, reinterpret_cast<void *>(&CXDIManage::OnXDILiveMessage),
                                  this);
    m_liveAdapter.RegisterHandler(XDI_LIVE_HANDLER_STREAM, reinterpret_cast<void *>(&CXDIManage::OnXDILiveStream),
                                  this);
}

void CXDIManage::InitSearch()
{
    const QString name = PluginName();
    const QString folder = m_pConfig ? m_pConfig->GetStorePath(1) : QString();
    m_searchAdapter.LoadBy(folder, name, QString());
    m_searchAdapter.RegisterHandler(XDI_SEARCH_HANDLER_MESSAGE,
                                    reinterpret_cast<void *>(&CXDIManage::OnXDISearchMessage), this);
    m_searchAdapter.RegisterHandler(XDI_SEARCH_HANDLER_STREAM, reinterpret_cast<void *>(&CXDIManage::OnXDISearchStream),
                                    this);
    m_nPlaybackStreamType = 2;
}

void CXDIManage::InitExport()
{
    bool useSearch = false;
    const QString name = PluginName(&useSearch);
    // Export rides on recorded-data search: a model without search has no export object.
    if (!useSearch)
        return;
    const QString folder = m_pConfig ? m_pConfig->GetStorePath(1) : QString();
    m_exportAdapter.LoadBy(folder, name, QString());
}

void CXDIManage::InitSetup()
{
    const QString name = m_nModelId == kControlProtocolModel ? kControlProtocolPlugin : PluginName();
    const QString folder = m_pConfig ? m_pConfig->GetStorePath(1) : QString();
    m_setupAdapter.LoadBy(folder, name, QString());
    m_setupAdapter.RegisterHandler(XDI_SETUP_HANDLER_MESSAGE, reinterpret_cast<void *>(&CXDIManage::OnXDISetupMessage),
                                   this);
}

// --- Handlers ----------------------------------------------------------------------------------

void CXDIManage::OnXDILiveMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context)
{
    if (context && msg)
        static_cast<CXDIManage *>(context)->OnXDILiveMessageCore(handle, msg);
}

void CXDIManage::OnXDILiveStream(unsigned long long handle, _XDISTREAMDATA *data, void *context)
{
    if (context && data)
        static_cast<CXDIManage *>(context)->OnXDILiveStreamCore(handle, data);
}
