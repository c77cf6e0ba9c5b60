#pragma once

// Makes the display panels a tab widget asks for. The panels are above the frame, so the shell
// installs the factory that knows them (TabWidget::SetPanelFactory) at start-up; the tab widget
// keeps the rules (kinds, limits, refusals) and asks the factory only for the panel itself.
class MainFrame_callback;
class QWidget;
class VxContainer;
enum EPrimaryClassification : int;

namespace REZEZIVED2 {

class DispPanel;

class IDisplayPanelFactory
{
public:
    virtual ~IDisplayPanelFactory() = default;

    // A new panel of the kind (never a request: the tab widget has resolved it), or null for a
    // kind this build has no panel for. `index` is the tab the panel will take.
    virtual DispPanel *CreateDisplayPanel(EPrimaryClassification kind, QWidget *parent, VxContainer *container,
                                          MainFrame_callback *callback, int index)
        = 0;
};

} // namespace REZEZIVED2
