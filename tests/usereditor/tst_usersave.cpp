// The users page's Save offscreen with the real skin, on a configuration copy of its own: no user
// the operator added is lost while the Save counts it. A login ID held by a user kept hidden (his
// group is missing) is refused at once; an ID another edited user gives up in the same Save is free
// whichever group either is in; a chain of renames and a swap of IDs reach the stored rows.
#include "BoxAnswerer.h"
#include "Config/GlobalConfig.h"
#include "Database/ConfigDatabase.h"
#include "Device/DeviceInfo.h"
#include "Device/DeviceType.h"
#include "DialogDriver.h"
#include "MainFrame/MainPanel.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/AddUserDlgs.h"
#include "UserEditor/UserGroupTreeView.h"
#include "UserEditor/UserNameDlgs.h"
#include "UserEditor/UserRegisterDlg.h"
#include "UserEditor/UserTblView.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/Titlebar.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

TySpUserGroupInfo group(const QString &name, int index)
{
    TySpUserGroupInfo record(new tagUserGroupStruct);
    record->user_group_name = name;
    record->guid = QStringLiteral("{%1}").arg(name);
    record->user_group_index = index;
    record->permission_level = 1;
    record->authority = 1;
    return record;
}

TySpUserInfo user(const QString &id, int groupIndex)
{
    TySpUserInfo record(new _PX_USER_INFO);
    record->id = id;
    record->user_name = id;
    record->password = QStringLiteral("pw-") + id;
    record->user_group_index = groupIndex;
    record->permission_level = 1;
    record->authority = 1;
    return record;
}

QString Sql(const QString &db, const QString &query)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db, query});
    sqlite.waitForFinished(30000);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Types a new user's name, login ID and password into the add dialog and presses OK; a refusal's
// message box is answered by the caller's BoxAnswerer and the dialog cancelled.
void fillNewUser(QAddUserDlg *dialog, const QString &id)
{
    auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
    QVERIFY(name);
    name->nameField()->setText(id);
    name->loginField()->setText(id);
    name->passwordField()->setText(QStringLiteral("pw"));
    name->confirmField()->setText(QStringLiteral("pw"));
    dialog->okButton()->click();
    if (dialog->isVisible())
        dialog->cancelButton()->click();
}

} // namespace

class TestUserSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hiddenUsersLoginIdIsTaken();
    void idGivenUpInTheSameSaveIsFree();
    void idGivenUpInTheSameSaveReachesTheStoredRows();
    void renamesReachTheStoredRowsAndTheHub_data();
    void renamesReachTheStoredRowsAndTheHub();
    void newGroupAndUserKeepTheCopysRecordsAfterTheApply();
    void groupClickedWithTheMouseTakesTheGroupButtons_data();
    void groupClickedWithTheMouseTakesTheGroupButtons();

private:
    // The live hub over a configuration database file in a temporary home, opened once; the path of
    // that file.
    QString openLive();
    // A copy beside the live hub, as the Setup window gets one, and the users page over it.
    void copyLive();
    TySpUserGroupInfo copiedGroup(const QString &name) const;
    void rename(const QString &groupGuid, const QString &from, const QString &to);
    void makePage();
    void selectUser(const QString &groupGuid, const QString &id);
    // In the page: bob (shown in `bobsGroup`) becomes carl, and a new bob is added to `newGroup`.
    void renameBobAndAddAnother(const QString &bobsGroup, const QString &newGroup);

    TestContainer m_container;
    QTemporaryDir m_home;
    QString m_db;
    QScopedPointer<QGlobalConfig> m_copy;
    QUserRegisterDlg *m_page = nullptr;
};

void TestUserSave::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    VxSetupContainer::instance()->m_pContainer = &m_container;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_container.m_pSkinEntry);
}

void TestUserSave::init()
{
    m_copy.reset(new QGlobalConfig);
    VxSetupContainer::instance()->m_pConfig = m_copy.data();
    // Groups A and B, shown in that order; the administrator in A, bob in B, stray in a group that
    // no longer exists.
    for (TySpUserGroupInfo record : {group(QStringLiteral("A"), 1), group(QStringLiteral("B"), 2)})
        QVERIFY(m_copy->CreateUserGroup(record, false));
    TySpUserInfo admin = user(QStringLiteral("admin"), 1);
    admin->permission_level = 0;
    admin->full_access = true;
    for (TySpUserInfo record : {admin, user(QStringLiteral("bob"), 2), user(QStringLiteral("stray"), 99)})
        QVERIFY(m_copy->CreateUser(record, false));
    m_copy->Set_LoginUser(QStringLiteral("admin"), false);
}

void TestUserSave::cleanup()
{
    delete m_page;
    m_page = nullptr;
    VxSetupContainer::instance()->m_pConfig = nullptr;
    m_copy.reset();
}

void TestUserSave::makePage()
{
    m_page = new QUserRegisterDlg(nullptr, Qt::WindowFlags());
    m_page->setAttribute(Qt::WA_DeleteOnClose, false);
    m_page->resize(1216, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QCOMPARE(m_page->LoadToDlgItems(m_copy.data()), 0);
    QVERIFY(m_page->groupTree() && m_page->userTable());
}

void TestUserSave::selectUser(const QString &groupGuid, const QString &id)
{
    m_page->setCurrentUserGroup(groupGuid);
    QAbstractItemModel *model = m_page->userTable()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const TySpUserInfo shown = m_page->userTable()->getSelectUserInfo(index);
        if (shown && shown->id == id) {
            m_page->userTable()->setCurrentIndex(index);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("user %1 not shown").arg(id)));
}

void TestUserSave::hiddenUsersLoginIdIsTaken()
{
    makePage();
    m_page->setCurrentUserGroup(QStringLiteral("{A}"));
    BoxAnswerer answer;
    DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) { fillNewUser(dialog, QStringLiteral("stray")); });
    QVERIFY(!m_page->AddUserDlg());
    QVERIFY(driver.ran);
    QCOMPARE(answer.texts, QStringList {QStringLiteral("The user ID is already in use.")});
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 0);
    QCOMPARE(m_copy->GetAllUser(true).size(), 3);
    QCOMPARE(m_copy->GetUserByID(QStringLiteral("stray"))->user_group_index, 99);
}

void TestUserSave::renameBobAndAddAnother(const QString &bobsGroup, const QString &newGroup)
{
    selectUser(bobsGroup, QStringLiteral("bob"));
    {
        DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) {
            auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
            name->loginField()->setText(QStringLiteral("carl"));
            dialog->okButton()->click();
        });
        QVERIFY(m_page->ModifyUserDlg());
    }
    m_page->setCurrentUserGroup(newGroup);
    {
        DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) { fillNewUser(dialog, QStringLiteral("bob")); });
        QVERIFY(m_page->AddUserDlg());
    }
}

void TestUserSave::idGivenUpInTheSameSaveIsFree()
{
    makePage();
    const QString bobGuid = m_copy->GetUserByID(QStringLiteral("bob"))->guid;
    renameBobAndAddAnother(QStringLiteral("{B}"), QStringLiteral("{A}"));
    if (QTest::currentTestFailed())
        return;
    BoxAnswerer answer;
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 2);
    QVERIFY(answer.texts.isEmpty());
    const TySpUserInfo carl = m_copy->GetUserByID(QStringLiteral("carl"));
    const TySpUserInfo bob = m_copy->GetUserByID(QStringLiteral("bob"));
    QVERIFY(carl && bob);
    QCOMPARE(carl->guid, bobGuid);
    QVERIFY(bob->guid != bobGuid);
    QCOMPARE(bob->group_guid, QStringLiteral("{A}"));
    QCOMPARE(m_copy->GetAllUser(true).size(), 4);
}

// The same Save through the Setup window's apply: the copy beside the live hub, both over one
// configuration database file. The renamed user keeps his row and record, the new one gets his own.
void TestUserSave::idGivenUpInTheSameSaveReachesTheStoredRows()
{
    const QString db = openLive();
    QVERIFY(!db.isEmpty());
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    TySpUserGroupInfo crew = group(QStringLiteral("Crew"), 0);
    crew->guid.clear();
    QVERIFY(live->CreateUserGroup(crew, true));
    TySpUserInfo bob = user(QStringLiteral("bob"), int(crew->user_group_index));
    QVERIFY(live->CreateUser(bob, true));
    const QString bobsKey = Sql(db, QStringLiteral("SELECT unique_key FROM tbl_users WHERE id = 'bob';"));
    QVERIFY(!bobsKey.isEmpty());

    copyLive();
    const TySpUserGroupInfo copied = copiedGroup(QStringLiteral("Crew"));
    QVERIFY(copied);
    renameBobAndAddAnother(copied->guid, copied->guid);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), 2);

    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QCOMPARE(panel.ReloadConfigData(m_copy.data()), QStringList());
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM tbl_users WHERE id IN ('bob', 'carl') "
                                "ORDER BY id);")),
             QStringLiteral("bob,carl"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT unique_key FROM tbl_users WHERE id = 'carl';")), bobsKey);
    QVERIFY(Sql(db, QStringLiteral("SELECT unique_key FROM tbl_users WHERE id = 'bob';")) != bobsKey);
    // The live record the program holds is the renamed one; the new user is a record of its own.
    QCOMPARE(live->GetUserByID(QStringLiteral("carl")), bob);
    const TySpUserInfo fresh = live->GetUserByID(QStringLiteral("bob"));
    QVERIFY(fresh && fresh != bob);
    QCOMPARE(fresh->unique_key, Sql(db, QStringLiteral("SELECT unique_key FROM tbl_users WHERE id = 'bob';")));
    // Nothing is left to apply: a second Save of the same copy writes nothing and is not refused.
    QCOMPARE(panel.ReloadConfigData(m_copy.data()), QStringList());
}

QString TestUserSave::openLive()
{
    if (!m_db.isEmpty())
        return m_db;
    if (!m_home.isValid())
        return QString();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    if (!live->init())
        return QString();
    live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    const QString db = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/')
        + Database::QConfigDatabase::kFileName;
    if (QFile::exists(db))
        m_db = db;
    return m_db;
}

void TestUserSave::copyLive()
{
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    m_copy.reset(new QGlobalConfig);
    m_copy->Set_LoginUser(live->Get_LoginUser(), false);
    m_copy->SetSkinLibrary(m_container.m_pSkinEntry);
    QVERIFY(m_copy->init());
    VxSetupContainer::instance()->m_pConfig = m_copy.data();
    makePage();
}

TySpUserGroupInfo TestUserSave::copiedGroup(const QString &name) const
{
    for (const TySpUserGroupInfo &group : m_copy->GetAllUserGroup(true)) {
        if (group->user_group_name == name)
            return group;
    }
    return {};
}

// Through "User Modify" and its "Name" tab, as the operator renames.
void TestUserSave::rename(const QString &groupGuid, const QString &from, const QString &to)
{
    selectUser(groupGuid, from);
    if (QTest::currentTestFailed())
        return;
    DialogDriver<QAddUserDlg> driver([to](QAddUserDlg *dialog) {
        auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
        name->loginField()->setText(to);
        dialog->okButton()->click();
        if (dialog->isVisible())
            dialog->cancelButton()->click();
    });
    BoxAnswerer answer;
    QVERIFY2(m_page->ModifyUserDlg(), qPrintable(answer.texts.join(QLatin1Char('|'))));
    QVERIFY(answer.texts.isEmpty());
}

void TestUserSave::renamesReachTheStoredRowsAndTheHub_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("steps"); // "from>to", in the order the operator renames
    QTest::addColumn<QStringList>("wanted"); // by stored user

    // The first stored user takes the ID the second gives up.
    QTest::newRow("chain of two renames")
        << QStringList {"gail", "hank"} << QStringList {"hank>ivan", "gail>hank"} << QStringList {"hank", "ivan"};
    // Through a spare ID in the page; the Save sees only the two IDs changing places.
    QTest::newRow("swap") << QStringList {"erin", "fred"} << QStringList {"erin>spare", "fred>erin", "spare>fred"}
                          << QStringList {"fred", "erin"};
}

// A chain of renames, or a swap, in one Save: each stored row keeps its key and takes its new ID,
// and each live record the program holds is the same object with the new ID. Both were refused by
// the database's one-row-per-ID rule, and a second Save as well.
void TestUserSave::renamesReachTheStoredRowsAndTheHub()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, wanted);
    const QString db = openLive();
    QVERIFY(!db.isEmpty());
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    const QString groupName = QStringLiteral("Crew ") + QString::fromLatin1(QTest::currentDataTag());
    TySpUserGroupInfo crew = group(groupName, 0);
    crew->guid.clear();
    QVERIFY(live->CreateUserGroup(crew, true));
    QList<TySpUserInfo> records;
    QStringList keys;
    for (const QString &id : stored) {
        TySpUserInfo record = user(id, int(crew->user_group_index));
        QVERIFY(live->CreateUser(record, true));
        records << record;
        keys << record->unique_key;
    }

    copyLive();
    const TySpUserGroupInfo copied = copiedGroup(groupName);
    QVERIFY(copied);
    for (const QString &step : steps) {
        rename(copied->guid, step.section(QLatin1Char('>'), 0, 0), step.section(QLatin1Char('>'), 1));
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(m_page->SaveToDlgItems(m_copy.data(), true), stored.size());

    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QCOMPARE(panel.ReloadConfigData(m_copy.data()), QStringList());
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(Sql(db, QStringLiteral("SELECT id FROM tbl_users WHERE unique_key = '%1';").arg(keys.at(i))),
                 wanted.at(i));
        QCOMPARE(live->GetUserByID(wanted.at(i)), records.at(i));
    }
    QVERIFY(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_users WHERE id LIKE 'parked-%';")) == QLatin1String("0"));
    // Nothing is left to apply, and a next Save of the window is stored.
    QCOMPARE(panel.ReloadConfigData(m_copy.data()), QStringList());
}

// A group and a user added in the page with a camera allowed, saved and applied, then saved again:
// the page's records still name the copy's camera (the live hub's name the live one), and the
// user keeps it. The apply once put the live hub's camera into the page's new group, whose devices
// then no longer admitted the user's, and the next Save took the camera from the user.
void TestUserSave::newGroupAndUserKeepTheCopysRecordsAfterTheApply()
{
    const QString db = openLive();
    QVERIFY(!db.isEmpty());
    QGlobalConfig *live = QGlobalConfig::GetInstance();
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetDeviceName(QStringLiteral("Yard camera"));
    camera->SetAddress(QStringLiteral("127.0.0.31"));
    camera->SetHTTPPort(9);
    QVERIFY(live->CreateDevice(camera, true, false));

    copyLive();
    TySpDeviceInfo copied;
    for (const TySpDeviceInfo &device : m_copy->GetAllDevice(true))
        copied = device->GetDeviceName() == camera->GetDeviceName() ? device : copied;
    QVERIFY(copied && copied != camera);
    {
        DialogDriver<QAddUserGroupDlg> driver([](QAddUserGroupDlg *dialog) {
            auto *name = qobject_cast<QUserGroupNameDlg *>(dialog->GetSubPage(0));
            name->nameField()->setText(QStringLiteral("Yard"));
            dialog->okButton()->click();
            if (dialog->isVisible())
                dialog->cancelButton()->click();
        });
        QVERIFY(m_page->AddUserGroup());
    }
    const TySpUserGroupInfo yard = m_page->groupTree()->getSelectIndexInfo();
    QVERIFY(yard && yard->user_group_name == QLatin1String("Yard"));
    // As the group's and the user's "Device" tabs pick it.
    yard->device_map.insert(copied->GetGuid(), copied);
    {
        DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) { fillNewUser(dialog, QStringLiteral("yardie")); });
        QVERIFY(m_page->AddUserDlg());
    }
    TySpUserInfo yardie;
    for (const TySpUserInfo &user : m_page->UsersForLoginCheck())
        yardie = user->id == QLatin1String("yardie") ? user : yardie;
    QVERIFY(yardie);
    yardie->device_map.insert(copied->GetGuid(), copied);
    QVERIFY(m_page->SaveToDlgItems(m_copy.data(), true) > 0);
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    QCOMPARE(panel.ReloadConfigData(m_copy.data()), QStringList());

    QCOMPARE(yard->device_map.keys(), QStringList {copied->GetGuid()});
    QCOMPARE(yardie->group_guid, yard->guid);
    const TySpUserGroupInfo liveYard = live->GetUserGroupByUniqueKey(yard->unique_key);
    QVERIFY(liveYard && liveYard != yard);
    QCOMPARE(liveYard->device_map.keys(), QStringList {camera->GetGuid()});
    const TySpUserInfo liveYardie = live->GetUserByID(QStringLiteral("yardie"));
    QVERIFY(liveYardie && liveYardie != yardie);
    QCOMPARE(liveYardie->group_guid, liveYard->guid);

    m_page->SaveToDlgItems(m_copy.data(), true);
    QCOMPARE(yardie->device_map.keys(), QStringList {copied->GetGuid()});
    QCOMPARE(panel.ReloadConfigData(m_copy.data()), QStringList());
    QCOMPARE(Sql(db, QStringLiteral("SELECT allow_device FROM tbl_users WHERE id = 'yardie';")),
             QString::number(camera->GetDeviceIndex()));
}

void TestUserSave::groupClickedWithTheMouseTakesTheGroupButtons_data()
{
    QTest::addColumn<QString>("clicked"); // after Guards
    QTest::addColumn<int>("modifiers"); // held for that click
    QTest::addColumn<bool>("editable");
    QTest::newRow("Guards") << "Guards" << int(Qt::NoModifier) << true;
    // In single selection a Ctrl+click on the selected row clears the selection, the row stays current.
    QTest::newRow("Guards, Ctrl+clicked again") << "Guards" << int(Qt::ControlModifier) << true;
    QTest::newRow("back to Administrator")
        << QString(QUserRegisterDlg::kAdministratorGroupName) << int(Qt::NoModifier) << false;
}

// A mouse click on a group of the tree makes its row current before it selects it: the group
// buttons follow the group clicked, Add User adds a user to that group, the pencil opens that
// group's "Modify User Group" and Delete takes that group. The built-in Administrator group keeps
// the pencil and Delete disabled. (With the buttons read from the selection, a click on Guards left
// both disabled, and Add User did nothing after a Ctrl+click.)
void TestUserSave::groupClickedWithTheMouseTakesTheGroupButtons()
{
    QFETCH(QString, clicked);
    QFETCH(int, modifiers);
    QFETCH(bool, editable);
    const QString administrator = QUserRegisterDlg::kAdministratorGroupName;
    m_copy.reset(new QGlobalConfig);
    VxSetupContainer::instance()->m_pConfig = m_copy.data();
    for (TySpUserGroupInfo record : {group(administrator, 1), group(QStringLiteral("Guards"), 2)})
        QVERIFY(m_copy->CreateUserGroup(record, false));
    TySpUserInfo admin = user(QStringLiteral("admin"), 1);
    admin->permission_level = 0;
    admin->full_access = true;
    QVERIFY(m_copy->CreateUser(admin, false));
    m_copy->Set_LoginUser(QStringLiteral("admin"), false);
    makePage();
    QUserGroupTreeView *tree = m_page->groupTree();
    auto *modify = qobject_cast<QOrviaButton *>(m_page->button(QUserRegisterDlg::ModifyGroup));
    auto *remove = qobject_cast<QOrviaButton *>(m_page->button(QUserRegisterDlg::DeleteGroupButton));
    auto *addUser = qobject_cast<QOrviaButton *>(m_page->button(QUserRegisterDlg::AddUserButton));
    QVERIFY(modify && remove && addUser);
    QVERIFY(!modify->isEnabled() && !remove->isEnabled());
    const auto shownGroups = [tree] {
        QStringList names;
        for (int row = 0; row < tree->model()->rowCount(); ++row)
            names << tree->model()->index(row, 0).data().toString();
        return names;
    };
    QCOMPARE(shownGroups(), (QStringList {administrator, QStringLiteral("Guards")}));
    const QModelIndex guards = tree->model()->index(shownGroups().indexOf(QStringLiteral("Guards")), 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(guards).center());
    const QModelIndex row = tree->model()->index(shownGroups().indexOf(clicked), 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers),
                      tree->visualRect(row).center());
    QCOMPARE(tree->currentGroup()->user_group_name, clicked);
    if (modifiers & Qt::ControlModifier)
        QVERIFY(!tree->getSelectIndexInfo());
    QCOMPARE(modify->isEnabled(), editable);
    QCOMPARE(remove->isEnabled(), editable);

    QString addedTo;
    {
        DialogDriver<QAddUserDlg> driver([&](QAddUserDlg *dialog) {
            addedTo = dialog->group() ? dialog->group()->user_group_name : QStringLiteral("no group");
            dialog->cancelButton()->click();
        });
        addUser->click();
    }
    QCOMPARE(addedTo, clicked);

    QString title, name;
    {
        DialogDriver<QAddUserGroupDlg> driver([&](QAddUserGroupDlg *dialog) {
            title = dialog->titleBar()->titleName();
            if (auto *page = qobject_cast<QUserGroupNameDlg *>(dialog->GetSubPage(0)))
                name = page->nameField()->text();
            dialog->cancelButton()->click();
        });
        modify->click();
    }
    QCOMPARE(title, editable ? QStringLiteral("Modify User Group") : QString());
    QCOMPARE(name, editable ? clicked : QString());
    {
        BoxAnswerer answer(true);
        remove->click();
    }
    QCOMPARE(shownGroups(),
             editable ? QStringList {administrator} : (QStringList {administrator, QStringLiteral("Guards")}));
}

QTEST_MAIN(TestUserSave)
#include "tst_usersave.moc"
