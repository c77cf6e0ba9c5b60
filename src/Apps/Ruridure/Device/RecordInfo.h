#pragma once

#include <QMap>
#include <QString>

#include <string>

// The recording settings a device record carries in memory: a weekly schedule of hourly entries,
// pre- and post-recording times and special recording days.

// One hourly schedule entry; also used by the special days.
struct _RECORD_SCHEDULE_INFO
{
    // The name field holds at most NAME_MAX_CODE_POINTS code points and a terminating zero.
    static constexpr int NAME_FIELD_SIZE = 32;
    static constexpr int NAME_MAX_CODE_POINTS = NAME_FIELD_SIZE - 1;

    QString strID;
    quint8 nEvent = 0;
    bool bRecordAudio = false;
    quint8 nReserved = 0;
    char32_t szName[NAME_FIELD_SIZE] = {};

    // Stores the text's code points, cut to the field, with the terminating zero.
    void SetName(const QString &name);
    QString GetName() const;
};

struct _RECORD_INFO
{
    static constexpr int DAYS = 7;
    static constexpr int HOURS = 24;

    QString strRecordID;
    int nPreRecordTime = 0;
    int nPostRecordTime = 10;
    bool bOverwrite = false;
    bool bRecordAudio = false;
    _RECORD_SCHEDULE_INFO schedule[DAYS][HOURS]; // [day 0..6][hour 0..23]
};

struct _RECORD_SPECIAL_DAY
{
    QString strText;
    qint64 nValue = -1;
    _RECORD_SCHEDULE_INFO schedule[_RECORD_INFO::HOURS];
};

struct _RECORD_SPECIAL_INF0
{
    bool bEnabled = false;
    int nPreRecordTime = 0;
    int nPostRecordTime = 0;
    QMap<std::wstring, _RECORD_SPECIAL_DAY> days;
};
