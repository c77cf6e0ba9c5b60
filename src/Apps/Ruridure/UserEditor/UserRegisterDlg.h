#pragma once

// The Setup window's "User" tab: QUserDlg holds the one page QUserRegisterDlg, the user-group tree
// beside the user table of the current group, six buttons above them (add, modify, delete a group;
// "Add User", "User Modify", "Delete") and a search box over the table. Between load and save the
// tree and the table are the only truth; a save writes the users, then the groups, into the
// configuration copy (database flag off) and answers how many changes it made. Every dialog and
// message the page opens runs modally with the Setup window's title bar switched inactive.
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"
#include "SetupKit/Framework/MenuDialog.h"
#include "SetupKit/Framework/TabDialog.h"

#include <QList>
#include <QSet>
#include <QStringList>

class QGlobalConfig;
class QOrviaButton;
class QOrviaSearch;
class QSignalMapper;
class QUserGroupTreeView;
class QUserTblView;

class QUserRegisterDlg : public QMenuDialog
{
    Q_OBJECT
public:
    enum ButtonId { AddGroup = 0, ModifyGroup, DeleteGroupButton, AddUserButton, ModifyUser, DeleteUser };
    // The built-in group's stored name, compared as it stands.
    static const QString kAdministratorGroupName;

    QUserRegisterDlg(QWidget *parent, Qt::WindowFlags flags);
    ~QUserRegisterDlg() override;

    void UpdateData(bool bShow) override;
    int SaveToDlgItems(QGlobalConfig *config, bool bDatabase) override;
    int LoadToDlgItems(QGlobalConfig *config) override;
    using QMenuDialog::LoadToDlgItems;
    using QMenuDialog::SaveToDlgItems;

    bool onMenuButton(int id);
    bool AddUserGroup();
    bool ModifyUserGroupDlg();
    bool DeleteUserGroup();
    bool AddUserDlg();
    bool ModifyUserDlg();

    bool AddUserGroup(const TySpUserGroupInfo &parent, const TySpUserGroupInfo &group);
    bool AddUser(QSharedPointer<tagUserGroupStruct> group, QSharedPointer<_PX_USER_INFO> user);
    void setCurrentUserGroup(QString guid);
    int GetUserAllListFromUi(QList<QSharedPointer<_PX_USER_INFO>> &list);
    // The shown users and those kept hidden for want of their group: every login ID already taken.
    QList<TySpUserInfo> UsersForLoginCheck();
    QString GetLoginUserGroupGuid();
    bool IsExistUserGroup(QSharedPointer<tagUserGroupStruct> group, QString guid);
    int SaveUserData(QGlobalConfig *config);
    // Takes back user changes the configuration database refused: each of `stored` is shown again
    // as he stands stored (in place of the page's record of his GUID, in his stored group), and the
    // new users of `created` (GUIDs) are dropped. The next save writes that into the copy. How many
    // were taken back.
    int TakeBack(const QList<TySpUserInfo> &stored, const QStringList &created);
    int SaveUserGroupData(QGlobalConfig *config);

    QUserGroupTreeView *groupTree() const { return m_pGroupTree; }
    QUserTblView *userTable() const { return m_pUserTable; }
    QOrviaSearch *searchBox() const { return m_pSearch; }
    QWidget *button(int id) const;

signals:
    void clicked(int id);

public slots:
    void slotClickedMenuButton(int id);
    void slotCurrentGroupChanged(QString strGroupId);
    void slotCurrentUserChanged(QString strUserGuid);
    void slotSearchEditButton();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool initialize();
    bool InitDlgItems();
    bool CreateEditItems();
    bool CreateButtonItems();
    bool CreateTableItems();
    void CreateLayout();
    // Runs a modal dialog or message with the Setup window's title bar inactive meanwhile.
    int runModal(QDialog &dialog);
    int showMessage(int icon, int role, const QString &text);
    // A user as its group allows it at save: level, rights and devices no wider than the group's.
    static void narrowToGroup(_PX_USER_INFO &user, const tagUserGroupStruct &group);

    QOrviaSearch *m_pSearch = nullptr;
    QSignalMapper *m_pMapper = nullptr;
    QUserGroupTreeView *m_pGroupTree = nullptr;
    QUserTblView *m_pUserTable = nullptr;
    QGlobalConfig *m_pConfig = nullptr;
    QList<QSharedPointer<DEVICE_INFO>> m_devices;
    QList<QSharedPointer<_DEVICE_GROUP_INFO>> m_deviceGroups;
    QList<QSharedPointer<tagFavoriteStruct>> m_favorites;
    QList<TySpUserGroupInfo> m_userGroups;
    QList<TySpUserInfo> m_users;
    TySpUserGroupInfo m_adminGroup;
    // Stored users whose group was not found at load: not shown, and kept as stored by a save.
    QSet<QString> m_unplacedUsers;
    QWidget *m_pModifyGroupButton = nullptr;
    QWidget *m_pDeleteGroupButton = nullptr;
    QWidget *m_pModifyUserButton = nullptr;
    QWidget *m_pDeleteUserButton = nullptr;
};

// "User": the tab page holding the users page; its one-entry strip ("Group") stays hidden.
class QUserDlg : public QTabDialog
{
    Q_OBJECT
public:
    QUserDlg(QWidget *parent, Qt::WindowFlags flags);
    QUserRegisterDlg *GetRegisterPage() const;

public slots:
    void reject() override { }
};
