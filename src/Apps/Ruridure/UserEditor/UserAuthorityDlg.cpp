/*
 * Shows a set of rights as a table of check rows and turns the checked rows back into a bit mask
 * on a user or user-group record. The constructor inserts the rows once; a load then sets their
 * checks from the record, and a save reads them back. The edit mode stored by the load decides
 * which record a save writes, so a load has to come first. A change of group or level between the
 * two goes through ChangeUserGroupConfigData.
 */
#include "UserAuthorityDlg.h"

#include "AuthTblView.h"
#include "Policy/Authority.h"
#include "SetupKit/Views/VxSetupContainer.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
// The order in which the rows are inserted. The bits must add up to OfferedBits (503), since a
// save clears exactly those bits before it adds the checked rows.
const unsigned long long OfferedOrder[] = {1, 2, 4, 16, 32, 64, 128, 256};
} // namespace

QUserAuthorityDlg::QUserAuthorityDlg(QWidget *parent, Qt::WindowFlags)
    : QMenuDialog(parent, Qt::FramelessWindowHint)
{
    // A dialog is a window of its own unless told otherwise: the page lives inside its host.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    // Closing the page deletes it, so it has to be created with new and not used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateTableItems();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);
    layout->addSpacing(16);
    layout->addWidget(m_pTable);
    layout->addSpacerItem(new QSpacerItem(10, 35, QSizePolicy::Expanding));
    InsertAuthority(0);
}

bool QUserAuthorityDlg::CreateTableItems()
{
    m_pTable = new QAuthTblView(this, VxSetupContainer::instance()->m_pContainer);
    m_pTable->setFixedHeight(418);
    m_pTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return true;
}

void QUserAuthorityDlg::InsertAuthority(unsigned long long set)
{
    for (unsigned long long bit : OfferedOrder)
        m_pTable->insertItem(-1, bit, set & bit);
}

void QUserAuthorityDlg::enableAuthority(unsigned long long set)
{
    for (int i = 0; i < kAuthorityTableSize; ++i)
        m_pTable->enableItem(AuthorityTable[i].bit, set & AuthorityTable[i].bit);
}

void QUserAuthorityDlg::updateAuthority(unsigned long long set)
{
    for (int i = 0; i < kAuthorityTableSize; ++i)
        m_pTable->updateItem(AuthorityTable[i].bit, set & AuthorityTable[i].bit);
}

int QUserAuthorityDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *,
                                      QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                      QList<QSharedPointer<tagFavoriteStruct>> *,
                                      QList<QSharedPointer<tagUserGroupStruct>> *,
                                      QList<QSharedPointer<_PX_USER_INFO>> *,
                                      QSharedPointer<tagUserGroupStruct> userGroup, QSharedPointer<_PX_USER_INFO> user)
{
    m_nEditMode = mode;
    if (!userGroup)
        return -1;
    m_group = userGroup;
    if (!m_pTable)
        return -2;
    if (!user)
        return -3;
    m_user = user;
    m_shownRights = m_group->authority;
    enableAuthority(m_group->authority);
    // 8191 grants every right, so a bit the group holds through it counts as held.
    const quint64 groupSet = m_group->authority == kAuthorityAll ? ~0ULL : m_group->authority;
    // Both sets are widened before the AND: a group at 8191 and a user at 5 check rows 1 and 4,
    // while a group at 3 with the same user leaves only row 1.
    const quint64 userSet = m_user->authority == kAuthorityAll ? ~0ULL : m_user->authority;
    updateAuthority(groupSet & userSet);
    return 0;
}

int QUserAuthorityDlg::LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *,
                                      QList<QSharedPointer<_DEVICE_GROUP_INFO>> *,
                                      QList<QSharedPointer<tagFavoriteStruct>> *,
                                      QList<QSharedPointer<tagUserGroupStruct>> *,
                                      QSharedPointer<tagUserGroupStruct> userGroup)
{
    m_nEditMode = mode;
    if (!userGroup)
        return -1;
    m_group = userGroup;
    if (!m_pTable)
        return -2;
    // Only the checks follow the group's set here; which rows are enabled is left as it was.
    updateAuthority(m_group->authority);
    return 0;
}

int QUserAuthorityDlg::ChangeUserGroupConfigData(QSharedPointer<tagUserGroupStruct> userGroup)
{
    if (!m_pTable)
        return -1;
    if (!userGroup)
        return -2;
    if (m_nEditMode == 2 || m_nEditMode == 3) {
        // Kept for the save, because m_group still points to the group of the last load. The new
        // group's rights become both the enabled and the checked rows, and the user's record stays
        // untouched until the save.
        m_shownRights = userGroup->authority;
        enableAuthority(userGroup->authority);
        updateAuthority(userGroup->authority);
    } else if (m_nEditMode == 0 || m_nEditMode == 1) {
        // The level default goes into the passed record at once, without waiting for the save.
        userGroup->authority = LevelDefaultAuthority(userGroup->permission_level);
        updateAuthority(userGroup->authority);
    }
    return 0;
}

quint64 QUserAuthorityDlg::checkedSet(quint64 held) const
{
    // Bits without a row pass through unchanged: 1025 held with only row 2 checked gives 1024 | 2
    // = 1026.
    quint64 set = held & ~OfferedBits;
    for (int row = 0; row < m_pTable->getRowCount(); ++row)
        if (m_pTable->isCheckitem(row))
            set |= m_pTable->getSelectPermission(row);
    return set;
}

int QUserAuthorityDlg::SaveToDlgItems()
{
    if (m_nEditMode == 2 || m_nEditMode == 3) {
        if (!m_user)
            return -1;
        // A user holds no right its group lacks, rows or not (its group may have changed since load).
        const quint64 groupSet = m_shownRights == kAuthorityAll ? ~0ULL : m_shownRights;
        m_user->authority = checkedSet(m_user->authority) & groupSet;
        // One of the bits 1, 32, 128, 1024, 2048 or 4096 must remain: 4 | 16 = 20 alone returns
        // -5, while a kept 1024 passes even with no row checked.
        if (!(m_user->authority & DisplayBits)) {
            m_sText = tr("you have to choice one of \"live\" or \"playback\" or \"status\".");
            return -5;
        }
        return 0;
    }
    if (m_nEditMode == 0 || m_nEditMode == 1) {
        if (!m_group)
            return -1;
        m_group->authority = checkedSet(m_group->authority);
        return 0;
    }
    return -4;
}

void QUserAuthorityDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_linePen);
    painter.drawLine(0, 0, width() - 1, 0);
}
