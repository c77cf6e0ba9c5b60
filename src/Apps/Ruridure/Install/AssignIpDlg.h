#pragma once

// The modal window that collects new network settings (address, subnet mask, gateway) for the
// devices chosen in the Device Search window. For one device it shows that device and its current
// settings; for several an explanation that the addresses count upwards. It validates nothing.
// "Use DHCP" is not offered: no request of the discovery library can ask for it. GUI thread only.
#include "SetupKit/InstallSkin.h"

#include "devfinder/DevFinderTypes.h"

#include <QDialog>

class QColorIpEdit;
class QLabel;
class VxSetupContainer;

class QAssignIpDlg : public QDialog
{
    Q_OBJECT
public:
    // `info` is borrowed and must outlive the dialog; a non-zero `noLoad` keeps the fields empty.
    QAssignIpDlg(QWidget *parent, QFlags<Qt::WindowType> flags, _DEVICE_INFO_T *info, uchar noLoad);

    void setMultiSelect(bool multi);
    void LoadToDlgItems();

    QString ipAddress() const { return m_strIpAddress; }
    QString subnetMask() const { return m_strSubnetMask; }
    QString gateway() const { return m_strGateway; }

    QColorIpEdit *ipEdit() const { return m_pIpEdit; }
    QColorIpEdit *subnetEdit() const { return m_pSubnetEdit; }
    QColorIpEdit *gatewayEdit() const { return m_pGatewayEdit; }
    QList<QLabel *> valueLabels() const { return m_values; }
    QWidget *infoPanel() const { return m_pInfoPanel; }
    QWidget *explanationPanel() const { return m_pExplanationPanel; }

public slots:
    void moveWindow(QPoint pt);
    void closeWindow();
    void slotOk();
    void slotCancel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initialize();

    _DEVICE_INFO_T *m_pInfo;
    uchar m_nNoLoad;
    bool m_bMulti = false;
    QString m_strIpAddress;
    QString m_strSubnetMask;
    QString m_strGateway;
    VxSetupContainer *m_pSetup;
    InstallSkin::Frame m_frame;
    QColorIpEdit *m_pIpEdit = nullptr;
    QColorIpEdit *m_pSubnetEdit = nullptr;
    QColorIpEdit *m_pGatewayEdit = nullptr;
    QList<QLabel *> m_values; // model, name, IP, MAC
    QWidget *m_pInfoPanel = nullptr;
    QWidget *m_pExplanationPanel = nullptr;
    QWidget *m_pAddressPanel = nullptr;
    QWidget *m_pButtonPanel = nullptr;
};
