/*
 * Checks fisheye views on a real live panel by calling its slots, or sending mouse events to its
 * surface, and then reading the state back from its display. Each test logs in a user of its own,
 * stores a fisheye camera and builds a separate panel, while the configuration, skin and container
 * are shared by all. The fisheye slots work on the selected tile, so a test assigns the device and
 * selects its tile before it turns a view on. Steering runs on the panel's real timer here, so
 * those tests wait with the event loop running.
 */
#include "LivePanel.h"

#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "MainFrameProbe.h"
#include "Session/XDIManager.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Fisheye views of a live tile offscreen: the view mode with the camera's lens, the tile buttons
// while a view is on, and steering by the control timer.

using REZEZIVED2::LivePanel;

class tst_LiveFisheye : public QObject
{
    Q_OBJECT

    void logIn(qint64 authority)
    {
        TySpUserInfo user(new _PX_USER_INFO);
        // A new id at each call, because the tests share one configuration and modeAndButtons logs
        // in once per data row.
        user->id = QStringLiteral("user%1").arg(++m_users);
        user->password = QStringLiteral("pw");
        user->authority = quint64(authority);
        QVERIFY(m_hub->CreateUser(user, false));
        m_hub->Set_LoginUser(user->id, false);
    }

    // Stores a camera with a fixed lens model, which the display must later report for the tile.
    // `ptz` decides whether the camera itself can be steered, apart from the user's rights.
    TySpDeviceInfo camera(bool ptz)
    {
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        device->SetSupportFishEyeLens(true);
        device->SetFishEyeLensModel(QStringLiteral("IMV1-1/3"));
        device->SetOptPTZ(ptz);
        m_hub->CreateDevice(device, false, false);
        return device;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Must come before the first GetInstance() below, so the configuration is created with
        // this directory in force.
        qputenv("XDG_DATA_HOME", m_root.path().toLocal8Bit());
        QString error;
        m_skin = loadSkin(0, &error);
        QVERIFY2(m_skin, qPrintable(error));
        m_hub = QGlobalConfig::GetInstance();
        m_hub->SetSkinLibrary(m_skin);
        m_container.m_pSkinEntry = m_skin;
        GetXDIManager()->SetGlobalConfig(m_hub);
    }

    // The PTZ button needs both the user's right and a camera that can do it. Authority 3 (1 | 2)
    // gives the button and authority 1 does not, so the bit of value 2 makes the difference; the
    // last row has every right but no PTZ camera.
    void modeAndButtons_data()
    {
        QTest::addColumn<qint64>("authority");
        QTest::addColumn<bool>("ptzCamera");
        QTest::addColumn<bool>("ptzButton"); // after the view is taken away
        QTest::newRow("every right, PTZ camera") << qint64(8191) << true << true;
        QTest::newRow("PTZ right, PTZ camera") << qint64(1 | 2) << true << true;
        QTest::newRow("no PTZ right") << qint64(1) << true << false;
        QTest::newRow("camera without PTZ") << qint64(8191) << false << false;
    }

    void modeAndButtons()
    {
        QFETCH(qint64, authority);
        QFETCH(bool, ptzCamera);
        QFETCH(bool, ptzButton);
        logIn(authority);
        const TySpDeviceInfo device = camera(ptzCamera);
        std::unique_ptr<LivePanel> panel(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
        CVistaro *display = panel->GetVistaro();
        QVERIFY(display);
        QVERIFY(panel->SetDeviceID(3, device->GetGuid()));
        // Selects the tile that the fisheye slots below will act on.
        display->SetSelect(3);
        panel->slotFisheye4PaneWall(true);
        QCOMPARE(display->GetIMVMode(3), 9);
        QCOMPARE(display->GetIMVLens(3), QByteArray("IMV1-1/3"));
        // All three buttons are hidden while a view is on, whatever the rights of the row.
        for (DisplayButtonType type : {DISP_BTN_PTZ_MODE, DISP_BTN_DIGITAL_ZOOM, DISP_BTN_IMAGE_ROTATION})
            QVERIFY(!display->IsShowControlBtn(3, type));
        // Taking the view away sets the mode to -1, which means no view. Zoom and rotation return
        // in every row, the PTZ button only where the row expects it.
        panel->slotFisheye4PaneWall(false);
        QCOMPARE(display->GetIMVMode(3), -1);
        QCOMPARE(display->IsShowControlBtn(3, DISP_BTN_PTZ_MODE), ptzButton);
        QVERIFY(display->IsShowControlBtn(3, DISP_BTN_DIGITAL_ZOOM));
        QVERIFY(display->IsShowControlBtn(3, DISP_BTN_IMAGE_ROTATION));
        // The wall mount has no second panorama; a tile without a device takes nothing.
        panel->slotFisheye2PanoramicWall(true);
        QCOMPARE(display->GetIMVMode(3), -1);
        display->SetSelect(4);
        panel->slotFisheye1Panoramic(true);
        QCOMPARE(display->GetIMVMode(4), -1);
        // Back on the tile with the camera, a valid ceiling arrangement is accepted again, so the
        // two refusals have left the tile usable.
        display->SetSelect(3);
        panel->slotFisheye1Main8Pane(true);
        QCOMPARE(display->GetIMVMode(3), 12);
    }

    // The fault: the view mode stayed on the tile after its camera went, and dewarped the next.
    void modeEndsWithTheCamera()
    {
        logIn(8191);
        TySpDeviceInfo device = camera(false);
        std::unique_ptr<LivePanel> panel(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
        CVistaro *display = panel->GetVistaro();
        QVERIFY(display);
        QVERIFY(panel->SetDeviceID(3, device->GetGuid()));
        display->SetSelect(3);
        panel->slotFisheye4Pane(true);
        QCOMPARE(display->GetIMVMode(3), 8);
        // Closing has to clear three things together: the tile's device, the view mode and the
        // lens. The next camera on this tile then starts without a view.
        panel->CloseStream(3);
        QVERIFY(panel->GetDeviceID(3).isEmpty());
        QCOMPARE(display->GetIMVMode(3), -1);
        QVERIFY(display->GetIMVLens(3).isEmpty());

        // The same when the camera leaves the configuration while it is shown.
        TySpDeviceInfo removed = camera(false);
        QVERIFY(panel->SetDeviceID(2, removed->GetGuid()));
        display->SetSelect(2);
        panel->slotFisheye1Panoramic(true);
        QCOMPARE(display->GetIMVMode(2), 2);
        // Deleted before the stream is closed, so the view must be cleared although the
        // configuration no longer holds the camera.
        QVERIFY(m_hub->DeleteDevice(removed, false));
        panel->CloseStream(2);
        QCOMPARE(display->GetIMVMode(2), -1);
        m_hub->DeleteDevice(device, false);
    }

    void steeringRepeatsTheHeldMove()
    {
        logIn(8191);
        const TySpDeviceInfo device = camera(false);
        std::unique_ptr<LivePanel> panel(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
        CVistaro *display = panel->GetVistaro();
        QVERIFY(panel->SetDeviceID(0, device->GetGuid()));
        display->SetSelect(0);
        panel->slotFisheye4Pane(true);
        // Moves are kept for the control timer rather than sent at once, so steering is started
        // before the first move.
        panel->slotFisheyePtzStart();
        // A move on a tile without a device is not kept.
        panel->slotFisheyePtzMouseMove(5, 1, QPointF(0.3, 0.1), false);
        // Gives the timer several chances to send the move; the point must still be the default
        // one afterwards.
        QTest::qWait(100);
        QCOMPARE(display->GetFisheyePoint(5), QPointF());
        panel->slotFisheyePtzMouseMove(0, 1, QPointF(0.25, -0.5), false);
        // The move reaches the display with a later tick, hence the wait. The limit is generous
        // for slow machines and ends as soon as the point matches.
        QTRY_COMPARE_WITH_TIMEOUT(display->GetFisheyePoint(0), QPointF(0.25, -0.5), 10000);
        panel->slotFisheyePtzStop();
        // A zoom goes at once.
        panel->slotFisheyePtzZoom(0, 2, 3, false);
        // Read without waiting, and after steering was stopped, so the zoom cannot have come
        // through the timer.
        QCOMPARE(display->GetFisheyeZoom(0), 3);
        panel->slotFisheyePtzZoom(0, 2, 1, true);
        QCOMPARE(display->GetFisheyeZoom(0), 1);
        // Overlays only on a tile with a device.
        panel->slotShowVAObjectOverlay(true);
        QVERIFY(display->IsShowVAObjectOverlay(0));
        display->SetSelect(6);
        panel->slotShowVAObjectOverlay(true);
        QVERIFY(!display->IsShowVAObjectOverlay(6));
    }

    // A drag on a view held still for 300 ms: the panel's 30 ms steering tick repeats the move,
    // about ten times, never more often than its tick, and stops at the release.
    void heldDragRepeatsTheMoveByTheTick()
    {
        logIn(8191);
        const TySpDeviceInfo device = camera(false);
        std::unique_ptr<LivePanel> panel(new LivePanel(m_hub, nullptr, &m_container, &m_callback, 0));
        panel->resize(800, 600);
        panel->applyPermition();
        panel->show();
        // The tile rectangle and the mouse positions below are taken from the surface once the
        // window is really up.
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        CVistaro *display = panel->GetVistaro();
        auto *surface = qobject_cast<CVistaroSurface *>(display->GetSurface());
        QVERIFY(surface);
        QVERIFY(panel->SetDeviceID(0, device->GetGuid()));
        display->SetSelect(0);
        panel->slotFisheye1Panoramic(true);
        QVERIFY(display->GetIMVMode(0) >= 0);
        QRect tile;
        QVERIFY(display->GetRect(0, tile));
        const QPoint from = tile.center();
        const QPoint to = from + QPoint(20, 5);
        // Delivers the event synchronously to the surface. `buttons` is what is held after the
        // event, so the release passes none.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(surface, &event);
        };
        // Choosing the view must not count as steering, or the limits below would be off.
        QCOMPARE(display->GetFisheyeMoveCount(0), quint64(0));
        QElapsedTimer held;
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        held.start();
        send(QEvent::MouseMove, to, Qt::LeftButton);
        // Keeps the event loop running so that the steering timer can fire; no further mouse event
        // is sent, so further moves are repeats.
        QTest::qWait(300);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        const qint64 elapsed = held.elapsed();
        const quint64 moves = display->GetFisheyeMoveCount(0);
        qInfo("held %lld ms: %llu steering moves", elapsed, moves);
        QVERIFY2(moves >= 1, "the held move was not repeated");
        // The limit follows the measured time, not the nominal 300 ms: 300 ms allow 300 / 30 + 1 =
        // 11 moves, while a wait that took 360 ms allows 13.
        QVERIFY2(moves <= quint64(elapsed / 30 + 1), "more moves than ticks");
        // Longer than three ticks, so a timer still steering after the release would raise the
        // count.
        QTest::qWait(100);
        QCOMPARE(display->GetFisheyeMoveCount(0), moves);
    }

private:
    QTemporaryDir m_root;
    QGlobalConfig *m_hub = nullptr;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TestContainer m_container;
    CallbackProbe m_callback;
    int m_users = 0;
};

QTEST_MAIN(tst_LiveFisheye)
#include "tst_livefisheye.moc"
