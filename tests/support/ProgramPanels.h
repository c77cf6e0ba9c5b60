#pragma once

// The program's display panels for tests that open tabs without a main window: the main window
// installs the same factory on the tab widgets at start-up. Link shell_panelfactory.
#include "Shell/ProgramPanelFactory.h"

inline void InstallProgramPanels()
{
    REZEZIVED2::CProgramPanelFactory::Install();
}
