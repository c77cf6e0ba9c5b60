#include "Device/Catalogue/EntityBase.h"

#include <QString>

CEntityBase::CEntityBase(IDataStore *dataStore)
    : m_dataStore(dataStore)
{ }

CEntityBase::~CEntityBase() = default;

void CEntityBase::Clear()
{
    m_dataStore = nullptr;
}

IDataStore *CEntityBase::GetDataStore() const
{
    return m_dataStore;
}

void CEntityBase::SetDataStore(IDataStore *dataStore)
{
    m_dataStore = dataStore;
}

quint64 CEntityBase::TextMatchValue(const QString &text)
{
    return static_cast<quint64>(reinterpret_cast<quintptr>(text.utf16()));
}

bool CEntityBase::MatchInt64(qint64 field, quint64 value)
{
    return static_cast<quint64>(field) == value;
}

bool CEntityBase::MatchInt32(qint32 field, quint64 value)
{
    return static_cast<quint32>(field) == static_cast<quint32>(value);
}

bool CEntityBase::MatchFlag(bool field, quint64 value)
{
    return field == (value != 0);
}

bool CEntityBase::MatchText(const QString &field, quint64 value)
{
    // A null address names no text; matching it would read from address zero.
    if (value == 0)
        return false;
    const auto *text = reinterpret_cast<const ushort *>(static_cast<quintptr>(value));
    return field == QString::fromUtf16(text);
}
