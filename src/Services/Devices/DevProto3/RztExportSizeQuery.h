#pragma once

// The export size asked on a short-lived blocking connection of its own: login (plain, or
// digest for login kind 3, never scrambled), the recorder's version, the overlapped section of
// the start, the export size, close. Runs on the calling thread; every wait is bounded (connect
// and each read at most 3 s, polled, so any descriptor number is safe) and every answer is read
// into at most 4096 bytes.
#include "RztPacket.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

struct RztExportSizeRequest
{
    QString address;
    int port = 0;
    QByteArray user;
    QByteArray password;
    uint32_t oemCode = 0;
    int loginKind = 2;
    bool stream1 = false; // purpose 100, else 127
    rzt::_DATETIME_PARAM start;
    rzt::_DATETIME_PARAM end;
    uint32_t channelMask = 0;
    bool useStartDst = false;
    bool useEndDst = false;
};

struct RztExportSizeResult
{
    bool refused = false; // the login was refused
    bool ok = false; // every answer came whole
    uint64_t bytes = ~0ull;
};

// What the query talks through once connected: a blocking socket, or bytes handed in.
class RztSideLink
{
public:
    virtual ~RztSideLink() = default;
    virtual bool send(const QByteArray &bytes) = 0;
    // At most `room` bytes into `into`; 0 or less when nothing more comes in time.
    virtual long receive(char *into, size_t room) = 0;
};

RztExportSizeResult QueryExportSize(const RztExportSizeRequest &request);
// The exchange after the connect, over `link`.
RztExportSizeResult QueryExportSize(const RztExportSizeRequest &request, RztSideLink &link);

// The export size request (code 62) with its overlap id, mask, byte times and DST marks.
QByteArray ExportSizeRequest(const RztExportSizeRequest &request, int32_t overlapId);
