#include "Device/Catalogue/EntityDeviceType.h"

#include "Basis/Common/SerializationInfo.h"

CEntityDeviceTypeBase::CEntityDeviceTypeBase(IDataStore *dataStore)
    : CEntityBase(dataStore)
{ }

CEntityDeviceTypeBase::~CEntityDeviceTypeBase() = default;

QString CEntityDeviceTypeBase::ListElementName()
{
    return QStringLiteral("DeviceTypes");
}

QString CEntityDeviceTypeBase::ElementName()
{
    return QStringLiteral("DeviceType");
}

void CEntityDeviceTypeBase::CopyFrom(const CEntityBase *other)
{
    if (!other || other == this)
        return;
    SetDataStore(other->GetDataStore());
    // Fields come over only from the same entity family; any other entity hands over its
    // catalogue alone.
    if (const auto *same = dynamic_cast<const CEntityDeviceTypeBase *>(other))
        CEntityDeviceTypeBase::operator=(*same);
}

bool CEntityDeviceTypeBase::IsMatch(int propertyCode, quint64 value) const
{
    switch (propertyCode) {
    case PropertyKey:
        return MatchInt64(m_deviceTypeID, value);
    case PropertyKey + 1:
        return MatchText(m_name, value);
    case PropertyKey + 2:
        return MatchFlag(m_iPDevice, value);
    default:
        return false;
    }
}

void CEntityDeviceTypeBase::Clear()
{
    Reset();
    CEntityBase::Clear();
}

qint64 CEntityDeviceTypeBase::GetKey() const
{
    return GetDeviceTypeID();
}

void CEntityDeviceTypeBase::SetKey(qint64 key)
{
    SetDeviceTypeID(key);
}

qint64 CEntityDeviceTypeBase::GetDeviceTypeID() const
{
    return m_deviceTypeID;
}

void CEntityDeviceTypeBase::SetDeviceTypeID(qint64 value)
{
    if (m_deviceTypeID != value)
        m_deviceTypeID = value;
}

QString CEntityDeviceTypeBase::GetName() const
{
    return m_name;
}

void CEntityDeviceTypeBase::SetName(const QString &value)
{
    if (m_name != value)
        m_name = value;
}

bool CEntityDeviceTypeBase::GetIPDevice() const
{
    return m_iPDevice;
}

void CEntityDeviceTypeBase::SetIPDevice(bool value)
{
    if (m_iPDevice != value)
        m_iPDevice = value;
}

void CEntityDeviceTypeBase::Serialize(CSerializationInfo *info)
{
    if (!info)
        return;
    info->m_name = ElementName();
    CSerializationInfo *values = info->GetChild();
    values->SetInt64(QStringLiteral("DeviceTypeID"), m_deviceTypeID);
    values->SetString(QStringLiteral("Name"), m_name);
    values->SetBool(QStringLiteral("IPDevice"), m_iPDevice);
}

void CEntityDeviceTypeBase::Deserialize(CSerializationInfo *info)
{
    if (!info || info->m_name != ElementName())
        return;
    const CSerializationInfo *values = info->m_pChild;
    if (!values) {
        // No field element at all: every field takes its default.
        Reset();
        return;
    }
    m_deviceTypeID = values->GetInt64(QStringLiteral("DeviceTypeID"), 0);
    m_name = values->GetString(QStringLiteral("Name"));
    m_iPDevice = values->GetBool(QStringLiteral("IPDevice"), 0) != 0;
}

void CEntityDeviceTypeBase::Reset()
{
    m_deviceTypeID = 0;
    m_name.clear();
    m_iPDevice = false;
}
