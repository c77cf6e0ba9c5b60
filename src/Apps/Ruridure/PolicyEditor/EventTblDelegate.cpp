#include "PolicyEditor/EventTblDelegate.h"

#include "Container/VxContainer.h"
#include "PolicyEditor/EventTblModel.h"
#include "PolicyEditor/EventTblView.h"
#include "Widgets/ColorBoxes.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// The combo's entries in the order the operator finds them: recorder alarm first, then the
// camera alarms, the basic events and the analytics.
const int kEventInOrder[] = {20, 0, 1, 18, 19, 2, 3, 4, 5, 7, 16, 17, 8, 9, 10, 11, 12, 13, 14, 15};

QColor Define(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *color = skin ? skin->get_define_color(id) : nullptr;
    return color ? *color : QColor();
}

} // namespace

QEventTblDelegate::QEventTblDelegate(QEventTblView *view, VxContainer *container)
    : QCmnSetupTableStyledItemDelegate(view, true, container)
    , m_pTable(view)
{
    if (!m_pSkinEntry)
        return;
    m_pComboStyle = m_pSkinEntry->get_text_button_info(10);
    if (GUI_SKIN::PixmapImages *image = m_pSkinEntry->get_pixmap_image(31))
        m_pAddMoreImage = image->image;
}

QRect QEventTblDelegate::addMoreRect(const QRect &cell) const
{
    if (!m_pAddMoreImage || m_pAddMoreImage->isNull())
        return QRect();
    const QSize size = m_pAddMoreImage->size();
    return QRect(cell.right() - 6 - size.width() + 1, cell.top() + (cell.height() - size.height()) / 2, size.width(),
                 size.height());
}

QRect QEventTblDelegate::checkBoxRect(const QStyleOptionViewItem &option) const
{
    QStyleOptionButton box;
    box.rect = option.rect;
    QStyle *style = m_pTable->style();
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pTable);
    // Centred in the cell.
    return QRect(option.rect.center() - QPoint(indicator.width() / 2, indicator.height() / 2), indicator.size());
}

void QEventTblDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QCmnSetupTableStyledItemDelegate::paint(painter, opt, index);

    painter->save();
    painter->setFont(m_font);
    painter->setPen(!(opt.state & QStyle::State_Enabled)       ? m_text4
                        : (opt.state & QStyle::State_Selected) ? m_text2
                                                               : m_text1);
    const int kind = index.data(kEventCellKindRole).toInt();
    if (kind & EVENT_CELL_TEXT) {
        QRect textRect = opt.rect;
        if (opt.direction == Qt::RightToLeft)
            textRect.setRight(textRect.right() - 10);
        else
            textRect.setLeft(textRect.left() + 10);
        if (kind & EVENT_CELL_ADD_MORE)
            textRect.setRight(addMoreRect(opt.rect).isValid() ? addMoreRect(opt.rect).left() - 5 : textRect.right());
        const QString text = opt.fontMetrics.elidedText(opt.text, opt.textElideMode, textRect.width() - 5);
        const int alignment = index.data(Qt::TextAlignmentRole).isValid() ? index.data(Qt::TextAlignmentRole).toInt()
                                                                          : int(Qt::AlignVCenter | Qt::AlignLeft);
        m_pTable->style()->drawItemText(painter, textRect, alignment, opt.palette, true, text, QPalette::NoRole);
        if ((kind & EVENT_CELL_ADD_MORE) && m_pAddMoreImage)
            painter->drawPixmap(addMoreRect(opt.rect), *m_pAddMoreImage);
    } else if (kind & EVENT_CELL_CHECK) {
        QStyleOptionButton box;
        box.rect = checkBoxRect(opt);
        box.state = QStyle::State_Enabled
            | (index.data(kEventCheckStateRole).toInt() == 2 ? QStyle::State_On : QStyle::State_Off);
        if (opt.state & QStyle::State_MouseOver)
            box.state |= QStyle::State_MouseOver;
        m_pTable->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_pTable);
    } else if (kind & EVENT_CELL_COMBO) {
        if (!m_pTable->indexWidget(index))
            makeComboBox(index);
        if (auto *combo = qobject_cast<UI::QColorComboBox *>(m_pTable->indexWidget(index))) {
            const QRect rect = opt.rect.adjusted(1, 0, -1, -1);
            if (combo->geometry() != rect) {
                combo->SetSize(rect.size()); // places the box at the origin
                combo->move(rect.topLeft());
            }
            combo->setBackgroundColors(Define(m_pSkinEntry, 10), Define(m_pSkinEntry, 10), Define(m_pSkinEntry, 10),
                                       Define(m_pSkinEntry, 2), Define(m_pSkinEntry, 10), QColor(59, 83, 106));
            combo->setForceSelected(m_pTable->selectionModel()
                                    && m_pTable->selectionModel()->isRowSelected(index.row(), index.parent()));
            combo->setDrawAddMoreButton(kind & EVENT_CELL_ADD_MORE);
            combo->update();
        }
    }
    painter->restore();
}

void QEventTblDelegate::makeComboBox(const QModelIndex &index) const
{
    QEventTblModel *model = m_pTable->sourceModel();
    QModelIndex source = m_pTable->proxyModel()->mapToSource(index);
    auto *item = static_cast<QEventTblItem *>(model->itemFromIndex(source));
    if (!item)
        return;
    const TySpEventPolicy policy = source.data(kEventPolicyRole).value<TySpEventPolicy>();
    if (UI::QColorComboBox *old = model->GetComboPtrFromIndex(source))
        model->RemoveMapComboPtrToIndex(old);
    item->SetComboBoxPtr(nullptr);

    auto *combo = new UI::QColorComboBox(m_pTable, m_pContainer);
    combo->m_pOwnerItem = item;
    combo->setDrawLine(false);
    combo->setAutoFillBackground(true);
    if (m_pComboStyle && (m_pComboStyle->flags & 0x20)) {
        combo->setBackgroundColors(Define(m_pSkinEntry, 10), Define(m_pSkinEntry, 10), Define(m_pSkinEntry, 10),
                                   Define(m_pSkinEntry, 2), Define(m_pSkinEntry, 10), Define(m_pSkinEntry, 4));
        const QColor text = Define(m_pSkinEntry, 15);
        combo->setTextColors(text, text, text, text, text);
    }
    if (QFont *font = m_pSkinEntry ? m_pSkinEntry->get_font(19) : nullptr)
        combo->setFont(*font);
    item->SetComboBoxPtr(combo);

    if (source.column() == 1) {
        for (int kind : kEventInOrder) {
            const auto value = QEventTblView::eEventInIndex(kind);
            combo->addItem(EnumString<QEventTblView::eEventInIndex>::From(value), kind);
        }
        int current = 0;
        if (policy) {
            const int wanted = m_pTable->GetEventInIndexFromType(policy->eventin_type);
            current = qMax(0, combo->findData(wanted));
            const bool option = QEventTblView::HasEventInOption(
                m_pTable->GetEventInTypeFromIndex(QEventTblView::eEventInIndex(combo->itemData(current).toInt())));
            combo->setDrawAddMoreButton(option);
            item->setData(option ? EVENT_CELL_COMBO | EVENT_CELL_ADD_MORE : EVENT_CELL_COMBO, kEventCellKindRole);
        }
        combo->setCurrentIndex(current);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), m_pTable,
                &QEventTblView::slotEventInIndexChanged);
    } else {
        for (int kind = 0; kind <= EVENTOUT_MESSAGE_POPUP; ++kind)
            combo->addItem(EnumString<QEventTblView::eEventOutIndex>::From(QEventTblView::eEventOutIndex(kind)));
        if (policy && !m_pTable->IsKnownEventOutType(policy->eventout_type)) {
            // Shown as what it is, not as the first action: such a policy runs nothing.
            combo->addItem(tr("Unknown (%1)").arg(int(policy->eventout_type)));
            combo->setCurrentIndex(combo->count() - 1);
        } else {
            combo->setCurrentIndex(policy ? m_pTable->GetEventOutIndexFromType(policy->eventout_type) : 0);
        }
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), m_pTable,
                &QEventTblView::slotEventOutIndexChanged);
    }
    connect(combo, &UI::QColorComboBox::signalComboClicked, m_pTable, &QEventTblView::slotEventComboClicked);
    model->InsertMapComboPtrToIndex(combo, source);
    m_pTable->setIndexWidget(index, combo);
}

bool QEventTblDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->pos();
        const int kind = index.data(kEventCellKindRole).toInt();
        const QModelIndex source = m_pTable->proxyModel()->mapToSource(index);
        auto *item = static_cast<QEventTblItem *>(m_pTable->sourceModel()->itemFromIndex(source));
        if (item && (kind & EVENT_CELL_CHECK) && !(kind & EVENT_CELL_TEXT)) {
            if (checkBoxRect(option).contains(pos))
                item->setData(item->data(kEventCheckStateRole).toInt() == 2 ? 0 : 2, kEventCheckStateRole);
        } else if (item && (kind & EVENT_CELL_TEXT) && (kind & EVENT_CELL_ADD_MORE)) {
            if (addMoreRect(option.rect).contains(pos))
                item->emitClickedAddMoreButton();
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
