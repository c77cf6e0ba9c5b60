// The apply of a Setup copy's user groups, users and event policies to the live hub and its
// database: two hubs over one temporary home (the live one and the copy the Setup window works
// on), the database checked with the sqlite3 client.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "MainFrame/MainPanel.h"
#include "Policy/EventPolicyStruct.h"
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "devfinder/DevFinder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Runs the sqlite3 client as a process of its own, so it sees what has been committed to the
// database file and not what a hub merely holds in memory. A client that can't start or prints
// nothing gives an empty string, and its error output is not read.
QString Sql(const QString &db, const QString &query)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db, query});
    sqlite.waitForFinished(30000);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// SHA-256 over the whole file, so a change of one byte anywhere shows. A file that can't be opened
// gives an empty array.
QByteArray Hash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Takes the hub as an argument because the live hub and the copy hold devices of the same names.
// The first match wins, so the device names in this test have to stay unique. Without a match the
// result is null, and the tests use it without asking.
TySpDeviceInfo Named(QGlobalConfig *config, const QString &name)
{
    for (const TySpDeviceInfo &device : config->GetAllDevice(true)) {
        if (device && device->GetDeviceName() == name)
            return device;
    }
    return {};
}

TySpUserGroupInfo GroupNamed(QGlobalConfig *config, const QString &name)
{
    for (const TySpUserGroupInfo &group : config->GetAllUserGroup(true)) {
        if (group && group->user_group_name == name)
            return group;
    }
    return {};
}

// Matches the id and not user_name: the user added later is found as "cat", not as "Cat".
TySpUserInfo UserNamed(QGlobalConfig *config, const QString &id)
{
    for (const TySpUserInfo &user : config->GetAllUser(true)) {
        if (user && user->id == id)
            return user;
    }
    return {};
}

// Decimal text, the form in which the device columns of the database are compared below.
QString Index(const TySpDeviceInfo &device)
{
    return QString::number(device->GetDeviceIndex());
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around each test. The live hub and its database are set up once and carry over from test to
// test, while the copy is made anew each time. A test added after the last one therefore starts
// from the groups, users and policies that one left behind.
class TestSetupApply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void equalCopyWritesNothing();
    void usersGroupsAndPoliciesReachTheDatabase();

private:
    // Usable only once initTestCase() has filled m_dataDir.
    QString database() const { return m_dataDir + QStringLiteral("/configDatabase.db3"); }

    // Declared before m_copy, so it is destroyed after it: the directory is removed only when the
    // copy is gone.
    QTemporaryDir m_home;
    QString m_dataDir;
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // The process-wide instance, not owned here; only the copy is owned by this class.
    QGlobalConfig *m_live = nullptr;
    std::unique_ptr<QGlobalConfig> m_copy;
    QString m_error;
};

void TestSetupApply::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Has to come before the hub is created and initialised: on Linux, AppDataLocation lies under
    // XDG_DATA_HOME. Without it the test would work on the data directory of whoever runs it.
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

    for (const char *name : {"A", "B", "C"}) {
        TySpDeviceInfo camera(new DEVICE_INFO);
        camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        camera->SetDeviceName(QString::fromLatin1(name));
        camera->SetAddress(QStringLiteral("127.0.0.1"));
        camera->SetHTTPPort(9);
        QVERIFY(m_live->CreateDevice(camera, true, false));
    }
    // The recorder is created before its channels because they name their parent by its device
    // index, which is read from this record in the loop below.
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    recorder->SetDeviceName(QStringLiteral("Rec"));
    recorder->SetAddress(QStringLiteral("127.0.0.2"));
    recorder->SetDeviceMaxChannel(2);
    QVERIFY(m_live->CreateDevice(recorder, true, false));
    QList<TySpDeviceInfo> channels;
    for (int i = 0; i < 2; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        // Names count from 1 and channels from 0: "ch1" is channel 0 and "ch2" is channel 1.
        channel->SetDeviceName(QStringLiteral("ch%1").arg(i + 1));
        channel->SetParentDeviceIndex(recorder->GetDeviceIndex());
        channel->SetDeviceChannel(i);
        channels << channel;
    }
    QVERIFY(m_live->CreateDevice(channels, true, true));

    const TySpDeviceInfo a = Named(m_live, QStringLiteral("A"));
    const TySpDeviceInfo b = Named(m_live, QStringLiteral("B"));
    const TySpDeviceInfo c = Named(m_live, QStringLiteral("C"));
    for (const char *name : {"Day", "Night"}) {
        TySpUserGroupInfo group(new tagUserGroupStruct);
        group->user_group_name = QString::fromLatin1(name);
        // The allowed devices are filled in twice, as index text and as a map by guid. Later the
        // copy's groups are edited through device_map alone, and the database is still expected to
        // show the new allow_device text.
        group->allow_device = QGlobalConfig::DeviceListToString({a, b, c}, false);
        for (const TySpDeviceInfo &device : {a, b, c})
            group->device_map.insert(device->GetGuid(), device);
        QVERIFY(m_live->CreateUserGroup(group, true));
    }
    for (const char *id : {"ann", "bob"}) {
        TySpUserInfo user(new _PX_USER_INFO);
        user->id = QString::fromLatin1(id);
        user->user_name = user->id;
        user->password = QStringLiteral("pw-%1").arg(user->id);
        // Both users start in Day, so that deleting Day later has one user who is moved out first
        // and one who is deleted.
        user->user_group_index = GroupNamed(m_live, QStringLiteral("Day"))->user_group_index;
        QVERIFY(m_live->CreateUser(user, true));
    }
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = eEventInType(1);
    policy->eventout_type = eEventOutType(2);
    policy->eventin_devices = {channels.at(0)};
    policy->eventout_devices = {a};
    policy->eventin_device_list = QGlobalConfig::DeviceListToString(policy->eventin_devices, true);
    policy->eventout_device_list = QGlobalConfig::DeviceListToString(policy->eventout_devices, true);
    QVERIFY(m_live->CreateEventPolicy(policy, true));
}

void TestSetupApply::cleanupTestCase()
{
    // Lets go of the static finder while the application object still exists; a static would
    // otherwise last until after main() has returned.
    DevFindersingleton<DevFinder>::m_single.clear();
}

// Builds the copy from the same home directory as the live hub, so it starts equal to what the
// database holds. A copy from an earlier call is destroyed here, and pointers to it go stale.
void TestSetupApply::init()
{
    m_copy.reset(new QGlobalConfig);
    m_copy->Set_LoginUser(m_live->Get_LoginUser(), false);
    m_copy->SetSkinLibrary(m_skin);
    QVERIFY(m_copy->init());
}

void TestSetupApply::cleanup()
{
    m_copy.reset();
}

void TestSetupApply::equalCopyWritesNothing()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    // The device steps have their own checks; the three steps here write nothing for an equal copy.
    panel.ReloadDeviceConfigData(m_copy.get());
    panel.ReloadDeviceGroupConfigData(m_copy.get());
    // Taken after the device steps, so that anything they write doesn't count. The hash also
    // catches a rewrite of unchanged values: with a rollback journal, SQLite raises a change
    // counter in the file header on each commit that writes.
    const QByteArray before = Hash(database());
    QCOMPARE(panel.ReloadUserGroupConfigData(m_copy.get()), QStringList());
    QCOMPARE(panel.ReloadUserConfigData(m_copy.get()), QStringList());
    QCOMPARE(panel.ReloadEventPolicyConfigData(m_copy.get()), QStringList());
    QCOMPARE(Hash(database()), before);
}

// All edits are made on the copy, a single ReloadConfigData() applies them, and the outcome is
// then read both from the database and from the live hub.
void TestSetupApply::usersGroupsAndPoliciesReachTheDatabase()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QGlobalConfig *copy = m_copy.get();
    const QString db = database();

    // B goes: the groups that allowed it keep the other two, in index order.
    TySpDeviceInfo b = Named(copy, QStringLiteral("B"));
    // The local pointer keeps the record alive after the deletion, so its guid can still be used
    // to take B out of the two maps.
    QVERIFY(copy->DeleteDevice(b, false));
    const TySpUserGroupInfo day = GroupNamed(copy, QStringLiteral("Day"));
    const TySpUserGroupInfo night = GroupNamed(copy, QStringLiteral("Night"));
    day->device_map.remove(b->GetGuid());
    night->device_map.remove(b->GetGuid());
    night->user_group_name = QStringLiteral("Late");
    // bob moves to Late, and Day goes: bob stays, in Late.
    const TySpUserInfo bob = UserNamed(copy, QStringLiteral("bob"));
    // bob is moved and ann deleted before Day goes, so Day has no users left when it is deleted.
    // Both the guid and the index of his group are changed, to keep the two in step.
    bob->group_guid = night->guid;
    bob->user_group_index = night->user_group_index;
    const TySpUserInfo ann = UserNamed(copy, QStringLiteral("ann"));
    QVERIFY(copy->DeleteUser(ann->guid, false));
    QVERIFY(copy->DeleteUserGroup(day->guid, false));
    // A new group under Late with a new user in it.
    TySpUserGroupInfo crew(new tagUserGroupStruct);
    crew->user_group_name = QStringLiteral("Crew");
    // The parent is named by guid only. The database stores the parent's index instead, which the
    // check on Crew's row compares with Late's.
    crew->parent_guid = night->guid;
    const TySpDeviceInfo c = Named(copy, QStringLiteral("C"));
    crew->device_map.insert(c->GetGuid(), c);
    QVERIFY(copy->CreateUserGroup(crew, false));
    TySpUserInfo cat(new _PX_USER_INFO);
    cat->id = QStringLiteral("cat");
    cat->user_name = QStringLiteral("Cat");
    cat->password = QStringLiteral("pw-cat");
    // Only the guid ties cat to Crew; user_group_index is not set here, yet the row in tbl_users
    // has to end up with Crew's index.
    cat->group_guid = crew->guid;
    QVERIFY(copy->CreateUser(cat, false));
    // The policy now starts from the second channel; a new one on the recorder's first channel.
    const TySpDeviceInfo ch2 = Named(copy, QStringLiteral("ch2"));
    const TySpDeviceInfo ch1 = Named(copy, QStringLiteral("ch1"));
    // With exactly one policy, first() is surely the one made in initTestCase().
    QCOMPARE(copy->GetAllEventPolicy(true).size(), 1);
    const TySpEventPolicy policy = copy->GetAllEventPolicy(true).first();
    // Only the device list changes; the text in eventin_device_list is left alone. The database
    // must nevertheless show ch2's index, so the text has to follow the list. The new policy below
    // sets no text at all.
    policy->eventin_devices = {ch2};
    TySpEventPolicy fresh(new tagEventPolicyStruct);
    fresh->eventin_type = eEventInType(3);
    fresh->eventout_type = eEventOutType(4);
    fresh->eventin_devices = {ch1};
    fresh->eventout_devices = {c};
    QVERIFY(copy->CreateEventPolicy(fresh, false));

    // The list is empty although groups, users, policies and a device have changed, so it is no
    // record of the changes made.
    QCOMPARE(panel.ReloadConfigData(copy), QStringList());

    // The expected indexes are taken from the live hub's records, looked up after the apply, and
    // not from the copy's.
    const TySpDeviceInfo liveA = Named(m_live, QStringLiteral("A"));
    const TySpDeviceInfo liveC = Named(m_live, QStringLiteral("C"));
    const TySpDeviceInfo liveCh1 = Named(m_live, QStringLiteral("ch1"));
    const TySpDeviceInfo liveCh2 = Named(m_live, QStringLiteral("ch2"));
    // The inner SELECT fixes the order before the names are joined. Administrator is not created
    // by this test; Late is the renamed Night, and Day must be missing.
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT group_concat(user_group_name) FROM (SELECT user_group_name FROM "
                                "tbl_user_groups ORDER BY user_group_index);")),
             QStringLiteral("Administrator,Late,Crew"));
    // If A had index 2 and C index 4, the column would have to read "2,4", without spaces and
    // without B.
    QCOMPARE(Sql(db, QStringLiteral("SELECT allow_device FROM tbl_user_groups WHERE user_group_name='Late';")),
             Index(liveA) + QLatin1Char(',') + Index(liveC));
    const QString late = Sql(db,
                             QStringLiteral("SELECT user_group_index FROM tbl_user_groups WHERE "
                                            "user_group_name='Late';"));
    const QString crewIndex = Sql(db,
                                  QStringLiteral("SELECT user_group_index FROM tbl_user_groups WHERE "
                                                 "user_group_name='Crew';"));
    // Joins two columns so that one comparison covers both: parent index 3 and device index 4
    // would give "3:4".
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT parent_user_group_index || ':' || allow_device FROM tbl_user_groups "
                                "WHERE user_group_name='Crew';")),
             late + QLatin1Char(':') + Index(liveC));
    // count(*) prints "0" when ann is gone, whereas a plain SELECT would print nothing and look
    // the same as a failed client call.
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_users WHERE id='ann';")), QStringLiteral("0"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT user_group_index FROM tbl_users WHERE id='bob';")), late);
    QCOMPARE(Sql(db, QStringLiteral("SELECT user_group_index FROM tbl_users WHERE id='cat';")), crewIndex);
    QCOMPARE(UserNamed(m_live, QStringLiteral("cat"))->group_guid, GroupNamed(m_live, QStringLiteral("Crew"))->guid);
    QCOMPARE(UserNamed(m_live, QStringLiteral("bob"))->group_guid, GroupNamed(m_live, QStringLiteral("Late"))->guid);
    // New records reach the live hub as records of their own, apart from the copy's.
    QVERIFY(UserNamed(m_live, QStringLiteral("cat")) != cat);
    QVERIFY(GroupNamed(m_live, QStringLiteral("Crew")) != crew);

    // Channel cameras keep their own indexes in a policy.
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT group_concat(eventin_type || ':' || eventin_device_list || ':' || "
                                "eventout_device_list, ' ') FROM (SELECT * FROM tbl_eventpolicy ORDER BY "
                                "event_policy_index);")),
             QStringLiteral("1:%1:%2 3:%3:%4").arg(Index(liveCh2), Index(liveA), Index(liveCh1), Index(liveC)));
    QCOMPARE(m_live->GetAllEventPolicy(true).size(), 2);
    // SQLite answers with the single word ok when it finds no damage.
    QCOMPARE(Sql(db, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));

    // A second copy of the result is equal: nothing more is written.
    init();
    // The init() call has destroyed the hub that the local pointer copy refers to, so from here on
    // only m_copy.get() may be used.
    panel.ReloadDeviceConfigData(m_copy.get());
    panel.ReloadDeviceGroupConfigData(m_copy.get());
    const QByteArray before = Hash(db);
    QCOMPARE(panel.ReloadUserGroupConfigData(m_copy.get()), QStringList());
    QCOMPARE(panel.ReloadUserConfigData(m_copy.get()), QStringList());
    QCOMPARE(panel.ReloadEventPolicyConfigData(m_copy.get()), QStringList());
    QCOMPARE(Hash(db), before);
}

// The class is defined in this source file, so the moc output has to be included below it for the
// test to link.
QTEST_MAIN(TestSetupApply)
#include "tst_setupapply.moc"
