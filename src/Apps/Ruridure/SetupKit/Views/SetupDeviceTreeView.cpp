/*
 * Shows setup devices as a tree and keeps several named row models, of which one at a time is the
 * source of a search filter between model and view. Inserts, removals and updates go to the shown
 * model, to the all-devices model or to every model, depending on the method, while reads go by
 * key, by the shown model or by the all-devices model. Indexes thus come in two kinds, filter
 * indexes from the selection and source indexes from the models, and have to be mapped before they
 * reach a model. The constructor builds header, delegate, filter and menu in that order and stops
 * early when skin parts are absent. Column widths are shared out again after inserts, model
 * changes, resizing and showing.
 */
#include "SetupDeviceTreeView.h"

#include "CmnSetupTreeHeaderView.h"
#include "Container/VxContainer.h"
#include "Device/DeviceType.h"
#include "Lists/DeviceRowUpdate.h"
#include "SetupDeviceTreeItemDelegate.h"
#include "SetupDeviceTreeModel.h"
#include "SetupRoles.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxMenu.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QScrollBar>

namespace {
// Reserved key of the placeholder model made by the constructor. AddModel refuses it a second time
// and RemoveModel never deletes it.
const QString DummyKey = QStringLiteral("dummy_model");

// The menu entries in order; an empty entry is a separator, "Maintenance" the submenu.
const char g_device_contect_menu[11][32] = {
    QT_TRANSLATE_NOOP("QTreeView", "Modify Device"),        QT_TRANSLATE_NOOP("QTreeView", "Delete Device"),
    QT_TRANSLATE_NOOP("QTreeView", "Check Device"),         "",
    QT_TRANSLATE_NOOP("QTreeView", "Maintenance"),          "",
    QT_TRANSLATE_NOOP("QTreeView", "Change Account"),       QT_TRANSLATE_NOOP("QTreeView", "Quick View"),
    QT_TRANSLATE_NOOP("QTreeView", "F/W Upgrade"),          "",
    QT_TRANSLATE_NOOP("QTreeView", "Open device web page"),
};
// These entries get the numbers 11 to 13 in this order, following 0 to 10 of the main table. The
// numbers are what signalPopupMenu carries, so moving an entry in either table changes what its
// receivers are told.
const char g_device_contect_submenu[3][32] = {
    QT_TRANSLATE_NOOP("QTreeView", "Reset"),
    QT_TRANSLATE_NOOP("QTreeView", "Restart"),
    QT_TRANSLATE_NOOP("QTreeView", "Default"),
};
} // namespace

// Members are filled step by step, and a missing skin line or check box picture ends the setup
// where it stands. Methods that can run on a half-built view therefore test the header, the filter
// or m_bComplete before using them.
QSetupDeviceTreeView::QSetupDeviceTreeView(QWidget *parent, unsigned char mode, VxContainer *container)
    : QTreeView(parent)
    , m_pContainer(container)
    , m_pVScrollBar(new UI::QPxScrollBar(Qt::Vertical, this))
    , m_pHScrollBar(new UI::QPxScrollBar(Qt::Horizontal, this))
    , m_nMode(mode)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setAcceptDrops(false);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    // Lets the base class take the height of one row for all of them, which holds only while the
    // delegate gives every row the same height.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(mode == 0 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Child rows start at the same x as their parents and no room is left for the base class's
    // expand arrow. Double clicks do not expand rows either.
    setIndentation(0);

    // Without a container there is no skin entry, hence no line info below, and the object stays a
    // bare tree view without header, delegate or models.
    m_pSkinEntry = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    if (m_pSkinEntry)
        setScrollbarImage();

    if (mode == 0)
        m_captions = QStringList {QTreeView::tr("MODEL"), QTreeView::tr("NAME"), QTreeView::tr("ADDRESS"),
                                  QTreeView::tr("MAC"), QTreeView::tr("VER")};
    else
        m_captions = QStringList {QTreeView::tr("DEVICE")};
    const bool headerBox = mode != 3;

    GUI_SKIN::LineInfos *line = m_pSkinEntry ? m_pSkinEntry->get_skin_line_info(1) : nullptr;
    // Past this point m_pSkinEntry is known to be non-null, which the later unguarded calls on it
    // rely on.
    if (!line)
        return;
    m_gridPen.setWidth(line->width);
    if (QColor *color = m_pSkinEntry->get_define_color(9))
        m_gridPen.setColor(*color);

    m_pHeader = new QCmnSetupTreeHeaderView(this, m_pContainer, headerBox);
    m_pHeader->SetHeaderStringList(m_captions);
    m_pHeader->setDefaultSectionSize(m_nRowPitch);
    setHeader(m_pHeader);
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBar(m_pVScrollBar);

    m_pDelegate = new QSetupDeviceTreeItemDelegate(this, m_pContainer);
    m_pDelegate->setColumeMapper(mode);
    m_pDelegate->setCheckBox(headerBox);
    setItemDelegate(m_pDelegate);
    // An owner without the slot gets no notification.
    if (parent && parent->metaObject()->indexOfSlot("slotCheckClicked(int,bool)") >= 0)
        connect(m_pDelegate, SIGNAL(signalCheckClicked(int, bool)), parent, SLOT(slotCheckClicked(int, bool)));

    if (QColor *background = m_pSkinEntry->get_define_color(10))
        m_backgroundColor = *background;

    m_pProxyModel = new QSetupDeviceTreeListProxyModel(this);
    // The filter gets an empty source before the view is attached to it. This placeholder is the
    // current model until another one is added, so earlier inserts land in it.
    AddModel(DummyKey, false);
    // Called once, after which only the filter's source is exchanged. The view's selection model
    // therefore survives a model change, and so does the connection made to it below; another
    // setModel call would replace the selection model and silence selectionHasChanged.
    setModel(m_pProxyModel);
    // Queued: the filter reports while it maps rows, and the slot maps rows again.
    connect(m_pProxyModel, &QSetupDeviceTreeListProxyModel::signalExpandIndex, this,
            &QSetupDeviceTreeView::slotExpandIndex, Qt::QueuedConnection);

    GUI_SKIN::ButtonImages *off = m_pSkinEntry->get_button_image(79);
    GUI_SKIN::ButtonImages *on = m_pSkinEntry->get_button_image(80);
    // Rows can still be listed without these pictures, but the selection signal, the context menu
    // and the Escape handling set up below are left out, and m_bComplete is not set.
    if (!off || !on)
        return;
    auto *style = new QFlatStyle(this->style(), this);
    style->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    setStyle(style);

    // Background and grid are painted relative to the viewport and not to the rows, so moving a
    // slider needs a full repaint and not just shifted content.
    for (UI::QPxScrollBar *bar : {m_pVScrollBar, m_pHScrollBar}) {
        connect(bar, &QAbstractSlider::sliderPressed, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderMoved, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderReleased, viewport(), qOverload<>(&QWidget::update));
    }
    connect(m_pHScrollBar, &QAbstractSlider::sliderMoved, m_pHeader->viewport(), qOverload<>(&QWidget::update));
    // Queued: a select-all reaches the model that is current when the event loop delivers it.
    connect(m_pHeader, &QCmnSetupTreeHeaderView::signalSelectAllCheckBox, this,
            &QSetupDeviceTreeView::slotSelectAllCheckBox, Qt::QueuedConnection);
    // In the other modes m_pContextMenu stays unset and m_actions empty, which makes
    // prepareContextMenu answer false and the loops over the actions do nothing.
    if (mode == 0)
        createContextMenu();
    // The flag tells whether this change added no rows, not whether the selection is empty.
    // Deselecting one of three rows reports true although two remain selected.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &) {
                viewport()->update();
                emit selectionHasChanged(selected.isEmpty());
            });
    // The view filters its own events, so eventFilter sees the Escape release before the normal
    // key handling does.
    installEventFilter(this);
    m_bComplete = true;
}

QSetupDeviceTreeView::~QSetupDeviceTreeView()
{
    // The models are children of the view; the map only references them.
    m_models.clear();
}

void QSetupDeviceTreeView::SetBackgroundColor(QColor color)
{
    m_backgroundColor = color;
    viewport()->update();
}

void QSetupDeviceTreeView::setScrollbarImage()
{
    if (!m_pSkinEntry)
        return;
    UI::SetScrollBarPictures(m_pVScrollBar, m_pSkinEntry, 31, 32, true);
    UI::SetScrollBarPictures(m_pHScrollBar, m_pSkinEntry, 33, 34, true);
}

// Relative shares in column order, one per caption. They need not add up to 100, because
// columnWidthResize divides by the sum over the visible columns.
QList<int> QSetupDeviceTreeView::weights() const
{
    if (m_nMode == 0)
        return {26, 20, 18, 16, 20};
    return {100};
}

// Splits the view's width, less a visible vertical scroll bar, by weight. With 555 pixels in mode
// 0 the columns get 144, 111, 99, 88 and 111; integer division leaves 2 pixels unused. If the
// second column is hidden the divisor is 80 instead of 100.
void QSetupDeviceTreeView::columnWidthResize()
{
    if (!m_pHeader)
        return;
    int available = width();
    if (verticalScrollBar() && verticalScrollBar()->isVisible())
        available -= verticalScrollBar()->width();
    // An unchanged width ends the call here, which keeps it cheap after each insert. Hiding a
    // column does not change the width, so a caller that needs a new split must first set
    // m_nLastWidth to 0, as the model changes do.
    if (available == m_nLastWidth)
        return;
    m_nLastWidth = available;
    const QList<int> ratio = weights();
    int total = 0;
    for (int column = 0; column < ratio.size(); ++column)
        if (!isColumnHidden(column))
            total += ratio.at(column);
    if (total <= 0)
        return;
    for (int column = 0; column < ratio.size(); ++column)
        if (!isColumnHidden(column))
            setColumnWidth(column, ratio.at(column) * available / total);
}

// Switches the entries that make sense for one device only: 0 Modify Device, 7 Quick View and 10
// Open device web page. Passing false enables all three, so prepareContextMenu calls this before
// it disables entries by device type.
void QSetupDeviceTreeView::SetMultiItemContext(bool multi)
{
    m_bMultiItemContext = multi;
    for (int number : {0, 7, 10})
        if (QAction *action = m_actions.value(number))
            action->setEnabled(!multi);
}

// Creates a model, shows it at once and optionally makes it the all-devices model. A key already
// in use returns false and leaves the shown model as it was; use ChangeModel to show an existing
// one.
bool QSetupDeviceTreeView::AddModel(QString key, bool allDevices)
{
    if (!m_pProxyModel || m_models.contains(key))
        return false;
    auto *model = new QSetupDeviceTreeListModel(this, m_captions.size(), m_nMode, key, m_pContainer);
    m_models.insert(key, model);
    m_pHeader->setModel(model);
    m_pProxyModel->setSourceModel(model);
    m_pCurrentModel = model;
    if (allDevices)
        m_pAllModel = model;
    // A new source model resets the header's sections: give the widths back.
    m_nLastWidth = 0;
    columnWidthResize();
    return true;
}

// False means either an unknown key or a model that is already shown. In the second case the
// header's box is still cleared.
bool QSetupDeviceTreeView::ChangeModel(QString key)
{
    QSetupDeviceTreeListModel *model = m_models.value(key);
    if (!model)
        return false;
    m_pHeader->CheckAll(false);
    if (model == m_pCurrentModel)
        return false;
    m_pProxyModel->setSourceModel(model);
    m_pCurrentModel = model;
    m_nLastWidth = 0;
    columnWidthResize();
    return true;
}

QSetupDeviceTreeListModel *QSetupDeviceTreeView::GetModel(QString key) const
{
    return m_models.value(key);
}

// Deletes a model only while nobody else uses it; to remove the shown one, switch to another with
// ChangeModel first.
bool QSetupDeviceTreeView::RemoveModel(QString key)
{
    auto found = m_models.find(key);
    if (found == m_models.end())
        return false;
    QSetupDeviceTreeListModel *model = found.value();
    // The current and the all-devices model stay: the proxy and the poller read them.
    if (model == m_pCurrentModel || model == m_pAllModel || key == DummyKey)
        return false;
    // Erased before the delete so that the map never holds a dead pointer; the iterator returned
    // is the next entry, or end.
    found = m_models.erase(found);
    delete model;
    if (!m_models.isEmpty())
        m_pHeader->setModel(found != m_models.end() ? found.value() : m_models.last());
    return true;
}

QString QSetupDeviceTreeView::SelectModelKey() const
{
    return m_pCurrentModel ? m_pCurrentModel->key() : QString();
}

// Makes no check for an existing row, unlike insertDeviceAllItem, so a caller that may repeat a
// device should ask isExistItem first.
void QSetupDeviceTreeView::insertItem(TySpDeviceInfo device, int state)
{
    if (!m_pCurrentModel)
        return;
    m_pCurrentModel->insertItem(device, state);
    columnWidthResize();
}

void QSetupDeviceTreeView::insertItem(TySpDeviceInfo parent, TySpDeviceInfo child)
{
    if (!m_pCurrentModel)
        return;
    m_pCurrentModel->insertItem(parent, child);
    columnWidthResize();
}

void QSetupDeviceTreeView::insertItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream)
{
    if (!m_pCurrentModel)
        return;
    m_pCurrentModel->insertItem(device, stream);
    columnWidthResize();
}

// Fills the all-devices model whichever model is shown, and skips a device that already has a row
// there, so it can be repeated for the same device.
void QSetupDeviceTreeView::insertDeviceAllItem(TySpDeviceInfo device, int state)
{
    if (!m_pAllModel || !device || m_pAllModel->isExistItem(device))
        return;
    m_pAllModel->insertItem(device, state);
    columnWidthResize();
}

void QSetupDeviceTreeView::insertDeviceAllItem(TySpDeviceInfo parent, TySpDeviceInfo child)
{
    if (!m_pAllModel || !child || m_pAllModel->isExistItem(child))
        return;
    m_pAllModel->insertItem(parent, child);
    columnWidthResize();
}

void QSetupDeviceTreeView::insertDeviceAllItem(TySpDeviceInfo device, _DEVICE_STREAM_INFO stream)
{
    if (!m_pAllModel || !device || m_pAllModel->isExistItem(device, stream))
        return;
    m_pAllModel->insertItem(device, stream);
    columnWidthResize();
}

void QSetupDeviceTreeView::removeItem(TySpDeviceInfo device)
{
    if (m_pCurrentModel)
        m_pCurrentModel->removeItem(device);
}

void QSetupDeviceTreeView::removeItem(QModelIndex index)
{
    // Only source indexes of the shown model are accepted. A filter index has to go through
    // toCurrent first, or nothing is removed.
    if (m_pCurrentModel && index.model() == m_pCurrentModel)
        m_pCurrentModel->removeItem(index);
}

void QSetupDeviceTreeView::removeItem()
{
    // With no current row the index is invalid and its model is null, so the overload above
    // ignores it.
    if (m_pCurrentModel)
        removeItem(toCurrent(currentIndex()));
}

// Goes through every model, the shown one, the groups and the placeholder included, and not just
// the all-devices model.
void QSetupDeviceTreeView::removeDeviceAllItem(TySpDeviceInfo device)
{
    for (QSetupDeviceTreeListModel *model : qAsConst(m_models))
        model->removeItem(device);
}

void QSetupDeviceTreeView::clear()
{
    if (m_pCurrentModel)
        m_pCurrentModel->clear();
}

bool QSetupDeviceTreeView::UpdateItem(TySpDeviceInfo device)
{
    return UpdateDeviceRow(m_pCurrentModel, device);
}

bool QSetupDeviceTreeView::UpdateItem(TySpDeviceInfo device, unsigned char state)
{
    return UpdateDeviceRow(m_pCurrentModel, device, state);
}

// Updates the device in every model and returns true even when none of them has a row for it.
bool QSetupDeviceTreeView::UpdateDeviceAllItem(TySpDeviceInfo device)
{
    for (QSetupDeviceTreeListModel *model : qAsConst(m_models))
        model->UpdateItem(device);
    return true;
}

bool QSetupDeviceTreeView::UpdateDeviceAllItem(TySpDeviceInfo device, unsigned char state)
{
    for (QSetupDeviceTreeListModel *model : qAsConst(m_models))
        model->UpdateItem(device, state);
    return true;
}

void QSetupDeviceTreeView::UpdateDeviceListCheck(TySpDeviceInfo device, bool check)
{
    if (m_pCurrentModel)
        m_pCurrentModel->UpdateCheckItem(device, check);
}

// Walks the source model and not the filter, so rows hidden by the current search text are set as
// well.
void QSetupDeviceTreeView::SelectAllCheckBox(bool check)
{
    if (!m_pCurrentModel)
        return;
    for (int row = 0; row < m_pCurrentModel->rowCount(); ++row) {
        const QModelIndex top = m_pCurrentModel->index(row, 0);
        m_pCurrentModel->UpdateCheckAllItem(top, check);
        // Only the device-list picker continues to the level below, where each channel row has a
        // box of its own.
        if (m_nMode != 2)
            continue;
        for (int child = 0; child < m_pCurrentModel->rowCount(top); ++child)
            m_pCurrentModel->UpdateCheckAllItem(m_pCurrentModel->index(child, 0, top), check);
    }
    viewport()->update();
}

void QSetupDeviceTreeView::slotSelectAllCheckBox(bool bCheck)
{
    SelectAllCheckBox(bCheck);
}

bool QSetupDeviceTreeView::isExistItem(TySpDeviceInfo device) const
{
    return device && m_pCurrentModel && m_pCurrentModel->isExistItem(device);
}

bool QSetupDeviceTreeView::isExistItem(QString key, TySpDeviceInfo device) const
{
    QSetupDeviceTreeListModel *model = m_models.value(key);
    return model && model->isExistItem(device);
}

int QSetupDeviceTreeView::getExistItemCount(QString key, TySpDeviceInfo device) const
{
    QSetupDeviceTreeListModel *model = m_models.value(key);
    return model ? model->getExistItemCount(device) : 0;
}

// The all-devices model is searched too, so true does not prove that the device belongs to a
// group.
bool QSetupDeviceTreeView::isExistItemFromGroups(TySpDeviceInfo device) const
{
    for (QSetupDeviceTreeListModel *model : qAsConst(m_models))
        if (model->isExistItem(device))
            return true;
    return false;
}

// Adds up all models, the all-devices one included: a device with one row there and one in each of
// two groups counts 3.
int QSetupDeviceTreeView::getExistItemCountFromGroups(TySpDeviceInfo device) const
{
    int count = 0;
    for (QSetupDeviceTreeListModel *model : qAsConst(m_models))
        count += model->getExistItemCount(device);
    return count;
}

int QSetupDeviceTreeView::getRowCount() const
{
    return m_pCurrentModel ? m_pCurrentModel->rowCount() : 0;
}

// Counts the ancestors of the index: 0 for a top-level device, 1 for a channel or stream row.
int QSetupDeviceTreeView::GetModelDepth(QAbstractItemModel *, const QModelIndex &index)
{
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth;
}

// Turns a filter index into a source index; any other index, an invalid one included, comes back
// unchanged.
QModelIndex QSetupDeviceTreeView::toCurrent(const QModelIndex &index) const
{
    if (index.model() == m_pProxyModel)
        return m_pProxyModel->mapToSource(index);
    return index;
}

// Rows reported by the model come first, and the view's selection is used only when there are none
// and orSelected is set. The first kind are source indexes, the second filter indexes, so pass
// them through toCurrent before handing them to a model.
QList<QModelIndex> QSetupDeviceTreeView::selectedRowsToUser(bool withChildren, bool orSelected) const
{
    if (!m_pCurrentModel)
        return {};
    QList<QModelIndex> rows = m_pCurrentModel->selectedRowsToUser(withChildren);
    if (!rows.isEmpty() || !orSelected || !selectionModel())
        return rows;
    // Rows without a device record are left out here, so a selection made up of them gives an
    // empty list.
    for (const QModelIndex &index : selectionModel()->selectedRows(0))
        if (getSelectIndexInfoEx(index))
            rows.append(index);
    return rows;
}

TySpDeviceInfo QSetupDeviceTreeView::getSelectIndexInfoEx(QModelIndex index) const
{
    if (!index.isValid() || !m_pCurrentModel)
        return {};
    const QAbstractItemModel *model = index.model();
    // The record sits in one column only, 3 in the registration list and 0 in the pickers. The
    // cell is taken from the index's own model, which lets this work for source and filter indexes
    // alike.
    const QModelIndex cell = model->index(index.row(), m_pCurrentModel->deviceColumn(), index.parent());
    return cell.data(SetupRole::Record).value<TySpDeviceInfo>();
}

// With several rows the last one in the list decides; with none the result is a null record.
TySpDeviceInfo QSetupDeviceTreeView::getSelectIndexInfoEx() const
{
    const QList<QModelIndex> rows = selectedRowsToUser(false, true);
    return rows.isEmpty() ? TySpDeviceInfo() : getSelectIndexInfoEx(rows.last());
}

// Appends without clearing the list first, and may append null records for rows that have none.
// The result is true even for an unknown key, so it does not tell whether the model exists.
bool QSetupDeviceTreeView::SelectModelList(QString key, QList<TySpDeviceInfo> &devices) const
{
    QSetupDeviceTreeListModel *model = m_models.value(key);
    if (!model)
        return true;
    const int column = model->deviceColumn();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex top = model->index(row, column);
        const TySpDeviceInfo device = top.data(SetupRole::Record).value<TySpDeviceInfo>();
        devices.append(device);
        if (!device || !HasChildDevice(device->GetDeviceType()))
            continue;
        // Child rows hang below the item in column 0, so the parent index must use that column
        // even when the record is read from column 3.
        const QModelIndex first = model->index(row, 0);
        for (int child = 0; child < model->rowCount(first); ++child)
            devices.append(model->index(child, column, first).data(SetupRole::Record).value<TySpDeviceInfo>());
    }
    return true;
}

// Keys are source row numbers, and rows without a record leave a gap: if row 1 of three has none,
// the keys are 0 and 2. In modes other than 0 the map is left untouched.
bool QSetupDeviceTreeView::SelectModelList(QMap<int, TySpDeviceInfo> &devices) const
{
    if (m_nMode != 0 || !m_pCurrentModel)
        return true;
    for (int row = 0; row < m_pCurrentModel->rowCount(); ++row) {
        const TySpDeviceInfo device = m_pCurrentModel->index(row, 3).data(SetupRole::Record).value<TySpDeviceInfo>();
        if (device)
            devices[row] = device;
    }
    return true;
}

// Stricter than SelectModelList: devices without a record or GUID are skipped together with their
// children, and below a device only recorder channels are taken, not other child rows. False means
// that there is no all-devices model.
bool QSetupDeviceTreeView::DeviceAllModelList(QList<TySpDeviceInfo> &devices) const
{
    if (!m_pAllModel)
        return false;
    const int column = m_pAllModel->deviceColumn();
    for (int row = 0; row < m_pAllModel->rowCount(); ++row) {
        const TySpDeviceInfo device = m_pAllModel->index(row, column).data(SetupRole::Record).value<TySpDeviceInfo>();
        if (!device || device->GetGuid().isEmpty())
            continue;
        devices.append(device);
        if (IsCameraDevice(device->GetDeviceType()))
            continue;
        const QModelIndex first = m_pAllModel->index(row, 0);
        for (int child = 0; child < m_pAllModel->rowCount(first); ++child) {
            const TySpDeviceInfo channel
                = m_pAllModel->index(child, column, first).data(SetupRole::Record).value<TySpDeviceInfo>();
            if (channel && IsNvrCamera(channel->GetDeviceType()))
                devices.append(channel);
        }
    }
    return true;
}

// True means that the all-devices model exists, not that the GUID was found, so callers must test
// the device for null.
bool QSetupDeviceTreeView::DeviceAllModelDevice(const QString &guid, TySpDeviceInfo &device) const
{
    device.reset();
    if (!m_pAllModel)
        return false;
    device = m_pAllModel->deviceOfGuid(guid);
    return true;
}

void QSetupDeviceTreeView::createContextMenu()
{
    m_pContextMenu = new QPxContextMenu(this, m_pContainer);
    // Separators use up a number as well, which makes an entry's number its position in the table:
    // Change Account is 6 because places 3 and 5 are separators.
    int number = 0;
    for (const char *entry : g_device_contect_menu) {
        const int current = number++;
        if (!*entry) {
            m_pContextMenu->addSeparator();
            continue;
        }
        // Number 4 only opens the submenu. Its action is kept in m_pSubMenuAction and not in
        // m_actions, so it is never sent as a choice; menuAction hides the difference.
        if (current == 4) {
            m_pSubMenu = new QPxContextMenu(QTreeView::tr(entry), m_pContextMenu, m_pContainer);
            m_pSubMenuAction = m_pContextMenu->addPxMenu(m_pSubMenu);
            int sub = 11;
            for (const char *subEntry : g_device_contect_submenu) {
                // Both tables are marked for translation in the QTreeView context, so the lookup
                // has to go through QTreeView::tr to find the texts.
                QAction *action = m_pSubMenu->addAction(QTreeView::tr(subEntry));
                action->setData(sub);
                m_actions.insert(sub++, action);
            }
            continue;
        }
        QAction *action = m_pContextMenu->addAction(QTreeView::tr(entry));
        action->setData(current);
        m_actions.insert(current, action);
    }
    for (QAction *action : qAsConst(m_actions)) {
        const int choice = action->data().toInt();
        connect(action, &QAction::triggered, this, [this, choice] { slotPopupMenu(choice); });
    }
}

// Shows just the entries whose numbers are listed. With 0 and 12, Modify Device and Maintenance
// with Restart alone remain. Listing 4 has no effect, since the submenu is shown exactly when one
// of its own entries is.
void QSetupDeviceTreeView::SetHandledMenuNumbers(const QList<int> &numbers)
{
    // A control that nobody carries out is not shown.
    bool anyMaintenance = false;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const bool shown = numbers.contains(it.key());
        it.value()->setVisible(shown);
        if (it.key() >= 11 && shown)
            anyMaintenance = true;
    }
    if (m_pSubMenuAction)
        m_pSubMenuAction->setVisible(anyMaintenance);
}

QAction *QSetupDeviceTreeView::menuAction(int number) const
{
    if (number == 4)
        return m_pSubMenuAction;
    return m_actions.value(number);
}

// Sets the enabled state of the entries for the chosen rows and returns false when there is
// nothing to open a menu for. Visibility is left to SetHandledMenuNumbers, so an entry enabled
// here can still be hidden.
bool QSetupDeviceTreeView::prepareContextMenu()
{
    if (!m_pContextMenu)
        return false;
    const QList<QModelIndex> rows = selectedRowsToUser(false, true);
    if (rows.isEmpty())
        return false;
    auto enable = [this](int number, bool on) {
        if (QAction *action = menuAction(number))
            action->setEnabled(on);
    };
    if (rows.size() > 1) {
        enable(4, true);
        // The account goes to every chosen device but the channels, which follow their recorder.
        enable(6, true);
        SetMultiItemContext(true);
        return true;
    }
    SetMultiItemContext(false);
    const TySpDeviceInfo device = getSelectIndexInfoEx(rows.first());
    // A row without a device gets the plain entries only.
    if (!device) {
        for (int number : {4, 6, 7, 8})
            enable(number, false);
        return true;
    }
    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    if (HasChildDevice(kind)) {
        enable(4, true);
        enable(6, true);
        enable(7, false);
        // Recorders of these two types offer no firmware upgrade, while their maintenance and
        // account entries stay enabled.
        enable(8, kind != PX_DEVICE_IDIS && kind != PX_DEVICE_3R_RECODER);
    } else if (IsNvrCamera(kind)) {
        enable(4, false);
        enable(6, false);
        enable(7, true);
        enable(8, true);
    } else if (kind == PX_DEVICE_RTSP_CAMERA) {
        // An RTSP camera keeps the account and the quick view but gets neither maintenance nor
        // firmware upgrade.
        enable(4, false);
        enable(6, true);
        enable(7, true);
        enable(8, false);
    } else {
        for (int number : {4, 6, 7, 8})
            enable(number, true);
    }
    return true;
}

void QSetupDeviceTreeView::slotPopupMenu(int menuType)
{
    emit signalPopupMenu(menuType);
}

void QSetupDeviceTreeView::slotExpandIndex(QModelIndex index, bool expand)
{
    // Queued: the index may belong to a model that is no longer shown.
    if (!m_pProxyModel || index.model() != m_pProxyModel->sourceModel())
        return;
    const QModelIndex shown = m_pProxyModel->mapFromSource(index);
    // Acts on closed rows only, so a request with expand false never collapses an open one.
    if (shown.isValid() && !isExpanded(shown))
        setExpanded(shown, expand);
}

void QSetupDeviceTreeView::slotKeyboardSearch(QString search)
{
    // The text is kept in the filter and not in a model, so it stays in force when another model
    // is shown.
    if (m_pProxyModel)
        m_pProxyModel->setSearchText(search);
}

bool QSetupDeviceTreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // If rows were selected this already emits selectionHasChanged through the selection
        // model, and the emit below follows as a second one. Without a selection the emit below is
        // the only one.
        clearSelection();
        // The change removed rows only, so nothing new is selected.
        emit selectionHasChanged(true);
        return true;
    }
    return QTreeView::eventFilter(watched, event);
}

void QSetupDeviceTreeView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without the left button do not reach the base class, so its hover handling does not
    // run for them.
    if (event->buttons() & Qt::LeftButton)
        QTreeView::mouseMoveEvent(event);
}

void QSetupDeviceTreeView::wheelEvent(QWheelEvent *event)
{
    QTreeView::wheelEvent(event);
    viewport()->update();
}

// Paints in three layers: background with grid lines over the whole viewport, then the rows, then
// the edges. The grid thus also fills the area below the last row and an empty list.
void QSetupDeviceTreeView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setOpacity(1.0);
    painter.fillRect(QRect(0, 0, width(), height()), m_backgroundColor);
    painter.setPen(m_gridPen);
    const int vh = viewport()->height();
    const int vw = viewport()->width();
    // Each line lies on the last pixel of its row: a pitch of 30 in a viewport 100 high gives
    // lines at 29, 59 and 89.
    for (int i = 1; i <= vh / m_nRowPitch; ++i)
        painter.drawLine(0, m_nRowPitch * i - 1, vw - 1, m_nRowPitch * i - 1);
    // The base class opens its own painter on the viewport, and Qt allows only one active painter
    // per device, so this one must end first.
    painter.end();
    if (m_pCurrentModel && m_pCurrentModel->rowCount() > 0)
        QTreeView::paintEvent(event);
    QPainter edges(viewport());
    edges.setPen(QPen(m_backgroundColor, 1));
    // The leading edge, which is on the right in right-to-left layouts, is painted over in the
    // background color so that the grid lines do not touch it.
    const int x = layoutDirection() == Qt::RightToLeft ? vw - 1 : 0;
    edges.drawLine(x, 0, x, vh - 1);
    if (!horizontalScrollBar()->isVisible())
        edges.drawLine(0, vh - 1, vw - 1, vh - 1);
}

void QSetupDeviceTreeView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTreeView::resizeEvent(event);
}

void QSetupDeviceTreeView::showEvent(QShowEvent *event)
{
    // While the view is hidden its scroll bar does not count as visible, so widths computed
    // earlier may lack the deduction for it.
    columnWidthResize();
    QTreeView::showEvent(event);
}

void QSetupDeviceTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    // m_bComplete guards against a view whose setup ended early; prepareContextMenu also returns
    // false in modes without a menu, so m_pContextMenu is non-null below.
    if (!m_bComplete || !prepareContextMenu())
        return;
    m_pContextMenu->popup(event->globalPos());
}
