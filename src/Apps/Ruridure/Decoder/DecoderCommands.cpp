#include "DecoderCommands.h"

#include "Device/BuiltInLayouts.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <cstring>

namespace DecoderCommands {

namespace {

constexpr const char *kModeTexts[LayoutModeCount] = {"1X1", "2X2", "3X3", "4X4", "5X5",
                                                     "6X6", "7X7", "8X8", "1+7", "2+8"};

QString range(int first, int last)
{
    return QStringLiteral("%1 ~ %2").arg(first).arg(last);
}

// Whole groups of `views` channels only.
QList<LayoutEntry> wholeGroups(int x, int views)
{
    QList<LayoutEntry> entries;
    for (int k = 0; k < x / views; ++k)
        entries.append({range(k * views + 1, k * views + views), k * views});
    return entries;
}

// Whole groups, then the channels that remain as one last entry.
QList<LayoutEntry> groupsAndRest(int x, int views)
{
    QList<LayoutEntry> entries = wholeGroups(x, views);
    if (x % views != 0) {
        const int first = (x / views) * views + 1;
        entries.append({first == x ? QString::number(x) : range(first, x), first - 1});
    }
    return entries;
}

// Copies the UTF-8 bytes of `text` into a field of `size` bytes; false when they do not fit.
bool copyText(char *field, int size, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > size)
        return false;
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return true;
}

// The four bytes of a dotted IPv4 address; false for anything else (a host name included).
bool parseIPv4(const QString &address, uint8_t out[4])
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const int value = part.toInt();
        if (value > 255)
            return false;
        out[i] = uint8_t(value);
    }
    return true;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("REZEZIVED2::DecoderPanel", text);
}

} // namespace

QString LayoutModeText(int mode)
{
    if (mode < 0 || mode >= LayoutModeCount)
        return QString();
    return QLatin1String(kModeTexts[mode]);
}

int LayoutModeViews(int mode)
{
    if (mode >= Mode1x1 && mode <= Mode8x8)
        return (mode + 1) * (mode + 1);
    if (mode == Mode1Plus7)
        return 8;
    if (mode == Mode2Plus8)
        return 10;
    return 0;
}

QList<LayoutMenu> MakeLayoutMenus(int x)
{
    QList<LayoutMenu> menus;
    if (x < 1)
        return menus;
    const int squares = qMin(int(std::floor(std::sqrt(double(x)) + 0.5)), int(Mode8x8) + 1);
    for (int mode = 0; mode < squares; ++mode) {
        LayoutMenu menu;
        menu.mode = mode;
        switch (mode) {
        case Mode1x1:
            for (int channel = 1; channel <= x; ++channel)
                menu.entries.append({QString::number(channel), channel - 1});
            break;
        case Mode2x2:
        case Mode4x4:
        case Mode8x8:
            menu.entries = wholeGroups(x, LayoutModeViews(mode));
            break;
        default:
            menu.entries = groupsAndRest(x, LayoutModeViews(mode));
            break;
        }
        menus.append(menu);
    }
    if (x >= 8)
        menus.append({Mode1Plus7, groupsAndRest(x, 8)});
    if (x >= 10)
        menus.append({Mode2Plus8, groupsAndRest(x, 10)});
    return menus;
}

std::vector<unsigned int> LayoutChannels(int mode, int first, int channelCount)
{
    if (mode == Mode1x1)
        return {unsigned(qMax(first, 0))};
    std::vector<unsigned int> channels;
    const int views = LayoutModeViews(mode);
    for (int channel = first; channel < first + views; ++channel)
        channels.push_back(channel < 0 || channel > channelCount - 1 ? 0u : unsigned(channel));
    return channels;
}

int SourceKind(const DEVICE_INFO &camera, const DEVICE_INFO *parent)
{
    if (!IsNvrCamera(camera.GetDeviceType()))
        return 2;
    if (!parent)
        return 0;
    switch (parent->GetDeviceType()) {
    case PX_DEVICE_DOROZE_NVR:
    case PX_DEVICE_NVR:
    case PX_DEVICE_DVR:
        return 3;
    case PX_DEVICE_VAROD_SDK_NVR:
    case PX_DEVICE_DOROZE_SDK_DVR:
    case PX_DEVICE_DOROZE_SDK_HYBRID:
    case PX_DEVICE_DOROZE_SDK_MATRIX:
    case PX_DEVICE_DOROZE_SDK_SATELLITE:
    case PX_DEVICE_DOROZE_SDK_DECODER:
    case PX_DEVICE_DOROZE_SDK_ENCODER:
        return 1;
    default:
        return 0;
    }
}

bool BuildChannelConfig(const DEVICE_INFO &camera, const DEVICE_INFO *parent, int window, _XDI_CHANNEL_CONFIG &record,
                        QString *reason)
{
    std::memset(&record, 0, sizeof(record));
    const QString name = camera.GetDeviceName(true);
    auto refuse = [&](const char *why) {
        if (reason)
            *reason = tr(why).arg(name);
        return false;
    };
    const bool channelOfRecorder = IsNvrCamera(camera.GetDeviceType());
    record.sourceKind = SourceKind(camera, parent);
    record.decoderChannel = uint16_t(window);
    record.streamPort = uint16_t(camera.GetStreamPort());
    if (!parseIPv4(camera.GetAddress(), record.ipAddress))
        return refuse(QT_TRANSLATE_NOOP("REZEZIVED2::DecoderPanel",
                                        "The address of %1 is not an IPv4 address the decoder can use."));
    record.webPort = uint16_t(camera.GetWebPort());
    record.recorderChannel = channelOfRecorder ? uint16_t(camera.GetDeviceChannel()) : 0;
    if (!copyText(record.loginID, _XDI_CHANNEL_CONFIG::LoginSize, camera.GetLoginID())
        || !copyText(record.loginPassword, _XDI_CHANNEL_CONFIG::LoginSize, camera.GetLoginPassword()))
        return refuse(
            QT_TRANSLATE_NOOP("REZEZIVED2::DecoderPanel", "The login of %1 is longer than the decoder can take."));
    record.enable = 1;
    if (!channelOfRecorder) {
        _DEVICE_STREAM_INFO high;
        _DEVICE_STREAM_INFO low;
        camera.GetStreamInfo(int(camera.GetHighStream()), high);
        camera.GetStreamInfo(int(camera.GetLowStream()), low);
        if (!copyText(record.highStreamAddress, _XDI_CHANNEL_CONFIG::AddressSize, high.strUrl)
            || !copyText(record.lowStreamAddress, _XDI_CHANNEL_CONFIG::AddressSize, low.strUrl))
            return refuse(QT_TRANSLATE_NOOP("REZEZIVED2::DecoderPanel",
                                            "A stream address of %1 is longer than the decoder can take."));
    }
    return true;
}

bool BuildLoadFileConfig(int channel, const QString &remotePath, _XDI_CHANNEL_CONFIG &record)
{
    std::memset(&record, 0, sizeof(record));
    record.sourceKind = 0;
    record.decoderChannel = uint16_t(channel);
    record.recorderChannel = 0;
    record.enable = 1;
    return copyText(record.highStreamAddress, _XDI_CHANNEL_CONFIG::AddressSize, remotePath);
}

XDI_LIVE_STREAM_TYPE LiveStreamType(int preference)
{
    switch (preference) {
    case 1:
        return XDI_LIVE_STREAM_FIRST;
    case 2:
        return XDI_LIVE_STREAM_SECOND;
    default:
        return XDI_LIVE_STREAM_AUTO;
    }
}

bool CustomLayoutWantsMain(int layout, int tile, bool *known)
{
    return BuiltInLayoutWantsMain(layout, tile, known);
}

} // namespace DecoderCommands
