#pragma once

#include "RztPacket.h"

#include "Framework/XDIRecords.h"

#include <cstdint>

// What the export connection needs of the export object it serves: where its notifications,
// frames and overlap answers go, and how a recorder's end of the data ends the export.
class IExportContext
{
public:
    virtual ~IExportContext() = default;
    // A notification of `type` with `first` as its first parameter, to the object's handlers.
    virtual void NotifyExport(uint32_t type, uint64_t first) = 0;
    // A frame of a wanted channel; `frame` points into the receive buffer.
    virtual void ExportFrame(const rzt::RECEIVE_BUF &frame) = 0;
    // The recorder's last overlap answer, 128 bytes.
    virtual void SetOverlapTable(const uint8_t *table) = 0;
    // The recorder closed the connection during an export: whole when its last video frame
    // reached the window's end.
    virtual void ExportEnded(bool whole) = 0;
};
