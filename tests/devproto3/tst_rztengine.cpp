// The recorder plug-in's searches as the playback engine reads them: a stored recorder of sixteen
// channels whose catalogue model names the plug-in, its session connected for playback against
// the test recorder tests/peers/rzt_recorder.py (45 events, 12 VA events and here 12 POS records
// in its recording of 2026-03-02 10:00-11:00). The recorder is no SDK device: an event or POS page
// keeps at most nine records, a VA page all of them.
#include "PBManage.h"
#include "XDIManage.h"

#include "Session/AppServices.h"

#include "DevicePeer.h"
#include "FolderCatalogueHub.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The model and protocol numbers only have to agree within this test: the model entry points to
// the protocol entry, and the devices carry the model number.
constexpr int kModel = 701;
constexpr int kProtocol = 72;
constexpr int kChannels = 16;

// Fixed to the day of the recorder's recording, so that tests only name the time.
QDateTime utc(int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute), Qt::UTC);
}

// Writes a catalogue of one model and one protocol. The model leads to the protocol by its id, and
// the protocol's FileName, DevProto3, names the plug-in to load.
class CRztHub : public CFolderCatalogueHub
{
public:
    explicit CRztHub(const QString &folder)
        : CFolderCatalogueHub(
            folder,
            QStringLiteral("<DeviceModels><DeviceModel><DeviceModelID>%1</DeviceModelID><Name>RZT</Name>"
                           "<ProtocolID>%2</ProtocolID><MaxVideo>%3</MaxVideo><UseSearch>true</UseSearch>"
                           "</DeviceModel></DeviceModels>")
                .arg(kModel)
                .arg(kProtocol)
                .arg(kChannels),
            QStringLiteral("<Protocols><Protocol><ProtocolID>%1</ProtocolID><Name>RZT</Name>"
                           "<FileName>DevProto3</FileName><FileExtName>so</FileExtName></Protocol></Protocols>")
                .arg(kProtocol))
    { }
};

// The recorder and its cameras share one address, login and pair of ports, and differ in kind,
// name and channel. The channel counts from 0.
TySpDeviceInfo device(PX_DEVICE_TYPE kind, const QString &name, int channel, int webPort, int port)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(kind);
    record->SetXDIModelID(kModel);
    record->SetDeviceName(name);
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetHTTPPort(unsigned(webPort));
    record->SetStreamPort(unsigned(port));
    record->SetLoginID(QStringLiteral("admin"));
    record->SetLoginPassword(QStringLiteral("secret"));
    record->SetDeviceChannel(channel);
    record->SetDeviceMaxChannel(kChannels);
    return record;
}

} // namespace

class tst_RztEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nonSdkPagesKeepNineRecords();

private:
    QTemporaryDir m_dir;
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};
    QScopedPointer<CRztHub> m_hub;
    // The stored records are kept because the test later names the recorder and each camera by
    // GUID.
    TySpDeviceInfo m_nvr;
    QList<TySpDeviceInfo> m_cameras;
};

void tst_RztEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    // The peer has to run before any device is built, because its ports go into the records.
    QVERIFY2(m_recorder.start({QStringLiteral("--pos-records"), QStringLiteral("12")}, &error), qPrintable(error));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub.reset(new CRztHub(m_dir.filePath(QStringLiteral("catalogue"))));
    m_nvr = device(PX_DEVICE_NVR, QStringLiteral("Vault"), 0, m_recorder.webPort(), m_recorder.port());
    QVERIFY(m_hub->CreateDevice(m_nvr, false, false));
    for (int channel = 0; channel < kChannels; ++channel) {
        // Names count from 1 and channels from 0, so channel 3 is "Cam 4" in the results below.
        m_cameras << device(PX_DEVICE_CHILD_CAMERA, QStringLiteral("Cam %1").arg(channel + 1), channel,
                            m_recorder.webPort(), m_recorder.port());
        QVERIFY(m_hub->CreateDevice(m_cameras.last(), false, false));
    }
}

void tst_RztEngine::cleanupTestCase()
{
    m_recorder.stop();
    CAppServices::ReleaseInstance();
}

void tst_RztEngine::nonSdkPagesKeepNineRecords()
{
    CPBManage engine;
    CXDIManage session(0, PX_DEVICE_NVR, m_nvr->GetGuid(), kModel, m_hub.data(), false);
    engine.TimeJump(2026, 3, 2, 10, 30, 0);
    engine.SetMainSession(&session);
    std::list<_PLAYBACKDEVICEINFO> devices;
    for (int channel = 0; channel < kChannels; ++channel)
        devices.push_back({channel, m_cameras.at(channel)->GetGuid()});
    session.PresetPlaybackDevice(&engine, nullptr, &devices);
    QVERIFY(session.IsPlaybackInitialized());
    // The connection is made in the background. The macro keeps the event loop running while it
    // waits, and the searches start only once the session is connected.
    QTRY_VERIFY_WITH_TIMEOUT(session.GetSearchAdapter()->IsConnected(), 20000);

    // 45 events: the count's page holds 30, of which the engine keeps nine.
    std::vector<int> kinds {0, 1, 2, 3, 4};
    // The count is asked for first and fetched by a separate call. The result here only tells that
    // the request went out.
    QVERIFY(engine.GetReqEventCnt(utc(10), utc(11), kinds, 0, false, false) != 0);
    int count = 0;
    engine.GetResEventCnt(count);
    QCOMPARE(count, 45);
    QVERIFY(engine.GetReqEventSearch(utc(10), utc(11), 0, 29, kinds, 0, false, false));
    std::vector<_EventItem> events;
    engine.GetEventList(events);
    // Three numbers meet here: 45 events match, the range 0 to 29 asks for 30 of them, and nine
    // are kept.
    QCOMPARE(int(events.size()), 9);
    QCOMPARE(events.front().time, utc(10, 20));
    QCOMPARE(events.front().deviceName, QStringLiteral("Cam 1"));
    // The nine kept events run from Cam 1 to Cam 9, so they are the start of the page and not its
    // end.
    QCOMPARE(events.back().deviceName, QStringLiteral("Cam 9"));

    // 12 VA events: all of them.
    std::vector<int> vaKinds {6, 7, 8, 9, 10, 11, 12, 13};
    // The same range of 30 as for events, but the 12 records fit in it and none is cut, so the
    // limit of nine does not apply to this kind.
    QVERIFY(engine.GetReqVAEventCnt(nullptr, utc(10), utc(11), vaKinds, 0, false, false) != 0);
    engine.GetResVAEventCnt(count);
    QCOMPARE(count, 12);
    QVERIFY(engine.GetReqVAEventSearch(nullptr, utc(10), utc(11), 0, 29, vaKinds, 0, false, false));
    std::vector<_EventItem> va;
    engine.GetVAEventList(va);
    QCOMPARE(int(va.size()), 12);

    // Twelve POS records on channel 3, a page of thirty: nine of them, numbered from 1.
    std::vector<_TEXTIN_FILTER_ITEM> filters(1);
    filters[0].keyword = QStringLiteral("COFFEE");
    // Unlike the two searches above, this one returns its count directly. The 12 comes from the
    // --pos-records option given to the recorder in initTestCase, so the two must change together.
    QCOMPARE(engine.GetReqTextInCnt(utc(10), utc(11), false, false, &filters, 30), 12);
    std::vector<_EventItem> pos;
    QVERIFY(engine.GetReqTextInSearch(0, utc(10), utc(11), false, false, &filters, &pos, 30));
    QCOMPARE(int(pos.size()), 9);
    QCOMPARE(pos.front().number, 1);
    QCOMPARE(pos.front().text, QStringLiteral("COFFEE 2.50"));
    // The records are on channel 3, counted from 0, hence the fourth camera.
    QCOMPARE(pos.front().deviceName, QStringLiteral("Cam 4"));
    // Ends the playback while engine and session both still exist. Locals are destroyed in reverse
    // order, so the session goes first, before the engine it was set on.
    engine.Disconnect();
}

QTEST_GUILESS_MAIN(tst_RztEngine)
#include "tst_rztengine.moc"
