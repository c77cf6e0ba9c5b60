#pragma once

// The main window's tab bar as a program test reads it from a screenshot.
//
//     const QRect first = currentTabIn(driver.shot("start"), main.rect(), selected);
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

// The current tab in `shot`: the first run, at least 40 pixels long, of the skin's current-tab colour
// `current` (opaque) in the top of the window `window`, down as far as the colour goes; null when none
// is seen. Only the band above the window's last 800 rows is read, where the tab bar is.
inline QRect currentTabIn(const QImage &shot, const QRect &window, QRgb current)
{
    const QRect area = window.adjusted(0, 0, 0, -800).intersected(shot.rect());
    const auto isCurrent = [&](int x, int y) { return (shot.pixel(x, y) | 0xff000000u) == current; };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isCurrent(x, y))
                continue;
            int end = x;
            while (end <= area.right() && isCurrent(end, y))
                ++end;
            if (end - x >= 40) {
                int bottom = y;
                while (bottom < area.bottom() && isCurrent(x + 2, bottom + 1))
                    ++bottom;
                return QRect(QPoint(x, y), QPoint(end - 1, bottom));
            }
            x = end;
        }
    }
    return QRect();
}
