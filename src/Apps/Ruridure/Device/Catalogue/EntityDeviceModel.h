#pragma once

#include "Device/Catalogue/EntityProtocol.h"
#include "Device/Catalogue/EntityRecord.h"

// A device product: its channel counts, ports, capability flags and the protocol entry whose
// plug-in serves it. Device records carry its DeviceModelID as their catalogue model id.
#define RURIDURE_DEVICE_MODEL_FIELDS(FIELD) \
    FIELD(qint64, DeviceModelID) \
    FIELD(QString, Name) \
    FIELD(qint64, ManufactureID) \
    FIELD(qint64, ProtocolID) \
    FIELD(qint64, DeviceTypeID) \
    FIELD(qint64, ModelTypeID) \
    FIELD(qint32, MaxVideo) \
    FIELD(qint32, MaxAudio) \
    FIELD(qint32, MaxSensor) \
    FIELD(qint32, MaxRelay) \
    FIELD(qint32, MainPort) \
    FIELD(qint32, StreamPort1) \
    FIELD(qint32, StreamPortType1) \
    FIELD(qint32, StreamPort2) \
    FIELD(qint32, StreamPortType2) \
    FIELD(qint32, StreamPort3) \
    FIELD(qint32, StreamPortType3) \
    FIELD(qint32, SetupPort) \
    FIELD(qint32, HttpPort) \
    FIELD(qint32, HttpsPort) \
    FIELD(bool, UseWebPort) \
    FIELD(qint32, ProtocolType) \
    FIELD(bool, UseProtocolType) \
    FIELD(QString, LoginID) \
    FIELD(QString, Password) \
    FIELD(QString, WebSubUR) \
    FIELD(bool, UsePTZ) \
    FIELD(bool, UseSearch) \
    FIELD(bool, UseSetup) \
    FIELD(qint32, ExportMethod) \
    FIELD(QString, ConnectionParam)

RURIDURE_CATALOGUE_ENTITY_BASE(CEntityDeviceModelBase, RURIDURE_DEVICE_MODEL_FIELDS)

// The form in which callers ask for a device model when they want its protocol entry too.
class CEntityDeviceModel : public CEntityDeviceModelBase
{
public:
    using CEntityDeviceModelBase::CEntityDeviceModelBase;

    // The protocol entry of ProtocolID, looked up in the owning catalogue. A model without a
    // catalogue, or an id the catalogue does not hold, gives an empty protocol, whose empty file
    // name the loader refuses.
    CEntityProtocol GetProtocol() const;
};
