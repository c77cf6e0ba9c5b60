#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"

#include <QString>

// A maker of device products, referred to by device models.
class CEntityManufactureBase : public CEntityBase, public ISerializable
{
public:
    explicit CEntityManufactureBase(IDataStore *dataStore = nullptr);
    ~CEntityManufactureBase() override;

    static QString ListElementName(); // "Manufactures"
    static QString ElementName(); // "Manufacture"

    void CopyFrom(const CEntityBase *other) override;
    bool IsMatch(int propertyCode, quint64 value) const override;
    void Clear() override;
    qint64 GetKey() const override;
    void SetKey(qint64 key) override;

    virtual qint64 GetManufactureID() const;
    virtual void SetManufactureID(qint64 value);
    virtual QString GetName() const;
    virtual void SetName(const QString &value);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void Reset();

private:
    qint64 m_manufactureID = 0;
    QString m_name;
};

class CEntityManufacture : public CEntityManufactureBase
{
public:
    using CEntityManufactureBase::CEntityManufactureBase;
};
