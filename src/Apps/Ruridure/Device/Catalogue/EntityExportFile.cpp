#include "Device/Catalogue/EntityExportFile.h"

#include "Basis/Common/SerializationInfo.h"

CEntityExportFileBase::CEntityExportFileBase(IDataStore *dataStore)
    : CEntityBase(dataStore)
{ }

CEntityExportFileBase::~CEntityExportFileBase() = default;

QString CEntityExportFileBase::ListElementName()
{
    return QStringLiteral("ExportFiles");
}

QString CEntityExportFileBase::ElementName()
{
    return QStringLiteral("ExportFile");
}

void CEntityExportFileBase::CopyFrom(const CEntityBase *other)
{
    if (!other || other == this)
        return;
    SetDataStore(other->GetDataStore());
    // Fields come over only from the same entity family; any other entity hands over its
    // catalogue alone.
    if (const auto *same = dynamic_cast<const CEntityExportFileBase *>(other))
        CEntityExportFileBase::operator=(*same);
}

bool CEntityExportFileBase::IsMatch(int propertyCode, quint64 value) const
{
    switch (propertyCode) {
    case PropertyKey:
        return MatchInt64(m_exportFileID, value);
    case PropertyKey + 1:
        return MatchInt64(m_protocolID, value);
    case PropertyKey + 2:
        return MatchInt64(m_relatedFileID, value);
    default:
        return false;
    }
}

void CEntityExportFileBase::Clear()
{
    Reset();
    CEntityBase::Clear();
}

qint64 CEntityExportFileBase::GetKey() const
{
    return GetExportFileID();
}

void CEntityExportFileBase::SetKey(qint64 key)
{
    SetExportFileID(key);
}

qint64 CEntityExportFileBase::GetExportFileID() const
{
    return m_exportFileID;
}

void CEntityExportFileBase::SetExportFileID(qint64 value)
{
    if (m_exportFileID != value)
        m_exportFileID = value;
}

qint64 CEntityExportFileBase::GetProtocolID() const
{
    return m_protocolID;
}

void CEntityExportFileBase::SetProtocolID(qint64 value)
{
    if (m_protocolID != value)
        m_protocolID = value;
}

qint64 CEntityExportFileBase::GetRelatedFileID() const
{
    return m_relatedFileID;
}

void CEntityExportFileBase::SetRelatedFileID(qint64 value)
{
    if (m_relatedFileID != value)
        m_relatedFileID = value;
}

void CEntityExportFileBase::Serialize(CSerializationInfo *info)
{
    if (!info)
        return;
    info->m_name = ElementName();
    CSerializationInfo *values = info->GetChild();
    values->SetInt64(QStringLiteral("ExportFileID"), m_exportFileID);
    values->SetInt64(QStringLiteral("ProtocolID"), m_protocolID);
    values->SetInt64(QStringLiteral("RelatedFileID"), m_relatedFileID);
}

void CEntityExportFileBase::Deserialize(CSerializationInfo *info)
{
    if (!info || info->m_name != ElementName())
        return;
    const CSerializationInfo *values = info->m_pChild;
    if (!values) {
        // No field element at all: every field takes its default.
        Reset();
        return;
    }
    m_exportFileID = values->GetInt64(QStringLiteral("ExportFileID"), 0);
    m_protocolID = values->GetInt64(QStringLiteral("ProtocolID"), 0);
    m_relatedFileID = values->GetInt64(QStringLiteral("RelatedFileID"), 0);
}

void CEntityExportFileBase::Reset()
{
    m_exportFileID = 0;
    m_protocolID = 0;
    m_relatedFileID = 0;
}
