// The Setup window's device page deleted while its own login check of a device waits for the
// device's answer: the check runs an event loop of its own, in which the queued close of the Setup
// window deletes the window and the page. The check must not reach into the deleted page when its
// answer comes. Only the sanitizers see the stray access.
#include "Config/GlobalConfig.h"
#include "Device/DeviceInfo.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "SkinLoader.h"
#include "devfinder/DevFinder.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

class TestSetupPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageDeletedDuringItsCheck();

private:
    QTemporaryDir m_home;
};

void TestSetupPageCheck::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
}

void TestSetupPageCheck::cleanupTestCase()
{
    // The facade goes while the application lives, as at the program's end.
    DevFindersingleton<DevFinder>::m_single.reset();
}

void TestSetupPageCheck::pageDeletedDuringItsCheck()
{
    QTcpServer device;
    QVERIFY(device.listen(QHostAddress::LocalHost));
    QPointer<QDeviceRegisterGroupDlg> page = new QDeviceRegisterGroupDlg(nullptr, Qt::WindowFlags());
    int connections = 0;
    // The device is reached inside the check's own event loop: the page goes there, as the Setup
    // window's close takes it, and only then does the device answer.
    connect(&device, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = device.nextPendingConnection();
        if (!socket)
            return;
        ++connections;
        delete page.data();
        socket->write("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });

    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetModelType(QStringLiteral("KaModel3"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(device.serverPort());
    camera->SetLoginID(QStringLiteral("admin"));
    camera->SetLoginPassword(QStringLiteral("secret"));
    page->slotCheckDevice(camera);
    QCOMPARE(connections, 1);
    QVERIFY(page.isNull());
}

QTEST_MAIN(TestSetupPageCheck)
#include "tst_setuppagecheck.moc"
