#include "RztSearchWire.h"

#include <QDateTime>
#include <QList>

#include <cstring>

namespace rzt {

size_t RecordAnswerSize(uint32_t code)
{
    switch (code) {
    case kCalendar:
    case kOverlap:
        return 204;
    case kDayInfo:
        return 3152;
    case kHours24Info:
        return 92240;
    case kV9Range:
        return 168;
    case kV9OneMinute:
        return 368720;
    case kV9ThirtyMinutes:
        return 190544;
    case kV9OneDay:
        return 23888;
    case kExportSize:
        return 84;
    default:
        return 0;
    }
}

namespace {

bool has(const QByteArray &part, const char *key)
{
    return part.toUpper().contains(QByteArray(key));
}

// "DST_END=10_27_03": the repeated hour (02:00-03:00 of that day this year) as UTC seconds.
void readDstWindow(SearchCapabilities &caps, const QByteArray &part, const QDate &today)
{
    caps.dstWindowNamed = true;
    caps.dstWindowValid = !has(part, "DST_END=-1");
    if (!caps.dstWindowValid)
        return;
    const QList<QByteArray> pieces = part.split('=');
    const QList<QByteArray> date = pieces.size() == 2 ? pieces.at(1).split('_') : QList<QByteArray>();
    bool ok[3] = {false, false, false};
    const int month = date.size() == 3 ? date.at(0).toInt(&ok[0]) : 0;
    const int day = date.size() == 3 ? date.at(1).toInt(&ok[1]) : 0;
    const int hour = date.size() == 3 ? date.at(2).toInt(&ok[2]) : 0;
    const QDateTime end(QDate(today.year(), month, day), QTime(hour, 0), Qt::UTC);
    if (!(ok[0] && ok[1] && ok[2]) || !end.isValid()) {
        caps.dstWindowValid = false;
        return;
    }
    caps.dstWindowEnd = end.toSecsSinceEpoch();
    caps.dstWindowStart = caps.dstWindowEnd - 3600;
}

} // namespace

SearchCapabilities ParseSearchInformation(const QByteArray &text, const QDate &today)
{
    SearchCapabilities caps;
    for (const QByteArray &part : text.split(' ')) {
        if (has(part, "ZOVIVEVO_PLAY_PAUSE="))
            caps.zovivevoPause = has(part, "ZOVIVEVO_PLAY_PAUSE=Y");
        else if (has(part, "EVENT_SEARCH=") && !has(part, "VA_EVENT_SEARCH="))
            caps.eventSearch = has(part, "EVENT_SEARCH=Y");
        else if (has(part, "VA_EVENT_SEARCH="))
            continue;
        else if (has(part, "POS_SEARCH="))
            caps.posSearch = has(part, "POS_SEARCH=Y");
        else if (has(part, "V9_INTERFACE="))
            caps.v9 = has(part, "V9_INTERFACE=Y");
        else if (has(part, "DUAL_RECORDING="))
            caps.dualRecording = has(part, "DUAL_RECORDING=Y");
        else if (has(part, "SYNC_PLAYBACK=")) {
            caps.syncPlaybackNamed = true;
            caps.syncPlayback = has(part, "SYNC_PLAYBACK=Y");
        } else if (has(part, "GDPR_ENC=1"))
            caps.maskedKeyFrames = true;
        else if (has(part, "DST_END="))
            readDstWindow(caps, part, today);
    }
    if (caps.v9) {
        // The first "DST_END=" of the whole text, as written: "MM_DD_HH" or nothing known.
        const int at = text.indexOf("DST_END=");
        if (at >= 0) {
            const int from = at + 8;
            int to = text.indexOf(' ', from);
            if (to < 0)
                to = text.size();
            const QByteArray value = text.mid(from, to - from);
            if (value.size() == 8) {
                caps.dstMonth = uint8_t(value.mid(0, 2).toInt());
                caps.dstDay = uint8_t(value.mid(3, 2).toInt());
                caps.dstHour = uint8_t(value.mid(6, 2).toInt());
            }
        }
    }
    return caps;
}

void WriteByteTime(uint8_t *at, const _DATETIME_PARAM &time)
{
    at[0] = uint8_t(time.year - 2000);
    at[1] = uint8_t(time.month);
    at[2] = uint8_t(time.day);
    at[3] = uint8_t(time.hour);
    at[4] = uint8_t(time.minute);
    at[5] = uint8_t(time.second);
    at[6] = at[7] = 0;
}

void WriteFieldTime(uint8_t *at, const _DATETIME_PARAM &time)
{
    const int32_t values[6] = {time.year, time.month, time.day, time.hour, time.minute, time.second};
    for (int i = 0; i < 6; ++i)
        WriteU32(at + 4 * i, uint32_t(values[i]));
}

qint64 VideoWallClockSeconds(const uint8_t *header)
{
    const QDateTime wall(QDate(2000 + header[56], header[57], header[58]), QTime(header[59], header[72], header[73]),
                         Qt::UTC);
    return wall.isValid() ? wall.toSecsSinceEpoch() : 0;
}

uint64_t ExportSizeBytes(uint32_t gib, int32_t remaining)
{
    return uint64_t(gib) * 1073741824ull + uint64_t(int64_t(remaining));
}

QByteArray DxauLoginRequest(const QByteArray &id, const QByteArray &password, uint32_t purpose, bool scrambled)
{
    QByteArray packet = BuildLogin(scrambled ? LoginForm::Scrambled : LoginForm::Plain, {id, password, purpose, 0, 1});
    WriteU32(packet, 8, kDvrControl);
    WriteU32(packet, 12, kDxauLogin);
    std::memset(packet.data() + 64, 0, 8);
    return packet;
}

} // namespace rzt
