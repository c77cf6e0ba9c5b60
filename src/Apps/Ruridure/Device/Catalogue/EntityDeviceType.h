#pragma once

#include "Device/Catalogue/EntityRecord.h"

// A kind of device product (recorder, camera, encoder ...), referred to by device models.
#define RURIDURE_DEVICE_TYPE_FIELDS(FIELD) \
    FIELD(qint64, DeviceTypeID) \
    FIELD(QString, Name) \
    FIELD(bool, IPDevice)

RURIDURE_CATALOGUE_ENTITY(CEntityDeviceTypeBase, CEntityDeviceType, RURIDURE_DEVICE_TYPE_FIELDS)
