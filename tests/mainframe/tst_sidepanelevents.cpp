// The side panel's "Event" section: the compact live event list on the shared model, fed the way
// the device event worker feeds it, whose rows drop onto a display panel as their device.
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Config/GlobalConfig.h"
#include "Lists/EventListView.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackView/PlaybackPanel.h"
#include "Policy/UserInfo.h"
#include "Widgets/WidgetSkin.h"

#include <QDropEvent>
#include <QMimeData>
#include <QReadWriteLock>
#include <QTest>

#include <memory>

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;
using REZEZIVED2::PlaybackPanel;

// The tests share the container, the hub and the two cameras, but each makes its own MainPanel.
// The container's event model lives with that panel, so feed() can be called only while one
// exists.
class tst_SidePanelEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eventSectionShowsTheSharedModel();
    void eventRowDropsAsItsDevice();
    void eventRowDropsAsTheDeviceItShowedWhenDragged();
    void eventRowPlaysBackTheEventItShowedWhenDragged();

private:
    void feed(int type, const QDateTime &time, const TySpDeviceInfo &device = {});

    TestContainer m_container;
    TySpDeviceInfo m_camera;
    TySpDeviceInfo m_otherCamera;
};

void tst_SidePanelEvents::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    hub->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
    // The C locale keeps the expected texts, such as "AM 09:30:02", independent of the machine's
    // language settings.
    QLocale::setDefault(QLocale::c());

    // Both cameras are kept as members because the drops are compared with these very handles.
    // They must be registered with the hub, since an event names its device only by GUID.
    m_camera = TySpDeviceInfo(new DEVICE_INFO);
    m_camera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    m_camera->SetDeviceName(QStringLiteral("Gate camera"));
    m_camera->SetDeviceIndex(1);
    QVERIFY(hub->CreateDevice(m_camera, false, false));
    m_otherCamera = TySpDeviceInfo(new DEVICE_INFO);
    m_otherCamera->SetDeviceType(PX_DEVICE_ONVIF_CAMERA);
    m_otherCamera->SetDeviceName(QStringLiteral("Yard camera"));
    m_otherCamera->SetDeviceIndex(2);
    QVERIFY(hub->CreateDevice(m_otherCamera, false, false));
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->id = QStringLiteral("operator");
    user->all_devices = true;
    QVERIFY(hub->CreateUser(user, false));
    hub->Set_LoginUser(user->id, false);
    // Date preference 0 and time preference 0 (12-hour clock).
    hub->m_PreferenceData.date_format = SYSTEM_DATE_FORMAT(0);
    hub->m_PreferenceData.time_format = SYSTEM_TIME_FORMAT(0);
}

// Delivers one event to the shared model; without a device it comes from m_camera. A QVERIFY that
// fails in here leaves only this helper, and the calling test carries on to its next line.
void tst_SidePanelEvents::feed(int type, const QDateTime &time, const TySpDeviceInfo &device)
{
    NOTIFY_DEVICE_EVENT notice;
    notice.dtTime = time;
    notice.nType = type;
    notice.strGuid = (device ? device : m_camera)->GetGuid();
    // As the device event worker does: by name, directly, under the container's read lock.
    QReadLocker locker(&m_container.m_lock);
    QVERIFY(m_container.m_pEventListModel);
    // The call is matched by text at run time. Renaming the slot or changing its argument's type
    // name still compiles, but invokeMethod then returns false and this check fails.
    QVERIFY(QMetaObject::invokeMethod(m_container.m_pEventListModel, "slotNewDeviceEvent", Qt::DirectConnection,
                                      Q_ARG(_NOTIFY_DEVICE_EVENT, notice)));
}

void tst_SidePanelEvents::eventSectionShowsTheSharedModel()
{
    // Held by pointer so that the test can destroy the panel before it ends and look at the
    // container afterwards.
    auto panel = std::make_unique<MainPanel>(0, nullptr, &m_container, false);
    UI::QPxSidePanel *side = panel->getSidePanelWidget();
    UI::PxEventListView *list = side->getEventListPtr();
    QVERIFY(list);
    QCOMPARE(list->kind(), 1);
    QCOMPARE(side->getEventToolBoxItem()->contents(), static_cast<QWidget *>(list));
    // The container and the list must name one model object; otherwise events fed through the
    // container would never reach the rows on show.
    QCOMPARE(m_container.m_pEventListModel, static_cast<QAbstractItemModel *>(list->GetModel()));
    for (int hidden : {1, 3, 4})
        QVERIFY(list->isColumnHidden(hidden));

    const QDateTime start(QDate(2026, 7, 1), QTime(9, 30, 0), Qt::LocalTime);
    for (int i = 0; i < 3; ++i)
        feed(XDI_EVENT_MOTION, start.addSecs(i));
    QAbstractItemModel *model = list->model();
    // The rows may arrive some time after feed() returns, so the count is polled for up to 3 s.
    // The newest event is on top: of the seconds 00, 01 and 02, row 0 shows 02 and row 2 shows 00.
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, 3000);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Gate camera"));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Motion"));
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("2026/07/01 AM 09:30:02"));
    QCOMPARE(model->index(2, 5).data().toString(), QStringLiteral("2026/07/01 AM 09:30:00"));

    // A log-out empties the list.
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(false);
    // Checked straight after the signal, without polling: the list has to be empty when the emit
    // returns.
    QCOMPARE(model->rowCount(), 0);

    panel.reset();
    // The pointer must be cleared with the panel. A stale one would pass the null check in feed()
    // and be called after its model is gone.
    QVERIFY(!m_container.m_pEventListModel);
}

void tst_SidePanelEvents::eventRowDropsAsItsDevice()
{
    auto panel = std::make_unique<MainPanel>(0, nullptr, &m_container, false);
    UI::PxEventListView *list = panel->getSidePanelWidget()->getEventListPtr();
    feed(XDI_EVENT_MOTION, QDateTime::currentDateTime());
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 1, 3000);

    // The display holds a plain pointer to the main panel. Declared after it, it is destroyed
    // first.
    DispPanel display(QGlobalConfig::GetInstance(), nullptr, &m_container, panel.get(), 0);
    QModelIndexList row;
    for (int column = 0; column < 6; ++column)
        row << list->model()->index(0, column);
    // mimeData() hands its object to the caller, and the drop event only refers to it, so it has
    // to outlive the drop.
    std::unique_ptr<QMimeData> mime(list->model()->mimeData(row));
    QVERIFY(mime);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    QVERIFY(display.ReadDroppedDevices(&drop, list, groups, devices));
    // The drag carries six cells of one row, which must come out as one device and not as six.
    QCOMPARE(devices, QList<TySpDeviceInfo>({m_camera}));
    QVERIFY(groups.isEmpty());
}

// A batch that comes while a row is dragged moves every row's contents down the cells: the drop
// names the device the row showed when the drag began, not what its cell shows by then.
void tst_SidePanelEvents::eventRowDropsAsTheDeviceItShowedWhenDragged()
{
    auto panel = std::make_unique<MainPanel>(0, nullptr, &m_container, false);
    UI::PxEventListView *list = panel->getSidePanelWidget()->getEventListPtr();
    feed(XDI_EVENT_MOTION, QDateTime::currentDateTime(), m_camera);
    QAbstractItemModel *model = list->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 1, 3000);

    QModelIndexList row;
    for (int column = 0; column < 6; ++column)
        row << model->index(0, column);
    // Taken before the second event arrives: this is the moment the drag begins, and the data must
    // fix the device here.
    std::unique_ptr<QMimeData> mime(model->mimeData(row));
    QVERIFY(mime);

    feed(XDI_EVENT_MOTION, QDateTime::currentDateTime(), m_otherCamera);
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, 3000);
    // The new event takes row 0 and pushes the Gate camera to row 1. A drop that looked up row 0
    // now would give the Yard camera.
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Yard camera"));

    DispPanel display(QGlobalConfig::GetInstance(), nullptr, &m_container, panel.get(), 0);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    QVERIFY(display.ReadDroppedDevices(&drop, list, groups, devices));
    QCOMPARE(devices, QList<TySpDeviceInfo>({m_camera}));
}

// The same on a playback panel: the device and the event time the row showed when the drag
// began, played from 10 s before that time, whatever the cells show at the drop.
void tst_SidePanelEvents::eventRowPlaysBackTheEventItShowedWhenDragged()
{
    auto panel = std::make_unique<MainPanel>(0, nullptr, &m_container, false);
    UI::PxEventListView *list = panel->getSidePanelWidget()->getEventListPtr();
    // An hour back, so that the time of the dragged event cannot be mistaken for that of the
    // second one, which is fed with the current time.
    const QDateTime shown = QDateTime::currentDateTime().addSecs(-3600);
    feed(XDI_EVENT_MOTION, shown, m_camera);
    QAbstractItemModel *model = list->model();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() >= 1, 3000);
    // Counted from what is there, so the later check needs one more row and not a fixed total.
    const int rows = model->rowCount();
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Gate camera"));

    QModelIndexList row;
    for (int column = 0; column < 6; ++column)
        row << model->index(0, column);
    std::unique_ptr<QMimeData> mime(model->mimeData(row));
    QVERIFY(mime);

    feed(XDI_EVENT_MOTION, QDateTime::currentDateTime(), m_otherCamera);
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), rows + 1, 3000);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Yard camera"));

    PlaybackPanel playback(QGlobalConfig::GetInstance(), nullptr, &m_container, panel.get(), 0);
    QList<QList<TySpDeviceInfo>> connects;
    // Each emission adds one list, so the comparison below also proves that the drop asks for
    // devices exactly once.
    connect(&playback, &PlaybackPanel::signalNeedConnectDevices,
            [&connects](QList<TySpDeviceGroupInfo>, QList<TySpDeviceInfo> devices, int) { connects << devices; });
    playback.slotDropEvent(new QDropEvent(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier),
                           list, 0);
    QCOMPARE(connects, QList<QList<TySpDeviceInfo>>({{m_camera}}));
    // setTimeSpec keeps the clock reading and only relabels it as UTC; it does not convert. An
    // event at 14:00:00 local time is expected as 14:00:00 UTC, less 10 s: 13:59:50 UTC. The
    // milliseconds count in the comparison too, although the cells show whole seconds.
    QDateTime expected = shown;
    expected.setTimeSpec(Qt::UTC);
    QCOMPARE(playback.GetCtrlManager()->pendingTime(), expected.addSecs(-10));
}

QTEST_MAIN(tst_SidePanelEvents)
#include "tst_sidepanelevents.moc"
