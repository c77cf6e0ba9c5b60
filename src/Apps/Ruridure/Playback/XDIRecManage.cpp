/*
 * Reacts to the plug-in's messages for one recording connection and passes each request on to a
 * recording stream found in the base session's tables. Messages find their stream by channel, stop
 * and disconnect by key, and the period calls by the session's own device key. Each lookup holds a
 * shared pointer while the stream is used, so the stream cannot be destroyed under the call.
 */
#include "XDIRecManage.h"

#include "XDIRecordStream.h"

#include "Config/GlobalConfig.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcERecordSession, "ruridure.playback.erecord.session", QtInfoMsg)

namespace {

// Null for an empty pointer as well as for a stream of another class, so callers need one test.
// The result is borrowed: keep the shared pointer alive while using it.
CXDIRecordStream *AsRecording(const QSharedPointer<CXDILiveStream> &stream)
{
    return dynamic_cast<CXDIRecordStream *>(stream.data());
}

} // namespace

CXDIRecManage::CXDIRecManage(int id, PX_DEVICE_TYPE kind, const QString &key, int modelId, QGlobalConfig *config)
    : CXDIManage(id, kind, key, modelId, config, false)
{ }

CXDIRecManage::~CXDIRecManage() = default;

void CXDIRecManage::OnXDILiveMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg)
{
    if (!msg || handle != m_liveAdapter.GetHandle())
        return;
    const QSharedPointer<DEVICE_INFO> device = getDeviceInfo();
    switch (msg->type) {
    case XDI_MSG_CONNECTED:
        SetConnectionFlags(true);
        if (device)
            qCInfo(lcERecordSession, "Record Device Connect : %s", qPrintable(device->GetAddress()));
        break;
    case XDI_MSG_DISCONNECTED:
        SetConnectionFlags(false);
        if (device)
            qCInfo(lcERecordSession, "Record Device Disconnect : %s", qPrintable(device->GetAddress()));
        break;
    case XDI_MSG_STREAM_OPENED:
    case XDI_MSG_STREAM_CLOSED: {
        // The record the plug-in hands over by address, when it is the record asked for.
        const auto *param = reinterpret_cast<const _XDIMSGSTREAMPARAM *>(msg->param1);
        // A record shorter than the expected layout may lack the channel field; it is then logged
        // as channel -1 and a close stops no stream.
        if (param && param->m_size < int(sizeof(_XDIMSGSTREAMPARAM)))
            param = nullptr;
        const int channel = param ? param->channel : -1;
        qCInfo(lcERecordSession, "Record Stream %s : Channel = %d, Error = %d",
               msg->type == XDI_MSG_STREAM_OPENED ? "Opened" : "Closed", channel, int(msg->param2));
        if (msg->type == XDI_MSG_STREAM_CLOSED && param) {
            // The stream stays in the tables: it goes when its recording is removed.
            if (const QSharedPointer<CXDILiveStream> stream = FindStreamOfChannel(channel)) {
                stream->Stop();
                stream->Reset();
            }
        }
        break;
    }
    default:
        break;
    }
}

void CXDIRecManage::RecordStop(QString key)
{
    if (const QSharedPointer<CXDILiveStream> stream = FindStream(key))
        stream->RecordStop();
}

void CXDIRecManage::DisconnectStream(const QString &key)
{
    if (const QSharedPointer<CXDILiveStream> stream = FindStream(key)) {
        // RecordStop waits for a running frame job and closes the file, so this must come before
        // Reset and the base call take the stream down.
        stream->Stop();
        stream->RecordStop();
        stream->Reset();
    }
    // Closes the device channel's plug-in stream, drops the channel and the stream.
    CXDIManage::DisconnectStream(key);
}

long long CXDIRecManage::GetRecordRemainTime()
{
    CXDIRecordStream *stream = nullptr;
    const QSharedPointer<CXDILiveStream> held = FindStream(GetDeviceKey());
    stream = AsRecording(held);
    // Milliseconds left: 9 minutes into a 10-minute period gives 60000. Also -1 before the first
    // frame and once the period is over.
    return stream ? stream->GetRecordRemainTime() : -1;
}

int CXDIRecManage::GetRecordPeriod()
{
    const QSharedPointer<CXDILiveStream> held = FindStream(GetDeviceKey());
    CXDIRecordStream *stream = AsRecording(held);
    return stream ? stream->GetRecordPeriod() : -1;
}

void CXDIRecManage::SetRecordPeriod(int minutes)
{
    const QSharedPointer<CXDILiveStream> held = FindStream(GetDeviceKey());
    if (CXDIRecordStream *stream = AsRecording(held))
        stream->SetRecordPeriod(minutes);
}

void CXDIRecManage::AppendRecordPeriod(int minutes)
{
    const QSharedPointer<CXDILiveStream> held = FindStream(GetDeviceKey());
    // Adds to the current period: 10 minutes and then 5 make 15, which the next frame is checked
    // against.
    if (CXDIRecordStream *stream = AsRecording(held))
        stream->AppendRecordPeriod(minutes);
}
