// The playback control manager against a recorder: the recorded test plug-in, lighttpd's search
// CGI and the RTSP server's replay mount. What the manager asks reaches the plug-in (its request
// log), the CGI (its query log) and the RTSP server (its request log); what the device answers
// comes back into the time model and as decoded thumbnails.
#include "DeviceRecinfoView.h"
#include "PBManage.h"
#include "PlayBackCtrlManager.h"
#include "ScrollGraphicsView.h"
#include "TimeLineItems.h"
#include "XDIManage.h"

#include "Database/ConfigDatabase.h"
#include "Framework/XDIInterfaceTypes.h"
#include "Session/AppServices.h"

#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "TestRequire.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

extern "C" {
#include <libavcodec/codec_id.h>
}

using ull = unsigned long long;

namespace {

constexpr int kModel = 302;
const RecordedModel kRecorder {kModel, QStringLiteral("recorder"), 71, 2, QString()};

QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

ull Secs(const QDateTime &t)
{
    return ull(t.toSecsSinceEpoch());
}

// What the recorded test plug-in logged, on whichever thread it ran.
QMutex gLogLock;
QStringList gPluginLines;
QtMessageHandler gPrevious = nullptr;
QLoggingCategory::CategoryFilter gPreviousFilter = nullptr;

void Capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && qstrcmp(context.category, "ruridure.tests.recorded") == 0) {
        QMutexLocker locker(&gLogLock);
        gPluginLines << text;
        return;
    }
    if (gPrevious)
        gPrevious(type, context, text);
}

void EnablePlugin(QLoggingCategory *category)
{
    if (gPreviousFilter)
        gPreviousFilter(category);
    if (qstrcmp(category->categoryName(), "ruridure.tests.recorded") == 0)
        category->setEnabled(QtDebugMsg, true);
}

int pluginSaid(const QString &prefix)
{
    QMutexLocker locker(&gLogLock);
    int count = 0;
    for (const QString &line : gPluginLines)
        count += line.startsWith(prefix);
    return count;
}

QString pluginLines()
{
    QMutexLocker locker(&gLogLock);
    return gPluginLines.mid(qMax(0, gPluginLines.size() - 20)).join(QLatin1Char('\n'));
}

} // namespace

class tst_PBControlDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstRangeOfTheDeviceCentresThePlayTime();
    void requestsAskTheGrainTheSpanNeeds_data();
    void requestsAskTheGrainTheSpanNeeds();
    void thumbnailsAreAskedOnceAndArriveDecoded();
    void playControlsReachTheServer();
    void dragOnTheBarsJumpsOnceAtRelease();
    void scrollBarDragAsksOnceAtRelease();

private:
    int queries(const QString &method);

    QTemporaryDir m_dir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    TySpDeviceInfo m_recorder;
    TySpDeviceInfo m_camera;
    QByteArray m_keyFrame;
    QByteArray m_keyFrameScaled;
    std::unique_ptr<Database::QConfigDatabase> m_db;
    QScopedPointer<ZUDPlayBackCtrlManager> m_manager;
    QSharedPointer<CXDIManage> m_session;
};

void tst_PBControlDevice::initTestCase()
{
    gPreviousFilter = QLoggingCategory::installFilter(EnablePlugin);
    gPrevious = qInstallMessageHandler(Capture);
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_pbcontroldevice"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    // The device's bookmarks come from a configuration database of the test's own.
    m_db = std::make_unique<Database::QConfigDatabase>();
    QVERIFY(m_db->initLedgerix(m_dir.filePath(Database::QConfigDatabase::kFileName), QStringLiteral("QSQLITE"), {}, {},
                               {}, {}));
    m_db->createTable();
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorder));
    // The recorded range the device reports: 2016-05-02 12:19 to 2016-05-03 08:30.
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=3&hour=8&minute=30&time_index=1"));

    // The thumbnail: one H.264 key frame that ffmpeg makes, and ffmpeg's own scaling of it.
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("ffmpeg"));
    const QString frame = m_dir.filePath(QStringLiteral("key.h264"));
    QProcess encode;
    encode.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=1", "-frames:v", "1", "-c:v",
                  "libx264", "-pix_fmt", "yuv420p", "-f", "h264", frame});
    QVERIFY(encode.waitForFinished(60000) && encode.exitCode() == 0);
    QFile file(frame);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_keyFrame = file.readAll();
    QProcess scale;
    scale.start(QStringLiteral("ffmpeg"),
                {"-v", "error", "-f", "h264", "-i", frame, "-vf", "scale=125:78:flags=fast_bilinear", "-pix_fmt",
                 "bgra", "-f", "rawvideo", "-"});
    QVERIFY(scale.waitForFinished(60000) && scale.exitCode() == 0);
    m_keyFrameScaled = scale.readAllStandardOutput();
    QCOMPARE(m_keyFrameScaled.size(), 39000);
    QVERIFY(m_peers.write(QStringLiteral("fixtures/thumbnail"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=20&stream_len="
                              + QByteArray::number(m_keyFrame.size()) + "&stream=" + m_keyFrame));

    m_peers.start();
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        for (auto kind : {PX_DEVICE_DOROZE_NVR, PX_DEVICE_DOROZE_NVR_CAM}) {
            TySpDeviceInfo device = RecordedDevice(kind, kModel, kind == PX_DEVICE_DOROZE_NVR ? "recorder" : "camera 1",
                                                   0, m_peers.cgi.port(), m_peers.rtsp.port());
            device->SetDeviceMaxChannel(2);
            device->SetProtocolType(2);
            QVERIFY(m_hub->CreateDevice(device, false, false));
            (kind == PX_DEVICE_DOROZE_NVR ? m_recorder : m_camera) = device;
        }
    }
}

void tst_PBControlDevice::cleanupTestCase()
{
    m_peers.stop();
    CAppServices::ReleaseInstance();
    qInstallMessageHandler(gPrevious);
    QLoggingCategory::installFilter(gPreviousFilter);
}

// Each function takes the recorder's camera into playback on tile 0 of a fresh manager, whose
// slow tick asks the device for its recorded range at once.
void tst_PBControlDevice::init()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    {
        QMutexLocker locker(&gLogLock);
        gPluginLines.clear();
    }
    m_manager.reset(new ZUDPlayBackCtrlManager);
    m_manager->setGlobalConfig(m_hub.data());
    m_manager->setConfigDatabase(m_db.get());
    m_manager->setTimerIntervals(500, 300);
    m_session.reset(new CXDIManage(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false));
    QVERIFY(m_manager->changeDevice(m_session, m_camera, 0));
    QVERIFY(m_session->IsPlaybackInitialized());
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->recStart(), Secs(Utc(2016, 5, 2, 12, 19)), 20000);
}

void tst_PBControlDevice::cleanup()
{
    if (m_manager)
        m_manager->disconnectDevice();
    m_manager.reset();
    m_session.clear();
}

int tst_PBControlDevice::queries(const QString &method)
{
    QFile log(m_dir.filePath(QStringLiteral("queries.log")));
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count(("method=" + method).toLatin1())) : 0;
}

// The device's first range puts the play time in the middle of the view, which ends at the range's
// end, and asks once for the view's presence; later ranges from the slow tick ask nothing more.
void tst_PBControlDevice::firstRangeOfTheDeviceCentresThePlayTime()
{
    const ull end = Secs(Utc(2016, 5, 3, 8, 30));
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->recEnd(), end, 10000);
    QCOMPARE(m_manager->viewEnd(), end);
    QCOMPARE(m_manager->viewStart(), end - 3600);
    QCOMPARE(m_manager->playTime(), end - 1800);
    const QString minutes = QStringLiteral("record status unit %1 from 2016-05-03T07:30:00Z range 3")
                                .arg(int(XDI_RECORD_STATUS_UNIT_V9_1MIN));
    QTRY_COMPARE_WITH_TIMEOUT(pluginSaid(minutes), 1, 10000);
    const QString ranges = QStringLiteral("record status unit %1").arg(int(XDI_RECORD_STATUS_UNIT_START_END_RANGE));
    const int asked = pluginSaid(ranges);
    QTRY_VERIFY_WITH_TIMEOUT(pluginSaid(ranges) >= asked + 2, 10000);
    QCOMPARE(pluginSaid(minutes), 1);
}

void tst_PBControlDevice::requestsAskTheGrainTheSpanNeeds_data()
{
    QTest::addColumn<ull>("span");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("range");
    QTest::newRow("a day") << ull(86400) << int(XDI_RECORD_STATUS_UNIT_V9_1MIN) << 26;
    QTest::newRow("a day and a second") << ull(86401) << int(XDI_RECORD_STATUS_UNIT_V9_30MIN) << 26;
    QTest::newRow("thirty days") << ull(2592000) << int(XDI_RECORD_STATUS_UNIT_V9_30MIN) << 722;
    QTest::newRow("180 days") << ull(15552000) << int(XDI_RECORD_STATUS_UNIT_V9_1DAY) << 182;
    QTest::newRow("beyond 180 days") << ull(15552001) << 0 << 0;
}

void tst_PBControlDevice::requestsAskTheGrainTheSpanNeeds()
{
    QFETCH(ull, span);
    QFETCH(int, unit);
    QFETCH(int, range);
    const ull start = Secs(Utc(2016, 4, 1, 6));
    const QString any = QStringLiteral("record status unit ");
    const QString from = QStringLiteral(" from 2016-04-01T06:00:00Z");
    const auto statusLines = [&] {
        QMutexLocker locker(&gLogLock);
        return gPluginLines.filter(from).size();
    };
    const int before = statusLines();
    QCOMPARE(m_manager->requestDeviceRecInfo(start, span), unit != 0);
    if (unit == 0) {
        QTest::qWait(500);
        QCOMPARE(statusLines(), before);
        return;
    }
    const QString line = any + QString::number(unit) + from + QStringLiteral(" range ") + QString::number(range);
    QTRY_VERIFY2_WITH_TIMEOUT(pluginSaid(line) == 1, qPrintable(pluginLines()), 10000);
}

// The same aligned request twice sends one query; the key frame the CGI returns arrives as one
// 125 x 78 picture that matches ffmpeg's scaling of it.
void tst_PBControlDevice::thumbnailsAreAskedOnceAndArriveDecoded()
{
    connect(m_manager.data(), &ZUDPlayBackCtrlManager::getThumbnailTimeoffset, this, [] { return qulonglong(600); });
    QList<QByteArray> pictures;
    connect(m_manager.data(), &ZUDPlayBackCtrlManager::receviceThumbnailData, this,
            [&pictures](qulonglong, uchar *image, int size) {
                pictures << QByteArray(reinterpret_cast<const char *>(image), size);
            });
    const int before = queries(QStringLiteral("thumbnail"));
    const ull start = Secs(Utc(2016, 5, 2, 12, 20));
    m_manager->requestThumbnail(start, start + 60, 0);
    m_manager->requestThumbnail(start + 5, start + 65, 0);
    // A failure says what the plug-in was asked and how many thumbnail queries reached the CGI.
    QTRY_VERIFY2_WITH_TIMEOUT(
        !pictures.isEmpty(),
        qPrintable(QStringLiteral("no thumbnail; %1 thumbnail queries; the plug-in's last lines:\n%2")
                       .arg(queries(QStringLiteral("thumbnail")) - before)
                       .arg(pluginLines())),
        20000);
    QTest::qWait(500);
    QCOMPARE(queries(QStringLiteral("thumbnail")) - before, 1);
    const QByteArray &picture = pictures.first();
    QCOMPARE(picture.size(), 39000);
    int far = 0;
    for (int i = 0; i < picture.size(); ++i)
        far += qAbs(int(uchar(picture[i])) - int(uchar(m_keyFrameScaled[i]))) > 8;
    QVERIFY2(far < 390, qPrintable(QString::number(far)));
}

// The play buttons' rules, seen by the RTSP server: a rewind at forward step 1 pauses, a fast
// forward while paused plays forward at step 1, and at step 5 a fast forward does nothing.
void tst_PBControlDevice::playControlsReachTheServer()
{
    CPBManage *engine = m_manager->getPBManagePtr();
    // The first range's jump has reached the server.
    QVERIFY(m_peers.rtsp.waitForLine(0, QStringLiteral("HEADERS PLAY"), QStringLiteral("Range=clock=20160503T080000"),
                                     20000));
    QVERIFY(engine->Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetPBState(), CPBManage::kStateForward, 10000);
    QCOMPARE(m_manager->GetPlaySpeed(), 1);

    int mark = m_peers.rtsp.mark();
    m_manager->FastRewind();
    QVERIFY(engine->GetPBState() & CPBManage::kPaused);
    QCOMPARE(m_manager->GetPlaySpeed(), 0);
    QVERIFY(m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PAUSE"), QString()));

    mark = m_peers.rtsp.mark();
    m_manager->FastForward();
    QCOMPARE(engine->GetPBState(), CPBManage::kStateForward);
    QCOMPARE(m_manager->GetPlaySpeed(), 1);
    QVERIFY(m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"), QStringLiteral("Scale=1.0")));

    mark = m_peers.rtsp.mark();
    for (int step = 2; step <= 5; ++step) {
        m_manager->FastForward();
        QCOMPARE(m_manager->GetPlaySpeed(), step);
    }
    // The server takes the four plays one at a time, each rated one once its seek has settled.
    QTRY_COMPARE_WITH_TIMEOUT(m_peers.rtsp.linesSince(mark, QStringLiteral("HEADERS PLAY")).size(), 4, 20000);
    mark = m_peers.rtsp.mark();
    m_manager->FastForward();
    QCOMPARE(m_manager->GetPlaySpeed(), 5);
    QTest::qWait(1000);
    QCOMPARE(m_peers.rtsp.linesSince(mark, QStringLiteral("HEADERS")), QStringList());

    // Backward from play pauses first; then it plays backward, and the speed is negative.
    QVERIFY(!m_manager->BackwardPlay());
    QVERIFY(engine->GetPBState() & CPBManage::kPaused);
    QVERIFY(m_manager->BackwardPlay());
    QCOMPARE(m_manager->GetPlaySpeed(), -1);
}

// A drag over the recording bars moves the play time as it goes, and the recording jumps once, to
// where the button came up.
void tst_PBControlDevice::dragOnTheBarsJumpsOnceAtRelease()
{
    QVERIFY(m_peers.rtsp.waitForLine(0, QStringLiteral("HEADERS PLAY"), QStringLiteral("Range=clock=20160503T080000"),
                                     20000));
    DeviceRecinfoView view(m_manager.data(), nullptr);
    view.resize(186 + 600, 44);
    view.recInfoScene()->recinfoRectUpdate(QRectF(0, 0, 600, 22));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(500);
    const int mark = m_peers.rtsp.mark();
    // The view shows 07:30 to 08:30: 600 pixels for an hour.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(186 + 100, 11));
    for (int x : {200, 300, 400}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(186 + x, 11), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QCOMPARE(m_manager->playTime(), Secs(Utc(2016, 5, 3, 7, 30)) + ull(x) * 6);
    }
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(186 + 450, 11));
    QVERIFY(m_peers.rtsp.waitForLine(mark, QStringLiteral("HEADERS PLAY"),
                                     QStringLiteral("Range=clock=20160503T081500"), 10000));
    QTest::qWait(1000);
    QCOMPARE(m_peers.rtsp.linesSince(mark, QStringLiteral("HEADERS PLAY")).size(), 1);
}

// A drag of the scroll bar's thumb asks the device for the presence of the new view once, at the
// release, and not on every move.
void tst_PBControlDevice::scrollBarDragAsksOnceAtRelease()
{
    const QString minutes = QStringLiteral("record status unit %1").arg(int(XDI_RECORD_STATUS_UNIT_V9_1MIN));
    QTRY_COMPARE_WITH_TIMEOUT(pluginSaid(minutes), 1, 10000);
    ScrollGraphicsView bar(m_manager.data());
    bar.resize(401, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const int before = pluginSaid(minutes);
    const ull viewStart = m_manager->viewStart();
    // From the thumb, which sits at the bar's right end, a few pixels left: the view moves a little
    // earlier and still holds the play time, which the engine's tick would otherwise bring back.
    const int thumb = int(bar.scrollScene()->thumb()->pos().x()) + 2;
    QTest::mousePress(bar.viewport(), Qt::LeftButton, {}, QPoint(thumb, 9));
    for (int x : {thumb - 1, thumb - 3, thumb - 5}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 9), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar.viewport(), &move);
    }
    QVERIFY(m_manager->viewStart() < viewStart);
    QVERIFY(m_manager->viewContain(m_manager->playTime()));
    QTest::qWait(500);
    QCOMPARE(pluginSaid(minutes), before);
    QTest::mouseRelease(bar.viewport(), Qt::LeftButton, {}, QPoint(thumb - 5, 9));
    QTRY_COMPARE_WITH_TIMEOUT(pluginSaid(minutes), before + 1, 10000);
    QTest::qWait(1000);
    QCOMPARE(pluginSaid(minutes), before + 1);
    const QString from = QDateTime::fromSecsSinceEpoch(qint64(m_manager->viewStart()), Qt::UTC).toString(Qt::ISODate);
    QCOMPARE(pluginSaid(minutes + QStringLiteral(" from ") + from), 1);
}

QTEST_MAIN(tst_PBControlDevice)
#include "tst_pbcontroldevice.moc"
