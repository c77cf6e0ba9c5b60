#include "Device/RecordInfo.h"

#include <QVector>

void _RECORD_SCHEDULE_INFO::SetName(const QString &name)
{
    // The field is fixed; a longer name is cut rather than written past its end.
    const QVector<uint> codePoints = name.toUcs4();
    const int count = qMin(codePoints.size(), NAME_MAX_CODE_POINTS);
    for (int i = 0; i < count; ++i)
        szName[i] = char32_t(codePoints.at(i));
    for (int i = count; i < NAME_FIELD_SIZE; ++i)
        szName[i] = 0;
}

QString _RECORD_SCHEDULE_INFO::GetName() const
{
    int length = 0;
    while (length < NAME_FIELD_SIZE && szName[length] != 0)
        ++length;
    return QString::fromUcs4(szName, length);
}
