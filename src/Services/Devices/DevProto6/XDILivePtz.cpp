// The live object's PTZ handlers: each record becomes PTZ requests of the command device.
#include "XDILive.h"

#include "DevProto6Log.h"

#include <algorithm>

int CXDILive::OnPTZPanTilt(_XDIPTZPANTILT *action)
{
    if (!action || action->actionType != XDI_PTZ_ACTION_PANTILT)
        return 0;
    const auto command = commandDevice();
    if (!command)
        return 0;
    const int channel = action->channel;
    const int pan = action->panSpeed;
    const int tilt = action->tiltSpeed;
    const int lens = std::max({pan, tilt, 1});
    bool made = false;
    bool result = false;
    const auto send = [&](bool queued) {
        made = true;
        result = queued;
    };
    switch (action->direction) {
    case 1:
        send(command->doPTZStop(channel));
        break;
    case 2:
        send(command->doPTZUp(channel, tilt));
        break;
    case 3:
        send(command->doPTZUpL(channel, tilt, pan));
        break;
    case 4:
        send(command->doPTZLeft(channel, pan));
        break;
    case 5:
        send(command->doPTZDownL(channel, tilt, pan));
        break;
    case 6:
        send(command->doPTZDown(channel, tilt));
        break;
    case 7:
        send(command->dOPTZDownR(channel, tilt, pan));
        break;
    case 8:
        send(command->doPTZRight(channel, pan));
        break;
    case 9:
        send(command->doPTZUpR(channel, tilt, pan));
        break;
    default:
        break;
    }
    if (action->zoom == 2)
        send(command->doPTZTele(channel, lens));
    else if (action->zoom == 3)
        send(command->doPTZWide(channel, lens));
    if (action->focus == 2)
        send(command->doPTZFar(channel, lens));
    else if (action->focus == 3)
        send(command->doPTZNear(channel, lens));
    else if (action->focus == 4)
        send(command->doPTZSmartFocus(channel));
    if (action->iris == 2)
        send(command->doPTZClose(channel, lens));
    else if (action->iris == 3)
        send(command->doPTZOpen(channel, lens));
    if (action->focus == 1 || action->zoom == 1 || action->iris == 1)
        send(command->doPTZStop(channel));
    return made && result ? 1 : 0;
}

int CXDILive::OnPTZPreset(_XDIPTZPRESET *action)
{
    if (!action || action->actionType != XDI_PTZ_ACTION_PRESET)
        return 0;
    const auto command = commandDevice();
    if (!command)
        return 0;
    // Presets count from 1 on the device.
    switch (action->presetAction) {
    case 1:
        return command->doPresetGo(action->channel, action->preset + 1) ? 1 : 0;
    case 2:
        return command->doPresetSet(action->channel, action->preset + 1) ? 1 : 0;
    default:
        return 0;
    }
}

int CXDILive::OnPTZTour(_XDIPTZTOUR *action)
{
    if (!action || action->actionType != XDI_PTZ_ACTION_TOUR)
        return 0;
    const auto command = commandDevice();
    if (!command)
        return 0;
    const int number = action->tour + 1;
    switch (action->tourType) {
    case 1:
        return command->doTourPreset(action->channel, number) ? 1 : 0;
    case 2:
        return command->doTourPattern(action->channel, number) ? 1 : 0;
    case 3:
        return command->doTourScan(action->channel, number) ? 1 : 0;
    default:
        return 0;
    }
}

bool CXDILive::ToggleRelay(const QString &)
{
    qCDebug(lcDevProto6, "No ToggleRelay()\n");
    return false;
}
