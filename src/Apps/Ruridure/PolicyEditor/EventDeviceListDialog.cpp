/*
 * Fills a check-box tree with the devices that suit one event-in kind and hands the checked ones
 * back. The constructor builds the widgets and then fills the tree in two passes, top-level
 * devices first and camera channels second, with the kind deciding what each pass lets in. The
 * kind and trigger are fixed at construction, so the rows on offer do not change afterwards.
 * Presetting and reading the checks both work on that same tree.
 */
#include "PolicyEditor/EventDeviceListDialog.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/OrviaButton.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace UI {

QEventDeviceListDialog::QEventDeviceListDialog(eEventInType kind, int trigger, QWidget *parent)
    : QBaseDialog(parent)
    , m_eKind(kind)
    , m_nTrigger(trigger)
{
    // The content gets a layout of its own.
    delete m_pContentLayout;
    // A QWidget holds one layout at a time, so the old one has to be gone before
    // makeContentWidget() installs its own; the null keeps the dead pointer from being used.
    m_pContentLayout = nullptr;
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QEventDeviceListDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QEventDeviceListDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QEventDeviceListDialog::slotClickedBtnCancel);
    // The caller reads the result after exec() returned and deletes the dialog itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Comes after makeContentWidget(), which creates the tree that is filled here.
    initDevice();
}

void QEventDeviceListDialog::makeTitleWidget()
{
    makeTitleStrip(tr("Device List"));
}

void QEventDeviceListDialog::makeContentWidget()
{
    auto *layout = new QHBoxLayout(m_pContentWidget);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(0);
    m_pTree = new QSetupDeviceTreeView(this, 2, VxSetupContainer::instance()->m_pContainer);
    layout->addWidget(m_pTree);
}

void QEventDeviceListDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

// Judges by type and kind alone; initDevice() has already kept camera channels out. A kind without
// a case of its own takes every device.
bool QEventDeviceListDialog::offersTopLevel(const DEVICE_INFO &device) const
{
    const PX_DEVICE_TYPE type = device.GetDeviceType();
    switch (m_eKind) {
    case EVENTIN_HDD_ERROR:
        return HasChildDevice(type);
    case EVENTIN_RECORDER_ALARM:
        return !IsCameraDevice(type);
    case EVENTIN_ALARM1:
    case EVENTIN_ALARM2:
    case EVENTIN_ALARM3:
    case EVENTIN_ALARM4:
        return IsCameraDevice(type);
    // The trigger is 0-based, so the count must be greater than it: a camera with 2 outputs passes
    // for triggers 0 and 1 but not for 2.
    case EVENTIN_TRIGGER: {
        // A missing or non-numeric count offers the camera for no trigger.
        const int outputs = device.GetConfigValue(QStringLiteral("total_manual_trigger")).toInt();
        return IsCameraDevice(type) && device.IsSupportManualTrigger() && outputs > m_nTrigger;
    }
    default:
        return true;
    }
}

bool QEventDeviceListDialog::offersChannels() const
{
    switch (m_eKind) {
    case EVENTIN_ALARM1:
    case EVENTIN_ALARM2:
    case EVENTIN_TRIGGER:
    case EVENTIN_HDD_ERROR:
    case EVENTIN_ALARM3:
    case EVENTIN_ALARM4:
        return false;
    default:
        return true;
    }
}

void QEventDeviceListDialog::initDevice()
{
    QGlobalConfig *config = VxSetupContainer::instance()->m_pConfig;
    if (!config)
        return;
    const QList<TySpDeviceInfo> devices = config->GetAllDevice(true);
    for (const TySpDeviceInfo &device : devices) {
        if (device && !IsNvrCamera(device->GetDeviceType()) && offersTopLevel(*device))
            m_pTree->insertItem(device, 1);
    }
    // For these kinds the tree ends with the top-level rows, so a single channel cannot be picked.
    if (!offersChannels())
        return;
    for (const TySpDeviceInfo &device : devices) {
        if (device && IsNvrCamera(device->GetDeviceType()))
            m_pTree->insertItem(config->GetDevice(device->GetParentGuid()), device);
    }
}

void QEventDeviceListDialog::SetPreCheckedItems(QList<TySpDeviceInfo> devices)
{
    QSetupDeviceTreeListModel *model = m_pTree->GetSelectModel();
    if (!model)
        return;
    for (const TySpDeviceInfo &device : devices) {
        if (!device)
            continue;
        model->UpdateCheckItem(device, true);
        // A preset device brings its channels with it: one recorder with 4 channels asks for five
        // checks.
        for (const TySpDeviceInfo &channel : qAsConst(device->childDevices))
            model->UpdateCheckItem(channel, true);
    }
}

QList<TySpDeviceInfo> QEventDeviceListDialog::GetCurrentCheckedItems() const
{
    QList<TySpDeviceInfo> checked;
    for (const QModelIndex &index : m_pTree->selectedRowsToUser(true, false)) {
        if (const TySpDeviceInfo device = m_pTree->getSelectIndexInfoEx(index))
            checked << device;
    }
    return checked;
}

void QEventDeviceListDialog::slotClickedBtnClose()
{
    close();
}

void QEventDeviceListDialog::slotClickedBtnOk()
{
    // The value 1 is QDialog::Accepted; done() makes it the result of exec(), by which the caller
    // knows that the checks count.
    done(1);
}

void QEventDeviceListDialog::slotClickedBtnCancel()
{
    close();
}

} // namespace UI
