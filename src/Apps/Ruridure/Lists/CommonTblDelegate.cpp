#include "CommonTblDelegate.h"

#include "skin/SkinEntry.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

QColor skinText(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin->get_skin_text_color(id);
    return colour ? *colour : QColor();
}

QColor skinDefine(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin->get_define_color(id);
    return colour ? *colour : QColor();
}

} // namespace

QCommonTblDelegate::QCommonTblDelegate(QAbstractItemView *pView, bool bTextOff, GUI_SKIN::CSkinEntry *pSkin)
    : QStyledItemDelegate(pView)
    , m_pView(pView)
    , m_bTextOff(bTextOff)
    , m_pSkin(pSkin)
{
    initialize();
}

QCommonTblDelegate::~QCommonTblDelegate() = default;

bool QCommonTblDelegate::initialize()
{
    if (!m_pSkin)
        return false;
    if (QFont *font = m_pSkin->get_font(19)) {
        m_textFont = *font;
        m_extensionFont = *font;
    }
    m_extensionFont.setUnderline(true);
    const unsigned short textIds[4] = {21, 22, 23, 24};
    const unsigned short backIds[4] = {10, 10, 2, 10};
    for (int i = 0; i < 4; ++i) {
        m_textColor[i] = skinText(m_pSkin, textIds[i]);
        m_extensionColor[i] = skinText(m_pSkin, 32);
        m_backgroundColor[i] = skinDefine(m_pSkin, backIds[i]);
    }
    GUI_SKIN::LineInfos *line = m_pSkin->get_skin_line_info(1);
    if (!line)
        return false;
    m_gridPen.setWidth(line->width);
    m_gridPen.setColor(skinDefine(m_pSkin, 9));
    return true;
}

void QCommonTblDelegate::SetBackgroundColors(QColor c1, QColor c2, QColor c3, QColor c4)
{
    m_backgroundColor[0] = c1;
    m_backgroundColor[1] = c2;
    m_backgroundColor[2] = c3;
    m_backgroundColor[3] = c4;
}

void QCommonTblDelegate::SetFontEx(QFont *font, QColor *c1, QColor *c2, QColor *c3, QColor *c4)
{
    if (font)
        m_textFont = *font;
    QColor *colours[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i)
        if (colours[i])
            m_textColor[i] = *colours[i];
}

void QCommonTblDelegate::SetFontExtention(QFont *font, QColor *c1, QColor *c2, QColor *c3, QColor *c4)
{
    if (font)
        m_extensionFont = *font;
    m_extensionFont.setUnderline(true);
    QColor *colours[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i)
        if (colours[i])
            m_extensionColor[i] = *colours[i];
}

void QCommonTblDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;
    const QPalette palette = opt.palette;
    const QRect rect = opt.rect;

    painter->save();
    painter->setOpacity(m_dOpacity);
    painter->setPen(m_gridPen);
    QColor fill = m_backgroundColor[0];
    if (opt.state & QStyle::State_Selected)
        fill = m_backgroundColor[2];
    else if (index.data(Qt::UserRole + 6).toBool())
        fill = m_backgroundColor[1];
    painter->fillRect(rect, fill);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();

    if (m_bTextOff)
        return;
    painter->save();
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    QColor pen = palette.color(group, QPalette::Text);
    if (opt.state & QStyle::State_Selected) {
        const QColor highlightedText = palette.color(group, QPalette::HighlightedText);
        if (palette.color(group, QPalette::Highlight).lighter(160).saturation() - highlightedText.saturation() > 127)
            pen = highlightedText;
    }
    painter->setPen(pen);
    QRect textRect = rect;
    if (!opt.icon.isNull()) {
        painter->drawPixmap(QRect(rect.left() + 1, rect.top() + 2, 18, 18),
                            opt.icon.pixmap(QSize(18, 18), QIcon::Normal, QIcon::Off));
        textRect.setLeft(rect.left() + 19);
    }
    const QString text = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, rect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}
