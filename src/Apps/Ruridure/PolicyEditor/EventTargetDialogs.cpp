#include "PolicyEditor/EventTargetDialogs.h"
#include "PolicyEditor/OptionListColours.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorBoxes.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PxLabel.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace UI {

namespace {

QStringList Numbered(const QString &format, int count)
{
    QStringList items;
    for (int number = 1; number <= count; ++number)
        items << format.arg(number);
    return items;
}

int ManualOutputs(const DEVICE_INFO &device)
{
    // A missing or non-numeric count offers the device for no output.
    return device.GetConfigValue(QStringLiteral("total_manual_trigger")).toInt();
}

} // namespace

QEventTargetDialog::QEventTargetDialog(const QString &title, QWidget *parent)
    : QBaseDialog(parent)
    , m_title(title)
{
    // The content gets a layout of its own.
    delete m_pContentLayout;
    m_pContentLayout = nullptr;
    makeTitleWidget();
    makeContentWidget();
    makeBottomWidget();
    connect(m_pTree, &QSetupDeviceTreeView::selectionHasChanged, this, &QEventTargetDialog::slotTreeViewChangeSelected);
    connect(m_pBtnClose, &QOrviaButton::clicked, this, &QEventTargetDialog::slotClickedBtnClose);
    connect(m_pBtnOk, &QOrviaButton::clicked, this, &QEventTargetDialog::slotClickedBtnOk);
    connect(m_pBtnCancel, &QOrviaButton::clicked, this, &QEventTargetDialog::slotClickedBtnCancel);
    // The caller reads the result after exec() returned and deletes the dialog itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void QEventTargetDialog::makeTitleWidget()
{
    makeTitleStrip(m_title);
}

void QEventTargetDialog::makeContentWidget()
{
    auto *layout = new QVBoxLayout(m_pContentWidget);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(0);
    m_pTree = new QSetupDeviceTreeView(this, 3, VxSetupContainer::instance()->m_pContainer);
    layout->addWidget(m_pTree);
    m_pOptionPanel = new QWidget(m_pContentWidget);
    m_pOptionLayout = new QVBoxLayout(m_pOptionPanel);
    m_pOptionLayout->setContentsMargins(0, 8, 0, 0);
    m_pOptionLayout->setSpacing(12);
    layout->addWidget(m_pOptionPanel);
    m_pOptionPanel->hide(); // until a row is added
}

void QEventTargetDialog::makeBottomWidget()
{
    makeOkCancelButtons(tr("OK"), tr("Cancel"), true);
}

QColorComboBox *QEventTargetDialog::addOptionRow(const QString &label, const QStringList &items)
{
    GUI_SKIN::CSkinEntry *skin = VxSetupContainer::instance()->m_pSkinEntry;
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *caption = new QPxLabel(label, m_pOptionPanel);
    caption->setTextColor(QColor(89, 106, 119));
    QFont *font = skin ? skin->get_font(19) : nullptr;
    if (font)
        caption->setFont(*font);
    caption->setFixedSize(94, 34);
    auto *box = new QColorComboBox(m_pOptionPanel, VxSetupContainer::instance()->m_pContainer);
    box->setDrawLine(false);
    box->setAutoFillBackground(true);
    if (font)
        box->setFont(*font);
    box->SetSize(QSize(120, 34));
    ColourOptionList(box, skin ? skin->get_text_button_info(4) : nullptr);
    box->addItems(items);
    row->addWidget(caption);
    row->addWidget(box);
    row->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pOptionLayout->addLayout(row);
    m_pOptionPanel->show();
    return box;
}

bool QEventTargetDialog::offersTopLevel(const DEVICE_INFO &) const
{
    return true;
}

bool QEventTargetDialog::offersChannel(const DEVICE_INFO &) const
{
    return true;
}

void QEventTargetDialog::initDevice()
{
    m_pTree->clear();
    QGlobalConfig *config = VxSetupContainer::instance()->m_pConfig;
    if (!config)
        return;
    // Only what the logged-in user may use can become a target.
    const QList<TySpDeviceInfo> devices = config->GetAllDevice(false);
    for (const TySpDeviceInfo &device : devices) {
        if (device && !IsNvrCamera(device->GetDeviceType()) && offersTopLevel(*device))
            m_pTree->insertItem(device, 1);
    }
    for (const TySpDeviceInfo &device : devices) {
        if (device && IsNvrCamera(device->GetDeviceType()) && offersChannel(*device))
            m_pTree->insertItem(config->GetDevice(device->GetParentGuid()), device);
    }
}

void QEventTargetDialog::setPosition(QColorComboBox *box, int position)
{
    if (box)
        box->setCurrentIndex(position);
}

int QEventTargetDialog::position(QColorComboBox *box)
{
    return box ? box->currentIndex() : -1;
}

void QEventTargetDialog::SetSelectDevice(TySpDeviceInfo device)
{
    QSetupDeviceTreeListModel *model = m_pTree->GetSelectModel();
    QStandardItem *item = device && model ? model->findItem(device) : nullptr;
    if (!item)
        return;
    // The tree shows its rows through a filter proxy.
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(m_pTree->model());
    const QModelIndex index = proxy ? proxy->mapFromSource(item->index()) : item->index();
    if (!index.isValid())
        return;
    m_pTree->scrollTo(index);
    // Current first: the move to a recorder's first channel starts from the current row.
    m_pTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_pTree->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current);
}

TySpDeviceInfo QEventTargetDialog::GetSelectDevice() const
{
    const QModelIndexList selected = m_pTree->selectionModel()->selectedIndexes();
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        if (const TySpDeviceInfo device = m_pTree->getSelectIndexInfoEx(*it))
            return device;
    }
    return TySpDeviceInfo();
}

// A recorder whose channels are listed stands for them: the choice moves to its first channel.
void QEventTargetDialog::slotTreeViewChangeSelected(bool bNotSelected)
{
    if (bNotSelected)
        return;
    const QModelIndex current = m_pTree->currentIndex();
    const QModelIndex row = current.sibling(current.row(), 0);
    if (!row.isValid() || !m_pTree->model()->hasChildren(row))
        return;
    m_pTree->expand(row);
    const QModelIndex first = m_pTree->model()->index(0, 0, row);
    m_pTree->scrollTo(first);
    m_pTree->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    m_pTree->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
}

void QEventTargetDialog::slotClickedBtnClose()
{
    close();
}

void QEventTargetDialog::slotClickedBtnOk()
{
    done(1);
}

void QEventTargetDialog::slotClickedBtnCancel()
{
    close();
}

QEventPTZPresetDialog::QEventPTZPresetDialog(QWidget *parent)
    : QEventTargetDialog(tr("PTZ Preset"), parent)
{
    initDevice();
    m_pPresetBox = addOptionRow(tr("Preset"), Numbered(tr("Preset %1"), 256));
    m_pPresetBox->setMaxVisibleItems(7);
}

bool QEventPTZPresetDialog::offersTopLevel(const DEVICE_INFO &device) const
{
    if (!HasChildDevice(device.GetDeviceType()))
        return device.IsSupportPtz();
    return std::any_of(device.childDevices.cbegin(), device.childDevices.cend(),
                       [](const TySpDeviceInfo &channel) { return channel && channel->IsSupportPtz(); });
}

bool QEventPTZPresetDialog::offersChannel(const DEVICE_INFO &channel) const
{
    return channel.IsSupportPtz();
}

QEventPopupWindowSettingDialog::QEventPopupWindowSettingDialog(QWidget *parent)
    : QEventTargetDialog(tr("Popup Window"), parent)
{
    initDevice();
    m_pDwellBox = addOptionRow(tr("Dwell Time"), Numbered(tr("%1 sec"), 180));
    QStringList monitors;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int number = 1; number <= screens.size(); ++number) {
        const bool primary = screens.at(number - 1) == QGuiApplication::primaryScreen();
        monitors << (primary ? tr("%1 Monitor(P)") : tr("%1 Monitor")).arg(number);
    }
    m_pMonitorBox = addOptionRow(tr("Monitor"), monitors);
}

QEventEventSpotDialog::QEventEventSpotDialog(QWidget *parent)
    : QEventTargetDialog(tr("Event Spot"), parent)
{
    initDevice();
    m_pDwellBox = addOptionRow(tr("Dwell Time"), Numbered(tr("%1 sec"), 180));
    m_pWindowBox = addOptionRow(tr("Window"), Numbered(tr("Live %1"), 4));
}

QEventTriggerTargetDialog::QEventTriggerTargetDialog(QWidget *parent)
    : QEventTargetDialog(tr("Trigger"), parent)
{
    m_pTriggerBox = addOptionRow(tr("Trigger"), Numbered(QStringLiteral("%1"), 4));
    connect(m_pTriggerBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QEventTriggerTargetDialog::sltTriggerIndexChange);
    initDevice();
}

bool QEventTriggerTargetDialog::offersTopLevel(const DEVICE_INFO &device) const
{
    return !HasChildDevice(device.GetDeviceType()) && device.IsSupportManualTrigger()
        && ManualOutputs(device) > GetSelectTrigger();
}

void QEventTriggerTargetDialog::sltTriggerIndexChange(int)
{
    initDevice();
}

QEventERecordDialog::QEventERecordDialog(QWidget *parent)
    : QEventTargetDialog(tr("Emergency Record"), parent)
{
    initDevice();
    resize(330, 586);
}

} // namespace UI
