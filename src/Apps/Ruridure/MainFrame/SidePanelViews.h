#pragma once

// The side panel's content views. The device, group, favourites and decoder trees are Trees/'s,
// the event list is Lists/'s; the map view here is still an empty first form on the trees' common
// base.
#include "Lists/EventListView.h" // the event section's list
#include "Trees/DecoderTreeView.h"
#include "Trees/DeviceTreeView.h"
#include "Trees/FavoriteTreeView.h"
#include "Trees/GroupTreeView.h"
#include "Trees/SideContentView.h"

#include <QList>

class VxContainer;

namespace UI {

class PxMapTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    PxMapTreeView(QWidget *parent, VxContainer *container);
    int getGroupCount() const { return 0; }
};

} // namespace UI
