// The Setup window's Save and close over the real window, the main panel and the live hub (one
// temporary home, the database checked with the sqlite3 client, the process's session registry
// joined): an apply that the event loop comes back into, a Save that leaves untouched devices and
// their sessions alone, devices and groups that reach the database and the live tree whole, a user
// modified in the window that added him, a refused user change taken back so that the rest is saved.
#include "Basis/Common/CertificatePins.h"
#include "BoxAnswerer.h"
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "DialogDriver.h"
#include "MainFrame/MainPanel.h"
#include "Policy/EventPolicyStruct.h"
#include "Policy/UserInfo.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "SessionRegistry.h"
#include "Setup/BackupWidgetDlg.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/SetupDlg.h"
#include "Setup/SetupTab.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/AddUserDlgs.h"
#include "UserEditor/UserNameDlgs.h"
#include "UserEditor/UserRegisterDlg.h"
#include "UserEditor/UserTblView.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/TextColorButton.h"
#include "Widgets/WaitGuards.h"
#include "devfinder/DevFinder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <optional>

namespace {

QString Sql(const QString &db, const QString &query)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db, query});
    sqlite.waitForFinished(30000);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

TySpDeviceInfo Camera(const QString &name, const QString &address)
{
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetDeviceName(name);
    camera->SetAddress(address);
    camera->SetHTTPPort(9);
    return camera;
}

TySpDeviceInfo ByName(QGlobalConfig *config, const QString &name)
{
    for (const TySpDeviceInfo &device : config->GetAllDevice(true)) {
        if (device && device->GetDeviceName() == name)
            return device;
    }
    return {};
}

TySpDeviceGroupInfo GroupNamed(QGlobalConfig *config, const QString &name)
{
    for (const TySpDeviceGroupInfo &group : config->GetAllDeviceGroup(true)) {
        if (group && group->strName == name)
            return group;
    }
    return {};
}

// A recorder as a registration stores it: its catalogue ids on it and on each of its channels.
TySpDeviceInfo Recorder(PX_DEVICE_TYPE kind, PX_DEVICE_TYPE channelKind, int model, int protocol, const QString &name,
                        const QString &address, const QStringList &channels)
{
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(kind);
    recorder->SetDeviceName(name);
    recorder->SetAddress(address);
    recorder->SetHTTPPort(9);
    recorder->SetDeviceMaxChannel(unsigned(channels.size()));
    recorder->SetManagerID(IXDIManager::kNoSession);
    for (int i = 0; i < channels.size(); ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(channelKind);
        channel->SetDeviceName(channels.at(i));
        channel->SetDeviceChannel(i);
        recorder->childDevices << channel;
    }
    for (const TySpDeviceInfo &record : QList<TySpDeviceInfo> {recorder} + recorder->childDevices) {
        record->SetXDIModelID(model);
        record->SetXDIProtocolID(protocol);
        record->SetManufactureID(1);
        record->SetEnableEvent(true);
    }
    return recorder;
}

// Every column of every device row, row by row.
QString DeviceRows(const QString &db)
{
    return Sql(db, QStringLiteral("SELECT * FROM tbl_devices ORDER BY device_index;"));
}

QDialog *MakeWindow(QWidget *parent, VxContainer *container, QGlobalConfig *copy)
{
    return VxSetupDlg::createNew(parent, Qt::WindowFlags(), container, copy);
}

// The sessions of the registry as objects: a Save that opens or closes none leaves the same list.
QVector<CXDIManage *> Sessions()
{
    QVector<CXDIManage *> sessions;
    for (const QSharedPointer<CXDIManage> &session : GetXDIManager()->GetAllManage())
        sessions << session.data();
    return sessions;
}

} // namespace

class TestSetupSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void closeAndSaveAgainDuringTheApply();
    void closeInAWaitUnderTheWindowsBoxWaitsForIt();
    void closeUnderAWaitWaitsForIt_data();
    void closeUnderAWaitWaitsForIt();
    void saveWithoutDeviceChangeKeepsEverySession();
    void policyAndUserSaveLeaveEveryDeviceRow();
    void changedRecorderKeepsItsCatalogueIds_data();
    void changedRecorderKeepsItsCatalogueIds();
    void sslAndHttpCamerasBothStored();
    void failedSaveStaysPending();
    void deletedAndMovedGroupsRelinked();
    void exportHoldsWhatWasSaved();
    void exportNamedWithoutItsSuffixAsksBeforeReplacing();
    void refusedLoginIdLeavesTheLiveUser();
    void failedApplyLeavesEverythingAsItWas();
    void closeStoresAFailedSave();
    void addedUserIsModifiedInTheSameWindow();
    void refusedUserChangeIsTakenBackAndTheRestSaved_data();
    void refusedUserChangeIsTakenBackAndTheRestSaved();
    void saveRefusedForTheRunningApplyTakesNothingBack();
    void refusedChainTakesBackOnlyTheOwnRefusal();

private:
    VxSetupDlg *openSetup(REZEZIVED2::MainPanel &panel);
    // A user of the administrators' group, stored, whom the users page shows.
    TySpUserInfo storedUser(const QString &id);
    QString database() const { return m_dataDir + QStringLiteral("/configDatabase.db3"); }

    QTemporaryDir m_home;
    QString m_dataDir;
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    QGlobalConfig *m_live = nullptr;
    QString m_error;
};

void TestSetupSave::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    // The export's file dialog opens in the documents folder: one in the temporary home.
    const QString docs = m_home.filePath(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(docs) && QDir().mkpath(m_home.filePath(QStringLiteral("config"))));
    QFile dirs(m_home.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write(QByteArray("XDG_DOCUMENTS_DIR=\"") + docs.toLocal8Bit() + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), docs);
    m_skin = loadSkin(0, &m_error);
    QVERIFY2(m_skin, qPrintable(m_error));
    m_container.m_pSkinEntry = m_skin;
    m_live = QGlobalConfig::GetInstance();
    m_live->SetSkinLibrary(m_skin);
    QVERIFY(m_live->init());
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    JoinSessionRegistry(m_live);
    m_dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QFile::exists(database()));
    REZEZIVED2::MainPanel::SetSetupWindowFactory(&MakeWindow);
    for (const char *name : {"Alpha", "Bravo", "Charlie"}) {
        TySpDeviceInfo camera = Camera(QString::fromLatin1(name), QStringLiteral("127.0.0.1"));
        camera->SetManagerID(IXDIManager::kNoSession);
        QVERIFY(m_live->CreateDevice(camera, true, true));
    }
}

void TestSetupSave::cleanupTestCase()
{
    LeaveSessionRegistry(m_live);
    DevFindersingleton<DevFinder>::m_single.clear();
}

void TestSetupSave::cleanup()
{
    // A test that failed with a box open leaves none for the next.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        modal->close();
        QCoreApplication::processEvents();
    }
}

VxSetupDlg *TestSetupSave::openSetup(REZEZIVED2::MainPanel &panel)
{
    panel.slotSetupDlg();
    return qobject_cast<VxSetupDlg *>(panel.setupWindow());
}

TySpUserInfo TestSetupSave::storedUser(const QString &id)
{
    TySpUserGroupInfo administrators;
    for (const TySpUserGroupInfo &group : m_live->GetAllUserGroup(true))
        administrators = group->user_group_name == QUserRegisterDlg::kAdministratorGroupName ? group : administrators;
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = id;
    user->user_name = id;
    user->password = QStringLiteral("pw-") + id;
    user->user_group_index = administrators ? administrators->user_group_index : 0;
    return administrators && m_live->CreateUser(user, true) ? user : TySpUserInfo();
}

namespace {

// The page's row of the stored user with the unique key `key` (the copy's GUIDs are its own).
QModelIndex RowOfUser(QUserTblView *table, const QString &key)
{
    for (int i = 0; i < table->model()->rowCount(); ++i) {
        const QModelIndex index = table->model()->index(i, 0);
        const TySpUserInfo shown = table->getSelectUserInfo(index);
        if (shown && shown->unique_key == key)
            return index;
    }
    return QModelIndex();
}

// The login ID the page shows for the stored user with the unique key `key`.
QString ShownId(QUserTblView *table, const QString &key)
{
    const QModelIndex row = RowOfUser(table, key);
    return row.isValid() ? table->getSelectUserInfo(row)->id : QString();
}

// Gives the stored user with the unique key `key` the login ID `id` through the page's User Modify
// dialog.
bool RenameOnPage(QUserRegisterDlg *page, const QString &key, const QString &id)
{
    const QModelIndex row = RowOfUser(page->userTable(), key);
    if (!row.isValid())
        return false;
    page->userTable()->setCurrentIndex(row);
    DialogDriver<QAddUserDlg> driver([id](QAddUserDlg *dialog) {
        qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0))->loginField()->setText(id);
        dialog->okButton()->click();
        if (dialog->isVisible())
            dialog->cancelButton()->click();
    });
    qobject_cast<QOrviaButton *>(page->button(QUserRegisterDlg::ModifyUser))->click();
    return driver.ran && ShownId(page->userTable(), key) == id;
}

} // namespace

// Save applies while the event loop runs; a second Save and Close come in through it. The second
// Save is refused, the close waits for the apply and takes the window only once its code has
// returned: no hang, nothing used after it was freed, the change stored once.
void TestSetupSave::closeAndSaveAgainDuringTheApply()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(panel.setupConfig(), QStringLiteral("Charlie")));
    BoxAnswerer answer(true);
    bool fired = false;
    QTimer::singleShot(0, window, [&] {
        fired = true;
        window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
            ByName(panel.setupConfig(), QStringLiteral("Bravo")));
        window->GetSaveButton()->click();
        window->GetCloseButton()->click();
    });
    window->GetSaveButton()->click();
    QVERIFY(fired);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.setupConfig(), 20000);
    QVERIFY2(answer.texts.contains(QStringLiteral("The changes are still being applied.")),
             qPrintable(answer.texts.join(QLatin1Char('|'))));
    QVERIFY(!ByName(m_live, QStringLiteral("Charlie")));
    QCOMPARE(Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='Charlie';")),
             QStringLiteral("0"));
    // Setup opens again afterwards.
    QVERIFY(openSetup(panel));
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());
}

// A close taken inside a wait that runs below the window's own code (a device wait under a box the
// window holds on its stack, as its "Save Complete") leaves the window until that code has returned,
// then takes it: deleted there, the window freed the box on the stack with it.
void TestSetupSave::closeInAWaitUnderTheWindowsBoxWaitsForIt()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    bool keptInTheWait = false;
    bool keptUnderTheBox = false;
    QTimer::singleShot(0, window, [&] {
        QColorMessageBox box(QColorMessageBox::Information, QString(), QStringLiteral("Save Complete"),
                             QColorMessageBox::DoneOnly, window, m_skin, true);
        QTimer::singleShot(0, &box, [&] {
            {
                const UI::CEventWaitGuard waiting;
                window->GetCloseButton()->click();
                // The queued close is delivered inside the wait.
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                keptInTheWait = !gone.isNull();
            }
            box.firstButton()->click();
        });
        box.exec();
        keptUnderTheBox = !gone.isNull();
    });
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 20000);
    QVERIFY(keptInTheWait);
    QVERIFY(keptUnderTheBox);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.setupConfig(), 20000);
    // Setup opens again afterwards.
    QVERIFY(openSetup(panel));
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());
}

namespace {

// Counts the queued calls delivered to an object.
class QueuedCallCounter : public QObject
{
public:
    explicit QueuedCallCounter(QObject *watched) { watched->installEventFilter(this); }
    int calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

// Counts the timer events and queued calls the GUI thread delivers, to any of its objects: a look
// again later is one of them, however it was scheduled (a queued call, a timer of 0 ms or more).
class WakeCounter : public QObject
{
public:
    WakeCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int wakes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall)
            ++wakes;
        return false;
    }
};

} // namespace

void TestSetupSave::closeUnderAWaitWaitsForIt_data()
{
    QTest::addColumn<bool>("pleaseWait");
    // A close that came in through the apply's loop, pending once the apply is over, finds a
    // "Please wait." over the window (work of the window's own, which its owner ends).
    QTest::newRow("pending under a Please wait.") << true;
    // The Close button pressed while a wait below it spins the GUI thread's events by hand.
    QTest::newRow("over a hand-spun wait") << false;
}

// The close leaves the wait, and the window, to their owner and looks again at a pace: at once,
// it would spin the GUI thread for as long as the work ran. The window goes once the wait is over.
void TestSetupSave::closeUnderAWaitWaitsForIt()
{
    QFETCH(bool, pleaseWait);
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    QPointer<QLoaddingDlg> wait;
    const auto closeWait = qScopeGuard([&wait] {
        if (wait)
            wait->slotClickedButton();
    });
    std::optional<UI::CEventWaitGuard> spun;
    if (pleaseWait) {
        panel.setupConfig()->SetChangeConfig(QGlobalConfig::ChangeEventPolicies);
        bool closedDuringTheApply = false;
        QTimer::singleShot(0, &panel, [&] {
            closedDuringTheApply = true;
            panel.slotSetupDlgClose();
        });
        QString error;
        QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
        QVERIFY(closedDuringTheApply);
        QVERIFY(!gone.isNull());
        // The window's work puts up its wait before the pending close comes back.
        wait = new QLoaddingDlg(QStringLiteral("Please wait."), window, m_skin);
        wait->SetHideCloseBtn(true);
        wait->setModal(true);
        wait->show();
    } else {
        spun.emplace();
        window->GetCloseButton()->click();
    }
    QueuedCallCounter counter(&panel);
    // Nothing comes true here to wait for: the close must keep still for a while. Spinning, it was
    // queued again thousands of times in this span, on a loaded machine too, and a look at every
    // turn of the loop wakes the GUI thread as often; at its pace of ten looks a second the close
    // wakes it a few times, beside the few dozen of the windows' own first layouts and the poller.
    WakeCounter wakes;
    QElapsedTimer span;
    span.start();
    while (span.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const int woken = wakes.wakes;
    QVERIFY(!gone.isNull());
    QVERIFY2(counter.calls <= 3, qPrintable(QStringLiteral("queued %1 times").arg(counter.calls)));
    QVERIFY2(woken <= 200, qPrintable(QStringLiteral("the GUI thread woken %1 times in 600 ms").arg(woken)));
    if (pleaseWait) {
        QVERIFY(wait);
        wait->slotClickedButton();
    } else {
        spun.reset();
    }
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.setupConfig(), 20000);
    // Setup opens again afterwards.
    QVERIFY(openSetup(panel));
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());
}

// Devices made in one Setup run (a camera, a recorder and its channels) and a camera whose firmware
// and lens the live record learned from the device: the next Save that only adds a group opens and
// closes no session and rewrites no device.
void TestSetupSave::saveWithoutDeviceChangeKeepsEverySession()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QVERIFY(openSetup(panel));
    QGlobalConfig *copy = panel.setupConfig();
    TySpDeviceInfo echo = Camera(QStringLiteral("Echo"), QStringLiteral("127.0.0.5"));
    QVERIFY(copy->CreateDevice(echo, false, false));
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    recorder->SetDeviceName(QStringLiteral("Rec"));
    recorder->SetAddress(QStringLiteral("127.0.0.6"));
    recorder->SetDeviceMaxChannel(2);
    for (int i = 0; i < 2; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetDeviceName(QStringLiteral("rc%1").arg(i + 1));
        channel->SetDeviceChannel(i);
        recorder->childDevices << channel;
    }
    QVERIFY(copy->CreateDevice(recorder, false, false));
    copy->SetChangeConfig(QGlobalConfig::ChangeDevices);
    QString error;
    QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());
    QVERIFY(ByName(m_live, QStringLiteral("Echo")) && ByName(m_live, QStringLiteral("rc2")));
    // What a connected device tells about itself is not stored.
    const TySpDeviceInfo alpha = ByName(m_live, QStringLiteral("Alpha"));
    alpha->SetFirmwareVersion(QStringLiteral("2.1.7"));
    alpha->SetSupportFishEyeLens(true);
    alpha->SetEnableP2P(true);

    const QVector<CXDIManage *> before = Sessions();
    QCOMPARE(before.size(), 3); // Alpha, Echo, Rec
    QMap<QString, unsigned int> ids;
    for (const TySpDeviceInfo &device : m_live->GetAllDevice(true))
        ids.insert(device->GetGuid(), device->GetManagerID());
    const QString rows = Sql(database(),
                             QStringLiteral("SELECT group_concat(device_index || ':' || unique_key) FROM "
                                            "tbl_devices;"));
    QVERIFY(openSetup(panel));
    copy = panel.setupConfig();
    TySpDeviceGroupInfo lobby(new _DEVICE_GROUP_INFO);
    lobby->strName = QStringLiteral("Lobby");
    lobby->lstDevices = {ByName(copy, QStringLiteral("Echo"))};
    QVERIFY(copy->CreateDeviceGroup(lobby, false));
    copy->SetChangeConfig(QGlobalConfig::ChangeDevices);
    QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());

    QVERIFY(GroupNamed(m_live, QStringLiteral("Lobby")));
    QCOMPARE(Sessions(), before);
    for (const TySpDeviceInfo &device : m_live->GetAllDevice(true))
        QCOMPARE(device->GetManagerID(), ids.value(device->GetGuid()));
    QCOMPARE(Sql(database(),
                 QStringLiteral("SELECT group_concat(device_index || ':' || unique_key) FROM "
                                "tbl_devices;")),
             rows);
    QCOMPARE(alpha->GetFirmwareVersion(), QStringLiteral("2.1.7"));
}

// A recorder of each kind beside the cameras, whose live records learned from the devices what
// no row holds (a recorder registered by hand has no configuration text, so each connection reads
// "/config.txt" and takes its options from it): a Save of a new event policy on a channel, a new
// user and a new user group writes no device row, neither at the Save nor at the close, and opens
// and closes no session. Such a Save once wrote each recorder's row again, without its catalogue
// ids, and no plug-in was found for it at the next start.
void TestSetupSave::policyAndUserSaveLeaveEveryDeviceRow()
{
    TySpDeviceInfo typeB
        = Recorder(PX_DEVICE_VAROD_SDK_NVR, PX_DEVICE_VAROD_SDK_NVR_CAM, 11, 6, QStringLiteral("Type B"),
                   QStringLiteral("127.0.0.21"),
                   {QStringLiteral("Gate"), QStringLiteral("Lobby"), QStringLiteral("Yard"), QStringLiteral("Dock")});
    TySpDeviceInfo rzt = Recorder(PX_DEVICE_NVR, PX_DEVICE_CHILD_CAMERA, 8, 3, QStringLiteral("RZT"),
                                  QStringLiteral("127.0.0.22"), {QStringLiteral("North"), QStringLiteral("South")});
    QVERIFY(m_live->CreateDevice(typeB, true, true));
    QVERIFY(m_live->CreateDevice(rzt, true, true));
    for (const TySpDeviceInfo &recorder : {typeB, rzt}) {
        recorder->SetConfigTxt(
            QStringLiteral("auth_web=1\nauth_api=1\noptions=PTZ\nname=%1\n").arg(recorder->GetDeviceName()));
        recorder->SetOptions(QStringLiteral("PTZ"));
    }
    const QString rows = DeviceRows(database());
    QVERIFY(rows.contains(QStringLiteral("|Type B|")));
    const QVector<CXDIManage *> before = Sessions();
    QMap<QString, unsigned int> ids;
    for (const TySpDeviceInfo &device : m_live->GetAllDevice(true))
        ids.insert(device->GetGuid(), device->GetManagerID());

    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QVERIFY(openSetup(panel));
    QGlobalConfig *copy = panel.setupConfig();
    const TySpDeviceInfo gate = ByName(copy, QStringLiteral("Gate"));
    QVERIFY(gate);
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = EVENTIN_MOTION;
    policy->eventout_type = EVENTOUT_POPUP;
    policy->eventin_devices = {gate};
    policy->eventout_devices = {gate};
    QVERIFY(copy->CreateEventPolicy(policy, false));
    TySpUserInfo dana(new _PX_USER_INFO);
    dana->id = QStringLiteral("dana");
    dana->user_name = QStringLiteral("Dana");
    dana->password = QStringLiteral("pw-dana");
    dana->device_map.insert(gate->GetGuid(), gate);
    QVERIFY(copy->CreateUser(dana, false));
    TySpUserGroupInfo crew(new tagUserGroupStruct);
    crew->user_group_name = QStringLiteral("Gate crew");
    crew->device_map.insert(gate->GetGuid(), gate);
    const TySpDeviceInfo rztCopy = ByName(copy, QStringLiteral("RZT"));
    QVERIFY(rztCopy);
    crew->device_map.insert(rztCopy->GetGuid(), rztCopy);
    QVERIFY(copy->CreateUserGroup(crew, false));
    copy->SetChangeConfig(QGlobalConfig::ChangeUsers | QGlobalConfig::ChangeEventPolicies);
    QString error;
    QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
    QCOMPARE(Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_eventpolicy;")), QStringLiteral("1"));
    QCOMPARE(Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_users WHERE id = 'dana';")), QStringLiteral("1"));
    QCOMPARE(
        Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_user_groups WHERE user_group_name = 'Gate crew';")),
        QStringLiteral("1"));
    QCOMPARE(DeviceRows(database()), rows);
    QCOMPARE(Sessions(), before);
    for (const TySpDeviceInfo &device : m_live->GetAllDevice(true))
        QCOMPARE(device->GetManagerID(), ids.value(device->GetGuid()));
    // What the live records learned is still theirs.
    QVERIFY(typeB->GetConfigTxt().contains(QStringLiteral("name=Type B")));
    // The copy's policy, now the stored row, goes on naming the copy's device for later edits in
    // the same window; the live hub's names the live one.
    QVERIFY(!policy->unique_key.isEmpty());
    QCOMPARE(policy->eventin_devices.value(0), gate);
    QCOMPARE(policy->eventout_devices.value(0), gate);
    const TySpEventPolicy livePolicy = m_live->GetEventPolicyByUniqueKey(policy->unique_key);
    QVERIFY(livePolicy && livePolicy != policy);
    QVERIFY(livePolicy->eventin_devices.value(0) && livePolicy->eventin_devices.value(0) != gate);
    QCOMPARE(livePolicy->eventin_devices.value(0)->GetGuid(), ByName(m_live, QStringLiteral("Gate"))->GetGuid());

    // The close applies the same copy again (and logs the changed users out, which is the login's
    // matter): still no device row written.
    panel.slotSetupDlgClose();
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(!panel.setupConfig());
    QCOMPARE(DeviceRows(database()), rows);
    // The later tests count the users.
    const TySpUserInfo stored = m_live->GetUserByID(QStringLiteral("dana"));
    QVERIFY(stored && m_live->DeleteUser(stored->guid, true));
    for (const TySpUserGroupInfo &group : m_live->GetAllUserGroup(true)) {
        if (group && group->user_group_name == QLatin1String("Gate crew"))
            QVERIFY(m_live->DeleteUserGroup(group->guid, true));
    }
}

// A recorder that Setup does change (renamed) keeps its catalogue ids in its row: they are how
// its plug-in is found, and Setup does not edit them.
void TestSetupSave::changedRecorderKeepsItsCatalogueIds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channelKind");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("protocol");
    QTest::newRow("recorder type B") << int(PX_DEVICE_VAROD_SDK_NVR) << int(PX_DEVICE_VAROD_SDK_NVR_CAM) << 11 << 6;
    QTest::newRow("recorder") << int(PX_DEVICE_NVR) << int(PX_DEVICE_CHILD_CAMERA) << 8 << 3;
}

void TestSetupSave::changedRecorderKeepsItsCatalogueIds()
{
    QFETCH(int, kind);
    QFETCH(int, channelKind);
    QFETCH(int, model);
    QFETCH(int, protocol);
    const QString name = QStringLiteral("Renamed %1").arg(kind);
    TySpDeviceInfo recorder = Recorder(
        PX_DEVICE_TYPE(kind), PX_DEVICE_TYPE(channelKind), model, protocol, QStringLiteral("Before %1").arg(kind),
        QStringLiteral("127.0.0.%1").arg(30 + kind), {QStringLiteral("c1-%1").arg(kind)});
    QVERIFY(m_live->CreateDevice(recorder, true, true));
    const QString index = QString::number(recorder->GetDeviceIndex());
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QVERIFY(openSetup(panel));
    QGlobalConfig *copy = panel.setupConfig();
    const TySpDeviceInfo edited = copy->GetDeviceByUniqueKey(recorder->GetUniqueKey());
    QVERIFY(edited);
    edited->SetDeviceName(name);
    copy->SetChangeConfig(QGlobalConfig::ChangeDevices);
    QString error;
    QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());
    QCOMPARE(Sql(database(),
                 QStringLiteral("SELECT device_name || '|' || xdi_protocol_id || '|' || xdi_model_id || '|' || "
                                "manufacture_id FROM tbl_devices WHERE device_index = %1;")
                     .arg(index)),
             QStringLiteral("%1|%2|%3|1").arg(name).arg(protocol).arg(model));
    QCOMPARE(recorder->GetDeviceName(), name);
    QCOMPARE(int(recorder->GetXDIModelID()), model);
}

// A camera registered over HTTPS has its record keyed before the Save (its certificate pin goes
// under that key); it is stored beside a plain camera, and its pin still finds it.
void TestSetupSave::sslAndHttpCamerasBothStored()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QVERIFY(openSetup(panel));
    QGlobalConfig *copy = panel.setupConfig();
    TySpDeviceInfo secure = Camera(QStringLiteral("Secure"), QStringLiteral("127.0.0.7"));
    secure->SetEnableSSL(true);
    secure->SetHTTPSPort(8443);
    secure->SetUniqueKey(QUuid::createUuid().toString());
    const QByteArray digest(CCertificatePins::kDigestLength, '\x5a');
    QVERIFY(CCertificatePins().Save(secure->GetUniqueKey(), digest));
    QVERIFY(copy->CreateDevice(secure, false, false));
    TySpDeviceInfo plain = Camera(QStringLiteral("Plain"), QStringLiteral("127.0.0.8"));
    QVERIFY(copy->CreateDevice(plain, false, false));
    copy->SetChangeConfig(QGlobalConfig::ChangeDevices);
    QString error;
    QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());

    for (const char *name : {"Secure", "Plain"}) {
        QCOMPARE(
            Sql(database(),
                QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='%1';").arg(QLatin1String(name))),
            QStringLiteral("1"));
    }
    const TySpDeviceInfo live = ByName(m_live, QStringLiteral("Secure"));
    QVERIFY(live);
    QCOMPARE(Sql(database(), QStringLiteral("SELECT unique_key FROM tbl_devices WHERE device_name='Secure';")),
             live->GetUniqueKey());
    QCOMPARE(CCertificatePins().Load(live->GetUniqueKey()), digest);
    QVERIFY(live->GetManagerID() != IXDIManager::kNoSession);
}

// A Save whose apply failed (the database refuses a removal) shows one message and stays a change:
// the next Save applies it again.
void TestSetupSave::failedSaveStaysPending()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(panel.setupConfig(), QStringLiteral("Alpha")));
    const QString db = database();
    // The database refuses the removal: the apply fails.
    Sql(db,
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tbl_devices WHEN old.device_name='Alpha' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts.size(), 1);
        QVERIFY2(answer.texts.first().startsWith(QStringLiteral("These changes could not be stored:")),
                 qPrintable(answer.texts.first()));
    }
    QVERIFY(ByName(m_live, QStringLiteral("Alpha")));
    Sql(db, QStringLiteral("DROP TRIGGER refuse;"));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='Alpha';")),
             QStringLiteral("0"));
    QVERIFY(!ByName(m_live, QStringLiteral("Alpha")));
    panel.slotSetupDlgClose();
    QVERIFY(gone.isNull());
}

// A subgroup deleted in Setup leaves its live parent; one moved under another parent is that
// parent's child in the live tree, found by the parent's GUID.
void TestSetupSave::deletedAndMovedGroupsRelinked()
{
    auto makeGroup = [this](const QString &name, const TySpDeviceGroupInfo &parent) {
        TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
        group->strName = name;
        group->nParentIndex = parent ? parent->nIndex : 0;
        return m_live->CreateDeviceGroup(group, true) ? group : TySpDeviceGroupInfo();
    };
    const TySpDeviceGroupInfo east = makeGroup(QStringLiteral("East"), {});
    const TySpDeviceGroupInfo west = makeGroup(QStringLiteral("West"), {});
    QVERIFY(east && west);
    QVERIFY(makeGroup(QStringLiteral("Dock"), east) && makeGroup(QStringLiteral("Yard"), east));
    QCOMPARE(east->lstChildGroups.size(), 2);

    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QVERIFY(openSetup(panel));
    QGlobalConfig *copy = panel.setupConfig();
    TySpDeviceGroupInfo dock = GroupNamed(copy, QStringLiteral("Dock"));
    const TySpDeviceGroupInfo yard = GroupNamed(copy, QStringLiteral("Yard"));
    const TySpDeviceGroupInfo copyWest = GroupNamed(copy, QStringLiteral("West"));
    QVERIFY(dock && yard && copyWest);
    QVERIFY(copy->DeleteDeviceGroup(dock, false));
    // Yard moves under West, as the group dialog's move leaves it.
    yard->nParentIndex = copyWest->nIndex;
    yard->strParentGuid = copyWest->strGuid;
    copy->SetChangeConfig(QGlobalConfig::ChangeDevices);
    QString error;
    QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
    panel.slotSetupDlgClose();

    QVERIFY(!GroupNamed(m_live, QStringLiteral("Dock")));
    const TySpDeviceGroupInfo liveYard = GroupNamed(m_live, QStringLiteral("Yard"));
    QVERIFY(liveYard);
    QCOMPARE(east->lstChildGroups.size(), 0);
    QCOMPARE(west->lstChildGroups.size(), 1);
    QCOMPARE(west->lstChildGroups.first(), liveYard);
    QCOMPARE(liveYard->strParentGuid, west->strGuid);
    QCOMPARE(liveYard->nParentIndex, west->nIndex);
    QCOMPARE(Sql(database(),
                 QStringLiteral("SELECT parent_device_group_index FROM tbl_device_groups WHERE "
                                "device_group_name='Yard';")),
             QString::number(west->nIndex));
}

// Export after a Save and a later removal not saved: the file holds what the Saves stored, and
// "No" at the close still drops the removal.
void TestSetupSave::exportHoldsWhatWasSaved()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    QSetupDeviceTreeView *tree = window->GetDevicePage()->GetRegisterPage()->deviceTree();
    tree->removeDeviceAllItem(ByName(panel.setupConfig(), QStringLiteral("Plain")));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    tree->removeDeviceAllItem(ByName(panel.setupConfig(), QStringLiteral("Secure")));
    QString target;
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            // The page's own folder in the temporary home.
            target = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/saved.db3");
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(target);
            static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        }
    });
    chooser.start(20);
    window->GetBackupPage()->GetExportPanel()->GetActionButton()->click();
    chooser.stop();
    QVERIFY2(QFile::exists(target), qPrintable(target));
    const QString devices = QStringLiteral("SELECT group_concat(device_name) FROM (SELECT device_name FROM "
                                           "tbl_devices WHERE device_name IN ('Plain','Secure') ORDER BY 1);");
    QCOMPARE(Sql(target, devices), QStringLiteral("Secure"));
    {
        BoxAnswerer answer(false);
        window->GetCloseButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 20000);
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Do you want to save the changed configuration.")});
    }
    QTRY_VERIFY_WITH_TIMEOUT(!panel.setupConfig(), 20000);
    QCOMPARE(Sql(database(), devices), QStringLiteral("Secure"));
    QVERIFY(ByName(m_live, QStringLiteral("Secure")));
    QVERIFY(!ByName(m_live, QStringLiteral("Plain")));
}

// "saved" typed over yesterday's "saved.db3": the dialog looks for "saved", which is not there, and
// the ".db3" the export adds replaced yesterday's backup unasked. The skin's box asks now; No keeps
// it and brings the dialog back.
void TestSetupSave::exportNamedWithoutItsSuffixAsksBeforeReplacing()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    const QString bare = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/saved");
    QVERIFY(QDir().mkpath(QFileInfo(bare).absolutePath()));
    const QByteArray yesterday("yesterday's backup");
    QFile old(bare + QStringLiteral(".db3"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write(yesterday), qint64(yesterday.size()));
    old.close();
    int dialogs = 0;
    QStringList names;
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("named").toBool())
            return;
        dialog->setProperty("named", true);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        names << name->text();
        if (++dialogs > 1) {
            dialog->reject();
            return;
        }
        name->setText(bare);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    chooser.start(20);
    {
        BoxAnswerer no(false);
        window->GetBackupPage()->GetExportPanel()->GetActionButton()->click();
        QCOMPARE(no.texts, QStringList {QStringLiteral("saved.db3 already exists.\nDo you want to replace it?")});
    }
    chooser.stop();
    QCOMPARE(dialogs, 2);
    // Asked again with the name as it was typed.
    QCOMPARE(names.last(), QStringLiteral("saved"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), yesterday);
    old.close();
    QVERIFY(!QFile::exists(bare));
    QFile::remove(old.fileName());
    {
        BoxAnswerer answer(false);
        window->GetCloseButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 20000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!panel.setupConfig(), 20000);
}

// A user given the login ID another user holds: the database refuses it, one message names it, and
// the live hub still holds each ID once.
void TestSetupSave::refusedLoginIdLeavesTheLiveUser()
{
    for (const char *id : {"ann", "bob"}) {
        TySpUserInfo user(new _PX_USER_INFO);
        user->id = QString::fromLatin1(id);
        user->user_name = user->id;
        user->password = QStringLiteral("pw-%1").arg(user->id);
        QVERIFY(m_live->CreateUser(user, true));
    }
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QVERIFY(openSetup(panel));
    QGlobalConfig *copy = panel.setupConfig();
    TySpUserInfo bob;
    for (const TySpUserInfo &user : copy->GetAllUser(true))
        bob = user && user->id == QLatin1String("bob") ? user : bob;
    QVERIFY(bob);
    bob->id = QStringLiteral("ann");
    copy->SetChangeConfig(QGlobalConfig::ChangeUsers);
    QString error;
    QVERIFY(!panel.ApplySetupCopy(&error));
    QVERIFY2(error.contains(QStringLiteral("user ann could not be stored")), qPrintable(error));
    QStringList ids;
    for (const TySpUserInfo &user : m_live->GetAllUser(true))
        ids << user->id;
    ids.sort();
    QCOMPARE(ids, (QStringList {QGlobalConfig::AdministratorLoginId(), QStringLiteral("ann"), QStringLiteral("bob")}));
    QCOMPARE(Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_users WHERE id IN ('ann','bob');")),
             QStringLiteral("2"));
    copy->SetChangeConfig(0);
    panel.slotSetupDlgClose();
    QVERIFY(!panel.setupConfig());
}

// An apply that fails halfway (the database refuses a removal after a camera was added, another
// renamed and a group made): the database and the live hub are as they were, every session is the
// one it was, one message names the refusal. The next Save stores it all, the new camera once.
void TestSetupSave::failedApplyLeavesEverythingAsItWas()
{
    for (const char *name : {"Golf", "Hotel"}) {
        TySpDeviceInfo camera = Camera(QString::fromLatin1(name), QStringLiteral("127.0.0.9"));
        camera->SetManagerID(IXDIManager::kNoSession);
        QVERIFY(m_live->CreateDevice(camera, true, true));
    }
    const QString db = database();
    const QString devicesBefore
        = Sql(db, QStringLiteral("SELECT group_concat(device_index || ':' || device_name) FROM tbl_devices;"));
    const QString groupsBefore = Sql(db, QStringLiteral("SELECT count(*) FROM tbl_device_groups;"));
    const int liveBefore = m_live->GetAllDevice(true).size();
    const int liveGroupsBefore = m_live->GetAllDeviceGroup(true).size();
    const QVector<CXDIManage *> sessionsBefore = Sessions();

    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QVERIFY(openSetup(panel));
    QGlobalConfig *copy = panel.setupConfig();
    TySpDeviceInfo foxtrot = Camera(QStringLiteral("Foxtrot"), QStringLiteral("127.0.0.10"));
    QVERIFY(copy->CreateDevice(foxtrot, false, false));
    const qint64 foxtrotIndex = foxtrot->GetDeviceIndex();
    ByName(copy, QStringLiteral("Hotel"))->SetDeviceName(QStringLiteral("Hotel Two"));
    TySpDeviceGroupInfo gate(new _DEVICE_GROUP_INFO);
    gate->strName = QStringLiteral("Gate");
    gate->lstDevices = {foxtrot};
    QVERIFY(copy->CreateDeviceGroup(gate, false));
    TySpDeviceInfo golf = ByName(copy, QStringLiteral("Golf"));
    QVERIFY(copy->DeleteDevice(golf, false));
    copy->SetChangeConfig(QGlobalConfig::ChangeDevices);
    // The removal comes after the addition, the rename and the group's row.
    Sql(db,
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tbl_devices WHEN old.device_name='Golf' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    QString error;
    QVERIFY(!panel.ApplySetupCopy(&error));
    QVERIFY2(error.startsWith(QStringLiteral("These changes could not be stored:")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Golf could not be removed")), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("Foxtrot")), qPrintable(error));

    QCOMPARE(Sql(db, QStringLiteral("SELECT group_concat(device_index || ':' || device_name) FROM tbl_devices;")),
             devicesBefore);
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_device_groups;")), groupsBefore);
    QCOMPARE(m_live->GetAllDevice(true).size(), liveBefore);
    QCOMPARE(m_live->GetAllDeviceGroup(true).size(), liveGroupsBefore);
    QVERIFY(!ByName(m_live, QStringLiteral("Foxtrot")));
    QVERIFY(ByName(m_live, QStringLiteral("Hotel")));
    QVERIFY(ByName(m_live, QStringLiteral("Golf")));
    QVERIFY(!GroupNamed(m_live, QStringLiteral("Gate")));
    QCOMPARE(Sessions(), sessionsBefore);
    // The copy's new records are new again.
    QCOMPARE(foxtrot->GetDeviceIndex(), foxtrotIndex);
    QVERIFY(foxtrot->GetUniqueKey().isEmpty());
    QVERIFY(gate->strUniqueKey.isEmpty());

    Sql(db, QStringLiteral("DROP TRIGGER refuse;"));
    QVERIFY2(panel.ApplySetupCopy(&error), qPrintable(error));
    panel.slotSetupDlgClose();
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='Foxtrot';")),
             QStringLiteral("1"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name IN ('Golf','Hotel');")),
             QStringLiteral("0"));
    QVERIFY(ByName(m_live, QStringLiteral("Foxtrot")) && ByName(m_live, QStringLiteral("Hotel Two")));
    QVERIFY(!ByName(m_live, QStringLiteral("Golf")));
    const TySpDeviceGroupInfo liveGate = GroupNamed(m_live, QStringLiteral("Gate"));
    QVERIFY(liveGate);
    QCOMPARE(liveGate->lstDevices, QList<TySpDeviceInfo> {ByName(m_live, QStringLiteral("Foxtrot"))});
}

// A Save that failed stored nothing and stays a change: the close applies it again (the operator
// was told at the Save), and this time it is stored.
void TestSetupSave::closeStoresAFailedSave()
{
    TySpDeviceInfo india = Camera(QStringLiteral("India"), QStringLiteral("127.0.0.11"));
    india->SetManagerID(IXDIManager::kNoSession);
    QVERIFY(m_live->CreateDevice(india, true, true));
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(panel.setupConfig(), QStringLiteral("India")));
    const QString db = database();
    Sql(db,
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON tbl_devices WHEN old.device_name='India' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts.size(), 1);
    }
    Sql(db, QStringLiteral("DROP TRIGGER refuse;"));
    QVERIFY(ByName(m_live, QStringLiteral("India")));
    {
        BoxAnswerer answer(true);
        window->GetCloseButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.setupConfig(), 20000);
        QCOMPARE(answer.texts, QStringList());
    }
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='India';")),
             QStringLiteral("0"));
    QVERIFY(!ByName(m_live, QStringLiteral("India")));
}

// Add User, Save, then User Modify on the same user in the same window, through the page's own
// buttons and dialogs: the dialog opens and the change is stored. The apply once gave the page's
// record of the new user the live hub's group, which no group the page shows has, and User Modify
// answered "This user is not included in the user group." until Setup was opened again.
void TestSetupSave::addedUserIsModifiedInTheSameWindow()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    window->GetTabWidget()->setCurrentIndex(1);
    QUserRegisterDlg *page = window->GetUserPage()->GetRegisterPage();
    QVERIFY(page);
    {
        DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) {
            auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
            name->nameField()->setText(QStringLiteral("Night Shift"));
            name->loginField()->setText(QStringLiteral("night"));
            name->passwordField()->setText(QStringLiteral("pw-night"));
            name->confirmField()->setText(QStringLiteral("pw-night"));
            dialog->okButton()->click();
        });
        qobject_cast<QOrviaButton *>(page->button(QUserRegisterDlg::AddUserButton))->click();
        QVERIFY(driver.ran);
    }
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    QVERIFY(m_live->GetUserByID(QStringLiteral("night")));

    QUserTblView *table = page->userTable();
    QModelIndex row;
    for (int i = 0; i < table->model()->rowCount(); ++i) {
        const QModelIndex index = table->model()->index(i, 0);
        const TySpUserInfo shown = table->getSelectUserInfo(index);
        if (shown && shown->id == QLatin1String("night"))
            row = index;
    }
    QVERIFY(row.isValid());
    table->setCurrentIndex(row);
    {
        BoxAnswerer answer(true);
        DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) {
            auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
            name->nameField()->setText(QStringLiteral("Night Watch"));
            dialog->okButton()->click();
            if (dialog->isVisible())
                dialog->cancelButton()->click();
        });
        qobject_cast<QOrviaButton *>(page->button(QUserRegisterDlg::ModifyUser))->click();
        QVERIFY2(driver.ran, qPrintable(answer.texts.join(QLatin1Char('|'))));
        QCOMPARE(answer.texts, QStringList());
    }
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    QCOMPARE(Sql(database(), QStringLiteral("SELECT user_name FROM tbl_users WHERE id = 'night';")),
             QStringLiteral("Night Watch"));
    QCOMPARE(m_live->GetUserByID(QStringLiteral("night"))->user_name, QStringLiteral("Night Watch"));
    // The close logs the changed users out, which is the login's matter.
    panel.slotSetupDlgClose();
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(gone.isNull());
}

void TestSetupSave::refusedUserChangeIsTakenBackAndTheRestSaved_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("renamed"); // empty: the user is deleted
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("rename") << QStringLiteral("kim") << QStringLiteral("kira") << QStringLiteral("Kilo")
                            << QStringLiteral("BEFORE UPDATE ON tbl_users WHEN new.id='kira'")
                            << QStringLiteral("user kira could not be stored");
    // A removal cannot be taken back through the page's own dialogs.
    QTest::newRow("removal") << QStringLiteral("lou") << QString() << QStringLiteral("Lima")
                             << QStringLiteral("BEFORE DELETE ON tbl_users WHEN old.id='lou'")
                             << QStringLiteral("user lou could not be removed");
}

// A user change that the database refuses for good, beside a camera removed in the same window: the
// box names the refused change and offers to take it back; taken back, the page shows the user as
// stored and the next Save stores the removal of the camera, leaving the user as he was. The
// refused change was sent again with every later Save, and nothing of the window could be saved.
void TestSetupSave::refusedUserChangeIsTakenBackAndTheRestSaved()
{
    QFETCH(QString, id);
    QFETCH(QString, renamed);
    QFETCH(QString, camera);
    QFETCH(QString, trigger);
    QFETCH(QString, refusal);
    TySpUserGroupInfo administrators;
    for (const TySpUserGroupInfo &group : m_live->GetAllUserGroup(true))
        administrators = group->user_group_name == QUserRegisterDlg::kAdministratorGroupName ? group : administrators;
    QVERIFY(administrators);
    TySpUserInfo user(new _PX_USER_INFO);
    user->id = id;
    user->user_name = id;
    user->password = QStringLiteral("pw-") + id;
    user->user_group_index = administrators->user_group_index;
    QVERIFY(m_live->CreateUser(user, true));
    TySpDeviceInfo device = Camera(camera, QStringLiteral("127.0.0.12"));
    device->SetManagerID(IXDIManager::kNoSession);
    QVERIFY(m_live->CreateDevice(device, true, true));

    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(ByName(panel.setupConfig(), camera));
    window->GetTabWidget()->setCurrentIndex(1);
    QUserRegisterDlg *page = window->GetUserPage()->GetRegisterPage();
    QVERIFY(page);
    QUserTblView *table = page->userTable();
    const auto rowOf = [table](const QString &wanted) {
        for (int i = 0; i < table->model()->rowCount(); ++i) {
            const QModelIndex index = table->model()->index(i, 0);
            const TySpUserInfo shown = table->getSelectUserInfo(index);
            if (shown && shown->id == wanted)
                return index;
        }
        return QModelIndex();
    };
    QVERIFY(rowOf(id).isValid());
    table->setCurrentIndex(rowOf(id));
    if (renamed.isEmpty()) {
        qobject_cast<QOrviaButton *>(page->button(QUserRegisterDlg::DeleteUser))->click();
    } else {
        DialogDriver<QAddUserDlg> driver([renamed](QAddUserDlg *dialog) {
            qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0))->loginField()->setText(renamed);
            dialog->okButton()->click();
            if (dialog->isVisible())
                dialog->cancelButton()->click();
        });
        qobject_cast<QOrviaButton *>(page->button(QUserRegisterDlg::ModifyUser))->click();
        QVERIFY(driver.ran);
    }
    QVERIFY(!rowOf(id).isValid());

    const QString db = database();
    Sql(db, QStringLiteral("CREATE TRIGGER refuse_%1 %2 BEGIN SELECT RAISE(ABORT, 'refused'); END;").arg(id, trigger));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts.size(), 1);
        QVERIFY2(answer.texts.first().contains(refusal), qPrintable(answer.texts.first()));
        QVERIFY2(answer.texts.first().contains(QStringLiteral("Take back the refused user changes?")),
                 qPrintable(answer.texts.first()));
    }
    QVERIFY(ByName(m_live, camera));
    QVERIFY(rowOf(id).isValid());
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    Sql(db, QStringLiteral("DROP TRIGGER refuse_%1;").arg(id));
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='%1';").arg(camera)),
             QStringLiteral("0"));
    QVERIFY(!ByName(m_live, camera));
    QCOMPARE(Sql(db, QStringLiteral("SELECT unique_key FROM tbl_users WHERE id='%1';").arg(id)), user->unique_key);
    QCOMPARE(m_live->GetUserByID(id), user);
    // The user as taken back is the stored one: he can be modified again in the same window.
    table->setCurrentIndex(rowOf(id));
    {
        BoxAnswerer answer(true);
        DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) {
            qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0))->nameField()->setText(QStringLiteral("Again"));
            dialog->okButton()->click();
            if (dialog->isVisible())
                dialog->cancelButton()->click();
        });
        qobject_cast<QOrviaButton *>(page->button(QUserRegisterDlg::ModifyUser))->click();
        QVERIFY2(driver.ran, qPrintable(answer.texts.join(QLatin1Char('|'))));
    }
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    QCOMPARE(Sql(db, QStringLiteral("SELECT user_name FROM tbl_users WHERE id='%1';").arg(id)),
             QStringLiteral("Again"));
    // The close logs the changed users out, which is the login's matter.
    panel.slotSetupDlgClose();
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(gone.isNull());
}

// A Save refused because the last Save's apply is still running, after an earlier Save whose rename
// the database refused and the operator kept: the refusal is the running apply's alone and offers
// nothing to take back. It offered to take back the earlier refused rename, and a Yes put the user
// back on the page as stored while the running apply stored the rename.
void TestSetupSave::saveRefusedForTheRunningApplyTakesNothingBack()
{
    const TySpUserInfo user = storedUser(QStringLiteral("cy"));
    QVERIFY(user);
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    window->GetTabWidget()->setCurrentIndex(1);
    QUserRegisterDlg *page = window->GetUserPage()->GetRegisterPage();
    QVERIFY(page);
    QVERIFY(RenameOnPage(page, user->unique_key, QStringLiteral("cyd")));
    const QString db = database();
    Sql(db,
        QStringLiteral("CREATE TRIGGER refuse_cy BEFORE UPDATE ON tbl_users WHEN new.id='cyd' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    {
        // The rename is kept, to be saved again.
        BoxAnswerer answer(false);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts.size(), 1);
        QVERIFY2(answer.texts.first().contains(QStringLiteral("Take back the refused user changes?")),
                 qPrintable(answer.texts.first()));
    }
    Sql(db, QStringLiteral("DROP TRIGGER refuse_cy;"));
    QCOMPARE(ShownId(page->userTable(), user->unique_key), QStringLiteral("cyd"));
    {
        BoxAnswerer answer(true);
        bool fired = false;
        QTimer::singleShot(0, window, [&] {
            fired = true;
            window->GetSaveButton()->click();
        });
        window->GetSaveButton()->click();
        QVERIFY(fired);
        QCOMPARE(
            answer.texts,
            (QStringList {QStringLiteral("The changes are still being applied."), QStringLiteral("Save Complete")}));
    }
    QCOMPARE(Sql(db, QStringLiteral("SELECT id FROM tbl_users WHERE unique_key='%1';").arg(user->unique_key)),
             QStringLiteral("cyd"));
    QCOMPARE(ShownId(page->userTable(), user->unique_key), QStringLiteral("cyd"));
    // The close logs the changed users out, which is the login's matter.
    panel.slotSetupDlgClose();
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(gone.isNull());
    QCOMPARE(m_live->GetUserByID(QStringLiteral("cyd")), user);
}

// A chain of renames, dee to "deb" and eve to "dee", whose first the database refuses for a cause of
// its own: the second is refused only because dee still holds her ID. The take-back takes back the
// first alone and keeps the second for the next Save, where dee, as stored, holds the ID it takes and
// it is refused and offered for its own cause. Both were taken back, and the second rename was lost.
void TestSetupSave::refusedChainTakesBackOnlyTheOwnRefusal()
{
    const TySpUserInfo dee = storedUser(QStringLiteral("dee"));
    const TySpUserInfo eve = storedUser(QStringLiteral("eve"));
    QVERIFY(dee && eve);
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    VxSetupDlg *window = openSetup(panel);
    QVERIFY(window);
    QPointer<VxSetupDlg> gone(window);
    window->GetTabWidget()->setCurrentIndex(1);
    QUserRegisterDlg *page = window->GetUserPage()->GetRegisterPage();
    QVERIFY(page);
    QVERIFY(RenameOnPage(page, dee->unique_key, QStringLiteral("deb")));
    QVERIFY(RenameOnPage(page, eve->unique_key, QStringLiteral("dee")));
    const QString db = database();
    Sql(db,
        QStringLiteral("CREATE TRIGGER refuse_deb BEFORE UPDATE ON tbl_users WHEN new.id='deb' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts.size(), 1);
        for (const QString &line :
             {QStringLiteral("user deb could not be stored"), QStringLiteral("user dee could not be stored"),
              QStringLiteral("Take back the refused user changes?")})
            QVERIFY2(answer.texts.first().contains(line), qPrintable(answer.texts.first()));
    }
    Sql(db, QStringLiteral("DROP TRIGGER refuse_deb;"));
    QCOMPARE(ShownId(page->userTable(), dee->unique_key), QStringLiteral("dee"));
    QCOMPARE(ShownId(page->userTable(), eve->unique_key), QStringLiteral("dee"));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts.size(), 1);
        QVERIFY2(answer.texts.first().contains(QStringLiteral("user dee could not be stored")),
                 qPrintable(answer.texts.first()));
        QVERIFY2(answer.texts.first().contains(QStringLiteral("Take back the refused user changes?")),
                 qPrintable(answer.texts.first()));
    }
    QCOMPARE(ShownId(page->userTable(), eve->unique_key), QStringLiteral("eve"));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM tbl_users WHERE id IN "
                                "('dee','eve','deb') ORDER BY id);")),
             QStringLiteral("dee,eve"));
    panel.slotSetupDlgClose();
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    QVERIFY(gone.isNull());
}

QTEST_MAIN(TestSetupSave)
#include "tst_setupsave.moc"
