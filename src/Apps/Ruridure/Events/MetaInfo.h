#pragma once

#include "Basis/Common/TimeB64.h"

#include <QString>
#include <QtGlobal>

namespace KRS {

// One raw device event waiting in the event manager's queue; always held through QSharedPointer.
struct _META_INFO_T
{
    static constexpr int PAYLOAD_COPY_SIZE = 24;

    quint32 nType = 0; // XDI_EVENT_TYPE
    QString strGuid; // DEVICE_INFO::GetGuid()
    __timeb64 time;
    quint64 nValue = 0; // the first word of the payload, by type
    quint8 payload[PAYLOAD_COPY_SIZE] = {}; // further payload bytes, by type; kept, not read
    int nPayloadSize = 0; // how many of them were copied
    QString strText;
};

} // namespace KRS

// The last occurrence of one event type of one device; all zero when never written.
struct _LAST_EVENT_INFO
{
    int nValue = 0;
    __timeb64 time;
    int nValue2 = 0;
};
