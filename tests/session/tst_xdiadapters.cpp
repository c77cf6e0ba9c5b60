// The plug-in adapters against a plug-in built for the test (plugins/xditestplugin.cpp),
// which records what each exported function received.
#include "XDIExportAdapter.h"
#include "XDILiveAdapter.h"
#include "XDISearchAdapter.h"
#include "XDISetupAdapter.h"
#include "xditestplugin.h"

#include "Basis/Common/XmlSerializer.h"

#include <QDate>
#include <QDateTime>
#include <QLibrary>
#include <QLoggingCategory>
#include <QTest>
#include <QTime>

namespace {

const QString kPlugin = QStringLiteral("xditestplugin");

// The value of element `path` ("Root/Child/...") of the last text the plug-in received.
QString element(const QString &xml, const QString &path)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return QStringLiteral("<not XML>");
    QDomElement e = document.documentElement();
    const QStringList parts = path.split(QLatin1Char('/'));
    if (e.tagName() != parts.first())
        return QStringLiteral("<other root>");
    for (int i = 1; i < parts.size(); ++i) {
        e = e.firstChildElement(parts[i]);
        if (e.isNull())
            return QStringLiteral("<missing>");
    }
    return e.text();
}

} // namespace

class tst_XdiAdapters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void loadCreatesOneObjectOfTheKind();
    void createFailureUnloads();
    void unloadedAdapterCallsNothing();
    void freeStrMemoryFallsBackToArrayDelete();
    void liveConnectRecord();
    void liveOpenStreamPaths();
    void viewLayoutFlag_data();
    void viewLayoutFlag();
    void channelStatusAnswer();
    void ptzRecordsAndTheWiperMessage();
    void missingExportGivesTheEmptyResult();
    void playbackCommandsCarryTheStoredSettings();
    void overlappedInfoAnswer();
    void searchEstimatesAndPosFilter();
    void exportOrderAndSizes();
    void setupOpenUsesConstructorValues();
    void sharedExportsReachEachFamilysOwn();

private:
    TestPluginState *m_state = nullptr;
    QLibrary m_control;
};

void tst_XdiAdapters::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_control.setFileName(CLibWrapBase::LibraryFileName(kPlugin));
    QVERIFY2(m_control.load(), qPrintable(m_control.errorString()));
    auto state = reinterpret_cast<TestPluginState *(*)()>(m_control.resolve("TestPlugin_State"));
    QVERIFY(state);
    m_state = state();
}

void tst_XdiAdapters::init()
{
    *m_state = TestPluginState();
}

void tst_XdiAdapters::loadCreatesOneObjectOfTheKind()
{
    CXDISearchAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    QCOMPARE(m_state->lastKind, 1u);
    QCOMPARE(adapter.GetHandle(), 0x1234ULL);
    QVERIFY(adapter.Create()); // already has a handle
    QCOMPARE(m_state->creates, 1);
    adapter.Unload();
    QCOMPARE(m_state->closes, 1);
    QCOMPARE(adapter.GetHandle(), 0ULL);
    adapter.Close(); // handle 0: calls nothing
    QCOMPARE(m_state->closes, 1);
}

void tst_XdiAdapters::createFailureUnloads()
{
    m_state->createResult = 0;
    CXDILiveAdapter adapter;
    QVERIFY(!adapter.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(!adapter.IsReady());
    QVERIFY(!adapter.OpenStream(XDI_STREAM_DATA_VIDEO, 0, QString(), QString(), QString()));
    QVERIFY(m_state->calls.isEmpty());
    QVERIFY(!adapter.LoadBy(QString(), QStringLiteral("no_such_plugin"), QString()));
}

void tst_XdiAdapters::unloadedAdapterCallsNothing()
{
    CXDILiveAdapter adapter;
    QVERIFY(!adapter.Connect(QStringLiteral("cam"), 554, 80, false, 0, 2, QString(), QString(), QString(), 0, false, 0,
                             QString(), QString(), QString(), QStringLiteral("TCP")));
    CXDISearchAdapter search;
    search.SetPlaybackStreamType(XDI_PLAYBACK_STREAM_TYPE(1));
    QCOMPARE(search.StreamQuality, 1); // stored even so
    QVERIFY(m_state->calls.isEmpty());
}

void tst_XdiAdapters::freeStrMemoryFallsBackToArrayDelete()
{
    CXDILiveAdapter adapter;
    QChar *text = new QChar[4];
    adapter.FreeStrMemory(&text); // handle 0: untouched
    QVERIFY(text);
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    adapter.FreeStrMemory(&text);
    QVERIFY(!text);
}

void tst_XdiAdapters::liveConnectRecord()
{
    CXDILiveAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(adapter.Connect(QStringLiteral("cam&1"), 554, 8080, true, 1, 2, QStringLiteral("admin"),
                            QStringLiteral("p<w"), QStringLiteral("m"), 7, true, 0, QStringLiteral("ptz"),
                            QStringLiteral("/s1"), QStringLiteral("/s2"), QStringLiteral("HTTP")));
    QCOMPARE(m_state->handle, 0x1234ULL);
    const QString xml = m_state->lastText;
    QCOMPARE(element(xml, QStringLiteral("ConnectionInfo/AsyncWaitTime")), QStringLiteral("10000"));
    QCOMPARE(element(xml, QStringLiteral("ConnectionInfo/Webport")), QStringLiteral("8080"));
    QCOMPARE(element(xml, QStringLiteral("ConnectionInfo/https_port")), QStringLiteral("8080"));
    QCOMPARE(element(xml, QStringLiteral("ConnectionInfo/Password")), QStringLiteral("p<w"));
    QCOMPARE(element(xml, QStringLiteral("ConnectionInfo/Protocol")), QStringLiteral("HTTP"));
    m_state->result = 0;
    QVERIFY(!adapter.Connect(QStringLiteral("cam"), 554, 80, false, 0, 2, QString(), QString(), QString(), 0, false,
                             5000, QString(), QString(), QString(), QString()));
    QCOMPARE(element(m_state->lastText, QStringLiteral("ConnectionInfo/AsyncWaitTime")), QStringLiteral("5000"));
}

void tst_XdiAdapters::liveOpenStreamPaths()
{
    CXDILiveAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(adapter.OpenStream(XDI_STREAM_DATA_VIDEO, 0, QString(), QString(), QString()));
    QCOMPARE(element(m_state->lastText, QStringLiteral("StreamInfo/URL1")), QStringLiteral("/1/stream1"));
    QCOMPARE(element(m_state->lastText, QStringLiteral("StreamInfo/URL2")), QStringLiteral("/1/stream3"));
    QCOMPARE(element(m_state->lastText, QStringLiteral("StreamInfo/Protocol")), QString());
    QCOMPARE(element(m_state->lastText, QStringLiteral("StreamInfo/Port")), QStringLiteral("554"));
}

void tst_XdiAdapters::viewLayoutFlag_data()
{
    QTest::addColumn<int>("tiles");
    QTest::addColumn<bool>("flag");
    QTest::newRow("1") << 1 << false;
    QTest::newRow("4") << 4 << false;
    QTest::newRow("9") << 9 << true;
    QTest::newRow("0") << 0 << true;
}

void tst_XdiAdapters::viewLayoutFlag()
{
    QFETCH(int, tiles);
    CXDILiveAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    m_state->flag = !QTest::currentDataTag();
    adapter.SetViewLayout(tiles);
    QTEST(m_state->flag, "flag");
}

void tst_XdiAdapters::channelStatusAnswer()
{
    CXDILiveAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    std::list<CXDIChannelStatus> answer(1);
    m_state->result = 0;
    QVERIFY(!adapter.GetChannelStatus(XDI_CHANNEL_TYPE(0), 4, XDI_CHANNEL_STATUS_TYPE(1), &answer));
    QCOMPARE(int(answer.size()), 1);
    QVERIFY(!m_state->lastText.contains(QStringLiteral("ReqChannels")));

    m_state->result = 1;
    m_state->answer = QStringLiteral("not xml");
    QVERIFY(!adapter.GetChannelStatus(XDI_CHANNEL_TYPE(0), 4, XDI_CHANNEL_STATUS_TYPE(1), &answer));
    QVERIFY(answer.empty());

    CXDIChannelStatusParam reply;
    CXDIChannelStatus item;
    item.Channel = 2;
    item.Value = QStringLiteral("1");
    reply.StatusItems = {item, item};
    m_state->answer = CXmlSerializer::ToXml(&reply);
    std::list<int> requested {0, 2};
    QVERIFY(adapter.GetChannelStatus(XDI_CHANNEL_TYPE(0), 4, &requested, XDI_CHANNEL_STATUS_TYPE(1), &answer));
    QCOMPARE(int(answer.size()), 2);
    QCOMPARE(answer.front().Channel, 2);
    QCOMPARE(element(m_state->lastText, QStringLiteral("ChannelStatusParam/ReqChannels/Channel/Value")),
             QStringLiteral("0"));
}

void tst_XdiAdapters::ptzRecordsAndTheWiperMessage()
{
    CXDILiveAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    adapter.ControlPanTilt(XDI_PTZ_DIRECTION_TYPE(3), 5, 6, XDI_LENS_DIRECTION_TYPE(1), XDI_LENS_DIRECTION_TYPE(2),
                           XDI_LENS_DIRECTION_TYPE(0), 1);
    // size, channel, action kind, result, direction, zoom, focus, iris, pan, tilt
    const int expected[10] = {48, 1, 1, 0, 3, 1, 2, 0, 5, 6};
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(m_state->ptz), sizeof expected),
             QByteArray(reinterpret_cast<const char *>(expected), sizeof expected));
    adapter.ToggleLight(true, 2);
    const int light[7] = {40, 2, 4, 0, 2, 0, 1};
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(m_state->ptz), sizeof light),
             QByteArray(reinterpret_cast<const char *>(light), sizeof light));

    m_state->throwNext = true;
    QTest::ignoreMessage(QtDebugMsg, "[CXDILiveAdapter::ToogleWiper] ERROR - Unexpected Exception\n");
    adapter.ToggleWiper(true, 0);
    adapter.ToggleRelay(2, true, 1); // still usable
    QCOMPARE(element(m_state->lastText, QStringLiteral("LiveRelayParam/On")), QStringLiteral("true"));
}

void tst_XdiAdapters::missingExportGivesTheEmptyResult()
{
    CXDILiveAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(!adapter.IsConnected());
    QVERIFY(!adapter.EnableAudioTwoWay(true));
    QCOMPARE(adapter.GetStreamName(0), static_cast<const wchar_t *>(nullptr));
    adapter.DoManualTrigger(1, 2);
    CXDIExportAdapter exporter;
    QVERIFY(exporter.LoadBy(QString(), kPlugin, QString()));
    QCOMPARE(exporter.CalcExportDataSize(nullptr, QDateTime(), QDateTime(), false, false, 0, true, false, true), 0ULL);
    QVERIFY(m_state->calls.isEmpty());
}

void tst_XdiAdapters::playbackCommandsCarryTheStoredSettings()
{
    CXDISearchAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    adapter.SeekFirst();
    QString xml = m_state->lastText;
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/UseTime")), QStringLiteral("true"));
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/IsStop")), QStringLiteral("true"));
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/OverlapID")), QStringLiteral("-1"));
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/StreamQuality")), QStringLiteral("2"));
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/PlaybackTime/Day")), QStringLiteral("0"));
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/PlaybackTime/Hour")), QStringLiteral("-1"));

    adapter.Seek(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), false);
    adapter.PlayTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 6));
    adapter.ForwardPlay(1, false);
    xml = m_state->lastText;
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/IsStop")), QStringLiteral("false"));
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/PlaybackType")), QStringLiteral("1"));
    QCOMPARE(element(xml, QStringLiteral("SearchPlayback/PlaybackTime/Second")), QStringLiteral("6"));
}

void tst_XdiAdapters::overlappedInfoAnswer()
{
    CXDISearchAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    CXDISearchOverlappedInfoParam answer;
    answer.OverlappedIDs = {2, 3};
    m_state->answer = CXmlSerializer::ToXml(&answer);
    CXDISearchOverlappedInfoParam record;
    record.OverlappedIDs = {9};
    QVERIFY(adapter.GetOverlappedInfo(QDateTime::currentDateTime(), &record, false));
    QCOMPARE(record.OverlappedIDs, std::list<unsigned char>({2, 3}));
    m_state->result = 0;
    CXDISearchOverlappedInfoParam untouched;
    untouched.OverlappedIDs = {9};
    QVERIFY(!adapter.GetOverlappedInfo(QDateTime::currentDateTime(), &untouched, false));
    QCOMPARE(untouched.OverlappedIDs, std::list<unsigned char>({9}));
}

void tst_XdiAdapters::searchEstimatesAndPosFilter()
{
    CXDISearchAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    QCOMPARE(adapter.CalcExportDataSize(nullptr, QDateTime(), QDateTime(), false, false, 0, true, false, true),
             123456789012ULL);
    QVERIFY(!m_state->lastText.contains(QStringLiteral("<Channels>")));
    QCOMPARE(element(m_state->lastText, QStringLiteral("ExportCalcSize/Stream1")), QStringLiteral("true"));
    std::list<int> channels {0};
    QString filter = QStringLiteral("<a>");
    int count = 0;
    QCOMPARE(adapter.GetPosEventCount(&channels, QDateTime(), QDateTime(), false, false, filter, 10, count), 1);
    QCOMPARE(count, 7);
    QVERIFY(m_state->lastText.contains(QStringLiteral("<Filter>&lt;a&gt;</Filter>")));
}

void tst_XdiAdapters::exportOrderAndSizes()
{
    CXDIExportAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    adapter.OverlapID = 4;
    adapter.Stream1 = true;
    QCOMPARE(adapter.Start(QString(), QDateTime(), QDateTime(), false, false, 0, QString(), true, nullptr), 1);
    QCOMPARE(element(m_state->lastText, QStringLiteral("ExportInfo/Method")), QStringLiteral("1"));
    QCOMPARE(element(m_state->lastText, QStringLiteral("ExportInfo/OverlapID")), QStringLiteral("4"));
    QVERIFY(!m_state->lastText.contains(QStringLiteral("<Channels>")));
    std::list<int> channels {1};
    adapter.Start(QStringLiteral("/tmp/x.mp4"), QDateTime(), QDateTime(), false, false, 0, QString(), true, &channels);
    QCOMPARE(element(m_state->lastText, QStringLiteral("ExportInfo/Method")), QStringLiteral("2"));
    QCOMPARE(element(m_state->lastText, QStringLiteral("ExportInfo/Stream1")), QStringLiteral("true"));

    QCOMPARE(adapter.CalcDataSize(nullptr, QDateTime(), QDateTime(), false, false, 0, true, true), 42ULL);
    QCOMPARE(element(m_state->lastText, QStringLiteral("ExportCalcSize/Stream1")), QStringLiteral("false"));
    adapter.Connect(QStringLiteral("cam"), 8000, 554, false, 0, 2, QString(), QString(), QString(), 0, false, 0);
    QCOMPARE(element(m_state->lastText, QStringLiteral("ConnectionInfo/SearchPort")), QStringLiteral("8000"));
    QCOMPARE(element(m_state->lastText, QStringLiteral("ConnectionInfo/Stream1")), QStringLiteral("true"));
}

void tst_XdiAdapters::setupOpenUsesConstructorValues()
{
    CXDISetupAdapter adapter;
    QVERIFY(adapter.LoadBy(QString(), kPlugin, QString()));
    QCOMPARE(m_state->lastKind, 4u);
    QCOMPARE(adapter.OpenSetup(QStringLiteral("cam"), 80, QStringLiteral("u"), QStringLiteral("p")), 1);
    QCOMPARE(element(m_state->lastText, QStringLiteral("ConnectionInfo/AsyncWaitTime")), QStringLiteral("10000"));
    QCOMPARE(element(m_state->lastText, QStringLiteral("ConnectionInfo/ApiAuthType")), QStringLiteral("2"));
    QCOMPARE(adapter.ShowSetup(), 0); // not exported
}

// The calls several families export alike reach each family's own export: the handler
// registration (guarded: a throwing plug-in is caught), the relay and P2P settings (plain), and
// the recorded streams of the search and export families.
void tst_XdiAdapters::sharedExportsReachEachFamilysOwn()
{
    CXDILiveAdapter live;
    CXDISearchAdapter search;
    CXDIExportAdapter exporter;
    CXDISetupAdapter setup;
    QVERIFY(live.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(search.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(exporter.LoadBy(QString(), kPlugin, QString()));
    QVERIFY(setup.LoadBy(QString(), kPlugin, QString()));

    m_state->throwNext = true;
    live.RegisterHandler(XDI_LIVE_HANDLER_TYPE(2), nullptr, nullptr);
    search.RegisterHandler(XDI_SEARCH_HANDLER_TYPE(3), nullptr, nullptr);
    QCOMPARE(m_state->count, 3);
    exporter.UnregisterAllHandlers(XDI_EXPORT_HANDLER_TYPE(1));
    QCOMPARE(m_state->count, 1);
    setup.RegisterHandler(XDI_SETUP_HANDLER_TYPE(4), nullptr, nullptr);
    QCOMPARE(m_state->count, 4);
    QCOMPARE(m_state->calls,
             QStringList({"XDILIVE_RegisterHandler", "XDISEARCH_RegisterHandler", "XDIEXPORT_UnregisterAllHandlers",
                          "XDISETUP_RegisterHandler"}));

    m_state->calls.clear();
    m_state->result = 1;
    QVERIFY(live.IsSupportLocrly());
    QString address;
    QCOMPARE(search.GetLocrlyAddress(address), 1);
    QCOMPARE(address, QStringLiteral("relay.example"));
    exporter.SetP2PInfo(true, QStringLiteral("peer"), QString(), QString());
    QVERIFY(m_state->flag);
    QCOMPARE(m_state->lastText, QStringLiteral("peer"));
    m_state->result = 0;
    QVERIFY(!exporter.IsSupportLocrly());
    QCOMPARE(m_state->calls,
             QStringList({"XDILIVE_IsSupportLocrly", "XDISEARCH_GetLocrlyAddress", "XDIEXPORT_SetP2PInfo",
                          "XDIEXPORT_IsSupportLocrly"}));

    m_state->calls.clear();
    m_state->result = 1;
    QCOMPARE(search.OpenStreamEx(XDI_STREAM_DATA_VIDEO, {1, 2, 3}, QDateTime()), 1);
    QCOMPARE(m_state->count, 3);
    QVERIFY(!m_state->lastText.isEmpty()); // the stream record
    QCOMPARE(exporter.OpenStreamEx(XDI_STREAM_DATA_VIDEO, {4}, QDateTime()), 1);
    QCOMPARE(m_state->count, 1);
    m_state->throwNext = true;
    exporter.CloseStreamAll(XDI_STREAM_DATA_VIDEO);
    search.CloseStreamAll(XDI_STREAM_DATA_VIDEO);
    QCOMPARE(m_state->calls,
             QStringList({"XDISEARCH_OpenStreamEx", "XDIEXPORT_OpenStreamEx", "XDIEXPORT_CloseStreamAll",
                          "XDISEARCH_CloseStreamAll"}));
}

int main(int argc, char **argv)
{
    // The exception messages are debug lines: they must be emitted for the test to see them,
    // whatever the test environment filters.
    qunsetenv("QT_LOGGING_RULES");
    tst_XdiAdapters test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_xdiadapters.moc"
