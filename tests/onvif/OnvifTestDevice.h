#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThread>

#include <memory>

class COnvifTestServer;

// A loopback ONVIF device for the tests: an HTTP/1.1 server on 127.0.0.1 running on a thread
// of its own (the client's waiting calls block the test's thread), answering the device,
// media and event operations with SOAP 1.2 messages written after the ONVIF WSDLs. It checks
// every UsernameToken and every HTTP Digest answer with its own computation and records what
// it saw. Its service addresses name the unreachable host 192.0.2.10 (TEST-NET-1), as a camera
// behind NAT would, so a client that followed them instead of the address it was given fails.
// Like a camera's web port, it also takes RTSP tunnelled in HTTP (a GET or POST of
// application/x-rtsp-tunnelled) and hands each such connection on to the host and port of the
// stream URI base, recorded as the action "TunnelGET" or "TunnelPOST" with the request's path.
class COnvifTestDevice
{
public:
    // What the device does with one operation (by the local name of the request element).
    enum Behavior {
        Normal,
        AuthFault, // SOAP fault ter:NotAuthorized, HTTP 400
        ReceiverFault, // SOAP fault env:Receiver, HTTP 500
        NotSupported, // SOAP fault ter:ActionNotSupported, HTTP 500
        Malformed, // a reply that is not well-formed XML
        NotSoap, // an HTML page with status 200
        Oversized, // a 5 MiB reply with a Content-Length
        OversizedUnsized, // a 5 MiB reply without a Content-Length, ended by closing
        EntityBomb, // a reply with a DTD whose entities expand
        Silent, // reads the request and never answers
    };

    struct Request
    {
        QString action; // local name of the request element
        QString path;
        bool hasToken = false; // a WS-Security UsernameToken was sent
        bool tokenOk = false; // and its PasswordDigest checks out for the device's password
        bool hasDigest = false; // an HTTP Digest Authorization was sent
        bool digestOk = false; // and it checks out
        QString wsaTo;
        QString subscriptionId; // the echoed reference parameter, when sent
        QString body; // the request's SOAP body as sent
    };

    struct Event
    {
        QString topic; // with the device's topic prefix "tns:"
        QString operation;
        QList<QPair<QString, QString>> source;
        QList<QPair<QString, QString>> data;
        QString utcTime;
    };

    COnvifTestDevice();
    ~COnvifTestDevice();

    // A "Changed" motion alarm of the first video source.
    static Event MotionEvent();

    bool start(quint16 port = 0);
    // Listens on `address` instead of 127.0.0.1 (a device namespace's address); before start().
    void setListenAddress(const QString &address);
    // The MAC text of GetNetworkInterfaces and the address it reports (default 127.0.0.1);
    // the stream URI base of GetStreamUri ("rtsp://127.0.0.1:554/", the profile token appended).
    void setNetwork(const QString &mac, const QString &address);
    void setStreamUriBase(const QString &base);
    // Closes the listener and every connection.
    void stop();
    // A device that goes away and comes back on the same port: closes every connection and
    // refuses new ones while it holds the port, so that no other process can take it meanwhile.
    bool suspend();
    bool resume();
    quint16 port() const;
    QString serviceUrl() const;

    void setCredentials(const QString &user, const QString &password);
    void setRequireToken(bool require);
    void setRequireDigest(bool require);
    void setBehavior(const QString &action, Behavior behavior);
    // Every request is read and recorded and none is answered, held ones included, as by a device
    // whose network path is cut; off answers again from the next request on.
    void setSilent(bool silent);
    void setTerminationSeconds(int seconds);
    void queueEvent(const Event &event);

    QList<Request> requests() const;
    int count(const QString &action) const;

private:
    std::unique_ptr<COnvifTestServer> m_server;
    QThread m_thread;
};
