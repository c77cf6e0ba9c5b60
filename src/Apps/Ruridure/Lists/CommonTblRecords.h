#pragma once

// The row records of the search and log tables. Plain values; a record read back from a cell
// holding no value of its type is the default record.
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One bookmark found by the bookmark search; identified by nBookmarkIndex.
struct BookmarkSearchData
{
    int nType = 0; // 2
    int nIndex = 0; // position in the whole result, from 0
    int nBookmarkIndex = 0; // the stored bookmark's own index
    QString strName;
    int nDeviceIndex = 0;
    QDateTime dtTime;
};

// One recorded event found by the event (nType 3) or VA-event (11) search; identified by channel,
// event text and time together.
struct EventSearchData
{
    int nType = 0;
    int nIndex = 0;
    int nChannel = 0;
    QString strDevice;
    QString strEvent;
    QDateTime dtTime;
};

// One text-in (POS) record; identified by channel, text and time together.
struct PosEventSearchtData
{
    int nType = 0; // 4
    int nIndex = 0;
    int nChannel = 0;
    QString strDevice;
    QString strText;
    QDateTime dtTime;
};

// One activity-log entry; its row keeps only nSequence, its identity.
struct ActiveTblLogData
{
    QDateTime dtTime;
    QString strName;
    QString strUser;
    QString strLog;
    QString strAbout;
    QString strExtra;
    int nIndex = -1;
    int nSequence = 0;
};

// A numbered row given as texts (event types, PTZ presets and tours); identified by its texts.
struct commonIndexData
{
    int nType = 0;
    QStringList listText; // one per cell
    qint64 nValue = 0; // -1: the "all" row of the event-type list
    QList<int> listAlign; // per cell; may be shorter or empty
};

Q_DECLARE_METATYPE(BookmarkSearchData)
Q_DECLARE_METATYPE(EventSearchData)
Q_DECLARE_METATYPE(PosEventSearchtData)
Q_DECLARE_METATYPE(commonIndexData)
