#pragma once

#include "OnvifHttp.h"
#include "OnvifReplies.h"
#include "OnvifSoap.h"
#include "onvif/OnvifTypes.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <functional>

// One SOAP operation as the client sends it.
struct COnvifCall
{
    QUrl url; // where the request goes (already moved onto the device's host)
    QString action; // SOAP action URI
    QString body; // request element
    QString expectedName; // local name of the answer element
    bool authenticate = true; // carry the UsernameToken (when a user is given)
    bool addressing = false; // carry WS-Addressing Action and To (the event service routes by them)
    QString to; // wsa:To, the address as the device gave it
    QString referenceParameters; // echoed header elements of the subscription
    int timeoutMs = 10000;
};

// The SOAP side of one client object, on the library's thread: sends operations over
// COnvifHttp and reads the replies, keeps each device's clock offset for the UsernameToken's
// Created time, and keeps the service addresses each device reported.
class COnvifSoapClient : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const OnvifSoap::Reply &)>;
    using ServicesDone = std::function<void(int code, const OnvifReplies::ServiceAddresses &services)>;

    explicit COnvifSoapClient(const QString &logPrefix, QObject *parent = nullptr);

    const QString &logPrefix() const { return m_logPrefix; }

    // `done` is called once, later, with the reply (code 0 and `body` set on success).
    quint64 call(const _ONVIF_CONNECT_T &connect, const COnvifCall &call, Done done);
    void cancel(quint64 id);
    void cancelAll();

    // Learns the device's clock from GetSystemDateAndTime, which ONVIF answers before
    // authentication, once per device; `done(code)` gets 0 also when the device refuses it
    // (its clock is then taken as ours) and ONVIF_ERROR_NETWORK when it does not answer.
    void syncClock(const QUrl &device, int timeoutMs, std::function<void(int code)> done);
    void forgetClock(const QUrl &device);
    // Now, by the device's clock as far as it is known.
    QDateTime deviceNow(const QUrl &url) const;

    // The device's service addresses from GetServices, or GetCapabilities for devices that do
    // not know GetServices; remembered per device service URL.
    void resolveServices(const _ONVIF_CONNECT_T &connect, const QUrl &device, int timeoutMs, ServicesDone done);
    void forgetServices(const QUrl &device);

    // The device service URL of a connection record, or an invalid URL when it is not an
    // http or https URL with a host.
    static QUrl DeviceUrl(const _ONVIF_CONNECT_T &connect);

private:
    void resolveByCapabilities(const _ONVIF_CONNECT_T &connect, const QUrl &device, int timeoutMs, ServicesDone done);
    static QString originOf(const QUrl &url);

    QString m_logPrefix;
    COnvifHttp m_http;
    QHash<QString, qint64> m_clockOffsetMs; // device minus local, by origin
    QHash<QString, OnvifReplies::ServiceAddresses> m_services; // by device service URL
};
