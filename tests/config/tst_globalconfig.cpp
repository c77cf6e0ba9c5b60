/*
 * Builds hubs on a fresh work folder, changes them through their public calls and checks the
 * result in memory, in the SQLite rows and in a hub opened afterwards. Many tests write with one
 * hub inside a block and read with a second one after it, so what the second knows can only come
 * from the files; Sql() looks at the rows past both. CFixture supplies a linked set of records,
 * init() and cleanup() give each test its own folder, and RunChild() starts this program again.
 * main() serves both roles: with a mode and a folder it prints the contents of one hub, otherwise
 * it runs the tests.
 */
#include "HubTestSupport.h"

#include "Database/ActiveLogDatabase.h"
#include "Database/ConfigDatabase.h"
#include "Device/Catalogue/EntityDeviceModel.h"
#include "Device/Catalogue/EntityProtocol.h"

#include "Basis/Common/CertificatePins.h"
#include "Basis/Common/PasswordVerifier.h"
#include "Basis/Common/StoredPassword.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMetaEnum>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

#include "Basis/Common/CertificatePins.h"
#include <QTest>
#include <QTextStream>

// The hub against real SQLite files. Each test has its own work folder; a hub built in the test
// plays the live hub (several may exist, as the setup window's copy does). The backup restore
// happens only at process start, so its cases run this program again as a child process.

// One edit of a policy, given the policy's two devices.
using Change = void (*)(tagEventPolicyStruct &, const TySpDeviceInfo &, const TySpDeviceInfo &);
// Lets the function pointer travel through a test table column. The edits must be lambdas without
// captures, since others do not convert to a plain function pointer.
Q_DECLARE_METATYPE(Change)

class tst_GlobalConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartCreatesDatabasesAdministratorAndLayouts();
    void secondStartLoadsEveryEntityAndLinksThem();
    void secondProcessSeesWhatTheFirstWrote();
    void devicesAndGroupsAreChangedAndDeletedWithTheirRows();
    void recorderCreatedWithItsChannelsStoresEveryChannel_data();
    void recorderCreatedWithItsChannelsStoresEveryChannel();
    void usersGroupsFavouritesPoliciesLayoutsAndInformations();
    void mapChangesAreAnnouncedAndMovesLeaveTheFormerHolder();
    void mapDeleteCascadesAndAnnouncesDependantsFirst();
    void userSeesWhatItsOwnListAllows();
    void administratorGroupMemberSeesItsDevicesAfterARestart();
    void unknownLoginGetsNoRights();
    void earlierPasswordRowBecomesAVerifierAtLoad();
    void loginAndLogoutDriveSessionsAndServices();
    void changeConfigLogsOutAndAnnounces();
    void policiesStillApplyToADeviceUpdatedThroughTheHub();
    void listFormOfCreateUserIsAllOrNothing();
    void groupAncestorsEndAtAParentCycle();
    void comparisonsSeeEveryStoredField();
    void recorderWithoutCatalogueIdsIsRepairedFromItsChannels_data();
    void recorderWithoutCatalogueIdsIsRepairedFromItsChannels();
    void cameraWithoutCatalogueIdsIsRepairedFromItsFamily_data();
    void cameraWithoutCatalogueIdsIsRepairedFromItsFamily();
    void policyEqualityRule_data();
    void policyEqualityRule();
    void applyingPoliciesToAnEvent_data();
    void applyingPoliciesToAnEvent();
    void indexListCodecs();
    void damagedFavouriteAndPreferencesGiveDefaultsAndKeepTheRow();
    void storedLayoutWhoseXmlDoesNotReadIsSkipped();
    void backupCopyReplacesTheDatabaseAtProcessStart();
    void damagedOrUnknownBackupIsKeptAside_data();
    void damagedOrUnknownBackupIsKeptAside();
    void backupIsNotConsumedAfterProcessStart();
    void refusedDatabaseStopsStartUpAndGetsNothingWritten_data();
    void backupThatCannotMigrateLeavesThePreviousInUse();
    void refusedDatabaseStopsStartUpAndGetsNothingWritten();

private:
    // Empty between tests: init() fills it and cleanup() clears it.
    QScopedPointer<CWorkFolder> m_folder;
    // Handed to the hub class by address once for the whole run, so it has to live as long as the
    // test object. It records the calls in order, and tests empty the list before the step they
    // look at.
    CFakeShellServices m_services;
};

namespace {

// Gives the child's output line by line. A child that does not end within two minutes or ends with
// another code than 0 gives one line starting with "child failed:" and its error output, so the
// caller's comparison fails and shows the cause.
QStringList RunChild(const QString &mode, const QString &root)
{
    QProcess child;
    // Log messages go to the error stream. Kept apart, they cannot mix with the lines that the
    // caller compares.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {mode, root});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return {QStringLiteral("child failed: ") + QString::fromUtf8(child.readAllStandardError())};
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A small configuration: a recorder with two channels, a camera, two groups (one nested), a user
// group and a user, a favourite, a policy, a custom layout, maps and an information.
struct CFixture
{
    // These are the records the hub itself holds, not copies: tests change a field here and then
    // call the hub's update function to have it stored.
    TySpDeviceInfo recorder, channel1, channel2, camera;
    TySpDeviceGroupInfo group, subGroup;
    TySpUserGroupInfo userGroup;
    TySpUserInfo user;
    TySpFavoriteInfo favorite;
    TySpEventPolicy policy;
    QSharedPointer<tagLayoutStruct> layout;

    // Goes from the bottom up, because later records name earlier ones by the row index or key
    // which they got when they were stored. A failed check ends this function only; the calling
    // test goes on, already marked as failed.
    void build(QGlobalConfig &hub)
    {
        recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("recorder"));
        // Set on the recorder alone. After a restart the channels must have it too, which the
        // second-start test checks on channel 2.
        recorder->SetEnableZovero(true);
        recorder->SetZoveroID(QStringLiteral("zid-7"));
        QVERIFY(hub.CreateDevice(recorder, true, false));
        // Needs the recorder's row index, so the recorder must have been stored before this point.
        channel1 = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch1"), recorder->GetDeviceIndex(), 1);
        channel2 = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch2"), recorder->GetDeviceIndex(), 2);
        QVERIFY(hub.CreateDevice(QList<TySpDeviceInfo> {channel1, channel2}, true, true));
        camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("camera"));
        QVERIFY(hub.CreateDevice(camera, true, false));

        group = TySpDeviceGroupInfo(new _DEVICE_GROUP_INFO);
        group->strName = QStringLiteral("yard");
        // Row indices joined by commas are the stored form. The camera comes before channel 1, and
        // the same order is expected of the device list after a restart.
        group->strDeviceList = QStringLiteral("%1,%2").arg(camera->GetDeviceIndex()).arg(channel1->GetDeviceIndex());
        QVERIFY(hub.CreateDeviceGroup(group, true));
        subGroup = TySpDeviceGroupInfo(new _DEVICE_GROUP_INFO);
        subGroup->strName = QStringLiteral("gate");
        // The parent is named by its row index. The hub works out the parent's GUID and the list
        // of children from it at load.
        subGroup->nParentIndex = group->nIndex;
        subGroup->strDeviceList = QString::number(camera->GetDeviceIndex());
        QVERIFY(hub.CreateDeviceGroup(subGroup, true));

        favorite = TySpFavoriteInfo(new tagFavoriteStruct);
        favorite->favorite_name = QStringLiteral("fav");
        favorite->type = QStringLiteral("All");
        favorite->is_default = true;
        // One panel without tabs is enough to tell a favourite that was read from one that fell
        // back to empty fields.
        favorite->panels << tagFavoritePanel();
        // Made after the type and the panels are set, since the text carries them and is what the
        // row keeps.
        favorite->favorite_xml = hub.GetFavoriteMgr()->ConvertFavoriteStruct(*favorite);
        QVERIFY(hub.CreateFavorite(favorite, true));

        userGroup = TySpUserGroupInfo(new tagUserGroupStruct);
        userGroup->user_group_name = QStringLiteral("guards");
        userGroup->authority = 1;
        // The text is what the row stores; the map is what lookups in the running hub use. A load
        // builds the map from the text, so both have to name the same devices here.
        userGroup->allow_device = QStringLiteral("%1,%2").arg(recorder->GetDeviceIndex()).arg(camera->GetDeviceIndex());
        // The setup pages hand the hub records whose maps they filled.
        userGroup->device_map.insert(recorder->GetGuid(), recorder);
        userGroup->device_map.insert(camera->GetGuid(), camera);
        QVERIFY(hub.CreateUserGroup(userGroup, true));

        user = TySpUserInfo(new _PX_USER_INFO);
        user->id = QStringLiteral("guard");
        user->password = QStringLiteral("guard-pw");
        user->authority = 1;
        user->user_group_index = userGroup->user_group_index;
        // The user's own list holds the recorder but not the camera, while the group's list holds
        // both. The tests on access rely on this difference.
        user->allow_device = QString::number(recorder->GetDeviceIndex());
        user->allow_device_group = QString::number(subGroup->nIndex);
        user->allow_favorite = QString::number(favorite->favorite_index);
        user->device_map.insert(recorder->GetGuid(), recorder);
        user->device_group_map.insert(subGroup->strGuid, subGroup);
        user->favorite_map.insert(favorite->favorite_key, favorite);
        QVERIFY(hub.CreateUser(user, true));

        policy = TySpEventPolicy(new tagEventPolicyStruct);
        policy->eventin_type = EVENTIN_TRIGGER;
        // Trigger options count from 0 and events from 1, so this policy answers input 1 and not
        // input 2.
        policy->eventin_values.insert(QStringLiteral("TRIGGER"), QStringLiteral("0"));
        policy->eventin_devices << camera;
        policy->eventout_type = eEventOutType(1);
        policy->eventout_devices << channel2;
        // Sources and targets are given twice, as device pointers for the running hub and as index
        // text for the row.
        policy->eventin_device_list = QString::number(camera->GetDeviceIndex());
        policy->eventout_device_list = QString::number(channel2->GetDeviceIndex());
        QVERIFY(hub.CreateEventPolicy(policy, true));

        layout = QSharedPointer<tagLayoutStruct>(new tagLayoutStruct);
        CLayoutItem item;
        // A built-in layout lends its content, so the text stored under the new number is one that
        // reads back.
        hub.GetCustomLayout()->GetLayout(10001, item);
        item.m_strName = QStringLiteral("mine");
        // Lies outside the built-in numbers 10000 to 10016 and cannot hide one of them.
        layout->view_layout = 42;
        layout->layout_name = item.m_strName;
        layout->layout_xml = item.Layout2Xml();
        QVERIFY(hub.CreateLayout(layout));

        tySpMap parent(new _st_map);
        parent->_name = QStringLiteral("site");
        // The upsert fills in the map's key, which the floor below needs as its parent key.
        QVERIFY(hub.UpsertMap(parent, true));
        tySpMap floor(new _st_map);
        floor->_name = QStringLiteral("floor");
        floor->_parent_key = parent->_key;
        QVERIFY(hub.UpsertMap(floor, true));
        tySpMapItemGroup itemGroup(new _st_map_item_group);
        itemGroup->_map_key = floor->_key;
        QVERIFY(hub.UpsertMapItemGroup(itemGroup, true));
        tySpMapItem item1(new _st_map_item);
        item1->_map_key = floor->_key;
        // The item names both its map and its item group. The hub enters it in the lists of both,
        // so neither list is filled by hand.
        item1->_group_key = itemGroup->_key;
        QVERIFY(hub.UpsertMapItem(item1, true));
        tySpMapGroup mapGroup(new _st_map_group);
        mapGroup->_name = QStringLiteral("all");
        QVERIFY(hub.UpsertMapGroup(mapGroup, true));
        parent->_map_group_keys << mapGroup->_key;
        // Saved a second time because the group got its key only after the first save. The map
        // names the group, and the group's own list of maps follows from that.
        QVERIFY(hub.UpsertMap(parent, true));

        // A long value full of angle brackets and quotes, to show that information values come
        // back unchanged.
        QVERIFY(hub.UpsertInformations(QStringLiteral("RESTORE_FAVORITE"), favorite->favorite_xml));
    }
};

} // namespace

void tst_GlobalConfig::initTestCase()
{
    // Sql() reads the files with this command. Its absence is reported once here and not as a
    // puzzling failure in each test.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QFAIL("the sqlite3 command is not installed");
    // Set before the first hub exists, so that the hubs report to the recorder of calls from the
    // start.
    QGlobalConfig::SetShellServices(&m_services);
}

void tst_GlobalConfig::init()
{
    m_folder.reset(new CWorkFolder);
    // The recorder of calls is shared by all tests, so what the former test left has to go.
    m_services.calls.clear();
}

void tst_GlobalConfig::cleanup()
{
    // Let the activity log finish with this folder before the next test opens another.
    Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
    // Deletes the folder, which is why the wait above has to come first: the log is one object for
    // the whole process and may still be writing.
    m_folder.reset();
}

// A row of an earlier release holds the enciphered password: the load makes it a verifier at once,
// in memory and in the file, so its clear text is never kept nor compared; the next start reads it
// and checks it without the key.
void tst_GlobalConfig::earlierPasswordRowBecomesAVerifierAtLoad()
{
    const QString db = m_folder->database();
    {
        // This start has no other use than to create the tables and the first-run rows.
        QGlobalConfig hub;
        QVERIFY(hub.init());
    }
    // The statement prints nothing when it succeeds, so an empty result means that the row was
    // added.
    QVERIFY(Sql(db,
                QStringLiteral("INSERT INTO tbl_users (id, password, user_group_index, permission_level, "
                               "authority) VALUES ('old', '%1', 1, 1, 1);")
                    .arg(EncryptStrBySEED(QStringLiteral("old-pw"))))
                .isEmpty());
    {
        QGlobalConfig hub;
        QVERIFY(hub.init());
        const TySpUserInfo old = hub.GetUserByID(QStringLiteral("old"));
        QVERIFY(old);
        // The record in memory holds a verifier already, not the deciphered text.
        QVERIFY2(PasswordVerifier::Matches(old->password, QStringLiteral("old-pw")), qPrintable(old->password));
        // Read while the hub is still open: the file is rewritten during the load and not at
        // shutdown.
        QVERIFY(PasswordVerifier::Matches(Sql(db, QStringLiteral("SELECT password FROM tbl_users WHERE id = 'old';")),
                                          QStringLiteral("old-pw")));
        QVERIFY(!hub.CheckUserPassword(QStringLiteral("old"), QStringLiteral("other")));
        QVERIFY(hub.CheckUserPassword(QStringLiteral("old"), QStringLiteral("old-pw")));
    }
    const QString stored = Sql(db, QStringLiteral("SELECT password FROM tbl_users WHERE id = 'old';"));
    QVERIFY2(PasswordVerifier::Matches(stored, QStringLiteral("old-pw")), qPrintable(stored));
    // The third start finds a verifier in the row and must take it as it is. Turning it into a
    // verifier a second time would lock the user out.
    QGlobalConfig hub;
    QVERIFY(hub.init());
    QVERIFY(hub.CheckUserPassword(QStringLiteral("old"), QStringLiteral("old-pw")));
    QVERIFY(!hub.CheckUserPassword(QStringLiteral("old"), QStringLiteral("other")));
    // An unknown id is refused like a wrong password.
    QVERIFY(!hub.CheckUserPassword(QStringLiteral("nobody"), QStringLiteral("old-pw")));
}

void tst_GlobalConfig::firstStartCreatesDatabasesAdministratorAndLayouts()
{
    QGlobalConfig hub;
    // Before init() there are no settings, so the colour is invalid; afterwards it has its
    // default.
    QVERIFY(!hub.GetCaptionBackgroundColor().isValid());
    hub.init();
    QCOMPARE(hub.GetCaptionBackgroundColor(), QColor(0, 0, 0, 153));
    QCOMPARE(hub.GetWorkDir(), m_folder->work());
    // All four files must come into being at the first start, without a separate setup step.
    for (const char *file : {"configDatabase.db3", "activeLogDatabase.db3", "EventDatabase.db3", "Preference.xml"})
        QVERIFY2(QFileInfo::exists(m_folder->work() + QLatin1Char('/') + QLatin1String(file)), file);

    const QString db = m_folder->database();
    // The command prints columns joined by a bar and rows on lines of their own.
    QCOMPARE(Sql(db, QStringLiteral("SELECT user_group_name, authority FROM tbl_user_groups;")),
             QStringLiteral("Administrator|8191"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT user_index, id, permission_level, authority FROM tbl_users;")),
             QStringLiteral("1|%1|0|8191").arg(QGlobalConfig::AdministratorLoginId()));
    // The password must not lie in the file as clear text.
    QVERIFY(Sql(db, QStringLiteral("SELECT password FROM tbl_users;"))
            != QGlobalConfig::AdministratorInitialPassword());
    // 10000 to 10016 makes 17 numbers, so the count together with both ends rules out a gap as
    // long as no number is used twice.
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*), MIN(view_layout), MAX(view_layout) FROM tbl_layouts;")),
             QStringLiteral("17|10000|10016"));

    const TySpUserInfo admin = hub.GetUserByID(QGlobalConfig::AdministratorLoginId());
    QVERIFY(admin);
    // The built-in administrator's row is a verifier made from its setting, read back as stored.
    QCOMPARE(admin->password, Sql(db, QStringLiteral("SELECT password FROM tbl_users;")));
    QVERIFY(hub.CheckUserPassword(admin->id, QGlobalConfig::AdministratorInitialPassword()));
    QVERIFY(!hub.CheckUserPassword(admin->id, QStringLiteral("wrong")));
    // The administrator's access comes from these flags and not from lists, so devices added later
    // are covered without a change to the record.
    QVERIFY(admin->all_devices && admin->all_favorites && admin->all_device_groups);
    QCOMPARE(admin->user_group_name, QStringLiteral("Administrator"));

    // A second start on the same files, with the first hub still open, must find the first-run
    // rows and add none of them again.
    QGlobalConfig second;
    second.init();
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_users;")), QStringLiteral("1"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_user_groups;")), QStringLiteral("1"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_layouts;")), QStringLiteral("17"));
    QCOMPARE(Sql(db, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

void tst_GlobalConfig::secondStartLoadsEveryEntityAndLinksThem()
{
    CFixture fixture;
    {
        // The block closes this hub before the next one opens, so the second can know nothing but
        // what was stored.
        QGlobalConfig hub;
        hub.init();
        fixture.build(hub);
    }
    QGlobalConfig hub;
    hub.init();
    // Looked up by unique key, the name that is stored with the row and so holds over a restart.
    const TySpDeviceInfo recorder = hub.GetDeviceByUniqueKey(fixture.recorder->GetUniqueKey());
    const TySpDeviceInfo channel1 = hub.GetDeviceByUniqueKey(fixture.channel1->GetUniqueKey());
    const TySpDeviceInfo channel2 = hub.GetDeviceByUniqueKey(fixture.channel2->GetUniqueKey());
    const TySpDeviceInfo camera = hub.GetDeviceByUniqueKey(fixture.camera->GetUniqueKey());
    QVERIFY(recorder && channel1 && channel2 && camera);
    // Different objects, which proves that the records were read anew and not shared with the
    // first hub.
    QVERIFY(recorder != fixture.recorder);
    QCOMPARE(recorder->GetLoginPassword(), QStringLiteral("device-pw"));
    // Recorder and channels know each other; the recorder's name service reaches its channels.
    QCOMPARE(channel1->GetParentGuid(), recorder->GetGuid());
    // The children appear in the order of their channels, although no row stores a list of them:
    // it is built from the channels' parent index.
    QCOMPARE(recorder->childDevices, QList<TySpDeviceInfo>({channel1, channel2}));
    QVERIFY(channel2->GetEnableZovero());
    QCOMPARE(channel2->GetZoveroID(), QStringLiteral("zid-7"));

    const TySpDeviceGroupInfo group = hub.GetDeviceGroupByUniqueKey(fixture.group->strUniqueKey);
    const TySpDeviceGroupInfo subGroup = hub.GetDeviceGroupByUniqueKey(fixture.subGroup->strUniqueKey);
    QVERIFY(group && subGroup);
    // Same order as in the stored text "camera,channel1".
    QCOMPARE(group->lstDevices, QList<TySpDeviceInfo>({camera, channel1}));
    // The link runs both ways. The camera is in the outer and the nested group and must know both.
    QVERIFY(camera->deviceGroups.contains(group->strGuid) && camera->deviceGroups.contains(subGroup->strGuid));
    QCOMPARE(subGroup->strParentGuid, group->strGuid);
    QCOMPARE(group->lstChildGroups, QList<TySpDeviceGroupInfo>({subGroup}));

    const TySpUserInfo user = hub.GetUserByID(QStringLiteral("guard"));
    QVERIFY(user);
    QVERIFY(hub.CheckUserPassword(QStringLiteral("guard"), QStringLiteral("guard-pw")));
    QCOMPARE(user->user_group_name, QStringLiteral("guards"));
    QCOMPARE(user->device_map.value(recorder->GetGuid()), recorder);
    QCOMPARE(user->device_group_map.value(subGroup->strGuid), subGroup);
    // The default favourite is found through the flag in its row, not by its position.
    const TySpFavoriteInfo favorite = hub.GetFavorite(hub.GetDefaultFavoriteGuid());
    QVERIFY(favorite);
    QCOMPARE(favorite->unique_key, fixture.favorite->unique_key);
    QCOMPARE(favorite->type, QStringLiteral("All"));
    QCOMPARE(favorite->panels.size(), 1);
    // The user's map must lead to the same object as the hub's list, not to a second copy of the
    // favourite.
    QCOMPARE(user->favorite_map.value(favorite->favorite_key), favorite);
    const TySpUserGroupInfo userGroup = hub.GetUserGroupByUniqueKey(fixture.userGroup->unique_key);
    QCOMPARE(userGroup->device_map.size(), 2);

    const TySpEventPolicy policy = hub.GetEventPolicyByUniqueKey(fixture.policy->unique_key);
    QVERIFY(policy);
    // The policy's devices are the hub's own records again, resolved from the index lists.
    QCOMPARE(policy->eventin_devices, QList<TySpDeviceInfo>({camera}));
    QCOMPARE(policy->eventout_devices, QList<TySpDeviceInfo>({channel2}));
    QCOMPARE(policy->eventin_values.value(QStringLiteral("TRIGGER")), QStringLiteral("0"));

    // Layouts are found under the ids their rows store, built-in and own alike.
    CLayoutItem item;
    QVERIFY(hub.GetCustomLayout()->GetLayout(42, item));
    QCOMPARE(item.m_strName, QStringLiteral("mine"));
    QCOMPARE(item.m_strLayoutKey, hub.GetLayout(item.m_nLayoutIndex)->layout_key);
    for (int id = 10000; id <= 10016; ++id)
        QVERIFY2(hub.GetCustomLayout()->Contains(id), qPrintable(QString::number(id)));
    // The 17 built-in layouts and the one from the fixture.
    QCOMPARE(hub.GetCustomLayout()->Count(), 18);

    const QList<tySpMap> maps = hub.GetAllMap();
    QCOMPARE(maps.size(), 2);
    // Works out which map is which by name, since the order of the list is not promised.
    const tySpMap site = maps[0]->_name == QLatin1String("site") ? maps[0] : maps[1];
    const tySpMap floor = maps[0] == site ? maps[1] : maps[0];
    // The parent's list of children is rebuilt from the child's parent key, and the lists of items
    // and groups below come from the keys which the items and groups hold.
    QCOMPARE(site->_child_keys, QStringList({floor->_key}));
    QCOMPARE(floor->_item_keys.size(), 1);
    QCOMPARE(floor->_item_group_keys.size(), 1);
    QCOMPARE(hub.GetMapItemGroup(floor->_item_group_keys[0])->_item_keys, floor->_item_keys);
    QCOMPARE(hub.GetMapGroup(site->_map_group_keys.value(0))->_map_keys, QStringList({site->_key}));
    QCOMPARE(hub.GetInformations(QStringLiteral("RESTORE_FAVORITE")), fixture.favorite->favorite_xml);
    // Null and not merely empty, so a caller can tell a missing key from an empty value.
    QVERIFY(hub.GetInformations(QStringLiteral("absent")).isNull());
}

void tst_GlobalConfig::secondProcessSeesWhatTheFirstWrote()
{
    QGlobalConfig hub;
    hub.init();
    CFixture fixture;
    fixture.build(hub);
    const QStringList here = DumpHub(hub);
    // Guards the comparison below, which two empty dumps would pass as well.
    QVERIFY(here.size() > 20);
    // The child opens the same folder while this hub is still open, so each change must be in the
    // file already and not wait for the shutdown.
    QCOMPARE(RunChild(QStringLiteral("--dump"), m_folder->root()), here);
}

void tst_GlobalConfig::devicesAndGroupsAreChangedAndDeletedWithTheirRows()
{
    QGlobalConfig hub;
    hub.init();
    CFixture fixture;
    fixture.build(hub);
    const QString db = m_folder->database();

    // Changes the hub's own record in place. UpdateDevice then has to write it, since changing the
    // object does not touch the row.
    fixture.camera->SetDeviceName(QStringLiteral("renamed"));
    QVERIFY(hub.UpdateDevice(fixture.camera, true));
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT device_name FROM tbl_devices WHERE device_index = %1;")
                     .arg(fixture.camera->GetDeviceIndex())),
             QStringLiteral("renamed"));
    // Never given to the hub, so there is nothing to update and the call is refused; an update
    // does not create.
    TySpDeviceInfo stranger = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("stranger"));
    QVERIFY(!hub.UpdateDevice(stranger, true));

    fixture.group->strName = QStringLiteral("backyard");
    QVERIFY(hub.UpdateDeviceGroup(fixture.group, true));
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT device_group_name FROM tbl_device_groups WHERE device_group_index = %1;")
                     .arg(fixture.group->nIndex)),
             QStringLiteral("backyard"));
    // Takes the nested group away and leaves its parent alone, so one of the two rows remains.
    QVERIFY(hub.DeleteDeviceGroup(fixture.subGroup, true));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_device_groups;")), QStringLiteral("1"));
    QVERIFY(!hub.GetDeviceGroup(fixture.subGroup->strGuid));

    QVERIFY(hub.DeleteDevice(fixture.camera, true));
    // Recorder, two channels and camera make four rows, less the camera.
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_devices;")), QStringLiteral("3"));
    QVERIFY(!hub.GetDevice(fixture.camera->GetGuid()));
    // Deleting a device a second time reports failure and does not pass silently.
    QVERIFY(!hub.DeleteDevice(fixture.camera, true));

    // Without the database flag only memory changes.
    QVERIFY(hub.DeleteDevice(fixture.channel2, false));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_devices;")), QStringLiteral("3"));

    // Lists: temporary devices are never listed; unsaved devices come after stored ones.
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    TySpDeviceInfo unsaved = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("unsaved"));
    TySpDeviceInfo temporary = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("temp"));
    temporary->SetTempDevice(true);
    // Put into the hub's memory without a row. Such a device is still listed, unlike the temporary
    // one.
    QVERIFY(hub.CreateDevice(unsaved, false, false));
    QVERIFY(hub.CreateDevice(temporary, false, false));
    const QList<TySpDeviceInfo> all = hub.GetAllDevice(true);
    // The camera and channel 2 were deleted above, so two stored devices remain, followed by the
    // unsaved one.
    QCOMPARE(all, QList<TySpDeviceInfo>({fixture.recorder, fixture.channel1, unsaved}));
    // The search by hardware address passes over recorder channels, even when one holds the
    // address asked for. It does find the recorder.
    QVERIFY(!hub.GetDeviceByMacAddress(fixture.channel1->GetMACAddress()));
    QCOMPARE(hub.GetDeviceByMacAddress(fixture.recorder->GetMACAddress()), fixture.recorder);
}

// Four ways in which callers hand over a new recorder. All of them must end in the same three
// rows, without a missing or a doubled channel.
void tst_GlobalConfig::recorderCreatedWithItsChannelsStoresEveryChannel_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("the recorder alone") << "alone";
    QTest::newRow("the recorder in a list") << "list";
    QTest::newRow("a list of the recorder and its channels") << "list with channels";
    // The setup apply creates the recorder, then each of its channels.
    QTest::newRow("the recorder, then each channel alone") << "then each channel";
}

void tst_GlobalConfig::recorderCreatedWithItsChannelsStoresEveryChannel()
{
    QFETCH(QString, form);
    QGlobalConfig hub;
    CFakeSessionRegistry registry;
    hub.SetXDIManager(&registry);
    hub.init();
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("recorder"));
    // The parent index is 0 at first, as the recorder has no row yet. The hub has to put in the
    // right one once it knows it.
    const TySpDeviceInfo channels[2] = {MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch1"), 0, 0),
                                        MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch2"), 0, 1)};
    for (const TySpDeviceInfo &channel : channels)
        recorder->childDevices << channel;
    // Registered over HTTPS with an accepted certificate under the key it was registered with.
    const QByteArray digest(CCertificatePins::kDigestLength, '\x5a');
    // A provisional key. Storing the recorder gives it another one, and whatever was saved under
    // the first has to move along.
    recorder->SetUniqueKey(QStringLiteral("registered-recorder"));
    QVERIFY(CCertificatePins().Save(recorder->GetUniqueKey(), digest));
    m_services.calls.clear();
    if (form == QLatin1String("alone") || form == QLatin1String("then each channel")) {
        QVERIFY(hub.CreateDevice(recorder, true, true));
    } else if (form == QLatin1String("list")) {
        // The list names the recorder only, so its channels must be reached through childDevices.
        QVERIFY(hub.CreateDevice(QList<TySpDeviceInfo> {recorder}, true, true));
    } else {
        // Here the channels are reached twice, through the list and through the recorder, and must
        // still be stored once.
        QVERIFY(hub.CreateDevice(QList<TySpDeviceInfo> {recorder, channels[0], channels[1]}, true, true));
    }
    // The recorder brought its channels along already. Creating each of them again must succeed
    // without adding a row or a second child entry.
    if (form == QLatin1String("then each channel")) {
        for (TySpDeviceInfo channel : channels) {
            channel->SetParentDeviceIndex(recorder->GetDeviceIndex());
            channel->SetParentGuid(recorder->GetGuid());
            QVERIFY(hub.CreateDevice(channel, true, true));
        }
    }

    // One row each, the channels' pointing at the recorder's.
    QCOMPARE(
        Sql(m_folder->database(),
            QStringLiteral("SELECT device_name || ':' || parent_device_index FROM tbl_devices ORDER BY device_index;")),
        QStringLiteral("recorder:0\nch1:%1\nch2:%1").arg(recorder->GetDeviceIndex()));
    // Filed in the hub behind the recorder, on its session, each with its status entry.
    QCOMPARE(registry.sessions.size(), 1);
    QVERIFY(recorder->GetManagerID() != IXDIManager::kNoSession);
    QCOMPARE(recorder->childDevices.size(), 2);
    for (const TySpDeviceInfo &channel : channels) {
        QCOMPARE(hub.GetDevice(channel->GetGuid()), channel);
        QCOMPARE(channel->GetParentGuid(), recorder->GetGuid());
        // Channels have no session of their own and carry the number of the recorder's.
        QCOMPARE(channel->GetManagerID(), recorder->GetManagerID());
        QVERIFY(m_services.calls.contains(QStringLiteral("status ") + channel->GetDeviceName()));
    }
    // The accepted certificate follows the recorder to the key its row was stored under.
    QVERIFY(recorder->GetUniqueKey() != QLatin1String("registered-recorder"));
    QCOMPARE(CCertificatePins().Load(recorder->GetUniqueKey()), digest);
    // Moved and not copied: nothing may remain under the key that is no longer in use.
    QVERIFY(CCertificatePins().Load(QStringLiteral("registered-recorder")).isEmpty());
    // The next start reads the same recorder with the same two channels.
    QGlobalConfig again;
    again.init();
    // The running hub and the reopened one must describe the same contents, so no link exists in
    // memory only.
    QCOMPARE(DumpHub(again), DumpHub(hub));
}

void tst_GlobalConfig::usersGroupsFavouritesPoliciesLayoutsAndInformations()
{
    QGlobalConfig hub;
    hub.init();
    CFixture fixture;
    fixture.build(hub);
    const QString db = m_folder->database();

    // The fixture's user is the hub's own record, so the field is set directly and then stored.
    fixture.user->user_name = QStringLiteral("Night Guard");
    QVERIFY(hub.UpdateUser(fixture.user, true));
    QCOMPARE(Sql(db, QStringLiteral("SELECT user_name, authority FROM tbl_users WHERE id = 'guard';")),
             QStringLiteral("Night Guard|1"));
    TySpUserInfo twin(new _PX_USER_INFO);
    // The login id must be unique. The second record with "guard" is refused, although it is a new
    // object with its own data.
    twin->id = QStringLiteral("guard");
    QVERIFY(!hub.CreateUser(twin, true));

    fixture.userGroup->user_group_name = QStringLiteral("watch");
    QVERIFY(hub.UpdateUserGroup(fixture.userGroup, true));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_user_groups WHERE user_group_name = 'watch';")),
             QStringLiteral("1"));

    // A favourite created while logged in becomes the user's.
    hub.Set_LoginUser(QStringLiteral("guard"), false);
    // Created while "guard" is logged in. Nobody adds it to that user's list by hand; the hub does
    // so and writes the list at once.
    TySpFavoriteInfo second(new tagFavoriteStruct);
    second->favorite_name = QStringLiteral("second");
    QVERIFY(hub.CreateFavorite(second, true));
    // The new index is appended behind the one the fixture gave the user, in the form "1,2".
    QCOMPARE(Sql(db, QStringLiteral("SELECT allow_favorite FROM tbl_users WHERE id = 'guard';")),
             QStringLiteral("%1,%2").arg(fixture.favorite->favorite_index).arg(second->favorite_index));
    QCOMPARE(hub.GetAllFavorite(false), QList<TySpFavoriteInfo>({fixture.favorite, second}));
    second->favorite_name = QStringLiteral("renamed");
    // Takes the key instead of a record, and stores the object the hub holds, which is the one
    // renamed above.
    QVERIFY(hub.UpdateFavorite(second->favorite_key));
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT favorite_name FROM tbl_favorites WHERE favorite_index = %1;")
                     .arg(second->favorite_index)),
             QStringLiteral("renamed"));
    QVERIFY(hub.DeleteFavorite(second->favorite_key, true));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_favorites;")), QStringLiteral("1"));

    fixture.policy->eventin_values.insert(QStringLiteral("TRIGGER"), QStringLiteral("4"));
    QVERIFY(hub.UpdateEventPolicy(fixture.policy, true));
    // A fresh hub reads the policy, since the option values lie in the row in encoded form and are
    // not compared as text here.
    QGlobalConfig reread;
    reread.init();
    QCOMPARE(reread.GetEventPolicyByUniqueKey(fixture.policy->unique_key)->eventin_values.value("TRIGGER"),
             QStringLiteral("4"));
    QVERIFY(hub.DeleteEventPolicy(fixture.policy->guid, true));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_eventpolicy;")), QStringLiteral("0"));
    // The policy is gone, so a second delete reports failure.
    QVERIFY(!hub.DeleteEventPolicy(fixture.policy->guid, true));

    fixture.layout->layout_name = QStringLiteral("mine 2");
    QVERIFY(hub.UpdateLayout(fixture.layout->layout_key));
    QCOMPARE(Sql(db, QStringLiteral("SELECT layout_name FROM tbl_layouts WHERE view_layout = 42;")),
             QStringLiteral("mine 2"));
    QVERIFY(hub.DeleteLayout(fixture.layout->layout_key));
    // Deleting the row also takes the layout out of the set of usable layouts. The 17 built-in
    // rows stay.
    QVERIFY(!hub.GetCustomLayout()->Contains(42));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_layouts;")), QStringLiteral("17"));

    QMap<QString, QString> informations {{QStringLiteral("a"), QStringLiteral("1")}};
    // The form that takes a map replaces the whole set: the value which the fixture stored under
    // RESTORE_FAVORITE is gone afterwards.
    QVERIFY(hub.UpsertInformations(informations));
    QCOMPARE(hub.GetInformations(), informations);

    // The user goes before the group it belongs to. The administrator and its group are what
    // remains.
    QVERIFY(hub.DeleteUser(fixture.user->guid, true));
    QVERIFY(hub.DeleteUserGroup(fixture.userGroup->guid, true));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_users;")), QStringLiteral("1"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_user_groups;")), QStringLiteral("1"));
}

void tst_GlobalConfig::mapChangesAreAnnouncedAndMovesLeaveTheFormerHolder()
{
    QGlobalConfig hub;
    hub.init();
    // The spies start before the first change, so their counts include each announcement from the
    // beginning.
    QSignalSpy upsertMap(&hub, &QGlobalConfig::sigUpsertMap);
    QSignalSpy upsertItem(&hub, &QGlobalConfig::sigUpsertMapItem);
    QSignalSpy upsertItemGroup(&hub, &QGlobalConfig::sigUpsertMapItemGroup);

    tySpMap parent(new _st_map);
    QVERIFY(hub.UpsertMap(parent, true));
    tySpMap map(new _st_map);
    map->_parent_key = parent->_key;
    QVERIFY(hub.UpsertMap(map, true));
    // A GUID in braces: 32 hexadecimal digits, 4 hyphens and 2 braces. The upsert assigned it, as
    // the record came without a key.
    QCOMPARE(map->_key.size(), 38);
    // The parent is announced first, the new map last.
    QCOMPARE(upsertMap.size(), 3);
    // Entry 0 is the parent's own creation. Entries 1 and 2 both come from adding the child, since
    // the parent's list of children changes with it.
    QCOMPARE(upsertMap[1][0].value<tySpMap>(), parent);
    QCOMPARE(upsertMap[2][0].value<tySpMap>(), map);

    tySpMap other(new _st_map);
    QVERIFY(hub.UpsertMap(other, true));
    // One item group on each map, so that an item can change its map and its group in one step.
    tySpMapItemGroup groupA(new _st_map_item_group), groupB(new _st_map_item_group);
    groupA->_map_key = map->_key;
    groupB->_map_key = other->_key;
    QVERIFY(hub.UpsertMapItemGroup(groupA, true));
    QVERIFY(hub.UpsertMapItemGroup(groupB, true));
    tySpMapItem item(new _st_map_item);
    item->_map_key = map->_key;
    item->_group_key = groupA->_key;
    QVERIFY(hub.UpsertMapItem(item, true));
    // The group's list is filled by the hub from the item's group key.
    QCOMPARE(groupA->_item_keys, QStringList({item->_key}));
    upsertMap.clear();
    upsertItem.clear();
    QVERIFY(hub.UpsertMapItem(item, true)); // again: the holders already list it
    // Nothing changed for the map that holds the item, so it is not announced; the item itself is
    // announced on each upsert.
    QCOMPARE(upsertMap.size(), 0);
    QCOMPARE(upsertItem.size(), 1);

    // Moving the item to the other map and group takes it out of the former ones.
    item->_map_key = other->_key;
    item->_group_key = groupB->_key;
    QVERIFY(hub.UpsertMapItem(item, true));
    // Added to the new holders and, below, removed from the old ones. Left in both lists, the item
    // would be shown twice.
    QCOMPARE(groupB->_item_keys, QStringList({item->_key}));
    QCOMPARE(other->_item_keys, QStringList({item->_key}));
    QVERIFY(groupA->_item_keys.isEmpty());
    QVERIFY(map->_item_keys.isEmpty());
    // A map moved to the top level leaves its former parent.
    map->_parent_key.clear();
    QVERIFY(hub.UpsertMap(map, true));
    // An empty parent key means the top level, and the former parent has to forget the map.
    QVERIFY(parent->_child_keys.isEmpty());

    QGlobalConfig reread;
    reread.init();
    // The same four lists once more from the files: a move that was right in memory only would
    // come back to the old place at the next start.
    QVERIFY(reread.GetMap(map->_key)->_item_keys.isEmpty());
    QCOMPARE(reread.GetMap(other->_key)->_item_keys, QStringList({item->_key}));
    QVERIFY(reread.GetMapItemGroup(groupA->_key)->_item_keys.isEmpty());
    QCOMPARE(reread.GetMapItemGroup(groupB->_key)->_item_keys, QStringList({item->_key}));
    QVERIFY(reread.GetMap(parent->_key)->_child_keys.isEmpty());
    // An empty key finds no map, so a map without a parent can be looked up without a check
    // beforehand.
    QVERIFY(!reread.GetMap(QString()));
}

void tst_GlobalConfig::mapDeleteCascadesAndAnnouncesDependantsFirst()
{
    QGlobalConfig hub;
    hub.init();
    // Three levels, with the middle one to be deleted: what lies above must stay and what lies
    // below must go.
    tySpMap parent(new _st_map), map(new _st_map), child(new _st_map);
    QVERIFY(hub.UpsertMap(parent, true));
    map->_parent_key = parent->_key;
    QVERIFY(hub.UpsertMap(map, true));
    child->_parent_key = map->_key;
    QVERIFY(hub.UpsertMap(child, true));
    tySpMapItemGroup itemGroup(new _st_map_item_group);
    itemGroup->_map_key = map->_key;
    QVERIFY(hub.UpsertMapItemGroup(itemGroup, true));
    // One item in a group, one directly on the map and one on the child map, which are the three
    // places from which the delete has to collect items.
    tySpMapItem grouped(new _st_map_item), loose(new _st_map_item), onChild(new _st_map_item);
    grouped->_map_key = map->_key;
    grouped->_group_key = itemGroup->_key;
    loose->_map_key = map->_key;
    onChild->_map_key = child->_key;
    for (const tySpMapItem &item : {grouped, loose, onChild})
        QVERIFY(hub.UpsertMapItem(item, true));

    // All connections run directly in this thread, so the list shows the order in which the hub
    // sent its signals.
    QStringList order;
    connect(&hub, &QGlobalConfig::sigDeleteMapItem, this,
            [&](tySpMapItem i) { order << QStringLiteral("item ") + i->_key; });
    connect(&hub, &QGlobalConfig::sigDeleteMapItemGroup, this,
            [&](tySpMapItemGroup) { order << QStringLiteral("itemgroup"); });
    connect(&hub, &QGlobalConfig::sigUpsertMap, this, [&](tySpMap m) { order << QStringLiteral("upsert ") + m->_key; });
    connect(&hub, &QGlobalConfig::sigDeleteMap, this, [&](tySpMap m) { order << QStringLiteral("delete ") + m->_key; });
    QVERIFY(hub.DeleteMap(map, true));
    // Items go first and the map itself last, so a listener that still shows an item finds its map
    // alive.
    QCOMPARE(order.first(), QStringLiteral("item ") + grouped->_key);
    QCOMPARE(order.last(), QStringLiteral("delete ") + map->_key);
    QVERIFY(order.contains(QStringLiteral("delete ") + child->_key));
    QVERIFY(order.contains(QStringLiteral("item ") + onChild->_key));
    // The parent is announced with its shortened list of children before the maps below it are
    // reported as deleted.
    QVERIFY(order.indexOf(QStringLiteral("upsert ") + parent->_key)
            < order.indexOf(QStringLiteral("delete ") + child->_key));
    QCOMPARE(hub.GetAllMap(), QList<tySpMap>({parent}));
    // Also the item on the child map is gone, which the caller never named.
    QVERIFY(hub.GetAllMapItem().isEmpty());
    QVERIFY(parent->_child_keys.isEmpty());
    const QString db = m_folder->database();
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_map;")), QStringLiteral("1"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_map_item;")), QStringLiteral("0"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_map_item_group;")), QStringLiteral("0"));
    // The row that tied the map to its parent must go too, or the next load would meet a child
    // that does not exist.
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_relation_map_child;")), QStringLiteral("0"));
}

void tst_GlobalConfig::userSeesWhatItsOwnListAllows()
{
    QGlobalConfig hub;
    hub.init();
    CFixture fixture;
    fixture.build(hub);

    // The user allows the recorder (and so its channels) and the sub-group; the group allows the
    // recorder and the camera; the camera is in the group's list but not the user's.
    QVERIFY(hub.IsUserDevice(QStringLiteral("guard"), fixture.recorder->GetGuid()));
    // Access to a recorder includes its channels, although the list names the recorder alone.
    QVERIFY(hub.IsUserDevice(QStringLiteral("guard"), fixture.channel2->GetGuid()));
    QVERIFY(!hub.IsUserDevice(QStringLiteral("guard"), fixture.camera->GetGuid()));
    QVERIFY(hub.IsUserDeviceGroup(QStringLiteral("guard"), fixture.subGroup->strGuid));
    // Permission for a nested group does not reach up to the group around it.
    QVERIFY(!hub.IsUserDeviceGroup(QStringLiteral("guard"), fixture.group->strGuid));
    TySpDeviceInfo found;
    QVERIFY(hub.GetUserDevice(found, QStringLiteral("guard"), fixture.channel1->GetGuid()));
    // Asked for a channel, the hub answers with the recorder, the entry in the user's list that
    // grants the access.
    QCOMPARE(found, fixture.recorder);

    hub.Set_LoginUser(QStringLiteral("guard"), false);
    // With false the list holds what the user may use; with true, further down, it holds all four
    // devices whatever the user's rights are.
    QCOMPARE(hub.GetAllDevice(false), QList<TySpDeviceInfo>({fixture.recorder, fixture.channel1, fixture.channel2}));
    QCOMPARE(hub.GetAllDeviceGroup(false), QList<TySpDeviceGroupInfo>({fixture.subGroup}));
    QCOMPARE(hub.GetAllFavorite(false), QList<TySpFavoriteInfo>({fixture.favorite}));
    QCOMPARE(hub.GetAllDevice(true).size(), 4);

    // The group does not narrow the user: without the recorder in the group's list, the user
    // still sees what its own list holds.
    fixture.userGroup->device_map.remove(fixture.recorder->GetGuid());
    // The user's own list decides, not what it has in common with the group's.
    QVERIFY(hub.IsUserDevice(QStringLiteral("guard"), fixture.channel1->GetGuid()));
    QCOMPARE(hub.GetAllDevice(false), QList<TySpDeviceInfo>({fixture.recorder, fixture.channel1, fixture.channel2}));

    // Lookups do not write granted rights into the stored record.
    QCOMPARE(hub.GetUserByID(QStringLiteral("guard"))->authority, quint64(1));
    // The login's copy gets three rights added: 1 + 1024 + 2048 + 4096 makes 7169. The stored
    // record stays at 1, as the line above shows.
    QCOMPARE(hub.Get_LoginInfo().authority, quint64(1 | 1024 | 2048 | 4096));
    // Storing the user after a login must write 1 and not the widened value, or the rights would
    // become permanent.
    QVERIFY(hub.UpdateUser(fixture.user, true));
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("SELECT authority FROM tbl_users WHERE id = 'guard';")),
             QStringLiteral("1"));
    // Authority 1 holds no audio right.
    QVERIFY(!hub.IsEnableAudioFunc());
    hub.Set_LoginUser(QString(), false);
    // Without a login even the full lists are empty; true widens the view of a user but does not
    // replace one.
    QVERIFY(hub.GetAllDevice(true).isEmpty());
    QVERIFY(hub.GetAllFavorite(true).isEmpty());
    QVERIFY(hub.GetAllEventPolicy(true).isEmpty());
    // With nobody logged in there are no rights to ask for, and the audio switch of the
    // preferences decides.
    QCOMPARE(hub.IsEnableAudioFunc(), hub.m_PreferenceData.osd_enable_audio);
}

// The first-run Administrator group has no device list; a user put in it with a list of its own
// sees those devices, also once the hub has been built again from the database.
void tst_GlobalConfig::administratorGroupMemberSeesItsDevicesAfterARestart()
{
    QString cameraKey;
    {
        QGlobalConfig hub;
        QVERIFY(hub.init());
        TySpDeviceInfo camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("lobby"));
        QVERIFY(hub.CreateDevice(camera, true, false));
        TySpDeviceInfo other = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("yard"));
        QVERIFY(hub.CreateDevice(other, true, false));
        // Kept as text outside the block, because the device record belongs to a hub that is gone
        // when the camera is looked up again.
        cameraKey = camera->GetUniqueKey();

        TySpUserGroupInfo administrators;
        // The group is found by its name, as its index was assigned at the first start.
        for (const TySpUserGroupInfo &group : hub.GetAllUserGroup(true)) {
            if (group->user_group_name == QLatin1String("Administrator"))
                administrators = group;
        }
        QVERIFY(administrators);
        // The case depends on this list being empty. If the user were limited to what the group
        // allows, it would see nothing at all.
        QVERIFY(administrators->allow_device.isEmpty());

        TySpUserInfo user(new _PX_USER_INFO);
        user->id = QStringLiteral("operator");
        user->password = QStringLiteral("operator-pw");
        user->permission_level = 1;
        user->authority = 1;
        user->user_group_index = administrators->user_group_index;
        // The text is what survives the restart; the map next to it serves this hub alone.
        user->allow_device = QString::number(camera->GetDeviceIndex());
        user->device_map.insert(camera->GetGuid(), camera);
        QVERIFY(hub.CreateUser(user, true));
    }
    // Confirms through the rows that the user really belongs to the Administrator group before the
    // reopened hub is judged.
    QCOMPARE(Sql(m_folder->database(),
                 QStringLiteral("SELECT g.user_group_name FROM tbl_users u JOIN tbl_user_groups g ON "
                                "u.user_group_index = g.user_group_index WHERE u.id = 'operator';")),
             QStringLiteral("Administrator"));

    QGlobalConfig reopened;
    QVERIFY(reopened.init());
    const TySpDeviceInfo camera = reopened.GetDeviceByUniqueKey(cameraKey);
    QVERIFY(camera);
    reopened.Set_LoginUser(QStringLiteral("operator"), false);
    // Belonging to the Administrator group does not open all devices either: "yard" stays hidden,
    // and the full list below holds both.
    QCOMPARE(reopened.GetAllDevice(false), QList<TySpDeviceInfo>({camera}));
    QVERIFY(reopened.IsUserDevice(QStringLiteral("operator"), camera->GetGuid()));
    TySpDeviceInfo found;
    QVERIFY(reopened.GetUserDevice(found, QStringLiteral("operator"), camera->GetGuid()));
    QCOMPARE(found, camera);
    QCOMPARE(reopened.GetAllDevice(true).size(), 2);
}

void tst_GlobalConfig::unknownLoginGetsNoRights()
{
    QGlobalConfig hub;
    hub.init();
    CFixture fixture;
    fixture.build(hub);
    // A known user logs in first, so rights left over from that login would show up below.
    hub.Set_LoginUser(QStringLiteral("guard"), false);
    QCOMPARE(hub.Get_LoginInfo().id, QStringLiteral("guard"));

    hub.Set_LoginUser(QStringLiteral("nobody"), false);
    // An unknown id counts as a login, so IsLogined() says nothing about rights. Callers have to
    // look at the lists or the rights themselves.
    QVERIFY(hub.IsLogined());
    const _PX_USER_INFO info = hub.Get_LoginInfo();
    QVERIFY(info.id.isEmpty());
    QCOMPARE(info.authority, quint64(0));
    QVERIFY(!info.full_access && !info.all_devices && info.device_map.isEmpty());
    // Unlike for a known user, even the full list is empty here.
    QVERIFY(hub.GetAllDevice(true).isEmpty());
    QVERIFY(hub.GetAllFavorite(false).isEmpty());
    QVERIFY(!hub.IsUserDevice(QStringLiteral("nobody"), fixture.camera->GetGuid()));
    QVERIFY(!hub.IsEnableAudioFunc());
    QVERIFY(!hub.IsEnableMicFunc());
}

void tst_GlobalConfig::loginAndLogoutDriveSessionsAndServices()
{
    QGlobalConfig hub;
    CFakeSessionRegistry registry;
    // The registry has to be in place before the login, which opens the sessions in it.
    hub.SetXDIManager(&registry);
    hub.init();
    CFixture fixture;
    fixture.build(hub);
    // Drops the calls made while the fixture was stored, so that the list begins with the login.
    m_services.calls.clear();

    QSignalSpy login(&hub, &QGlobalConfig::ChangeLogginStatus);
    // With true the login is announced and starts the services. Tests that need just the user's
    // rights pass false.
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), true);
    QCOMPARE(login.size(), 1);
    QCOMPARE(login[0][0].toBool(), true);
    // Fixed are the first three calls and the last one. Connecting comes at the end, when the
    // poller, the events and the export are running.
    QCOMPARE(m_services.calls.mid(0, 3),
             QStringList({QStringLiteral("poller 1"), QStringLiteral("events 1"), QStringLiteral("export start")}));
    QCOMPARE(m_services.calls.last(), QStringLiteral("connect all"));
    // One session for the recorder, one for the camera; the channels share the recorder's.
    QCOMPARE(registry.sessions.size(), 2);
    QCOMPARE(fixture.channel1->GetManagerID(), fixture.recorder->GetManagerID());
    QVERIFY(fixture.recorder->GetManagerID() != IXDIManager::kNoSession);

    m_services.calls.clear();
    hub.Set_LoginUser(QString(), true);
    QCOMPARE(login.last()[0].toBool(), false);
    // The whole list is fixed here. Reconnecting is switched off before its waiting entries are
    // cleared and on again afterwards, so no entry can start a connection while the sessions are
    // being closed.
    QCOMPARE(m_services.calls,
             QStringList({QStringLiteral("poller 0"), QStringLiteral("events 0"), QStringLiteral("export stop"),
                          QStringLiteral("status none"), QStringLiteral("reconnect 0"),
                          QStringLiteral("reconnect clear"), QStringLiteral("reconnect 1")}));
    QVERIFY(registry.sessions.isEmpty());
    QCOMPARE(registry.disconnected.size(), 2);
    // Channels are included: a session number left on one of them would point at a session that
    // has ended.
    for (const TySpDeviceInfo &device : {fixture.recorder, fixture.channel1, fixture.channel2, fixture.camera})
        QCOMPARE(device->GetManagerID(), IXDIManager::kNoSession);

    // The working copy's registry gets sessions without event channels, channels included.
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // The login with false opened no sessions, so the ones counted next come from this call.
    hub.AddAllDeviceToXDIManager();
    // The list goes on from the first login: two sessions with event channels then, two without
    // them now.
    QCOMPARE(registry.events, QList<bool>({true, true, false, false}));
    QCOMPARE(fixture.channel2->GetManagerID(), fixture.recorder->GetManagerID());
}

void tst_GlobalConfig::changeConfigLogsOutAndAnnounces()
{
    QGlobalConfig hub;
    hub.init();
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // One list for three signals, so their order among each other can be checked, which separate
    // spies would not show.
    QStringList order;
    connect(&hub, &QGlobalConfig::ChangeLogginStatus, this,
            [&](bool in) { order << QStringLiteral("login %1").arg(in); });
    connect(&hub, &QGlobalConfig::signalChangeUserConfig, this,
            [&](int f) { order << QStringLiteral("users %1").arg(f); });
    connect(&hub, &QGlobalConfig::SignalMapTreeUpdate, this, [&] { order << QStringLiteral("maps"); });
    hub.ChangeConfig(1);
    // The logout comes first, so that nobody is logged in any more when listeners read the changed
    // users and maps. The argument 1 is passed on unchanged.
    QCOMPARE(order, QStringList({QStringLiteral("login 0"), QStringLiteral("users 1"), QStringLiteral("maps")}));
    QVERIFY(!hub.IsLogined());
}

void tst_GlobalConfig::policiesStillApplyToADeviceUpdatedThroughTheHub()
{
    QGlobalConfig hub;
    hub.init();
    CFixture fixture;
    fixture.build(hub);
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // The stored option "0" matches input 1, as trigger options count from 0 and events from 1.
    // Input 2 and another kind of event find nothing.
    QCOMPARE(hub.GetApplyEventPolicy(fixture.camera, EVENTIN_TRIGGER, 1), QList<TySpEventPolicy>({fixture.policy}));
    QVERIFY(hub.GetApplyEventPolicy(fixture.camera, EVENTIN_TRIGGER, 2).isEmpty());
    QVERIFY(hub.GetApplyEventPolicy(fixture.camera, EVENTIN_MOTION, 1).isEmpty());

    // The status poller replaces the record with a new one of the same GUID.
    TySpDeviceInfo replacement(new DEVICE_INFO);
    DEVICE_INFO::CopyDeviceData(*fixture.camera, *replacement);
    // The copy does not count as the same device until it has the GUID, and the row is found
    // through the index, so both are set by hand.
    replacement->SetGuid(fixture.camera->GetGuid());
    replacement->SetDeviceIndex(fixture.camera->GetDeviceIndex());
    QVERIFY(hub.UpdateDevice(replacement, true));
    // The hub now holds the new object. The fixture's pointer still leads to the former one.
    QCOMPARE(hub.GetDevice(fixture.camera->GetGuid()), replacement);
    // The policy was made with the former object, so a comparison of addresses would no longer
    // find it.
    QCOMPARE(hub.GetApplyEventPolicy(replacement, EVENTIN_TRIGGER, 1), QList<TySpEventPolicy>({fixture.policy}));
    QVERIFY(hub.GetApplyEventPolicy(fixture.channel1, EVENTIN_TRIGGER, 1).isEmpty());

    TySpEventPolicy line(new tagEventPolicyStruct);
    line->eventin_type = EVENTIN_VA_LINE;
    // Names the former record, which the hub no longer holds, and is found for its replacement all
    // the same.
    line->eventin_devices << fixture.camera;
    QVERIFY(hub.CreateEventPolicy(line, false));
    QCOMPARE(hub.GetApplyEventPolicy(replacement, EVENTIN_VA_LINE, 7).size(), 1); // missing value: any channel
    // Changes the policy the hub already holds. It takes effect at the next lookup without an
    // update call.
    line->eventin_values.insert(QStringLiteral("VALINE"), QStringLiteral("2"));
    QVERIFY(hub.GetApplyEventPolicy(replacement, EVENTIN_VA_LINE, 7).isEmpty());
    QCOMPARE(hub.GetApplyEventPolicy(replacement, EVENTIN_VA_LINE, 2).size(), 1);
    // Unsaved policies come after the stored ones.
    QCOMPARE(hub.GetAllEventPolicy(true), QList<TySpEventPolicy>({fixture.policy, line}));
}

void tst_GlobalConfig::listFormOfCreateUserIsAllOrNothing()
{
    QGlobalConfig hub;
    hub.init();
    // Makes a user with nothing but an id, which is enough for the check for duplicates.
    const auto user = [](const char *id) {
        TySpUserInfo u(new _PX_USER_INFO);
        u->id = QLatin1String(id);
        return u;
    };
    // The second of three ids is taken. "new1" comes before it and must not be left behind, so the
    // whole list has to be checked before the first user is added.
    QVERIFY(!hub.CreateUser(QList<TySpUserInfo> {user("new1"), user("admin"), user("new2")}, true));
    // Neither id exists yet; the clash is inside the list itself.
    QVERIFY(!hub.CreateUser(QList<TySpUserInfo> {user("new1"), user("new1")}, true));
    QVERIFY(!hub.GetUserByID(QStringLiteral("new1")));
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("SELECT COUNT(*) FROM tbl_users;")), QStringLiteral("1"));
    QVERIFY(hub.CreateUser(QList<TySpUserInfo> {user("new1"), user("new2")}, true));
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("SELECT COUNT(*) FROM tbl_users;")), QStringLiteral("3"));
    // The administrator and the two new users.
    QCOMPARE(hub.GetAllUser(true).size(), 3);
}

void tst_GlobalConfig::groupAncestorsEndAtAParentCycle()
{
    // Used without init(), as the groups live in memory only here.
    QGlobalConfig hub;
    QList<TySpDeviceGroupInfo> groups;
    for (int i = 1; i <= 3; ++i) {
        TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
        group->nIndex = i;
        // Makes a chain: group 3 lies in group 2, which lies in group 1, whose parent 0 means
        // none.
        group->nParentIndex = i - 1;
        groups << group;
    }
    QVERIFY(hub.CreateDeviceGroup(groups, false));
    // Nearest parent first, and the group itself is not part of the result.
    QCOMPARE(hub.GetAllParentIndex(3), QList<int>({2, 1}));
    QVERIFY(hub.GetAllParentIndex(1).isEmpty());
    // An unknown index gives an empty list, the same as a group at the top.
    QVERIFY(hub.GetAllParentIndex(99).isEmpty());
    groups[0]->nParentIndex = 3; // 1 -> 3 -> 2 -> 1
    // Going up from 3 gives 2 and 1, whose parent is now 3 again. The walk stops there, where
    // otherwise it would never end.
    QCOMPARE(hub.GetAllParentIndex(3), QList<int>({2, 1}));
    // The same ring entered at another place: 3 and 2, stopping before 1 would come up again.
    QCOMPARE(hub.GetAllParentIndex(1), QList<int>({3, 2}));
}

namespace {

// The warnings of one category, taken while a test's statement runs.
struct CCategoryWarnings
{
    // Starts with an empty list and remembers the handler it takes the place of. The state is
    // shared by all objects of this type, so only one may exist at a time.
    explicit CCategoryWarnings(const char *category)
    {
        s_category = category;
        s_lines.clear();
        s_previous = qInstallMessageHandler(&CCategoryWarnings::handle);
    }
    // Puts the former handler back, also when a failed check leaves the test early.
    ~CCategoryWarnings() { qInstallMessageHandler(s_previous); }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // The category can be null, so it is tested before it is compared.
        if (type == QtWarningMsg && context.category && QLatin1String(context.category) == s_category)
            s_lines << text;
        // Messages are passed on after they were noted, so they still appear in the test's log.
        if (s_previous)
            s_previous(type, context, text);
    }
    QStringList lines() const { return s_lines; }

    // Static because the message handler is a plain function without an object to reach. Inline
    // lets the definition stand inside the struct.
    static inline QString s_category;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

// A Setup Save of an earlier release wrote a recorder's row with catalogue model and protocol 0
// and left its channels' rows, which still name them: no plug-in was found for the recorder at
// the next start. The load takes them back from the channels, stores them, and says so.
void tst_GlobalConfig::recorderWithoutCatalogueIdsIsRepairedFromItsChannels_data()
{
    // The model and protocol columns hold what recorder and channels have before the damage. Of
    // the outcomes, two differ in an important way: channels that disagree give a warning, and a
    // recorder that never had ids gives none.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channelKind");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("protocol");
    // The second channel's model after the damage; -1 leaves the channel as it was.
    QTest::addColumn<int>("secondChannelModel");
    QTest::addColumn<bool>("repaired");
    QTest::addColumn<QString>("warning");
    QTest::newRow("recorder type B") << int(PX_DEVICE_VAROD_SDK_NVR) << int(PX_DEVICE_VAROD_SDK_NVR_CAM) << 11 << 6
                                     << -1 << true
                                     << QStringLiteral("repaired from its channels: model 11 protocol 6 (stored)");
    QTest::newRow("recorder") << int(PX_DEVICE_NVR) << int(PX_DEVICE_CHILD_CAMERA) << 8 << 3 << -1 << true
                              << QStringLiteral("repaired from its channels: model 8 protocol 3 (stored)");
    // The second channel has lost its ids as well. A channel with 0 has no say, so the first one
    // settles it.
    QTest::newRow("one channel lost them too")
        << int(PX_DEVICE_VAROD_SDK_NVR) << int(PX_DEVICE_VAROD_SDK_NVR_CAM) << 11 << 6 << 0 << true
        << QStringLiteral("repaired from its channels: model 11 protocol 6 (stored)");
    // One channel says model 8 and the other 7. There is no majority and no first choice: the row
    // is left alone and the disagreement is logged.
    QTest::newRow("channels disagree") << int(PX_DEVICE_NVR) << int(PX_DEVICE_CHILD_CAMERA) << 8 << 3 << 7 << false
                                       << QStringLiteral("its channels disagree on theirs");
    // Nothing was lost, so there is nothing to report, and a warning at each start would be noise.
    QTest::newRow("never had any") << int(PX_DEVICE_NVR) << int(PX_DEVICE_CHILD_CAMERA) << 0 << 0 << -1 << false
                                   << QString();
}

void tst_GlobalConfig::recorderWithoutCatalogueIdsIsRepairedFromItsChannels()
{
    QFETCH(int, kind);
    QFETCH(int, channelKind);
    QFETCH(int, model);
    QFETCH(int, protocol);
    QFETCH(int, secondChannelModel);
    QFETCH(bool, repaired);
    QFETCH(QString, warning);
    const QString db = m_folder->database();
    QString recorderKey;
    qint64 recorderIndex = 0;
    {
        QGlobalConfig hub;
        QVERIFY(hub.init());
        TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_TYPE(kind), QStringLiteral("recorder"));
        // Two channels, numbered 0 and 1. The row with channel 1 is therefore the second one in
        // the statements below.
        recorder->SetDeviceMaxChannel(2);
        for (int channel = 0; channel < 2; ++channel)
            recorder->childDevices << MakeDevice(PX_DEVICE_TYPE(channelKind), QStringLiteral("ch%1").arg(channel + 1),
                                                 0, channel);
        // All three records get the same ids, so the channels' rows still hold them when the
        // recorder's row is emptied.
        for (DEVICE_INFO *record :
             {recorder.data(), recorder->childDevices.at(0).data(), recorder->childDevices.at(1).data()}) {
            record->SetXDIModelID(model);
            record->SetXDIProtocolID(protocol);
            record->SetManufactureID(model ? 1 : 0);
        }
        QVERIFY(hub.CreateDevice(recorder, true, false));
        recorderKey = recorder->GetUniqueKey();
        // Key and index outlive the hub: the key finds the recorder after the restart, the index
        // finds its row in the statements.
        recorderIndex = recorder->GetDeviceIndex();
    }
    // The damage as it was found: the recorder's row alone lost its ids.
    const QString index = QString::number(recorderIndex);
    // Done with the hub closed, directly in the file. An empty result means that the statement ran
    // without an error.
    QCOMPARE(Sql(db,
                 QStringLiteral("UPDATE tbl_devices SET xdi_protocol_id = 0, xdi_model_id = 0, manufacture_id = 0 "
                                "WHERE device_index = %1;")
                     .arg(index)),
             QString());
    // With 0 the channel loses its protocol along with the model. With another value, such as 7,
    // it keeps the protocol and disagrees on the model only.
    if (secondChannelModel >= 0)
        QCOMPARE(Sql(db,
                     QStringLiteral("UPDATE tbl_devices SET xdi_model_id = %1, xdi_protocol_id = %2 WHERE "
                                    "parent_device_index = %3 AND device_channel = 1;")
                         .arg(secondChannelModel)
                         .arg(secondChannelModel ? protocol : 0)
                         .arg(index)),
                 QString());
    // Taken after the damage, so that the comparison at the end shows exactly what the load has
    // written.
    const QString others = Sql(db,
                               QStringLiteral("SELECT * FROM tbl_devices WHERE device_index <> %1 ORDER BY "
                                              "device_index;")
                                   .arg(index));
    // The recorder's row but for its catalogue ids.
    const QString rest = Sql(db,
                             QStringLiteral("SELECT group_concat(name, ', ') FROM pragma_table_info('tbl_devices') "
                                            "WHERE name NOT IN ('xdi_protocol_id', 'xdi_model_id', "
                                            "'manufacture_id');"));
    // Makes sure that the list of columns was really read; with an empty list the comparison of
    // the row would prove nothing.
    QVERIFY(rest.contains(QStringLiteral("config_txt")));
    // The column names come from the table itself, so a column added to it later is compared too
    // without a change here.
    const QString restOfRow = QStringLiteral("SELECT %1 FROM tbl_devices WHERE device_index = %2;").arg(rest, index);
    const QString rowBefore = Sql(db, restOfRow);

    // Installed right before the start that repairs, so the earlier hub's messages are not
    // counted.
    CCategoryWarnings warnings("ruridure.config.load");
    QGlobalConfig hub;
    QVERIFY(hub.init());
    const TySpDeviceInfo recorder = hub.GetDeviceByUniqueKey(recorderKey);
    QVERIFY(recorder);
    // Protocol, model, maker, in this order. The first row of the table expects "6|11|1", and a
    // recorder that is not repaired keeps "0|0|0".
    const QString expected = repaired ? QStringLiteral("%1|%2|1").arg(protocol).arg(model) : QStringLiteral("0|0|0");
    QCOMPARE(QStringLiteral("%1|%2|%3")
                 .arg(recorder->GetXDIProtocolID())
                 .arg(recorder->GetXDIModelID())
                 .arg(recorder->GetManufactureID()),
             expected);
    // The row must say the same as the record. Repaired in memory only, the recorder would need
    // the repair again at each start.
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT xdi_protocol_id || '|' || xdi_model_id || '|' || manufacture_id FROM "
                                "tbl_devices WHERE device_index = %1;")
                     .arg(index)),
             expected);
    // Only those three columns of that one row are written.
    QCOMPARE(Sql(db, restOfRow), rowBefore);
    QCOMPARE(
        Sql(db, QStringLiteral("SELECT * FROM tbl_devices WHERE device_index <> %1 ORDER BY device_index;").arg(index)),
        others);
    if (warning.isEmpty()) {
        QCOMPARE(warnings.lines(), QStringList());
    } else {
        // One message for the recorder, however many channels were asked.
        QCOMPARE(warnings.lines().size(), 1);
        QVERIFY2(warnings.lines().first().contains(warning), qPrintable(warnings.lines().first()));
    }
}

// The same earlier Save wrote stand-alone cameras with catalogue model and protocol 0 (an SDK
// camera whose live record had learned its configuration text): no plug-in was found for them. The
// load gives them the ids a discovered camera of their family gets, stores them and says so; a row
// whose family names no model for its kind is said by name and kept as it is.
void tst_GlobalConfig::cameraWithoutCatalogueIdsIsRepairedFromItsFamily_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("expected"); // protocol|model|maker after the load
    QTest::addColumn<QString>("warning");
    // The names of the ids here come from the kind of the camera: a maker camera gets model 6 and
    // an SDK camera of the same family gets model 11.
    QTest::newRow("maker camera") << int(PX_DEVICE_DOROZE_CAMERA) << QStringLiteral("KaModel3")
                                  << QStringLiteral("1|6|1") << QStringLiteral("model 6 protocol 1 (stored)");
    // The family is not known by name, and the camera still gets what the known family gave it in
    // the row above.
    QTest::newRow("family outside the table")
        << int(PX_DEVICE_DOROZE_CAMERA) << QStringLiteral("Zed") << QStringLiteral("1|6|1")
        << QStringLiteral("model 6 protocol 1 (stored)");
    QTest::newRow("SDK camera") << int(PX_DEVICE_VAROD_SDK_CAMERA) << QStringLiteral("KaModel3")
                                << QStringLiteral("6|11|1") << QStringLiteral("model 11 protocol 6 (stored)");
    QTest::newRow("ONVIF camera") << int(PX_DEVICE_ONVIF_CAMERA) << QStringLiteral("ONVIF") << QStringLiteral("4|9|1")
                                  << QStringLiteral("model 9 protocol 4 (stored)");
    // A camera whose family is that of a recorder. There is no model for this pairing, so the ids
    // stay 0 and the log names the device.
    QTest::newRow("recorder family") << int(PX_DEVICE_DOROZE_CAMERA) << QStringLiteral("KdModel")
                                     << QStringLiteral("0|0|0")
                                     << QStringLiteral("device \"cam\" has no catalogue model or protocol");
    QTest::newRow("RTSP camera") << int(PX_DEVICE_RTSP_CAMERA) << QStringLiteral("RTSP") << QStringLiteral("0|0|0")
                                 << QStringLiteral("device \"cam\" has no catalogue model or protocol");
}

void tst_GlobalConfig::cameraWithoutCatalogueIdsIsRepairedFromItsFamily()
{
    QFETCH(int, kind);
    QFETCH(QString, family);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    const QString db = m_folder->database();
    QString key;
    {
        QGlobalConfig hub;
        QVERIFY(hub.init());
        TySpDeviceInfo camera = MakeDevice(PX_DEVICE_TYPE(kind), QStringLiteral("cam"));
        // The family is the one clue the load has, as a single camera has no channels to ask.
        camera->SetModelType(family);
        QVERIFY(hub.CreateDevice(camera, true, false));
        key = camera->GetUniqueKey();
    }
    // Confirms the starting point. The device was created without catalogue ids, so no damage has
    // to be done by hand here.
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT xdi_protocol_id || '|' || xdi_model_id || '|' || manufacture_id FROM "
                                "tbl_devices WHERE unique_key = '%1';")
                     .arg(key)),
             QStringLiteral("0|0|0"));

    CCategoryWarnings warnings("ruridure.config.load");
    QGlobalConfig hub;
    QVERIFY(hub.init());
    const TySpDeviceInfo camera = hub.GetDeviceByUniqueKey(key);
    QVERIFY(camera);
    QCOMPARE(QStringLiteral("%1|%2|%3")
                 .arg(camera->GetXDIProtocolID())
                 .arg(camera->GetXDIModelID())
                 .arg(camera->GetManufactureID()),
             expected);
    // The same three ids are expected in the row as in the record, for repaired cameras and for
    // those left at 0.
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT xdi_protocol_id || '|' || xdi_model_id || '|' || manufacture_id FROM "
                                "tbl_devices WHERE unique_key = '%1';")
                     .arg(key)),
             expected);
    // The plug-in a session of the camera is bound to.
    CEntityDeviceModelBase model;
    CEntityProtocol protocol;
    // Follows the path from the device to its plug-in: the model names a protocol and the protocol
    // names a file. When the model is not found, the protocol object stays empty and so does its
    // file name.
    if (hub.GetEntity(CatalogueKind::DeviceModel, camera->GetXDIModelID(), &model))
        hub.GetEntity(CatalogueKind::Protocol, model.GetProtocolID(), &protocol);
    // A repaired camera must lead to a plug-in file, and one left without ids must not.
    QCOMPARE(protocol.GetFileName().isEmpty(), expected == QLatin1String("0|0|0"));
    // Both outcomes are logged once, the repair as well as the camera that could not be repaired.
    QCOMPARE(warnings.lines().size(), 1);
    QVERIFY2(warnings.lines().first().contains(warning), qPrintable(warnings.lines().first()));
}

void tst_GlobalConfig::comparisonsSeeEveryStoredField()
{
    QGlobalConfig hub;
    // Copies the whole record into a new object, so a comparison that looked at the pointers only
    // would fail the first check.
    const auto copyUser = [](const TySpUserInfo &u) { return TySpUserInfo(new _PX_USER_INFO(*u)); };
    TySpUserInfo user(new _PX_USER_INFO);
    user->user_index = 4;
    user->guid = QStringLiteral("{u}");
    // The device itself is null; the key in the map is what the comparison has to look at.
    user->device_map.insert(QStringLiteral("{d1}"), TySpDeviceInfo());
    QVERIFY(hub.IsEqualUserInfo(user, copyUser(user)));
    // The plus sign turns each lambda into a plain function pointer. Without it they would all
    // have different types and could not stand in one list.
    for (auto change : {+[](_PX_USER_INFO &u) { u.id = QStringLiteral("x"); },
                        +[](_PX_USER_INFO &u) { u.user_name = QStringLiteral("x"); },
                        +[](_PX_USER_INFO &u) { u.user_group_index = 9; },
                        +[](_PX_USER_INFO &u) { u.group_guid = QStringLiteral("{other group}"); },
                        +[](_PX_USER_INFO &u) { u.password = QStringLiteral("x"); },
                        +[](_PX_USER_INFO &u) { u.previous_password = QStringLiteral("x"); },
                        +[](_PX_USER_INFO &u) { u.user_index = 5; },
                        // One allowed device exchanged for another: the same count, other keys.
                        +[](_PX_USER_INFO &u) {
                            u.device_map.clear();
                            u.device_map.insert(QStringLiteral("{d2}"), TySpDeviceInfo());
                        }}) {
        // A new copy for each edit, so that one change at a time is judged and an overlooked field
        // is not hidden by an earlier one.
        TySpUserInfo other = copyUser(user);
        change(*other);
        QVERIFY(!hub.IsEqualUserInfo(user, other));
    }
    // A missing record is not equal to an existing one, and asking must not crash.
    QVERIFY(!hub.IsEqualUserInfo(user, TySpUserInfo()));

    TySpDeviceInfo camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("c"));
    TySpDeviceInfo copy(new DEVICE_INFO);
    DEVICE_INFO::CopyDeviceData(*camera, *copy);
    // The GUID differs between two hubs that hold the same device, so it must not count as a
    // change.
    copy->SetGuid(QStringLiteral("{other hub}"));
    QVERIFY(hub.IsEqualDeviceInfoUsingSetup(copy, camera));
    // What the live record learns from the device and never stores is not compared.
    copy->SetFirmwareVersion(QStringLiteral("2.0"));
    copy->SetPeerID(QStringLiteral("peer"));
    copy->SetSupportFishEyeLens(true);
    QVERIFY(hub.IsEqualDeviceInfoUsingSetup(copy, camera));
    // Brings the copy back to the camera's values before the next field is changed.
    DEVICE_INFO::CopyDeviceData(*camera, *copy);
    copy->SetHTTPPort(8080);
    QVERIFY(!hub.IsEqualDeviceInfoUsingSetup(copy, camera));
    DEVICE_INFO::CopyDeviceData(*camera, *copy);
    DEVICE_INFO::CopyDeviceData(*camera, *copy);
    copy->SetRTSPPort(8554);
    QVERIFY(!hub.IsEqualDeviceInfoUsingSetup(copy, camera));
    TySpDeviceInfo recorder = MakeDevice(PX_DEVICE_DOROZE_NVR, QStringLiteral("r"));
    TySpDeviceInfo recorderCopy(new DEVICE_INFO);
    DEVICE_INFO::CopyDeviceData(*recorder, *recorderCopy);
    recorderCopy->SetRTSPPort(8554);
    // The same difference in the RTSP port that counts for a camera does not count for a recorder.
    QVERIFY(hub.IsEqualDeviceInfoUsingSetup(recorderCopy, recorder));

    TySpEventPolicy a(new tagEventPolicyStruct), b(new tagEventPolicyStruct);
    QVERIFY(hub.IsEqualEventPolicyInfo(a, b));
    // A single hour of one day is enough to make the policies differ.
    b->event_schedule.day_hours[7][23] = false;
    QVERIFY(!hub.IsEqualEventPolicyInfo(a, b));

    QList<TySpDeviceInfo> one {camera, camera}, two {camera, recorder};
    QVERIFY(QGlobalConfig::IsEqualDeviceList(one, two));
    QList<TySpDeviceInfo> reversed {recorder, camera};
    // The order of the devices does not matter.
    QVERIFY(QGlobalConfig::IsEqualDeviceList(two, reversed));
}

void tst_GlobalConfig::policyEqualityRule_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");
    // The generic lambda leaves the types of the two devices open; the conversion to Change
    // settles them.
    QTest::newRow("unchanged") << Change([](tagEventPolicyStruct &, auto &, auto &) {}) << true;
    // These fields are storage details. The texts and blobs repeat what the device lists and value
    // maps hold, so a difference in them alone is not a change by the user.
    QTest::newRow("not compared: keys, row, texts, blobs") << Change([](tagEventPolicyStruct &p, auto &, auto &) {
        p.unique_key = QStringLiteral("{k}");
        p.event_policy_index = 9;
        p.eventin_device_list = QStringLiteral("1");
        p.eventout_values_blob = QByteArray("x");
        p.event_schedule.blob = QByteArray("y");
    }) << true;
    QTest::newRow("guid") << Change([](tagEventPolicyStruct &p, auto &, auto &) { p.guid = QStringLiteral("{x}"); })
                          << false;
    QTest::newRow("in kind") << Change([](tagEventPolicyStruct &p, auto &, auto &) {
        p.eventin_type = EVENTIN_TRIGGER;
    }) << false;
    // The base policy has no such option, so this edit adds one. The kind of event stays the same.
    QTest::newRow("in value") << Change([](tagEventPolicyStruct &p, auto &, auto &) {
        p.eventin_values[QStringLiteral("TRIGGER")] = QStringLiteral("2");
    }) << false;
    // The number of sources stays at one, so a comparison of counts would miss the exchange.
    QTest::newRow("source exchanged") << Change([](tagEventPolicyStruct &p, auto &, auto &other) {
        p.eventin_devices = {other};
    }) << false;
    // Acts on the target list, which holds both devices from the start, and turns its order round.
    QTest::newRow("sources reordered") << Change([](tagEventPolicyStruct &p, auto &camera, auto &other) {
        p.eventout_devices = {other, camera};
    }) << true;
    QTest::newRow("out kind") << Change([](tagEventPolicyStruct &p, auto &, auto &) { p.eventout_type = EVENTOUT_PTZ; })
                              << false;
    // The added value is null. What makes the difference is that the key exists, so a lookup which
    // gives an empty text for missing keys is not enough.
    QTest::newRow("out value added") << Change([](tagEventPolicyStruct &p, auto &, auto &) {
        p.eventout_values[QStringLiteral("SOUND_TYPE")] = QString();
    }) << false;
    QTest::newRow("one hour") << Change([](tagEventPolicyStruct &p, auto &, auto &) {
        p.event_schedule.day_hours[1][0] = false;
    }) << false;
    // A day taken out of the schedule must be told from a day with all its hours, and nothing may
    // be read from the missing entry.
    QTest::newRow("missing day") << Change([](tagEventPolicyStruct &p, auto &, auto &) {
        p.event_schedule.day_hours.remove(4);
    }) << false;
    // Leaves a list that is one hour too short, so the comparison may not count on a fixed length.
    QTest::newRow("missing hour") << Change([](tagEventPolicyStruct &p, auto &, auto &) {
        p.event_schedule.day_hours[4].removeLast();
    }) << false;
}

// The editor saves what this rule calls a change; a damaged schedule never passes for an unchanged one.
void tst_GlobalConfig::policyEqualityRule()
{
    QFETCH(Change, change);
    QFETCH(bool, equal);
    const TySpDeviceInfo camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("c"));
    const TySpDeviceInfo other = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("o"));
    TySpEventPolicy a(new tagEventPolicyStruct);
    a->guid = QStringLiteral("{p}");
    a->eventin_type = EVENTIN_MOTION;
    a->eventin_devices = {camera};
    a->eventout_type = EVENTOUT_SOUND;
    a->eventout_values.insert(QStringLiteral("SOUND_PATH"), QStringLiteral("/t.wav"));
    a->eventout_devices = {camera, other};
    // A copy of the whole policy that shares the device pointers with the original; the edit then
    // touches the copy alone.
    TySpEventPolicy b(new tagEventPolicyStruct(*a));
    change(*b, camera, other);
    // The rule needs no database, so the hub is not started.
    QGlobalConfig hub;
    QCOMPARE(hub.IsEqualEventPolicyInfo(a, b), equal);
    // Checked in both directions: a key or a day that one side lacks has to be noticed whichever
    // side comes first.
    QCOMPARE(hub.IsEqualEventPolicyInfo(b, a), equal);
}

void tst_GlobalConfig::applyingPoliciesToAnEvent_data()
{
    QTest::addColumn<int>("policyKind");
    QTest::addColumn<QString>("key"); // the option stored; empty for none
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("eventKind");
    QTest::addColumn<int>("eventValue");
    QTest::addColumn<bool>("applies");
    // Without an option the policy behaves as with 0, and since trigger options count from 0 that
    // is input 1.
    QTest::newRow("trigger without option: input 1") << 3 << ""
                                                     << "" << 3 << 1 << true;
    QTest::newRow("trigger without option: not input 2") << 3 << ""
                                                         << "" << 3 << 2 << false;
    // By the same count -1 would stand for input 0, so it does not match input 1.
    QTest::newRow("trigger -1: not input 1") << 3 << "TRIGGER"
                                             << "-1" << 3 << 1 << false;
    // Option 2 plus one gives input 3.
    QTest::newRow("trigger 2: input 3") << 3 << "TRIGGER"
                                        << "2" << 3 << 3 << true;
    // Analysis rules count differently from triggers: 0 stands for any line, and other numbers are
    // compared as they are, without adding one.
    QTest::newRow("VA line 0: line 1") << 8 << "VALINE"
                                       << "0" << 8 << 1 << true;
    QTest::newRow("VA line 0: line 2") << 8 << "VALINE"
                                       << "0" << 8 << 2 << true;
    QTest::newRow("VA line 2: line 2") << 8 << "VALINE"
                                       << "2" << 8 << 2 << true;
    QTest::newRow("VA line 2: line 1") << 8 << "VALINE"
                                       << "2" << 8 << 1 << false;
    // A negative number switches the policy off for all lines, where 0 would have meant any.
    QTest::newRow("VA line -1: none") << 8 << "VALINE"
                                      << "-1" << 8 << 1 << false;
    // Text that is no number acts like 0 and matches any field.
    QTest::newRow("VA field not numeric: any") << 9 << "VAFIELD"
                                               << "x" << 9 << 3 << true;
    QTest::newRow("VA intrusion 1: 2") << 12 << "VAINTRUSION"
                                       << "1" << 12 << 2 << false;
    QTest::newRow("other kind") << 2 << ""
                                << "" << 5 << 0 << false;
    // Policy and event have the same kind here, and still nothing applies: -1 and 6 are not kinds
    // that a policy can answer.
    QTest::newRow("kind -1 never") << -1 << ""
                                   << "" << -1 << 0 << false;
    QTest::newRow("kind 6 never") << 6 << ""
                                  << "" << 6 << 0 << false;
}

void tst_GlobalConfig::applyingPoliciesToAnEvent()
{
    QFETCH(int, policyKind);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, eventKind);
    QFETCH(int, eventValue);
    QFETCH(bool, applies);
    QGlobalConfig hub;
    hub.init();
    TySpDeviceInfo camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("c"));
    QVERIFY(hub.CreateDevice(camera, false, false));
    TySpEventPolicy policy(new tagEventPolicyStruct);
    policy->eventin_type = eEventInType(policyKind);
    // An empty key stands for a policy that stores no option at all, which is not the same as an
    // option with an empty value.
    if (!key.isEmpty())
        policy->eventin_values.insert(key, value);
    policy->eventin_devices = {camera, camera}; // listed twice, collected once
    QVERIFY(hub.CreateEventPolicy(policy, false));
    // Asked before the login, the hub gives no policy, even in the rows where one applies
    // afterwards.
    QVERIFY(hub.GetApplyEventPolicy(camera, eEventInType(eventKind), eventValue).isEmpty()); // nobody logged in
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // Compared as a whole list, so a policy returned twice for its doubled device would fail.
    QCOMPARE(hub.GetApplyEventPolicy(camera, eEventInType(eventKind), eventValue),
             applies ? QList<TySpEventPolicy>({policy}) : QList<TySpEventPolicy>());
}

void tst_GlobalConfig::indexListCodecs()
{
    QGlobalConfig hub;
    QList<TySpDeviceInfo> devices;
    for (int index : {3, 5, 7}) {
        TySpDeviceInfo device = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QString::number(index));
        // The indices are set by hand, as devices without a row get none from the database.
        device->SetDeviceIndex(index);
        QVERIFY(hub.CreateDevice(device, false, false));
        devices << device;
    }
    TySpDeviceInfo channel = MakeDevice(PX_DEVICE_DOROZE_NVR_CAM, QStringLiteral("ch"));
    channel->SetDeviceIndex(9);
    // Keeps the order given. With false the channel (9) is left out, and the empty pointer is
    // dropped without leaving a comma, which gives "7,3".
    QCOMPARE(QGlobalConfig::DeviceListToString({channel, devices[2], TySpDeviceInfo(), devices[0]}, false),
             QStringLiteral("7,3"));
    QCOMPARE(QGlobalConfig::DeviceListToString({channel, devices[2]}, true), QStringLiteral("9,7"));
    QCOMPARE(QGlobalConfig::DeviceListToString({}, true), QString());
    // The other direction skips empty pieces and looks each index up in the hub.
    QCOMPARE(hub.DeviceListFromString(QStringLiteral("3,,7")), QList<TySpDeviceInfo>({devices[0], devices[2]}));
    QCOMPARE(hub.DeviceListFromString(QStringLiteral(",5")), QList<TySpDeviceInfo>({devices[1]}));
    // A piece that is no number finds no device and gives an empty list instead of a null entry.
    QVERIFY(hub.DeviceListFromString(QStringLiteral("x")).isEmpty());

    hub.SetChangeConfig(3);
    hub.SetChangeConfig(16);
    hub.SetChangeConfig(4);
    // Calls add up bit by bit: 3 and 4 make 7. The 16 in between leaves no trace.
    QCOMPARE(int(hub.GetChangeConfig()), 7);
    // 0 is the way to clear the marks; it does not add to them like the other values.
    hub.SetChangeConfig(0);
    QCOMPARE(int(hub.GetChangeConfig()), 0);

    TySpFavoriteInfo f12(new tagFavoriteStruct), f3(new tagFavoriteStruct);
    f12->favorite_index = 12;
    f3->favorite_index = 3;
    QCOMPARE(QGlobalConfig::FavoriteListToString({f12, f3}), QStringLiteral("12,3"));
}

void tst_GlobalConfig::storedLayoutWhoseXmlDoesNotReadIsSkipped()
{
    // A row cut short (or written by hand) cannot be shown: it is left out and logged, and the
    // other layouts, and the row itself, stay as they are.
    QString goodKey;
    {
        QGlobalConfig hub;
        hub.init();
        QSharedPointer<tagLayoutStruct> good(new tagLayoutStruct);
        CLayoutItem item;
        // The content of a built-in layout, so this row is sure to read, in contrast to the one
        // added below.
        QVERIFY(hub.GetCustomLayout()->GetLayout(10001, item));
        item.m_strName = QStringLiteral("good");
        good->view_layout = 3;
        good->layout_name = item.m_strName;
        good->layout_xml = item.Layout2Xml();
        QVERIFY(hub.CreateLayout(good));
    }
    const QString db = m_folder->database();
    // Written past the hub, since the text ends in the middle of a tag.
    Sql(db,
        QStringLiteral("INSERT INTO tbl_layouts (unique_key, view_layout, layout_name, layout_xml) "
                       "VALUES ('cut', 4, 'cut', '<Layout><View');"));
    // 17 built-in layouts, the good one and the cut one.
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_layouts;")), QStringLiteral("19"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stored layout \\d+ is skipped")));
    QGlobalConfig hub;
    hub.init();
    QStringList names;
    for (const QSharedPointer<tagLayoutStruct> &layout : hub.GetAllLayout())
        names << layout->layout_name;
    QVERIFY(names.contains(QStringLiteral("good")));
    QVERIFY(!names.contains(QStringLiteral("cut")));
    // One fewer than there are rows: the cut layout is missing and nothing else is.
    QCOMPARE(names.size(), 18);
    QVERIFY(hub.GetCustomLayout()->Contains(3));
    QVERIFY(!hub.GetCustomLayout()->Contains(4));
    // The load has neither repaired nor removed the row, so its text can still be looked at.
    QCOMPARE(Sql(db, QStringLiteral("SELECT layout_xml FROM tbl_layouts WHERE layout_name = 'cut';")),
             QStringLiteral("<Layout><View"));
}

void tst_GlobalConfig::damagedFavouriteAndPreferencesGiveDefaultsAndKeepTheRow()
{
    {
        QGlobalConfig hub;
        hub.init();
        TySpFavoriteInfo favorite(new tagFavoriteStruct);
        favorite->favorite_name = QStringLiteral("broken");
        // Text that breaks off inside a tag. The hub stores it as given and does not check it at
        // creation.
        favorite->favorite_xml = QStringLiteral("<PXFavorite><Favorite type=\"All\"><Panel");
        QVERIFY(hub.CreateFavorite(favorite, true));
    }
    QFile preferences(m_folder->work() + QStringLiteral("/Preference.xml"));
    QVERIFY(preferences.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Holds a value of 60 before it breaks off. The load must not use it, which the check for the
    // default 30 shows.
    preferences.write("<PREFERENCE><DEVICE><status_check>60");
    preferences.close();

    QGlobalConfig hub;
    hub.init();
    QCOMPARE(hub.GetPreferenceLoadResult(), CPreferenceFile::ReadResult::DamagedReplaced);
    QCOMPARE(hub.m_PreferenceData.status_check, 30);
    // The damaged file is kept under another name, so that its contents are not lost when defaults
    // take its place.
    QVERIFY(QFileInfo::exists(m_folder->work() + QStringLiteral("/Preference.xml.damaged")));
    hub.Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    const QList<TySpFavoriteInfo> favorites = hub.GetAllFavorite(true);
    QCOMPARE(favorites.size(), 1);
    // The name has a column of its own and survives. The type and the panels come from the text
    // and are empty.
    QCOMPARE(favorites[0]->favorite_name, QStringLiteral("broken"));
    QVERIFY(favorites[0]->type.isEmpty());
    QVERIFY(favorites[0]->panels.isEmpty());
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("SELECT favorite_xml FROM tbl_favorites;")),
             QStringLiteral("<PXFavorite><Favorite type=\"All\"><Panel"));

    // The hub writes a copy of a record; its own stays as it was.
    _PREFERENCE_DATA other = hub.m_PreferenceData;
    other.status_check = 300;
    QVERIFY(hub.SetPreferenceData(other));
    // Writing the preferences does not change those in use; this hub keeps 30 until the caller
    // sets its own copy, while a new start reads 300.
    QCOMPARE(hub.m_PreferenceData.status_check, 30);
    QGlobalConfig reread;
    reread.init();
    QCOMPARE(reread.m_PreferenceData.status_check, 300);
}

void tst_GlobalConfig::backupCopyReplacesTheDatabaseAtProcessStart()
{
    const QString backup = m_folder->work() + QStringLiteral("/configDatabase.db3.backup");
    {
        QGlobalConfig hub;
        hub.init();
        // A marker value. It tells later which of the two files is in use.
        QVERIFY(hub.UpsertInformations(QStringLiteral("which"), QStringLiteral("backup")));
    }
    // Copied after the hub was closed, so that the file is complete.
    QVERIFY(QFile::copy(m_folder->database(), backup));
    {
        QGlobalConfig hub;
        hub.init();
        // The database in use now differs from the copy, and finding "backup" again proves the
        // exchange.
        QVERIFY(hub.UpsertInformations(QStringLiteral("which"), QStringLiteral("current")));
    }
    // A process looks for a backup copy once, and this one has started hubs before, so a new
    // process is needed.
    const QStringList child = RunChild(QStringLiteral("--start"), m_folder->root());
    QVERIFY2(child.contains(QStringLiteral("restore Restored")), qPrintable(child.join('\n')));
    QVERIFY(child.contains(QStringLiteral("info which=backup")));
    // The copy is used up. Left in place, it would undo all later changes at the next process
    // start.
    QVERIFY(!QFileInfo::exists(backup));
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("SELECT _value FROM tbl_informations WHERE _key = 'which';")),
             QStringLiteral("backup"));
}

// The first two values name a damage done to the file; the others are statements that are run
// against a copy which is otherwise whole.
void tst_GlobalConfig::damagedOrUnknownBackupIsKeptAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << QStringLiteral("garbage");
    QTest::newRow("cut in half") << QStringLiteral("truncate");
    QTest::newRow("newer schema") << QStringLiteral("UPDATE tbl_system_infos SET schema_ver = '99';");
    QTest::newRow("no version row") << QStringLiteral("DELETE FROM tbl_system_infos;");
}

void tst_GlobalConfig::damagedOrUnknownBackupIsKeptAside()
{
    QFETCH(QString, damage);
    const QString backup = m_folder->work() + QStringLiteral("/configDatabase.db3.backup");
    {
        QGlobalConfig hub;
        hub.init();
        QVERIFY(hub.UpsertInformations(QStringLiteral("which"), QStringLiteral("current")));
        for (int i = 0; i < 200; ++i) // enough pages that a cut file loses some
            QVERIFY(hub.UpsertInformations(QStringLiteral("k%1").arg(i), QString(200, QLatin1Char('v'))));
    }
    QVERIFY(QFile::copy(m_folder->database(), backup));
    QFile file(backup);
    if (damage == QLatin1String("garbage")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, '\x5a'));
        file.close();
    } else if (damage == QLatin1String("truncate")) {
        QVERIFY(file.resize(file.size() / 2));
    } else {
        // The copy stays a sound database here, so it has to be refused for its version and not
        // for its form.
        QCOMPARE(Sql(backup, damage), QString());
    }
    // The contents of the database in use before the child starts, for the comparison after it.
    const QByteArray before = [&] {
        QFile current(m_folder->database());
        current.open(QIODevice::ReadOnly);
        return current.readAll();
    }();

    const QStringList child = RunChild(QStringLiteral("--start"), m_folder->root());
    QVERIFY2(child.contains(QStringLiteral("restore Rejected")), qPrintable(child.join('\n')));
    // The start goes on with the database that was there, so a refused copy does not stop the
    // program.
    QVERIFY(child.contains(QStringLiteral("info which=current")));
    QVERIFY(!QFileInfo::exists(backup));
    // Renamed and not deleted. Under its old name it would be tried again at each start.
    QVERIFY(QFileInfo::exists(backup + QStringLiteral(".rejected")));
    QFile current(m_folder->database());
    QVERIFY(current.open(QIODevice::ReadOnly));
    // A refused copy must not have been put in place even for a moment that leaves traces: the
    // size is as before, and the file is sound.
    QCOMPARE(current.readAll().size(), before.size());
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

void tst_GlobalConfig::backupIsNotConsumedAfterProcessStart()
{
    {
        QGlobalConfig hub;
        hub.init(); // this process checked for a backup copy long ago
    }
    const QString backup = m_folder->work() + QStringLiteral("/configDatabase.db3.backup");
    QVERIFY(QFile::copy(m_folder->database(), backup));
    QGlobalConfig copy;
    copy.init();
    // Not the same as "nothing found": a later hub in the same process, such as the setup window's
    // copy, does not look at all.
    QCOMPARE(copy.GetBackupRestoreResult(), QGlobalConfig::BackupRestoreResult::NotChecked);
    // The copy stays where it is for the next process start.
    QVERIFY(QFileInfo::exists(backup));
}

void tst_GlobalConfig::refusedDatabaseStopsStartUpAndGetsNothingWritten_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("version");
    // A newer program's file, which also lacks a table of ours.
    const QString newer = QStringLiteral("UPDATE tbl_system_infos SET schema_ver = '15'; DROP TABLE tbl_bookmarks;");
    // The table is dropped to show that it is not created again: the newer file must be left alone
    // in every respect.
    QTest::newRow("newer schema") << newer << "written by a newer program (schema version 15"
                                  << "15";
    // Step 13 to 14 copies the web port of every device, which the trigger refuses.
    const QString refused = QStringLiteral("UPDATE tbl_system_infos SET schema_ver = '13'; CREATE TRIGGER refuse "
                                           "BEFORE UPDATE ON tbl_devices BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The version must still be 13 afterwards, so a step that fails takes all its changes back.
    QTest::newRow("failing migration") << refused << "migration step 13 to 14 failed"
                                       << "13";
}

// A configuration database that the program declares it cannot handle stops the start-up with a
// reason; the administrator and the built-in layouts a first run adds are not written into it.
void tst_GlobalConfig::refusedDatabaseStopsStartUpAndGetsNothingWritten()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    QFETCH(QString, version);
    {
        QGlobalConfig hub;
        QVERIFY(hub.init());
        TySpDeviceInfo camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("lobby"));
        // One device is needed: the trigger fires for each row updated, and with an empty table
        // the migration would succeed.
        QVERIFY(hub.CreateDevice(camera, true, false));
    }
    const QString db = m_folder->database();
    // Without users and layouts, a start that went on would add the first-run rows.
    const QString emptied
        = QStringLiteral("DELETE FROM tbl_users; DELETE FROM tbl_user_groups; DELETE FROM tbl_layouts;");
    QCOMPARE(Sql(db, emptied + damage), QString());
    // Compared byte by byte, since the counts below would miss a change in a place they do not
    // look at.
    const auto bytes = [&db] {
        QFile file(db);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    };
    const QByteArray before = bytes();

    QGlobalConfig hub;
    QVERIFY(!hub.init());
    // The message has to name the cause and the file, as it is all that the user gets to see of
    // it.
    QVERIFY2(hub.GetInitError().contains(reason), qPrintable(hub.GetInitError()));
    QVERIFY2(hub.GetInitError().contains(QDir::toNativeSeparators(db)), qPrintable(hub.GetInitError()));
    // Nothing was loaded either, so a caller that went on by mistake would not work with half of
    // the data.
    QVERIFY(hub.GetAllUserGroup(true).isEmpty());
    QVERIFY(hub.GetAllUser(true).isEmpty());

    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT (SELECT COUNT(*) FROM tbl_users), (SELECT COUNT(*) FROM tbl_user_groups), "
                                "(SELECT COUNT(*) FROM tbl_layouts), (SELECT COUNT(*) FROM tbl_devices), "
                                "(SELECT group_concat(schema_ver) FROM tbl_system_infos);")),
             QStringLiteral("0|0|0|1|%1").arg(version));
    QCOMPARE(Sql(db, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    QVERIFY(bytes() == before);

    // For the newer file there is nothing this program could do next, so the second half is for
    // the failed migration only.
    if (version == QLatin1String("15"))
        return;
    // Once the migration can run, the next start succeeds, forgets the reason and adds the rows.
    QCOMPARE(Sql(db, QStringLiteral("DROP TRIGGER refuse;")), QString());
    QGlobalConfig again;
    QVERIFY(again.init());
    // The reason belongs to one start and must not be carried over from the failed one.
    QVERIFY(again.GetInitError().isEmpty());
    QCOMPARE(Sql(db, QStringLiteral("SELECT COUNT(*) FROM tbl_users;")), QStringLiteral("1"));
}

// A backup copy that passes the checks but whose migration fails: the database it would have
// replaced comes back and the copy is kept aside.
void tst_GlobalConfig::backupThatCannotMigrateLeavesThePreviousInUse()
{
    const QString backup = m_folder->work() + QStringLiteral("/configDatabase.db3.backup");
    {
        QGlobalConfig hub;
        QVERIFY(hub.init());
        QVERIFY(hub.UpsertInformations(QStringLiteral("which"), QStringLiteral("backup")));
        TySpDeviceInfo camera = MakeDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("lobby"));
        // Without a device in the copy the migration would have no row to update, the trigger
        // would stay silent and the copy would be accepted.
        QVERIFY(hub.CreateDevice(camera, true, false));
    }
    QVERIFY(QFile::copy(m_folder->database(), backup));
    // Step 13 to 14 rewrites every device, which the trigger refuses.
    QCOMPARE(Sql(backup,
                 QStringLiteral("UPDATE tbl_system_infos SET schema_ver = '13'; CREATE TRIGGER refuse BEFORE "
                                "UPDATE ON tbl_devices BEGIN SELECT RAISE(ABORT, 'refused'); END;")),
             QString());
    {
        QGlobalConfig hub;
        QVERIFY(hub.init());
        // The marker of the database that has to come back.
        QVERIFY(hub.UpsertInformations(QStringLiteral("which"), QStringLiteral("current")));
    }
    const QStringList child = RunChild(QStringLiteral("--start"), m_folder->root());
    QVERIFY2(child.contains(QStringLiteral("restore Rejected")), qPrintable(child.join('\n')));
    QVERIFY2(child.contains(QStringLiteral("info which=current")), qPrintable(child.join('\n')));
    QVERIFY(!QFileInfo::exists(backup));
    QVERIFY(QFileInfo::exists(backup + QStringLiteral(".rejected")));
    // The copy kept aside still has its old version, so the failed step has left it as it was.
    QCOMPARE(Sql(backup + QStringLiteral(".rejected"), QStringLiteral("SELECT schema_ver FROM tbl_system_infos;")),
             QStringLiteral("13"));
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("SELECT _value FROM tbl_informations WHERE _key = 'which';")),
             QStringLiteral("current"));
    QCOMPARE(Sql(m_folder->database(), QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    // While the copy is tried, the database in use waits under another name. After it has come
    // back, no such file may be left.
    QCOMPARE(QDir(m_folder->work()).entryList({QStringLiteral("*.previous*")}, QDir::Files), QStringList());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both names are set before the two roles part, so the child process looks for the hub's data
    // in the same place under the given folder as its parent does.
    QCoreApplication::setOrganizationName(QStringLiteral("RuridureTest"));
    QCoreApplication::setApplicationName(QStringLiteral("hub"));
    // Any other arguments go to the test framework, so the usual options for choosing single tests
    // still work.
    if (argc == 3 && (qstrcmp(argv[1], "--dump") == 0 || qstrcmp(argv[1], "--start") == 0)) {
        // A second process on the same work folder: start a hub there and print what it holds.
        qputenv("XDG_DATA_HOME", argv[2]);
        // Comes after the environment was set, because the hub takes its work folder from there.
        QGlobalConfig hub;
        hub.init();
        QTextStream out(stdout);
        // Only this mode prints how the search for a backup ended, as a name such as "Restored" or
        // "Rejected". In the dump mode an extra line would break the comparison with the parent's
        // own dump.
        if (qstrcmp(argv[1], "--start") == 0)
            out << "restore "
                << QMetaEnum::fromType<QGlobalConfig::BackupRestoreResult>().valueToKey(
                       int(hub.GetBackupRestoreResult()))
                << '\n';
        for (const QString &line : DumpHub(hub))
            out << line << '\n';
        // The text must be out before the process ends, as the parent reads nothing else.
        out.flush();
        // Lets the activity log finish before the process ends; the parent deletes the folder soon
        // after.
        Database::QActiveLogDatabase::GetInstance()->waitForAllLogWrite(5000);
        return 0;
    }
    tst_GlobalConfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globalconfig.moc"
