#pragma once

// The look of a self-painted widget in each of its five states, in the state-index order normal,
// pressed, hover, disabled, selected: a pixmap (not owned), a fill colour and a border colour each.
#include <QColor>
#include <QPixmap>

namespace UI {

struct StateSkin
{
    QPixmap *pixmaps[5] = {};
    QColor colors[5];
    QColor borderColors[5];

    void setPixmaps(QPixmap *normal, QPixmap *pressed, QPixmap *hover, QPixmap *disabled, QPixmap *selected)
    {
        set(pixmaps, normal, pressed, hover, disabled, selected);
    }
    void setColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected)
    {
        set(colors, normal, pressed, hover, disabled, selected);
    }
    void setBorderColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected)
    {
        set(borderColors, normal, pressed, hover, disabled, selected);
    }

private:
    template<typename T>
    static void set(T (&table)[5], T normal, T pressed, T hover, T disabled, T selected)
    {
        table[0] = normal;
        table[1] = pressed;
        table[2] = hover;
        table[3] = disabled;
        table[4] = selected;
    }
};

} // namespace UI
