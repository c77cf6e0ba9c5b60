// The device group dialog on its own and the Devices page's group buttons over a real configuration
// copy (a second hub over the database a first one wrote in a temporary home), offscreen: the
// dialog is driven while it runs modally, the page saves into the copy, and the copy is checked.
#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Setup/Device/AddGroupDlg.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "SetupKit/Views/CmnSetupTblView.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Acts on the modal windows the code under test runs: message boxes are answered (their texts
// kept), a group dialog gets the given action once.
class ModalDriver : public QObject
{
public:
    // Ticks arrive only while an event loop runs, so the object has to exist before the call that
    // opens a modal window. That call then blocks in its own loop, where the timer finds the
    // window and acts on it. With accept false, a box is answered by its second button.
    ModalDriver(bool accept, std::function<void(QAddGroupDlg *)> onDialog = {})
        : m_accept(accept)
        , m_onDialog(std::move(onDialog))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QColorMessageBox *>(modal)) {
                // A box that is not on screen is neither recorded nor clicked; a later tick looks
                // again.
                if (!box->isVisible())
                    return;
                // A box without a label still adds an empty string, so the size of the list equals
                // the number of boxes handled and tests can count messages with it.
                texts << (box->messageLabel() ? box->messageLabel()->text() : QString());
                // A box with a single button gets that button clicked even when accept is false,
                // otherwise the code under test would stay blocked in it.
                QOrviaButton *button = m_accept || !box->secondButton() ? box->firstButton() : box->secondButton();
                if (button)
                    button->click();
            } else if (auto *dialog = qobject_cast<QAddGroupDlg *>(modal)) {
                if (dialog->isVisible() && m_onDialog) {
                    // The action leaves the member before it runs, so a dialog that stays open
                    // over several ticks is not driven twice. The explicit reset is needed because
                    // a moved-from std::function is not guaranteed to be empty.
                    auto action = std::move(m_onDialog);
                    m_onDialog = nullptr;
                    action(dialog);
                }
            }
        });
        m_timer.start(20);
    }
    // Texts of the answered boxes in the order they came up. Reading it after the blocking call
    // returns shows what the user would have been told.
    QStringList texts;

private:
    QTimer m_timer;
    bool m_accept;
    std::function<void(QAddGroupDlg *)> m_onDialog;
};

// Gives the container a window callback that does nothing, since the tests have no surrounding
// setup window to enable or disable. The same object must be passed to SetWindow and ClearWindow.
class NoWindow : public SetupUxCallback
{
public:
    void onEnableWindow(bool) override { }
};

// Candidates and group members as the page would hand them.
class FakeBinding : public QAddGroupCallback
{
public:
    // Keyed by the group's strGuid, not by its name.
    QMap<QString, QList<TySpDeviceInfo>> groups;
    // Fills the map with keys 0, 1, 2 and so on in list order. An unknown group id adds nothing,
    // because value() then returns an empty list.
    void onBindingItems(QString groupId, QMap<int, TySpDeviceInfo> &devices) override
    {
        int key = 0;
        for (const TySpDeviceInfo &device : groups.value(groupId))
            devices.insert(key++, device);
    }
};

// The name also makes up the GUID, so "A" becomes "{A}". Devices within one test need different
// names if they are to stay distinguishable.
TySpDeviceInfo camera(const QString &name)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    device->SetDeviceName(name);
    device->SetGuid(QStringLiteral("{%1}").arg(name));
    return device;
}

// Builds a recorder whose channels hang below it as child devices. It is one entry in a candidate
// list but stands for as many channels as it has children, which is what the panel limit test
// depends on.
TySpDeviceInfo recorder(const QString &name, int channels)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(PX_DEVICE_DOROZE_NVR);
    device->SetDeviceName(name);
    device->SetGuid(QStringLiteral("{%1}").arg(name));
    for (int i = 0; i < channels; ++i) {
        TySpDeviceInfo channel(new DEVICE_INFO);
        channel->SetDeviceType(PX_DEVICE_DOROZE_NVR_CAM);
        channel->SetParentDeviceIndex(1);
        device->childDevices << channel;
    }
    return device;
}

// The GUID and the unique key both derive from the name, so two records of one name share them:
// "All Group" gives "{g-All Group}" each time. The all argument sets bFlag, which marks the pseudo
// group holding every candidate, and is then the only difference between the two.
TySpDeviceGroupInfo group(const QString &name, bool all = false)
{
    TySpDeviceGroupInfo record(new _DEVICE_GROUP_INFO);
    record->strGuid = QStringLiteral("{g-%1}").arg(name);
    record->strUniqueKey = QStringLiteral("key-%1").arg(name);
    record->strName = name;
    record->bFlag = all;
    return record;
}

// Returns the entries in the order the combo box lists them, so comparing the result checks order
// as well as content.
QStringList comboTexts(QOrviaCombobox *combo)
{
    QStringList texts;
    for (QOrviaDroplistItemData *record : combo->getStyleItemList(DropListItem_Text))
        texts << record->text;
    return texts;
}

// Finds a row by device name, because the table's order need not match the order in which a test
// made its devices. Rows without a record are skipped, the first match wins, and -1 means the name
// is not listed.
int rowOf(QCmnSetupTblView *table, const QString &name)
{
    for (int row = 0; row < table->getRowCount(); ++row) {
        const TySpDeviceInfo device = table->getSelectIndexInfoEx(row);
        if (device && device->GetDeviceName(false) == name)
            return row;
    }
    return -1;
}

// Reads the record from column 3 under the Record role. If the cell holds no such value, the
// result is a default-constructed pointer, so check the row count before dereferencing it.
TySpDeviceInfo deviceOf(QSetupDeviceTreeListModel *model, int row)
{
    return model->index(row, 3).data(SetupRole::Record).value<TySpDeviceInfo>();
}

} // namespace

// Qt Test runs initTestCase once to write the database, then init and cleanup around each test
// function and each data row. Every test therefore gets a freshly loaded configuration. The dialog
// tests work on made-up records, while the page tests expect to find Yard in row 1.
class TestSetupGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dialogOffersRootFirstWithoutAllGroup();
    void dialogRefusesEmptyName();
    void dialogWarnsOnceOverPanelLimit_data();
    void dialogWarnsOnceOverPanelLimit();
    void dialogReusesFreedKey();
    void dialogModifyShowsMembers();
    void dialogParentChangeDropsChoice();

    void pageButtonsFollowTheGroupKind();
    void pageAddsGroupAndSavesIt();
    void pageModifiesGroup();
    void pageDeletesSubtree();
    void pageDeletedSubgroupLeavesItsParent();
    void pageCancelChangesNothing();

private:
    std::unique_ptr<QDeviceRegisterGroupDlg> loadedPage();
    TySpDeviceGroupInfo storedGroup(const QString &name);

    QTemporaryDir m_home;
    TestContainer m_container;
    NoWindow m_window;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
    // Owned here, but the container is handed the raw pointer, so it must be cleared there before
    // this is reset.
    std::unique_ptr<QGlobalConfig> m_copy;
    // Filled by loadSkin and printed if no skin could be loaded.
    QString m_error;
};

void TestSetupGroups::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Has to be set before the first QGlobalConfig is used below, so that the data location
    // resolves to the temporary directory and not to the data of whoever runs the test.
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    m_skin = loadSkin(0, &m_error);
    QVERIFY2(m_skin, qPrintable(m_error));
    m_container.m_pSkinEntry = m_skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(m_skin);

    // Lives only for this function; the tests never see it and read what it stored through their
    // own m_copy.
    QGlobalConfig writer;
    QVERIFY(writer.init());
    qint64 first = 0;
    for (const char *name : {"A", "B"}) {
        TySpDeviceInfo device(new DEVICE_INFO);
        device->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        device->SetDeviceName(QString::fromLatin1(name));
        device->SetAddress(QStringLiteral("127.0.0.1"));
        device->SetHTTPPort(1);
        QVERIFY(writer.CreateDevice(device, true, false));
        // Keeps the index of the first device, A, with zero standing for "none yet". B leaves it
        // unchanged.
        if (!first)
            first = device->GetDeviceIndex();
    }
    TySpDeviceGroupInfo yard(new _DEVICE_GROUP_INFO);
    yard->strName = QStringLiteral("Yard");
    // Membership is given as device indexes in text form. Yard starts with A alone, and the page
    // tests rely on B being outside it.
    yard->strDeviceList = QString::number(first);
    QVERIFY(writer.CreateDeviceGroup(yard, true));
}

void TestSetupGroups::cleanupTestCase()
{
    // The discovery facade's searcher threads end while the application still runs.
    DevFindersingleton<DevFinder>::m_single.clear();
}

// The copy is initialised and logged in as administrator before the container receives it, so a
// page created later finds a configuration that is ready for use.
void TestSetupGroups::init()
{
    VxSetupContainer::instance()->m_pSkinEntry = m_skin;
    m_copy.reset(new QGlobalConfig);
    QVERIFY(m_copy->init());
    m_copy->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
    VxSetupContainer::instance()->SetWindow(&m_container, &m_window, m_copy.get());
}

// Undoes init in reverse: the container lets go of the copy before the copy is destroyed. Pages
// are locals of the test functions and are gone by now, even when a check failed and the function
// returned early.
void TestSetupGroups::cleanup()
{
    VxSetupContainer::instance()->ClearWindow(&m_window);
    m_copy.reset();
}

std::unique_ptr<QDeviceRegisterGroupDlg> TestSetupGroups::loadedPage()
{
    auto page = std::make_unique<QDeviceRegisterGroupDlg>(nullptr, Qt::WindowFlags());
    // The unique_ptr owns the page. If closing it also deleted it, the pointer would delete it a
    // second time.
    page->setAttribute(Qt::WA_DeleteOnClose, false);
    page->resize(1400, 700);
    page->LoadToDlgItems(m_copy.get());
    return page;
}

// Looks a group up by name in the configuration copy, not on the page, so it shows what a Save
// really left there. Returns a null record when no group has that name; a test can use this to
// prove a group is gone.
TySpDeviceGroupInfo TestSetupGroups::storedGroup(const QString &name)
{
    for (const TySpDeviceGroupInfo &record : m_copy->GetAllDeviceGroup(true))
        if (record && record->strName == name)
            return record;
    return {};
}

// --- the dialog on its own ---------------------------------------------------------------------

void TestSetupGroups::dialogOffersRootFirstWithoutAllGroup()
{
    FakeBinding binding;
    const TySpDeviceGroupInfo all = group(QStringLiteral("All Group"), true);
    // The dialog asks for its candidates under the pseudo group's GUID, so the two cameras put
    // here are the rows expected in the table of all devices.
    binding.groups.insert(all->strGuid, {camera(QStringLiteral("A")), camera(QStringLiteral("B"))});
    // A user group of the pseudo group's name is offered like any other.
    QList<TySpDeviceGroupInfo> groups {all, group(QStringLiteral("North")), group(QStringLiteral("All Group"))};
    QAddGroupDlg dialog(nullptr, &binding, QAddGroupDlg::AddMode);
    // The second argument names the parent to preselect and the third the group being edited,
    // which is empty when adding. Both "All Group" records carry the same GUID, so this also
    // checks that the user's group in entry 2 is chosen and not the root entry.
    QVERIFY(dialog.BindGroupItems(groups, groups.at(2)->strGuid, QString()));
    QCOMPARE(comboTexts(dialog.parentCombo()),
             (QStringList {QStringLiteral("Root Group"), QStringLiteral("North"), QStringLiteral("All Group")}));
    QCOMPARE(dialog.parentCombo()->currentIndex(), 2);
    // The combo box drops the pseudo group and puts the root entry in its place, so here the entry
    // numbers match the positions in groups.
    QCOMPARE(dialog.getParentGroupInfo(), groups.at(2));
    QVERIFY(dialog.parentCombo()->isEnabled());
    QCOMPARE(dialog.allDevicesTable()->getRowCount(), 2);
    QCOMPARE(dialog.selectedDevicesTable()->getRowCount(), 0);
}

void TestSetupGroups::dialogRefusesEmptyName()
{
    QList<TySpDeviceGroupInfo> groups {group(QStringLiteral("All Group"), true)};
    // The null binding shows that the dialog can be bound and confirmed without a source of
    // devices.
    QAddGroupDlg dialog(nullptr, nullptr, QAddGroupDlg::AddMode);
    dialog.BindGroupItems(groups, groups.first()->strGuid, QString());
    dialog.show();
    {
        // slotOkButton blocks in the message box until the driver answers it. The inner scope ends
        // the driver before the second attempt, which must succeed without a message.
        ModalDriver driver(true);
        dialog.slotOkButton();
        QCOMPARE(driver.texts, QStringList {QStringLiteral("Please enter the group name.")});
    }
    QVERIFY(!dialog.m_bAccepted);
    QVERIFY(dialog.isVisible());

    // Two blanks count as a name: only a truly empty text is refused, and the blanks are kept as
    // typed, not trimmed.
    dialog.nameEdit()->setText(QStringLiteral("  "));
    dialog.slotOkButton();
    QVERIFY(dialog.m_bAccepted);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.getGroupInfo()->strName, QStringLiteral("  "));
    // A new group gets a GUID of its own in braces: 36 hexadecimal digits and dashes between them.
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\{[0-9a-f-]{36}\\}$")).match(dialog.getGroupInfo()->strGuid).hasMatch());
    // The root entry stands for the top level.
    QVERIFY(dialog.getParentGroupInfo()->strGuid.isEmpty());
}

void TestSetupGroups::dialogWarnsOnceOverPanelLimit_data()
{
    // The first two columns set up the candidates. The third is the message count once all of them
    // but the last camera are checked, the fourth the count after that last camera.
    QTest::addColumn<int>("cameras");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("messagesAfterOneMore");
    // 60 cameras and 8 channels make 68, so checking the recorder brings the one message; the
    // extra camera adds none.
    QTest::newRow("60 + 8 crosses") << 60 << 8 << 1 << 1;
    // 56 + 8 is exactly 64, which is still allowed. The extra camera makes 65 and brings the first
    // message.
    QTest::newRow("56 + 8 reaches 64") << 56 << 8 << 0 << 1;
    // Stand-alone cameras count one channel each.
    QTest::newRow("65 cameras") << 65 << 0 << 1 << 1;
}

void TestSetupGroups::dialogWarnsOnceOverPanelLimit()
{
    QFETCH(int, cameras);
    QFETCH(int, channels);
    QFETCH(int, messages);
    QFETCH(int, messagesAfterOneMore);
    FakeBinding binding;
    const TySpDeviceGroupInfo all = group(QStringLiteral("All Group"), true);
    QList<TySpDeviceInfo> candidates;
    // Two-digit padding gives cam00, cam01 and so on, each name unique, so rowOf can find every
    // camera again.
    for (int i = 0; i < cameras; ++i)
        candidates << camera(QStringLiteral("cam%1").arg(i, 2, 10, QLatin1Char('0')));
    if (channels)
        candidates << recorder(QStringLiteral("rec"), channels);
    // One more camera in every data row, left out of the first loop by its size() - 1 bound and
    // checked separately afterwards.
    candidates << camera(QStringLiteral("zlast"));
    binding.groups.insert(all->strGuid, candidates);
    QList<TySpDeviceGroupInfo> groups {all};
    QAddGroupDlg dialog(nullptr, &binding, QAddGroupDlg::AddMode);
    dialog.BindGroupItems(groups, all->strGuid, QString());
    dialog.show();
    QCmnSetupTblView *table = dialog.allDevicesTable();

    ModalDriver driver(true);
    for (int i = 0; i < candidates.size() - 1; ++i)
        dialog.slotCheckClicked(rowOf(table, candidates.at(i)->GetDeviceName(false)), true);
    QCOMPARE(driver.texts.size(), messages);
    // Past the limit a further device says nothing more, and everything was added.
    dialog.slotCheckClicked(rowOf(table, QStringLiteral("zlast")), true);
    QCOMPARE(driver.texts.size(), messagesAfterOneMore);
    for (const QString &text : qAsConst(driver.texts))
        QCOMPARE(text, QStringLiteral("Panel MAX.CH Over"));
    // Counts devices, not channels: in the first data row 60 cameras, one recorder and the extra
    // camera make 62 entries. The message is thus a warning and does not stop the choice.
    QCOMPARE(dialog.m_selectedDevices.size(), candidates.size());
    QCOMPARE(dialog.selectedDevicesTable()->getRowCount(), candidates.size());
}

// The choice is a map from int keys to devices, and a new device takes the lowest free key. A gets
// 0 and B gets 1; unchecking A leaves only key 1, and C then moves into 0 while B keeps its key.
void TestSetupGroups::dialogReusesFreedKey()
{
    FakeBinding binding;
    const TySpDeviceGroupInfo all = group(QStringLiteral("All Group"), true);
    const QList<TySpDeviceInfo> candidates {camera(QStringLiteral("A")), camera(QStringLiteral("B")),
                                            camera(QStringLiteral("C"))};
    binding.groups.insert(all->strGuid, candidates);
    QList<TySpDeviceGroupInfo> groups {all};
    QAddGroupDlg dialog(nullptr, &binding, QAddGroupDlg::AddMode);
    dialog.BindGroupItems(groups, all->strGuid, QString());
    QCmnSetupTblView *table = dialog.allDevicesTable();
    dialog.slotCheckClicked(rowOf(table, QStringLiteral("A")), true);
    dialog.slotCheckClicked(rowOf(table, QStringLiteral("B")), true);
    dialog.slotCheckClicked(rowOf(table, QStringLiteral("A")), false);
    QCOMPARE(dialog.m_selectedDevices.keys(), QList<int> {1});
    QCOMPARE(dialog.selectedDevicesTable()->getRowCount(), 1);
    dialog.slotCheckClicked(rowOf(table, QStringLiteral("C")), true);
    QCOMPARE(dialog.m_selectedDevices.value(0), candidates.at(2));
    QCOMPARE(dialog.m_selectedDevices.value(1), candidates.at(1));

    // Select all adds the rest; again, it empties the choice.
    for (int row = 0; row < table->getRowCount(); ++row)
        table->updateItem(table->getSelectIndexInfoEx(row),
                          dialog.m_selectedDevices.values().contains(table->getSelectIndexInfoEx(row)));
    // B and C are chosen at this point, so the first call adds A to make three. With every row
    // checked, the second call clears the choice. The loop above matters because it brings the
    // table's check marks in line with m_selectedDevices first.
    dialog.slotCheckAllRow();
    QCOMPARE(dialog.m_selectedDevices.size(), 3);
    dialog.slotCheckAllRow();
    QCOMPARE(dialog.m_selectedDevices.size(), 0);
    QCOMPARE(dialog.selectedDevicesTable()->getRowCount(), 0);
}

void TestSetupGroups::dialogModifyShowsMembers()
{
    FakeBinding binding;
    const TySpDeviceGroupInfo all = group(QStringLiteral("All Group"), true);
    const TySpDeviceGroupInfo north = group(QStringLiteral("North"));
    const QList<TySpDeviceInfo> candidates {camera(QStringLiteral("A")), camera(QStringLiteral("B"))};
    binding.groups.insert(all->strGuid, candidates);
    // North's only member is the same record as candidate B, so B has to appear checked among all
    // devices and A unchecked.
    binding.groups.insert(north->strGuid, {candidates.at(1)});
    QList<TySpDeviceGroupInfo> groups {all, north};
    QAddGroupDlg dialog(nullptr, &binding, QAddGroupDlg::ModifyMode);
    // In modify mode the group to edit goes in the third argument and no parent is named; the
    // parent combo box is expected to be locked.
    dialog.BindGroupItems(groups, QString(), north->strGuid);
    QVERIFY(!dialog.parentCombo()->isEnabled());
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("North"));
    QCOMPARE(dialog.selectedDevicesTable()->getRowCount(), 1);
    QVERIFY(dialog.allDevicesTable()->getChecked(rowOf(dialog.allDevicesTable(), QStringLiteral("B"))));
    QVERIFY(!dialog.allDevicesTable()->getChecked(rowOf(dialog.allDevicesTable(), QStringLiteral("A"))));
    dialog.nameEdit()->setText(QStringLiteral("Nord"));
    dialog.slotOkButton();
    QVERIFY(dialog.m_bAccepted);
    // GUID and unique key have to survive the rename, since they tie the edited record to the
    // existing group; without them a Save could not recognise it as the same one.
    QCOMPARE(dialog.getGroupInfo()->strGuid, north->strGuid);
    QCOMPARE(dialog.getGroupInfo()->strUniqueKey, north->strUniqueKey);
    QCOMPARE(dialog.getGroupInfo()->strName, QStringLiteral("Nord"));
}

void TestSetupGroups::dialogParentChangeDropsChoice()
{
    FakeBinding binding;
    const TySpDeviceGroupInfo all = group(QStringLiteral("All Group"), true);
    binding.groups.insert(all->strGuid, {camera(QStringLiteral("A"))});
    QList<TySpDeviceGroupInfo> groups {all, group(QStringLiteral("North"))};
    QAddGroupDlg dialog(nullptr, &binding, QAddGroupDlg::AddMode);
    dialog.BindGroupItems(groups, all->strGuid, QString());
    dialog.slotCheckClicked(0, true);
    QCOMPARE(dialog.m_selectedDevices.size(), 1);
    // Entry 0 is the root, so entry 1 is North. Switching the parent must clear the map, the table
    // of chosen devices and the check marks together, or they would disagree about what is
    // selected.
    dialog.parentCombo()->selectIndex(1);
    QCOMPARE(dialog.getParentGroupInfo(), groups.at(1));
    QCOMPARE(dialog.m_selectedDevices.size(), 0);
    QCOMPARE(dialog.selectedDevicesTable()->getRowCount(), 0);
    QVERIFY(!dialog.allDevicesTable()->getChecked(0));
}

// --- the page's group buttons --------------------------------------------------------------------

void TestSetupGroups::pageButtonsFollowTheGroupKind()
{
    auto page = loadedPage();
    QGroupTreeView *tree = page->groupTree();
    // The pseudo group in row 0 and the stored Yard in row 1.
    QCOMPARE(tree->getRowCount(), 2);
    QVERIFY(!page->updateGroupButton()->isEnabled());
    QVERIFY(!page->deleteGroupButton()->isEnabled());
    // A stored group named like the pseudo group is still a group to edit.
    const TySpDeviceGroupInfo yard = tree->getSelectIndexInfo(1);
    // Changes only the name on the record. The buttons must go by the kind of group, so they have
    // to stay enabled for it.
    yard->strName = QStringLiteral("All Group");
    page->setCurrentDeviceGroup(yard->strGuid);
    QVERIFY(page->updateGroupButton()->isEnabled());
    QVERIFY(page->deleteGroupButton()->isEnabled());
    page->setCurrentDeviceGroup(page->allGroupId());
    QVERIFY(!page->deleteGroupButton()->isEnabled());
}

void TestSetupGroups::pageAddsGroupAndSavesIt()
{
    auto page = loadedPage();
    page->setCurrentDeviceGroup(page->allGroupId());
    QStringList offered;
    // Set up before AddGroup, which does not return until the dialog is closed. The lambda holds
    // offered by reference, so offered is declared first and outlives the driver.
    ModalDriver driver(true, [&offered](QAddGroupDlg *dialog) {
        offered = comboTexts(dialog->parentCombo());
        dialog->nameEdit()->setText(QStringLiteral("North"));
        dialog->slotCheckClicked(rowOf(dialog->allDevicesTable(), QStringLiteral("A")), true);
        dialog->okButton()->click();
    });
    QVERIFY(page->AddGroup());
    // Yard can be a parent, while the selected pseudo group is not offered and gives way to the
    // root entry.
    QCOMPARE(offered, (QStringList {QStringLiteral("Root Group"), QStringLiteral("Yard")}));
    QVERIFY(driver.texts.isEmpty());

    // Without a row number this returns the current group, so it also checks that the page selects
    // the group it has just added.
    const TySpDeviceGroupInfo north = page->groupTree()->getSelectIndexInfo();
    QVERIFY(north);
    QCOMPARE(north->strName, QStringLiteral("North"));
    QVERIFY(north->strParentGuid.isEmpty());
    QCOMPARE(page->deviceTree()->SelectModelKey(), north->strGuid);
    QSetupDeviceTreeListModel *model = page->deviceTree()->GetModel(north->strGuid);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(deviceOf(model, 0)->GetDeviceName(false), QStringLiteral("A"));
    QVERIFY(page->updateGroupButton()->isEnabled());

    // The return value is expected to count the groups written, here one.
    QCOMPARE(page->SaveToDlgItems(m_copy.get(), true), 1);
    const TySpDeviceGroupInfo stored = storedGroup(QStringLiteral("North"));
    QVERIFY(stored);
    QCOMPARE(stored->lstDevices.size(), 1);
    QCOMPARE(stored->lstDevices.first()->GetDeviceName(false), QStringLiteral("A"));
    // A parent index of 0 marks a group at the top level.
    QCOMPARE(stored->nParentIndex, 0);
    // Nothing more to write the second time.
    QCOMPARE(page->SaveToDlgItems(m_copy.get(), true), 0);
}

void TestSetupGroups::pageModifiesGroup()
{
    auto page = loadedPage();
    const TySpDeviceGroupInfo yard = page->groupTree()->getSelectIndexInfo(1);
    // Its place in the side panel's order survives the rename.
    yard->nSequence = 7;
    page->setCurrentDeviceGroup(yard->strGuid);
    // Renames the group and swaps its only member, A for B, in one pass, so both kinds of change
    // go through a single update.
    ModalDriver driver(true, [](QAddGroupDlg *dialog) {
        dialog->nameEdit()->setText(QStringLiteral("Garden"));
        dialog->slotCheckClicked(rowOf(dialog->allDevicesTable(), QStringLiteral("A")), false);
        dialog->slotCheckClicked(rowOf(dialog->allDevicesTable(), QStringLiteral("B")), true);
        dialog->okButton()->click();
    });
    QVERIFY(page->UpdateGroup());
    // Read from the tree again because the update may have put another record in the row; yard is
    // kept as the earlier one to compare with.
    const TySpDeviceGroupInfo shown = page->groupTree()->getSelectIndexInfo(1);
    QCOMPARE(shown->strName, QStringLiteral("Garden"));
    QCOMPARE(shown->strGuid, yard->strGuid);
    QCOMPARE(shown->strUniqueKey, yard->strUniqueKey);
    QCOMPARE(shown->nSequence, 7);
    QSetupDeviceTreeListModel *model = page->deviceTree()->GetModel(yard->strGuid);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(deviceOf(model, 0)->GetDeviceName(false), QStringLiteral("B"));

    QCOMPARE(page->SaveToDlgItems(m_copy.get(), true), 1);
    // The old name must be gone and the unique key unchanged, which together prove that the stored
    // group was renamed and not joined by a second one.
    QVERIFY(!storedGroup(QStringLiteral("Yard")));
    const TySpDeviceGroupInfo stored = storedGroup(QStringLiteral("Garden"));
    QVERIFY(stored);
    QCOMPARE(stored->strUniqueKey, yard->strUniqueKey);
    QCOMPARE(stored->lstDevices.size(), 1);
}

void TestSetupGroups::pageDeletesSubtree()
{
    auto page = loadedPage();
    QGroupTreeView *tree = page->groupTree();
    const TySpDeviceGroupInfo yard = tree->getSelectIndexInfo(1);
    const TySpDeviceGroupInfo shed = group(QStringLiteral("Shed"));
    // The helper fills in a made-up key. It is emptied so that Shed enters the page as a new
    // group, one not stored yet.
    shed->strUniqueKey.clear();
    QVERIFY(page->AddGroup(yard, shed));
    page->setCurrentDeviceGroup(yard->strGuid);
    // Remembered to show later that deleting groups leaves the list of all devices as it was.
    const int allRows = page->deviceTree()->GetModel(page->allGroupId())->rowCount();
    {
        // Cancel keeps everything.
        ModalDriver driver(false);
        QVERIFY(!page->DeleteGroup());
        QCOMPARE(driver.texts,
                 QStringList {QStringLiteral("Are you sure that you want to delete the selected group(s)?")});
    }
    QVERIFY(tree->findItem(shed->strGuid));
    {
        // A descendant without its model: nothing goes, not even the models that exist.
        QVERIFY(page->deviceTree()->RemoveModel(shed->strGuid));
        // The question is answered with yes here, so the false result comes from the missing model
        // and not from a refusal.
        ModalDriver driver(true);
        QVERIFY(!page->DeleteGroup());
        QVERIFY(tree->findItem(yard->strGuid));
        QVERIFY(page->deviceTree()->GetModel(yard->strGuid));
        // Puts Shed's model back and selects Yard again, so that the next block can delete the
        // whole subtree.
        QVERIFY(page->deviceTree()->AddModel(shed->strGuid, false));
        page->setCurrentDeviceGroup(yard->strGuid);
    }
    {
        ModalDriver driver(true);
        QVERIFY(page->DeleteGroup());
    }
    QVERIFY(!tree->findItem(yard->strGuid));
    QVERIFY(!tree->findItem(shed->strGuid));
    QVERIFY(!page->deviceTree()->GetModel(yard->strGuid));
    QVERIFY(!page->deviceTree()->GetModel(shed->strGuid));
    QCOMPARE(page->deviceTree()->GetModel(page->allGroupId())->rowCount(), allRows);
    QCOMPARE(tree->getRowCount(), 1);
    // Only Yard counts as a change: Shed was added and deleted between two saves and never reached
    // the copy.
    QCOMPARE(page->SaveToDlgItems(m_copy.get(), true), 1);
    QVERIFY(m_copy->GetAllDeviceGroup(true).isEmpty());
    // Both devices remain, since deleting a group removes the grouping and not its members.
    QCOMPARE(m_copy->GetAllDevice(true).size(), 2);
}

// A subgroup deleted on the page leaves its parent's child list, as the Save sees it and leaves
// it: the list follows the tree, not what the adds and the copy put there before.
void TestSetupGroups::pageDeletedSubgroupLeavesItsParent()
{
    auto page = loadedPage();
    const TySpDeviceGroupInfo yard = page->groupTree()->getSelectIndexInfo(1);
    const TySpDeviceGroupInfo shed = group(QStringLiteral("Shed")), barn = group(QStringLiteral("Barn"));
    for (const TySpDeviceGroupInfo &child : {shed, barn}) {
        child->strUniqueKey.clear();
        QVERIFY(page->AddGroup(yard, child));
    }
    // One change for each new child, Shed and Barn.
    QCOMPARE(page->SaveToDlgItems(m_copy.get(), true), 2);
    // A stored child points to its parent by the parent's nIndex.
    QCOMPARE(storedGroup(QStringLiteral("Shed"))->nParentIndex, yard->nIndex);

    page->setCurrentDeviceGroup(shed->strGuid);
    {
        ModalDriver driver(true);
        QVERIFY(page->DeleteGroup());
    }
    QCOMPARE(page->SaveToDlgItems(m_copy.get(), true), 1);
    QVERIFY(!storedGroup(QStringLiteral("Shed")));
    // The whole list is compared, so a leftover Shed or a second Barn would fail just as a missing
    // Barn would.
    QCOMPARE(storedGroup(QStringLiteral("Yard"))->lstChildGroups, QList<TySpDeviceGroupInfo> {barn});
    QCOMPARE(storedGroup(QStringLiteral("Barn"))->nParentIndex, yard->nIndex);
}

void TestSetupGroups::pageCancelChangesNothing()
{
    auto page = loadedPage();
    page->setCurrentDeviceGroup(page->allGroupId());
    {
        ModalDriver driver(true, [](QAddGroupDlg *dialog) { dialog->cancelButton()->click(); });
        // AddGroup returns true even though the dialog was cancelled, so its result does not tell
        // whether a group was added. The row count below does.
        QVERIFY(page->AddGroup());
    }
    {
        page->setCurrentDeviceGroup(page->groupTree()->getSelectIndexInfo(1)->strGuid);
        ModalDriver driver(true, [](QAddGroupDlg *dialog) {
            // The name is edited before the window is closed, to show that the typed text is
            // dropped and Yard keeps its name.
            dialog->nameEdit()->setText(QStringLiteral("Other"));
            dialog->closeWindow();
        });
        QVERIFY(page->UpdateGroup());
    }
    QCOMPARE(page->groupTree()->getRowCount(), 2);
    QCOMPARE(page->groupTree()->getSelectIndexInfo(1)->strName, QStringLiteral("Yard"));
    // Zero changes to save confirms that neither way of leaving the dialog, the Cancel button or
    // closing the window, marked anything as modified.
    QCOMPARE(page->SaveToDlgItems(m_copy.get(), true), 0);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSetupGroups)
#include "tst_setupgroups.moc"
