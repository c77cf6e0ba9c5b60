#include "DeviceTreeView.h"

#include "RenameDialog.h"
#include "TreeItemDelegate.h"
#include "TreesLog.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/DevStatus.h"
#include "Events/DeviceEventManager.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxDragData.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QHostAddress>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace UI {

namespace {

// An IP address or a host name (RFC 1123 labels); anything else names no web page.
bool isHostOrAddress(const QString &text)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    QHostAddress address;
    if (address.setAddress(text))
        return true;
    static const QRegularExpression host(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return host.match(text).hasMatch();
}

} // namespace

namespace {

template<typename List>
void sortListBySequence(List &devices)
{
    const auto before
        = [](const TySpDeviceInfo &a, const TySpDeviceInfo &b) { return a->GetSequence() < b->GetSequence(); };
    // Stored lists mostly are in order already: then nothing is moved (or written).
    if (!std::is_sorted(devices.cbegin(), devices.cend(), before))
        std::stable_sort(devices.begin(), devices.end(), before);
}

} // namespace

void sortBySequence(QList<TySpDeviceInfo> &devices)
{
    sortListBySequence(devices);
}

void sortBySequence(QVector<TySpDeviceInfo> &devices)
{
    sortListBySequence(devices);
}

PxDeviceTreeView::PxDeviceTreeView(QWidget *parent, VxContainer *container, bool easyInstallReceiver)
    : PxConnectableTreeView(parent, container,
                            container && container->m_pDeviceTreeModel ? container->m_pDeviceTreeModel
                                                                       : new PxDeviceTreeItemModel(qApp))
    , m_bEasyInstallReceiver(easyInstallReceiver)
{
    setObjectName(QStringLiteral("PxDeviceTreeView"));
    setUpView();
    // The first tree of the process makes the shared model and fills it; later trees show it.
    if (container && !container->m_pDeviceTreeModel) {
        container->m_pDeviceTreeModel = m_pDeviceModel;
        m_pDeviceModel->setHorizontalHeaderLabels({tr("Devices")});
        loadModelData();
    } else if (!container) {
        loadModelData();
    }
}

PxDeviceTreeView::PxDeviceTreeView(QWidget *parent, VxContainer *container, PxDeviceTreeItemModel *model)
    : PxConnectableTreeView(parent, container, model)
    , m_bEasyInstallReceiver(false)
{
    setUpView();
}

QAction *PxDeviceTreeView::makeAction(const QString &text, void (PxDeviceTreeView::*slot)())
{
    auto *act = new QAction(text, this);
    act->setToolTip(text);
    connect(act, &QAction::triggered, this, slot);
    return act;
}

void PxDeviceTreeView::setUpView()
{
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    m_pDeviceModel = static_cast<PxDeviceTreeItemModel *>(m_pModel);
    applySkinLook(true);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(0, 0);

    m_pMenu = new QPxMenu(this);
    m_pActConnect = makeAction(tr("Device Connect"), &PxDeviceTreeView::slotActDeviceConnect);
    m_pActDisconnect = makeAction(tr("Device Disconnect"), &PxDeviceTreeView::slotActDeviceDisconnect);
    m_pActWebPage = makeAction(tr("Open device web page"), &PxDeviceTreeView::slotActDeviceSetup);
    m_pActRename = makeAction(tr("Rename"), &PxDeviceTreeView::slotActDeviceRename);
    m_pActQuickView = makeAction(tr("QuickView"), &PxDeviceTreeView::slotActQuickView);

    connect(m_pProxy, &QPxTreeItemProxyModel::signalExpandIndex, this, &PxDeviceTreeView::slotExpandIndex,
            Qt::QueuedConnection);
    connect(this, &QPxTreeView::signalShowContextMenu, this, &PxDeviceTreeView::showContextMenu);
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this,
            &PxDeviceTreeView::slotChangeLoginStatus);
    connect(this, &PxDeviceTreeView::signalReorderItems, this, &PxDeviceTreeView::slotReorderItems,
            Qt::QueuedConnection);
}

int PxDeviceTreeView::getDeviceCount() const
{
    return m_pModel ? m_pModel->GetCount() : 0;
}

void PxDeviceTreeView::slotChangeLoginStatus(bool bLogin)
{
    if (!bLogin && m_pCountLabel)
        m_pCountLabel->clear();
    loadModelData();
}

void PxDeviceTreeView::slotDeviceCountChange(int)
{
    updateHeaderCount();
}

void PxDeviceTreeView::loadModelData()
{
    m_pModel->SetCount(0);
    const QList<TySpDeviceInfo> all = QGlobalConfig::GetInstance()->GetAllDevice(false);
    // The hub's records as they are now: the rows' states are set from them without looking each
    // one up again.
    const QPxStandardItem::CKnownRecords known(all);
    QVector<TySpDeviceInfo> devices;
    devices.reserve(all.size());
    for (const TySpDeviceInfo &device : all) {
        if (device && listsAtTopLevel(device))
            devices << device;
    }
    sortBySequence(devices);
    int count = 0;
    m_pDeviceModel->replaceRows([&]() {
        QList<QStandardItem *> rows;
        rows.reserve(devices.size());
        for (const TySpDeviceInfo &device : qAsConst(devices)) {
            if (HasChildDevice(device->GetDeviceType()))
                sortBySequence(device->childDevices);
            rows << makeItem(device, TREE_DATA_DEVICE, &known);
        }
        count = rows.size();
        return rows;
    });
    // One count change: the header hears it once.
    m_pModel->SetCount(count);
    updateHeaderCount();
}

bool PxDeviceTreeView::listsAtTopLevel(const TySpDeviceInfo &device) const
{
    const PX_DEVICE_TYPE type = device->GetDeviceType();
    return !IsNvrCamera(type) && !IsDecoderDevice(type);
}

QStandardItem *PxDeviceTreeView::makeItem(const TySpDeviceInfo &device, int kind,
                                          const QPxStandardItem::CKnownRecords *known)
{
    QPxStandardItem *item = deviceItem(device, kind);
    decorateRow(item, device);
    const PX_DEVICE_TYPE type = device->GetDeviceType();
    QList<QStandardItem *> children;
    QList<TySpDeviceInfo> childRecords;
    if (!IsCameraDevice(type) && HasChildDevice(type)) {
        children.reserve(device->childDevices.size());
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
            if (!child || !listsChild(child))
                continue;
            QPxStandardItem *row = deviceItem(child, TREE_DATA_CHANNEL);
            decorateRow(row, child);
            children << row;
            childRecords << child;
        }
        item->appendRows(children);
    }
    // The state the devices have now, set before the rows reach the model (the recorder first, a
    // channel's own state after it); later changes arrive through the records' signalUpdate().
    if (!known) {
        item->slotUpdate();
        for (QStandardItem *child : qAsConst(children))
            static_cast<QPxStandardItem *>(child)->slotUpdate();
        return item;
    }
    item->updateFrom(device, known);
    int row = 0;
    for (const TySpDeviceInfo &record : qAsConst(childRecords)) {
        auto *child = static_cast<QPxStandardItem *>(children.at(row++));
        if (known->contains(record.data()))
            child->updateFrom(record, known);
        else
            child->slotUpdate();
    }
    return item;
}

void PxDeviceTreeView::addItem(QStandardItem *parent, const TySpDeviceInfo &device, int kind)
{
    parent->appendRow(makeItem(device, kind));
}

void PxDeviceTreeView::setSelectItem(TySpDeviceInfo device)
{
    if (!device)
        return;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        QStandardItem *item = m_pModel->item(row);
        const TySpDeviceInfo held = item->data(kTreeRecordRole).value<TySpDeviceInfo>();
        if (!held || held->GetGuid() != device->GetGuid())
            continue;
        const QModelIndex index = m_pProxy->mapFromSource(item->index());
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        setCurrentIndex(index);
        viewport()->update();
        return;
    }
}

void PxDeviceTreeView::slotExpandIndex(const QModelIndex &index, bool expand)
{
    const QModelIndex view = m_pProxy->mapFromSource(index);
    if (!view.isValid() || isExpanded(view))
        return;
    QStandardItem *item = m_pModel->itemFromIndex(index);
    if (item && item->data(kTreeKindRole).toInt() == TREE_DATA_DEVICE) {
        const TySpDeviceInfo device = hubDevice(item);
        if (device && HasChildDevice(device->GetDeviceType()))
            return;
    }
    setExpanded(view, expand);
}

void PxDeviceTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    QStandardItem *item = itemAt(index);
    if (!item)
        return;
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    switch (item->data(kTreeKindRole).toInt()) {
    case TREE_DATA_DEVICE_GROUP: {
        const TySpDeviceGroupInfo group = hubGroup(item);
        if (!group)
            return;
        groups << group;
        break;
    }
    case TREE_DATA_DEVICE: {
        const TySpDeviceInfo device = hubDevice(item);
        if (!device)
            return;
        if (HasChildDevice(device->GetDeviceType())) {
            setExpanded(index.sibling(index.row(), 0), !isExpanded(index.sibling(index.row(), 0)));
            return;
        }
        devices << device;
        break;
    }
    case TREE_DATA_CHANNEL: {
        const TySpDeviceInfo device = hubDevice(item);
        if (!device)
            return;
        devices << device;
        break;
    }
    default:
        return;
    }
    if (item->isEnabled())
        emit signalDeviceItemConnect(groups, devices, -1);
}

int PxDeviceTreeView::selectedRowCount() const
{
    int selected = 0;
    for (const QModelIndex &row : selectedIndexes())
        selected += row.column() == 0 ? 1 : 0;
    return selected;
}

QList<QAction *> PxDeviceTreeView::menuActions(const QModelIndex &index) const
{
    QStandardItem *item = itemAt(index);
    if (!item || !item->isEnabled())
        return {};
    const int selected = selectedRowCount();
    const TySpDeviceInfo device = hubDevice(item);
    if (item->data(kTreeKindRole).toInt() == TREE_DATA_DEVICE && device) {
        QSharedPointer<_DEVSTATUS> status;
        if (QDeviceEventManager::HasInstance()
            && QDeviceEventManager::GetInstance()->GetDeviceStatus(device->GetGuid(), status) && status
            && status->IsConnected() && !status->bLoginAccepted.load()) {
            if (selected == 1)
                return {m_pActWebPage};
            return {};
        }
    }
    QList<QAction *> actions {m_pActConnect, m_pActDisconnect, nullptr, m_pActWebPage};
    if (selected == 1) {
        actions << nullptr << m_pActRename;
        // Offered only where the main window opens the quick view.
        if (device && IsQuickViewSupportDevice(device->GetDeviceType())
            && isSignalConnected(QMetaMethod::fromSignal(&PxDeviceTreeView::signalQuickView)))
            actions << m_pActQuickView;
    }
    return actions;
}

void PxDeviceTreeView::showContextMenu(QPoint, QModelIndex index)
{
    const QList<QAction *> actions = menuActions(index);
    if (actions.isEmpty())
        return;
    m_pMenu->clear();
    for (QAction *action : actions) {
        if (action)
            m_pMenu->addAction(action);
        else
            m_pMenu->addSeparator();
    }
    m_pMenu->exec(QCursor::pos());
}

QUrl PxDeviceTreeView::deviceWebPage(const TySpDeviceInfo &device)
{
    const QString address = webPageHost(device);
    if (address.isEmpty())
        return {};
    QUrl url;
    url.setScheme(device->GetEnableSSL() ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(address);
    url.setPort(int(device->GetEnableSSL() ? device->GetHTTPSPort() : device->GetHTTPPort()));
    return url;
}

QString PxDeviceTreeView::webPageHost(const TySpDeviceInfo &device)
{
    if (!device)
        return {};
    QString address = device->GetAddress();
    if (device->GetEnableZovero()) {
        const QSharedPointer<CXDIManage> session = GetXDIManager()->GetSharedPtr(int(device->GetManagerID()));
        if (session) {
            // The name service's answer is untrusted text: only an address or host name is used,
            // and a failed look-up opens nothing.
            const QString looked = session->GetIpfromZovero().trimmed();
            if (!isHostOrAddress(looked)) {
                qCWarning(lcTrees) << "no usable address from the name service for" << device->GetGuid();
                return {};
            }
            address = looked;
        }
    }
    if (!isHostOrAddress(address))
        return {};
    return address;
}

void PxDeviceTreeView::slotActDeviceSetup()
{
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    selectedRecords(groups, devices);
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        const QUrl url = webPageOf(device);
        if (url.isValid() && !url.host().isEmpty())
            QDesktopServices::openUrl(url);
    }
}

void PxDeviceTreeView::slotActQuickView()
{
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    selectedRecords(groups, devices);
    for (const TySpDeviceInfo &device : qAsConst(devices))
        if (IsQuickViewSupportDevice(device->GetDeviceType()))
            emit signalQuickView(device);
}

PxDeviceTreeView::RenameResult PxDeviceTreeView::renameDevice(const TySpDeviceInfo &given, const QString &name)
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    TySpDeviceInfo device = given ? hub->GetDevice(given->GetGuid()) : TySpDeviceInfo();
    if (!device)
        return RenameFailed;
    const PX_DEVICE_TYPE type = device->GetDeviceType();
    if (IsNvrCamera(type) && type != PX_DEVICE_TYPE(12) && type != PX_DEVICE_TYPE(14)) {
        const TySpDeviceInfo recorder = hub->GetDevice(device->GetParentGuid());
        if (!recorder)
            return RenameNoRecorder;
        for (const TySpDeviceInfo &sibling : qAsConst(recorder->childDevices)) {
            if (!sibling || sibling->GetGuid() == device->GetGuid())
                continue;
            if (sibling->GetDeviceName(true) == name)
                return RenameSameName;
        }
        const QSharedPointer<CXDIManage> session = GetXDIManager()->GetSharedPtr(int(device->GetManagerID()));
        if (!session || !session->SetChildCameraTitle(device, name))
            return RenameFailed;
    }
    // Success only once the hub and the database hold the name; otherwise the old name stays.
    const QString old = device->GetDeviceName(false);
    device->SetDeviceName(name);
    if (!hub->UpdateDevice(device, true)) {
        device->SetDeviceName(old);
        qCWarning(lcTrees) << "the new name of" << device->GetGuid() << "could not be stored";
        return RenameFailed;
    }
    emit device->signalUpdate();
    emit signalDeviceRename(device);
    return RenameDone;
}

void PxDeviceTreeView::slotActDeviceRename()
{
    QStandardItem *item = itemAt(currentIndex());
    const TySpDeviceInfo device = hubDevice(item);
    if (!device) {
        showMessage(QColorMessageBox::Warning, tr("Rename failed."));
        return;
    }
    QRenameDialog dialog(nullptr, QString());
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
    dialog.setTitleText(tr("Rename Device"));
    dialog.SetDefaultEditText(device->GetDeviceName(true));
    if (dialog.exec() != 1)
        return;
    switch (renameDevice(device, dialog.name())) {
    case RenameDone:
        showMessage(QColorMessageBox::Information, tr("Rename Success."));
        break;
    case RenameSameName:
        showMessage(QColorMessageBox::Warning, tr("Rename failed. already has same name"));
        break;
    case RenameFailed:
        showMessage(QColorMessageBox::Warning, tr("Rename failed."));
        break;
    case RenameNoRecorder:
        break;
    }
}

// ---- Tooltips -----------------------------------------------------------------------------------

QString PxDeviceTreeView::tooltipFor(QStandardItem *item) const
{
    const TySpDeviceInfo device = hubDevice(item);
    if (!device || !item->isEnabled())
        return QString();
    QString name = device->GetDeviceName(true);
    if (name.size() > 12)
        name = name.left(12) + QStringLiteral("...");
    const QString address = device->GetAddress();
    const QString lines
        = QStringLiteral("%1<br>%2<br>%3")
              .arg(name.toHtmlEscaped(), address.toHtmlEscaped(), device->GetMACAddress().toHtmlEscaped());
    if (int(device->GetDeviceType()) != 2)
        return QStringLiteral("<font color=#aabece>%1</font>").arg(lines);
    QString picture = QStringLiteral("qrc:/RezeziveD2/images/thumbnail_connecting_image.png");
    // An address that could climb out of the snapshot folder names no file.
    if (!address.isEmpty() && !address.contains(QLatin1Char('/')) && !address.contains(QLatin1Char('\\'))
        && !address.contains(QStringLiteral(".."))) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(base);
        const QString file = QStringLiteral("%1/images/snapshot/%2")
                                 .arg(base, QStringLiteral("%1-%2.jpg").arg(address).arg(device->GetDeviceChannel()));
        if (QFileInfo::exists(file))
            picture = QUrl::fromLocalFile(file).toString().toHtmlEscaped();
    }
    return QStringLiteral("<img src='%1' width=108 height=86><br><font color=#aabece>%2</font>").arg(picture, lines);
}

bool PxDeviceTreeView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QStandardItem *item = itemAtPoint(help->pos());
        if (item && item->data(kTreeKindRole).toInt() == TREE_DATA_DEVICE)
            item->setToolTip(tooltipFor(item));
    }
    return PxConnectableTreeView::viewportEvent(event);
}

// ---- Drag and drop ------------------------------------------------------------------------------

QList<QStandardItem *> PxDeviceTreeView::draggedItems(const QDropEvent *event) const
{
    if (pxDragSourceModel(event->source()) != m_pModel)
        return {};
    return readPxDragItems(event, kPxTreeDragFormat);
}

bool PxDeviceTreeView::acceptsMove(const QList<QStandardItem *> &dragged, const QPoint &pos, QStandardItem **target,
                                   DropPlace *place) const
{
    if (dragged.isEmpty())
        return false;
    for (QStandardItem *item : dragged) {
        const TySpDeviceInfo device = hubDevice(item);
        // Channels stay under their recorder.
        if (!device || IsNvrCamera(device->GetDeviceType()) || item->parent())
            return false;
    }
    *place = dropPlaceAt(pos, target);
    if (!*target)
        return true;
    if ((*target)->data(kTreeKindRole).toInt() != TREE_DATA_DEVICE || (*target)->parent())
        return false;
    if (!hubDevice(*target) || dragged.contains(*target))
        return false;
    return true;
}

void PxDeviceTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->source() || !dropsAllowed()) {
        event->ignore();
        return;
    }
    event->setDropAction(pxDragSourceModel(event->source()) == m_pModel ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void PxDeviceTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    QPxTreeView::dragMoveEvent(event);
    QStandardItem *target = nullptr;
    DropPlace place = DropOnViewport;
    if (dropsAllowed() && acceptsMove(draggedItems(event), event->pos(), &target, &place)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PxDeviceTreeView::dropEvent(QDropEvent *event)
{
    if (!dropDevices(draggedItems(event), event->pos())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool PxDeviceTreeView::dropDevices(const QList<QStandardItem *> &dragged, const QPoint &pos)
{
    QStandardItem *target = nullptr;
    DropPlace place = DropOnViewport;
    if (!dropsAllowed() || !acceptsMove(dragged, pos, &target, &place))
        return false;
    // On a row the devices go just below it, at the same level.
    const int row = target ? (place == DropAbove ? target->row() : target->row() + 1) : m_pModel->rowCount();
    moveItems(dragged, nullptr, row);
    emit signalReorderItems();
    return true;
}

void PxDeviceTreeView::slotReorderItems()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    QList<TySpDeviceInfo> ordered;
    QList<QPair<TySpDeviceInfo, unsigned int>> before;
    unsigned int number = 0;
    auto take = [&](QStandardItem *item) {
        const TySpDeviceInfo device = hubDevice(item);
        if (!device)
            return false;
        before.append({device, device->GetSequence()});
        device->SetSequence(++number);
        ordered.append(device);
        return true;
    };
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        QStandardItem *item = m_pModel->item(row);
        if (!take(item))
            continue;
        for (int child = 0; child < item->rowCount(); ++child)
            take(item->child(child));
    }
    if (hub->UpdateDevice(ordered, true))
        return;
    // The numbers did not reach the database: the records get their old ones back and the tree
    // shows the stored order again.
    for (const auto &entry : qAsConst(before))
        entry.first->SetSequence(entry.second);
    qCWarning(lcTrees) << "the device order could not be stored";
    showMessage(QColorMessageBox::Warning, tr("The device order could not be saved."));
    loadModelData();
}

} // namespace UI
