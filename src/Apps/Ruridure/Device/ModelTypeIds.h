#pragma once

#include "Device/DeviceType.h"

#include <QString>

// The device kind and catalogue ids that a model family gives a device record: what a discovered
// device becomes (Conversion/), and what a stored row that lost its ids is given back (the hub).
struct CModelTypeIds
{
    // A device of the maker's SDK gets these whatever its family.
    static constexpr int kSdkModelId = 11;
    static constexpr int kSdkProtocolId = 6;
    // The maker every converted record names.
    static constexpr int kManufactureId = 1;

    bool known = false; // false: a family outside the table; the rest is what a one-channel camera gets
    PX_DEVICE_TYPE kind = PX_DEVICE_DOROZE_CAMERA;
    int modelId = 6;
    int protocolId = 1;

    static CModelTypeIds Of(const QString &modelType);
};
