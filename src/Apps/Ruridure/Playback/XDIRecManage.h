#pragma once

#include "Session/XDIManage.h"

// The recording-only device session of emergency recording: a second session to the device,
// beside the live one, that carries one recording stream per recorded camera. It answers only
// its own connection and stream messages (device events stay with the live session), stops a
// recording before it closes its stream, and forwards the period operations to the stream of
// a standalone camera (the stream keyed by the session's own device key).
class CXDIRecManage : public CXDIManage
{
public:
    CXDIRecManage(int id, PX_DEVICE_TYPE kind, const QString &key, int modelId, QGlobalConfig *config);
    ~CXDIRecManage() override;

    using CXDIManage::DisconnectStream;
    void DisconnectStream(const QString &key) override;
    void OnXDILiveMessageCore(unsigned long long handle, _XDINOTIFYMSG *msg) override;

    void RecordStop(QString key);
    long long GetRecordRemainTime();
    int GetRecordPeriod();
    void SetRecordPeriod(int minutes);
    void AppendRecordPeriod(int minutes);
};
