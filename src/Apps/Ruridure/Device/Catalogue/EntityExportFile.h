#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"

#include <QString>

// A link from a protocol entry to a related file that goes with its exports.
class CEntityExportFileBase : public CEntityBase, public ISerializable
{
public:
    explicit CEntityExportFileBase(IDataStore *dataStore = nullptr);
    ~CEntityExportFileBase() override;

    static QString ListElementName(); // "ExportFiles"
    static QString ElementName(); // "ExportFile"

    void CopyFrom(const CEntityBase *other) override;
    bool IsMatch(int propertyCode, quint64 value) const override;
    void Clear() override;
    qint64 GetKey() const override;
    void SetKey(qint64 key) override;

    virtual qint64 GetExportFileID() const;
    virtual void SetExportFileID(qint64 value);
    virtual qint64 GetProtocolID() const;
    virtual void SetProtocolID(qint64 value);
    virtual qint64 GetRelatedFileID() const;
    virtual void SetRelatedFileID(qint64 value);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void Reset();

private:
    qint64 m_exportFileID = 0;
    qint64 m_protocolID = 0;
    qint64 m_relatedFileID = 0;
};

class CEntityExportFile : public CEntityExportFileBase
{
public:
    using CEntityExportFileBase::CEntityExportFileBase;
};
