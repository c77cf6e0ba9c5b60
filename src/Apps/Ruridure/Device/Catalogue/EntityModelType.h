#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"

#include <QString>

// A model family name, referred to by device models.
class CEntityModelTypeBase : public CEntityBase, public ISerializable
{
public:
    explicit CEntityModelTypeBase(IDataStore *dataStore = nullptr);
    ~CEntityModelTypeBase() override;

    static QString ListElementName(); // "ModelTypes"
    static QString ElementName(); // "ModelType"

    void CopyFrom(const CEntityBase *other) override;
    bool IsMatch(int propertyCode, quint64 value) const override;
    void Clear() override;
    qint64 GetKey() const override;
    void SetKey(qint64 key) override;

    virtual qint64 GetModelTypeID() const;
    virtual void SetModelTypeID(qint64 value);
    virtual QString GetName() const;
    virtual void SetName(const QString &value);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void Reset();

private:
    qint64 m_modelTypeID = 0;
    QString m_name;
};

class CEntityModelType : public CEntityModelTypeBase
{
public:
    using CEntityModelTypeBase::CEntityModelTypeBase;
};
