#include "Device/Catalogue/EntityRelatedFile.h"

#include "Basis/Common/SerializationInfo.h"

CEntityRelatedFileBase::CEntityRelatedFileBase(IDataStore *dataStore)
    : CEntityBase(dataStore)
{ }

CEntityRelatedFileBase::~CEntityRelatedFileBase() = default;

QString CEntityRelatedFileBase::ListElementName()
{
    return QStringLiteral("RelatedFiles");
}

QString CEntityRelatedFileBase::ElementName()
{
    return QStringLiteral("RelatedFile");
}

void CEntityRelatedFileBase::CopyFrom(const CEntityBase *other)
{
    if (!other || other == this)
        return;
    SetDataStore(other->GetDataStore());
    // Fields come over only from the same entity family; any other entity hands over its
    // catalogue alone.
    if (const auto *same = dynamic_cast<const CEntityRelatedFileBase *>(other))
        CEntityRelatedFileBase::operator=(*same);
}

bool CEntityRelatedFileBase::IsMatch(int propertyCode, quint64 value) const
{
    switch (propertyCode) {
    case PropertyKey:
        return MatchInt64(m_relatedFileID, value);
    case PropertyKey + 1:
        return MatchInt32(m_usageType, value);
    case PropertyKey + 2:
        return MatchText(m_fileName, value);
    case PropertyKey + 3:
        return MatchText(m_path, value);
    case PropertyKey + 4:
        return MatchInt32(m_installAction, value);
    default:
        return false;
    }
}

void CEntityRelatedFileBase::Clear()
{
    Reset();
    CEntityBase::Clear();
}

qint64 CEntityRelatedFileBase::GetKey() const
{
    return GetRelatedFileID();
}

void CEntityRelatedFileBase::SetKey(qint64 key)
{
    SetRelatedFileID(key);
}

qint64 CEntityRelatedFileBase::GetRelatedFileID() const
{
    return m_relatedFileID;
}

void CEntityRelatedFileBase::SetRelatedFileID(qint64 value)
{
    if (m_relatedFileID != value)
        m_relatedFileID = value;
}

qint32 CEntityRelatedFileBase::GetUsageType() const
{
    return m_usageType;
}

void CEntityRelatedFileBase::SetUsageType(qint32 value)
{
    if (m_usageType != value)
        m_usageType = value;
}

QString CEntityRelatedFileBase::GetFileName() const
{
    return m_fileName;
}

void CEntityRelatedFileBase::SetFileName(const QString &value)
{
    if (m_fileName != value)
        m_fileName = value;
}

QString CEntityRelatedFileBase::GetPath() const
{
    return m_path;
}

void CEntityRelatedFileBase::SetPath(const QString &value)
{
    if (m_path != value)
        m_path = value;
}

qint32 CEntityRelatedFileBase::GetInstallAction() const
{
    return m_installAction;
}

void CEntityRelatedFileBase::SetInstallAction(qint32 value)
{
    if (m_installAction != value)
        m_installAction = value;
}

void CEntityRelatedFileBase::Serialize(CSerializationInfo *info)
{
    if (!info)
        return;
    info->m_name = ElementName();
    CSerializationInfo *values = info->GetChild();
    values->SetInt64(QStringLiteral("RelatedFileID"), m_relatedFileID);
    values->SetInt(QStringLiteral("UsageType"), m_usageType);
    values->SetString(QStringLiteral("FileName"), m_fileName);
    values->SetString(QStringLiteral("Path"), m_path);
    values->SetInt(QStringLiteral("InstallAction"), m_installAction);
}

void CEntityRelatedFileBase::Deserialize(CSerializationInfo *info)
{
    if (!info || info->m_name != ElementName())
        return;
    const CSerializationInfo *values = info->m_pChild;
    if (!values) {
        // No field element at all: every field takes its default.
        Reset();
        return;
    }
    m_relatedFileID = values->GetInt64(QStringLiteral("RelatedFileID"), 0);
    m_usageType = values->GetInt(QStringLiteral("UsageType"), 0);
    m_fileName = values->GetString(QStringLiteral("FileName"));
    m_path = values->GetString(QStringLiteral("Path"));
    m_installAction = values->GetInt(QStringLiteral("InstallAction"), 0);
}

void CEntityRelatedFileBase::Reset()
{
    m_relatedFileID = 0;
    m_usageType = 0;
    m_fileName.clear();
    m_path.clear();
    m_installAction = 0;
}
