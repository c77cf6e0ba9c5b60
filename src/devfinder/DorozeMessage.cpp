#include "devfinder/DorozeMessage.h"

#include <algorithm>
#include <cstring>

namespace DorozeMessage {

namespace {

QByteArray emptyMessage(Code code)
{
    QByteArray message(kMessageSize, '\0');
    message[0] = char(code & 0xff);
    message[1] = char((code >> 8) & 0xff);
    message[2] = char((code >> 16) & 0xff);
    message[3] = char((code >> 24) & 0xff);
    return message;
}

void putText(QByteArray &message, Field field, const QString &text)
{
    const QByteArray bytes = text.toLatin1().left(field.span - 1);
    std::memcpy(message.data() + field.offset, bytes.constData(), size_t(bytes.size()));
}

uint16_t port(const QByteArray &message, Field field)
{
    bool ok = false;
    const uint value = QString::fromLatin1(Text(message, field)).toUInt(&ok, 10);
    return ok && value <= 0xffff ? uint16_t(value) : 0;
}

} // namespace

QByteArray DiscoveryRequest(uint32_t oemCode)
{
    QByteArray message = emptyMessage(Discovery);
    // Only the outer bytes of the OEM code travel; the middle two are not the devices' business.
    message[kOemOffset + 1] = char((oemCode >> 24) & 0xff);
    message[kOemOffset + 2] = char(oemCode & 0xff);
    return message.left(kShortSize);
}

QByteArray MaintenanceRequest(Code code, const QString &mac, const QString &address)
{
    QByteArray message = emptyMessage(code);
    putText(message, kMac, mac);
    putText(message, kAddress, address);
    return message.left(kShortSize);
}

QByteArray AssignIpRequest(const QString &mac, const QString &address, const QString &ip, const QString &netmask,
                           const QString &gateway)
{
    QByteArray message = emptyMessage(AssignIp);
    putText(message, kMac, mac);
    putText(message, kAddress, address);
    putText(message, kNewAddress, ip);
    putText(message, kNetmask, netmask);
    putText(message, kGateway, gateway);
    return message;
}

QByteArray Answer(const char *data, size_t size)
{
    QByteArray message(kMessageSize, '\0');
    if (data && size > 0)
        std::memcpy(message.data(), data, std::min(size, size_t(kMessageSize)));
    return message;
}

QByteArray Text(const QByteArray &message, Field field)
{
    if (field.offset < 0 || field.offset >= message.size())
        return QByteArray();
    const int span = std::min(field.span, message.size() - field.offset);
    const char *start = message.constData() + field.offset;
    const void *zero = std::memchr(start, 0, size_t(span));
    return QByteArray(start, zero ? int(static_cast<const char *>(zero) - start) : span);
}

_DEVICE_INFO_T Record(const QByteArray &message)
{
    using DevFinderRecords::CopyText;
    _DEVICE_INFO_T record;
    CopyText(record.deviceName, Text(message, kDeviceName));
    const bool secondModel = message.size() > kModel2.offset && message.at(kModel2.offset) != 0;
    CopyText(record.modelName, Text(message, secondModel ? kModel2 : kModel));
    CopyText(record.macAddress, Text(message, kMac));
    CopyText(record.ipAddress, Text(message, kAddress));
    CopyText(record.zeroConfAddress, Text(message, kZeroConf));
    CopyText(record.netmask, Text(message, kNetmask));
    CopyText(record.gateway, Text(message, kGateway));
    CopyText(record.firmwareVersion, Text(message, kFirmware));
    record.rtspPort = port(message, kRtspPort);
    record.webPort = port(message, kHttpPort);
    if (record.webPort == 0)
        record.webPort = 80;
    record.sslPort = port(message, kHttpsPort);
    if (record.sslPort == 0)
        record.sslPort = 443;
    const QByteArray mode = Text(message, kHttpMode);
    bool ok = false;
    const int modeNumber = QString::fromLatin1(mode).toInt(&ok, 10);
    record.webMode = ok ? uint16_t(modeNumber) : 0;
    record.enableSsl = !(mode.isEmpty() || mode == "0" || mode == "2" || mode == "HTTP");
    record.valid = 1;
    record.vendor = DEVICE_VENDOR_DOROZE;
    record.status = 0;
    return record;
}

} // namespace DorozeMessage
