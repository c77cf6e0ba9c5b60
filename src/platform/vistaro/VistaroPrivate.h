#pragma once

#include "vistaro/Vistaro.h"

// The display object's state, shared by the library's sources; each group belongs to the
// operations of the same name in Vistaro.h.
struct CVistaro::Private
{
    // Layouts
    CCustomLayout layouts;
    int viewLayout = CLayoutItem::DefaultLayoutId; // id of the layout on screen
    bool editing = false;
    CLayoutItem editLayout; // the layout being edited, valid while editing
};
