/*
 * Paints a tree header by itself and records the sort order a click asks for, without sorting
 * anything. A click passes through QHeaderView, whose indicator signal fills the sort order and
 * sort section that paintEvent later reads to place the arrow. In return, paintEvent stores the
 * rectangle of the check box that mousePressEvent tests, so a press on the box is recognised only
 * after a paint. Giving the header a model resets the orders and writes the captions into that
 * model.
 */
#include "CmnSetupTreeHeaderView.h"

#include "SetupLog.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

QCmnSetupTreeHeaderView::QCmnSetupTreeHeaderView(QAbstractItemView *view, VxContainer *container, bool hasCheckBox)
    : QCmnHeaderBase(view, container, hasCheckBox, "QCmnSetupTreeHeaderView")
{
    setSectionsClickable(true);
    // A click flips the indicator only while it is shown; the header paints its own arrow instead.
    setSortIndicatorShown(true);
    // The qualified name picks the base signal, since the slot here has the same name. Without a
    // skin nothing is connected and clicks record no order.
    if (isSkinned())
        connect(this, &QHeaderView::sortIndicatorChanged, this, &QCmnSetupTreeHeaderView::sortIndicatorChanged);
}

// The signal goes out on every call, even when bCheck equals the present state. The new state is
// stored before it is sent.
void QCmnSetupTreeHeaderView::CheckAll(bool bCheck)
{
    m_bChecked = bCheck;
    emit signalSelectAllCheckBox(bCheck);
    viewport()->update();
}

QSize QCmnSetupTreeHeaderView::sizeHint() const
{
    return QSize(QHeaderView::sizeHint().width(), m_nHeight);
}

void QCmnSetupTreeHeaderView::setModel(QAbstractItemModel *model)
{
    // The base call comes first, because count() below must already reflect the new model.
    QHeaderView::setModel(model);
    if (!model)
        return;
    // QTreeView::setHeader turns both off while its own sorting is off; the views give the header its
    // model afterwards, and the header records sort orders without the view sorting.
    setSectionsClickable(true);
    setSortIndicatorShown(true);
    // Order -1 stands for unsorted, so no arrow survives a change of model. Sections beyond the
    // caption list keep the text the model has.
    for (int i = 0; i < count(); ++i) {
        m_sortOrders[i] = -1;
        if (i < m_captions.size())
            model->setHeaderData(i, Qt::Horizontal, translatedCaption(i), Qt::DisplayRole);
    }
}

void QCmnSetupTreeHeaderView::contextMenuEvent(QContextMenuEvent *) { }

// Stores 0 for ascending and 1 for descending. A section sorted earlier keeps its order, but the
// arrow follows m_nSortSection alone.
void QCmnSetupTreeHeaderView::sortIndicatorChanged(int localIndex, Qt::SortOrder order)
{
    m_sortOrders[localIndex] = order == Qt::AscendingOrder ? 0 : 1;
    m_nSortSection = localIndex;
}

void QCmnSetupTreeHeaderView::mousePressEvent(QMouseEvent *event)
{
    // The rectangle was stored with the scroll shift applied, so it can be compared directly with
    // the event's viewport position.
    if (m_bHasCheckBox && m_checkBoxArea.contains(event->pos())) {
        // Logs the state before the flip.
        qCDebug(lcSetup) << "check data : " << (m_bChecked ? "true" : "false");
        m_bChecked = !m_bChecked;
        emit signalSelectAllCheckBox(m_bChecked);
        viewport()->update();
        return; // neither sorts nor selects
    }
    if (m_bHasCheckBox)
        viewport()->update();
    QHeaderView::mousePressEvent(event);
}

// Centres a block of caption width, arrow and 16 pixels, and puts the arrow at its right end. With
// a rectangle of 200 x 44 and a caption 60 wide, the side is int(13.2) = 13, the block 89 and the
// room 111, so the block starts 55 in. When the room is exactly 0, the arrow is drawn only if
// strict is false.
void QCmnSetupTreeHeaderView::drawSortArrow(QPainter &painter, const QRect &rect, int section, bool strict) const
{
    if (m_sortIcon.isNull() || !model())
        return;
    const int order = m_sortOrders.value(section, -1);
    if (order != 0 && order != 1)
        return;
    const int side = int(rect.height() * 0.3);
    const QString text = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int block = fontMetrics().horizontalAdvance(text) + side + 16;
    const int room = rect.width() - block;
    if (strict ? room <= 0 : room < 0)
        return;
    const QRect box(rect.left() + room / 2, rect.top(), block, rect.height());
    // Descending takes the icon's Selected picture. The pixmap can be smaller than asked for, so
    // the placing below uses its real size.
    const QPixmap arrow = m_sortIcon.pixmap(QSize(side, side), order == 1 ? QIcon::Selected : QIcon::Normal);
    painter.drawPixmap(QRect(box.right() - arrow.width() + 1, box.top() + (box.height() - arrow.height()) / 2,
                             arrow.width(), arrow.height()),
                       arrow);
}

void QCmnSetupTreeHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setOpacity(m_opacity);
    painter.fillRect(rect(), m_fillColor.isValid() ? m_fillColor : palette().button().color());
    if (!model())
        return;
    // Section positions ignore scrolling. At offset 30, a section at 100 is painted at 70 in a
    // left-to-right layout.
    const int shift = isRightToLeft() ? offset() : -offset();
    painter.translate(shift, 0);
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    const int height = viewport()->height();
    int hovered = -1;
    QRect hoveredRect;
    for (int i = 0; i < count(); ++i) {
        if (isSectionHidden(i))
            continue;
        const QRect section(sectionPosition(i), 0, sectionSize(i), height);
        painter.setPen(m_captionColor.isValid() ? m_captionColor : palette().buttonText().color());
        const QString text = model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, section.width());
        if (i == 0 && m_bHasCheckBox) {
            QStyleOptionButton box;
            box.state = QStyle::State_Enabled | QStyle::State_Off;
            if (m_bChecked)
                box.state |= QStyle::State_On;
            // The box gets a place of its own width at the left: given the whole section, a style
            // centres it there, over the caption.
            box.rect = QRect(section.left() + 12, section.top(),
                             style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, this), section.height());
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
            const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
            // The box was drawn in shifted painter coordinates, while mouse events are not
            // shifted, so the shift is added before storing.
            m_checkBoxArea = indicator.translated(shift, 0);
            QRect caption = section;
            // Leaves 12 pixels on both sides of the box: with a section at 0 and a box 16 wide,
            // the caption starts at 40.
            caption.setLeft(section.left() + 12 + indicator.width() + 12);
            painter.drawText(caption, Qt::AlignCenter, elided);
            if (m_nSortSection == 0)
                drawSortArrow(painter, caption, 0, true);
            // Skips the hover test, so with a check box the arrow of section 0 shows without the
            // mouse over it.
            continue;
        }
        painter.drawText(section, Qt::AlignCenter, elided);
        if (i > 0) {
            painter.setPen(m_separatorPen);
            painter.drawLine(section.left(), 0, section.left(), height);
        }
        if (section.translated(shift, 0).contains(cursor)) {
            hovered = i;
            hoveredRect = section;
        }
    }
    // The other sections show their arrow only while the mouse is over the sorted one.
    if (hovered >= 0 && hovered == m_nSortSection)
        drawSortArrow(painter, hoveredRect, hovered, false);
}
