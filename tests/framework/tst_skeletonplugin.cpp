/*
 * Loads the skeleton plug-in library and tests it from outside: its export table, the life of its
 * handles, its handler registration, live streaming and the forwarding of records. The tests look
 * functions up by name through the shared SkeletonPlugin and cast them to the expected signatures,
 * so a wrong cast shows up at run time, not at compile time. In the streaming tests the plug-in
 * calls onMessage and onFrame, which write into an Inbox passed as the context pointer, and the
 * test thread then reads that Inbox. The usual order is create, set the Inbox handle, register,
 * connect, open the stream, disconnect, close.
 */
#include "skeletonfixture.h"

#include "Framework/XDIRecords.h"

#include <QTemporaryDir>
#include <QRegularExpression>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The interface every device-protocol plug-in may export, under plain names.
const QStringList PlainExports = {
    // Lifecycle
    "XDIGetProtocolID",
    "XDICreate",
    "XDIClose",
    // Live
    "XDILIVE_Connect",
    "XDILIVE_Disconnect",
    "XDILIVE_IsConnected",
    "XDILIVE_OpenStream",
    "XDILIVE_CloseStream",
    "XDILIVE_CloseStreamAll",
    "XDILIVE_IsStreamOpened",
    "XDILIVE_RegisterHandler",
    "XDILIVE_UnregisterHandler",
    "XDILIVE_UnregisterAllHandlers",
    "XDILIVE_DoPTZAction",
    "XDILIVE_DoPTZActions",
    "XDILIVE_SetPTZAction",
    "XDILIVE_ToggleRelay",
    "XDILIVE_GetChannelStatus",
    "XDILIVE_GetStreamName",
    "XDILIVE_ToggleManualRecording",
    "XDILIVE_SetViewLayout",
    "XDILIVE_SetStreamType",
    "XDILIVE_SetEventChannel",
    "XDILIVE_IsSupportLocrly",
    "XDILIVE_SetSupportLocrly",
    "XDILIVE_GetLocrlyAddress",
    "XDILIVE_SetMicData",
    "XDILIVE_EnableAudioTwoWay",
    "XDILIVE_GetCameraConfig",
    "XDILIVE_GetEventLogCount",
    "XDILIVE_GetEventLog",
    "XDILIVE_GetSystemLogCount",
    "XDILIVE_GetSystemLog",
    "XDILIVE_IsEnableP2P",
    "XDILIVE_SetP2PInfo",
    "XDILIVE_SetChannel",
    "XDILIVE_RemoveChannel",
    "XDILIVE_RemoveAllChannel",
    "XDILIVE_SetDivisionControl",
    "XDILIVE_SetChannelConfig",
    "XDILIVE_GetPath",
    "XDILIVE_GetSatelliteState",
    "XDILIVE_GetAlarmCount",
    "XDILIVE_RequestVCAMeta",
    "XDILIVE_Pause",
    "XDILIVE_Resume",
    "XDILIVE_DoManualTrigger",
    // Search and playback
    "XDISEARCH_Connect",
    "XDISEARCH_Disconnect",
    "XDISEARCH_IsConnected",
    "XDISEARCH_OpenStream",
    "XDISEARCH_CloseStream",
    "XDISEARCH_CloseStreamAll",
    "XDISEARCH_IsStreamOpened",
    "XDISEARCH_RegisterHandler",
    "XDISEARCH_UnregisterHandler",
    "XDISEARCH_UnregisterAllHandlers",
    "XDISEARCH_GetRecordStatus",
    "XDISEARCH_GetOverlappedInfo",
    "XDISEARCH_SelectOverlappedSection",
    "XDISEARCH_DoPlayback",
    "XDISEARCH_QueryEventCount",
    "XDISEARCH_QueryEvents",
    "XDISEARCH_CalcExportDataSize",
    "XDISEARCH_GetEventCount",
    "XDISEARCH_GetEvents",
    "XDISEARCH_GetPosEventCount",
    "XDISEARCH_GetPosEvents",
    "XDISEARCH_GetVAEventCount",
    "XDISEARCH_GetVAEvents",
    "XDISEARCH_GetThumbnail",
    "XDISEARCH_SetViewLayout",
    "XDISEARCH_SetStreamType",
    "XDISEARCH_IsSupportLocrly",
    "XDISEARCH_SetSupportLocrly",
    "XDISEARCH_GetLocrlyAddress",
    "XDISEARCH_IsEnableP2P",
    "XDISEARCH_SetP2PInfo",
    "XDISEARCH_SetChannelChange",
    "XDISEARCH_SetChannelEnable",
    "XDISEARCH_SetChannelDisable",
    "XDISEARCH_SetDXAULoginInfo",
    // Export
    "XDIEXPORT_Connect",
    "XDIEXPORT_Disconnect",
    "XDIEXPORT_IsConnected",
    "XDIEXPORT_OpenStream",
    "XDIEXPORT_OpenStreamEx",
    "XDIEXPORT_CloseStream",
    "XDIEXPORT_CloseStreamAll",
    "XDIEXPORT_IsStreamOpened",
    "XDIEXPORT_RegisterHandler",
    "XDIEXPORT_UnregisterHandler",
    "XDIEXPORT_UnregisterAllHandlers",
    "XDIEXPORT_Start",
    "XDIEXPORT_Stop",
    "XDIEXPORT_IsStarted",
    "XDIEXPORT_CalcDataSize",
    "XDIEXPORT_CalcExportDataSize",
    "XDIEXPORT_IsSupportLocrly",
    "XDIEXPORT_SetSupportLocrly",
    "XDIEXPORT_GetLocrlyAddress",
    "XDIEXPORT_IsEnableP2P",
    "XDIEXPORT_SetP2PInfo",
    "XDIEXPORT_SetDXAULoginInfo",
    // Setup
    "XDISETUP_Connect",
    "XDISETUP_Connect2",
    "XDISETUP_Disconnect",
    "XDISETUP_IsConnected",
    "XDISETUP_ShowSetup",
    "XDISETUP_OpenSetup",
    "XDISETUP_UpgradeFirmware",
    "XDISETUP_UpgradeFirmware2",
    "XDISETUP_RegisterHandler",
    "XDISETUP_UnregisterHandler",
    "XDISETUP_UnregisterAllHandlers",
    // Decoder
    "XDIDECODER_SetCSPType",
    "XDIDECODER_GetCSPType",
    "XDIDECODER_EnableFilter",
    "XDIDECODER_Decode",
    "XDIDECODER_Process",
    "XDIDECODER_GetDecoderInterface",
    "XDIDECODER_IsEnabledHW",
    "XDIDECODER_GetImage",
    "XDIDECODER_SetVideoFilterOption",
    "XDIDECODER_SetFisheyeControl",
    "XDIDECODER_GetFIsheyePositionFromPoint",
    // Encoder
    "XDIENCODER_OpenAudio",
    "XDIENCODER_GetAudioType",
    "XDIENCODER_EncodeAudio",
    "XDIENCODER_CloseAudio",
    "XDIENCODER_IsOpenedAudio",
    "XDIENCODER_GetAudioBitRate",
    "XDIENCODER_GetAudioSampleRate",
};

// Exported only under linker names that carry their argument types.
const QStringList MangledExports = {
    "XDIDECODER_EnableHW",
    "XDIDECODER_AddCallbackFunction",
    "XDIDECODER_UpdateCallbackFunction",
    "XDIDECODER_RemoveCallbackFunction",
    "XDIDECODER_RemoveCallbackFunctionAll",
};

// What the program's handlers saw, with the thread each call ran on.
struct Inbox
{
    // Guards the lists and counters below, which the handlers fill while the test thread waits or
    // compares. The handle is set before the Inbox is registered, so the handlers find it in
    // place.
    std::mutex lock;
    std::condition_variable changed;
    QList<uint32_t> messages;
    QList<std::thread::id> messageThreads;
    // Holds a copy of the record, so the test can compare it after the callback has returned.
    _XDIMSGSTREAMPARAM opened;
    int frames = 0;
    int keyFrames = 0;
    // Handlers note problems here instead of using QVERIFY, which would just return from the
    // handler and let the test run on. Being a set, it lists a fault that repeats on 60 frames
    // once.
    QSet<QString> faults;
    QList<std::thread::id> frameThreads;
    unsigned long long handle = 0;

    // Looks through the whole list under the lock, so a message that came before the call counts
    // too. Returns false if the type has not arrived within 60 seconds.
    bool waitFor(uint32_t type)
    {
        std::unique_lock<std::mutex> locker(lock);
        return changed.wait_for(locker, std::chrono::seconds(60), [&] { return messages.contains(type); });
    }
};

// The signature has to match what the plug-in calls, because registration passes the function as a
// plain void pointer and the compiler cannot check it. The context is the Inbox given at
// registration.
void onMessage(unsigned long long handle, _XDINOTIFYMSG *message, void *context)
{
    auto *inbox = static_cast<Inbox *>(context);
    std::lock_guard<std::mutex> locker(inbox->lock);
    if (handle != inbox->handle)
        inbox->faults << QStringLiteral("message of another handle");
    if (message->m_size != 64)
        inbox->faults << QStringLiteral("message size");
    // For this message param1 is an integer that holds the address of a record. The copy is made
    // before the type is added to the list, under the same lock, so whoever sees the message also
    // sees the filled record.
    if (message->type == XDI_MSG_STREAM_OPENED)
        reinterpret_cast<const _XDISTRUCTUREBASE *>(message->param1)->CopyTo(&inbox->opened);
    inbox->messages << message->type;
    inbox->messageThreads << std::this_thread::get_id();
    inbox->changed.notify_all();
}

// Checks one stream record and counts it. A failed check adds a fault and the function carries on,
// so the frame count stays right even when a record is wrong.
void onFrame(unsigned long long handle, _XDISTREAMDATA *data, void *context)
{
    auto *inbox = static_cast<Inbox *>(context);
    std::lock_guard<std::mutex> locker(inbox->lock);
    if (handle != inbox->handle)
        inbox->faults << QStringLiteral("frame of another handle");
    if (data->m_size != 112 || data->dataType != XDI_STREAM_DATA_VIDEO || data->channel != 0 || !data->data
        || data->length == 0)
        inbox->faults << QStringLiteral("stream record");
    // The header may be null at this point, so each later read of it is preceded by a test of the
    // pointer.
    const auto *video = static_cast<const _XDIDATAVIDEO *>(data->header);
    if (!video || video->m_size != 40 || video->codec != XDI_VIDEO_CODEC_H264 || video->width != 320
        || video->height != 240)
        inbox->faults << QStringLiteral("video header");
    if (video && video->frameType == XDI_FRAME_I)
        ++inbox->keyFrames;
    // The count is raised further down, so it is still 0 during the first call, and this applies
    // to the first frame alone.
    if (inbox->frames == 0 && (!video || video->frameType != XDI_FRAME_I))
        inbox->faults << QStringLiteral("first frame is no key frame");
    ++inbox->frames;
    inbox->frameThreads << std::this_thread::get_id();
}

using RegisterFn = void (*)(unsigned long long, int, void *, void *);
using UnregisterAllFn = void (*)(unsigned long long, int);
using XmlFn = int (*)(unsigned long long, const QString &);

// The address is escaped, so a path holding & or < stays text and does not break the XML.
QString connectionXml(const QString &address)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ConnectionInfo>\r\n\t<Address>%1</Address>"
                          "\r\n\t<Port>0</Port>\r\n</ConnectionInfo>\r\n")
        .arg(address.toHtmlEscaped());
}

// Asks for data type 1 on channel 0. The streaming test expects the same two numbers back in the
// opened record.
const QString StreamXml = QStringLiteral("<StreamInfo><StreamDataType>1</StreamDataType><Channel>0</Channel>"
                                         "</StreamInfo>");

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first, and
// takes the rows for a test from the slot of the same name ending in _data. The plug-in is loaded
// once and shared, so each test closes the handles it creates.
class tst_SkeletonPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsTheInterfaceAndNothingElse();
    void answersItsProtocolNumber();
    void createsAndClosesEveryKind_data();
    void createsAndClosesEveryKind();
    void refusesKindsOutsideTheTable();
    void closeIgnoresNullAndClearsTheHandle();
    void refusesHandlesThatAreNotLiveObjects();
    void registrationIgnoresBadTypesAndHandles();
    void deliversMessagesAndOneRecordPerFrameOnThePluginThread();
    void forwardsPtzAndTriggerRecords();
    void failedConnectReportsDisconnected();

private:
    SkeletonPlugin m_plugin;
    // Holds the generated clips and is deleted with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

// A failure here makes Qt Test skip the remaining tests, so they can rely on a loaded plug-in and
// a usable directory.
void tst_SkeletonPlugin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_plugin.load(), "libDevProtoSkeleton.so is not beside the test");
}

// Compares the library's dynamic symbol table with the two lists in both directions, so a symbol
// too many fails just as a missing one does. A new export has to be added to one of the lists.
void tst_SkeletonPlugin::exportsTheInterfaceAndNothingElse()
{
    QByteArray out;
    QVERIFY(runTool(QStringLiteral("nm"), {"-D", "--defined-only", TEST_BIN_DIR "/libDevProtoSkeleton.so"}, &out));
    QSet<QString> names;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A defined symbol prints as address, type and name. The empty piece after the last
        // newline gives one field and is dropped.
        if (fields.size() == 3)
            names << QString::fromLatin1(fields[2]);
    }
    QSet<QString> expected(PlainExports.begin(), PlainExports.end());
    // A name listed twice would collapse in the set and make it smaller than the list.
    QCOMPARE(expected.size(), PlainExports.size());
    for (const QString &name : MangledExports) {
        QVERIFY2(!names.contains(name), qPrintable(name + QStringLiteral(" is exported under its plain name")));
        const auto it = std::find_if(names.begin(), names.end(), [&](const QString &symbol) {
            // The linker name carries the length of the function name before the name itself. That
            // keeps XDIDECODER_RemoveCallbackFunction, found as 33 plus the name, from matching
            // XDIDECODER_RemoveCallbackFunctionAll, which is preceded by 36.
            return symbol.startsWith(QLatin1String("_Z")) && symbol.contains(QString::number(name.size()) + name);
        });
        QVERIFY2(it != names.end(), qPrintable(name + QStringLiteral(" is not exported under its linker name")));
        // Adds the full symbol as found, argument types included, so the set comparisons below
        // cover it too.
        expected << *it;
    }
    QCOMPARE(names - expected, QSet<QString>()); // nothing of the framework's internals
    QCOMPARE(expected - names, QSet<QString>());
    // Looking up a name that is not exported has to give null. The second name exists in the
    // library, but just in its linker form.
    QVERIFY(!m_plugin.fn<void *>("XDIFreeStrMemory"));
    QVERIFY(!m_plugin.fn<void *>("XDIDECODER_EnableHW"));
}

void tst_SkeletonPlugin::answersItsProtocolNumber()
{
    QCOMPARE(m_plugin.fn<unsigned int (*)()>("XDIGetProtocolID")(), 1u);
}

// The numbers are the kinds passed to create. They run from 0 to 5, which makes 6 the first value
// the next test expects to be refused.
void tst_SkeletonPlugin::createsAndClosesEveryKind_data()
{
    QTest::addColumn<uint>("kind");
    QTest::newRow("live") << 0u;
    QTest::newRow("search") << 1u;
    QTest::newRow("decoder") << 2u;
    QTest::newRow("export") << 3u;
    QTest::newRow("setup") << 4u;
    QTest::newRow("encoder") << 5u;
}

// Keeps two objects of one kind alive together, so equal handles would reveal a shared object.
// Close takes the address of the variable and sets it to 0.
void tst_SkeletonPlugin::createsAndClosesEveryKind()
{
    QFETCH(uint, kind);
    unsigned long long first = m_plugin.create(kind);
    unsigned long long second = m_plugin.create(kind);
    QVERIFY(first != 0 && second != 0 && first != second);
    m_plugin.close(&first);
    QCOMPARE(first, 0ull);
    m_plugin.close(&first); // a variable that holds 0: nothing
    m_plugin.close(&second);
    QCOMPARE(second, 0ull);
}

void tst_SkeletonPlugin::refusesKindsOutsideTheTable()
{
    QCOMPARE(m_plugin.create(6), 0ull);
    // The largest 32-bit value, which would turn into -1 and slip past an upper bound check if it
    // were compared as a signed number.
    QCOMPARE(m_plugin.create(0xFFFFFFFFu), 0ull);
}

void tst_SkeletonPlugin::closeIgnoresNullAndClearsTheHandle()
{
    m_plugin.close(nullptr);
    unsigned long long bogus = 0x1234560;
    // The message has to be announced before the call that prints it. The test also fails if the
    // announced warning never appears.
    QTest::ignoreMessage(QtWarningMsg, "XDIClose: handle 0x1234560 is not a live object");
    m_plugin.close(&bogus);
    // The variable is cleared even though its value named no object.
    QCOMPARE(bogus, 0ull);
}

void tst_SkeletonPlugin::refusesHandlesThatAreNotLiveObjects()
{
    const auto isConnected = m_plugin.fn<int (*)(unsigned long long)>("XDILIVE_IsConnected");
    const auto connect = m_plugin.fn<XmlFn>("XDILIVE_Connect");
    const auto decode = m_plugin.fn<bool (*)(unsigned long long, _XDISTREAMDATA *, void *)>("XDIDECODER_Decode");
    QVERIFY(isConnected && connect && decode);

    unsigned long long live = m_plugin.create(0);
    // Created while the live object still exists, so the two handles differ and the stale one
    // cannot turn out to be the decoder's.
    unsigned long long decoder = m_plugin.create(2);
    // Close sets the variable to 0, so the old value has to be saved first.
    const unsigned long long stale = live;
    m_plugin.close(&live);

    // Handle values differ from run to run, so the pattern accepts any hexadecimal number but
    // fixes the rest of the text.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^XDILIVE_IsConnected: handle 0x[0-9a-f]+ "
                                                           "is not a live object$")));
    QVERIFY(!isConnected(stale));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^XDILIVE_Connect: handle 0x[0-9a-f]+ is "
                                                           "an object of kind 2, not 0$")));
    // The decoder is a live object of the wrong kind, so this call is refused for its kind, unlike
    // the stale and invented handles.
    QVERIFY(!connect(decoder, connectionXml(QStringLiteral("/dev/null"))));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^XDIDECODER_Decode: handle 0x[0-9a-f]+ is "
                                                           "not a live object$")));
    _XDISTREAMDATA frame;
    QVERIFY(!decode(0xDEAD0, &frame, nullptr));
    // Handle 0 is refused as well, but no warning is announced for it.
    QVERIFY(!isConnected(0));
    m_plugin.close(&decoder);
}

// Makes three registrations that must have no effect, then checks that a valid one made twice
// counts once and can be taken back.
void tst_SkeletonPlugin::registrationIgnoresBadTypesAndHandles()
{
    QString clip = m_dir.filePath(QStringLiteral("register.h264"));
    QVERIFY(makeClip(clip, QStringLiteral("libx264"), QStringLiteral("h264"), 5));
    const auto registerHandler = m_plugin.fn<RegisterFn>("XDILIVE_RegisterHandler");
    const auto unregisterHandler = m_plugin.fn<RegisterFn>("XDILIVE_UnregisterHandler");
    const auto connect = m_plugin.fn<XmlFn>("XDILIVE_Connect");
    const auto disconnect = m_plugin.fn<void (*)(unsigned long long)>("XDILIVE_Disconnect");
    unsigned long long live = m_plugin.create(0);
    unsigned long long decoder = m_plugin.create(2);
    Inbox inbox;
    inbox.handle = live;
    registerHandler(live, 2, reinterpret_cast<void *>(onMessage), &inbox); // no such type
    registerHandler(0, 0, reinterpret_cast<void *>(onMessage), &inbox);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is an object of kind 2, not 0$")));
    registerHandler(decoder, 0, reinterpret_cast<void *>(onMessage), &inbox);
    QVERIFY(connect(live, connectionXml(clip)));
    // Connecting sends a message to a registered handler, so an empty list shows that none of the
    // three registrations took hold.
    QVERIFY(inbox.messages.isEmpty());

    registerHandler(live, 0, reinterpret_cast<void *>(onMessage), &inbox);
    registerHandler(live, 0, reinterpret_cast<void *>(onMessage), &inbox); // once only
    disconnect(live);
    // The list is read as soon as disconnect returns, without waiting, so the message has to be
    // delivered by then. Two entries would mean the second registration had counted.
    QCOMPARE(inbox.messages, QList<uint32_t> {XDI_MSG_DISCONNECTED});
    // Passes the same type, function and context as the registration.
    unregisterHandler(live, 0, reinterpret_cast<void *>(onMessage), &inbox);
    QVERIFY(connect(live, connectionXml(clip)));
    // Still the one message from before: the second connect added nothing.
    QCOMPARE(inbox.messages.size(), 1);
    m_plugin.close(&live);
    m_plugin.close(&decoder);
}

// Plays a clip from connect to its end and compares what the handlers received with a separate
// count of the frames in the file.
void tst_SkeletonPlugin::deliversMessagesAndOneRecordPerFrameOnThePluginThread()
{
    const QString clip = m_dir.filePath(QStringLiteral("stream.h264"));
    QVERIFY(makeClip(clip, QStringLiteral("libx264"), QStringLiteral("h264"), 60));
    int frames = 0, width = 0, height = 0;
    QVERIFY(probeFrames(clip, &frames, &width, &height));
    // Confirms the clip itself first, so a later mismatch in the frame count points to the plug-in
    // and not to the generated file.
    QCOMPARE(frames, 60);

    const auto registerHandler = m_plugin.fn<RegisterFn>("XDILIVE_RegisterHandler");
    const auto unregisterAll = m_plugin.fn<UnregisterAllFn>("XDILIVE_UnregisterAllHandlers");
    const auto connect = m_plugin.fn<XmlFn>("XDILIVE_Connect");
    const auto openStream = m_plugin.fn<XmlFn>("XDILIVE_OpenStream");
    const auto isConnected = m_plugin.fn<int (*)(unsigned long long)>("XDILIVE_IsConnected");
    const auto disconnect = m_plugin.fn<void (*)(unsigned long long)>("XDILIVE_Disconnect");
    const auto streamName
        = m_plugin.fn<unsigned int *(*)(unsigned long long, unsigned long long)>("XDILIVE_GetStreamName");

    unsigned long long live = m_plugin.create(0);
    Inbox inbox;
    inbox.handle = live;
    // Both handlers are in place before connect, so the connected message and the first frame are
    // not missed.
    registerHandler(live, 0, reinterpret_cast<void *>(onMessage), &inbox);
    registerHandler(live, 1, reinterpret_cast<void *>(onFrame), &inbox);

    QVERIFY(connect(live, connectionXml(clip)));
    QVERIFY(isConnected(live));
    QVERIFY(openStream(live, StreamXml));
    // The stream closes by itself at the end of the clip. Waiting for this message lets the counts
    // below be final.
    QVERIFY(inbox.waitFor(XDI_MSG_STREAM_CLOSED));

    {
        // The lock is held for this block alone. The disconnect further down triggers onMessage,
        // which needs the same lock.
        std::lock_guard<std::mutex> locker(inbox.lock);
        QCOMPARE(inbox.faults, QSet<QString>());
        // Comparing the whole list checks the order and also that nothing else was sent.
        QCOMPARE(inbox.messages, (QList<uint32_t> {XDI_MSG_CONNECTED, XDI_MSG_STREAM_OPENED, XDI_MSG_STREAM_CLOSED}));
        QCOMPARE(inbox.opened.channel, 0);
        QCOMPARE(inbox.opened.dataTypeMask, 1);
        QCOMPARE(inbox.frames, frames);
        QVERIFY(inbox.keyFrames >= 1);
        // The list cannot be empty here, because a frame count other than 60 has already ended the
        // test.
        const std::thread::id pluginThread = inbox.frameThreads.first();
        QVERIFY(pluginThread != std::this_thread::get_id());
        // If the first thread's id occurs as often as there are frames, all frames came on that
        // thread. The next line holds the messages to the same thread, the connected message
        // included.
        QCOMPARE(inbox.frameThreads.count(pluginThread), inbox.frames);
        QCOMPARE(inbox.messageThreads.count(pluginThread), inbox.messages.size());
    }

    // The channel name is UCS-4 text that the caller frees.
    unsigned int *name = streamName(live, 2);
    QVERIFY(name);
    // Without a length, fromUcs4 reads up to the terminating zero. The channel number passed in,
    // 2, appears in the name.
    QCOMPARE(QString::fromUcs4(name), QStringLiteral("Skeleton 2"));
    delete[] name;

    disconnect(live);
    {
        std::lock_guard<std::mutex> locker(inbox.lock);
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(inbox.messages.last(), uint32_t(XDI_MSG_DISCONNECTED));
    }
    // Handlers are removed per type: 0 for messages, 1 for frames.
    unregisterAll(live, 0);
    unregisterAll(live, 1);
    m_plugin.close(&live);
}

// Sends records on a live object that was never connected. The outcome comes back twice, as the
// return value and in the record's result field, which shows that the plug-in writes into the
// caller's record.
void tst_SkeletonPlugin::forwardsPtzAndTriggerRecords()
{
    const auto doPtz = m_plugin.fn<int (*)(unsigned long long, _XDIPTZBASE *)>("XDILIVE_DoPTZAction");
    const auto setPtz = m_plugin.fn<int (*)(unsigned long long, _XDIPTZBASE *)>("XDILIVE_SetPTZAction");
    const auto trigger = m_plugin.fn<int (*)(unsigned long long, _XDITRIGGERBASE *)>("XDILIVE_DoManualTrigger");
    unsigned long long live = m_plugin.create(0);
    _XDIPTZPRESET preset;
    preset.preset = 3;
    // Preset 3 has to give 4. The preset record is passed as a pointer to its base type.
    QCOMPARE(doPtz(live, &preset), 4);
    QCOMPARE(preset.result, 4);
    _XDIPTZPANTILT panTilt;
    QCOMPARE(setPtz(live, &panTilt), 0);
    _XDITRIGGERBASE record;
    record.value1 = 2;
    record.value2 = 5;
    // The two values are added: 2 + 5 = 7.
    QCOMPARE(trigger(live, &record), 7);
    QCOMPARE(record.result, 7);
    m_plugin.close(&live);
}

// Tries a file that does not exist and then XML that breaks off in the middle. Both attempts have
// to return false and report disconnected.
void tst_SkeletonPlugin::failedConnectReportsDisconnected()
{
    const auto registerHandler = m_plugin.fn<RegisterFn>("XDILIVE_RegisterHandler");
    const auto connect = m_plugin.fn<XmlFn>("XDILIVE_Connect");
    const auto openStream = m_plugin.fn<XmlFn>("XDILIVE_OpenStream");
    unsigned long long live = m_plugin.create(0);
    Inbox inbox;
    inbox.handle = live;
    registerHandler(live, 0, reinterpret_cast<void *>(onMessage), &inbox);
    QVERIFY(!connect(live, connectionXml(m_dir.filePath(QStringLiteral("missing.h264")))));
    QVERIFY(!connect(live, QStringLiteral("<ConnectionInfo><Address>")));
    QVERIFY(!openStream(live, StreamXml));
    // Two messages for two failed connects. The refused openStream, called without a connection,
    // adds none.
    QCOMPARE(inbox.messages, (QList<uint32_t> {XDI_MSG_DISCONNECTED, XDI_MSG_DISCONNECTED}));
    m_plugin.close(&live);
}

// Supplies a main function with a QCoreApplication, so the tests run without a display. The
// generated moc file is included because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_SkeletonPlugin)
#include "tst_skeletonplugin.moc"
