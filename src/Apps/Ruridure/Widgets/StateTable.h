#pragma once

// Per-state tables of the skinned widgets: five values each, indexed by the widget's own state
// numbering, guarded by the widget's read-write lock. The setters take their five values as
// normal, hover, pressed, selected, disabled; `positions` says where each lands in the table.
#include <QReadWriteLock>

namespace UI {

template<typename T>
void storeStates(QReadWriteLock &lock, T (&table)[5], const int (&positions)[5], T normal, T hover, T pressed,
                 T selected, T disabled)
{
    QWriteLocker locker(&lock);
    table[positions[0]] = normal;
    table[positions[1]] = hover;
    table[positions[2]] = pressed;
    table[positions[3]] = selected;
    table[positions[4]] = disabled;
}

// The value of `state`, or a default one for a state outside the table.
template<typename T>
T readStates(QReadWriteLock &lock, const T (&table)[5], int state)
{
    if (state < 0 || state >= 5)
        return T();
    QReadLocker locker(&lock);
    return table[state];
}

} // namespace UI
