#pragma once

// The side panel's content views. The device, group, map and favourites trees are Trees/'s, the
// event list is Lists/'s; the decoder view here is still an empty first form on the trees' common
// base.
#include "Lists/EventListView.h" // the event section's list
#include "Trees/DeviceTreeView.h"
#include "Trees/FavoriteTreeView.h"
#include "Trees/GroupTreeView.h"
#include "Trees/MapTreeView.h"
#include "Trees/SideContentView.h"

#include <QList>

class VxContainer;

namespace UI {

// Empty for now, but it asks to show its selection as the device tree does, and only the decoder
// panels listen to it.
class PxDECTreeView : public PxConnectableTreeView
{
    Q_OBJECT

public:
    PxDECTreeView(QWidget *parent, VxContainer *container);
    int getDeviceCount() const { return 0; }
};

} // namespace UI
