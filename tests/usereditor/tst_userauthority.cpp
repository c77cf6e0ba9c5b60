// The "Authority" tab offscreen with the real skin: level defaults, a user's rows limited to its
// group, select-all over disabled rows, the display-right check, and the bits without a row.
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "UserEditor/AuthTblView.h"
#include "UserEditor/UserAuthorityDlg.h"

#include <QTest>

namespace {
// All groups built here share one guid, so tests that swap groups differ only in rights and level.
TySpUserGroupInfo groupWith(quint64 authority, int level = 2)
{
    TySpUserGroupInfo group(new tagUserGroupStruct);
    group->authority = authority;
    group->permission_level = level;
    group->guid = QStringLiteral("{g}");
    return group;
}

TySpUserInfo userWith(quint64 authority)
{
    TySpUserInfo user(new _PX_USER_INFO);
    user->authority = authority;
    return user;
}

// The names of the checked rows, and of the enabled ones.
QStringList rows(QAuthTblView *table, bool enabled)
{
    // The flag picks which state is tested, and the name is read from column 1. Names come in
    // table order, so expected lists must follow that order too.
    QStringList names;
    for (int row = 0; row < table->getRowCount(); ++row)
        if (enabled ? table->isEnabledItem(row) : table->isCheckitem(row))
            names << table->model()->index(row, 1).data().toString();
    return names;
}
} // namespace

class TestUserAuthority : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levelChoiceResetsTheGroup();
    void userRowsFollowTheGroup();
    void userNeedsADisplayRight();
    void saveKeepsBitsWithoutRows_data();
    void saveKeepsBitsWithoutRows();

private:
    // Its address is handed to the singleton, so it must live as long as the pages do.
    TestContainer m_container;
};

void TestUserAuthority::initTestCase()
{
    QString error;
    m_container.m_pSkinEntry = loadSkin(0, &error);
    QVERIFY2(m_container.m_pSkinEntry, qPrintable(error));
    VxSetupContainer::instance()->m_pSkinEntry = m_container.m_pSkinEntry;
    VxSetupContainer::instance()->m_pContainer = &m_container;
}

// The group starts with no rights at level 1, and choosing the level writes the default straight
// into the group, before any save. 1055 is 1024 + 16 + 8 + 4 + 2 + 1: six bits against four
// checked rows, and saving must still give back 1055.
void TestUserAuthority::levelChoiceResetsTheGroup()
{
    QUserAuthorityDlg page(nullptr, {});
    const TySpUserGroupInfo group = groupWith(0, 1);
    QCOMPARE(page.LoadToDlgItems(1, nullptr, nullptr, nullptr, nullptr, group), 0);
    QCOMPARE(page.table()->getRowCount(), 8);
    QCOMPARE(page.ChangeUserGroupConfigData(group), 0);
    QCOMPARE(group->authority, 1055ULL);
    QCOMPARE(rows(page.table(), false), (QStringList {"Live", "PTZ", "Audio", "Snap Shot"}));
    QCOMPARE(page.SaveToDlgItems(), 0);
    QCOMPARE(group->authority, 1055ULL);
}

void TestUserAuthority::userRowsFollowTheGroup()
{
    QUserAuthorityDlg page(nullptr, {});
    // 8191 sets the thirteen lowest bits, so whatever is missing from the rows below was held back
    // by the group. With 1 | 32 | 256 only three rows are enabled, and only those three are
    // checked.
    const TySpUserInfo user = userWith(8191);
    QCOMPARE(page.LoadToDlgItems(3, nullptr, nullptr, nullptr, nullptr, nullptr, groupWith(1 | 32 | 256), user), 0);
    QCOMPARE(rows(page.table(), true), (QStringList {"Live", "Playback", "Log"}));
    QCOMPARE(rows(page.table(), false), (QStringList {"Live", "Playback", "Log"}));

    // Everything is cleared first, so the next check proves that select-all ticks the enabled rows
    // again and passes over the disabled ones.
    page.table()->slotSelectAllCheckBox(false);
    page.table()->slotSelectAllCheckBox(true);
    QCOMPARE(rows(page.table(), false), (QStringList {"Live", "Playback", "Log"}));

    // Another group on "Name" checks every right of that group.
    QCOMPARE(page.ChangeUserGroupConfigData(groupWith(2 | 4)), 0);
    QCOMPARE(rows(page.table(), false), (QStringList {"PTZ", "Audio"}));
}

void TestUserAuthority::userNeedsADisplayRight()
{
    QUserAuthorityDlg page(nullptr, {});
    const TySpUserInfo user = userWith(8191);
    QCOMPARE(page.LoadToDlgItems(2, nullptr, nullptr, nullptr, nullptr, nullptr, groupWith(3), user), 0);
    // The item is addressed by its authority bit, not by row number: 1 is Live. The group allows
    // 3, so only PTZ remains checked, and that alone is not enough to save.
    page.table()->updateItem(1, false);
    QCOMPARE(page.SaveToDlgItems(), -5);
    QCOMPARE(page.m_sText, QStringLiteral("you have to choice one of \"live\" or \"playback\" or \"status\"."));
    // The user's authority has already changed when the save is refused with -5: 3 less the Live
    // bit leaves 2.
    QCOMPARE(user->authority, 2ULL);
}

void TestUserAuthority::saveKeepsBitsWithoutRows_data()
{
    QTest::addColumn<quint64>("held");
    QTest::addColumn<quint64>("unchecked");
    QTest::addColumn<quint64>("saved");
    // Each value is cast because Qt Test requires the streamed type to match the column's type
    // exactly. Thirteen bits are held against eight rows, so the total survives only if the bits
    // without a row are carried over. Without PTZ, 8191 - 2 gives 8189.
    QTest::newRow("all rows of 8191") << quint64(8191) << quint64(0) << quint64(8191);
    QTest::newRow("8191 without PTZ") << quint64(8191) << quint64(2) << quint64(8189);
    QTest::newRow("level 1 default") << quint64(1055) << quint64(0) << quint64(1055);
}

void TestUserAuthority::saveKeepsBitsWithoutRows()
{
    QFETCH(quint64, held);
    QFETCH(quint64, unchecked);
    QFETCH(quint64, saved);
    QUserAuthorityDlg page(nullptr, {});
    const TySpUserGroupInfo group = groupWith(held);
    QCOMPARE(page.LoadToDlgItems(0, nullptr, nullptr, nullptr, nullptr, group), 0);
    // Zero stands for a case where no row is touched, so the save has to return exactly what was
    // loaded.
    if (unchecked)
        page.table()->updateItem(unchecked, false);
    QCOMPARE(page.SaveToDlgItems(), 0);
    QCOMPARE(group->authority, saved);
}

QTEST_MAIN(TestUserAuthority)
#include "tst_userauthority.moc"
