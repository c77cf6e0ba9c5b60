// The recording settings of a device record. They live in memory only.

#include "Device/DeviceInfo.h"

namespace {

bool inGrid(int day, int hour)
{
    return day >= 0 && day < _RECORD_INFO::DAYS && hour >= 0 && hour < _RECORD_INFO::HOURS;
}

const _RECORD_SCHEDULE_INFO &initialEntry()
{
    static const _RECORD_SCHEDULE_INFO entry;
    return entry;
}

const _RECORD_INFO &initialRecordInfo()
{
    static const _RECORD_INFO info;
    return info;
}

} // namespace

const _RECORD_INFO &DEVICE_INFO::recordInfo() const
{
    return m_recordInfo ? *m_recordInfo : initialRecordInfo();
}

_RECORD_INFO &DEVICE_INFO::writableRecordInfo()
{
    if (!m_recordInfo)
        m_recordInfo = std::make_unique<_RECORD_INFO>();
    return *m_recordInfo;
}

// The bytes behind the pointer are never read: the pointer only says whether every bit is set.
void DEVICE_INFO::resetBitmap(QBitArray &bitmap, unsigned char *data, unsigned long bits)
{
    const qint32 requested = qint32(quint32(bits & 0xFFFFFFFFu));
    const int size = requested < 0 ? bitmap.size() : int(requested);
    bitmap = QBitArray(size, data != nullptr);
}

void DEVICE_INFO::SetReocrdID(QString const *id)
{
    if (id)
        writableRecordInfo().strRecordID = *id;
}

void DEVICE_INFO::SetPostRecordTime(int seconds)
{
    writableRecordInfo().nPostRecordTime = qMax(seconds, 10);
}

void DEVICE_INFO::SetScheduleID(int day, int hour, QString const *id)
{
    if (id && inGrid(day, hour))
        writableRecordInfo().schedule[day][hour].strID = *id;
}

void DEVICE_INFO::SetScheduleEvent(int day, int hour, unsigned char event)
{
    if (inGrid(day, hour))
        writableRecordInfo().schedule[day][hour].nEvent = event;
}

void DEVICE_INFO::SetScheduleRecordAudio(int day, int hour, bool audio)
{
    if (inGrid(day, hour))
        writableRecordInfo().schedule[day][hour].bRecordAudio = audio;
}

void DEVICE_INFO::SetScheduleName(int day, int hour, QString const *name)
{
    if (name && inGrid(day, hour))
        writableRecordInfo().schedule[day][hour].SetName(*name);
}

void DEVICE_INFO::SetScheduleReset(int day, int hour)
{
    if (inGrid(day, hour))
        writableRecordInfo().schedule[day][hour] = _RECORD_SCHEDULE_INFO();
}

QString DEVICE_INFO::GetScheduleID(int day, int hour) const
{
    return inGrid(day, hour) ? recordInfo().schedule[day][hour].strID : initialEntry().strID;
}

quint8 DEVICE_INFO::GetScheduleEvent(int day, int hour) const
{
    return inGrid(day, hour) ? recordInfo().schedule[day][hour].nEvent : initialEntry().nEvent;
}

bool DEVICE_INFO::IsScheduleRecordAudio(int day, int hour) const
{
    return inGrid(day, hour) ? recordInfo().schedule[day][hour].bRecordAudio : initialEntry().bRecordAudio;
}

QString DEVICE_INFO::GetScheduleName(int day, int hour) const
{
    return inGrid(day, hour) ? recordInfo().schedule[day][hour].GetName() : QString();
}

void DEVICE_INFO::AddSpRecordDay(std::wstring const &key, _RECORD_SPECIAL_DAY day)
{
    m_spRecordInfo.days.insert(key, day);
}

void DEVICE_INFO::RemoveSpRecordDay(std::wstring const &key)
{
    m_spRecordInfo.days.remove(key);
}

bool DEVICE_INFO::GetSpRecordDay(std::wstring const &key, _RECORD_SPECIAL_DAY &day) const
{
    const auto it = m_spRecordInfo.days.constFind(key);
    if (it == m_spRecordInfo.days.cend())
        return false;
    day = it.value();
    return true;
}

_RECORD_SPECIAL_DAY *DEVICE_INFO::GetSpRecordDay(std::wstring const &key)
{
    const auto it = m_spRecordInfo.days.find(key);
    return it == m_spRecordInfo.days.end() ? nullptr : &it.value();
}

void DEVICE_INFO::GetSpRecordDayMap(QMap<std::wstring, _RECORD_SPECIAL_DAY> &days) const
{
    days = m_spRecordInfo.days;
}
