/*
 * Decides whether a device may have a quick view and builds the window for it. Open goes through
 * MayOpen first, and IsForbidden is its counterpart for supported kinds that the user may not
 * watch.
 */
#include "MapQuickViews.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Lists/EventListView.h"
#include "Live/QuickViewDlg.h"
#include "Session/XDIManager.h"

#include <QWindow>

namespace MapQuickViews {

bool MayOpen(const TySpDeviceInfo &device)
{
    if (!device || !IsQuickViewSupportDevice(device->GetDeviceType()))
        return false;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    return hub->IsUserDevice(hub->Get_LoginUser(), device->GetGuid());
}

bool IsForbidden(const TySpDeviceInfo &device)
{
    // A null device or a kind without a quick view is neither openable nor forbidden: both
    // functions return false.
    return device && IsQuickViewSupportDevice(device->GetDeviceType()) && !MayOpen(device);
}

QuickViewDlg *Open(const TySpDeviceInfo &device, bool live, const QDateTime &start, QObject *closeWith)
{
    // Playback needs the event list's playback right as well; live viewing skips that test.
    if (!MayOpen(device) || (!live && !UI::PxEventListView::userMayPlayBack()))
        return nullptr;
    auto *window = new QuickViewDlg(device, QGlobalConfig::GetInstance()->GetVxContainer(), live, start,
                                    GetXDIManager(), nullptr, Qt::WindowFlags());
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    // Queued, so the window closes from the event loop and not inside the opener's destructor.
    if (closeWith)
        QObject::connect(closeWith, &QObject::destroyed, window, &QuickViewDlg::closeWindow, Qt::QueuedConnection);
    // Above the opener's window also when that fills the screen (a window-manager hint only: the
    // window keeps no parent).
    if (auto *opener = qobject_cast<QWidget *>(closeWith)) {
        // Forces the native window into being; before that windowHandle could be null and no
        // transient parent would be set.
        window->winId();
        if (QWindow *own = window->windowHandle())
            if (QWindow *owner = opener->window()->windowHandle())
                own->setTransientParent(owner);
    }
    window->show();
    return window;
}

} // namespace MapQuickViews
