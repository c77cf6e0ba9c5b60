// The Setup window over a real configuration copy (a second hub beside the live one, both over a
// temporary home), the main panel's apply of the copy to the live hub and its database (checked
// with the sqlite3 client), and the backup export and import against real database files.
#include "Basis/Common/PasswordVerifier.h"
#include "BoxAnswerer.h"
#include "Config/GlobalConfig.h"
#include "Config/PreferenceData.h"
#include "Device/DeviceType.h"
#include "DialogDriver.h"
#include "EMap/MapRecords.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SetupHost.h"
#include "PolicyEditor/EventRegisterDlg.h"
#include "PolicyEditor/EventTblView.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Setup/BackupWidgetDlg.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "Setup/SetupDlg.h"
#include "Setup/SetupTab.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/AddUserDlgs.h"
#include "UserEditor/UserGroupTreeView.h"
#include "UserEditor/UserNameDlgs.h"
#include "UserEditor/UserRegisterDlg.h"
#include "UserEditor/UserTblView.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/ColorLineEdit.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/DropList.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/Titlebar.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The opener as the window sees it.
class FakeHost : public QWidget, public REZEZIVED2::ISetupHost
{
public:
    // Counts each attempt, failed ones too. On failure the text goes out through pError, and the
    // window is expected to show it in its message box.
    bool ApplySetupCopy(QString *pError) override
    {
        ++applies;
        if (!fail)
            return true;
        *pError = QStringLiteral("Lobby could not be stored");
        return false;
    }
    // Keeps the flags of the last call; 0 means that nothing was reported as applied.
    void SetAppliedSetupChanges(unsigned short flags) override { applied = flags; }
    int applies = 0;
    unsigned short applied = 0;
    bool fail = false;
};

// Runs the sqlite3 client as a process of its own, so the answer comes from the database file and
// not from a hub's memory. Only standard output is returned, trimmed: "3" and a line break come
// back as "3". Several rows stay separated by line breaks.
QString Sql(const QString &db, const QString &query)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db, query});
    sqlite.waitForFinished(30000);
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Digest of the whole file, taken before and after a step to show that the step changed nothing in
// it. A file that can't be opened gives an empty array.
QByteArray Hash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The address is the local machine, so no real device is needed. The cameras differ by name, and
// the tests find them again through ByName().
TySpDeviceInfo Camera(const QString &name)
{
    TySpDeviceInfo camera(new DEVICE_INFO);
    camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    camera->SetDeviceName(name);
    camera->SetAddress(QStringLiteral("127.0.0.1"));
    camera->SetHTTPPort(9);
    return camera;
}

// Gives the first match or a null pointer, which the tests read as "gone". The list includes a
// recorder's channels, as the look-up of "rc1" relies on. What comes back is the hub's own record,
// so setting a value on it edits that hub.
TySpDeviceInfo ByName(QGlobalConfig *config, const QString &name)
{
    for (const TySpDeviceInfo &device : config->GetAllDevice(true)) {
        if (device && device->GetDeviceName() == name)
            return device;
    }
    return {};
}

} // namespace

// Qt Test runs the slots in the order declared, and the tests share the live hub and its database,
// so the order matters: Bravo is there until removalGroupAndNewRecorderReachTheDatabase(), which
// also stores the recorder whose channel "rc1" changedCameraAndRenamedChannel() renames, and
// Charlie is there until handOffAppliesAtTheClose(). Only the copy is new for each test.
class TestSetupWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void copyLeavesTheLiveDatabaseAlone();
    void windowFrame();
    void saveAppliesAtOnceAndNoDropsOnlyLaterChanges();
    void failedApplyIsNoSaveComplete();
    void changeLeftOnAnotherTabIsStillAsked();
    void eventPageChangeSavesAsEventPolicies();
    void userTabAddsGroupAndUserAndSavesAsUsers();
    void equalCopyWritesNothing();
    void removalGroupAndNewRecorderReachTheDatabase();
    void changedCameraAndRenamedChannel();
    void idleCheckDropsTheOpenWindow();
    void idleCheckWhileTheWindowAsks();
    void handOffAppliesAtTheClose();
    void exportTarget_data();
    void exportTarget();
    void exportIsAPrivateConsistentCopy();
    void importChecksTheFileFirst();

private:
    std::unique_ptr<VxSetupDlg> makeWindow(QWidget *parent);
    // Valid once initTestCase() has set m_dataDir.
    QString database() const { return m_dataDir + QStringLiteral("/configDatabase.db3"); }

    QTemporaryDir m_home;
    QString m_dataDir;
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // The program's single instance, not owned here; the changes one test applies to it are seen
    // by the next.
    QGlobalConfig *m_live = nullptr;
    // The windows from makeWindow() work on this object through a plain pointer, so they have to
    // go before it does.
    std::unique_ptr<QGlobalConfig> m_copy;
    QString m_error;
};

void TestSetupWindow::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before the hub is initialised, because Qt derives the data directory from this variable
    // when asked; otherwise the tests would work on the user's own configuration.
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", m_home.filePath(QStringLiteral("docs")).toLocal8Bit());
    m_skin = loadSkin(0, &m_error);
    QVERIFY2(m_skin, qPrintable(m_error));
    m_container.m_pSkinEntry = m_skin;
    m_live = QGlobalConfig::GetInstance();
    m_live->SetSkinLibrary(m_skin);
    QVERIFY(m_live->init());
    // init() hands this login on to each copy.
    m_live->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    // Asked for after the environment was changed, so it lies inside the temporary home.
    m_dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QFile::exists(database()));

    TySpDeviceInfo a = Camera(QStringLiteral("Alpha"));
    TySpDeviceInfo b = Camera(QStringLiteral("Bravo"));
    TySpDeviceInfo c = Camera(QStringLiteral("Charlie"));
    // The cameras are created before the map items, whose text holds their unique keys.
    QVERIFY(m_live->CreateDevice(a, true, false));
    QVERIFY(m_live->CreateDevice(b, true, false));
    QVERIFY(m_live->CreateDevice(c, true, false));
    // Two map items naming Bravo, one naming Alpha.
    const QString items[3][2] = {{QStringLiteral("i1"), b->GetUniqueKey()},
                                 {QStringLiteral("i2"), b->GetUniqueKey()},
                                 {QStringLiteral("i3"), a->GetUniqueKey()}};
    for (const auto &row : items) {
        QSharedPointer<_st_map_item> item(new _st_map_item);
        item->_map_key = QStringLiteral("m") + row[0];
        item->_key = row[0];
        item->_type = 1;
        item->_name = row[0];
        // The link from a map item to its camera is just this key inside the text. Removing Bravo
        // later has to find i1 and i2 by it and leave i3, which names Alpha.
        item->_ext_info = QStringLiteral("<cam><device>%1</device></cam>").arg(row[1]);
        QVERIFY(m_live->UpsertMapItem(item, true));
    }
    QCOMPARE(Sql(database(), QStringLiteral("SELECT count(*) FROM tbl_map_item;")), QStringLiteral("3"));
}

void TestSetupWindow::cleanupTestCase()
{
    // As the program does: the facade's searcher threads end while the application still runs.
    DevFindersingleton<DevFinder>::m_single.clear();
}

// Runs before each test and each data row. Tests that change the live hub midway also call it by
// hand, since a copy shows the live hub as it was when the copy was initialised. Such a call
// deletes the former copy, so records have to be looked up again afterwards.
void TestSetupWindow::init()
{
    m_copy.reset(new QGlobalConfig);
    m_copy->Set_LoginUser(m_live->Get_LoginUser(), false);
    m_copy->SetSkinLibrary(m_skin);
    QVERIFY(m_copy->init());
}

// Runs after the test function has returned, so the windows it held are destroyed before their
// copy.
void TestSetupWindow::cleanup()
{
    m_copy.reset();
}

// The window has two owners, the returned pointer and its Qt parent. The tests declare the parent
// first, so the window is destroyed first and takes itself off the parent's list of children.
std::unique_ptr<VxSetupDlg> TestSetupWindow::makeWindow(QWidget *parent)
{
    return std::make_unique<VxSetupDlg>(parent, Qt::WindowFlags(), &m_container, m_copy.get());
}

void TestSetupWindow::copyLeavesTheLiveDatabaseAlone()
{
    // The copy reads what the live hub stored without opening the databases again.
    QCOMPARE(m_copy->GetAllDevice(true).size(), m_live->GetAllDevice(true).size());
    // Taken after init() has built the copy, so the comparison covers the opening of the window.
    const QByteArray before = Hash(database());
    FakeHost host;
    auto window = makeWindow(&host);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(Hash(database()), before);
    // This is the name under which an import waits for the restart, so opening Setup must not
    // leave such a file behind.
    QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("/configDatabase.db3.backup")));
}

void TestSetupWindow::windowFrame()
{
    FakeHost host;
    auto window = makeWindow(&host);
    QSignalSpy closed(window.get(), &VxSetupDlg::signalClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->size(), QSize(1260, 741));
    QCOMPARE(window->GetTitleBar()->titleName(), QStringLiteral("Setup"));
    QSetupTab *tabs = window->GetTabWidget();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Devices"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("User"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Event"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Backup"));
    QCOMPARE(tabs->tabBar()->height(), 40);
    QVERIFY(window->GetDevicePage() && window->GetDevicePage()->GetRegisterPage());
    QVERIFY(window->GetEventPage() && window->GetEventPage()->GetRegisterPage());
    QVERIFY(window->GetBackupPage() && window->GetBackupPage()->GetExportPanel());
    // The page shows the copy's three cameras.
    QList<TySpDeviceInfo> shown;
    QVERIFY(window->GetDevicePage()->GetRegisterPage()->deviceTree()->DeviceAllModelList(shown));
    QCOMPARE(shown.size(), 3);
    // With the focus on a button, Return and Enter could press it; the keys below have to leave
    // the window open even so.
    window->GetCloseButton()->setFocus();
    // A plain QDialog closes on Escape and presses its default button on Return. Each key goes to
    // the window and to both close buttons, nine key clicks in all.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        QTest::keyClick(window.get(), Qt::Key(key));
        QTest::keyClick(window->GetCloseButton(), Qt::Key(key));
        QTest::keyClick(window->GetTitleBar()->closeButton(), Qt::Key(key));
    }
    // Several rounds of the event loop, so that a close queued by one of the keys would have
    // happened before the checks.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QVERIFY(window->isVisible());
    QCOMPARE(closed.count(), 0);
    // Maximised, then dragged: back to 1260 x 748.
    QCOMPARE(window->setWindowMode(2), 2);
    // Called by name through the meta-object, so moveWindow(QPoint) has to stay invokable under
    // that name; a failed call would show only in the size compared next.
    QMetaObject::invokeMethod(window.get(), "moveWindow", Q_ARG(QPoint, QPoint(5, 5)));
    QCOMPARE(window->size(), QSize(1260, 748));
    QCOMPARE(window->GetWindowMode(), 0);
}

void TestSetupWindow::saveAppliesAtOnceAndNoDropsOnlyLaterChanges()
{
    FakeHost host;
    auto window = makeWindow(&host);
    QSignalSpy closed(window.get(), &VxSetupDlg::signalClose);
    window->show();
    QDeviceRegisterGroupDlg *page = window->GetDevicePage()->GetRegisterPage();

    // Nothing changed: no message, no apply.
    {
        // The answerer would note any box that opens, so the empty list shows that Save stayed
        // silent.
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList());
        QCOMPARE(host.applies, 0);
        QCOMPARE(int(m_copy->GetChangeConfig()), 0);
    }
    // This edits the page's tree only. The copy keeps Charlie until the page is saved, which the
    // look-up after the Save confirms.
    page->deviceTree()->removeDeviceAllItem(ByName(m_copy.get(), QStringLiteral("Charlie")));
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    // The fake host only counts and stores nothing, so Charlie stays in the live database for the
    // later tests.
    QCOMPARE(host.applies, 1);
    QCOMPARE(int(host.applied), 1);
    QVERIFY(!ByName(m_copy.get(), QStringLiteral("Charlie")));

    // A later change dropped with No: the mask goes, what the Save applied stays known.
    page->deviceTree()->removeDeviceAllItem(ByName(m_copy.get(), QStringLiteral("Bravo")));
    {
        BoxAnswerer answer(false);
        window->GetCloseButton()->click();
        // Waits for the signal, since the close may finish after click() has returned.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Do you want to save the changed configuration.")});
    }
    QCOMPARE(int(m_copy->GetChangeConfig()), 0);
    QVERIFY(!window->isVisible());
    // The No adds no apply, and it doesn't take back the flags reported by the earlier Save.
    QCOMPARE(host.applies, 1);
    QCOMPARE(int(host.applied), 1);
}

void TestSetupWindow::failedApplyIsNoSaveComplete()
{
    FakeHost host;
    host.fail = true;
    auto window = makeWindow(&host);
    window->show();
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(m_copy.get(), QStringLiteral("Alpha")));
    // Lives through both the Save and the Close, so one text at the end means that the Close
    // opened no box of its own.
    BoxAnswerer answer(true);
    window->GetSaveButton()->click();
    // The host's text takes the place of "Save Complete".
    QCOMPARE(answer.texts, QStringList {QStringLiteral("Lobby could not be stored")});
    QCOMPARE(int(host.applied), 0);
    // Close after a saved but unapplied change: no question for it, the mask is kept.
    QSignalSpy closed(window.get(), &VxSetupDlg::signalClose);
    window->GetCloseButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
    QCOMPARE(answer.texts.size(), 1);
    // The device change is still marked in the copy: a failed apply must not clear the mask, or
    // the change would count as done.
    QCOMPARE(int(m_copy->GetChangeConfig()), 1);
}

void TestSetupWindow::changeLeftOnAnotherTabIsStillAsked()
{
    FakeHost host;
    auto window = makeWindow(&host);
    window->show();
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(m_copy.get(), QStringLiteral("Bravo")));
    // Leaving the Devices tab writes the page's edit into the copy. The page then has nothing
    // pending, so the question at the close can't depend on the page alone.
    window->GetTabWidget()->setCurrentIndex(1);
    QVERIFY(!ByName(m_copy.get(), QStringLiteral("Bravo")));
    QSignalSpy closed(window.get(), &VxSetupDlg::signalClose);
    BoxAnswerer answer(false);
    window->GetCloseButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
    QCOMPARE(answer.texts, QStringList {QStringLiteral("Do you want to save the changed configuration.")});
    // The No clears the mask, although the edit had already reached the copy.
    QCOMPARE(int(m_copy->GetChangeConfig()), 0);
    QCOMPARE(host.applies, 0);
}

void TestSetupWindow::eventPageChangeSavesAsEventPolicies()
{
    FakeHost host;
    auto window = makeWindow(&host);
    window->show();
    QEventRegisterDlg *page = window->GetEventPage()->GetRegisterPage();
    QCOMPARE(page->table()->model()->rowCount(), 0);
    window->GetTabWidget()->setCurrentIndex(2);
    // Calls the button's slot directly. The new policy is in the copy at once, before any Save, as
    // the next check shows.
    page->slotClickedAddEventBtn();
    QCOMPARE(m_copy->GetAllEventPolicy(true).size(), 1);
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    QCOMPARE(int(host.applied), int(QGlobalConfig::ChangeEventPolicies));
    // Nothing new since: the close asks nothing.
    QSignalSpy closed(window.get(), &VxSetupDlg::signalClose);
    // Its answer would be Yes, but what matters is that it notes no question at all.
    BoxAnswerer answer(true);
    window->GetCloseButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 10000);
    QCOMPARE(answer.texts, QStringList());
}

void TestSetupWindow::userTabAddsGroupAndUserAndSavesAsUsers()
{
    // A user whose group is gone: not shown, and kept by the save.
    TySpUserInfo unplaced(new _PX_USER_INFO);
    unplaced->id = QStringLiteral("stray");
    // No group has this index, so the page has no place to show the user. The check after the Save
    // makes sure that writing back the page's users doesn't drop those it can't show.
    unplaced->user_group_index = 99;
    QVERIFY(m_copy->CreateUser(unplaced, false));
    FakeHost host;
    auto window = makeWindow(&host);
    window->show();
    window->GetTabWidget()->setCurrentIndex(1);
    QUserRegisterDlg *page = window->GetUserPage()->GetRegisterPage();
    QVERIFY(page);
    // The page starts on the Administrator group and the administrator's own account. The group
    // can be neither changed nor deleted; the account can be changed but not deleted.
    QCOMPARE(page->groupTree()->getSelectIndexInfo()->user_group_name, QStringLiteral("Administrator"));
    QVERIFY(!page->button(QUserRegisterDlg::ModifyGroup)->isEnabled());
    QVERIFY(!page->button(QUserRegisterDlg::DeleteGroupButton)->isEnabled());
    QCOMPARE(page->userTable()->getSelectUserInfo(page->userTable()->currentIndex())->id,
             QGlobalConfig::AdministratorLoginId());
    QVERIFY(!page->button(QUserRegisterDlg::DeleteUser)->isEnabled());
    QVERIFY(page->button(QUserRegisterDlg::ModifyUser)->isEnabled());

    // Fills in the name page and presses OK. With `accept` false the dialog is expected to refuse
    // the name and stay open, so it is cancelled; otherwise AddUserGroup() would not return.
    auto nameGroup = [](QAddUserGroupDlg *dialog, bool accept) {
        auto *name = qobject_cast<QUserGroupNameDlg *>(dialog->GetSubPage(0));
        name->nameField()->setText(QStringLiteral("Ops"));
        name->levelBox()->setCurrentIndex(1);
        // Qt emits activated() for a choice made by the user, not for an index set in code, so the
        // signal is sent by hand to let the dialog take the level.
        emit name->levelBox()->activated(1);
        dialog->okButton()->click();
        if (!accept && dialog->isVisible())
            dialog->cancelButton()->click();
    };
    {
        // The window's title bar is inactive while the dialog runs, and active again after.
        bool inactiveMeanwhile = false;
        // Has to exist before AddUserGroup() is called, because that call blocks until the dialog
        // ends; the lambda runs while the dialog is open.
        DialogDriver<QAddUserGroupDlg> driver([&](QAddUserGroupDlg *dialog) {
            inactiveMeanwhile = !window->GetTitleBar()->isActiveMode();
            nameGroup(dialog, true);
        });
        QVERIFY(page->AddUserGroup());
        // Without this check a dialog that never opened would leave the lambda's checks unrun and
        // unnoticed.
        QVERIFY(driver.ran);
        QVERIFY(inactiveMeanwhile);
        QVERIFY(window->GetTitleBar()->isActiveMode());
    }
    // The new group becomes the chosen one, and the next steps build on that: the new user is
    // offered this group.
    QCOMPARE(page->groupTree()->getSelectIndexInfo()->user_group_name, QStringLiteral("Ops"));
    QVERIFY(page->button(QUserRegisterDlg::DeleteGroupButton)->isEnabled());
    {
        // A second "Ops" is refused against the groups as they stand, not as loaded.
        BoxAnswerer answer;
        DialogDriver<QAddUserGroupDlg> driver([&](QAddUserGroupDlg *dialog) { nameGroup(dialog, false); });
        QVERIFY(!page->AddUserGroup());
        QCOMPARE(answer.texts, QStringList {QStringLiteral("The user group name is already in use.")});
    }
    {
        // Read before the dialog opens, to compare with the group the dialog proposes.
        const QString opsGuid = page->groupTree()->getSelectIndexInfo()->guid;
        DialogDriver<QAddUserDlg> driver([opsGuid](QAddUserDlg *dialog) {
            auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
            QCOMPARE(name->groupBox()->currentData()->data.toString(), opsGuid);
            name->nameField()->setText(QStringLiteral("Op One"));
            name->loginField()->setText(QStringLiteral("op1"));
            name->passwordField()->setText(QStringLiteral("pw1"));
            name->confirmField()->setText(QStringLiteral("pw1"));
            dialog->okButton()->click();
        });
        QVERIFY(page->AddUserDlg());
        QVERIFY(driver.ran);
    }
    {
        BoxAnswerer answer(true);
        window->GetSaveButton()->click();
        QCOMPARE(answer.texts, QStringList {QStringLiteral("Save Complete")});
    }
    // The flags name users only, so the new group is covered by them too and no other part counts
    // as changed.
    QCOMPARE(int(host.applied), int(QGlobalConfig::ChangeUsers));
    TySpUserGroupInfo ops;
    for (const TySpUserGroupInfo &group : m_copy->GetAllUserGroup(true))
        if (group->user_group_name == QStringLiteral("Ops"))
            ops = group;
    QVERIFY(ops);
    QCOMPARE(ops->permission_level, 1);
    QCOMPARE(ops->authority, 1055ULL);
    const TySpUserInfo op1 = m_copy->GetUserByID(QStringLiteral("op1"));
    QVERIFY(op1);
    // The user is tied to the group twice, by index and by id, and both have to agree.
    QCOMPARE(op1->user_group_index, ops->user_group_index);
    QCOMPARE(op1->group_guid, ops->guid);
    QCOMPARE(op1->permission_level, 1);
    // Masks out the group's rights, so anything left would be a right the group lacks. The user
    // may have fewer rights than 1055, never more.
    QCOMPARE(op1->authority & ~1055ULL, 0ULL);
    // The stored text is a verifier, not the password, so it is checked through Matches() and not
    // compared with "pw1".
    QVERIFY(PasswordVerifier::Matches(op1->password, QStringLiteral("pw1")));
    QVERIFY(m_copy->GetUserByID(QStringLiteral("stray")));
    // Nothing changed since: a second save counts nothing.
    QCOMPARE(window->GetUserPage()->SaveToDlgItems(m_copy.get(), true), 0);

    // Modified without touching the password fields (shown empty): the verifier stays as it was.
    const QString verifier = op1->password;
    // Ops is still the chosen group and op1 its only user, so row 0 is op1.
    page->userTable()->setCurrentIndex(page->userTable()->model()->index(0, 0));
    {
        DialogDriver<QAddUserDlg> driver([](QAddUserDlg *dialog) {
            auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
            QVERIFY(name->passwordField()->text().isEmpty() && name->confirmField()->text().isEmpty());
            name->nameField()->setText(QStringLiteral("Op First"));
            dialog->okButton()->click();
        });
        QVERIFY(page->ModifyUserDlg());
    }
    // Added under the Administrator group but moved to Ops on "Name": at save it takes Ops's level
    // and rights, not the administrator's.
    page->setCurrentUserGroup(page->groupTree()->getGroupAllList(false).first()->guid);
    {
        DialogDriver<QAddUserDlg> driver([opsGuid = ops->guid](QAddUserDlg *dialog) {
            auto *name = qobject_cast<QUserNameDlg *>(dialog->GetSubPage(0));
            // The dialog starts with the group chosen on the page, here Administrator.
            QCOMPARE(name->groupBox()->currentData()->data.toString(), dialog->group()->guid);
            name->groupBox()->selectIndex(1);
            // Called by hand after the index is set in code, so that the dialog takes over the new
            // group; dialog->group() is checked right after.
            name->slotUserGroupChanged();
            QCOMPARE(dialog->group()->guid, opsGuid);
            name->nameField()->setText(QStringLiteral("Op Two"));
            name->loginField()->setText(QStringLiteral("op2"));
            name->passwordField()->setText(QStringLiteral("pw2"));
            name->confirmField()->setText(QStringLiteral("pw2"));
            dialog->okButton()->click();
        });
        QVERIFY(page->AddUserDlg());
    }
    // Counts op1 as changed and op2 as new.
    QCOMPARE(window->GetUserPage()->SaveToDlgItems(m_copy.get(), true), 2);
    QCOMPARE(m_copy->GetUserByID(QStringLiteral("op1"))->user_name, QStringLiteral("Op First"));
    QCOMPARE(m_copy->GetUserByID(QStringLiteral("op1"))->password, verifier);
    const TySpUserInfo op2 = m_copy->GetUserByID(QStringLiteral("op2"));
    QVERIFY(op2);
    QCOMPARE(op2->group_guid, ops->guid);
    QCOMPARE(op2->permission_level, 1);
    QCOMPARE(op2->authority & ~1055ULL, 0ULL);
}

void TestSetupWindow::equalCopyWritesNothing()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    const QByteArray before = Hash(database());
    // The returned list holds the errors; empty means that everything was applied.
    QCOMPARE(panel.ReloadConfigData(m_copy.get()), QStringList());
    // A copy equal to the live hub must not cause a write, not even one that would store the same
    // values again.
    QCOMPARE(Hash(database()), before);
}

void TestSetupWindow::removalGroupAndNewRecorderReachTheDatabase()
{
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    // A stored group of Alpha and Bravo, in the copy as well.
    TySpDeviceGroupInfo south(new _DEVICE_GROUP_INFO);
    south->strName = QStringLiteral("South");
    // Only the text form of the members is set; CreateDeviceGroup() turns it into the two records
    // counted below.
    south->strDeviceList = QGlobalConfig::DeviceListToString(
        {ByName(m_live, QStringLiteral("Alpha")), ByName(m_live, QStringLiteral("Bravo"))}, true);
    QVERIFY(m_live->CreateDeviceGroup(south, true));
    QCOMPARE(south->lstDevices.size(), 2);
    // The copy made before this test doesn't know the group South, so a new one is built from the
    // live hub.
    init();
    const TySpDeviceInfo alpha = ByName(m_copy.get(), QStringLiteral("Alpha"));
    TySpDeviceInfo bravo = ByName(m_copy.get(), QStringLiteral("Bravo"));
    // Taken before the removal, since the query for the deleted row needs it.
    const QString bravoKey = bravo->GetUniqueKey();
    QVERIFY(m_copy->DeleteDevice(bravo, false));
    // A group of Alpha, a recorder and two of its channels.
    TySpDeviceInfo recorder(new DEVICE_INFO);
    recorder->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    recorder->SetDeviceName(QStringLiteral("Rec"));
    recorder->SetAddress(QStringLiteral("127.0.0.2"));
    recorder->SetDeviceMaxChannel(4);
    for (int i = 0; i < 4; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetDeviceName(QStringLiteral("rc%1").arg(i + 1));
        // Channels count from 0 while the names count from 1: "rc1" is channel 0.
        channel->SetDeviceChannel(i);
        recorder->childDevices << channel;
    }
    // One call creates the recorder together with its four channels, which travel in childDevices.
    QVERIFY(m_copy->CreateDevice(recorder, false, false));
    TySpDeviceGroupInfo north(new _DEVICE_GROUP_INFO);
    north->strName = QStringLiteral("North");
    // The two channels are listed beside their own recorder. The stored text is expected to hold
    // only Alpha and the recorder, so a channel of a listed recorder is not written separately.
    north->lstDevices = {alpha, recorder, recorder->childDevices.at(0), recorder->childDevices.at(1)};
    QVERIFY(m_copy->CreateDeviceGroup(north, false));

    QCOMPARE(panel.ReloadConfigData(m_copy.get()), QStringList());
    const QString db = database();
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE unique_key='%1';").arg(bravoKey)),
             QStringLiteral("0"));
    // Both items naming Bravo and its membership go; Alpha's item and membership stay.
    QCOMPARE(Sql(db, QStringLiteral("SELECT group_concat(_key) FROM tbl_map_item;")), QStringLiteral("i3"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT device_list FROM tbl_device_groups WHERE device_group_name='South';")),
             QString::number(alpha->GetDeviceIndex()));
    const QString recorderIndex = QString::number(recorder->GetDeviceIndex());
    QVERIFY(recorder->GetDeviceIndex() > 0);
    // Each channel points to the recorder's index and has a higher one itself, so the recorder has
    // to be numbered before its channels.
    QCOMPARE(Sql(db,
                 QStringLiteral("SELECT count(*) FROM tbl_devices WHERE parent_device_index=%1 AND "
                                "device_index>%1;")
                     .arg(recorderIndex)),
             QStringLiteral("4"));
    QCOMPARE(Sql(db, QStringLiteral("SELECT device_list FROM tbl_device_groups WHERE device_group_name='North';")),
             QString::number(alpha->GetDeviceIndex()) + QLatin1Char(',') + recorderIndex);
    for (const TySpDeviceInfo &channel : qAsConst(recorder->childDevices))
        QCOMPARE(channel->GetParentGuid(), recorder->GetGuid());
    // The live Alpha knows its groups again.
    const TySpDeviceInfo liveAlpha = m_live->GetDeviceByUniqueKey(alpha->GetUniqueKey());
    QVERIFY(liveAlpha);
    // South from the live hub and North from the copy.
    QCOMPARE(liveAlpha->deviceGroups.size(), 2);
}

namespace {

// The factory the main panel calls to build the window. The panel gives the result back as a
// general window, so the tests cast it to VxSetupDlg again. The setting is static and holds for
// later panels too.
QDialog *MakeWindow(QWidget *parent, VxContainer *container, QGlobalConfig *copy)
{
    return VxSetupDlg::createNew(parent, Qt::WindowFlags(), container, copy);
}

} // namespace

void TestSetupWindow::idleCheckDropsTheOpenWindow()
{
    REZEZIVED2::MainPanel::SetSetupWindowFactory(&MakeWindow);
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    panel.slotSetupDlg();
    auto *window = qobject_cast<VxSetupDlg *>(panel.setupWindow());
    QVERIFY(window);
    // The panel edits a copy of its own, separate from m_copy, which this test leaves alone.
    QVERIFY(panel.setupConfig() && panel.setupConfig() != m_live);
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(panel.setupConfig(), QStringLiteral("Alpha")));
    // The change goes into the panel's copy, not just the tree, so the drop has to discard saved
    // edits as well.
    QVERIFY(window->GetDevicePage()->SaveToDlgItems(panel.setupConfig(), true) > 0);
    const QByteArray before = Hash(database());
    // A reference into the live hub, so the idle check sees the new values at once; `saved` holds
    // the old ones.
    _PREFERENCE_DATA &preference = m_live->m_PreferenceData;
    const _PREFERENCE_DATA saved = preference;
    preference.auto_lockLogout_enable = true;
    preference.auto_lockLogout_time = 1;
    preference.auto_lockLogout = AUTO_LOCK;
    // Turns null when the window is deleted, which ends the loop and is checked afterwards.
    QPointer<QWidget> gone(window);
    QSignalSpy locked(&panel, &REZEZIVED2::MainPanel::signalScreenLockChange);
    // Stands in for the timer: the checks run one after another without waiting, and 14 are enough
    // for the limit of 1 set above.
    for (int i = 0; i < 14 && !gone.isNull(); ++i)
        panel.slotAutoLockLogout();
    // Restored before the checks, because a failed QVERIFY returns at once and would leave the
    // automatic lock on for the following tests.
    preference = saved;
    // The idle check has locked the program, and the later tests need it unlocked.
    m_live->SetProgramLock(false);
    QVERIFY(gone.isNull());
    QVERIFY(!panel.setupWindow());
    QVERIFY(!panel.setupConfig());
    QCOMPARE(locked.count(), 1);
    QCOMPARE(Hash(database()), before);
    QVERIFY(m_live->GetDeviceByUniqueKey(ByName(m_live, QStringLiteral("Alpha"))->GetUniqueKey()));
}

// The idle check comes while the window's close question waits for an answer (its event loop
// runs below the check): the question is closed unanswered, and the window goes once its code has
// returned; nothing of the change reaches the database.
void TestSetupWindow::idleCheckWhileTheWindowAsks()
{
    REZEZIVED2::MainPanel::SetSetupWindowFactory(&MakeWindow);
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    panel.slotSetupDlg();
    auto *window = qobject_cast<VxSetupDlg *>(panel.setupWindow());
    QVERIFY(window);
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(panel.setupConfig(), QStringLiteral("Alpha")));
    const QByteArray before = Hash(database());
    _PREFERENCE_DATA &preference = m_live->m_PreferenceData;
    const _PREFERENCE_DATA saved = preference;
    preference.auto_lockLogout_enable = true;
    preference.auto_lockLogout_time = 1;
    preference.auto_lockLogout = AUTO_LOCK;
    QSignalSpy locked(&panel, &REZEZIVED2::MainPanel::signalScreenLockChange);
    QPointer<QWidget> gone(window);
    QStringList asked;
    QTimer idle;
    connect(&idle, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        // The timer goes on firing while the question is open; the text noted below makes sure
        // that the checks run for one tick only.
        if (!box || !asked.isEmpty())
            return;
        asked << (box->messageLabel() ? box->messageLabel()->text() : QString());
        // A minute of checks, until one acts.
        for (int i = 0; i < 14 && QApplication::activeModalWidget() == box; ++i)
            panel.slotAutoLockLogout();
    });
    idle.start(20);
    // Were the question left open, it would be answered No after a while.
    bool answeredLate = false;
    // Keeps the test from hanging: click() below returns only when the question has ended.
    QTimer late;
    late.setSingleShot(true);
    connect(&late, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget())) {
            answeredLate = true;
            box->secondButton()->click();
        }
    });
    late.start(10000);
    // Blocks in the question's own event loop, where both timers fire, so they have to be started
    // before this line.
    window->GetCloseButton()->click();
    idle.stop();
    late.stop();
    QCOMPARE(asked, QStringList {QStringLiteral("Do you want to save the changed configuration.")});
    // Tells a question closed by the idle check from one that the fallback timer answered.
    QVERIFY(!answeredLate);
    // The next checks, once the question's loop has ended.
    for (int i = 0; i < 3 && !gone.isNull(); ++i) {
        QCoreApplication::processEvents();
        panel.slotAutoLockLogout();
    }
    preference = saved;
    m_live->SetProgramLock(false);
    // Waits, since the deletion may come from the event loop.
    QTRY_VERIFY(gone.isNull());
    QVERIFY(!panel.setupConfig());
    // Of all the checks, during the question and after it, just one reports the lock.
    QCOMPARE(locked.count(), 1);
    QCOMPARE(Hash(database()), before);
    QVERIFY(m_live->GetDeviceByUniqueKey(ByName(m_live, QStringLiteral("Alpha"))->GetUniqueKey()));
}

void TestSetupWindow::handOffAppliesAtTheClose()
{
    REZEZIVED2::MainPanel::SetSetupWindowFactory(&MakeWindow);
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    const QString db = database();
    // Makes sure that the earlier tests left Charlie stored, so the count of 0 at the end is this
    // test's own doing.
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='Charlie';")),
             QStringLiteral("1"));
    panel.slotSetupDlg();
    auto *window = qobject_cast<VxSetupDlg *>(panel.setupWindow());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    window->GetDevicePage()->GetRegisterPage()->deviceTree()->removeDeviceAllItem(
        ByName(panel.setupConfig(), QStringLiteral("Charlie")));
    BoxAnswerer answer(true);
    window->GetCloseButton()->click();
    // The copy is gone once the hand-off has ended, so the database is read only after that. The
    // apply runs after the close, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.setupConfig(), 20000);
    QCOMPARE(answer.texts, QStringList {QStringLiteral("Do you want to save the changed configuration.")});
    QVERIFY(!panel.setupWindow());
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='Charlie';")),
             QStringLiteral("0"));
    QVERIFY(!ByName(m_live, QStringLiteral("Charlie")));
    // The apply takes out the removed camera and leaves the others.
    QVERIFY(ByName(m_live, QStringLiteral("Alpha")));
}

void TestSetupWindow::changedCameraAndRenamedChannel()
{
    CXDIManager *registry = GetXDIManager();
    // The hub and the session registry are made known to each other before Delta is created,
    // because creating it opens its session.
    m_live->SetXDIManager(registry->GetHubInterface());
    registry->SetGlobalConfig(m_live);
    TySpDeviceInfo delta = Camera(QStringLiteral("Delta"));
    // Starts from "no session", so the check after CreateDevice() proves that the number was
    // assigned there.
    delta->SetManagerID(IXDIManager::kNoSession);
    QVERIFY(m_live->CreateDevice(delta, true, true));
    QVERIFY(delta->GetManagerID() != IXDIManager::kNoSession);
    // Counts by device id, so a second session left open for the same camera would show up as 2.
    auto sessionsOf = [registry](const QString &guid) {
        int count = 0;
        for (const IXDIManager::Session &session : registry->GetHubInterface()->GetAllManage())
            count += session.deviceGuid == guid ? 1 : 0;
        return count;
    };
    QCOMPARE(sessionsOf(delta->GetGuid()), 1);
    // Holding the old session keeps its memory in use, so a new session can't get the same address
    // and the comparison further down is reliable.
    const QSharedPointer<CXDIManage> old = registry->GetSharedPtr(int(delta->GetManagerID()));
    QVERIFY(old);
    // The copy from before the test lacks Delta.
    init();
    REZEZIVED2::MainPanel panel(0, nullptr, &m_container, false);
    ByName(m_copy.get(), QStringLiteral("Delta"))->SetAddress(QStringLiteral("127.0.0.3"));
    // The first channel of the recorder that removalGroupAndNewRecorderReachTheDatabase() stored;
    // this test needs that one to have run.
    TySpDeviceInfo channel = ByName(m_copy.get(), QStringLiteral("rc1"));
    QVERIFY(channel);
    channel->SetDeviceName(QStringLiteral("Gate"));

    QCOMPARE(panel.ReloadConfigData(m_copy.get()), QStringList());
    const QString db = database();
    QCOMPARE(Sql(db, QStringLiteral("SELECT address FROM tbl_devices WHERE device_name='Delta';")),
             QStringLiteral("127.0.0.3"));
    // `delta` is the live hub's record from before the reload, so the new address was written into
    // it and the record was not replaced.
    QCOMPARE(delta->GetAddress(), QStringLiteral("127.0.0.3"));
    // Its session was replaced: still one, serving the same record.
    QCOMPARE(sessionsOf(delta->GetGuid()), 1);
    QVERIFY(delta->GetManagerID() != IXDIManager::kNoSession);
    QVERIFY(registry->GetSharedPtr(int(delta->GetManagerID())) != old);
    // Looks up which device the new number belongs to, so that the session really is Delta's and
    // not just any valid one.
    QString served;
    for (const IXDIManager::Session &session : registry->GetHubInterface()->GetAllManage()) {
        if (session.managerId == delta->GetManagerID())
            served = session.deviceGuid;
    }
    QCOMPARE(served, delta->GetGuid());
    // The channel keeps its recorder and takes the new name.
    QCOMPARE(Sql(db, QStringLiteral("SELECT count(*) FROM tbl_devices WHERE device_name='Gate';")),
             QStringLiteral("1"));
    const TySpDeviceInfo live = ByName(m_live, QStringLiteral("Gate"));
    QVERIFY(live);
    const TySpDeviceInfo recorder = m_live->GetDevice(int(live->GetParentDeviceIndex()));
    QVERIFY(recorder);
    QCOMPARE(live->GetParentGuid(), recorder->GetGuid());
    // A channel has no session of its own but shares its recorder's, and that has to survive the
    // renaming.
    QCOMPARE(live->GetManagerID(), recorder->GetManagerID());
    // The sessions end while the hub is still connected to the registry; only then is the link
    // cut, so the later tests run without sessions.
    registry->DeleteAll();
    m_live->SetXDIManager(nullptr);
}

// The ending is added unless the name already ends in exactly ".db3". The comparison is
// case-sensitive, so "backup.DB3" becomes "backup.DB3.db3".
void TestSetupWindow::exportTarget_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("target");
    QTest::newRow("no dot") << "/tmp/x/backup"
                            << "/tmp/x/backup.db3";
    QTest::newRow("upper case") << "/tmp/x/backup.DB3"
                                << "/tmp/x/backup.DB3.db3";
    QTest::newRow("kept") << "/tmp/x/backup.db3"
                          << "/tmp/x/backup.db3";
    QTest::newRow("other") << "/tmp/x/backup.txt"
                           << "/tmp/x/backup.txt.db3";
}

void TestSetupWindow::exportTarget()
{
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    QCOMPARE(QBackupWidgetDlg::ExportTarget(chosen), target);
}

void TestSetupWindow::exportIsAPrivateConsistentCopy()
{
    QTemporaryDir out;
    // The apostrophe and the spaces show that the export copes with a name that would break a
    // carelessly quoted path or SQL text.
    const QString target = out.filePath(QStringLiteral("it's a backup.db3"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The target already exists with other content, so the export has to replace it as a whole.
    old.write("old content");
    old.close();
    QString why;
    QVERIFY2(QBackupWidgetDlg::ExportDatabase(database(), target, &why), qPrintable(why));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No permission for the group or for others may be left, since the file holds the full
    // configuration, user accounts included.
    QCOMPARE(QFile::permissions(target) & others, QFileDevice::Permissions());
    QVERIFY(QFile::permissions(target) & QFileDevice::ReadOwner);
    QCOMPARE(Sql(target, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    const QStringList tables = Sql(database(),
                                   QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                  "ORDER BY name;"))
                                   .split(QLatin1Char('\n'));
    // Without this an empty table list would let the loop below pass without comparing anything.
    QVERIFY(tables.contains(QStringLiteral("tbl_devices")));
    for (const QString &table : tables) {
        const QString dump = QStringLiteral("SELECT * FROM \"%1\";").arg(table);
        // Compares the rows and not the files' bytes, as a consistent copy may be laid out
        // differently on disk.
        QCOMPARE(Sql(target, dump), Sql(database(), dump));
    }
    // No database: nothing written, reported.
    QVERIFY(!QBackupWidgetDlg::ExportDatabase(out.filePath(QStringLiteral("none.db3")),
                                              out.filePath(QStringLiteral("b.db3")), &why));
    // A failed export must not leave an empty target that could be taken for a backup.
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("b.db3"))));
}

void TestSetupWindow::importChecksTheFileFirst()
{
    QTemporaryDir out;
    // Has the name of a waiting import but lies in a temporary directory, so the real data
    // directory is not touched.
    const QString pending = out.filePath(QStringLiteral("configDatabase.db3.backup"));
    const QString text = out.filePath(QStringLiteral("notes.db3"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The name ends in ".db3" but the content is no database, so the refusal has to come from
    // looking inside the file.
    file.write("just some text\n");
    file.close();
    QString why;
    QVERIFY(!QBackupWidgetDlg::ImportDatabase(text, pending, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!QFile::exists(pending));

    const QString exported = out.filePath(QStringLiteral("good.db3"));
    QVERIFY2(QBackupWidgetDlg::ExportDatabase(database(), exported, &why), qPrintable(why));
    QVERIFY2(QBackupWidgetDlg::ImportDatabase(exported, pending, &why), qPrintable(why));
    // The accepted file is taken over byte for byte, unlike the export, where only the rows have
    // to agree.
    QCOMPARE(Hash(pending), Hash(exported));
    // A second import before the restart is refused; the first stays.
    QVERIFY(!QBackupWidgetDlg::ImportDatabase(exported, pending, &why));
    QCOMPARE(Hash(pending), Hash(exported));
}

QTEST_MAIN(TestSetupWindow)
#include "tst_setupwindow.moc"
