// The export side of a device session: the plug-in's export object connected through the export
// adapter, the clip stream that writes what it delivers, and the owner's messages and activity
// log entries made of the clip stream's notifications.
#include "SessionLog.h"
#include "XDIClipStream.h"
#include "XDIManage.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/DeviceInfo.h"

#include <exception>

namespace {

// The owner's messages.
enum : unsigned int {
    ExportFinished = 3,
    ExportLost = 4,
    ExportFailed = 5,
    ExportProgress = 6,
    ExportSize = 7,
};

// The clip stream's notifications.
enum : unsigned int {
    ClipLost = 0,
    ClipFinished = 1,
    ClipProgress = 2,
    ClipFailed = 3,
    ClipSize = 4,
};

constexpr unsigned int kAllKinds = 7;
constexpr unsigned int kInnerEndExport = 1;

void LogExport(_DeviceLogType kind, const QSharedPointer<DEVICE_INFO> &device, const QString &user)
{
    Database::QActiveLogDatabase::GetInstance()->addDeviceLog(kind, device ? device->GetDeviceName(true) : QString(),
                                                              user, QString());
}

} // namespace

unsigned int CXDIManage::ExportStreamMask(unsigned int kinds)
{
    return (kinds & 3) | 4 | ((kinds & 4) << 1);
}

QSharedPointer<CXDIClipStream> CXDIManage::ClipStream()
{
    QMutexLocker clip(&m_clipStreamLock);
    return m_pClipStream;
}

bool CXDIManage::IsExportInitialized()
{
    return !ClipStream().isNull();
}

void CXDIManage::setExportDXAULoginInfo(QString id, QString password)
{
    QMutexLocker locker(&m_dxauLock);
    m_strDXAUId = id;
    m_strDXAUPassword = password;
}

void CXDIManage::ExportDXAULogin(QString id, QString password)
{
    m_exportAdapter.SetDXAULoginInfo(id, password);
}

void CXDIManage::SetExportFilePath(const QString &path)
{
    QMutexLocker locker(&m_exportLock);
    m_strExportFilePath = path;
}

void CXDIManage::SetExportPassword(const QString &password)
{
    QMutexLocker locker(&m_exportLock);
    m_strExportPassword = password;
}

QList<QPair<QString, unsigned int>> CXDIManage::GetExportStreams()
{
    QMutexLocker locker(&m_exportLock);
    return m_exportStreams;
}

CXDIClipStream *CXDIManage::ConnectExportSession(bool hashOption)
{
    QMutexLocker locker(&m_exportLock);
    DisconnectExportSession();
    bool connected = false;
    try {
        m_exportAdapter.RegisterHandler(XDI_EXPORT_HANDLER_MESSAGE,
                                        reinterpret_cast<void *>(&CXDIManage::OnXDIExportMessage), this);
        m_exportAdapter.RegisterHandler(XDI_EXPORT_HANDLER_STREAM,
                                        reinterpret_cast<void *>(&CXDIManage::OnXDIExportStream), this);
        const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
        QSharedPointer<CXDIClipStream> clip(
            new CXDIClipStream(*this, (unsigned long)GetManagerID(), m_nModelId, nullptr, hashOption));
        clip->RegisterHandler(&CXDIManage::OnExportStreamNotification, reinterpret_cast<quintptr>(this));
        m_innerNotifier.RegisterHandler(&CXDIManage::OnExportInnerNotification, reinterpret_cast<quintptr>(this));
        {
            QMutexLocker clipLock(&m_clipStreamLock);
            m_pClipStream = clip;
        }
        m_bDXAUSent = false;

        CEntityDeviceModelBase model;
        if (m_pConfig)
            m_pConfig->GetEntity(CatalogueKind::DeviceModel, m_nModelId, &model);
        const unsigned int oemCode = m_pConfig ? m_pConfig->GetLogoInfo()->model_code : 0;
        m_exportAdapter.Stream1 = m_bExportStreamType;
        if (device) {
            QString address = device->GetAddress();
            int streamPort = int(device->GetStreamPort());
            LookUpZovero(device, &address, &streamPort);
            if (device->GetEnableP2P()) {
                m_exportAdapter.SetP2PInfo(true, device->GetPeerID(), QString(), XDIManageSettings::P2PHost());
                // The relay reaches the device by its own record, not by a looked-up address.
                address = device->GetAddress();
                streamPort = int(device->GetStreamPort());
            }
            connected = m_exportAdapter.Connect(address, int(device->SafeGetSearchPort()), streamPort,
                                                device->GetEnableSSL(), device->webAuthMode, device->apiAuthMode,
                                                device->GetLoginID(), device->GetLoginPassword(),
                                                model.GetConnectionParam(), int(oemCode), false, 0)
                != 0;
        }
    } catch (const std::exception &error) {
        qCWarning(lcSession, "[CXDIManage::ConnectExportSession] ERROR - %s", error.what());
        connected = false;
    }
    if (!connected)
        DisconnectExportSession();
    return ClipStream().data();
}

void CXDIManage::DisconnectExportSession()
{
    QMutexLocker locker(&m_exportLock);
    const QSharedPointer<CXDIClipStream> clip = ClipStream();
    if (!clip)
        return;
    m_exportAdapter.UnregisterHandler(XDI_EXPORT_HANDLER_MESSAGE,
                                      reinterpret_cast<void *>(&CXDIManage::OnXDIExportMessage), this);
    m_exportAdapter.UnregisterHandler(XDI_EXPORT_HANDLER_STREAM,
                                      reinterpret_cast<void *>(&CXDIManage::OnXDIExportStream), this);
    CloseExportStreamAll(kAllKinds);
    clip->UnregisterHandler(&CXDIManage::OnExportStreamNotification);
    m_innerNotifier.UnregisterHandler(&CXDIManage::OnExportInnerNotification);
    CancelExport();
    m_exportAdapter.Disconnect();
    {
        QMutexLocker clipLock(&m_clipStreamLock);
        m_pClipStream.reset();
    }
    // `clip` goes out of scope last: a handler still running holds its own reference.
}

void CXDIManage::OpenExportStream(QString key, QDateTime start, unsigned int kinds)
{
    QMutexLocker locker(&m_exportLock);
    const QSharedPointer<DEVICE_INFO> device = m_pConfig ? m_pConfig->GetDevice(key) : QSharedPointer<DEVICE_INFO>();
    if (!device
        || !m_exportAdapter.OpenStream(XDI_STREAM_DATA_TYPE(ExportStreamMask(kinds)), device->GetDeviceChannel(),
                                       start))
        qCDebug(lcSession, "Can't open stream");
    for (auto &entry : m_exportStreams) {
        if (entry.first == key) {
            entry.second |= kinds;
            return;
        }
    }
    m_exportStreams.append(qMakePair(key, kinds));
}

void CXDIManage::OpenExportStreamEx(QStringList keys, QDateTime start, unsigned int kinds)
{
    QMutexLocker locker(&m_exportLock);
    std::list<int> channels;
    for (const QString &key : keys) {
        const QSharedPointer<DEVICE_INFO> device
            = m_pConfig ? m_pConfig->GetDevice(key) : QSharedPointer<DEVICE_INFO>();
        if (device)
            channels.push_back(device->GetDeviceChannel());
        m_exportStreams.append(qMakePair(key, kinds));
    }
    if (!m_exportAdapter.OpenStreamEx(XDI_STREAM_DATA_TYPE(ExportStreamMask(kinds)), channels, start))
        qCDebug(lcSession, "Can't open stream");
}

void CXDIManage::CloseExportStream(QString key, unsigned int kinds)
{
    QMutexLocker locker(&m_exportLock);
    const QSharedPointer<DEVICE_INFO> device = m_pConfig ? m_pConfig->GetDevice(key) : QSharedPointer<DEVICE_INFO>();
    if (device)
        m_exportAdapter.CloseStream(XDI_STREAM_DATA_TYPE(ExportStreamMask(kinds)), device->GetDeviceChannel());
    for (int i = 0; i < m_exportStreams.size(); ++i) {
        if (m_exportStreams.at(i).first != key)
            continue;
        m_exportStreams[i].second &= ~kinds;
        if (m_exportStreams.at(i).second == 0)
            m_exportStreams.removeAt(i);
        return;
    }
}

void CXDIManage::CloseExportStreamAll(unsigned int kinds)
{
    QMutexLocker locker(&m_exportLock);
    m_exportAdapter.CloseStreamAll(XDI_STREAM_DATA_TYPE(ExportStreamMask(kinds)));
    const QList<QPair<QString, unsigned int>> streams = m_exportStreams;
    for (const auto &entry : streams)
        CloseExportStream(entry.first, entry.second);
}

bool CXDIManage::Export(QDateTime start, QDateTime end, bool startDst, bool endDst, unsigned long long totalSeconds,
                        int overlappedId, bool includeViewer, std::list<int> *channels)
{
    QMutexLocker locker(&m_exportLock);
    const QSharedPointer<CXDIClipStream> clip = ClipStream();
    if (!clip)
        return false;
    const bool started
        = StartExport(clip, start, end, startDst, endDst, totalSeconds, overlappedId, includeViewer, channels);
    // An export that could not begin failed as surely as one that broke off.
    if (!started)
        LogExport(DEVICE_LOG_EXPORT_FAILED, getDeviceInfo(), m_strLoginUser);
    return started;
}

bool CXDIManage::StartExport(const QSharedPointer<CXDIClipStream> &clip, QDateTime start, QDateTime end, bool startDst,
                             bool endDst, unsigned long long totalSeconds, int overlappedId, bool includeViewer,
                             std::list<int> *channels)
{
    try {
        const unsigned int format = m_nExportFormat;
        clip->m_nFormat = int(format);
        clip->m_startTime = start;
        clip->m_endTime = end;
        clip->m_bUseStartDst = startDst;
        clip->m_bUseEndDst = endDst;
        clip->m_strPassword = m_strExportPassword;
        clip->m_strFilePath = m_strExportFilePath;
        clip->m_bIncludeViewer = includeViewer;
        clip->setTotalBackupTime(totalSeconds);
        // A format the clip stream has no writer for exports nothing: that is no success.
        if (!(format & (1 | 2 | 4)))
            return false;
        std::vector<QString> keys;
        for (const auto &entry : qAsConst(m_exportStreams)) {
            if (m_pConfig && m_pConfig->GetDevice(entry.first))
                keys.push_back(entry.first);
        }
        clip->SetDeviceKeys(keys);
        // Without its writer the export would run and write nothing.
        if (!clip->Initialize()) {
            qCWarning(lcSession, "[CXDIManage::Export] no clip writer for the export");
            return false;
        }
        m_exportAdapter.OverlapID = -1;
        if (format & 1)
            return m_exportAdapter.Start(QString(), start, end, startDst, endDst, overlappedId, QString(), false,
                                         channels)
                != 0;
        return m_exportAdapter.Start(m_strExportFilePath, start, end, startDst, endDst, overlappedId,
                                     m_strExportPassword, includeViewer, channels)
            != 0;
    } catch (...) {
        qCDebug(lcSession, "[CXDIManage::Export] ERROR - Unexpected Exception.");
        return false;
    }
}

void CXDIManage::CancelExport()
{
    QMutexLocker locker(&m_exportLock);
    m_exportAdapter.Stop();
    if (const QSharedPointer<CXDIClipStream> clip = ClipStream())
        clip->Uninitialize();
}

// --- Handlers ----------------------------------------------------------------------------------

void CXDIManage::OnXDIExportMessage(unsigned long long handle, _XDINOTIFYMSG *msg, void *context)
{
    if (context && msg)
        static_cast<CXDIManage *>(context)->OnXDIExportMessageCore(handle, msg);
}

void CXDIManage::OnXDIExportStream(unsigned long long handle, _XDISTREAMDATA *data, void *context)
{
    if (context && data)
        static_cast<CXDIManage *>(context)->OnXDIExportStreamCore(handle, data);
}

void CXDIManage::OnXDIExportStreamCore(unsigned long long handle, _XDISTREAMDATA *data)
{
    if (handle != m_exportAdapter.GetHandle())
        return;
    if (const QSharedPointer<CXDIClipStream> clip = ClipStream())
        clip->OnReceive(data);
}

void CXDIManage::OnXDIExportMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg)
{
    if (handle != m_exportAdapter.GetHandle())
        return;
    const QSharedPointer<CXDIClipStream> clip = ClipStream();
    if (msg->type == XDI_MSG_SECOND_LOGIN) {
        // The device asks again after refusing the login it got: sending the same one again
        // would only repeat the refusal, so the export fails instead.
        if (m_bDXAUSent.exchange(true)) {
            if (clip)
                clip->NotifyMessage(ClipFailed, reinterpret_cast<quintptr>(clip.data()), 0, false);
            return;
        }
        QString id, password;
        {
            QMutexLocker locker(&m_dxauLock);
            id = m_strDXAUId;
            password = m_strDXAUPassword;
        }
        ExportDXAULogin(id, password);
        return;
    }
    if (clip)
        clip->OnNotifyMessage(msg);
}

void CXDIManage::OnExportStreamNotification(unsigned int type, unsigned long long, unsigned long long second,
                                            unsigned long long context)
{
    if (context)
        reinterpret_cast<CXDIManage *>(quintptr(context))->OnExportStreamNotificationCore(type, second);
}

void CXDIManage::OnExportStreamNotificationCore(unsigned int type, unsigned long long second)
{
    const auto self = reinterpret_cast<quintptr>(this);
    int logKind = -1;
    switch (type) {
    case ClipLost:
        NotifyMessage(ExportLost, self, 0, false);
        logKind = DEVICE_LOG_EXPORT_FAILED;
        break;
    case ClipFinished:
        NotifyMessage(ExportFinished, self, 1, false);
        logKind = DEVICE_LOG_EXPORT_SUCCESS;
        break;
    case ClipProgress:
        NotifyMessage(ExportProgress, self, second, false);
        break;
    case ClipFailed:
        NotifyMessage(ExportFailed, self, second, false);
        logKind = DEVICE_LOG_EXPORT_FAILED;
        break;
    case ClipSize:
        NotifyMessage(ExportSize, self, second, false);
        break;
    default:
        return;
    }
    if (logKind >= 0)
        LogExport(_DeviceLogType(logKind), getDeviceInfo(), m_strLoginUser);
}

void CXDIManage::OnExportInnerNotification(unsigned int type, unsigned long long, unsigned long long context)
{
    if (context && type == kInnerEndExport)
        reinterpret_cast<CXDIManage *>(quintptr(context))->DisconnectExportSession();
}
