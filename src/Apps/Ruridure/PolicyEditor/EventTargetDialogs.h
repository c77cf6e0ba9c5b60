#pragma once

// The dialogs that pick the one target device of an event-out action, with the action's
// parameters in boxes below the device tree. Values are box positions (0-based); the caller
// presets the device and the values, runs the dialog and reads them after OK.
#include "Device/DeviceInfo.h"
#include "Widgets/BaseDialog.h"

class QSetupDeviceTreeView;
class QVBoxLayout;

namespace UI {

class QColorComboBox;

class QEventTargetDialog : public QBaseDialog
{
    Q_OBJECT
public:
    void SetSelectDevice(TySpDeviceInfo device);
    // The device of the last selected row; null when none is selected.
    TySpDeviceInfo GetSelectDevice() const;
    QSetupDeviceTreeView *tree() const { return m_pTree; }

protected:
    QEventTargetDialog(const QString &title, QWidget *parent);

    // For the subclass's constructor, in display order: a labelled box filled with `items`.
    QColorComboBox *addOptionRow(const QString &label, const QStringList &items);
    // Fills the tree again by the subclass's rules (every device, channels under their parent).
    void initDevice();
    virtual bool offersTopLevel(const DEVICE_INFO &device) const;
    virtual bool offersChannel(const DEVICE_INFO &channel) const;
    static void setPosition(QColorComboBox *box, int position);
    static int position(QColorComboBox *box);

    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private slots:
    void slotTreeViewChangeSelected(bool bNotSelected);
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();

private:
    QString m_title;
    QSetupDeviceTreeView *m_pTree = nullptr;
    QWidget *m_pOptionPanel = nullptr;
    QVBoxLayout *m_pOptionLayout = nullptr;
};

class QEventPTZPresetDialog : public QEventTargetDialog
{
    Q_OBJECT
public:
    explicit QEventPTZPresetDialog(QWidget *parent);
    void SetSelectPreset(int preset) { setPosition(m_pPresetBox, preset); }
    int GetSelectPreset() const { return position(m_pPresetBox); }

protected:
    bool offersTopLevel(const DEVICE_INFO &device) const override;
    bool offersChannel(const DEVICE_INFO &channel) const override;

private:
    QColorComboBox *m_pPresetBox = nullptr;
};

class QEventPopupWindowSettingDialog : public QEventTargetDialog
{
    Q_OBJECT
public:
    explicit QEventPopupWindowSettingDialog(QWidget *parent);
    void SetSelectDwellTime(int dwell) { setPosition(m_pDwellBox, dwell); }
    void SetSelectMonitor(int monitor) { setPosition(m_pMonitorBox, monitor); }
    int GetSelectDwellTime() const { return position(m_pDwellBox); }
    int GetSelectMonitor() const { return position(m_pMonitorBox); }

private:
    QColorComboBox *m_pDwellBox = nullptr;
    QColorComboBox *m_pMonitorBox = nullptr;
};

class QEventEventSpotDialog : public QEventTargetDialog
{
    Q_OBJECT
public:
    explicit QEventEventSpotDialog(QWidget *parent);
    void SetSelectDwellTime(int dwell) { setPosition(m_pDwellBox, dwell); }
    void SetSelectLiveWindow(int window) { setPosition(m_pWindowBox, window); }
    int GetSelectDwellTime() const { return position(m_pDwellBox); }
    int GetSelectLiveWindow() const { return position(m_pWindowBox); }

private:
    QColorComboBox *m_pDwellBox = nullptr;
    QColorComboBox *m_pWindowBox = nullptr;
};

class QEventTriggerTargetDialog : public QEventTargetDialog
{
    Q_OBJECT
public:
    explicit QEventTriggerTargetDialog(QWidget *parent);
    // Rebuilds the device list for the output (dropping the selection): set it before the device.
    void SetSelectTrigger(int trigger) { setPosition(m_pTriggerBox, trigger); }
    int GetSelectTrigger() const { return position(m_pTriggerBox); }

protected:
    bool offersTopLevel(const DEVICE_INFO &device) const override;
    bool offersChannel(const DEVICE_INFO &) const override { return false; }

private slots:
    void sltTriggerIndexChange(int index);

private:
    QColorComboBox *m_pTriggerBox = nullptr;
};

class QEventERecordDialog : public QEventTargetDialog
{
    Q_OBJECT
public:
    explicit QEventERecordDialog(QWidget *parent);
};

} // namespace UI
