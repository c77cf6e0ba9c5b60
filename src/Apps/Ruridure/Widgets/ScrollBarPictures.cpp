#include "Widgets/ScrollBarPictures.h"

#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QMargins>

namespace UI {

void SetScrollBarPictures(QPxScrollBar *bar, GUI_SKIN::CSkinEntry *skin, unsigned int add, unsigned int sub, bool inset)
{
    if (GUI_SKIN::ButtonImages *groove = skin->get_button_image(35))
        bar->setPixmapBG(groove->normal, groove->normal, groove->normal);
    if (GUI_SKIN::ButtonImages *slider = skin->get_button_image(36))
        bar->setPixmapSlider(slider->normal, slider->over, slider->pressed);
    if (GUI_SKIN::ButtonImages *arrow = skin->get_button_image(add))
        bar->setPixmapAddLine(arrow->normal, arrow->over, arrow->pressed);
    if (GUI_SKIN::ButtonImages *arrow = skin->get_button_image(sub))
        bar->setPixmapSubLine(arrow->normal, arrow->over, arrow->pressed);
    if (!inset)
        return;
    const int margin = int(skin->get_coordinate_size(26));
    bar->setSliderAdjustMargin(QMargins(margin, 0, -margin, 0));
}

} // namespace UI
