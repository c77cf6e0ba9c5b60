#include "Widgets/WidgetSkin.h"

namespace {
GUI_SKIN::CSkinEntry *currentSkin = nullptr;
}

namespace UI {

GUI_SKIN::CSkinEntry *CurrentSkin()
{
    return currentSkin;
}

void SetCurrentSkin(GUI_SKIN::CSkinEntry *skin)
{
    currentSkin = skin;
}

} // namespace UI
