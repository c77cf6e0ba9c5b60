#pragma once

// The playback panel's transport and step buttons in a screenshot of the real program. The
// delivered skin draws Move first, Fast rewind and Step Backward with one left arrow, and Fast
// forward, Move last and Step Forward with one right arrow, and the play button's picture scaled
// to its button, so the buttons are told apart by their order around the one Step change picture
// (image 64): the two left arrows before the right arrows are Move first and Fast rewind, the two
// right arrows after them Fast forward and Move last, play lies midway between Fast rewind and
// Fast forward, and the arrows nearest to Step change on either side are the step buttons.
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
        const QList<QPoint> change = places(64);
        if (change.size() != 1)
            return bar;
        const int c = change.first().x();
        QList<QPoint> leftBefore, rightBefore, rightAfter;
        for (const QPoint &p : places(56))
            if (p.x() < c)
                leftBefore << p;
        for (const QPoint &p : places(60))
            (p.x() < c ? rightBefore : rightAfter) << p;
        if (leftBefore.size() < 3 || rightBefore.size() < 2 || rightAfter.isEmpty())
            return bar;
        bar.moveFirst = leftBefore.at(0);
        bar.fastRewind = leftBefore.at(1);
        bar.stepBackward = leftBefore.last();
        bar.fastForward = rightBefore.at(0);
        bar.moveLast = rightBefore.at(1);
        bar.stepChange = change.first();
        bar.stepForward = rightAfter.first();
        bar.play = (bar.fastRewind + bar.fastForward) / 2;
        return bar;
    }
};
