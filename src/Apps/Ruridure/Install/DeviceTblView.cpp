#include "Install/DeviceTblView.h"

#include "Install/DeviceListModel.h"
#include "Install/DeviceTblPainters.h"
#include "Widgets/ScrollBarPictures.h"

#include "Container/VxContainer.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxMenu.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

namespace {
const int ColumnWeights[] = {4, 17, 21, 17, 11, 18, 11};
const char DeviceMenu[5][64]
    = {QT_TRANSLATE_NOOP("QDeviceTblView", "Add Device"), "", QT_TRANSLATE_NOOP("QDeviceTblView", "Assign New IP"),
       QT_TRANSLATE_NOOP("QDeviceTblView", "Maintenance"), ""};
const char DeviceSubmenu[3][64]
    = {QT_TRANSLATE_NOOP("QDeviceTblView", "Reset"), QT_TRANSLATE_NOOP("QDeviceTblView", "Restart"),
       QT_TRANSLATE_NOOP("QDeviceTblView", "Default")};
} // namespace

QDeviceTblView::QDeviceTblView(QWidget *parent, unsigned char mode, VxContainer *container)
    : QTableView(parent)
    , m_nMode(mode)
    , m_pContainer(container)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setSortingEnabled(true);
    setAlternatingRowColors(true);
    setDropIndicatorShown(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);

    m_pSkinEntry = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    m_pHScrollBar = new UI::QPxScrollBar(Qt::Horizontal, this);
    m_pVScrollBar = new UI::QPxScrollBar(Qt::Vertical, this);
    if (m_pSkinEntry) {
        UI::SetScrollBarPictures(m_pHScrollBar, m_pSkinEntry, 33, 34, false);
        UI::SetScrollBarPictures(m_pVScrollBar, m_pSkinEntry, 31, 32, false);
    }
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBar(m_pVScrollBar);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);

    if (m_pSkinEntry) {
        if (GUI_SKIN::LineInfos *line = m_pSkinEntry->get_skin_line_info(1))
            m_gridPen.setWidth(line->width);
        if (QColor *color = m_pSkinEntry->get_define_color(8))
            m_gridPen.setColor(*color);
    }
    verticalHeader()->hide();

    const QStringList captions {QString(),
                                QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "MODEL")),
                                QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "NAME")),
                                QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "ADDRESS")),
                                QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "MAC")),
                                QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "VER")),
                                QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "STATUS"))};
    m_pHeader = new QDeviceListHeaderView(this, m_pContainer);
    m_pHeader->SetHeaderStringList(captions);
    setHorizontalHeader(m_pHeader);
    m_pDelegate = new QDeviceItemDelegate(this, m_pContainer);
    setItemDelegate(m_pDelegate);

    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    if (m_pSkinEntry) {
        if (QColor *background = m_pSkinEntry->get_define_color(10))
            m_backgroundColor = *background;
    }
    buildMenus();

    m_pModel = new QDeviceListModel(this, captions.size(), m_nMode, m_pContainer);
    setModel(m_pModel);

    GUI_SKIN::ButtonImages *off = m_pSkinEntry ? m_pSkinEntry->get_button_image(79) : nullptr;
    GUI_SKIN::ButtonImages *on = m_pSkinEntry ? m_pSkinEntry->get_button_image(80) : nullptr;
    if (!off || !on)
        return;
    auto *style = new QFlatStyle(this->style(), this);
    style->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    setStyle(style);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &) {
                viewport()->update();
                emit selectionHasChanged(selected.isEmpty());
            });
    for (UI::QPxScrollBar *bar : {m_pVScrollBar, m_pHScrollBar}) {
        connect(bar, &QAbstractSlider::sliderPressed, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderMoved, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderReleased, viewport(), qOverload<>(&QWidget::update));
    }
    connect(m_pHScrollBar, &QAbstractSlider::sliderMoved, m_pHeader->viewport(), qOverload<>(&QWidget::update));
    connect(m_pHeader, &QCmnHeaderView::signalSelectAllCheckBox, this, &QDeviceTblView::slotSelectAllCheckBox);
    connect(this, &QAbstractItemView::clicked, this, &QDeviceTblView::slotClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, &QDeviceTblView::slotDoubleClicked);
}

QDeviceTblView::~QDeviceTblView() = default;

void QDeviceTblView::buildMenus()
{
    m_pDeviceMenu = new QPxContextMenu(this, m_pContainer);
    for (int i = 0; i < 5; ++i) {
        const char *entry = DeviceMenu[i];
        if (!*entry) {
            m_pDeviceMenu->addSeparator();
            continue;
        }
        if (i == 3) {
            auto *sub = new QPxContextMenu(tr(entry), this, m_pContainer);
            for (int s = 0; s < 3; ++s)
                addEntry(sub, DeviceSubmenu[s], 11 + s);
            sub->menuAction()->setProperty("source", QByteArray(entry));
            m_pDeviceMenu->addMenu(sub);
            continue;
        }
        addEntry(m_pDeviceMenu, entry, i);
    }
}

void QDeviceTblView::addEntry(QMenu *menu, const char *entry, int id)
{
    QAction *action = menu->addAction(tr(entry));
    action->setData(id);
    action->setProperty("source", QByteArray(entry));
    // Each entry reports itself, so a sub-menu's entries reach the same handler once.
    connect(action, &QAction::triggered, this, [this, id] { slotPopupMenu(id); });
}

void QDeviceTblView::slotPopupMenu(int menuType)
{
    emit signalPopupMenu(menuType);
}

void QDeviceTblView::slotSelectAllCheckBox(bool bCheck)
{
    if (!m_pModel)
        return;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        m_pModel->updateDevice(row, 0, bCheck);
    viewport()->update();
}

void QDeviceTblView::insertDiscovery(int row, const _DEVICE_INFO_T &record)
{
    if (!m_pModel)
        return;
    m_pModel->insertDiscoveryInfo(row < 0 ? m_pModel->rowCount() : row, record);
    resizeColumns(true);
}

void QDeviceTblView::updateDiscovery(const _DEVICE_INFO_T &record)
{
    if (m_pModel)
        m_pModel->UpdateDiscoveryItem(record);
}

void QDeviceTblView::removeAllDiscovery()
{
    if (m_pModel)
        m_pModel->clear();
    // A checked box over an emptied table would make the next click clear the new rows' marks
    // instead of setting them.
    if (m_pHeader)
        m_pHeader->SetChecked(false);
}

int QDeviceTblView::getRowCount() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

QList<QModelIndex> QDeviceTblView::selectedRowsToUser(int column) const
{
    if (!m_pModel)
        return {};
    QList<QModelIndex> rows = m_pModel->selectedRowsToUser(column);
    if (!rows.isEmpty() || !selectionModel())
        return rows;
    rows = selectionModel()->selectedRows(column);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return rows;
}

_DEVICE_INFO_T QDeviceTblView::getSelectIndexInfo(QModelIndex index) const
{
    if (!m_pModel || !index.isValid())
        return _DEVICE_INFO_T();
    const QVariant stored = m_pModel->index(index.row(), QDeviceListModel::ColMac).data(QDeviceListModel::StateRole);
    return stored.canConvert<DEVICE_INFO_T>() ? stored.value<DEVICE_INFO_T>() : _DEVICE_INFO_T();
}

QList<int> QDeviceTblView::ColumnWidths(int width)
{
    QList<int> widths;
    for (int weight : ColumnWeights)
        widths << width * weight / 99; // the weights add up to 99
    return widths;
}

void QDeviceTblView::resizeColumns(bool force)
{
    // The viewport is already narrowed by a shown vertical scroll bar.
    const int width = viewport()->width();
    if (!force && width == m_nLastWidth)
        return;
    m_nLastWidth = width;
    const QList<int> widths = ColumnWidths(width);
    for (int c = 0; c < widths.size() && c < horizontalHeader()->count(); ++c)
        setColumnWidth(c, widths.at(c));
}

void QDeviceTblView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    resizeColumns(false);
}

void QDeviceTblView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    if (m_backgroundColor.isValid())
        painter.fillRect(viewport()->rect(), m_backgroundColor);
    painter.setPen(m_gridPen);
    const int lines = viewport()->height() / m_nRowHeight;
    for (int i = 1; i <= lines; ++i)
        painter.drawLine(0, m_nRowHeight * i - 1, viewport()->width(), m_nRowHeight * i - 1);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int edge = rightToLeft ? viewport()->width() - 1 : 0;
    if (m_pModel && m_pModel->rowCount() == 0 && m_backgroundColor.isValid()) {
        painter.setPen(m_backgroundColor);
        painter.drawLine(edge, 0, edge, viewport()->height());
    }
    painter.end();
    QTableView::paintEvent(event);
    QPainter after(viewport());
    if (m_backgroundColor.isValid()) {
        after.setPen(m_backgroundColor);
        after.drawLine(edge, 0, edge, viewport()->height());
    }
    if (m_pDropTarget) {
        const int row = m_pDropTarget->isValid() ? m_pDropTarget->row() : getRowCount();
        after.setPen(QApplication::palette().color(QPalette::Highlight));
        const int y = rowHeight(0) * row;
        after.drawLine(0, y, viewport()->width(), y);
    }
    if (!horizontalScrollBar()->isVisible() && m_backgroundColor.isValid()) {
        after.setPen(m_backgroundColor);
        after.drawLine(0, viewport()->height() - 1, viewport()->width(), viewport()->height() - 1);
    }
}

void QDeviceTblView::contextMenuEvent(QContextMenuEvent *event)
{
    const QList<QAction *> actions = m_pDeviceMenu->actions();
    for (QAction *action : actions) {
        const QByteArray source = action->property("source").toByteArray();
        if (!source.isEmpty())
            action->setText(tr(source.constData()));
    }
    m_pDeviceMenu->popup(event->globalPos());
}

void QDeviceTblView::mouseMoveEvent(QMouseEvent *event)
{
    const int row = indexAt(event->pos()).row();
    if (row != m_nHoverRow) {
        m_nHoverRow = row;
        viewport()->update();
        QTableView::mouseMoveEvent(event);
    } else if (event->buttons() & Qt::LeftButton) {
        QTableView::mouseMoveEvent(event);
    }
}

void QDeviceTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    viewport()->update();
}

void QDeviceTblView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source())
        event->acceptProposedAction();
    else
        event->ignore();
}

void QDeviceTblView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
    const QModelIndex target = indexAt(event->pos());
    setProperty("dragFromTreeview", event->mimeData()->hasFormat(QStringLiteral("treeview/x-treeview-item")));
    m_pDropTarget = &target;
    viewport()->repaint();
    m_pDropTarget = nullptr;
}

void QDeviceTblView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setProperty("dragFromTreeview", false);
    QTableView::dragLeaveEvent(event);
}
