// The shared live event model: the cells of an event, the batches of its thread (one block at the
// top, newest first, at least a period apart), the trimming of old rows, numbered clears, the
// rights filter, and the container link that must never point at a dead model.
#include "EventListSupport.h"
#include "Policy/EventOutType.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/WidgetSkin.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QPersistentModelIndex>
#include <QReadWriteLock>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>

using UI::PxEventTableItemModel;

// The hub, its users, devices and policies are process-wide and filled once in initTestCase, while
// each test builds its own model. Tests about rows hand over whole batches with FeedBatch and
// check the result right after the call. Tests about timing, pausing and clearing go through
// slotNewDeviceEvent and the model's own batching thread, so they have to wait.
class tst_EventTableItemModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void eventCellTexts_data();
    void eventCellTexts();
    void rowCellsAndRoles();
    void policiesGiveEventOutAndTargets();
    void eventOutRegistry();
    void trimmingCountsEveryEventOfABatch();
    void largeBatchRemovesNothing();
    void rowsOnlyForDevicesTheUserMayUse();
    void producerThreadBatchesOncePerPeriod();
    void clearDropsABatchAlreadyOnItsWay();
    void stalledWindowGetsOneBatchAtATime();
    void pauseDropsTheRestOfABatch();
    void destroyingTheModelIsQuickAndLeavesTheContainer();
    void containerGoingFirstIsHeard();
    void feedingAndClearingFromTwoThreads();

private:
    // Builds a batch oldest first, one motion event per second from the given time. A null device
    // stands for m_camera, so motions(3, t) gives gate events at t, t+1 and t+2.
    QList<NOTIFY_DEVICE_EVENT> motions(int count, const QDateTime &from, const TySpDeviceInfo &device = {}) const;

    TySpDeviceInfo m_camera; // a camera, index 1
    TySpDeviceInfo m_recorder; // a recorder, index 2
    TySpDeviceInfo m_channel; // a channel of the recorder
    TySpDeviceInfo m_orphan; // a channel whose recorder is not configured
    TySpDeviceInfo m_hidden; // a camera the limited user may not use
    TySpDeviceInfo m_spot; // target of a policy
    // GUIDs of the two policies made in initTestCase; an event names its policies by these
    // strings.
    QString m_popupPolicy;
    QString m_soundPolicy;
};

// Runs once before all tests. The skin is loaded and made current before any model is built, and
// the devices exist before the users and policies that refer to them.
void tst_EventTableItemModel::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    hub->SetSkinLibrary(skin);
    // A fixed default locale keeps locale-dependent texts the same on every machine.
    QLocale::setDefault(QLocale::c());

    m_camera = AddHubDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("gate"), 1);
    m_recorder = AddHubDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("store"), 2);
    // The last argument ties a channel to its recorder's index: 2 is m_recorder, while 99 belongs
    // to no device added here, which makes m_orphan a channel without a recorder.
    m_channel = AddHubDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("aisle"), 3, 2);
    m_orphan = AddHubDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("lost"), 4, 99);
    m_hidden = AddHubDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("office"), 5);
    m_spot = AddHubDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("yard"), 6);
    QVERIFY(m_camera && m_recorder && m_channel && m_orphan && m_hidden && m_spot);

    QVERIFY(AddHubUser(QStringLiteral("operator"), _PX_USER_INFO::kAllRights, true));
    // The list holds the devices this user may use. m_hidden is left out on purpose, as the rights
    // test expects no row for it.
    QVERIFY(AddHubUser(QStringLiteral("limited"), 1, false, {m_camera, m_recorder, m_channel, m_spot}));

    // Returns the new policy's GUID, or an empty string when the hub refuses the record; the check
    // after the two calls relies on that.
    auto policy = [hub](eEventOutType out, const QList<TySpDeviceInfo> &targets) {
        TySpEventPolicy record(new tagEventPolicyStruct);
        record->eventout_type = out;
        record->eventout_devices = targets;
        return hub->CreateEventPolicy(record, false) ? record->guid : QString();
    };
    m_popupPolicy = policy(EVENTOUT_POPUP, {m_spot});
    // The null second target must be passed over when the target cell is built:
    // policiesGiveEventOutAndTargets expects "yard, gate" with no empty part.
    m_soundPolicy = policy(EVENTOUT_SOUND, {m_camera, TySpDeviceInfo()});
    QVERIFY(!m_popupPolicy.isEmpty() && !m_soundPolicy.isEmpty());
}

// Runs before every test. The rights test ends with nobody logged in, and without a user no event
// makes a row, so the full user has to be put back each time.
void tst_EventTableItemModel::init()
{
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("operator"), false);
}

QList<NOTIFY_DEVICE_EVENT> tst_EventTableItemModel::motions(int count, const QDateTime &from,
                                                            const TySpDeviceInfo &device) const
{
    QList<NOTIFY_DEVICE_EVENT> events;
    // List order is arrival order, so the last element is the newest event and ends up on row 0.
    for (int i = 0; i < count; ++i)
        events << Notice(device ? device : m_camera, XDI_EVENT_MOTION, from.addSecs(i));
    return events;
}

// A number of -1 means the event carries none, and icon 0 means the kind has none. The kinds
// without a name give "Unknown" and icon 0, including the negative one, so an unexpected value
// must not break the lookup.
void tst_EventTableItemModel::eventCellTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const int camera = PX_DEVICE_DOROZE_CAMERA;
    QTest::newRow("motion") << 2 << camera << -1 << "Motion" << 41;
    QTest::newRow("video loss") << 3 << camera << -1 << "Video Loss" << 45;
    QTest::newRow("kind 4") << 4 << camera << -1 << "Unknown" << 0;
    QTest::newRow("network loss") << 5 << camera << -1 << "Networkloss" << 42;
    // The number shows only where it tells something: an alarm with number 2 reads "Alarm 2" on a
    // camera, but an alarm on a recorder or its channel stays plain "Alarm". Trigger shows its
    // number, while line, field and intrusion leave it out.
    QTest::newRow("alarm of a recorder") << 6 << int(PX_DEVICE_DOROZE_NVR) << 1 << "Alarm" << 39;
    QTest::newRow("alarm of a recorder channel") << 6 << int(PX_DEVICE_DOROZE_NVR_CAM) << 3 << "Alarm" << 39;
    QTest::newRow("alarm of a camera") << 6 << camera << 2 << "Alarm 2" << 39;
    QTest::newRow("trigger") << 7 << camera << 1 << "Trigger 1" << 44;
    QTest::newRow("queued only") << 8 << camera << -1 << "Unknown" << 0;
    QTest::newRow("audio") << 9 << camera << -1 << "Audio" << 40;
    QTest::newRow("kind 10") << 10 << camera << -1 << "Unknown" << 0;
    QTest::newRow("hdd") << 11 << camera << -1 << "HDD Error" << 46;
    QTest::newRow("kind 14") << 14 << camera << -1 << "Unknown" << 0;
    QTest::newRow("va motion") << 15 << camera << -1 << "VA Motion" << 41;
    QTest::newRow("line") << 16 << camera << 1 << "Line Detect" << 41;
    QTest::newRow("field") << 17 << camera << 1 << "Field Detect" << 41;
    QTest::newRow("absent") << 18 << camera << -1 << "Absent" << 41;
    QTest::newRow("loitering") << 19 << camera << -1 << "Loitering" << 41;
    QTest::newRow("tamper") << 20 << camera << -1 << "Tamper" << 43;
    QTest::newRow("human") << 21 << camera << -1 << "Human Detect" << 41;
    QTest::newRow("intrusion") << 22 << camera << 2 << "Intrusion" << 41;
    QTest::newRow("flame") << 23 << camera << -1 << "Flame Detect" << 47;
    QTest::newRow("kind 24") << 24 << camera << -1 << "Unknown" << 0;
    QTest::newRow("negative") << -1 << camera << -1 << "Unknown" << 0;
}

void tst_EventTableItemModel::eventCellTexts()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(int, icon);
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_TYPE(kind));
    // Starts at a value no row expects, so a result of 0 proves that EventText wrote the icon id
    // itself.
    int iconId = -1;
    QCOMPARE(PxEventTableItemModel::EventText(type, device, number, &iconId), text);
    QCOMPARE(iconId, icon);

    // The row carries the skin's icon exactly when the kind has one.
    PxEventTableItemModel model(nullptr);
    // Even an unknown kind makes a row; only its icon is missing.
    QVERIFY(model.addItem(m_camera, XDI_EVENT_TYPE(type), QDateTime::currentDateTime(), {}, number));
    const QVariant decoration = model.index(0, PxEventTableItemModel::ColEvent).data(Qt::DecorationRole);
    QCOMPARE(decoration.isValid() && !decoration.value<QIcon>().isNull(), icon != 0);
}

// Checks one row cell by cell, using a recorder's channel because its name cell differs from its
// tooltip: the cell adds the recorder's name in brackets, the tooltip has the channel's name
// alone.
void tst_EventTableItemModel::rowCellsAndRoles()
{
    PxEventTableItemModel model(nullptr);
    // 15:06:07 is an afternoon time, so the AP format has to turn hour 15 into "PM 03". The record
    // role still returns the full date and time, independent of the format.
    const QDateTime when(QDate(2026, 3, 4), QTime(15, 6, 7), Qt::LocalTime);
    model.SetDateTimeFormat(QStringLiteral("yyyy/MM/dd AP hh:mm:ss"));
    QVERIFY(model.addItem(m_channel, XDI_EVENT_MOTION, when, {}, -1));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 6);
    auto cell = [&model](int column) { return model.index(0, column); };
    QCOMPARE(cell(0).data().toString(), QStringLiteral("aisle (store)"));
    QCOMPARE(cell(0).data(Qt::ToolTipRole).toString(), QStringLiteral("aisle"));
    // The GUID, not a pointer: the drop readers look the device up by it.
    QCOMPARE(cell(0).data(PxEventTableItemModel::RecordRole), QVariant(m_channel->GetGuid()));
    QCOMPARE(cell(1).data().toString(), m_channel->GetAddress());
    QCOMPARE(cell(2).data().toString(), QStringLiteral("Motion"));
    QCOMPARE(cell(3).data(Qt::ToolTipRole).toString(), QStringLiteral("event out"));
    QCOMPARE(cell(4).data(Qt::ToolTipRole).toString(), QStringLiteral("target"));
    QCOMPARE(cell(5).data().toString(), QStringLiteral("2026/03/04 PM 03:06:07"));
    QCOMPARE(cell(5).data(PxEventTableItemModel::RecordRole).toDateTime(), when);
    QCOMPARE(cell(5).data(PxEventTableItemModel::RightInsetRole).toInt(), 16);
    // Every column can start a drag, not just the name, and no cell can be edited.
    for (int column = 0; column < 6; ++column) {
        const Qt::ItemFlags flags = model.flags(cell(column));
        QVERIFY(flags & Qt::ItemIsDragEnabled);
        QVERIFY(!(flags & Qt::ItemIsEditable));
        QCOMPARE(cell(column).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    // Null records and a channel whose recorder is gone make no row.
    QVERIFY(!model.addItem(TySpDeviceInfo(), XDI_EVENT_MOTION, when, {}, -1));
    QVERIFY(!model.addItem(m_orphan, XDI_EVENT_MOTION, when, {}, -1));
    QCOMPARE(model.rowCount(), 1);
}

// The cells join the texts of all policies named by the event, in the event's order. "{gone}"
// names no policy and must be skipped without leaving an empty part or a stray comma.
void tst_EventTableItemModel::policiesGiveEventOutAndTargets()
{
    PxEventTableItemModel model(nullptr);
    const QDateTime when = QDateTime::currentDateTime();
    FeedBatch(model,
              {Notice(m_camera, XDI_EVENT_MOTION, when, -1, {m_popupPolicy, QStringLiteral("{gone}"), m_soundPolicy}),
               Notice(m_camera, XDI_EVENT_MOTION, when)});
    QCOMPARE(model.rowCount(), 2);
    // Row 1 is the older event, the one with the policies.
    QCOMPARE(model.index(1, PxEventTableItemModel::ColEventOut).data().toString(), QStringLiteral("Popup, Sound"));
    QCOMPARE(model.index(1, PxEventTableItemModel::ColTarget).data().toString(), QStringLiteral("yard, gate"));
    QCOMPARE(model.index(0, PxEventTableItemModel::ColEventOut).data().toString(), QString());
    QCOMPARE(model.index(0, PxEventTableItemModel::ColTarget).data().toString(), QString());
}

// The list position is the enum value, so the order of these texts matters: 0 is "PTZ" and 6 is
// "NotificationPopUp". Values just outside the range, 7 and -1, must give an empty text.
void tst_EventTableItemModel::eventOutRegistry()
{
    const QStringList texts = {QStringLiteral("PTZ"),
                               QStringLiteral("Popup"),
                               QStringLiteral("Event Spot"),
                               QStringLiteral("Trigger"),
                               QStringLiteral("Sound"),
                               QStringLiteral("Emergency Record"),
                               QStringLiteral("NotificationPopUp")};
    for (int value = 0; value < texts.size(); ++value)
        QCOMPARE(EnumString<eEventOutType>::From(eEventOutType(value)), texts.at(value));
    QCOMPARE(EnumString<eEventOutType>::From(eEventOutType(7)), QString());
    QCOMPARE(EnumString<eEventOutType>::From(eEventOutType(-1)), QString());
}

// Above the limit, a batch removes as many of the oldest rows as it has events, whether or not
// those events made rows. The count before the batch decides: 499 rows are not yet above the limit
// and grow by 3 to 502, while 502 rows take 2 more and stay at 502.
void tst_EventTableItemModel::trimmingCountsEveryEventOfABatch()
{
    PxEventTableItemModel model(nullptr);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::LocalTime);
    FeedBatch(model, motions(499, start));
    QCOMPARE(model.rowCount(), 499);
    // Newest on row 0.
    QCOMPARE(model.index(0, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(498));
    QCOMPARE(model.index(498, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start);

    FeedBatch(model, motions(3, start.addSecs(1000)));
    QCOMPARE(model.rowCount(), 502);
    // A selection follows its row down a trimming batch; one on a trimmed row ends.
    const QPersistentModelIndex newest(model.index(0, 2));
    const QPersistentModelIndex oldest(model.index(501, 5));
    FeedBatch(model, motions(2, start.addSecs(2000)));
    QCOMPARE(model.rowCount(), 502);
    // Two new rows on top push the former row 0 to row 2, still holding the event of second 1002,
    // the last of the batch before.
    QCOMPARE(newest.row(), 2);
    QCOMPARE(newest.column(), 2);
    QCOMPARE(model.index(2, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(1002));
    QVERIFY(!oldest.isValid());
    // The two oldest went.
    QCOMPARE(model.index(501, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(2));
    QCOMPARE(model.index(0, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(2001));

    // An unknown device and a channel without its recorder make no row, but count.
    FeedBatch(model,
              {Notice(TySpDeviceInfo(), XDI_EVENT_MOTION, start), Notice(m_orphan, XDI_EVENT_MOTION, start),
               Notice(m_camera, XDI_EVENT_MOTION, start.addSecs(3000))});
    // Three events came but only the camera's made a row: 502 + 1 - 3 = 500.
    QCOMPARE(model.rowCount(), 500);
    QCOMPARE(model.index(0, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(3000));
    // A batch of no rows only trims.
    FeedBatch(model, {Notice(m_orphan, XDI_EVENT_MOTION, start)});
    // One event, no row: 500 - 1 = 499, and the top row stays what it was.
    QCOMPARE(model.rowCount(), 499);
    QCOMPARE(model.index(0, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(3000));
}

// A batch larger than the rows already there trims nothing. 500 rows are above the limit, but 600
// events are more than 500, so the list grows to 1100 instead of losing rows.
void tst_EventTableItemModel::largeBatchRemovesNothing()
{
    PxEventTableItemModel model(nullptr);
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::LocalTime);
    FeedBatch(model, motions(500, start));
    FeedBatch(model, motions(600, start.addSecs(1000)));
    QCOMPARE(model.rowCount(), 1100);
    QCOMPARE(model.index(0, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(1599));
}

void tst_EventTableItemModel::rowsOnlyForDevicesTheUserMayUse()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    PxEventTableItemModel model(nullptr);
    const QDateTime when = QDateTime::currentDateTime();
    // All three events have the same time, so the order of the rows comes from their place in the
    // batch alone.
    const QList<NOTIFY_DEVICE_EVENT> batch
        = {Notice(m_camera, XDI_EVENT_MOTION, when), Notice(m_hidden, XDI_EVENT_MOTION, when),
           Notice(m_channel, XDI_EVENT_MOTION, when)};
    hub->Set_LoginUser(QStringLiteral("limited"), false);
    FeedBatch(model, batch);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, 0).data(Qt::ToolTipRole).toString();
    // Newest first: the channel came last and stands on top, and the event of "office" is missing
    // between the two.
    QCOMPARE(shown, QStringList({QStringLiteral("aisle"), QStringLiteral("gate")}));

    hub->Set_LoginUser(QString(), false);
    // Rows made for the earlier user stay until removed, so they are cleared first; otherwise the
    // count of 0 would not speak for the new batch.
    model.RemoveAllRows();
    FeedBatch(model, batch);
    QCOMPARE(model.rowCount(), 0);
}

// Runs the whole path: a producer thread queues events, the batching thread hands them out in
// batches, and the GUI thread turns those into rows whenever the event loop runs.
void tst_EventTableItemModel::producerThreadBatchesOncePerPeriod()
{
    TestContainer container;
    auto *model = new PxEventTableItemModel(nullptr);
    {
        // ShareIn writes the container's model pointer, which the producer reads under the read
        // lock, so the caller takes the write lock around it.
        QWriteLocker locker(&container.m_lock);
        model->ShareIn(&container);
    }
    QCOMPARE(container.m_pEventListModel, static_cast<QAbstractItemModel *>(model));

    // Written on the batching thread, read here: under batchLock.
    QMutex batchLock;
    QList<qint64> batchTimes;
    QList<int> batchSizes;
    QElapsedTimer clock;
    clock.start();
    // The direct connection runs this on the emitting thread at the moment of the hand-out, so the
    // times measured do not include any wait in the GUI thread's event queue.
    connect(
        model, &PxEventTableItemModel::signalAddItems, model,
        [&](const QList<NOTIFY_DEVICE_EVENT> &events, quint64) {
            QMutexLocker locker(&batchLock);
            batchTimes << clock.elapsed();
            batchSizes << events.size();
        },
        Qt::DirectConnection);
    auto handedOut = [&] {
        QMutexLocker locker(&batchLock);
        return std::accumulate(batchSizes.begin(), batchSizes.end(), 0);
    };

    const QDateTime start(QDate(2026, 2, 1), QTime(8, 0), Qt::LocalTime);
    std::atomic<bool> invoked {true};
    // As the device event worker does: by name, directly, under the container's read lock.
    std::thread producer([&] {
        // 600 events with a 4 ms sleep after each take at least 2.4 s. invokeMethod finds the slot
        // by the written type name, so renaming the slot or its parameter type still compiles but
        // makes the call fail, which the invoked flag records.
        for (int i = 0; i < 600; ++i) {
            {
                QReadLocker locker(&container.m_lock);
                if (QAbstractItemModel *target = container.m_pEventListModel)
                    if (!QMetaObject::invokeMethod(
                            target, "slotNewDeviceEvent", Qt::DirectConnection,
                            Q_ARG(_NOTIFY_DEVICE_EVENT, Notice(m_camera, XDI_EVENT_MOTION, start.addSecs(i)))))
                        invoked = false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(4000));
        }
    });
    // This wait also runs the event loop, which is needed for more than time: the next batch only
    // comes once the GUI thread has taken the last.
    QTRY_COMPARE_WITH_TIMEOUT(handedOut(), 600, 10000);
    producer.join();
    QVERIFY(invoked);
    QTRY_VERIFY(model->rowCount() > 0);
    // The last batch may be handed out but not yet added; this gives its rows time to arrive
    // before they are counted.
    QTest::qWait(100);
    QMutexLocker locker(&batchLock);
    QVERIFY2(batchSizes.size() >= 2, "the producer ran over more than one period");
    // The 20 ms are slack for timer and scheduling jitter. The first batch has to wait about a
    // period as well, counted from the start of the clock.
    for (int i = 1; i < batchTimes.size(); ++i)
        QVERIFY2(batchTimes.at(i) - batchTimes.at(i - 1) >= PxEventTableItemModel::kBatchPeriodMs - 20,
                 qPrintable(QStringLiteral("batch %1 came %2 ms after the one before")
                                .arg(i)
                                .arg(batchTimes.at(i) - batchTimes.at(i - 1))));
    QVERIFY(batchTimes.first() >= PxEventTableItemModel::kBatchPeriodMs - 20);
    // The rows the trimming rule gives for these batches.
    int expected = 0;
    // Above the limit a batch that fits within the existing rows adds as many as it removes, so
    // the count stands still; otherwise all its rows are added. Batches of 250, 250 and 100 would
    // leave 500 rows.
    for (int size : qAsConst(batchSizes))
        if (!(expected > PxEventTableItemModel::kTrimAbove && size <= expected))
            expected += size;
    QCOMPARE(model->rowCount(), expected);
    QCOMPARE(model->index(0, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(599));
    // The destructor must take back both the model pointer and the link, so that a reader of the
    // container finds null and not a dead model.
    delete model;
    QCOMPARE(container.m_pEventListModel, static_cast<QAbstractItemModel *>(nullptr));
    QCOMPARE(container.m_pEventListLink, static_cast<IVxContainerModelLink *>(nullptr));
}

void tst_EventTableItemModel::clearDropsABatchAlreadyOnItsWay()
{
    // The fault: a batch handed out just before a log-out's clear arrived after it, so the
    // previous user's events showed for the next one.
    PxEventTableItemModel model(nullptr);
    for (const NOTIFY_DEVICE_EVENT &notice : motions(5, QDateTime::currentDateTime()))
        model.slotNewDeviceEvent(notice);
    std::atomic<int> handedOut {0};
    connect(
        &model, &PxEventTableItemModel::signalAddItems, &model, [&] { ++handedOut; }, Qt::DirectConnection);
    // Without the event loop the batch stays posted, not added.
    QElapsedTimer waited;
    waited.start();
    // Polls with a plain sleep because any wait that runs the event loop would deliver the batch
    // and spoil the situation.
    while (handedOut == 0 && waited.elapsed() < 3000)
        QThread::msleep(20);
    QCOMPARE(handedOut.load(), 1);
    QCOMPARE(model.rowCount(), 0);

    // The clear goes in steps: pause, wait until the pause is in effect, clear, then resume. The
    // wait may run the event loop, so the posted batch can arrive while paused or, at the latest,
    // in processEvents after resuming. Neither way may it leave a row.
    model.SetPause(true);
    QTRY_VERIFY_WITH_TIMEOUT(model.IsPause(), 2000);
    model.ClearList();
    model.RemoveAllRows();
    model.SetPause(false);
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(model.rowCount(), 0);

    // Events after the clear show.
    model.slotNewDeviceEvent(Notice(m_camera, XDI_EVENT_MOTION, QDateTime::currentDateTime()));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, 3000);
}

// The fault: a batch was posted every period whether or not the GUI thread had taken the last, so
// a window that stopped taking them piled up batches in its event queue past the queue's cap.
void tst_EventTableItemModel::stalledWindowGetsOneBatchAtATime()
{
    PxEventTableItemModel model(nullptr);
    std::atomic<int> handedOut {0};
    connect(
        &model, &PxEventTableItemModel::signalAddItems, &model, [&] { ++handedOut; }, Qt::DirectConnection);
    const QDateTime start(QDate(2026, 3, 1), QTime(8, 0), Qt::LocalTime);
    int fed = 0;
    // Feeds an event about every 20 ms until the time is up or the condition holds, without
    // running an event loop. fed counts all events and also sets their time, so after 200 events
    // the newest is at start + 199 s.
    const auto feedFor = [&](qint64 ms, const std::function<bool()> &until) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms && !until()) {
            model.slotNewDeviceEvent(Notice(m_camera, XDI_EVENT_MOTION, start.addSecs(fed++)));
            QThread::msleep(20);
        }
    };
    // The GUI thread takes nothing meanwhile (no event loop runs here).
    feedFor(10000, [&] { return handedOut > 0; });
    QCOMPARE(handedOut.load(), 1);
    // Three more periods pass with new events waiting, yet no second batch may be handed out while
    // the first one is not taken.
    feedFor(3 * PxEventTableItemModel::kBatchPeriodMs, [] { return false; });
    QCOMPARE(handedOut.load(), 1);
    // Taking the batch lets the next one come, with every event that waited.
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), fed, 10000);
    // Exactly two: everything that gathered during the stall comes in one batch, not in one per
    // missed period.
    QCOMPARE(handedOut.load(), 2);
    QCOMPARE(model.index(0, 5).data(PxEventTableItemModel::RecordRole).toDateTime(), start.addSecs(fed - 1));
}

// Events that arrive during a pause are dropped, not kept for later: after resuming, only the
// second four show, so the count is 4 and not 8.
void tst_EventTableItemModel::pauseDropsTheRestOfABatch()
{
    PxEventTableItemModel model(nullptr);
    model.SetPause(true);
    FeedBatch(model, motions(4, QDateTime::currentDateTime()));
    QCOMPARE(model.rowCount(), 0);
    model.SetPause(false);
    FeedBatch(model, motions(4, QDateTime::currentDateTime()));
    QCOMPARE(model.rowCount(), 4);
}

// Destroying the model has to end its batching thread without a long wait for the GUI thread, and
// must clear the container's pointer.
void tst_EventTableItemModel::destroyingTheModelIsQuickAndLeavesTheContainer()
{
    TestContainer container;
    auto *model = new PxEventTableItemModel(nullptr);
    {
        QWriteLocker locker(&container.m_lock);
        model->ShareIn(&container);
    }
    QTest::qWait(300); // the thread is in the middle of its sleep
    QElapsedTimer timer;
    timer.start();
    delete model;
    QVERIFY2(timer.elapsed() < 1100, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!container.m_pEventListModel);
}

void tst_EventTableItemModel::containerGoingFirstIsHeard()
{
    // The main window is the container, and its bases die before its child widgets.
    auto container = std::make_unique<TestContainer>();
    auto *model = new PxEventTableItemModel(nullptr);
    {
        QWriteLocker locker(&container->m_lock);
        model->ShareIn(container.get());
    }
    // The reverse of the test before: the container ends first, so the model must have forgotten
    // it by the time its own destructor runs.
    container.reset();
    delete model; // must not reach the dead container's lock (ASan reports it if it does)
}

// Feeding, clearing and adding rows run on three threads at once, to bring out races and deadlocks
// between them.
void tst_EventTableItemModel::feedingAndClearingFromTwoThreads()
{
    TestContainer container;
    auto *model = new PxEventTableItemModel(nullptr);
    {
        QWriteLocker locker(&container.m_lock);
        model->ShareIn(&container);
    }
    std::atomic<bool> done {false};
    const QDateTime start = QDateTime::currentDateTime();
    std::thread feeder([&] {
        // The read lock is taken afresh for each event, and the pointer is checked under it, as a
        // real producer must. The done flag ends the loop early if not all events are fed by then.
        for (int i = 0; i < 40000 && !done; ++i) {
            QReadLocker locker(&container.m_lock);
            if (container.m_pEventListModel)
                model->slotNewDeviceEvent(Notice(m_camera, XDI_EVENT_MOTION, start.addMSecs(i)));
            if (i % 64 == 0)
                std::this_thread::yield();
        }
    });
    std::thread clearer([&] {
        // The clearer calls nothing that changes rows; RemoveAllRows is left to the GUI thread,
        // which owns the model's rows. With 40 ms per round, the 30 clears spread over at least
        // 1.2 s of feeding.
        for (int i = 0; i < 30; ++i) {
            model->SetPause(true);
            while (!model->IsPause())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            model->ClearList();
            model->SetPause(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 2500)
        QTest::qWait(20); // the GUI thread adds the batches meanwhile
    // No event loop runs during this join, so the clearer must be able to finish without the GUI
    // thread's help.
    clearer.join();
    done = true;
    feeder.join();

    // A last clear with nothing fed afterwards leaves the list empty for good.
    model->SetPause(true);
    QTRY_VERIFY_WITH_TIMEOUT(model->IsPause(), 2000);
    model->ClearList();
    model->RemoveAllRows();
    model->SetPause(false);
    // Long enough for a late batch to show up, were one still on its way after the clear.
    QTest::qWait(1300);
    QCOMPARE(model->rowCount(), 0);
    delete model;
    QVERIFY(!container.m_pEventListModel);
}

QTEST_MAIN(tst_EventTableItemModel)
#include "tst_eventtableitemmodel.moc"
