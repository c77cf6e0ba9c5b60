#include "DispPanel.h"
#include "DisplaySurface.h"

#include "Config/GlobalConfig.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMutexLocker>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <vector>

// The display panel base: it owns a display object whose surface covers it, answers which device
// each tile shows, hands drops of other panels' videos to its subclass, loads its video-loss
// picture from beside the program and tells the streams' threads whether it is on screen.

namespace {

// Records what the base hands to a subclass.
class RecordingPanel : public REZEZIVED2::DispPanel
{
public:
    using DispPanel::DispPanel;
    void VideoDropFromOtherPanel(int tile, QString key) override { drops.append({tile, key}); }
    QList<QPair<int, QString>> drops;
};

TySpDeviceInfo makeDevice(QGlobalConfig &config, const QString &name)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceName(name);
    if (!config.CreateDevice(device, false, false))
        return {};
    return device;
}

} // namespace

class tst_DispPanel : public QObject
{
    Q_OBJECT

private slots:
    void panelShowsWhatItsDisplayRenders();
    void tileLookUps();
    void videoDropFromAnotherPanelReachesTheSubclass();
    void pictureNamesStayInsideTheImagesFolder_data();
    void pictureNamesStayInsideTheImagesFolder();
    void onScreenFollowsShowHideAndMinimise();
    void sharedVolumesAndRecords();
    void everyTileBarButtonHasATip();
};

void tst_DispPanel::panelShowsWhatItsDisplayRenders()
{
    REZEZIVED2::DispPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
    QCOMPARE(panel.GetPrimaryClassification(), 0);
    panel.SetPrimaryClassification(2);
    QCOMPARE(panel.GetPrimaryClassification(), 2);
    QVERIFY(panel.m_pDisplay);
    QCOMPARE(panel.m_pDisplay->GetTileCount(), 64);
    QCOMPARE(panel.m_pDisplay->GetViewLayout(), 10003);
    QCOMPARE(panel.GetFullGridLayout(), 10007);

    panel.resize(400, 300);
    panel.show(); // a hidden widget gets its resize event when it is shown
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.m_pDisplay->GetSurface()->geometry(), QRect(0, 0, 400, 300));
    QRect tile(-1, -1, -1, -1);
    QVERIFY(panel.m_pDisplay->GetRect(0, tile));
    QCOMPARE(tile, QRect(0, 0, 100, 75));

    // An 8 x 8 green picture in RGB32, as a decoder describes it.
    std::vector<uint32_t> pixels(64, 0xFF00C000u);
    _MEDIA_INFO_T media {};
    media.tile = 0;
    media.mediaType = AV_CODEC_H264;
    media.planes[0] = reinterpret_cast<uint8_t *>(pixels.data());
    media.stride0 = 32;
    media.width = 8;
    media.height = 8;
    media.format = DISP_VIDEO_OUTPUT_RGB32;
    media.pictureSize = 256;
    QVERIFY(panel.m_pDisplay->MediaRender(&media, false));
    QCoreApplication::processEvents();
    const QImage shot = panel.grab().toImage();
    QCOMPARE(QColor(shot.pixel(50, 37)).green(), 0xC0);
    QVERIFY(QColor(shot.pixel(150, 37)).green() < 0x40);
}

void tst_DispPanel::tileLookUps()
{
    QGlobalConfig config;
    TySpDeviceInfo lobby = makeDevice(config, QStringLiteral("Lobby"));
    TySpDeviceInfo gate = makeDevice(config, QStringLiteral("Gate"));
    QVERIFY(lobby && gate);
    QVERIFY(lobby->GetGuid() != gate->GetGuid());
    REZEZIVED2::DispPanel panel(&config, nullptr, nullptr, nullptr, 0);
    QVERIFY(panel.SetDeviceID(3, lobby->GetGuid()));
    QVERIFY(panel.SetDeviceID(17, lobby->GetGuid()));
    QVERIFY(panel.SetDeviceID(5, gate->GetGuid()));
    QVERIFY(panel.SetDeviceID(63, lobby->GetGuid()));
    QVERIFY(!panel.SetDeviceID(64, lobby->GetGuid()));
    QVERIFY(!panel.SetDeviceID(-1, lobby->GetGuid()));

    QCOMPARE(panel.GetAssignedChannel(lobby), QList<int>({3, 17, 63}));
    QCOMPARE(panel.GetAssignedChannel(gate), QList<int>({5}));
    TySpDeviceInfo none;
    QVERIFY(panel.GetAssignedChannel(none).isEmpty());

    TySpDeviceInfo found;
    QVERIFY(panel.GetDevice(5, found));
    QCOMPARE(found, gate);
    // A free tile and tiles out of range leave the pointer as it was.
    QVERIFY(!panel.GetDevice(4, found));
    QVERIFY(!panel.GetDevice(64, found));
    QVERIFY(!panel.GetDevice(-1, found));
    QCOMPARE(found, gate);
    QVERIFY(panel.GetDeviceID(64).isEmpty());
    QVERIFY(panel.GetDeviceID(-1).isEmpty());
    QCOMPARE(panel.GetDeviceID(63), lobby->GetGuid());

    // A key the configuration no longer holds finds no device.
    QVERIFY(panel.SetDeviceID(6, QStringLiteral("{no-such-device}")));
    QVERIFY(!panel.GetDevice(6, found));
}

void tst_DispPanel::videoDropFromAnotherPanelReachesTheSubclass()
{
    RecordingPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
    // Nothing connected to the drop signal: tile 0.
    V9VideoDropEvent first(QPoint(10, 10), QStringLiteral("{a}"));
    QCoreApplication::sendEvent(&panel, &first);
    QCOMPARE(panel.drops.size(), 1);
    QCOMPARE(panel.drops.at(0), qMakePair(0, QStringLiteral("{a}")));

    QList<QPoint> asked;
    QObject::connect(&panel, &REZEZIVED2::DispPanel::signalVideoDrop, &panel, [&](QPoint point) {
        asked.append(point);
        return 9;
    });
    V9VideoDropEvent second(QPoint(120, 80), QStringLiteral("{b}"));
    QCoreApplication::sendEvent(&panel, &second);
    QCOMPARE(asked, QList<QPoint>({QPoint(120, 80)}));
    QCOMPARE(panel.drops.at(1), qMakePair(9, QStringLiteral("{b}")));

    QList<QPoint> dragged;
    QObject::connect(&panel, &REZEZIVED2::DispPanel::signalVideoDrag, &panel,
                     [&](QPoint point) { dragged.append(point); });
    V9VideoDragEvent drag(QPoint(5, 6), QString());
    QCOMPARE(int(drag.type()), 1000);
    QCoreApplication::sendEvent(&panel, &drag);
    QCOMPARE(dragged, QList<QPoint>({QPoint(5, 6)}));
    QCOMPARE(panel.drops.size(), 2);

    // Events of other types are no drops.
    QEvent other(QEvent::Type(QEvent::registerEventType()));
    QCoreApplication::sendEvent(&panel, &other);
    QCOMPARE(panel.drops.size(), 2);
}

void tst_DispPanel::pictureNamesStayInsideTheImagesFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("the picture's name") << "tst_disppanel_logo" << true;
    QTest::newRow("no such picture") << "tst_disppanel_none" << false;
    QTest::newRow("a folder up") << "../images/tst_disppanel_logo" << false;
    QTest::newRow("a path") << "/tmp/tst_disppanel_logo" << false;
    QTest::newRow("a pattern") << "tst_disppanel_*" << false;
}

void tst_DispPanel::pictureNamesStayInsideTheImagesFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    // The images folder beside the test program, in the build folder; one picture of this test's
    // own name, removed again at the end.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/images");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/tst_disppanel_logo.png");
    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(file));
    const QString before = QDir::currentPath();

    // The panel starts with the video-loss picture delivered beside the program (if any); a name
    // that loads nothing keeps it.
    REZEZIVED2::DispPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
    const QPixmap delivered = panel.GetVideoLossImage();
    panel.getPixmapEx(name);
    QCOMPARE(panel.GetVideoLossImage().size() == QSize(12, 7), loaded);
    if (!loaded)
        QCOMPARE(panel.GetVideoLossImage().cacheKey(), delivered.cacheKey());
    if (loaded) {
        QCOMPARE(panel.GetVideoLossImage().size(), QSize(12, 7));
        // A later name that matches nothing keeps the picture.
        panel.getPixmapEx(QStringLiteral("tst_disppanel_none"));
        QCOMPARE(panel.GetVideoLossImage().size(), QSize(12, 7));
    }
    QCOMPARE(QDir::currentPath(), before);
    QFile::remove(file);
}

void tst_DispPanel::onScreenFollowsShowHideAndMinimise()
{
    REZEZIVED2::DispPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
    panel.resize(200, 100);
    QVERIFY(!panel.IsOnScreen());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.IsOnScreen());
    panel.setWindowState(Qt::WindowMinimized);
    QVERIFY(panel.isVisible()); // Qt's own visibility stays
    QVERIFY(!panel.IsOnScreen());
    panel.setWindowState(Qt::WindowNoState);
    QVERIFY(panel.IsOnScreen());
    panel.hide();
    QVERIFY(!panel.IsOnScreen());

    // A panel inside a window: the window's minimising counts.
    QWidget window;
    auto *inner = new REZEZIVED2::DispPanel(nullptr, &window, nullptr, nullptr, 0);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(inner->IsOnScreen());
    window.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY_WITH_TIMEOUT(!inner->IsOnScreen(), 5000);
    window.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY_WITH_TIMEOUT(inner->IsOnScreen(), 5000);
}

void tst_DispPanel::sharedVolumesAndRecords()
{
    {
        QMutexLocker locker(&REZEZIVED2::DispPanel::m_mtMicSpeaker);
        QCOMPARE(REZEZIVED2::DispPanel::m_nMic, 50);
        QCOMPARE(REZEZIVED2::DispPanel::m_nSpeaker, 50);
        QVERIFY(!REZEZIVED2::DispPanel::m_bMicMute);
        QVERIFY(!REZEZIVED2::DispPanel::m_bSpeakerMute);
    }
    REZEZIVED2::DispPanel panel(nullptr, nullptr, nullptr, nullptr, 0);
    for (int tile : {0, 63}) {
        const QSharedPointer<_CH_EVT_INFO> info = panel.GetEventInfo(tile);
        QVERIFY(info);
        QVERIFY(!info->bSpot);
        QCOMPARE(info->nChannel, -1);
    }
    QVERIFY(panel.GetEventInfo(0) != panel.GetEventInfo(1));
    QVERIFY(!panel.GetEventInfo(64));
}

// Each button of a tile's bar shows a picture alone: each says what it does (close, wiper and
// washer said nothing).
void tst_DispPanel::everyTileBarButtonHasATip()
{
    QWidget parent;
    CVistaro *display = CVistaro::CreateVistaro();
    QVERIFY(display->Create(4, QRect(0, 0, 200, 150), false, &parent));
    REZEZIVED2::SetTileTooltips(display);
    QStringList silent;
    for (DisplayButtonType type : {DISP_BTN_EXIT, DISP_BTN_EMERGENCY_RECORD, DISP_BTN_PTZ_MODE, DISP_BTN_WASHER,
                                   DISP_BTN_WIPER, DISP_BTN_INSTANT_PLAYBACK, DISP_BTN_SNAPSHOT, DISP_BTN_AUDIO,
                                   DISP_BTN_MIC, DISP_BTN_IMAGE_ROTATION, DISP_BTN_DIGITAL_ZOOM})
        if (display->GetTooltip(type).isEmpty())
            silent << QString::number(int(type));
    CVistaro::DestroyVistaro(display);
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral(", "))));
}

QTEST_MAIN(tst_DispPanel)
#include "tst_disppanel.moc"
