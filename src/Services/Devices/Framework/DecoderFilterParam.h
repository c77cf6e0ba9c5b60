#pragma once

#include "Basis/Common/ISerializable.h"

#include <memory>
#include <vector>

// Image filters of the decoder object. The values are distinct bits, so a set of filters is
// also their bitwise OR.
enum XDI_DECODER_FILTER_TYPE : int {
    XDI_DECODER_FILTER_DEINTERLACE = 0x1,
    XDI_DECODER_FILTER_ROTATION_CW90 = 0x2,
    XDI_DECODER_FILTER_ROTATION_ACW90 = 0x4,
    XDI_DECODER_FILTER_QUAD_CEILING = 0x100000,
    XDI_DECODER_FILTER_QUAD_WALL = 0x200000,
    XDI_DECODER_FILTER_PERI_CEILING = 0x10000000,
    XDI_DECODER_FILTER_PERI_WALL = 0x20000000,
};

// One filter switch; its XML form is the element "FilterItem" with "Type" and "Enable".
struct _XDIFILTERBASE : ISerializable
{
    explicit _XDIFILTERBASE(int filterType)
        : type(filterType)
    { }

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    int type;
    bool enable = false;
};

struct _XDIFILTERDEINTERLACE : _XDIFILTERBASE
{
    _XDIFILTERDEINTERLACE()
        : _XDIFILTERBASE(XDI_DECODER_FILTER_DEINTERLACE)
    { }
};
struct _XDIFILTERROTATIONCW90 : _XDIFILTERBASE
{
    _XDIFILTERROTATIONCW90()
        : _XDIFILTERBASE(XDI_DECODER_FILTER_ROTATION_CW90)
    { }
};
struct _XDIFILTERROTATIONACW90 : _XDIFILTERBASE
{
    _XDIFILTERROTATIONACW90()
        : _XDIFILTERBASE(XDI_DECODER_FILTER_ROTATION_ACW90)
    { }
};
struct _XDIFILTERQUADCEILING : _XDIFILTERBASE
{
    _XDIFILTERQUADCEILING()
        : _XDIFILTERBASE(XDI_DECODER_FILTER_QUAD_CEILING)
    { }
};
struct _XDIFILTERQUADWALL : _XDIFILTERBASE
{
    _XDIFILTERQUADWALL()
        : _XDIFILTERBASE(XDI_DECODER_FILTER_QUAD_WALL)
    { }
};
struct _XDIFILTERPERICEILING : _XDIFILTERBASE
{
    _XDIFILTERPERICEILING()
        : _XDIFILTERBASE(XDI_DECODER_FILTER_PERI_CEILING)
    { }
};
struct _XDIFILTERPERIWALL : _XDIFILTERBASE
{
    _XDIFILTERPERIWALL()
        : _XDIFILTERBASE(XDI_DECODER_FILTER_PERI_WALL)
    { }
};

// The argument of XDIDECODER_EnableFilter: root "FilterItems" holding "FilterItem" elements.
// Reading keeps, in document order, the items whose type is one of the seven filters and
// passes over any other.
class CXDIDecoderFilterParam : public ISerializable
{
public:
    // The record of the filter's class, or null for a value that is no filter.
    static std::unique_ptr<_XDIFILTERBASE> MakeFilter(int type);

    void Serialize(CSerializationInfo *info) override;
    void Deserialize(CSerializationInfo *info) override;

    std::vector<std::unique_ptr<_XDIFILTERBASE>> m_filters;
};
