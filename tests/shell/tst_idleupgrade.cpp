// The idle check over a firmware upgrade the operator started in the Setup window, against the
// test recorder tests/peers/rzt_recorder.py, which takes its time before it answers the upgrade:
// while the upgrade runs, no idle minute closes its window or drops the Setup window that holds
// its session; once the recorder has taken the whole image, the next checks close both and lock.
// A recorder that refuses the image or stops acknowledging it, the window closed, fails its row
// and lets the idle check lock; after the idle logout the Log tab tells each upgrade's start and end,
// with the device's own code of a refusal (also one that reads as a code of ours) and the reason of
// a failure, once. A recorder that drops the connection as it restarts into its new image leaves its
// completed row and log as they were; one that cannot be reached keeps its row empty. Setup's own
// close, after the upgrade window's Close hid it, asks before it stops the upgrade it holds.
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Device/DeviceType.h"
#include "DevicePeer.h"
#include "ListPanels/LogPanel.h"
#include "Lists/SearchTblView.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/ProgramLogin.h"
#include "MainWindowTest.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/Device/FwUpgradeDlg.h"
#include "Setup/SetupDlg.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "Shell/AppCommon.h"
#include "Shell/Ruridure.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/WaitGuards.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>

using REZEZIVED2::MainPanel;

namespace {

auto upgradeStep(int code)
{
    return [code](const QJsonObject &record) {
        return record.value(QStringLiteral("event")).toString() == QLatin1String("upgrade")
            && record.value(QStringLiteral("code")).toInt() == code;
    };
}

// Short, so that a stalled upload fails within the test.
constexpr int kStallMs = 6000;

QString resultText(QFwUpgradeDlg *window, int row)
{
    QUpgradeProgressItem *item = window ? window->table()->upgradeModel()->progressItem(row) : nullptr;
    return item ? item->resultText() : QStringLiteral("no item");
}

const QString kStopQuestion = QStringLiteral("Firmware upgrades are still running. Stop them and close?");

// Runs the modal windows the Devices page opens for an upgrade: its file dialog takes `image`, and
// the upgrade window is closed with its Close button (which hides it) once it shows its row.
class UpgradeDriver : public QObject
{
public:
    explicit UpgradeDriver(const QString &image)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, image] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(image);
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            } else if (auto *upgrade = qobject_cast<QFwUpgradeDlg *>(modal)) {
                if (upgrade->isVisible() && upgrade->table()->getRowCount() == 1) {
                    upgrade->closeButton()->click();
                    closed = true;
                }
            } else if (auto *box = qobject_cast<QColorMessageBox *>(modal)) {
                boxes << (box->messageLabel() ? box->messageLabel()->text() : QString());
                box->close();
            }
        });
        m_timer.start(20);
    }
    bool closed = false;
    QStringList boxes;

private:
    QTimer m_timer;
};

// Answers the boxes shown over the Setup window, keeping their texts: the question whether to stop
// the upgrades with `stop`, any other (whether to save the changes) with No.
class CloseAnswerer : public QObject
{
public:
    explicit CloseAnswerer(bool stop)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, stop] {
            auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            const QString text = box->messageLabel() ? box->messageLabel()->text() : QString();
            texts << text;
            QOrviaButton *button = text == kStopQuestion && stop ? box->firstButton() : box->secondButton();
            if (button)
                button->click();
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// The Device log's entries of that kind for that device.
int deviceLogEntries(_DeviceLogType kind, const QString &device)
{
    Database::QActiveLogDatabase *log = Database::QActiveLogDatabase::GetInstance();
    log->waitForAllLogWrite(-1);
    std::list<tagActiveLogStruct> rows;
    const QDateTime now = QDateTime::currentDateTime();
    if (!log->selectLog(now.addDays(-1), now.addDays(1), Database::QActiveLogDatabase::CATEGORY_DEVICE,
                        std::list<int> {int(kind)}, -1, rows))
        return -1;
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [&device](const tagActiveLogStruct &row) { return row.device_name == device; }));
}

} // namespace

class TestIdleUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleCheckWaitsForARunningUpgrade();
    void aFailedUpgradeLetsTheIdleCheckLock_data();
    void aFailedUpgradeLetsTheIdleCheckLock();
    void theLogTabTellsTheUpgradesAfterTheIdleLogout();
    void setupCloseAsksBeforeItStopsAnUpgrade();

private:
    // An image to upload, 20000 bytes: ten small chunks.
    QString image();
    // A recorder of the test registered in the open Setup window's configuration, and its row.
    _UPGRADE_INFO_T registerRecorder(const DevicePeer &recorder, const QString &name);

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

QString TestIdleUpgrade::image()
{
    const QString path = m_dir.filePath(QStringLiteral("firmware.img"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(20000, 'F'));
    return path;
}

_UPGRADE_INFO_T TestIdleUpgrade::registerRecorder(const DevicePeer &recorder, const QString &name)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_NVR);
    device->SetXDIModelID(7);
    device->SetXDIProtocolID(2);
    device->SetDeviceName(name);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetStreamPort(unsigned(recorder.port()));
    device->SetSetupPort(unsigned(recorder.port()));
    device->SetSearchPort(unsigned(recorder.port()));
    device->SetHTTPPort(unsigned(recorder.webPort()));
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("secret"));
    device->SetConfigTxt(QStringLiteral("name=%1\nauth_api=0\n").arg(name));
    if (!m_panel->setupConfig()->CreateDevice(device, false, false))
        qWarning("the recorder %s was not registered", qPrintable(name));
    _UPGRADE_INFO_T row;
    row.sAddress = device->GetAddress();
    row.sName = device->GetDeviceName(true);
    row.sGuid = device->GetGuid();
    row.spDevice = device;
    row.sFirmwareFile = image();
    return row;
}

void TestIdleUpgrade::idleCheckWaitsForARunningUpgrade()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QString error;
    QVERIFY2(recorder.start({QStringLiteral("--upgrade-delay"), QStringLiteral("8")}, &error), qPrintable(error));

    m_panel->slotSetupDlg();
    QPointer<QWidget> setup(m_panel->setupWindow());
    QVERIFY(setup && m_panel->setupConfig());
    const _UPGRADE_INFO_T row = registerRecorder(recorder, QStringLiteral("Upgraded"));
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

void TestIdleUpgrade::aFailedUpgradeLetsTheIdleCheckLock_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("lastRequest"); // the last upgrade request the recorder answers
    // The recorder refuses the image's name with 0, the code of a step's success.
    QTest::newRow("name refused with 0") << QStringList {QStringLiteral("--upgrade-name-answer"), QStringLiteral("0")}
                                         << 264;
    // It takes the first chunk and acknowledges nothing more, its connection open.
    QTest::newRow("acknowledgements stopped")
        << QStringList {QStringLiteral("--upgrade-ack"), QStringLiteral("0")} << 260;
}

void TestIdleUpgrade::aFailedUpgradeLetsTheIdleCheckLock()
{
    QFETCH(QStringList, options);
    QFETCH(int, lastRequest);
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QString error;
    QVERIFY2(recorder.start(options, &error), qPrintable(error));
    m_panel->slotSetupDlg();
    QPointer<QWidget> setup(m_panel->setupWindow());
    QVERIFY(setup && m_panel->setupConfig());
    const _UPGRADE_INFO_T row = registerRecorder(recorder, QStringLiteral("Failing"));
    QPointer<QFwUpgradeDlg> upgrade(new QFwUpgradeDlg(setup));
    upgrade->setStallTimeout(kStallMs);
    QVERIFY(upgrade->BindUpgradeItems({row}));
    // Never shown: as after its Close button, the window is hidden and its session goes on.
    QVERIFY(!upgrade->isVisible());
    QVERIFY(upgrade->isUpgrading(row.sGuid));

    _PREFERENCE_DATA &preference = m_config->m_PreferenceData;
    const _PREFERENCE_DATA saved = preference;
    preference.auto_lockLogout_enable = true;
    preference.auto_lockLogout = AUTO_LOCK;
    preference.auto_lockLogout_time = 1;
    QCursor::setPos(400, 300);
    // What the row showed last, before the lock took the window away.
    QString resultBeforeTheLock;
    connect(upgrade->table()->model(), &QAbstractItemModel::dataChanged, upgrade,
            [&] { resultBeforeTheLock = resultText(upgrade, 0); });
    // An idle check on every tick, each one five idle seconds, from the upgrade's start on.
    QTimer idle;
    connect(&idle, &QTimer::timeout, [&] {
        if (!m_config->IsProgramLocked())
            m_panel->slotAutoLockLogout();
    });
    idle.start(50);
    QTRY_VERIFY_WITH_TIMEOUT(m_config->IsProgramLocked(), 90000);
    idle.stop();
    preference = saved;
    m_config->SetProgramLock(false);
    QVERIFY(recorder.waitFor(upgradeStep(lastRequest)));
    // The row said so, and let go of the work mark.
    QCOMPARE(resultBeforeTheLock, QStringLiteral("Failed"));
    QVERIFY(!UI::CRunningWork::AnyRunning());
    QTRY_VERIFY(setup.isNull());
    QVERIFY(upgrade.isNull());
}

void TestIdleUpgrade::theLogTabTellsTheUpgradesAfterTheIdleLogout()
{
    // Each recorder of the window, how its row ends and its Device log entry after the start.
    struct Upgrade
    {
        QString name;
        QStringList options;
        QString result;
        QString end;
    };
    const QString refuseName = QStringLiteral("--upgrade-name-answer");
    const QList<Upgrade> cases {
        {QStringLiteral("Stalled"),
         {QStringLiteral("--upgrade-ack"), QStringLiteral("0")},
         QStringLiteral("Failed"),
         QStringLiteral("FAILED nothing reported for 6 s")},
        {QStringLiteral("Refusing"),
         {refuseName, QStringLiteral("7")},
         QStringLiteral("Failed"),
         QStringLiteral("REFUSED 7")},
        {QStringLiteral("RefusingWith0"),
         {refuseName, QStringLiteral("0")},
         QStringLiteral("Failed"),
         QStringLiteral("REFUSED 0")},
        // The codes of a lost connection and a refused login, as the recorder's own.
        {QStringLiteral("RefusingWith4"),
         {refuseName, QStringLiteral("4")},
         QStringLiteral("Failed"),
         QStringLiteral("REFUSED 4")},
        {QStringLiteral("RefusingWith5"),
         {refuseName, QStringLiteral("5")},
         QStringLiteral("Failed"),
         QStringLiteral("REFUSED 5")},
        // It acknowledges another size than the one it was told.
        {QStringLiteral("OtherSize"),
         {QStringLiteral("--upgrade-size-answer"), QStringLiteral("10")},
         QStringLiteral("Failed"),
         QStringLiteral("FAILED not enough space on the device")},
        // It answers the first request with the code of the last.
        {QStringLiteral("Unexpected"),
         {QStringLiteral("--upgrade-info-code"), QStringLiteral("262")},
         QStringLiteral("Failed"),
         QStringLiteral("FAILED unexpected answer from the device")},
        // Gone after it acknowledged the first chunk.
        {QStringLiteral("Lost"),
         {QStringLiteral("--upgrade-close-after"), QStringLiteral("260")},
         QStringLiteral("Failed"),
         QStringLiteral("FAILED connection lost")},
        // Gone after it acknowledged the end of the image, as it restarts to install it.
        {QStringLiteral("Restarting"),
         {QStringLiteral("--upgrade-close-after"), QStringLiteral("262")},
         QStringLiteral("Completed"),
         QStringLiteral("SUCCESS")},
        // Gone before the upgrade: its port is closed, and its row keeps its empty bar.
        {QStringLiteral("Unreachable"), {}, QString(), QStringLiteral("FAILED not connected")},
    };
    std::map<QString, std::unique_ptr<DevicePeer>> recorders;
    QString error;
    for (const Upgrade &upgrade : cases) {
        auto &recorder = recorders[upgrade.name];
        recorder = std::make_unique<DevicePeer>(QStringLiteral("rzt_recorder.py"));
        QVERIFY2(recorder->start(upgrade.options, &error), qPrintable(error));
    }
    recorders.at(QStringLiteral("Unreachable"))->stop();
    DevicePeer slow(QStringLiteral("rzt_recorder.py"));
    QVERIFY2(slow.start({QStringLiteral("--upgrade-delay"), QStringLiteral("60")}, &error), qPrintable(error));
    m_panel->slotSetupDlg();
    QPointer<QWidget> setup(m_panel->setupWindow());
    QVERIFY(setup && m_panel->setupConfig());

    // The slow one is stopped before its end: its window goes while it runs, as the page deletes
    // it after the title bar's close.
    auto *stopped = new QFwUpgradeDlg(setup);
    const _UPGRADE_INFO_T slowRow = registerRecorder(slow, QStringLiteral("Slow"));
    QVERIFY(stopped->BindUpgradeItems({slowRow}));
    QVERIFY(stopped->isUpgrading(slowRow.sGuid));
    delete stopped;

    QPointer<QFwUpgradeDlg> upgrade(new QFwUpgradeDlg(setup));
    upgrade->setStallTimeout(kStallMs);
    QList<_UPGRADE_INFO_T> rows;
    for (const Upgrade &each : cases)
        rows << registerRecorder(*recorders.at(each.name), each.name);
    QVERIFY(upgrade->BindUpgradeItems(rows));
    // What each row showed last, by device, before the logout took the window away; the stalled
    // row ends long after the restarting recorder has gone.
    QMap<QString, QString> lastResults;
    const auto readResults = [&] {
        for (int r = 0; r < upgrade->table()->getRowCount(); ++r)
            lastResults[upgrade->table()->model()->index(r, 0).data().toString()] = resultText(upgrade, r);
    };
    readResults();
    connect(upgrade->table()->model(), &QAbstractItemModel::dataChanged, upgrade, readResults);

    _PREFERENCE_DATA &preference = m_config->m_PreferenceData;
    const _PREFERENCE_DATA saved = preference;
    preference.auto_lockLogout_enable = true;
    preference.auto_lockLogout = AUTO_LOGOUT;
    preference.auto_lockLogout_time = 1;
    QCursor::setPos(400, 300);
    // Idle checks until one logs out; the login dialog it opens, whose run holds the check's tick,
    // is answered by the same user on a timer of its own.
    bool loggedOut = false;
    QTimer idle;
    connect(&idle, &QTimer::timeout, [&] {
        if (m_config->IsLogined())
            m_panel->slotAutoLockLogout();
    });
    QTimer login;
    connect(&login, &QTimer::timeout, [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (std::none_of(windows.cbegin(), windows.cend(), [](QWidget *window) {
                return window->isVisible() && qobject_cast<UI::QProgramLogin *>(window);
            }))
            return;
        loggedOut = loggedOut || !m_config->IsLogined();
        m_panel->slotProcessTryLogin(QStringLiteral("chief"), QStringLiteral("Pass-9"));
        idle.stop();
    });
    idle.start(50);
    login.start(50);
    QTRY_VERIFY_WITH_TIMEOUT(loggedOut && m_config->IsLogined(), 90000);
    login.stop();
    idle.stop();
    preference = saved;
    QVERIFY(upgrade.isNull());
    DevicePeer &restarting = *recorders.at(QStringLiteral("Restarting"));
    QVERIFY(restarting.waitFor(upgradeStep(262)));
    QVERIFY(restarting.waitFor(
        [](const QJsonObject &record) { return record.value(QStringLiteral("event")).toString() == "close"; }));

    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(-1);
    REZEZIVED2::LogPanel tab(m_config, nullptr, Ruridure::GetInstance(), m_panel, 0);
    tab.resize(1200, 700);
    tab.show();
    tab.kindCombo()->selectIndex(1); // "Device"
    tab.searchButton()->click();
    // Rows newest first: date, device, user, kind, about. Each device's upgrade rows, oldest first.
    QMap<QString, QStringList> upgrades;
    QAbstractItemModel *model = tab.table()->model();
    for (int r = model->rowCount() - 1; r >= 0; --r) {
        const QString kind = model->index(r, 3).data().toString();
        if (!kind.contains(QLatin1String("FIRMWARE")))
            continue;
        QCOMPARE(model->index(r, 2).data().toString(), QStringLiteral("chief"));
        upgrades[model->index(r, 1).data().toString()]
            << (kind + QLatin1Char(' ') + model->index(r, 4).data().toString()).trimmed();
    }
    QCOMPARE(upgrades.value(QStringLiteral("Slow")),
             QStringList({"DEVICE FIRMWARE UPGRADE START firmware.img", "DEVICE FIRMWARE UPGRADE STOP"}));
    for (const Upgrade &each : cases) {
        QCOMPARE(each.name + QLatin1String(": ") + lastResults.value(each.name),
                 each.name + QLatin1String(": ") + each.result);
        QCOMPARE(upgrades.value(each.name),
                 QStringList({"DEVICE FIRMWARE UPGRADE START firmware.img", "DEVICE FIRMWARE UPGRADE " + each.end}));
    }
}

// The upgrade window's Close hides it and the upgrade goes on; Setup's close, which deletes the
// Devices page and with it that window and its sessions, asks first, as the upgrade window's own
// title bar does: No keeps Setup and the upgrade's setup connection, Yes (here through the desktop's
// close) stops the upgrade, which the Device log tells.
void TestIdleUpgrade::setupCloseAsksBeforeItStopsAnUpgrade()
{
    DevicePeer recorder(QStringLiteral("rzt_recorder.py"));
    QString error;
    // It takes the first chunk and acknowledges nothing more, its connection open: the upgrade
    // runs on until the window's stall time, two minutes, long past this test.
    QVERIFY2(recorder.start({QStringLiteral("--upgrade-ack"), QStringLiteral("0")}, &error), qPrintable(error));
    m_panel->slotSetupDlg();
    QPointer<VxSetupDlg> setup(qobject_cast<VxSetupDlg *>(m_panel->setupWindow()));
    QVERIFY(setup && m_panel->setupConfig());
    QDeviceRegisterGroupDlg *page = setup->GetDevicePage()->GetRegisterPage();
    QVERIFY(page);
    const _UPGRADE_INFO_T row = registerRecorder(recorder, QStringLiteral("Kept"));
    QVERIFY(page->AddDevice(row.spDevice, 0, false));
    QSetupDeviceTreeView *tree = page->deviceTree();
    tree->selectionModel()->clearSelection();
    for (int r = 0; r < tree->model()->rowCount(); ++r) {
        const QModelIndex index = tree->model()->index(r, 0);
        const TySpDeviceInfo device = tree->getSelectIndexInfoEx(index);
        if (device && device->GetGuid() == row.sGuid)
            tree->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    {
        UpgradeDriver driver(row.sFirmwareFile);
        page->FirmwareUpgrade();
        QVERIFY(driver.closed);
        QCOMPARE(driver.boxes, QStringList());
    }
    QPointer<QFwUpgradeDlg> upgrade(page->firmwareWindow());
    QVERIFY(upgrade && !upgrade->isVisible());
    QVERIFY(upgrade->isUpgrading(row.sGuid));
    const auto firstChunk = upgradeStep(260);
    // The upgrade request follows the binding's wait, on the GUI thread's timer.
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.select(firstChunk).isEmpty(), 30000);
    const int connection = recorder.select(firstChunk).first().value(QStringLiteral("conn")).toInt();
    const auto closedSetupConnection = [connection](const QJsonObject &record) {
        return record.value(QStringLiteral("event")).toString() == QLatin1String("close")
            && record.value(QStringLiteral("conn")).toInt() == connection;
    };

    {
        CloseAnswerer no(false);
        setup->GetCloseButton()->click();
        // Whatever the close queued has run.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(no.texts, QStringList {kStopQuestion});
    }
    QVERIFY(setup && setup->isVisible());
    QVERIFY(m_panel->setupConfig());
    QVERIFY(upgrade && upgrade->isUpgrading(row.sGuid));
    QCOMPARE(upgrade->sessionCount(), 1);
    QVERIFY(UI::CRunningWork::AnyRunning());
    QVERIFY(recorder.select(closedSetupConnection).isEmpty());
    QCOMPARE(deviceLogEntries(DEVICE_LOG_FIRMWARE_UPGRADE_STOP, row.sName), 0);

    {
        CloseAnswerer yes(true);
        // As the window system delivers Alt+F4: a spontaneous close event.
        setup->windowHandle()->close();
        QTRY_VERIFY_WITH_TIMEOUT(setup.isNull(), 20000);
        QVERIFY(!yes.texts.isEmpty());
        QCOMPARE(yes.texts.first(), kStopQuestion);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->setupConfig(), 20000);
    QVERIFY(upgrade.isNull());
    QVERIFY(!UI::CRunningWork::AnyRunning());
    QVERIFY(recorder.waitFor(closedSetupConnection));
    QCOMPARE(deviceLogEntries(DEVICE_LOG_FIRMWARE_UPGRADE_STOP, row.sName), 1);
}

int main(int argc, char *argv[])
{
    return MainWindowTest::run<TestIdleUpgrade>(argc, argv, "tst_idleupgrade",
                                                MainWindowTest::Use96Dpi | MainWindowTest::ExitAtOnce);
}

#include "tst_idleupgrade.moc"
