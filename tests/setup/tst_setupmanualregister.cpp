// "Add Device" and "Device Modify" on the Devices page of the Setup window that the main panel
// opens over its copy (a second hub beside the live one, over a temporary home), then the window's
// Save: the device typed by hand reaches the live hub and the configuration database (checked
// with the sqlite3 client), and a modified device keeps its row. The manual window is driven by a
// timer that finds it as the active modal window, as the operator would meet it.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Install/ManualRegisterDlg.h"
#include "MainFrame/MainPanel.h"
#include "RtspPeer.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/SetupDlg.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/TextColorButton.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `fill` once on the manual window when it is the active modal window, then presses its OK;
// answers the message boxes after it (Save Complete) and records their texts.
class Operator : public QObject
{
public:
    explicit Operator(std::function<void(QManualRegisterDlg *)> fill)
        : m_fill(std::move(fill))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *active = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QColorMessageBox *>(active)) {
                if (!box->isVisible())
                    return;
                texts << (box->messageLabel() ? box->messageLabel()->text() : QString());
                box->firstButton()->click();
                return;
            }
            auto *dialog = qobject_cast<QManualRegisterDlg *>(active);
            if (!dialog || !dialog->isVisible() || m_done)
                return;
            m_done = true;
            m_fill(dialog);
            dialog->button(QManualRegisterDlg::OkButton)->click();
        });
        m_timer.start(20);
    }
    QStringList texts;
    bool ran() const { return m_done; }

private:
    QTimer m_timer;
    std::function<void(QManualRegisterDlg *)> m_fill;
    bool m_done = false;
};

QString Sql(const QString &db, const QString &query)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db, query});
    sqlite.waitForFinished(30000);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

TySpDeviceInfo ByName(QGlobalConfig *config, const QString &name)
{
    for (const TySpDeviceInfo &device : config->GetAllDevice(true)) {
        if (device && device->GetDeviceName() == name)
            return device;
    }
    return {};
}

QDialog *MakeWindow(QWidget *parent, VxContainer *container, QGlobalConfig *copy)
{
    return VxSetupDlg::createNew(parent, Qt::WindowFlags(), container, copy);
}

unsigned closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const unsigned port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class TestSetupManualRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void addedByHandIsSaved();
    void modifiedDeviceKeepsItsRow();
    void refusedDeviceKeepsTheWindowOpen();
    void modifyOntoATakenAddressIsRefused();
    void secondRtspCameraOnOneAddressIsRegistered();
    void rtspCamerasOnOnePortAreToldApartByPath_data();
    void rtspCamerasOnOnePortAreToldApartByPath();

private:
    QString database() const { return m_dataDir + QStringLiteral("/configDatabase.db3"); }
    // Opens the Setup window from a main panel, runs `button` of the Devices page with `op`
    // driving the manual window, then saves.
    void runAndSave(int button, Operator &op, const std::function<void(QDeviceRegisterGroupDlg *)> &select = {});

    QTemporaryDir m_home;
    QString m_dataDir;
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QGlobalConfig *m_live = nullptr;
    QString m_error;
};

void TestSetupManualRegister::initTestCase()
{
    const QString missing = TestRequire::missingTool({QStringLiteral("sqlite3")});
    if (!missing.isEmpty())
        RURIDURE_SKIP_OR_FAIL(missing + QStringLiteral(" is not installed"));
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    m_skin = loadSkin(0, &m_error);
    QVERIFY2(m_skin, qPrintable(m_error));
    m_container.m_pSkinEntry = m_skin;
    m_live = QGlobalConfig::GetInstance();
    m_live->SetSkinLibrary(m_skin);
    QVERIFY(m_live->init());
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    m_dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QFile::exists(database()));
    TySpDeviceInfo lobby(new DEVICE_INFO);
    lobby->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    lobby->SetModelType(QStringLiteral("KaModel3"));
    lobby->SetDeviceName(QStringLiteral("Lobby"));
    lobby->SetAddress(QStringLiteral("127.0.0.3"));
    lobby->SetHTTPPort(closedPort());
    QVERIFY(m_live->CreateDevice(lobby, true, false));
    TySpDeviceGroupInfo hall(new _DEVICE_GROUP_INFO);
    hall->strName = QStringLiteral("Hall");
    hall->strDeviceList = QString::number(lobby->GetDeviceIndex());
    QVERIFY(m_live->CreateDeviceGroup(hall, true));
    REZEZIVED2::MainPanel::SetSetupWindowFactory(&MakeWindow);
}

void TestSetupManualRegister::cleanupTestCase()
{
    DevFindersingleton<DevFinder>::m_single.clear();
}

void TestSetupManualRegister::runAndSave(int button, Operator &op,
                                         const std::function<void(QDeviceRegisterGroupDlg *)> &select)
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    panel.slotSetupDlg();
    auto *window = qobject_cast<VxSetupDlg *>(panel.setupWindow());
    QVERIFY(window);
    QDeviceRegisterGroupDlg *page = window->GetDevicePage()->GetRegisterPage();
    QVERIFY(page);
    if (select)
        select(page);
    auto *pressed = qobject_cast<QAbstractButton *>(page->pageButton(button));
    QVERIFY(pressed && pressed->isVisibleTo(page));
    // The page waits in the manual window until it closes.
    pressed->click();
    QVERIFY(op.ran());
    QCOMPARE(op.texts, QStringList());
    window->GetSaveButton()->click();
    QCOMPARE(op.texts, QStringList {QStringLiteral("Save Complete")});
}

void TestSetupManualRegister::addedByHandIsSaved()
{
    const QString port = QString::number(closedPort());
    Operator op([&port](QManualRegisterDlg *dialog) {
        dialog->typeBox()->selectItem(static_cast<unsigned long long>(QManualRegisterDlg::TypeIpCamera));
        dialog->editor(QManualRegisterDlg::NameEdit)->setText(QStringLiteral("Gate"));
        dialog->editor(QManualRegisterDlg::AddressEdit)->setText(QStringLiteral("http://127.0.0.2:8080/index.html"));
        dialog->editor(QManualRegisterDlg::HttpPortEdit)->setText(port);
        dialog->editor(QManualRegisterDlg::LoginIdEdit)->setText(QStringLiteral("admin"));
        dialog->editor(QManualRegisterDlg::PasswordEdit)->setText(QStringLiteral("secret"));
    });
    runAndSave(4, op);
    QCOMPARE(Sql(database(),
                 QStringLiteral("SELECT device_type, model_type, address, webserver_port, xdi_model_id, "
                                "xdi_protocol_id, device_max_channel FROM tbl_devices WHERE device_name='Gate';")),
             QStringLiteral("DOROZE_CAMERA|KaModel3|127.0.0.2|%1|6|1|1").arg(port));
    const TySpDeviceInfo gate = ByName(m_live, QStringLiteral("Gate"));
    QVERIFY(gate);
    QVERIFY(gate->GetDeviceIndex() > 0);
    QVERIFY(!gate->IsTempDevice());
    QCOMPARE(gate->GetStreamInfoCount(), 3);
}

void TestSetupManualRegister::modifiedDeviceKeepsItsRow()
{
    const QString db = database();
    const QString index = Sql(db, QStringLiteral("SELECT device_index FROM tbl_devices WHERE device_name='Lobby';"));
    QVERIFY(!index.isEmpty());
    const QString rows = Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices;"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT device_list FROM tbl_device_groups WHERE device_group_name='Hall';")),
             index);
    Operator op([](QManualRegisterDlg *dialog) {
        QCOMPARE(dialog->mode(), static_cast<unsigned char>(QManualRegisterDlg::ModifyMode));
        QCOMPARE(dialog->editor(QManualRegisterDlg::NameEdit)->text(), QStringLiteral("Lobby"));
        QVERIFY(!dialog->button(QManualRegisterDlg::LoadButton)->isVisibleTo(dialog));
        dialog->editor(QManualRegisterDlg::NameEdit)->setText(QStringLiteral("Lobby East"));
        dialog->editor(QManualRegisterDlg::AddressEdit)->setText(QStringLiteral("127.0.0.4"));
    });
    runAndSave(5, op, [](QDeviceRegisterGroupDlg *page) {
        QSetupDeviceTreeView *tree = page->deviceTree();
        for (int row = 0; row < tree->model()->rowCount(); ++row) {
            const QModelIndex index = tree->model()->index(row, 0);
            const TySpDeviceInfo device = tree->getSelectIndexInfoEx(index);
            if (device && device->GetDeviceName() == QLatin1String("Lobby"))
                tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    });
    QCOMPARE(Sql(db, QStringLiteral("SELECT device_name, address FROM tbl_devices WHERE device_index=%1;").arg(index)),
             QStringLiteral("Lobby East|127.0.0.4"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices;")), rows);
    // Its group still names it by its row.
    QCOMPARE(Sql(db, QStringLiteral("SELECT device_list FROM tbl_device_groups WHERE device_group_name='Hall';")),
             index);
    QVERIFY(ByName(m_live, QStringLiteral("Lobby East")));
}

// A device on the address of one the page lists is refused by the page: the window stays open with
// what was typed, until the operator closes it, and nothing is added.
void TestSetupManualRegister::refusedDeviceKeepsTheWindowOpen()
{
    const QString rows = Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_devices;"));
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    panel.slotSetupDlg();
    auto *window = qobject_cast<VxSetupDlg *>(panel.setupWindow());
    QVERIFY(window);
    QDeviceRegisterGroupDlg *page = window->GetDevicePage()->GetRegisterPage();
    QVERIFY(!panel.setupConfig()->GetAllDevice(true).isEmpty());
    const QString taken = panel.setupConfig()->GetAllDevice(true).first()->GetAddress();
    Operator op([&taken](QManualRegisterDlg *dialog) {
        dialog->typeBox()->selectItem(static_cast<unsigned long long>(QManualRegisterDlg::TypeIpCamera));
        dialog->editor(QManualRegisterDlg::NameEdit)->setText(QStringLiteral("Twin"));
        dialog->editor(QManualRegisterDlg::AddressEdit)->setText(taken);
        dialog->editor(QManualRegisterDlg::LoginIdEdit)->setText(QStringLiteral("admin"));
        dialog->editor(QManualRegisterDlg::PasswordEdit)->setText(QStringLiteral("secret"));
    });
    // The page's notice comes up inside the operator's own timer call: another timer answers it.
    QStringList notices;
    QStringList open;
    QTimer after;
    connect(&after, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget())) {
            if (box->isVisible()) {
                notices << (box->messageLabel() ? box->messageLabel()->text() : QString());
                box->firstButton()->click();
            }
            return;
        }
        auto *dialog = qobject_cast<QManualRegisterDlg *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || notices.isEmpty())
            return;
        open << dialog->editor(QManualRegisterDlg::NameEdit)->text()
             << dialog->editor(QManualRegisterDlg::PasswordEdit)->text();
        after.stop();
        dialog->button(QManualRegisterDlg::CancelButton)->click();
    });
    after.start(20);
    qobject_cast<QAbstractButton *>(page->pageButton(4))->click();
    after.stop();
    QVERIFY(op.ran());
    QCOMPARE(notices, QStringList {QStringLiteral("A device with the same address and port is already registered.")});
    QCOMPARE(open, (QStringList {QStringLiteral("Twin"), QStringLiteral("secret")}));
    QVERIFY(!ByName(panel.setupConfig(), QStringLiteral("Twin")));
    panel.slotSetupDlgClose();
    QCOMPARE(Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_devices;")), rows);
}

// Device Modify moving a device onto the address and port of another the page lists is refused as
// an addition is: the window stays open and the page's row keeps what it had.
void TestSetupManualRegister::modifyOntoATakenAddressIsRefused()
{
    const TySpDeviceInfo gate = ByName(m_live, QStringLiteral("Gate"));
    const TySpDeviceInfo moved = ByName(m_live, QStringLiteral("Lobby East"));
    QVERIFY(gate && moved);
    const QString address = moved->GetAddress();
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    panel.slotSetupDlg();
    auto *window = qobject_cast<VxSetupDlg *>(panel.setupWindow());
    QVERIFY(window);
    QDeviceRegisterGroupDlg *page = window->GetDevicePage()->GetRegisterPage();
    QSetupDeviceTreeView *tree = page->deviceTree();
    auto rowRecord = [tree]() {
        for (int row = 0; row < tree->model()->rowCount(); ++row) {
            const QModelIndex index = tree->model()->index(row, 0);
            const TySpDeviceInfo device = tree->getSelectIndexInfoEx(index);
            if (device && device->GetDeviceName() == QLatin1String("Lobby East"))
                return qMakePair(index, device);
        }
        return qMakePair(QModelIndex(), TySpDeviceInfo());
    };
    QVERIFY(rowRecord().second);
    tree->selectionModel()->select(rowRecord().first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Operator op([&gate](QManualRegisterDlg *dialog) {
        dialog->editor(QManualRegisterDlg::AddressEdit)->setText(gate->GetAddress());
        dialog->editor(QManualRegisterDlg::HttpPortEdit)->setText(QString::number(gate->GetHTTPPort()));
    });
    QStringList notices;
    bool stayedOpen = false;
    QTimer after;
    connect(&after, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget())) {
            if (box->isVisible()) {
                notices << (box->messageLabel() ? box->messageLabel()->text() : QString());
                box->firstButton()->click();
            }
            return;
        }
        auto *dialog = qobject_cast<QManualRegisterDlg *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || notices.isEmpty())
            return;
        stayedOpen = true;
        after.stop();
        dialog->button(QManualRegisterDlg::CancelButton)->click();
    });
    after.start(20);
    qobject_cast<QAbstractButton *>(page->pageButton(5))->click();
    after.stop();
    QVERIFY(op.ran());
    QCOMPARE(notices, QStringList {QStringLiteral("A device with the same address and port is already registered.")});
    QVERIFY(stayedOpen);
    QCOMPARE(rowRecord().second->GetAddress(), address);
    panel.slotSetupDlgClose();
}

// Two RTSP cameras behind one address (an encoder's two inputs), told apart by their video ports
// alone: both keep the HTTP port the window starts with, which an RTSP camera never opens, and the
// second was refused as a device on the same address and port.
void TestSetupManualRegister::secondRtspCameraOnOneAddressIsRegistered()
{
    const QString address = QStringLiteral("127.0.0.6");
    const QString httpPort = QString::number(closedPort());
    for (const auto &camera : {qMakePair(QStringLiteral("Yard"), QStringLiteral("8599")),
                               qMakePair(QStringLiteral("Yard Two"), QStringLiteral("8600"))}) {
        Operator op([&](QManualRegisterDlg *dialog) {
            dialog->typeBox()->selectItem(static_cast<unsigned long long>(QManualRegisterDlg::TypeRtsp));
            dialog->editor(QManualRegisterDlg::NameEdit)->setText(camera.first);
            dialog->editor(QManualRegisterDlg::AddressEdit)->setText(address);
            dialog->editor(QManualRegisterDlg::HttpPortEdit)->setText(httpPort);
            dialog->editor(QManualRegisterDlg::VideoPortEdit)->setText(camera.second);
        });
        // A refused camera's notice comes up inside the operator's own timer call, and the window
        // stays open with what was typed: both answered here, so that the notice fails the case.
        QStringList notices;
        QTimer refused;
        connect(&refused, &QTimer::timeout, [&notices] {
            QWidget *active = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QColorMessageBox *>(active)) {
                // Only the manual window's notices: the Save's box is the operator's.
                bool fromWindow = false;
                for (QWidget *w = box->parentWidget(); w; w = w->parentWidget())
                    fromWindow = fromWindow || qobject_cast<QManualRegisterDlg *>(w);
                if (box->isVisible() && fromWindow) {
                    notices << (box->messageLabel() ? box->messageLabel()->text() : QString());
                    box->firstButton()->click();
                }
            } else if (auto *dialog = qobject_cast<QManualRegisterDlg *>(active)) {
                if (!notices.isEmpty() && dialog->isVisible())
                    dialog->button(QManualRegisterDlg::CancelButton)->click();
            }
        });
        refused.start(20);
        runAndSave(4, op);
        refused.stop();
        QCOMPARE(notices, QStringList());
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(Sql(database(),
                 QStringLiteral("SELECT device_name, device_type, stream_port FROM tbl_devices WHERE address='%1' "
                                "ORDER BY device_name;")
                     .arg(address)),
             QStringLiteral("Yard|RTSP_CAMERA|8599\nYard Two|RTSP_CAMERA|8600"));
}

void TestSetupManualRegister::rtspCamerasOnOnePortAreToldApartByPath_data()
{
    // Each row's first mount is its own: a port the system gives the next server again clashes with
    // no camera of an earlier row.
    QTest::addColumn<QString>("firstPath");
    QTest::addColumn<QString>("secondPath");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("two mounts") << QStringLiteral("/h264inband") << QStringLiteral("/h264") << QStringList();
    QTest::newRow("one mount twice") << QStringLiteral("/jpeg") << QStringLiteral("/jpeg")
                                     << QStringList {QStringLiteral(
                                            "The same stream (address, port and path) is already registered.")};
}

// Two RTSP cameras on one address and one port, as an encoder or a proxy serves its channels: the
// RTSP server's two mounts are two cameras, and were refused as one device on the same address and
// port; the same stream twice is still refused, as the same stream.
void TestSetupManualRegister::rtspCamerasOnOnePortAreToldApartByPath()
{
    QFETCH(QString, firstPath);
    QFETCH(QString, secondPath);
    QFETCH(QStringList, notices);
    const QString address = QStringLiteral("127.0.0.1");
    RtspPeer server;
    QString error;
    if (!server.start({}, &error, address))
        RURIDURE_SKIP_OR_FAIL(error);
    const QString port = QString::number(server.port());
    const QString first = QStringLiteral("First %1").arg(QLatin1String(QTest::currentDataTag()));
    const QString second = QStringLiteral("Second %1").arg(QLatin1String(QTest::currentDataTag()));
    QStringList seen;
    for (const auto &camera : {qMakePair(first, firstPath), qMakePair(second, secondPath)}) {
        REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
        panel.slotSetupDlg();
        auto *window = qobject_cast<VxSetupDlg *>(panel.setupWindow());
        QVERIFY(window);
        Operator op([&](QManualRegisterDlg *dialog) {
            dialog->typeBox()->selectItem(static_cast<unsigned long long>(QManualRegisterDlg::TypeRtsp));
            dialog->editor(QManualRegisterDlg::NameEdit)->setText(camera.first);
            dialog->editor(QManualRegisterDlg::AddressEdit)->setText(address);
            dialog->editor(QManualRegisterDlg::VideoPortEdit)->setText(port);
            dialog->editor(QManualRegisterDlg::HighUriEdit)
                ->setText(QStringLiteral("rtsp://%1:%2%3").arg(address, port, camera.second));
        });
        // A refused camera's notice comes up inside the operator's own timer call, and the window
        // stays open with what was typed: both answered here.
        QStringList refusals;
        QList<QImage> icons;
        QTimer refused;
        connect(&refused, &QTimer::timeout, [&refusals, &icons] {
            QWidget *active = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QColorMessageBox *>(active)) {
                if (box->isVisible()) {
                    refusals << (box->messageLabel() ? box->messageLabel()->text() : QString());
                    icons << box->iconButton()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
                    box->firstButton()->click();
                }
            } else if (auto *dialog = qobject_cast<QManualRegisterDlg *>(active)) {
                if (!refusals.isEmpty() && dialog->isVisible())
                    dialog->button(QManualRegisterDlg::CancelButton)->click();
            }
        });
        refused.start(20);
        qobject_cast<QAbstractButton *>(window->GetDevicePage()->GetRegisterPage()->pageButton(4))->click();
        refused.stop();
        QVERIFY(op.ran());
        seen += refusals;
        // A refusal only tells: the mark of warning boxes ("ic_popup_delete_question"), not the
        // question boxes' one.
        const QImage warning
            = m_container.m_pSkinEntry->get_pixmap_image(38)->image->toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(
            warning
            != m_container.m_pSkinEntry->get_pixmap_image(39)->image->toImage().convertToFormat(QImage::Format_ARGB32));
        for (const QImage &icon : qAsConst(icons))
            QCOMPARE(icon, warning);
        if (refusals.isEmpty()) {
            window->GetSaveButton()->click();
            QCOMPARE(op.texts, QStringList {QStringLiteral("Save Complete")});
        }
        panel.slotSetupDlgClose();
    }
    QCOMPARE(seen, notices);
    QCOMPARE(Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='%1';").arg(second)),
             notices.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(ByName(m_live, first));
    QCOMPARE(bool(ByName(m_live, second)), notices.isEmpty());
}

QTEST_MAIN(TestSetupManualRegister)
#include "tst_setupmanualregister.moc"
