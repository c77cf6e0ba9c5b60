#pragma once

// The side panel's content views in one place: the device, group, map, favourites and decoder
// trees are Trees/'s, the event list is Lists/'s.
#include "Lists/EventListView.h" // the event section's list
#include "Trees/DecoderTreeView.h"
#include "Trees/DeviceTreeView.h"
#include "Trees/FavoriteTreeView.h"
#include "Trees/GroupTreeView.h"
#include "Trees/MapTreeView.h"
#include "Trees/SideContentView.h"
