#pragma once

#include "LivePtzSteering.h"

#include "Device/DeviceInfo.h"

#include <QSharedPointer>

class CXDIManage;

namespace REZEZIVED2 {

// Sends one PTZ action of the live panel to the device's session: the request text comes from
// the shell's PTZ command mapping (ILiveShellLink) with the steering's current speeds, the
// device's M_PTZ option and channel, and goes to CXDIManage::DoPTZ. Nothing is sent for a null
// device, a stop equal to the last sent action, a device without a session, no shell link or a
// request the mapping refuses; `steering` learns the action only when it was handed over.
// GUI thread.
bool SendLivePtzAction(CLivePtzSteering &steering, const QSharedPointer<DEVICE_INFO> &device, int action, int value);
// The same through the given session (null: nothing is sent).
bool SendLivePtzAction(CLivePtzSteering &steering, const QSharedPointer<DEVICE_INFO> &device, int action, int value,
                       CXDIManage *session);

} // namespace REZEZIVED2
