// The live object in process against the test recorder tests/peers/rzt_recorder.py: channel
// status and its staleness rules on a test clock, pushed events and their 3-second rule, VCA
// texts, PTZ, tours and presets, logs, camera configuration, microphone audio, requests from two
// threads at once, and the Locrly look-up against tests/peers/zovero_service.py.
#include "DevicePeer.h"
#include "LighttpdPeer.h"
#include "RztEventCmdManager.h"
#include "RztLiveCmdManager.h"
#include "TestRequire.h"
#include "XDILive.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/IOService.h"
#include "Framework/XDIParams.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QMutex>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

namespace {

std::atomic<qint64> g_now {0};
qint64 testClock()
{
    return g_now;
}

// The event connection's times: what the receive side stamps (the login, the recorder's records)
// is 70 s old, what the test's own thread stamps (an ask for events) is now.
QThread *g_testThread = nullptr;
qint64 eventClock()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return QThread::currentThread() == g_testThread ? now : now - 70000;
}

struct Notice
{
    int type = 0;
    int eventType = 0;
    int value = 0;
    int subValue = 0;
    int channel = 0;
    uint64_t value1 = 0;
    uint64_t value2 = 0;
    int rules = 0;
    int rulePoints = 0;
    int width = 0;
    int objects = 0;
    int flames = 0;
};

struct Received
{
    QMutex lock;
    QList<Notice> notices;

    int count(int type, int eventType = -1, int channel = -1)
    {
        QMutexLocker locker(&lock);
        int n = 0;
        for (const Notice &notice : notices)
            n += notice.type == type && (eventType < 0 || notice.eventType == eventType)
                && (channel < 0 || notice.channel == channel);
        return n;
    }
    Notice last(int type, int eventType, int subValue = -2)
    {
        QMutexLocker locker(&lock);
        for (int i = notices.size() - 1; i >= 0; --i) {
            const Notice &n = notices.at(i);
            if (n.type == type && n.eventType == eventType && (subValue == -2 || n.subValue == subValue))
                return n;
        }
        return Notice();
    }
};

// Copies what it needs during the call: the records live only that long.
void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *received = static_cast<Received *>(context);
    Notice notice;
    notice.type = int(message->type);
    if (message->type == XDI_MSG_EVENT && message->param1) {
        const auto *event = reinterpret_cast<const _XDIEVENTDATA *>(message->param1);
        notice.eventType = int(event->eventType);
        notice.value = event->value;
        notice.subValue = event->value2;
        notice.channel = event->channel;
        notice.value1 = event->reserved1;
        notice.value2 = event->reserved2;
        if (event->eventType == 14 && event->reserved1) {
            const auto *info = reinterpret_cast<const _XDIVCAMETA *>(event->reserved1);
            notice.rules = int(info->list1.size());
            notice.rulePoints = info->list1.empty() ? 0 : int(info->list1.front().points.size());
            notice.width = info->value2;
            notice.objects = int(info->list2.size());
            notice.flames = int(info->list3.size());
        }
    }
    QMutexLocker locker(&received->lock);
    received->notices << notice;
}

auto isEvent(const char *name)
{
    return [name](const QJsonObject &r) { return r.value(QStringLiteral("event")).toString() == QLatin1String(name); };
}

auto control(int code)
{
    return [code](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("control")
            && r.value(QStringLiteral("code")).toInt() == code;
    };
}

QString connection(int port)
{
    CXDILiveConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = port;
    param.User = QStringLiteral("admin");
    param.Password = QStringLiteral("secret");
    return CXmlSerializer::ToXml(&param);
}

QString statusRequest()
{
    CXDIChannelStatusParam param;
    return CXmlSerializer::ToXml(&param);
}

// Status items by (channel, kind).
QMap<QPair<int, int>, QString> items(const QString &document)
{
    CXDIChannelStatusParam param;
    QMap<QPair<int, int>, QString> found;
    if (!CXmlSerializer::FromXml(document, &param))
        return found;
    for (const CXDIChannelStatus &item : param.StatusItems)
        found.insert({item.Channel, item.StatusType}, item.Value);
    return found;
}

QString hex(const QByteArray &text)
{
    return QString::fromLatin1(text.toHex());
}

} // namespace

class tst_RztLiveObject : public QObject
{
    Q_OBJECT

private:
    // A recorder, and a live object connected to it with both live connections and the event
    // connection logged in.
    struct Session
    {
        DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
        Received received;
        std::unique_ptr<CXDILive> live;
    };
    bool open(Session &session, const QStringList &options, const std::function<void(CXDILive &)> &before = {})
    {
        QString error;
        if (!session.recorder.start(options, &error)) {
            qWarning() << error;
            return false;
        }
        session.live = std::make_unique<CXDILive>();
        session.live->setClock(&testClock);
        if (before)
            before(*session.live);
        session.live->RegisterMessageHandler(&onMessage, &session.received);
        session.live->Connect(connection(session.recorder.port()));
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            // Ready once the version answer is read, not only asked for: the capabilities come
            // with it, and a loaded machine may take a while from the one to the other.
            if (session.live->IsConnected() && session.live->Session()->IsEventStreamConnected()
                && session.recorder.waitFor(control(72), 2, 100)
                && !session.live->Session()->GetLiveCmdManager()->FirmwareVersion().isEmpty())
                return true;
            QTest::qWait(20);
        }
        return false;
    }

private slots:
    void initTestCase() { QVERIFY(IOService::Start()); }
    void cleanupTestCase() { IOService::Stop(); }
    void init() { g_now = QDateTime::currentMSecsSinceEpoch(); }

    void extendedStatusAndItsRules();
    void shortStatusOfFortyCameras();
    void pushedEventsOnceAndAtMostEveryThreeSeconds();
    void firstMotionOfAnIdleRecorder();
    void aPollRightAfterEventsAreAskedFindsThemFresh();
    void vcaRulesObjectsAndLineEvent();
    void vcaOfAChannelOutsideTheRecordersIsDropped();
    void ptzToursAndPresetsOnTheWire();
    void logsAndCameraConfiguration();
    void logsWithoutTheCapability();
    void microphoneAudioAndTwoWay();
    void requestsFromTwoThreadsStayWhole();
    void locrlyLookUp();
    void firmwareVersionFromTheWebServer();
};

void tst_RztLiveObject::extendedStatusAndItsRules()
{
    Session s;
    QVERIFY(open(s, {QStringLiteral("--offline-channels"), QStringLiteral("5")}));
    // A stream asks the extended status only once its version answer is in; on a loaded machine
    // the second stream's came in after the connection was reported.
    const auto knowsExtendedStatus = [&s](const std::shared_ptr<CRztLiveCmdManager> &stream) {
        return stream && stream->Capabilities().camStatusEx != 0;
    };
    QTRY_VERIFY(knowsExtendedStatus(s.live->Session()->MainStream())
                && knowsExtendedStatus(s.live->Session()->SecondStream()));
    QString document;
    // The first query asks the recorder on both streams' connections, then answers what it holds:
    // nothing yet, or the first connection's answer when it came in while the query asked on the
    // second (seen on two cores).
    const QDateTime before = s.live->Session()->StatusUpdateTime();
    s.live->ChannelStatus(statusRequest(), &document);
    QVERIFY(s.recorder.waitFor(control(102), 2));
    // Within 10 s: nothing, and no request.
    g_now += 5000;
    QCOMPARE(s.live->ChannelStatus(statusRequest(), &document), 0);
    QTRY_VERIFY(s.live->Session()->StatusUpdateTime() > before);
    QCOMPARE(s.recorder.select(control(102)).size(), 2);
    g_now += 5000;
    QVERIFY(s.live->ChannelStatus(statusRequest(), &document) > 0);
    const auto found = items(document);
    QCOMPARE(found.value({2, 0x40000}), QStringLiteral("1"));
    QCOMPARE(found.value({0, 1}), QStringLiteral("1"));
    QCOMPARE(found.value({0, 0x800000}), QStringLiteral("H264"));
    QCOMPARE(found.value({0, 0x8000000}), QStringLiteral("2.1.0"));
    // No camera at "0.0.0.0": value 3, "Unknown", and no camera-text item.
    QCOMPARE(found.value({5, 1}), QStringLiteral("3"));
    QCOMPARE(found.value({5, 0x800000}), QStringLiteral("Unknown"));
    QCOMPARE(found.value({5, 0x1000000}), QStringLiteral("Unknown"));
    QVERIFY(!found.contains({5, 0x4000000}));

    // 61 s without a status answer while connected: the session ends and says so.
    g_now += 61000;
    QCOMPARE(s.live->ChannelStatus(statusRequest(), &document), 0);
    QTRY_COMPARE(s.received.count(XDI_MSG_DISCONNECTED), 1);
    QVERIFY(!s.live->IsConnected());
}

void tst_RztLiveObject::shortStatusOfFortyCameras()
{
    Session s;
    QVERIFY(open(s,
                 {QStringLiteral("--info"), QStringLiteral("VER=3.0"), QStringLiteral("--cameras"),
                  QStringLiteral("32"), QStringLiteral("--status-count"), QStringLiteral("40")}));
    QString document;
    // As above: the first query may already hold the answer to its own ask.
    const QDateTime before = s.live->Session()->StatusUpdateTime();
    s.live->ChannelStatus(statusRequest(), &document);
    QVERIFY(s.recorder.waitFor(control(61), 2));
    QTRY_VERIFY(s.live->Session()->StatusUpdateTime() > before);
    g_now += 10000;
    QVERIFY(s.live->ChannelStatus(statusRequest(), &document) > 0);
    const auto found = items(document);
    // All forty records read: the last channel's items are there.
    QCOMPARE(found.value({39, 1}), QStringLiteral("1"));
    QCOMPARE(found.value({39, 0x4000000}), QStringLiteral("CAM40"));
    QVERIFY(!found.contains({39, 0x40000}));
}

void tst_RztLiveObject::pushedEventsOnceAndAtMostEveryThreeSeconds()
{
    Session s;
    QVERIFY(open(s, {}));
    s.live->SetEventChannel(0xFFFF);
    QVERIFY(s.recorder.waitFor(control(35)));
    // The first record after the request is the starting state: not reported; the next one is.
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 4 0 0")));
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 4 0 4")));
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 3, 2), 1);
    QCOMPARE(s.received.count(XDI_MSG_EVENT, 2, 2), 1);
    QCOMPARE(s.received.count(XDI_MSG_EVENT), 2);
    const Notice motion = s.received.last(XDI_MSG_EVENT, 2);
    QCOMPARE(motion.value, 2000);
    QCOMPARE(motion.subValue, -1);
    // Motion again within 3 s adds none (the alarm input after it shows the record came).
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 0 0 0")));
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 4 1 0")));
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 6, 0), 1);
    QCOMPARE(s.received.count(XDI_MSG_EVENT, 2, 2), 1);
    // Four seconds on, it is reported again.
    g_now += 4000;
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 0 0 0")));
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 4 0 0")));
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 2, 2), 2);
    // A disk error: channel 0, time 0.
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 0 0 0 1")));
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 11, 0), 1);
}

// An idle recorder answers the event request with its state, all zero: a brief motion after it,
// over before the state is pushed again, is news, not the state the recorder started from.
void tst_RztLiveObject::firstMotionOfAnIdleRecorder()
{
    Session s;
    QVERIFY(open(s, {QStringLiteral("--event-period"), QStringLiteral("0")}));
    s.live->SetEventChannel(0xF);
    QVERIFY(s.recorder.waitFor([](const QJsonObject &r) {
        return control(35)(r) && r.value(QStringLiteral("params")).toArray().at(0) == 0xF;
    }));
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 1 0 0")));
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 0 0 0")));
    // Alarm input on channel 1 after it shows both records came.
    QVERIFY(s.recorder.command(QStringLiteral("EVENT 0 2 0")));
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 6, 1), 1);
    QCOMPARE(s.received.count(XDI_MSG_EVENT, 2, 0), 1);
    QCOMPARE(s.received.count(XDI_MSG_EVENT), 2);
}

// A recorder that pushes nothing, asked for no events for over a minute, is asked for some, and
// the status poll comes the moment the new mask is published (from the program's other thread it
// may come at any moment). The event connection owes records only from the ask on: the poll finds
// it fresh and the session stays. It read the new mask with the time of the login and ended it.
void tst_RztLiveObject::aPollRightAfterEventsAreAskedFindsThemFresh()
{
    Session s;
    g_testThread = QThread::currentThread();
    int polls = 0;
    QString document;
    const auto poll = [&] {
        ++polls;
        s.live->ChannelStatus(statusRequest(), &document);
    };
    QVERIFY(open(s, {QStringLiteral("--event-period"), QStringLiteral("0")}, [&](CXDILive &live) {
        live.Session()->EventManager()->setClock(&eventClock);
        live.Session()->EventManager()->setMaskPublishedHook(poll);
    }));
    CRztEventCmdManager &events = *s.live->Session()->EventManager();
    QVERIFY(events.EventUpdateTime().secsTo(QDateTime::fromMSecsSinceEpoch(g_now)) > 60);
    const auto statusAsk = [](const QJsonObject &r) { return control(102)(r) || control(61)(r); };
    // Silent, and asked for nothing: it stays, and the poll asks both streams for the status.
    poll();
    QVERIFY(s.live->Session()->IsEventStreamConnected());
    QVERIFY(s.recorder.waitFor(statusAsk, 2));
    const int asks = s.recorder.select(statusAsk).size();
    g_now += 10000;
    s.live->SetEventChannel(0xF);
    QCOMPARE(polls, 2);
    QVERIFY2(s.live->Session()->IsEventStreamConnected() && s.live->IsConnected(),
             "the poll between the new mask and its time ended the session");
    QCOMPARE(s.received.count(XDI_MSG_DISCONNECTED), 0);
    // The poll went past both checks: it asked for the status again.
    QVERIFY(s.recorder.waitFor(statusAsk, asks + 1));
}

void tst_RztLiveObject::vcaRulesObjectsAndLineEvent()
{
    Session s;
    QVERIFY(open(s, {}));
    // The keys are read in any case; only "vca_rule" that picks the block is matched as it stands.
    const QByteArray rules = "vca_rule=1\r\nINPUT_SIZE=640x480\r\nrule_total_count=2\r\nrule_type_1=1\r\n"
                             "rule_name_1=Gate\r\nrule_point_size_1=2\r\nrule_point_1_1=10,20\r\n"
                             "rule_point_2_1=300,200\r\nrule_type_2=2\r\nrule_point_size_2=2\r\n"
                             "rule_point_1_2=1,1\r\nrule_point_2_2=broken\r\nvca_object=1\r\nobject_total_count=2\r\n"
                             "object_id_1=7\r\nobject_point_size_1=1\r\nobject_point_1_1=5,5\r\nobject_classify_1=6\r\n"
                             "object_id_2=8\r\nobject_classify_2=1\r\nobject_event_type_2=1\r\n\r\n";
    // One block in two packets.
    QVERIFY(s.recorder.command(QStringLiteral("VCA 2 ") + hex(rules.left(50))));
    QVERIFY(s.recorder.command(QStringLiteral("VCA 2 ") + hex(rules.mid(50))));
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 14, 2), 2);
    const Notice ruleNotice = s.received.last(XDI_MSG_EVENT, 14, 0);
    QCOMPARE(ruleNotice.rules, 1); // the rule with a broken point is dropped
    QCOMPARE(ruleNotice.rulePoints, 2);
    QCOMPARE(ruleNotice.width, 640);
    const Notice objects = s.received.last(XDI_MSG_EVENT, 14, 1);
    QCOMPARE(objects.flames, 1);
    QCOMPARE(objects.objects, 1);

    const QByteArray line = "vca=1\r\nevent_time=1\r\nevent_total_count=1\r\nevent_rule_type_1=1\r\n"
                            "event_rule_index_1=1\r\nevent_line_counter_1=3,0\r\n\r\n";
    QVERIFY(s.recorder.command(QStringLiteral("VCA 2 ") + hex(line)));
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 16, 2), 1);
    const Notice crossing = s.received.last(XDI_MSG_EVENT, 16);
    QCOMPARE(crossing.value, 3000);
    QCOMPARE(crossing.subValue, 1);
    QCOMPARE(crossing.value1, 1ull);
    QCOMPARE(crossing.value2, 3ull << 16);
}

// VA text of a channel the recorder's channel masks have no bit for is dropped, before any of
// it is kept: its state was kept for good per channel number the recorder sent.
void tst_RztLiveObject::vcaOfAChannelOutsideTheRecordersIsDropped()
{
    Session s;
    QVERIFY(open(s, {}));
    const QByteArray rules = "vca_rule=1\r\nINPUT_SIZE=640x480\r\nrule_total_count=1\r\nrule_type_1=1\r\n"
                             "rule_name_1=Gate\r\nrule_point_size_1=2\r\nrule_point_1_1=10,20\r\n"
                             "rule_point_2_1=300,200\r\n\r\n";
    for (const char *channel : {"32", "40", "65536", "4294967295", "31"})
        QVERIFY(s.recorder.command(QStringLiteral("VCA %1 ").arg(QLatin1String(channel)) + hex(rules)));
    // One event connection: once channel 31's notice is in, the others' were read before it.
    QTRY_COMPARE(s.received.count(XDI_MSG_EVENT, 14, 31), 1);
    QCOMPARE(s.received.count(XDI_MSG_EVENT, 14), 1);
}

void tst_RztLiveObject::ptzToursAndPresetsOnTheWire()
{
    Session s;
    QVERIFY(open(s, {}));
    const auto ptz = [&](int command, int number, int speed) {
        return s.recorder.waitFor([=](const QJsonObject &r) {
            return isEvent("ptz")(r) && r.value(QStringLiteral("command")).toInt() == command
                && r.value(QStringLiteral("channel")).toInt() == 2
                && r.value(QStringLiteral("number")).toInt() == number
                && r.value(QStringLiteral("speed")).toInt() == speed;
        });
    };
    _XDIPTZPANTILT pan;
    pan.channel = 2;
    pan.direction = 8;
    pan.panSpeed = 5;
    pan.tiltSpeed = 7;
    QCOMPARE(s.live->DoPTZAction(&pan), 1);
    QVERIFY(ptz(5, 0, 5));
    pan.direction = 1;
    QCOMPARE(s.live->DoPTZAction(&pan), 1);
    QVERIFY(ptz(15, 0, 0));
    // Focus 5 without the autofocus capability: nothing sent, false.
    _XDIPTZPANTILT focus;
    focus.channel = 2;
    focus.focus = 5;
    QCOMPARE(s.live->DoPTZAction(&focus), 0);
    QCOMPARE(focus.result, 0);
    for (const auto &tour : {std::pair<int, int> {1, 151}, {2, 154}, {3, 153}}) {
        _XDIPTZTOUR record;
        record.channel = 2;
        record.tourType = tour.first;
        record.tour = 4;
        QCOMPARE(s.live->DoPTZAction(&record), 1);
        QVERIFY(ptz(tour.second, 5, 0));
    }
    _XDIPTZPRESET preset;
    preset.channel = 2;
    preset.preset = 6;
    QCOMPARE(s.live->DoPTZAction(&preset), 1);
    QVERIFY(ptz(50, 7, 0));
    QCOMPARE(s.live->SetPTZAction(&preset), 1);
    QVERIFY(ptz(48, 7, 0));
    // The focus request left nothing on the wire: every PTZ packet is one of those above.
    QCOMPARE(s.recorder.select(isEvent("ptz")).size(), 7);
}

void tst_RztLiveObject::logsAndCameraConfiguration()
{
    Session s;
    QVERIFY(open(s, {}));
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0));
    const QDateTime to(QDate(2026, 3, 3), QTime(0, 0));
    QCOMPARE(s.live->GetEventLogCount(1, 2, from, to, 10), 25);
    QVERIFY(s.recorder.waitFor(control(75)));
    const QJsonArray params = s.recorder.select(control(75)).first().value(QStringLiteral("params")).toArray();
    QCOMPARE(params.at(0).toInt(), 2); // b
    QCOMPARE(params.at(2).toInt(), 10); // count
    QCOMPARE(params.at(5).toInt(), 1); // a
    QString text = QStringLiteral("before|");
    QCOMPARE(s.live->GetEventLog(1, 2, 0, from, to, 10, text), 1);
    QCOMPARE(s.recorder.select(control(75)).size(), 1); // the count's page served it
    const QStringList lines = text.mid(7).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.first(), QStringLiteral("1 [2026-03-02 10:00:00] Event 1"));
    QCOMPARE(lines.last(), QStringLiteral("10 [2026-03-02 10:00:09] Event 10"));
    // The next page is asked for.
    text.clear();
    QCOMPARE(s.live->GetEventLog(1, 2, 10, from, to, 10, text), 1);
    QVERIFY(s.recorder.waitFor(control(75), 2));
    QVERIFY(text.startsWith(QStringLiteral("11 [2026-03-02 10:00:10] Event 11")));

    bool fisheye = false;
    QString lens;
    bool extra = true;
    QVERIFY(s.live->GetCameraConfig(2, fisheye, lens, extra));
    QVERIFY(fisheye);
    QCOMPARE(lens, QStringLiteral("LENS-A"));
}

void tst_RztLiveObject::logsWithoutTheCapability()
{
    Session s;
    QVERIFY(open(s, {QStringLiteral("--info"), QStringLiteral("VER=1.0")}));
    QString text = QStringLiteral("kept");
    QCOMPARE(s.live->GetEventLogCount(0, 0, QDateTime::currentDateTime(), QDateTime::currentDateTime(), 10), -1);
    QCOMPARE(s.live->GetEventLog(0, 0, 0, QDateTime::currentDateTime(), QDateTime::currentDateTime(), 10, text), 0);
    QCOMPARE(text, QStringLiteral("kept"));
    bool fisheye = false;
    QString lens;
    bool extra = false;
    QVERIFY(!s.live->GetCameraConfig(2, fisheye, lens, extra));
    QVERIFY(!s.live->RequestVCAMeta(2, 1));
    QVERIFY(s.recorder.select(control(75)).isEmpty());
}

void tst_RztLiveObject::microphoneAudioAndTwoWay()
{
    Session s;
    QVERIFY(open(s, {}));
    QVERIFY(s.live->EnableAudioTwoWay(1));
    QVERIFY(s.live->EnableAudioTwoWay(1));
    QByteArray audio(400, '\x11');
    QVERIFY(s.live->SetMicData(audio.data(), audio.size()));
    QVERIFY(s.recorder.waitFor(isEvent("mic"), 3));
    for (const QJsonObject &mic : s.recorder.select(isEvent("mic"))) {
        QCOMPARE(mic.value(QStringLiteral("size")).toInt(), 240);
        QCOMPARE(mic.value(QStringLiteral("prefix")).toString(), QStringLiteral("00015000"));
    }
    QCOMPARE(s.recorder.select(control(49)).size(), 1);
}

void tst_RztLiveObject::requestsFromTwoThreadsStayWhole()
{
    Session s;
    QVERIFY(open(s, {}));
    constexpr int kEach = 200;
    std::thread ptz([&] {
        for (int i = 0; i < kEach; ++i) {
            _XDIPTZPANTILT pan;
            pan.channel = 2;
            pan.direction = 4;
            pan.panSpeed = 3;
            s.live->DoPTZAction(&pan);
        }
    });
    std::thread mic([&] {
        QByteArray audio(300, '\x22');
        for (int i = 0; i < kEach; ++i)
            s.live->SetMicData(audio.data(), audio.size());
    });
    ptz.join();
    mic.join();
    QVERIFY(s.recorder.waitFor(isEvent("ptz"), kEach, 30000));
    QVERIFY(s.recorder.waitFor(isEvent("mic"), 2 * kEach, 30000));
    QVERIFY(s.recorder.select(isEvent("garbage")).isEmpty());
    for (const QJsonObject &r : s.recorder.select(isEvent("ptz")))
        QCOMPARE(r.value(QStringLiteral("command")).toInt(), 4);
}

void tst_RztLiveObject::locrlyLookUp()
{
    DevicePeer service(QStringLiteral("zovero_service.py"));
    QString error;
    QVERIFY2(service.start({QStringLiteral("--answer-address"), QStringLiteral("127.0.0.2")}, &error),
             qPrintable(error));
    CXDILive live;
    live.Session()->LocrlyClient()->m_servicePort = service.port();
    live.SetSupportLocrly(1, QStringLiteral("127.0.0.1"), QStringLiteral("dvr-0001"), QStringLiteral("pass"));
    QVERIFY(live.IsSupportLocrly());
    QString address;
    live.GetLocrlyAddress(address);
    QCOMPARE(address, QStringLiteral("127.0.0.2"));
    QVERIFY(service.waitFor(isEvent("request")));
    const QList<QJsonObject> requests = service.select(isEvent("request"));
    QCOMPARE(requests.size(), 1);
    // The id, the password and a zero byte, as the service unscrambles them.
    QCOMPARE(requests.first().value(QStringLiteral("payload")).toString(),
             hex(QByteArray("dvr-0001pass\0\0\0\0\0", 17)));
    // The same values again: no look-up.
    live.SetSupportLocrly(1, QStringLiteral("127.0.0.1"), QStringLiteral("dvr-0001"), QStringLiteral("pass"));
    QCOMPARE(service.select(isEvent("request")).size(), 1);

    // A refused look-up: "Not registered dvr", no address.
    QVERIFY(service.command(QStringLiteral("ANSWER error 5")));
    live.SetSupportLocrly(1, QStringLiteral("127.0.0.1"), QStringLiteral("dvr-0002"), QStringLiteral("pass"));
    QVERIFY(service.waitFor(isEvent("request"), 2));
    live.GetLocrlyAddress(address);
    QCOMPARE(address, QString());
    QCOMPARE(live.Session()->LocrlyClient()->LastError(), QStringLiteral("Not registered dvr"));
    QCOMPARE(live.Session()->LocrlyClient()->IsSuccessLogin(), 0);
}

void tst_RztLiveObject::firmwareVersionFromTheWebServer()
{
    QTemporaryDir folder;
    LighttpdPeer web;
    QString error;
    if (!web.start(QStringLiteral("lighttpd.sh"), folder.path(), 2, &error))
        RURIDURE_SKIP_OR_FAIL(error);
    QFile config(folder.filePath(QStringLiteral("docroot/config.txt")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("auth_api=2\nfirmware=4.5.6\nname=RZT-NVR\n");
    config.close();
    // Nothing listens on the recorder port: the live login fails, the web port is still read.
    const int closedPort = freePort();
    const auto manager = std::make_shared<CRztLiveCmdManager>(QStringLiteral("stream1"));
    manager->Connect(QStringLiteral("127.0.0.1"), closedPort, web.port(), "admin", "secret", 2, 0, 100);
    manager->readFwVersion();
    QCOMPARE(manager->FirmwareVersion(), QStringLiteral("4.5.6"));

    // A web port that takes the connection and says nothing: "" after the 3-second wait.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    manager->Disconnect(0);
    manager->Connect(QStringLiteral("127.0.0.1"), closedPort, silent.serverPort(), "admin", "secret", 2, 0, 100);
    QElapsedTimer waited;
    waited.start();
    manager->readFwVersion();
    QCOMPARE(manager->FirmwareVersion(), QString());
    QVERIFY(waited.elapsed() >= 2900 && waited.elapsed() < 10000);
    manager->Disconnect(0);
}

QTEST_MAIN(tst_RztLiveObject)
#include "tst_rztliveobject.moc"
