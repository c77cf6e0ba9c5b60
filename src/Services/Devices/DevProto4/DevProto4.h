#pragma once

#include "Framework/XDIExport.h"

// The plug-in's named class; it holds nothing and nothing uses it, but it is part of what the
// library has always exported.
class XDI_EXPORT DevProto4
{
public:
    DevProto4();
    ~DevProto4();
};
