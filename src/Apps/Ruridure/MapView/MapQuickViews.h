#pragma once

// The quick-view windows the map opens: from the event dock, the view's menu and its alerts.
#include "Device/DeviceInfo.h"

#include <QDateTime>

class QuickViewDlg;

namespace MapQuickViews {

// Whether the logged-in user may watch the device and its kind has a quick view.
bool MayOpen(const TySpDeviceInfo &device);
// Whether the device's kind has a quick view that the logged-in user may not watch: such a camera is
// drawn as forbidden on a map.
bool IsForbidden(const TySpDeviceInfo &device);

// A new top-level quick view of the device (live, or played back from `start`), shown where the
// window system puts it (above the window of `closeWith`), deleted when closed; it closes too when
// `closeWith` is destroyed. Null when MayOpen refuses.
QuickViewDlg *Open(const TySpDeviceInfo &device, bool live, const QDateTime &start, QObject *closeWith);

} // namespace MapQuickViews
