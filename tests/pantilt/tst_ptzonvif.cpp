// PTZ over ONVIF against the tests' own ONVIF device (tests/onvif), which records every request.
#include "OnvifTestDevice.h"

#include "onvif/OnvifTypes.h"
#include "pantilt/QPanTilt.h"
#include "pantilt/QPanTiltOnvif.h"

#include <QTest>

namespace {

// The connection record for these tests, filled in after device.start() because the service
// address comes from the running device. The other values reappear in the checks: the user and
// password are those movesAndStops gives the device, the profile token is looked for in the
// request bodies, and tilt speed 5 decides the velocity sent.
_PTZ_CONNECT_PARAM onvifRecord(const COnvifTestDevice &device)
{
    _PTZ_CONNECT_PARAM param;
    param.nProtocol = 1000;
    param.strOnvifServiceUri = device.serviceUrl();
    param.strUser = QStringLiteral("admin");
    param.strPassword = QStringLiteral("secret");
    param.strOnvifProfileToken = QStringLiteral("profile_1");
    param.nTiltSpeed = 5;
    return param;
}

int act(PTZInterface &ptz, int action)
{
    _EnumPtzAction a = _EnumPtzAction(action);
    return ptz.DoPtzControl(a, 0);
}

} // namespace

// A slot that needs a device starts its own on the stack, so its request counts begin at zero and
// a fault set in one test cannot reach the next.
class tst_PtzOnvif : public QObject
{
    Q_OBJECT

private slots:
    void speedTable();
    void movesAndStops();
    void faultsAreReported();
    void reconnectUsesStoredRecord();
};

void tst_PtzOnvif::speedTable()
{
    // The index is the speed step. The scale is not even: step 4 gives 0.4 but step 5 gives 0.6,
    // and step 0 means full speed, the same as step 8.
    const float expected[] = {1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f, 1.0f};
    for (int i = 0; i <= 8; ++i)
        QCOMPARE(GetOnvifSpeed(i), expected[i]);
}

void tst_PtzOnvif::movesAndStops()
{
    COnvifTestDevice device;
    device.setCredentials(QStringLiteral("admin"), QStringLiteral("secret"));
    device.setRequireToken(true);
    QVERIFY(device.start());
    QPanTiltOnvif ptz;
    QVERIFY(ptz.Connect(onvifRecord(device), false));
    QCOMPARE(act(ptz, PTZ_TILT_UP), 0);
    QCOMPARE(act(ptz, PTZ_TILT_UP), 0); // the same move again sends nothing
    QCOMPARE(device.count(QStringLiteral("ContinuousMove")), 1);
    const QString move = device.requests().last().body;
    QVERIFY2(move.contains(QLatin1String("profile_1")), qPrintable(move));
    // Tilt speed 5 from the record becomes 0.6 through the table checked in speedTable. Up is
    // positive y, and x stays 0 because nothing pans.
    QVERIFY2(move.contains(QLatin1String("x=\"0\" y=\"0.6\"")), qPrintable(move));
    QCOMPARE(act(ptz, PTZ_STOP), 0);
    QCOMPARE(device.count(QStringLiteral("Stop")), 1);
    QVERIFY(device.requests().last().body.contains(QLatin1String("profile_1")));
    QCOMPARE(act(ptz, PTZ_FOCUS_FAR), 0); // no ONVIF command for focus: nothing sent
    QCOMPARE(act(ptz, PTZ_SHORTCUT_ON), 0); // unmapped actions stop
    // One Stop came from PTZ_STOP and one from PTZ_SHORTCUT_ON; the focus action in between added
    // to neither count.
    QCOMPARE(device.count(QStringLiteral("Stop")), 2);
    QCOMPARE(device.count(QStringLiteral("ContinuousMove")), 1);
}

void tst_PtzOnvif::faultsAreReported()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    QPanTiltOnvif ptz;
    QVERIFY(ptz.Connect(onvifRecord(device), false));
    // The fault is set after Connect, so opening the device succeeds and just the move fails.
    device.setBehavior(QStringLiteral("ContinuousMove"), COnvifTestDevice::ReceiverFault);
    QVERIFY(act(ptz, PTZ_PAN_LEFT) != 0);
    QVERIFY(act(ptz, PTZ_PAN_LEFT) != 0); // not taken as done: sent again
    // In movesAndStops a repeated move leaves this count at 1. Here it reaches 2, so a failed move
    // is not remembered as the current one.
    QCOMPARE(device.count(QStringLiteral("ContinuousMove")), 2);
    device.setBehavior(QStringLiteral("Stop"), COnvifTestDevice::ReceiverFault);
    QVERIFY(act(ptz, PTZ_STOP) != 0);
    device.setBehavior(QStringLiteral("Stop"), COnvifTestDevice::Normal);
    QCOMPARE(act(ptz, PTZ_STOP), 0); // a failed stop does not hold back the next
    QCOMPARE(device.count(QStringLiteral("Stop")), 2);
}

void tst_PtzOnvif::reconnectUsesStoredRecord()
{
    COnvifTestDevice device;
    QVERIFY(device.start());
    QPanTilt facade(nullptr, PANTILT_ONVIF);
    QVERIFY(facade.InitializePtz(onvifRecord(device)));
    QVERIFY(facade.Connect(onvifRecord(device), false));
    // Taken after Connect as a baseline, so the check below does not depend on how many requests
    // the first connection makes.
    const int asked = device.count(QStringLiteral("GetCapabilities"));
    QVERIFY(facade.Reconnect());
    QCOMPARE(device.count(QStringLiteral("GetCapabilities")), asked + 1);
    // A device that offers no PTZ or does not answer: not opened.
    QPanTiltOnvif ptz;
    _PTZ_CONNECT_PARAM nowhere = onvifRecord(device);
    nowhere.strOnvifServiceUri.clear();
    QVERIFY(!ptz.Connect(nowhere, false));
    // An action on a controller that did not open gives the error state instead of 0.
    QCOMPARE(act(ptz, PTZ_TILT_UP), int(ONVIF_ERROR_STATE));
}

QTEST_GUILESS_MAIN(tst_PtzOnvif)
#include "tst_ptzonvif.moc"
