#include "VxTimeEdit.h"

VxTimeEdit::VxTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
    setWrapping(true);
}

void VxTimeEdit::stepBy(int steps)
{
    const QTime before = time();
    const Section section = currentSection();
    QTimeEdit::stepBy(steps);
    // The field has wrapped on its own; only a step off the field's very edge carries, so 10:55
    // up by ten reads 10:05 and 10:59 up by one 11:00.
    int edge = -1;
    int carry = 0;
    if (section == MinuteSection) {
        edge = before.minute();
        carry = 3600;
    } else if (section == SecondSection) {
        edge = before.second();
        carry = 60;
    } else {
        return;
    }
    if (steps < 0 && edge == 0)
        setTime(time().addSecs(-carry));
    else if (steps > 0 && edge == 59)
        setTime(time().addSecs(carry));
}
