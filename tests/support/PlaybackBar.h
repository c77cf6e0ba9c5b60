#pragma once

// The playback panel's transport and step buttons in a screenshot of the real program, each found
// by its own picture in the delivered skin: Move first (image 56), Fast rewind (57), Fast forward
// (60), Move last (61), Step Backward (63), Step change (64) and Step Forward (65). The play
// button's picture is scaled to its button: play lies midway between Fast rewind and Fast forward.
#include "ProgramScreen.h"

#include "skin/SkinEntry.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>

struct PlaybackBar
{
    // Button centres, in screen coordinates; all null when the bar was not recognised.
    QPoint moveFirst, fastRewind, play, fastForward, moveLast, stepBackward, stepChange, stepForward;
    bool isValid() const { return !play.isNull(); }

    // The bar in `area` of `shot` (the pointer parked away from it).
    static PlaybackBar find(const QImage &shot, GUI_SKIN::CSkinEntry *skin, const QRect &area)
    {
        const auto places = [&](unsigned int id) {
            GUI_SKIN::ButtonImages *images = skin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(id));
            QList<QPoint> found;
            if (!images || !images->normal)
                return found;
            const QImage needle = images->normal->toImage().convertToFormat(QImage::Format_ARGB32);
            for (const QPoint &place : findImage(shot, needle, area))
                found << place + QPoint(needle.width() / 2, needle.height() / 2);
            std::sort(found.begin(), found.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
            return found;
        };
        PlaybackBar bar;
        // Each button once in the area, each group in its order from the left.
        const auto one = [&](unsigned int id, QPoint *at) {
            const QList<QPoint> found = places(id);
            if (found.size() != 1)
                return false;
            *at = found.first();
            return true;
        };
        PlaybackBar seen;
        if (!one(56, &seen.moveFirst) || !one(57, &seen.fastRewind) || !one(60, &seen.fastForward)
            || !one(61, &seen.moveLast) || !one(63, &seen.stepBackward) || !one(64, &seen.stepChange)
            || !one(65, &seen.stepForward))
            return bar;
        if (!(seen.moveFirst.x() < seen.fastRewind.x() && seen.fastRewind.x() < seen.fastForward.x()
              && seen.fastForward.x() < seen.moveLast.x() && seen.stepBackward.x() < seen.stepChange.x()
              && seen.stepChange.x() < seen.stepForward.x()))
            return bar;
        bar = seen;
        bar.play = (bar.fastRewind + bar.fastForward) / 2;
        return bar;
    }
};
