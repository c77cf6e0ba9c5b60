// The function bar and the control area over a camera of the recorded test plug-in, lighttpd's
// search CGI (its query log) and the RTSP server's replay mount playing a premade clip: the size
// estimate asked at once, a ten-second export to a "Completed" row and a clip ffprobe reads, the
// month requests of the search calendar, a picked day shown, the span zoomed inside the recording,
// and the root row's button that a camera leaves as it was.
#include "ClipExportSetupDlg.h"
#include "DeviceRecinfoView.h"
#include "ExportStatusDlg.h"
#include "PBManage.h"
#include "PlayBackCtrlManager.h"
#include "PlayBackCtrlRows.h"
#include "PlayBackCtrlWidget.h"
#include "QPXTDateTimePickWidget.h"
#include "TimeLineGraphicsView.h"
#include "XDIManage.h"
#include "ZUDCustomSlider.h"
#include "ZUDPlayBackFuncWidget.h"
#include "ZUDSearchCalendar.h"

#include "Lists/Search/EventSearchPopupDlg.h"

#include "ClipTestSupport.h"

#include "Database/ActiveLogDatabase.h"
#include "Framework/XDIInterfaceTypes.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/ExportTblView.h"
#include "Session/AppServices.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PsButton.h"
#include "Widgets/PxLabel.h"

#include "ActivityLogFile.h"
#include "RecordedHub.h"
#include "RecordedPeers.h"
#include "SkinLoader.h"
#include "TestRequire.h"
#include "TestUsers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using ull = unsigned long long;

namespace {

constexpr int kModel = 300;
const RecordedModel kRecorded {kModel, QStringLiteral("recorded"), 60, 1, QStringLiteral("model-param")};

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
QStringList gPluginLines; // guarded by gLogLock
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

int PluginSaid(const QString &part)
{
    QMutexLocker locker(&gLogLock);
    return gPluginLines.filter(part).size();
}

QString PluginLines()
{
    QMutexLocker locker(&gLogLock);
    return gPluginLines.mid(qMax(0, gPluginLines.size() - 20)).join(QLatin1Char('\n'));
}

} // namespace

class tst_PBFuncBarDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exportOfTenSecondsCompletes();
    void monthRequestsStartAtTheFirstUtc();
    void pickedDayIsShown();
    void spanIsAppliedAroundThePlayTime();
    void rootButtonStaysWithACamera();
    void searchPopupOpensOnlyWhilePlaying();

private:
    int queries(const QString &method) const;

    QTemporaryDir m_dir;
    QString m_clipDir;
    QScopedPointer<CRecordedHub> m_hub;
    RecordedPeers m_peers;
    TySpDeviceInfo m_camera;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QScopedPointer<ZUDPlayBackCtrlManager> m_manager;
    QSharedPointer<CXDIManage> m_session;
    QScopedPointer<PlayBackCtrlWidget> m_area;
};

void tst_PBFuncBarDevice::initTestCase()
{
    gPreviousFilter = QLoggingCategory::installFilter(EnablePlugin);
    gPrevious = qInstallMessageHandler(Capture);
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RURIDURE_REQUIRE_TOOLS(QStringLiteral("ffmpeg"), QStringLiteral("ffprobe"));
    QVERIFY(m_dir.isValid());
    QVERIFY(m_peers.prepare(m_dir.path()));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("clips")));
    m_clipDir = m_dir.filePath(QStringLiteral("clips"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/get_clipcopy"), "res=0&clipcopy_size=987654321"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotofirst"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=19&time_index=0"));
    QVERIFY(m_peers.write(QStringLiteral("fixtures/gotolast"),
                          "res=0&year=2016&month=5&day=2&hour=12&minute=29&time_index=1"));
    m_hub.reset(new CRecordedHub(m_dir.filePath(QStringLiteral("catalogue")), kRecorded));
    QVERIFY(OpenActivityLog(m_dir.filePath(QStringLiteral("activeLog.db3"))));
    // The operator may export (the Backup right alone).
    QSharedPointer<_PX_USER_INFO> user = NewTestUser(QStringLiteral("backup"), QStringLiteral("pw"), 64);
    QVERIFY(m_hub->CreateUser(user, false));
    m_hub->Set_LoginUser(user->id, false);
    QGlobalConfig::GetInstance()->m_PreferenceData.video_path = m_clipDir;

    // Ten minutes of moving pictures, 25 a second, a key frame every second.
    const QString clip = m_dir.filePath(QStringLiteral("recording.mp4"));
    QString errors;
    QVERIFY2(RecordedPeers::makeRecording(clip, 600, &errors), qPrintable(errors));
    m_peers.startWithClip(clip);
    if (m_peers.haveCgi && m_peers.haveRtsp) {
        m_camera = RecordedDevice(PX_DEVICE_ONVIF_CAMERA, kModel, QStringLiteral("Lobby"), 0, m_peers.cgi.port(),
                                  m_peers.rtsp.port());
        QVERIFY(m_hub->CreateDevice(m_camera, false, false));
    }
}

void tst_PBFuncBarDevice::cleanupTestCase()
{
    XDICOMMON::singleton<CExportExecuter>::instance()->Stop();
    m_peers.stop();
    Database::QActiveLogDatabase::ReleaseInstance();
    CAppServices::ReleaseInstance();
    qInstallMessageHandler(gPrevious);
    QLoggingCategory::installFilter(gPreviousFilter);
}

// Each function takes the camera into playback on tile 0 of a fresh manager, under a fresh
// control area, and waits for the device's recorded range.
void tst_PBFuncBarDevice::init()
{
    RURIDURE_REQUIRE(m_peers.haveCgi, m_peers.cgiError);
    RURIDURE_REQUIRE(m_peers.haveRtsp, m_peers.rtspError);
    if (!m_peers.rtsp.running())
        m_peers.haveRtsp = m_peers.startReplay();
    m_manager.reset(new ZUDPlayBackCtrlManager);
    m_manager->setGlobalConfig(m_hub.data());
    m_manager->setTimerIntervals(500, 300);
    m_area.reset(new PlayBackCtrlWidget(m_manager.data(), m_skin, nullptr));
    m_area->resize(1200, m_area->getCurrentDefaultHeight());
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area.data()));
    m_session.reset(new CXDIManage(0, PX_DEVICE_ONVIF_CAMERA, m_camera->GetGuid(), kModel, m_hub.data(), false));
    QVERIFY(m_manager->changeDevice(m_session, m_camera, 0));
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->recStart(), Secs(Utc(2016, 5, 2, 12, 19)), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->recEnd(), Secs(Utc(2016, 5, 2, 12, 29)), 20000);
}

void tst_PBFuncBarDevice::cleanup()
{
    m_area.reset();
    if (m_manager)
        m_manager->disconnectDevice();
    m_manager.reset();
    m_session.clear();
}

int tst_PBFuncBarDevice::queries(const QString &method) const
{
    QFile log(m_dir.filePath(QStringLiteral("queries.log")));
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count(("method=" + method).toLatin1())) : 0;
}

void tst_PBFuncBarDevice::exportOfTenSecondsCompletes()
{
    ZUDPlayBackFuncWidget *bar = m_area->getPBFuncWidget();
    // Export needs a playing engine.
    CPBManage *engine = m_manager->getPBManagePtr();
    QVERIFY(engine->Forward(1));
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->IsStop(), 10000);
    m_manager->setCurrPlayTime(Secs(Utc(2016, 5, 2, 12, 20)));
    QSignalSpy prepared(bar, &ZUDPlayBackFuncWidget::prepareExport);
    const int estimates = queries(QStringLiteral("get_clipcopy"));
    QTest::mouseClick(bar->exportButton(), Qt::LeftButton);
    ClipExportSetupDlg *dialog = bar->setupDialog();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(prepared.count(), 1);
    QVERIFY(m_area->timeLineView()->timeLineScene()->exportRangeShown());
    // An IP camera: its own row, ticked, and the estimate asked at once.
    QCOMPARE(dialog->deviceTable()->getRowCount(), 1);
    QVERIFY(dialog->getCheckDevice().test(0));
    QTRY_VERIFY_WITH_TIMEOUT(queries(QStringLiteral("get_clipcopy")) > estimates, 20000);
    // The device's answer is what the dialog shows (987654321 bytes), not an "unknown" after it.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->sizeText(), QStringLiteral("File Size: 941.9MB"), 20000);
    QCOMPARE(dialog->sizeEstimate(), 987654321ull);
    QCOMPARE(dialog->exportStart(), Secs(Utc(2016, 5, 2, 12, 19, 30)));
    QCOMPARE(dialog->exportEnd(), Secs(Utc(2016, 5, 2, 12, 20, 30)));
    // Ten seconds from 12:20:00.
    dialog->startPicker()->setDateTime(Utc(2016, 5, 2, 12, 20, 0));
    dialog->endPicker()->setDateTime(Utc(2016, 5, 2, 12, 20, 10));
    QCOMPARE(dialog->exportStart(), Secs(Utc(2016, 5, 2, 12, 20, 0)));
    QCOMPARE(dialog->exportEnd(), Secs(Utc(2016, 5, 2, 12, 20, 10)));
    QCOMPARE(dialog->fileName(), m_clipDir + QStringLiteral("/Lobby_20160502122000_[CH].mp4"));
    QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
    QVERIFY(!m_area->timeLineView()->timeLineScene()->exportRangeShown());
    QVERIFY(bar->statusDialog()->isVisible());
    QCommonTblListModel *rows = *ZUDPlayBackFuncWidget::statusModelSlot();
    QTRY_COMPARE(rows->rowCount(), 1);
    // The row names the file as written: the camera's channel in place of the marker.
    QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("Lobby_20160502122000_[1].mp4"));
    const ull id = ZUDPlayBackFuncWidget::taskRows().firstKey();
    QTRY_COMPARE_WITH_TIMEOUT(ZUDPlayBackFuncWidget::taskRows().value(id).eStatus, EXPORT_ROW_COMPLETED, 120000);
    QCOMPARE(ZUDPlayBackFuncWidget::taskRows().value(id).nProgress, 100);
    QCOMPARE(rows->index(0, 3).data().toString(), QStringLiteral("Open"));
    QVERIFY(!rows->index(0, 1).data().toString().isEmpty());

    const QString clip = m_clipDir + QStringLiteral("/Lobby_20160502122000_[1].mp4");
    QVERIFY2(QFile::exists(clip), qPrintable(QDir(m_clipDir).entryList().join(' ')));
    int code = 0;
    const QString probe
        = RunTool(QStringLiteral("ffprobe"),
                  {"-v", "error", "-print_format", "json", "-show_entries", "stream=codec_name,duration", clip}, &code);
    QCOMPARE(code, 0);
    const QJsonObject video
        = QJsonDocument::fromJson(probe.toUtf8()).object().value(QStringLiteral("streams")).toArray().at(0).toObject();
    QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
    // Ten seconds within one GOP (a second).
    const double duration = video.value(QStringLiteral("duration")).toString().toDouble();
    QVERIFY2(qAbs(duration - 10.0) <= 1.0, qPrintable(probe));
    QString errors;
    QVERIFY2(DecodesCleanly(clip, &errors), qPrintable(errors));
    // Clearing the finished rows empties the table.
    QTest::mouseClick(bar->statusDialog()->resetButton(), Qt::LeftButton);
    QTRY_COMPARE(rows->rowCount(), 0);
    bar->statusDialog()->hide();
}

void tst_PBFuncBarDevice::monthRequestsStartAtTheFirstUtc()
{
    ZUDPlayBackFuncWidget *bar = m_area->getPBFuncWidget();
    ZUDSearchCalendar *calendar = bar->searchCalendar();
    QTest::mouseClick(bar->dateTimeLabel(), Qt::LeftButton);
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->shownDate(), QDate::currentDate());
    // The bar asks for the current month's days; the month buttons for the next and previous.
    const QDate today = QDate::currentDate();
    const QString thisMonth
        = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0), Qt::UTC).toString(Qt::ISODate);
    // Days are asked for as many days as the span holds, and two more.
    const QString days = QStringLiteral("record status unit %1 from ").arg(int(XDI_RECORD_STATUS_UNIT_V9_1DAY));
    QTRY_VERIFY2_WITH_TIMEOUT(PluginSaid(days + thisMonth + QStringLiteral(" range 32")) == 1,
                              qPrintable(PluginLines()), 10000);
    // 31 days from the first of the month at 00:00 UTC, forward and back alike.
    calendar->setDate(QDate(2016, 5, 10));
    calendar->nextMonth();
    QTRY_VERIFY2_WITH_TIMEOUT(PluginSaid(days + QStringLiteral("2016-06-01T00:00:00Z range 33")) == 1,
                              qPrintable(PluginLines()), 10000);
    calendar->preMonth();
    QCOMPARE(calendar->shownDate(), QDate(2016, 5, 10));
    QTRY_VERIFY2_WITH_TIMEOUT(PluginSaid(days + QStringLiteral("2016-05-01T00:00:00Z range 33")) == 1,
                              qPrintable(PluginLines()), 10000);
    calendar->hide();
}

void tst_PBFuncBarDevice::pickedDayIsShown()
{
    ZUDSearchCalendar *calendar = m_area->getPBFuncWidget()->searchCalendar();
    calendar->setDate(QDate(2016, 5, 1));
    // A day with recordings on channel 0: 2 May.
    std::vector<int> days(31, 0);
    days[1] = 1;
    m_manager->storeRecInfo(ZUDPlayBackCtrlManager::kDayGrain, Secs(Utc(2016, 5, 1)), 31, {days});
    QSignalSpy range(calendar, &ZUDSearchCalendar::selectTimeRange);
    calendar->clickDayCell(1, 0); // Monday 2 May 2016 (the grid starts on 25 April)
    QCOMPARE(range.count(), 1);
    QCOMPARE(range.at(0).at(0).toULongLong(), Secs(Utc(2016, 5, 2)));
    // The day from where the device's recording starts on it (a day long at most: the manager
    // keeps the view inside the recording); play from its start.
    QCOMPARE(m_manager->viewStart(), m_manager->recStart());
    QCOMPARE(QDateTime::fromSecsSinceEpoch(qint64(m_manager->viewStart()), Qt::UTC).date(), QDate(2016, 5, 2));
    QVERIFY(m_manager->viewEnd() - m_manager->viewStart() <= 86400);
    QCOMPARE(m_manager->rangeIndex(), 3u);
    QTRY_COMPARE(m_area->rangeCtrl()->slider()->value(), 3);
    QCOMPARE(m_manager->playTime(), m_manager->viewStart());
}

void tst_PBFuncBarDevice::spanIsAppliedAroundThePlayTime()
{
    TimeLineGraphicsScene *scene = m_area->timeLineView()->timeLineScene();
    const ull play = Secs(Utc(2016, 5, 2, 12, 24));
    m_manager->m_playHandleDrag = true; // no jump to the device in between
    m_manager->setCurrPlayTime(play);
    m_manager->m_playHandleDrag = false;
    m_area->rangeCtrl()->slider()->setValue(1);
    QCOMPARE(scene->zoomIndex(), 1);
    QCOMPARE(scene->zoomTargetSpan(), 14400ull);
    // The zoom is animated about the middle of the view and kept inside the ten recorded minutes.
    QTRY_VERIFY(scene->zoomAnimation()->state() == QTimeLine::NotRunning);
    QCOMPARE(m_manager->viewStart(), m_manager->recStart());
    QCOMPARE(m_manager->viewEnd(), m_manager->recEnd());
    // The recorded range is ten minutes: every span reads "MAX".
    QCOMPARE(m_area->rangeCtrl()->rangeText(), QStringLiteral("MAX"));
    scene->zoomStart(120);
    QCOMPARE(m_manager->rangeIndex(), 0u);
    QTRY_VERIFY(scene->zoomAnimation()->state() == QTimeLine::NotRunning);
    QCOMPARE(m_manager->viewStart(), m_manager->recStart());
    QCOMPARE(m_manager->viewEnd(), m_manager->recEnd());
    QTRY_COMPARE(m_area->rangeCtrl()->slider()->value(), 0);
    QVERIFY(m_manager->viewContain(play));
}

void tst_PBFuncBarDevice::rootButtonStaysWithACamera()
{
    ZUDPlayBackDeviceRootInfoWidget *row = m_area->rootRow();
    QTRY_COMPARE(row->label()->toolTip(), QStringLiteral("Lobby"));
    QSignalSpy visible(row, &ZUDPlayBackDeviceRootInfoWidget::camInfoVisbale);
    QTest::mouseClick(row->infoButton(), Qt::LeftButton);
    QVERIFY(!row->infoButton()->isSelected());
    QCOMPARE(visible.count(), 0);
    QVERIFY(m_area->recInfoView()->isHidden());
}

// The search button opens the modal pop-up only while the engine plays; Escape and Return leave it
// open, its close button ends it.
void tst_PBFuncBarDevice::searchPopupOpensOnlyWhilePlaying()
{
    ZUDPlayBackFuncWidget *bar = m_area->getPBFuncWidget();
    QVERIFY(!bar->eventSearchButton()->isHidden());
    // Stopped: nothing opens.
    m_manager->getPBManagePtr()->SetPBState(0);
    QVERIFY(m_manager->IsStop());
    QTest::mouseClick(bar->eventSearchButton(), Qt::LeftButton);
    QVERIFY(!QApplication::activeModalWidget());

    QVERIFY(m_manager->getPBManagePtr()->Forward(1));
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->IsStop(), 10000);
    QSize size;
    bool survivedKeys = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<EventSearchPopupDlg *>(QApplication::activeModalWidget()));
        auto *popup = qobject_cast<EventSearchPopupDlg *>(QApplication::activeModalWidget());
        size = popup->size();
        QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(popup, Qt::Key_Return);
        survivedKeys = popup->isVisible();
        popup->close();
    });
    QTest::mouseClick(bar->eventSearchButton(), Qt::LeftButton);
    QCOMPARE(size, QSize(686, 544));
    QVERIFY(survivedKeys);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(tst_PBFuncBarDevice)
#include "tst_pbfuncbardevice.moc"
