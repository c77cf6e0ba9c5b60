/*
 * Paints the cells of the setup tables in two layers and handles clicks on their check boxes. The
 * base delegate takes fonts, colours and the line pen from the skin at construction, then fills
 * each cell and draws its bottom line. The derived delegate asks the base for that layer only and
 * adds the content of column 0 itself. Its editorEvent recomputes the indicator's rectangle from
 * the style, writes the flipped mark to the model and then emits a signal.
 */
#include "CmnSetupItemDelegates.h"

#include "Container/VxContainer.h"
#include "SetupRoles.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTableView>

namespace {
// The box's indicator starts this far right of the cell (or text) rectangle.
constexpr int CheckBoxInset = 17;
} // namespace

QCmnSetupTableStyledItemDelegate::QCmnSetupTableStyledItemDelegate(QAbstractItemView *view, bool derivedText,
                                                                   VxContainer *container)
    : QStyledItemDelegate(view)
    , m_pView(view)
    , m_bDerivedText(derivedText)
    , m_pContainer(container)
{
    // Without a container or a skin the colours stay invalid, and paint() then leaves the
    // background unfilled.
    if (!m_pContainer || !(m_pSkinEntry = m_pContainer->GetSkinEntry()))
        return;
    GUI_SKIN::CSkinEntry *skin = m_pSkinEntry;
    SetFontEx(skin->get_font(37), skin->get_define_color(8), skin->get_define_color(8), skin->get_define_color(8),
              skin->get_define_color(16));
    // A colour the skin lacks becomes an invalid QColor, which paint() takes as "no fill". Normal
    // and highlighted rows share one entry, so they look alike until SetBackgroundColors gives
    // them different colours.
    const QColor *ten = skin->get_define_color(10);
    const QColor *two = skin->get_define_color(2);
    SetBackgroundColors(ten ? *ten : QColor(), ten ? *ten : QColor(), two ? *two : QColor(), ten ? *ten : QColor());
    if (GUI_SKIN::LineInfos *line = skin->get_skin_line_info(1)) {
        m_linePen.setWidth(line->width);
        if (QColor *color = skin->get_define_color(9))
            m_linePen.setColor(*color);
    }
}

void QCmnSetupTableStyledItemDelegate::SetBackgroundColors(QColor normal, QColor highlighted, QColor selected,
                                                           QColor fourth)
{
    m_bgNormal = normal;
    m_bgHighlighted = highlighted;
    m_bgSelected = selected;
    m_bgFourth = fourth;
}

void QCmnSetupTableStyledItemDelegate::SetFontEx(QFont *font, QColor *text1, QColor *text2, QColor *text3,
                                                 QColor *text4)
{
    // The values are copied, so the pointers are not kept; a null pointer leaves the earlier value
    // in place.
    if (font)
        m_font = *font;
    if (text1)
        m_text1 = *text1;
    if (text2)
        m_text2 = *text2;
    if (text3)
        m_text3 = *text3;
    if (text4)
        m_text4 = *text4;
}

void QCmnSetupTableStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.state &= ~QStyle::State_HasFocus;
    // initStyleOption lets the model's foreground role alter the palette; putting the view's
    // palette back keeps the text colour independent of it.
    item.palette = option.palette;

    painter->save();
    painter->setOpacity(m_opacity);
    painter->setPen(m_linePen);
    QColor background = m_bgNormal;
    // Selection wins over highlighting when a row has both.
    if (item.state & QStyle::State_Selected)
        background = m_bgSelected;
    else if (index.data(SetupRole::Highlighted).toBool())
        background = m_bgHighlighted;
    if (background.isValid())
        painter->fillRect(item.rect, background);
    // Drawn after the fill, which would otherwise cover it.
    painter->drawLine(item.rect.bottomLeft(), item.rect.bottomRight());
    // Restored before the early return, so a derived painter gets back the font it set before
    // calling this method.
    painter->restore();
    if (m_bDerivedText)
        return;

    QColor text = item.palette.color(QPalette::Text);
    if (item.state & QStyle::State_Selected) {
        const QColor highlight = item.palette.color(QPalette::Highlight).lighter(160);
        const QColor highlightedText = item.palette.color(QPalette::HighlightedText);
        // The highlighted text colour is used only if the lightened highlight is clearly more
        // saturated than it. With saturations 200 and 0 the difference of 200 passes; a grey
        // highlight gives 0 and keeps the normal text colour.
        if (highlight.hsvSaturation() - highlightedText.hsvSaturation() >= 128)
            text = highlightedText;
    }
    painter->save();
    painter->setPen(text);
    const QString display = index.data(Qt::DisplayRole).toString();
    if (item.icon.isNull()) {
        painter->drawText(item.rect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(display, Qt::ElideRight, item.rect.width()));
    } else {
        // In a cell starting at x 10 the icon covers 11 to 28 and the text starts at 29.
        painter->drawPixmap(QRect(item.rect.left() + 1, item.rect.top() + 2, 18, 18),
                            item.icon.pixmap(18, 18, QIcon::Normal));
        QRect textRect = item.rect;
        textRect.setLeft(item.rect.left() + 19);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(display, Qt::ElideRight, item.rect.width()));
    }
    painter->restore();
}

QCmnSetupTblItemDelegate::QCmnSetupTblItemDelegate(QTableView *table, VxContainer *container)
    : QCmnSetupTableStyledItemDelegate(table, true, container)
    , m_pTable(table)
{ }

void QCmnSetupTblItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    QStyle *style = m_pTable->style();
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, m_pTable);
    // The visual index is tested because moved columns can put another column leftmost. That
    // column is narrowed to its text rectangle, and item.rect carries the change into the base
    // paint and the box below.
    if (m_pTable->horizontalHeader()->visualIndex(index.column()) == 0) {
        textRect.setLeft(textRect.left() + 1);
        item.rect = textRect;
    }
    painter->save();
    painter->setFont(m_font);
    // This delegate was built with derivedText true, so the call paints only the background and
    // the line.
    QCmnSetupTableStyledItemDelegate::paint(painter, item, index);
    const QColor pen = (item.state & QStyle::State_Selected) ? m_text3 : m_text1;
    painter->setPen(pen);
    // Other columns get no text here; the painter must still be restored to match the save above.
    if (index.column() != 0) {
        painter->restore();
        return;
    }
    const QString display = index.data(Qt::DisplayRole).toString();
    if (m_bShowCheckBox) {
        QStyleOptionButton box;
        box.rect = item.rect.adjusted(CheckBoxInset, 0, 0, 0);
        box.palette = item.palette;
        if (m_text1.isValid())
            box.palette.setBrush(QPalette::All, QPalette::WindowText, m_text1);
        // Only 2 draws a tick; 0, 1 or a missing value draws an empty box.
        const bool checked = index.data(SetupRole::CheckState).toInt() == 2;
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        // The mouse-over state gives the box of a selected row the style's hover look.
        if (item.state & QStyle::State_Selected)
            box.state |= QStyle::State_MouseOver;
        box.text = QFontMetrics(m_font).elidedText(display, item.textElideMode, textRect.width() - 5);
        style->drawControl(QStyle::CE_CheckBox, &box, painter, m_pTable);
    } else {
        QRect plain = textRect;
        // The caption is inset 10 px from the side where reading starts, which is the right edge
        // in a right-to-left layout.
        if (item.direction == Qt::RightToLeft)
            plain.setRight(plain.right() - 10);
        else
            plain.setLeft(plain.left() + 10);
        const QString elided = QFontMetrics(m_font).elidedText(display, item.textElideMode, textRect.width() - 5);
        const int alignment = index.data(Qt::TextAlignmentRole).isValid() ? index.data(Qt::TextAlignmentRole).toInt()
                                                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
        // NoRole makes the style draw with the painter's current pen, so the colour chosen above
        // applies instead of one from the palette.
        style->drawItemText(painter, plain, alignment, item.palette, true, elided, QPalette::NoRole);
    }
    painter->restore();
}

bool QCmnSetupTblItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    // Never consumed: selection goes on as usual.
    if (!model || !(index.flags() & Qt::ItemIsEnabled) || event->type() != QEvent::MouseButtonRelease)
        return false;
    // Only where a box is drawn: column 0 of a table that shows boxes.
    if (!m_bShowCheckBox || index.column() != 0)
        return false;
    // This option is never painted; it only asks the style where the indicator lies. The inset
    // must match the one used in paint(), or the clickable area drifts away from the drawn box.
    QStyleOptionButton box;
    box.rect = option.rect.adjusted(CheckBoxInset, 0, 0, 0);
    box.text = QStringLiteral("Dummy");
    const QRect hit = m_pTable->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pTable);
    // The cast relies on the event type check above, which lets only mouse releases through.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (!hit.contains(mouse->pos()))
        return false;
    const int old = index.data(SetupRole::CheckState).toInt();
    // A mark of 0, 1 or no value becomes 2, and 2 becomes 0.
    const bool bCheck = old != 2;
    // The signal follows a successful write only, so a slot finds the new mark already in the
    // model.
    if (model->setData(index, bCheck ? 2 : 0, SetupRole::CheckState))
        emit signalCheckClicked(index.row(), bCheck);
    return false;
}
