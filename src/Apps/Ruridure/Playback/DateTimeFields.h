#pragma once

// What the date-time pickers share: the display formats of the date and time preferences, the
// value their fields stand for (calendar fields labelled UTC, no conversion) and range clamping.
#include <QDateTime>
#include <QString>

namespace DateTimeFields {

// "yyyy/MM/dd" (0 and unknown), "dd/MM/yyyy" (1), "MM/dd/yyyy" (2).
QString DateFormat(int dateFormat);
// "AP hh:mm:ss" (0, twelve hours), "hh:mm:ss" (1 and unknown).
QString TimeFormat(int timeFormat);
// The value's calendar fields labelled UTC; invalid stays invalid.
QDateTime Fields(const QDateTime &value);
// The value limited to [minimum, maximum] while limited and both ends are valid.
QDateTime Clamp(const QDateTime &value, bool limited, const QDateTime &minimum, const QDateTime &maximum);
// A range whose start is not before its end gets the start end - 1 s.
void NormaliseRange(QDateTime &minimum, QDateTime &maximum);

} // namespace DateTimeFields
