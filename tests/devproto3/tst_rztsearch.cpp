// The search connection against the test recorder tests/peers/rzt_recorder.py (a recording of
// 2026-03-02 10:00-11:00 on its wall clock, 9 h ahead of UTC): login and the information
// answer, the second-user check, record information, playback frames, stops and thumbnails,
// and a lost connection that comes back; the information text and time forms as bytes.
#include "DevicePeer.h"
#include "RztClips.h"
#include "RztSearchCmdManager.h"
#include "RztSearchUIThread.h"

#include "Framework/IOService.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

using namespace rzt;

namespace {

// The search object as the connection sees it: what it was told, copied during each call.
struct Context : ISearchContext
{
    QMutex lock;
    QList<QPair<int, uint64_t>> notices;
    std::atomic<bool> sync {false};
    std::atomic<bool> stopped {false};
    std::atomic<int> forgotten {0};
    bool dstValid = false;
    int64_t dstStart = 0;
    int64_t dstEnd = 0;

    void NotifySearchMessage(_XDINOTIFYMSG &message) override
    {
        QMutexLocker locker(&lock);
        // The byte count of 73 lives only during the call.
        notices << qMakePair(int(message.type),
                             message.type == 73 ? *reinterpret_cast<const uint64_t *>(message.param1) : message.param1);
    }
    void SetSyncPlayback(bool on) override { sync = on; }
    void SetDstWindow(bool valid, int64_t start, int64_t end) override
    {
        QMutexLocker locker(&lock);
        dstValid = valid;
        dstStart = start;
        dstEnd = end;
    }
    bool MarkStopped() override { return !stopped.exchange(true); }
    void ForgetCalendarRequest() override { ++forgotten; }
    bool SubStreamChosen() const override { return false; }

    int count(int type)
    {
        QMutexLocker locker(&lock);
        int n = 0;
        for (const auto &notice : notices)
            n += notice.first == type;
        return n;
    }
    uint64_t lastParam(int type)
    {
        QMutexLocker locker(&lock);
        for (int i = notices.size() - 1; i >= 0; --i) {
            if (notices.at(i).first == type)
                return notices.at(i).second;
        }
        return ~0ull;
    }
};

struct Frame
{
    uint32_t type = 0;
    uint32_t channel = 0;
    uint32_t seconds = 0; // video: UTC at 60; audio: at 20 after the offset
    qint64 wall = 0;
};

// What reached the two callbacks.
struct Delivered
{
    QMutex lock;
    QList<Frame> frames;
    QList<uint32_t> codes;
    QList<QByteArray> payloads; // the first bytes of each record-status answer
    QList<CRztSearchCmdManager::RangeRequest> tables;

    int frameCount(uint32_t type)
    {
        QMutexLocker locker(&lock);
        int n = 0;
        for (const Frame &frame : frames)
            n += frame.type == type;
        return n;
    }
    int codeCount(uint32_t code)
    {
        QMutexLocker locker(&lock);
        return codes.count(code);
    }
};

void onStream(unsigned long long record, unsigned long long context)
{
    const auto *frame = reinterpret_cast<const RECEIVE_BUF *>(record);
    auto *delivered = reinterpret_cast<Delivered *>(context);
    Frame copy;
    copy.type = frame->type();
    const bool video = copy.type == kVideo || copy.type == kThumbnail;
    copy.channel = ReadU32(frame->header + (video ? 32 : 16));
    copy.seconds = ReadU32(frame->header + (video ? 60 : 20));
    copy.wall = video ? VideoWallClockSeconds(frame->header) : 0;
    QMutexLocker locker(&delivered->lock);
    delivered->frames << copy;
}

void onRecStatus(unsigned long long data, unsigned long long code, void *context)
{
    auto *delivered = static_cast<Delivered *>(context);
    QMutexLocker locker(&delivered->lock);
    delivered->codes << uint32_t(code);
    if (code >= kV9OneMinute && code <= kV9OneDay) {
        const auto *entry = reinterpret_cast<const CRztSearchCmdManager::RangeRequest *>(data);
        delivered->tables << *entry;
        // Channel 0's first minutes of a one-minute table.
        delivered->payloads << QByteArray(reinterpret_cast<const char *>(entry->answer), 4 + 4 * 1440);
    } else {
        delivered->payloads << QByteArray(reinterpret_cast<const char *>(data), 128);
    }
}

auto control(int code)
{
    return [code](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("control")
            && r.value(QStringLiteral("code")).toInt() == code;
    };
}

QByteArray raw(const QJsonObject &record)
{
    // Padded so a missing record fails its comparisons instead of reading past the bytes.
    return QByteArray::fromHex(record.value(QStringLiteral("raw")).toString().toLatin1()).leftJustified(76, '\0');
}

// The request bytes of the `index`th request of `code` the recorder logged, once it did.
QByteArray request(DevicePeer &recorder, int code, int index = 0)
{
    recorder.waitFor(control(code), index + 1);
    return raw(recorder.select(control(code)).value(index));
}

_DATETIME_PARAM at(int hour, int minute, int second = 0)
{
    _DATETIME_PARAM time;
    time.year = 2026;
    time.month = 3;
    time.day = 2;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return time;
}

int32_t i32(const QByteArray &bytes, int offset)
{
    return int32_t(ReadU32(bytes, offset));
}

} // namespace

class tst_RztSearch : public QObject
{
    Q_OBJECT

private:
    struct Session
    {
        DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
        Context context;
        Delivered delivered;
        std::shared_ptr<CRztSearchCmdManager> manager = std::make_shared<CRztSearchCmdManager>();
        ~Session() { manager->Disconnect(false); }
    };
    bool open(Session &s, const QStringList &options, int notice = 1)
    {
        QString error;
        if (!s.recorder.start(QStringList {QStringLiteral("--channel-clips"), m_clips.join(QLatin1Char(','))} + options,
                              &error)) {
            qWarning() << error;
            return false;
        }
        s.manager->SetContext(&s.context);
        s.manager->RegisterSearchCallback(&onStream, &s.delivered);
        s.manager->RegisterRecStatusCallback(&onRecStatus, &s.delivered);
        s.manager->Connect(QStringLiteral("127.0.0.1"), s.recorder.port(), "admin", "secret", 2, 0);
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && s.context.count(notice) == 0)
            QTest::qWait(20);
        return s.context.count(notice) > 0;
    }
    QTemporaryDir m_folder;
    QStringList m_clips;

private slots:
    void initTestCase()
    {
        QVERIFY(IOService::Start());
        QString error;
        QVERIFY2(RztClips::make(m_folder, m_clips, &error), qPrintable(error));
    }
    void cleanupTestCase() { IOService::Stop(); }

    void informationText_data();
    void informationText();
    void timeFormsAndSizes();
    void loginInformationAndReady();
    void withoutTheInterfaceNeverReady();
    void secondUserCheckAndLogin();
    void recordInformation();
    void playbackStopsAndThumbnails();
    void framesBeforeAPauseIsAnsweredAreDropped_data();
    void framesBeforeAPauseIsAnsweredAreDropped();
    void lostConnectionComesBack();
    void sessionSpeedsAndMasks();
    void sessionSearchesAndTheirPages();
    void aWaitInsideAWaitReturnsAtOnce();
    void aWaitEndedByALostConnectionFails_data();
    void aWaitEndedByALostConnectionFails();
};

void tst_RztSearch::informationText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("eventSearch");
    QTest::addColumn<bool>("v9");
    QTest::addColumn<bool>("dstValid");
    QTest::addColumn<int>("dstEndHour");
    QTest::addColumn<QByteArray>("dstEnd"); // month, day, hour of a V9 recorder

    QTest::newRow("keys without regard to case")
        << QByteArray("event_search=y V9_INTERFACE=Y") << true << true << false << -1 << QByteArray("\0\0\0", 3);
    QTest::newRow("VA event search is another key")
        << QByteArray("VA_EVENT_SEARCH=Y V9_INTERFACE=Y") << false << true << false << -1 << QByteArray("\0\0\0", 3);
    QTest::newRow("the repeated hour") << QByteArray("V9_INTERFACE=Y DST_END=10_27_03") << false << true << true << 3
                                       << QByteArray("\x0a\x1b\x03", 3);
    QTest::newRow("no repeated hour") << QByteArray("DST_END=-1 V9_INTERFACE=N") << false << false << false << -1
                                      << QByteArray("\0\0\0", 3);
    QTest::newRow("two pieces are no date")
        << QByteArray("DST_END=10_27") << false << false << false << -1 << QByteArray("\0\0\0", 3);
    QTest::newRow("a short value is unknown")
        << QByteArray("V9_INTERFACE=Y DST_END=3_8_2") << false << true << true << 2 << QByteArray("\0\0\0", 3);
}

void tst_RztSearch::informationText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, eventSearch);
    QFETCH(bool, v9);
    QFETCH(bool, dstValid);
    QFETCH(int, dstEndHour);
    QFETCH(QByteArray, dstEnd);
    const QDate today(2026, 5, 1);
    const SearchCapabilities caps = ParseSearchInformation(text, today);
    QCOMPARE(caps.eventSearch, eventSearch);
    QCOMPARE(caps.v9, v9);
    QCOMPARE(caps.dstWindowValid, dstValid);
    if (dstValid) {
        const QDateTime end = QDateTime::fromSecsSinceEpoch(caps.dstWindowEnd, Qt::UTC);
        QCOMPARE(end.time().hour(), dstEndHour);
        QCOMPARE(end.date().year(), 2026);
        QCOMPARE(caps.dstWindowEnd - caps.dstWindowStart, qint64(3600));
    }
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&caps.dstMonth), 1) + char(caps.dstDay) + char(caps.dstHour),
             dstEnd);
}

void tst_RztSearch::timeFormsAndSizes()
{
    QCOMPARE(ExportSizeBytes(2, 5), (1ull << 31) + 5);
    QCOMPARE(ExportSizeBytes(1, -1), 1073741823ull);
    uint8_t bytes[24] = {};
    WriteByteTime(bytes, at(10, 20, 30));
    QCOMPARE(QByteArray(reinterpret_cast<char *>(bytes), 8), QByteArray("\x1a\x03\x02\x0a\x14\x1e\0\0", 8));
    WriteFieldTime(bytes, at(10, 20, 30));
    QCOMPARE(ReadU32(bytes), 2026u);
    QCOMPARE(ReadU32(bytes + 20), 30u);
    // The second-user login: the plain login's fields, no OEM bytes.
    const QByteArray login = DxauLoginRequest("operator", "pw", 127, false);
    QCOMPARE(login.size(), 76);
    QCOMPARE(ReadU32(login, 8), 5u);
    QCOMPARE(ReadU32(login, 12), 108u);
    QCOMPARE(login.mid(16, 8), QByteArray("operator"));
    QCOMPARE(login.mid(48, 8), QByteArray("operator"));
    QCOMPARE(login.mid(24, 3), QByteArray("pw\0", 3));
    QCOMPARE(login.mid(64, 8), QByteArray(8, '\0'));
    QCOMPARE(ReadU32(login, 40), 127u);
    QCOMPARE(ReadU32(login, 44), 1u);
    // Without the V9 interface the speed is an index.
    CRztSearchCmdManager manager;
    manager.SetSpeed(4.0f);
    QCOMPARE(manager.Speed(), 3.0f);
    manager.SetSpeed(7.0f);
    QCOMPARE(manager.Speed(), 3.0f);
}

void tst_RztSearch::loginInformationAndReady()
{
    Session s;
    QVERIFY(open(s, {}));
    QCOMPARE(s.manager->GetState(), int(CRztConnection::kLoggedIn));
    const QJsonObject login = s.recorder
                                  .select([](const QJsonObject &r) {
                                      return r.value(QStringLiteral("event")).toString() == QLatin1String("login");
                                  })
                                  .value(0);
    QCOMPARE(login.value(QStringLiteral("purpose")).toInt(), 127);
    QVERIFY(s.recorder.waitFor(control(107)));
    QCOMPARE(request(s.recorder, 72).size(), 76);
    QCOMPARE(ReadU32(request(s.recorder, 72), 16), 2u);
    QVERIFY(s.manager->IsV9());
    QVERIFY(s.manager->IsZovivevoPause());
    // With the interface the speed's whole part is kept.
    s.manager->SetSpeed(2.5f);
    QCOMPARE(s.manager->Speed(), 2.0f);
    // The stream mode: sent once per mask, 2 at 20.
    QVERIFY(s.manager->SetStreamMode(0xFFFF));
    QVERIFY(!s.manager->SetStreamMode(0xFFFF));
    QVERIFY(s.recorder.waitFor(control(0)));
    const QByteArray mode = request(s.recorder, 0);
    QCOMPARE(ReadU32(mode, 16), 0xFFFFu);
    QCOMPARE(ReadU32(mode, 20), 2u);
    // A second Connect while ready starts nothing; its account is kept for the next login and
    // the side connections.
    QVERIFY(s.manager->Connect(QStringLiteral("127.0.0.1"), s.recorder.port(), "viewer", "other", 2, 0));
    QCOMPARE(s.manager->GetTarget().user, QByteArray("viewer"));
    QCOMPARE(s.manager->GetTarget().password, QByteArray("other"));
    QCOMPARE(s.manager->GetState(), int(CRztConnection::kLoggedIn));
    QTest::qWait(200);
    QCOMPARE(s.recorder
                 .select([](const QJsonObject &r) {
                     return r.value(QStringLiteral("event")).toString() == QLatin1String("login");
                 })
                 .size(),
             1);
}

void tst_RztSearch::withoutTheInterfaceNeverReady()
{
    Session s;
    QVERIFY(open(s, {QStringLiteral("--search-info"), QStringLiteral("EVENT_SEARCH=Y")}, 2));
    QCOMPARE(s.manager->GetState(), int(CRztConnection::kConnecting));
    QVERIFY(!s.manager->SetStreamMode(1));
    QVERIFY(!s.manager->reqRecStartEndInfo());
    const _DATETIME_PARAM time = at(10, 0);
    QVERIFY(!s.manager->StartPlaybackCmd(&time, -1));
    QVERIFY(!s.manager->GetThumbnail(0, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), 1, 1));
    QCOMPARE(s.recorder.select(control(107)).size(), 0);
}

void tst_RztSearch::secondUserCheckAndLogin()
{
    Session s;
    QVERIFY(open(s,
                 {QStringLiteral("--dxau-id"), QStringLiteral("operator"), QStringLiteral("--dxau-password"),
                  QStringLiteral("pass1234")},
                 9));
    QCOMPARE(s.manager->GetState(), int(CRztConnection::kConnecting));
    // Refused: asked again, still waiting.
    QVERIFY(s.manager->setDxauLoginData(QStringLiteral("operator"), QStringLiteral("wrong")));
    QTRY_COMPARE_WITH_TIMEOUT(s.context.count(9), 2, 10000);
    QCOMPARE(s.manager->GetState(), int(CRztConnection::kConnecting));
    QVERIFY(s.manager->setDxauLoginData(QStringLiteral("operator"), QStringLiteral("pass1234")));
    QTRY_COMPARE_WITH_TIMEOUT(s.context.count(1), 1, 10000);
    QCOMPARE(s.manager->GetState(), int(CRztConnection::kLoggedIn));
    const auto logins = s.recorder.select(control(108));
    QCOMPARE(logins.size(), 2);
    QCOMPARE(logins.at(1).value(QStringLiteral("short_id")).toString(), QStringLiteral("operator"));
    QCOMPARE(logins.at(1).value(QStringLiteral("long_id")).toString(), QStringLiteral("operator"));
    QCOMPARE(logins.at(1).value(QStringLiteral("oem")).toString(), QStringLiteral("0000000000000000"));
}

void tst_RztSearch::recordInformation()
{
    Session s;
    QVERIFY(open(s, {}));
    // The recorded range; a second ask while the first waits for its answer is refused (the
    // recorder holds its answers until both asks are made: on two cores the answer was seen to come
    // in between them).
    QVERIFY(s.recorder.command(QStringLiteral("HOLD")));
    QVERIFY(s.manager->reqRecStartEndInfo());
    QVERIFY(!s.manager->reqRecStartEndInfo());
    QVERIFY(s.recorder.command(QStringLiteral("RELEASE")));
    QTRY_COMPARE_WITH_TIMEOUT(s.delivered.codeCount(kV9Range), 1, 10000);
    {
        QMutexLocker locker(&s.delivered.lock);
        const QByteArray range = s.delivered.payloads.last();
        // second, minute, hour, day, month 0-11, years since 1900 of start, then of end.
        QCOMPARE(i32(range, 4 + 8), 10);
        QCOMPARE(i32(range, 4 + 12), 2);
        QCOMPARE(i32(range, 4 + 16), 2);
        QCOMPARE(i32(range, 4 + 20), 126);
        QCOMPARE(i32(range, 4 + 44 + 8), 11);
    }
    // Two one-minute tables, both answered after the second ask: only the latest reaches the
    // callback, with its start.
    const _DATETIME_PARAM nine = at(9, 0);
    QVERIFY(s.recorder.command(QStringLiteral("HOLD")));
    QVERIFY(s.manager->reqRec1MinInfo(&nine, 1));
    QVERIFY(s.manager->reqRec1MinInfo(&nine, 2));
    QTRY_COMPARE_WITH_TIMEOUT(s.recorder.select(control(90)).size(), 2, 10000);
    QVERIFY(s.recorder.command(QStringLiteral("RELEASE")));
    QTRY_COMPARE_WITH_TIMEOUT(s.delivered.codeCount(kV9OneMinute), 1, 10000);
    QTest::qWait(300);
    QCOMPARE(s.delivered.codeCount(kV9OneMinute), 1);
    {
        QMutexLocker locker(&s.delivered.lock);
        const auto entry = s.delivered.tables.last();
        QCOMPARE(entry.range, 2);
        QCOMPARE(entry.start, uint64_t(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC).toSecsSinceEpoch()));
        const QByteArray minutes = s.delivered.payloads.last();
        QCOMPARE(i32(minutes, 4 + 4 * 59), 0); // 09:59
        QCOMPARE(i32(minutes, 4 + 4 * 60), 1); // 10:00
        QCOMPARE(i32(minutes, 4 + 4 * 119), 1); // 10:59
        QCOMPARE(i32(minutes, 4 + 4 * 120), 0); // 11:00
    }
    QVERIFY(ReadU32(request(s.recorder, 90, 1), 16) > ReadU32(request(s.recorder, 90, 0), 16));
    QCOMPARE(ReadU32(request(s.recorder, 90, 1), 40), 2u);
    // Day and 24 hours: the day request waits for the 24-hour answer.
    const _DATETIME_PARAM day = at(0, 0);
    QVERIFY(s.manager->GetRecStatusHourInfo(&day, -1));
    QVERIFY(!s.manager->GetRecStatusHourInfo(&day, -1));
    QVERIFY(s.manager->GetRecStatusMinInfo(&day, -1));
    QTRY_COMPARE_WITH_TIMEOUT(s.context.count(55), 1, 10000);
    QCOMPARE(s.context.lastParam(55), 3ull);
    QCOMPARE(s.delivered.codeCount(kDayInfo), 1);
    QCOMPARE(s.delivered.codeCount(kHours24Info), 1);
    QVERIFY(s.manager->GetRecStatusHourInfo(&day, -1));
    // The calendar: day 2 of March holds recording.
    QVERIFY(s.manager->GetRecStatusDayHourInfo(&day, false, -1));
    QTRY_COMPARE_WITH_TIMEOUT(s.delivered.codeCount(kCalendar), 1, 10000);
    {
        QMutexLocker locker(&s.delivered.lock);
        const int last = s.delivered.codes.lastIndexOf(kCalendar);
        QCOMPARE(i32(s.delivered.payloads.at(last), 4 * 2), 1);
        QCOMPARE(i32(s.delivered.payloads.at(last), 4 * 3), 0);
    }
    QCOMPARE(s.context.lastParam(55), 2ull);
    // Overlapped sections end the session's wait.
    s.manager->ClearAnswer();
    QVERIFY(s.manager->GetOverlapResult(&day));
    QVERIFY(s.manager->PollingMsg(10));
    QCOMPARE(s.delivered.codeCount(kOverlap), 1);
    // The export size: the mask as permitted, byte times, 2 GiB and 512 MiB.
    const _DATETIME_PARAM from = at(10, 10), to = at(10, 40);
    QVERIFY(s.manager->GetExportSize(&from, &to, 0x3, -1));
    QTRY_COMPARE_WITH_TIMEOUT(s.context.count(73), 1, 10000);
    QCOMPARE(s.context.lastParam(73), 2684354560ull);
    const QByteArray size = request(s.recorder, 62);
    QCOMPARE(ReadU32(size, 20), 3u);
    QCOMPARE(size.mid(24, 8), QByteArray("\x1a\x03\x02\x0a\x0a\0\0\0", 8));
    QCOMPARE(size.mid(36, 8), QByteArray("\x1a\x03\x02\x0a\x28\0\0\0", 8));
}

void tst_RztSearch::playbackStopsAndThumbnails()
{
    Session s;
    QVERIFY(open(s, {}));
    s.manager->SetMaskChannel(0x3);
    const _DATETIME_PARAM start = at(10, 20);
    QVERIFY(s.manager->StartPlaybackCmd(&start, -1));
    QTRY_VERIFY_WITH_TIMEOUT(s.delivered.frameCount(kVideo) >= 10, 15000);
    {
        QMutexLocker locker(&s.delivered.lock);
        for (const Frame &frame : s.delivered.frames) {
            QVERIFY(frame.channel < 2);
            // The recording's wall clock, and UTC 9 h behind it.
            QVERIFY(frame.wall >= QDateTime(QDate(2026, 3, 2), QTime(10, 20), Qt::UTC).toSecsSinceEpoch());
            QCOMPARE(frame.wall - qint64(frame.seconds), qint64(32400));
        }
    }
    QCOMPARE(s.manager->TimeOffset(), qint64(32400));
    const QByteArray play = request(s.recorder, 14);
    QCOMPARE(ReadU32(play, 16), 0xFFFFFFFFu);
    QCOMPARE(ReadU32(play, 20), 3u);
    QCOMPARE(play.mid(24, 8), QByteArray("\x1a\x03\x02\x0a\x14\0\0\0", 8));
    // Pause: the sequence at 24, echoed, clears the pending pause; the stop is reported once.
    // (The echo may clear the pending pause before this thread looks: only its end is checked.)
    QVERIFY(s.manager->PlaybackCtrlCmd(kPbPauseZovivevo));
    QVERIFY(s.manager->blockWait(10000));
    QTRY_VERIFY(!s.manager->IsPausePending());
    QCOMPARE(ReadU32(request(s.recorder, 70), 24), 1u);
    QCOMPARE(s.context.count(5), 1);
    // The fast-forward speed.
    QVERIFY(s.manager->V9PlaybackSpeedCtrlCmd(kV9Forward, 4));
    QVERIFY(s.recorder.waitFor(control(94)));
    QCOMPARE(ReadU32(request(s.recorder, 94), 24), 4u);
    // A thumbnail: the field time, tag, count and channel; the picture arrives as type 19.
    QVERIFY(s.manager->GetThumbnail(0, QDateTime(QDate(2026, 3, 2), QTime(10, 30)), 10, 3));
    QVERIFY(!s.manager->GetThumbnail(37, QDateTime(QDate(2026, 3, 2), QTime(10, 30)), 10, 3));
    QTRY_COMPARE_WITH_TIMEOUT(s.delivered.frameCount(kThumbnail), 1, 10000);
    const QByteArray thumbnail = request(s.recorder, 93);
    QCOMPARE(ReadU32(thumbnail, 16), 0xFFFFFFFFu);
    QCOMPARE(ReadU32(thumbnail, 20), 2026u);
    QCOMPARE(ReadU32(thumbnail, 36), 30u);
    QCOMPARE(ReadU32(thumbnail, 44), 10u);
    QCOMPARE(ReadU32(thumbnail, 48), 3u);
    QCOMPARE(ReadU32(thumbnail, 52), 0u);
    QCOMPARE(s.recorder.select(control(93)).size(), 1);
}

void tst_RztSearch::framesBeforeAPauseIsAnsweredAreDropped_data()
{
    QTest::addColumn<uint>("code");
    QTest::newRow("pause") << uint(kPbPause);
    QTest::newRow("own pause") << uint(kPbPauseZovivevo);
}

// A recorder slow to leave the place it plays sends frames of it after the pause went out, before
// its answer. The program's jump pauses, empties its queues and plays elsewhere: those frames came
// in behind the emptied queues and were shown after the jump.
void tst_RztSearch::framesBeforeAPauseIsAnsweredAreDropped()
{
    QFETCH(uint, code);
    Session s;
    QVERIFY(open(s, {}));
    s.manager->SetMaskChannel(0x3);
    const _DATETIME_PARAM start = at(10, 20);
    QVERIFY(s.manager->StartPlaybackCmd(&start, -1));
    QTRY_VERIFY_WITH_TIMEOUT(s.delivered.frameCount(kVideo) >= 10, 15000);
    QVERIFY(s.recorder.command(QStringLiteral("LAG 10")));
    QVERIFY(s.manager->PlaybackCtrlCmd(code));
    const int paused = s.delivered.frameCount(kVideo);
    // The answer comes behind the frames the recorder sent meanwhile.
    QVERIFY(s.manager->blockWait(10000));
    const auto lagged
        = [](const QJsonObject &r) { return r.value(QStringLiteral("event")).toString() == QLatin1String("lagged"); };
    QVERIFY(s.recorder.waitFor(lagged));
    QVERIFY(s.recorder.command(QStringLiteral("LAG 0")));
    QCOMPARE(s.recorder.select(lagged).value(0).value(QStringLiteral("frames")).toInt(), 10);
    // One frame may have been on its way to the callback as the pause went out.
    QVERIFY2(s.delivered.frameCount(kVideo) - paused <= 1,
             qPrintable(QString::number(s.delivered.frameCount(kVideo) - paused)));
    // Played again, the frames come.
    QVERIFY(s.manager->StartPlaybackCmd(&start, -1));
    QTRY_VERIFY_WITH_TIMEOUT(s.delivered.frameCount(kVideo) >= paused + 10, 15000);
}

void tst_RztSearch::lostConnectionComesBack()
{
    Session s;
    QVERIFY(open(s, {}));
    // Logged in with no channel streamed: the loss is still reported and Connect works again.
    QVERIFY(s.recorder.command(QStringLiteral("CLOSE")));
    QTRY_COMPARE_WITH_TIMEOUT(s.context.count(2), 1, 10000);
    QCOMPARE(s.manager->GetState(), int(CRztConnection::kClosed));
    QVERIFY(!s.manager->SetStreamMode(1));
    QVERIFY(s.manager->Connect(QStringLiteral("127.0.0.1"), s.recorder.port(), "admin", "secret", 2, 0));
    QTRY_COMPARE_WITH_TIMEOUT(s.context.count(1), 2, 15000);
    // After Disconnect(false) nothing is reported.
    s.manager->Disconnect(false);
    QTest::qWait(200);
    QCOMPARE(s.context.count(2), 1);
}

// The session turns the stored speed into speed requests: in sync at 2, 94 with 3; backward at 4,
// 95 with 6, at 8, 8. Channel 37 sets no bit (it would be channel 5's).
void tst_RztSearch::sessionSpeedsAndMasks()
{
    QCOMPARE(CRztSearchUIThread::ChannelMask({0, 5, 37}), 0x21u);
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    QString error;
    QVERIFY2(
        recorder.start({QStringLiteral("--search-info"), QStringLiteral("V9_INTERFACE=Y SYNC_PLAYBACK=Y")}, &error),
        qPrintable(error));
    Context context;
    CRztSearchUIThread session;
    session.Manager()->SetContext(&context);
    session.Connect(QStringLiteral("127.0.0.1"), recorder.port(), "admin", "secret", 2, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(context.count(1), 1, 15000);
    QVERIFY(context.sync);
    session.Manager()->SetMaskChannel(1);
    session.Manager()->SetSpeed(2.0f);
    QVERIFY(session.FastForward());
    QCOMPARE(ReadU32(request(recorder, 94), 24), 3u);
    session.Manager()->SetSpeed(4.0f);
    QVERIFY(session.FastRew());
    QCOMPARE(ReadU32(request(recorder, 95), 24), 6u);
    session.Manager()->SetSpeed(8.0f);
    QVERIFY(session.FastRew());
    QCOMPARE(ReadU32(request(recorder, 95, 1), 24), 8u);
    // A stop waits for its answer; without a connection it is refused at once.
    QVERIFY(session.PlaybackCtrlCmd(kPbPause));
    session.Disconnect();
    QVERIFY(!session.PlaybackCtrlCmd(kPbPause));
    session.Manager()->SetContext(nullptr);
}

// The recorder's 45 events, 12 VA events and 5 POS records of 2026-03-02 through the session:
// each count brings its first page, which the first data request takes without asking again.
void tst_RztSearch::sessionSearchesAndTheirPages()
{
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    QString error;
    QVERIFY2(recorder.start({}, &error), qPrintable(error));
    Context context;
    CRztSearchUIThread session;
    const auto &manager = session.Manager();
    manager->SetContext(&context);
    const std::list<int> channels {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::list<int> types {6, 2, 3, 12, 13};
    const QDateTime from(QDate(2026, 3, 2), QTime(10, 0)), to(QDate(2026, 3, 2), QTime(11, 0));
    // Not ready: refused at once, the count untouched.
    int count = 77;
    QVERIFY(!session.GetEventCount(&channels, &types, from, to, false, false, count, -1));
    QCOMPARE(count, 77);

    session.Connect(QStringLiteral("127.0.0.1"), recorder.port(), "admin", "secret", 2, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(context.count(1), 1, 15000);
    QVERIFY(session.GetEventCount(&channels, &types, from, to, false, true, count, 4));
    QCOMPARE(count, 45);
    QCOMPARE(manager->Hits(CRztSearchCmdManager::Search::Event).count, 30u);
    QByteArray sent = request(recorder, 68);
    QCOMPARE(ReadU32(sent, 16), 4u);
    QCOMPARE(ReadU32(sent, 20), 0xFFFFu);
    QCOMPARE(ReadU32(sent, 24), 0x3Du); // 8 | 4 | 16 | 32 | 1
    QCOMPARE(ReadU32(sent, 36), 0u);
    QCOMPARE(ReadU32(sent, 40), 0xFFFFFFFFu);
    QCOMPARE(ReadU32(sent, 68), 99u);
    // The first window is the count's page; the next one is asked.
    QVERIFY(session.GetEvents(&channels, &types, 0, 29, from, to, false, false, 4));
    QCOMPARE(recorder.select(control(68)).size(), 1);
    QVERIFY(session.GetEvents(&channels, &types, 30, 44, from, to, false, false, 4));
    sent = request(recorder, 68, 1);
    QCOMPARE(ReadU32(sent, 36), 30u);
    QCOMPARE(ReadU32(sent, 40), 44u);
    const HitList page = manager->Hits(CRztSearchCmdManager::Search::Event);
    QCOMPARE(page.count, 15u);
    QVERIFY(EventHitsText(page).startsWith(QStringLiteral("15|")));
    // A window past the hits: n = 0 keeps the count at 0 and gives no text.
    QVERIFY(session.GetEvents(&channels, &types, 45, 60, from, to, false, false, 4));
    QCOMPARE(manager->HitCount(CRztSearchCmdManager::Search::Event), 0u);
    QCOMPARE(EventHitsText(manager->Hits(CRztSearchCmdManager::Search::Event)), QString());

    // VA: one byte per type behind the header; 12 hits, all kept.
    const std::list<int> vaTypes {15, 16, 17, 18, 19, 20, 21, 22};
    QVERIFY(session.GetVAEventCount(&channels, &vaTypes, from, to, false, false, count, -1));
    QCOMPARE(count, 12);
    QCOMPARE(manager->Hits(CRztSearchCmdManager::Search::VaEvent).count, 12u);
    QVERIFY(recorder.waitFor(control(101)));
    const QJsonObject va = recorder.select(control(101)).value(0);
    QCOMPARE(va.value(QStringLiteral("size")).toInt(), 84);
    QCOMPARE(raw(va).mid(76), QByteArray("\x00\x02\x03\x04\x06\x01\x07\x05", 8));

    // POS: the 360-byte request with the filter block; a keyword past 255 bytes sends nothing.
    const QString filter = QStringLiteral("Keyword=COFFEE,CaseSensitive=1,WholeWord=0");
    QVERIFY(session.GetPosEventCount(&channels, from, to, false, false, -1, filter, 30, count));
    QCOMPARE(count, 5);
    QVERIFY(recorder.waitFor(control(73)));
    const QJsonObject pos = recorder.select(control(73)).value(0);
    QCOMPARE(pos.value(QStringLiteral("size")).toInt(), 360);
    QVERIFY(session.GetPosEvents(&channels, 0, 29, from, to, false, false, -1, filter, 30));
    QCOMPARE(recorder.select(control(73)).size(), 1);
    QVERIFY(PosHitsText(manager->Hits(CRztSearchCmdManager::Search::Pos))
                .startsWith(QStringLiteral("3;COFFEE 2.50;2026-03-02 10:30:00\r\n")));
    count = 77;
    QVERIFY(!session.GetPosEventCount(&channels, from, to, false, false, -1,
                                      QStringLiteral("Keyword=") + QString(256, QLatin1Char('k')), 30, count));
    QCOMPARE(count, 77);
    QTest::qWait(200);
    QCOMPARE(recorder.select(control(73)).size(), 1);
    manager->SetContext(nullptr);
}

// A search started from the events a wait processes, on the same connection, returns false at
// once and sends nothing; the outer wait goes on.
void tst_RztSearch::aWaitInsideAWaitReturnsAtOnce()
{
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    QString error;
    QVERIFY2(recorder.start({}, &error), qPrintable(error));
    Context context;
    CRztSearchUIThread session;
    session.Manager()->SetContext(&context);
    session.Connect(QStringLiteral("127.0.0.1"), recorder.port(), "admin", "secret", 2, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(context.count(1), 1, 15000);
    QVERIFY(recorder.command(QStringLiteral("SILENCE")));
    const std::list<int> channels {0};
    const std::list<int> types {6};
    const QDateTime from(QDate(2026, 3, 2), QTime(10, 0)), to(QDate(2026, 3, 2), QTime(11, 0));
    bool innerRan = false, innerResult = true;
    qint64 innerMs = -1;
    QTimer::singleShot(200, [&] {
        QElapsedTimer timer;
        timer.start();
        int count = 0;
        innerResult = session.GetEventCount(&channels, &types, from, to, false, false, count, -1);
        innerMs = timer.elapsed();
        innerRan = true;
    });
    const _DATETIME_PARAM time = at(10, 0);
    // The outer wait (overlapped sections, 5 s) gets no answer from the silent recorder.
    QVERIFY(!session.GetOverlapResult(&time, true));
    QVERIFY(innerRan);
    QVERIFY(!innerResult);
    QVERIFY(innerMs < 1000);
    QCOMPARE(recorder.select(control(68)).size(), 0);
    QVERIFY(recorder.select(control(48)).size() == 1);
    session.Manager()->SetContext(nullptr);
}

void tst_RztSearch::aWaitEndedByALostConnectionFails_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("overlapped sections") << 48;
    QTest::newRow("pause") << int(kPbPause);
    QTest::newRow("own pause") << int(kPbPauseZovivevo);
}

// The recorder closes the connection on the request a wait waits for: the wait ends at once,
// and without its answer (overlapped sections were taken for an empty list, a pause for done).
void tst_RztSearch::aWaitEndedByALostConnectionFails()
{
    QFETCH(int, code);
    DevicePeer recorder {QStringLiteral("rzt_recorder.py")};
    QString error;
    QVERIFY2(recorder.start({}, &error), qPrintable(error));
    Context context;
    CRztSearchUIThread session;
    session.Manager()->SetContext(&context);
    session.Connect(QStringLiteral("127.0.0.1"), recorder.port(), "admin", "secret", 2, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(context.count(1), 1, 15000);
    QVERIFY(recorder.command(QStringLiteral("CLOSE-AT %1").arg(code)));
    const _DATETIME_PARAM time = at(10, 0);
    const bool answered = code == 48    ? session.GetOverlapResult(&time, true)
        : code == int(kPbPauseZovivevo) ? session.PlaybackCtrlPause(uint32_t(code), true)
                                        : session.PlaybackCtrlCmd(uint32_t(code));
    QVERIFY(!answered);
    QVERIFY(recorder.waitFor(control(code)));
    session.Manager()->SetContext(nullptr);
}

QTEST_GUILESS_MAIN(tst_RztSearch)
#include "tst_rztsearch.moc"
