// The texts a device record keeps: stream profile XML, info XML, configuration text and option
// words, and the fields derived from them.

#include "Device/DeviceInfo.h"
#include "Device/DeviceLog.h"

#include "Basis/Common/XML.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QRegularExpression>
#include <QtDebug>

Q_LOGGING_CATEGORY(lcDeviceInfo, "ruridure.device.info", QtInfoMsg)

namespace {

// Decimal text to a number; anything that is not one reads as 0. Callers keep the low bits their
// field holds, so "300" in an 8-bit field becomes 44.
qint64 readNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

QString attribute(const QDomElement &element, const QString &name, const QString &defaultValue)
{
    return element.hasAttribute(name) ? element.attribute(name) : defaultValue;
}

} // namespace

QString DEVICE_INFO::StreamDataToXml(DEVICE_INFO &device)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version = \"1.0\" encoding =\"utf-8\"")));

    // The profiles' channel ids are not written: the reader gives every profile the root's id.
    QDomElement root = document.createElement(QStringLiteral("channel"));
    root.setAttribute(QStringLiteral("id"), 1);
    root.setAttribute(QStringLiteral("name"), QStringLiteral("ch1"));
    document.appendChild(root);

    const int count = device.streamProfiles.size();
    for (int key = 0; key < count; ++key) {
        const auto it = device.streamProfiles.constFind(key);
        if (it == device.streamProfiles.cend())
            continue;
        const _DEVICE_STREAM_INFO &info = it.value();
        QDomElement stream = document.createElement(QStringLiteral("stream"));
        stream.appendChild(document.createTextNode(info.strUrl));
        stream.setAttribute(QStringLiteral("id"), uint(info.nStreamID));
        stream.setAttribute(QStringLiteral("codecid"), uint(info.nCodecID & 0xFF));
        stream.setAttribute(QStringLiteral("resolution"), info.strResolution);
        stream.setAttribute(QStringLiteral("fps"), uint(info.nFps));
        stream.setAttribute(QStringLiteral("bitrate"), uint(info.nBitrate));
        stream.setAttribute(QStringLiteral("gop"), uint(info.nGop));
        root.appendChild(stream);
    }
    // The record holds what it stores: its profiles are of the one channel written, as they are
    // when read back at the next start (Setup listed "Ch #0" before a restart and "Ch #1" after).
    for (_DEVICE_STREAM_INFO &info : device.streamProfiles)
        info.nChannelID = 1;
    return document.toString(1);
}

void DEVICE_INFO::StreamDataFromXml(DEVICE_INFO &device, QString xml)
{
    if (xml.isEmpty())
        return;

    CXML reader;
    if (!reader.LoadXMLFromString(xml))
        qCDebug(lcDeviceInfo) << "DEVICE_INFO" << device.GetGuid()
                              << "stream XML does not parse:" << reader.GetLastError();
    device.streamProfiles.clear();

    const quint8 channelID = quint8(readNumber(attribute(reader.m_root, QStringLiteral("id"), QStringLiteral("none"))));
    const QDomNodeList streams = reader.FindNodeList(QStringLiteral("stream"));
    for (int i = 0; i < streams.size(); ++i) {
        const QDomElement element = streams.at(i).toElement();
        _DEVICE_STREAM_INFO info;
        info.nChannelID = channelID;
        info.nStreamID = quint8(readNumber(attribute(element, QStringLiteral("id"), QStringLiteral("-"))));
        info.nCodecID = int(readNumber(attribute(element, QStringLiteral("codecid"), QStringLiteral("0"))));
        info.strResolution = attribute(element, QStringLiteral("resolution"), QStringLiteral("-"));
        info.nFps = quint8(readNumber(attribute(element, QStringLiteral("fps"), QStringLiteral("0"))));
        info.nBitrate = quint32(readNumber(attribute(element, QStringLiteral("bitrate"), QStringLiteral("0"))));
        info.nGop = quint8(readNumber(attribute(element, QStringLiteral("gop"), QStringLiteral("0"))));
        const QDomNode first = element.firstChild();
        info.strUrl = first.isNull() ? QStringLiteral("") : first.nodeValue();
        device.streamProfiles.insert(device.streamProfiles.size(), info);
    }
}

QString DEVICE_INFO::MakeInfoXml() const
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("InfoXml"));
    QDomElement rotation = document.createElement(QStringLiteral("Rotation"));
    rotation.setAttribute(QStringLiteral("angle"), QString::number(double(m_fAngle), 'g', 6));
    root.appendChild(rotation);
    document.appendChild(root);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r") + document.toString(1);
}

void DEVICE_INFO::LoadInfoXml()
{
    CXML reader;
    if (!reader.LoadXMLFromString(m_strInfoXml))
        return;
    for (QDomNode child = reader.m_root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (CXML::GetNodeName(child) != QLatin1String("Rotation"))
            continue;
        // Not a number reads as 0, as the device would have meant no rotation.
        m_fAngle = CXML::GetAttributeValue(&child, QStringLiteral("angle"), QString()).toFloat();
    }
}

// The text is a list of key=value lines. A line ends at LF, CR LF or CR; the value is everything
// after the first "=", so values may themselves hold "=" or "|". A new text replaces the keys of
// the previous one, so a key the device no longer reports does not linger.
void DEVICE_INFO::SetConfigTxt(QString text)
{
    m_strConfigTxt = text;
    configValues.clear();
    if (text.isEmpty())
        return;

    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    int skipped = 0;
    const QStringList lines = text.split(lineEnd, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const int equals = line.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? line : line.left(equals);
        if (key.isEmpty()) {
            ++skipped; // "=value" or only equal signs: no key to store it under
            continue;
        }
        configValues.insert(key, equals < 0 ? QString(QLatin1String("")) : line.mid(equals + 1));
    }
    if (skipped > 0)
        qCDebug(lcDeviceInfo) << "DEVICE_INFO" << m_strGuid << "configuration text:" << skipped
                              << "line(s) without a key ignored";
}

QString DEVICE_INFO::GetConfigValue(QString const &key) const
{
    const auto it = configValues.constFind(key);
    return it == configValues.cend() ? QString() : it.value();
}

void DEVICE_INFO::SetOptions(QString text)
{
    optionsText = text;
    if (!text.isEmpty())
        optionWords = text.split(QLatin1Char(' '), Qt::KeepEmptyParts, Qt::CaseSensitive);
    m_bSupportWiper = optionWords.contains(QStringLiteral("WIPER"), Qt::CaseInsensitive);
    m_bSupportWasher = optionWords.contains(QStringLiteral("WASHER"), Qt::CaseInsensitive);
}

bool DEVICE_INFO::IsSupportManualTrigger() const
{
    return optionWords.contains(QStringLiteral("MANUAL_TRIGGER"), Qt::CaseInsensitive);
}

void DEVICE_INFO::setDevicePtzInfo(DEVICE_INFO &device)
{
    QStringList ptzWords;
    for (const QString &word : device.optionsText.split(QLatin1Char(' '), Qt::KeepEmptyParts)) {
        if (word.contains(QLatin1String("PTZ"), Qt::CaseInsensitive))
            ptzWords.append(word);
    }

    device.m_bSupportPtz = false;
    device.m_bOptBuiltinPTZ = false;
    device.m_bOptPTZ = false;
    device.m_bOptMPTZ = false;
    device.m_bOptSmartFocus = false;

    // A holder device's option words do not describe its channels' PTZ, so PTZ is always offered.
    if (HasChildDevice(device.m_eDeviceType)) {
        device.m_bOptPTZ = true;
        device.m_bSupportPtz = true;
        device.m_bOptSmartFocus = true;
        return;
    }

    device.m_bOptSmartFocus = device.optionsText.contains(QLatin1String("SMART_FOCUS"), Qt::CaseSensitive);
    for (const QString &word : ptzWords) {
        if (word == QLatin1String("M_PTZ")) {
            device.m_bOptMPTZ = true;
            device.m_bSupportPtz = true;
        } else if (word == QLatin1String("PTZ")) {
            device.m_bOptPTZ = true;
            device.m_bSupportPtz = true;
        } else if (word == QLatin1String("BUILTIN_PTZ")) {
            device.m_bOptBuiltinPTZ = true;
            device.m_bSupportPtz = true;
        }
    }
}
