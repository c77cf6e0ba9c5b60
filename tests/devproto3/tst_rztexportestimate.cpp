// The export dialog's size estimate over a stored recorder of four channels whose catalogue model
// names the recorder plug-in, its session playing two of them against the test recorder
// tests/peers/rzt_recorder.py. Each estimate logs in at the recorder on a side connection of its
// own and asks three requests there: the dialog asks it off the GUI thread and shows only the
// answer to the newest ask.
#include "ClipExportSetupDlg.h"
#include "PlayBackCtrlManager.h"
#include "XDIManage.h"

#include "Lists/ExportTblView.h"
#include "Session/AppServices.h"

#include "FolderCatalogueHub.h"
#include "RztRecords.h"
#include "SkinLoader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace RztRecords;

namespace {

constexpr int kModel = 702;
constexpr int kProtocol = 72;
constexpr int kChannels = 4;
// The recorder's default size answer, 2 GiB and 512 MiB.
constexpr unsigned long long kFirstSize = 2684354560ull;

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

quint64 wall(int hour, int minute)
{
    return quint64(QDateTime(QDate(2026, 3, 2), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch());
}

// Watches the GUI thread from a timer of its own: the longest time between two of its ticks, and
// every size text and estimate the dialog showed at a tick.
class CGuiWatch : public QObject
{
public:
    explicit CGuiWatch(const ClipExportSetupDlg *dialog)
        : m_dialog(dialog)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longestGap = qMax(m_longestGap, m_clock.restart());
            if (m_shown.isEmpty() || m_shown.last() != m_dialog->sizeText())
                m_shown << m_dialog->sizeText();
            m_estimates << m_dialog->sizeEstimate();
        });
        m_clock.start();
        m_timer.start();
    }

    qint64 longestGap() const { return m_longestGap; }
    const QStringList &shown() const { return m_shown; }
    bool estimated(unsigned long long size) const { return m_estimates.contains(size); }

private:
    const ClipExportSetupDlg *m_dialog;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestGap = 0;
    QStringList m_shown;
    QList<unsigned long long> m_estimates;
};

} // namespace

class tst_RztExportEstimate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void lateAnswerKeepsTheGuiResponsiveAndOnlyTheNewestCounts();
    void dialogAndSessionMayGoWhileAsking();

private:
    int sizeRequests() { return m_recorder.select(control("search", 62)).size(); }

    QTemporaryDir m_dir;
    DevicePeer m_recorder {QStringLiteral("rzt_recorder.py")};
    QScopedPointer<CRztHub> m_hub;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    TySpDeviceInfo m_nvr;
    QList<TySpDeviceInfo> m_cameras;
    QScopedPointer<ZUDPlayBackCtrlManager> m_manager;
    QSharedPointer<CXDIManage> m_session;
};

void tst_RztExportEstimate::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_recorder.start({QStringLiteral("--cameras"), QString::number(kChannels)}, &error), qPrintable(error));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub.reset(new CRztHub(m_dir.filePath(QStringLiteral("catalogue"))));
    m_nvr = device(PX_DEVICE_NVR, QStringLiteral("Vault"), 0, m_recorder.webPort(), m_recorder.port());
    QVERIFY(m_hub->CreateDevice(m_nvr, false, false));
    for (int channel = 0; channel < kChannels; ++channel) {
        m_cameras << device(PX_DEVICE_CHILD_CAMERA, QStringLiteral("Cam %1").arg(channel + 1), channel,
                            m_recorder.webPort(), m_recorder.port());
        QVERIFY(m_hub->CreateDevice(m_cameras.last(), false, false));
        if (!m_nvr->childDevices.contains(m_cameras.last()))
            m_nvr->childDevices << m_cameras.last();
    }
    QGlobalConfig::GetInstance()->m_PreferenceData.video_path = m_dir.path();
}

// Channels 1 and 2 of the recorder in playback tiles 0 and 1, its search connection up.
void tst_RztExportEstimate::init()
{
    QVERIFY(m_recorder.command(QStringLiteral("EXPORT-SIZE 2,536870912")));
    m_manager.reset(new ZUDPlayBackCtrlManager);
    m_manager->setGlobalConfig(m_hub.data());
    m_session.reset(new CXDIManage(0, PX_DEVICE_NVR, m_nvr->GetGuid(), kModel, m_hub.data(), false));
    QVERIFY(m_manager->changeDevice(
        m_session, {_PLAYBACKDEVICEINFO {0, m_cameras.at(0)->GetGuid()}, {1, m_cameras.at(1)->GetGuid()}}));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->GetSearchAdapter()->IsConnected(), 20000);
}

void tst_RztExportEstimate::cleanup()
{
    m_recorder.command(QStringLiteral("RELEASE"));
    if (m_manager)
        m_manager->disconnectDevice();
    m_manager.reset();
    m_session.clear();
}

void tst_RztExportEstimate::cleanupTestCase()
{
    m_recorder.stop();
    CAppServices::ReleaseInstance();
}

// The recorder holds the size answer: the GUI thread keeps running (the dialog shows
// "Requesting..." while the answer is held), and the held answer, for the channels ticked
// before the next tick, is never shown: the size shown is the one asked for both channels. The
// dialog asked on the GUI thread, which stood still until the plug-in gave up 3 s later.
void tst_RztExportEstimate::lateAnswerKeepsTheGuiResponsiveAndOnlyTheNewestCounts()
{
    ClipExportSetupDlg dialog(m_manager.data(), m_skin, nullptr);
    connect(m_manager.data(), &ZUDPlayBackCtrlManager::signalExportSize, &dialog, &ClipExportSetupDlg::slotExportSize);
    dialog.initState(m_nvr, wall(10, 0), wall(11, 0), wall(10, 0), wall(10, 1), 0, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.deviceTable()->getRowCount(), 3);
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: 0MB"));
    const int before = sizeRequests();

    QVERIFY(m_recorder.command(QStringLiteral("HOLD 62")));
    CGuiWatch watch(&dialog);
    dialog.deviceTable()->UpdateItem(m_cameras.at(0), true);
    QTRY_COMPARE_WITH_TIMEOUT(sizeRequests(), before + 1, 20000);
    QCOMPARE(param(m_recorder.select(control("search", 62)).last(), 1), 0x1u);
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: Requesting..."));
    // The second channel ticked while the first ask waits, whose answer is then for one channel.
    QVERIFY(m_recorder.command(QStringLiteral("EXPORT-SIZE 0,524288")));
    dialog.deviceTable()->UpdateItem(m_cameras.at(1), true);
    // Once the changes pause, the new ask waits for the held one, the GUI thread watched meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.estimateQueued(), 20000);
    QCOMPARE(sizeRequests(), before + 1);
    QCOMPARE(dialog.sizeText(), QStringLiteral("File Size: Requesting..."));
    QVERIFY(m_recorder.command(QStringLiteral("RELEASE")));

    QTRY_COMPARE_WITH_TIMEOUT(dialog.sizeText(), QStringLiteral("File Size: 0.5MB"), 20000);
    QCOMPARE(dialog.sizeEstimate(), 524288ull);
    QCOMPARE(sizeRequests(), before + 2);
    QCOMPARE(param(m_recorder.select(control("search", 62)).last(), 1), 0x3u);
    QVERIFY2(!watch.shown().contains(QStringLiteral("File Size: 2.5GB")),
             qPrintable(watch.shown().join(QLatin1String(" | "))));
    QVERIFY(!watch.estimated(kFirstSize));
    QVERIFY2(watch.longestGap() < 1500,
             qPrintable(QStringLiteral("the GUI thread stood %1 ms").arg(watch.longestGap())));
}

// The dialog deleted and the session let go while the recorder holds the answer: the ask ends
// when the answer comes, and the session with it.
void tst_RztExportEstimate::dialogAndSessionMayGoWhileAsking()
{
    auto *dialog = new ClipExportSetupDlg(m_manager.data(), m_skin, nullptr);
    connect(m_manager.data(), &ZUDPlayBackCtrlManager::signalExportSize, dialog, &ClipExportSetupDlg::slotExportSize);
    dialog->initState(m_nvr, wall(10, 0), wall(11, 0), wall(10, 0), wall(10, 1), 0, 0);
    const int before = sizeRequests();
    QVERIFY(m_recorder.command(QStringLiteral("HOLD 62")));
    dialog->deviceTable()->UpdateItem(m_cameras.at(0), true);
    QTRY_COMPARE_WITH_TIMEOUT(sizeRequests(), before + 1, 20000);
    delete dialog;
    const QWeakPointer<CXDIManage> session = m_session;
    m_manager->disconnectDevice();
    m_session.clear();
    QVERIFY(!session.isNull());
    QVERIFY(m_recorder.command(QStringLiteral("RELEASE")));
    QTRY_VERIFY_WITH_TIMEOUT(session.isNull(), 20000);
}

QTEST_MAIN(tst_RztExportEstimate)
#include "tst_rztexportestimate.moc"
