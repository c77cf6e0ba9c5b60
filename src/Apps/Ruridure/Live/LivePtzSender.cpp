/*
 * Turns one action code into request text and hands it to the device's session, giving up at the
 * first step that fails. The steering object is consulted before the text is built and told of the
 * action after the hand-over, so a failed attempt leaves its record unchanged.
 */
#include "LivePtzSender.h"

#include "LiveShellLink.h"
#include "XDIManage.h"
#include "XDIManager.h"

#include <QLoggingCategory>

#include <string>

Q_LOGGING_CATEGORY(lcLivePtz, "ruridure.live.ptz", QtInfoMsg)

namespace REZEZIVED2 {

bool SendLivePtzAction(CLivePtzSteering &steering, const QSharedPointer<DEVICE_INFO> &device, int action, int value)
{
    CXDIManager *registry = GetXDIManager();
    // A missing registry or device becomes a null session, which the other overload turns into
    // false.
    CXDIManage *session = registry && device ? registry->Get(int(device->GetManagerID())) : nullptr;
    return SendLivePtzAction(steering, device, action, value, session);
}

bool SendLivePtzAction(CLivePtzSteering &steering, const QSharedPointer<DEVICE_INFO> &device, int action, int value,
                       CXDIManage *session)
{
    qCDebug(lcLivePtz, "DoPtzAction");
    if (!device || !steering.IsWorthSending(action))
        return false;
    if (!session)
        return false;
    ILiveShellLink *link = GetLiveShellLink();
    if (!link)
        return false;
    std::string request;
    if (!link->GetPtzActionReq(device->GetGuid(), action, value, request, device->GetOptMPTZ(), steering.PanSpeed(),
                               steering.TiltSpeed(), static_cast<unsigned int>(device->GetDeviceChannel())))
        return false;
    session->DoPTZ(request.c_str());
    // Must follow the building of the request: for kPtzStop this clears the speeds that the
    // request reads.
    steering.Sent(action);
    return true;
}

} // namespace REZEZIVED2
