#pragma once

// The "Authority" tab of the user and user-group dialogs. For a user (modes 2, 3) only its group's
// rights can be checked; for a group (modes 0, 1) every row can, and a level choice resets the rows
// to the level's default. A save changes only the bits the list offers: the others (8, 512 and the
// display rights 1024, 2048, 4096) stay as the record holds them, so 8191 with every row checked
// stays 8191.
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"
#include "SetupKit/Framework/MenuDialog.h"

class QAuthTblView;

class QUserAuthorityDlg : public QMenuDialog
{
    Q_OBJECT
public:
    // The bits of the offered rows, and those of which a user must keep one to open a display.
    static constexpr unsigned long long OfferedBits = 1 | 2 | 4 | 16 | 32 | 64 | 128 | 256;
    static constexpr unsigned long long DisplayBits = 7329;

    QUserAuthorityDlg(QWidget *parent, Qt::WindowFlags flags);

    int SaveToDlgItems() override;
    int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                       QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                       QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                       QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                       QList<QSharedPointer<_PX_USER_INFO>> *users, QSharedPointer<tagUserGroupStruct> userGroup,
                       QSharedPointer<_PX_USER_INFO> user) override;
    int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                       QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                       QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                       QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                       QSharedPointer<tagUserGroupStruct> userGroup) override;
    int ChangeUserGroupConfigData(QSharedPointer<tagUserGroupStruct> userGroup) override;

    void InsertAuthority(unsigned long long set);
    void enableAuthority(unsigned long long set);
    void updateAuthority(unsigned long long set);
    bool CreateTableItems();

    QAuthTblView *table() const { return m_pTable; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The record's set with the offered bits replaced by the checked rows.
    quint64 checkedSet(quint64 held) const;

    QAuthTblView *m_pTable = nullptr;
    TySpUserGroupInfo m_group;
    TySpUserInfo m_user;
    quint64 m_shownRights = 0; // the rights of the group the user's rows were last enabled for
};
