#pragma once

#include <QEvent>

// The program's own event types. Each asks Qt's registry once, with the hint 1000 + its name, and
// keeps what it got; the video drag alone stays the unregistered number 1000, which the display
// panels recognise as it is.
enum V9EvNames : int {
    V9EvVideoDrag = 0,
    V9EvVideoDrop = 1,
    V9EvImmediatelyExit = 2,
};

template<V9EvNames Name>
class V9Event : public QEvent
{
public:
    V9Event()
        : QEvent(type())
    {
    }
    static QEvent::Type type()
    {
        if (Name == V9EvVideoDrag)
            return QEvent::Type(QEvent::User + 0);
        static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType(QEvent::User + int(Name)));
        return registered;
    }
};
