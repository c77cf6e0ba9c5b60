// The "Device" and "Favorite" tabs offscreen with the real skin: recorders saved with their
// channels, devices the group no longer allows, checks through the candidate rows, and favourites
// without a key.
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Device/FavoriteStruct.h"
#include "SetupKit/Views/CmnSetupTblView.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/UserAllowPages.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {
// The link runs both ways: the child stores the parent's guid and the parent's childDevices gains
// the child. The parent record must therefore exist first. The guid doubles as the display name.
TySpDeviceInfo device(const QString &guid, qint64 index, const TySpDeviceInfo &parent = {})
{
    TySpDeviceInfo record(new DEVICE_INFO);
    record->SetGuid(guid);
    record->SetDeviceName(guid);
    record->SetDeviceIndex(index);
    if (parent) {
        record->SetParentGuid(parent->GetGuid());
        parent->childDevices.append(record);
    }
    return record;
}

// An empty key still gets a visible name, so a record without a key differs from the others only
// in what it can be stored under.
TySpFavoriteInfo favorite(const QString &key, qint64 index)
{
    TySpFavoriteInfo record(new tagFavoriteStruct);
    record->favorite_key = key;
    record->favorite_name = key.isEmpty() ? QStringLiteral("nameless") : key;
    record->favorite_index = index;
    return record;
}
} // namespace

class TestUserAllow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recorderBringsItsChannels();
    void userKeepsOnlyTheGroupsDevices();
    void favouriteWithoutKeyIsDropped();
    void subGroupRehangsUnderItsParent();
    void deviceGroupTickByMouse();

private:
    // The singleton keeps the address of this member, so it has to outlive every page a test
    // builds. Being a member of the test object, it does.
    TestContainer m_container;
};

// Qt Test runs this once before the test functions and skips them if it fails. The skin entry goes
// to both the local container and the singleton, so it has to be in place before the first page is
// constructed.
void TestUserAllow::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    VxSetupContainer::instance()->m_pContainer = &m_container;
}

void TestUserAllow::recorderBringsItsChannels()
{
    const TySpDeviceInfo recorder = device("{rec}", 1), camera = device("{cam}", 3);
    const TySpDeviceInfo ch1 = device("{ch1}", 2, recorder), ch2 = device("{ch2}", 4, recorder);
    // Four records go in but two candidate rows come out, the recorder and the camera. The
    // channels travel with their recorder and get no top-level row.
    QList<TySpDeviceInfo> devices {recorder, ch1, ch2, camera};
    TySpUserGroupInfo group(new tagUserGroupStruct);
    {
        // The inner scope destroys this page before the next one is built, so the second page can
        // learn of the choice only through the group.
        QUserDeviceDlg page(nullptr, {});
        QCOMPARE(page.LoadToDlgItems(0, &devices, nullptr, nullptr, nullptr, group), 0);
        QCOMPARE(page.candidates()->getRowCount(), 2);
        page.slotCheckClicked(0, true);
        // Ticking the same row twice must not add a second selected row.
        page.slotCheckClicked(0, true);
        QCOMPARE(page.selected()->getRowCount(), 1);
        QCOMPARE(page.SaveToDlgItems(), 0);
    }
    // One selected row saves three keys, because the recorder brings both of its channels. The
    // expected list is in ascending key order, not in order of device index.
    QCOMPARE(group->device_map.keys(), (QStringList {"{ch1}", "{ch2}", "{rec}"}));

    // Loading the saved group must fold the three stored devices back into one recorder row, with
    // its candidate box already checked.
    QUserDeviceDlg again(nullptr, {});
    QCOMPARE(again.LoadToDlgItems(1, &devices, nullptr, nullptr, nullptr, group), 0);
    QCOMPARE(again.selected()->getRowCount(), 1);
    QCOMPARE(again.selected()->getSelectIndexInfoEx(0), recorder);
    QVERIFY(again.candidates()->getChecked(0));
    again.slotCheckClicked(0, false);
    QCOMPARE(again.selected()->getRowCount(), 0);
    // With nothing selected, saving in this mode returns -4 and leaves the group as it was: the
    // map still holds the three devices from the first page.
    again.m_nEditMode = 4;
    QCOMPARE(again.SaveToDlgItems(), -4);
    QCOMPARE(group->device_map.size(), 3);
}

// The user starts with {a} and {b} while the group allows only {a}. No device list is passed, so
// the single candidate row comes from the group's own map.
void TestUserAllow::userKeepsOnlyTheGroupsDevices()
{
    const TySpDeviceInfo a = device("{a}", 1), b = device("{b}", 2);
    TySpUserGroupInfo group(new tagUserGroupStruct);
    group->device_map.insert(a->GetGuid(), a);
    TySpUserInfo user(new _PX_USER_INFO);
    user->device_map.insert(a->GetGuid(), a);
    user->device_map.insert(b->GetGuid(), b);
    QUserDeviceDlg page(nullptr, {});
    // A missing user is refused with -1 in this mode, and the same page can still be loaded
    // properly afterwards.
    QCOMPARE(page.LoadToDlgItems(3, nullptr, nullptr, nullptr, nullptr, nullptr, group, {}), -1);
    QCOMPARE(page.LoadToDlgItems(3, nullptr, nullptr, nullptr, nullptr, nullptr, group, user), 0);
    QCOMPARE(page.candidates()->getRowCount(), 1);
    QCOMPARE(page.selected()->getRowCount(), 1);
    QCOMPARE(page.SaveToDlgItems(), 0);
    // Saving rewrites the user's map from the selected rows, so {b} disappears although nobody
    // unticked it.
    QCOMPARE(user->device_map.keys(), (QStringList {"{a}"}));
}

void TestUserAllow::favouriteWithoutKeyIsDropped()
{
    // The nameless record is placed in the user's map but not in the list of favourites on offer.
    // After loading, only {f1} counts as selected; row 1 is {f2}, and saving must write both
    // without bringing the empty key back.
    const TySpFavoriteInfo kept = favorite("{f1}", 1), other = favorite("{f2}", 2), nameless = favorite("", 3);
    QList<TySpFavoriteInfo> favorites {kept, other};
    TySpUserInfo user(new _PX_USER_INFO);
    user->favorite_map.insert("{f1}", kept);
    user->favorite_map.insert("", nameless);
    QUserFavoriteDlg page(nullptr, {});
    QCOMPARE(page.LoadToDlgItems(3, nullptr, nullptr, &favorites, nullptr, nullptr, {}, user), 0);
    QCOMPARE(page.selected()->getRowCount(), 1);
    page.slotCheckClicked(1, true);
    QCOMPARE(page.SaveToDlgItems(), 0);
    QCOMPARE(user->favorite_map.keys(), (QStringList {"{f1}", "{f2}"}));
}

void TestUserAllow::subGroupRehangsUnderItsParent()
{
    TySpDeviceGroupInfo parent(new _DEVICE_GROUP_INFO), sub(new _DEVICE_GROUP_INFO);
    parent->strGuid = QStringLiteral("{p}");
    parent->strName = QStringLiteral("P");
    sub->strGuid = QStringLiteral("{s}");
    sub->strName = QStringLiteral("S");
    sub->strParentGuid = parent->strGuid;
    parent->lstChildGroups = {sub};
    QList<TySpDeviceGroupInfo> groups {sub, parent}; // a sub-group listed before its parent still nests
    TySpUserInfo user(new _PX_USER_INFO);
    TySpUserGroupInfo group(new tagUserGroupStruct);
    QUserDeviceGroupDlg page(nullptr, {});
    QCOMPARE(page.LoadToDlgItems(2, nullptr, &groups, nullptr, nullptr, nullptr, group, user), 0);
    QAbstractItemModel *shown = page.candidateTree()->model();
    QCOMPARE(shown->rowCount(), 1);
    // These indexes are reused further down, which works only while the candidate model is not
    // rebuilt. Ticking must leave its rows in place.
    const QModelIndex parentRow = shown->index(0, 0);
    const QModelIndex subRow = shown->index(0, 0, parentRow);

    // The slot is called directly here, not by a click in the tree, so the tree's own tick is set
    // first to agree with what the slot is told.
    page.candidateTree()->updateItem(sub, true);
    page.slotCheckClicked(subRow, true);
    // The sub-group is chosen without its parent, so it stands as a root on the selected side.
    QCOMPARE(page.selectedTree()->getRootGroupList(), (QList<TySpDeviceGroupInfo> {sub}));
    page.candidateTree()->updateItem(parent, true);
    page.slotCheckClicked(parentRow, true);
    // Once the parent is chosen too, the sub-group must leave the root list and hang under it.
    // Roots go from {s} to {p}, and the list for the parent gives P followed by S, with no second
    // copy.
    QCOMPARE(page.selectedTree()->getRootGroupList(), (QList<TySpDeviceGroupInfo> {parent}));
    QCOMPARE(page.selectedTree()->getGroupList(parent), (QList<TySpDeviceGroupInfo> {parent, sub}));
    QCOMPARE(page.SaveToDlgItems(), 0);
    QCOMPARE(user->device_group_map.keys(), (QStringList {"{p}", "{s}"}));

    // Unticking the parent takes the sub-group along, so no row is left. The save that follows
    // returns -4 and the user keeps both groups stored earlier.
    page.slotCheckClicked(parentRow, false);
    QCOMPARE(page.selectedTree()->getRowCount(), 0);
    page.m_nEditMode = 1;
    QCOMPARE(page.SaveToDlgItems(), -4);
    QCOMPARE(user->device_group_map.size(), 2);
}

// The page's own wiring, through a real click on a candidate's box: the tree connects its ticks while
// the page is still being built, and the page must still hear them, or OK keeps no device group.
void TestUserAllow::deviceGroupTickByMouse()
{
    TySpDeviceGroupInfo lobby(new _DEVICE_GROUP_INFO), yard(new _DEVICE_GROUP_INFO);
    lobby->strGuid = QStringLiteral("{lobby}");
    lobby->strName = QStringLiteral("Lobby");
    yard->strGuid = QStringLiteral("{yard}");
    yard->strName = QStringLiteral("Yard");
    QList<TySpDeviceGroupInfo> groups {lobby, yard};
    TySpUserInfo user(new _PX_USER_INFO);
    // Yard is selected from the start, so a click on it later removes it, while a click on Lobby
    // adds one. Both directions of the tick get covered.
    user->device_group_map.insert(yard->strGuid, yard);
    TySpUserGroupInfo group(new tagUserGroupStruct);
    QUserDeviceGroupDlg page(nullptr, {});
    QCOMPARE(page.LoadToDlgItems(3, nullptr, &groups, nullptr, nullptr, nullptr, group, user), 0);
    page.resize(700, 500);
    page.show();
    // Row rectangles are meaningful only once the window is laid out and shown, so the clicks wait
    // for exposure.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QGroupTreeView *tree = page.candidateTree();
    QAbstractItemModel *shown = tree->model();
    QCOMPARE(shown->rowCount(), 2);
    // Asks the tree's style where the check mark lies within the row and clicks its centre.
    // visualRect gives viewport coordinates, so the click must go to the viewport and not to the
    // tree itself.
    const auto tick = [tree](const QModelIndex &index) {
        QStyleOptionButton box;
        box.rect = tree->visualRect(index).adjusted(13, 0, 0, 0);
        box.text = QStringLiteral("Dummy");
        const QRect mark = tree->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, mark.center());
    };
    // Finds a row by its text, so the test does not depend on the order of the groups. An unknown
    // name gives an invalid index, which is why both names are verified before any click.
    const auto row = [shown](const QString &name) {
        for (int r = 0; r < shown->rowCount(); ++r)
            if (shown->index(r, 0).data().toString() == name)
                return shown->index(r, 0);
        return QModelIndex();
    };
    QVERIFY(row(QStringLiteral("Lobby")).isValid() && row(QStringLiteral("Yard")).isValid());
    QCOMPARE(page.selectedTree()->getRootGroupList(), (QList<TySpDeviceGroupInfo> {yard}));

    tick(row(QStringLiteral("Lobby")));
    // QTRY_COMPARE keeps the event loop running until the value matches or the time runs out, so a
    // selection updated after the click returns is still accepted.
    QTRY_COMPARE(page.selectedTree()->getRowCount(), 2);
    tick(row(QStringLiteral("Yard")));
    QTRY_COMPARE(page.selectedTree()->getRootGroupList(), (QList<TySpDeviceGroupInfo> {lobby}));
    QCOMPARE(page.SaveToDlgItems(), 0);
    QCOMPARE(user->device_group_map.keys(), (QStringList {"{lobby}"}));
}

QTEST_MAIN(TestUserAllow)
#include "tst_userallow.moc"
