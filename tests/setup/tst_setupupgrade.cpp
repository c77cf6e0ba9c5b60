// The firmware upgrade window and its table against the skeleton plug-in (its call log says what
// reached the plug-in): rows and sessions per device, progress and status per row, a failure after
// completion, a device bound twice, a device never reached, the non-blocking wait before each
// upgrade, and closing.
#include "BoxAnswerer.h"
#include "SessionTestSupport.h"

#include "Device/DeviceType.h"
#include "Session/AppServices.h"
#include "Setup/Device/FwUpgradeDlg.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/UpgradeTblView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/TextColorButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace {

class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

} // namespace

class TestSetupUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tableColumnsAndCells();
    void upgradesThroughThePlugin();
    void rowsFollowTheirOwnDevice();
    void neverConnectedDeviceCanBeTriedAgain();
    void neverConnectedDeviceKeepsItsRowEmpty();
    void closing();
    void closeButtonOnceEveryRowEnded();

private:
    _UPGRADE_INFO_T record(PX_DEVICE_TYPE kind, int model);
    QString result(QFwUpgradeDlg &window, int row) const;
    int percent(QFwUpgradeDlg &window, int row) const;

    QTemporaryDir m_dir;
    QScopedPointer<CCatalogueHub> m_hub;
    TestContainer m_container;
    NoWindow m_window;
    QString m_image;
    int m_serial = 0;
};

void TestSetupUpgrade::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("home")).toLocal8Bit());
    RecordSkeletonCalls(m_dir.filePath(QStringLiteral("skeleton-calls.log")));
    m_hub.reset(new CCatalogueHub(m_dir.path()));
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_hub.data());
    m_image = m_dir.filePath(QStringLiteral("firmware.img"));
    QFile image(m_image);
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(2048, 'F'));
}

void TestSetupUpgrade::cleanupTestCase()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    CAppServices::ReleaseInstance();
}

void TestSetupUpgrade::init()
{
    TakeSkeletonCalls();
}

_UPGRADE_INFO_T TestSetupUpgrade::record(PX_DEVICE_TYPE kind, int model)
{
    TySpDeviceInfo device = MakeDevice(kind, model);
    device->SetDeviceName(QStringLiteral("camera %1").arg(++m_serial));
    device->SetSetupPort(unsigned(9000 + m_serial));
    m_hub->CreateDevice(device, false, false);
    _UPGRADE_INFO_T info;
    info.sAddress = device->GetAddress();
    info.sName = device->GetDeviceName(true);
    info.sGuid = device->GetGuid();
    info.spDevice = device;
    info.sFirmwareFile = m_image;
    return info;
}

QString TestSetupUpgrade::result(QFwUpgradeDlg &window, int row) const
{
    QUpgradeProgressItem *item = window.table()->upgradeModel()->progressItem(row);
    return item ? item->resultText() : QStringLiteral("no item");
}

int TestSetupUpgrade::percent(QFwUpgradeDlg &window, int row) const
{
    QUpgradeProgressItem *item = window.table()->upgradeModel()->progressItem(row);
    return item ? item->percent() : -100;
}

void TestSetupUpgrade::tableColumnsAndCells()
{
    QUpgradeTblView table(nullptr, &m_container);
    table.resize(1000, 300);
    table.autoResize();
    QCOMPARE(QList<int>({table.columnWidth(0), table.columnWidth(1), table.columnWidth(2)}),
             QList<int>({270, 280, 450}));
    _UPGRADE_INFO_T info = record(PX_DEVICE_ONVIF_CAMERA, 100);
    table.insertUpgradeItem(-1, info);
    table.insertUpgradeItem(-1, info); // one row per GUID
    QCOMPARE(table.getRowCount(), 1);
    QCOMPARE(table.getSelectIndexInfo(table.model()->index(0, 0)).sGuid, info.sGuid);

    QUpgradeProgressItem cell(&m_container);
    cell.setPercent(150, true);
    QCOMPARE(cell.percent(), 100);
    QCOMPARE(cell.resultText(), QStringLiteral("Completed"));
    cell.setPercent(-5, false);
    QCOMPARE(cell.percent(), 0);
    QCOMPARE(cell.resultText(), QString());
}

void TestSetupUpgrade::upgradesThroughThePlugin()
{
    QFwUpgradeDlg window(nullptr);
    QVERIFY(!window.BindUpgradeItems({}));
    const _UPGRADE_INFO_T first = record(PX_DEVICE_ONVIF_CAMERA, 100);
    const _UPGRADE_INFO_T second = record(PX_DEVICE_ONVIF_CAMERA, 100);

    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    timer.start(50);
    QVERIFY(window.BindUpgradeItems({first, second}));
    QCOMPARE(window.table()->getRowCount(), 2);
    QCOMPARE(window.sessionCount(), 2);
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("SetupConnect ")).size(), 2);

    // Bound again while upgrading: refused, no second session and no second upgrade.
    QVERIFY(window.BindUpgradeItems({first}));
    QCOMPARE(window.refusedGuids(), QStringList {first.sGuid});
    // The operator is told which device was left out.
    QVERIFY2(window.refusalText().contains(first.sName), qPrintable(window.refusalText()));
    QCOMPARE(window.table()->getRowCount(), 2);
    QCOMPARE(window.sessionCount(), 2);

    // The upgrade requests follow the wait while the GUI keeps running.
    QStringList upgrades;
    QTRY_VERIFY_WITH_TIMEOUT((upgrades << CallsOf(TakeSkeletonCalls(), QStringLiteral("UpgradeFirmware"))).size() >= 2,
                             20000);
    QVERIFY(ticks > 0);
    QCOMPARE(upgrades, QStringList({"UpgradeFirmware " + m_image, "UpgradeFirmware " + m_image}));
    // The skeleton reports 57 % and then reason 4 for each device.
    QTRY_COMPARE_WITH_TIMEOUT(result(window, 0), QStringLiteral("Failed"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(result(window, 1), QStringLiteral("Failed"), 10000);
    QTest::qWait(200);
    QCOMPARE(CallsOf(TakeSkeletonCalls(), QStringLiteral("UpgradeFirmware")), QStringList());
    QVERIFY(!window.isUpgrading(first.sGuid));
}

void TestSetupUpgrade::rowsFollowTheirOwnDevice()
{
    // Model 100's sessions connect; no event loop runs here, so the upgrade requests, due 3 s after
    // the binding, never go and only the test moves the rows.
    QFwUpgradeDlg window(nullptr);
    const _UPGRADE_INFO_T a = record(PX_DEVICE_ONVIF_CAMERA, 100);
    const _UPGRADE_INFO_T b = record(PX_DEVICE_ONVIF_CAMERA, 100);
    const _UPGRADE_INFO_T c = record(PX_DEVICE_ONVIF_CAMERA, 100);
    const _UPGRADE_INFO_T other = record(PX_DEVICE_ZUDODEZU, 102); // a kind without a setup channel
    const _UPGRADE_INFO_T d = record(PX_DEVICE_ONVIF_CAMERA, 100);
    QVERIFY(window.BindUpgradeItems({a, b, c, other, d}));
    QCOMPARE(window.table()->getRowCount(), 5);
    QCOMPARE(result(window, 3), QStringLiteral("Failed"));

    window.slotFWUpdateProgress(a.sGuid, 57);
    QCOMPARE(percent(window, 0), 57);
    QCOMPARE(percent(window, 1), 0);
    window.slotFWUpdateStatus(a.sGuid, XDI_FWUPGRADE_REASON_OK);
    QCOMPARE(percent(window, 0), 57);

    // Completed, then the device's own refusal: the refusal wins.
    window.slotFWUpdateProgress(a.sGuid, 100);
    QCOMPARE(result(window, 0), QStringLiteral("Completed"));
    window.slotFWUpdateStatus(a.sGuid, XDI_FWUPGRADE_REASON_NOT_ENOUGH_SPACE);
    QCOMPARE(result(window, 0), QStringLiteral("Failed"));
    // Completed, then the connection's end, as the device restarts into its image: still completed.
    window.slotFWUpdateProgress(d.sGuid, 100);
    window.slotFWUpdateStatus(d.sGuid, XDI_FWUPGRADE_REASON_DISCONNECTED);
    QCOMPARE(result(window, 4), QStringLiteral("Completed"));

    // Failed, then progress: still failed.
    window.slotFWUpdateStatus(b.sGuid, XDI_FWUPGRADE_REASON_DISCONNECTED);
    window.slotFWUpdateProgress(b.sGuid, 50);
    QCOMPARE(result(window, 1), QStringLiteral("Failed"));
    QCOMPARE(percent(window, 1), 100);

    // -1 as a signed value: not successful, shown at 0 %.
    window.slotFWUpdateProgress(c.sGuid, 4294967295u);
    QCOMPARE(percent(window, 2), 0);
    QCOMPARE(result(window, 2), QString());
    window.slotFWUpdateProgress(c.sGuid, 99);
    window.slotFWUpdateProgress(QStringLiteral("{nobody}"), 100);
    QCOMPARE(percent(window, 2), 99);
}

void TestSetupUpgrade::neverConnectedDeviceCanBeTriedAgain()
{
    // Model 102's session never connects: nothing was upgraded, so binding the device again is a
    // new attempt, not a second upgrade of one under way.
    QFwUpgradeDlg window(nullptr);
    const _UPGRADE_INFO_T unreachable = record(PX_DEVICE_ONVIF_CAMERA, 102);
    QVERIFY(window.BindUpgradeItems({unreachable}));
    QVERIFY(!window.isUpgrading(unreachable.sGuid));
    QVERIFY(window.BindUpgradeItems({unreachable}));
    QCOMPARE(window.refusedGuids(), QStringList());
    QCOMPARE(window.refusalText(), QString());
    QCOMPARE(window.table()->getRowCount(), 1);
    QCOMPARE(window.sessionCount(), 1);
}

void TestSetupUpgrade::neverConnectedDeviceKeepsItsRowEmpty()
{
    // The plug-in tells a connection that failed, as a closed port's, after the binding has told
    // the upgrade's end: the row keeps its empty bar, and the title bar's close has nothing to stop.
    auto *window = new QFwUpgradeDlg(nullptr);
    const _UPGRADE_INFO_T unreachable = record(PX_DEVICE_ONVIF_CAMERA, 102);
    QVERIFY(window->BindUpgradeItems({unreachable}));
    window->slotFWUpdateStatus(unreachable.sGuid, XDI_FWUPGRADE_REASON_DISCONNECTED);
    QCOMPARE(result(*window, 0), QString());
    QCOMPARE(percent(*window, 0), 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    {
        BoxAnswerer no(false);
        window->closeWindow();
        QCOMPARE(no.texts, QStringList());
    }
    QVERIFY(!window->isVisible());
    QVERIFY(window->m_bUserCancel);
    delete window;
}

void TestSetupUpgrade::closing()
{
    auto *window = new QFwUpgradeDlg(nullptr);
    QPointer<QFwUpgradeDlg> alive(window);
    // Model 100's session connects; its device's reports are kept from the window, so the
    // upgrade runs for as long as the test needs.
    const _UPGRADE_INFO_T running = record(PX_DEVICE_ONVIF_CAMERA, 100);
    QVERIFY(window->BindUpgradeItems({running}));
    running.spDevice->disconnect(window);
    QVERIFY(window->isUpgrading(running.sGuid));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(alive);
    QVERIFY(!window->m_bUserCancel);
    QCOMPARE(window->sessionCount(), 1);

    // The title bar's close asks while an upgrade runs, with a question's icon; No keeps the window.
    window->show();
    {
        // Answered No here, where its icon is read while it shows.
        int asked = 0;
        QImage icon;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&asked, &icon] {
            auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->secondButton())
                return;
            ++asked;
            if (box->iconButton())
                icon = box->iconButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            box->secondButton()->click();
        });
        answer.start(20);
        window->closeWindow();
        QCOMPARE(asked, 1);
        const QPixmap *question = m_container.m_pSkinEntry->get_pixmap_image(39)->image;
        QCOMPARE(icon, question->toImage().convertToFormat(QImage::Format_ARGB32));
    }
    QVERIFY(window->isVisible());
    QVERIFY(!window->m_bUserCancel);
    {
        BoxAnswerer yes(true);
        window->closeWindow();
        QCOMPARE(yes.texts.size(), 1);
    }
    QVERIFY(!window->isVisible());
    QVERIFY(window->m_bUserCancel);
    delete window;
}

void TestSetupUpgrade::closeButtonOnceEveryRowEnded()
{
    // A kind without a setup channel fails its row at once; the window is left with nothing running.
    QFwUpgradeDlg window(nullptr);
    QVERIFY(window.BindUpgradeItems({record(PX_DEVICE_ZUDODEZU, 102)}));
    QCOMPARE(result(window, 0), QStringLiteral("Failed"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    UI::QTextColorButton *close = window.closeButton();
    QVERIFY(close->isEnabled());
    const QImage available = close->grab().toImage();
    close->setEnabled(false);
    const QImage unavailable = close->grab().toImage();
    close->setEnabled(true);
    QVERIFY2(available != unavailable, "the Close button looks as it would disabled");
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!window.m_bUserCancel);
}

QTEST_MAIN(TestSetupUpgrade)
#include "tst_setupupgrade.moc"
