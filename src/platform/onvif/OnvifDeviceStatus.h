#pragma once

#include "onvif/OnvifTypes.h"

#include <QDeadlineTimer>
#include <QString>

#include <functional>

class COnvifSoapClient;

namespace OnvifDeviceStatus {

using Done = std::function<void(int code, const _ONVIF_DEVICE_STATUS_INFO &status)>;

// Runs on the library's thread: the device's clock, GetDeviceInformation (which must answer:
// it is what says the device is there and takes our login), then the media service's first
// profile with a video encoder, best effort. `done` is called once, before `deadline` as far as
// the requests' own limits go.
void Run(COnvifSoapClient *client, const _ONVIF_CONNECT_T &connect, QDeadlineTimer deadline, Done done);

// Copies UTF-8 text into a fixed field, cut at a character boundary, always ended by a zero.
void CopyText(char *field, size_t size, const QString &text);

} // namespace OnvifDeviceStatus
