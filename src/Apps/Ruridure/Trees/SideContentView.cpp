/*
 * Supplies the behaviour that the side panel's trees share: filtering, look, drag and drop rules,
 * and requests to show or close devices. The view works on proxy indexes while items, drags and
 * moves use the source model, so positions pass through itemAt() or mapToSource() first. A drop is
 * worked out by dropPlaceAt(), turned into a parent and row by dropLanding(), and carried out by
 * moveTopRows(). The connectable view adds rows for devices and channels, looks up the hub's
 * present records for the selection, and emits them as connect or disconnect signals.
 */
#include "SideContentView.h"

#include "TreeItemDelegate.h"
#include "TreesLog.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxFramelessHelper.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>

// The category starts at warning level, so the debug lines and the operator messages logged by
// showMessage() appear only once a logging rule enables them.
Q_LOGGING_CATEGORY(lcTrees, "ruridure.trees", QtWarningMsg)

namespace UI {

namespace {

// One hook serves all views of the process. As a local static it is made at first use, whatever
// the order in which other statics are initialised.
PxSideContentView::MessageHook &messageHook()
{
    static PxSideContentView::MessageHook hook;
    return hook;
}

// The container's own skin wins; the global library is the fallback for a null container or one
// without a skin.
GUI_SKIN::CSkinEntry *skinOf(VxContainer *container)
{
    if (container && container->GetSkinEntry())
        return container->GetSkinEntry();
    return QGlobalConfig::GetInstance()->GetSkinLibrary();
}

} // namespace

// A model passed in keeps its owner, so several views can share it; a model made here is a child
// of the view and goes with it.
PxSideContentView::PxSideContentView(QWidget *parent, VxContainer *container, QPxTreeItemModel *model)
    : QPxTreeView(parent)
    , m_pContainer(container)
    , m_pSkin(skinOf(container))
    , m_pModel(model ? model : new QPxTreeItemModel(this))
{
    m_pProxy = new QPxTreeItemProxyModel(this);
    m_pProxy->setSourceModel(m_pModel);
    setModel(m_pProxy);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Queued, so the count is taken from the event loop after the model change has finished, not
    // in the middle of it.
    connect(m_pModel, &QPxTreeItemModel::signalCountChange, this, &PxSideContentView::updateHeaderCount,
            Qt::QueuedConnection);
    // After the view's own reset handler, which closes every row.
    connect(m_pProxy, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_expandedBeforeReset = expandedRowKeys(); });
    // Slots run in the order they were connected, so setModel() has to stay above these connects;
    // otherwise the view's own reset would close the rows just opened here. The keys were
    // collected before the reset because the old rows can no longer be read now.
    connect(m_pProxy, &QAbstractItemModel::modelReset, this, [this] {
        expandRowKeys(m_expandedBeforeReset);
        m_expandedBeforeReset.clear();
    });
}

namespace {

// The key is the path of texts from the top row down, so "Door" under "Hall" differs from "Door"
// under "Yard". The joining control character keeps a printable separator inside a name from being
// mistaken for a level. Siblings with equal texts share a key and are reopened together, and a row
// renamed by the reload is not found again.
QString rowKey(const QModelIndex &index)
{
    QStringList texts;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        texts.prepend(at.data(Qt::DisplayRole).toString());
    return texts.join(QChar(0x1F));
}

} // namespace

QStringList PxSideContentView::expandedRowKeys() const
{
    QStringList keys;
    if (!m_pProxy)
        return keys;
    // The invalid index stands for the root, so the walk starts with the top-level rows.
    QList<QModelIndex> pending {QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        for (int row = 0; row < m_pProxy->rowCount(parent); ++row) {
            const QModelIndex index = m_pProxy->index(row, 0, parent);
            // Closed rows are not entered, so an open row hidden below a closed parent is not
            // remembered.
            if (!isExpanded(index))
                continue;
            keys << rowKey(index);
            pending << index;
        }
    }
    return keys;
}

void PxSideContentView::expandRowKeys(const QStringList &keys)
{
    if (keys.isEmpty() || !m_pProxy)
        return;
    const QSet<QString> wanted(keys.cbegin(), keys.cend());
    // Parents first: a child row opens only under an open parent.
    QList<QModelIndex> pending {QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < m_pProxy->rowCount(parent); ++row) {
            const QModelIndex index = m_pProxy->index(row, 0, parent);
            // A row without a matching key is left as it is, never closed, and its children are
            // not visited. This loses nothing, as expandedRowKeys() lists a child only after its
            // parent.
            if (!wanted.contains(rowKey(index)))
                continue;
            setExpanded(index, true);
            pending << index;
        }
    }
}

// Passing an empty function removes the hook and brings the message box back.
void PxSideContentView::setMessageHook(MessageHook hook)
{
    messageHook() = std::move(hook);
}

// The view does not own the label and keeps a plain pointer to it; hand over null before the label
// goes, since later count changes write through it.
void PxSideContentView::setCountLabel(QPxLabel *label)
{
    m_pCountLabel = label;
    updateHeaderCount();
}

void PxSideContentView::updateHeaderCount()
{
    if (!m_pCountLabel)
        return;
    const int count = headerCount();
    m_pCountLabel->setText(count > 0 ? QString::number(count) : QString());
}

void PxSideContentView::slotHeaderButtonClicked(const QString &name)
{
    // The section headers' "Add" and discovery buttons belong to editors this view does not have.
    qCDebug(lcTrees).noquote() << objectName() << "header button" << name;
}

// The login and the user record are read at each call, so a logout or a changed permission counts
// from the next drop on. A login for which the hub has no user is refused as well.
bool PxSideContentView::dropsAllowed() const
{
    if (!m_bEditBtnSelected)
        return false;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const QString login = hub->Get_LoginUser();
    if (login.isEmpty())
        return false;
    const TySpUserInfo user = hub->GetUserByID(login);
    return user && user->permission_level == 0;
}

QStandardItem *PxSideContentView::itemAt(const QModelIndex &viewIndex) const
{
    if (!viewIndex.isValid())
        return nullptr;
    // Both kinds of index are accepted: one from the proxy is mapped, any other is taken as a
    // source index already.
    const QModelIndex source = viewIndex.model() == m_pProxy ? m_pProxy->mapToSource(viewIndex) : viewIndex;
    // A hit in any column leads to the row's first item, the one that carries the kind and record
    // roles.
    return m_pModel->itemFromIndex(source.sibling(source.row(), 0));
}

QStandardItem *PxSideContentView::itemAtPoint(const QPoint &pos) const
{
    return itemAt(indexAt(pos));
}

PxSideContentView::DropPlace PxSideContentView::dropPlaceAt(const QPoint &pos, QStandardItem **target) const
{
    const QModelIndex index = indexAt(pos);
    *target = itemAt(index);
    if (!*target)
        return DropOnViewport;
    const QRect rect = visualRect(index);
    // The same band the standard view uses for its above and below indicators.
    const int margin = qBound(2, rect.height() / 5, 12);
    if (pos.y() - rect.top() < margin)
        return DropAbove;
    if (rect.bottom() - pos.y() < margin)
        return DropBelow;
    return DropOnItem;
}

// The parent must not be one of the items or lie below one, as taking that row out would detach
// the destination too; dropLanding() refuses such targets.
void PxSideContentView::moveItems(const QList<QStandardItem *> &items, QStandardItem *parent, int row)
{
    QStandardItem *root = m_pModel->invisibleRootItem();
    QStandardItem *into = parent ? parent : root;
    for (QStandardItem *item : items) {
        QStandardItem *from = item->parent() ? item->parent() : root;
        // Read anew for each item, because the moves before it may have shifted its row.
        const int at = item->row();
        // Taking a row from above the insertion point moves that point up by one. With A B C D and
        // A going to row 3, row becomes 2, the remaining B C D takes A at 2, and the result is B C
        // A D.
        if (from == into && at < row)
            --row;
        QList<QStandardItem *> taken = from->takeRow(at);
        // A negative row, or one past the end, appends. The check follows takeRow() so that it
        // sees the count without the moved row.
        if (row < 0 || row > into->rowCount())
            row = into->rowCount();
        // The increment places the next item directly after this one, which keeps the order of the
        // list.
        into->insertRow(row++, taken);
    }
}

// The target must not be null, so a drop on the empty area has to be handled before this call. A
// target at the top level yields a null parent, which moveItems() reads as the top level.
bool PxSideContentView::dropLanding(const QList<QStandardItem *> &items, QStandardItem *target, DropPlace place,
                                    QStandardItem **parent, int *row)
{
    // The walk starts at the target itself, so a row can be dropped neither on itself nor into its
    // own subtree.
    for (QStandardItem *up = target; up; up = up->parent())
        if (items.contains(up))
            return false;
    if (place == DropOnItem) {
        *parent = target;
        *row = target->rowCount();
    } else {
        *parent = target->parent();
        *row = place == DropAbove ? target->row() : target->row() + 1;
    }
    return true;
}

void PxSideContentView::moveTopRows(const QList<QStandardItem *> &items, QStandardItem *parent, int row)
{
    QList<QStandardItem *> moved;
    for (QStandardItem *item : items) {
        bool inner = false;
        // The whole chain of parents is searched, not just the nearest: with a group and a
        // grandchild of it both dragged, only the group moves and the grandchild stays in its
        // place inside.
        for (QStandardItem *up = item->parent(); up && !inner; up = up->parent())
            inner = items.contains(up);
        if (!inner)
            moved << item;
    }
    moveItems(moved, parent, row);
}

void PxSideContentView::startDrag(Qt::DropActions supportedActions)
{
    QModelIndexList sources;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        sources << m_pProxy->mapToSource(index);
    startDragOf(sources, supportedActions);
}

void PxSideContentView::startDragOf(const QModelIndexList &sources, Qt::DropActions supportedActions)
{
    // While the frameless helper reports an active rubber band, the same mouse movement must not
    // start a drag as well.
    VxContainer *container = QGlobalConfig::GetInstance()->GetVxContainer();
    if (container && container->m_pFramelessHelper && container->m_pFramelessHelper->isCurrentRubberBandStatus())
        return;
    qCDebug(lcTrees).noquote() << objectName() << ":" << supportedActions;
    if (sources.isEmpty())
        return;
    QMimeData *data = m_pModel->mimeData(sources);
    if (!data)
        return;
    // The drag object takes over the mime data and is deleted by Qt when the drag is done, so
    // nothing is freed here.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // Whatever the target did, the rows stay: a move inside a tree was made by its drop handler.
    drag->exec(supportedActions & m_pModel->supportedDragActions(), Qt::CopyAction);
}

void PxSideContentView::notePress(const QMouseEvent *event)
{
    // Cleared at every press, so a disabled row from an earlier press cannot start a drag later.
    m_dragFrom = QPersistentModelIndex();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    // Enabled rows are left to the base view, which drags the selection. The persistent index
    // follows the row if the model changes before the mouse moves, and turns invalid if the row is
    // removed.
    if (index.isValid() && !(index.flags() & Qt::ItemIsEnabled))
        m_dragFrom = index.sibling(index.row(), 0);
    m_dragPos = event->pos();
}

void PxSideContentView::mousePressEvent(QMouseEvent *event)
{
    notePress(event);
    QPxTreeView::mousePressEvent(event);
}

void PxSideContentView::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: with a start distance of 10, a move by 6 and 4 pixels
    // is enough.
    if ((event->buttons() & Qt::LeftButton) && m_dragFrom.isValid() && dragEnabled()
        && (event->pos() - m_dragPos).manhattanLength() >= QApplication::startDragDistance()) {
        const QModelIndex index = m_dragFrom;
        // Cleared before the drag starts, because the drag blocks in its own event loop and a
        // later move must not begin a second one for the same press.
        m_dragFrom = QPersistentModelIndex();
        startDragOf({m_pProxy->mapToSource(index)}, m_pModel->supportedDragActions());
        return;
    }
    QPxTreeView::mouseMoveEvent(event);
}

void PxSideContentView::showMessage(int icon, const QString &text)
{
    // What the operator was told, for the support log (the texts carry no secrets).
    qCInfo(lcTrees, "operator message: %s", qPrintable(text));
    // A hook that answers false has only listened; the box is shown all the same.
    if (messageHook() && messageHook()(icon, text))
        return;
    // Built here: an unbuilt box would show neither the text nor its button.
    QColorMessageBox::Ask(
        new QColorMessageBox(QColorMessageBox::Icon(icon), QString(), text, QColorMessageBox::DoneOnly, this, m_pSkin));
}

// Without a skin nothing is set and m_pDelegate stays null.
void PxSideContentView::applySkinLook(bool deviceColours)
{
    if (!m_pSkin)
        return;
    GUI_SKIN::CSkinEntry *skin = m_pSkin;
    if (GUI_SKIN::StaticImages *back = skin->get_static_image(3)) {
        QPixmap *pixmap = deviceColours ? back->image1 : back->image2;
        setBackImagePixmap(pixmap, pixmap, pixmap);
        setBackImageDrawMargin(QMargins(), QMargins(), QMargins());
    }
    setIndentation(int(skin->get_coordinate_size(21)));
    // A colour the skin lacks becomes an invalid QColor rather than a null dereference.
    auto colour = [](const QColor *c) { return c ? *c : QColor(); };
    // A disconnected row is dimmer than a connected one but still reads on the tree's ground
    // (above 4.5:1): define colour 16, white at a fifth, and text colour 12 gave about 2:1 and 3:1.
    const QColor disconnected = colour(skin->get_define_color(7));
    if (deviceColours) {
        setTextColor(colour(skin->get_define_color(8)));
        setHilightTextColor(colour(skin->get_define_color(15)));
    } else {
        setTextColor(colour(skin->get_skin_text_color(10)));
        setHilightTextColor(colour(skin->get_skin_text_color(11)));
    }
    setDisableTextColor(disconnected);
    setHilightColor(colour(skin->get_define_color(2)));
    if (QFont *font = skin->get_font(18))
        setFont(*font);

    // A view does not own its item delegate, so the parent given here is what frees it.
    m_pDelegate = new QPxTreeViewStyledItemDelegate(this);
    GUI_SKIN::ButtonImages *collapsed = skin->get_button_image(37);
    GUI_SKIN::ButtonImages *expanded = skin->get_button_image(40);
    // The arrows are set as a pair; with one picture missing the delegate keeps its own.
    if (collapsed && expanded)
        m_pDelegate->setArrowICon(collapsed->normal, collapsed->selected, expanded->normal, expanded->selected);
    m_pDelegate->setArrowLeftAddMargin(int(skin->get_coordinate_size(22)));
    m_pDelegate->setRowHeight(int(skin->get_coordinate_size(20)));
    m_pDelegate->setIConTextLMargin(int(skin->get_coordinate_size(24)), int(skin->get_coordinate_size(25)));
    setItemDelegate(m_pDelegate);

    auto *vertical = new QPxScrollBar(Qt::Vertical, this);
    auto *style = new QPxScrollBarStyle();
    // setStyle() does not take ownership either; as a child of the bar the style lives just as
    // long.
    style->setParent(vertical);
    style->setPM_ScrollBarExtent(int(skin->get_coordinate_size(30)));
    vertical->setStyle(style);
    // Hands the three button states to the given setter, and skips the call when the skin has no
    // such picture.
    auto states
        = [](GUI_SKIN::ButtonImages *b, void (QPxScrollBar::*set)(QPixmap *, QPixmap *, QPixmap *), QPxScrollBar *bar) {
              if (b)
                  (bar->*set)(b->normal, b->over, b->pressed);
          };
    states(skin->get_button_image(31), &QPxScrollBar::setPixmapAddLine, vertical);
    states(skin->get_button_image(32), &QPxScrollBar::setPixmapSubLine, vertical);
    states(skin->get_button_image(36), &QPxScrollBar::setPixmapSlider, vertical);
    if (GUI_SKIN::ButtonImages *groove = skin->get_button_image(35))
        vertical->setPixmapBG(groove->normal, groove->normal, groove->normal);
    const int inset = int(skin->get_coordinate_size(26));
    vertical->setSliderAdjustMargin(QMargins(inset, 0, -inset, 0));
    // The view takes over the new bar and deletes the one it had, so pointers to the former bar
    // must not be kept.
    setVerticalScrollBar(vertical);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// ---- Views that ask for their rows to be shown --------------------------------------------------

PxConnectableTreeView::PxConnectableTreeView(QWidget *parent, VxContainer *container, QPxTreeItemModel *model)
    : PxSideContentView(parent, container, model)
{
    // The show requests may cross queued connections.
    qRegisterMetaType<QList<TySpDeviceGroupInfo>>("QList<TySpDeviceGroupInfo>");
    qRegisterMetaType<QList<TySpDeviceInfo>>("QList<TySpDeviceInfo>");
}

// The record held by the row serves only for its GUID; the answer is the hub's present record,
// which may be a different object, or null once the device is gone.
TySpDeviceInfo PxConnectableTreeView::hubDevice(const QStandardItem *item)
{
    if (!item)
        return {};
    const int kind = item->data(kTreeKindRole).toInt();
    if (kind != TREE_DATA_DEVICE && kind != TREE_DATA_CHANNEL)
        return {};
    const TySpDeviceInfo held = item->data(kTreeRecordRole).value<TySpDeviceInfo>();
    return held ? QGlobalConfig::GetInstance()->GetDevice(held->GetGuid()) : TySpDeviceInfo();
}

TySpDeviceGroupInfo PxConnectableTreeView::hubGroup(const QStandardItem *item)
{
    // toInt() would turn a missing kind into 0, so the role's presence is tested first and a row
    // without a kind cannot pass for a group.
    if (!item || !item->data(kTreeKindRole).isValid() || item->data(kTreeKindRole).toInt() != TREE_DATA_DEVICE_GROUP)
        return {};
    const TySpDeviceGroupInfo held = item->data(kTreeRecordRole).value<TySpDeviceGroupInfo>();
    return held ? QGlobalConfig::GetInstance()->GetDeviceGroup(held->strGuid) : TySpDeviceGroupInfo();
}

namespace {

// The roles every device or channel row starts with, by kind and first icon. A row made from it
// shares them until it sets its own text and record. GUI thread only.
const QStandardItem &deviceRowPrototype(int kind, int iconId)
{
    struct Prototype
    {
        QStandardItem *row = nullptr;
        qint64 iconKey = -1; // the skin icon it holds; a new skin makes it again
        int kind = -1;
    };
    // Never freed: its icons must not outlive the application object.
    static auto *prototypes = new Prototype[2][2]; // [channel][recorder icon]
    // Four slots: a channel with the camera icon uses [1][0], a device with the recorder icon
    // [0][1].
    Prototype &prototype = prototypes[kind == TREE_DATA_CHANNEL ? 1 : 0][iconId == TREE_ICON_NVR ? 1 : 0];
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    GUI_SKIN::IconImages *images = skin ? skin->get_icon_image(static_cast<unsigned short>(iconId)) : nullptr;
    const qint64 iconKey = images && images->icon ? images->icon->cacheKey() : -1;
    // The kind starts at -1, so the first call builds the row even if the skin has no icon and
    // both icon keys are -1. Later calls rebuild it only when the icon's cache key has changed.
    if (prototype.kind != kind || prototype.iconKey != iconKey) {
        // Rows made earlier are copies, so deleting the prototype does not affect them.
        delete prototype.row;
        prototype.row = new QStandardItem;
        QStandardItem &row = *prototype.row;
        row.setText(QString());
        // Not editable, no drops, draggable, disabled.
        row.setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        row.setData(int(Qt::AlignVCenter), Qt::TextAlignmentRole);
        row.setData(kind, kTreeKindRole);
        row.setData(QVariant::fromValue(TySpDeviceInfo()), kTreeRecordRole);
        setTreeItemIcon(&row, iconId);
        prototype.iconKey = iconKey;
        prototype.kind = kind;
    }
    return *prototype.row;
}

} // namespace

// The device must not be null. The caller owns the new row until a model takes it.
QPxStandardItem *PxConnectableTreeView::deviceItem(const TySpDeviceInfo &device, int kind)
{
    const int iconId = HasChildDevice(device->GetDeviceType()) ? TREE_ICON_NVR : TREE_ICON_CAMERA;
    auto *item = new QPxStandardItem(deviceRowPrototype(kind, iconId));
    item->setText(device->GetDeviceName(true));
    item->setData(QVariant::fromValue(device), kTreeRecordRole);
    // From here on the row follows the device's updates; its destructor ends that.
    item->watchDevice(device);
    return item;
}

void PxConnectableTreeView::selectedRecords(QList<TySpDeviceGroupInfo> &groups, QList<TySpDeviceInfo> &devices) const
{
    for (const QModelIndex &index : selectedIndexes()) {
        // A selected row yields an index for each selected column; counting column 0 alone adds
        // its record once.
        if (index.column() != 0)
            continue;
        QStandardItem *item = itemAt(index);
        if (!item)
            return;
        const int kind = item->data(kTreeKindRole).toInt();
        if (kind == TREE_DATA_DEVICE_GROUP) {
            const TySpDeviceGroupInfo group = hubGroup(item);
            if (!group)
                return;
            groups.append(group);
        } else if (kind == TREE_DATA_DEVICE || kind == TREE_DATA_CHANNEL) {
            const TySpDeviceInfo device = hubDevice(item);
            // What was gathered before the unknown row stays in the lists: of three selected
            // devices with the second one gone, only the first is returned.
            if (!device)
                return;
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

// Unlike connectSelection(), this emits for an empty selection too, so receivers have to accept
// two empty lists.
void PxConnectableTreeView::slotActDeviceConnect()
{
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    selectedRecords(groups, devices);
    emit signalDeviceItemConnect(groups, devices, -1);
}

void PxConnectableTreeView::slotActDeviceDisconnect()
{
    QList<TySpDeviceGroupInfo> groups;
    QList<TySpDeviceInfo> devices;
    selectedRecords(groups, devices);
    emit signalDeviceItemDisconnect(groups, devices, -1);
}

void PxConnectableTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPxTreeView::mouseDoubleClickEvent(event);
    // A double click on the empty area must not connect rows that are still selected.
    if (indexAt(event->pos()).isValid())
        connectSelection();
}

void PxConnectableTreeView::keyPressEvent(QKeyEvent *event)
{
    // Both Enter keys end here and do not reach the base view, so it does not handle the same key
    // a second time.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        connectSelection();
        return;
    }
    QPxTreeView::keyPressEvent(event);
}

void PxConnectableTreeView::mousePressEvent(QMouseEvent *event)
{
    // Replaces the call in the base class, which this override bypasses. It gets the unshifted
    // event, since mouseMoveEvent() measures the drag distance from unshifted positions.
    notePress(event);
    const int indent = indentation();
    // With an indentation of 20, a press at x 30 is handed on as x 10, while one at x 20 or less
    // goes on unchanged.
    if (event->button() == Qt::LeftButton && indexAt(event->pos()).isValid() && event->pos().x() > indent) {
        // Only the local position is shifted; buttons and modifiers are carried over so that Ctrl
        // and Shift still extend the selection.
        QMouseEvent shifted(event->type(), QPointF(event->localPos().x() - indent, event->localPos().y()),
                            event->windowPos(), event->screenPos(), event->button(), event->buttons(),
                            event->modifiers());
        QPxTreeView::mousePressEvent(&shifted);
        event->ignore();
        return;
    }
    QPxTreeView::mousePressEvent(event);
}

} // namespace UI
