#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"
#include "Device/Catalogue/EntityProtocol.h"

#include <QString>

// A device product: its channel counts, ports, capability flags and the protocol entry whose
// plug-in serves it. Device records carry its DeviceModelID as their catalogue model id.
class CEntityDeviceModelBase : public CEntityBase, public ISerializable
{
public:
    explicit CEntityDeviceModelBase(IDataStore *dataStore = nullptr);
    ~CEntityDeviceModelBase() override;

    static QString ListElementName(); // "DeviceModels"
    static QString ElementName(); // "DeviceModel"

    void CopyFrom(const CEntityBase *other) override;
    bool IsMatch(int propertyCode, quint64 value) const override;
    void Clear() override;
    qint64 GetKey() const override;
    void SetKey(qint64 key) override;

    virtual qint64 GetDeviceModelID() const;
    virtual void SetDeviceModelID(qint64 value);
    virtual QString GetName() const;
    virtual void SetName(const QString &value);
    virtual qint64 GetManufactureID() const;
    virtual void SetManufactureID(qint64 value);
    virtual qint64 GetProtocolID() const;
    virtual void SetProtocolID(qint64 value);
    virtual qint64 GetDeviceTypeID() const;
    virtual void SetDeviceTypeID(qint64 value);
    virtual qint64 GetModelTypeID() const;
    virtual void SetModelTypeID(qint64 value);
    virtual qint32 GetMaxVideo() const;
    virtual void SetMaxVideo(qint32 value);
    virtual qint32 GetMaxAudio() const;
    virtual void SetMaxAudio(qint32 value);
    virtual qint32 GetMaxSensor() const;
    virtual void SetMaxSensor(qint32 value);
    virtual qint32 GetMaxRelay() const;
    virtual void SetMaxRelay(qint32 value);
    virtual qint32 GetMainPort() const;
    virtual void SetMainPort(qint32 value);
    virtual qint32 GetStreamPort1() const;
    virtual void SetStreamPort1(qint32 value);
    virtual qint32 GetStreamPortType1() const;
    virtual void SetStreamPortType1(qint32 value);
    virtual qint32 GetStreamPort2() const;
    virtual void SetStreamPort2(qint32 value);
    virtual qint32 GetStreamPortType2() const;
    virtual void SetStreamPortType2(qint32 value);
    virtual qint32 GetStreamPort3() const;
    virtual void SetStreamPort3(qint32 value);
    virtual qint32 GetStreamPortType3() const;
    virtual void SetStreamPortType3(qint32 value);
    virtual qint32 GetSetupPort() const;
    virtual void SetSetupPort(qint32 value);
    virtual qint32 GetHttpPort() const;
    virtual void SetHttpPort(qint32 value);
    virtual qint32 GetHttpsPort() const;
    virtual void SetHttpsPort(qint32 value);
    virtual bool GetUseWebPort() const;
    virtual void SetUseWebPort(bool value);
    virtual qint32 GetProtocolType() const;
    virtual void SetProtocolType(qint32 value);
    virtual bool GetUseProtocolType() const;
    virtual void SetUseProtocolType(bool value);
    virtual QString GetLoginID() const;
    virtual void SetLoginID(const QString &value);
    virtual QString GetPassword() const;
    virtual void SetPassword(const QString &value);
    virtual QString GetWebSubUR() const;
    virtual void SetWebSubUR(const QString &value);
    virtual bool GetUsePTZ() const;
    virtual void SetUsePTZ(bool value);
    virtual bool GetUseSearch() const;
    virtual void SetUseSearch(bool value);
    virtual bool GetUseSetup() const;
    virtual void SetUseSetup(bool value);
    virtual qint32 GetExportMethod() const;
    virtual void SetExportMethod(qint32 value);
    virtual QString GetConnectionParam() const;
    virtual void SetConnectionParam(const QString &value);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void Reset();

private:
    qint64 m_deviceModelID = 0;
    QString m_name;
    qint64 m_manufactureID = 0;
    qint64 m_protocolID = 0;
    qint64 m_deviceTypeID = 0;
    qint64 m_modelTypeID = 0;
    qint32 m_maxVideo = 0;
    qint32 m_maxAudio = 0;
    qint32 m_maxSensor = 0;
    qint32 m_maxRelay = 0;
    qint32 m_mainPort = 0;
    qint32 m_streamPort1 = 0;
    qint32 m_streamPortType1 = 0;
    qint32 m_streamPort2 = 0;
    qint32 m_streamPortType2 = 0;
    qint32 m_streamPort3 = 0;
    qint32 m_streamPortType3 = 0;
    qint32 m_setupPort = 0;
    qint32 m_httpPort = 0;
    qint32 m_httpsPort = 0;
    bool m_useWebPort = false;
    qint32 m_protocolType = 0;
    bool m_useProtocolType = false;
    QString m_loginID;
    QString m_password;
    QString m_webSubUR;
    bool m_usePTZ = false;
    bool m_useSearch = false;
    bool m_useSetup = false;
    qint32 m_exportMethod = 0;
    QString m_connectionParam;
};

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
