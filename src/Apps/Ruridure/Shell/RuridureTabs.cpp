// The main window's share in the tab bars: which bar carries the custom-layout buttons.
#include "Ruridure.h"

#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabBar.h"
#include "MainFrame/TabWidget.h"

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;

// Moves the layout buttons to a single bar: the one in the display's main panel gets them and the
// others lose them.
void Ruridure::EnableCustomLayout(DispPanel *panel)
{
    // A null display leaves home null; no bar then matches, and all of them lose the buttons.
    MainPanel *home = panel ? panel->GetMainPanel() : nullptr;
    for (MainPanel *main : GetMainPanel()) {
        REZEZIVED2::TabWidget *tabs = main ? main->GetTabWidget() : nullptr;
        REZEZIVED2::TabBar *bar = tabs ? tabs->GetTabBar() : nullptr;
        if (!bar)
            continue;
        if (main == home) {
            bar->SetEnableCustomLayout(true, panel);
            bar->ShowLayoutBtns(true);
        } else {
            bar->SetEnableCustomLayout(false, nullptr);
            bar->ShowLayoutBtns(false);
        }
    }
}
