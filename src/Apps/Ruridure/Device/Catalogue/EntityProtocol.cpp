#include "Device/Catalogue/EntityProtocol.h"

#include "Basis/Common/SerializationInfo.h"

CEntityProtocolBase::CEntityProtocolBase(IDataStore *dataStore)
    : CEntityBase(dataStore)
{ }

CEntityProtocolBase::~CEntityProtocolBase() = default;

QString CEntityProtocolBase::ListElementName()
{
    return QStringLiteral("Protocols");
}

QString CEntityProtocolBase::ElementName()
{
    return QStringLiteral("Protocol");
}

void CEntityProtocolBase::CopyFrom(const CEntityBase *other)
{
    if (!other || other == this)
        return;
    SetDataStore(other->GetDataStore());
    // Fields come over only from the same entity family; any other entity hands over its
    // catalogue alone.
    if (const auto *same = dynamic_cast<const CEntityProtocolBase *>(other))
        CEntityProtocolBase::operator=(*same);
}

bool CEntityProtocolBase::IsMatch(int propertyCode, quint64 value) const
{
    switch (propertyCode) {
    case PropertyKey:
        return MatchInt64(m_protocolID, value);
    case PropertyKey + 1:
        return MatchText(m_name, value);
    case PropertyKey + 2:
        return MatchText(m_fileName, value);
    case PropertyKey + 3:
        return MatchText(m_fileExtName, value);
    default:
        return false;
    }
}

void CEntityProtocolBase::Clear()
{
    Reset();
    CEntityBase::Clear();
}

qint64 CEntityProtocolBase::GetKey() const
{
    return GetProtocolID();
}

void CEntityProtocolBase::SetKey(qint64 key)
{
    SetProtocolID(key);
}

qint64 CEntityProtocolBase::GetProtocolID() const
{
    return m_protocolID;
}

void CEntityProtocolBase::SetProtocolID(qint64 value)
{
    if (m_protocolID != value)
        m_protocolID = value;
}

QString CEntityProtocolBase::GetName() const
{
    return m_name;
}

void CEntityProtocolBase::SetName(const QString &value)
{
    if (m_name != value)
        m_name = value;
}

QString CEntityProtocolBase::GetFileName() const
{
    return m_fileName;
}

void CEntityProtocolBase::SetFileName(const QString &value)
{
    if (m_fileName != value)
        m_fileName = value;
}

QString CEntityProtocolBase::GetFileExtName() const
{
    return m_fileExtName;
}

void CEntityProtocolBase::SetFileExtName(const QString &value)
{
    if (m_fileExtName != value)
        m_fileExtName = value;
}

void CEntityProtocolBase::Serialize(CSerializationInfo *info)
{
    if (!info)
        return;
    info->m_name = ElementName();
    CSerializationInfo *values = info->GetChild();
    values->SetInt64(QStringLiteral("ProtocolID"), m_protocolID);
    values->SetString(QStringLiteral("Name"), m_name);
    values->SetString(QStringLiteral("FileName"), m_fileName);
    values->SetString(QStringLiteral("FileExtName"), m_fileExtName);
}

void CEntityProtocolBase::Deserialize(CSerializationInfo *info)
{
    if (!info || info->m_name != ElementName())
        return;
    const CSerializationInfo *values = info->m_pChild;
    if (!values) {
        // No field element at all: every field takes its default.
        Reset();
        return;
    }
    m_protocolID = values->GetInt64(QStringLiteral("ProtocolID"), 0);
    m_name = values->GetString(QStringLiteral("Name"));
    m_fileName = values->GetString(QStringLiteral("FileName"));
    m_fileExtName = values->GetString(QStringLiteral("FileExtName"));
}

void CEntityProtocolBase::Reset()
{
    m_protocolID = 0;
    m_name.clear();
    m_fileName.clear();
    m_fileExtName.clear();
}
