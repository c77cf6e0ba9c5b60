#include "SelectDeviceTblView.h"

#include "Config/GlobalConfig.h"
#include "Lists/CommonTblHeaderView.h"
#include "Lists/CommonTblLook.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

GUI_SKIN::CSkinEntry *Skin()
{
    return QGlobalConfig::GetInstance()->GetSkinLibrary();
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
    , m_pSkin(Skin())
{
    // By the name the signal carries, so that receivers may connect it queued (and spies record it).
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAutoFillBackground(false);
    CommonTbl::setUpFlatTable(this, m_pSkin, m_pHScrollBar, m_pVScrollBar);
    verticalHeader()->hide();

    m_pHeader = new QCommonTblHeaderView(this, m_pSkin, false, kViewMode);
    m_pHeader->SetHeaderStringList({QStringLiteral(QT_TRANSLATE_NOOP("QCommonTblHeaderView", "LPR SEARCH"))});
    setHorizontalHeader(m_pHeader);

    setItemDelegate(new SelectTblDelegate(this));
    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    setMinimumSize(0, 0);

    m_pModel = new QCommonTblListModel(this, 1, kViewMode, m_pSkin);
    setModel(m_pModel);
    m_pHeader->hide();
    CommonTbl::setFlatStyle(this, m_pSkin, false);

    for (UI::QPxScrollBar *bar : {m_pHScrollBar, m_pVScrollBar}) {
        connect(bar, &QScrollBar::sliderPressed, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QScrollBar::sliderMoved, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QScrollBar::sliderReleased, viewport(), qOverload<>(&QWidget::update));
    }
    connect(m_pHScrollBar, &QScrollBar::sliderMoved, m_pHeader->viewport(), qOverload<>(&QWidget::update));
}

void SelectDeviceTblView::SetScrollImage()
{
    CommonTbl::setScrollBarImages(m_pSkin, m_pVScrollBar, m_pHScrollBar);
}

void SelectDeviceTblView::AddItem(QSharedPointer<DEVICE_INFO> device)
{
    if (m_pModel->InsertItem(m_pModel->rowCount(), device))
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
    m_pModel->Clear();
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
