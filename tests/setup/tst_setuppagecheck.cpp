// The login check the Setup window's device page asks for after a poll of a device runs on the
// poller's thread: a check that waited in an event loop on the GUI thread ran events under the
// Setup window's code (its "Save Complete" box), where the window's queued close deleted the window
// under that code. While the check waits for a device that does not answer, the GUI thread runs no
// nested loop; the page deleted then goes at once, the check cut off, and nothing reaches the
// deleted page (the sanitizers see a stray access).
#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/Device/PollingCameraStatus.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "devfinder/DevFinder.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

class TestSetupPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageDeletedDuringItsCheck();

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
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetGuid(QStringLiteral("{slow-camera}"));
    camera->SetModelType(QStringLiteral("KaModel3"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(device.serverPort());
    camera->SetLoginID(QStringLiteral("admin"));
    camera->SetLoginPassword(QStringLiteral("secret"));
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

QTEST_MAIN(TestSetupPageCheck)
#include "tst_setuppagecheck.moc"
