/*
 * Shows upgrade progress per device in a table that paints its own background, separators and
 * cells. The view forwards inserts, updates and removals to a standard-item model, which keeps the
 * device record on the column 1 item and a pointer to a heap-allocated progress object on the
 * column 2 item. The delegate reads that pointer back and lets the object draw its bar or result.
 * The GUID inside the record is what finds a row again. The view creates its model only when the
 * skin supplies a line description, so the methods that use the model check for null first.
 */
#include "UpgradeTblView.h"

#include "CmnHeaderView.h"
#include "Container/VxContainer.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int InfoRole = Qt::UserRole + 1;
constexpr int Alignment = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

// --- progress cell -------------------------------------------------------------------------------

QUpgradeProgressItem::QUpgradeProgressItem(VxContainer *container)
    : m_pContainer(container)
{
    m_pSkinEntry = container ? container->GetSkinEntry() : nullptr;
    if (!m_pSkinEntry)
        return;
    GUI_SKIN::PixmapImages *completed = m_pSkinEntry->get_pixmap_image(20);
    GUI_SKIN::PixmapImages *failed = m_pSkinEntry->get_pixmap_image(21);
    if (QFont *font = m_pSkinEntry->get_font(19))
        m_font = *font;
    // Pictures and colours go in together or not at all: if either picture is missing, all four
    // colours stay unset too.
    if (completed && failed && completed->image && failed->image) {
        LoadImageEx(completed->image, failed->image);
        QColor *done = m_pSkinEntry->get_skin_text_color(29);
        QColor *bad = m_pSkinEntry->get_skin_text_color(30);
        SetColors(done ? *done : QColor(), bad ? *bad : QColor(), QColor(6, 15, 22), QColor(24, 113, 188));
    }
}

void QUpgradeProgressItem::setPercent(int percent, bool success)
{
    // Out-of-range input is pulled to the nearest end, so 130 becomes 100 and counts as finished,
    // and -5 becomes 0.
    m_nPercent = std::clamp(percent, 0, 100);
    m_bSuccess = success;
}

QString QUpgradeProgressItem::resultText() const
{
    if (m_nPercent < 100)
        return QString();
    return m_bSuccess ? QCoreApplication::translate("QObject", "Completed")
                      : QCoreApplication::translate("QObject", "Failed");
}

bool QUpgradeProgressItem::LoadImageEx(QPixmap *completed, QPixmap *failed)
{
    if (!completed || !failed)
        return false;
    // Only the pointers are kept, so both pixmaps must outlive this object; a call with either one
    // null leaves the earlier pair in place.
    m_pCompleted = completed;
    m_pFailed = failed;
    return true;
}

bool QUpgradeProgressItem::SetColors(QColor completedText, QColor failedText, QColor barBackground, QColor barFill)
{
    m_completedText = completedText;
    m_failedText = failedText;
    m_barBackground = barBackground;
    m_barFill = barFill;
    return true;
}

void QUpgradeProgressItem::paintProgress(QPainter *painter, const QStyleOptionViewItem &option)
{
    painter->save();
    painter->setFont(m_font);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect cell = option.rect;
    if (m_nPercent < 100) {
        const QRect bar = cell.adjusted(30, 11, -30, -11);
        painter->fillRect(bar, m_barBackground);
        // QRect's right() is the last pixel inside, so inner is the bar width less a one-pixel rim
        // on each side. A 200 px cell at x 0 gives a bar from 30 to 169 and an inner of 138; 50
        // percent fills 69 px, from 31 to 99.
        const int inner = bar.right() - (bar.left() + 1);
        const double fill = std::min(double(inner), m_nPercent / 100.0 * inner);
        // Skips the fill at 0 percent and also in cells narrower than 62 px, where inner is
        // negative.
        if (fill >= 0.1)
            painter->fillRect(
                QRect(QPoint(bar.left() + 1, bar.top() + 1), QPoint(bar.left() + int(fill), bar.bottom() - 1)),
                m_barFill);
    } else {
        // Height is taken from the failed picture and width from the completed one whatever the
        // result, so icon and text keep their place when a result changes. With 16 px pictures in
        // a 34 px cell the icon sits 9 px down and the text starts 52 px from the left edge.
        const int iconHeight = m_pFailed ? m_pFailed->height() : 0;
        const int y = cell.top() + (cell.height() - iconHeight) / 2;
        painter->setPen(m_bSuccess ? m_completedText : m_failedText);
        if (QPixmap *icon = m_bSuccess ? m_pCompleted : m_pFailed)
            painter->drawPixmap(cell.left() + 30, y, *icon);
        const int iconWidth = m_pCompleted ? m_pCompleted->width() : 0;
        const QRect text(QPoint(cell.left() + 30 + iconWidth + 6, cell.top()),
                         QPoint(cell.right() - 30, cell.bottom()));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, resultText());
    }
    painter->restore();
}

// --- model ---------------------------------------------------------------------------------------

QUpgradeListModel::QUpgradeListModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
{
    qRegisterMetaType<_UPGRADE_INFO_T>("UPGRADE_INFO_T");
    qRegisterMetaType<QUpgradeProgressItem *>("QUpgradeProgressItem*");
    initialize();
}

QUpgradeListModel::~QUpgradeListModel()
{
    // The cells hold bare pointers that a QVariant does not delete, so the progress objects are
    // freed here.
    qDeleteAll(m_items);
}

bool QUpgradeListModel::initialize()
{
    if (!m_pContainer)
        return false;
    m_pSkinEntry = m_pContainer->GetSkinEntry();
    return true;
}

void QUpgradeListModel::insertUpgradeItem(int row, _UPGRADE_INFO_T info)
{
    auto *progress = new QUpgradeProgressItem(m_pContainer);
    progress->setPercent(info.nProgress, info.bSuccess);
    m_items.append(progress);
    auto *name = new QStandardItem(info.sName);
    auto *address = new QStandardItem(info.sAddress);
    address->setData(QVariant::fromValue(info), InfoRole);
    auto *cell = new QStandardItem;
    cell->setData(QVariant::fromValue(progress), Qt::DisplayRole);
    for (QStandardItem *item : {name, address, cell})
        item->setData(Alignment, Qt::TextAlignmentRole);
    // A negative row means append: with three rows present, -1 becomes 3.
    insertRow(row < 0 ? rowCount() : row, {name, address, cell});
}

// Hides the base class overload so that a new row's items get the same flags and font; leaving out
// the editable flag keeps the cells read-only.
void QUpgradeListModel::insertRow(int row, const QList<QStandardItem *> &items)
{
    for (QStandardItem *item : items) {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
        item->setData(m_font, Qt::FontRole);
    }
    QStandardItemModel::insertRow(row, items);
}

bool QUpgradeListModel::findUpdateItem(_UPGRADE_INFO_T &info, QModelIndex &index) const
{
    // Linear search by GUID that stops at the first hit; info is only read, and index is left
    // untouched when nothing matches.
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = this->index(row, 1);
        if (cell.data(InfoRole).value<_UPGRADE_INFO_T>().sGuid == info.sGuid) {
            index = cell;
            return true;
        }
    }
    return false;
}

bool QUpgradeListModel::isExistUpdateItem(_UPGRADE_INFO_T info) const
{
    QModelIndex index;
    return findUpdateItem(info, index);
}

QUpgradeProgressItem *QUpgradeListModel::progressItem(int row) const
{
    const QModelIndex cell = index(row, 2);
    return cell.isValid() ? cell.data(Qt::DisplayRole).value<QUpgradeProgressItem *>() : nullptr;
}

bool QUpgradeListModel::UpdateUpgradeItem(_UPGRADE_INFO_T info)
{
    QModelIndex found;
    if (!findUpdateItem(info, found))
        return false;
    const int row = found.row();
    item(row, 0)->setText(info.sName);
    item(row, 1)->setText(info.sAddress);
    QUpgradeProgressItem *progress = progressItem(row);
    if (progress)
        progress->setPercent(info.nProgress, info.bSuccess);
    // setPercent() changes the object behind an unchanged pointer, which the model cannot notice,
    // so the row's change is announced by hand to get the progress cell repainted.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    item(row, 2)->setData(QVariant::fromValue(progress), Qt::DisplayRole);
    return true;
}

void QUpgradeListModel::removeUpgradeItem(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The pointer must be fetched before the row goes, since afterwards the same row number names
    // the next row. The object is deleted last, so no cell is left pointing at freed memory.
    QUpgradeProgressItem *progress = progressItem(index.row());
    removeRow(index.row());
    m_items.removeOne(progress);
    delete progress;
}

void QUpgradeListModel::clear()
{
    // Rows go first so that no cell refers to a deleted progress object. Unlike the base class
    // clear(), which this one hides, the columns remain.
    if (rowCount() > 0)
        removeRows(0, rowCount());
    qDeleteAll(m_items);
    m_items.clear();
}

QList<QModelIndex> QUpgradeListModel::selectedRowsToUser(int column) const
{
    QList<QModelIndex> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (index(row, column).data(InfoRole).toBool())
            rows.append(index(row, column));
    return rows;
}

void QUpgradeListModel::SetFontEx(QFont *font, QColor *, QColor *)
{
    // The font reaches only rows inserted afterwards, because insertRow() stamps it on each item;
    // the two colours are ignored.
    if (font)
        m_font = *font;
}

// --- painter -------------------------------------------------------------------------------------

QUpgradeItemDelegate::QUpgradeItemDelegate(QUpgradeTblView *view, VxContainer *container)
    : QCmnSetupTableStyledItemDelegate(view, true, container)
    , m_pView(view)
{ }

void QUpgradeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    QStyle *style = m_pView ? m_pView->style() : QApplication::style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, m_pView);
    if (m_pView && m_pView->horizontalHeader()->visualIndex(index.column()) == 0)
        cell.rect.setLeft(text.left() + 1);
    // The base class paints the cell first and the text or progress goes on top, so this order
    // must stay.
    QCmnSetupTableStyledItemDelegate::paint(painter, cell, index);
    painter->save();
    painter->setFont(m_font);
    painter->setPen((cell.state & QStyle::State_Selected) ? m_text3 : m_text1);
    if (index.column() < 2) {
        const QString shown
            = QFontMetrics(m_font).elidedText(index.data().toString(), cell.textElideMode, text.width() - 5);
        // The 30 px indent sits on the side where reading starts: left, or right in a
        // right-to-left layout.
        if (QApplication::layoutDirection() == Qt::RightToLeft)
            text.setRight(text.right() - 30);
        else
            text.setLeft(text.left() + 30);
        style->drawItemText(painter, text, index.data(Qt::TextAlignmentRole).toInt(), cell.palette, true, shown,
                            QPalette::NoRole);
    } else if (auto *progress = index.data().value<QUpgradeProgressItem *>()) {
        progress->paintProgress(painter, cell);
    }
    painter->restore();
}

// --- view ----------------------------------------------------------------------------------------

QUpgradeTblView::QUpgradeTblView(QWidget *parent, VxContainer *container)
    : QTableView(parent)
    , m_pContainer(container)
    , m_pVScrollBar(new UI::QPxScrollBar(Qt::Vertical, this))
    , m_pHScrollBar(new UI::QPxScrollBar(Qt::Horizontal, this))
{
    QPalette palette = this->palette();
    // The view's own background brush is switched off, because paintEvent() fills the viewport
    // itself.
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setSortingEnabled(false);
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);

    m_pSkinEntry = container ? container->GetSkinEntry() : nullptr;
    setScrollbarImage();
    setHorizontalScrollBar(m_pHScrollBar);
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);

    // Without a line description set-up ends here: there is no model, custom header or delegate,
    // inserts do nothing and getRowCount() returns 0.
    GUI_SKIN::LineInfos *line = m_pSkinEntry ? m_pSkinEntry->get_skin_line_info(1) : nullptr;
    if (!line)
        return;
    m_gridPen.setWidth(line->width);
    m_gridPen.setColor(line->color);

    verticalHeader()->hide();
    const QStringList captions {tr("NAME"), tr("ADDRESS"), tr("PROGRESSION")};
    auto *header = new QCmnHeaderView(this, container, false);
    header->SetHeaderStringList(captions);
    setHorizontalHeader(header);
    setItemDelegate(new QUpgradeItemDelegate(this, container));
    // Must equal the pitch paintEvent() uses for its separators, or lines and rows drift apart.
    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    if (QColor *background = m_pSkinEntry->get_define_color(10))
        m_backgroundColor = *background;
    m_pModel = new QUpgradeListModel(this, captions.size(), container);
    setModel(m_pModel);
    setStyle(new QFlatStyle(style(), this));
    // Background, separators and edge lines are placed by viewport position rather than by
    // content, so the whole viewport is redrawn as a slider moves instead of relying on shifted
    // pixels.
    for (UI::QPxScrollBar *bar : {m_pVScrollBar, m_pHScrollBar}) {
        connect(bar, &QAbstractSlider::sliderPressed, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderMoved, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderReleased, viewport(), qOverload<>(&QWidget::update));
    }
    connect(m_pHScrollBar, &QAbstractSlider::sliderMoved, header->viewport(), qOverload<>(&QWidget::update));
}

QUpgradeTblView::~QUpgradeTblView() = default;

void QUpgradeTblView::setScrollbarImage()
{
    if (!m_pSkinEntry)
        return;
    UI::SetScrollBarPictures(m_pVScrollBar, m_pSkinEntry, 31, 32, true);
    UI::SetScrollBarPictures(m_pHScrollBar, m_pSkinEntry, 33, 34, true);
}

void QUpgradeTblView::insertUpgradeItem(int row, const _UPGRADE_INFO_T &info)
{
    // A GUID already listed is dropped silently, not updated; updates go through
    // updateUpgradeItem().
    if (!m_pModel || m_pModel->isExistUpdateItem(info))
        return;
    m_pModel->insertUpgradeItem(row, info);
    columnWidthResize();
}

void QUpgradeTblView::updateUpgradeItem(const _UPGRADE_INFO_T &info)
{
    if (m_pModel)
        m_pModel->UpdateUpgradeItem(info);
}

void QUpgradeTblView::removeUpgradeItem(QModelIndex index)
{
    if (m_pModel)
        m_pModel->removeUpgradeItem(index);
}

_UPGRADE_INFO_T QUpgradeTblView::getSelectIndexInfo(QModelIndex index) const
{
    if (!index.isValid() || !m_pModel)
        return {};
    // An index from any column will do, as the record is read from column 1 of its row; an invalid
    // index gives a default record.
    return m_pModel->index(index.row(), 1).data(InfoRole).value<_UPGRADE_INFO_T>();
}

int QUpgradeTblView::getRowCount() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

void QUpgradeTblView::SetBackgroundColor(QColor color)
{
    m_backgroundColor = color;
}

void QUpgradeTblView::columnWidthResize()
{
    if (!m_pModel)
        return;
    int available = width();
    if (verticalScrollBar() && verticalScrollBar()->isVisible())
        available -= verticalScrollBar()->width();
    if (available == m_nLastWidth)
        return;
    m_nLastWidth = available;
    const int weights[3] = {27, 28, 45};
    int sum = 0;
    for (int column = 0; column < 3; ++column) {
        if (isColumnHidden(column))
            continue;
        if (weights[column] == 0) {
            resizeColumnToContents(column);
            available -= columnWidth(column) - 1;
        }
        sum += weights[column];
    }
    if (sum <= 0)
        return;
    // Shares the width by weight with integer division: 1000 px gives 270, 280 and 450. With the
    // address column hidden the sum is 72, and the other two get 375 and 625.
    for (int column = 0; column < 3; ++column)
        if (weights[column] && !isColumnHidden(column))
            setColumnWidth(column, weights[column] * available / sum);
}

void QUpgradeTblView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTableView::resizeEvent(event);
}

void QUpgradeTblView::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTableView::showEvent(event);
}

void QUpgradeTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    // The same full redraw as for the sliders, since wheel scrolling does not press or drag one.
    viewport()->update();
}

void QUpgradeTblView::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves with no button down; only moves with the left button held
    // reach the base class, so plain hovering does not.
    if (event->buttons() & Qt::LeftButton)
        QTableView::mouseMoveEvent(event);
}

void QUpgradeTblView::paintEvent(QPaintEvent *event)
{
    {
        // This painter lives in its own block because it must be closed before the base class
        // opens another on the same viewport.
        QPainter painter(viewport());
        painter.setOpacity(1.0);
        painter.fillRect(viewport()->rect(), m_backgroundColor);
        painter.setPen(m_gridPen);
        // Separators cover the whole viewport, rows or not: a height of 340 px draws ten lines at
        // y 33, 67 and so on to 339, the last pixel of each 34 px step.
        for (int k = 1; k <= viewport()->height() / m_nRowHeight; ++k)
            painter.drawLine(0, k * m_nRowHeight - 1, viewport()->width(), k * m_nRowHeight - 1);
    }
    if (getRowCount() > 0)
        QTableView::paintEvent(event);
    // Opened after the base class has painted, so the edge lines in background colour cover what
    // the rows drew there: the leading edge, and the bottom line when no horizontal bar is shown.
    QPainter edges(viewport());
    edges.setPen(QPen(m_backgroundColor, 1));
    const int x = layoutDirection() == Qt::RightToLeft ? viewport()->width() - 1 : 0;
    edges.drawLine(x, 0, x, viewport()->height() - 1);
    if (!horizontalScrollBar()->isVisible())
        edges.drawLine(0, viewport()->height() - 1, viewport()->width() - 1, viewport()->height() - 1);
}
