#include "Device/CustomLayout.h"

#include "Device/BuiltInLayouts.h"

CCustomLayout::CCustomLayout() = default;

CCustomLayout::CCustomLayout(const QList<QSharedPointer<tagLayoutStruct>> &rows)
{
    SetCustomLayout(rows);
}

CCustomLayout::CCustomLayout(const CCustomLayout &other) = default;

CCustomLayout &CCustomLayout::operator=(const CCustomLayout &other)
{
    if (this != &other)
        m_mapLayouts = other.m_mapLayouts;
    return *this;
}

CCustomLayout::~CCustomLayout()
{
    Release();
}

void CCustomLayout::SetCustomLayout(const QList<QSharedPointer<tagLayoutStruct>> &rows)
{
    m_mapLayouts.clear();
    for (const QSharedPointer<tagLayoutStruct> &row : rows) {
        if (!row)
            continue;
        CLayoutItem item;
        item.Xml2Layout(row->layout_xml);
        item.m_nLayoutIndex = static_cast<int>(row->layout_index);
        item.m_strLayoutKey = row->layout_key;
        m_mapLayouts.insert(row->view_layout, item);
    }
}

void CCustomLayout::Initialize()
{
    for (const _DISP_VIEW_MATRIX_INFO &entry : g_BuiltInViewMatrix)
        m_mapLayouts.insert(entry.nID, CLayoutItem(entry));
}

void CCustomLayout::Release()
{
    m_mapLayouts.clear();
}

bool CCustomLayout::GetLayout(int id, CLayoutItem &item) const
{
    const auto it = m_mapLayouts.constFind(id);
    if (it == m_mapLayouts.cend())
        return false;
    item = it.value();
    return true;
}

bool CCustomLayout::GetLayout(QString key, CLayoutItem &item) const
{
    for (const CLayoutItem &layout : m_mapLayouts) {
        if (layout.m_strLayoutKey == key) {
            item = layout;
            return true;
        }
    }
    return false;
}

int CCustomLayout::FindViewLayout() const
{
    // The lowest id from 1 up that the set does not use. Ids below 1 (a panel's temporary layout
    // -1) are passed over rather than ending the search, and the walk stops short of the built-in
    // ids: handing out 10000 would overwrite "VIEW 1X1".
    int candidate = CLayoutItem::FirstCustomLayoutId;
    for (auto it = m_mapLayouts.lowerBound(candidate); it != m_mapLayouts.cend() && it.key() == candidate; ++it)
        ++candidate;
    return candidate <= CLayoutItem::LastCustomLayoutId ? candidate : NoFreeLayoutId;
}

int CCustomLayout::AddLayout(CLayoutItem &item)
{
    const int id = FindViewLayout();
    if (id == NoFreeLayoutId)
        return NoFreeLayoutId;
    item.m_nViewLayout = id;
    m_mapLayouts.insert(id, item);
    return id;
}

void CCustomLayout::SetLayout(int id, CLayoutItem &item)
{
    m_mapLayouts.insert(id, item);
}

void CCustomLayout::DeleteLayout(int id)
{
    m_mapLayouts.remove(id);
}

bool CCustomLayout::GetLayoutXml(int id, QString &xml) const
{
    const auto it = m_mapLayouts.constFind(id);
    if (it == m_mapLayouts.cend())
        return false;
    xml = it.value().Layout2Xml();
    return true;
}
