/*
 * Paints the weekly hour grid: header frames, hour cells and flat header boxes. For a cell, the
 * delegate reads the on flag from the model, fills the background, draws icon and text through the
 * widget's style, then adds the grid lines on top. The style takes over drawing for header
 * sections and passes other controls and primitives to its base style. None of these classes
 * changes the model; they turn its roles and the palette into pixels.
 */
#include "PolicyEditor/EventScheduleParts.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionHeader>

namespace UI {

QEventScheduleTableViewHeader::QEventScheduleTableViewHeader(Qt::Orientation orientation, QWidget *parent)
    : QPxTableViewHeader(orientation, parent)
{ }

// The base class paints first because the frame has to lie on top of the section backgrounds.
void QEventScheduleTableViewHeader::paintEvent(QPaintEvent *event)
{
    QPxTableViewHeader::paintEvent(event);
    // A frame on three sides; the grid's own lines close the fourth.
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(17, 33, 48), 1));
    // QRect's right and bottom edges are the last pixels inside, so a viewport 100 pixels wide
    // gets its right line at x = 99, still visible.
    const QRect r = viewport()->rect();
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.drawLine(r.topRight(), r.bottomRight());
}

// Goes straight to QHeaderView, passing over any section painting in QPxTableViewHeader.
void QEventScheduleTableViewHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

QEventScheduleTableViewStyledItemDelegate::QEventScheduleTableViewStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_pParentView(parent)
{ }

void QEventScheduleTableViewStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                      const QModelIndex &index) const
{
    if (!index.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // A cell never looks selected, focused or hovered: only its hour tells.
    opt.state = QStyle::State_Enabled;
    painter->save();
    // The fill comes before the panel, icon and text, or it would cover them.
    if (index.data(kScheduleHourOnRole).toBool())
        painter->fillRect(opt.rect, QColor(16, 168, 40));
    QStyle *style = opt.widget ? opt.widget->style() : nullptr;
    if (style) {
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, nullptr);
        if (!opt.icon.isNull())
            opt.icon.paint(painter, opt.rect, opt.decorationAlignment);
        if (!opt.text.isEmpty())
            style->drawItemText(painter, opt.rect, Qt::AlignCenter, opt.palette, true, opt.text);
    }
    painter->restore();

    painter->save();
    painter->setPen(QPen(m_lineColor, 1));
    const QRect r = opt.rect;
    const QAbstractItemModel *model = index.model();
    // The last column and row get no closing line: with 24 columns, columns 0 to 22 draw a right
    // edge and column 23 does not.
    if (index.column() < model->columnCount(index.parent()) - 1)
        painter->drawLine(r.topRight(), r.bottomRight());
    if (index.row() < model->rowCount(index.parent()) - 1)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

QSize QEventScheduleTableViewStyledItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                                          const QModelIndex &index) const
{
    // Only the width depends on the content; the height matches the 35 pixel sections of the
    // grid's vertical header.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_nRowHeight);
}

QWidget *QEventScheduleTableViewStyledItemDelegate::createEditor(QWidget *, const QStyleOptionViewItem &,
                                                                 const QModelIndex &) const
{
    // Without an editor, a double click or a key press cannot start editing in a cell.
    return nullptr;
}

void QEventScheduleTableViewStyledItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
}

QEventScheduleTableStyle::QEventScheduleTableStyle(QStyle *style)
    : QProxyStyle(style)
{ }

// The key makes QProxyStyle create its own base style, which it then owns.
QEventScheduleTableStyle::QEventScheduleTableStyle(const QString &key)
    : QProxyStyle(key)
{ }

void QEventScheduleTableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QEventScheduleTableStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    if (element != CE_Header) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!header || header->version < 1)
        return;
    // Leaves one pixel free at the left, top and right: a 49 by 37 section is filled over 47 by 36
    // pixels.
    const QRect rect = header->rect.adjusted(1, 1, -1, 0);
    if (widget)
        painter->setFont(widget->font());
    painter->fillRect(rect, header->palette.brush(header->palette.currentColorGroup(), QPalette::Button));
    // The text takes the painter's current pen, so the caller must set the text colour beforehand.
    painter->drawText(rect, Qt::AlignCenter, header->text);
}

} // namespace UI
