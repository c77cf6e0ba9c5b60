// The recorder plug-in as the program loads it, against the test recorder
// tests/peers/rzt_recorder.py on loopback: its exports and shared service, the three logins and
// their forms, the live channel masks of the two streams, the event channel, the recorder's loss
// and masked key frames; the search object playing back the recorder's recording.
#include "DevicePeer.h"
#include "RztClips.h"
#include "RztRecords.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIEntryFunctions.h"
#include "Framework/XDIExportFunctions.h"
#include "Framework/XDILiveFunctions.h"
#include "Framework/XDIParams.h"
#include "Framework/XDISearchFunctions.h"
#include "Framework/XDISearchRecords.h"
#include "Framework/XDISetupFunctions.h"
#include "Framework/XDIVcaMeta.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <dlfcn.h>
#include <functional>
#include <set>
#include <thread>
#include <type_traits>

using namespace RztRecords;

namespace {

struct Received
{
    QMutex lock;
    QList<int> messages;
    QMap<int, QList<QByteArray>> payloads; // channel -> the first video payloads
    QMap<int, int> frames; // channel -> video frames
    int keepPerChannel = 0;
    std::set<std::thread::id> threads; // the threads that delivered video
};

void onMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *received = static_cast<Received *>(context);
    QMutexLocker lock(&received->lock);
    received->messages << int(message->type);
}

void onStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *received = static_cast<Received *>(context);
    QMutexLocker lock(&received->lock);
    if (data->dataType != 1)
        return;
    ++received->frames[data->channel];
    received->threads.insert(std::this_thread::get_id());
    QList<QByteArray> &kept = received->payloads[data->channel];
    if (kept.size() < received->keepPerChannel)
        kept << QByteArray(reinterpret_cast<const char *>(data->data), int(data->length));
}

// What the search object delivered: notifications, and per data type the frames' channels and
// recorded times.
struct Played
{
    QMutex lock;
    QList<int> messages;
    QList<QPair<int, int>> streamMessages; // type, channel
    QMap<int, QList<QPair<int, qint64>>> frames; // data type -> (channel, media seconds)
    QList<uint32_t> markers;
    QList<uint64_t> syncFlags;

    int count(int dataType)
    {
        QMutexLocker locker(&lock);
        return frames.value(dataType).size();
    }
};

void onPlayedMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *played = static_cast<Played *>(context);
    QMutexLocker lock(&played->lock);
    played->messages << int(message->type);
    if ((message->type == 3 || message->type == 4) && message->param1)
        played->streamMessages << qMakePair(int(message->type),
                                            reinterpret_cast<const _XDIMSGSTREAMPARAM *>(message->param1)->channel);
}

// The line counters of the rules the last rule notice (VA event 14, sub-value 0) carried, by
// rule number; copied during the call, the record lives only that long.
struct RuleCounters
{
    QMutex lock;
    int notices = 0;
    QMap<int, QString> counters;
};

void onRuleMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    if (message->type != XDI_MSG_EVENT || !message->param1)
        return;
    const auto *event = reinterpret_cast<const _XDIEVENTDATA *>(message->param1);
    if (event->eventType != 14 || event->value2 != 0 || !event->reserved1)
        return;
    const auto *info = reinterpret_cast<const _XDIVCAMETA *>(event->reserved1);
    auto *rules = static_cast<RuleCounters *>(context);
    QMutexLocker lock(&rules->lock);
    ++rules->notices;
    rules->counters.clear();
    for (const _XDI_VCA_RULE &rule : info->list1)
        rules->counters.insert(rule.number, rule.lineCounters.toString());
}

// The byte counts notification 73 carried.
struct Sizes
{
    QMutex lock;
    QList<uint64_t> sizes;
};

void onSizeMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *sizes = static_cast<Sizes *>(context);
    if (message->type != 73 || !message->param1)
        return;
    QMutexLocker lock(&sizes->lock);
    sizes->sizes << *reinterpret_cast<const uint64_t *>(message->param1);
}

// Copies of what notifications 56 and 57 point to.
struct Ranges
{
    QMutex lock;
    QList<int> messages;
    QList<qint64> table55;
    QDateTime first, last;
    QList<int> status0; // channel 0's first table
    QList<int> overlap0;
    int channels = 0;
    uint64_t start = 0;
    int64_t count = 0;
};

void onRangeMessage(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    auto *ranges = static_cast<Ranges *>(context);
    QMutexLocker lock(&ranges->lock);
    ranges->messages << int(message->type);
    if (message->type == 55)
        ranges->table55 << qint64(message->param1);
    if (message->type == 56) {
        const auto *record = reinterpret_cast<const REC_START_END_INFO *>(message->param1);
        ranges->first = record->first;
        ranges->last = record->last;
    }
    if (message->type == 57) {
        const auto *record = reinterpret_cast<const COMMONDEFINE::REC_RANGE_INFO_EX *>(message->param1);
        ranges->channels = int(record->ChannelCount());
        ranges->start = record->start_time;
        ranges->count = record->count;
        ranges->status0.clear();
        ranges->overlap0.clear();
        for (int64_t i = 0; i < record->ItemCount(0); ++i) {
            ranges->status0 << record->channels[0].status[i];
            ranges->overlap0 << (record->channels[0].overlap ? record->channels[0].overlap[i] : -1);
        }
    }
}

void onPlayedStream(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *played = static_cast<Played *>(context);
    QMutexLocker lock(&played->lock);
    played->frames[int(data->dataType)] << qMakePair(int(data->channel), qint64(data->mediaSec));
    played->markers << data->marker;
    played->syncFlags << data->reserved0;
}

// A handler that disconnects an object (its own, or another's) from inside a frame delivery,
// once armed. With `together`, two such handlers first wait until both are inside a delivery
// (for at most 10 s), so that their calls run at the same moment.
// Once armed, the frame handler disconnects `handle`, or closes it when `close` is given (the
// handle then reads 0).
// How long a handler armed with `together` waits inside its delivery for the other one.
constexpr int kRendezvousMs = 60000;

struct Reentrant
{
    XDILIVE_Disconnect_t disconnect = nullptr;
    XDIClose_t close = nullptr;
    unsigned long long handle = 0;
    std::atomic<int> stage {0}; // 1 armed, 2 in the call, 3 returned
    std::atomic<int> *together = nullptr; // handlers inside their armed delivery
};

void reenter(Reentrant *reentrant)
{
    int armed = 1;
    if (!reentrant->stage.compare_exchange_strong(armed, 2))
        return;
    if (reentrant->together) {
        ++*reentrant->together;
        QElapsedTimer waited;
        waited.start();
        // As long as the test waits for both: a loaded machine started the second object's
        // deliveries more than 10 s after the first's.
        while (reentrant->together->load() < 2 && waited.elapsed() < kRendezvousMs)
            std::this_thread::yield();
    }
    if (reentrant->close)
        reentrant->close(&reentrant->handle);
    else
        reentrant->disconnect(reentrant->handle);
    reentrant->stage = 3;
}

void onStreamDisconnecting(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    if (data->dataType == 1)
        reenter(static_cast<Reentrant *>(context));
}

// The same from a firmware upload's progress notice.
void onProgressClosing(unsigned long long, _XDINOTIFYMSG *message, void *context)
{
    if (message->type == XDI_MSG_FWUPGRADE_PROGRESS)
        reenter(static_cast<Reentrant *>(context));
}

// A handler that, once armed, stays inside one frame delivery until the test has begun to close
// its object, and then for 300 ms more: a close that did not wait for it would free the object
// under it meanwhile.
struct Holding
{
    std::atomic<int> stage {0}; // 1 armed, 2 inside, 3 returned
    std::atomic<bool> closing {false};
};

void onStreamHolding(unsigned long long, _XDISTREAMDATA *data, void *context)
{
    auto *holding = static_cast<Holding *>(context);
    int armed = 1;
    if (data->dataType != 1 || !holding->stage.compare_exchange_strong(armed, 2))
        return;
    QElapsedTimer held;
    held.start();
    while (!holding->closing && held.elapsed() < 10000)
        std::this_thread::yield();
    held.restart();
    while (held.elapsed() < 300)
        std::this_thread::yield();
    holding->stage = 3;
}

struct Plugin
{
    Plugin()
        : handle(dlopen(DEVPROTO3_PLUGIN, RTLD_NOW | RTLD_LOCAL))
    { }
    template<class F>
    F get(const char *name) const
    {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    void *handle; // never closed
};

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

QString connection(int port, int apiAuth = 2, const QString &password = QStringLiteral("secret"))
{
    CXDILiveConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.Port = port;
    param.User = QStringLiteral("admin");
    param.Password = password;
    param.ApiAuthType = apiAuth;
    return CXmlSerializer::ToXml(&param);
}

QString stream(int channel, int type)
{
    CXDILiveStreamParam param;
    param.Channel = channel;
    param.StreamDataType = type;
    return CXmlSerializer::ToXml(&param);
}

// The search connection's parameters for the tests' recorder on `port` (0: none given).
QString searchConnection(int port)
{
    CXDISearchConnParam param;
    param.Address = QStringLiteral("127.0.0.1");
    param.StreamPort = port;
    param.User = QStringLiteral("admin");
    param.Password = QStringLiteral("secret");
    return CXmlSerializer::ToXml(&param);
}

QString searchStream(int channel, int type)
{
    CXDISearchStreamParam param;
    param.Channel = channel;
    param.StreamDataType = type;
    return CXmlSerializer::ToXml(&param);
}

} // namespace

class tst_RztPlugin : public QObject
{
    Q_OBJECT

public:
    int leaveObjectsOpen(int port);

private:
    QTemporaryDir m_folder;
    QStringList m_clips;
    Plugin m_plugin;

    // The live object's exports, resolved once.
    XDICreate_t create = nullptr;
    XDIClose_t close = nullptr;
    XDILIVE_Connect_t connect = nullptr;
    XDILIVE_RegisterHandler_t registerHandler = nullptr;
    XDILIVE_OpenStream_t openStream = nullptr;
    XDILIVE_SetChannel_t setChannel = nullptr;
    XDILIVE_SetEventChannel_t setEventChannel = nullptr;

    unsigned long long openLive(Received &received)
    {
        const unsigned long long live = create(0);
        registerHandler(live, 0, reinterpret_cast<void *>(&onMessage), &received);
        registerHandler(live, 1, reinterpret_cast<void *>(&onStream), &received);
        return live;
    }

    // The threads of this process with no object open, once a connection has resolved its
    // address: the network library keeps its resolver thread from the first look-up on. The
    // recorder has logged this object's three logins and closes when it returns.
    int threadsWithNoObject(DevicePeer &recorder)
    {
        Received warm;
        unsigned long long live = openLive(warm);
        connect(live, connection(recorder.port()));
        recorder.waitFor(isEvent("login"), 3);
        close(&live);
        recorder.waitFor(isEvent("close"), 3);
        return threadCount();
    }

    // Two live objects streaming from the recorder, each frame handler armed to disconnect or
    // close (`act`) the other object while both are inside a delivery; false when they did not
    // stream.
    struct CrossedPair
    {
        std::atomic<int> together {0};
        Received received[2];
        Reentrant reentrant[2];
        unsigned long long live[2] = {0, 0};

        int frames(int i)
        {
            QMutexLocker lock(&received[i].lock);
            return received[i].frames.value(0);
        }
    };

    bool armCrossedPair(DevicePeer &recorder, CrossedPair &pair, XDILIVE_Disconnect_t disconnect, XDIClose_t act)
    {
        for (int i = 0; i < 2; ++i)
            pair.live[i] = openLive(pair.received[i]);
        for (int i = 0; i < 2; ++i) {
            pair.reentrant[i].disconnect = disconnect;
            pair.reentrant[i].close = act;
            pair.reentrant[i].handle = pair.live[1 - i];
            pair.reentrant[i].together = &pair.together;
            registerHandler(pair.live[i], 1, reinterpret_cast<void *>(&onStreamDisconnecting), &pair.reentrant[i]);
            if (!connect(pair.live[i], connection(recorder.port())) || !openStream(pair.live[i], stream(0, 3)))
                return false;
            setChannel(pair.live[i], 0, true, false, true);
        }
        if (!QTest::qWaitFor([&] { return pair.frames(0) >= 5 && pair.frames(1) >= 5; }, 20000))
            return false;
        pair.reentrant[0].stage = 1;
        pair.reentrant[1].stage = 1;
        return true;
    }

    // An object of the search (1), export (3) or setup (4) family, its handlers registered: the
    // frames (or progress notices) counted into `received`, and `reentrant`'s handler.
    unsigned long long openFamily(int kind, Received &received, Reentrant &reentrant)
    {
        const unsigned long long handle = create(unsigned(kind));
        const auto registerFor = kind == 1 ? m_plugin.get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler")
            : kind == 3                    ? m_plugin.get<XDIEXPORT_RegisterHandler_t>("XDIEXPORT_RegisterHandler")
                                           : m_plugin.get<XDISETUP_RegisterHandler_t>("XDISETUP_RegisterHandler");
        registerFor(handle, 0, reinterpret_cast<void *>(&onMessage), &received);
        if (kind == 4) {
            registerFor(handle, 0, reinterpret_cast<void *>(&onProgressClosing), &reentrant);
        } else {
            registerFor(handle, 1, reinterpret_cast<void *>(&onStream), &received);
            registerFor(handle, 1, reinterpret_cast<void *>(&onStreamDisconnecting), &reentrant);
        }
        return handle;
    }

    // Starts what calls the object's handlers from the network threads: playback from 10:20 of
    // channel 0, an export of channel 0 from 10:00 to 10:59, or the upload of a firmware file.
    bool startFamily(int kind, unsigned long long handle, int port)
    {
        if (kind == 1) {
            if (!m_plugin.get<XDISEARCH_Connect_t>("XDISEARCH_Connect")(handle, searchConnection(port)))
                return false;
            const auto isConnected = m_plugin.get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
            if (!QTest::qWaitFor([&] { return isConnected(handle) != 0; }, 15000))
                return false;
            if (!m_plugin.get<XDISEARCH_OpenStream_t>("XDISEARCH_OpenStream")(handle, searchStream(0, 1)))
                return false;
            // The seek sets the place the play starts from.
            const auto playback = m_plugin.get<XDISEARCH_DoPlayback_t>("XDISEARCH_DoPlayback");
            CXDISearchPlaybackParam play;
            play.PlaybackType = 7;
            play.PlaybackTime = QDateTime(QDate(2026, 3, 2), QTime(10, 20));
            play.Speed = 1;
            play.IsStop = false;
            playback(handle, CXmlSerializer::ToXml(&play));
            play.PlaybackType = 1;
            playback(handle, CXmlSerializer::ToXml(&play));
            return true;
        }
        if (kind == 3) {
            CXDIExportConnParam param;
            param.Address = QStringLiteral("127.0.0.1");
            param.StreamPort = port;
            param.User = QStringLiteral("admin");
            param.Password = QStringLiteral("secret");
            if (!m_plugin.get<XDIEXPORT_Connect_t>("XDIEXPORT_Connect")(handle, CXmlSerializer::ToXml(&param))
                || !m_plugin.get<XDIEXPORT_IsConnected_t>("XDIEXPORT_IsConnected")(handle))
                return false;
            CXDIExportStreamParam stream;
            stream.Channel = 0;
            stream.StreamDataType = 1;
            if (!m_plugin.get<XDIEXPORT_OpenStream_t>("XDIEXPORT_OpenStream")(handle, CXmlSerializer::ToXml(&stream)))
                return false;
            CXDIExportInfoParam info;
            info.StartTime = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
            info.EndTime = info.StartTime.addSecs(59 * 60);
            return m_plugin.get<XDIEXPORT_Start_t>("XDIEXPORT_Start")(handle, CXmlSerializer::ToXml(&info));
        }
        CXDISetupConnParam param;
        param.Address = QStringLiteral("127.0.0.1");
        param.Port = port;
        param.User = QStringLiteral("admin");
        param.Password = QStringLiteral("secret");
        // Each step says when it fails, and after how long: the login's wait is the recorder
        // session's own 5 s.
        QElapsedTimer took;
        took.start();
        if (!m_plugin.get<XDISETUP_Connect_t>("XDISETUP_Connect")(handle, CXmlSerializer::ToXml(&param))) {
            qWarning("the setup connection was not logged in after %lld ms", took.elapsed());
            return false;
        }
        const QString path = m_folder.filePath(QStringLiteral("firmware.img"));
        QFile file(path);
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1 << 20, 'f')) != 1 << 20)) {
            qWarning() << "cannot write" << path << file.errorString();
            return false;
        }
        file.close();
        const bool logged = m_plugin.get<XDISETUP_IsConnected_t>("XDISETUP_IsConnected")(handle);
        if (!m_plugin.get<XDISETUP_UpgradeFirmware2_t>("XDISETUP_UpgradeFirmware2")(handle, nullptr, 0, path)) {
            qWarning("the upload did not start; logged in before it: %d", int(logged));
            return false;
        }
        return true;
    }

    static bool delivered(int kind, Received &received)
    {
        QMutexLocker lock(&received.lock);
        return kind == 4 ? received.messages.contains(XDI_MSG_FWUPGRADE_PROGRESS) : received.frames.value(0) > 0;
    }

    bool resolve();

    bool startRecorder(DevicePeer &recorder, QStringList options = {})
    {
        QString error;
        options << QStringLiteral("--channel-clips") << m_clips.join(QLatin1Char(','));
        if (!recorder.start(options, &error)) {
            qWarning() << error;
            return false;
        }
        return true;
    }

private slots:
    void initTestCase();
    void exportsAndSharedService();
    void logsInAndStreamsTheChosenStream();
    void bothStreamsDeliverOnOneThread();
    void digestLoginOnly();
    void refusedDigestLoginIsNotRepeated();
    void scrambledRefusalFallsBackToPlain();
    void lostRecorderIsReportedAndComesBack();
    void healthyRecorderStaysPastAMinute();
    void lineCountersOfRulesPastTheBoundAreDropped();
    void maskedKeyFramesArriveAsTheClip();
    void logsThroughTheExports();
    void aLostConnectionIsNoLogAnswer();
    void logTextWhileLateAnswersArrive();
    void closeWhileFramesFlowEndsTheDelivery();
    void closeWaitsForTheDeliveryUnderWay();
    void disconnectFromInsideAFrameHandler();
    void twoHandlersDisconnectEachOtherAtOnce();
    void twoHandlersCloseEachOthersObjectAtOnce();
    void handlerClosesItsOwnObject();
    void familyHandlersCloseEachOthersObjectAtOnce_data();
    void familyHandlersCloseEachOthersObjectAtOnce();
    void familyHandlerClosesItsOwnObject_data() { familyHandlersCloseEachOthersObjectAtOnce_data(); }
    void familyHandlerClosesItsOwnObject();
    void objectsLeftOpenAreClosedAtExit();
    void searchPlaysBackTheRecording();
    void searchConnectWithoutAPort();
    void searchLoginNeverAnswered();
    void openStreamRefusesAChannelWithoutABit_data();
    void openStreamRefusesAChannelWithoutABit();
    void searchOpenStreamRefusesAChannelWithoutABit_data() { openStreamRefusesAChannelWithoutABit_data(); }
    void searchOpenStreamRefusesAChannelWithoutABit();
    void searchRecordStatusAndRepeatedHour();
    void searchExportSizeOnItsOwnConnection();
};

void tst_RztPlugin::initTestCase()
{
    QVERIFY2(m_plugin.handle, dlerror());
    if (const QString missing = TestRequire::missingTool({QStringLiteral("ffmpeg"), QStringLiteral("nm")});
        !missing.isEmpty())
        RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is missing"));
    QString error;
    QVERIFY2(RztClips::make(m_folder, m_clips, &error), qPrintable(error));
    QVERIFY(resolve());
}

bool tst_RztPlugin::resolve()
{
    create = m_plugin.get<XDICreate_t>("XDICreate");
    close = m_plugin.get<XDIClose_t>("XDIClose");
    connect = m_plugin.get<XDILIVE_Connect_t>("XDILIVE_Connect");
    registerHandler = m_plugin.get<XDILIVE_RegisterHandler_t>("XDILIVE_RegisterHandler");
    openStream = m_plugin.get<XDILIVE_OpenStream_t>("XDILIVE_OpenStream");
    setChannel = m_plugin.get<XDILIVE_SetChannel_t>("XDILIVE_SetChannel");
    setEventChannel = m_plugin.get<XDILIVE_SetEventChannel_t>("XDILIVE_SetEventChannel");
    return create && close && connect && registerHandler && openStream && setChannel && setEventChannel;
}

void tst_RztPlugin::exportsAndSharedService()
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(DEVPROTO3_PLUGIN)});
    QVERIFY(nm.waitForFinished(30000));
    QStringList live;
    for (const QString &line : QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char(' '), 2);
        if (name.startsWith(QLatin1String("XDILIVE_")))
            live << name;
    }
    QCOMPARE(live.size(), 35);
    QStringList searchNames;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(DEVPROTO3_PLUGIN)});
    QVERIFY(nm.waitForFinished(30000));
    for (const QString &line : QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char(' '), 2);
        if (name.startsWith(QLatin1String("XDISEARCH_")))
            searchNames << name;
    }
    QCOMPARE(searchNames.size(), 30);
    for (const char *absent : {"XDISEARCH_OpenStreamEx", "XDISEARCH_GetLocrlyAddress", "XDISEARCH_IsSupportLocrly",
                               "XDISEARCH_SetSupportLocrly", "XDISEARCH_IsEnableP2P", "XDISEARCH_SetP2PInfo"})
        QVERIFY2(!searchNames.contains(QLatin1String(absent)), absent);
    for (const char *absent : {"XDILIVE_DoManualTrigger", "XDILIVE_GetStreamName", "XDILIVE_IsEnableP2P",
                               "XDILIVE_SetP2PInfo", "XDILIVE_SetDivisionControl", "XDILIVE_SetChannelConfig",
                               "XDILIVE_GetPath", "XDILIVE_GetSatelliteState", "XDILIVE_GetAlarmCount"})
        QVERIFY2(!live.contains(QLatin1String(absent)), absent);

    QCOMPARE(m_plugin.get<XDIGetProtocolID_t>("XDIGetProtocolID")(), 4u);
    const int base = threadCount();
    QCOMPARE(create(6), 0ull);
    QCOMPARE(threadCount(), base);
    unsigned long long decoder = create(2);
    Received received;
    unsigned long long live1 = openLive(received);
    QVERIFY(decoder && live1);
    QVERIFY(threadCount() > base);
    close(&decoder);
    QCOMPARE(decoder, 0ull);
    QVERIFY(threadCount() > base);
    close(&live1);
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), base, 10000);
    close(&live1); // a second close of the cleared handle does nothing
}

void tst_RztPlugin::logsInAndStreamsTheChosenStream()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(recorder.waitFor(isEvent("login"), 3));
    for (const QJsonObject &login : recorder.select(isEvent("login"))) {
        // The scrambled form, the user unmasked by the recorder, one login per purpose.
        QCOMPARE(login.value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(login.value(QStringLiteral("form")).toInt(), 11);
        QCOMPARE(login.value(QStringLiteral("user")).toString(), QStringLiteral("admin"));
        QVERIFY(login.value(QStringLiteral("password_ok")).toBool());
        const QString kind = login.value(QStringLiteral("kind")).toString();
        QCOMPARE(login.value(QStringLiteral("purpose")).toInt(), kind == QLatin1String("stream1") ? 100 : 127);
        QCOMPARE(login.value(QStringLiteral("word44")).toInt(), kind == QLatin1String("event") ? 0 : 1);
    }
    QCOMPARE(recorder
                 .select([](const QJsonObject &r) {
                     return r.value(QStringLiteral("event")).toString() == QLatin1String("login")
                         && r.value(QStringLiteral("kind")).toString() == QLatin1String("event");
                 })
                 .size(),
             1);
    QVERIFY(recorder.waitFor(control("stream1", 72)));
    QVERIFY(recorder.waitFor(control("stream2", 72)));
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.messages.count(1) >= 2;
                             }()),
                             15000);

    // Channels 1-4 on the main stream.
    for (int channel = 0; channel < 4; ++channel) {
        QVERIFY(openStream(live, stream(channel, 3)));
        setChannel(live, channel, true, false, true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream1"), 0x000Fll, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 for (int channel = 0; channel < 4; ++channel)
                                     if (received.frames.value(channel) < 10)
                                         return false;
                                 return received.frames.value(4) == 0;
                             }()),
                             20000);

    // Events of the subscribed channels, then the VCA stream.
    setEventChannel(live, 0xFFFF);
    QVERIFY(recorder.waitFor(
        [](const QJsonObject &r) { return control("event", 35)(r) && param(r, 0) == 0xFFFF && param(r, 1) == 2; }));
    QVERIFY(
        recorder.waitFor([](const QJsonObject &r) { return control("event", 81)(r) && param(r, 0) == 0xFFFFFFFFu; }));

    // A larger layout moves the channels to the second stream, and back.
    for (int channel = 0; channel < 4; ++channel)
        setChannel(live, channel, true, true, true);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream2"), 0x000Fll, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream1"), 0ll, 15000);
    for (int channel = 0; channel < 4; ++channel)
        setChannel(live, channel, true, false, true);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream1"), 0x000Fll, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream2"), 0ll, 15000);
    close(&live);
}

void tst_RztPlugin::bothStreamsDeliverOnOneThread()
{
    // The live object's stream connections receive on a network thread of their own: a burst
    // of frames is delivered where it was received, on the main stream and on the second alike.
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.messages.count(1) >= 2;
                             }()),
                             15000);
    const auto framesOnEvery = [&](int least) {
        QMutexLocker lock(&received.lock);
        for (int channel = 0; channel < 4; ++channel)
            if (received.frames.value(channel) < least)
                return false;
        return true;
    };
    for (int channel = 0; channel < 4; ++channel) {
        QVERIFY(openStream(live, stream(channel, 3)));
        setChannel(live, channel, true, false, true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(framesOnEvery(30), 20000);
    for (int channel = 0; channel < 4; ++channel)
        setChannel(live, channel, true, true, true);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream1"), 0ll, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream2"), 0x000Fll, 15000);
    {
        QMutexLocker lock(&received.lock);
        received.frames.clear();
    }
    QTRY_VERIFY_WITH_TIMEOUT(framesOnEvery(30), 20000);
    close(&live);
    QMutexLocker lock(&received.lock);
    QCOMPARE(received.threads.size(), 1);
}

void tst_RztPlugin::digestLoginOnly()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--auth-api"), QStringLiteral("3")}));
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port(), 3)));
    QVERIFY(recorder.waitFor(isEvent("login"), 3));
    for (const QJsonObject &login : recorder.select(isEvent("login"))) {
        QCOMPARE(login.value(QStringLiteral("size")).toInt(), 204);
        QVERIFY(login.value(QStringLiteral("digest_ok")).toBool());
        QVERIFY(login.value(QStringLiteral("rest_zero")).toBool());
        const QString nonce = login.value(QStringLiteral("nonce")).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]{20}$")).match(nonce).hasMatch(), qPrintable(nonce));
        const QString digest = login.value(QStringLiteral("digest")).toString();
        QCOMPARE(
            digest,
            QString::fromLatin1(
                QCryptographicHash::hash("admin:" + nonce.toLatin1() + ":secret", QCryptographicHash::Md5).toHex()));
    }
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.messages.count(1) >= 2;
                             }()),
                             15000);
    close(&live);
}

void tst_RztPlugin::refusedDigestLoginIsNotRepeated()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--auth-api"), QStringLiteral("3")}));
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port(), 3, QStringLiteral("wrong"))));
    QVERIFY(recorder.waitFor(isEvent("close"), 3));
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.messages.count(10) >= 3 && received.messages.count(2) >= 3;
                             }()),
                             15000);
    {
        QMutexLocker lock(&received.lock);
        QVERIFY(received.messages.indexOf(10) < received.messages.indexOf(2));
    }
    // A digest login never falls back: one login per connection, all digest.
    QCOMPARE(recorder.select(isEvent("login")).size(), 3);
    QCOMPARE(recorder.select(isEvent("connect")).size(), 3);
    close(&live);
}

void tst_RztPlugin::scrambledRefusalFallsBackToPlain()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--scrambled-refusal"), QStringLiteral("0")}));
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(recorder.waitFor(
        [](const QJsonObject &r) { return isEvent("login")(r) && r.value(QStringLiteral("form")).toInt() == 0; }, 3));
    for (const QJsonObject &login : recorder.select(isEvent("login"))) {
        if (login.value(QStringLiteral("form")).toInt() == 0)
            QVERIFY(login.value(QStringLiteral("accepted")).toBool());
    }
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.messages.count(1) >= 2 && !received.messages.contains(10);
                             }()),
                             15000);
    close(&live);
}

void tst_RztPlugin::lostRecorderIsReportedAndComesBack()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(openStream(live, stream(2, 3)));
    setChannel(live, 2, true, false, true);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.frames.value(2) > 5;
                             }()),
                             20000);
    const int port = recorder.port();
    recorder.stop();
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.messages.contains(2);
                             }()),
                             15000);
    int before;
    {
        QMutexLocker lock(&received.lock);
        before = received.frames.value(2);
    }
    DevicePeer again(QStringLiteral("rzt_recorder.py"));
    QString error;
    QVERIFY2(again.start({QStringLiteral("--channel-clips"), m_clips.join(QLatin1Char(','))}, &error, port),
             qPrintable(error));
    // The program reconnects with Connect; the mask it chose comes back with the login.
    QVERIFY(connect(live, connection(port)));
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.frames.value(2) > before + 5;
                             }()),
                             20000);
    close(&live);
}

// A healthy recorder stays connected past the minute the stale-session watch looks back on the
// real clock, with the channel status polled as the program polls it. Its event push keeps the
// event connection fresh whether events were asked for or not; a recorder that pushes nothing
// stays too where no events were asked for, and is dropped only where they were.
void tst_RztPlugin::healthyRecorderStaysPastAMinute()
{
    DevicePeer pushing(QStringLiteral("rzt_recorder.py"));
    DevicePeer silent(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(pushing, {QStringLiteral("--cameras"), QStringLiteral("4")}));
    QVERIFY(startRecorder(
        silent,
        {QStringLiteral("--cameras"), QStringLiteral("4"), QStringLiteral("--event-period"), QStringLiteral("0")}));
    const auto channelStatus = m_plugin.get<XDILIVE_GetChannelStatus_t>("XDILIVE_GetChannelStatus");
    QVERIFY(channelStatus);
    struct Object
    {
        DevicePeer *recorder;
        unsigned long eventMask;
        bool stays;
        unsigned long long live = 0;
        int documents = 0;
    };
    Object objects[] = {{&pushing, 0xF, true}, {&pushing, 0, true}, {&silent, 0, true}, {&silent, 0xF, false}};
    constexpr int kObjects = int(sizeof(objects) / sizeof(objects[0]));
    Received received[kObjects];
    for (int i = 0; i < kObjects; ++i) {
        objects[i].live = openLive(received[i]);
        QVERIFY(connect(objects[i].live, connection(objects[i].recorder->port())));
        QVERIFY(openStream(objects[i].live, stream(0, 3)));
        setChannel(objects[i].live, 0, true, false, true);
        setEventChannel(objects[i].live, objects[i].eventMask);
    }
    const auto messages = [&received](int i, int type) {
        QMutexLocker lock(&received[i].lock);
        return received[i].messages.count(type);
    };
    const auto frames = [&received](int i) {
        QMutexLocker lock(&received[i].lock);
        return received[i].frames.value(0);
    };
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (int i = 0; i < kObjects; ++i)
                                     if (messages(i, 1) < 2 || frames(i) == 0)
                                         return false;
                                 return true;
                             }()),
                             20000);

    CXDIChannelStatusParam param;
    const QString request = CXmlSerializer::ToXml(&param);
    QElapsedTimer connected;
    connected.start();
    int early = -1;
    // Polled until a staying object is dropped, or until the silent push was dropped and well
    // over a minute has passed.
    const auto settled = [&] {
        bool droppedSilence = false;
        for (int i = 0; i < kObjects; ++i) {
            QString answer;
            if (channelStatus(objects[i].live, request, &answer) > 0)
                ++objects[i].documents;
            const bool dropped = messages(i, 2) > 0;
            if (dropped && objects[i].stays) {
                early = i;
                return true;
            }
            droppedSilence = droppedSilence || (dropped && !objects[i].stays);
        }
        return droppedSilence && connected.elapsed() > 75000;
    };
    QVERIFY(QTest::qWaitFor(settled, 100000));
    QVERIFY2(early < 0,
             qPrintable(QStringLiteral("object %1 dropped after %2 s").arg(early).arg(connected.elapsed() / 1000)));
    int before[kObjects];
    for (int i = 0; i < kObjects; ++i) {
        before[i] = frames(i);
        if (objects[i].stays) {
            // A document about every 10 s once the first answer is in.
            QVERIFY2(objects[i].documents >= 5,
                     qPrintable(QStringLiteral("object %1: %2 documents").arg(i).arg(objects[i].documents)));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (int i = 0; i < kObjects; ++i)
                                     if (objects[i].stays && frames(i) < before[i] + 10)
                                         return false;
                                 return true;
                             }()),
                             10000);
    // The three connections of the one dropped object closed, nothing else; no object logged in again.
    QCOMPARE(pushing.select(isEvent("close")).size(), 0);
    QCOMPARE(silent.select(isEvent("close")).size(), 3);
    QCOMPARE(pushing.select(isEvent("login")).size() + silent.select(isEvent("login")).size(), 3 * kObjects);

    // Events asked for at last where the silent recorder's last record is its login's, over a
    // minute old: a poll before its first record finds the connection fresh, since the watch
    // counts from the ask (a silenced recorder sends none).
    const auto askedFor
        = [](const QJsonObject &r) { return control("event", 35)(r) && RztRecords::param(r, 0) == 0xF; };
    const int asked = silent.select(askedFor).size();
    QVERIFY(silent.command(QStringLiteral("SILENCE")));
    setEventChannel(objects[2].live, 0xF);
    QVERIFY(silent.waitFor(askedFor, asked + 1));
    const int documents = objects[2].documents;
    QVERIFY(QTest::qWaitFor(
        [&] {
            QString answer;
            if (channelStatus(objects[2].live, request, &answer) > 0)
                ++objects[2].documents;
            return objects[2].documents > documents || messages(2, 2) > 0;
        },
        30000));
    QCOMPARE(messages(2, 2), 0);
    for (Object &object : objects)
        close(&object.live);
}

// The recorder's line counters are kept for rules 1-16 of a channel, and a rule past them has
// none: one block with line events of rules 16 and 17 and the rules 1-17 after them.
void tst_RztPlugin::lineCountersOfRulesPastTheBoundAreDropped()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    Received received;
    RuleCounters rules;
    unsigned long long live = openLive(received);
    registerHandler(live, 0, reinterpret_cast<void *>(&onRuleMessage), &rules);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(recorder.waitFor(control("event", 35)));
    QByteArray block = "vca=1\r\nevent_time=1\r\nevent_total_count=2\r\n";
    for (const int rule : {16, 17}) {
        const int n = rule - 15;
        block += QStringLiteral("event_rule_type_%1=1\r\nevent_rule_index_%1=%2\r\nevent_line_counter_%1=%2,1\r\n")
                     .arg(n)
                     .arg(rule)
                     .toLatin1();
    }
    block += "vca_rule=1\r\nrule_total_count=17\r\n";
    for (int rule = 1; rule <= 17; ++rule)
        block += QStringLiteral("rule_type_%1=1\r\n").arg(rule).toLatin1();
    block += "\r\n";
    QVERIFY(recorder.command(QStringLiteral("VCA 2 ") + QString::fromLatin1(block.toHex())));
    QTRY_COMPARE_WITH_TIMEOUT(([&] {
                                  QMutexLocker lock(&rules.lock);
                                  return rules.notices;
                              }()),
                              1, 15000);
    {
        QMutexLocker lock(&rules.lock);
        QCOMPARE(rules.counters.size(), 17);
        QCOMPARE(rules.counters.value(16), QStringLiteral("16,1"));
        QCOMPARE(rules.counters.value(17), QString());
        QCOMPARE(rules.counters.value(1), QString());
    }
    close(&live);
}

void tst_RztPlugin::maskedKeyFramesArriveAsTheClip()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--mask-key-frames")}));
    const QList<QByteArray> units = RztClips::accessUnits(m_clips.at(1));
    QVERIFY(units.size() >= 60);
    Received received;
    received.keepPerChannel = units.size();
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(openStream(live, stream(1, 3)));
    setChannel(live, 1, true, false, true);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.payloads.value(1).size() == units.size();
                             }()),
                             30000);
    QByteArray joined;
    {
        QMutexLocker lock(&received.lock);
        for (const QByteArray &payload : received.payloads.value(1))
            joined += payload;
    }
    QByteArray clip;
    for (const QByteArray &unit : units)
        clip += unit;
    QCOMPARE(QCryptographicHash::hash(joined, QCryptographicHash::Sha256).toHex(),
             QCryptographicHash::hash(clip, QCryptographicHash::Sha256).toHex());
    const QString path = m_folder.filePath(QStringLiteral("received.h264"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(joined);
    out.close();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    QCOMPARE(ffmpeg.readAllStandardError(), QByteArray());
    close(&live);
}

// The log exports as the host calls them: the first entry's index comes before the two times
// (it was taken for the first time's address, and the call crashed in its copy).
void tst_RztPlugin::logsThroughTheExports()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const auto eventCount = m_plugin.get<XDILIVE_GetEventLogCount_t>("XDILIVE_GetEventLogCount");
    // The host's form, written out.
    using EventLog = int (*)(unsigned long long, int, int, int, QDateTime, QDateTime, int, QString &);
    using SystemLog = int (*)(unsigned long long, int, int, QDateTime, QDateTime, int, QString &);
    static_assert(std::is_same<EventLog, XDILIVE_GetEventLog_t>::value, "the declarations take the host's form");
    static_assert(std::is_same<SystemLog, XDILIVE_GetSystemLog_t>::value, "the declarations take the host's form");
    const auto eventLog = m_plugin.get<EventLog>("XDILIVE_GetEventLog");
    const auto systemCount = m_plugin.get<XDILIVE_GetSystemLogCount_t>("XDILIVE_GetSystemLogCount");
    const auto systemLog = m_plugin.get<SystemLog>("XDILIVE_GetSystemLog");
    QVERIFY(eventCount && eventLog && systemCount && systemLog);
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0));
    const QDateTime to(QDate(2026, 3, 3), QTime(0, 0));
    // -1 until the version answer announced the log search.
    QTRY_COMPARE_WITH_TIMEOUT(eventCount(live, 1, 2, from, to, 10), 25, 15000);
    QString text;
    QCOMPARE(eventLog(live, 1, 2, 0, from, to, 10, text), 1);
    QCOMPARE(text.split(QStringLiteral("\r\n")).value(0), QStringLiteral("1 [2026-03-02 10:00:00] Event 1"));
    text.clear();
    QCOMPARE(eventLog(live, 1, 2, 10, from, to, 10, text), 1);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.first(), QStringLiteral("11 [2026-03-02 10:00:10] Event 11"));
    QVERIFY(recorder.waitFor(control("stream1", 75), 2));
    const QJsonObject asked = recorder.select(control("stream1", 75)).last();
    QCOMPARE(param(asked, 1), 10u); // the start
    QCOMPARE(param(asked, 2), 10u); // the count

    QCOMPARE(systemCount(live, 0, from, to, -1), 5);
    text.clear();
    QCOMPARE(systemLog(live, 0, 2, from, to, 3, text), 1);
    QCOMPARE(text.split(QStringLiteral("\r\n")).value(0), QStringLiteral("3 [2026-03-02 10:00:02] System 3"));
    close(&live);
}

// A log query whose connection is lost while it waits: the failure path's wake-up is no answer,
// and neither the previous query's total nor its entries come back as this one's.
void tst_RztPlugin::aLostConnectionIsNoLogAnswer()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const auto eventCount = m_plugin.get<XDILIVE_GetEventLogCount_t>("XDILIVE_GetEventLogCount");
    const auto eventLog = m_plugin.get<XDILIVE_GetEventLog_t>("XDILIVE_GetEventLog");
    const auto systemCount = m_plugin.get<XDILIVE_GetSystemLogCount_t>("XDILIVE_GetSystemLogCount");
    Received received;
    unsigned long long live = openLive(received);
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0));
    const QDateTime to(QDate(2026, 3, 3), QTime(0, 0));
    // The recorder goes silent and then closes every connection while the query waits.
    const auto lost = [&](const std::function<void()> &query) {
        QVERIFY(recorder.command(QStringLiteral("SILENCE")));
        QTimer::singleShot(300, [&] { recorder.command(QStringLiteral("CLOSE")); });
        QElapsedTimer waited;
        waited.start();
        query();
        QVERIFY2(waited.elapsed() < 20000, "the query waited out its time");
        QVERIFY(recorder.command(QStringLiteral("RESUME")));
    };
    for (int round = 0; round < 2; ++round) {
        QVERIFY(connect(live, connection(recorder.port())));
        // No page size: the list that follows asks its page.
        QTRY_COMPARE_WITH_TIMEOUT(eventCount(live, 1, 2, from, to, -1), 25, 15000);
        if (round == 0) {
            lost([&] { QCOMPARE(eventCount(live, 1, 2, from, to, 10), 0); });
        } else {
            QCOMPARE(systemCount(live, 0, from, to, 10), 5);
            lost([&] {
                QString text = QStringLiteral("kept");
                QCOMPARE(eventLog(live, 1, 2, 10, from, to, 10, text), 0);
                QCOMPARE(text, QStringLiteral("kept"));
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_plugin.get<XDILIVE_IsConnected_t>("XDILIVE_IsConnected")(live), 15000);
    }
    close(&live);
}

// A log list's text is read while a later answer may replace the entries: two queries of 2000
// and 4000 entries are in flight (one waits for the answer, the other's wait ends at once) and
// the recorder answers both at once; the waiting query's text is whole. Which of the two waits is
// whichever thread comes to its wait first: on a busy machine the second, sent after the first,
// can. (The reading and the replacing are now both under the state lock; the race itself did not
// show here.)
void tst_RztPlugin::logTextWhileLateAnswersArrive()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--event-logs"), QStringLiteral("4000")}));
    const auto eventCount = m_plugin.get<XDILIVE_GetEventLogCount_t>("XDILIVE_GetEventLogCount");
    const auto eventLog = m_plugin.get<XDILIVE_GetEventLog_t>("XDILIVE_GetEventLog");
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0));
    const QDateTime to(QDate(2026, 3, 3), QTime(0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(eventCount(live, 1, 2, from, to, -1), 4000, 15000);
    const int asked = recorder.select(control("stream1", 75)).size();
    QVERIFY(recorder.command(QStringLiteral("HOLD")));
    QString texts[2];
    std::atomic<int> results[2] = {-1, -1};
    std::thread first([&] { results[0] = eventLog(live, 1, 2, 0, from, to, 2000, texts[0]); });
    std::thread second;
    // Whatever check fails, the queries are answered and joined: a joinable thread left behind
    // would end the whole run.
    auto joinBoth = qScopeGuard([&] {
        recorder.command(QStringLiteral("RELEASE"));
        first.join();
        if (second.joinable())
            second.join();
    });
    QVERIFY(recorder.waitFor(control("stream1", 75), asked + 1));
    second = std::thread([&] { results[1] = eventLog(live, 1, 2, 0, from, to, 4000, texts[1]); });
    QVERIFY(recorder.waitFor(control("stream1", 75), asked + 2));
    // The query that did not come to the wait first has returned: another's wait is under way.
    QTRY_VERIFY_WITH_TIMEOUT(results[0] == 0 || results[1] == 0, 20000);
    QVERIFY(recorder.command(QStringLiteral("RELEASE")));
    joinBoth.dismiss();
    first.join();
    second.join();
    const int waited = results[0] == 1 ? 0 : 1;
    QCOMPARE(int(results[waited]), 1);
    QCOMPARE(int(results[1 - waited]), 0);
    const QStringList lines = texts[waited].split(QStringLiteral("\r\n"));
    QVERIFY(lines.size() == 2000 || lines.size() == 4000);
    QCOMPARE(lines.value(1999), QStringLiteral("2000 [2026-03-02 10:33:19] Event 2000"));
    close(&live);
}

void tst_RztPlugin::closeWhileFramesFlowEndsTheDelivery()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    // Two objects on one recorder, both on channel 1 of the main stream.
    Received first;
    Received second;
    unsigned long long closing = openLive(first);
    unsigned long long staying = openLive(second);
    for (const unsigned long long live : {closing, staying}) {
        QVERIFY(connect(live, connection(recorder.port())));
        QVERIFY(openStream(live, stream(0, 3)));
        setChannel(live, 0, true, false, true);
    }
    const auto framesOf = [](Received &received) {
        QMutexLocker lock(&received.lock);
        return received.frames.value(0);
    };
    QTRY_VERIFY_WITH_TIMEOUT(framesOf(first) >= 10 && framesOf(second) >= 10, 20000);

    // Closed while its frames flow: once XDIClose returns its handlers hear nothing more, while
    // the other object goes on receiving for a second of frames.
    close(&closing);
    QCOMPARE(closing, 0ull);
    const int frozen = framesOf(first);
    const int later = framesOf(second) + 30;
    QTRY_VERIFY_WITH_TIMEOUT(framesOf(second) >= later, 20000);
    QCOMPARE(framesOf(first), frozen);
    close(&staying);
}

// Closed while one of its handlers is inside a frame delivery: XDIClose returns only after that
// delivery has (the object is not freed under it).
void tst_RztPlugin::closeWaitsForTheDeliveryUnderWay()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    Received received;
    unsigned long long live = openLive(received);
    Holding holding;
    registerHandler(live, 1, reinterpret_cast<void *>(&onStreamHolding), &holding);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(openStream(live, stream(0, 3)));
    setChannel(live, 0, true, false, true);
    holding.stage = 1;
    QTRY_COMPARE_WITH_TIMEOUT(holding.stage.load(), 2, 20000);
    holding.closing = true;
    close(&live);
    QCOMPARE(live, 0ull);
    QCOMPARE(holding.stage.load(), 3);
}

void tst_RztPlugin::disconnectFromInsideAFrameHandler()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    Received received;
    unsigned long long live = openLive(received);
    Reentrant reentrant;
    reentrant.disconnect = m_plugin.get<XDILIVE_Disconnect_t>("XDILIVE_Disconnect");
    reentrant.handle = live;
    QVERIFY(reentrant.disconnect);
    registerHandler(live, 1, reinterpret_cast<void *>(&onStreamDisconnecting), &reentrant);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(openStream(live, stream(0, 3)));
    setChannel(live, 0, true, false, true);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.frames.value(0) >= 5;
                             }()),
                             20000);
    // The handler's call returns on the delivering thread; the connections close; a new
    // Connect streams again.
    reentrant.stage = 1;
    QTRY_COMPARE_WITH_TIMEOUT(reentrant.stage.load(), 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.select(isEvent("close")).size() >= 3, 15000);
    const int before = [&] {
        QMutexLocker lock(&received.lock);
        return received.frames.value(0);
    }();
    QVERIFY(connect(live, connection(recorder.port())));
    setChannel(live, 0, true, false, true);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.frames.value(0) >= before + 5;
                             }()),
                             20000);
    close(&live);
}

// Each object's frame handler disconnects the other object while both handlers are inside a
// delivery: neither call waits on the other connection's delivery, both return, and both
// objects' connections close.
void tst_RztPlugin::twoHandlersDisconnectEachOtherAtOnce()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const auto disconnect = m_plugin.get<XDILIVE_Disconnect_t>("XDILIVE_Disconnect");
    QVERIFY(disconnect);
    CrossedPair pair;
    QVERIFY(armCrossedPair(recorder, pair, disconnect, nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(pair.reentrant[0].stage == 3 && pair.reentrant[1].stage == 3, 20000);
    QCOMPARE(pair.together.load(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.select(isEvent("close")).size() >= 6, 15000);
    close(&pair.live[0]);
    close(&pair.live[1]);
}

// Each object's frame handler closes the other object while both handlers are inside a
// delivery. Each close waited for the other object's delivery, itself waiting in its close: a
// deadlock, which the test ends with a fatal error instead of hanging. Now both return, both
// objects are freed (under the sanitizers: nothing freed is touched) and, being the last ones,
// the service's workers go.
void tst_RztPlugin::twoHandlersCloseEachOthersObjectAtOnce()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const int threadsBefore = threadsWithNoObject(recorder);
    CrossedPair pair;
    QVERIFY(armCrossedPair(recorder, pair, nullptr, close));
    if (!QTest::qWaitFor([&] { return pair.reentrant[0].stage == 3 && pair.reentrant[1].stage == 3; }, 20000))
        qFatal("the two closes made from the handlers wait for each other");
    QCOMPARE(pair.together.load(), 2);
    QCOMPARE(pair.reentrant[0].handle, 0ull);
    QCOMPARE(pair.reentrant[1].handle, 0ull);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.select(isEvent("close")).size() >= 3 + 6, 15000);
    const int after[2] = {pair.frames(0), pair.frames(1)};
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, 15000);
    QCOMPARE(pair.frames(0), after[0]);
    QCOMPARE(pair.frames(1), after[1]);
}

// A frame handler closes its own object: the object is freed only once that delivery has
// ended (it used to be freed under the running notification, and the stop of the service
// joined the very worker it ran on). A new object streams again on the restarted service.
void tst_RztPlugin::handlerClosesItsOwnObject()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const int threadsBefore = threadsWithNoObject(recorder);
    Received received;
    Reentrant reentrant;
    reentrant.close = close;
    reentrant.handle = openLive(received);
    registerHandler(reentrant.handle, 1, reinterpret_cast<void *>(&onStreamDisconnecting), &reentrant);
    QVERIFY(connect(reentrant.handle, connection(recorder.port())));
    QVERIFY(openStream(reentrant.handle, stream(0, 3)));
    setChannel(reentrant.handle, 0, true, false, true);
    const auto frames = [&](Received &of) {
        QMutexLocker lock(&of.lock);
        return of.frames.value(0);
    };
    QTRY_VERIFY_WITH_TIMEOUT(frames(received) >= 5, 20000);
    reentrant.stage = 1;
    if (!QTest::qWaitFor([&] { return reentrant.stage == 3; }, 20000))
        qFatal("the close made from the object's own handler does not return");
    QCOMPARE(reentrant.handle, 0ull);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.select(isEvent("close")).size() >= 3 + 3, 15000);
    const int frozen = frames(received);
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, 15000);
    QCOMPARE(frames(received), frozen);

    Received again;
    unsigned long long live = openLive(again);
    QVERIFY(connect(live, connection(recorder.port())));
    QVERIFY(openStream(live, stream(0, 3)));
    setChannel(live, 0, true, false, true);
    QTRY_VERIFY_WITH_TIMEOUT(frames(again) >= 5, 20000);
    close(&live);
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, 15000);
}

void tst_RztPlugin::familyHandlersCloseEachOthersObjectAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("search") << 1;
    QTest::newRow("export") << 3;
    QTest::newRow("setup") << 4;
}

// The search, export and setup objects keep the live object's rule: each of two handlers closes
// the other's object while both are inside a delivery (frames, or upload progress). Their
// connections delivered under their state locks and the objects held no share of themselves:
// each close waited for the other's delivery, itself waiting in its close.
void tst_RztPlugin::familyHandlersCloseEachOthersObjectAtOnce()
{
    QFETCH(int, kind);
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const int threadsBefore = threadsWithNoObject(recorder);
    std::atomic<int> together {0};
    Received received[2];
    Reentrant reentrant[2];
    unsigned long long handles[2];
    for (int i = 0; i < 2; ++i)
        handles[i] = openFamily(kind, received[i], reentrant[i]);
    for (int i = 0; i < 2; ++i) {
        reentrant[i].close = close;
        reentrant[i].handle = handles[1 - i];
        reentrant[i].together = &together;
        reentrant[i].stage = 1;
    }
    // Whatever ends the test, no handler runs on over the state this stack gave it: the armed
    // ones are disarmed, one under way is waited for, and what is left open is closed.
    const auto closeLeft = qScopeGuard([&] {
        for (Reentrant &r : reentrant) {
            int armed = 1;
            r.stage.compare_exchange_strong(armed, 0);
        }
        if (!QTest::qWaitFor([&] { return reentrant[0].stage != 2 && reentrant[1].stage != 2; }, kRendezvousMs + 30000))
            qFatal("a close made from a handler does not return");
        for (Reentrant &r : reentrant) {
            if (r.handle)
                close(&r.handle);
        }
    });
    for (int i = 0; i < 2; ++i)
        QVERIFY(startFamily(kind, handles[i], recorder.port()));
    if (!QTest::qWaitFor([&] { return reentrant[0].stage == 3 && reentrant[1].stage == 3; }, kRendezvousMs + 30000))
        qFatal("the two closes made from the handlers wait for each other");
    QCOMPARE(together.load(), 2);
    QCOMPARE(reentrant[0].handle, 0ull);
    QCOMPARE(reentrant[1].handle, 0ull);
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, 15000);
}

// A handler of a search, export or setup object closes its own object: it is freed once that
// delivery has ended (it was freed under the running notification).
void tst_RztPlugin::familyHandlerClosesItsOwnObject()
{
    QFETCH(int, kind);
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const int threadsBefore = threadsWithNoObject(recorder);
    Received received;
    Reentrant reentrant;
    reentrant.close = close;
    reentrant.handle = openFamily(kind, received, reentrant);
    QVERIFY(startFamily(kind, reentrant.handle, recorder.port()));
    QTRY_VERIFY_WITH_TIMEOUT(delivered(kind, received), 20000);
    reentrant.stage = 1;
    if (!QTest::qWaitFor([&] { return reentrant.stage == 3; }, 20000))
        qFatal("the close made from the object's own handler does not return");
    QCOMPARE(reentrant.handle, 0ull);
    // The last object gone, the service's workers end: no delivery is left to run.
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, 15000);
}

// Run as a child of its own by objectsLeftOpenAreClosedAtExit: a live object streaming and a
// search and an export object delivering from the recorder at `port`, none closed, and the
// process ends.
int tst_RztPlugin::leaveObjectsOpen(int port)
{
    if (!resolve())
        return 2;
    // The handlers' contexts outlive the objects, closed after main returns.
    static Received received[3];
    static Reentrant idle[3];
    const unsigned long long live = openLive(received[0]);
    if (!connect(live, connection(port)) || !openStream(live, stream(0, 3)))
        return 3;
    setChannel(live, 0, true, false, true);
    const int kinds[2] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        const unsigned long long handle = openFamily(kinds[i], received[i + 1], idle[i + 1]);
        if (!startFamily(kinds[i], handle, port))
            return 4;
    }
    if (!QTest::qWaitFor(
            [&] { return delivered(0, received[0]) && delivered(1, received[1]) && delivered(3, received[2]); }, 20000))
        return 5;
    return 0;
}

// Objects the program never closed are closed at its exit, before the plug-in's I/O service
// stops: they were freed with the object table after the service had gone, and a search
// object's close then queued work on a destroyed service (heap corruption).
void tst_RztPlugin::objectsLeftOpenAreClosedAtExit()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--leave-objects-open"), QString::number(recorder.port())});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

// Built as tst_rztdelivery (with RZT_DELIVERY_CASES), the sanitized set's copy runs only the
// cases of deliveries that end while they run: a close while frames flow and the disconnects
// from inside frame handlers.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    tst_RztPlugin test;
    QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--leave-objects-open"))
        return test.leaveObjectsOpen(arguments.at(2).toInt());
#ifdef RZT_DELIVERY_CASES
    if (arguments.size() == 1)
        arguments << QStringLiteral("closeWhileFramesFlowEndsTheDelivery")
                  << QStringLiteral("closeWaitsForTheDeliveryUnderWay")
                  << QStringLiteral("disconnectFromInsideAFrameHandler")
                  << QStringLiteral("twoHandlersDisconnectEachOtherAtOnce")
                  << QStringLiteral("twoHandlersCloseEachOthersObjectAtOnce")
                  << QStringLiteral("handlerClosesItsOwnObject")
                  << QStringLiteral("familyHandlersCloseEachOthersObjectAtOnce")
                  << QStringLiteral("familyHandlerClosesItsOwnObject")
                  << QStringLiteral("objectsLeftOpenAreClosedAtExit")
                  << QStringLiteral("logTextWhileLateAnswersArrive");
#endif
    return QTest::qExec(&test, arguments);
}
#include "tst_rztplugin.moc"

// The search object of the plug-in plays back the recorder's recording of 2026-03-02 10:00-11:00
// (its clock 9 h ahead of UTC): channels 0 and 1 opened, a seek with its preview, forward play
// from the seek time, a stop that waits for its answer, a thumbnail, and the channels closed.
void tst_RztPlugin::searchPlaysBackTheRecording()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const auto connectSearch = m_plugin.get<XDISEARCH_Connect_t>("XDISEARCH_Connect");
    const auto isConnected = m_plugin.get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
    const auto registerSearch = m_plugin.get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler");
    const auto openSearch = m_plugin.get<XDISEARCH_OpenStream_t>("XDISEARCH_OpenStream");
    const auto closeAll = m_plugin.get<XDISEARCH_CloseStreamAll_t>("XDISEARCH_CloseStreamAll");
    const auto playback = m_plugin.get<XDISEARCH_DoPlayback_t>("XDISEARCH_DoPlayback");
    const auto thumbnail = m_plugin.get<XDISEARCH_GetThumbnail_t>("XDISEARCH_GetThumbnail");
    QVERIFY(connectSearch && isConnected && registerSearch && openSearch && closeAll && playback && thumbnail);

    Played played;
    unsigned long long handle = create(1);
    QVERIFY(handle);
    registerSearch(handle, 0, reinterpret_cast<void *>(&onPlayedMessage), &played);
    registerSearch(handle, 1, reinterpret_cast<void *>(&onPlayedStream), &played);
    QVERIFY(connectSearch(handle, searchConnection(recorder.port())));
    QTRY_VERIFY_WITH_TIMEOUT(isConnected(handle), 15000);

    QVERIFY(!openSearch(handle, searchStream(0, 0)));
    QVERIFY(openSearch(handle, searchStream(0, 1)));
    QVERIFY(openSearch(handle, searchStream(1, 1)));
    const auto command = [](int type, const QDateTime &time, bool isStop = true, bool useTime = true) {
        CXDISearchPlaybackParam play;
        play.PlaybackType = type;
        play.PlaybackTime = time;
        play.Speed = 1;
        play.IsStop = isStop;
        play.UseTime = useTime;
        return CXmlSerializer::ToXml(&play);
    };
    const QDateTime seek(QDate(2026, 3, 2), QTime(10, 20));
    playback(handle, command(7, seek));
    QVERIFY(recorder.waitFor(control("search", 69)));
    QTRY_COMPARE_WITH_TIMEOUT(played.count(1), 2, 10000);
    playback(handle, command(1, seek));
    QVERIFY(recorder.waitFor(control("search", 14)));
    QTRY_VERIFY_WITH_TIMEOUT(played.count(1) >= 20, 15000);
    {
        QMutexLocker lock(&played.lock);
        const qint64 from = QDateTime(seek.date(), seek.time(), Qt::UTC).toSecsSinceEpoch();
        for (const auto &frame : played.frames.value(1)) {
            QVERIFY(frame.first == 0 || frame.first == 1);
            // The recording's own wall-clock time, from the seek on.
            QVERIFY(frame.second >= from && frame.second < from + 600);
        }
        QVERIFY(!played.markers.contains(1u));
        QVERIFY(played.syncFlags.count(0) == played.syncFlags.size());
        QCOMPARE(played.streamMessages.value(0), qMakePair(3, 0));
    }
    // A stop that waits for its answer (the recorder announces ZOVIVEVO_PLAY_PAUSE=Y).
    playback(handle, command(0, seek.addSecs(5), true, true));
    QVERIFY(recorder.waitFor(control("search", 70)));
    QVERIFY(thumbnail(handle, 0, seek.addSecs(600), 10, 1));
    QTRY_COMPARE_WITH_TIMEOUT(played.count(32), 1, 10000);
    closeAll(handle, searchStream(0, -1));
    {
        QMutexLocker lock(&played.lock);
        QCOMPARE(played.streamMessages.mid(2), (QList<QPair<int, int>> {{4, 0}, {4, 1}}));
    }
    close(&handle);
    QCOMPARE(handle, 0ull);
}

// A search connect with no port starts nothing: it fails, message 2 says so and the state is
// closed, so the next connect with the recorder's port logs in (the first used to stay
// "connecting" in silence, and every later connect found it under way and did nothing).
void tst_RztPlugin::searchConnectWithoutAPort()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const auto connectSearch = m_plugin.get<XDISEARCH_Connect_t>("XDISEARCH_Connect");
    const auto isConnected = m_plugin.get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
    const auto registerSearch = m_plugin.get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler");
    Played played;
    unsigned long long handle = create(1);
    registerSearch(handle, 0, reinterpret_cast<void *>(&onPlayedMessage), &played);
    QVERIFY(!connectSearch(handle, searchConnection(0)));
    {
        QMutexLocker lock(&played.lock);
        QCOMPARE(played.messages, QList<int>() << 2);
    }
    QVERIFY(!isConnected(handle));
    QCOMPARE(recorder.select(isEvent("connect")).size(), 0);
    QVERIFY(connectSearch(handle, searchConnection(recorder.port())));
    QTRY_VERIFY_WITH_TIMEOUT(isConnected(handle), 15000);
    close(&handle);
}

// A recorder that takes the search connection and its login but never answers it: the
// connection gives up on its own, says so with message 2 and is closed, so that the next connect
// logs in again (it stayed "connecting" for good, and every later connect found it under way).
void tst_RztPlugin::searchLoginNeverAnswered()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--unanswered-logins")}));
    const auto connectSearch = m_plugin.get<XDISEARCH_Connect_t>("XDISEARCH_Connect");
    const auto isConnected = m_plugin.get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
    const auto registerSearch = m_plugin.get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler");
    Played played;
    unsigned long long handle = create(1);
    registerSearch(handle, 0, reinterpret_cast<void *>(&onPlayedMessage), &played);
    QVERIFY(connectSearch(handle, searchConnection(recorder.port())));
    QVERIFY(recorder.waitFor(isEvent("login")));
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&played.lock);
                                 return played.messages.contains(2);
                             }()),
                             60000);
    QVERIFY(!isConnected(handle));
    QVERIFY(recorder.waitFor(isEvent("close")));
    QVERIFY(connectSearch(handle, searchConnection(recorder.port())));
    QVERIFY(recorder.waitFor(isEvent("login"), 2));
    close(&handle);
    QMutexLocker lock(&played.lock);
    QCOMPARE(played.messages.count(2), 1);
    QVERIFY(!played.messages.contains(1));
}

void tst_RztPlugin::openStreamRefusesAChannelWithoutABit_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("opens");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("31") << 31 << true;
    QTest::newRow("32") << 32 << false;
    QTest::newRow("35") << 35 << false;
    QTest::newRow("-1") << -1 << false;
}

// The live object opens what its channel mask can hold, and says so; any other channel is
// refused (channel 35 was reported open while nothing was opened or asked for).
void tst_RztPlugin::openStreamRefusesAChannelWithoutABit()
{
    QFETCH(int, channel);
    QFETCH(bool, opens);
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--cameras"), QStringLiteral("32")}));
    const auto isOpened = m_plugin.get<XDILIVE_IsStreamOpened_t>("XDILIVE_IsStreamOpened");
    Received received;
    unsigned long long live = openLive(received);
    QVERIFY(connect(live, connection(recorder.port())));
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 QMutexLocker lock(&received.lock);
                                 return received.messages.count(1) >= 2;
                             }()),
                             15000);
    QCOMPARE(bool(openStream(live, stream(channel, 3))), opens);
    QCOMPARE(bool(isOpened(live, stream(channel, 3))), opens);
    setChannel(live, channel, true, false, true);
    if (opens)
        QTRY_COMPARE_WITH_TIMEOUT(lastMask(recorder, "stream1"), qint64(1ull << channel), 15000);
    else
        QCOMPARE(recorder.select(control("stream1", 0)).size(), 0);
    close(&live);
}

// The search object likewise: a channel without a bit is neither opened nor reported open, and
// closing it leaves alone the channel it used to be taken for (35 for 3).
void tst_RztPlugin::searchOpenStreamRefusesAChannelWithoutABit()
{
    QFETCH(int, channel);
    QFETCH(bool, opens);
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder, {QStringLiteral("--cameras"), QStringLiteral("32")}));
    const auto connectSearch = m_plugin.get<XDISEARCH_Connect_t>("XDISEARCH_Connect");
    const auto isConnected = m_plugin.get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
    const auto registerSearch = m_plugin.get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler");
    const auto openSearch = m_plugin.get<XDISEARCH_OpenStream_t>("XDISEARCH_OpenStream");
    const auto closeSearch = m_plugin.get<XDISEARCH_CloseStream_t>("XDISEARCH_CloseStream");
    const auto isOpened = m_plugin.get<XDISEARCH_IsStreamOpened_t>("XDISEARCH_IsStreamOpened");
    QVERIFY(connectSearch && isConnected && registerSearch && openSearch && closeSearch && isOpened);
    Played played;
    unsigned long long handle = create(1);
    registerSearch(handle, 0, reinterpret_cast<void *>(&onPlayedMessage), &played);
    QVERIFY(connectSearch(handle, searchConnection(recorder.port())));
    QTRY_VERIFY_WITH_TIMEOUT(isConnected(handle), 15000);
    QVERIFY(openSearch(handle, searchStream(3, 1)));
    QCOMPARE(bool(openSearch(handle, searchStream(channel, 1))), opens);
    QCOMPARE(bool(isOpened(handle, searchStream(channel, 1))), opens);
    closeSearch(handle, searchStream(channel, -1));
    QCOMPARE(bool(isOpened(handle, searchStream(3, 1))), channel != 3);
    {
        QMutexLocker lock(&played.lock);
        QCOMPARE(played.streamMessages.contains(qMakePair(3, channel)), opens);
        QCOMPARE(played.streamMessages.contains(qMakePair(4, channel)), opens);
        QVERIFY(!played.streamMessages.contains(qMakePair(4, 3)));
    }
    close(&handle);
}

// Record status of a recording across the end of daylight saving time (2026-10-25 01:00-03:00 on
// a recorder that announces DST_END=10_25_03): the calendar, hours and minutes from the tables,
// recorded minutes of the repeated hour 02:xx marked 0x201, the range and a one-minute table as
// notifications 56 and 57 with the repeated hour's minutes in the second vector; an overlap
// request the recorder answers by closing the connection fails.
void tst_RztPlugin::searchRecordStatusAndRepeatedHour()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder,
                          {QStringLiteral("--record-span"), QStringLiteral("2026-10-25T01:00:00/2026-10-25T03:00:00"),
                           QStringLiteral("--search-info"),
                           QStringLiteral("V9_INTERFACE=Y ZOVIVEVO_PLAY_PAUSE=Y DST_END=10_25_03")}));
    const auto connectSearch = m_plugin.get<XDISEARCH_Connect_t>("XDISEARCH_Connect");
    const auto isConnected = m_plugin.get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
    const auto registerSearch = m_plugin.get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler");
    const auto recordStatus = m_plugin.get<XDISEARCH_GetRecordStatus_t>("XDISEARCH_GetRecordStatus");
    const auto overlapped = m_plugin.get<XDISEARCH_GetOverlappedInfo_t>("XDISEARCH_GetOverlappedInfo");
    QVERIFY(connectSearch && isConnected && registerSearch && recordStatus && overlapped);
    Ranges ranges;
    unsigned long long handle = create(1);
    registerSearch(handle, 0, reinterpret_cast<void *>(&onRangeMessage), &ranges);
    QVERIFY(connectSearch(handle, searchConnection(recorder.port())));
    QTRY_VERIFY_WITH_TIMEOUT(isConnected(handle), 15000);

    const auto ask = [&](int unit, const QDateTime &time, int channel = 0, bool read = false, int range = 0) {
        CXDISearchRecStatusParam request;
        request.StatusUnit = unit;
        request.Channel = channel;
        request.RequestTime = time;
        request.Read = read;
        request.Range = range;
        QString answer;
        const int length = recordStatus(handle, CXmlSerializer::ToXml(&request), &answer);
        CXDISearchRecStatusParam result;
        if (length != answer.size() || !CXmlSerializer::FromXml(answer, &result))
            return QList<int>() << -1;
        return QList<int>(result.Status.begin(), result.Status.end());
    };
    const auto at = [](int hour, int minute) { return QDateTime(QDate(2026, 10, 25), QTime(hour, minute), Qt::UTC); };
    // The calendar: asked once, then read from the table.
    QCOMPARE(ask(2, at(0, 0)).size(), 31);
    QTRY_COMPARE_WITH_TIMEOUT(ranges.table55.count(2), 1, 10000);
    const QList<int> days = ask(2, at(0, 0), 0, true);
    QCOMPARE(days.value(24), 1);
    QCOMPARE(days.value(23), 0);
    QCOMPARE(recorder.select(control("search", 33)).size(), 1);
    // Hours: one request pair within 30 s for the same section.
    ask(3, at(0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(ranges.table55.count(3), 1, 10000);
    const QList<int> hours = ask(3, at(0, 0));
    QCOMPARE(hours.mid(0, 4), (QList<int> {0, 1, 1, 0}));
    QCOMPARE(recorder.select(control("search", 51)).size(), 1);
    QCOMPARE(recorder.select(control("search", 53)).size(), 1);
    QCOMPARE(ask(3, at(0, 0), -1), QVector<int>(24, 0).toList());
    QCOMPARE(ask(3, at(0, 0), 99), QVector<int>(24, 0).toList());
    // Minutes: the repeated hour's recorded minutes carry 0x200.
    QCOMPARE(ask(4, at(2, 0)), QVector<int>(60, 0x201).toList());
    QCOMPARE(ask(4, at(1, 0)), QVector<int>(60, 1).toList());
    QCOMPARE(ask(4, at(3, 0)), QVector<int>(60, 0).toList());
    // Overlapped sections from the announced end: 02:00 and 02:30 lie in the repeated hour.
    const auto sections = [&](const QDateTime &time) {
        CXDISearchOverlappedInfoParam request;
        request.PlaybackTime = time;
        QString answer;
        overlapped(handle, CXmlSerializer::ToXml(&request), &answer);
        CXDISearchOverlappedInfoParam result;
        CXmlSerializer::FromXml(answer, &result);
        return QList<int>(result.OverlappedIDs.begin(), result.OverlappedIDs.end());
    };
    QCOMPARE(sections(at(2, 30)), (QList<int> {1, 2}));
    QCOMPARE(sections(at(2, 0)), (QList<int> {1, 2}));
    QCOMPARE(sections(at(3, 15)), QList<int>());
    // The range and a one-minute table of 24 hours from 00:00.
    ask(6, at(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(ranges.messages.contains(56), 10000);
    {
        QMutexLocker lock(&ranges.lock);
        QCOMPARE(ranges.first, at(1, 0));
        QCOMPARE(ranges.last, at(3, 0));
    }
    ask(7, at(0, 0), 0, false, 24);
    QTRY_VERIFY_WITH_TIMEOUT(ranges.messages.contains(57), 10000);
    {
        QMutexLocker lock(&ranges.lock);
        QCOMPARE(ranges.channels, 32);
        QCOMPARE(ranges.count, 24ll);
        QCOMPARE(ranges.start, uint64_t(at(0, 0).toSecsSinceEpoch()));
        QCOMPARE(ranges.status0.size(), 1440);
        QCOMPARE(ranges.status0.value(59), 0);
        QCOMPARE(ranges.status0.value(60), 1);
        // The window (the year's 10-25 02:00-03:00) marks minutes 120-179 of the second vector.
        const int from
            = int((QDateTime(QDate(QDate::currentDate().year(), 10, 25), QTime(2, 0), Qt::UTC).toSecsSinceEpoch()
                   - at(0, 0).toSecsSinceEpoch())
                  / 60);
        if (from == 120) {
            QCOMPARE(ranges.overlap0.mid(119, 62).count(1), 60);
            QCOMPARE(ranges.overlap0.value(119), 0);
            QCOMPARE(ranges.overlap0.value(120), 1);
            QCOMPARE(ranges.overlap0.value(180), 0);
        } else {
            // Another year: the window lies outside this table.
            QCOMPARE(ranges.overlap0.count(1), from > 0 && from < 1440 ? 1440 - from : 0);
        }
    }
    // A recorder that closes the connection on the overlap request gave no sections: a failure,
    // not an empty list.
    QVERIFY(recorder.command(QStringLiteral("CLOSE-AT 48")));
    CXDISearchOverlappedInfoParam lost;
    lost.PlaybackTime = at(1, 30);
    lost.Dst = false;
    QString answer;
    QVERIFY(!overlapped(handle, CXmlSerializer::ToXml(&lost), &answer));
    QVERIFY(recorder.waitFor(isEvent("close")));
    close(&handle);
}

// The export size of channels 1 and 2 on a connection of its own: the plain 76-byte login, the
// version, the start's overlapped section, the size request with the mask and byte times, then
// closed; 2 GiB and 512 MiB reported; a refused login reported as a failure (all ones).
void tst_RztPlugin::searchExportSizeOnItsOwnConnection()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QVERIFY(startRecorder(recorder));
    const auto connectSearch = m_plugin.get<XDISEARCH_Connect_t>("XDISEARCH_Connect");
    const auto isConnected = m_plugin.get<XDISEARCH_IsConnected_t>("XDISEARCH_IsConnected");
    const auto registerSearch = m_plugin.get<XDISEARCH_RegisterHandler_t>("XDISEARCH_RegisterHandler");
    const auto exportSize = m_plugin.get<XDISEARCH_CalcExportDataSize_t>("XDISEARCH_CalcExportDataSize");
    QVERIFY(connectSearch && isConnected && registerSearch && exportSize);
    Sizes sizes;
    unsigned long long handle = create(1);
    registerSearch(handle, 0, reinterpret_cast<void *>(&onSizeMessage), &sizes);
    QVERIFY(connectSearch(handle, searchConnection(recorder.port())));
    QTRY_VERIFY_WITH_TIMEOUT(isConnected(handle), 15000);
    CXDIExportCalcSizeParam range;
    range.StartTime = QDateTime(QDate(2026, 3, 2), QTime(10, 10, 5), Qt::UTC);
    range.EndTime = QDateTime(QDate(2026, 3, 2), QTime(10, 40), Qt::UTC);
    // Channel 37 has no bit of the mask: it does not add channel 5.
    range.Channels = {0, 1, 37};
    range.UseStartDst = true;
    QCOMPARE(exportSize(handle, CXmlSerializer::ToXml(&range)), 0ull);
    {
        QMutexLocker lock(&sizes.lock);
        QCOMPARE(sizes.sizes, QList<uint64_t>() << 2684354560ull);
    }
    QVERIFY(recorder.waitFor(isEvent("login"), 2));
    const auto logins = recorder.select(isEvent("login"));
    QCOMPARE(logins.size(), 2);
    QCOMPARE(logins.at(1).value(QStringLiteral("form")).toInt(), 0);
    QCOMPARE(logins.at(1).value(QStringLiteral("size")).toInt(), 76);
    QCOMPARE(logins.at(1).value(QStringLiteral("purpose")).toInt(), 127);
    const int side = logins.at(1).value(QStringLiteral("conn")).toInt();
    const auto onSide = [side](int code) {
        return [side, code](const QJsonObject &r) {
            return r.value(QStringLiteral("event")).toString() == QLatin1String("control")
                && r.value(QStringLiteral("conn")).toInt() == side && r.value(QStringLiteral("code")).toInt() == code;
        };
    };
    QVERIFY(recorder.waitFor(onSide(72)));
    const QJsonObject overlap = recorder.select(onSide(48)).value(0);
    // The packed start: year 26, month 3, day 2, 10:10:05.
    QCOMPARE(RztRecords::param(overlap, 2), 26u | 3u << 6 | 2u << 10 | 10u << 15 | 10u << 20 | 5u << 26);
    const QByteArray size
        = QByteArray::fromHex(recorder.select(onSide(62)).value(0).value(QStringLiteral("raw")).toString().toLatin1());
    QCOMPARE(size.size(), 76);
    QCOMPARE(size.mid(16, 4), QByteArray("\xff\xff\xff\xff", 4));
    QCOMPARE(size.mid(20, 4), QByteArray("\x03\0\0\0", 4));
    QCOMPARE(size.mid(24, 8), QByteArray("\x1a\x03\x02\x0a\x0a\x05\0\0", 8));
    QCOMPARE(size.mid(36, 8), QByteArray("\x1a\x03\x02\x0a\x28\0\0\0", 8));
    QCOMPARE(size.mid(68, 8), QByteArray("\0\0\0\0\x63\0\0\0", 8));
    QVERIFY(recorder.waitFor([side](const QJsonObject &r) {
        return r.value(QStringLiteral("event")).toString() == QLatin1String("close")
            && r.value(QStringLiteral("conn")).toInt() == side;
    }));
    close(&handle);
}
