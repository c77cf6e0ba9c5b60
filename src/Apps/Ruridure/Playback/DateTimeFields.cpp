#include "DateTimeFields.h"

#include "Config/PreferenceData.h"

#include <QtGlobal>

namespace DateTimeFields {

QString DateFormat(int dateFormat)
{
    switch (dateFormat) {
    case DATE_FORMAT_DD_MM_YYYY:
        return QStringLiteral("dd/MM/yyyy");
    case DATE_FORMAT_MM_DD_YYYY:
        return QStringLiteral("MM/dd/yyyy");
    default:
        return QStringLiteral("yyyy/MM/dd");
    }
}

QString TimeFormat(int timeFormat)
{
    return timeFormat == TIME_FORMAT_12H ? QStringLiteral("AP hh:mm:ss") : QStringLiteral("hh:mm:ss");
}

QDateTime Fields(const QDateTime &value)
{
    return value.isValid() ? QDateTime(value.date(), value.time(), Qt::UTC) : QDateTime();
}

QDateTime Clamp(const QDateTime &value, bool limited, const QDateTime &minimum, const QDateTime &maximum)
{
    if (!limited || !minimum.isValid() || !maximum.isValid())
        return value;
    return qMax(minimum, qMin(maximum, value));
}

void NormaliseRange(QDateTime &minimum, QDateTime &maximum)
{
    minimum = Fields(minimum);
    maximum = Fields(maximum);
    if (!(minimum < maximum))
        minimum = maximum.addSecs(-1);
}

} // namespace DateTimeFields
