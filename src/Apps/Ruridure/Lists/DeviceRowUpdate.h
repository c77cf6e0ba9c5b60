#pragma once

#include "Device/DeviceInfo.h"

// A device view's update of one device's row in the model it shows (the device list's and the
// Setup window's trees): false without a device; with no model shown there is nothing to update,
// which is no failure. `state` is the model's optional row state.
template<class Model, class... State>
bool UpdateDeviceRow(Model *model, const TySpDeviceInfo &device, State... state)
{
    if (!device)
        return false;
    if (model)
        model->UpdateItem(device, state...);
    return true;
}
