// The login check the Setup window's device page asks for after a poll of a device runs on the
// poller's thread: a check that waited in an event loop on the GUI thread ran events under the
// Setup window's code (its "Save Complete" box), where the window's queued close deleted the window
// under that code. While the check waits for a device that does not answer, the GUI thread runs no
// nested loop; the page deleted then goes at once, the check cut off, and nothing reaches the
// deleted page (the sanitizers see a stray access). So too while it waits for a Type B recorder
// that is slow to log in (tests/peers/doroze_device.py): the page's delete waited for the device
// SDK's read, seconds with no window painted. A device that offers only Basic over plain HTTP
// got the password in the clear from both checks; it gets none, and reads as not checked.
#include "Config/GlobalConfig.h"
#include "Conversion/DeviceConverter.h"
#include "Device/DeviceInfo.h"
#include "DevicePeer.h"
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
#include "devfinder/DevFinder.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// The maker's camera whose web login the page checks, at a loopback port of the test's, with the
// account the test's devices take.
TySpDeviceInfo webCamera(const QString &guid, quint16 port)
{
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetGuid(guid);
    camera->SetModelType(QStringLiteral("KaModel3"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(port);
    camera->SetLoginID(QStringLiteral("admin"));
    camera->SetLoginPassword(QStringLiteral("secret"));
    return camera;
}

} // namespace

class TestSetupPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageDeletedDuringItsCheck();
    void pageDeletedDuringTheCheckOfASlowTypeBRecorder();
    void basicOnlyDeviceGetsNoPassword_data();
    void basicOnlyDeviceGetsNoPassword();

private:
    QTemporaryDir m_home;
    // The page builds itself from the Setup record's skin, under a window that does nothing.
    class NoWindow : public SetupUxCallback
    {
    public:
        void onEnableWindow(bool) override { }
    };
    TestContainer m_container;
    NoWindow m_window;
    std::unique_ptr<QGlobalConfig> m_copy;
};

void TestSetupPageCheck::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
    m_copy.reset(new QGlobalConfig);
    QVERIFY(m_copy->init());
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_copy.get());
}

void TestSetupPageCheck::cleanupTestCase()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    m_copy.reset();
    // The facade goes while the application lives, as at the program's end.
    DevFindersingleton<DevFinder>::m_single.reset();
}

void TestSetupPageCheck::pageDeletedDuringItsCheck()
{
    // The device: its configuration text in the older form, which asks for the login check, and
    // a check (a form POST) it takes and never answers.
    QTcpServer device;
    QVERIFY(device.listen(QHostAddress::LocalHost));
    std::vector<std::unique_ptr<QTcpSocket>> held;
    int checkLoopLevel = -1;
    connect(&device, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *socket = device.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [&, socket] {
                const QByteArray request = socket->peek(5);
                if (request == "POST ") {
                    // Seen from inside whatever event loop the GUI thread runs now.
                    checkLoopLevel = QThread::currentThread()->loopLevel();
                    return;
                }
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 24\r\nConnection: close\r\n\r\n"
                              "model=A\nfirmware=1.2.3\n\n");
                socket->disconnectFromHost();
            });
            held.emplace_back(socket);
        }
    });

    auto *page = new QDeviceRegisterGroupDlg(nullptr, Qt::WindowFlags());
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<QDeviceRegisterGroupDlg> alive(page);
    const TySpDeviceInfo camera = webCamera(QStringLiteral("{slow-camera}"), device.serverPort());
    page->AddDevice(camera, 1, false);

    QTRY_VERIFY_WITH_TIMEOUT(checkLoopLevel >= 0, 30000);
    // The test spins events by hand (level 0): a check on the GUI thread would run a loop of its own.
    QCOMPARE(checkLoopLevel, 0);
    QTRY_COMPARE_WITH_TIMEOUT(camera->GetFirmwareVersion(), QStringLiteral("1.2.3"), 10000);
    QPointer<QPollingCameraStatus> poller = page->poller();
    QVERIFY(poller && poller->isRunning());
    QElapsedTimer clock;
    clock.start();
    delete page;
    // The check's own time-out is 3 s: the page did not wait for it.
    QVERIFY2(clock.elapsed() < qint64(QDeviceRegisterGroupDlg::kProbeTimeoutMs),
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(alive.isNull());
    QVERIFY(poller.isNull());
    // What the cut-off check posted is delivered to nothing.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A Type B recorder whose login answer comes 10 s late: the check's read through the device SDK
// waits 3 s for it, each of its later steps as long, and the page's delete waited for the read.
void TestSetupPageCheck::pageDeletedDuringTheCheckOfASlowTypeBRecorder()
{
    DevicePeer recorder;
    QString error;
    // This thread must keep running events for the page while the device waits: its output is
    // read only when asked.
    if (!recorder.start({QStringLiteral("--plugin-layout"), QStringLiteral("--login-delay"), QStringLiteral("10"),
                         QStringLiteral("--queued-output")},
                        &error))
        RURIDURE_SKIP_OR_FAIL(error);
    auto *page = new QDeviceRegisterGroupDlg(nullptr, Qt::WindowFlags());
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_SDK_DVR);
    device->SetGuid(QStringLiteral("{slow-recorder}"));
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetHTTPPort(unsigned(recorder.webPort()));
    device->SetStreamPort(unsigned(recorder.port()));
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("secret"));
    page->AddDevice(device, 1, false);

    // The poll reads the configuration text, then the check logs in and waits for the answer.
    const auto login = [](const QJsonObject &record) {
        return record.value(QStringLiteral("dir")).toString() == QLatin1String("in")
            && record.value(QStringLiteral("words")).toArray().first().toInt() == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.select(login).isEmpty(), 30000);
    QPointer<QPollingCameraStatus> poller = page->poller();
    QVERIFY(poller && poller->isRunning());
    QElapsedTimer clock;
    clock.start();
    delete page;
    // The read's wait for the login is 3 s, and a few hundred ms are plenty to end it.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(poller.isNull());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A camera whose web server asks for Basic, over plain HTTP, and takes the right account: neither
// the page's checks nor the poller's may send it the password, which would cross in the clear. Its
// 401 is then no refusal: the row reads as a device not checked, from the poll (after the login
// check of the older configuration text, or the second form's own page), Check Device, and the
// check the add/modify dialog runs.
void TestSetupPageCheck::basicOnlyDeviceGetsNoPassword_data()
{
    QTest::addColumn<bool>("secondForm");
    QTest::newRow("older configuration text") << false;
    QTest::newRow("second form") << true;
}

void TestSetupPageCheck::basicOnlyDeviceGetsNoPassword()
{
    QFETCH(bool, secondForm);
    QTcpServer device;
    QVERIFY(device.listen(QHostAddress::LocalHost));
    QList<QByteArray> requests; // each request's head
    connect(&device, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *socket = device.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [&, socket] {
                const QByteArray head = socket->peek(socket->bytesAvailable());
                const int end = head.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                socket->readAll();
                requests << head.left(end);
                QByteArray answer;
                if (head.startsWith("GET /config.txt ")) {
                    answer = secondForm ? "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nver=2\n"
                                        : "HTTP/1.1 200 OK\r\nContent-Length: 24\r\nConnection: close\r\n\r\n"
                                          "model=A\nfirmware=1.2.3\n\n";
                } else if (head.contains("\r\nAuthorization: Basic " + QByteArray("admin:secret").toBase64()
                                         + "\r\n")) {
                    answer = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\nok\n";
                } else {
                    answer = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"device\"\r\n"
                             "Content-Length: 0\r\nConnection: close\r\n\r\n";
                }
                socket->write(answer);
                socket->disconnectFromHost();
            });
        }
    });

    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    const TySpDeviceInfo camera = webCamera(QStringLiteral("{basic-camera}"), device.serverPort());
    // Shown as answered, so that the poll's state is seen to arrive.
    page->AddDevice(camera, QDeviceRegisterGroupDlg::LoginOk, false);
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    QVERIFY(all);
    const auto state = [all] { return all->index(0, 0).data(SetupRole::DeviceState).toInt(); };
    QCOMPARE(state(), 0);
    const auto asked = [&requests](const QByteArray &line) {
        int count = 0;
        for (const QByteArray &head : qAsConst(requests))
            count += head.startsWith(line) ? 1 : 0;
        return count;
    };
    const QByteArray checkLine = "POST /system/network.php ";

    // The poller's: not checked, not refused.
    QTRY_VERIFY_WITH_TIMEOUT(asked(secondForm ? "GET /cgi-bin/config.cgi " : checkLine) > 0, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(state(), 1, 10000);
    QVERIFY(page->poller()->StopAndWait(10000));
    QCoreApplication::sendPostedEvents(); // the poll's last results, so that none comes later
    // The page's own, and Check Device's row.
    const int before = asked(checkLine);
    QCOMPARE(page->checkLogin(camera), int(QDeviceRegisterGroupDlg::LoginNotSentInClear));
    QVERIFY(asked(checkLine) > before);
    page->UpdateDeviceStatus(camera, QDeviceRegisterGroupDlg::LoginOk);
    page->deviceTree()->selectionModel()->select(page->deviceTree()->model()->index(0, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page->CheckDevice();
    QCOMPARE(page->lastProgressText(), QStringLiteral("Check device(s) 1 / 1"));
    QCOMPARE(state(), 1);
    // The add/modify dialog's, whose result becomes the row's state.
    QCOMPARE(CDeviceConverter::HttpLoginCheck(camera->GetAddress(), false, camera->GetHTTPPort(), 0,
                                              camera->GetLoginID(), camera->GetLoginPassword(),
                                              QStringLiteral("/system/network.php"), 3000),
             int(CDeviceConverter::LoginNotSentInClear));
    QCOMPARE(QDeviceRegisterGroupDlg::StateOfLoginResult(CDeviceConverter::LoginNotSentInClear), 1);
    for (const QByteArray &head : qAsConst(requests))
        QVERIFY2(!head.toLower().contains("\r\nauthorization:"), head.constData());
}

QTEST_MAIN(TestSetupPageCheck)
#include "tst_setuppagecheck.moc"
