#pragma once

// What a display panel's layout editing asks of the program's shell: the display panels of every
// main window (to spread a saved or deleted layout), binding the main window's tab-bar layout
// buttons to the panel that edits, and the layout buttons of every panel. The shell installs its
// own link; without one a panel acts on itself alone.
#include <QList>

namespace REZEZIVED2 {

class DispPanel;

class ICustomLayoutLink
{
public:
    virtual ~ICustomLayoutLink() = default;
    // The display panels of every main window: one list per window in window order, each in tab
    // order.
    virtual QList<QList<DispPanel *>> GetDisplaysByWindow() = 0;
    // Shows the merge, unmerge, save and cancel buttons on the tab bar of the panel's main window,
    // bound to the panel, and unbinds and hides them in every other main window.
    virtual void EnableCustomLayout(DispPanel *panel) = 0;
    // Unbinds and hides those buttons on the tab bar of the panel's main window.
    virtual void ReleaseCustomLayout(DispPanel *panel) = 0;
    // EnableLayoutBtn(enable) on every display panel of every main window.
    virtual void EnableLayoutBtn(bool enable) = 0;
};

// Null when none is installed. GUI thread only.
ICustomLayoutLink *GetCustomLayoutLink();
// Not owned; null removes the link.
void SetCustomLayoutLink(ICustomLayoutLink *link);

} // namespace REZEZIVED2
