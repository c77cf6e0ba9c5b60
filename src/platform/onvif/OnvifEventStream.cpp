/*
 * Keeps one event subscription alive through a chain of asynchronous requests in which each reply
 * starts the next: start(), subscribe(), then pull() over and over, with renew() slipped in
 * between two pulls. Errors in the chain end in fail(), which arms the retry timer that leads back
 * to start(). Callbacks capture m_epoch when they are made and do nothing if it has moved on
 * since. m_call holds the subscribe, pull or renew request under way; Unsubscribe requests are
 * tracked apart, because they outlive the stream they belong to.
 */
#include "OnvifEventStream.h"

#include "OnvifLog.h"
#include "OnvifReplies.h"
#include "onvif/Onvif.h"

namespace {

const QString kActionCreatePullPoint
    = QStringLiteral("http://www.onvif.org/ver10/events/wsdl/EventPortType/CreatePullPointSubscriptionRequest");
const QString kActionPullMessages
    = QStringLiteral("http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest");
const QString kActionRenew = QStringLiteral("http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/RenewRequest");
const QString kActionUnsubscribe
    = QStringLiteral("http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/UnsubscribeRequest");

constexpr int kTerminationSeconds = 60; // asked for at subscription and at every renewal
constexpr int kMaxPullSeconds = 5;
constexpr int kMessageLimit = 64;
constexpr int kMaxRetryDelayMs = 30000;
// A device that answered and refused (a fault, no event service, a refused login, a reply that
// is no answer) will not change its mind in a second: asked again after longer pauses.
constexpr int kFirstRefusedRetryDelayMs = 10000;
constexpr int kMaxRefusedRetryDelayMs = 300000;
// Upper limit for an Unsubscribe even when the configured timeout is longer, since close() may
// have a callback waiting for it.
constexpr int kUnsubscribeTimeoutMs = 3000;
constexpr qint64 kMinEmptyPullMs = 500;

} // namespace

COnvifEventStream::COnvifEventStream(COnvifSoapClient *client, const std::atomic<int> *timeoutMs, Deliver deliver,
                                     StateChanged stateChanged, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_timeoutMs(timeoutMs)
    , m_deliver(std::move(deliver))
    , m_stateChanged(std::move(stateChanged))
{
    // fail() arms the timer anew for each attempt with the pause due at that point.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &COnvifEventStream::start);
}

COnvifEventStream::~COnvifEventStream()
{
    // The callbacks of these requests capture `this`, so the requests are withdrawn first. No
    // Unsubscribe is sent from here; that takes a close() beforehand.
    if (m_call)
        m_client->cancel(m_call);
    for (quint64 id : qAsConst(m_unsubscribes))
        m_client->cancel(id);
}

int COnvifEventStream::timeout() const
{
    // Read afresh for each request, so a changed setting takes effect with the next one. Zero or a
    // negative value becomes 1 ms.
    return qMax(1, m_timeoutMs->load());
}

void COnvifEventStream::setState(int state, int result)
{
    // The callback hears of changes only; the pair counts, so the same state with another result
    // is reported.
    if (state == m_state && result == m_result)
        return;
    m_state = state;
    m_result = result;
    if (m_stateChanged)
        m_stateChanged(state, result);
}

void COnvifEventStream::open(const _ONVIF_CONNECT_T &connect, quint64 generation)
{
    // The old subscription is given up before m_connect is overwritten, because unsubscribe()
    // sends with the connection data of the old device.
    if (m_open) {
        ++m_epoch;
        m_retryTimer.stop();
        if (m_call)
            m_client->cancel(m_call);
        m_call = 0;
        unsubscribe();
    }
    m_connect = connect;
    m_device = COnvifSoapClient::DeviceUrl(connect);
    m_generation = generation;
    // Pauses and log suppression earned by the previous device do not carry over to the new one.
    m_retryDelayMs = 1000;
    m_loggedFailure = 0;
    ++m_epoch;
    // An unusable address cannot get better by waiting: the stream ends as closed, with no retry.
    if (!m_device.isValid()) {
        m_open = false;
        setState(Onvif::EventStreamClosed, ONVIF_ERROR_PARAMETER);
        return;
    }
    m_open = true;
    // Set directly, without a callback, so that start() reports "opening" with 0 and not with the
    // result of an earlier stream.
    m_result = 0;
    start();
}

void COnvifEventStream::start()
{
    // Also the slot of the retry timer, so it checks for itself that the stream is still wanted.
    if (!m_open)
        return;
    const quint64 epoch = ++m_epoch;
    // Keeps the last failure as the result, so an observer still sees during a retry why the
    // stream is down.
    setState(Onvif::EventStreamOpening, m_result);
    m_client->syncClock(m_device, timeout(), [this, epoch](int code) {
        if (epoch != m_epoch)
            return;
        if (code != ONVIF_OK) {
            // `false` has the client forget the service addresses, so the next attempt does not
            // build on them. The same holds for the other failures before a subscribe request is
            // sent.
            fail(code, QStringLiteral("the device's clock could not be read"), false);
            return;
        }
        m_client->resolveServices(
            m_connect, m_device, timeout(), [this, epoch](int code, const OnvifReplies::ServiceAddresses &services) {
                if (epoch != m_epoch)
                    return;
                if (code != ONVIF_OK) {
                    fail(code, QStringLiteral("the device's services could not be read"), false);
                    return;
                }
                if (services.events.isEmpty()) {
                    fail(ONVIF_ERROR_UNSUPPORTED, QStringLiteral("the device names no event service"), false);
                    return;
                }
                subscribe(services.events);
            });
    });
}

void COnvifEventStream::subscribe(const QString &eventsAddress)
{
    // The epoch is not moved on here: subscribing belongs to the attempt that start() began, and
    // pulls and renewals continue under the same number.
    const quint64 epoch = m_epoch;
    const QUrl events = OnvifReplies::RebaseOnto(m_device, eventsAddress);
    if (!events.isValid()) {
        fail(ONVIF_ERROR_REPLY, QStringLiteral("unusable event service address \"%1\"").arg(eventsAddress), false);
        return;
    }
    COnvifCall request;
    request.url = events;
    request.action = kActionCreatePullPoint;
    request.body = QStringLiteral("<tev:CreatePullPointSubscription><tev:InitialTerminationTime>PT%1S"
                                  "</tev:InitialTerminationTime></tev:CreatePullPointSubscription>")
                       .arg(kTerminationSeconds);
    request.expectedName = QStringLiteral("CreatePullPointSubscriptionResponse");
    request.addressing = true;
    // The request travels to the rebased URL, but the addressing header repeats the text the
    // device gave, by which it knows its own endpoint.
    request.to = eventsAddress;
    request.timeoutMs = timeout();
    m_call = m_client->call(m_connect, request, [this, epoch](const OnvifSoap::Reply &reply) {
        if (epoch != m_epoch)
            return;
        // Zeroed before anything else, so that fail() does not cancel a request that has already
        // finished.
        m_call = 0;
        if (reply.code != ONVIF_OK) {
            // A device that answered, even with a fault, was found at the right place, so its
            // service addresses are kept. After a network error they are forgotten.
            fail(reply.code, reply.error, reply.code != ONVIF_ERROR_NETWORK);
            return;
        }
        OnvifReplies::Subscription subscription;
        QString error;
        if (!OnvifReplies::ReadSubscription(*reply.body, &subscription, &error)) {
            fail(ONVIF_ERROR_REPLY, error, true);
            return;
        }
        const QUrl pullPoint = OnvifReplies::RebaseOnto(m_device, subscription.address);
        if (!pullPoint.isValid()) {
            fail(ONVIF_ERROR_REPLY, QStringLiteral("unusable pull point address \"%1\"").arg(subscription.address),
                 true);
            return;
        }
        m_pullPoint = pullPoint;
        m_pullPointTo = subscription.address;
        m_referenceParameters = subscription.referenceParameters;
        // Must come before pull(), which works out its poll time from the two values set here.
        scheduleRenew(subscription.currentTime, subscription.terminationTime);
        qCDebug(lcOnvif).noquote() << m_client->logPrefix() << "subscribed at" << m_pullPoint.toDisplayString()
                                   << "renewing every" << m_renewAfterMs << "ms";
        if (m_loggedFailure != 0)
            qCInfo(lcOnvif).noquote() << m_client->logPrefix() << "event stream of" << m_device.toDisplayString()
                                      << "running again";
        m_loggedFailure = 0;
        setState(Onvif::EventStreamRunning, 0);
        pull();
    });
}

// Sets the renewal to half of the time granted, within 1 s and 10 min. Granted 12:00:00 to
// 12:01:00, 60000 ms remain and Renew is due after 30000 ms. A grant of one hour is cut from 30
// min to 10 min, and one already past becomes 1 s. Without a valid termination time the 60 s asked
// for are assumed.
void COnvifEventStream::scheduleRenew(const QDateTime &current, const QDateTime &termination)
{
    qint64 remainingMs = kTerminationSeconds * 1000;
    if (termination.isValid()) {
        // Both times come from the device's clock where possible, so a difference from our clock
        // cancels out.
        const QDateTime now = current.isValid() ? current : m_client->deviceNow(m_device);
        remainingMs = now.msecsTo(termination);
    }
    // A device that grants (almost) nothing is still renewed at a pace it can follow.
    m_renewAfterMs = qBound<qint64>(1000, remainingMs / 2, 600000);
    m_sinceRenew.restart();
}

void COnvifEventStream::pull()
{
    if (!m_open || m_pullPoint.isEmpty())
        return;
    // Renewal is decided between pulls, so a Renew and a pull are never under way together.
    const qint64 untilRenewMs = m_renewAfterMs - m_sinceRenew.elapsed();
    if (untilRenewMs <= 0) {
        renew();
        return;
    }
    // With 20000 ms left the poll is capped at 5 s; with 2500 ms left it is 2 s. Below one second
    // it is still 1 s, so the renewal may start slightly late, which the half-time margin absorbs.
    const int pullSeconds = int(qBound<qint64>(1, untilRenewMs / 1000, kMaxPullSeconds));
    const quint64 epoch = m_epoch;
    COnvifCall request;
    request.url = m_pullPoint;
    request.action = kActionPullMessages;
    request.body = QStringLiteral("<tev:PullMessages><tev:Timeout>PT%1S</tev:Timeout>"
                                  "<tev:MessageLimit>%2</tev:MessageLimit></tev:PullMessages>")
                       .arg(pullSeconds)
                       .arg(kMessageLimit);
    request.expectedName = QStringLiteral("PullMessagesResponse");
    request.addressing = true;
    request.to = m_pullPointTo;
    request.referenceParameters = m_referenceParameters;
    // The device may hold its answer for the whole poll time, so the network timeout is added on
    // top: a 5 s poll with a 3000 ms timeout waits 8000 ms.
    request.timeoutMs = pullSeconds * 1000 + timeout();
    m_pullClock.start();
    m_call = m_client->call(m_connect, request, [this, epoch](const OnvifSoap::Reply &reply) {
        if (epoch != m_epoch)
            return;
        m_call = 0;
        if (reply.code != ONVIF_OK) {
            fail(reply.code, reply.error, reply.code != ONVIF_ERROR_NETWORK);
            return;
        }
        QVector<_MetaDataParam> messages;
        QDateTime current, termination;
        QString error;
        OnvifReplies::ReadPullMessages(*reply.body, QDateTime::currentMSecsSinceEpoch(), &messages, &current,
                                       &termination, &error);
        // Reset by a successful pull and not by the subscription alone: a device that accepts
        // subscriptions but fails every pull is still asked less and less often.
        m_retryDelayMs = 1000;
        for (const _MetaDataParam &message : qAsConst(messages))
            m_deliver(m_generation, message);
        // m_deliver is foreign code and may have closed or reopened the stream; a pull from here
        // would then run beside the new one.
        if (epoch != m_epoch)
            return;
        // A device that ignores the poll time answers an empty pull at once; pace it, or it
        // would be asked as fast as the network goes.
        const qint64 pacingMs = messages.isEmpty() ? kMinEmptyPullMs - m_pullClock.elapsed() : 0;
        // An empty answer after 20 ms leads to a wait of 480 ms. One that used its full poll time
        // gives a negative number and is followed at once.
        if (pacingMs > 0) {
            // Nothing stops this timer when the stream closes or reopens; the epoch comparison
            // inside makes it harmless.
            QTimer::singleShot(int(pacingMs), this, [this, epoch]() {
                if (epoch == m_epoch)
                    pull();
            });
            return;
        }
        pull();
    });
}

void COnvifEventStream::renew()
{
    const quint64 epoch = m_epoch;
    COnvifCall request;
    request.url = m_pullPoint;
    request.action = kActionRenew;
    request.body = QStringLiteral("<wsnt:Renew><wsnt:TerminationTime>PT%1S</wsnt:TerminationTime></wsnt:Renew>")
                       .arg(kTerminationSeconds);
    request.expectedName = QStringLiteral("RenewResponse");
    request.addressing = true;
    request.to = m_pullPointTo;
    request.referenceParameters = m_referenceParameters;
    request.timeoutMs = timeout();
    m_call = m_client->call(m_connect, request, [this, epoch](const OnvifSoap::Reply &reply) {
        if (epoch != m_epoch)
            return;
        m_call = 0;
        if (reply.code != ONVIF_OK) {
            fail(reply.code, reply.error, reply.code != ONVIF_ERROR_NETWORK);
            return;
        }
        QDateTime current, termination;
        QString error;
        // Both times start out invalid. If they stay so, scheduleRenew() counts on the 60 s asked
        // for.
        OnvifReplies::ReadRenew(*reply.body, &current, &termination, &error);
        scheduleRenew(current, termination);
        pull();
    });
}

void COnvifEventStream::fail(int code, const QString &error, bool keepServices)
{
    // Moved on first, so that late answers of the failed attempt can neither start another pull
    // nor fail a second time.
    ++m_epoch;
    if (m_call)
        m_client->cancel(m_call);
    m_call = 0;
    // A device that answered may still hold the subscription; one that is gone does not care.
    if (code != ONVIF_ERROR_NETWORK)
        unsubscribe();
    // Repeated here because unsubscribe() is skipped after a network error; a leftover pull point
    // would pass for a live subscription.
    m_pullPoint.clear();
    m_pullPointTo.clear();
    m_referenceParameters.clear();
    if (code == ONVIF_ERROR_NETWORK || code == ONVIF_ERROR_AUTH)
        m_client->forgetClock(m_device);
    if (!keepServices)
        m_client->forgetServices(m_device);
    // Network failures are retried soon: the device is coming back. Refusals wait longer.
    const bool refused = code != ONVIF_ERROR_NETWORK;
    // Refusals in a row wait 10, 20, 40, 80, 160 and then 300 s; network failures from a fresh
    // start wait 1, 2, 4, 8, 16 and then 30 s.
    if (refused)
        m_retryDelayMs = qMax(m_retryDelayMs, kFirstRefusedRetryDelayMs);
    // Every attempt passes through "opening": a device that keeps failing the same way is
    // logged once, until the stream runs again or fails otherwise.
    if (m_loggedFailure != code)
        qCWarning(lcOnvif).noquote() << m_client->logPrefix() << "event stream of" << m_device.toDisplayString()
                                     << "failed (" << code << "):" << error << "- trying again in" << m_retryDelayMs
                                     << "ms, then less often";
    m_loggedFailure = code;
    setState(Onvif::EventStreamRetrying, code);
    m_retryTimer.start(m_retryDelayMs);
    // Doubled only after the timer has started, so the pause just logged is the one in use.
    m_retryDelayMs = qMin(m_retryDelayMs * 2, refused ? kMaxRefusedRetryDelayMs : kMaxRetryDelayMs);
}

void COnvifEventStream::unsubscribe()
{
    // An empty pull point means there is no subscription, which lets callers come here in every
    // state.
    if (m_pullPoint.isEmpty())
        return;
    COnvifCall request;
    request.url = m_pullPoint;
    request.action = kActionUnsubscribe;
    request.body = QStringLiteral("<wsnt:Unsubscribe/>");
    request.expectedName = QStringLiteral("UnsubscribeResponse");
    request.addressing = true;
    request.to = m_pullPointTo;
    request.referenceParameters = m_referenceParameters;
    request.timeoutMs = qMin(timeout(), kUnsubscribeTimeoutMs);
    // The request holds its own copies by now. Clearing the members keeps a second call from
    // unsubscribing twice.
    m_pullPoint.clear();
    m_pullPointTo.clear();
    m_referenceParameters.clear();
    // The callback needs the id that call() returns only after the callback has been handed over,
    // hence the shared value filled in afterwards.
    auto id = std::make_shared<quint64>(0);
    *id = m_client->call(m_connect, request, [this, id](const OnvifSoap::Reply &) {
        // The reply itself is ignored: a fault or a timeout ends the wait just as a success does.
        m_unsubscribes.remove(*id);
        checkClosed();
    });
    m_unsubscribes.insert(*id);
}

// Reports "closed" right away, while the Unsubscribe may still be under way; `done` marks its end.
// If nothing is outstanding, `done` runs before close() returns.
void COnvifEventStream::close(std::function<void()> done)
{
    ++m_epoch;
    m_open = false;
    m_retryTimer.stop();
    if (m_call)
        m_client->cancel(m_call);
    m_call = 0;
    unsubscribe();
    setState(Onvif::EventStreamClosed, 0);
    if (done) {
        m_closed = std::move(done);
        checkClosed();
    }
}

void COnvifEventStream::checkClosed()
{
    if (!m_unsubscribes.isEmpty() || !m_closed)
        return;
    // Taken out of the member before the call, as the callback may call close() again or destroy
    // this object. Nothing may touch members after it.
    auto closed = std::move(m_closed);
    m_closed = nullptr;
    closed();
}
