#pragma once

// Picks the source devices of an event policy by check boxes, offering only the devices that can
// raise the policy's event-in kind. The caller presets the checks, runs it and reads the checks
// after OK; it changes nothing itself.
#include "Device/DeviceInfo.h"
#include "Policy/EventInType.h"
#include "Widgets/BaseDialog.h"

class QSetupDeviceTreeView;

namespace UI {

class QEventDeviceListDialog : public QBaseDialog
{
    Q_OBJECT
public:
    // `trigger`: the policy's 0-based "TRIGGER" value for the kind "Trigger", -1 for other kinds.
    QEventDeviceListDialog(eEventInType kind, int trigger, QWidget *parent);

    // Checks each device's row and the rows of its channels; a device without a row is passed over.
    void SetPreCheckedItems(QList<TySpDeviceInfo> devices);
    // The devices of the checked rows in tree order: each top-level row, then its checked channels.
    QList<TySpDeviceInfo> GetCurrentCheckedItems() const;
    QSetupDeviceTreeView *tree() const { return m_pTree; }

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();

private:
    void initDevice(); // once, after the dialog is built
    // Whether a device that is not a camera channel is offered as a top-level row.
    bool offersTopLevel(const DEVICE_INFO &device) const;
    bool offersChannels() const;

    QSetupDeviceTreeView *m_pTree = nullptr;
    eEventInType m_eKind;
    int m_nTrigger;
};

} // namespace UI
