/*
 * Shows gates in a three-column table whose third cell has a link button at its right end. The
 * view keeps the whole gate record in the first cell of a row, and the lookups read it back from
 * there, whichever column the caller's index points to. Two per-cell role flags tell the delegate
 * whether to dim the text and whether to draw and hit-test the button. A press on the button
 * travels from the delegate to the parent's slot, if there is one; UpdateItem then rewrites record
 * and cell together.
 */
#include "LPRSetupTblView.h"

#include "Lists/CommonTblListModel.h"
#include "Lists/CommonTblLook.h"
#include "Lists/LPRTblSupport.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/WidgetSkin.h"
#include "skin/SkinEntry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItem>

namespace {

// Name and recorder each weigh twice as much as the number. Keep one entry per column, in step
// with the titles and the column count given to LPRTbl::build.
const QList<int> kWeights {20, 40, 40};

QStandardItem *Cell(const QString &text, int alignment)
{
    auto *cell = new QStandardItem(text);
    cell->setEditable(false);
    cell->setData(alignment, Qt::TextAlignmentRole);
    cell->setData(true, LPRSetupTblView::NormalTextRole);
    return cell;
}

} // namespace

LPRSetupTblDelegate::LPRSetupTblDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_pView(view)
{
    qRegisterMetaType<_VortaExEnInfo>("VortaExEnInfo");
    qRegisterMetaType<_VortaEqInfo>("VortaEqInfo");
    GUI_SKIN::CSkinEntry *skin = UI::CurrentSkin();
    if (!skin)
        return;
    if (GUI_SKIN::PixmapImages *image = skin->get_pixmap_image(31))
        m_pLinkButton = image->image;
    if (QColor *colour = skin->get_define_color(2))
        m_selectedBackground = *colour;
    if (QFont *font = skin->get_font(18))
        m_font = *font;
}

void LPRSetupTblDelegate::SetBackgroundColors(QColor normal, QColor selected)
{
    m_background = normal;
    m_selectedBackground = selected;
}

void LPRSetupTblDelegate::SetItemFont(QFont *font, QColor normal, QColor dimmed)
{
    if (font)
        m_font = *font;
    m_textColor = normal;
    m_dimmedColor = dimmed;
}

// Puts the button 5 pixels in from the cell's last column, as wide as its image: with right() at
// 199 and a 20 pixel image it spans 174 to 193. Without an image the rectangle is empty and
// contains no point, so no click can hit it. Painting and hit-testing share this method and so
// cannot drift apart.
QRect LPRSetupTblDelegate::linkButtonRect(const QRect &cell) const
{
    const int width = m_pLinkButton ? m_pLinkButton->width() : 0;
    return QRect(QPoint(cell.right() - 5 - width, cell.top()), QPoint(cell.right() - 6, cell.bottom()));
}

void LPRSetupTblDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // initStyleOption may have put an item's own foreground into the palette; the caller's palette
    // is taken again.
    opt.palette = option.palette;
    painter->save();
    painter->setOpacity(m_dOpacity);
    painter->setPen(index.data(LPRSetupTblView::NormalTextRole).toBool() ? m_textColor : m_dimmedColor);
    painter->fillRect(opt.rect, (opt.state & QStyle::State_Selected) ? m_selectedBackground : m_background);
    painter->setFont(m_font);
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    const bool button = index.data(LPRSetupTblView::LinkButtonRole).toBool();
    const QRect &cell = opt.rect;
    QStyle *style = m_pView->style();
    if (button && m_pLinkButton)
        style->drawItemPixmap(painter, linkButtonRect(cell), Qt::AlignVCenter, *m_pLinkButton);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        // Keeps long text clear of the button: in a cell from 0 to 199 with a 20 pixel image it
        // ends at 174, and without a button at 187.
        const int right = button ? linkButtonRect(cell).left() : cell.right() - 12;
        const QRect textRect(QPoint(cell.left() + 12, cell.top()), QPoint(right, cell.bottom()));
        const QString shown = QFontMetrics(m_font).elidedText(text, opt.textElideMode, textRect.width());
        // NoRole makes the style keep the painter's pen, which carries the normal or dimmed colour
        // chosen above; a palette role would replace it.
        style->drawItemText(painter, textRect, alignment, opt.palette, true, shown, QPalette::NoRole);
    }
    painter->restore();
}

bool LPRSetupTblDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    // Reacts to the press, not the release. The event still goes to the base class afterwards, so
    // the button does not consume it.
    if (event->type() == QEvent::MouseButtonPress && index.data(LPRSetupTblView::LinkButtonRole).toBool()) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        if (linkButtonRect(option.rect).contains(pos))
            emit sigExtButtonClicked(index);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

LPRSetupTblView::LPRSetupTblView(QWidget *parent)
    : QTableView(parent)
{
    // The delegate must exist before build, which installs it. Build also fills in both scroll bar
    // pointers, which are null until then.
    m_pDelegate = new LPRSetupTblDelegate(this);
    m_pModel = LPRTbl::build(this, {tr("No."), tr("LPR DEVICE"), tr("DEVICE")}, 13, 3, m_pDelegate, m_nRowHeight,
                             m_pHScrollBar, m_pVScrollBar);
    // By signature: the parent (the setup dialog) lives above this folder.
    if (parent && parent->metaObject()->indexOfSlot("slotExtButtonClicked(QModelIndex)") >= 0)
        connect(m_pDelegate, SIGNAL(sigExtButtonClicked(QModelIndex)), parent, SLOT(slotExtButtonClicked(QModelIndex)));
}

// Appends the gate as the last row. Just the recorder cell takes `known`: a gate with an unknown
// recorder has that name dimmed while its number and own name stay in the normal colour.
void LPRSetupTblView::AddItem(_VortaEqInfo gate, bool known)
{
    QStandardItem *number = Cell(gate.EqNo, Qt::AlignCenter);
    number->setData(QVariant::fromValue(gate), QCommonTblListModel::RecordRole);
    QStandardItem *recorder = Cell(gate.strNvrName, int(Qt::AlignLeft | Qt::AlignVCenter));
    recorder->setData(known, NormalTextRole);
    recorder->setData(true, LinkButtonRole);
    m_pModel->InsertRow(m_pModel->rowCount(),
                        {number, Cell(gate.Name, int(Qt::AlignLeft | Qt::AlignVCenter)), recorder});
    CommonTbl::fitColumns(this, kWeights, &m_nLastWidth);
}

void LPRSetupTblView::UpdateItem(const QModelIndex &index, QSharedPointer<DEVICE_INFO> device)
{
    if (!device || !index.isValid())
        return;
    QStandardItem *first = m_pModel->item(index.row(), 0);
    QStandardItem *recorder = m_pModel->item(index.row(), 2);
    if (!first || !recorder)
        return;
    // The record comes out of the item as a copy, so the changed copy must be stored again;
    // otherwise GetVortaList would go on returning the old recorder.
    _VortaEqInfo gate = first->data(QCommonTblListModel::RecordRole).value<_VortaEqInfo>();
    gate.strNvrKey = device->GetMACAddress();
    gate.strNvrName = device->GetAddress();
    first->setData(QVariant::fromValue(gate), QCommonTblListModel::RecordRole);
    recorder->setText(gate.strNvrName);
    recorder->setData(true, NormalTextRole);
}

// Accepts an index in any column. An invalid index has row -1 and yields an invalid QVariant.
QVariant LPRSetupTblView::GetSelectItem(QModelIndex index) const
{
    return m_pModel->index(index.row(), 0).data(QCommonTblListModel::RecordRole);
}

QList<_VortaEqInfo> LPRSetupTblView::GetVortaList() const
{
    QList<_VortaEqInfo> gates;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        gates << m_pModel->index(row, 0).data(QCommonTblListModel::RecordRole).value<_VortaEqInfo>();
    return gates;
}

void LPRSetupTblView::RemoveAllItem()
{
    m_pModel->Clear();
}

// Colours the ground behind the rows. The cells fill themselves with the delegate's own colours,
// which SetBackgroundColors changes.
void LPRSetupTblView::SetBackgroundColor(QColor colour)
{
    m_backgroundColor = colour;
    viewport()->update();
}

void LPRSetupTblView::SetScrollImage()
{
    CommonTbl::setScrollBarImages(UI::CurrentSkin(), m_pVScrollBar, m_pHScrollBar);
}

QSize LPRSetupTblView::minimumSizeHint() const
{
    return QTableView::minimumSizeHint();
}

void LPRSetupTblView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
}

void LPRSetupTblView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
}

void LPRSetupTblView::mouseMoveEvent(QMouseEvent *event)
{
    if (!LPRTbl::swallowsMove(event))
        QTableView::mouseMoveEvent(event);
}

void LPRSetupTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    LPRTbl::afterWheel(this);
}

void LPRSetupTblView::keyPressEvent(QKeyEvent *event)
{
    if (!LPRTbl::swallowsKey(event))
        QTableView::keyPressEvent(event);
}

void LPRSetupTblView::paintEvent(QPaintEvent *event)
{
    LPRTbl::paintBackground(this, m_backgroundColor);
    QTableView::paintEvent(event);
}

void LPRSetupTblView::resizeEvent(QResizeEvent *event)
{
    CommonTbl::fitColumns(this, kWeights, &m_nLastWidth);
    QTableView::resizeEvent(event);
}

void LPRSetupTblView::showEvent(QShowEvent *event)
{
    // Resizing, showing and adding a row share m_nLastWidth, so all three must pass the same
    // variable.
    CommonTbl::fitColumns(this, kWeights, &m_nLastWidth);
    QTableView::showEvent(event);
}

int LPRSetupTblView::sizeHintForColumn(int column) const
{
    return QTableView::sizeHintForColumn(column);
}
