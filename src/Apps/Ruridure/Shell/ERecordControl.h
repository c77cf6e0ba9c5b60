#pragma once

#include "Device/DeviceInfo.h"

#include <QString>

#include <functional>

class CXDIManager;
class IERecordErrorSink;

// The main window's emergency-recording start and its reaction to a recording's end, kept apart
// from the window so that they can run (and be tested) without one.
namespace ERecordControl {

// The hub's fixed limit of simultaneous emergency recordings.
constexpr int kMaxRecordCount = 16;
// A recording needs more than this many bytes free on the recording folder's volume.
constexpr qint64 kMinFreeBytes = 104857600;

// Free bytes on the volume of a folder; -1 when it cannot be determined. Tests set their own.
using FreeSpaceProbe = qint64 (*)(const QString &folder);
void SetFreeSpaceProbe(FreeSpaceProbe probe);
// Creates the folder when it is missing (a folder that is not there yet is not a full disk),
// then asks the probe.
qint64 FreeSpace(const QString &folder);

// Starts the emergency recording of a device (steps of the main window's AddERecord); refusals
// with `notify` go to `sink` (codes 4 and 2). `sessions` is the session registry. Called on the
// GUI thread and on the event worker, also while a logout deletes the live sessions.
bool AddERecord(TySpDeviceInfo device, bool notify, IERecordErrorSink *sink, CXDIManager *sessions);

// What a recording's end does besides the main window's boxes: the activity-log entry of every
// code from 1 to 6, then the removal from the registry. `showBox` gets the text of codes 1, 2 and
// 4, which are logged as well.
void ReactToError(int code, const QString &deviceId, const QString &text, const QString &loginUser,
                  const std::function<void(const QString &)> &showBox);

} // namespace ERecordControl
