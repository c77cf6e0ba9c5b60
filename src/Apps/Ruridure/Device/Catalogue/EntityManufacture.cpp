#include "Device/Catalogue/EntityManufacture.h"

#include "Basis/Common/SerializationInfo.h"

CEntityManufactureBase::CEntityManufactureBase(IDataStore *dataStore)
    : CEntityBase(dataStore)
{ }

CEntityManufactureBase::~CEntityManufactureBase() = default;

QString CEntityManufactureBase::ListElementName()
{
    return QStringLiteral("Manufactures");
}

QString CEntityManufactureBase::ElementName()
{
    return QStringLiteral("Manufacture");
}

void CEntityManufactureBase::CopyFrom(const CEntityBase *other)
{
    if (!other || other == this)
        return;
    SetDataStore(other->GetDataStore());
    // Fields come over only from the same entity family; any other entity hands over its
    // catalogue alone.
    if (const auto *same = dynamic_cast<const CEntityManufactureBase *>(other))
        CEntityManufactureBase::operator=(*same);
}

bool CEntityManufactureBase::IsMatch(int propertyCode, quint64 value) const
{
    switch (propertyCode) {
    case PropertyKey:
        return MatchInt64(m_manufactureID, value);
    case PropertyKey + 1:
        return MatchText(m_name, value);
    default:
        return false;
    }
}

void CEntityManufactureBase::Clear()
{
    Reset();
    CEntityBase::Clear();
}

qint64 CEntityManufactureBase::GetKey() const
{
    return GetManufactureID();
}

void CEntityManufactureBase::SetKey(qint64 key)
{
    SetManufactureID(key);
}

qint64 CEntityManufactureBase::GetManufactureID() const
{
    return m_manufactureID;
}

void CEntityManufactureBase::SetManufactureID(qint64 value)
{
    if (m_manufactureID != value)
        m_manufactureID = value;
}

QString CEntityManufactureBase::GetName() const
{
    return m_name;
}

void CEntityManufactureBase::SetName(const QString &value)
{
    if (m_name != value)
        m_name = value;
}

void CEntityManufactureBase::Serialize(CSerializationInfo *info)
{
    if (!info)
        return;
    info->m_name = ElementName();
    CSerializationInfo *values = info->GetChild();
    values->SetInt64(QStringLiteral("ManufactureID"), m_manufactureID);
    values->SetString(QStringLiteral("Name"), m_name);
}

void CEntityManufactureBase::Deserialize(CSerializationInfo *info)
{
    if (!info || info->m_name != ElementName())
        return;
    const CSerializationInfo *values = info->m_pChild;
    if (!values) {
        // No field element at all: every field takes its default.
        Reset();
        return;
    }
    m_manufactureID = values->GetInt64(QStringLiteral("ManufactureID"), 0);
    m_name = values->GetString(QStringLiteral("Name"));
}

void CEntityManufactureBase::Reset()
{
    m_manufactureID = 0;
    m_name.clear();
}
