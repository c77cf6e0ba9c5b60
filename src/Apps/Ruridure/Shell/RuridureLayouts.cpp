// The main window's part in custom layout editing: which tab bar carries the layout buttons, the
// layout buttons of every display panel, and the display panels of every main window that a
// saved or deleted layout spreads to. The display panels reach it through their layout link,
// installed with the layout picker while the main window lives.
#include "Ruridure.h"

#include "MainFrame/CustomLayoutLink.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabBar.h"
#include "MainFrame/TabWidget.h"
#include "SelectLayoutDialog.h"

#include <memory>

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;

namespace {

class CProgramLayoutLink : public REZEZIVED2::ICustomLayoutLink
{
public:
    explicit CProgramLayoutLink(Ruridure *window)
        : m_window(window)
    {
    }

    QList<QList<DispPanel *>> GetDisplaysByWindow() override
    {
        QList<QList<DispPanel *>> windows;
        for (MainPanel *main : m_window->GetMainPanel()) {
            if (!main)
                continue;
            QList<DispPanel *> displays;
            main->forEachDisplay([&displays](DispPanel *display) { displays.append(display); });
            windows.append(displays);
        }
        return windows;
    }
    void EnableCustomLayout(DispPanel *panel) override { m_window->EnableCustomLayout(panel); }
    void ReleaseCustomLayout(DispPanel *panel) override { m_window->ReleaseCustomLayout(panel); }
    void EnableLayoutBtn(bool enable) override { m_window->EnableLayoutBtn(enable); }

private:
    Ruridure *m_window;
};

std::unique_ptr<CProgramLayoutLink> g_link;

} // namespace

void Ruridure::InstallLayoutEditing(bool install)
{
    if (!install) {
        if (g_link && REZEZIVED2::GetCustomLayoutLink() == g_link.get())
            REZEZIVED2::SetCustomLayoutLink(nullptr);
        g_link.reset();
        return;
    }
    UI::QSelecteLayoutDialog::InstallAsLayoutPicker(GetDisplayMaxChannel());
    g_link.reset(new CProgramLayoutLink(this));
    REZEZIVED2::SetCustomLayoutLink(g_link.get());
}

void Ruridure::ReleaseCustomLayout(DispPanel *panel)
{
    MainPanel *home = panel ? panel->GetMainPanel() : nullptr;
    REZEZIVED2::TabWidget *tabs = home ? home->GetTabWidget() : nullptr;
    REZEZIVED2::TabBar *bar = tabs ? tabs->GetTabBar() : nullptr;
    if (!bar)
        return;
    bar->SetEnableCustomLayout(false, nullptr);
    bar->ShowLayoutBtns(false);
}
