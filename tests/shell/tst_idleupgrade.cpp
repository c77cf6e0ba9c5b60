// The idle check over a firmware upgrade the operator started in the Setup window, against the
// test recorder tests/peers/rzt_recorder.py, which takes its time before it answers the upgrade:
// while the upgrade runs, no idle minute closes its window or drops the Setup window that holds
// its session; once the recorder has taken the whole image, the next checks close both and lock.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "DevicePeer.h"
#include "MainFrame/MainPanel.h"
#include "MainWindowTest.h"
#include "Setup/Device/FwUpgradeDlg.h"
#include "Shell/AppCommon.h"
#include "Shell/Ruridure.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using REZEZIVED2::MainPanel;

namespace {

auto upgradeStep(int code)
{
    return [code](const QJsonObject &record) {
        return record.value(QStringLiteral("event")).toString() == QLatin1String("upgrade")
            && record.value(QStringLiteral("code")).toInt() == code;
    };
}

} // namespace

class TestIdleUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleCheckWaitsForARunningUpgrade();

private:
    QGlobalConfig *m_config = nullptr;
    MainPanel *m_panel = nullptr;
    QTemporaryDir m_dir;
};

void TestIdleUpgrade::initTestCase()
{
    QVERIFY(m_dir.isValid());
    GUI_SKIN::CSkinEntry *skin
        = GetSkinLibrary(GUI_SKIN::CSkinEntry::THEME_COLOR_0, GUI_SKIN::CSkinEntry::THEME_FONT_0);
    QVERIFY(skin);
    m_config = QGlobalConfig::GetInstance();
    m_config->SetSkinLibrary(skin);
    QSettings().setValue(QStringLiteral("Accounts/AdministratorLoginID"), QStringLiteral("chief"));
    QSettings().setValue(QStringLiteral("Accounts/AdministratorInitialPassword"), QStringLiteral("Pass-9"));
    QVERIFY2(m_config->init(), qPrintable(m_config->GetInitError()));
    Ruridure *window = Ruridure::GetInstance();
    window->m_pSkinEntry = skin;
    m_config->SetVxContainer(window);
    QVERIFY(window->createWidgets());
    m_panel = window->GetMainPanel(0);
    QVERIFY(m_panel);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->SetFirstLogin(false);
    m_panel->slotProcessTryLogin(QStringLiteral("chief"), QStringLiteral("Pass-9"));
    QVERIFY(m_config->IsLogined());
}

void TestIdleUpgrade::idleCheckWaitsForARunningUpgrade()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QString error;
    QVERIFY2(recorder.start({QStringLiteral("--upgrade-delay"), QStringLiteral("8")}, &error), qPrintable(error));
    const QString image = m_dir.filePath(QStringLiteral("firmware.img"));
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'F'));
    }

    m_panel->slotSetupDlg();
    QPointer<QWidget> setup(m_panel->setupWindow());
    QVERIFY(setup && m_panel->setupConfig());
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_NVR);
    device->SetXDIModelID(7);
    device->SetXDIProtocolID(2);
    device->SetDeviceName(QStringLiteral("Upgraded"));
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetStreamPort(unsigned(recorder.port()));
    device->SetSetupPort(unsigned(recorder.port()));
    device->SetSearchPort(unsigned(recorder.port()));
    device->SetHTTPPort(unsigned(recorder.webPort()));
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("secret"));
    device->SetConfigTxt(QStringLiteral("name=Upgraded\nauth_api=0\n"));
    QVERIFY(m_panel->setupConfig()->CreateDevice(device, false, false));
    _UPGRADE_INFO_T row;
    row.sAddress = device->GetAddress();
    row.sName = device->GetDeviceName(true);
    row.sGuid = device->GetGuid();
    row.spDevice = device;
    row.sFirmwareFile = image;
    // Owned by the Setup window, as the Devices page's is: dropping the window deletes it.
    QPointer<QFwUpgradeDlg> upgrade(new QFwUpgradeDlg(setup));
    QVERIFY(upgrade->BindUpgradeItems({row}));
    QVERIFY(upgrade->isUpgrading(row.sGuid));

    _PREFERENCE_DATA &preference = m_config->m_PreferenceData;
    const _PREFERENCE_DATA saved = preference;
    preference.auto_lockLogout_enable = true;
    preference.auto_lockLogout = AUTO_LOCK;
    preference.auto_lockLogout_time = 1;
    QCursor::setPos(400, 300);
    QSignalSpy changes(m_panel, &MainPanel::signalScreenLockChange);

    // Two idle minutes as soon as the window runs, then a check on every tick once the upgrade is
    // over, until one closes the window.
    int lockedWhileRunning = -1;
    bool stayedWhileRunning = false;
    bool ranThrough = false;
    QDeadlineTimer deadline(90000);
    QTimer idle;
    connect(&idle, &QTimer::timeout, [&] {
        if (!upgrade || deadline.hasExpired()) {
            idle.stop();
            if (upgrade)
                upgrade->reject();
            return;
        }
        if (lockedWhileRunning < 0) {
            for (int i = 0; i < 24; ++i)
                m_panel->slotAutoLockLogout();
            lockedWhileRunning = changes.count();
            stayedWhileRunning
                = upgrade && upgrade->isVisible() && setup && QApplication::activeModalWidget() == upgrade;
            ranThrough = upgrade && upgrade->isUpgrading(row.sGuid);
            return;
        }
        if (!upgrade->isAnyUpgrading())
            m_panel->slotAutoLockLogout();
    });
    idle.start(50);
    upgrade->exec();
    idle.stop();

    QCOMPARE(lockedWhileRunning, 0);
    QVERIFY2(stayedWhileRunning, "the upgrade window or the Setup window went while the upgrade ran");
    QVERIFY2(ranThrough, "the upgrade was over before the idle minutes: nothing was tested");
    QVERIFY(!deadline.hasExpired());
    // The recorder took the whole image: the upgrade was not cut off.
    QVERIFY(recorder.waitFor(upgradeStep(262)));
    for (int i = 0; i < 3 && changes.isEmpty(); ++i) {
        QCoreApplication::processEvents();
        m_panel->slotAutoLockLogout();
    }
    preference = saved;
    QCOMPARE(changes.count(), 1);
    QTRY_VERIFY(setup.isNull());
    QVERIFY(upgrade.isNull());
    QVERIFY(!m_panel->setupConfig());
    m_config->SetProgramLock(false);
}

int main(int argc, char *argv[])
{
    return MainWindowTest::run<TestIdleUpgrade>(argc, argv, "tst_idleupgrade",
                                                MainWindowTest::Use96Dpi | MainWindowTest::ExitAtOnce);
}

#include "tst_idleupgrade.moc"
