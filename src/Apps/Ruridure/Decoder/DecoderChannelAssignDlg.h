#pragma once

// The "Channel Assign" dialog: where the cameras dropped on a decoder monitor go. It offers one
// entry per split window of the monitor ("Ch 1" ...), keeps the dropped devices with a recorder
// standing for its channels, and sends nothing itself: the decoder panel runs it, reads the
// cameras and the first window, and deletes it.
#include "Widgets/BaseDialog.h"

#include "Device/DeviceInfo.h"

#include <QList>
#include <QSharedPointer>

#include <memory>
#include <vector>

class QOrviaCombobox;
struct QOrviaDroplistItemData;

class DecoderChannelAssignDlg : public UI::QBaseDialog
{
    Q_OBJECT
public:
    DecoderChannelAssignDlg(int windowCount, QWidget *parent);
    ~DecoderChannelAssignDlg() override;

    void init();
    void initCombo();
    // Replaces the source devices: each device, or each of its children when its kind holds
    // channels, once.
    void SetSrcDevice(QList<QSharedPointer<DEVICE_INFO>> devices);
    // The first min(sources, windows) source devices, in order.
    QList<QSharedPointer<DEVICE_INFO>> GetAssignDevice() const;
    // The chosen window, 0-based; 1 when nothing is chosen.
    int GetAssignChannel() const;
    void processCreate() { }
    void processModify() { }

    QOrviaCombobox *channelBox() const { return m_pChannelBox; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaButton *cancelButton() const { return m_pBtnCancel; }
    QOrviaButton *closeButton() const { return m_pBtnClose; }

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private slots:
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnClose();

private:
    QOrviaCombobox *m_pChannelBox = nullptr;
    int m_nWindowCount = 0;
    QList<QSharedPointer<DEVICE_INFO>> m_lstSrcDevices;
    // The combo box's entries point at these records; they live as long as the dialog.
    std::vector<std::unique_ptr<QOrviaDroplistItemData>> m_items;
};
