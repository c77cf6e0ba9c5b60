#pragma once

#include <QDateTime>
#include <QString>

// One device of a playback: the display tile that shows it and its device key (GUID).
struct _PLAYBACKDEVICEINFO
{
    int nDisplayChannel = -1;
    QString strDeviceKey;
};

enum PLAYBACK_DIRECTION : int {
    PLAYBACK_DIRECTION_NONE = 0,
    PLAYBACK_DIRECTION_FORWARD = 1,
    PLAYBACK_DIRECTION_BACKWARD = 2,
};

// One found event, analytics event or text-in (POS) record of a recorder's search.
struct _EventItem
{
    int number = 0;
    int type = 0;
    QDateTime time;
    QString deviceName;
    QString guid;
    int channel = 0;
    QString text;
};

// One element of a text-in filter; the search reads the keyword of the first element, the case
// flag of the second and the whole-word flag of the third.
struct _TEXTIN_FILTER_ITEM
{
    QString keyword;
    bool caseSensitive = false;
    bool wholeWord = false;
};
