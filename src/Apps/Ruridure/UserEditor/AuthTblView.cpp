/*
 * Lists rights as rows that can be ticked, greyed out and read back by bit. The view hands its
 * calls to a model that keeps tick and bit as item data; a delegate draws from that data and turns
 * a click on the box into a change of the stored tick. Model and header are built only when the
 * skin supplies its line entry; without them the row calls do nothing or answer 0 or false.
 * Painting runs in layers: background and rules, then the rows, then the edges and the drop line.
 */
#include "AuthTblView.h"

#include "Container/VxContainer.h"
#include "Lists/CommonTblLook.h"
#include "Policy/Authority.h"
#include "SetupKit/Views/CmnHeaderView.h"
#include "SetupKit/Views/ViewRepaint.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>

namespace {
// The tick lives under a role of the list's own (257) instead of Qt::CheckStateRole, so Qt's stock
// item painting finds no check state and adds no second box.
constexpr int CheckRole = Qt::UserRole + 1;
constexpr int BitRole = Qt::UserRole + 10;
// A cleared tick is stored as 0, and whatever differs from 2 reads as not ticked.
constexpr int Checked = 2;
constexpr int TextAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// The two sets differ in ItemIsEnabled alone, the flag that painting, clicks and the select-all
// box test.
constexpr Qt::ItemFlags Enabled = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
constexpr Qt::ItemFlags Disabled = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
} // namespace

// --- model ---------------------------------------------------------------------------------------

QAuthListModel::QAuthListModel(QObject *parent, int columns, VxContainer *container)
    : QStandardItemModel(0, columns, parent)
    , m_pContainer(container)
{
    // Without a container, a skin or font 11 the rows keep the default font.
    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    if (QFont *font = skin ? skin->get_font(11) : nullptr)
        m_font = *font;
}

// A bit that FindAuthority() does not know adds no row, so the row count can be smaller than the
// number of calls.
void QAuthListModel::insertItem(int row, unsigned long long bit, bool check)
{
    const tagAuthorityStruct *right = FindAuthority(bit);
    if (!right)
        return;
    auto *mark = new QStandardItem;
    mark->setData(check ? Checked : 0, CheckRole);
    auto *name = new QStandardItem(QCoreApplication::translate("QAuthListModel", right->name));
    name->setData(QVariant::fromValue<qulonglong>(bit), BitRole);
    name->setData(TextAlignment, Qt::TextAlignmentRole);
    auto *description = new QStandardItem(QCoreApplication::translate("QAuthListModel", right->description));
    description->setData(TextAlignment, Qt::TextAlignmentRole);
    // A row below 0 or past the end appends: with 5 rows, both -1 and 9 become 5.
    insertRow(row < 0 || row > rowCount() ? rowCount() : row, {mark, name, description});
}

// Hides the base class method of the same name so that new rows start enabled and in the list's
// font. The model owns the items afterwards.
void QAuthListModel::insertRow(int row, QList<QStandardItem *> items)
{
    for (QStandardItem *item : items) {
        item->setFlags(Enabled);
        item->setFont(m_font);
    }
    QStandardItemModel::insertRow(row, items);
}

// Walks the rows from the top and stops at the first one whose column 1 holds the bit. When none
// does, `index` is left as the caller passed it.
bool QAuthListModel::findItem(unsigned long long bit, QModelIndex &index) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex cell = this->index(row, 1);
        if (cell.data(BitRole).toULongLong() == bit) {
            index = cell;
            return true;
        }
    }
    return false;
}

bool QAuthListModel::isCheckItem(int row) const
{
    return index(row, 0).data(CheckRole).toInt() == Checked;
}

// Sets the flags of the whole row and then clears its mark, when enabling as well as when
// disabling. A caller that wants the row ticked has to call updateItem() after this, not before.
void QAuthListModel::enableItem(unsigned long long bit, bool enable)
{
    QModelIndex found;
    if (!findItem(bit, found))
        return;
    for (int column = 0; column < columnCount(); ++column)
        if (QStandardItem *cell = item(found.row(), column))
            cell->setFlags(enable ? Enabled : Disabled);
    updateItem(found.row(), 0, false);
}

// Works on disabled rows too, which is how a greyed right can still show a tick. False means that
// the bit is not listed.
bool QAuthListModel::updateItem(unsigned long long bit, bool check)
{
    QModelIndex found;
    if (!findItem(bit, found))
        return false;
    updateItem(found.row(), 0, check);
    return true;
}

void QAuthListModel::updateItem(int row, int column, bool check)
{
    if (QStandardItem *cell = item(row, column))
        cell->setData(check ? Checked : 0, CheckRole);
}

// --- painter -------------------------------------------------------------------------------------

QAuthItemDelegate::QAuthItemDelegate(QAuthTblView *view, VxContainer *container)
    : QCmnSetupTableStyledItemDelegate(view, true, container)
    , m_pTable(view)
{ }

// The style works out where the box sits inside the cell, so the clickable area follows the style
// set on the table.
QRect QAuthItemDelegate::checkRect(const QStyleOptionViewItem &option) const
{
    QStyleOptionButton box;
    box.rect = option.rect;
    return m_pTable->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pTable);
}

// The base class runs first and the box or the text is then drawn over its result, in this list's
// own font and colours. The save and restore keep those from leaking into the next cell.
void QAuthItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    QStyle *style = m_pTable->style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, m_pTable);
    if (m_pTable->horizontalHeader()->visualIndex(index.column()) == 0)
        text.setLeft(text.left() + 1);
    QCmnSetupTableStyledItemDelegate::paint(painter, cell, index);
    const bool enabled = index.flags() & Qt::ItemIsEnabled;
    painter->save();
    painter->setFont(m_font);
    // Disabled is tested before selected, so a greyed row keeps its grey text even while it is
    // selected.
    painter->setPen(!enabled ? m_text4 : (cell.state & QStyle::State_Selected) ? m_text3 : m_text1);
    if (index.column() == 0) {
        QStyleOptionButton box;
        box.rect = text;
        box.palette = cell.palette;
        box.state
            = QStyle::State_Enabled | (index.data(CheckRole).toInt() == Checked ? QStyle::State_On : QStyle::State_Off);
        if (cell.state & QStyle::State_MouseOver)
            box.state |= QStyle::State_MouseOver;
        style->drawControl(QStyle::CE_CheckBox, &box, painter, m_pTable);
    } else {
        // Measured with m_font because that is the font the text is drawn in; other metrics would
        // cut it at the wrong place.
        const QString shown = QFontMetrics(m_font).elidedText(cell.text, cell.textElideMode, text.width() - 5);
        if (QApplication::isRightToLeft())
            text.setRight(text.right() - 10);
        else
            text.setLeft(text.left() + 10);
        // NoRole makes the style keep the painter's pen; a palette role would replace the colour
        // chosen above.
        style->drawItemText(painter, text, index.data(Qt::TextAlignmentRole).toInt(), cell.palette, true, shown,
                            QPalette::NoRole);
    }
    painter->restore();
}

// The tick flips when the button is released inside the box: a stored 2 becomes 0, anything else
// becomes 2. The answer is false even then, so the event is not reported as used up.
bool QAuthItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    if (checkRect(option).contains(static_cast<QMouseEvent *>(event)->pos()))
        model->setData(index, index.data(CheckRole).toInt() == Checked ? 0 : Checked, CheckRole);
    return false;
}

// --- view ----------------------------------------------------------------------------------------

QAuthTblView::QAuthTblView(QWidget *parent, VxContainer *container)
    : QTableView(parent)
    , m_pContainer(container)
    , m_pVScrollBar(new UI::QPxScrollBar(Qt::Vertical, this))
    , m_pHScrollBar(new UI::QPxScrollBar(Qt::Horizontal, this))
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setSortingEnabled(true);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(true);
    setAlternatingRowColors(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    if (skin) {
        UI::SetScrollBarPictures(m_pVScrollBar, skin, 31, 32, true);
        UI::SetScrollBarPictures(m_pHScrollBar, skin, 33, 34, true);
    }
    setHorizontalScrollBar(m_pHScrollBar);
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);

    // Leaving here means no model and no header, which is why the methods below test m_pModel or
    // m_pHeader before using them.
    GUI_SKIN::LineInfos *line = skin ? skin->get_skin_line_info(1) : nullptr;
    if (!line)
        return;
    m_gridPen = QPen(line->color, line->width);
    verticalHeader()->hide();
    m_pHeader = new QCmnHeaderView(this, container, true);
    m_pHeader->SetHeaderStringList({QString(), QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "FUNCTION")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "DESCRIBED"))});
    setHorizontalHeader(m_pHeader);
    setItemDelegate(new QAuthItemDelegate(this, container));
    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    if (QColor *colour = skin->get_define_color(10))
        m_viewColor = *colour;
    m_pModel = new QAuthListModel(this, 3, container);
    setModel(m_pModel);

    // Without both pictures the list still holds and shows rows, but the connections below, the
    // select-all box among them, are not made.
    GUI_SKIN::ButtonImages *off = skin->get_button_image(79);
    GUI_SKIN::ButtonImages *on = skin->get_button_image(80);
    if (!off || !on)
        return;
    // Wraps the current style and is set on this table only. The delegate asks the table for its
    // style at each paint, so it picks up these pictures although it was created earlier.
    auto *style = new QFlatStyle(this->style(), this);
    style->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    setStyle(style);
    // Has to follow setModel(), which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &) {
                viewport()->update();
                emit selectionHasChanged(selected.isEmpty());
            });
    SetupViews::RepaintWithSliders(this, m_pVScrollBar, m_pHScrollBar, m_pHeader);
    // Queued, so the rows change from the event loop and not while the header is still emitting
    // its signal.
    connect(m_pHeader, &QCmnHeaderView::signalSelectAllCheckBox, this, &QAuthTblView::slotSelectAllCheckBox,
            Qt::QueuedConnection);
}

void QAuthTblView::insertItem(int row, unsigned long long bit, bool check)
{
    if (!m_pModel)
        return;
    m_pModel->insertItem(row, bit, check);
    columnWidthResize();
}

// True says only that the list has a model; an unlisted bit is ignored and still answers true,
// unlike updateItem().
bool QAuthTblView::enableItem(unsigned long long bit, bool enable)
{
    if (!m_pModel)
        return false;
    m_pModel->enableItem(bit, enable);
    return true;
}

bool QAuthTblView::updateItem(unsigned long long bit, bool check)
{
    return m_pModel && m_pModel->updateItem(bit, check);
}

// 0 stands for "no right": a row out of range gives an invalid index, whose empty value fails the
// conversion.
unsigned long long QAuthTblView::getSelectPermission(int row) const
{
    if (!m_pModel)
        return 0;
    bool ok = false;
    const unsigned long long bit = m_pModel->index(row, 1).data(BitRole).toULongLong(&ok);
    return ok ? bit : 0;
}

bool QAuthTblView::isCheckitem(int row) const
{
    return m_pModel && m_pModel->isCheckItem(row);
}

bool QAuthTblView::isEnabledItem(int row) const
{
    return m_pModel && (m_pModel->index(row, 0).flags() & Qt::ItemIsEnabled);
}

int QAuthTblView::getRowCount() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

// Disabled rows are passed over, so a mark set on them survives both ticking and clearing all.
void QAuthTblView::slotSelectAllCheckBox(bool bCheck)
{
    for (int row = 0; m_pModel && row < m_pModel->rowCount(); ++row)
        if (isEnabledItem(row))
            m_pModel->updateItem(row, 0, bCheck);
}

// The header is missing in a list built without the skin's line entry, and resize and show events
// reach that list as well.
void QAuthTblView::columnWidthResize()
{
    if (m_pHeader)
        CommonTbl::fitColumns(this, {7, 35, 55}, &m_nLastWidth);
}

// Mouse tracking is on, but moves without the left button stop here, so the base class does its
// work, such as extending a selection, only during a press.
void QAuthTblView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        QTableView::mouseMoveEvent(event);
}

// Scrolling shifts pixels already painted, while the rules are drawn at fixed heights of the
// viewport; the full update puts them back in place.
void QAuthTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    viewport()->update();
}

void QAuthTblView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setOpacity(1.0);
    painter.fillRect(viewport()->rect(), m_viewColor);
    painter.setPen(m_gridPen);
    // The rules go down to the bottom, past the last row. A viewport 306 high gives 306 / 34 = 9
    // of them, at 33, 67 and so on up to 305.
    for (int i = 1; i <= viewport()->height() / m_nRowHeight; ++i)
        painter.drawLine(0, m_nRowHeight * i - 1, viewport()->width() - 1, m_nRowHeight * i - 1);
    // Ended before the base class opens its own painter, since a widget takes only one active
    // painter at a time.
    painter.end();
    if (getRowCount() > 0)
        QTableView::paintEvent(event);
    QPainter edges(viewport());
    edges.setPen(m_viewColor);
    const int edge = isRightToLeft() ? viewport()->width() - 1 : 0;
    edges.drawLine(edge, 0, edge, viewport()->height() - 1);
    if (m_pDropIndex && getRowCount() > 0) {
        // An invalid index means the pointer is below the rows, so the line goes after the last
        // one: 3 rows of 34 put it at 102.
        const int row = m_pDropIndex->isValid() ? m_pDropIndex->row() : getRowCount();
        edges.setPen(QApplication::palette().color(QPalette::Highlight));
        edges.drawLine(0, row * rowHeight(0), viewport()->width() - 1, row * rowHeight(0));
    }
    // Covers the bottom pixel line, where a rule falls if the height is a multiple of the row
    // height, as 305 does for 306.
    if (!horizontalScrollBar()->isVisible()) {
        edges.setPen(m_viewColor);
        edges.drawLine(0, viewport()->height() - 1, viewport()->width() - 1, viewport()->height() - 1);
    }
}

void QAuthTblView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTableView::resizeEvent(event);
}

void QAuthTblView::dragMoveEvent(QDragMoveEvent *event)
{
    // Nothing is ever dropped here; the move only shows where it would land.
    event->acceptProposedAction();
    QModelIndex at = indexAt(event->pos());
    m_pDropIndex = &at;
    setProperty("dragFromTreeview", event->mimeData()->hasFormat(QStringLiteral("treeview/x-treeview-item")));
    // repaint() paints before it returns, while m_pDropIndex still points at the local index. With
    // update() the painting would come later and find the pointer already null.
    viewport()->repaint();
    m_pDropIndex = nullptr;
}

// Fits the columns again on showing, as the width may have changed since the rows were inserted.
void QAuthTblView::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTableView::showEvent(event);
}
