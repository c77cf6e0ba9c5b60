/*
 * Keeps one process-wide list of panel pointers in registration order, ignoring null and repeated
 * entries and owning none of the panels.
 */
#include "LivePanelRegistry.h"

namespace REZEZIVED2 {

namespace {
QList<DispPanel *> &registry()
{
    static QList<DispPanel *> panels;
    return panels;
}
} // namespace

QList<DispPanel *> LivePanelsOfProcess()
{
    // Returned by value, so the registry may change while a caller walks its copy.
    return registry();
}

void RegisterLivePanel(DispPanel *panel)
{
    if (panel && !registry().contains(panel))
        registry().append(panel);
}

void UnregisterLivePanel(DispPanel *panel)
{
    registry().removeAll(panel);
}

} // namespace REZEZIVED2
