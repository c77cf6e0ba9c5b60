#pragma once

#include <QTabWidget>

namespace REZEZIVED2 {

class DispPanel;
class MainPanel;

// The tab widget of a main panel: one tab per display panel. The panel factory and the tab bar
// with its drag and layout buttons come with the main frame; this form attaches, finds and
// answers for display panels.
class TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabWidget(MainPanel *owner);

    // Adds the panel as a tab titled with its display name at the selected index (appended when
    // none is selected) and makes the owner its main panel; null when nothing was attached.
    DispPanel *AttachDisplay(DispPanel *panel);
    DispPanel *Display(int index) const;
    DispPanel *currentDisplay() const;
    // The index of the first tab whose panel has this kind, -1 when there is none.
    int GetTabIndex(int kind) const;
    MainPanel *owner() const { return m_pOwner; }

public slots:
    void slotTabDetachAllRequested() { }

private:
    MainPanel *m_pOwner;
};

} // namespace REZEZIVED2
