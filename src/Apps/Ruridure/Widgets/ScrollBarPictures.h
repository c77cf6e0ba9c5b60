#pragma once

// The skin's pictures for a scroll bar, shared by the device tables and trees.
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class QPxScrollBar;

// Groove 35, slider 36 and the arrows `add` and `sub`, each by position: first normal, third
// highlighted, second pressed. With `inset`, the slider keeps the skin's coordinate 26 clear of the
// bar's ends.
void SetScrollBarPictures(QPxScrollBar *bar, GUI_SKIN::CSkinEntry *skin, unsigned int add, unsigned int sub,
                          bool inset);

} // namespace UI
