#pragma once

// The "Device", "Device Group" and "Favorite" tabs of the user dialogs: a candidate list with check
// boxes (its search box above) and the selected list beside it. Checking a candidate adds it to the
// selected list; unchecking removes it. A save rewrites one allowed map from the selected list.
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"
#include "SetupKit/Framework/MenuDialog.h"

class QCmnSetupTblView;
class QGroupTreeView;
class QLabel;
class QOrviaSearch;
namespace UI {
class QTextColorButton;
}

// The layout the pick pages share: search, title, the two tables with the arrow between, hint.
class QUserPickPage : public QMenuDialog
{
    Q_OBJECT
public:
    QCmnSetupTblView *candidates() const { return m_pAllTable; }
    QCmnSetupTblView *selected() const { return m_pSelectedTable; }
    QGroupTreeView *candidateTree() const { return m_pAllTree; }
    QGroupTreeView *selectedTree() const { return m_pSelectedTree; }
    QOrviaSearch *search() const { return m_pSearch; }

protected:
    // `trees`: the lists are device-group trees (text-button style 5), else tables (style 2).
    QUserPickPage(QWidget *parent, const QString &title, const QString &hint, bool trees);
    void paintEvent(QPaintEvent *event) override;

    UI::QTextColorButton *m_pArrow = nullptr;
    QCmnSetupTblView *m_pAllTable = nullptr;
    QCmnSetupTblView *m_pSelectedTable = nullptr;
    QGroupTreeView *m_pAllTree = nullptr;
    QGroupTreeView *m_pSelectedTree = nullptr;
    QOrviaSearch *m_pSearch = nullptr;
    QLabel *m_pTitle = nullptr;
    QLabel *m_pHint = nullptr;

private:
    bool CreateEditItems(bool trees);
    bool CreateButtonItems();
    bool CreateTableItems(bool trees);
};

class QUserDeviceDlg : public QUserPickPage
{
    Q_OBJECT
public:
    QUserDeviceDlg(QWidget *parent, Qt::WindowFlags flags);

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
    bool AddSelectTblItems(QSharedPointer<DEVICE_INFO> device);
    bool DeleteSelectTblItems(QSharedPointer<DEVICE_INFO> device);

public slots:
    void slotCheckClicked(int selectRow, bool bCheck) override;

private:
    TySpUserGroupInfo m_group;
    TySpUserInfo m_user;
    QList<QSharedPointer<DEVICE_INFO>> *m_pDevices = nullptr;
};

class QUserDeviceGroupDlg : public QUserPickPage
{
    Q_OBJECT
public:
    QUserDeviceGroupDlg(QWidget *parent, Qt::WindowFlags flags);

    int SaveToDlgItems() override;
    int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                       QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                       QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                       QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                       QList<QSharedPointer<_PX_USER_INFO>> *users, QSharedPointer<tagUserGroupStruct> userGroup,
                       QSharedPointer<_PX_USER_INFO> user) override;
    void AddSelectTreeItems(QSharedPointer<_DEVICE_GROUP_INFO> parent, QSharedPointer<_DEVICE_GROUP_INFO> group);
    void AddSelectChildTreeItems(QSharedPointer<_DEVICE_GROUP_INFO> group);
    bool DeleteSelectTblItems(QSharedPointer<_DEVICE_GROUP_INFO> group);

public slots:
    // The candidate tree's check, by its shown (filtered) index.
    void slotCheckClicked(QModelIndex selectIndex, bool bCheck);

private:
    // The last group of the list with the guid, or null.
    QSharedPointer<_DEVICE_GROUP_INFO> listed(const QString &guid) const;

    // The caller's list, which must outlive the page: the save reads it again.
    QList<QSharedPointer<_DEVICE_GROUP_INFO>> *m_pDeviceGroups = nullptr;
    TySpUserGroupInfo m_group;
    TySpUserInfo m_user;
};

class QUserFavoriteDlg : public QUserPickPage
{
    Q_OBJECT
public:
    QUserFavoriteDlg(QWidget *parent, Qt::WindowFlags flags);

    int SaveToDlgItems() override;
    int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                       QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                       QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                       QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                       QList<QSharedPointer<_PX_USER_INFO>> *users, QSharedPointer<tagUserGroupStruct> userGroup,
                       QSharedPointer<_PX_USER_INFO> user) override;
    bool AddSelectTblItems(QSharedPointer<tagFavoriteStruct> favorite);
    bool DeleteSelectTblItems(QSharedPointer<tagFavoriteStruct> favorite);

public slots:
    void slotCheckClicked(int selectRow, bool bCheck) override;

private:
    // The caller's list, which must outlive the page: the save reads it again.
    QList<QSharedPointer<tagFavoriteStruct>> *m_pFavorites = nullptr;
    TySpUserInfo m_user;
};
