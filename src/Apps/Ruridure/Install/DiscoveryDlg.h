#pragma once

// The Device Search window. It runs one searcher kind of the discovery facade at a time, lists the
// devices that answer (reaching it queued through the opener's slotDiscovery), marks registered
// ones, narrows the list to an address range, and starts the operations on the checked rows:
// registration (the account read, conversion and login check, then the wizard for the rest), IP
// assignment, reset, restart and factory default. GUI thread only; parameter reads and requests
// block it while events are processed between devices.
#include "Conversion/DeviceConverter.h"
#include "SetupKit/InstallSkin.h"

#include "Device/DeviceInfo.h"
#include "devfinder/DevFinderTypes.h"

#include <QDialog>
#include <QMap>
#include <QPen>
#include <QPointer>
#include <QStringList>

class DevFinder;
class IDiscoveryHost;
class QColorIpEdit;
class QDeviceInfo;
class QDeviceTblView;
class QLabel;
class QLoaddingDlg;
class QOrviaButton;
class QOrviaCombobox;
class QSignalMapper;
class VxSetupContainer;
namespace UI {
class QColorCheckBox;
class Titlebar;
} // namespace UI

class QDiscoveryDlg : public QDialog
{
    Q_OBJECT
public:
    QDiscoveryDlg(QWidget *parent, QFlags<Qt::WindowType> flags);
    ~QDiscoveryDlg() override;

    void setParentDlg(IDiscoveryHost *host) { m_pHost = host; }
    void SetRegisterDeviceList(QStringList macs) { m_registeredMacs = macs; }
    QStringList registerDeviceList() const { return m_registeredMacs; }
    // The opener's discovery facade (borrowed).
    void setDevFinder(DevFinder *finder);
    DevFinder *devFinder() const { return m_pDevFinder; }

    void StartDiscovery();
    void StartIpFilterSearch();
    void SetIpFilter(QString start, QString end);
    void SetStartIpFilter(QString text);
    void SetEndIpFilter(QString text);
    bool IsIpFilterValidate(QString address) const;
    quint32 rangeStart() const { return m_nRangeStart; }
    quint32 rangeEnd() const { return m_nRangeEnd; }
    // The address as a number with the first octet in bits 24-31; parts that are no number count 0.
    static quint32 AddressNumber(const QString &text);

    void RegisterDevice();
    void AddDeviceQuery(QList<_DEVICE_INFO_T> list, QMap<QString, QString> guids, bool);
    void AssignIpDevice();
    void ResetDevice();
    void ReStartDevice();
    void FactoryDefaultDevice();

    QDeviceTblView *table() const { return m_pTable; }
    QOrviaCombobox *kindBox() const { return m_pKindBox; }
    UI::QColorCheckBox *rangeBox() const { return m_pRangeBox; }
    QColorIpEdit *startEdit() const { return m_pStartEdit; }
    QColorIpEdit *endEdit() const { return m_pEndEdit; }
    QLabel *foundLabel() const { return m_pFoundLabel; }
    QList<QOrviaButton *> buttons() const { return m_buttons; }
    unsigned char currentSearchKind() const { return m_nSearchKind; }
    // The searcher kinds the kind box offers, in order.
    QList<int> offeredKinds() const;

signals:
    void clicked(int id);
    void signalDeviceRegister(TySpDeviceInfo pDevInfo, int status);

public slots:
    void moveWindow(QPoint pt);
    void closeWindow();
    void slotPopupMenu(int menuType);
    void slotClickedMenuButton(int id);
    void slotDiscoverySelectChange();
    void slotSearchSelectChange();
    void slotDiscovery(DEVICE_INFO_T pDeviceInfo);
    void slotCheckChanged(int nCheck);
    void slotIpFilterFromTextChanged(QString text);
    void slotIpFilterToTextChanged(QString text);
    void slotExitLoadDialog();
    void slotDeviceRegister(TySpDeviceInfo pDevInfo, DEVICE_INFO_T stInfo, int status);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum Maintenance { Reset = 2, Reboot = 1, FactoryDefault = 3 };

    void initialize();
    unsigned int oemCode() const;
    void setFoundCount(int count);
    // The prompt of an action whose first device is an ONVIF device: false when it was not
    // accepted, and the action must end.
    bool askAccount(QString &loginId, QString &password);
    void maintenance(Maintenance kind);
    // One message naming the devices whose request the library refused; none when all went out.
    void tellRefused(const QStringList &names);
    QLoaddingDlg *openProgress(const QString &text);
    void closeProgress(QLoaddingDlg *&dialog);

    DevFinder *m_pDevFinder = nullptr;
    QDeviceTblView *m_pTable = nullptr;
    QList<QOrviaButton *> m_buttons;
    QSignalMapper *m_pMapper = nullptr;
    UI::QColorCheckBox *m_pRangeBox = nullptr;
    QOrviaCombobox *m_pKindBox = nullptr;
    QColorIpEdit *m_pStartEdit = nullptr;
    QColorIpEdit *m_pEndEdit = nullptr;
    QLabel *m_pTildeLabel = nullptr;
    QLabel *m_pFoundLabel = nullptr;
    UI::Titlebar *m_pTitlebar = nullptr;
    VxSetupContainer *m_pSetup;
    InstallSkin::Frame m_frame;
    CDeviceConverter m_converter;
    QStringList m_registeredMacs;
    quint32 m_nRangeStart = 0;
    quint32 m_nRangeEnd = 0;
    bool m_bRegistering = true;
    unsigned char m_nSearchKind = 0;
    IDiscoveryHost *m_pHost = nullptr;
    QLoaddingDlg *m_pLoadingDlg = nullptr;
    bool m_bCancel = false;
};
