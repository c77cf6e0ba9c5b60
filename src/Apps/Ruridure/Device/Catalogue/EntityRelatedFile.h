#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"

#include <QString>

// A file the catalogue names, with codes for its use and its installation that are kept as
// read and given no further meaning here.
class CEntityRelatedFileBase : public CEntityBase, public ISerializable
{
public:
    explicit CEntityRelatedFileBase(IDataStore *dataStore = nullptr);
    ~CEntityRelatedFileBase() override;

    static QString ListElementName(); // "RelatedFiles"
    static QString ElementName(); // "RelatedFile"

    void CopyFrom(const CEntityBase *other) override;
    bool IsMatch(int propertyCode, quint64 value) const override;
    void Clear() override;
    qint64 GetKey() const override;
    void SetKey(qint64 key) override;

    virtual qint64 GetRelatedFileID() const;
    virtual void SetRelatedFileID(qint64 value);
    virtual qint32 GetUsageType() const;
    virtual void SetUsageType(qint32 value);
    virtual QString GetFileName() const;
    virtual void SetFileName(const QString &value);
    virtual QString GetPath() const;
    virtual void SetPath(const QString &value);
    virtual qint32 GetInstallAction() const;
    virtual void SetInstallAction(qint32 value);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;
    virtual void Reset();

private:
    qint64 m_relatedFileID = 0;
    qint32 m_usageType = 0;
    QString m_fileName;
    QString m_path;
    qint32 m_installAction = 0;
};

class CEntityRelatedFile : public CEntityRelatedFileBase
{
public:
    using CEntityRelatedFileBase::CEntityRelatedFileBase;
};
