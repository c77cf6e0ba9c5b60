#include "Install/DeviceTblPainters.h"

#include "Install/DeviceListModel.h"
#include "Install/DeviceTblView.h"

#include "Container/VxContainer.h"
#include "skin/SkinEntry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

QDeviceListHeaderView::QDeviceListHeaderView(QAbstractItemView *view, VxContainer *container)
    : QCmnHeaderView(view, container, true)
{
    GUI_SKIN::CSkinEntry *skin = container ? container->GetSkinEntry() : nullptr;
    if (!skin)
        return;
    QColor *caption = skin->get_define_color(15);
    SetFontEx(skin->get_font(19), caption, caption);
    setFixedHeight(44);
}

QDeviceItemDelegate::QDeviceItemDelegate(QDeviceTblView *view, VxContainer *container)
    : QCmnSetupTableStyledItemDelegate(view, true, container)
    , m_pTable(view)
{
    setColumeMapper(view ? view->tableMode() : 1);
}

void QDeviceItemDelegate::setColumeMapper(unsigned char mode)
{
    m_columns.clear();
    if (mode == 1) {
        for (unsigned char column = 0; column < 7; ++column)
            m_columns.insert(column, column);
    }
}

unsigned char QDeviceItemDelegate::getColumeToType(int column)
{
    const auto key = static_cast<unsigned char>(column);
    if (!m_columns.contains(key))
        m_columns.insert(key, 0);
    return m_columns.value(key);
}

void QDeviceItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    QStyle *style = m_pTable->style();
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, m_pTable);
    QCmnSetupTableStyledItemDelegate::paint(painter, option, index);

    painter->save();
    painter->setFont(m_font);
    const bool enabled = index.flags() & Qt::ItemIsEnabled;
    QColor pen = m_text1;
    if (!enabled)
        pen = m_text4;
    else if (item.state & QStyle::State_Selected)
        pen = m_text3;
    if (pen.isValid())
        painter->setPen(pen);
    const int alignment = index.data(Qt::TextAlignmentRole).isValid() ? index.data(Qt::TextAlignmentRole).toInt()
                                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    const unsigned char kind = m_columns.value(static_cast<unsigned char>(index.column()), 0);
    const QString display = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(m_font);
    if (kind == 0) {
        QStyleOptionButton box;
        box.rect = item.rect;
        box.palette = item.palette;
        const bool checked = index.data(QDeviceListModel::StateRole).toInt() == 2;
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        if (item.state & QStyle::State_MouseOver)
            box.state |= QStyle::State_MouseOver;
        style->drawControl(QStyle::CE_CheckBox, &box, painter, m_pTable);
    } else {
        int width = textRect.width() - 5;
        if (kind == 1) {
            width = textRect.width() - 20;
            if (item.direction == Qt::RightToLeft)
                textRect.setRight(textRect.right() - 10);
            else
                textRect.setLeft(textRect.left() + 10);
        } else if (kind == 6) {
            width = textRect.width();
        }
        painter->drawText(textRect, alignment, metrics.elidedText(display, item.textElideMode, width));
    }
    painter->restore();
}

bool QDeviceItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    if (!model || !(index.flags() & Qt::ItemIsEnabled) || event->type() != QEvent::MouseButtonRelease)
        return false;
    if (getColumeToType(index.column()) != 0)
        return false;
    QStyleOptionButton box;
    box.rect = option.rect;
    const QRect hit = m_pTable->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pTable);
    if (!hit.contains(static_cast<QMouseEvent *>(event)->pos()))
        return false;
    const int old = index.data(QDeviceListModel::StateRole).toInt();
    model->setData(index, old == 2 ? 0 : 2, QDeviceListModel::StateRole);
    return false;
}
