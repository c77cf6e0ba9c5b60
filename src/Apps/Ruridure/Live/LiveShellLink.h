#pragma once

#include "Device/DeviceInfo.h"

#include <QSharedPointer>
#include <QString>

#include <string>

namespace REZEZIVED2 {

// What the live panel reaches of the application shell for PTZ and emergency recording. The
// shell sets its implementation once at start-up (SetLiveShellLink) and keeps it for the
// process's life; without one the panel sends no PTZ request and starts no recording.
class ILiveShellLink
{
public:
    virtual ~ILiveShellLink() = default;

    // The PTZ command mapping: writes the request text the device session parses for a live
    // panel action code; false when the stream id is empty or the code is unknown.
    virtual bool GetPtzActionReq(const QString &streamId, int action, int value, std::string &out, bool mptz,
                                 int panSpeed, int tiltSpeed, unsigned int channel) = 0;

    // The emergency-recording registry and the main window's recording control.
    virtual bool IsEnableERecord(const QString &deviceKey) = 0;
    virtual QString GetRecordFileName(const QString &deviceKey) = 0;
    // Starts a recording of the device; true when it was registered. With `report`, a refusal
    // is announced to the operator by the main window.
    virtual bool AddERecord(QSharedPointer<DEVICE_INFO> device, bool report) = 0;
    // The operator stopped the device's recording (the main window's error code 6): it writes
    // the activity log, removes the recording and clears every panel's recording mark.
    virtual void StopERecordByOperator(const QString &deviceKey, const QString &fileName) = 0;
};

void SetLiveShellLink(ILiveShellLink *link);
ILiveShellLink *GetLiveShellLink();

} // namespace REZEZIVED2
