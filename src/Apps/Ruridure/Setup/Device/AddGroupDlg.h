#pragma once

// The device group dialog: a group's name, its parent (when adding) and its member devices, picked
// from every registered device. It changes no configuration; the caller reads the accepted flag,
// the group and parent records and the chosen devices after exec() and deletes the dialog.
// GUI thread only; the callback runs synchronously.
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"

#include <QDialog>
#include <QMap>
#include <QPen>

class QCmnSetupTblView;
class QLabel;
class QOrviaButton;
class QOrviaCombobox;
class QOrviaLineEdit;
class QOrviaSearch;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QTextColorButton;
class Titlebar;
} // namespace UI

class QAddGroupCallback
{
public:
    // Fills `devices` with the group's devices keyed 0, 1, 2 ... in the group's order.
    virtual void onBindingItems(QString groupId, QMap<int, QSharedPointer<DEVICE_INFO>> &devices) = 0;

protected:
    ~QAddGroupCallback() = default;
};

class QAddGroupDlg : public QDialog
{
    Q_OBJECT
public:
    enum Mode : unsigned char { AddMode = 0, ModifyMode = 1 };
    // Channels a panel shows at most.
    static constexpr int kPanelMaxChannels = 64;

    QAddGroupDlg(QWidget *parent, QAddGroupCallback *callback, unsigned char mode);
    ~QAddGroupDlg() override;

    bool BindGroupItems(QList<QSharedPointer<_DEVICE_GROUP_INFO>> &groups, QString parentGroupId, QString groupId);
    TySpDeviceGroupInfo getGroupInfo() const { return m_spGroupInfo; }
    TySpDeviceGroupInfo getParentGroupInfo() const { return m_spParentGroupInfo; }
    bool AddSelectTblItems(QSharedPointer<DEVICE_INFO> device, bool remember);
    bool DeleteSelectTblItems(QSharedPointer<DEVICE_INFO> device);
    bool BindDeviceAllTblItems(QMap<int, QSharedPointer<DEVICE_INFO>> devices);
    bool BindDeviceSelectedTblItems(QMap<int, QSharedPointer<DEVICE_INFO>> devices);
    bool LoadToDlgItems() { return true; }

    // The channels a device weighs toward the panel limit: a channel or a stand-alone camera 1,
    // a recorder its number of channels.
    static int ChannelWeight(const QSharedPointer<DEVICE_INFO> &device);

    bool m_bAccepted = false;
    QMap<int, QSharedPointer<DEVICE_INFO>> m_selectedDevices;

    QOrviaLineEdit *nameEdit() const { return m_pNameEdit; }
    QOrviaCombobox *parentCombo() const { return m_pGroupCombo; }
    QCmnSetupTblView *allDevicesTable() const { return m_pAllTable; }
    QCmnSetupTblView *selectedDevicesTable() const { return m_pSelectedTable; }
    QOrviaButton *okButton() const { return m_pOkButton; }
    QOrviaButton *cancelButton() const { return m_pCancelButton; }

public slots:
    void slotCancelButton();
    void slotOkButton();
    void slotGroupSelectChanged();
    void slotSearchEditButton() { }
    void slotCheckClicked(int selectRow, bool bCheck);
    void slotCheckAllRow();
    void moveWindow(QPoint pt);
    void closeWindow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool InitDlgItems();
    bool CreateButtonItems();
    bool CreateLabelItems();
    bool CreateEditItems();
    bool CreateComboItems();
    bool CreateTableItems();
    void CreateLayout();
    void showLimitMessage(const QString &text);

    unsigned char m_nMode;
    QAddGroupCallback *m_pCallback;
    TySpDeviceGroupInfo m_spGroupInfo;
    TySpDeviceGroupInfo m_spParentGroupInfo;
    QMap<int, QSharedPointer<DEVICE_INFO>> m_allDevices;
    QString m_sAllGroupId;
    // The records behind the combo's entries, by position.
    QList<TySpDeviceGroupInfo> m_comboGroups;

    QColor m_backgroundColor;
    QPen m_borderPen;
    QPen m_separatorPen;
    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    VxContainer *m_pContainer = nullptr;

    UI::Titlebar *m_pTitlebar = nullptr;
    QOrviaButton *m_pOkButton = nullptr;
    QOrviaButton *m_pCancelButton = nullptr;
    UI::QTextColorButton *m_pArrow = nullptr;
    QLabel *m_pGroupLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pSelectedLabel = nullptr;
    QLabel *m_pHintLabel = nullptr;
    QOrviaLineEdit *m_pNameEdit = nullptr;
    QOrviaSearch *m_pSearch = nullptr;
    QOrviaCombobox *m_pGroupCombo = nullptr;
    QCmnSetupTblView *m_pAllTable = nullptr;
    QCmnSetupTblView *m_pSelectedTable = nullptr;
};
