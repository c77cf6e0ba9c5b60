// The camera plug-in's ONVIF event stream against the tests' ONVIF device (tests/onvif): a camera
// that refuses the subscription is asked again after growing pauses and logged once, however
// often the program connects it again, and a camera that accepts it after a disconnect runs at
// once; a live object whose session takes no events subscribes to none, also when the session
// says so while a connect is under way.
#include "LiveManager.h"
#include "XDILive.h"

#include "../onvif/OnvifTestDevice.h"

#include "Basis/Common/XmlSerializer.h"

#include <QMessageLogContext>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Warnings of the ONVIF library about the event stream, counted on whatever thread they come.
std::atomic<int> g_streamWarnings {0};
QtMessageHandler g_previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, "ruridure.onvif") == 0
        && text.contains(QLatin1String("event stream")))
        ++g_streamWarnings;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

QString connectionRecord(int webPort)
{
    CXDILiveConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = 1; // no RTSP here
    param.Webport = webPort;
    param.User = QStringLiteral("admin");
    param.Password = QStringLiteral("secret");
    return CXmlSerializer::ToXml(&param);
}

} // namespace

class tst_CameraEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(countingHandler); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }
    void refusingCameraIsAskedRarelyAndLoggedOnce();
    void aSessionWithoutEventsOpensNoEventStream();
    void eventsGivenUpDuringAConnectStayClosed();
};

void tst_CameraEvents::refusingCameraIsAskedRarelyAndLoggedOnce()
{
    const QString subscribe = QStringLiteral("CreatePullPointSubscription");
    COnvifTestDevice device;
    device.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    device.setBehavior(subscribe, COnvifTestDevice::NotSupported);
    QVERIFY(device.start());
    const QString record = connectionRecord(device.port());

    CXDILive live;
    g_streamWarnings = 0;
    QVERIFY(live.Connect(record));
    QTRY_COMPARE_WITH_TIMEOUT(device.count(subscribe), 1, 10000);
    // The program connects a camera it counts as disconnected once a second or so; a connect
    // does not ask the camera again, and the first pause after a refusal is 10 s (a slow run
    // may reach it, never pass it twice).
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(1000);
        QVERIFY(live.Connect(record));
    }
    QVERIFY2(device.count(subscribe) <= 2, qPrintable(QString::number(device.count(subscribe))));
    QCOMPARE(live.GetLiveManager()->GetOnvifManager()->GetEventStreamState(), Onvif::EventStreamRetrying);
    // Asked again after the pause, refused the same way: not logged again.
    QTRY_COMPARE_WITH_TIMEOUT(device.count(subscribe), 2, 20000);
    QTest::qWait(500);
    QCOMPARE(g_streamWarnings.load(), 1);

    // A camera that takes subscriptions now, connected anew after a disconnect: it runs at once.
    device.setBehavior(subscribe, COnvifTestDevice::Normal);
    live.Disconnect();
    QVERIFY(live.Connect(record));
    QTRY_COMPARE_WITH_TIMEOUT(live.GetLiveManager()->GetOnvifManager()->GetEventStreamState(),
                              Onvif::EventStreamRunning, 10000);
    QCOMPARE(device.count(subscribe), 3);
}

// The fault: the live object opened the camera's event stream at every connect, whatever the
// program's session wanted. A pop-up's own session takes no events (the device's session reports
// them), yet it pulled from the camera's one queue, and every event it took was lost.
void tst_CameraEvents::aSessionWithoutEventsOpensNoEventStream()
{
    const QString subscribe = QStringLiteral("CreatePullPointSubscription");
    const QString pull = QStringLiteral("PullMessages");
    const QString unsubscribe = QStringLiteral("Unsubscribe");
    COnvifTestDevice device;
    device.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(device.start());
    const QString record = connectionRecord(device.port());

    CXDILive taking;
    CXDILive further;
    taking.SetEventChannel(1);
    further.SetEventChannel(0);
    QVERIFY(taking.Connect(record));
    QVERIFY(further.Connect(record));
    QTRY_COMPARE_WITH_TIMEOUT(device.count(subscribe), 1, 10000);
    // The program connects again and again; pulls go on meanwhile, and the other asks for nothing.
    for (int i = 0; i < 2; ++i) {
        const int pulls = device.count(pull);
        QTRY_VERIFY_WITH_TIMEOUT(device.count(pull) >= pulls + 2, 20000);
        QVERIFY(further.Connect(record));
    }
    QCOMPARE(device.count(subscribe), 1);
    QCOMPARE(further.GetLiveManager()->GetOnvifManager()->GetEventStreamState(), Onvif::EventStreamClosed);
    QCOMPARE(taking.GetLiveManager()->GetOnvifManager()->GetEventStreamState(), Onvif::EventStreamRunning);

    // Wanted, the next connect subscribes; no longer wanted, the stream ends at once.
    further.SetEventChannel(1);
    QVERIFY(further.Connect(record));
    QTRY_COMPARE_WITH_TIMEOUT(device.count(subscribe), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(further.GetLiveManager()->GetOnvifManager()->GetEventStreamState(),
                              Onvif::EventStreamRunning, 10000);
    further.SetEventChannel(0);
    QTRY_COMPARE_WITH_TIMEOUT(device.count(unsubscribe), 1, 10000);
    QCOMPARE(further.GetLiveManager()->GetOnvifManager()->GetEventStreamState(), Onvif::EventStreamClosed);
    QCOMPARE(taking.GetLiveManager()->GetOnvifManager()->GetEventStreamState(), Onvif::EventStreamRunning);
}

// The fault: the connect decided to open the event stream, let go of its lock, and opened it; the
// session's "no events" in between closed a stream not yet open, and the one opened after it
// stayed open for good. The last word is the session's, whatever the connect was doing.
void tst_CameraEvents::eventsGivenUpDuringAConnectStayClosed()
{
    COnvifTestDevice device;
    device.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(device.start());
    const QString record = connectionRecord(device.port());

    CXDILive live;
    CLiveManager *manager = live.GetLiveManager();
    std::thread unwanting;
    std::atomic<bool> unwanted {false};
    manager->SetEventsDecidedHook([&] {
        if (unwanting.joinable())
            return;
        unwanting = std::thread([&] {
            live.SetEventChannel(0);
            unwanted = true;
        });
        // Given the time to close before the connect goes on, where nothing holds it off.
        QDeadlineTimer deadline(1000);
        while (!unwanted && !deadline.hasExpired())
            QThread::msleep(5);
    });
    QVERIFY(live.Connect(record));
    QVERIFY(unwanting.joinable());
    unwanting.join();
    manager->SetEventsDecidedHook({});

    // The library carries out its calls in turn: once a request made after both has been
    // answered, the stream is as the last of them left it.
    Onvif *onvif = manager->GetOnvifManager();
    _ONVIF_DEVICE_STATUS_INFO status;
    _ONVIF_CONNECT_T connection;
    connection.strServiceUrl = manager->GetURL();
    connection.strUser = manager->GetID();
    connection.strPassword = manager->GetPassword();
    QCOMPARE(onvif->GetDeviceStatusInfo(connection, &status), int(ONVIF_OK));
    QCOMPARE(onvif->GetEventStreamState(), Onvif::EventStreamClosed);
    live.Disconnect();
}

QTEST_GUILESS_MAIN(tst_CameraEvents)
#include "tst_cameraevents.moc"
