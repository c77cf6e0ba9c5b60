#pragma once

namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

// The skin the widget set draws with: the process-wide configuration hub hands it over when it
// gets its skin library (tests that build widgets alone set it themselves). Widgets read it at
// construction and paint; null until a skin is loaded, which every widget tolerates.
// Set and read on the GUI thread.
GUI_SKIN::CSkinEntry *CurrentSkin();
void SetCurrentSkin(GUI_SKIN::CSkinEntry *skin);

} // namespace UI
