#include "Device/Catalogue/EntityDeviceModel.h"

#include "Device/Catalogue/IDataStore.h"

RURIDURE_CATALOGUE_ENTITY_DEFINE(CEntityDeviceModelBase, RURIDURE_DEVICE_MODEL_FIELDS, DeviceModelID, "DeviceModels",
                                 "DeviceModel")

CEntityProtocol CEntityDeviceModel::GetProtocol() const
{
    CEntityProtocol protocol;
    if (IDataStore *store = GetDataStore())
        store->GetEntity(CatalogueKind::Protocol, GetProtocolID(), &protocol);
    return protocol;
}
