// The ONVIF client against the loopback test device (OnvifTestDevice): credentials, device
// status, the pull-point event stream, and the failures a real camera produces.
#include "OnvifTestDevice.h"

#include "onvif/Onvif.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Collects what the client reports, and on request calls back into the client from inside
// the callback, which must be refused rather than wait on its own thread.
class Receiver : public OnvifCallback
{
public:
    void onScanMatch(ParamScanMatch) override { }
    void onMetaData(_MetaDataParam param) override
    {
        // Stays -1 when no client is set, which tells "no nested call was made" from a result of
        // the call.
        int nested = -1;
        // The nested call runs before the mutex is taken, so a test thread polling count() is not
        // held up while it lasts.
        if (client) {
            _ONVIF_DEVICE_STATUS_INFO status;
            nested = client->GetDeviceStatusInfo(connect, &status);
        }
        QMutexLocker lock(&mutex);
        messages.append(param);
        // A set, so its size is the number of different threads that delivered, however many
        // messages came.
        threads.insert(QThread::currentThread());
        nestedResult = nested;
    }

    // Tests poll this from their own thread while the client's thread appends, hence the lock.
    int count() const
    {
        QMutexLocker lock(&mutex);
        return messages.size();
    }

    // Borrowed, not owned. `client` and `connect` are read in the callback without the mutex, so a
    // test sets them before it opens the stream.
    Onvif *client = nullptr;
    _ONVIF_CONNECT_T connect;
    mutable QMutex mutex;
    QList<_MetaDataParam> messages;
    QSet<QThread *> threads;
    int nestedResult = -1;
};

// Reads the device's URL and port at the time of the call, so the device must have been started.
// The login is the one the test device accepts without setCredentials(); a test passes another
// password to be refused.
_ONVIF_CONNECT_T ConnectTo(const COnvifTestDevice &device, const QString &password = QStringLiteral("secret"))
{
    _ONVIF_CONNECT_T connect;
    connect.strServiceUrl = device.serviceUrl();
    connect.strUser = QStringLiteral("admin");
    connect.strPassword = password;
    connect.strAddress = QStringLiteral("127.0.0.1");
    connect.nPort = device.port();
    return connect;
}

// The default option gives a client that serves both status requests and the event stream.
// createNew() can return null, so the time limit is set only on a real client. The callback must
// outlive the client: the event tests declare device, receiver and client in that order, so the
// client is destroyed first, while the other two still work.
std::unique_ptr<Onvif> NewClient(OnvifCallback *callback, int option = 6, int timeoutMs = 1500)
{
    std::unique_ptr<Onvif> client(Onvif::createNew(nullptr, callback, option));
    if (client)
        client->SetTimeout(timeoutMs);
    return client;
}

// Works on the list requests() returned at this moment and keeps its order, so first() is the
// earliest and last() the latest. Requests arriving later are not in the result; a test that waits
// for one polls count() instead.
QList<COnvifTestDevice::Request> RequestsOf(const COnvifTestDevice &device, const QString &action)
{
    QList<COnvifTestDevice::Request> found;
    for (const auto &r : device.requests()) {
        if (r.action == action)
            found.append(r);
    }
    return found;
}

} // namespace

// QtTest runs the private slots in order and takes a slot ending in "_data" as the table for the
// test of that name. Each test makes its own device and client, so none depends on what another
// left behind.
class tst_Onvif : public QObject
{
    Q_OBJECT

private slots:
    void statusReportsWhatTheDeviceSent_data();
    void statusReportsWhatTheDeviceSent();
    void wrongPasswordIsRefused_data();
    void wrongPasswordIsRefused();
    void badRepliesFailCleanly_data();
    void badRepliesFailCleanly();
    void absentDeviceFailsInTime();
    void olderDeviceAnswersThroughGetCapabilities();
    void operationsRefuseWhatTheClientIsNotMadeFor();
    void deviceInfoForDiscovery();
    void profilesWithStreamUris();
    void maintenanceRequests_data();
    void maintenanceRequests();
    void assignIpSendsAddressPrefixAndGateway();

    void eventStreamDeliversOnTheLibraryThread();
    void everyChangeQueuedBetweenPullsArrivesOnce();
    void notificationFlags_data();
    void notificationFlags();
    void subscriptionIsRenewed();
    void closeAndDeleteUnsubscribe();
    void deviceLossIsReportedInTime_data();
    void deviceLossIsReportedInTime();
};

void tst_Onvif::statusReportsWhatTheDeviceSent_data()
{
    // The device checks the UsernameToken in both rows; the second adds HTTP Digest on top of it,
    // so both proofs must hold in the same request.
    QTest::addColumn<bool>("httpDigest");
    QTest::newRow("usernametoken") << false;
    QTest::newRow("usernametoken and http digest") << true;
}

// The status comes from GetDeviceInformation and the first profile of GetProfiles, with the
// media address the device reported (on 192.0.2.10) moved onto the address we were given.
void tst_Onvif::statusReportsWhatTheDeviceSent()
{
    QFETCH(bool, httpDigest);
    COnvifTestDevice device;
    QVERIFY(device.start());
    device.setRequireDigest(httpDigest);
    auto client = NewClient(nullptr);
    QVERIFY(client);

    _ONVIF_DEVICE_STATUS_INFO status;
    QCOMPARE(client->GetDeviceStatusInfo(ConnectTo(device), &status), int(ONVIF_OK));
    QCOMPARE(QString::fromUtf8(status.szFirmware), QStringLiteral("V2.5.1 build 240101"));
    QCOMPARE(QString::fromUtf8(status.szCodec), QStringLiteral("H264"));
    QCOMPARE(QString::fromUtf8(status.szResolution), QStringLiteral("1920x1080"));
    QCOMPARE(status.nFrameRate, 25);
    QCOMPARE(status.nBitRate, 4096);

    const auto information = RequestsOf(device, QStringLiteral("GetDeviceInformation"));
    // Under Digest the first request may be the one that drew the challenge, so the last one is
    // checked: it must carry the answer as well as the token.
    QVERIFY(!information.isEmpty());
    QVERIFY(information.last().tokenOk);
    QCOMPARE(information.last().digestOk, httpDigest);
    // With Digest, the challenge of the first request is answered up front for the later ones.
    const auto profiles = RequestsOf(device, QStringLiteral("GetProfiles"));
    // One request, not two, shows that no second challenge was needed. The path is the one the
    // device reported, reached although the host it reported does not answer.
    QCOMPARE(profiles.size(), 1);
    QCOMPARE(profiles.last().path, QStringLiteral("/onvif/media_service"));
    QVERIFY(profiles.last().tokenOk);
    // The clock is read before authentication, so that request carries no token.
    const auto clock = RequestsOf(device, QStringLiteral("GetSystemDateAndTime"));
    QCOMPARE(clock.size(), 1);
    QVERIFY(!clock.first().hasToken);

    // A second status uses what the first learnt: no new clock or service requests.
    QCOMPARE(client->GetDeviceStatusInfo(ConnectTo(device), &status), int(ONVIF_OK));
    QCOMPARE(device.count(QStringLiteral("GetSystemDateAndTime")), 1);
    QCOMPARE(device.count(QStringLiteral("GetServices")), 1);
}

void tst_Onvif::wrongPasswordIsRefused_data()
{
    QTest::addColumn<bool>("httpDigest");
    QTest::newRow("usernametoken refused") << false;
    QTest::newRow("http digest refused") << true;
}

void tst_Onvif::wrongPasswordIsRefused()
{
    QFETCH(bool, httpDigest);
    COnvifTestDevice device;
    QVERIFY(device.start());
    device.setRequireDigest(httpDigest);
    auto client = NewClient(nullptr);

    _ONVIF_DEVICE_STATUS_INFO status;
    QCOMPARE(client->GetDeviceStatusInfo(ConnectTo(device, QStringLiteral("wrong")), &status), int(ONVIF_ERROR_AUTH));
    // A refused call must leave no device data in the status.
    QCOMPARE(QByteArray(status.szFirmware), QByteArray());
    // Without Digest there is one request, refused for its token. With Digest there are two: the
    // first draws the challenge, the second carries an answer computed from the wrong password. A
    // third would mean the client keeps retrying, which on a real camera can lock the account.
    const auto information = RequestsOf(device, QStringLiteral("GetDeviceInformation"));
    QVERIFY(!information.isEmpty());
    for (const auto &r : information)
        QVERIFY(!r.tokenOk && !r.digestOk);
    // Digest is answered once per request: the refused answer is not repeated.
    QCOMPARE(information.size(), httpDigest ? 2 : 1);

    // The right password works on the same client afterwards.
    QCOMPARE(client->GetDeviceStatusInfo(ConnectTo(device), &status), int(ONVIF_OK));
}

void tst_Onvif::badRepliesFailCleanly_data()
{
    // The enum values travel as int, a type QtTest can hold in a column without further
    // registration.
    QTest::addColumn<int>("behavior");
    QTest::addColumn<int>("expected");
    // The expected code depends on how far the exchange got: a reply that arrived but cannot be
    // used is a REPLY error, a proper SOAP fault is a FAULT, and no answer at all is a NETWORK
    // error.
    QTest::newRow("malformed xml") << int(COnvifTestDevice::Malformed) << int(ONVIF_ERROR_REPLY);
    QTest::newRow("html page") << int(COnvifTestDevice::NotSoap) << int(ONVIF_ERROR_REPLY);
    // With a Content-Length the size is known before the body arrives; without one it shows only
    // by counting bytes as they come, so the two rows test different ways of reaching the limit.
    QTest::newRow("5 MiB with length") << int(COnvifTestDevice::Oversized) << int(ONVIF_ERROR_REPLY);
    QTest::newRow("5 MiB without length") << int(COnvifTestDevice::OversizedUnsized) << int(ONVIF_ERROR_REPLY);
    QTest::newRow("entity expansion") << int(COnvifTestDevice::EntityBomb) << int(ONVIF_ERROR_REPLY);
    QTest::newRow("receiver fault") << int(COnvifTestDevice::ReceiverFault) << int(ONVIF_ERROR_FAULT);
    QTest::newRow("never answers") << int(COnvifTestDevice::Silent) << int(ONVIF_ERROR_NETWORK);
}

// Each reply goes to GetDeviceInformation; the result comes within the time limit, and the
// client serves the next request normally.
void tst_Onvif::badRepliesFailCleanly()
{
    QFETCH(int, behavior);
    QFETCH(int, expected);
    COnvifTestDevice device;
    QVERIFY(device.start());
    // Only this operation misbehaves; the ones the client sends besides it are answered normally,
    // so the result can be put down to this one reply.
    device.setBehavior(QStringLiteral("GetDeviceInformation"), COnvifTestDevice::Behavior(behavior));
    const int timeoutMs = 1500;
    auto client = NewClient(nullptr, 6, timeoutMs);

    _ONVIF_DEVICE_STATUS_INFO status;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(client->GetDeviceStatusInfo(ConnectTo(device), &status), expected);
    // The limit is 1500 + 1000 = 2500 ms, the extra second allowing for the normal requests around
    // the bad one and for a slow machine. On failure the measured time is printed.
    QVERIFY2(clock.elapsed() < timeoutMs + 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(QByteArray(status.szFirmware), QByteArray());

    // The same client and device go on, so anything left over from the bad reply, such as the
    // unread part of 5 MiB, would show up in this second call.
    device.setBehavior(QStringLiteral("GetDeviceInformation"), COnvifTestDevice::Normal);
    QCOMPARE(client->GetDeviceStatusInfo(ConnectTo(device), &status), int(ONVIF_OK));
    QCOMPARE(QString::fromUtf8(status.szFirmware), QStringLiteral("V2.5.1 build 240101"));
}

void tst_Onvif::absentDeviceFailsInTime()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    // Taken while the device runs, since it needs the port. After stop() the address is well
    // formed but nothing listens there.
    const _ONVIF_CONNECT_T connect = ConnectTo(device);
    device.stop();
    auto client = NewClient(nullptr);

    _ONVIF_DEVICE_STATUS_INFO status;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(client->GetDeviceStatusInfo(connect, &status), int(ONVIF_ERROR_NETWORK));
    // 2500 ms is the client's limit of 1500 plus a second of slack.
    QVERIFY(clock.elapsed() < 2500);
}

// Devices of the first ONVIF versions answer GetServices with ActionNotSupported.
void tst_Onvif::olderDeviceAnswersThroughGetCapabilities()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    device.setBehavior(QStringLiteral("GetServices"), COnvifTestDevice::NotSupported);
    auto client = NewClient(nullptr);

    _ONVIF_DEVICE_STATUS_INFO status;
    QCOMPARE(client->GetDeviceStatusInfo(ConnectTo(device), &status), int(ONVIF_OK));
    // The codec comes from the media service, so having it shows that the service address was
    // found through the older operation.
    QCOMPARE(QString::fromUtf8(status.szCodec), QStringLiteral("H264"));
    QCOMPARE(device.count(QStringLiteral("GetCapabilities")), 1);
}

void tst_Onvif::operationsRefuseWhatTheClientIsNotMadeFor()
{
    Receiver receiver;
    // A client made for nothing is not created at all.
    QVERIFY(!Onvif::createNew(nullptr, &receiver, 0));

    COnvifTestDevice device;
    QVERIFY(device.start());
    // Each of these two clients lacks the part the other has. The connection data are valid, so
    // the STATE error can only come from the options.
    auto requestsOnly = NewClient(&receiver, ONVIF_OPTION_DISCOVERY | ONVIF_OPTION_DEVICE);
    QCOMPARE(requestsOnly->OpenEventStream(ConnectTo(device)), int(ONVIF_ERROR_STATE));
    auto eventsOnly = NewClient(&receiver, ONVIF_OPTION_EVENTS);
    _ONVIF_DEVICE_STATUS_INFO status;
    QCOMPARE(eventsOnly->GetDeviceStatusInfo(ConnectTo(device), &status), int(ONVIF_ERROR_STATE));

    auto client = NewClient(&receiver);
    // A valid connection with only the URL changed, so it is the URL that is refused.
    _ONVIF_CONNECT_T notHttp = ConnectTo(device);
    notHttp.strServiceUrl = QStringLiteral("ftp://127.0.0.1/onvif/device_service");
    QCOMPARE(client->OpenEventStream(notHttp), int(ONVIF_ERROR_PARAMETER));
    QCOMPARE(client->GetDeviceStatusInfo(notHttp, &status), int(ONVIF_ERROR_PARAMETER));
    QCOMPARE(client->GetDeviceStatusInfo(_ONVIF_CONNECT_T(), &status), int(ONVIF_ERROR_PARAMETER));
    // None of the calls above may reach the network: they are refused before a request is sent.
    QVERIFY(device.requests().isEmpty());
}

// The record the discovery side reads: maker, model, firmware, the MAC of the interface that
// holds the address we reached, the login and the ports of the service URL.
void tst_Onvif::deviceInfoForDiscovery()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver, ONVIF_OPTION_DISCOVERY | ONVIF_OPTION_DEVICE);
    _ONVIF_INFO_T info;
    QCOMPARE(client->GetDeviceInfo(ConnectTo(device), &info), int(ONVIF_OK));
    QCOMPARE(QByteArray(info.szManufacturer), QByteArray("Ruridure Test"));
    QCOMPARE(QByteArray(info.szModel), QByteArray("TC-1"));
    QCOMPARE(QByteArray(info.szFirmware), QByteArray("V2.5.1 build 240101"));
    QCOMPARE(QByteArray(info.szMacAddress), QByteArray("00:1A:2B:3C:4D:5E"));
    QCOMPARE(QByteArray(info.szAddress), QByteArray("127.0.0.1"));
    QCOMPARE(QByteArray(info.szLoginId), QByteArray("admin"));
    // The HTTP port is the test device's own, taken from the service URL. That URL is plain http,
    // so bHttps is 0 and the HTTPS port is expected to be 443.
    QCOMPARE(info.nHttpPort, device.port());
    QCOMPARE(info.nHttpsPort, quint16(443));
    QCOMPARE(info.nRtspPort, quint16(554));
    QCOMPARE(info.bHttps, uint8_t(0));
    // The maker's name the device itself reports is accepted; a name of blanks alone is not.
    QVERIFY(client->IsCompatibleDevice(QStringLiteral("Ruridure Test")));
    QVERIFY(!client->IsCompatibleDevice(QStringLiteral("  ")));

    // `info` still holds the record of the successful call, so the empty maker below proves that a
    // failing call clears what was there.
    QCOMPARE(client->GetDeviceInfo(ConnectTo(device, QStringLiteral("wrong")), &info), int(ONVIF_ERROR_AUTH));
    QCOMPARE(QByteArray(info.szManufacturer), QByteArray());

    // The RTSP port is the one the device names among its network protocols; a device that does
    // not say keeps the standard one.
    COnvifTestDevice other;
    // Set on a second device, so that a port other than 554 can be told from the default.
    other.setStreamUriBase(QStringLiteral("rtsp://127.0.0.1:8554/"));
    QVERIFY(other.start());
    QCOMPARE(client->GetDeviceInfo(ConnectTo(other), &info), int(ONVIF_OK));
    QCOMPARE(info.nRtspPort, quint16(8554));
    // The stream URI base still says 8554 and `info` still holds it, so getting 554 shows that the
    // port is set anew on each call and not read from the stream address. The result stays
    // ONVIF_OK: this operation may fail without failing the whole request.
    other.setBehavior(QStringLiteral("GetNetworkProtocols"), COnvifTestDevice::NotSupported);
    QCOMPARE(client->GetDeviceInfo(ConnectTo(other), &info), int(ONVIF_OK));
    QCOMPARE(info.nRtspPort, quint16(554));
}

void tst_Onvif::profilesWithStreamUris()
{
    COnvifTestDevice device;
    device.setStreamUriBase(QStringLiteral("rtsp://127.0.0.1:8554/"));
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver, ONVIF_OPTION_DEVICE);
    QMap<int, _ONVIF_STREAMINFO> profiles;
    QCOMPARE(client->RequestProfile(ConnectTo(device), profiles), int(ONVIF_OK));
    // Checked before the entries are read, because operator[] on a QMap inserts an empty entry for
    // a missing key. The keys count the profiles from 0.
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles[0].strUri, QStringLiteral("rtsp://127.0.0.1:8554/Profile_1"));
    QCOMPARE(profiles[0].strCodec, QStringLiteral("H264"));
    QCOMPARE(profiles[0].nWidth, 1920);
    QCOMPARE(profiles[0].nHeight, 1080);
    QCOMPARE(profiles[0].nFrameRate, uint8_t(25));
    QCOMPARE(profiles[0].nBitRate, 4096);
    QCOMPARE(profiles[1].strUri, QStringLiteral("rtsp://127.0.0.1:8554/Profile_2"));
    QCOMPARE(profiles[1].strCodec, QStringLiteral("JPEG"));

    // A profile whose stream address cannot be read fails the whole request; the map is untouched.
    device.setBehavior(QStringLiteral("GetStreamUri"), COnvifTestDevice::ReceiverFault);
    QMap<int, _ONVIF_STREAMINFO> untouched;
    QCOMPARE(client->RequestProfile(ConnectTo(device), untouched), int(ONVIF_ERROR_FAULT));
    QVERIFY(untouched.isEmpty());
}

void tst_Onvif::maintenanceRequests_data()
{
    // `kind` selects the client call in the test, and `detail` is text the request body must
    // contain. Both factory defaults use the same operation, so only "Soft" or "Hard" tells them
    // apart.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("detail");
    QTest::newRow("reboot") << 1 << "SystemReboot"
                            << "";
    QTest::newRow("soft factory default") << 2 << "SetSystemFactoryDefault"
                                          << "Soft";
    QTest::newRow("hard factory default") << 3 << "SetSystemFactoryDefault"
                                          << "Hard";
}

void tst_Onvif::maintenanceRequests()
{
    QFETCH(int, kind);
    QFETCH(QString, action);
    QFETCH(QString, detail);
    COnvifTestDevice device;
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver, ONVIF_OPTION_DEVICE);
    const _ONVIF_CONNECT_T connect = ConnectTo(device);
    // A user reset must go out as the soft default and a factory reset as the hard one; swapping
    // them would wipe more of a camera's settings than was asked for.
    const int code = kind == 1 ? client->RequestRebootDevice(connect)
        : kind == 2            ? client->RequestUserReset(connect)
                               : client->RequestFactoryDevice(connect);
    QCOMPARE(code, int(ONVIF_OK));
    const QList<COnvifTestDevice::Request> sent = RequestsOf(device, action);
    // Exactly one, because a repeated reboot or reset would act on the device again.
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.at(0).tokenOk);
    QVERIFY(sent.at(0).body.contains(detail));
}

// The new address goes with its prefix length and the gateway, to the interface holding the
// device's current address.
void tst_Onvif::assignIpSendsAddressPrefixAndGateway()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver, ONVIF_OPTION_DEVICE);
    QVERIFY(client->RequestAssignIp(ConnectTo(device), QStringLiteral("127.0.0.1"), QStringLiteral("127.0.1.50"),
                                    QStringLiteral("255.255.0.0"), QStringLiteral("127.0.1.254")));
    const QList<COnvifTestDevice::Request> set = RequestsOf(device, QStringLiteral("SetNetworkInterfaces"));
    QCOMPARE(set.size(), 1);
    // The texts start after the namespace prefix, so the test does not depend on which prefix the
    // client writes.
    QVERIFY(set.at(0).body.contains(QLatin1String("InterfaceToken>eth0<")));
    QVERIFY(set.at(0).body.contains(QLatin1String("Address>127.0.1.50<")));
    QVERIFY(set.at(0).body.contains(QLatin1String("PrefixLength>16<")));
    const QList<COnvifTestDevice::Request> gateway = RequestsOf(device, QStringLiteral("SetNetworkDefaultGateway"));
    QCOMPARE(gateway.size(), 1);
    QVERIFY(gateway.at(0).body.contains(QLatin1String("127.0.1.254")));

    // Called without a new address, the request is refused, and the count stays at the 1 from
    // before.
    QVERIFY(!client->RequestAssignIp(ConnectTo(device), QStringLiteral("127.0.0.1"), QString()));
    QCOMPARE(RequestsOf(device, QStringLiteral("SetNetworkInterfaces")).size(), 1);
}

void tst_Onvif::eventStreamDeliversOnTheLibraryThread()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver);
    // Makes the receiver call back into the client from inside onMetaData(). Both fields are set
    // before the stream opens, since the client's thread reads them afterwards.
    receiver.client = client.get();
    receiver.connect = ConnectTo(device);

    QCOMPARE(client->OpenEventStream(ConnectTo(device)), int(ONVIF_OK));
    // ONVIF_OK from OpenEventStream() does not yet mean that the stream runs, so the state is
    // polled.
    QTRY_COMPARE(client->GetEventStreamState(), Onvif::EventStreamRunning);
    device.queueEvent(COnvifTestDevice::MotionEvent());
    QTRY_COMPARE(receiver.count(), 1);

    // Held while the message is read by reference, because an append on the client's thread could
    // move the list's storage.
    QMutexLocker lock(&receiver.mutex);
    const _MetaDataParam &message = receiver.messages.first();
    // The device wrote the prefix "tns:"; the client reports the topic under "tns1:" whatever
    // prefix was used on the wire.
    QCOMPARE(message.strTopic, QStringLiteral("tns1:VideoSource/MotionAlarm"));
    QCOMPARE(message.strOperation, QStringLiteral("Changed"));
    QCOMPARE(message.source.size(), 1);
    QCOMPARE(message.source.first(), qMakePair(QStringLiteral("Source"), QStringLiteral("VideoSource_1")));
    QCOMPARE(message.data.first(), qMakePair(QStringLiteral("State"), QStringLiteral("true")));
    QVERIFY(message.bMotion && !message.bTamper && !message.bDigitalInput);
    // The device's UTC time in milliseconds since 1970, here 1714557600000.
    QCOMPARE(message.nTime, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
    // One delivering thread, and not the test's. The status call made on it came back with a STATE
    // error; had it waited for a reply, it would have blocked the very thread that has to fetch
    // it.
    QCOMPARE(receiver.threads.size(), 1);
    QVERIFY(!receiver.threads.contains(QThread::currentThread()));
    QCOMPARE(receiver.nestedResult, int(ONVIF_ERROR_STATE));
    lock.unlock();

    // Subscribed at the event service, pulled at the pull point, both on the address we gave;
    // each pull names the pull point as the device did and echoes its reference parameter.
    const auto subscribe = RequestsOf(device, QStringLiteral("CreatePullPointSubscription"));
    QCOMPARE(subscribe.size(), 1);
    QCOMPARE(subscribe.first().path, QStringLiteral("/onvif/event_service"));
    QVERIFY(subscribe.first().tokenOk);
    const auto pulls = RequestsOf(device, QStringLiteral("PullMessages"));
    QVERIFY(!pulls.isEmpty());
    // The path shows where the request really went, while wsaTo must keep the address with the
    // unreachable host, word for word as the device gave it.
    for (const auto &pull : pulls) {
        QCOMPARE(pull.path, QStringLiteral("/onvif/pullpoint/1"));
        QCOMPARE(pull.wsaTo, QStringLiteral("http://192.0.2.10/onvif/pullpoint/1"));
        QCOMPARE(pull.subscriptionId, QStringLiteral("42"));
        QVERIFY(pull.tokenOk);
    }
}

// A camera that ends and raises its motion alarm at every moment of the pull cycle (while a pull
// is held, as its answer goes out, between two pulls): each change comes once, in the order the
// camera made it, whatever the pace of the pulls.
void tst_Onvif::everyChangeQueuedBetweenPullsArrivesOnce()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver);
    QCOMPARE(client->OpenEventStream(ConnectTo(device)), int(ONVIF_OK));
    QTRY_COMPARE(client->GetEventStreamState(), Onvif::EventStreamRunning);

    const QDateTime first(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    constexpr int kChanges = 16;
    for (int i = 0; i < kChanges; ++i) {
        // Every other change waits for a pull to be under way; the delays step through a cycle.
        if (i % 2 == 0) {
            // Waits for the count to grow past its present value, so the change is timed from a
            // pull that has just reached the device and not from an older one.
            const int pulls = device.count(QStringLiteral("PullMessages"));
            QTRY_VERIFY(device.count(QStringLiteral("PullMessages")) > pulls);
        }
        // The delay in ms grows by 70 and wraps at 600: change 8 waits 560, change 9 waits 630 -
        // 600 = 30, and change 15 waits 450.
        QTest::qWait((i * 70) % 600);
        COnvifTestDevice::Event change = COnvifTestDevice::MotionEvent();
        // Even changes raise the alarm and odd ones end it. Each gets a time one second after the
        // last, so a lost, doubled or misplaced change can be recognised below.
        change.data = {{QStringLiteral("State"), i % 2 ? QStringLiteral("false") : QStringLiteral("true")}};
        change.utcTime = first.addSecs(i).toString(Qt::ISODate);
        device.queueEvent(change);
    }
    QTRY_COMPARE_WITH_TIMEOUT(receiver.count(), kChanges, 20000);
    // The wait above ends as soon as 16 messages are there; this extra second gives a duplicate
    // time to arrive before the size is compared.
    QTest::qWait(1000);
    QMutexLocker lock(&receiver.mutex);
    QCOMPARE(receiver.messages.size(), kChanges);
    for (int i = 0; i < kChanges; ++i) {
        const _MetaDataParam &message = receiver.messages.at(i);
        // Entry i must carry second i, which checks order and completeness together.
        QCOMPARE(message.nTime, first.addSecs(i).toMSecsSinceEpoch());
        QCOMPARE(message.bMotion, i % 2 == 0);
    }
    // One subscription for the whole run: the changes did not get through by way of a new
    // subscription.
    QCOMPARE(device.count(QStringLiteral("CreatePullPointSubscription")), 1);
}

void tst_Onvif::notificationFlags_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("flags"); // "m" motion, "t" tamper, "i" digital input

    // Written with the prefix the device uses; the test expects it back as "tns1:".
    const QString motionAlarm = QStringLiteral("tns:VideoSource/MotionAlarm");
    QTest::newRow("motion alarm") << motionAlarm << "Changed"
                                  << "State"
                                  << "true"
                                  << "m";
    QTest::newRow("cell motion detector") << "tns:RuleEngine/CellMotionDetector/Motion"
                                          << "Changed"
                                          << "IsMotion"
                                          << "true"
                                          << "m";
    // The topic alone does not raise the flag; the value must be true as well.
    QTest::newRow("motion ended") << motionAlarm << "Changed"
                                  << "State"
                                  << "false"
                                  << "";
    // Initialized reports the state as it stood at subscription, so even a true value is not
    // counted as new motion.
    QTest::newRow("snapshot at subscription") << motionAlarm << "Initialized"
                                              << "State"
                                              << "true"
                                              << "";
    QTest::newRow("without property operation") << motionAlarm << ""
                                                << "State"
                                                << "true"
                                                << "m";
    QTest::newRow("digital input") << "tns:Device/Trigger/DigitalInput"
                                   << "Changed"
                                   << "LogicalState"
                                   << "true"
                                   << "i";
    QTest::newRow("tamper detector") << "tns:RuleEngine/TamperDetector/Tamper"
                                     << "Changed"
                                     << "IsTamper"
                                     << "true"
                                     << "t";
    // A topic the client does not know is still delivered, with no flag set.
    QTest::newRow("unknown topic") << "tns:Monitoring/ProcessorUsage"
                                   << "Changed"
                                   << "Value"
                                   << "0.5"
                                   << "";
}

void tst_Onvif::notificationFlags()
{
    QFETCH(QString, topic);
    QFETCH(QString, operation);
    QFETCH(QString, item);
    QFETCH(QString, value);
    QFETCH(QString, flags);
    COnvifTestDevice device;
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver);
    QCOMPARE(client->OpenEventStream(ConnectTo(device)), int(ONVIF_OK));

    // Starts from the motion alarm, so source and time are filled in and only topic, operation and
    // data vary by row.
    COnvifTestDevice::Event event = COnvifTestDevice::MotionEvent();
    event.topic = topic;
    event.operation = operation;
    event.data = {{item, value}};
    // There is no need to wait for the running state: an event queued early stays with the device
    // until a pull fetches it.
    device.queueEvent(event);
    QTRY_COMPARE(receiver.count(), 1);
    QMutexLocker lock(&receiver.mutex);
    const _MetaDataParam &message = receiver.messages.first();
    // replace() changes its string in place, so it works on a copy and `topic` keeps the row's
    // text.
    QCOMPARE(message.strTopic, QString(topic).replace(QStringLiteral("tns:"), QStringLiteral("tns1:")));
    // Each flag is compared in both directions, so a flag set where the row does not list it fails
    // as well.
    QCOMPARE(message.bMotion, flags.contains(QLatin1Char('m')));
    QCOMPARE(message.bTamper, flags.contains(QLatin1Char('t')));
    QCOMPARE(message.bDigitalInput, flags.contains(QLatin1Char('i')));
}

// A device granting 4 s is renewed every 2 s, and pulling goes on after each renewal.
void tst_Onvif::subscriptionIsRenewed()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    // Set before the stream opens, so that the first subscription is already granted for 4 s.
    device.setTerminationSeconds(4);
    Receiver receiver;
    auto client = NewClient(&receiver);
    QCOMPARE(client->OpenEventStream(ConnectTo(device)), int(ONVIF_OK));

    // Two renewals fall due about 2 s and 4 s after the start, which leaves the 8 s limit ample
    // room.
    QTRY_VERIFY_WITH_TIMEOUT(device.count(QStringLiteral("Renew")) >= 2, 8000);
    const auto renewals = RequestsOf(device, QStringLiteral("Renew"));
    QCOMPARE(renewals.first().path, QStringLiteral("/onvif/pullpoint/1"));
    QCOMPARE(renewals.first().subscriptionId, QStringLiteral("42"));
    QVERIFY(renewals.first().tokenOk);
    // The newest request becoming a pull again shows that the renewal did not end the pulling.
    QTRY_VERIFY(device.requests().last().action == QLatin1String("PullMessages"));
    // Still one subscription: it was extended, not replaced.
    QCOMPARE(device.count(QStringLiteral("CreatePullPointSubscription")), 1);
    QCOMPARE(client->GetEventStreamState(), Onvif::EventStreamRunning);
}

void tst_Onvif::closeAndDeleteUnsubscribe()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    Receiver receiver;
    auto client = NewClient(&receiver);
    QCOMPARE(client->OpenEventStream(ConnectTo(device)), int(ONVIF_OK));
    QTRY_COMPARE(client->GetEventStreamState(), Onvif::EventStreamRunning);

    client->CloseEventStream();
    // Polled, because the request may reach the device after CloseEventStream() has returned.
    QTRY_COMPARE(device.count(QStringLiteral("Unsubscribe")), 1);
    const auto unsubscribe = RequestsOf(device, QStringLiteral("Unsubscribe"));
    QCOMPARE(unsubscribe.first().path, QStringLiteral("/onvif/pullpoint/1"));
    QCOMPARE(unsubscribe.first().subscriptionId, QStringLiteral("42"));
    QVERIFY(unsubscribe.first().tokenOk);
    QCOMPARE(client->GetEventStreamState(), Onvif::EventStreamClosed);
    // Nothing is pulled, and nothing delivered, once closed.
    const int pulls = device.count(QStringLiteral("PullMessages"));
    // With nothing pulling, this event stays queued at the device; the reopened stream below
    // receives it without another being queued.
    device.queueEvent(COnvifTestDevice::MotionEvent());
    QTest::qWait(600);
    QCOMPARE(device.count(QStringLiteral("PullMessages")), pulls);
    QCOMPARE(receiver.count(), 0);

    // Deleting a client with a running stream unsubscribes before the destructor returns.
    QCOMPARE(client->OpenEventStream(ConnectTo(device)), int(ONVIF_OK));
    // Brings the one event held back since the stream was closed, and shows that the new stream is
    // running before the client is deleted.
    QTRY_COMPARE(receiver.count(), 1);
    client.reset();
    // Compared at once and not polled, because the request must have been made by the time reset()
    // returns. The 2 are one from the close and one from the destructor.
    QCOMPARE(device.count(QStringLiteral("Unsubscribe")), 2);
}

void tst_Onvif::deviceLossIsReportedInTime_data()
{
    // When the server stops, its connections close and the client can notice at once; a silent
    // device keeps the connection open, so only the time limit reveals it.
    QTest::addColumn<bool>("stopServer");
    QTest::newRow("device goes away") << true;
    QTest::newRow("device stops answering") << false;
}

// Reported within the pull's poll time plus the request time limit, and the stream comes back
// by itself once the device does.
void tst_Onvif::deviceLossIsReportedInTime()
{
    QFETCH(bool, stopServer);
    COnvifTestDevice device;
    QVERIFY(device.start());
    // Kept for the restart: the client goes on trying the URL it was given, so the device must
    // come back on the same port.
    const quint16 port = device.port();
    device.setTerminationSeconds(4); // pulls of at most 2 s
    Receiver receiver;
    const int timeoutMs = 1000;
    auto client = NewClient(&receiver, 6, timeoutMs);
    QCOMPARE(client->OpenEventStream(ConnectTo(device)), int(ONVIF_OK));
    QTRY_COMPARE(client->GetEventStreamState(), Onvif::EventStreamRunning);

    QElapsedTimer clock;
    clock.start();
    if (stopServer)
        device.stop();
    else
        device.setBehavior(QStringLiteral("PullMessages"), COnvifTestDevice::Silent);
    // 2000 ms for a pull being held, 1000 for the request limit and 2000 of slack make 5000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(client->GetEventStreamState(), Onvif::EventStreamRetrying, 2000 + timeoutMs + 2000);
    QVERIFY(clock.elapsed() < 2000 + timeoutMs + 2000);
    QCOMPARE(client->GetEventStreamResult(), int(ONVIF_ERROR_NETWORK));

    if (stopServer)
        QVERIFY(device.start(port));
    else
        device.setBehavior(QStringLiteral("PullMessages"), COnvifTestDevice::Normal);
    // Nothing is called on the client in between; it has to leave the retrying state by itself.
    QTRY_COMPARE_WITH_TIMEOUT(client->GetEventStreamState(), Onvif::EventStreamRunning, 10000);
    // An event sent after the recovery shows that the stream delivers again and does not merely
    // report that it runs.
    device.queueEvent(COnvifTestDevice::MotionEvent());
    QTRY_COMPARE(receiver.count(), 1);
}

// Makes a main() with a QCoreApplication, enough for event loop and sockets without a display. The
// moc output is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_Onvif)
#include "tst_onvif.moc"
