// The side panel's live event list with the real main window, on a camera made of GStreamer's RTSP
// server and the tests' own ONVIF device, connected through the session registry and the camera
// plug-in: motion events become rows newest first with the camera's name, "Motion" and its icon,
// the TIME text of the preferences; a "Popup" policy shows in EVENTOUT; a log-out empties the list
// and nothing of that session comes later; "Live" opens the quick view with the camera's pictures;
// under Xvfb, a row dragged with xdotool onto a live tile plays the camera there.
#include "RtspPeer.h"
#include "TestRequire.h"
#include "WaitFor.h"
#include "XDrag.h"

#include "../onvif/OnvifTestDevice.h"

#include "Config/GlobalConfig.h"
#include "Events/DeviceEventManager.h"
#include "Lists/EventListView.h"
#include "Live/QuickViewDlg.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "Session/AppServices.h"
#include "Session/MMTimer.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Shell/AppCommon.h"
#include "Shell/EventPostProcessor.h"
#include "Shell/Ruridure.h"
#include "Widgets/PxToolBox.h"
#include "vistaro/Vistaro.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("secret");
constexpr int kOnvifCameraModel = 9;
constexpr int kVerdictMs = 40000;
// The camera plug-in reports one motion per three seconds of arrival and drops the ones between;
// a motion of the test comes later than that after the last one arrived, however slow the pulls.
constexpr qint64 kMotionSpacingMs = 3000 + 500;

// Whether the first tile shows a picture: an empty tile is one background colour in its frame.
bool ShowsPicture(REZEZIVED2::DispPanel *panel)
{
    QRect rect;
    if (!panel || !panel->m_pDisplay->GetRect(0, rect))
        return false;
    const QImage image = panel->m_pDisplay->GetSurface()->grab().toImage();
    const QRect inner = rect.adjusted(3, 3, -3, -3) & image.rect();
    QSet<QRgb> colours;
    for (int y = inner.top(); y <= inner.bottom(); y += 4)
        for (int x = inner.left(); x <= inner.right(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size() > 8;
}

} // namespace

class tst_EventListLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void motionsBecomeRowsNewestFirst();
    void popupPolicyShowsInEventOut();
    void logoutEmptiesTheListForGood();
    void liveOpensTheQuickView();
    void rowDraggedOntoATilePlaysTheCamera();

private:
    void motion();
    UI::PxEventListView *list() const;

    QTemporaryDir m_root;
    RtspPeer m_rtsp;
    COnvifTestDevice m_onvif;
    QString m_peerError;
    QElapsedTimer m_sinceEvent; // since the last device event reached the hub; invalid before the first
    TySpDeviceInfo m_camera;
    CXDIManage *m_session = nullptr;
};

#define REQUIRE_PEERS() \
    do { \
        if (!m_peerError.isEmpty()) \
            RURIDURE_SKIP_OR_FAIL(m_peerError); \
    } while (0)

UI::PxEventListView *tst_EventListLive::list() const
{
    REZEZIVED2::MainPanel *panel = Ruridure::GetInstance()->GetMainPanel(0);
    return panel && panel->getSidePanelWidget() ? panel->getSidePanelWidget()->getEventListPtr() : nullptr;
}

void tst_EventListLive::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    QLocale::setDefault(QLocale::c());
    qRegisterMetaType<PXDEVICE_EVENT_INFO_T>("PXDEVICE_EVENT_INFO_T");
    QString error;
    if (!m_rtsp.start({}, &error)) {
        m_peerError = error;
        return;
    }
    m_onvif.setCredentials(kUser, kPassword);
    QVERIFY(m_onvif.start());

    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QVERIFY(hub->init());
    hub->m_PreferenceData.date_format = SYSTEM_DATE_FORMAT(0);
    hub->m_PreferenceData.time_format = SYSTEM_TIME_FORMAT(0);
    GetXDIManager()->SetGlobalConfig(hub);
    hub->SetXDIManager(GetXDIManager()->GetHubInterface());
    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    hub->SetSkinLibrary(skin);
    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    hub->SetVxContainer(window);
    window->InstallEventListOpener(true);
    QVERIFY(window->AddMainPanel(nullptr));
    QVERIFY(list());
    QCOMPARE(window->m_pEventListModel, static_cast<QAbstractItemModel *>(list()->GetModel()));
    window->connectDeviceEvents();
    connect(hub, &QGlobalConfig::SignalDeviceEvent, this, [this] { m_sinceEvent.start(); });
    CAppServices::GetInstance()->GetMMTimer()->Start();

    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    camera->SetXDIModelID(kOnvifCameraModel);
    camera->SetDeviceName(QStringLiteral("lobby"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(unsigned(m_onvif.port()));
    camera->SetStreamPort(unsigned(m_rtsp.port()));
    camera->SetEnableSSL(false);
    camera->SetProtocolType(2);
    camera->eventInfos[0].SetEnable(true); // motion
    camera->SetLoginID(kUser);
    camera->SetLoginPassword(kPassword);
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/h264inband").arg(m_rtsp.port());
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://127.0.0.1:%1/jpeg").arg(m_rtsp.port());
    camera->streamProfiles.insert(0, high);
    camera->streamProfiles.insert(1, low);
    camera->SetHighStream(0);
    camera->SetLowStream(1);
    QVERIFY(hub->CreateDevice(camera, true, true));
    m_camera = camera;
    QDeviceEventManager::GetInstance()->AddDeviceStatus(camera);
    m_session = GetXDIManager()->Get(int(camera->GetManagerID()));
    QVERIFY2(m_session, "the hub made no session for the camera");

    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(m_session->Connect(camera->GetAddress(), m_rtsp.port(), m_onvif.port(), kUser, kPassword,
                               LIVE_PROTOCOL_DEFAULT, false));
    // Events come with an open stream.
    QVERIFY(m_session->ConnectRelayStream(camera->GetGuid(), 7, nullptr, nullptr));
    QVERIFY2(WaitFor([this] { return m_session->IsConnected(); }, kVerdictMs), "the camera did not connect");
}

void tst_EventListLive::cleanupTestCase()
{
    if (Ruridure::HasInstance()) {
        Ruridure::GetInstance()->disconnectDeviceEvents();
        Ruridure::GetInstance()->InstallEventListOpener(false);
    }
    QDeviceEventManager::DestroyInstance();
    GetXDIManager()->DeleteAll();
    QGlobalConfig::GetInstance()->SetXDIManager(nullptr);
    CAppServices::ReleaseInstance();
    m_onvif.stop();
    m_rtsp.stop();
}

// Every motion must arrive: the callers wait for it once and never send it again.
void tst_EventListLive::motion()
{
    // The camera reports changes of state: the alarm ends first, on an earlier pull and at an
    // earlier time, so that the next alarm is a change again.
    COnvifTestDevice::Event idle = COnvifTestDevice::MotionEvent();
    idle.data = {{QStringLiteral("State"), QStringLiteral("false")}};
    idle.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    m_onvif.queueEvent(idle);
    // A pull that began after the idle state was queued carried it.
    const int before = m_onvif.count(QStringLiteral("PullMessages"));
    QVERIFY2(WaitFor([&] { return m_onvif.count(QStringLiteral("PullMessages")) > before; }, 20000),
             "the camera was not pulled");
    if (m_sinceEvent.isValid())
        QTest::qWait(int(qMax<qint64>(0, kMotionSpacingMs - m_sinceEvent.elapsed())));
    COnvifTestDevice::Event alarm = COnvifTestDevice::MotionEvent();
    alarm.utcTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    m_onvif.queueEvent(alarm);
}

void tst_EventListLive::motionsBecomeRowsNewestFirst()
{
    REQUIRE_PEERS();
    QAbstractItemModel *rows = list()->model();
    const int before = rows->rowCount();
    for (int i = 0; i < 3; ++i) {
        const int expected = before + i + 1;
        motion();
        QVERIFY2(WaitFor([rows, expected] { return rows->rowCount() >= expected; }, 20000),
                 qPrintable(QStringLiteral("%1 rows, not %2").arg(rows->rowCount()).arg(expected)));
    }
    QCOMPARE(rows->rowCount(), before + 3);
    QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("lobby"));
    QCOMPARE(rows->index(0, 2).data().toString(), QStringLiteral("Motion"));
    QVERIFY(!rows->index(0, 2).data(Qt::DecorationRole).value<QIcon>().isNull());
    const QDateTime newest = rows->index(0, 5).data(UI::PxEventTableItemModel::RecordRole).toDateTime();
    const QDateTime oldest = rows->index(2, 5).data(UI::PxEventTableItemModel::RecordRole).toDateTime();
    QVERIFY(newest >= oldest);
    QCOMPARE(rows->index(0, 5).data().toString(), QLocale().toString(newest, QStringLiteral("yyyy/MM/dd AP hh:mm:ss")));
    for (int hidden : {1, 3, 4})
        QVERIFY(list()->isColumnHidden(hidden));
}

void tst_EventListLive::popupPolicyShowsInEventOut()
{
    REQUIRE_PEERS();
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = EVENTIN_MOTION;
    policy->eventout_type = EVENTOUT_POPUP;
    policy->eventout_values = {{"MONITOR", "0"}, {"DWELL_TIME", "3"}};
    policy->eventin_devices << m_camera;
    policy->eventout_devices << m_camera;
    QVERIFY(QGlobalConfig::GetInstance()->CreateEventPolicy(policy, false));
    QAbstractItemModel *rows = list()->model();
    auto popupRow = [rows] { return rows->index(0, 3).data().toString() == QLatin1String("Popup"); };
    motion();
    WaitFor(popupRow, 20000);
    QGlobalConfig::GetInstance()->DeleteEventPolicy(policy->guid, false);
    QVERIFY2(popupRow(), qPrintable(rows->index(0, 3).data().toString()));
    QCOMPARE(rows->index(0, 4).data().toString(), QStringLiteral("lobby"));
    if (QuickViewDlg *view = Ruridure::GetInstance()->GetQuickView())
        view->close();
}

void tst_EventListLive::logoutEmptiesTheListForGood()
{
    REQUIRE_PEERS();
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QAbstractItemModel *rows = list()->model();
    QVERIFY(rows->rowCount() > 0);
    // An event of the session about to end, queued in the model (published right after it is
    // handed over) when the user logs out.
    QSignalSpy published(hub, &QGlobalConfig::SignalDeviceEvent);
    motion();
    QVERIFY(WaitFor([&published] { return !published.isEmpty(); }, 20000));
    emit hub->ChangeLogginStatus(false);
    QCOMPARE(rows->rowCount(), 0);
    hub->Set_LoginUser(QString(), false);
    QTest::qWait(2500);
    QCOMPARE(rows->rowCount(), 0);
    hub->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    emit hub->ChangeLogginStatus(true);
    QTest::qWait(1500);
    QCOMPARE(rows->rowCount(), 0);
}

void tst_EventListLive::liveOpensTheQuickView()
{
    REQUIRE_PEERS();
    QAbstractItemModel *rows = list()->model();
    motion();
    QVERIFY(WaitFor([rows] { return rows->rowCount() > 0; }, 20000));
    // The quick view plays back too: both actions are offered to the administrator.
    const QStringList entries = list()->menuEntries();
    QVERIFY2(entries.contains(QStringLiteral("Live")) && entries.contains(QStringLiteral("Playback")),
             qPrintable(entries.join(QLatin1Char('|'))));
    list()->selectionModel()->select(rows->index(0, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list()->slotActLiveConnect();
    QuickViewDlg *opened = nullptr;
    QVERIFY(WaitFor(
        [&opened] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *view = qobject_cast<QuickViewDlg *>(widget))
                    if (view->isVisible() && view != Ruridure::GetInstance()->GetQuickView())
                        opened = view;
            return opened != nullptr;
        },
        5000));
    QCOMPARE(opened->getDeviceInfo(), m_camera);
    QVERIFY2(WaitFor([opened] { return ShowsPicture(opened->GetDisplayPanel()); }, 30000),
             "no picture in the quick view");
    QPointer<QuickViewDlg> guard(opened);
    opened->close();
    QTRY_VERIFY(!guard);
    // The events come with an open stream.
    QVERIFY(m_session->ConnectRelayStream(m_camera->GetGuid(), 7, nullptr, nullptr));
}

void tst_EventListLive::rowDraggedOntoATilePlaysTheCamera()
{
    REQUIRE_PEERS();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("a drag with the mouse needs an X server");
    RURIDURE_REQUIRE_TOOLS("xdotool");
    Ruridure *window = Ruridure::GetInstance();
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, 0, -100));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The test made the main panel without the window's frame around it: it fills the window.
    REZEZIVED2::MainPanel *main = window->GetMainPanel(0);
    main->setGeometry(window->rect());
    main->show();
    REZEZIVED2::DispPanel *display = nullptr;
    main->forEachDisplay([&display](REZEZIVED2::DispPanel *panel) {
        if (!display && panel->isVisible())
            display = panel;
    });
    QVERIFY2(display, "the main window shows no live panel");
    QRect tile;
    // The tiles are laid out once the shown panel has its size.
    WaitFor([&] { return display->m_pDisplay->GetRect(0, tile) && tile.width() > 100; }, 10000);
    QVERIFY2(tile.width() > 100, "the live panel laid out no tile");
    QVERIFY(display->GetDeviceID(0).isEmpty());

    QAbstractItemModel *rows = list()->model();
    if (rows->rowCount() == 0) {
        motion();
        WaitFor([rows] { return rows->rowCount() > 0; }, 20000);
    }
    QVERIFY2(rows->rowCount() > 0, "no event row to drag");
    UI::PxEventListView *view = list();
    // The side panel's sections are folded at start: the "Event" one opened.
    main->getSidePanelWidget()->getEventToolBoxItem()->setContentsVisible(true);
    QVERIFY(WaitFor([view] { return view->isVisible() && view->height() > 40; }, 5000));
    QTest::qWait(300);
    const QPoint from = view->viewport()->mapToGlobal(view->visualRect(rows->index(0, 0)).center());
    const QPoint to = display->m_pDisplay->GetSurface()->mapToGlobal(tile.center());
    QVERIFY2(XDrag::drag(from, to), "xdotool failed");
    QVERIFY2(WaitFor([display, this] { return display->GetDeviceID(0) == m_camera->GetGuid(); }, 10000),
             "the drop put no camera on the tile");
    QVERIFY2(WaitFor([display] { return ShowsPicture(display); }, 30000), "the tile shows no picture");
}

QTEST_MAIN(tst_EventListLive)
#include "tst_eventlistlive.moc"
