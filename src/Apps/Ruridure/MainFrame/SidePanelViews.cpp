#include "SidePanelViews.h"

#include "Config/GlobalConfig.h"
#include "ToolBoxHeader.h"
#include "Widgets/PxLabel.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QSet>

#include <functional>

Q_LOGGING_CATEGORY(lcSideViews, "ruridure.mainframe.sideviews", QtWarningMsg)

namespace UI {

PxSideContentView::PxSideContentView(QWidget *parent, VxContainer *container)
    : QPxTreeView(parent)
    , m_pContainer(container)
{
    m_pModel = new QPxTreeItemModel(this);
    m_pProxy = new QPxTreeItemProxyModel(this);
    m_pProxy->setSourceModel(m_pModel);
    setModel(m_pProxy);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void PxSideContentView::setToolBoxHeader(QPxToolBoxHeader *header)
{
    m_pHeader = header;
    updateHeaderCount();
}

void PxSideContentView::updateHeaderCount()
{
    if (!m_pHeader)
        return;
    if (QPxLabel *label = m_pHeader->getLabelWidget(QStringLiteral("volumeLabel"))) {
        const int count = headerCount();
        label->setText(count > 0 ? QString::number(count) : QString());
    }
}

void PxSideContentView::slotHeaderButtonClicked(const QString &name)
{
    // The discovery and the map and favourite editors come with the full trees.
    qCDebug(lcSideViews).noquote() << "header button" << name;
}

// ---- Device and group views -----------------------------------------------------------------

QStandardItem *PxConnectableTreeView::deviceItem(const TySpDeviceInfo &device, int kind)
{
    auto *item = new QStandardItem(device->GetDeviceName(true));
    item->setEditable(false);
    item->setData(kind, KindRole);
    item->setData(QVariant::fromValue(device), RecordRole);
    return item;
}

void PxConnectableTreeView::selectedRecords(QList<TySpDeviceGroupInfo> &groups, QList<TySpDeviceInfo> &devices) const
{
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        const QModelIndex source = m_pProxy->mapToSource(index);
        QStandardItem *item = m_pModel->itemFromIndex(source);
        if (!item)
            continue;
        const QVariant record = item->data(RecordRole);
        if (item->data(KindRole).toInt() == KindGroup) {
            if (const TySpDeviceGroupInfo group = record.value<TySpDeviceGroupInfo>())
                groups.append(group);
        } else if (const TySpDeviceInfo device = record.value<TySpDeviceInfo>()) {
            devices.append(device);
        }
    }
}

void PxConnectableTreeView::connectSelection()
{
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    selectedRecords(groups, devices);
    if (groups.isEmpty() && devices.isEmpty())
        return;
    emit signalDeviceItemConnect(groups, devices, -1);
}

void PxConnectableTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPxTreeView::mouseDoubleClickEvent(event);
    if (indexAt(event->pos()).isValid())
        connectSelection();
}

void PxConnectableTreeView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        connectSelection();
        return;
    }
    QPxTreeView::keyPressEvent(event);
}

PxConnectableTreeView::PxConnectableTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container)
{
    // The show requests may cross queued connections.
    qRegisterMetaType<QList<TySpDeviceGroupInfo>>("QList<TySpDeviceGroupInfo>");
    qRegisterMetaType<QList<TySpDeviceInfo>>("QList<TySpDeviceInfo>");
}

PxDeviceTreeView::PxDeviceTreeView(QWidget *parent, VxContainer *container, bool main)
    : PxConnectableTreeView(parent, container)
    , m_bMain(main)
{
    setObjectName(QStringLiteral("PxDeviceTreeView"));
    reload();
}

void PxDeviceTreeView::reload()
{
    m_pModel->clear();
    const QList<TySpDeviceInfo> devices = QGlobalConfig::GetInstance()->GetAllDevice(false);
    int count = 0;
    for (const TySpDeviceInfo &device : devices) {
        if (!device || device->GetParentDeviceIndex() != 0)
            continue; // a channel shows under its recorder
        QStandardItem *item = deviceItem(device, KindDevice);
        for (const TySpDeviceInfo &channel : device->childDevices)
            if (channel)
                item->appendRow(deviceItem(channel, KindChannel));
        m_pModel->appendRow(item);
        ++count;
    }
    m_pModel->SetCount(count);
    updateHeaderCount();
}

int PxDeviceTreeView::getDeviceCount() const
{
    return m_pModel->GetCount();
}

void PxDeviceTreeView::setSelectItem(TySpDeviceInfo device)
{
    if (!device)
        return;
    const QModelIndexList found = m_pModel->match(m_pModel->index(0, 0), Qt::DisplayRole, device->GetDeviceName(true),
                                                  1, Qt::MatchExactly | Qt::MatchRecursive);
    for (const QModelIndex &source : found) {
        QStandardItem *item = m_pModel->itemFromIndex(source);
        if (!item || item->data(RecordRole).value<TySpDeviceInfo>() != device)
            continue;
        const QModelIndex index = m_pProxy->mapFromSource(source);
        setCurrentIndex(index);
        scrollTo(index);
        return;
    }
}

PxGroupTreeView::PxGroupTreeView(QWidget *parent, VxContainer *container)
    : PxConnectableTreeView(parent, container)
{
    setObjectName(QStringLiteral("PxGroupTreeView"));
    reload();
}

void PxGroupTreeView::reload()
{
    m_pModel->clear();
    const QList<TySpDeviceGroupInfo> groups = QGlobalConfig::GetInstance()->GetAllDeviceGroup(false);
    QSet<QString> known;
    for (const TySpDeviceGroupInfo &group : groups)
        if (group)
            known.insert(group->strGuid);
    // Nested groups come under their parent; the visit stops at a group it has seen, so a cycle
    // in stored data cannot recurse for ever.
    QSet<QString> placed;
    std::function<QStandardItem *(const TySpDeviceGroupInfo &)> build = [&](const TySpDeviceGroupInfo &group) {
        placed.insert(group->strGuid);
        auto *item = new QStandardItem(group->strName);
        item->setEditable(false);
        item->setData(int(KindGroup), KindRole);
        item->setData(QVariant::fromValue(group), RecordRole);
        for (const TySpDeviceGroupInfo &child : group->lstChildGroups)
            if (child && !placed.contains(child->strGuid))
                item->appendRow(build(child));
        for (const TySpDeviceInfo &device : group->lstDevices)
            if (device)
                item->appendRow(deviceItem(device, device->GetParentDeviceIndex() != 0 ? KindChannel : KindDevice));
        return item;
    };
    int count = 0;
    for (const TySpDeviceGroupInfo &group : groups) {
        if (!group || placed.contains(group->strGuid))
            continue;
        if (!group->strParentGuid.isEmpty() && known.contains(group->strParentGuid))
            continue; // placed under its parent
        m_pModel->appendRow(build(group));
        ++count;
    }
    m_pModel->SetCount(count);
    updateHeaderCount();
}

int PxGroupTreeView::getGroupCount() const
{
    return m_pModel->GetCount();
}

// ---- The views that hold nothing yet ------------------------------------------------------------

PxMapTreeView::PxMapTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container)
{
    setObjectName(QStringLiteral("PxMapTreeView"));
}

PxFavoriteTreeView::PxFavoriteTreeView(QWidget *parent, VxContainer *container)
    : PxSideContentView(parent, container)
{
    setObjectName(QStringLiteral("PxFavoriteTreeView"));
}

PxDECTreeView::PxDECTreeView(QWidget *parent, VxContainer *container)
    : PxConnectableTreeView(parent, container)
{
    setObjectName(QStringLiteral("PxDECTreeView"));
}

} // namespace UI
