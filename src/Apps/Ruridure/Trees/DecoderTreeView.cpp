#include "DecoderTreeView.h"

#include "TreesLog.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/DeviceType.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxLabel.h"

#include <QAction>
#include <QApplication>
#include <QUrl>

namespace UI {

namespace {

// Kinds of the decoder's records: the decoder, its channels and its monitor outputs.
constexpr int kDecoderKind = 22;
constexpr int kDecoderChannelKind = 16;
constexpr int kDecoderMonitorKind = 23;

PxDECTreeItemModel *sharedDecoderModel(VxContainer *container)
{
    if (container && container->m_pDecoderTreeModel)
        return static_cast<PxDECTreeItemModel *>(container->m_pDecoderTreeModel);
    auto *model = new PxDECTreeItemModel(qApp);
    model->clear();
    model->SetCount(0);
    model->setHorizontalHeaderLabels({QCoreApplication::translate("UI::PxDECTreeView", "Decoder")});
    if (container)
        container->m_pDecoderTreeModel = model;
    return model;
}

bool isFinal(CAM_ASSIGN_RESPONSE_CODE code)
{
    switch (code) {
    case CAM_ASSIGN_NETWORK_ERROR:
    case CAM_ASSIGN_CONNECT_FAILED:
    case CAM_ASSIGN_LOGIN_FAILED:
    case CAM_ASSIGN_REGISTER_OK:
    case CAM_ASSIGN_REGISTER_FAILED:
        return true;
    default:
        return false;
    }
}

} // namespace

PxDECTreeView::PxDECTreeView(QWidget *parent, VxContainer *container)
    : PxDeviceTreeView(parent, container, sharedDecoderModel(container))
    , m_camAssign([this](CAM_ASSIGN_RESPONSE_CODE code, void *context) { ChannelResetCallback(code, context); })
{
    setObjectName(QStringLiteral("PxDECTreeView"));
    m_pActChannelReset = makeAction(tr("Channel Reset"),
                                    static_cast<void (PxDeviceTreeView::*)()>(&PxDECTreeView::slotActChannelReset));
    // Filled on the first login status change.
}

PxDECTreeView::~PxDECTreeView() = default;

bool PxDECTreeView::listsAtTopLevel(const TySpDeviceInfo &device) const
{
    return int(device->GetDeviceType()) == kDecoderKind;
}

bool PxDECTreeView::listsChild(const TySpDeviceInfo &device) const
{
    return int(device->GetDeviceType()) != kDecoderMonitorKind;
}

void PxDECTreeView::decorateRow(QStandardItem *row, const TySpDeviceInfo &device) const
{
    if (int(device->GetDeviceType()) != kDecoderChannelKind)
        return;
    const unsigned int channel = unsigned(device->GetDeviceChannel());
    // The last channel is drawn as "SUB", the others by number.
    if (channel + 1 == device->GetDeviceMaxChannel())
        row->setData(channel, kTreeSubBadgeRole);
    else
        row->setData(channel, kTreeBadgeRole);
}

void PxDECTreeView::slotChangeConfig(int)
{
    if (m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

QList<QAction *> PxDECTreeView::menuActions(const QModelIndex &index) const
{
    QStandardItem *item = itemAt(index);
    if (!item || !item->isEnabled())
        return {};
    QList<QAction *> actions {connectAction(), disconnectAction(), m_pActChannelReset, nullptr, webPageAction()};
    if (selectedRowCount() == 1)
        actions << nullptr << renameAction();
    return actions;
}

QUrl PxDECTreeView::decoderWebPage(const TySpDeviceInfo &device)
{
    const QString host = webPageHost(device);
    if (host.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(int(device->GetSetupPort()));
    return url;
}

void PxDECTreeView::slotActChannelReset()
{
    // The current row, not the selection; its record as the hub holds it now.
    const TySpDeviceInfo device = hubDevice(itemAt(currentIndex()));
    if (!device)
        return;
    const QByteArray address = device->GetAddress().toUtf8();
    const QByteArray user = device->GetLoginID().toUtf8();
    const QByteArray password = device->GetLoginPassword().toUtf8();
    m_bResetPending = true;
    m_camAssign.reqAssignCam(address.constData(), int(device->GetStreamPort()), user.constData(), password.constData(),
                             {apiCameraReg_::channelReset(uint32_t(device->GetDeviceChannel()))});
}

void PxDECTreeView::setChannelResetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer)
{
    m_camAssign.SetTimeouts(connect, answer);
}

void PxDECTreeView::ChannelResetCallback(CAM_ASSIGN_RESPONSE_CODE code, void *)
{
    // A refused request leaves the reset under way pending; otherwise only the first final code of
    // an exchange counts (the decoder's close after a success is no failure).
    if (code != CAM_ASSIGN_BUSY && (!isFinal(code) || !m_bResetPending.exchange(false)))
        return;
    if (code == CAM_ASSIGN_REGISTER_OK)
        return;
    qCWarning(lcTrees) << "the channel reset ended with code" << int(code);
    // Called on the client's I/O thread too; the client ends before this view, so the queued call
    // finds it alive or is dropped with it.
    QMetaObject::invokeMethod(
        this,
        [this, code] {
            showMessage(QColorMessageBox::Warning,
                        code == CAM_ASSIGN_BUSY ? tr("The decoder is still busy with a channel reset.")
                                                : tr("The channel reset failed."));
        },
        Qt::QueuedConnection);
}

} // namespace UI
