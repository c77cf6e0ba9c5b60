#include "Framework/DecoderFilterParam.h"

#include "Basis/Common/SerializationInfo.h"

namespace {
const QString ItemsName = QStringLiteral("FilterItems");
const QString ItemName = QStringLiteral("FilterItem");
const QString TypeKey = QStringLiteral("Type");
const QString EnableKey = QStringLiteral("Enable");
} // namespace

void _XDIFILTERBASE::Serialize(CSerializationInfo *info)
{
    info->m_name = ItemName;
    CSerializationInfo *values = info->GetChild();
    values->SetInt(TypeKey, type);
    values->SetBool(EnableKey, enable);
}

void _XDIFILTERBASE::Deserialize(CSerializationInfo *info)
{
    if (info->m_name != ItemName || !info->m_pChild)
        return;
    type = info->m_pChild->GetInt(TypeKey);
    enable = info->m_pChild->GetBool(EnableKey) != 0;
}

std::unique_ptr<_XDIFILTERBASE> CXDIDecoderFilterParam::MakeFilter(int type)
{
    switch (type) {
    case XDI_DECODER_FILTER_DEINTERLACE:
        return std::make_unique<_XDIFILTERDEINTERLACE>();
    case XDI_DECODER_FILTER_ROTATION_CW90:
        return std::make_unique<_XDIFILTERROTATIONCW90>();
    case XDI_DECODER_FILTER_ROTATION_ACW90:
        return std::make_unique<_XDIFILTERROTATIONACW90>();
    case XDI_DECODER_FILTER_QUAD_CEILING:
        return std::make_unique<_XDIFILTERQUADCEILING>();
    case XDI_DECODER_FILTER_QUAD_WALL:
        return std::make_unique<_XDIFILTERQUADWALL>();
    case XDI_DECODER_FILTER_PERI_CEILING:
        return std::make_unique<_XDIFILTERPERICEILING>();
    case XDI_DECODER_FILTER_PERI_WALL:
        return std::make_unique<_XDIFILTERPERIWALL>();
    default:
        return nullptr;
    }
}

void CXDIDecoderFilterParam::Serialize(CSerializationInfo *info)
{
    info->m_name = ItemsName;
    CSerializationInfo *node = nullptr;
    for (const auto &filter : m_filters) {
        node = node ? node->GetNext() : info->GetChild();
        filter->Serialize(node);
    }
}

void CXDIDecoderFilterParam::Deserialize(CSerializationInfo *info)
{
    if (info->m_name != ItemsName)
        return;
    m_filters.clear();
    for (CSerializationInfo *item = info->m_pChild; item; item = item->m_pNext) {
        if (item->m_name != ItemName || !item->m_pChild)
            continue;
        std::unique_ptr<_XDIFILTERBASE> filter = MakeFilter(item->m_pChild->GetInt(TypeKey));
        if (!filter)
            continue;
        filter->Deserialize(item);
        m_filters.push_back(std::move(filter));
    }
}
