#include "DeviceTreeView.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/DeviceType.h"
#include "Lists/CommonTblLook.h"
#include "Lists/CommonTreeHeaderView.h"
#include "Lists/DeviceRowUpdate.h"
#include "Lists/DeviceTreeItemDelegate.h"
#include "Lists/DeviceTreeListModel.h"
#include "Lists/SearchTblView.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxMenu.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>

namespace {

const QString kDummyModel = QStringLiteral("dummy_model");

QColor defineColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : QColor();
}

// A lone "-" (a figure the device did not report) cannot start a formula: it stays readable.
QString csvCell(const QString &text)
{
    return text == QLatin1String("-") ? text : QSearchTblView::CsvCell(text);
}

} // namespace

const QList<int> QDeviceTreeView::kColumnWeights {24, 20, 13, 15, 8, 5, 10, 9, 9, 8};

QDeviceTreeView::QDeviceTreeView(QWidget *parent, unsigned char kind, VxContainer *container)
    : QTreeView(parent)
    , m_pContainer(container)
    , m_byKind(kind)
{
    m_pSkin = container ? container->GetSkinEntry() : nullptr;
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::NoBrush));
    setPalette(palette);
    setAcceptDrops(false);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setExpandsOnDoubleClick(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIndentation(0);

    m_pHScrollBar = new UI::QPxScrollBar(Qt::Horizontal, this);
    m_pVScrollBar = new UI::QPxScrollBar(Qt::Vertical, this);
    setScrollbarImage();

    m_captions = QStringList {tr("Model"), tr("Name"),       tr("Address"), tr("Mac"),    tr("Bps"),
                              tr("Fps"),   tr("Resolution"), tr("Codec"),   tr("Record"), tr("Ver")};
    GUI_SKIN::LineInfos *line = m_pSkin ? m_pSkin->get_skin_line_info(1) : nullptr;
    if (!line)
        return; // no header, models or connections: the view lists nothing
    m_penLine.setWidth(line->width);
    m_penLine.setColor(defineColour(m_pSkin, 9));

    m_pHeader = new QCommonTreeHeaderView(this, container, true);
    m_pHeader->SetHeaderStringList(m_captions);
    m_pHeader->setDefaultSectionSize(kRowHeight);
    setHeader(m_pHeader);
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    m_pDelegate = new QDeviceTreeItemDelegate(this, container);
    setItemDelegate(m_pDelegate);
    if (parent && parent->metaObject()->indexOfSlot("slotCheckClicked(int,bool)") >= 0)
        connect(m_pDelegate, SIGNAL(signalCheckClicked(int, bool)), parent, SLOT(slotCheckClicked(int, bool)));
    m_colorBackground = defineColour(m_pSkin, 10);

    m_pFilterModel = new QDeviceTreeItemProxyModel(this);
    AddModel(kDummyModel, false);
    setModel(m_pFilterModel);

    if (!CommonTbl::hasCheckBoxImages(m_pSkin))
        return;
    auto *flat = new QFlatStyle(style(), this);
    GUI_SKIN::ButtonImages *off = m_pSkin->get_button_image(79);
    GUI_SKIN::ButtonImages *on = m_pSkin->get_button_image(80);
    flat->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    setStyle(flat);

    for (UI::QPxScrollBar *bar : {m_pHScrollBar, m_pVScrollBar}) {
        auto repaint = [this] { viewport()->update(); };
        connect(bar, &QScrollBar::sliderPressed, this, repaint);
        connect(bar, &QScrollBar::sliderMoved, this, repaint);
        connect(bar, &QScrollBar::sliderReleased, this, repaint);
    }
    connect(m_pHScrollBar, &QScrollBar::sliderMoved, m_pHeader->viewport(), qOverload<>(&QWidget::update));
    connect(this, &QTreeView::doubleClicked, this, &QDeviceTreeView::slotDoubleClicked);
    connect(m_pHeader, &QCommonTblHeaderView::signalSelectAllCheckBox, this, &QDeviceTreeView::slotSelectAllCheckBox,
            Qt::QueuedConnection);
    connect(this, &QTreeView::expanded, this, &QDeviceTreeView::slotExpanded);
    connect(this, &QTreeView::collapsed, this, &QDeviceTreeView::slotCollapsed);

    m_pMenu = new QPxMenu(this);
    m_pCloseFullScreen = new QAction(tr("Close Fullscreen"), this);
    m_pCloseFullScreen->setToolTip(tr("Close Fullscreen"));
    connect(m_pCloseFullScreen, &QAction::triggered, this, &QDeviceTreeView::signalCloseFullScreen);
    m_pMenu->addAction(m_pCloseFullScreen);

    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this,
            &QDeviceTreeView::slotChangeLoginStatus);
    installEventFilter(this);
}

QDeviceTreeView::~QDeviceTreeView() = default;

void QDeviceTreeView::setScrollbarImage()
{
    CommonTbl::setScrollBarImages(m_pSkin, m_pVScrollBar, m_pHScrollBar);
}

// --- models by name ----------------------------------------------------------------------------

void QDeviceTreeView::setCurrent(QDeviceTreeListModel *model)
{
    m_pCurrentModel = model;
    m_pFilterModel->setSourceModel(model);
    // The header reads the filter, whose source just changed: its titles go into the new model.
    if (m_pHeader)
        m_pHeader->setModel(m_pFilterModel);
}

bool QDeviceTreeView::AddModel(QString name, bool deviceAll)
{
    if (m_models.contains(name) || !m_pFilterModel)
        return false;
    auto *model = new QDeviceTreeListModel(this, m_captions.size(), m_byKind, name, m_pContainer);
    m_models.insert(name, model);
    setCurrent(model);
    if (deviceAll)
        m_pAllModel = model;
    return true;
}

QDeviceTreeListModel *QDeviceTreeView::GetModel(QString name) const
{
    return m_models.value(name, nullptr);
}

bool QDeviceTreeView::RemoveModel(QString name)
{
    auto it = m_models.find(name);
    if (it == m_models.end())
        return false;
    QDeviceTreeListModel *removed = it.value();
    it = m_models.erase(it);
    QDeviceTreeListModel *next = nullptr;
    if (it != m_models.end())
        next = it.value();
    else if (!m_models.isEmpty())
        next = m_models.last();
    if (!next) {
        next = new QDeviceTreeListModel(this, m_captions.size(), m_byKind, kDummyModel, m_pContainer);
        m_models.insert(kDummyModel, next);
    }
    // Nothing may reach the model once it is gone: view, filter and header move on first.
    if (m_pCurrentModel == removed || m_pFilterModel->sourceModel() == removed)
        setCurrent(next);
    if (m_pAllModel == removed)
        m_pAllModel = nullptr;
    delete removed;
    return true;
}

bool QDeviceTreeView::ChangeModel(QString name)
{
    QDeviceTreeListModel *model = m_models.value(name, nullptr);
    if (!model || model == m_pCurrentModel)
        return false;
    setCurrent(model);
    return true;
}

QString QDeviceTreeView::SelectModelKey() const
{
    return m_pCurrentModel ? m_pCurrentModel->name() : QString();
}

bool QDeviceTreeView::UpdateDeviceAllItem(TySpDeviceInfo device)
{
    for (QDeviceTreeListModel *model : m_models)
        model->UpdateItem(device);
    return true;
}

bool QDeviceTreeView::UpdateDeviceAllItem(TySpDeviceInfo device, unsigned char treeStatus)
{
    for (QDeviceTreeListModel *model : m_models)
        model->UpdateItem(device, treeStatus);
    return true;
}

bool QDeviceTreeView::isExistItemFromGroups(TySpDeviceInfo device) const
{
    for (QDeviceTreeListModel *model : m_models) {
        if (model->isExistItem(device))
            return true;
    }
    return false;
}

int QDeviceTreeView::getExistItemCountFromGroups(TySpDeviceInfo device) const
{
    int count = 0;
    for (QDeviceTreeListModel *model : m_models)
        count += model->getExistItemCount(device);
    return count;
}

bool QDeviceTreeView::isExistItem(QString name, TySpDeviceInfo device) const
{
    QDeviceTreeListModel *model = m_models.value(name, nullptr);
    return model && model->isExistItem(device);
}

int QDeviceTreeView::getExistItemCount(QString name, TySpDeviceInfo device) const
{
    QDeviceTreeListModel *model = m_models.value(name, nullptr);
    return model ? model->getExistItemCount(device) : 0;
}

bool QDeviceTreeView::SelectModelList(QMap<int, TySpDeviceInfo> &devices) const
{
    for (int row = 0; m_pCurrentModel && row < m_pCurrentModel->rowCount(); ++row) {
        if (const TySpDeviceInfo device
            = QDeviceTreeListModel::RecordOf(m_pCurrentModel->item(row, QDeviceTreeListModel::Mac)))
            devices[row] = device;
    }
    return true;
}

bool QDeviceTreeView::SelectModelList(QString name, QList<TySpDeviceInfo> &devices) const
{
    QDeviceTreeListModel *model = m_models.value(name, nullptr);
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const TySpDeviceInfo device = QDeviceTreeListModel::RecordOf(model->item(row, QDeviceTreeListModel::Mac));
        if (!device)
            continue;
        devices << device;
        QStandardItem *first = model->item(row, QDeviceTreeListModel::Model);
        if (!HasChildDevice(device->GetDeviceType()) || !first)
            continue;
        for (int child = 0; child < first->rowCount(); ++child) {
            if (const TySpDeviceInfo channel
                = QDeviceTreeListModel::RecordOf(first->child(child, QDeviceTreeListModel::Mac)))
                devices << channel;
        }
    }
    return true;
}

bool QDeviceTreeView::DeviceAllModelList(QList<TySpDeviceInfo> &devices)
{
    if (!m_pAllModel)
        return false;
    long long number = 1;
    for (int row = 0; row < m_pAllModel->rowCount(); ++row) {
        const TySpDeviceInfo device = QDeviceTreeListModel::RecordOf(m_pAllModel->item(row, QDeviceTreeListModel::Mac));
        if (!device || device->GetGuid().isEmpty())
            continue;
        device->SetParentDeviceIndex(0);
        device->SetDeviceIndex(number++);
        devices << device;
        if (IsCameraDevice(device->GetDeviceType()))
            continue;
        device->childDevices.clear();
        QStandardItem *first = m_pAllModel->item(row, QDeviceTreeListModel::Model);
        for (int child = 0; first && child < first->rowCount(); ++child) {
            const TySpDeviceInfo channel
                = QDeviceTreeListModel::RecordOf(first->child(child, QDeviceTreeListModel::Mac));
            if (!channel || !IsNvrCamera(channel->GetDeviceType()))
                continue;
            devices << channel;
            channel->SetDeviceIndex(number++);
            channel->SetParentDeviceIndex(device->GetDeviceIndex());
            device->childDevices << channel;
        }
    }
    return true;
}

// --- rows --------------------------------------------------------------------------------------

void QDeviceTreeView::insertItem(TySpDeviceInfo device, int status)
{
    if (!m_pCurrentModel || !device)
        return;
    // A refresh inserts or changes every row at once: one layout after it, not a repaint of each
    // changed cell (which searches the shown rows for it).
    scheduleDelayedItemsLayout();
    if (m_pCurrentModel->findItem(device))
        m_pCurrentModel->UpdateItem(device);
    else
        m_pCurrentModel->insertItem(device, status);
    columnWidthResize();
}

void QDeviceTreeView::insertItem(TySpDeviceInfo parent, TySpDeviceInfo child)
{
    if (!m_pCurrentModel || !child)
        return;
    scheduleDelayedItemsLayout(); // as above
    if (m_pCurrentModel->findItem(parent))
        m_pCurrentModel->insertItem(parent, child);
    else
        insertItem(child, int(child->GetDeviceStatus()));
    columnWidthResize();
}

bool QDeviceTreeView::UpdateItem(TySpDeviceInfo device)
{
    return UpdateDeviceRow(m_pCurrentModel, device);
}

bool QDeviceTreeView::UpdateItem(TySpDeviceInfo device, unsigned char treeStatus)
{
    return UpdateDeviceRow(m_pCurrentModel, device, treeStatus);
}

bool QDeviceTreeView::isExistItem(TySpDeviceInfo device) const
{
    if (!device)
        return false;
    return !m_pCurrentModel || m_pCurrentModel->isExistItem(device);
}

void QDeviceTreeView::removeItem(const QModelIndex &index)
{
    if (m_pCurrentModel)
        m_pCurrentModel->removeItem(index);
}

void QDeviceTreeView::removeItem(TySpDeviceInfo device)
{
    if (m_pCurrentModel)
        m_pCurrentModel->removeItem(device);
}

void QDeviceTreeView::removeItem()
{
    const QModelIndex current = currentIndex();
    if (!m_pCurrentModel || !current.isValid())
        return;
    m_pCurrentModel->removeItem(m_pFilterModel->mapToSource(current));
}

void QDeviceTreeView::removeAllItem()
{
    if (m_pCurrentModel)
        m_pCurrentModel->clear();
}

int QDeviceTreeView::getRowCount() const
{
    return m_pCurrentModel ? m_pCurrentModel->rowCount() : 0;
}

// --- selection and text ------------------------------------------------------------------------

QList<QModelIndex> QDeviceTreeView::selectedRowsToUser() const
{
    QList<QModelIndex> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows(0)) {
        if (!index.parent().isValid() && getSelectIndexInfoEx(index))
            rows << index;
    }
    return rows;
}

TySpDeviceInfo QDeviceTreeView::getSelectIndexInfoEx(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const QVariant value = index.sibling(index.row(), QDeviceTreeListModel::Mac).data(DeviceTreeRole::Record);
    return value.userType() == qMetaTypeId<TySpDeviceInfo>() ? value.value<TySpDeviceInfo>() : TySpDeviceInfo();
}

TySpDeviceInfo QDeviceTreeView::getSelectIndexInfoEx() const
{
    const QList<QModelIndex> rows = selectedRowsToUser();
    return rows.isEmpty() ? TySpDeviceInfo() : getSelectIndexInfoEx(rows.last());
}

int QDeviceTreeView::GetModelDepth(QAbstractItemModel *, const QModelIndex &index)
{
    int depth = 0;
    for (QModelIndex at = index.parent(); at.isValid(); at = at.parent())
        ++depth;
    return depth;
}

QStringList QDeviceTreeView::itemStringList() const
{
    QStringList lines;
    if (!m_pCurrentModel)
        return lines;
    QString header;
    for (int column = 0; column < m_pCurrentModel->columnCount(); ++column) {
        QStandardItem *title = m_pCurrentModel->horizontalHeaderItem(column);
        header += csvCell(title ? title->text() : QString()) + QLatin1Char(',');
    }
    lines << header + QLatin1Char('\n');
    for (int row = 0; row < m_pCurrentModel->rowCount(); ++row) {
        QString line;
        for (int column = 0; column < m_pCurrentModel->columnCount(); ++column) {
            QStandardItem *cell = m_pCurrentModel->item(row, column);
            line += csvCell(cell ? cell->text() : QString()) + QLatin1Char(',');
        }
        lines << line + QLatin1Char('\n');
        QStandardItem *first = m_pCurrentModel->item(row, 0);
        for (int child = 0; first && child < first->rowCount(); ++child) {
            QString childLine;
            for (int column = 0; column < first->columnCount(); ++column) {
                QStandardItem *cell = first->child(child, column);
                childLine += csvCell(cell ? cell->text() : QString()) + QLatin1Char(',');
            }
            lines << childLine + QLatin1Char('\n');
        }
    }
    return lines;
}

// --- filter, expansion, check all ----------------------------------------------------------------

void QDeviceTreeView::slotKeyboardSearch(QString search)
{
    m_pFilterModel->setFilterRegExp(QRegExp(search, Qt::CaseInsensitive, QRegExp::RegExp));
}

void QDeviceTreeView::slotExpandIndex(const QModelIndex &index, bool expand)
{
    const QModelIndex shown = m_pFilterModel->mapFromSource(index);
    if (shown.isValid() && !isExpanded(shown))
        setExpanded(shown, expand);
}

void QDeviceTreeView::slotSelectAllCheckBox(bool bCheck)
{
    for (int row = 0; m_pCurrentModel && row < m_pCurrentModel->rowCount(); ++row)
        m_pCurrentModel->UpdateCheckAllItem(m_pCurrentModel->index(row, 0), bCheck);
}

void QDeviceTreeView::slotChangeLoginStatus(bool bLogin)
{
    if (bLogin)
        return;
    for (QDeviceTreeListModel *model : m_models)
        model->clear();
}

// --- layout, painting, input ---------------------------------------------------------------------

void QDeviceTreeView::columnWidthResize()
{
    if (header())
        CommonTbl::fitColumns(this, kColumnWeights, &m_nLastWidth);
}

void QDeviceTreeView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    columnWidthResize();
}

void QDeviceTreeView::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    columnWidthResize();
}

void QDeviceTreeView::paintEvent(QPaintEvent *event)
{
    const int width = viewport()->width();
    const int height = viewport()->height();
    {
        QPainter painter(viewport());
        painter.setOpacity(1.0);
        painter.fillRect(viewport()->rect(), m_colorBackground);
        painter.setPen(m_penLine);
        for (int line = 1; line <= height / kRowHeight; ++line)
            painter.drawLine(0, line * kRowHeight - 1, width, line * kRowHeight - 1);
    }
    const bool empty = m_pCurrentModel && m_pCurrentModel->rowCount() == 0;
    if (!empty)
        QTreeView::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QPen(m_colorBackground, 1));
    // The tree's own first pixel column and last line would show the platform's colours.
    if (layoutDirection() == Qt::RightToLeft) {
        if (empty)
            painter.drawLine(width - 2, 0, width - 2, height - 1);
        else
            painter.drawLine(width - 1, 0, width - 1, height);
    } else {
        painter.drawLine(0, 0, 0, height);
    }
    if (!horizontalScrollBar()->isVisible())
        painter.drawLine(0, height - 1, width, height - 1);
}

bool QDeviceTreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        clearSelection();
    return QTreeView::eventFilter(watched, event);
}

void QDeviceTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        QTreeView::mouseMoveEvent(event);
}

void QDeviceTreeView::wheelEvent(QWheelEvent *event)
{
    QTreeView::wheelEvent(event);
    viewport()->update();
}

void QDeviceTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_bFullScreen && m_pMenu)
        m_pMenu->exec(event->globalPos());
}
