// The map window in the real program on an X server of its own with openbox. Stored before the
// start: the map Plant (left half #e0c020, right half #203040) and an ONVIF camera made of the tests'
// RTSP server and the tests' ONVIF device (run in this process). After the login the operator shows
// one map window alone in the Map1 tab (a double click on its title bar), then drags Plant from the
// side panel's map tree onto it and the picture shows; the title bar's edit switch turns edit mode
// on; the camera dragged from the device tree onto the map's right half becomes a stored item of
// Plant; edit mode off, a motion of the camera opens its 232 x 202 alert window beside the item,
// above the main window, playing the camera.
#include "ProgramConfigFile.h"
#include "ProgramDriver.h"
#include "ProgramScreen.h"
#include "ProgramTabs.h"
#include "RtspPeer.h"
#include "SkinLoader.h"
#include "TestRequire.h"
#include "WaitFor.h"

#include "../onvif/OnvifTestDevice.h"

#include "Basis/Common/StoredPassword.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"
#include "EMap/MapRecords.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

const QString kLogin = QStringLiteral("chief");
const QString kPassword = QStringLiteral("Gate-42");
const QString kCameraUser = QStringLiteral("admin");
const QString kCameraPassword = QStringLiteral("secret");
constexpr int kOnvifCameraModel = 9;
const QRgb kLeftHalf = qRgb(0xe0, 0xc0, 0x20);
const QRgb kRightHalf = qRgb(0x20, 0x30, 0x40);

// How many pixels of `colour` a strided walk over `area` of `shot` meets.
int countColour(const QImage &shot, const QRect &area, QRgb colour)
{
    int seen = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 4)
        for (int x = inside.left(); x <= inside.right(); x += 4)
            seen += (shot.pixel(x, y) | 0xff000000u) == (colour | 0xff000000u);
    return seen;
}

} // namespace

class TestMapProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void mapFromTheTreeCameraFromTheDevicesAlertOnMotion();

private:
    bool storeRecords(QString *error);
    void motion();
    // The page of the current tab: right of the side panel, below the tab bar.
    QRect page(const WindowGeometry &main, const QRect &tab) const
    {
        return QRect(main.x + main.width / 5 + 8, tab.bottom() + 4, main.width * 4 / 5 - 16,
                     main.y + main.height - tab.bottom() - 12);
    }
    QString sql(const QString &statement) const
    {
        return m_driver->sql(Database::QConfigDatabase::kFileName, statement);
    }

    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    int m_header = 0;
    int m_rowHeight = 0;
    RtspPeer m_rtsp;
    COnvifTestDevice m_onvif;
    QString m_peerProblem;
    std::unique_ptr<ProgramDriver> m_driver;
    QProcess m_program;
    QString m_cameraKey;
};

void TestMapProgram::initTestCase()
{
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xwininfo"),
                           QStringLiteral("sqlite3"));
    QVERIFY(QFileInfo::exists(QStringLiteral(TEST_BIN_DIR "/ruridure")));
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    m_header = int(m_skin->get_coordinate_size(12));
    m_rowHeight = int(m_skin->get_coordinate_size(20));
    if (!m_rtsp.start({QStringLiteral("--moving")}, &m_peerProblem))
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    m_onvif.setCredentials(kCameraUser, kCameraPassword);
    QVERIFY(m_onvif.start());
}

void TestMapProgram::cleanupTestCase()
{
    m_onvif.stop();
    m_rtsp.stop();
}

void TestMapProgram::init()
{
    m_driver = std::make_unique<ProgramDriver>(QStringLiteral("tst_mapprogram"));
    m_driver->setLoggingRules(QStringLiteral("ruridure.map.debug=true"));
    QVERIFY(m_driver->prepareHome(kLogin, kPassword));
    QString error;
    QVERIFY2(storeRecords(&error), qPrintable(error));
}

void TestMapProgram::cleanup()
{
    m_driver->keepShotsIfFailed();
    m_driver->stop(m_program);
}

bool TestMapProgram::storeRecords(QString *error)
{
    // The camera's password is enciphered under the key of the program's home.
    if (!useProgramPasswordKey(*m_driver, error))
        return false;

    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    camera->SetXDIModelID(kOnvifCameraModel);
    camera->SetDeviceName(QStringLiteral("porch"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(unsigned(m_onvif.port()));
    camera->SetStreamPort(unsigned(m_rtsp.port()));
    camera->SetLoginID(kCameraUser);
    camera->SetLoginPassword(kCameraPassword);
    camera->SetProtocolType(2);
    camera->SetEnableEvent(true);
    for (const char *path : {"/h264inband", "/jpeg"}) {
        _DEVICE_STREAM_INFO stream;
        stream.strUrl = QStringLiteral("rtsp://127.0.0.1:%1%2").arg(m_rtsp.port()).arg(QLatin1String(path));
        camera->streamProfiles.insert(camera->streamProfiles.size(), stream);
    }
    camera->SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(*camera));
    camera->SetHighStream(0);
    camera->SetLowStream(1);

    QImage picture(1000, 500, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 500, 500, QColor(kLeftHalf));
    painter.fillRect(500, 0, 500, 500, QColor(kRightHalf));
    painter.end();
    tySpMap plant(new _st_map);
    plant->_key = QStringLiteral("{plant}");
    plant->_name = QStringLiteral("Plant");
    plant->_filename = QStringLiteral("plant.png");
    QBuffer buffer(&plant->_filedata);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    Database::QConfigDatabase db; // closed before the program opens the file
    if (!openProgramConfig(*m_driver, db, error))
        return false;
    if (!db.insertTblDevices(camera) || !db.upsertTblMap(plant)) {
        *error = QStringLiteral("not stored: ") + db.lastError();
        return false;
    }
    m_cameraKey = camera->GetUniqueKey();
    return !m_cameraKey.isEmpty() || (*error = QStringLiteral("the camera has no unique key")).isEmpty();
}

void TestMapProgram::motion()
{
    // Its idle state first, so that the alarm is a change again; the plug-in lets an alarm closer
    // than about two seconds to the idle state pass unsent.
    COnvifTestDevice::Event idle = COnvifTestDevice::MotionEvent();
    idle.data = {{QStringLiteral("State"), QStringLiteral("false")}};
    idle.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    m_onvif.queueEvent(idle);
    const int before = m_onvif.count(QStringLiteral("PullMessages"));
    WaitFor([&] { return m_onvif.count(QStringLiteral("PullMessages")) >= before + 2; }, 15000);
    QThread::msleep(2200);
    COnvifTestDevice::Event alarm = COnvifTestDevice::MotionEvent();
    alarm.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    m_onvif.queueEvent(alarm);
}

void TestMapProgram::mapFromTheTreeCameraFromTheDevicesAlertOnMotion()
{
    if (!m_peerProblem.isEmpty())
        RURIDURE_SKIP_OR_FAIL(m_peerProblem);
    QString failure;
    const WindowGeometry main = m_driver->startAndLogIn(m_program, kLogin, kPassword, &failure);
    QVERIFY2(main.width > 0, qPrintable(failure));
    ProgramScreen screen(*m_driver, m_skin);

    // The first login's tabs: Live 1 (current), Playback1, Event, Map1, Log.
    GUI_SKIN::ButtonImages *header = m_skin->get_button_image(0);
    QVERIFY(header && header->colors);
    const QRect live = currentTabIn(m_driver->shot(QStringLiteral("tabs")), main.rect(),
                                    header->colors->selected.rgb() | 0xff000000u);
    QVERIFY2(live.width() >= 40, "no current tab");
    m_driver->click(live.left() + live.width() * 3 + live.width() / 2, live.center().y());
    const QRect mapPage = page(main, live);
    // One map window in the tab: a double click on the title bar of the first (top left) shows it
    // alone.
    m_driver->stillShot(mapPage, QStringLiteral("map cells"));
    m_driver->xdotool({QStringLiteral("mousemove"), QString::number(mapPage.left() + 100),
                       QString::number(live.bottom() + 15), QStringLiteral("click"), QStringLiteral("--repeat"),
                       QStringLiteral("2"), QStringLiteral("1")});
    // The window fills the page above the tab's bar: its title bar (28 px) on top, whose edit switch
    // (40 x 22, the skin's 28 px picture scaled) stands left of the close button at the right end.
    const QPoint editSwitch(main.x + main.width - 58, live.bottom() + 15);
    const QRect switchArea(editSwitch - QPoint(20, 11), QSize(40, 22));
    m_driver->stillShot(mapPage, QStringLiteral("map tab"));

    // Plant from the Map section onto the window: the picture shows, the map in view mode.
    QList<QPoint> sections = screen.sectionIcons(QStringLiteral("sections"));
    QVERIFY2(sections.size() >= 3, "no map section");
    screen.toggleSection(sections.at(2), m_header, main);
    sections = screen.sectionIcons(QStringLiteral("map section"));
    const QPoint plantRow(sections.at(2).x() + 40, sections.at(2).y() + m_header / 2 + m_rowHeight);
    // The view, between the title bar and the window's bottom bar (42 px) above the tab's (43 px).
    const QRect viewArea(mapPage.left(), editSwitch.y() + 20, mapPage.width(), mapPage.bottom() - editSwitch.y() - 113);
    bool shown = false;
    for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
        m_driver->drag(plantRow, viewArea.center());
        shown = WaitFor(
            [&] {
                const QImage shot = m_driver->shot(QStringLiteral("plant"));
                return countColour(shot, viewArea, kLeftHalf) > 100 && countColour(shot, viewArea, kRightHalf) > 100;
            },
            10000);
    }
    m_driver->shot(QStringLiteral("plant shown"));
    QVERIFY2(shown, "the dropped map did not show");

    // The edit switch: on (its picture changes).
    screen.parkPointer(main);
    const QImage off = m_driver->stillShot(switchArea, QStringLiteral("switch off")).copy(switchArea);
    m_driver->click(editSwitch.x(), editSwitch.y());
    screen.parkPointer(main);
    m_driver->changedShot(switchArea, off, QStringLiteral("switch on"));

    // The camera from the Devices section (the first row) onto the map's right half.
    sections = screen.sectionIcons(QStringLiteral("device section"));
    screen.toggleSection(sections.at(0), m_header, main);
    sections = screen.sectionIcons(QStringLiteral("devices"));
    const QPoint cameraRow(sections.at(0).x() + 40, sections.at(0).y() + m_header / 2 + m_rowHeight);
    const QPoint onRight(viewArea.left() + viewArea.width() * 3 / 4, viewArea.center().y());
    const QString items = QStringLiteral("SELECT count(*) FROM tbl_map_item WHERE _map_key = '{plant}' AND _type = 1 "
                                         "AND instr(_ext_info, '%1') > 0;")
                              .arg(m_cameraKey);
    bool placed = false;
    for (int attempt = 0; attempt < 3 && !placed; ++attempt) {
        m_driver->drag(cameraRow, onRight);
        placed = WaitFor([&] { return sql(items) == QLatin1String("1"); }, 8000);
    }
    m_driver->shot(QStringLiteral("camera placed"));
    QVERIFY2(placed, qPrintable(sql(QStringLiteral("SELECT count(*) FROM tbl_map_item;"))));

    // Edit mode off (the item's place is stored again), then a motion of the camera: its alert
    // window, 232 x 202.
    screen.parkPointer(main);
    const QImage on = m_driver->stillShot(switchArea, QStringLiteral("switch on again")).copy(switchArea);
    m_driver->click(editSwitch.x(), editSwitch.y());
    screen.parkPointer(main);
    m_driver->changedShot(switchArea, on, QStringLiteral("switch off again"));
    const QStringList before = m_driver->windowsOf(m_program.processId());
    QString alert;
    for (int attempt = 0; attempt < 3 && alert.isEmpty(); ++attempt) {
        motion();
        WaitFor(
            [&] {
                for (const QString &window : m_driver->windowsOf(m_program.processId())) {
                    if (before.contains(window))
                        continue;
                    const QRect box = m_driver->xwininfo(window);
                    if (box.size() == QSize(232, 202))
                        alert = window;
                }
                return !alert.isEmpty();
            },
            15000);
    }
    m_driver->shot(QStringLiteral("alert"));
    QVERIFY2(!alert.isEmpty(), "no alert window");

    // Beside the item, on the map's right half, inside the map window.
    const QRect box = m_driver->xwininfo(alert);
    QVERIFY2(mapPage.contains(box.topLeft()),
             qPrintable(QStringLiteral("alert at %1,%2").arg(box.left()).arg(box.top())));
    QVERIFY2(box.left() > onRight.x() - 60 && box.top() > onRight.y() - 60,
             qPrintable(QStringLiteral("alert at %1,%2, item dropped at %3,%4")
                            .arg(box.left())
                            .arg(box.top())
                            .arg(onRight.x())
                            .arg(onRight.y())));
    // The window plays the camera live.
    QVERIFY2(m_driver->videoMoves(box.adjusted(4, 30, -4, -30), QStringLiteral("alert video")),
             "the alert shows no video");
}

QTEST_MAIN(TestMapProgram)
#include "tst_mapprogram.moc"
