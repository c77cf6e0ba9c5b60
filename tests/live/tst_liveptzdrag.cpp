#include "LivePanel.h"
#include "LiveTestShellLink.h"

#include "SessionTestSupport.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "XDrag.h"

#include "Events/DeviceEventManager.h"
#include "MainFrameProbe.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QDir>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Mouse PTZ end to end under an X server with a window manager: xdotool drags on a live tile in
// PTZ mode, the panel turns the drag into PTZ requests, the device's session parses them and the
// skeleton plug-in behind it logs every XDILIVE_DoPTZAction it receives.

using REZEZIVED2::LivePanel;

namespace {

struct PanTilt
{
    int direction = -1;
    int pan = -1;
    int tilt = -1;
};

// "DoPTZAction ch=0 pantilt dir=9 zoom=0 focus=0 iris=0 pan=6 tilt=3"
bool parsePanTilt(const QString &line, PanTilt *move)
{
    static const QRegularExpression form(
        QStringLiteral("^DoPTZAction ch=0 pantilt dir=(\\d+) zoom=0 focus=0 iris=0 pan=(\\d+) tilt=(\\d+)$"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return false;
    move->direction = match.captured(1).toInt();
    move->pan = match.captured(2).toInt();
    move->tilt = match.captured(3).toInt();
    return true;
}

} // namespace

class tst_LivePtzDrag : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dragReachesThePluginAndReleaseStops();

private:
    QTemporaryDir m_root;
    QScopedPointer<CCatalogueHub> m_hub;
    TestContainer m_container;
    CallbackProbe m_callback;
    CLiveTestShellLink m_link;
};

void tst_LivePtzDrag::initTestCase()
{
    QVERIFY(m_root.isValid());
    QProcess version;
    version.start(QStringLiteral("xdotool"), {"version"});
    QVERIFY2(version.waitForFinished(10000) && version.exitCode() == 0, "xdotool is missing");
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    RecordSkeletonCalls(m_root.filePath(QStringLiteral("skeleton-calls.log")));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("catalogue"))));
    m_hub.reset(new CCatalogueHub(m_root.filePath(QStringLiteral("catalogue"))));
    m_hub->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
    GetXDIManager()->SetGlobalConfig(m_hub.data());
    REZEZIVED2::SetLiveShellLink(&m_link);
}

void tst_LivePtzDrag::cleanupTestCase()
{
    REZEZIVED2::SetLiveShellLink(nullptr);
    GetXDIManager()->DeleteAll();
    QDeviceEventManager::DestroyInstance();
}

void tst_LivePtzDrag::dragReachesThePluginAndReleaseStops()
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = QStringLiteral("steer");
    user->password = QStringLiteral("pw");
    user->authority = 3; // live and PTZ
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);

    TySpDeviceInfo camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100);
    camera->SetOptPTZ(true);
    QVERIFY(m_hub->CreateDevice(camera, false, false));
    CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_ONVIF_CAMERA, camera->GetGuid(), 100, false);
    QVERIFY(session);
    camera->SetManagerID(session->GetManagerID());

    std::unique_ptr<LivePanel> panel(new LivePanel(m_hub.data(), nullptr, &m_container, &m_callback, 0));
    panel->setGeometry(60, 60, 900, 700);
    CVistaro *display = panel->GetVistaro();
    display->SetViewLayout(10000); // one tile
    QVERIFY(panel->SetDeviceID(0, camera->GetGuid()));
    display->SetSelect(0);
    // "PTZ Control" from the tile menu.
    panel->slotActPTZControl();
    QVERIFY(display->IsEnablePTZ(0));
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));

    auto *surface = qobject_cast<CVistaroSurface *>(display->GetSurface());
    QVERIFY(surface);
    // What the surface reports for each move, to check the speeds the plug-in was given.
    QRectF lastRect;
    QPoint lastOffset;
    int moves = 0;
    connect(surface, &CVistaroSurface::signalPtzMouseMove, this, [&](QRectF rect, QPoint fromCentre, int &, int &) {
        lastRect = rect;
        lastOffset = fromCentre;
        ++moves;
    });
    QRect tile;
    QTRY_VERIFY(display->GetRect(0, tile) && tile.width() > 400);
    const QPoint centre = surface->mapToGlobal(tile.center());
    TakeSkeletonCalls();

    // Up and to the right of the centre.
    // Pressed 0.3 s after the pointer reaches the tile.
    QVERIFY(XDrag::drag(centre, centre + QPoint(300, -160), 12, "0.3"));
    QVERIFY(moves > 0);

    // The release reaches the panel once Qt has read it from the X server.
    QStringList calls;
    QTRY_VERIFY_WITH_TIMEOUT((calls += TakeSkeletonCalls(), !calls.isEmpty() && calls.last().contains(" dir=1 ")),
                             10000);
    QVERIFY2(calls.size() >= 2, qPrintable(calls.join(QLatin1Char('\n'))));
    QList<PanTilt> sent;
    for (const QString &call : calls) {
        PanTilt move;
        QVERIFY2(parsePanTilt(call, &move), qPrintable(call));
        sent << move;
    }
    // While the pointer travels: right, up or up-right only.
    for (int i = 0; i + 1 < sent.size(); ++i) {
        const int direction = sent.at(i).direction;
        QVERIFY2(direction == XDI_PTZ_DIRECTION_UP_RIGHT || direction == XDI_PTZ_DIRECTION_RIGHT
                     || direction == XDI_PTZ_DIRECTION_UP,
                 qPrintable(calls.at(i)));
    }
    // The last move: up-right at the speeds the final offset gives.
    const PanTilt last = sent.at(sent.size() - 2);
    QCOMPARE(last.direction, int(XDI_PTZ_DIRECTION_UP_RIGHT));
    const int pan = REZEZIVED2::CLivePtzSteering::SpeedFor(lastOffset.x(), int(lastRect.width() * 0.5));
    const int tilt = REZEZIVED2::CLivePtzSteering::SpeedFor(lastOffset.y(), int(lastRect.height() * 0.5));
    QVERIFY(pan >= 5 && tilt >= 3);
    QCOMPARE(last.pan, pan);
    QCOMPARE(last.tilt, tilt);
    // The release: one stop.
    QCOMPARE(sent.last().direction, int(XDI_PTZ_DIRECTION_STOP));
    panel.reset();
    m_hub->Set_LoginUser(QString(), false);
}

QTEST_MAIN(tst_LivePtzDrag)
#include "tst_liveptzdrag.moc"
