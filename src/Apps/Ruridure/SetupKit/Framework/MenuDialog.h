#pragma once

// The base of every setup page. The Setup window and the tab pages drive a page only through the
// virtual operations below; the defaults do nothing and answer 0, false or true as listed. reject()
// does nothing, so Escape inside a page neither hides nor closes it. The page paints itself with the
// colours, pen and font read from the skin of the setup record.
#include <QColor>
#include <QDialog>
#include <QList>
#include <QPen>
#include <QSharedPointer>

class DEVICE_INFO;
class QGlobalConfig;
struct _DEVICE_GROUP_INFO;
struct _PX_USER_INFO;
struct tagFavoriteStruct;
struct tagUserGroupStruct;
namespace GUI_SKIN {
class CSkinEntry;
}

class QMenuDialog : public QDialog
{
    Q_OBJECT
public:
    // A button of a page's own button row, laid out in list order.
    struct MenuItem
    {
        QWidget *button;
        int id;
    };

    QMenuDialog(QWidget *parent, Qt::WindowFlags flags);
    ~QMenuDialog() override;

    // Shows or hides the page; false (and nothing done) when it already is as asked.
    bool ShowWindow(bool show);
    bool IsShow() const { return m_bShow; }
    bool IsHide() const { return !m_bShow; }
    void SetBasicColors();
    void DeleteAllMenu();

    virtual void UpdateData(bool bUpdate);
    virtual bool IsChange();
    virtual bool InitDlgItem();
    virtual int ApplyDlgItem();
    virtual int SaveToDlgItems();
    virtual int SaveToDlgItems(QGlobalConfig *config, bool bDatabase);
    virtual int LoadToDlgItems(QGlobalConfig *config);
    virtual int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                               QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                               QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                               QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                               QList<QSharedPointer<_PX_USER_INFO>> *users,
                               QSharedPointer<tagUserGroupStruct> userGroup, QSharedPointer<_PX_USER_INFO> user);
    virtual int LoadToDlgItems(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                               QList<QSharedPointer<_DEVICE_GROUP_INFO>> *groups,
                               QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                               QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                               QSharedPointer<tagUserGroupStruct> userGroup);
    virtual int ChangeUserGroupConfigData(QSharedPointer<tagUserGroupStruct> userGroup);
    virtual void SetData(void *data);
    virtual void OnShow();
    virtual void OnHide();

    // Set by an owning editor; the base reads neither.
    int m_nEditMode = 0;
    QString m_sText;

signals:
    void signalChangeGroup(QString sGroupGuid);
    void signalChangePermissionLevel(int nPermissionLevel);

public slots:
    void reject() override;
    virtual void slotCheckClicked(int selectRow, bool bCheck);

protected:
    bool m_bShow = false;
    GUI_SKIN::CSkinEntry *m_pSkinEntry;
    QColor m_backgroundColor;
    QPen m_linePen;
    QFont *m_pPageFont = nullptr; // the skin's
    QList<MenuItem *> m_menuItems;
};
