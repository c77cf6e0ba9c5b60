// The Devices page over a real configuration copy (a second hub reading the database the first one
// wrote in a temporary home), against lighttpd playing several of the maker's devices at once:
// loading, registration through the report slots, removal, the login probe, the firmware poller
// and its shutdown while a device never answers, and discovery reports from another thread.
#include "BoxAnswerer.h"
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "LighttpdPeer.h"
#include "Setup/Device/ConfigText.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/Device/PollingCameraStatus.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/SetupDeviceTreeImageItem.h"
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
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <thread>

namespace {

class Receiver : public QObject
{
public:
    QList<DEVICE_INFO_T> records;
    QList<bool> onGuiThread;
    void take(DEVICE_INFO_T record)
    {
        records << record;
        onGuiThread << (QThread::currentThread() == qApp->thread());
    }
};

class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

QString caption(const QModelIndex &index)
{
    return index.data(SetupRole::ImageItem).value<QSetupDeviceTreeImageItem>().text();
}

TySpDeviceInfo deviceOf(QSetupDeviceTreeListModel *model, int row, const QModelIndex &parent = {})
{
    return model->index(row, 3, parent).data(SetupRole::Record).value<TySpDeviceInfo>();
}

} // namespace

class TestSetupDevicePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadsTheCopy();
    void registersRecorderAndDecoder();
    void searchedDeviceTakesItsModelName();
    void duplicateAddressIsRefused();
    void removesSelectedDevices();
    void loginProbe_data();
    void loginProbe();
    void configText_data();
    void configText();
    void configTextChangesOnlyWhatTheDeviceSays();
    void pollerReadsFirmwareAndState();
    void pageGoesWhilePollerWaits();
    void pollerAsksWithAnAccountChangedMeanwhile();
    void pollerDropsTheResultOfAnAccountChangedDuringItsCheck();
    void discoveryReportsArriveQueued();

private:
    QString writePage(int device, const QString &path, const QByteArray &body);
    QString writeScript(int device, const QString &path, const QByteArray &status, const QByteArray &body);
    QStringList accessed(int port);
    TySpDeviceInfo deviceAt(int device, PX_DEVICE_TYPE kind, const QString &model = QString());
    std::unique_ptr<QDeviceRegisterGroupDlg> makePage();

    QTemporaryDir m_home;
    QTemporaryDir m_web;
    TestContainer m_container;
    NoWindow m_window;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    std::unique_ptr<QGlobalConfig> m_copy;
    LighttpdPeer m_lighttpd;
    bool m_bLighttpd = false;
    QString m_error;
    int m_serial = 0;
};

void TestSetupDevicePage::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_web.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    m_skin = loadSkin(0, &m_error);
    QVERIFY2(m_skin, qPrintable(m_error));
    m_container.m_pSkinEntry = m_skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);
    m_bLighttpd = m_lighttpd.start(QStringLiteral("lighttpd-setup.sh"), m_web.path(), 10, &m_error);

    // Stored devices live on loopback, on a port where nothing listens.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const unsigned int nowhere = closed.serverPort();
    closed.close();
    // The program's library writes the stored configuration.
    QGlobalConfig writer;
    QVERIFY(writer.init());
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    recorder->SetDeviceName(QStringLiteral("Recorder"));
    recorder->SetAddress(QStringLiteral("127.0.0.1"));
    recorder->SetHTTPPort(nowhere);
    recorder->SetDeviceMaxChannel(8);
    QVERIFY(writer.CreateDevice(recorder, true, false));
    QList<TySpDeviceInfo> channels;
    for (int i = 0; i < 8; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetDeviceName(QStringLiteral("ch%1").arg(i + 1));
        channel->SetParentDeviceIndex(recorder->GetDeviceIndex());
        channel->SetDeviceChannel(i);
        channels << channel;
    }
    QVERIFY(writer.CreateDevice(channels, true, true));
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetDeviceName(QStringLiteral("Lobby"));
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(nowhere);
    camera->SetSetupPort(1);
    for (quint8 i = 0; i < 2; ++i) {
        _DEVICE_STREAM_INFO stream;
        stream.nStreamID = i;
        stream.nCodecID = 3;
        stream.strUrl = QStringLiteral("rtsp://127.0.0.1/s%1").arg(i);
        camera->AddStreamInfo(stream, false);
    }
    camera->SetStreamUrlXml(DEVICE_INFO::StreamDataToXml(*camera));
    QVERIFY(writer.CreateDevice(camera, true, false));
    // A channel whose recorder is not stored.
    TySpDeviceInfo orphan(new DEVICE_INFO);
    orphan->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
    orphan->SetDeviceName(QStringLiteral("orphan"));
    orphan->SetParentDeviceIndex(9999);
    QVERIFY(writer.CreateDevice(orphan, true, false));
    TySpDeviceGroupInfo yard(new _DEVICE_GROUP_INFO);
    yard->strName = QStringLiteral("Yard");
    yard->strDeviceList = QString::number(recorder->GetDeviceIndex());
    QVERIFY(writer.CreateDeviceGroup(yard, true));
}

void TestSetupDevicePage::cleanupTestCase()
{
    m_lighttpd.stop();
    // As the program does: the facade's searcher threads end while the application still runs.
    DevFindersingleton<DevFinder>::m_single.clear();
}

void TestSetupDevicePage::init()
{
    // A fresh copy for every case, as the Setup window makes one.
    m_copy.reset(new QGlobalConfig);
    QVERIFY(m_copy->init());
    m_copy->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_copy.get());
}

void TestSetupDevicePage::cleanup()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    m_copy.reset();
}

QString TestSetupDevicePage::writePage(int device, const QString &path, const QByteArray &body)
{
    const QString file = m_web.filePath(QStringLiteral("d%1%2").arg(device).arg(path));
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file;
    out.write(body);
    return file;
}

QString TestSetupDevicePage::writeScript(int device, const QString &path, const QByteArray &status,
                                         const QByteArray &body)
{
    QByteArray script = "printf 'Status: " + status + "\\r\\nContent-Type: text/plain\\r\\n\\r\\n'\n";
    if (!body.isEmpty())
        script += "printf '" + body + "'\n";
    return writePage(device, path, script);
}

QStringList TestSetupDevicePage::accessed(int port)
{
    QFile log(m_web.filePath(QStringLiteral("access.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QString prefix = QString::number(port) + QLatin1Char(' ');
    for (const QString &line : QString::fromLatin1(log.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    return lines;
}

TySpDeviceInfo TestSetupDevicePage::deviceAt(int device, PX_DEVICE_TYPE kind, const QString &model)
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetDeviceType(kind);
    record->SetGuid(QStringLiteral("{test-%1}").arg(++m_serial));
    record->SetDeviceName(QStringLiteral("device %1").arg(m_serial));
    record->SetModelType(model);
    record->SetAddress(QStringLiteral("127.0.0.1"));
    record->SetHTTPPort(m_bLighttpd ? unsigned(m_lighttpd.port(device - 1)) : 1u);
    record->SetStreamPort(unsigned(20000 + m_serial));
    record->SetSetupPort(unsigned(30000 + m_serial));
    record->SetLoginID(QStringLiteral("admin"));
    record->SetLoginPassword(QStringLiteral("secret"));
    return record;
}

std::unique_ptr<QDeviceRegisterGroupDlg> TestSetupDevicePage::makePage()
{
    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    page->resize(1400, 700);
    return page;
}

void TestSetupDevicePage::loadsTheCopy()
{
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(nullptr), -1);
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    QGroupTreeView *groups = page->groupTree();
    QSetupDeviceTreeView *tree = page->deviceTree();

    QCOMPARE(groups->getRowCount(), 2);
    QCOMPARE(groups->getSelectIndexInfo(0)->strName, QStringLiteral("All Group"));
    QCOMPARE(groups->getSelectIndexInfo(0)->strGuid, page->allGroupId());
    QCOMPARE(groups->getSelectIndexInfo(groups->currentIndex())->strGuid, page->allGroupId());
    QCOMPARE(tree->SelectModelKey(), page->allGroupId());

    QSetupDeviceTreeListModel *all = tree->GetModel(page->allGroupId());
    QCOMPARE(all->rowCount(), 2); // the recorder and the camera; the orphan channel has no row
    QCOMPARE(deviceOf(all, 0)->GetDeviceName(false), QStringLiteral("Recorder"));
    const QModelIndex recorder = all->index(0, 0);
    QCOMPARE(all->rowCount(recorder), 8);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(caption(all->index(i, 0, recorder)), QStringLiteral("- CH #%1").arg(i + 1));
    QCOMPARE(all->rowCount(all->index(1, 0)), 2); // one row per stream profile

    const TySpDeviceGroupInfo yard = groups->getSelectIndexInfo(1);
    QCOMPARE(yard->strName, QStringLiteral("Yard"));
    QSetupDeviceTreeListModel *own = tree->GetModel(yard->strGuid);
    QCOMPARE(own->rowCount(), 1);
    QCOMPARE(deviceOf(own, 0)->GetDeviceName(false), QStringLiteral("Recorder"));
    QCOMPARE(own->rowCount(own->index(0, 0)), 8);

    // Choosing the group shows its model.
    groups->setCurrentIndex(groups->model()->index(1, 0));
    QCOMPARE(tree->SelectModelKey(), yard->strGuid);
}

void TestSetupDevicePage::registersRecorderAndDecoder()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    // The recorder reports three titles for its eight channels.
    writeScript(1, QStringLiteral("/cgi-bin/av_camera_name.cgi"), "200 OK", "T1\\nT2\\nT3");
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    const int stored = m_copy->GetAllDevice(true).size();

    TySpDeviceInfo recorder = deviceAt(1, PX_DEVICE_DOROZE_NVR);
    recorder->SetDeviceMaxChannel(8);
    for (int i = 0; i < 8; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetDeviceChannel(i);
        recorder->childDevices << channel;
    }
    TySpDeviceInfo decoder = deviceAt(2, PX_DEVICE_DOROZE_SDK_DECODER);
    decoder->SetDeviceMaxChannel(4);
    for (int i = 0; i < 6; ++i) {
        TySpDeviceInfo child(new DEVICE_INFO);
        child->SetDeviceType(i < 4 ? PX_DEVICE_DOROZE_NVR_CAM : PX_DEVICE_DOROZE_SDK_MONITOR);
        child->SetDeviceChannel(i < 4 ? i : i - 4);
        decoder->childDevices << child;
    }
    const long long before = VxSetupContainer::instance()->m_nTempDeviceIndex;
    page->slotDeviceMenualRegister(recorder, 0);
    page->slotDeviceMenualRegister(decoder, 103);

    QStringList names;
    for (const TySpDeviceInfo &child : qAsConst(recorder->childDevices))
        names << child->GetDeviceName(false);
    QCOMPARE(names, (QStringList {"T1", "T2", "T3", "Cam 04", "Cam 05", "Cam 06", "Cam 07", "Cam 08"}));
    names.clear();
    for (const TySpDeviceInfo &child : qAsConst(decoder->childDevices))
        names << child->GetDeviceName(false);
    QCOMPARE(names, (QStringList {"Cam 01", "Cam 02", "Cam 03", "Cam 04", "Monitor 01", "Monitor 02"}));

    // Indexes from the counter, the device before its children.
    QCOMPARE(recorder->GetDeviceIndex(), before - 1);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(recorder->childDevices.at(i)->GetDeviceIndex(), before - 2 - i);
        QCOMPARE(recorder->childDevices.at(i)->GetParentGuid(), recorder->GetGuid());
    }
    QCOMPARE(decoder->GetDeviceIndex(), before - 10);

    // In the copy as temporary records, left out of its device list; the database is untouched.
    QVERIFY(recorder->IsTempDevice());
    QCOMPARE(m_copy->GetDevice(recorder->GetGuid()), recorder);
    QCOMPARE(m_copy->GetDevice(decoder->childDevices.last()->GetGuid()), decoder->childDevices.last());
    QCOMPARE(m_copy->GetAllDevice(true).size(), stored);
    QGlobalConfig reread;
    QVERIFY(reread.init());
    reread.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QCOMPARE(reread.GetAllDevice(true).size(), stored);
    QVERIFY(!reread.GetDevice(recorder->GetGuid()));

    // Rows in the group shown, with their login states.
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    QCOMPARE(all->rowCount(), 4);
    QCOMPARE(all->rowCount(all->index(2, 0)), 8);
    QCOMPARE(all->index(3, 0).data(SetupRole::DeviceState).toInt(), 2);
}

void TestSetupDevicePage::searchedDeviceTakesItsModelName()
{
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    TySpDeviceInfo camera = deviceAt(3, PX_DEVICE_ONVIF_CAMERA);
    camera->SetModelName(QStringLiteral("OC-200"));
    page->slotDeviceRegister(camera, 0);
    QCOMPARE(camera->GetDeviceName(false), QStringLiteral("OC-200"));
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    QCOMPARE(all->rowCount(), 3);

    // The same GUID again refreshes its row.
    camera->SetModelName(QStringLiteral("OC-300"));
    page->slotDeviceRegister(camera, 102);
    QCOMPARE(all->rowCount(), 3);
    QCOMPARE(all->index(2, 1).data().toString(), QStringLiteral("OC-300"));
    QCOMPARE(all->index(2, 0).data(SetupRole::DeviceState).toInt(), 1);
}

void TestSetupDevicePage::duplicateAddressIsRefused()
{
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    TySpDeviceInfo first = deviceAt(3, PX_DEVICE_DOROZE_CAMERA);
    page->slotDeviceMenualRegister(first, 0);
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    QCOMPARE(all->rowCount(), 3);

    // Same address, other ports: no duplicate.
    TySpDeviceInfo other = deviceAt(3, PX_DEVICE_DOROZE_CAMERA);
    QCOMPARE(page->CheckIpPortDuplicate(other), 0);
    TySpDeviceInfo twin = deviceAt(3, PX_DEVICE_DOROZE_CAMERA);
    twin->SetSetupPort(first->GetSetupPort());
    QCOMPARE(page->CheckIpPortDuplicate(twin), 2);
    TySpDeviceInfo zeroConf = deviceAt(3, PX_DEVICE_DOROZE_CAMERA);
    first->SetZeroConfAddress(QStringLiteral("cam.local"));
    zeroConf->SetAddress(QStringLiteral("127.0.0.2"));
    zeroConf->SetZeroConfAddress(QStringLiteral("cam.local"));
    zeroConf->SetStreamPort(first->GetStreamPort());
    QCOMPARE(page->CheckIpPortDuplicate(zeroConf), 3);
    // An RTSP camera is reached on its stream port alone: the setup port it carries clashes with
    // no other device's, its stream port does.
    TySpDeviceInfo rtsp = deviceAt(3, PX_DEVICE_RTSP_CAMERA);
    rtsp->SetSetupPort(first->GetSetupPort());
    QCOMPARE(page->CheckIpPortDuplicate(rtsp), 0);
    rtsp->SetStreamPort(first->GetStreamPort());
    QCOMPARE(page->CheckIpPortDuplicate(rtsp), 2);

    BoxAnswerer answer(true);
    page->slotDeviceMenualRegister(twin, 0);
    QCOMPARE(answer.texts, QStringList {"A device with the same address and port is already registered."});
    QCOMPARE(all->rowCount(), 3);
    QVERIFY(!m_copy->GetDevice(twin->GetGuid()));
    QVERIFY(!twin->IsTempDevice());
}

void TestSetupDevicePage::removesSelectedDevices()
{
    auto page = makePage();
    QCOMPARE(page->LoadToDlgItems(m_copy.get()), 0);
    page->show();
    QSetupDeviceTreeView *tree = page->deviceTree();
    QGroupTreeView *groups = page->groupTree();
    QSetupDeviceTreeListModel *all = tree->GetModel(page->allGroupId());
    const TySpDeviceGroupInfo yard = groups->getSelectIndexInfo(1);
    QSetupDeviceTreeListModel *own = tree->GetModel(yard->strGuid);

    // Only channels selected: no question, nothing removed.
    {
        BoxAnswerer answer(true);
        const QModelIndex recorder = tree->model()->index(0, 0);
        tree->selectionModel()->select(tree->model()->index(0, 0, recorder),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(!page->RemoveDevice());
        QVERIFY(answer.texts.isEmpty());
        QCOMPARE(all->rowCount(), 2);
    }
    // Cancelled: nothing removed.
    tree->selectionModel()->select(tree->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->selectionModel()->select(tree->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    {
        BoxAnswerer answer(false);
        QVERIFY(!page->RemoveDevice());
        QCOMPARE(answer.texts, QStringList {"Are you sure to delete the selected devices."});
        QCOMPARE(all->rowCount(), 2);
    }
    // From another group only that group's row goes.
    groups->setCurrentIndex(groups->model()->index(1, 0));
    tree->selectionModel()->select(tree->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    {
        BoxAnswerer answer(true);
        QVERIFY(page->RemoveDevice());
        QCOMPARE(answer.texts.size(), 1);
    }
    QCOMPARE(own->rowCount(), 0);
    QCOMPARE(all->rowCount(), 2);

    // The menu offers only what the page carries out.
    QStringList offered;
    for (QAction *action : tree->contextMenu()->actions())
        if (action->isVisible() && !action->isSeparator())
            offered << action->text();
    for (const char *present : {"Modify Device", "Delete Device", "Change Account", "Quick View"})
        QVERIFY2(offered.contains(QLatin1String(present)), qPrintable(offered.join(QLatin1Char(','))));
    // Two rows in "All Group", through the button: they leave every model.
    groups->setCurrentIndex(groups->model()->index(0, 0));
    {
        // Its choice reaches the page after the menu closed, and asks.
        BoxAnswerer answer(false);
        tree->selectionModel()->select(tree->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tree->menuAction(1)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(answer.texts.size(), 1, 10000);
        QCOMPARE(all->rowCount(), 2);
    }

    own->insertItem(deviceOf(all, 0), 0);
    tree->selectionModel()->select(tree->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->selectionModel()->select(tree->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    {
        BoxAnswerer answer(true);
        QVERIFY(page->deleteButton());
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(answer.texts.size(), 1, 10000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(all->rowCount(), 0, 10000);
    QCOMPARE(own->rowCount(), 0);
    // The copy keeps them until the page saves.
    QCOMPARE(m_copy->GetAllDevice(true).size(), 11);
}

void TestSetupDevicePage::loginProbe_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("request");
    QTest::newRow("refused") << 4 << "KcModel"
                             << "wrong" << QByteArray("200 OK") << 103 << "POST /admin/network.html";
    QTest::newRow("accepted") << 4 << "KcModel"
                              << "secret" << QByteArray("200 OK") << 0 << "POST /admin/network.html";
    QTest::newRow("moved") << 4 << "KcModel"
                           << "secret" << QByteArray("302 Found") << 109 << "POST /admin/network.html";
    QTest::newRow("unknown model probes the root") << 4 << "Nothing"
                                                   << "secret" << QByteArray("200 OK") << 0 << "POST / ";
    QTest::newRow("no server") << 0 << "KcModel"
                               << "secret" << QByteArray() << 102 << QString();
}

void TestSetupDevicePage::loginProbe()
{
    QFETCH(int, device);
    QFETCH(QString, model);
    QFETCH(QString, password);
    QFETCH(QByteArray, status);
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    writeScript(4, QStringLiteral("/admin/network.html"), status, "ok");
    writeScript(4, QStringLiteral("/index.html"), status, "ok");
    auto page = makePage();
    TySpDeviceInfo record = deviceAt(device ? device : 1, PX_DEVICE_DOROZE_CAMERA, model);
    record->SetLoginPassword(password);
    if (!device) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        record->SetHTTPPort(closed.serverPort());
        closed.close();
    }
    QTEST(page->checkLogin(record), "result");
    QFETCH(QString, request);
    if (!request.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(!accessed(m_lighttpd.port(3)).filter(request).isEmpty(), 10000);
    QCOMPARE(page->StateOfLoginResult(103), 2);
    QCOMPARE(page->StateOfLoginResult(0), 0);
    QCOMPARE(page->StateOfLoginResult(109), 1);
}

void TestSetupDevicePage::configText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("secondForm");
    QTest::addColumn<bool>("hasFirmware");
    QTest::addColumn<QString>("firmware");
    QTest::newRow("older") << QByteArray("model=A\nfirmware=1.2.3\n") << false << true << "1.2.3";
    QTest::newRow("newer") << QByteArray("ver=2\n") << true << false << QString();
    QTest::newRow("newer in capitals") << QByteArray("VER=2\n") << true << false << QString();
    QTest::newRow("ver=2 from the 11th character") << QByteArray("0123456789ver=2\n") << false << false << QString();
    QTest::newRow("two equals signs ignored") << QByteArray("firmware=1=2\n") << false << false << QString();
    QTest::newRow("empty value") << QByteArray("firmware=\n") << false << true << QString("");
    QTest::newRow("CR kept by the parser") << QByteArray("firmware=3.1\r\n") << false << true << "3.1\r";
    QTest::newRow("stops at a zero byte") << QByteArray("a=b\0firmware=9\n", 16) << false << false << QString();
}

void TestSetupDevicePage::configText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, firmware);
    const QMap<QString, QString> pairs = QPollingCameraStatus::ConvertConfigTXT(text);
    QTEST(SetupConfigText::IsSecondForm(text), "secondForm");
    QTEST(pairs.contains(QStringLiteral("firmware")), "hasFirmware");
    QCOMPARE(pairs.value(QStringLiteral("firmware")), firmware);
    // What is kept of it is printable and short.
    QCOMPARE(QPollingCameraStatus::SafeFirmwareText(QStringLiteral("3.1\r")), QStringLiteral("3.1"));
    QCOMPARE(QPollingCameraStatus::SafeFirmwareText(QString(100, QLatin1Char('x'))).size(), 64);
}

void TestSetupDevicePage::configTextChangesOnlyWhatTheDeviceSays()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    // A device text that names another address, port and login.
    writePage(4, QStringLiteral("/config.txt"),
              "firmware=7.7\x01\naddress=127.0.0.99\nhttp_port=1\nlogin_id=intruder\nname=other\n");
    auto page = makePage();
    TySpDeviceInfo device = deviceAt(4, PX_DEVICE_DOROZE_CAMERA);
    // Registered in this Setup run and not yet saved: a negative index and the temporary mark.
    device->SetDeviceIndex(-3);
    device->SetTempDevice(true);
    page->AddDevice(device, 0, false);
    page->UpdateConfigTxt(device);
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    const TySpDeviceInfo shown = deviceOf(all, 0);
    QVERIFY(shown);
    QCOMPARE(shown->GetFirmwareVersion(), QStringLiteral("7.7"));
    QCOMPARE(shown->GetAddress(), device->GetAddress());
    QCOMPARE(shown->GetHTTPPort(), device->GetHTTPPort());
    QCOMPARE(shown->GetLoginID(), device->GetLoginID());
    QCOMPARE(shown->GetLoginPassword(), device->GetLoginPassword());
    QCOMPARE(shown->GetDeviceName(false), device->GetDeviceName(false));
    QCOMPARE(shown->GetGuid(), device->GetGuid());
    QCOMPARE(shown->GetDeviceIndex(), -3LL);
    QVERIFY(shown->IsTempDevice());
    QCOMPARE(all->index(0, 4).data().toString(), QStringLiteral("7.7"));
}

void TestSetupDevicePage::pollerReadsFirmwareAndState()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    // Device 1 speaks the older form and is then probed; the others the newer one.
    writePage(1, QStringLiteral("/config.txt"), "model=A\nfirmware=1.2.3\n");
    writeScript(1, QStringLiteral("/admin/network.html"), "200 OK", "ok");
    writePage(2, QStringLiteral("/config.txt"), "ver=2\n");
    writeScript(2, QStringLiteral("/cgi-bin/config.cgi"), "200 OK", "firmware=2.0.1\\nmodel=B\\n");
    writePage(3, QStringLiteral("/config.txt"), "ver=2\n");
    writeScript(3, QStringLiteral("/cgi-bin/config.cgi"), "401 Unauthorized", "denied");
    writePage(5, QStringLiteral("/config.txt"), "VER=2\n");
    writeScript(5, QStringLiteral("/cgi-bin/config.cgi"), "500 Internal Server Error", "broken");
    writePage(6, QStringLiteral("/config.txt"), "firmware=9.9.9\n");

    auto page = makePage();
    const TySpDeviceInfo older = deviceAt(1, PX_DEVICE_DOROZE_CAMERA, QStringLiteral("KcModel"));
    const TySpDeviceInfo newer = deviceAt(2, PX_DEVICE_DOROZE_CAMERA);
    const TySpDeviceInfo refused = deviceAt(3, PX_DEVICE_DOROZE_CAMERA);
    const TySpDeviceInfo failing = deviceAt(5, PX_DEVICE_DOROZE_CAMERA);
    const TySpDeviceInfo onvif = deviceAt(6, PX_DEVICE_ONVIF_CAMERA);
    const TySpDeviceInfo rtsp = deviceAt(6, PX_DEVICE_RTSP_CAMERA);
    for (const TySpDeviceInfo &device : {older, newer, refused, failing, onvif, rtsp})
        page->AddDevice(device, 1, false);
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    auto state = [all](int row) { return all->index(row, 0).data(SetupRole::DeviceState).toInt(); };

    QTRY_COMPARE_WITH_TIMEOUT(all->index(0, 4).data().toString(), QStringLiteral("1.2.3"), 30000);
    QCOMPARE(older->GetFirmwareVersion(), QStringLiteral("1.2.3"));
    // The older form asks for the login check, which probes the model's page.
    QTRY_VERIFY_WITH_TIMEOUT(!accessed(m_lighttpd.port(0)).filter("POST /admin/network.html").isEmpty(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(state(0), 0, 30000);

    QTRY_COMPARE_WITH_TIMEOUT(newer->GetFirmwareVersion(), QStringLiteral("2.0.1"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(state(1), 0, 30000);
    QVERIFY(!accessed(m_lighttpd.port(1)).filter("GET /cgi-bin/config.cgi").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(state(2), 2, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(state(3), 1, 30000);
    // The newer form asks for no check: nothing but the two pages reached those devices.
    for (int port : {1, 2, 4})
        for (const QString &line : accessed(m_lighttpd.port(port)))
            QVERIFY2(line.contains(QLatin1String("config.")), qPrintable(line));
    // ONVIF and RTSP cameras are never asked.
    QVERIFY(accessed(m_lighttpd.port(5)).isEmpty());
    QCOMPARE(onvif->GetFirmwareVersion(), QString());
}

void TestSetupDevicePage::pageGoesWhilePollerWaits()
{
    // A device that takes the connection and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    auto page = makePage();
    TySpDeviceInfo device = deviceAt(1, PX_DEVICE_DOROZE_CAMERA);
    device->SetHTTPPort(silent.serverPort());
    page->AddDevice(device, 0, false);
    QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 20000);
    std::unique_ptr<QTcpSocket> held(silent.nextPendingConnection());
    QTRY_VERIFY_WITH_TIMEOUT(held->bytesAvailable() > 0 || held->waitForReadyRead(100), 10000);

    QPointer<QPollingCameraStatus> poller = page->poller();
    bool finished = false;
    connect(
        poller.data(), &QThread::finished, this, [&finished] { finished = true; }, Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    page.reset();
    // The request's own time-out is 5 s: the page must not have waited for it.
    QVERIFY2(clock.elapsed() < qint64(QPollingCameraStatus::kRequestTimeoutMs),
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(finished);
    QVERIFY(poller.isNull());
}

// The operator gives a device its right password while the poll waits for a slow device before it
// (Change Account, Device Modify): the poll went on with the copy it took at the start of its pass,
// logged in with the old password and showed the row as refused, the right one stored. It asks
// with the account the device has when its turn comes, and the row reads what that login got.
void TestSetupDevicePage::pollerAsksWithAnAccountChangedMeanwhile()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    // Device 7 takes 2.5 s over its login page, and marks when it starts to.
    const QString held = m_web.filePath(QStringLiteral("d7-held"));
    writePage(7, QStringLiteral("/config.txt"), "model=A\nfirmware=7.0.0\n");
    writePage(7, QStringLiteral("/admin/network.html"),
              "touch '" + held.toUtf8()
                  + "'\nsleep 2.5\nprintf 'Status: 200 OK\\r\\nContent-Type: text/plain\\r\\n\\r\\nok'\n");
    writePage(8, QStringLiteral("/config.txt"), "model=B\nfirmware=8.0.0\n");
    writeScript(8, QStringLiteral("/admin/network.html"), "200 OK", "ok");

    auto page = makePage();
    const TySpDeviceInfo slow = deviceAt(7, PX_DEVICE_DOROZE_CAMERA, QStringLiteral("KcModel"));
    const TySpDeviceInfo changed = deviceAt(8, PX_DEVICE_DOROZE_CAMERA, QStringLiteral("KcModel"));
    changed->SetLoginPassword(QStringLiteral("old"));
    page->AddDevice(slow, 1, false);
    page->AddDevice(changed, 1, false);
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    const auto logins
        = [this] { return accessed(m_lighttpd.port(7)).filter(QStringLiteral("POST /admin/network.html")); };

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(held), 30000);
    // Device 8 comes after device 7 in the pass, which has begun.
    QVERIFY(logins().isEmpty());
    page->UpdateDevice(
        QDeviceRegisterGroupDlg::AccountRecord(changed, QStringLiteral("admin"), QStringLiteral("secret")));
    // The row's first state after the change is that of the login made with the new account, which
    // the device took.
    const auto state = [all] { return all->index(1, 0).data(SetupRole::DeviceState).toInt(); };
    QTRY_VERIFY_WITH_TIMEOUT(state() != 1, 15000);
    QCOMPARE(state(), 0);
    // lighttpd logs a request once it has answered it.
    QTRY_VERIFY_WITH_TIMEOUT(!logins().isEmpty() && logins().constLast().endsWith(QLatin1String(" 200")), 5000);
    QCOMPARE(deviceOf(all, 1)->GetLoginPassword(), QStringLiteral("secret"));
}

// The operator fixes a device's account while the poll's check of it waits for the device: the
// device refuses the old account, and that refusal must not land on the row as the new account's,
// which no one has checked yet. The row keeps the state it had until a check of the new account.
void TestSetupDevicePage::pollerDropsTheResultOfAnAccountChangedDuringItsCheck()
{
    RURIDURE_REQUIRE(m_bLighttpd, m_error);
    // Device 9 holds its login page until the test lets it go, then refuses the login; device 10,
    // after it in the pass, takes its own at once.
    const QString held = m_web.filePath(QStringLiteral("d9-held"));
    const QString release = m_web.filePath(QStringLiteral("d9-release"));
    writePage(9, QStringLiteral("/config.txt"), "model=A\nfirmware=9.0.0\n");
    writePage(9, QStringLiteral("/admin/network.html"),
              "touch '" + held.toUtf8() + "'\nfor i in $(seq 600); do [ -e '" + release.toUtf8()
                  + "' ] && break; sleep 0.05; done\n"
                    "printf 'Status: 401 Unauthorized\\r\\nContent-Type: text/plain\\r\\n\\r\\nrefused'\n");
    writePage(10, QStringLiteral("/config.txt"), "model=B\nfirmware=10.0.0\n");
    writeScript(10, QStringLiteral("/admin/network.html"), "200 OK", "ok");

    auto page = makePage();
    const TySpDeviceInfo checked = deviceAt(9, PX_DEVICE_DOROZE_CAMERA, QStringLiteral("KcModel"));
    const TySpDeviceInfo after = deviceAt(10, PX_DEVICE_DOROZE_CAMERA, QStringLiteral("KcModel"));
    // Device 9's row reads connected: any result of the old account's check would change it.
    page->AddDevice(checked, 0, false);
    page->AddDevice(after, 1, false);
    QSetupDeviceTreeListModel *all = page->deviceTree()->GetModel(page->allGroupId());
    const auto state = [all](int row) { return all->index(row, 0).data(SetupRole::DeviceState).toInt(); };

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(held), 30000);
    QVERIFY(page->UpdateDevice(
        QDeviceRegisterGroupDlg::AccountRecord(checked, QStringLiteral("admin"), QStringLiteral("fixed"))));
    QFile mark(release);
    QVERIFY(mark.open(QIODevice::WriteOnly));
    mark.close();
    // Device 10's result is posted after device 9's, so once it is on its row device 9's has
    // been dealt with.
    QTRY_COMPARE_WITH_TIMEOUT(state(1), 0, 15000);
    QCOMPARE(state(0), 0);
    QCOMPARE(deviceOf(all, 0)->GetLoginPassword(), QStringLiteral("fixed"));
}

void TestSetupDevicePage::discoveryReportsArriveQueued()
{
    auto page = makePage();
    Receiver receiver;
    connect(page.get(), &QDeviceRegisterGroupDlg::signalDiscovery, &receiver, &Receiver::take, Qt::QueuedConnection);
    DevFinder *finder = DevFindersingleton<DevFinder>::instance();
    for (unsigned short kind = 0; kind < 3; ++kind)
        if (IDeviceInfo *searcher = finder->Searcher(kind))
            QCOMPARE(searcher->Callback(), static_cast<IDeviceInfoCallback *>(page.get()));

    std::thread reporter([&page] {
        _DEVICE_INFO_T record;
        std::strcpy(record.deviceName, "found");
        std::strcpy(record.ipAddress, "127.0.0.3");
        page->onDiscovery(&record);
        record = _DEVICE_INFO_T(); // the searcher's record is gone after the call
    });
    reporter.join();
    QTRY_COMPARE_WITH_TIMEOUT(receiver.records.size(), 1, 10000);
    QCOMPARE(QString::fromLatin1(receiver.records.first().ipAddress), QStringLiteral("127.0.0.3"));
    QVERIFY(receiver.onGuiThread.first());

    page.reset();
    // Gone from every searcher: a later report reaches nothing.
    for (unsigned short kind = 0; kind < 3; ++kind)
        if (IDeviceInfo *searcher = finder->Searcher(kind))
            QVERIFY(!searcher->Callback());
}

QTEST_MAIN(TestSetupDevicePage)
#include "tst_setupdevicepage.moc"
