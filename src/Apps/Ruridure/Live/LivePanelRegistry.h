#pragma once

#include <QList>

namespace REZEZIVED2 {

class DispPanel;

// Every live panel of the process in the order they were made, for the shell link's default
// answer. GUI thread only.
QList<DispPanel *> LivePanelsOfProcess();
void RegisterLivePanel(DispPanel *panel);
void UnregisterLivePanel(DispPanel *panel);

} // namespace REZEZIVED2
