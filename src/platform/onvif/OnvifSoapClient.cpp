#include "OnvifSoapClient.h"

#include "OnvifLog.h"

#include <QDateTime>

namespace {

const QString kActionGetSystemDateAndTime
    = QStringLiteral("http://www.onvif.org/ver10/device/wsdl/GetSystemDateAndTime");
const QString kActionGetServices = QStringLiteral("http://www.onvif.org/ver10/device/wsdl/GetServices");
const QString kActionGetCapabilities = QStringLiteral("http://www.onvif.org/ver10/device/wsdl/GetCapabilities");

} // namespace

COnvifSoapClient::COnvifSoapClient(const QString &logPrefix, QObject *parent)
    : QObject(parent)
    , m_logPrefix(logPrefix)
    , m_http(logPrefix)
{ }

QUrl COnvifSoapClient::DeviceUrl(const _ONVIF_CONNECT_T &connect)
{
    QUrl url(connect.strServiceUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    url.setUserInfo(QString());
    url.setFragment(QString());
    return url;
}

QString COnvifSoapClient::originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(url.port(scheme == QLatin1String("https") ? 443 : 80));
}

quint64 COnvifSoapClient::call(const _ONVIF_CONNECT_T &connect, const COnvifCall &call, Done done)
{
    OnvifSoap::Security security {connect.strUser, connect.strPassword, deviceNow(call.url)};
    OnvifSoap::Addressing addressing {call.action, call.to, call.referenceParameters};
    const bool secure = call.authenticate && !connect.strUser.isEmpty();

    COnvifHttpRequest request;
    request.url = call.url;
    request.action = call.action.toUtf8();
    request.body
        = OnvifSoap::BuildEnvelope(call.body, secure ? &security : nullptr, call.addressing ? &addressing : nullptr);
    request.user = connect.strUser;
    request.password = connect.strPassword;
    request.timeoutMs = call.timeoutMs;

    const QString expected = call.expectedName;
    const QString prefix = m_logPrefix;
    return m_http.post(request, [done, expected, prefix](const COnvifHttpResult &result) {
        OnvifSoap::Reply reply;
        if (result.code != 0) {
            reply.code = result.code;
            reply.error = result.error;
        } else {
            reply = OnvifSoap::ParseReply(result.body, result.status, expected);
        }
        if (reply.code != 0)
            qCDebug(lcOnvif).noquote() << prefix << expected << "failed:" << reply.code << reply.error;
        done(reply);
    });
}

void COnvifSoapClient::cancel(quint64 id)
{
    m_http.cancel(id);
}

void COnvifSoapClient::cancelAll()
{
    m_http.cancelAll();
}

QDateTime COnvifSoapClient::deviceNow(const QUrl &url) const
{
    return QDateTime::currentDateTimeUtc().addMSecs(m_clockOffsetMs.value(originOf(url), 0));
}

void COnvifSoapClient::forgetClock(const QUrl &device)
{
    m_clockOffsetMs.remove(originOf(device));
}

void COnvifSoapClient::syncClock(const QUrl &device, int timeoutMs, std::function<void(int)> done)
{
    const QString origin = originOf(device);
    if (m_clockOffsetMs.contains(origin)) {
        done(ONVIF_OK);
        return;
    }
    COnvifCall request;
    request.url = device;
    request.action = kActionGetSystemDateAndTime;
    request.body = QStringLiteral("<tds:GetSystemDateAndTime/>");
    request.expectedName = QStringLiteral("GetSystemDateAndTimeResponse");
    request.authenticate = false;
    request.timeoutMs = timeoutMs;
    const qint64 sentMs = QDateTime::currentMSecsSinceEpoch();
    call(_ONVIF_CONNECT_T(), request, [this, origin, sentMs, done](const OnvifSoap::Reply &reply) {
        if (reply.code == ONVIF_ERROR_NETWORK) {
            done(reply.code);
            return;
        }
        qint64 offset = 0;
        QDateTime utc;
        QString error;
        if (reply.code == ONVIF_OK && OnvifReplies::ReadSystemDateAndTime(*reply.body, &utc, &error)) {
            // The device read its clock somewhere between sending and receiving; take the middle.
            const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
            offset = utc.toMSecsSinceEpoch() - (sentMs + nowMs) / 2;
        } else {
            qCDebug(lcOnvif).noquote() << m_logPrefix << "device clock unknown, using ours:"
                                       << (error.isEmpty() ? reply.error : error);
        }
        m_clockOffsetMs.insert(origin, offset);
        done(ONVIF_OK);
    });
}

void COnvifSoapClient::forgetServices(const QUrl &device)
{
    m_services.remove(device.toString());
}

void COnvifSoapClient::resolveServices(const _ONVIF_CONNECT_T &connect, const QUrl &device, int timeoutMs,
                                       ServicesDone done)
{
    const QString key = device.toString();
    auto cached = m_services.constFind(key);
    if (cached != m_services.constEnd()) {
        done(ONVIF_OK, *cached);
        return;
    }
    COnvifCall request;
    request.url = device;
    request.action = kActionGetServices;
    request.body
        = QStringLiteral("<tds:GetServices><tds:IncludeCapability>false</tds:IncludeCapability></tds:GetServices>");
    request.expectedName = QStringLiteral("GetServicesResponse");
    request.timeoutMs = timeoutMs;
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    call(connect, request, [this, connect, device, key, timeoutMs, startMs, done](const OnvifSoap::Reply &reply) {
        OnvifReplies::ServiceAddresses services;
        QString error;
        if (reply.code == ONVIF_ERROR_NETWORK || reply.code == ONVIF_ERROR_AUTH) {
            done(reply.code, services);
            return;
        }
        if (reply.code == ONVIF_OK && OnvifReplies::ReadServices(*reply.body, &services, &error)) {
            m_services.insert(key, services);
            done(ONVIF_OK, services);
            return;
        }
        // Devices of the first ONVIF versions know only GetCapabilities.
        const int left = timeoutMs - int(QDateTime::currentMSecsSinceEpoch() - startMs);
        if (left <= 0) {
            done(ONVIF_ERROR_NETWORK, services);
            return;
        }
        resolveByCapabilities(connect, device, left, done);
    });
}

void COnvifSoapClient::resolveByCapabilities(const _ONVIF_CONNECT_T &connect, const QUrl &device, int timeoutMs,
                                             ServicesDone done)
{
    COnvifCall request;
    request.url = device;
    request.action = kActionGetCapabilities;
    request.body = QStringLiteral("<tds:GetCapabilities><tds:Category>All</tds:Category></tds:GetCapabilities>");
    request.expectedName = QStringLiteral("GetCapabilitiesResponse");
    request.timeoutMs = timeoutMs;
    const QString key = device.toString();
    call(connect, request, [this, key, done](const OnvifSoap::Reply &reply) {
        OnvifReplies::ServiceAddresses services;
        QString error;
        if (reply.code != ONVIF_OK) {
            done(reply.code, services);
            return;
        }
        if (!OnvifReplies::ReadCapabilities(*reply.body, &services, &error)) {
            qCDebug(lcOnvif).noquote() << m_logPrefix << error;
            done(ONVIF_ERROR_REPLY, services);
            return;
        }
        m_services.insert(key, services);
        done(ONVIF_OK, services);
    });
}
