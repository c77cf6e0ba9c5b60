// The camera plug-in's ONVIF event stream against the tests' ONVIF device (tests/onvif): a camera
// that refuses the subscription is asked again after growing pauses and logged once, however
// often the program connects it again, and a camera that accepts it after a disconnect runs at
// once.
#include "LiveManager.h"
#include "XDILive.h"

#include "../onvif/OnvifTestDevice.h"

#include "Basis/Common/XmlSerializer.h"

#include <QMessageLogContext>
#include <QTest>

#include <atomic>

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

QTEST_GUILESS_MAIN(tst_CameraEvents)
#include "tst_cameraevents.moc"
