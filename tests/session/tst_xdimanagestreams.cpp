/*
 * Drives a session through opening and closing relay streams and compares what reached the
 * plug-in, not what the session believes. A test adds a camera whose address is a real temporary
 * file, connects a session to it, empties the call log and then performs the one operation it is
 * about. The log has to be emptied at that point because connecting and opening record calls of
 * their own. The remaining calls are picked out by name, and stream calls are parsed from XML back
 * into a CXDILiveStreamParam.
 */
#include "SessionTestSupport.h"

#include "XDIManage.h"

#include "Basis/Common/XmlSerializer.h"
#include "Framework/XDIParams.h"
#include "Session/AppServices.h"
#include "Events/DeviceEventManager.h"

#include <QTemporaryFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// What a device session tells its plug-in when it opens and closes live streams: the stream
// record of each open and close, and which channel it then takes out of the plug-in's channel
// set. Read back from the calls the real skeleton plug-in recorded.
class tst_XDIManageStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void openPassesFlagsChannelPathsAndProtocol_data();
    void openPassesFlagsChannelPathsAndProtocol();
    void disconnectClosesEveryKindOfTheChannelThenRemovesIt();
    void disconnectOfAKeyNeverOpenedStillClosesItsChannel();
    void disconnectAllClosesEachStreamsChannelThenEmptiesTheSet();

private:
    TySpDeviceInfo addCamera(int protocolType, int channel);
    void connectSkeleton(CXDIManage &session);

    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
    // Has to be opened before a camera is added: a QTemporaryFile has no file name until then, and
    // that name becomes the camera's address. The file disappears with this object.
    QTemporaryFile m_media;
};

namespace {

// The recorded calls of one name, with the text that follows the name.
QStringList callsOf(const QStringList &calls, const QString &name)
{
    QStringList found;
    // The trailing space keeps a name from matching a longer one that begins the same way.
    // "RemoveChannel 3" yields "3", while a call without arguments, such as "RemoveAllChannel",
    // yields an empty string and so still counts.
    const QString prefix = name + QLatin1Char(' ');
    for (const QString &call : calls) {
        if (call == name)
            found << QString();
        else if (call.startsWith(prefix))
            found << call.mid(prefix.size());
    }
    return found;
}

CXDILiveStreamParam streamRecord(const QString &xml)
{
    CXDILiveStreamParam param;
    // A record that cannot be parsed gets channel -100, which no test uses, so the channel
    // comparison fails instead of passing on a default value.
    if (!CXmlSerializer::FromXml(xml, &param))
        param.Channel = -100;
    return param;
}

} // namespace

void tst_XDIManageStreams::initTestCase()
{
    QVERIFY(m_dir.isValid());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    QVERIFY(m_media.open());
}

void tst_XDIManageStreams::cleanupTestCase()
{
    QDeviceEventManager::DestroyInstance();
    CAppServices::ReleaseInstance();
}

void tst_XDIManageStreams::init()
{
    TakeSkeletonCalls();
}

TySpDeviceInfo tst_XDIManageStreams::addCamera(int protocolType, int channel)
{
    TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, 100, m_media.fileName());
    device->SetProtocolType(unsigned(protocolType));
    device->SetDeviceChannel(channel);
    // Gives the record the high and low stream paths that the open test later expects as URL1 and
    // URL2. It comes before CreateDevice so that the hub receives a complete record.
    AddTwoStreams(device);
    if (!m_hub->CreateDevice(device, false, false))
        return {};
    return device;
}

void tst_XDIManageStreams::connectSkeleton(CXDIManage &session)
{
    // The skeleton's device connects when its address is an existing file.
    QVERIFY(session.Connect(m_media.fileName(), 0, 0, QStringLiteral("admin"), QStringLiteral("secret"),
                            LIVE_PROTOCOL_DEFAULT, false));
    // Connect returning true only means that the attempt has started; the connection itself comes
    // up later, so the helper waits up to 10 seconds for it.
    QTRY_VERIFY_WITH_TIMEOUT(session.IsConnected(), 10000);
}

void tst_XDIManageStreams::openPassesFlagsChannelPathsAndProtocol_data()
{
    QTest::addColumn<int>("protocolType");
    QTest::addColumn<QString>("protocol");
    // A protocol type of 0 ends up as TCP, the same text as the explicit 2, so a record without a
    // choice still names a protocol.
    QTest::newRow("unset is TCP") << 0 << QStringLiteral("TCP");
    QTest::newRow("UDP") << 1 << QStringLiteral("UDP");
    QTest::newRow("TCP") << 2 << QStringLiteral("TCP");
    QTest::newRow("HTTP") << 3 << QStringLiteral("HTTP");
}

void tst_XDIManageStreams::openPassesFlagsChannelPathsAndProtocol()
{
    QFETCH(int, protocolType);
    QFETCH(QString, protocol);
    TySpDeviceInfo device = addCamera(protocolType, 3);
    QVERIFY(device);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    connectSkeleton(session);
    // Drops what connecting recorded, leaving only the calls of the open below.
    TakeSkeletonCalls();
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 5, nullptr, nullptr));

    const QStringList opens = callsOf(TakeSkeletonCalls(), QStringLiteral("OpenStream"));
    QCOMPARE(opens.size(), 1);
    const CXDILiveStreamParam param = streamRecord(opens.first());
    // The 5 given to ConnectRelayStream arrives unchanged as the data type, while channel, paths
    // and protocol are taken from the device record.
    QCOMPARE(param.StreamDataType, 5);
    QCOMPARE(param.Channel, 3);
    QCOMPARE(param.URL1, QStringLiteral("/high?x=1"));
    QCOMPARE(param.URL2, QStringLiteral("/low"));
    QCOMPARE(param.Protocol, protocol);
    session.DisconnectStreamAll();
}

void tst_XDIManageStreams::disconnectClosesEveryKindOfTheChannelThenRemovesIt()
{
    TySpDeviceInfo device = addCamera(2, 3);
    QVERIFY(device);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    connectSkeleton(session);
    // Opened with 7 so that the close can be told apart: it must carry -1, not the flags of the
    // open.
    QVERIFY(session.ConnectRelayStream(device->GetGuid(), 7, nullptr, nullptr));
    TakeSkeletonCalls();

    session.DisconnectStream(device->GetGuid());
    const QStringList calls = TakeSkeletonCalls();
    const QStringList closes = callsOf(calls, QStringLiteral("CloseStream"));
    QCOMPARE(closes.size(), 1);
    const CXDILiveStreamParam param = streamRecord(closes.first());
    QCOMPARE(param.StreamDataType, -1); // every data kind
    QCOMPARE(param.Channel, 3);
    QCOMPARE(callsOf(calls, QStringLiteral("RemoveChannel")), QStringList {QStringLiteral("3")});
    // Gives the position of the first call that starts with the prefix, or -1 when there is none.
    const auto at = [&calls](const char *prefix) {
        for (int i = 0; i < calls.size(); ++i) {
            if (calls.at(i).startsWith(QLatin1String(prefix)))
                return i;
        }
        return -1;
    };
    // The checks above have shown that both calls are present. That matters, because a missing
    // CloseStream would give -1 and still satisfy this comparison.
    QVERIFY(at("CloseStream ") < at("RemoveChannel "));
    QCOMPARE(session.GetStreamCount(), 0);
}

void tst_XDIManageStreams::disconnectOfAKeyNeverOpenedStillClosesItsChannel()
{
    TySpDeviceInfo device = addCamera(2, 6);
    QVERIFY(device);
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, device->GetGuid(), 100, m_hub.data(), false);
    connectSkeleton(session);
    TakeSkeletonCalls();

    // No stream was opened, so the 6 in both calls can only come from the device record found by
    // the guid.
    session.DisconnectStream(device->GetGuid());
    const QStringList calls = TakeSkeletonCalls();
    const QStringList closes = callsOf(calls, QStringLiteral("CloseStream"));
    QCOMPARE(closes.size(), 1);
    QCOMPARE(streamRecord(closes.first()).Channel, 6);
    QCOMPARE(callsOf(calls, QStringLiteral("RemoveChannel")), QStringList {QStringLiteral("6")});
}

void tst_XDIManageStreams::disconnectAllClosesEachStreamsChannelThenEmptiesTheSet()
{
    // Two streams of one session, on channels 1 and 4.
    TySpDeviceInfo first = addCamera(2, 1);
    TySpDeviceInfo second = addCamera(2, 4);
    QVERIFY(first && second);
    // The session belongs to the first camera but opens the second one's stream as well. Streams
    // are told apart by device guid, so the count reaches 2.
    CXDIManage session(0, PX_DEVICE_ONVIF_CAMERA, first->GetGuid(), 100, m_hub.data(), false);
    connectSkeleton(session);
    QVERIFY(session.ConnectRelayStream(first->GetGuid(), 7, nullptr, nullptr));
    QVERIFY(session.ConnectRelayStream(second->GetGuid(), 7, nullptr, nullptr));
    QCOMPARE(session.GetStreamCount(), 2);
    TakeSkeletonCalls();

    session.DisconnectStreamAll();
    const QStringList calls = TakeSkeletonCalls();
    QList<int> channels;
    for (const QString &xml : callsOf(calls, QStringLiteral("CloseStream"))) {
        const CXDILiveStreamParam param = streamRecord(xml);
        QCOMPARE(param.StreamDataType, -1);
        channels << param.Channel;
    }
    // The order in which the streams are closed is not part of the contract, so the channels are
    // sorted before comparing.
    std::sort(channels.begin(), channels.end());
    QCOMPARE(channels, (QList<int> {1, 4}));
    // Closing everything empties the channel set with a single RemoveAllChannel instead of one
    // removal per channel. It must be the last call, after every stream has been closed.
    QVERIFY(callsOf(calls, QStringLiteral("RemoveChannel")).isEmpty());
    QCOMPARE(callsOf(calls, QStringLiteral("RemoveAllChannel")).size(), 1);
    QCOMPARE(calls.last(), QStringLiteral("RemoveAllChannel"));
    QCOMPARE(session.GetStreamCount(), 0);
}

QTEST_MAIN(tst_XDIManageStreams)
#include "tst_xdimanagestreams.moc"
