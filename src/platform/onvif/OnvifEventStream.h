#pragma once

#include "OnvifSoapClient.h"
#include "onvif/OnvifTypes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <functional>

// The pull-point event stream of one client object, on the library's thread.
//
// Opening: the device's clock, its event service (GetServices, else GetCapabilities), then
// CreatePullPointSubscription. Running: PullMessages back to back (an empty answer at most
// every 0.5 s), each a long poll of at most 5 s that ends before the subscription is due for
// renewal; Renew at half of the termination time the device granted. Every message goes to
// `deliver` with the generation of the open that made the stream. Any failure drops the
// subscription and starts over after a pause that doubles with every failure in a row: from 1 s
// up to 30 s when the device could not be reached, from 10 s up to 5 min when it answered and
// refused; the pause starts again at 1 s once a pull succeeds. A failure is logged once until
// the stream runs again or fails in another way. Closing cancels what is under way and
// unsubscribes, bounded by a short limit.
class COnvifEventStream : public QObject
{
    Q_OBJECT
public:
    using Deliver = std::function<void(quint64 generation, const _MetaDataParam &param)>;
    using StateChanged = std::function<void(int state, int result)>;

    COnvifEventStream(COnvifSoapClient *client, const std::atomic<int> *timeoutMs, Deliver deliver,
                      StateChanged stateChanged, QObject *parent = nullptr);
    ~COnvifEventStream() override;

    void open(const _ONVIF_CONNECT_T &connect, quint64 generation);
    // `done` runs once every Unsubscribe this stream sent has been answered or has timed out.
    void close(std::function<void()> done = {});

private:
    void start();
    void subscribe(const QString &eventsAddress);
    void pull();
    void renew();
    void scheduleRenew(const QDateTime &current, const QDateTime &termination);
    void fail(int code, const QString &error, bool keepServices);
    void unsubscribe();
    void setState(int state, int result);
    void checkClosed();
    int timeout() const;

    COnvifSoapClient *m_client;
    const std::atomic<int> *m_timeoutMs;
    Deliver m_deliver;
    StateChanged m_stateChanged;

    bool m_open = false;
    _ONVIF_CONNECT_T m_connect;
    QUrl m_device;
    quint64 m_generation = 0;
    int m_state = 0;
    int m_result = 0;
    quint64 m_call = 0; // the request under way, 0 when none
    quint64 m_epoch = 0; // moves on at every open, close and failure; late answers of an older one are dropped

    QUrl m_pullPoint; // where requests to the subscription go
    QString m_pullPointTo; // its address as the device gave it (wsa:To)
    QString m_referenceParameters;
    QElapsedTimer m_sinceRenew;
    QElapsedTimer m_pullClock; // since the pull under way was sent
    qint64 m_renewAfterMs = 0;

    QTimer m_retryTimer;
    int m_retryDelayMs = 1000;
    int m_loggedFailure = 0; // the result last logged as a failure, 0 when none since it ran

    QSet<quint64> m_unsubscribes; // Unsubscribe requests still under way
    std::function<void()> m_closed;
};
