#pragma once

// The "Name" tabs of the user-group and user dialogs. Each writes only into the record its host
// hands it, checks the input on save and leaves a failed check's message in m_sText (answer -2).
// Mode 0 adds a group, 1 modifies one, 2 adds a user, 3 modifies one. Names and login IDs are
// taken as typed; letter case counts.
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"
#include "SetupKit/Framework/MenuDialog.h"

class QBoxLayout;
class QColorLineEdit;
class QLabel;
class QOrviaCombobox;
class QOrviaLineEdit;
namespace UI {
class QColorComboBox;
}

// Fills the page with the page colour under a line along its top edge.
class QNamePageBase : public QMenuDialog
{
    Q_OBJECT
public:
    QNamePageBase(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void AddHLayoutWidget(QBoxLayout *layout, QWidget *label, QWidget *field);
    QLabel *makeLabel(const QString &text, int colourId, bool defineColour, int fontId, int width);
};

class QUserGroupNameDlg : public QNamePageBase
{
    Q_OBJECT
public:
    QUserGroupNameDlg(QWidget *parent, Qt::WindowFlags flags);

    int SaveToDlgItems() override;
    int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                       QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                       QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                       QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                       QSharedPointer<tagUserGroupStruct> userGroup) override;
    bool isVerification();

    QColorLineEdit *nameField() const { return m_pNameEdit; }
    UI::QColorComboBox *levelBox() const { return m_pLevelCombo; }

public slots:
    void slotUserGroupChanged(int index);

private:
    bool CreateEditItems();
    bool CreateComboItems();

    UI::QColorComboBox *m_pLevelCombo = nullptr;
    QColorLineEdit *m_pNameEdit = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pLevelLabel = nullptr;
    TySpUserGroupInfo m_group;
    // The caller's list, which must outlive the page: at save it holds the groups as they stand.
    QList<TySpUserGroupInfo> *m_pUserGroups = nullptr;
    QString m_sLoadedName;
};

class QUserNameDlg : public QNamePageBase
{
    Q_OBJECT
public:
    QUserNameDlg(QWidget *parent, Qt::WindowFlags flags);

    int SaveToDlgItems() override;
    int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                       QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                       QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                       QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                       QList<QSharedPointer<_PX_USER_INFO>> *users, QSharedPointer<tagUserGroupStruct> userGroup,
                       QSharedPointer<_PX_USER_INFO> user) override;
    void SetData(void *) override { }
    bool isVerification();

    QOrviaCombobox *groupBox() const { return m_pGroupCombo; }
    QOrviaLineEdit *nameField() const { return m_pNameEdit; }
    QOrviaLineEdit *loginField() const { return m_pIdEdit; }
    QOrviaLineEdit *passwordField() const { return m_pPasswordEdit; }
    QOrviaLineEdit *confirmField() const { return m_pConfirmEdit; }

public slots:
    void slotUserGroupChanged();

private:
    bool InitDlgItems();
    bool CreateEditItems();
    // Whether another user than the edited one already has the login ID.
    bool loginTaken(const QString &id) const;

    QOrviaCombobox *m_pGroupCombo = nullptr;
    QOrviaLineEdit *m_pNameEdit = nullptr;
    QOrviaLineEdit *m_pIdEdit = nullptr;
    QOrviaLineEdit *m_pPasswordEdit = nullptr;
    QOrviaLineEdit *m_pConfirmEdit = nullptr;
    QList<QLabel *> m_labels;
    QList<TySpUserGroupInfo> *m_pUserGroups = nullptr;
    QList<TySpUserInfo> *m_pUsers = nullptr;
    TySpUserInfo m_user;
};
