#include "devfinder/DorozeSdkAnswers.h"

#include "devfinder/DevFinderLog.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstring>

namespace {

constexpr int kHeaderSize = 36;

// A request answer as it arrived: the header's body length must fit what arrived, and every
// read stays inside header and body.
class Packet
{
public:
    explicit Packet(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        if (bytes.size() < kHeaderSize)
            return;
        uint32_t body = 0;
        std::memcpy(&body, bytes.constData() + 4, 4);
        if (uint64_t(body) + kHeaderSize > uint64_t(bytes.size()))
            return;
        m_size = kHeaderSize + int(body);
    }
    bool valid() const { return m_size > 0; }
    bool has(int offset, int size) const { return offset >= 0 && size >= 0 && offset + size <= m_size; }
    uint32_t u32(int offset) const
    {
        uint32_t value = 0;
        std::memcpy(&value, m_bytes.constData() + offset, 4);
        return value;
    }
    uint16_t u16(int offset) const
    {
        uint16_t value = 0;
        std::memcpy(&value, m_bytes.constData() + offset, 2);
        return value;
    }
    uint8_t u8(int offset) const { return uint8_t(m_bytes.at(offset)); }
    const unsigned char *bytes(int offset) const
    {
        return reinterpret_cast<const unsigned char *>(m_bytes.constData()) + offset;
    }
    // Text up to its zero, at most `span` bytes.
    QByteArray text(int offset, int span) const
    {
        const char *start = m_bytes.constData() + offset;
        const void *zero = std::memchr(start, 0, size_t(span));
        return QByteArray(start, zero ? int(static_cast<const char *>(zero) - start) : span);
    }

private:
    QByteArray m_bytes;
    int m_size = 0;
};

QString dotted(const unsigned char *bytes, int count)
{
    return QString::fromStdString(SdkAnswers::DecimalText(bytes, count, "."));
}

QByteArray boundedText(const unsigned char *start, size_t span)
{
    const void *zero = std::memchr(start, 0, span);
    return QByteArray(reinterpret_cast<const char *>(start),
                      int(zero ? static_cast<const unsigned char *>(zero) - start : ptrdiff_t(span)));
}

uint16_t le16(const unsigned char *at)
{
    return uint16_t(at[0] | (at[1] << 8));
}

} // namespace

namespace SdkAnswers {

std::string DecimalText(const unsigned char *bytes, int count, const std::string &separator)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += separator;
        text += std::to_string(unsigned(bytes[i]));
    }
    return text;
}

std::string HexText(const unsigned char *bytes, int count, const std::string &separator)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += separator;
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xf];
    }
    return text;
}

bool DiscoveryRecord(const unsigned char *answer, size_t size, _DEVICE_INFO_T &record)
{
    if (!answer || size < kDiscoverySize)
        return false;
    // A negative byte 228 marks an answer the device did not mean for discovery.
    if (int8_t(answer[228]) < 0)
        return false;
    using DevFinderRecords::CopyText;
    record = _DEVICE_INFO_T();
    std::memset(record.reserved2, 0, sizeof record.reserved2);
    std::memset(record.reserved3, 0, sizeof record.reserved3);
    CopyText(record.deviceName, boundedText(answer + 152, 32));
    CopyText(record.modelName, boundedText(answer + 120, 32));
    CopyText(record.macAddress, QByteArray::fromStdString(HexText(answer + 230, 6, ":")));
    const QString ip = dotted(answer + 236, 4);
    CopyText(record.ipAddress, ip.toLatin1());
    CopyText(record.zeroConfAddress, (answer[564] == 1 ? dotted(answer + 568, 4) : ip).toLatin1());
    CopyText(record.netmask, dotted(answer + 252, 4).toLatin1());
    CopyText(record.gateway, dotted(answer + 548, 4).toLatin1());
    CopyText(record.firmwareVersion, boundedText(answer + 20, 64));
    record.rtspPort = le16(answer + 572);
    record.webPort = le16(answer + 576);
    record.sslPort = le16(answer + 578);
    record.webMode = answer[565] == 1 ? 1 : 2;
    record.enableSsl = answer[565] == 1 ? 1 : 0;
    record.valid = 1;
    record.spare = answer[566] != 0 ? 1 : 0;
    record.status = 0;
    record.vendor = DEVICE_VENDOR_SDK;
    record.deviceType = answer[16];
    return true;
}

int LoginResult(const QByteArray &answer)
{
    const Packet login(answer);
    if (!login.valid() || !login.has(80, 4))
        return DEVFINDER_FAILED;
    if (login.u8(kHeaderSize) == 0 || login.u32(80) != 0)
        return DEVFINDER_LOGIN_REFUSED;
    return DEVFINDER_OK;
}

bool TypeBits(const QByteArray &answer, uint32_t *bits)
{
    const Packet device(answer);
    if (!device.valid() || !device.has(200, 4))
        return false;
    *bits = device.u32(200);
    return true;
}

int FillDeviceInfo(const QByteArray &answer, const QByteArray &satelliteAnswer, const QString &address,
                   QDeviceInfo *info)
{
    const Packet device(answer);
    if (!device.valid() || !device.has(316, 4) || !device.has(200, 4))
        return DEVFINDER_FAILED;
    const uint32_t typeBits = device.u32(200);
    const bool satellite = typeBits & 0x80;
    const uint32_t interfaces = device.u32(316);
    if (interfaces == 0 || interfaces > 8) {
        qCDebug(lcDevFinder) << "pktResDeviceInfo->network.interfaceCount :" << interfaces;
        return DEVFINDER_FAILED;
    }
    // Every field read below must have arrived.
    if (!device.has(316, 4 + 40 * int(interfaces)) || !device.has(648, 4) || !device.has(668, 4) || !device.has(816, 4)
        || !device.has(236, 1) || !device.has(272, 44) || !device.has(36, 164))
        return DEVFINDER_FAILED;
    const Packet state(satelliteAnswer);
    if (satellite && (!state.valid() || !state.has(48, 4)))
        return DEVFINDER_FAILED;

    info->vendor = DEVICE_VENDOR_SDK;
    info->zeroConfAddress = dotted(device.bytes(668), 4);
    static const _DISCOVERY_DEV_TYPE types[8]
        = {DISCOVERY_DEV_CAMERA, DISCOVERY_DEV_DVR,    DISCOVERY_DEV_NVR,     DISCOVERY_DEV_HYBRID,
           DISCOVERY_DEV_NAS,    DISCOVERY_DEV_MATRIX, DISCOVERY_DEV_ENCODER, DISCOVERY_DEV_SATELLITE};
    for (int bit = 0; bit < 8; ++bit) {
        if (typeBits & (1u << bit)) {
            _DISCOVERY_DEV_TYPE type = types[bit];
            if (bit == 7 && device.u8(236) == 1)
                type = DISCOVERY_DEV_DECODER;
            info->setModelType(type);
            break;
        }
    }
    for (uint32_t i = 0; i < interfaces; ++i) {
        const int entry = 320 + 40 * int(i);
        const bool ipv6 = device.u8(entry + 1) & 0x2;
        const QString text = dotted(device.bytes(entry + 8), ipv6 ? 16 : 4);
        if (text == address) {
            info->address = text;
            info->macAddress = QString::fromStdString(HexText(device.bytes(entry + 2), 6, ":"));
            info->macText = QString::fromStdString(HexText(device.bytes(entry + 2), 6, ""));
            break;
        }
    }
    info->webPort = device.u16(648);
    info->sslPort = device.u16(650);
    info->deviceName = QString::fromLatin1(device.text(272, 44));
    info->modelName = QString::fromLatin1(device.text(136, 64));
    if (info->modelName.isEmpty())
        info->modelName = QString::fromLatin1(device.text(104, 32));
    info->setVersion(int(device.u32(36)));
    info->firmwareVersion = QString::fromLatin1(device.text(40, 64));
    info->maxChannel = int(device.u32(816));
    if (satellite)
        info->maxMonitor = int(state.u32(48));
    return DEVFINDER_OK;
}

void ReadAuthModes(const QByteArray &text, QDeviceInfo *info)
{
    static const QRegularExpression separators(QStringLiteral("[\\n\\r|]"));
    for (const QString &line : QString::fromUtf8(text).split(separators, Qt::SkipEmptyParts)) {
        if (line == QLatin1String("="))
            continue;
        const QStringList pieces = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pieces.size() < 2)
            continue;
        if (pieces.at(0) == QLatin1String("auth_web"))
            info->webAuthMode = pieces.at(1).toInt();
        else if (pieces.at(0) == QLatin1String("auth_api"))
            info->apiAuthMode = pieces.at(1).toInt();
    }
}

} // namespace SdkAnswers
