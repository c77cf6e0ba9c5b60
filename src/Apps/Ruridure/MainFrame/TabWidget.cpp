#include "TabWidget.h"

#include "DispPanel.h"
#include "MainPanel.h"

#include <QTabBar>

namespace REZEZIVED2 {

TabWidget::TabWidget(MainPanel *owner)
    : QTabWidget(owner)
    , m_pOwner(owner)
{
    setDocumentMode(true);
}

DispPanel *TabWidget::AttachDisplay(DispPanel *panel)
{
    if (!panel)
        return nullptr;
    const int selected = tabBar()->currentIndex();
    if (selected >= 0)
        insertTab(selected, panel, panel->GetDisplayName());
    else
        addTab(panel, panel->GetDisplayName());
    panel->SetMainPanel(m_pOwner);
    return panel;
}

DispPanel *TabWidget::Display(int index) const
{
    return qobject_cast<DispPanel *>(widget(index));
}

DispPanel *TabWidget::currentDisplay() const
{
    return qobject_cast<DispPanel *>(currentWidget());
}

int TabWidget::GetTabIndex(int kind) const
{
    for (int i = 0; i < count(); ++i) {
        if (DispPanel *panel = Display(i); panel && panel->GetPrimaryClassification() == kind)
            return i;
    }
    return -1;
}

} // namespace REZEZIVED2
