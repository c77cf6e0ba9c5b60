// The Device Search window against the maker's devices between the test's namespaces: three
// devices answer the discovery broadcast (tests/peers/broadcast_device.py) and each serves its
// configuration text and its family's login page from lighttpd behind Digest. The window is never
// shown; the search starts as a show would start it.
#include "Install/AddDeviceDlg.h"
#include "Install/AssignIpDlg.h"
#include "Install/DeviceListModel.h"
#include "Install/DeviceTblView.h"
#include "Install/DiscoveryDlg.h"
#include "Install/DiscoveryHost.h"

#include "BroadcastPeer.h"
#include "DiscoveryRelay.h"
#include "NamespaceWebDevice.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "TestRequire.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/WidgetSkin.h"
#include "devfinder/DevFinder.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace DevFinderRecords;

namespace {

// Withdraws the relay from the facade before the window it feeds goes.
struct RelayGuard
{
    RelayGuard(DevFinder *f, QDiscoveryDlg *window)
        : finder(f)
        , relay(window)
    { }
    ~RelayGuard() { finder->RemoveCallback(&relay); }
    DevFinder *finder;
    Relay relay;
};

struct Device
{
    const char *address;
    const char *mac;
    QByteArray config;
    QString loginPage;
    const char *users;
};

// Runs `step` on the first visible top-level widget of type T, once, as soon as one shows.
template<class T>
void whenShown(std::function<void(T *)> step)
{
    auto *timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<T *>(widget); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                step(dialog);
                return;
            }
        }
    });
    timer->start();
}

// A page that refuses the devices on the addresses it is given, as one whose address and port
// are taken; it takes the others.
class RefusingHost : public IDiscoveryHost
{
public:
    explicit RefusingHost(QStringList refused)
        : m_refused(std::move(refused))
    { }
    QStringList GetRegisterIPList(QString) override { return {}; }
    bool HoldsDevice(const QSharedPointer<DEVICE_INFO> &device) override
    {
        return device && !m_refused.contains(device->GetAddress());
    }

private:
    QStringList m_refused;
};

} // namespace

class tst_SearchRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foundAndRegistered();
    void refusedDevicesAreNotMarkedRegistered();
    void assignIpCountsUpInTableOrder();
    void assignIpRefusesAddressesPast255();
    void restartReachesEveryDevice();
    void zeroConfOnlyDeviceKeepsThatAddress();

private:
    bool startDevices(QString *error);
    std::unique_ptr<RelayGuard> search(QDiscoveryDlg &window, int rows = 3);
    QList<QByteArray> datagrams(const QByteArray &code, int count, int ms);

    QTemporaryDir m_dir;
    TestContainer m_container;
    BroadcastPeer m_peer;
    std::vector<std::unique_ptr<NamespaceWebDevice>> m_servers;
    std::unique_ptr<DevFinder> m_finder;
};

void tst_SearchRegistration::initTestCase()
{
    RURIDURE_REQUIRE(!qEnvironmentVariable("NETNS_DEVICE").isEmpty(), "not run inside tests/peers/netns.sh");
    QVERIFY(m_dir.isValid());
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    UI::SetCurrentSkin(skin);
    VxSetupContainer::instance()->m_pContainer = &m_container;
    VxSetupContainer::instance()->m_pSkinEntry = skin;
    SetDefaultAccount(QStringLiteral("admin"), QStringLiteral("secret"));
    RURIDURE_REQUIRE(startDevices(&error), error);
    m_finder.reset(new DevFinder(nullptr, nullptr));
}

void tst_SearchRegistration::cleanupTestCase()
{
    m_finder.reset();
    m_servers.clear();
}

bool tst_SearchRegistration::startDevices(QString *error)
{
    const QList<Device> devices {
        {"127.0.1.11", "00:11:22:33:44:01", "model=KD-C100\ndevice_name=A\ntotal_ch=1\n",
         QStringLiteral("system/network.php"), nullptr},
        {"127.0.1.12", "00:11:22:33:44:02", "model=KD-N400\ndevice_name=B\nmodel_type=N2\ntotal_ch=40\n",
         QStringLiteral("setup.php"), nullptr},
        {"127.0.1.13", "00:11:22:33:44:03", "model=KD-C200\ndevice_name=C\ntotal_ch=1\n",
         QStringLiteral("system/network.php"), "admin:other\n"},
    };
    QJsonArray answers;
    for (const Device &device : devices) {
        const QByteArray config = device.config + "ipv4=" + device.address
            + "\nmac=" + QByteArray(device.mac).replace(":", "") + "\nhttp_port=8080\n";
        auto server = std::make_unique<NamespaceWebDevice>();
        if (!server->start(m_dir.filePath(QLatin1String(device.address)), QLatin1String(device.address), 8080, config,
                           {device.loginPage}, device.users, error))
            return false;
        m_servers.push_back(std::move(server));
        answers.append(QJsonObject {{QStringLiteral("source"), QLatin1String(device.address)},
                                    {QStringLiteral("mac"), QLatin1String(device.mac)},
                                    {QStringLiteral("address"), QLatin1String(device.address)},
                                    {QStringLiteral("name"), QStringLiteral("dev ") + QLatin1String(device.address)},
                                    {QStringLiteral("model"), QStringLiteral("KD")},
                                    {QStringLiteral("http_port"), QStringLiteral("8080")},
                                    {QStringLiteral("rtsp_port"), QStringLiteral("554")},
                                    {QStringLiteral("firmware"), QStringLiteral("1.0.0")},
                                    {QStringLiteral("send"), QStringLiteral("unicast")}});
    }
    return m_peer.start(answers, m_dir.path(), error);
}

std::unique_ptr<RelayGuard> tst_SearchRegistration::search(QDiscoveryDlg &window, int rows)
{
    window.setDevFinder(m_finder.get());
    auto guard = std::make_unique<RelayGuard>(m_finder.get(), &window);
    m_finder->SetCallback(&guard->relay);
    window.StartIpFilterSearch();
    [&window, rows] { QTRY_COMPARE_WITH_TIMEOUT(window.table()->getRowCount(), rows, 20000); }();
    m_peer.dropOutput();
    return guard;
}

QList<QByteArray> tst_SearchRegistration::datagrams(const QByteArray &code, int count, int ms)
{
    // Discovery requests keep arriving beside the ones looked for.
    QList<QByteArray> found;
    QByteArray message;
    QString source;
    QDeadlineTimer deadline(ms);
    while (found.size() < count && !deadline.hasExpired()
           && m_peer.datagram(&message, &source, int(qMax<qint64>(1, deadline.remainingTime())))) {
        if (message.left(4) == code)
            found << message;
    }
    return found;
}

void tst_SearchRegistration::foundAndRegistered()
{
    auto *window = new QDiscoveryDlg(nullptr, {});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<QDiscoveryDlg> owner(window);
    const auto relay = search(*window);
    QCOMPARE(window->foundLabel()->text(), QStringLiteral("3 items found."));
    QSignalSpy registered(window, &QDiscoveryDlg::signalDeviceRegister);

    // C refuses the default account: the wizard opens for it; a wrong password first.
    QStringList messages;
    whenShown<QAddDeviceDlg>([&messages](QAddDeviceDlg *wizard) {
        wizard->loginIdEdit()->setText(QStringLiteral("admin"));
        wizard->passwordEdit()->setText(QStringLiteral("wrong"));
        wizard->slotClickedMenuButton(2);
        messages << wizard->messageLabel()->text();
        wizard->passwordEdit()->setText(QStringLiteral("other"));
        wizard->slotClickedMenuButton(2);
    });
    window->table()->slotSelectAllCheckBox(true);
    window->RegisterDevice();

    QCOMPARE(messages, QStringList({QStringLiteral("Invalid User ID or Password.")}));
    QCOMPARE(registered.count(), 3);
    QMap<QString, TySpDeviceInfo> byAddress;
    for (const QList<QVariant> &call : qAsConst(registered)) {
        const TySpDeviceInfo device = call.at(0).value<TySpDeviceInfo>();
        QVERIFY(device);
        QCOMPARE(call.at(1).toInt(), 0);
        byAddress.insert(device->GetAddress(), device);
    }
    const TySpDeviceInfo a = byAddress.value(QStringLiteral("127.0.1.11"));
    const TySpDeviceInfo b = byAddress.value(QStringLiteral("127.0.1.12"));
    const TySpDeviceInfo c = byAddress.value(QStringLiteral("127.0.1.13"));
    QVERIFY(a && b && c);
    QCOMPARE(int(a->GetDeviceType()), 2);
    QCOMPARE(a->GetModelType(), QStringLiteral("KaModel3"));
    QCOMPARE(int(b->GetDeviceType()), 4);
    QCOMPARE(b->GetModelType(), QStringLiteral("KdModel"));
    QCOMPARE(b->childDevices.size(), 32);
    QCOMPARE(b->childDevices.first()->GetDeviceName(), QStringLiteral("Cam 01"));
    QCOMPARE(b->childDevices.last()->GetDeviceName(), QStringLiteral("Cam 32"));
    QCOMPARE(c->GetLoginPassword(), QStringLiteral("other"));

    // Every row is registered now, and none can be checked.
    QDeviceListModel *model = window->table()->deviceModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QCOMPARE(model->item(row, 6)->text(), QStringLiteral("Registered"));
        model->updateDevice(row, 0, true);
    }
    QVERIFY(model->selectedRowsToUser(0).isEmpty());
    QCOMPARE(window->registerDeviceList().size(), 3);
}

void tst_SearchRegistration::refusedDevicesAreNotMarkedRegistered()
{
    // The page refuses B (registered straight away) and C (through the wizard): their rows stay
    // unregistered and may be chosen again; A's is marked.
    auto *window = new QDiscoveryDlg(nullptr, {});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<QDiscoveryDlg> owner(window);
    RefusingHost host({QStringLiteral("127.0.1.12"), QStringLiteral("127.0.1.13")});
    window->setParentDlg(&host);
    const auto relay = search(*window);
    QSignalSpy registered(window, &QDiscoveryDlg::signalDeviceRegister);
    whenShown<QAddDeviceDlg>([](QAddDeviceDlg *wizard) {
        wizard->loginIdEdit()->setText(QStringLiteral("admin"));
        wizard->passwordEdit()->setText(QStringLiteral("other"));
        wizard->slotClickedMenuButton(2);
    });
    window->table()->slotSelectAllCheckBox(true);
    window->RegisterDevice();
    QCOMPARE(registered.count(), 3);

    QDeviceListModel *model = window->table()->deviceModel();
    QMap<QString, QString> marks;
    for (int row = 0; row < model->rowCount(); ++row)
        marks.insert(model->item(row, 4)->text(), model->item(row, 6)->text());
    QCOMPARE(marks.value(QStringLiteral("00:11:22:33:44:01")), QStringLiteral("Registered"));
    QVERIFY(marks.value(QStringLiteral("00:11:22:33:44:02")) != QLatin1String("Registered"));
    QVERIFY(marks.value(QStringLiteral("00:11:22:33:44:03")) != QLatin1String("Registered"));
    QCOMPARE(window->registerDeviceList(), QStringList {QStringLiteral("00:11:22:33:44:01")});
}

void tst_SearchRegistration::assignIpCountsUpInTableOrder()
{
    std::unique_ptr<QDiscoveryDlg> window(new QDiscoveryDlg(nullptr, {}));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const auto relay = search(*window);
    window->table()->sortByColumn(3, Qt::AscendingOrder);
    window->table()->slotSelectAllCheckBox(true);
    whenShown<QAssignIpDlg>([](QAssignIpDlg *dialog) {
        dialog->ipEdit()->setText(QStringLiteral("127.0.1.50"));
        dialog->subnetEdit()->setText(QStringLiteral("255.255.255.0"));
        dialog->gatewayEdit()->setText(QStringLiteral("127.0.1.1"));
        dialog->slotOk();
    });
    window->AssignIpDevice();
    const QList<QByteArray> requests = datagrams(QByteArray::fromHex("ec030000"), 3, 15000);
    QCOMPARE(requests.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QByteArray address = "127.0.1.5" + QByteArray::number(i);
        QCOMPARE(requests.at(i).mid(368, address.size() + 1), address + '\0');
        const QByteArray mac = "00:11:22:33:44:0" + QByteArray::number(i + 1);
        QCOMPARE(requests.at(i).mid(132, mac.size()), mac);
        QCOMPARE(requests.at(i).mid(676, 14), QByteArray("255.255.255.0\0", 14));
        QCOMPARE(requests.at(i).mid(708, 10), QByteArray("127.0.1.1\0", 10));
    }
}

void tst_SearchRegistration::assignIpRefusesAddressesPast255()
{
    std::unique_ptr<QDiscoveryDlg> window(new QDiscoveryDlg(nullptr, {}));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const auto relay = search(*window);
    window->table()->slotSelectAllCheckBox(true);
    whenShown<QAssignIpDlg>([](QAssignIpDlg *dialog) {
        dialog->ipEdit()->setText(QStringLiteral("127.0.1.254"));
        dialog->gatewayEdit()->setText(QStringLiteral("127.0.1.1"));
        dialog->slotOk();
    });
    bool told = false;
    whenShown<QColorMessageBox>([&told](QColorMessageBox *box) {
        told = true;
        box->close();
    });
    window->AssignIpDevice();
    QVERIFY(told);
    QVERIFY(datagrams(QByteArray::fromHex("ec030000"), 1, 1500).isEmpty());
}

void tst_SearchRegistration::restartReachesEveryDevice()
{
    std::unique_ptr<QDiscoveryDlg> window(new QDiscoveryDlg(nullptr, {}));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const auto relay = search(*window);
    window->table()->slotSelectAllCheckBox(true);
    window->slotPopupMenu(12);
    QCOMPARE(datagrams(QByteArray::fromHex("ee030000"), 3, 15000).size(), 3);
}

// Last: it adds a device to the responder. Its IPv4 address has no server; only its
// zero-configuration address (A's server) answers.
void tst_SearchRegistration::zeroConfOnlyDeviceKeepsThatAddress()
{
    m_peer.command(QStringLiteral(
        R"(ADD {"source": "127.0.1.11", "mac": "00:11:22:33:44:09", "address": "127.0.1.99", "zeroconf": "127.0.1.11",)"
        R"( "name": "Z", "model": "KD", "http_port": "8080", "send": "unicast"})"));
    std::unique_ptr<QDiscoveryDlg> window(new QDiscoveryDlg(nullptr, {}));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const auto relay = search(*window, 4);
    QDeviceListModel *model = window->table()->deviceModel();
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r, 4)->text() == QLatin1String("00:11:22:33:44:09"))
            row = r;
    QVERIFY(row >= 0);
    QCOMPARE(model->item(row, 3)->text(), QStringLiteral("127.0.1.99 , 127.0.1.11"));
    model->updateDevice(row, 0, true);
    QSignalSpy registered(window.get(), &QDiscoveryDlg::signalDeviceRegister);
    window->RegisterDevice();
    QCOMPARE(registered.count(), 1);
    const TySpDeviceInfo device = registered.at(0).at(0).value<TySpDeviceInfo>();
    QCOMPARE(device->GetAddress(), QStringLiteral("127.0.1.11"));
    QCOMPARE(device->GetZeroConfAddress(), QStringLiteral("127.0.1.11"));
}

QTEST_MAIN(tst_SearchRegistration)
#include "tst_searchregistration.moc"
