#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"

#include <QString>

// A kind of device product (recorder, camera, encoder ...), referred to by device models.
class CEntityDeviceTypeBase : public CEntityBase, public ISerializable
{
public:
    explicit CEntityDeviceTypeBase(IDataStore *dataStore = nullptr);
    ~CEntityDeviceTypeBase() override;

    static QString ListElementName(); // "DeviceTypes"
    static QString ElementName(); // "DeviceType"

    void CopyFrom(const CEntityBase *other) override;
    bool IsMatch(int propertyCode, quint64 value) const override;
    void Clear() override;
    qint64 GetKey() const override;
    void SetKey(qint64 key) override;

    virtual qint64 GetDeviceTypeID() const;
    virtual void SetDeviceTypeID(qint64 value);
    virtual QString GetName() const;
    virtual void SetName(const QString &value);
    virtual bool GetIPDevice() const;
    virtual void SetIPDevice(bool value);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void Reset();

private:
    qint64 m_deviceTypeID = 0;
    QString m_name;
    bool m_iPDevice = false;
};

class CEntityDeviceType : public CEntityDeviceTypeBase
{
public:
    using CEntityDeviceTypeBase::CEntityDeviceTypeBase;
};
