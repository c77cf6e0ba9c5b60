#include "Device/Catalogue/EntityDeviceType.h"

RURIDURE_CATALOGUE_ENTITY_DEFINE(CEntityDeviceTypeBase, RURIDURE_DEVICE_TYPE_FIELDS, DeviceTypeID, "DeviceTypes",
                                 "DeviceType")
