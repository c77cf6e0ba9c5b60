#pragma once

// The "Add device" wizard: the discovered devices whose registration failed, one at a time, each
// read again with an account the operator types, converted, checked and handed back. A device
// that succeeds leaves the list; the window closes when the list is empty. GUI thread only; each
// parameter read blocks for up to 3 s with the buttons disabled.
#include "Conversion/DeviceConverter.h"
#include "SetupKit/InstallSkin.h"

#include "Device/DeviceInfo.h"
#include "devfinder/DevFinderTypes.h"

#include <QDialog>
#include <QMap>

class DevFinder;
class QColorLineEdit;
class QLabel;
class QSignalMapper;
class VxSetupContainer;
namespace UI {
class QTextColorButton;
}

class QAddDeviceDlg : public QDialog
{
    Q_OBJECT
public:
    QAddDeviceDlg(QWidget *parent, QFlags<Qt::WindowType> flags);

    void setDevFinder(DevFinder *finder);
    void setRegisterdGuidMap(QMap<QString, QString> guids) { m_guids = guids; }
    void setDeviceList(QList<_DEVICE_INFO_T> list);

    QList<_DEVICE_INFO_T> deviceList() const { return m_devices; }
    int currentPosition() const { return m_nCurrent; }
    QLabel *titleLabel() const { return m_pDeviceTitle; }
    QLabel *messageLabel() const { return m_pMessage; }
    QColorLineEdit *loginIdEdit() const { return m_pIdEdit; }
    QColorLineEdit *passwordEdit() const { return m_pPasswordEdit; }
    QList<UI::QTextColorButton *> buttons() const { return m_buttons; }

signals:
    void clicked(int id);
    void signalDeviceRegister(TySpDeviceInfo pDevInfo, DEVICE_INFO_T stInfo, int status);

public slots:
    void moveWindow(QPoint pt);
    void closeWindow();
    void slotClickedMenuButton(int id);
    bool isRunning() const { return m_bRunning; }
    void setRunning(bool bRun) { m_bRunning = bRun; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *) override { }

private:
    void initialize();
    void showCurrent();
    void step(int delta);
    void registerCurrent();

    QList<_DEVICE_INFO_T> m_devices;
    int m_nCurrent = 0;
    _DEVICE_INFO_T m_current;
    QMap<QString, QString> m_guids;
    DevFinder *m_pDevFinder = nullptr;
    bool m_bRunning = false;
    CDeviceConverter m_converter;
    VxSetupContainer *m_pSetup;
    InstallSkin::Frame m_frame;
    QSignalMapper *m_pMapper = nullptr;
    QList<UI::QTextColorButton *> m_buttons;
    QLabel *m_pDeviceTitle = nullptr;
    QLabel *m_pMessage = nullptr;
    QColorLineEdit *m_pIdEdit = nullptr;
    QColorLineEdit *m_pPasswordEdit = nullptr;
};
