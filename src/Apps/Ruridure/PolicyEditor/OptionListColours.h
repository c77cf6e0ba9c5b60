#pragma once

#include "Widgets/ColorBoxes.h"
#include "skin/SkinEntry.h"

#include <QColor>

namespace UI {

// The ground of an event dialog's open option list.
inline QColor OptionListGround()
{
    return QColor(59, 83, 106);
}

// Colours an event dialog's option list from the skin's text button style 4. The style's text
// colours but the pressed one are the grey of the open list's own ground: an enabled box writes
// in the pressed colour, which reads on it. Nothing changes without a style of colours.
inline void ColourOptionList(QColorComboBox *box, const GUI_SKIN::TextButtonInfos *style)
{
    if (!box || !style || !(style->flags & 0x20) || !style->background || !style->text)
        return;
    const GUI_SKIN::ButtonColors &ground = *style->background;
    const GUI_SKIN::ButtonColors &text = *style->text;
    box->setBackgroundColors(ground.normal, ground.hover, ground.pressed, ground.selected, ground.disabled,
                             OptionListGround());
    box->setTextColors(text.pressed, text.pressed, text.pressed, text.pressed, text.disabled);
}

} // namespace UI
