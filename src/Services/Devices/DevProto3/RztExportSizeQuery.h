#pragma once

// The export size asked on a short-lived blocking connection of its own: login (plain, or
// digest for login kind 3, never scrambled), the recorder's version, the overlapped section of
// the start, the export size, close. Runs on the calling thread; every wait is bounded (connect
// and each read at most 3 s, polled, so any descriptor number is safe) and every answer is read
// into at most 4096 bytes.
#include "RztPacket.h"

#include <QByteArray>
#include <QString>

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

RztExportSizeResult QueryExportSize(const RztExportSizeRequest &request);

// The export size request (code 62) with its overlap id, mask, byte times and DST marks.
QByteArray ExportSizeRequest(const RztExportSizeRequest &request, int32_t overlapId);
