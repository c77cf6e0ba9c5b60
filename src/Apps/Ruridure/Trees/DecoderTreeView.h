#pragma once

// The "Decoder" section: the decoders the logged-in user may use, with their channels (never their
// monitor outputs). It works as the device tree does (connect, rename, order by drag and drop) and
// adds "Channel Reset", which sends the current row's channel to the decoder as a camera entry
// through the camera-assignment client.
#include "DeviceTreeView.h"

#include "Trees/CamAssign/NVCamAssign.h"

#include <atomic>

namespace UI {

class PxDECTreeView : public PxDeviceTreeView
{
    Q_OBJECT

public:
    PxDECTreeView(QWidget *parent, VxContainer *container);
    ~PxDECTreeView() override;

    PxDECTreeItemModel *GetModel() const { return static_cast<PxDECTreeItemModel *>(m_pModel); }
    QList<QAction *> menuActions(const QModelIndex &index) const override;
    QAction *channelResetAction() const { return m_pActChannelReset; }
    // The decoder's page: always plain HTTP on the setup port.
    static QUrl decoderWebPage(const TySpDeviceInfo &device);
    // The client's report; a final code other than success tells the operator (on the GUI thread).
    void ChannelResetCallback(CAM_ASSIGN_RESPONSE_CODE code, void *context);
    // For tests: how long the client waits for a connect and for an answer.
    void setChannelResetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer);

public slots:
    void slotActChannelReset();
    void slotChangeConfig(int nFlag);

protected:
    bool listsAtTopLevel(const TySpDeviceInfo &device) const override;
    bool listsChild(const TySpDeviceInfo &device) const override;
    void decorateRow(QStandardItem *row, const TySpDeviceInfo &device) const override;
    QUrl webPageOf(const TySpDeviceInfo &device) const override { return decoderWebPage(device); }

private:
    QAction *m_pActChannelReset = nullptr;
    // A reset whose outcome the operator has not heard yet; the client's thread clears it.
    std::atomic<bool> m_bResetPending {false};
    // Last member: destroyed first, so its I/O thread has ended before anything it reports to goes.
    NVCamAssign m_camAssign;
};

} // namespace UI
