#include "RztLiveWire.h"

#include "Framework/PairStringRead.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace rzt {

namespace {

bool itemValue(const QByteArray &item, QByteArray &value)
{
    const QList<QByteArray> parts = item.split('=');
    if (parts.size() != 2)
        return false;
    value = parts.at(1);
    return true;
}

int32_t readI32(const uint8_t *p)
{
    return int32_t(ReadU32(p));
}

} // namespace

void ApplyVersionAnswer(Capabilities &caps, QString &firmware, uint32_t parameter, const QByteArray &text)
{
    if (parameter == 0 || text.isEmpty()) {
        caps.config = caps.logSearch = caps.vca = false;
        return;
    }
    caps = Capabilities();
    for (const QByteArray &item : text.split(' ')) {
        QByteArray value;
        if (item.contains("VER=")) {
            if (!itemValue(item, value))
                continue;
            firmware = QString::fromUtf8(value);
        }
        if (item.contains("CONFIG_TXT=Y"))
            caps.config = true;
        if (item.contains("LOG_SEARCH=Y"))
            caps.logSearch = true;
        if (item.contains("AF_ON_OFF=Y"))
            caps.autofocus = true;
        if (item.contains("CAM_STATUS_EX=")) {
            if (!itemValue(item, value))
                continue;
            caps.camStatusEx = value.toInt();
        }
        if (item.contains("VCA_STAT=Y"))
            caps.vca = true;
        if (item.contains("GDPR_ENC=1"))
            caps.maskedKeyFrames = true;
    }
}

bool PanTiltCommand(const _XDIPTZPANTILT &record, bool autofocus, uint32_t &command, uint32_t &speed)
{
    const uint32_t pan = uint32_t(record.panSpeed);
    const uint32_t tilt = uint32_t(record.tiltSpeed);
    const uint32_t larger = std::max(pan, tilt);
    command = 0;
    speed = 0;
    // Command and speed by direction 1..9.
    static const struct
    {
        uint32_t command;
        int speed; // 0 none, 1 pan, 2 tilt, 3 the larger
    } kDirections[] = {{15, 0}, {2, 2}, {1, 3}, {4, 1}, {6, 3}, {7, 2}, {8, 3}, {5, 1}, {3, 3}};
    if (record.direction >= 1 && record.direction <= 9) {
        const auto &row = kDirections[record.direction - 1];
        command = row.command;
        speed = row.speed == 1 ? pan : row.speed == 2 ? tilt : row.speed == 3 ? larger : 0;
    }
    if (record.zoom == 2)
        command = 10;
    else if (record.zoom == 3)
        command = 9;
    switch (record.focus) {
    case 2:
        command = 12;
        break;
    case 3:
        command = 11;
        break;
    case 4:
        command = 26;
        break;
    case 5:
    case 6:
        if (!autofocus)
            return false;
        command = record.focus == 5 ? 27 : 28;
        break;
    default:
        break;
    }
    if (record.iris == 3)
        command = 24;
    else if (record.iris == 2)
        command = 25;
    if (record.zoom == 1 || record.focus == 1 || record.iris == 1) {
        command = 15;
        speed = 0;
    }
    return true;
}

uint32_t TourCommand(int tourType)
{
    switch (tourType) {
    case 1:
        return 151;
    case 2:
        return 154;
    case 3:
        return 153;
    default:
        return 0;
    }
}

QByteArray PtzPacket(uint32_t command, uint32_t channel, uint32_t number, uint32_t speed)
{
    QByteArray packet = Packet(kPtz, 0);
    WriteU32(packet, 16, command);
    WriteU32(packet, 20, channel);
    WriteU32(packet, 24, number);
    WriteU32(packet, 28, speed);
    return packet;
}

QByteArray MicPacket(const char *data, int length, const QDateTime &localNow)
{
    QByteArray packet = Packet(kAudio, kMicPacketSize - 76, kMicPacketSize);
    // Seconds from 1970-01-01 00:00:00 to now, both on the local clock.
    const QDateTime wall(localNow.date(), localNow.time(), Qt::UTC);
    WriteU32(packet, 20, uint32_t(wall.toSecsSinceEpoch()));
    WriteU32(packet, 24, uint32_t(localNow.time().msec()));
    // The bytes 00 01 50 00.
    WriteU32(packet, 76, 0x00500100);
    if (data && length > 0)
        std::memcpy(packet.data() + 80, data, size_t(std::min(length, kMicAudioLength)));
    return packet;
}

size_t CamStatusLength(const uint8_t *packet, size_t available, uint32_t &count, bool &ignored)
{
    ignored = false;
    if (available < 80)
        return 0;
    count = ReadU32(packet + 76);
    if (count > kMaxCameras) {
        ignored = true;
        return kHeaderSize;
    }
    const size_t length = count <= 32 ? 80 + 32 * kStatusEntrySize : 80 + kStatusEntrySize * count;
    return length <= available ? length : 0;
}

LogAnswer LogAnswerLength(const uint8_t *packet, size_t available, int pageSize, bool countPending)
{
    LogAnswer answer;
    if (available < 80)
        return answer;
    answer.total = ReadU32(packet + 76);
    if (answer.total == 0) {
        answer.needed = answer.length = 80;
        return answer;
    }
    uint32_t limit = answer.total;
    if (pageSize >= 0)
        limit = std::min(limit, uint32_t(pageSize));
    else if (countPending)
        limit = std::min(limit, 30u);
    answer.entries = limit;
    answer.needed = 80 + kLogEntrySize * size_t(limit);
    answer.length = answer.needed <= available ? answer.needed : 0;
    return answer;
}

QString LogText(const uint8_t *entries, uint32_t held, int count, int start)
{
    QStringList lines;
    if (!entries)
        return QString();
    const uint32_t n = std::min(held, uint32_t(std::max(count, 0)));
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t *entry = entries + size_t(i) * kLogEntrySize;
        const char *text = reinterpret_cast<const char *>(entry + 44);
        // Wide sums: the recorder's year and month words may be anything.
        const QString line
            = QString::asprintf("%lld [%04lld-%02lld-%02d %02d:%02d:%02d] ", qint64(start) + i + 1,
                                qint64(readI32(entry + 20)) + 1900, qint64(readI32(entry + 16)) + 1,
                                readI32(entry + 12), readI32(entry + 8), readI32(entry + 4), readI32(entry));
        lines << line + QString::fromUtf8(text, int(strnlen(text, 64)));
    }
    return lines.join(QStringLiteral("\r\n"));
}

CameraConfig ParseCameraConfig(const QByteArray &text)
{
    CameraConfig config;
    const QString body = QString::fromUtf8(text);
    int at = body.indexOf(QStringLiteral("fisheye_lens_model"));
    if (at >= 0) {
        QString tail = body.mid(at);
        config.lensModel
            = CPairStringRead(tail, QLatin1Char('='), QLatin1Char('\n')).GetParamValue("fisheye_lens_model").trimmed();
        config.fisheye = true;
        return config;
    }
    at = body.indexOf(QStringLiteral("options"));
    if (at >= 0) {
        QString tail = body.mid(at);
        config.options = CPairStringRead(tail, QLatin1Char('='), QLatin1Char('\n')).GetParamValue("options").trimmed();
        if (config.options.toLower().contains(QStringLiteral("fisheye"))) {
            config.fisheye = true;
            config.lensModel = QStringLiteral("default");
        }
    }
    return config;
}

} // namespace rzt
