#include "devfinder/DeviceInfo.h"

#include "devfinder/DevFinderLog.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The stream loop runs channels × streams per channel, both read from the device's text: bounded
// so that a garbled count cannot keep the caller busy. Keys are 8 bits wide, so more streams than
// this would only overwrite one another.
constexpr int kMaxStreamSlots = 4096;

bool isHexPair(const QString &pair)
{
    // Character by character: QString's number conversion would accept surrounding white space.
    const auto hex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    return pair.size() == 2 && hex(pair.at(0)) && hex(pair.at(1));
}

} // namespace

QDeviceInfo::QDeviceInfo(QObject *)
    : loginId(DevFinderRecords::DefaultLoginId())
    , loginPassword(DevFinderRecords::DefaultPassword())
{ }

QDeviceInfo::~QDeviceInfo() = default;

bool QDeviceInfo::readDeviceInfo(QByteArray data)
{
    const int zero = data.indexOf('\0');
    if (zero >= 0)
        data.truncate(zero);
    configText = QString::fromUtf8(data);

    static const QRegularExpression separators(QStringLiteral("[\\n\\r|]"));
    const QStringList lines = configText.split(separators, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Leading "=" make empty pieces, which do not count; a line of nothing else adds nothing.
        int start = 0;
        while (start < line.size() && line.at(start) == QLatin1Char('='))
            ++start;
        if (start == line.size())
            continue;
        const int equals = line.indexOf(QLatin1Char('='), start);
        QString key;
        QString value;
        if (equals < 0) {
            key = line.mid(start);
        } else {
            key = line.mid(start, equals - start);
            int valueStart = equals;
            while (valueStart < line.size() && line.at(valueStart) == QLatin1Char('='))
                ++valueStart;
            // The value is kept whole, further "=" included: stream addresses carry queries.
            value = line.mid(valueStart);
        }
        params.insert(key, value);
    }
    // The text holds passwords and keys of the device: only its size and its keys are logged.
    qCDebug(lcDevFinder).noquote() << "configuration text of" << data.size()
                                   << "bytes, keys:" << QStringList(params.keys()).join(QLatin1Char(' '));
    return setDeviceInfo();
}

bool QDeviceInfo::setDeviceInfo()
{
    setDeviceInfoCommonSection();
    if (modelType >= 1 && modelType <= 8)
        setDeviceInfoNVR();
    else if (modelType == 0)
        setDeviceInfoCamera();
    return true;
}

void QDeviceInfo::setUserAuthentication(QString id, QString password)
{
    loginId = id;
    loginPassword = password;
}

void QDeviceInfo::setModelType(_DISCOVERY_DEV_TYPE type)
{
    modelType = type;
}

void QDeviceInfo::setVersion(int value)
{
    version = value;
}

void QDeviceInfo::SetStringModelType(const QString &text)
{
    modelTypeText = text;
}

QString QDeviceInfo::GetStringModelType() const
{
    return modelTypeText;
}

void QDeviceInfo::setStreamInfo(unsigned short key, _STREAMINFO info)
{
    const uint8_t slot = uint8_t(key & 0xff);
    if (!streams.contains(slot))
        streams.insert(slot, info);
}

bool QDeviceInfo::getStreamInfo(unsigned char key, _STREAMINFO &info) const
{
    const auto it = streams.constFind(key);
    if (it == streams.constEnd())
        return false;
    info = it.value();
    return true;
}

QString QDeviceInfo::getParamValueToString(QString key, QString fallback) const
{
    const auto it = params.constFind(key);
    return it == params.constEnd() ? fallback : it.value().toString();
}

int QDeviceInfo::getParamValueToNumber(QString key, int fallback) const
{
    const auto it = params.constFind(key);
    if (it == params.constEnd())
        return fallback;
    bool ok = false;
    const int value = it.value().toString().toInt(&ok, 10);
    return ok ? value : 0;
}

QString QDeviceInfo::MacFromText(const QString &text)
{
    QString digits = text;
    // The colon or dash form of a MAC address is the same address.
    static const QRegularExpression separated(QStringLiteral("^[0-9A-Fa-f]{2}([:-][0-9A-Fa-f]{2}){5}$"));
    if (separated.match(text).hasMatch())
        digits.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    if (digits.size() < 2)
        return QString();
    QStringList pairs;
    for (int i = 0; i + 1 < digits.size(); i += 2) {
        const QString pair = digits.mid(i, 2);
        // A pair that is not hexadecimal makes no MAC address at all, not a half-made one.
        if (!isHexPair(pair))
            return QString();
        pairs << pair;
    }
    return pairs.join(QLatin1Char(':'));
}

void QDeviceInfo::setDeviceInfoCommonSection()
{
    vendor = DEVICE_VENDOR_DOROZE;
    modelType = getParamValueToString(QStringLiteral("model_type"), QString()).contains(QLatin1String("NVR"))
        ? DISCOVERY_DEV_NVR
        : DISCOVERY_DEV_CAMERA;
    address = getParamValueToString(QStringLiteral("ipv4"), QString());
    deviceName = getParamValueToString(QStringLiteral("device_name"), QString());
    modelName = getParamValueToString(QStringLiteral("model_customer"),
                                      getParamValueToString(QStringLiteral("model"), QString()));
    version = getParamValueToNumber(QStringLiteral("ver"), 0);
    firmwareVersion = getParamValueToString(QStringLiteral("firmware"), QString());
    webPort = uint16_t(getParamValueToNumber(QStringLiteral("http_port"), 80));
    sslPort = uint16_t(getParamValueToNumber(QStringLiteral("https_port"), 443));
    webMode = uint16_t(getParamValueToNumber(QStringLiteral("http_mode"), 2));
    macText = getParamValueToString(QStringLiteral("mac"), QString());
    macAddress = MacFromText(macText);
    maxChannel = getParamValueToNumber(QStringLiteral("total_ch"), 0);
    bool ok = false;
    enableSsl = getParamValueToString(QStringLiteral("https_mode"), QString()).toInt(&ok, 10) == 1 && ok;
    webAuthMode = getParamValueToNumber(QStringLiteral("http_must_digest"), 0);
    if (webAuthMode == 0)
        webAuthMode = getParamValueToNumber(QStringLiteral("auth_web"), 0);
    apiAuthMode = getParamValueToNumber(QStringLiteral("auth_api"), 0);
}

void QDeviceInfo::setDeviceInfoCamera()
{
    streamPort = uint16_t(getParamValueToNumber(QStringLiteral("rtsp_port"), 554));
    options = getParamValueToString(QStringLiteral("options"), QString());
    streamsPerChannel = getParamValueToNumber(QStringLiteral("total_strm"), 0);

    vaOption = getParamValueToString(QStringLiteral("vca_option"), QString());
    if (!vaOption.isEmpty()) {
        vaType = 1;
    } else {
        vaOption = getParamValueToString(QStringLiteral("va_iv_option"), QString());
        vaType = vaOption.isEmpty() ? 0 : 2;
    }

    if (maxChannel >= 1) {
        int n = 0;
        for (int c = 1; c <= maxChannel && n < kMaxStreamSlots; ++c) {
            for (int s = 1; s <= streamsPerChannel && n < kMaxStreamSlots; ++s, ++n) {
                const QString prefix = QStringLiteral("ch%1_strm%2_").arg(c).arg(s);
                _STREAMINFO info;
                info.uri = getParamValueToString(prefix + QLatin1String("uri"), QString());
                info.codec = getParamValueToString(prefix + QLatin1String("codec"), QString());
                info.resolution = getParamValueToString(prefix + QLatin1String("res"), QString());
                info.fps = uint8_t(getParamValueToNumber(prefix + QLatin1String("fps"), 0));
                info.bitrate = uint32_t(getParamValueToNumber(prefix + QLatin1String("bitrate"), 0));
                const QString rate = getParamValueToString(prefix + QLatin1String("ratecontrol"), QString());
                info.rateControl = rate == QLatin1String("cbr") ? 1 : rate == QLatin1String("vbr") ? 2 : 0;
                info.gop = uint8_t(getParamValueToNumber(prefix + QLatin1String("gop"), 0));
                info.streamIndex = uint8_t(n);
                info.channel = uint8_t(c - 1);
                streams.insert(uint8_t(n), info);
            }
        }
    }

    const QStringList words = options.split(QLatin1Char(' '));
    const auto containing = [&words](const char *text) {
        QStringList found;
        for (const QString &word : words) {
            if (word.contains(QLatin1String(text), Qt::CaseInsensitive))
                found << word;
        }
        return found;
    };

    const QStringList ptzWords = containing("PTZ");
    supportPtz = !ptzWords.isEmpty();
    for (const QString &word : ptzWords) {
        if (word == QLatin1String("M_PTZ")) {
            ptzOption = getParamValueToString(QStringLiteral("m_ptz_option"), QString());
            break;
        }
        if (word == QLatin1String("PTZ")) {
            ptzOption = getParamValueToString(QStringLiteral("ptz_option"), QString());
            continue;
        }
        if (word == QLatin1String("BUILTIN_PTZ")) {
            ptzOption = getParamValueToString(QStringLiteral("builtin_ptz_option"), QString());
            if (ptzOption.isEmpty())
                ptzOption = getParamValueToString(QStringLiteral("ptz_option"), QString());
            break;
        }
    }

    if (!containing("SSL").isEmpty()) {
        const QString mode = getParamValueToString(QStringLiteral("https_mode"), QStringLiteral("1"));
        enableSsl = !(mode == QLatin1String("0") || mode == QLatin1String("2") || mode == QLatin1String("HTTP"));
    }

    if (!containing("FISHEYE").isEmpty()) {
        supportFishEye = true;
        fisheyeLens = getParamValueToString(QStringLiteral("fisheye_lens_model"), QStringLiteral("default"));
        fisheyeLensCode = getParamValueToNumber(QStringLiteral("fisheye_lens_model_code"), 1);
    }

    supportWiper = !containing("wiper").isEmpty();
    supportWasher = !containing("washer").isEmpty();
}

void QDeviceInfo::setDeviceInfoNVR()
{
    streamPort = uint16_t(getParamValueToNumber(QStringLiteral("tcp_stream_port"), 554));
}
