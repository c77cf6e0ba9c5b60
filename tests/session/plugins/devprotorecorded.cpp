// A device plug-in for the tests whose search and export families do recorded work: built from
// the camera plug-in's own search and export objects, its recorded-data client and RTSP
// session manager, it forwards the records the session layer writes to the client, so that a
// session can search, page events, fetch thumbnails and play a camera's recordings served by
// the tests' lighttpd and RTSP server. The live family is left out (the camera plug-in serves it).
// A login named "dxau" makes it ask for a second user's login (message 9) and log the ID it gets.

#include "RecordedCommands.h"
#include "SearchManager.h"
#include "XDIObjects.h"

#include "Framework/XDIDecoder.h"
#include "Framework/XDIExport.h"
#include "Framework/XDIExportFunctions.h"
#include "Framework/XDIParams.h"
#include "Framework/XDISearchFunctions.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QTcpSocket>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcRecorded, "ruridure.tests.recorded", QtWarningMsg)

constexpr unsigned int kProtocolId = 904;

// The camera's replay path on its stream port.
const char kReplayPath[] = "/replay";

// The RTSP session reads the address and credentials when its thread connects, after Open has
// returned, so they live as long as the object that opened it.
class CReplayTarget
{
public:
    bool Open(CSearchManager &client, const QString &streamXml)
    {
        CXDISearchStreamParam stream;
        if (!CXmlSerializer::FromXml(streamXml, &stream))
            return false;
        // A session that is open, or still opening for an earlier channel, reads the texts
        // below: keep them. The camera has one replay stream for all its channels.
        if (m_opened || client.IsConnectedStream())
            return true;
        const QSharedPointer<CXDISearchConnParam> conn = client.GetConnectParam();
        if (!conn || conn->Address.isEmpty() || conn->StreamPort <= 0 || conn->StreamPort > 65535)
            return false;
        m_url = (conn->Address + QLatin1Char(':') + QString::number(conn->StreamPort)).toUtf8() + kReplayPath;
        m_user = conn->User.toUtf8();
        m_password = conn->Password.toUtf8();
        XDI_RTSP::_RTSP_CONN_PARAM param;
        param.url = m_url.constData();
        param.user = m_user.constData();
        param.password = m_password.constData();
        param.transport = 1;
        if (!client.OpenStream(&param))
            return false;
        m_opened = true;
        // 4294967295 is how the adapters write an invalid time.
        if (stream.PlaybackTime > 0 && stream.PlaybackTime < 4294967295LL)
            client.SetPlayDateTime(QDateTime::fromSecsSinceEpoch(stream.PlaybackTime, Qt::UTC));
        return true;
    }

    void Close(CSearchManager &client)
    {
        client.CloseStream();
        m_opened = false;
    }

private:
    bool m_opened = false;
    QByteArray m_url;
    QByteArray m_user;
    QByteArray m_password;
};

bool ConnectClient(CSearchManager &client, const QString &xml)
{
    CXDISearchConnParam param;
    if (!CXmlSerializer::FromXml(xml, &param))
        return false;
    return client.Connect(param, false);
}

class CRecordedSearch : public CXDISearch
{
public:
    CRecordedSearch()
        : m_client(this)
    { }
    ~CRecordedSearch() override { m_client.CloseStream(); }

    bool Connect(QString xml) override { return ConnectClient(m_client, xml); }
    void Disconnect() override { m_client.Disconnect(); }
    bool IsConnected() override { return m_client.IsConnected(); }
    // A connection that logs in as "dxau" stands for a device that wants a second user's login
    // before it plays: its first opened stream posts message 9.
    bool OpenStream(QString xml) override
    {
        if (!m_target.Open(m_client, xml))
            return false;
        const QSharedPointer<CXDISearchConnParam> conn = m_client.GetConnectParam();
        if (conn && conn->User == QLatin1String("dxau") && !m_askedSecondLogin.exchange(true))
            NotifyMessage(reinterpret_cast<quintptr>(static_cast<CXDIBase *>(this)), XDI_MSG_SECOND_LOGIN, 0, 0);
        return true;
    }
    // The second user's login: the ID is logged for the tests, the password never.
    void SetDXAULoginInfo(const QString &id, const QString &password)
    {
        qCInfo(lcRecorded).noquote() << "XDISEARCH_SetDXAULoginInfo" << id << (password.isEmpty() ? "without" : "with")
                                     << "password";
    }
    void CloseStream(QString) override { m_target.Close(m_client); }
    void CloseStreamAll(QString) override { m_target.Close(m_client); }
    bool IsStreamOpened(QString) override { return m_client.IsConnectedStream(); }

    // The first and last recorded times arrive later as message 56, the lists as messages 57,
    // 58 and 59.
    bool GetRecordStatus(QString xml, QString *) override
    {
        CXDISearchRecStatusParam request;
        if (!CXmlSerializer::FromXml(xml, &request))
            return false;
        // What the session asked for, for the tests that follow a request through the layers.
        qCDebug(lcRecorded).noquote() << "record status unit" << request.StatusUnit << "from"
                                      << request.RequestTime.toString(Qt::ISODate) << "range" << request.Range;
        if (request.StatusUnit == XDI_RECORD_STATUS_UNIT_START_END_RANGE)
            return m_client.AddQueueFromGetTimeRange();
        const int list = RecordedListFor(request.StatusUnit);
        if (list == 0) {
            qCDebug(lcRecorded) << "record-status unit without a list:" << request.StatusUnit;
            return false;
        }
        return m_client.AddQueueFromGetRecStatus(list, request.RequestTime, request.Range);
    }

    // The size of an export of the range, answered and also reported as message 73, whose
    // record lives during the delivery only.
    unsigned long long CalcExportDataSize(const QString &xml)
    {
        CXDIExportCalcSizeParam request;
        if (!CXmlSerializer::FromXml(xml, &request))
            return 0;
        unsigned long long size = m_client.GetExportSize(request.StartTime, request.EndTime, 0, false);
        NotifyMessage(reinterpret_cast<quintptr>(static_cast<CXDIBase *>(this)), XDI_MSG_EXPORT_SIZE,
                      reinterpret_cast<quintptr>(&size), 0);
        return size;
    }

    // The picture arrives later as a thumbnail record (data kind 32).
    bool GetThumbnail(const QDateTime &time, unsigned long long value, int number)
    {
        return time.isValid() && m_client.AddQueueFromThumbnail(time, value, number);
    }

    // The camera's event list of the searched range; the search's event types are the client's
    // event kinds. Every page asks the camera afresh, so a page never shows a stale list.
    bool GetEventCount(const QString &xml, int &count)
    {
        CXDISearchEventParam query;
        if (!CXmlSerializer::FromXml(xml, &query))
            return false;
        const unsigned long long found = m_client.GetEventList(query.StartTime, query.EndTime, KindsOf(query));
        count = int(std::min<unsigned long long>(found, unsigned(std::numeric_limits<int>::max())));
        return true;
    }
    bool GetEvents(const QString &xml, QString &answer)
    {
        answer.clear();
        CXDISearchEventParam query;
        if (!CXmlSerializer::FromXml(xml, &query))
            return false;
        if (query.StartIndex < 0 || query.EndIndex < query.StartIndex)
            return true;
        if (m_client.GetEventList(query.StartTime, query.EndTime, KindsOf(query)) == 0)
            return true;
        answer = m_client.GetEventList((unsigned long long)query.StartIndex, (unsigned long long)query.EndIndex);
        return true;
    }

    // Text-in (POS) records: the CGI's "get_pos" answer, one record a line as
    // "channel;text;yyyy-MM-dd hh:mm:ss"; a page is the lines StartIndex to EndIndex.
    bool GetPosEventCount(const QString &xml, int &count)
    {
        CXDISearchEventParam query;
        QStringList lines;
        if (!CXmlSerializer::FromXml(xml, &query) || !PosLines(&lines))
            return false;
        count = lines.size();
        return true;
    }
    bool GetPosEvents(const QString &xml, QString &answer)
    {
        answer.clear();
        CXDISearchEventParam query;
        QStringList lines;
        if (!CXmlSerializer::FromXml(xml, &query) || !PosLines(&lines))
            return false;
        if (query.StartIndex < 0 || query.EndIndex < query.StartIndex || query.StartIndex >= lines.size())
            return true;
        answer = lines.mid(query.StartIndex, query.EndIndex - query.StartIndex + 1).join(QStringLiteral("\r\n"));
        return true;
    }

    void DoPlayback(QString xml) override
    {
        CXDISearchPlaybackParam command;
        if (!CXmlSerializer::FromXml(xml, &command))
            return;
        const int speed = std::max(1, int(command.Speed));
        QDateTime at = command.PlaybackTime;
        bool done = false;
        switch (RecordedCallFor(command.PlaybackType)) {
        case RecordedCall::Pause:
            done = m_client.Pause(nullptr, false);
            break;
        case RecordedCall::ForwardPlay:
            done = m_client.ForwardPlay(speed);
            break;
        case RecordedCall::BackwardPlay:
            done = m_client.BackwardPlay(speed);
            break;
        case RecordedCall::StepBackward:
            done = m_client.StepBackwardPlay(at);
            break;
        case RecordedCall::StepForward:
            done = m_client.StepFowardPlay(at);
            break;
        case RecordedCall::GotoFirst:
            done = m_client.GotoFirst();
            break;
        case RecordedCall::GotoLast:
            done = m_client.GotoLast();
            break;
        case RecordedCall::TimeJump:
            done = at.isValid() && m_client.SetPlayDateTime(at) && m_client.TimeJump();
            break;
        case RecordedCall::None:
            break;
        }
        if (!done)
            qCDebug(lcRecorded) << "playback command not carried out:" << command.PlaybackType;
    }

private:
    static QList<int> KindsOf(const CXDISearchEventParam &query)
    {
        return QList<int>(query.EventTypes.begin(), query.EventTypes.end());
    }

    // One plain HTTP request to the camera's CGI; false when it does not answer 200.
    bool PosLines(QStringList *lines)
    {
        const QSharedPointer<CXDISearchConnParam> conn = m_client.GetConnectParam();
        if (!conn || conn->Port <= 0 || conn->Port > 65535)
            return false;
        QTcpSocket socket;
        socket.connectToHost(conn->Address, quint16(conn->Port));
        if (!socket.waitForConnected(5000))
            return false;
        socket.write("GET /playback/search.php?method=get_pos HTTP/1.0\r\nHost: camera\r\n\r\n");
        QByteArray reply;
        while (socket.waitForReadyRead(5000) || socket.bytesAvailable() > 0) {
            reply += socket.readAll();
            if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
                break;
        }
        reply += socket.readAll();
        const int split = reply.indexOf("\r\n\r\n");
        if (!reply.startsWith("HTTP/1.") || split < 0 || !reply.left(split).contains(" 200 "))
            return false;
        const QString body = QString::fromUtf8(reply.mid(split + 4)).remove(QLatin1Char('\r'));
        *lines = body.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return true;
    }

    CSearchManager m_client;
    CReplayTarget m_target;
    std::atomic<bool> m_askedSecondLogin {false};
};

class CRecordedExport : public CXDIExport
{
public:
    CRecordedExport()
        : m_client(this)
    { }
    ~CRecordedExport() override { m_client.CloseStream(); }

    bool Connect(QString xml) override { return ConnectClient(m_client, xml); }
    void Disconnect() override { m_client.Disconnect(); }
    bool IsConnected() override { return m_client.IsConnected(); }
    bool OpenStream(QString xml) override { return m_target.Open(m_client, xml); }
    void CloseStream(QString) override { m_target.Close(m_client); }
    void CloseStreamAll(QString) override { m_target.Close(m_client); }
    bool IsStreamOpened(QString) override { return m_client.IsConnectedStream(); }

    bool Start(QString xml) override
    {
        CXDIExportInfoParam order;
        if (!CXmlSerializer::FromXml(xml, &order))
            return false;
        m_started = m_client.ExportPlay(order.StartTime, order.EndTime);
        return m_started;
    }
    void Stop() override
    {
        if (m_started)
            m_client.ExportStop();
        m_started = false;
    }
    bool IsStarted() override { return m_started; }

private:
    CSearchManager m_client;
    CReplayTarget m_target;
    std::atomic<bool> m_started {false};
};

CXDIBase *makeObject(unsigned int kind)
{
    // The client's worker and the RTSP sessions run Qt event loops of their own threads.
    if (!QCoreApplication::instance())
        return nullptr;
    switch (kind) {
    case XDI_KIND_SEARCH:
        return new CRecordedSearch;
    case XDI_KIND_EXPORT:
        return new CRecordedExport;
    case XDI_KIND_DECODER:
        // The framework's decoder, so that a playback stream can show what the replay sends.
        return new CXDIDecoder;
    default:
        return nullptr;
    }
}

std::shared_ptr<CRecordedSearch> searchObject(unsigned long long handle, const char *caller)
{
    return XDIObject<CRecordedSearch>(handle, XDI_KIND_SEARCH, caller);
}

std::shared_ptr<CRecordedExport> exportObject(unsigned long long handle, const char *caller)
{
    return XDIObject<CRecordedExport>(handle, XDI_KIND_EXPORT, caller);
}

} // namespace

XDI_DECLARE_LIFECYCLE_EXPORTS(kProtocolId, makeObject)
XDI_DECLARE_HANDLER_EXPORTS(XDISEARCH_, XDI_KIND_SEARCH)
XDI_DECLARE_HANDLER_EXPORTS(XDIEXPORT_, XDI_KIND_EXPORT)
XDI_DECLARE_CONNECTION_EXPORTS(XDISEARCH_, searchObject)
XDI_DECLARE_STREAM_EXPORTS(XDISEARCH_, searchObject)
XDI_DECLARE_CONNECTION_EXPORTS(XDIEXPORT_, exportObject)
XDI_DECLARE_STREAM_EXPORTS(XDIEXPORT_, exportObject)
#include "Framework/XDIDecoderExports.inc"

extern "C" {

// --- Search family -----------------------------------------------------------------------------

XDI_EXPORT int XDISEARCH_GetRecordStatus(unsigned long long handle, const QString &xml, QString *answer)
{
    const auto object = searchObject(handle, __func__);
    return object && object->GetRecordStatus(xml, answer);
}

XDI_EXPORT unsigned long long XDISEARCH_CalcExportDataSize(unsigned long long handle, const QString &xml)
{
    const auto object = searchObject(handle, __func__);
    return object ? object->CalcExportDataSize(xml) : 0;
}

XDI_EXPORT int XDISEARCH_GetThumbnail(unsigned long long handle, int, QDateTime time, unsigned long long value,
                                      int number)
{
    const auto object = searchObject(handle, __func__);
    return object && object->GetThumbnail(time, value, number);
}

XDI_EXPORT int XDISEARCH_GetEventCount(unsigned long long handle, const QString &xml, int &count)
{
    const auto object = searchObject(handle, __func__);
    return object && object->GetEventCount(xml, count);
}

XDI_EXPORT int XDISEARCH_GetEvents(unsigned long long handle, const QString &xml, QString &answer)
{
    const auto object = searchObject(handle, __func__);
    return object && object->GetEvents(xml, answer);
}

XDI_EXPORT int XDISEARCH_GetPosEventCount(unsigned long long handle, const QString &xml, int &count)
{
    const auto object = searchObject(handle, __func__);
    return object && object->GetPosEventCount(xml, count);
}

XDI_EXPORT int XDISEARCH_GetPosEvents(unsigned long long handle, const QString &xml, QString &answer)
{
    const auto object = searchObject(handle, __func__);
    return object && object->GetPosEvents(xml, answer);
}

XDI_EXPORT void XDISEARCH_DoPlayback(unsigned long long handle, const QString &xml)
{
    if (const auto object = searchObject(handle, __func__))
        object->DoPlayback(xml);
}

XDI_EXPORT void XDISEARCH_SetDXAULoginInfo(unsigned long long handle, QString id, QString password)
{
    if (const auto object = searchObject(handle, __func__))
        object->SetDXAULoginInfo(id, password);
}

// --- Export family -----------------------------------------------------------------------------

XDI_EXPORT int XDIEXPORT_Start(unsigned long long handle, const QString &xml)
{
    const auto object = exportObject(handle, __func__);
    return object && object->Start(xml);
}

XDI_EXPORT void XDIEXPORT_Stop(unsigned long long handle)
{
    if (const auto object = exportObject(handle, __func__))
        object->Stop();
}

XDI_EXPORT int XDIEXPORT_IsStarted(unsigned long long handle)
{
    const auto object = exportObject(handle, __func__);
    return object && object->IsStarted();
}

} // extern "C"
