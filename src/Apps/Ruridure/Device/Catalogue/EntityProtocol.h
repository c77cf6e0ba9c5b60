#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"

#include <QString>

// Which device-protocol plug-in serves a device model. FileName is the plug-in's base name
// without "lib" and extension (DevProto4 for libDevProto4.so); the loader builds the file name
// from it alone and refuses a name that is not plain, so FileExtName is kept only as recorded.
class CEntityProtocolBase : public CEntityBase, public ISerializable
{
public:
    explicit CEntityProtocolBase(IDataStore *dataStore = nullptr);
    ~CEntityProtocolBase() override;

    static QString ListElementName(); // "Protocols"
    static QString ElementName(); // "Protocol"

    void CopyFrom(const CEntityBase *other) override;
    bool IsMatch(int propertyCode, quint64 value) const override;
    void Clear() override;
    qint64 GetKey() const override;
    void SetKey(qint64 key) override;

    virtual qint64 GetProtocolID() const;
    virtual void SetProtocolID(qint64 value);
    virtual QString GetName() const;
    virtual void SetName(const QString &value);
    virtual QString GetFileName() const;
    virtual void SetFileName(const QString &value);
    virtual QString GetFileExtName() const;
    virtual void SetFileExtName(const QString &value);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void Reset();

private:
    qint64 m_protocolID = 0;
    QString m_name;
    QString m_fileName;
    QString m_fileExtName;
};

class CEntityProtocol : public CEntityProtocolBase
{
public:
    using CEntityProtocolBase::CEntityProtocolBase;
};
