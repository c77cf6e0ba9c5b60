#include "SelectDeviceTblView.h"

#include "Widgets/WidgetSkin.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>

namespace {

GUI_SKIN::CSkinEntry *Skin()
{
    return UI::CurrentSkin();
}

} // namespace

SelectTblDelegate::SelectTblDelegate(QAbstractItemView *table)
    : QStyledItemDelegate(table)
    , m_pTable(table)
{
    initialize();
}

void SelectTblDelegate::initialize()
{
    if (GUI_SKIN::CSkinEntry *skin = Skin()) {
        if (QFont *font = skin->get_font(18))
            m_textFont = *font;
        if (QColor *selected = skin->get_define_color(2))
            m_selectedBackground = *selected;
    }
    if (!m_selectedBackground.isValid())
        m_selectedBackground = QColor(6, 65, 114);
}

void SelectTblDelegate::SetBackgroundColors(QColor normal, QColor selected)
{
    m_normalBackground = normal;
    m_selectedBackground = selected;
}

void SelectTblDelegate::SetItemFont(QFont *font, QColor colour)
{
    if (font)
        m_textFont = *font;
    m_textColor = colour;
}

QString SelectTblDelegate::RowText(const TySpDeviceInfo &device)
{
    if (!device)
        return QString();
    if (device->GetMACAddress() == QLatin1String("NONE"))
        return tr("None");
    return QStringLiteral("%1 (%2)").arg(device->GetDeviceName(true), device->GetAddress());
}

void SelectTblDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setOpacity(m_dOpacity);
    painter->setPen(m_textColor);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? m_selectedBackground : m_normalBackground);
    painter->setFont(m_textFont);
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    const TySpDeviceInfo device = index.data(SelectDeviceTblView::kDeviceRole).value<TySpDeviceInfo>();
    if (device) {
        const QRect textRect = option.rect.adjusted(12, 0, -12, 0);
        const QString text
            = QFontMetrics(m_textFont).elidedText(RowText(device), option.textElideMode, textRect.width());
        painter->drawText(textRect, alignment, text);
    }
    painter->restore();
}

bool SelectTblDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

SelectDeviceTblView::SelectDeviceTblView(QWidget *parent)
    : QTableView(parent)
{
    // By the name the signal carries, so that receivers may connect it queued (and spies record it).
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAutoFillBackground(false);
    setSortingEnabled(false);
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);

    m_pHScrollBar = new UI::QPxScrollBar(Qt::Horizontal, this);
    m_pVScrollBar = new UI::QPxScrollBar(Qt::Vertical, this);
    SetScrollImage();
    setHorizontalScrollBar(m_pHScrollBar);
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);

    setItemDelegate(new SelectTblDelegate(this));
    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    setMinimumSize(0, 0);

    m_pModel = new QStandardItemModel(0, 1, this);
    m_pModel->setHorizontalHeaderLabels({QStringLiteral("LPR SEARCH")});
    setModel(m_pModel);
    horizontalHeader()->hide();
    setStyle(new QFlatStyle(style(), this));

    for (UI::QPxScrollBar *bar : {m_pHScrollBar, m_pVScrollBar}) {
        connect(bar, &QScrollBar::sliderPressed, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QScrollBar::sliderMoved, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QScrollBar::sliderReleased, viewport(), qOverload<>(&QWidget::update));
    }
    connect(m_pHScrollBar, &QScrollBar::sliderMoved, horizontalHeader()->viewport(), qOverload<>(&QWidget::update));
}

void SelectDeviceTblView::SetScrollImage()
{
    GUI_SKIN::CSkinEntry *skin = Skin();
    if (!skin)
        return;
    const auto set = [skin](unsigned int id, auto setter) {
        if (GUI_SKIN::ButtonImages *image = skin->get_button_image(id))
            setter(image);
    };
    set(31, [this](GUI_SKIN::ButtonImages *i) { m_pVScrollBar->setPixmapAddLine(i->normal, i->over, i->pressed); });
    set(32, [this](GUI_SKIN::ButtonImages *i) { m_pVScrollBar->setPixmapSubLine(i->normal, i->over, i->pressed); });
    set(33, [this](GUI_SKIN::ButtonImages *i) { m_pHScrollBar->setPixmapAddLine(i->normal, i->over, i->pressed); });
    set(34, [this](GUI_SKIN::ButtonImages *i) { m_pHScrollBar->setPixmapSubLine(i->normal, i->over, i->pressed); });
    set(35, [this](GUI_SKIN::ButtonImages *i) {
        for (UI::QPxScrollBar *bar : {m_pVScrollBar, m_pHScrollBar})
            bar->setPixmapBG(i->normal, i->normal, i->normal);
    });
    set(36, [this](GUI_SKIN::ButtonImages *i) {
        for (UI::QPxScrollBar *bar : {m_pVScrollBar, m_pHScrollBar})
            bar->setPixmapSlider(i->normal, i->over, i->pressed);
    });
    const int margin = int(skin->get_coordinate_size(26));
    for (UI::QPxScrollBar *bar : {m_pVScrollBar, m_pHScrollBar})
        bar->setSliderAdjustMargin(QMargins(margin, 0, -margin, 0));
}

void SelectDeviceTblView::AddItem(QSharedPointer<DEVICE_INFO> device)
{
    auto *item = new QStandardItem(device ? device->GetDeviceName(true) : QString());
    item->setData(QVariant::fromValue(device), kDeviceRole);
    item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setEditable(false);
    m_pModel->appendRow(item);
    setRowHeight(m_pModel->rowCount() - 1, m_nRowHeight);
}

QVariant SelectDeviceTblView::GetSelectItem()
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
    if (rows.isEmpty())
        return QVariant::fromValue(TySpDeviceInfo());
    return GetSelectItem(rows.first());
}

QVariant SelectDeviceTblView::GetSelectItem(QModelIndex index)
{
    return index.data(kDeviceRole);
}

void SelectDeviceTblView::RemoveAllItem()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
}

void SelectDeviceTblView::SetBackgroundColor(QColor colour)
{
    m_backgroundColor = colour;
    viewport()->update();
}

void SelectDeviceTblView::columnWidthResize()
{
    int width = this->width();
    if (m_pVScrollBar && m_pVScrollBar->isVisible())
        width -= m_pVScrollBar->width();
    if (width != m_nLastWidth) {
        m_nLastWidth = width;
        setColumnWidth(0, width);
    }
}

void SelectDeviceTblView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (!(index.flags() & Qt::ItemIsEnabled)) {
        event->ignore();
        return;
    }
    const TySpDeviceInfo device = index.data(kDeviceRole).value<TySpDeviceInfo>();
    // A receiver must always get a device: a row without one announces nothing.
    if (device)
        emit sigDoubleClickedItems(device);
}

void SelectDeviceTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    viewport()->update();
}

void SelectDeviceTblView::keyPressEvent(QKeyEvent *event)
{
    // The table keeps Escape: it neither reaches the dialog nor clears the selection.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SelectDeviceTblView::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(viewport());
        painter.fillRect(rect(), m_backgroundColor);
    }
    QTableView::paintEvent(event);
}

void SelectDeviceTblView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTableView::resizeEvent(event);
}

void SelectDeviceTblView::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTableView::showEvent(event);
}
