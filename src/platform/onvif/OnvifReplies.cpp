#include "OnvifReplies.h"

#include "OnvifSoap.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace OnvifReplies {

namespace {

bool Fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A number of a reply; `fallback` when the text is absent or not a number. Devices write
// frame rates as "25.0" now and then, so decimals are read and rounded.
int ReadInt(const OnvifXml::Element *element, const QString &localPath, int fallback = 0)
{
    const OnvifXml::Element *at = element ? element->path(localPath) : nullptr;
    if (!at)
        return fallback;
    bool ok = false;
    const double value = at->text.trimmed().toDouble(&ok);
    if (!ok || value < -2147483648.0 || value > 2147483647.0)
        return fallback;
    return int(qRound(value));
}

QList<QPair<QString, QString>> ReadSimpleItems(const OnvifXml::Element *parent)
{
    QList<QPair<QString, QString>> items;
    if (!parent)
        return items;
    for (const OnvifXml::Element *item : parent->childrenNamed(QStringLiteral("SimpleItem")))
        items.append({item->attribute(QStringLiteral("Name")), item->attribute(QStringLiteral("Value"))});
    return items;
}

// The topic as text, with the ONVIF topic namespace written as "tns1:" whatever prefix the
// device declared for it.
QString ReadTopic(const OnvifXml::Element *topic)
{
    if (!topic)
        return QString();
    QString text = topic->text.trimmed();
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon > 0 && text.indexOf(QLatin1Char('/')) > colon) {
        const QString uri = topic->resolvePrefix(text.left(colon));
        if (uri == OnvifSoap::kNsTopics)
            text = QStringLiteral("tns1") + text.mid(colon);
    }
    return text;
}

bool IsActiveValue(const QString &value)
{
    const QString v = value.trimmed();
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1")
        || v.compare(QLatin1String("active"), Qt::CaseInsensitive) == 0
        || v.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
}

// Whether the message says its state became active: one of the state items the ONVIF topic
// set uses (State, IsMotion, LogicalState, IsTamper, IsInside, Active) holds a true value.
bool HasActiveState(const QList<QPair<QString, QString>> &data)
{
    static const char *const names[] = {"State", "IsMotion", "LogicalState", "IsTamper", "IsInside", "Active"};
    for (const auto &item : data) {
        for (const char *name : names) {
            if (item.first.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && IsActiveValue(item.second))
                return true;
        }
    }
    return false;
}

void Classify(_MetaDataParam *param)
{
    if (param->strOperation.compare(QLatin1String("Initialized"), Qt::CaseInsensitive) == 0
        || param->strOperation.compare(QLatin1String("Deleted"), Qt::CaseInsensitive) == 0)
        return;
    if (!HasActiveState(param->data))
        return;
    const QString topic = param->strTopic.toLower();
    if (topic.contains(QLatin1String("tamper")) || topic.contains(QLatin1String("globalscenechange")))
        param->bTamper = true;
    else if (topic.contains(QLatin1String("motion")))
        param->bMotion = true;
    else if (topic.contains(QLatin1String("digitalinput")) || topic.contains(QLatin1String("alarmin")))
        param->bDigitalInput = true;
}

} // namespace

bool ReadSystemDateAndTime(const OnvifXml::Element &answer, QDateTime *utc, QString *error)
{
    const OnvifXml::Element *info = answer.child(QStringLiteral("SystemDateAndTime"));
    const OnvifXml::Element *stamp = info ? info->child(QStringLiteral("UTCDateTime")) : nullptr;
    if (!stamp)
        return Fail(error, QStringLiteral("GetSystemDateAndTime answer without UTCDateTime"));
    const QDate date(ReadInt(stamp, QStringLiteral("Date/Year"), -1), ReadInt(stamp, QStringLiteral("Date/Month"), -1),
                     ReadInt(stamp, QStringLiteral("Date/Day"), -1));
    const QTime time(ReadInt(stamp, QStringLiteral("Time/Hour"), -1), ReadInt(stamp, QStringLiteral("Time/Minute"), -1),
                     ReadInt(stamp, QStringLiteral("Time/Second"), -1));
    if (!date.isValid() || !time.isValid())
        return Fail(error, QStringLiteral("GetSystemDateAndTime answer with an invalid UTC date or time"));
    *utc = QDateTime(date, time, Qt::UTC);
    return true;
}

bool ReadDeviceInformation(const OnvifXml::Element &answer, DeviceInformation *info, QString *error)
{
    info->manufacturer = answer.childText(QStringLiteral("Manufacturer"));
    info->model = answer.childText(QStringLiteral("Model"));
    info->firmwareVersion = answer.childText(QStringLiteral("FirmwareVersion"));
    info->serialNumber = answer.childText(QStringLiteral("SerialNumber"));
    info->hardwareId = answer.childText(QStringLiteral("HardwareId"));
    // Every field is mandatory in the WSDL, but a device that leaves some empty still answers;
    // only an answer with none of them says nothing about the device.
    if (info->manufacturer.isEmpty() && info->model.isEmpty() && info->firmwareVersion.isEmpty())
        return Fail(error, QStringLiteral("GetDeviceInformation answer without manufacturer, model or firmware"));
    return true;
}

bool ReadServices(const OnvifXml::Element &answer, ServiceAddresses *services, QString *error)
{
    *services = ServiceAddresses();
    const auto list = answer.childrenNamed(QStringLiteral("Service"));
    for (const OnvifXml::Element *service : list) {
        const QString ns = service->childText(QStringLiteral("Namespace"));
        const QString address = service->childText(QStringLiteral("XAddr"));
        if (ns == OnvifSoap::kNsDevice)
            services->device = address;
        else if (ns == OnvifSoap::kNsMedia)
            services->media = address;
        else if (ns == OnvifSoap::kNsEvents)
            services->events = address;
        else if (ns == QLatin1String("http://www.onvif.org/ver20/ptz/wsdl"))
            services->ptz = address;
    }
    if (list.empty())
        return Fail(error, QStringLiteral("GetServices answer without services"));
    return true;
}

bool ReadCapabilities(const OnvifXml::Element &answer, ServiceAddresses *services, QString *error)
{
    *services = ServiceAddresses();
    const OnvifXml::Element *caps = answer.child(QStringLiteral("Capabilities"));
    if (!caps)
        return Fail(error, QStringLiteral("GetCapabilities answer without Capabilities"));
    auto address = [caps](const char *category) {
        const OnvifXml::Element *c = caps->child(QLatin1String(category));
        return c ? c->childText(QStringLiteral("XAddr")) : QString();
    };
    services->device = address("Device");
    services->media = address("Media");
    services->events = address("Events");
    services->ptz = address("PTZ");
    return true;
}

bool ReadProfiles(const OnvifXml::Element &answer, QVector<VideoProfile> *profiles, QString *error)
{
    Q_UNUSED(error);
    profiles->clear();
    for (const OnvifXml::Element *p : answer.childrenNamed(QStringLiteral("Profiles"))) {
        VideoProfile profile;
        profile.token = p->attribute(QStringLiteral("token"));
        profile.name = p->childText(QStringLiteral("Name"));
        if (const OnvifXml::Element *encoder = p->child(QStringLiteral("VideoEncoderConfiguration"))) {
            profile.encoding = encoder->childText(QStringLiteral("Encoding"));
            profile.width = qMax(0, ReadInt(encoder, QStringLiteral("Resolution/Width")));
            profile.height = qMax(0, ReadInt(encoder, QStringLiteral("Resolution/Height")));
            profile.frameRate = qMax(0, ReadInt(encoder, QStringLiteral("RateControl/FrameRateLimit")));
            profile.bitRate = qMax(0, ReadInt(encoder, QStringLiteral("RateControl/BitrateLimit")));
            for (const char *codec : {"H264", "H265", "MPEG4"}) {
                if (encoder->child(QLatin1String(codec)))
                    profile.govLength = qMax(0, ReadInt(encoder, QLatin1String(codec) + QStringLiteral("/GovLength")));
            }
        }
        profiles->append(profile);
    }
    return true;
}

bool ReadNetworkInterfaces(const OnvifXml::Element &answer, QVector<NetworkInterface> *interfaces, QString *error)
{
    interfaces->clear();
    for (const OnvifXml::Element *i : answer.childrenNamed(QStringLiteral("NetworkInterfaces"))) {
        NetworkInterface entry;
        entry.token = i->attribute(QStringLiteral("token"));
        if (const OnvifXml::Element *info = i->child(QStringLiteral("Info")))
            entry.hwAddress = info->childText(QStringLiteral("HwAddress"));
        if (const OnvifXml::Element *config = i->path(QStringLiteral("IPv4/Config"))) {
            if (const OnvifXml::Element *manual = config->child(QStringLiteral("Manual")))
                entry.address = manual->childText(QStringLiteral("Address"));
            if (entry.address.isEmpty()) {
                if (const OnvifXml::Element *dhcp = config->child(QStringLiteral("FromDHCP")))
                    entry.address = dhcp->childText(QStringLiteral("Address"));
            }
        }
        interfaces->append(entry);
    }
    if (interfaces->isEmpty())
        return Fail(error, QStringLiteral("GetNetworkInterfaces answer without an interface"));
    return true;
}

quint16 ReadProtocolPort(const OnvifXml::Element &answer, const QString &protocol)
{
    for (const OnvifXml::Element *entry : answer.childrenNamed(QStringLiteral("NetworkProtocols"))) {
        if (entry->childText(QStringLiteral("Name")).compare(protocol, Qt::CaseInsensitive) != 0)
            continue;
        if (entry->childText(QStringLiteral("Enabled")) == QLatin1String("false"))
            continue;
        bool number = false;
        const uint port = entry->childText(QStringLiteral("Port")).toUInt(&number);
        if (number && port > 0 && port <= 65535)
            return quint16(port);
    }
    return 0;
}

bool ReadStreamUri(const OnvifXml::Element &answer, QString *uri, QString *error)
{
    const OnvifXml::Element *media = answer.child(QStringLiteral("MediaUri"));
    *uri = media ? media->childText(QStringLiteral("Uri")) : QString();
    if (uri->isEmpty())
        return Fail(error, QStringLiteral("GetStreamUri answer without a URI"));
    return true;
}

bool ReadSubscription(const OnvifXml::Element &answer, Subscription *subscription, QString *error)
{
    *subscription = Subscription();
    const OnvifXml::Element *reference = answer.child(QStringLiteral("SubscriptionReference"));
    if (!reference)
        return Fail(error, QStringLiteral("CreatePullPointSubscription answer without SubscriptionReference"));
    subscription->address = reference->childText(QStringLiteral("Address"));
    if (subscription->address.isEmpty())
        return Fail(error, QStringLiteral("CreatePullPointSubscription answer without a pull point address"));
    if (const OnvifXml::Element *parameters = reference->child(QStringLiteral("ReferenceParameters"))) {
        // Echoed as SOAP headers in every request to the pull point (WS-Addressing 1.0, 3.3).
        QString xml;
        QXmlStreamWriter writer(&xml);
        for (const auto &c : parameters->children) {
            writer.writeStartElement(c->ns, c->name);
            for (const OnvifXml::Attribute &a : c->attributes) {
                if (a.ns.isEmpty())
                    writer.writeAttribute(a.name, a.value);
                else
                    writer.writeAttribute(a.ns, a.name, a.value);
            }
            writer.writeAttribute(OnvifSoap::kNsAddressing, QStringLiteral("IsReferenceParameter"),
                                  QStringLiteral("true"));
            if (!c->text.isEmpty())
                writer.writeCharacters(c->text);
            for (const auto &grandChild : c->children)
                grandChild->write(writer);
            writer.writeEndElement();
        }
        subscription->referenceParameters = xml;
    }
    subscription->currentTime = OnvifSoap::ParseDateTime(answer.childText(QStringLiteral("CurrentTime")));
    subscription->terminationTime = OnvifSoap::ParseDateTime(answer.childText(QStringLiteral("TerminationTime")));
    return true;
}

bool ReadRenew(const OnvifXml::Element &answer, QDateTime *currentTime, QDateTime *terminationTime, QString *error)
{
    Q_UNUSED(error);
    *currentTime = OnvifSoap::ParseDateTime(answer.childText(QStringLiteral("CurrentTime")));
    *terminationTime = OnvifSoap::ParseDateTime(answer.childText(QStringLiteral("TerminationTime")));
    return true;
}

bool ReadNotification(const OnvifXml::Element &notification, qint64 receivedMs, _MetaDataParam *param)
{
    const OnvifXml::Element *wrapper = notification.child(QStringLiteral("Message"));
    const OnvifXml::Element *message = wrapper ? wrapper->child(QStringLiteral("Message")) : nullptr;
    if (!message)
        return false;
    *param = _MetaDataParam();
    const QDateTime utc = OnvifSoap::ParseDateTime(message->attribute(QStringLiteral("UtcTime")));
    param->nTime = utc.isValid() ? utc.toMSecsSinceEpoch() : receivedMs;
    param->strTopic = ReadTopic(notification.child(QStringLiteral("Topic")));
    param->strOperation = message->attribute(QStringLiteral("PropertyOperation"));
    param->source = ReadSimpleItems(message->child(QStringLiteral("Source")));
    param->data = ReadSimpleItems(message->child(QStringLiteral("Data")));
    Classify(param);
    return true;
}

bool ReadPullMessages(const OnvifXml::Element &answer, qint64 receivedMs, QVector<_MetaDataParam> *messages,
                      QDateTime *currentTime, QDateTime *terminationTime, QString *error)
{
    Q_UNUSED(error);
    messages->clear();
    *currentTime = OnvifSoap::ParseDateTime(answer.childText(QStringLiteral("CurrentTime")));
    *terminationTime = OnvifSoap::ParseDateTime(answer.childText(QStringLiteral("TerminationTime")));
    for (const OnvifXml::Element *n : answer.childrenNamed(QStringLiteral("NotificationMessage"))) {
        _MetaDataParam param;
        if (ReadNotification(*n, receivedMs, &param))
            messages->append(param);
    }
    return true;
}

QUrl RebaseOnto(const QUrl &device, const QString &reported)
{
    QUrl url(reported.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return QUrl();
    if (url.isRelative())
        url = device.resolved(url);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    url.setScheme(device.scheme());
    url.setUserInfo(QString());
    url.setHost(device.host());
    url.setPort(device.port());
    url.setFragment(QString());
    return url;
}

} // namespace OnvifReplies
