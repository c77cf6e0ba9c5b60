// The recorded-video side of a device session against a plug-in that records what it is asked:
// the playback connection and its devices, the play commands, and the event and text-in
// searches with their answers.
#include "PBManage.h"
#include "PlaybackQueue.h"
#include "SessionTestSupport.h"
#include "XDIManage.h"
#include "XDISearchMessageCallback.h"
#include "XDISearchStream.h"
#include "xdiplaybackplugin.h"

#include "Framework/XDIParams.h"
#include "Framework/XDIRecords.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTime>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

// Named twice: as FileName in Protocols.xml, and with "lib" in front and ".so" behind as the
// library the test loads itself. Both must stay the same plug-in, or the state set and the calls
// read here would not belong to the one the session asks.
const QString kPlugin = QStringLiteral("xdiplaybackplugin");
// Every device and, but for one, every session here is made with this model. The exception is the
// orphan in failedConnectKeepsNoStream, which takes 201 so that the look-up of its protocol 61
// finds nothing in Protocols.xml.
constexpr int kModel = 200;
constexpr int kUnknownProtocolModel = 201;

// A hub whose catalogue sends model 200 to the recording plug-in and model 201 to a protocol the
// catalogue lacks.
class CPlaybackHub : public QGlobalConfig
{
public:
    // Both files have to be on disk before Initialize is called, so the writes stay ahead of it in
    // the body. The catalogue itself is built first, from the folder's path alone.
    explicit CPlaybackHub(const QString &folder)
        : m_catalogue(nullptr, reinterpret_cast<const QChar *>(folder.utf16()))
    {
        // The two-argument arg fills both places in one pass, so the text put in for %1 is not
        // searched again for a %2.
        write(folder + QStringLiteral("/DeviceModels.xml"),
              QStringLiteral("<DeviceModels>%1%2</DeviceModels>")
                  .arg(model(kModel, 60), model(kUnknownProtocolModel, 61)));
        write(folder + QStringLiteral("/Protocols.xml"),
              QStringLiteral("<Protocols><Protocol><ProtocolID>60</ProtocolID><Name>Playback</Name>"
                             "<FileName>%1</FileName><FileExtName>so</FileExtName></Protocol></Protocols>")
                  .arg(kPlugin));
        m_catalogue.Initialize();
    }
    // Hands each look-up to the catalogue built from the temporary files, so what a session learns
    // of models and protocols is exactly what the constructor wrote.
    bool GetEntity(int kind, qint64 id, CEntityBase *entity) const override
    {
        return m_catalogue.GetEntity(kind, id, entity);
    }
    QString GetStorePath(int index) const override { return m_catalogue.GetStorePath(index); }

private:
    static QString model(int id, int protocol)
    {
        // Each arg replaces the lowest place still open, wherever it stands: with id 200 and
        // protocol 60 the first call fills both %1 (DeviceModelID 200, Name m200) and the second
        // fills %2.
        return QStringLiteral("<DeviceModel><DeviceModelID>%1</DeviceModelID><Name>m%1</Name><ProtocolID>%2"
                              "</ProtocolID><MaxVideo>4</MaxVideo><UseSearch>true</UseSearch></DeviceModel>")
            .arg(id)
            .arg(protocol);
    }
    static void write(const QString &path, const QString &text)
    {
        QFile file(path);
        // QVERIFY leaves the function with a plain return when it fails, which is why this helper
        // must return void. Truncate drops whatever an earlier file of the same name held.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + text.toUtf8());
    }
    CDataStore m_catalogue;
};

// The live view's callback: instant playback on one decode thread.
class CInstantPlay : public XDISearchMessageCallback
{
public:
    void OnXDIThumbnailDataCallback(CXDIManage *, unsigned long long, unsigned char *, int, int) override { }
    void OnConnect(CXDIManage *) override { }
    void OnDisconnect(CXDIManage *) override { }
    void OnRecStartEndInfoCallback(CXDIManage *, const QDateTime &, const QDateTime &, const QDateTime &,
                                   const QDateTime &) override
    { }
    void OnDeviceRec1MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *) override { }
    void OnDeviceRec30MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *) override { }
    void OnDeviceRec1DayInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *) override { }
    void OnExportSize(CXDIManage *, unsigned long long) override { }
    void On4EyeLogin(CXDIManage *) override { }
    // The one answer that matters in this class. A session preset with this callback gets a stream
    // with one decode thread, while the same session with a null callback gets four;
    // removingADeviceKeepsTheQueueOthersShare checks both counts.
    bool IsInstPlayMode() override { return true; }
};

// What the session told its search callback.
class CNoticeCallback : public XDISearchMessageCallback
{
public:
    // The counter goes up last, so a test that sees it raised finds the other fields already set
    // for that picture. The first byte is kept as an int: an empty or null picture leaves -1,
    // which no real byte, not even 0, can be mistaken for.
    void OnXDIThumbnailDataCallback(CXDIManage *, unsigned long long time, unsigned char *data, int length,
                                    int codec) override
    {
        thumbnailTime = time;
        thumbnailLength = length;
        thumbnailFirstByte = length > 0 && data ? data[0] : -1;
        thumbnailCodec = codec;
        ++thumbnails;
    }
    void OnConnect(CXDIManage *) override { ++connects; }
    void OnDisconnect(CXDIManage *) override { ++disconnects; }

    // Atomic because the session also works on a thread of its own, so a test may read these while
    // a callback writes. The -1 start values stand for "nothing came yet", since 0 is a possible
    // length or first byte.
    std::atomic<int> connects {0};
    std::atomic<int> disconnects {0};
    std::atomic<int> thumbnails {0};
    std::atomic<int> thumbnailCodec {-1};
    std::atomic<int> thumbnailLength {-1};
    std::atomic<int> thumbnailFirstByte {-1};
    std::atomic<unsigned long long> thumbnailTime {0};
};

// Delivers one search message to the session as its plug-in would.
void searchMessage(CXDIManage &session, unsigned int type, int flag = 0)
{
    // The call runs on the caller's thread, so what the session does directly can be checked as
    // soon as this returns. Work it passes to its worker comes later and needs waitForCalls. The
    // handle is that of the session's own search object, and the flag travels in param2.
    _XDINOTIFYMSG message;
    message.type = type;
    message.param2 = flag;
    session.OnXDISearchMessageCore(session.GetSearchAdapter()->GetHandle(), &message);
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    // The UTC spec is given outright, so the expected times do not shift with the time zone of the
    // machine that runs the tests.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// The session hands its notices to the engine on a worker of its own. A notice of a failed
// connect (message 1, "closed") can reach the engine after a later connect and play have set its
// state, and pause it; a marker queued behind it shows when everything before has been delivered.
constexpr unsigned int kFlushMarker = 0xF1u;
// Global because the handler is a plain function and is given no object to store its result in.
// One flag is enough as deliverQueuedNotices runs for one session at a time.
std::atomic<bool> g_markerSeen {false};

void markerHandler(unsigned int message, unsigned long long, unsigned long long)
{
    // Other notices pass through here too while the handler is registered, among them the late
    // ones being flushed, so the message number has to be compared.
    if (message == kFlushMarker)
        g_markerSeen.store(true);
}

// True means that the marker came back, and with it that every notice queued earlier has been
// delivered. False means that ten seconds went by without it, and connected then gives its caller
// a null session.
bool deliverQueuedNotices(CXDIManage &session)
{
    // Cleared before the handler is registered and the marker sent; otherwise the true left by an
    // earlier call would end the wait at once, with this session's notices still queued.
    g_markerSeen.store(false);
    // The address goes over as a bare integer, so the compiler cannot check the signature. The
    // type constant has to agree with markerHandler's three parameters if either is ever changed.
    session.RegisterHandlerCore(reinterpret_cast<unsigned long long>(&markerHandler),
                                MESSAGE_HANDLER_TYPE_3PARAM, 0);
    session.NotifyMessage(kFlushMarker, 0, 0, true);
    QDeadlineTimer deadline(10000);
    while (!g_markerSeen.load() && !deadline.hasExpired())
        QThread::msleep(5);
    // Reached after a marker and after a timeout alike, so the handler never stays registered on a
    // session that the test goes on using.
    session.UnregisterHandlerCore(reinterpret_cast<unsigned long long>(&markerHandler));
    return g_markerSeen.load();
}

} // namespace

// All tests share one plug-in with one state and one call record, so a test reads them correctly
// only because init resets them first. The engine, and the session but for the idle and orphan
// ones its own, are built anew in each test. The engine is declared ahead of its session, so the
// session is destroyed first.
class tst_XDIManagePlayback : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once and init before each test, and again before each data row. It
    // finds a test's rows by the name with _data added, so the order of the two declarations does
    // not matter.
    void initTestCase();
    void init();
    void failedConnectKeepsNoStream();
    void sessionGoneFirstLeavesTheEngineUnbound_data();
    void sessionGoneFirstLeavesTheEngineUnbound();
    void fullQueuesPauseTheDeviceUntilTheyDrain();
    void fullQueuesOfAPausedPlaybackAskNothing();
    void connectOpensEachPresetDevice_data();
    void connectOpensEachPresetDevice();
    void recorderChannelsOpenTogether();
    void playCommandsNeedALiveConnection_data();
    void playCommandsNeedALiveConnection();
    void speedStepsBecomeFactors_data();
    void speedStepsBecomeFactors();
    void resumeFlagGoesWithTheNextForwardPlay();
    void timeJumpPausesSeeksAndResumesOnlyWhilePlaying();
    void movingADeviceOntoAnotherSwapsTheirTiles();
    void removingTheLastDeviceEndsThePlayback();
    void eventPagesBecomeRecords_data();
    void eventPagesBecomeRecords();
    void textInPagesBecomeRecords();
    void textInKeywordWithSeparatorsIsRefused_data();
    void textInKeywordWithSeparatorsIsRefused();
    void endingPlaybackWhileFramesPourInReturns();
    void lookUpAnswersReplaceTheAddressOnlyWhenWhole_data();
    void removingADeviceKeepsTheQueueOthersShare_data();
    void removingADeviceKeepsTheQueueOthersShare();
    void lookUpAnswersReplaceTheAddressOnlyWhenWhole();
    void connectNoticeAsksForTheRecordedRange();
    void thumbnailsCarryThisBuildsCodecIds_data();
    void thumbnailsCarryThisBuildsCodecIds();
    void bufferResetEmptiesTheQueuedFrames();
    void streamBackResumesAPlayingPlayback();
    void streamBackJumpsAPausedPlaybackToItsTime();
    void streamBackNeverUndoesAJumpMadeMeanwhile();
    void swapDispChannelMovesADevicesPictures();
    void theEndCheckPausesOnceTheQueuedFramesAreShown();

private:
    // Frames of channel 0 at `stepMs` steps from `from`, filed as the plug-in would hand them over.
    static void feedFrames(CXDISearchStream &stream, const QDateTime &from, int count, int stepMs = 40);
    // The calls since the last take, once at least `count` of them begin with `prefix`, and
    // whatever else comes a moment after (one command too many would show).
    QStringList waitForCalls(const QString &prefix, int count);
    // The play kinds of the DoPlayback calls among `calls`.
    static QStringList playKinds(const QStringList &calls);
    // A null pointer comes back if the hub refuses the device. The default protocol 2 is the one
    // that the plug-in's record shows as TCP.
    TySpDeviceInfo addCamera(int channel, PX_DEVICE_TYPE kind = PX_DEVICE_DOROZE_NVR_CAM, unsigned protocol = 2);
    // A session of the recorder with the devices preset and connected at a fixed time.
    QSharedPointer<CXDIManage> connected(CPBManage &engine, const QList<TySpDeviceInfo> &devices,
                                         PLAYBACK_DIRECTION direction = PLAYBACK_DIRECTION_NONE);
    QStringList takeCalls(const QString &prefix = QString());
    static QString value(const QString &call, const QString &key) { return RecordValue(call, key); }

    // Declared before m_hub, and so destroyed after it: the folder with the catalogue files
    // outlives the hub that was built on it.
    QTemporaryDir m_dir;
    QScopedPointer<CPlaybackHub> m_hub;
    QLibrary m_library;
    // Points into the loaded plug-in, as m_take does, so both are usable only after m_library.load
    // has succeeded in initTestCase.
    PlaybackPluginState *m_state = nullptr;
    QStringList (*m_take)() = nullptr;
    // Made once and shared by all tests. Sessions name it by its GUID, so it must be registered
    // with the hub before any of them is built.
    TySpDeviceInfo m_recorder;
};

void tst_XDIManagePlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The hub comes first because the recorder at the end of this method, and later each camera,
    // is created through it.
    m_hub.reset(new CPlaybackHub(m_dir.path()));
    // TEST_BIN_DIR is a string literal set by the build and joins the "/lib" next to it, giving
    // <dir>/libxdiplaybackplugin.so.
    m_library.setFileName(QStringLiteral(TEST_BIN_DIR "/lib") + kPlugin + QStringLiteral(".so"));
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_state = reinterpret_cast<PlaybackPluginState *(*)()>(m_library.resolve("PlaybackPlugin_State"))();
    // Kept as a function, as each call takes a fresh batch of records, whereas the state is
    // fetched once and then read and written through its pointer.
    m_take = reinterpret_cast<QStringList (*)()>(m_library.resolve("PlaybackPlugin_TakeCalls"));
    QVERIFY(m_state && m_take);
    m_recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, kModel);
    // The four channels are what the tests without instant playback count on when they expect four
    // decode threads.
    m_recorder->SetDeviceMaxChannel(4);
    QVERIFY(m_hub->CreateDevice(m_recorder, false, false));
}

void tst_XDIManagePlayback::init()
{
    // In these tests 1 lets the plug-in accept a connect and 0 makes it refuse. The reset matters
    // because a test may leave 0 behind if it stops at a failed check.
    m_state->connectResult = 1;
    m_state->connected = false;
    m_state->answer.clear();
    m_state->count = 0;
    // Drops the calls that the end of the previous test recorded after its last take, such as
    // those of its disconnect; they would otherwise be counted in this one.
    takeCalls();
}

TySpDeviceInfo tst_XDIManagePlayback::addCamera(int channel, PX_DEVICE_TYPE kind, unsigned protocol)
{
    TySpDeviceInfo camera = MakeDevice(kind, kModel);
    camera->SetDeviceChannel(channel);
    camera->SetProtocolType(protocol);
    // The name is derived from the channel so that a test can predict it: channel 0 gives "camera
    // 0", which eventPagesBecomeRecords expects to find in the record.
    camera->SetDeviceName(QStringLiteral("camera %1").arg(channel));
    if (!m_hub->CreateDevice(camera, false, false))
        return {};
    return camera;
}

QStringList tst_XDIManagePlayback::takeCalls(const QString &prefix)
{
    // Taking empties the plug-in's record whether or not a prefix is given: calls that do not
    // match are dropped, not kept for later. A test that needs two kinds of call must take all of
    // them once and sort them with CallsOf.
    const QStringList calls = m_take();
    return prefix.isEmpty() ? calls : CallsOf(calls, prefix);
}

// Gives a session connected at 12:19:54 with device i on tile i, or null if the connect or the
// flush failed, so each caller checks the pointer first. With direction NONE neither play branch
// runs and the test sends the first play itself.
QSharedPointer<CXDIManage> tst_XDIManagePlayback::connected(CPBManage &engine, const QList<TySpDeviceInfo> &devices,
                                                            PLAYBACK_DIRECTION direction)
{
    QSharedPointer<CXDIManage> session(
        new CXDIManage(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false));
    // Record the devices first, then connect as the engine does.
    m_state->connectResult = 0;
    // With the connect refused, presetting stores the list and opens nothing. Once refusal is
    // lifted, the engine's TimeJump makes the connection, at a time the test knows.
    std::list<_PLAYBACKDEVICEINFO> list;
    for (int i = 0; i < devices.size(); ++i)
        list.push_back({i, devices.at(i)->GetGuid()});
    engine.SetMainSession(session.data());
    session->PresetPlaybackDevice(&engine, nullptr, &list);
    m_state->connectResult = 1;
    engine.TimeJump(2016, 5, 2, 12, 19, 54);
    // The refused connect leaves a "closed" notice in the session's queue. It has to be delivered
    // before Forward or Backward below, or it could pause the engine afterwards and upset every
    // test that checks the state.
    if (!session->IsPlaybackInitialized() || !deliverQueuedNotices(*session))
        return {};
    if (direction == PLAYBACK_DIRECTION_FORWARD)
        engine.Forward(1);
    else if (direction == PLAYBACK_DIRECTION_BACKWARD)
        engine.Backward(1);
    return session;
}

void tst_XDIManagePlayback::failedConnectKeepsNoStream()
{
    // A refused connect used to hand back (and keep) its stream as if connected; the session
    // then passed every play check against a dead connection and could never connect again.
    const TySpDeviceInfo camera = addCamera(0);
    // Declared before the session so that the session is destroyed first. The engine holds a
    // pointer to it, which the session's end has to clear; sessionGoneFirstLeavesTheEngineUnbound
    // covers that.
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    engine.SetMainSession(&session);
    m_state->connectResult = 0;
    std::list<_PLAYBACKDEVICEINFO> list {{0, camera->GetGuid()}};
    session.PresetPlaybackDevice(&engine, nullptr, &list);
    QVERIFY(!session.IsPlaybackInitialized());
    QVERIFY(session.GetPBManage() == nullptr);
    // The command fails, yet the engine still notes the direction. The paused bit is added by the
    // notice of the refused connect, which travels on the session's worker, hence the wait for
    // both bits together below.
    QVERIFY(!engine.Forward(1));
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused, 10000);
    QVERIFY(takeCalls(QStringLiteral("OpenStream")).isEmpty());

    m_state->connectResult = 1;
    QVERIFY(!session.ConnectPlaybackStream(&engine, nullptr, utc(2016, 5, 2, 12, 0, 0), PLAYBACK_DIRECTION_FORWARD, 7, -1)
                 .isNull());
    QVERIFY(session.IsPlaybackInitialized());
    // The device list was given only before the refused connect. One OpenStream now shows that the
    // session kept the list through the refusal and opened its single camera from it.
    QCOMPARE(takeCalls(QStringLiteral("OpenStream")).size(), 1);
    // A second connect on the same session gives nothing.
    QVERIFY(session.ConnectPlaybackStream(&engine, nullptr, utc(2016, 5, 2, 12, 0, 0), PLAYBACK_DIRECTION_FORWARD, 7, -1)
                .isNull());

    // A session whose protocol the catalogue lacks has no plug-in: no stream either.
    CXDIManage orphan(1, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kUnknownProtocolModel, m_hub.data(), false);
    CPBManage other;
    other.SetMainSession(&orphan);
    QVERIFY(orphan.ConnectPlaybackStream(&other, nullptr, utc(2016, 5, 2, 12, 0, 0), PLAYBACK_DIRECTION_NONE, 7, -1)
                .isNull());
    QVERIFY(!orphan.IsPlaybackInitialized());
}

void tst_XDIManagePlayback::sessionGoneFirstLeavesTheEngineUnbound_data()
{
    QTest::addColumn<int>("connectResult"); // -1: no connect is tried
    // The engine is bound by its owner and by the connect; only a playing stream used to unbind
    // it, so after a refused connect or none at all the engine kept the destroyed session.
    QTest::newRow("never connected") << -1;
    QTest::newRow("connect refused") << 0;
    QTest::newRow("connected") << 1;
}

void tst_XDIManagePlayback::sessionGoneFirstLeavesTheEngineUnbound()
{
    // The value drives both the plug-in and the expectation: -1 skips the connect, 0 is refused
    // and must leave the playback uninitialized, 1 is accepted.
    QFETCH(int, connectResult);
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    {
        // The inner block exists to destroy the session while the engine lives on. Within it the
        // engine must still point to the session in all three rows, so that the null found after
        // the block is the work of the session's destructor.
        CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
        engine.SetMainSession(&session);
        if (connectResult >= 0) {
            m_state->connectResult = connectResult;
            std::list<_PLAYBACKDEVICEINFO> list {{0, camera->GetGuid()}};
            session.PresetPlaybackDevice(&engine, nullptr, &list);
            QCOMPARE(session.IsPlaybackInitialized(), connectResult == 1);
        }
        QCOMPARE(engine.GetMainSession(), &session);
    }
    QCOMPARE(engine.GetMainSession(), static_cast<CXDIManage *>(nullptr));
    // Commands now find no session; the engine's own end (under AddressSanitizer) touches none.
    QVERIFY(!engine.Forward(1));
    // Without a session there is no device to ask, but the jump still sets the engine's own time,
    // and the next line reads it back.
    engine.TimeJump(2016, 5, 2, 12, 0, 0);
    QCOMPARE(engine.GetPlaybackTime(), utc(2016, 5, 2, 12, 0, 0));
}

void tst_XDIManagePlayback::connectOpensEachPresetDevice_data()
{
    // The first column is the number stored on the camera, the second the text expected in the
    // OpenStream record. Numbers 1 to 3 have a transport each; 0 and 4 stand just outside that
    // range and fall back to TCP.
    QTest::addColumn<unsigned>("protocol");
    QTest::addColumn<QString>("transport");
    QTest::newRow("UDP") << 1u << "UDP";
    QTest::newRow("TCP") << 2u << "TCP";
    QTest::newRow("HTTP") << 3u << "HTTP";
    QTest::newRow("0 is TCP") << 0u << "TCP";
    QTest::newRow("4 is TCP") << 4u << "TCP";
}

void tst_XDIManagePlayback::connectOpensEachPresetDevice()
{
    QFETCH(unsigned, protocol);
    QFETCH(QString, transport);
    // Channels 2 and 3 sit on tiles 0 and 1, so that tile and channel differ for both cameras. A
    // mix-up would show in the Channel values or in FindDecoder, which is asked by tile.
    const TySpDeviceInfo a = addCamera(2, PX_DEVICE_DOROZE_NVR_CAM, protocol);
    const TySpDeviceInfo b = addCamera(3, PX_DEVICE_DOROZE_NVR_CAM, protocol);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {a, b}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    const QStringList calls = takeCalls();
    // The space at the end of the prefix leaves out OpenStreamEx, so this counts single-channel
    // opens alone.
    const QStringList opens = CallsOf(calls, QStringLiteral("OpenStream "));
    QCOMPARE(opens.size(), 2);
    QCOMPARE(value(opens.at(0), QStringLiteral("Channel")), QStringLiteral("2"));
    QCOMPARE(value(opens.at(1), QStringLiteral("Channel")), QStringLiteral("3"));
    for (const QString &open : opens) {
        QCOMPARE(value(open, QStringLiteral("Protocol")), transport);
        QCOMPARE(value(open, QStringLiteral("StreamDataType")), QStringLiteral("15"));
    }
    // The forward connect ends with a forward play at the connect time.
    const QStringList plays = CallsOf(calls, QStringLiteral("DoPlayback"));
    QCOMPARE(plays.size(), 1);
    QCOMPARE(value(plays.at(0), QStringLiteral("PlaybackType")), QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetPBState(), CPBManage::kStateForward, 10000);
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    QCOMPARE(stream->FindDecoder(0), 0);
    QCOMPARE(stream->FindDecoder(1), 1);
    QCOMPARE(stream->GetDecodeThreadCount(), 4u);
    engine.Disconnect();
}

void tst_XDIManagePlayback::recorderChannelsOpenTogether()
{
    // The kind of the first camera is what differs from connectOpensEachPresetDevice, where each
    // camera gets an open of its own. The channels are given in reverse, so [1,0] below shows that
    // the list follows the tiles and is not sorted by channel.
    const TySpDeviceInfo first = addCamera(1, PX_DEVICE_IDIS_NVR_CAM);
    const TySpDeviceInfo second = addCamera(0, PX_DEVICE_DOROZE_NVR_CAM);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {first, second});
    QVERIFY(session);
    // No space after the prefix here: it matches both OpenStream and OpenStreamEx, so a count of
    // one also rules out separate opens beside the joint one.
    const QStringList opens = takeCalls(QStringLiteral("OpenStream"));
    QCOMPARE(opens.size(), 1);
    QVERIFY2(opens.at(0).startsWith(QStringLiteral("OpenStreamEx [1,0]")), qPrintable(opens.at(0)));
    engine.Disconnect();
}

void tst_XDIManagePlayback::playCommandsNeedALiveConnection_data()
{
    QTest::addColumn<QString>("command");
    // The number the device is sent as PlaybackType: 0 pause, 1 forward, 2 backward, 3 and 4 a
    // step back and forward, 5 first, 6 last. A speed change has no number of its own and goes out
    // as another forward play. Type 7, a seek, belongs to the time jumps tested further down.
    QTest::addColumn<QString>("kind");
    QTest::newRow("forward") << "forward" << "1";
    QTest::newRow("backward") << "backward" << "2";
    QTest::newRow("pause") << "pause" << "0";
    QTest::newRow("step forward") << "step forward" << "4";
    QTest::newRow("step backward") << "step backward" << "3";
    QTest::newRow("first") << "first" << "5";
    QTest::newRow("last") << "last" << "6";
    QTest::newRow("speed") << "speed" << "1";
}

void tst_XDIManagePlayback::playCommandsNeedALiveConnection()
{
    // Play commands answered true whatever became of them; a caller could not tell that the
    // device had gone. Now a dead search connection answers false and sends nothing.
    QFETCH(QString, command);
    QFETCH(QString, kind);
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera});
    QVERIFY(session);
    // One closure runs the same command twice, first on the live connection and then on the dead
    // one. A name that matches none of the branches ends in the speed command, so a new row needs
    // a branch of its own.
    const auto run = [&]() {
        if (command == QLatin1String("forward"))
            return session->ForwardPlay(1);
        if (command == QLatin1String("backward"))
            return session->BackwardPlay(1);
        if (command == QLatin1String("pause"))
            return session->Pause(false);
        if (command == QLatin1String("step forward"))
            return session->StepForward();
        if (command == QLatin1String("step backward"))
            return session->StepBackward();
        if (command == QLatin1String("first"))
            return session->GoToFirst();
        if (command == QLatin1String("last"))
            return session->GoToLast();
        return session->SetPlaybackSpeed(2, true);
    };
    takeCalls();
    QVERIFY(run());
    const QStringList plays = takeCalls(QStringLiteral("DoPlayback"));
    QCOMPARE(plays.size(), 1);
    QCOMPARE(value(plays.at(0), QStringLiteral("PlaybackType")), kind);

    // Changing the plug-in's flag stands for a device that went away without a notice: the session
    // has to find out when it is asked, not from a message.
    m_state->connected = false;
    QVERIFY(!run());
    QVERIFY(takeCalls(QStringLiteral("DoPlayback")).isEmpty());
    // Jump and resume have no row in the table, so their refusal is checked here, once per row.
    QVERIFY(!session->TimeJump(2016, 5, 2, 12, 30, 0, -1));
    QVERIFY(!session->Resume());
    QVERIFY(takeCalls(QStringLiteral("DoPlayback")).isEmpty());
}

void tst_XDIManagePlayback::speedStepsBecomeFactors_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("speed");
    QTest::newRow("0 is half speed") << 0 << 0.5;
    QTest::newRow("1") << 1 << 1.0;
    QTest::newRow("4") << 4 << 4.0;
    QTest::newRow("negative goes as it is") << -2 << -2.0;
}

void tst_XDIManagePlayback::speedStepsBecomeFactors()
{
    QFETCH(int, step);
    QFETCH(double, speed);
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera});
    QVERIFY(session);
    takeCalls();
    // Both directions must carry the same factor: step 4 gives Speed 4.0 forward and backward
    // alike. The direction lies in PlaybackType, so the sign of the speed is not turned for a
    // backward play.
    QVERIFY(session->ForwardPlay(step));
    QVERIFY(session->BackwardPlay(step));
    const QStringList plays = takeCalls(QStringLiteral("DoPlayback"));
    QCOMPARE(plays.size(), 2);
    for (const QString &play : plays)
        QCOMPARE(value(play, QStringLiteral("Speed")).toDouble(), speed);
}

void tst_XDIManagePlayback::resumeFlagGoesWithTheNextForwardPlay()
{
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera});
    QVERIFY(session);
    takeCalls();
    // The flag is good for one forward play. The backward play in between must not use it up: play
    // 1 (forward) still carries IsResume true, and play 2, the next forward one, is back to false.
    session->SetResumeFlag(true);
    QVERIFY(session->BackwardPlay(1));
    QVERIFY(session->ForwardPlay(1));
    QVERIFY(session->ForwardPlay(1));
    const QStringList plays = takeCalls(QStringLiteral("DoPlayback"));
    QCOMPARE(plays.size(), 3);
    QCOMPARE(value(plays.at(1), QStringLiteral("IsResume")), QStringLiteral("true"));
    QCOMPARE(value(plays.at(2), QStringLiteral("IsResume")), QStringLiteral("false"));
}

void tst_XDIManagePlayback::timeJumpPausesSeeksAndResumesOnlyWhilePlaying()
{
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward);
    takeCalls();
    // A playing device gets three commands for one jump: pause (0), seek (7) and forward (1).
    // IsStop is false on the seek because play goes on after it; the paused jump below sends the
    // seek alone, with IsStop true.
    QVERIFY(session->TimeJump(2016, 5, 2, 12, 25, 0, -1));
    QStringList plays = takeCalls(QStringLiteral("DoPlayback"));
    QStringList kinds;
    for (const QString &play : plays)
        kinds << value(play, QStringLiteral("PlaybackType"));
    QCOMPARE(kinds, QStringList({"0", "7", "1"}));
    QCOMPARE(value(plays.at(1), QStringLiteral("IsStop")), QStringLiteral("false"));
    QCOMPARE(engine.GetPlaybackTime(), utc(2016, 5, 2, 12, 25, 0));

    QVERIFY(engine.Pause(false));
    // Throws away what the engine's own pause sent, so that the count of one below belongs to the
    // jump.
    takeCalls();
    QVERIFY(session->TimeJump(2016, 5, 2, 12, 40, 0, -1));
    plays = takeCalls(QStringLiteral("DoPlayback"));
    QCOMPARE(plays.size(), 1);
    QCOMPARE(value(plays.at(0), QStringLiteral("PlaybackType")), QStringLiteral("7"));
    QCOMPARE(value(plays.at(0), QStringLiteral("IsStop")), QStringLiteral("true"));
}

void tst_XDIManagePlayback::movingADeviceOntoAnotherSwapsTheirTiles()
{
    const TySpDeviceInfo a = addCamera(0);
    const TySpDeviceInfo b = addCamera(1);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {a, b}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    // The decoder numbers are noted before the move. Afterwards the same numbers must turn up on
    // the other tiles, which shows that the decoders moved along and were not made anew.
    const int decoderA = stream->FindDecoder(0);
    const int decoderB = stream->FindDecoder(1);
    takeCalls();

    // The list names only the first camera, for tile 1, where the second one sits. Nothing is said
    // of the second, and it has to end up on tile 0, the place that became free; the keys, read in
    // tile order, are then b, a.
    std::list<_PLAYBACKDEVICEINFO> move {{1, a->GetGuid()}};
    session->PresetPlaybackDevice(&engine, nullptr, &move);
    QCOMPARE(stream->FindDecoder(1), decoderA);
    QCOMPARE(stream->FindDecoder(0), decoderB);
    std::vector<QString> keys;
    QVERIFY(session->GetPresetPlaybackDevices(keys));
    QCOMPARE(keys, std::vector<QString>({b->GetGuid(), a->GetGuid()}));
    // A swap is a matter of the display, so the device must see no stream opened or closed and no
    // disconnect.
    const QStringList calls = takeCalls();
    QVERIFY2(CallsOf(calls, QStringLiteral("OpenStream")).isEmpty() && CallsOf(calls, QStringLiteral("CloseStream")).isEmpty()
                 && CallsOf(calls, QStringLiteral("Disconnect")).isEmpty(),
             qPrintable(calls.join(QLatin1Char('\n'))));
    // The same list again changes nothing.
    session->PresetPlaybackDevice(&engine, nullptr, &move);
    QCOMPARE(stream->FindDecoder(1), decoderA);
    QVERIFY(takeCalls().isEmpty());
    engine.Disconnect();
}

void tst_XDIManagePlayback::removingTheLastDeviceEndsThePlayback()
{
    const TySpDeviceInfo a = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {a}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    takeCalls();
    // With true as second argument the stream is closed but the connection stays up, even though
    // no device is left. The next call, with false, is the one that must disconnect, although tile
    // 0 is already empty by then.
    session->RemovePlaybackDevice(0, true);
    QStringList calls = takeCalls();
    QCOMPARE(CallsOf(calls, QStringLiteral("CloseStream")).size(), 1);
    QVERIFY(CallsOf(calls, QStringLiteral("Disconnect")).isEmpty());
    session->RemovePlaybackDevice(0, false);
    QCOMPARE(takeCalls(QStringLiteral("Disconnect")).size(), 1);
    // The engine hears of the end (message 1) and pauses.
    QTRY_COMPARE(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused);
}

void tst_XDIManagePlayback::eventPagesBecomeRecords_data()
{
    QTest::addColumn<bool>("va");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("firstNumber");
    QTest::addColumn<QDateTime>("firstTime");
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("1|%1|2024-03-05|10:20:%2").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    // Event channels count from 1, camera channels from 0: an event on channel 1 belongs to the
    // camera on channel 0. Hence channel 0 matches no camera, and channel 3 would need a camera on
    // channel 2, which the test does not add.
    QTest::newRow("one event") << false << "1|2|2024-03-05|10:20:30" << 1 << 0 << utc(2024, 3, 5, 10, 20, 30);
    // The record's number is its position in the answer, not among the records kept: the first
    // entry is skipped, so the one that is left has number 1.
    QTest::newRow("channel 0 skipped, place kept")
        << false << "0|2|2024-03-05|10:20:30,1|3|2024-03-05|11:00:00" << 1 << 1 << utc(2024, 3, 5, 11, 0, 0);
    QTest::newRow("unknown channel skipped") << false << "3|2|2024-03-05|10:20:30" << 0 << 0 << QDateTime();
    // The test asks for indexes 0 to 8, which makes nine. A plain event answer is cut there,
    // whereas the analytics answer in the next row is taken whole even though it holds twelve.
    QTest::newRow("twelve events, nine read") << false << twelve.join(QLatin1Char(',')) << 9 << 0
                                              << utc(2024, 3, 5, 10, 20, 0);
    QTest::newRow("twelve analytics events, all read") << true << twelve.join(QLatin1Char(',')) << 12 << 0
                                                       << utc(2024, 3, 5, 10, 20, 0);
    // Missing date and time fields do not cost the record its place; it is made with an invalid
    // time, which compares equal to a default QDateTime.
    QTest::newRow("two fields, invalid time") << false << "1|2" << 1 << 0 << QDateTime();
    QTest::newRow("empty answer") << false << "" << 0 << 0 << QDateTime();
}

void tst_XDIManagePlayback::eventPagesBecomeRecords()
{
    QFETCH(bool, va);
    QFETCH(QString, answer);
    QFETCH(int, records);
    QFETCH(int, firstNumber);
    QFETCH(QDateTime, firstTime);
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera});
    QVERIFY(session);
    m_state->answer = answer;
    std::vector<int> types {1, 2};
    // Starts with three entries on purpose: the search has to replace the list, not append to it,
    // or the size would come out three too high.
    std::vector<_EventItem> items(3);
    takeCalls();
    const bool ok = va ? session->GetVAEvents(nullptr, utc(2024, 3, 5, 0, 0, 0), utc(2024, 3, 6, 0, 0, 0), false, false,
                                              0, 8, types, 0, &items)
                       : session->GetEvents(nullptr, utc(2024, 3, 5, 0, 0, 0), utc(2024, 3, 6, 0, 0, 0), false, false,
                                            0, 8, types, 0, &items);
    QVERIFY(ok);
    QCOMPARE(int(items.size()), records);
    const QStringList calls = takeCalls(va ? QStringLiteral("GetVAEvents") : QStringLiteral("GetEvents"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(value(calls.at(0), QStringLiteral("EndIndex")), QStringLiteral("8"));
    // front() on an empty vector is undefined, so the rows without records stop here, after the
    // success and the request itself have been checked.
    if (records == 0)
        return;
    QCOMPARE(items.front().number, firstNumber);
    QCOMPARE(items.front().time, firstTime);
    QCOMPARE(items.front().channel, 0);
    QCOMPARE(items.front().guid, camera->GetGuid());
    QCOMPARE(items.front().deviceName, QStringLiteral("camera 0"));
}

void tst_XDIManagePlayback::textInPagesBecomeRecords()
{
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera});
    QVERIFY(session);
    m_state->count = 12;
    // Lines end in CR LF and hold channel, text and time. Unlike the event answers, the channel
    // counts from 0 here: 0 is the camera added above, while 5 has none, so the second line gives
    // no record.
    m_state->answer = QStringLiteral("0;SALE 1;2024-03-05 10:20:30\r\n5;OTHER;2024-03-05 10:21:00");
    std::vector<_TEXTIN_FILTER_ITEM> filters(3);
    // Each of the three items sets one thing, and all of it must arrive merged in a single Filter
    // text: the keyword of the first, the case flag of the second and the whole-word flag of the
    // third.
    filters[0].keyword = QStringLiteral("abc");
    filters[1].caseSensitive = true;
    filters[2].wholeWord = true;
    takeCalls();
    QCOMPARE(session->GetTextInCount(nullptr, utc(2024, 3, 5, 0, 0, 0), utc(2024, 3, 6, 0, 0, 0), false, false,
                                     &filters, 30),
             12);
    std::vector<_EventItem> items;
    // Page 2 with nine records to a page starts at 2 * 9 = 18, the StartIndex checked below.
    // Record numbers count from 1 here, so the first record of the page is number 19.
    QVERIFY(session->GetTextInDatas(nullptr, 2, utc(2024, 3, 5, 0, 0, 0), utc(2024, 3, 6, 0, 0, 0), false, false,
                                    &filters, &items, 9));
    QCOMPARE(int(items.size()), 1);
    QCOMPARE(items.front().number, 19);
    QCOMPARE(items.front().text, QStringLiteral("SALE 1"));
    QCOMPARE(items.front().time, utc(2024, 3, 5, 10, 20, 30));
    QCOMPARE(items.front().guid, camera->GetGuid());
    const QStringList calls = takeCalls();
    for (const QString &call : calls)
        QCOMPARE(value(call, QStringLiteral("Filter")), QStringLiteral("Keyword=abc,CaseSensitive=1,WholeWord=1"));
    QCOMPARE(CallsOf(calls, QStringLiteral("GetPosEvents")).size(), 1);
    QCOMPARE(value(CallsOf(calls, QStringLiteral("GetPosEvents")).at(0), QStringLiteral("StartIndex")),
             QStringLiteral("18"));
    std::vector<QString> texts;
    QVERIFY(session->GetTextInDetailDatas(items.front(), &texts));
    QCOMPARE(texts, std::vector<QString>({QStringLiteral("SALE 1")}));
}

void tst_XDIManagePlayback::textInKeywordWithSeparatorsIsRefused_data()
{
    QTest::addColumn<QString>("keyword");
    // Put in unchecked, this keyword would give "Keyword=a,CaseSensitive=0,...", with the field
    // after the comma coming from the typed text.
    QTest::newRow("comma") << "a,CaseSensitive=0";
    QTest::newRow("equals") << "Keyword=x";
}

void tst_XDIManagePlayback::textInKeywordWithSeparatorsIsRefused()
{
    // The keyword goes into a "Key=value,..." text; a separator in it would let the typed text
    // set the other fields.
    QFETCH(QString, keyword);
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera});
    QVERIFY(session);
    // The plug-in would report five matches, so a result of 0 can only come from the refusal. In
    // the same way the two entries put into items beforehand show that a refused search clears the
    // list.
    m_state->count = 5;
    std::vector<_TEXTIN_FILTER_ITEM> filters(1);
    filters[0].keyword = keyword;
    takeCalls();
    QCOMPARE(session->GetTextInCount(nullptr, utc(2024, 3, 5, 0, 0, 0), utc(2024, 3, 6, 0, 0, 0), false, false,
                                     &filters, 30),
             0);
    std::vector<_EventItem> items(2);
    QVERIFY(!session->GetTextInDatas(nullptr, 0, utc(2024, 3, 5, 0, 0, 0), utc(2024, 3, 6, 0, 0, 0), false, false,
                                     &filters, &items, 9));
    QVERIFY(items.empty());
    // The short prefix covers every recorded call whose name begins with GetPos: a refused keyword
    // must not reach the device at all.
    QVERIFY(takeCalls(QStringLiteral("GetPos")).isEmpty());
}

void tst_XDIManagePlayback::endingPlaybackWhileFramesPourInReturns()
{
    // Frames arrive faster than anything shows them, so the stream's flow control asks the
    // session to pause while the playback is being ended under the session's playback locks.
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    engine.Speed(3);
    // The test keeps its own share of the stream, so the object lives on while the source thread
    // still feeds it after the session has let it go.
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    std::atomic<bool> stop {false};
    std::atomic<int> sent {0};
    std::thread source([&] {
        QByteArray payload(64, 'x');
        _XDIDATAVIDEO header;
        header.codec = XDI_VIDEO_CODEC_H264;
        header.width = 64;
        header.height = 48;
        header.frameType = XDI_FRAME_P;
        qint64 ms = utc(2016, 5, 2, 12, 19, 54).toMSecsSinceEpoch();
        while (!stop.load()) {
            _XDISTREAMDATA data;
            data.dataType = XDI_STREAM_DATA_VIDEO;
            data.channel = 0;
            data.data = reinterpret_cast<const uint8_t *>(payload.constData());
            data.length = uint32_t(payload.size());
            data.header = &header;
            // The time is advanced before it is used, so the first frame is stamped 12:19:54.040.
            // It is then split: whole seconds go into mediaSec, the remaining milliseconds into
            // mediaMsec.
            ms += 40;
            data.mediaSec = ms / 1000;
            data.mediaMsec = ms % 1000;
            stream->OnXDIStreamCore(0, &data);
            ++sent;
        }
    });
    // More than 3000 frames are well past the 1921 at which full queues make the stream ask for a
    // pause, so the two paths have had the chance to meet.
    QTRY_VERIFY_WITH_TIMEOUT(sent.load() > 3000, 30000);
    // Run on another thread so that a deadlock between the playback locks and the flow control
    // shows as a wait of thirty seconds that runs out, with a message, instead of a test stuck in
    // this call.
    auto ended = std::async(std::launch::async, [&] { session->RemovePlaybackDevice(0, false); });
    const bool returned = ended.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // The source must be stopped and joined before the checks: a failing QVERIFY2 returns at once,
    // and destroying a std::thread that is still joinable ends the program.
    stop = true;
    source.join();
    QVERIFY2(returned, "ending the playback did not return");
    QVERIFY(!stream->IsInitialized());
}

void tst_XDIManagePlayback::lookUpAnswersReplaceTheAddressOnlyWhenWhole_data()
{
    // A short answer such as 1.2.3.4 was dropped while its port was used, and a failed look-up's
    // port was used too: the playback then dialled the stored address on a foreign port.
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("usable");
    QTest::newRow("short IPv4 answer") << true << "1.2.3.4" << 8000 << true;
    QTest::newRow("long IPv4 answer") << true << "192.168.100.200" << 8000 << true;
    QTest::newRow("failed look-up") << false << "" << 8000 << false;
    QTest::newRow("failed look-up with text") << false << "10.0.0.1" << 8000 << false;
    QTest::newRow("not an address") << true << "camera.local" << 8000 << false;
    QTest::newRow("IPv6") << true << "::1" << 8000 << false;
    QTest::newRow("port 0") << true << "10.0.0.1" << 0 << false;
    QTest::newRow("port out of range") << true << "10.0.0.1" << 70000 << false;
}

void tst_XDIManagePlayback::lookUpAnswersReplaceTheAddressOnlyWhenWhole()
{
    QFETCH(bool, answered);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(bool, usable);
    // A static function, so the rule is checked by itself, without a session, a plug-in or a
    // connection.
    QCOMPARE(CXDIManage::IsUsableLookUpAnswer(answered, address, port), usable);
}

void tst_XDIManagePlayback::removingADeviceKeepsTheQueueOthersShare_data()
{
    QTest::addColumn<bool>("instant");
    QTest::addColumn<QList<int>>("channels"); // on tiles 0, 1, ...
    QTest::addColumn<QList<int>>("removed"); // tiles, in order
    QTest::addColumn<QStringList>("queues"); // the queue keys left after each removal
    // Instant playback decodes on one thread: every channel's frames go to queue 0. Removing
    // channel 0 used to delete the queue channel 3 still fills, and its tile froze.
    QTest::newRow("instant, first of two removed")
        << true << QList<int> {0, 3} << QList<int> {0, 1} << QStringList {"0", ""};
    // Removing in the opposite order gives the same result: queue 0 stays while either channel is
    // left and goes with the last one, whatever channel that is.
    QTest::newRow("instant, second of two removed")
        << true << QList<int> {0, 3} << QList<int> {1, 0} << QStringList {"0", ""};
    // Four threads for the recorder's four channels; a camera on channel 5 files into queue 1,
    // which a removal by the raw channel never found.
    QTest::newRow("channel above the thread count")
        << false << QList<int> {5, 2} << QList<int> {0, 1} << QStringList {"2", ""};
    // With four threads channel 5 goes to queue 1, as 5 modulo 4 is 1, and channel 2 to queue 2.
    // Taking away tile 0 (channel 1) leaves queue 1 to channel 5, so the keys are "1,2"; taking
    // away tile 1 (channel 5) ends it and leaves "2".
    QTest::newRow("channels 1 and 5 share queue 1")
        << false << QList<int> {1, 5, 2} << QList<int> {0, 1} << QStringList {"1,2", "2"};
}

void tst_XDIManagePlayback::removingADeviceKeepsTheQueueOthersShare()
{
    QFETCH(bool, instant);
    QFETCH(QList<int>, channels);
    QFETCH(QList<int>, removed);
    QFETCH(QStringList, queues);
    QList<TySpDeviceInfo> cameras;
    std::list<_PLAYBACKDEVICEINFO> list;
    for (int i = 0; i < channels.size(); ++i) {
        cameras << addCamera(channels.at(i));
        list.push_back({i, cameras.last()->GetGuid()});
    }
    CPBManage engine;
    // Declared ahead of the session, like the engine, so that it is still there when the session
    // is destroyed.
    CInstantPlay callback;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    engine.SetMainSession(&session);
    // The plug-in accepts connects here, so unlike in connected the preset itself connects, and
    // the stream is there right after it.
    session.PresetPlaybackDevice(&engine, instant ? &callback : nullptr, &list);
    const QSharedPointer<CXDISearchStream> stream = session.GetPlaybackStream();
    QVERIFY(stream);
    QCOMPARE(stream->GetDecodeThreadCount(), instant ? 1u : 4u);
    // Lists the keys that have a queue, in rising order, as text that can be compared with the
    // row. Keys 0 to 7 are tried, which takes in the raw channel 5 as well: a queue wrongly filed
    // under it would be seen.
    const auto keysLeft = [&] {
        QStringList keys;
        for (int channel = 0; channel < 8; ++channel) {
            if (stream->GetQueue(channel))
                keys << QString::number(channel);
        }
        return keys.join(QLatin1Char(','));
    };
    for (int i = 0; i < removed.size(); ++i) {
        // True keeps the connection, so the stream can still be asked for its queues after the
        // last tile has gone.
        session.RemovePlaybackDevice((unsigned long long)removed.at(i), true);
        QCOMPARE(keysLeft(), queues.at(i));
        // The tiles left keep the queue their frames go to.
        for (int tile = 0; tile < channels.size(); ++tile) {
            // The first i + 1 entries of the list are the tiles removed so far; the check below is
            // for the others.
            if (removed.mid(0, i + 1).contains(tile))
                continue;
            // The key comes from QueueKeyOf, the mapping from channel to queue, and not from the
            // channel itself; for channel 5 the two differ.
            QVERIFY2(stream->GetQueue(stream->QueueKeyOf(channels.at(tile))),
                     qPrintable(QStringLiteral("tile %1 lost its queue").arg(tile)));
        }
    }
    engine.Disconnect();
}

void tst_XDIManagePlayback::fullQueuesPauseTheDeviceUntilTheyDrain()
{
    // Frames arriving faster than the tiles take them pause the device's playback once the
    // queues hold 1921, and resume it once they are down to 959. The frames share one time, so
    // that forward play at speed 1 may show them as fast as its timer runs and the queue drains
    // in seconds. A paused device sends nothing: the resume comes from the draining alone (it
    // used to wait for a next frame, which never came).
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    const QDateTime at = utc(2016, 5, 2, 12, 19, 54);
    takeCalls();
    // 1900 frames stay just under the limit of 1921, so the stream must not be held yet. After
    // that single frames are fed until it is; the bound of 6000 ends the loop if that never
    // happens, and the check behind it then fails.
    feedFrames(*stream, at, 1900, 0);
    QVERIFY(!stream->IsHeldByFlowControl());
    // The timer shows a few while they come: feed until the queues are full.
    for (int fed = 1900; !stream->IsHeldByFlowControl() && fed < 6000; ++fed)
        feedFrames(*stream, at, 1, 0);
    QVERIFY(stream->IsHeldByFlowControl());
    // The pause travels on the stream's own worker to the session and the device.
    QCOMPARE(playKinds(waitForCalls(QStringLiteral("DoPlayback"), 1)), QStringList {"0"});
    // Held: more frames ask nothing more.
    feedFrames(*stream, at, 10, 0);
    // Nothing is fed while this waits, so the queue can only shrink. The resume may go out once
    // 959 is reached and is a forward play marked IsResume, which tells it from one that an
    // operator started.
    QTRY_VERIFY_WITH_TIMEOUT(session->GetXDIQueueSize() <= 959, 60000);
    const QStringList calls = waitForCalls(QStringLiteral("DoPlayback"), 1);
    QCOMPARE(playKinds(calls), QStringList {"1"});
    QCOMPARE(value(CallsOf(calls, QStringLiteral("DoPlayback")).first(), QStringLiteral("IsResume")),
             QStringLiteral("true"));
    QVERIFY(!stream->IsHeldByFlowControl());
    engine.Disconnect();
}

void tst_XDIManagePlayback::fullQueuesOfAPausedPlaybackAskNothing()
{
    // A paused playback shows nothing, so its queues fill; that is no reason to tell the device.
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    QVERIFY(engine.Pause(false));
    // Anything the pause still has queued must be delivered before the record is emptied, or it
    // could turn up later among the calls that should not be there.
    QVERIFY(deliverQueuedNotices(*session));
    takeCalls();
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    feedFrames(*stream, utc(2016, 5, 2, 12, 19, 54), 2000);
    // With a count of 0 the waiting loop does not run: waitForCalls pauses its 200 ms and returns
    // what came. The 2000 frames fed are past the 1921 at which a playing stream would have asked
    // for a pause.
    QVERIFY(playKinds(waitForCalls(QStringLiteral("DoPlayback"), 0)).isEmpty());
    QVERIFY(!stream->IsHeldByFlowControl());
    engine.Disconnect();
}

// The frames go in on the caller's thread, for device channel 0. The first carries the time `from`
// itself and frame i comes i * stepMs later, so 1500 frames at 40 ms cover one minute; a step of 0
// gives them all the same time. The payload is filler, as the tests count frames and do not look
// at pictures.
void tst_XDIManagePlayback::feedFrames(CXDISearchStream &stream, const QDateTime &from, int count, int stepMs)
{
    QByteArray payload(64, 'x');
    _XDIDATAVIDEO header;
    header.codec = XDI_VIDEO_CODEC_H264;
    header.width = 64;
    header.height = 48;
    header.frameType = XDI_FRAME_P;
    qint64 ms = from.toMSecsSinceEpoch();
    for (int i = 0; i < count; ++i, ms += stepMs) {
        _XDISTREAMDATA data;
        data.dataType = XDI_STREAM_DATA_VIDEO;
        data.channel = 0;
        data.data = reinterpret_cast<const uint8_t *>(payload.constData());
        data.length = uint32_t(payload.size());
        data.header = &header;
        data.mediaSec = ms / 1000;
        data.mediaMsec = ms % 1000;
        stream.OnXDIStreamCore(0, &data);
    }
}

QStringList tst_XDIManagePlayback::waitForCalls(const QString &prefix, int count)
{
    // Each take empties the plug-in's record, so the calls are gathered here over the rounds. If
    // the deadline of ten seconds passes, whatever came is returned and the caller's comparison
    // fails.
    QStringList calls;
    QDeadlineTimer deadline(10000);
    while (CallsOf(calls, prefix).size() < count && !deadline.hasExpired()) {
        calls << takeCalls();
        QThread::msleep(10);
    }
    // This extra pause lets a surplus command arrive, so that a caller who compares the whole list
    // also proves that nothing more was sent.
    QThread::msleep(200);
    return calls << takeCalls();
}

QStringList tst_XDIManagePlayback::playKinds(const QStringList &calls)
{
    // The kinds keep the order of the calls, so a jump while playing reads as 0, 7, 1.
    QStringList kinds;
    for (const QString &play : CallsOf(calls, QStringLiteral("DoPlayback")))
        kinds << RecordValue(play, QStringLiteral("PlaybackType"));
    return kinds;
}

void tst_XDIManagePlayback::connectNoticeAsksForTheRecordedRange()
{
    const TySpDeviceInfo camera = addCamera(0);
    CNoticeCallback callback;
    {
        // Before any playback the notice only tells the callback.
        CXDIManage idle(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
        idle.SetSearchCallback(&callback);
        searchMessage(idle, XDI_MSG_CONNECTED);
        QCOMPARE(callback.connects.load(), 1);
        QVERIFY(!idle.requestRecStartEndInfo());
        QVERIFY(takeCalls(QStringLiteral("GetRecordStatus")).isEmpty());
    }
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    engine.SetMainSession(&session);
    const QDateTime at = utc(2016, 5, 2, 12, 0, 0);
    // The same callback object serves both sessions, so its count goes on from the 1 of the idle
    // session: still 1 after the flagged notice, 2 after the plain one.
    QVERIFY(!session.ConnectPlaybackStream(&engine, &callback, at, PLAYBACK_DIRECTION_NONE, 7, -1).isNull());
    takeCalls();
    // A connected notice with a flag (a stream's, not the search connection's) does nothing.
    searchMessage(session, XDI_MSG_CONNECTED, 1);
    QCOMPARE(callback.connects.load(), 1);
    QVERIFY(takeCalls().isEmpty());

    searchMessage(session, XDI_MSG_CONNECTED);
    QCOMPARE(callback.connects.load(), 2);
    const QStringList asked = takeCalls(QStringLiteral("GetRecordStatus"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(value(asked.at(0), QStringLiteral("StatusUnit")), QString::number(XDI_RECORD_STATUS_UNIT_START_END_RANGE));
    // The request can also be made directly. It sends one more GetRecordStatus and, unlike on the
    // idle session above, answers true because a playback is there.
    QVERIFY(session.requestRecStartEndInfo());
    QCOMPARE(takeCalls(QStringLiteral("GetRecordStatus")).size(), 1);
    engine.Disconnect();
}

void tst_XDIManagePlayback::thumbnailsCarryThisBuildsCodecIds_data()
{
    // The ids were FFmpeg 4's numbers (28 for H.264), which this build's FFmpeg reads as other
    // codecs: a view that opened the decoder of the id got the wrong one.
    QTest::addColumn<unsigned>("codec");
    QTest::addColumn<int>("id");
    QTest::newRow("MJPEG") << unsigned(XDI_VIDEO_CODEC_MJPEG) << int(AV_CODEC_ID_MJPEG);
    QTest::newRow("MPEG-4") << unsigned(XDI_VIDEO_CODEC_MPEG4) << int(AV_CODEC_ID_MPEG4);
    QTest::newRow("H.264") << unsigned(XDI_VIDEO_CODEC_H264) << int(AV_CODEC_ID_H264);
    QTest::newRow("HEVC") << unsigned(XDI_VIDEO_CODEC_H265) << int(AV_CODEC_ID_HEVC);
    // Here -1 is the test's own mark for "no callback at all", not a codec id; the test reads it
    // before it looks at any other field.
    QTest::newRow("code 5 is dropped") << 5u << -1;
}

void tst_XDIManagePlayback::thumbnailsCarryThisBuildsCodecIds()
{
    QFETCH(unsigned, codec);
    QFETCH(int, id);
    CNoticeCallback callback;
    CXDIManage session(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
    session.SetSearchCallback(&callback);
    // The length is given because the data begins with zero bytes, at which a constructor without
    // it would stop and leave an empty array. Five bytes come from the escapes and seven from the
    // word, twelve in all.
    const QByteArray picture("\x00\x00\x00\x01\x67picture", 12);
    _XDIDATAVIDEO header;
    header.codec = codec;
    _XDISTREAMDATA data;
    data.dataType = XDI_STREAM_DATA_THUMBNAIL;
    data.data = reinterpret_cast<const uint8_t *>(picture.constData());
    data.length = uint32_t(picture.size());
    data.header = &header;
    data.mediaSec = utc(2016, 5, 2, 12, 20, 0).toSecsSinceEpoch();
    // Another object's record is not the session's.
    session.OnXDISearchStreamCore(session.GetSearchAdapter()->GetHandle() + 1, &data);
    QCOMPARE(callback.thumbnails.load(), 0);
    session.OnXDISearchStreamCore(session.GetSearchAdapter()->GetHandle(), &data);
    if (id < 0) {
        QCOMPARE(callback.thumbnails.load(), 0);
        return;
    }
    // Read without a wait, since the session calls back within OnXDISearchStreamCore. The picture
    // must arrive whole and unchanged, the time in seconds, and the codec as the id of the FFmpeg
    // this test is built with.
    QCOMPARE(callback.thumbnails.load(), 1);
    QCOMPARE(callback.thumbnailCodec.load(), id);
    QCOMPARE(callback.thumbnailLength.load(), picture.size());
    QCOMPARE(callback.thumbnailFirstByte.load(), 0);
    QCOMPARE(callback.thumbnailTime.load(), (unsigned long long)utc(2016, 5, 2, 12, 20, 0).toSecsSinceEpoch());
}

void tst_XDIManagePlayback::bufferResetEmptiesTheQueuedFrames()
{
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    QCOMPARE(session->GetXDIQueueSize(), 0L);
    // Forward play at speed 1 shows frames by the clock: a minute of them waits in the queue.
    feedFrames(*session->GetPlaybackStream(), utc(2016, 5, 2, 12, 19, 54), 1500);
    // The clock may already have taken a few of the 1500, so the check asks for more than 1000 and
    // not an exact number. 1500 also stays below the limit of 1921, so no flow control steps in.
    QVERIFY(session->GetXDIQueueSize() > 1000);
    // The queue is emptied before the call returns, so the size is read at once. No further frames
    // are fed, which means that the 0 cannot be hidden by new ones.
    searchMessage(*session, XDI_MSG_PLAYBACK_STOPPED);
    QCOMPARE(session->GetXDIQueueSize(), 0L);
    engine.Disconnect();
}

void tst_XDIManagePlayback::streamBackResumesAPlayingPlayback()
{
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    // A speed other than 1 is set so that losing it on the way would show: the second of the two
    // forward plays must carry 4.0, and the engine must still hold 4 at the end.
    engine.Speed(4);
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward);
    takeCalls();
    searchMessage(*session, XDI_MSG_PLAYBACK_LAYOUT);
    // Pause, play on, and the speed set again: the last play carries it.
    const QStringList calls = waitForCalls(QStringLiteral("DoPlayback"), 3);
    QCOMPARE(playKinds(calls), QStringList({"0", "1", "1"}));
    QCOMPARE(RecordValue(CallsOf(calls, QStringLiteral("DoPlayback")).last(), QStringLiteral("Speed")).toDouble(), 4.0);
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward);
    QCOMPARE(engine.m_nSpeed.load(), 4);
    engine.Disconnect();
}

void tst_XDIManagePlayback::streamBackJumpsAPausedPlaybackToItsTime()
{
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    QVERIFY(engine.Pause(false));
    // Read after the pause, when the time no longer moves on, so it can be compared exactly after
    // the seek.
    const QDateTime at = engine.GetPlaybackTime();
    takeCalls();
    searchMessage(*session, XDI_MSG_PLAYBACK_LAYOUT);
    // Only a seek to where it stands, no play.
    const QStringList calls = waitForCalls(QStringLiteral("DoPlayback"), 1);
    QCOMPARE(CallsOf(calls, QStringLiteral("SelectOverlappedSection")).size(), 1);
    QCOMPARE(playKinds(calls), QStringList({"7"}));
    QCOMPARE(RecordValue(CallsOf(calls, QStringLiteral("DoPlayback")).first(), QStringLiteral("IsStop")),
             QStringLiteral("true"));
    QCOMPARE(engine.GetPlaybackTime(), at);
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused);
    engine.Disconnect();
}

// Set to hold the next jump made off the main thread. The handler clears it as it uses it, so one
// setting holds one jump; the second flag reports back that the hold has begun.
std::atomic<bool> g_holdWorkerJump {false};
std::atomic<bool> g_workerJumpHeld {false};

void holdWorkerJump(unsigned int notice, unsigned long long, unsigned long long)
{
    // The order of the conditions matters: exchange comes last, so neither another notice nor the
    // main thread's own jump uses up the hold. The operator's jump therefore passes through freely
    // while the worker's is stopped.
    if (notice == 6 && QThread::currentThread() != QCoreApplication::instance()->thread()
        && g_holdWorkerJump.exchange(false)) {
        // Raised before the sleep, so the test can make its jump while the worker is still inside
        // these 300 ms.
        g_workerJumpHeld = true;
        QThread::msleep(300);
    }
}

// The stream's choice changes (message 60, handled on the session's worker) while the operator
// jumps: the worker's seek to where the engine stood used to reach the device after the jump, so
// that the playback went back to the time before it. Whichever comes first, the jump's time stays.
void tst_XDIManagePlayback::streamBackNeverUndoesAJumpMadeMeanwhile()
{
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    QVERIFY(engine.Pause(false));
    // The engine tells of each jump (notice 6) on the jumping thread before it asks the device:
    // there the worker's jump is held a moment, its time read, while this thread jumps.
    engine.RegisterHandler(&holdWorkerJump, 0);
    for (int round = 0; round < 3; ++round) {
        // Each round aims at a second of its own (12:30:00, 12:30:01, 12:30:02), so a playback
        // thrown back to the previous round's time is told apart from one that reached the target.
        const QDateTime target = utc(2016, 5, 2, 12, 30, round);
        takeCalls();
        // The last round: the two start together.
        g_workerJumpHeld = false;
        // Set before the message goes out, as the worker may reach its jump at once. In rounds 0
        // and 1 the worker is known to be held when this thread jumps; in round 2 nothing is held
        // and either may come first.
        g_holdWorkerJump = round < 2;
        searchMessage(*session, XDI_MSG_PLAYBACK_LAYOUT);
        if (round < 2)
            QTRY_VERIFY_WITH_TIMEOUT(g_workerJumpHeld.load(), 10000);
        engine.TimeJumpDateTime(target);
        // Two seeks are due, one from the worker and one from this thread. Their order is left
        // open; what counts is that the last one to reach the device carries the operator's time.
        const QStringList seeks = CallsOf(waitForCalls(QStringLiteral("DoPlayback"), 2), QStringLiteral("DoPlayback"));
        QCOMPARE(seeks.size(), 2);
        CXDISearchPlaybackParam last;
        // A recorded call is its name followed by the parameters as XML, so the text from the
        // first "<" onward is read back into a parameter object to get at the time.
        QVERIFY(CXmlSerializer::FromXml(seeks.last().mid(seeks.last().indexOf(QLatin1Char('<'))), &last));
        QCOMPARE(last.PlaybackTime.toUTC(), target);
        QCOMPARE(engine.GetPlaybackTime(), target);
    }
    engine.UnregisterHandler(&holdWorkerJump);
    engine.Disconnect();
}

void tst_XDIManagePlayback::swapDispChannelMovesADevicesPictures()
{
    const TySpDeviceInfo a = addCamera(0);
    const TySpDeviceInfo b = addCamera(1);
    {
        // Without a playback there is nothing to move.
        CXDIManage idle(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.data(), false);
        idle.swapDispChannel(0, 3);
        QVERIFY(!idle.GetPlaybackStream());
    }
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {a, b});
    QVERIFY(session);
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    const int decoderA = stream->FindDecoder(0);
    QVERIFY(decoderA >= 0);
    takeCalls();
    // The first argument is the device's channel, the second the tile its pictures go to. Nothing
    // sits on tile 3, so there is nothing to swap back and tile 0 is left without a decoder, while
    // the second camera on tile 1 stays as it was.
    session->swapDispChannel(a->GetDeviceChannel(), 3);
    QCOMPARE(stream->FindDecoder(3), decoderA);
    QVERIFY(stream->FindDecoder(0) < 0);
    QVERIFY(stream->FindDecoder(1) >= 0);
    // The move is made in the display alone, so the device must not be asked for anything.
    QVERIFY(takeCalls().isEmpty());
    engine.Disconnect();
}

void tst_XDIManagePlayback::theEndCheckPausesOnceTheQueuedFramesAreShown()
{
    // The end of the recorded data: the play pauses, on the engine and the device, only once the
    // frames already queued are shown.
    const TySpDeviceInfo camera = addCamera(0);
    CPBManage engine;
    const QSharedPointer<CXDIManage> session = connected(engine, {camera}, PLAYBACK_DIRECTION_FORWARD);
    QVERIFY(session);
    const QSharedPointer<CXDISearchStream> stream = session->GetPlaybackStream();
    // All 200 frames carry the same time, so forward play shows them as fast as its timer runs and
    // the wait below stays short.
    feedFrames(*stream, utc(2016, 5, 2, 12, 19, 54), 200, 0);
    takeCalls();
    // The check returns only when the playback has ended, so it gets its own thread and the wait
    // below a limit of 60 seconds. The main thread is blocked meanwhile, so showing the frames
    // must not depend on its event loop.
    std::unique_ptr<QThread> check(QThread::create([&stream] { CXDIPlayback::CheckPlaybackEnd(stream.data(), 0); }));
    check->start();
    QVERIFY(check->wait(60000));
    // No retry is needed for the queue or the state, as both must be settled when the check
    // returns. The pause to the device is waited for, and the extra 200 ms show that it is sent
    // once.
    QCOMPARE(stream->GetQueueSize(), 0u);
    QCOMPARE(engine.GetPBState(), CPBManage::kStateForward | CPBManage::kPaused);
    QCOMPARE(playKinds(waitForCalls(QStringLiteral("DoPlayback"), 1)), QStringList {"0"});
    engine.Disconnect();
}

// Runs the tests under a QCoreApplication, without a display; holdWorkerJump relies on that object
// to recognise the main thread. The moc file is included below because the Q_OBJECT class is
// defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_XDIManagePlayback)
#include "tst_xdimanageplayback.moc"
