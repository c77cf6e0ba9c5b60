// The playback control manager and its device session torn down while the plug-in's search thread
// keeps announcing recorded ranges, as the camera plug-in's does after every range query: no
// notice may reach a manager that is gone, nor a session being destroyed. Only AddressSanitizer
// sees most of these faults.
#include "PlayBackCtrlManager.h"
#include "XDIManage.h"

#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"
#include "Device/DeviceType.h"

#include "FolderCatalogueHub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLibrary>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

constexpr int kModel = 200;
// The first recorded time the plug-in announces: 2016-05-02 12:19 UTC.
constexpr unsigned long long kFirst = 1462191540;

// Waits until the plug-in's notifier has gone round `rounds` more times, so that notices keep
// arriving across the step that follows.
bool NoticesGoOn(unsigned long long (*notices)(), unsigned long long rounds)
{
    const unsigned long long from = notices();
    QDeadlineTimer deadline(20000);
    while (notices() < from + rounds && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    return notices() >= from + rounds;
}

} // namespace

class tst_PBControlTeardown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void managerGoesBeforeItsSessionWhileRangesArrive();
    void sessionGoesWhileRangesArrive();

private:
    std::unique_ptr<ZUDPlayBackCtrlManager> manager();
    QSharedPointer<CXDIManage> session();

    QTemporaryDir m_dir;
    std::unique_ptr<CFolderCatalogueHub> m_hub;
    std::unique_ptr<Database::QConfigDatabase> m_db;
    QLibrary m_library;
    void (*m_start)() = nullptr;
    void (*m_stop)() = nullptr;
    unsigned long long (*m_notices)() = nullptr;
    TySpDeviceInfo m_recorder;
};

void tst_PBControlTeardown::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_pbcontrolteardown"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("catalogue")));
    m_hub = std::make_unique<CFolderCatalogueHub>(
        m_dir.filePath(QStringLiteral("catalogue")),
        QStringLiteral("<DeviceModels><DeviceModel><DeviceModelID>%1</DeviceModelID><Name>m</Name><ProtocolID>60"
                       "</ProtocolID><MaxVideo>4</MaxVideo><UseSearch>true</UseSearch></DeviceModel></DeviceModels>")
            .arg(kModel),
        QStringLiteral("<Protocols><Protocol><ProtocolID>60</ProtocolID><Name>Playback</Name><FileName>"
                       "xdiplaybackplugin</FileName><FileExtName>so</FileExtName></Protocol></Protocols>"));
    m_db = std::make_unique<Database::QConfigDatabase>();
    QVERIFY(m_db->initLedgerix(m_dir.filePath(Database::QConfigDatabase::kFileName), QStringLiteral("QSQLITE"), {}, {},
                               {}, {}));
    m_db->createTable();

    m_library.setFileName(QStringLiteral(TEST_BIN_DIR "/libxdiplaybackplugin.so"));
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_start = reinterpret_cast<void (*)()>(m_library.resolve("PlaybackPlugin_StartNotifier"));
    m_stop = reinterpret_cast<void (*)()>(m_library.resolve("PlaybackPlugin_StopNotifier"));
    m_notices = reinterpret_cast<unsigned long long (*)()>(m_library.resolve("PlaybackPlugin_Notices"));
    QVERIFY(m_start && m_stop && m_notices);

    m_recorder = TySpDeviceInfo(new DEVICE_INFO);
    m_recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    m_recorder->SetXDIModelID(kModel);
    m_recorder->SetDeviceName(QStringLiteral("recorder"));
    m_recorder->SetAddress(QStringLiteral("127.0.0.1"));
    m_recorder->SetDeviceMaxChannel(4);
    QVERIFY(m_hub->CreateDevice(m_recorder, false, false));
    m_start();
}

void tst_PBControlTeardown::cleanupTestCase()
{
    if (m_stop)
        m_stop();
}

std::unique_ptr<ZUDPlayBackCtrlManager> tst_PBControlTeardown::manager()
{
    auto made = std::make_unique<ZUDPlayBackCtrlManager>();
    made->setGlobalConfig(m_hub.get());
    made->setConfigDatabase(m_db.get());
    return made;
}

QSharedPointer<CXDIManage> tst_PBControlTeardown::session()
{
    return QSharedPointer<CXDIManage>(
        new CXDIManage(0, PX_DEVICE_DOROZE_NVR, m_recorder->GetGuid(), kModel, m_hub.get(), false));
}

// The order of a test's or a panel's cleanup: the manager lets go of the device and is deleted,
// the session a moment later. The session used to keep the deleted manager as its callback and
// hand it the next range.
void tst_PBControlTeardown::managerGoesBeforeItsSessionWhileRangesArrive()
{
    for (int round = 0; round < 40; ++round) {
        const QSharedPointer<CXDIManage> device = session();
        std::unique_ptr<ZUDPlayBackCtrlManager> control = manager();
        QVERIFY(control->changeDevice(device, m_recorder, 0));
        QVERIFY(device->IsPlaybackInitialized());
        QTRY_COMPARE_WITH_TIMEOUT(control->recStart(), kFirst, 20000);
        control->disconnectDevice();
        control.reset();
        QVERIFY(NoticesGoOn(m_notices, 50));
    }
}

// A session deleted while ranges arrive, with its manager still there: the manager hears nothing
// from the dying session and goes on.
void tst_PBControlTeardown::sessionGoesWhileRangesArrive()
{
    std::unique_ptr<ZUDPlayBackCtrlManager> control = manager();
    for (int round = 0; round < 40; ++round) {
        QSharedPointer<CXDIManage> device = session();
        QVERIFY(control->changeDevice(device, m_recorder, 0));
        QTRY_COMPARE_WITH_TIMEOUT(control->recStart(), kFirst, 20000);
        control->disconnectDevice();
        QVERIFY(control->recStart() != kFirst);
        device.clear();
        QVERIFY(NoticesGoOn(m_notices, 50));
        QCoreApplication::processEvents();
    }
}

QTEST_GUILESS_MAIN(tst_PBControlTeardown)
#include "tst_pbcontrolteardown.moc"
