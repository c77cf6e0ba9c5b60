#pragma once

// Painting code of the skinned widgets writes state colours into the palette; setting a palette
// schedules another paint, so an unchanged one is left alone.
#include <QBrush>
#include <QPalette>
#include <QWidget>

namespace UI {

inline void setPaletteBrushIfChanged(QWidget *widget, QPalette::ColorRole role, const QBrush &brush)
{
    QPalette palette = widget->palette();
    if (palette.brush(QPalette::Active, role) == brush && palette.brush(QPalette::Inactive, role) == brush
        && palette.brush(QPalette::Disabled, role) == brush)
        return;
    palette.setBrush(QPalette::All, role, brush);
    widget->setPalette(palette);
}

} // namespace UI
