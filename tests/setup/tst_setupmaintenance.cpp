// The Devices page's context-menu actions on registered devices, against lighttpd playing the
// maker's cameras (Digest login admin / secret): the menu shows only what the page carries out,
// check, restart over several kinds, the firmware upgrade's model check and the web page address.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "LighttpdPeer.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/Device/PollingCameraStatus.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Answers message boxes (keeping their texts) and rejects file dialogs that run modally.
class ModalAnswerer : public QObject
{
public:
    // A modal dialog blocks the test inside its own event loop, which still delivers timer events,
    // so a 20 ms poll can reach it. Create the object before the call that opens the dialog; its
    // timer ends with it.
    ModalAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // With no modal widget open this is null, both casts fail and the tick does nothing.
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QColorMessageBox *>(modal)) {
                // A box can be the active modal before it is shown; it is left for a later tick,
                // so its text is not recorded twice.
                if (!box->isVisible())
                    return;
                // The text is read before the click, which may close the box. A box without a
                // label still adds an empty entry, so it cannot go unnoticed.
                texts << (box->messageLabel() ? box->messageLabel()->text() : QString());
                if (box->firstButton())
                    box->firstButton()->click();
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                // The start folder is noted first, then the rejection makes the caller see a
                // cancelled choice.
                fileDialogs << dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        m_timer.start(20);
    }
    QStringList texts;
    QStringList fileDialogs;

private:
    QTimer m_timer;
};

// Fills the callback place that SetWindow asks for; enabling or disabling a window has no effect
// here.
class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

// Takes addresses handed to QDesktopServices in place of a browser. The handler is called by its
// slot name, so the class needs Q_OBJECT and "open" must stay a slot taking a QUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestSetupMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around each test function and each data row, while the two
    // TestCase slots run once for the whole class.
    void init();
    void cleanup();

    void menuShowsEveryHandledEntry();
    void checkWithoutSelectionShowsNothingDone();
    void checkSetsRowStates();
    void restartCountsWhatAnswered();
    void firmwareUpgradeRefusesMixedModels();
    void webPageAddress_data();
    void webPageAddress();
    void nameServiceAnswer_data();
    void nameServiceAnswer();
    void zoveroWithoutAnswerOpensNothing();

private:
    TySpDeviceInfo camera(const QString &name, int port, const QString &password);
    std::unique_ptr<QDeviceRegisterGroupDlg> pageWith(const QList<TySpDeviceInfo> &devices);
    void selectAll(QSetupDeviceTreeView *tree);
    QStringList accessed(int port);

    QTemporaryDir m_home;
    // Declared ahead of m_lighttpd, so the web folder is destroyed after the server object that
    // serves from it.
    QTemporaryDir m_web;
    TestContainer m_container;
    NoWindow m_window;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // The configuration the pages work on, renewed for each test. Others get only a raw pointer to
    // it, so it must outlive the page and the container's registration.
    std::unique_ptr<QGlobalConfig> m_copy;
    LighttpdPeer m_lighttpd;
    // Result of starting the server. Only the tests that talk to a camera require it, and they
    // report m_error as the reason.
    bool m_bLighttpd = false;
    QString m_error;
    // Never reset between tests, so no two records of a run share a GUID, stream port or setup
    // port.
    int m_serial = 0;
};

void TestSetupMaintenance::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_web.isValid());
    // Must be set before any configuration is opened, or the tests would work in the user's own
    // data folder.
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    m_skin = loadSkin(0, &m_error);
    QVERIFY2(m_skin, qPrintable(m_error));
    m_container.m_pSkinEntry = m_skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    // A failed start is kept rather than verified here, so the tests that need no server still
    // run. The two ports are used as port(0) and port(1).
    m_bLighttpd = m_lighttpd.start(QStringLiteral("lighttpd-setup.sh"), m_web.path(), 2, &m_error);
    // d1 is camera A with its restart page and a login page; d2 answers nothing but 404.
    auto write = [this](const QString &path, const QByteArray &body) {
        const QString file = m_web.filePath(path);
        // QFile does not create missing folders, so d1/admin and the like are made first.
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        // Inside the lambda a failed check leaves only the lambda, but the failure is still
        // recorded.
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(body);
    };
    write(QStringLiteral("d1/system/restart.php"), "ok");
    // The doubled backslashes leave \r\n as text in the file, for printf to turn into line ends
    // when the command runs.
    write(QStringLiteral("d1/admin/network.html"),
          "printf 'Status: 200 OK\\r\\nContent-Type: text/plain\\r\\n\\r\\n'\n");
    // checkSetsRowStates expects this same version on camera A, so change both together.
    write(QStringLiteral("d1/config.txt"), "firmware=1.0.0\n");
    write(QStringLiteral("d2/index.html"), "printf 'Status: 404 Not Found\\r\\n\\r\\n'\n");
}

void TestSetupMaintenance::cleanupTestCase()
{
    m_lighttpd.stop();
    // Empties the static finder while the application object still exists, rather than at static
    // destruction.
    DevFindersingleton<DevFinder>::m_single.clear();
}

void TestSetupMaintenance::init()
{
    m_copy.reset(new QGlobalConfig);
    QVERIFY(m_copy->init());
    m_copy->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_copy.get());
}

void TestSetupMaintenance::cleanup()
{
    // The container lets go of the window before the configuration it was given is destroyed.
    VxSetupContainer::instance()->ClearWindow(&m_window);
    m_copy.reset();
}

TySpDeviceInfo TestSetupMaintenance::camera(const QString &name, int port, const QString &password)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    // The serial is raised here and reused by the ports below, so this line must come before them:
    // the first record gets {maint-1}, stream port 20001 and setup port 30001.
    record->SetGuid(QStringLiteral("{maint-%1}").arg(++m_serial));
    record->SetDeviceName(name);
    record->SetModelType(QStringLiteral("KcModel"));
    record->SetModelName(QStringLiteral("XC-100"));
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetHTTPPort(unsigned(port));
    record->SetStreamPort(unsigned(20000 + m_serial));
    record->SetSetupPort(unsigned(30000 + m_serial));
    record->SetLoginID(QStringLiteral("admin"));
    record->SetLoginPassword(password);
    return record;
}

std::unique_ptr<QDeviceRegisterGroupDlg> TestSetupMaintenance::pageWith(const QList<TySpDeviceInfo> &devices)
{
    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    // The unique_ptr owns the page; deletion on close as well would destroy it twice.
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    page->resize(1400, 700);
    // The poller would set row states of its own while the checks run.
    page->poller()->StopAndWait(4000);
    page->LoadToDlgItems(m_copy.get());
    for (const TySpDeviceInfo &device : devices)
        page->DeviceRegisterNotCameraName(device, 0);
    return page;
}

void TestSetupMaintenance::selectAll(QSetupDeviceTreeView *tree)
{
    // Starts from an empty selection, then adds each top-level row across all its columns, so the
    // page's actions see every listed row.
    tree->selectionModel()->clearSelection();
    for (int row = 0; row < tree->model()->rowCount(); ++row)
        tree->selectionModel()->select(tree->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList TestSetupMaintenance::accessed(int port)
{
    QFile log(m_web.filePath(QStringLiteral("access.log")));
    // No log yet means no requests yet; a polling caller simply tries again.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // The trailing space keeps port 808 from matching lines of port 8081.
    const QString prefix = QString::number(port) + QLatin1Char(' ');
    for (const QString &line : QString::fromLatin1(log.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    return lines;
}

void TestSetupMaintenance::menuShowsEveryHandledEntry()
{
    auto page = pageWith({camera(QStringLiteral("A"), 1, QStringLiteral("secret"))});
    QSetupDeviceTreeView *tree = page->deviceTree();
    const QList<int> handled = QDeviceRegisterGroupDlg::HandledMenuNumbers();
    // Each number must be both declared as handled and visible in the menu, so neither list can
    // drift from the other.
    for (int number : {0, 1, 2, 6, 7, 8, 10, 11, 12, 13}) {
        QVERIFY(handled.contains(number));
        QAction *action = tree->menuAction(number);
        QVERIFY2(action && action->isVisible(), qPrintable(QString::number(number)));
    }
    QVERIFY(tree->menuAction(4)->isVisible()); // the maintenance submenu
}

void TestSetupMaintenance::checkWithoutSelectionShowsNothingDone()
{
    auto page = pageWith({});
    page->CheckDevice();
    QCOMPARE(page->lastProgressText(), QStringLiteral("Check device(s) 0 / 0"));
    // Maintenance with nothing selected shows nothing at all.
    page->ReStartDevice();
    // The text is still the one CheckDevice left; a restart run would have replaced it with its
    // own wording.
    QCOMPARE(page->lastProgressText(), QStringLiteral("Check device(s) 0 / 0"));
}

void TestSetupMaintenance::checkSetsRowStates()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    const int port = m_lighttpd.port(0);
    const TySpDeviceInfo a = camera(QStringLiteral("A"), port, QStringLiteral("secret"));
    // Same server as A with another password, so only the login can make their states differ.
    const TySpDeviceInfo c = camera(QStringLiteral("C"), port, QStringLiteral("wrong"));
    auto page = pageWith({a, c});
    QSetupDeviceTreeView *tree = page->deviceTree();
    selectAll(tree);
    page->CheckDevice();
    // Both devices count as checked, though C's login is refused; the outcome shows in the row
    // state instead.
    QCOMPARE(page->lastProgressText(), QStringLiteral("Check device(s) 2 / 2"));
    QSetupDeviceTreeListModel *all = tree->GetModel(page->allGroupId());
    QMap<QString, int> states;
    for (int row = 0; row < all->rowCount(); ++row) {
        // The record is read from column 3 and the state from column 0. Keying by name keeps the
        // test independent of row order.
        const TySpDeviceInfo device = all->index(row, 3).data(SetupRole::Record).value<TySpDeviceInfo>();
        states.insert(device->GetDeviceName(false), all->index(row, 0).data(SetupRole::DeviceState).toInt());
        if (device->GetDeviceName(false) == QLatin1String("A"))
            QCOMPARE(device->GetFirmwareVersion(), QStringLiteral("1.0.0"));
    }
    // The default of -1 matters: a missing row would otherwise read as 0, the very state expected
    // of A.
    QCOMPARE(states.value(QStringLiteral("A"), -1), 0);
    QCOMPARE(states.value(QStringLiteral("C"), -1), 2);
}

void TestSetupMaintenance::restartCountsWhatAnswered()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    const TySpDeviceInfo a = camera(QStringLiteral("A"), m_lighttpd.port(0), QStringLiteral("secret"));
    const TySpDeviceInfo b = camera(QStringLiteral("B"), m_lighttpd.port(1), QStringLiteral("secret"));
    // A kind without a maintenance path is passed over, and the run goes on.
    const TySpDeviceInfo rtsp = camera(QStringLiteral("R"), m_lighttpd.port(1), QStringLiteral("secret"));
    rtsp->SetDeviceType(PX_DEVICE_RTSP_CAMERA);
    // R stands between the two cameras, so B is reached only if the run continues past it.
    auto page = pageWith({a, rtsp, b});
    selectAll(page->deviceTree());
    page->ReStartDevice();
    // Three were selected, but only A counts: R is passed over and B answers 404.
    QCOMPARE(page->lastProgressText(), QStringLiteral("Restart device(s) 1 / 3"));
    // The log line may appear after the restart call returns, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(
        accessed(m_lighttpd.port(0)).contains(QStringLiteral("GET /system/restart.php HTTP/1.1 200")), 10000);
    // B was asked once (after the login challenge) and answered 404.
    QTRY_VERIFY_WITH_TIMEOUT(
        accessed(m_lighttpd.port(1)).contains(QStringLiteral("GET /system/restart.php HTTP/1.1 404")), 10000);
}

void TestSetupMaintenance::firmwareUpgradeRefusesMixedModels()
{
    const TySpDeviceInfo a = camera(QStringLiteral("A"), 1, QStringLiteral("secret"));
    const TySpDeviceInfo b = camera(QStringLiteral("B"), 1, QStringLiteral("secret"));
    b->SetModelName(QStringLiteral("XC-200"));
    auto page = pageWith({a, b});
    selectAll(page->deviceTree());
    {
        // Each call gets its own answerer, so the texts and folders belong to that call alone.
        ModalAnswerer answerer;
        page->FirmwareUpgrade();
        QCOMPARE(answerer.texts, QStringList {QStringLiteral("You can not update it at once some kind of model")});
        QVERIFY(answerer.fileDialogs.isEmpty());
    }
    QVERIFY(!page->firmwareWindow());
    // One model: the file dialog opens at home; cancelled, nothing more happens.
    b->SetModelName(a->GetModelName());
    {
        ModalAnswerer answerer;
        page->FirmwareUpgrade();
        QVERIFY(answerer.texts.isEmpty());
        QCOMPARE(answerer.fileDialogs, QStringList {QDir::homePath()});
    }
    QVERIFY(!page->firmwareWindow());
}

void TestSetupMaintenance::webPageAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("ssl");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "127.0.0.1" << false << "http://127.0.0.1:8081";
    // The port typed into the address is dropped: 9999 gives way to the record's HTTP port 8081.
    QTest::newRow("port suffix") << "127.0.0.1:9999" << false << "http://127.0.0.1:8081";
    // SSL changes both the scheme and the port, from 8081 to 8443.
    QTest::newRow("https") << "cam.example" << true << "https://cam.example:8443";
    // Brackets keep the colons of the address apart from the one before the port.
    QTest::newRow("IPv6") << "::1" << false << "http://[::1]:8081";
}

void TestSetupMaintenance::webPageAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, ssl);
    QFETCH(QString, url);
    const TySpDeviceInfo a = camera(QStringLiteral("A"), 8081, QStringLiteral("secret"));
    a->SetAddress(address);
    a->SetHTTPSPort(8443);
    a->SetEnableSSL(ssl);
    auto page = pageWith({a});
    QCOMPARE(page->DeviceWebPage(a).toString(), url);

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    selectAll(page->deviceTree());
    page->RemoteSetting();
    // Handlers are global to the process and are removed before the comparison, which returns on
    // failure and would leave them pointing at a destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl> {QUrl(url)});
}

void TestSetupMaintenance::nameServiceAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("used");
    QTest::newRow("IPv4") << "192.0.2.7" << true;
    QTest::newRow("IPv6") << "2001:db8::7" << true;
    QTest::newRow("host name") << "cam-7.example.net" << true;
    QTest::newRow("empty") << "" << false;
    // Colons alone do not qualify: the IPv6 row has them and is accepted, this one is refused.
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("path") << "evil.example/x?y" << false;
    QTest::newRow("user part") << "user@evil.example" << false;
    QTest::newRow("space") << "a b" << false;
}

void TestSetupMaintenance::nameServiceAnswer()
{
    QFETCH(QString, answer);
    // QTEST compares with the row's "used" column itself, so that column is not fetched.
    QTEST(QDeviceRegisterGroupDlg::IsAddressOrHostName(answer), "used");
}

void TestSetupMaintenance::zoveroWithoutAnswerOpensNothing()
{
    // A name-service camera that nobody answers for: no page opens.
    const TySpDeviceInfo z = camera(QStringLiteral("Z"), 1, QStringLiteral("secret"));
    z->SetEnableZovero(true);
    auto page = pageWith({z});
    QVERIFY(!page->DeviceWebPage(z).isValid());
}

QTEST_MAIN(TestSetupMaintenance)
#include "tst_setupmaintenance.moc"
