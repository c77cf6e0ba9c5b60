/*
 * Paints the background of a tree cell and, unless a derived painter does it, the icon and the
 * shortened text. The constructor reads font, colours and line pen from the skin once, and paint
 * then uses these stored values. Values the skin lacks keep their defaults, and a background
 * without a valid colour is not filled.
 */
#include "CmnSetupTreeStyledItemDelegate.h"

#include "Container/VxContainer.h"
#include "SetupRoles.h"
#include "skin/SkinEntry.h"

#include <QPainter>
#include <QTreeView>

QCmnSetupTreeStyledItemDelegate::QCmnSetupTreeStyledItemDelegate(QTreeView *view, bool customDraw,
                                                                 VxContainer *container, bool rowLines)
    : QStyledItemDelegate(view)
    , m_pView(view)
    , m_bCustomDraw(customDraw)
    , m_pContainer(container)
    , m_bRowLines(rowLines)
{
    if (!m_pContainer || !(m_pSkinEntry = m_pContainer->GetSkinEntry()))
        return;
    GUI_SKIN::CSkinEntry *skin = m_pSkinEntry;
    QColor *text = skin->get_define_color(8);
    SetFontEx(skin->get_font(19), text, text, text);
    const QColor *ten = skin->get_define_color(10);
    const QColor *two = skin->get_define_color(2);
    // Normal and marked rows get the same colour here, so marked rows stand out only after
    // SetBackgroundColors is given a different one.
    SetBackgroundColors(ten ? *ten : QColor(), ten ? *ten : QColor(), two ? *two : QColor());
    if (GUI_SKIN::LineInfos *line = skin->get_skin_line_info(1)) {
        m_gridPen.setWidth(line->width);
        if (QColor *color = skin->get_define_color(9))
            m_gridPen.setColor(*color);
    }
}

void QCmnSetupTreeStyledItemDelegate::SetBackgroundColors(QColor normal, QColor marked, QColor selected)
{
    m_bgNormal = normal;
    m_bgMarked = marked;
    m_bgSelected = selected;
}

// A null argument leaves the stored value alone, so a caller can change just the font or one
// colour.
void QCmnSetupTreeStyledItemDelegate::SetFontEx(QFont *font, QColor *text1, QColor *text2, QColor *text3)
{
    if (font)
        m_font = *font;
    if (text1)
        m_text1 = *text1;
    if (text2)
        m_text2 = *text2;
    if (text3)
        m_text3 = *text3;
}

void QCmnSetupTreeStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.state &= ~QStyle::State_HasFocus;
    // initStyleOption can put the model's own foreground colour into the palette; the caller's
    // palette is restored so that it does not count.
    item.palette = option.palette;

    painter->save();
    painter->setOpacity(m_opacity);
    painter->setPen(m_gridPen);
    QRect fill = item.rect;
    if (index.column() == 0)
        fill.setLeft(0); // over the tree's indentation
    // Selection wins over the mark, and the mark over the normal colour.
    QColor background = m_bgNormal;
    if (item.state & QStyle::State_Selected)
        background = m_bgSelected;
    else if (index.data(SetupRole::Marked).toBool())
        background = m_bgMarked;
    if (background.isValid())
        painter->fillRect(fill, background);
    if (m_bRowLines)
        painter->drawLine(fill.left(), fill.bottom(), fill.right(), fill.bottom());
    // Restored before the return, so a derived painter continues with the pen and opacity it had
    // set.
    painter->restore();
    if (m_bCustomDraw)
        return;

    QColor text = item.palette.color(QPalette::Text);
    if (item.state & QStyle::State_Selected) {
        // Takes the highlighted text colour only if the lightened highlight is at least 128 more
        // saturated. A saturation of 200 against white text at 0 passes; a grey highlight at 0
        // does not, and the normal text colour stays.
        const QColor highlight = item.palette.color(QPalette::Highlight).lighter(160);
        const QColor highlightedText = item.palette.color(QPalette::HighlightedText);
        if (highlight.hsvSaturation() - highlightedText.hsvSaturation() >= 128)
            text = highlightedText;
    }
    painter->save();
    painter->setPen(text);
    const QString display = index.data(Qt::DisplayRole).toString();
    QRect textRect = item.rect;
    if (!item.icon.isNull()) {
        painter->drawPixmap(QRect(item.rect.left() + 1, item.rect.top() + 2, 18, 18),
                            item.icon.pixmap(18, 18, QIcon::Normal));
        // The icon takes 1 pixel of margin and 18 of width, so the text starts at 19.
        textRect.setLeft(item.rect.left() + 19);
    }
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(display, Qt::ElideRight, item.rect.width()));
    painter->restore();
}
