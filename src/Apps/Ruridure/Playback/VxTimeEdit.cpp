#include "VxTimeEdit.h"

VxTimeEdit::VxTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
    setWrapping(true);
}

void VxTimeEdit::stepBy(int steps)
{
    const QTime now = time();
    int seconds = 0;
    switch (currentSection()) {
    case MinuteSection:
        seconds = steps * 60;
        break;
    case SecondSection:
        seconds = steps;
        break;
    default:
        QTimeEdit::stepBy(steps);
        return;
    }
    // QTime::addSecs wraps at midnight, which carries the minute into the hour and the second into
    // the minute as the field's wrapping wants.
    setTime(now.addSecs(seconds));
}
