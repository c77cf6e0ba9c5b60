#pragma once

// The program's display panels for the tab widgets: the live, playback, decoder, event, log and map panels. The
// main window installs it at start-up; tests that open tabs install it themselves.
#include "MainFrame/DisplayPanelFactory.h"

namespace REZEZIVED2 {

class CProgramPanelFactory : public IDisplayPanelFactory
{
public:
    DispPanel *CreateDisplayPanel(EPrimaryClassification kind, QWidget *parent, VxContainer *container,
                                  MainFrame_callback *callback, int index) override;

    // The one factory of the process.
    static CProgramPanelFactory *Instance();
    // Installs it on the tab widgets.
    static void Install();
};

} // namespace REZEZIVED2
