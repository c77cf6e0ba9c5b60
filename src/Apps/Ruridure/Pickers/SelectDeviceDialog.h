#pragma once

#include "Device/DeviceInfo.h"
#include "Widgets/BaseDialog.h"

class QHBoxLayout;
class SelectDeviceTblView;

// The "Device List" dialog: pick one device that holds channels (a recorder, a decoder and the
// like), or the placeholder row "None", which stands for no device (MAC address "NONE").
class SelectDeviceDialog : public UI::QBaseDialog
{
    Q_OBJECT

public:
    explicit SelectDeviceDialog(QWidget *parent);

    // The device chosen when the dialog was accepted; null when OK found no row selected.
    QSharedPointer<DEVICE_INFO> GetSelectDevice() const { return m_spSelected; }
    SelectDeviceTblView *table() const { return m_pDeviceTable; }

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotDoubleClickedTblItems(TySpDeviceInfo spDev);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    void init();
    void initDevice();

    SelectDeviceTblView *m_pDeviceTable = nullptr;
    QSharedPointer<DEVICE_INFO> m_spSelected;
    QHBoxLayout *m_pTableLayout = nullptr;
};
