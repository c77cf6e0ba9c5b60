#pragma once

// The add and modify dialogs of a user group (tabs "Name", "Device", "Authority") and of a user
// ("Name", "Device", "Device Group", "Favorite", "Authority"). Each edits the one record its caller
// hands it together with the caller's lists; the configuration is never touched. OK asks every
// page, hidden ones included, to save in tab order; the first page that refuses keeps the dialog
// open and, when it left a message, shows it over its own tab. The caller reads the saved flag
// after exec(). Without the skin's frame line or button style the dialog has no tabs and
// LoadConfigData answers -2.
#include "Policy/UserGroupStruct.h"
#include "Policy/UserInfo.h"
#include "SetupKit/Framework/TabDialog.h"

#include <functional>

class QBoxLayout;
class QOrviaButton;
namespace UI {
class Titlebar;
}

// What the two dialogs share: frame, title bar, tab strip, page stack, OK and Cancel.
class QUserEditDialog : public QTabDialog
{
    Q_OBJECT
public:
    static constexpr int kPageHeight = 468;

    bool IsSaveClicked() const { return m_bSaved; }
    UI::Titlebar *titleBar() const { return m_pTitleBar; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaButton *cancelButton() const { return m_pBtnCancel; }

protected:
    QUserEditDialog(QWidget *parent, Qt::WindowFlags flags, QGlobalConfig *config, const QString &title);
    ~QUserEditDialog() override;

    // Builds a tab with its page; nothing when the frame could not be built.
    template<class Page>
    void addTab(const QString &caption)
    {
        if (!m_pMainLayout)
            return;
        if (Page *page = AddSubPage<Page>(caption))
            placeTab(page);
    }
    // After the last tab: the button bar, the size and the first tab selected.
    void finishBuilding();
    // Runs `call` on every page in tab order: -2 without tabs or when a tab has no page, else 0.
    long forEachPage(const std::function<void(QMenuDialog *)> &call) const;
    long ChangeUserGroupConfigData(QSharedPointer<tagUserGroupStruct> group);
    void setTitle(const QString &title);

    void paintEvent(QPaintEvent *event) override;

private slots:
    void moveWindow(QPoint pt);
    void closeWindow();
    void slotSaveConfig();

private:
    bool InitDlgItems(const QString &title);
    void placeTab(QMenuDialog *page);

    UI::Titlebar *m_pTitleBar = nullptr;
    QOrviaButton *m_pBtnOk = nullptr;
    QOrviaButton *m_pBtnCancel = nullptr;
    QGlobalConfig *m_pConfig; // kept for the pages' sake; the dialog never writes it
    QColor m_backgroundColour;
    QPen m_borderPen;
    QPen m_separatorPen;
    QWidget *m_pButtonBar = nullptr;
    QBoxLayout *m_pMainLayout = nullptr;
    bool m_bSaved = false;
};

class QAddUserGroupDlg : public QUserEditDialog
{
    Q_OBJECT
public:
    QAddUserGroupDlg(QWidget *parent, Qt::WindowFlags flags, QGlobalConfig *config);

    // `mode` 0 adds the group, 1 modifies it. 0, or -2 without tabs.
    long LoadConfigData(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                        QList<QSharedPointer<_DEVICE_GROUP_INFO>> *deviceGroups,
                        QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                        QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                        QSharedPointer<tagUserGroupStruct> group);
    using QUserEditDialog::ChangeUserGroupConfigData;

public slots:
    void slotChangePermissionLevel(int nPermissionLevel);

private:
    TySpUserGroupInfo m_group;
    int m_nMode = 0;
};

class QAddUserDlg : public QUserEditDialog
{
    Q_OBJECT
public:
    QAddUserDlg(QWidget *parent, Qt::WindowFlags flags, QGlobalConfig *config);

    // `mode` 2 adds the user, 3 modifies it; the built-in administrator (user index 1) then shows
    // only "Name", though every page still saves. 0, or -2 without tabs.
    long LoadConfigData(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                        QList<QSharedPointer<_DEVICE_GROUP_INFO>> *deviceGroups,
                        QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                        QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                        QList<QSharedPointer<_PX_USER_INFO>> *users, QSharedPointer<tagUserGroupStruct> group,
                        QSharedPointer<_PX_USER_INFO> user);
    using QUserEditDialog::ChangeUserGroupConfigData;
    TySpUserGroupInfo group() const { return m_group; }

public slots:
    void slotChangeGroup(QString sGroupGuid);

private:
    QList<TySpUserGroupInfo> *m_pUserGroups = nullptr;
    TySpUserInfo m_user;
    TySpUserGroupInfo m_group;
    int m_nMode = 2;
};
