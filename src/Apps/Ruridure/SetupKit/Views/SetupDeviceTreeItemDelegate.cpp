#include "SetupDeviceTreeItemDelegate.h"

#include "Device/DeviceType.h"
#include "SetupDeviceTreeImageItem.h"
#include "SetupDeviceTreeModel.h"
#include "SetupRoles.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyleOptionButton>
#include <QTreeView>

QSetupDeviceTreeItemDelegate::QSetupDeviceTreeItemDelegate(QTreeView *view, VxContainer *container)
    : QCmnSetupTreeStyledItemDelegate(view, true, container, true)
{
    for (unsigned char column = 0; column < 5; ++column)
        m_columnTypes[column] = column;
}

void QSetupDeviceTreeItemDelegate::setColumeMapper(unsigned char mode)
{
    m_nMode = mode;
    m_columnTypes.clear();
    int columns = 0;
    if (mode == 0)
        columns = 5;
    else if (mode == 1)
        columns = 6;
    else if (mode <= 6)
        columns = 1;
    for (int column = 0; column < columns; ++column)
        m_columnTypes[static_cast<unsigned char>(column)] = static_cast<unsigned char>(column);
}

unsigned char QSetupDeviceTreeItemDelegate::getColumeToType(int column)
{
    const auto key = static_cast<unsigned char>(column);
    auto found = m_columnTypes.find(key);
    if (found == m_columnTypes.end())
        found = m_columnTypes.emplace(key, 0).first;
    return found->second;
}

QSize QSetupDeviceTreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), RowHeight);
}

bool QSetupDeviceTreeItemDelegate::drawsCheckBox(const QModelIndex &index, unsigned char type) const
{
    if (!m_bCheckBox || type != 0 || !index.isValid())
        return false;
    return index.model()->hasChildren(index) || index.data(SetupRole::DrawCheckBox).toBool();
}

void QSetupDeviceTreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    QStyle *style = m_pView->style();
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, m_pView);
    if (m_pView->header()->visualIndex(index.column()) == 0) {
        if (item.decorationSize.width() > 0)
            text.setLeft(text.left() - 20);
        item.rect = text;
    }
    QCmnSetupTreeStyledItemDelegate::paint(painter, item, index);
    item.rect = text;

    painter->save();
    painter->setFont(m_font);
    const bool selected = item.state & QStyle::State_Selected;
    const QColor pen = selected ? m_text3 : m_text1;
    if (pen.isValid())
        painter->setPen(pen);
    const QIcon::Mode iconMode = selected ? QIcon::Selected : QIcon::Normal;
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    const auto found = m_columnTypes.find(static_cast<unsigned char>(index.column()));
    const unsigned char type = found == m_columnTypes.end() ? 0 : found->second;
    const bool rightToLeft = item.direction == Qt::RightToLeft;

    if (type >= 1 && type <= 5) {
        const QString elided
            = item.fontMetrics.elidedText(item.text, item.textElideMode, text.right() - 4 - text.left());
        if (rightToLeft)
            text.setRight(text.right() - 10);
        else
            text.setLeft(text.left() + 10);
        style->drawItemText(painter, text, alignment, item.palette, true, elided, QPalette::NoRole);
    } else if (type == 0) {
        if (m_bCheckBox) {
            if (rightToLeft)
                text.setRight(text.right() - 12);
            else
                text.setLeft(text.left() + 12);
        }
        QStyleOptionButton box;
        box.rect = text;
        box.text = QStringLiteral("empty");
        if (m_bCheckBox) {
            box.state = QStyle::State_Enabled
                | (index.data(SetupRole::CheckState).toInt() == 2 ? QStyle::State_On : QStyle::State_Off);
            if (selected)
                box.state |= QStyle::State_MouseOver;
            if (drawsCheckBox(index, type))
                style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_pView);
        }
        const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pView);
        text.setLeft(text.left() + indicator.width() + 12);
        if (!item.icon.isNull()) {
            text.setLeft(text.left() + 4);
            if (index.model()->hasChildren(index)) {
                const QPixmap arrow = item.icon.pixmap(item.decorationSize, iconMode,
                                                       m_pView->isExpanded(index) ? QIcon::On : QIcon::Off);
                style->drawItemPixmap(painter, text, Qt::AlignLeft | Qt::AlignVCenter, arrow);
            }
            text.setLeft(text.left() + item.decorationSize.width() + 4);
        }
        const QVariant picture = index.data(SetupRole::ImageItem);
        if (picture.canConvert<QSetupDeviceTreeImageItem>()
            && picture.userType() == qMetaTypeId<QSetupDeviceTreeImageItem>()) {
            QSetupDeviceTreeImageItem image = picture.value<QSetupDeviceTreeImageItem>();
            item.rect = text;
            image.paintState(painter, item, 0, 0, index.data(SetupRole::DeviceState).toInt(), alignment, m_font);
        } else {
            const int width = text.right() - 9 - text.left() - item.decorationSize.width();
            const QString elided = item.fontMetrics.elidedText(item.text, item.textElideMode, width);
            style->drawItemText(painter, text, alignment, item.palette, true, elided, QPalette::NoRole);
        }
    }
    painter->restore();
}

QRect QSetupDeviceTreeItemDelegate::checkBoxHitArea(const QStyleOptionViewItem &option) const
{
    QStyleOptionButton box;
    box.rect = option.rect.adjusted(10, 0, 0, 0);
    box.text = QStringLiteral("empty");
    return m_pView->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pView);
}

QSetupDeviceTreeListModel *QSetupDeviceTreeItemDelegate::treeModel(QAbstractItemModel *model)
{
    if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(model))
        return qobject_cast<QSetupDeviceTreeListModel *>(proxy->sourceModel());
    return qobject_cast<QSetupDeviceTreeListModel *>(model);
}

bool QSetupDeviceTreeItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!model || !(model->flags(index) & Qt::ItemIsEnabled))
        return false;
    const int mark = index.data(SetupRole::CheckState).toInt();
    const QRect indicator = checkBoxHitArea(option);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    const QPoint at = static_cast<QMouseEvent *>(event)->pos();

    if (type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || getColumeToType(index.column()) != 0)
            return false;
        const int w = indicator.right() - indicator.left();
        const int h = indicator.bottom() - indicator.top();
        const int left = (indicator.left() + indicator.right()) / 2 + 9 + w - w / 2;
        const int top = (indicator.top() + indicator.bottom()) / 2 - h / 2;
        const QRect arrow(QPoint(left, top), QPoint(left + w, top + h));
        if (arrow.contains(at))
            m_pView->setExpanded(index, !m_pView->isExpanded(index));
        return false; // the view's own press handling still runs
    }
    if (type == QEvent::MouseButtonDblClick) {
        if (indicator.contains(at))
            return false;
        m_pView->setExpanded(index, !m_pView->isExpanded(index));
        return true;
    }
    // A release flips a mark only where a box is drawn.
    if (!indicator.contains(at) || !drawsCheckBox(index, getColumeToType(index.column())))
        return false;
    if (!model->setData(index, mark == 2 ? 0 : 2, SetupRole::CheckState))
        return true;
    if (m_nMode == 2)
        carryMark(model, index, mark);
    return true;
}

void QSetupDeviceTreeItemDelegate::carryMark(QAbstractItemModel *model, const QModelIndex &index, int oldMark)
{
    QSetupDeviceTreeListModel *tree = treeModel(model);
    const TySpDeviceInfo device = index.data(SetupRole::Record).value<TySpDeviceInfo>();
    if (!tree || !device)
        return;
    if (HasChildDevice(device->GetDeviceType())) {
        // Every listed channel with a row takes the recorder's new mark.
        for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
            if (tree->findItem(child))
                tree->UpdateCheckItem(child, oldMark != 2);
        }
        return;
    }
    if (!IsNvrCamera(device->GetDeviceType()) || !index.parent().isValid())
        return;
    const TySpDeviceInfo recorder = index.parent().data(SetupRole::Record).value<TySpDeviceInfo>();
    if (!recorder)
        return;
    // The recorder is checked exactly when each of its channels that has a row is.
    bool all = true;
    for (const TySpDeviceInfo &child : qAsConst(recorder->childDevices)) {
        QStandardItem *cell = tree->findItem(child);
        if (cell && cell->data(SetupRole::CheckState).toInt() != 2) {
            all = false;
            break;
        }
    }
    tree->UpdateCheckItem(recorder, all);
}
