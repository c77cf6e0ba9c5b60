#include "Device/Catalogue/EntityModelType.h"

#include "Basis/Common/SerializationInfo.h"

CEntityModelTypeBase::CEntityModelTypeBase(IDataStore *dataStore)
    : CEntityBase(dataStore)
{ }

CEntityModelTypeBase::~CEntityModelTypeBase() = default;

QString CEntityModelTypeBase::ListElementName()
{
    return QStringLiteral("ModelTypes");
}

QString CEntityModelTypeBase::ElementName()
{
    return QStringLiteral("ModelType");
}

void CEntityModelTypeBase::CopyFrom(const CEntityBase *other)
{
    if (!other || other == this)
        return;
    SetDataStore(other->GetDataStore());
    // Fields come over only from the same entity family; any other entity hands over its
    // catalogue alone.
    if (const auto *same = dynamic_cast<const CEntityModelTypeBase *>(other))
        CEntityModelTypeBase::operator=(*same);
}

bool CEntityModelTypeBase::IsMatch(int propertyCode, quint64 value) const
{
    switch (propertyCode) {
    case PropertyKey:
        return MatchInt64(m_modelTypeID, value);
    case PropertyKey + 1:
        return MatchText(m_name, value);
    default:
        return false;
    }
}

void CEntityModelTypeBase::Clear()
{
    Reset();
    CEntityBase::Clear();
}

qint64 CEntityModelTypeBase::GetKey() const
{
    return GetModelTypeID();
}

void CEntityModelTypeBase::SetKey(qint64 key)
{
    SetModelTypeID(key);
}

qint64 CEntityModelTypeBase::GetModelTypeID() const
{
    return m_modelTypeID;
}

void CEntityModelTypeBase::SetModelTypeID(qint64 value)
{
    if (m_modelTypeID != value)
        m_modelTypeID = value;
}

QString CEntityModelTypeBase::GetName() const
{
    return m_name;
}

void CEntityModelTypeBase::SetName(const QString &value)
{
    if (m_name != value)
        m_name = value;
}

void CEntityModelTypeBase::Serialize(CSerializationInfo *info)
{
    if (!info)
        return;
    info->m_name = ElementName();
    CSerializationInfo *values = info->GetChild();
    values->SetInt64(QStringLiteral("ModelTypeID"), m_modelTypeID);
    values->SetString(QStringLiteral("Name"), m_name);
}

void CEntityModelTypeBase::Deserialize(CSerializationInfo *info)
{
    if (!info || info->m_name != ElementName())
        return;
    const CSerializationInfo *values = info->m_pChild;
    if (!values) {
        // No field element at all: every field takes its default.
        Reset();
        return;
    }
    m_modelTypeID = values->GetInt64(QStringLiteral("ModelTypeID"), 0);
    m_name = values->GetString(QStringLiteral("Name"));
}

void CEntityModelTypeBase::Reset()
{
    m_modelTypeID = 0;
    m_name.clear();
}
