#include "Basis/Common/StrList.h"

CStrList::CStrList() = default;

CStrList::CStrList(const QString &text, const QString &separator)
{
    Extract(text, separator);
}

CStrList::~CStrList() = default;

int CStrList::Extract(const QString &text, const QString &separator)
{
    m_items.clear();
    if (separator.isEmpty())
        m_items.append(text);
    else
        m_items = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return m_items.size();
}

QString CStrList::operator[](int index) const
{
    if (index < 0 || index >= m_items.size())
        return QString();
    return m_items.at(index);
}

int CStrList::Count() const
{
    return m_items.size();
}
