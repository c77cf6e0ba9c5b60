/*
 * Lets callers skip null checks: a missing skin or entry gives the fallback colour or a default
 * font, returned by value, while Buttons gives null or the skin's own pointer.
 */
#pragma once

// Skin look-ups with a fallback for what the skin lacks, shared by the playback control widgets.
#include "skin/SkinEntry.h"

#include <QColor>
#include <QFont>

namespace PlaybackSkin {

inline QColor Define(GUI_SKIN::CSkinEntry *skin, unsigned short id, QColor fallback = QColor(59, 83, 106))
{
    QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : fallback;
}

inline QColor Text(GUI_SKIN::CSkinEntry *skin, unsigned short id, QColor fallback = QColor(170, 190, 206))
{
    QColor *colour = skin ? skin->get_skin_text_color(id) : nullptr;
    return colour ? *colour : fallback;
}

inline QFont Font(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QFont *font = skin ? skin->get_font(id) : nullptr;
    return font ? *font : QFont();
}

// Null also when the normal picture is absent or empty; the other pictures are not checked, so
// callers cannot count on them.
inline GUI_SKIN::ButtonImages *Buttons(GUI_SKIN::CSkinEntry *skin, unsigned int id)
{
    GUI_SKIN::ButtonImages *images = skin ? skin->get_button_image(id) : nullptr;
    return images && images->normal && !images->normal->isNull() ? images : nullptr;
}

} // namespace PlaybackSkin
