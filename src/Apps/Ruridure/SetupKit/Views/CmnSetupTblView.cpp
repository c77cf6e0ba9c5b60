/*
 * Feeds a one-column table of records and paints its background and row lines. Writing calls turn
 * null records away and pass the rest to the source model, while reading calls first map a shown
 * row or index to column 0 of the source and take the record out of its data. The constructor can
 * end before the models or the delegate exist, so the methods that use them test the pointers
 * first. The column width is fitted again on show, resize, insertion and autoResize, but only when
 * the available width has changed.
 */
#include "CmnSetupTblView.h"

#include "CmnHeaderView.h"
#include "CmnSetupItemDelegates.h"
#include "Container/VxContainer.h"
#include "SetupRoles.h"
#include "Widgets/FlatStyle.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/ScrollBarPictures.h"
#include "devfinder/DeviceInfo.h"
#include "skin/SkinEntry.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>

// Runs in stages, and the order matters: scroll bars first, then the skin line that decides
// whether to go on, then header, delegate, models and style. A return at the skin line leaves the
// header, delegate and both models null.
QCmnSetupTblView::QCmnSetupTblView(QWidget *parent, VxContainer *container, bool showCheckBox)
    : QTableView(parent)
    , m_pContainer(container)
    , m_pVScrollBar(new UI::QPxScrollBar(Qt::Vertical, this))
    , m_pHScrollBar(new UI::QPxScrollBar(Qt::Horizontal, this))
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), Qt::NoBrush);
    setPalette(palette);
    setSortingEnabled(false);
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);

    // A null container gives a null skin entry, which in turn gives a null line below, so the
    // constructor ends before the code that uses the skin entry without a test.
    m_pSkinEntry = m_pContainer ? m_pContainer->GetSkinEntry() : nullptr;
    if (m_pSkinEntry) {
        UI::SetScrollBarPictures(m_pVScrollBar, m_pSkinEntry, 31, 32, true);
        UI::SetScrollBarPictures(m_pHScrollBar, m_pSkinEntry, 33, 34, true);
    }
    setVerticalScrollBar(m_pVScrollBar);
    setHorizontalScrollBar(m_pHScrollBar);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);

    GUI_SKIN::LineInfos *line = m_pSkinEntry ? m_pSkinEntry->get_skin_line_info(1) : nullptr;
    if (!line)
        return;
    m_linePen.setWidth(line->width);
    if (QColor *color = m_pSkinEntry->get_define_color(9))
        m_linePen.setColor(*color);

    verticalHeader()->hide();
    // QT_TRANSLATE_NOOP only marks the caption for translation under the header's context; the
    // list keeps the untranslated text.
    m_captions = QStringList {QStringLiteral(QT_TRANSLATE_NOOP("QCmnHeaderView", "NAME"))};
    m_pHeader = new QCmnHeaderView(this, m_pContainer, false);
    m_pHeader->SetHeaderStringList(m_captions);
    setHorizontalHeader(m_pHeader);

    m_pDelegate = new QCmnSetupTblItemDelegate(this, m_pContainer);
    m_pDelegate->setShowCheckBox(showCheckBox);
    setItemDelegate(m_pDelegate);
    // A parent without the slot gets no notification.
    if (parent && parent->metaObject()->indexOfSlot("slotCheckClicked(int,bool)") >= 0)
        connect(m_pDelegate, SIGNAL(signalCheckClicked(int, bool)), parent, SLOT(slotCheckClicked(int, bool)));

    // paintEvent spaces its lines by the same m_nRowHeight, so the section size and that field
    // must change together or the lines no longer meet the row borders.
    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    horizontalHeader()->hide();
    if (QColor *background = m_pSkinEntry->get_define_color(10))
        m_backgroundColor = *background;

    // The source model gets one column per caption. The view sits on the proxy, so a row number
    // seen by the view is a proxy row and has to be mapped before it is used on the source.
    m_pSourceModel = new QCmnSetupListModel(this, m_captions.size(), m_pContainer);
    m_pSourceModel->setShowCheckBox(showCheckBox);
    m_pProxyModel = new QCmnSetupListProxyModel(this);
    m_pProxyModel->setSourceModel(m_pSourceModel);
    setModel(m_pProxyModel);

    auto *style = new QFlatStyle(this->style(), this);
    if (showCheckBox) {
        GUI_SKIN::ButtonImages *off = m_pSkinEntry->get_button_image(79);
        GUI_SKIN::ButtonImages *on = m_pSkinEntry->get_button_image(80);
        if (!off || !on) {
            // setStyle has not been called yet, so the table keeps the style it had. The models
            // are already in place, but the repaint connections and the event filter below are not
            // set up on this path.
            delete style;
            return;
        }
        style->setCheckBoxImage(off->normal, off->pressed, on->normal, on->pressed);
    }
    setStyle(style);

    // paintEvent draws lines at fixed places in the viewport, while scrolling moves the pixels
    // already there. A full repaint during a drag keeps shifted copies of those lines from staying
    // behind.
    for (UI::QPxScrollBar *bar : {m_pVScrollBar, m_pHScrollBar}) {
        connect(bar, &QAbstractSlider::sliderPressed, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderMoved, viewport(), qOverload<>(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderReleased, viewport(), qOverload<>(&QWidget::update));
    }
    connect(m_pHScrollBar, &QAbstractSlider::sliderMoved, m_pHeader->viewport(), qOverload<>(&QWidget::update));
    // The table filters its own events, so eventFilter sees a key press before the table's key
    // handling does.
    installEventFilter(this);
}

QCmnSetupTblView::~QCmnSetupTblView() = default;

// An invalid colour is allowed: paintEvent then leaves out both the fill and the edge lines.
void QCmnSetupTblView::SetBackgroundColor(QColor color)
{
    m_backgroundColor = color;
    viewport()->update();
}

// Answers false when the constructor ended before the delegate was made; the colours are then
// dropped, not kept for later.
bool QCmnSetupTblView::setItemBackgroundColor(QColor normal, QColor highlighted, QColor selected, QColor fourth)
{
    if (!m_pDelegate)
        return false;
    m_pDelegate->SetBackgroundColors(normal, highlighted, selected, fourth);
    viewport()->update();
    return true;
}

// Checks the row against the filtered count. If a search leaves 3 of 10 rows, rows 0 to 2 map to
// their source rows, while -1 and 3 give an invalid index.
QModelIndex QCmnSetupTblView::sourceOfRow(int row) const
{
    if (!m_pProxyModel || row < 0 || row >= m_pProxyModel->rowCount())
        return QModelIndex();
    return m_pProxyModel->mapToSource(m_pProxyModel->index(row, 0));
}

// Brings an index of either model to column 0 of the source, where the record is read. An invalid
// index or one from another model gives an invalid index.
QModelIndex QCmnSetupTblView::sourceOf(const QModelIndex &index) const
{
    if (!m_pSourceModel || !index.isValid())
        return QModelIndex();
    if (index.model() == m_pProxyModel)
        return m_pProxyModel->mapToSource(index.siblingAtColumn(0));
    // The overloads that take a row number pass in an index sourceOfRow has already mapped, so
    // source indexes must be accepted as they are.
    if (index.model() == m_pSourceModel)
        return index.siblingAtColumn(0);
    return QModelIndex();
}

// A new row can bring up the vertical scroll bar and narrow the column. An unchanged row count
// means nothing was added, so no fit is needed.
void QCmnSetupTblView::fitAfterInsert(int rowsBefore)
{
    if (m_pSourceModel->rowCount() != rowsBefore)
        columnWidthResize();
}

// A shown row number becomes the source row it stands for; past the shown rows (or -1) appends.
#define SETUP_INSERT_BODY(record) \
    if (!m_pSourceModel || m_pSourceModel->isExistItem(record)) \
        return; \
    const QModelIndex at = sourceOfRow(row); \
    const int rowsBefore = m_pSourceModel->rowCount(); \
    m_pSourceModel->insertItem(at.isValid() ? at.row() : -1, record); \
    fitAfterInsert(rowsBefore);

// A record the model already has is ignored. If a search shows only source rows 4 and 7, inserting
// at row 1 goes to source row 7, and inserting at row 2 passes -1 to the model.
void QCmnSetupTblView::insertItem(int row, QDeviceInfo *info)
{
    if (!info)
        return;
    SETUP_INSERT_BODY(info)
}

void QCmnSetupTblView::insertItem(int row, const TySpDeviceInfo &device)
{
    if (!device)
        return;
    SETUP_INSERT_BODY(device)
}

void QCmnSetupTblView::insertItem(int row, const TySpFavoriteInfo &favorite)
{
    if (!favorite)
        return;
    SETUP_INSERT_BODY(favorite)
}
#undef SETUP_INSERT_BODY

bool QCmnSetupTblView::isExistFavoriteItem(const TySpFavoriteInfo &favorite) const
{
    return m_pSourceModel && favorite && m_pSourceModel->isExistItem(favorite);
}

// The overloads of updateItem and removeItem that take a record do nothing when the model is
// missing or the record is null, so they never hand a null record to the source model.
void QCmnSetupTblView::updateItem(QDeviceInfo *info, bool bCheck)
{
    if (m_pSourceModel && info)
        m_pSourceModel->UpdateItem(info, bCheck);
}

void QCmnSetupTblView::updateItem(const TySpDeviceInfo &device, bool bCheck)
{
    if (m_pSourceModel && device)
        m_pSourceModel->UpdateItem(device, bCheck);
}

void QCmnSetupTblView::updateItem(const TySpFavoriteInfo &favorite, bool bCheck)
{
    if (m_pSourceModel && favorite)
        m_pSourceModel->UpdateItem(favorite, bCheck);
}

void QCmnSetupTblView::updateAllItem(bool bCheck)
{
    if (m_pSourceModel)
        m_pSourceModel->UpdateAllItem(bCheck);
}

void QCmnSetupTblView::updateItem(QDeviceInfo *info)
{
    if (m_pSourceModel && info)
        m_pSourceModel->UpdateItem(info);
}

void QCmnSetupTblView::updateItem(const TySpDeviceInfo &device)
{
    if (m_pSourceModel && device)
        m_pSourceModel->UpdateItem(device);
}

void QCmnSetupTblView::updateItem(const TySpFavoriteInfo &favorite)
{
    if (m_pSourceModel && favorite)
        m_pSourceModel->UpdateItem(favorite);
}

void QCmnSetupTblView::removeItem(QDeviceInfo *info)
{
    if (m_pSourceModel && info)
        m_pSourceModel->removeItem(info);
}

void QCmnSetupTblView::removeItem(const TySpDeviceInfo &device)
{
    if (m_pSourceModel && device)
        m_pSourceModel->removeItem(device);
}

void QCmnSetupTblView::removeItem(const TySpFavoriteInfo &favorite)
{
    if (m_pSourceModel && favorite)
        m_pSourceModel->removeItem(favorite);
}

// With no models, an invalid index compares equal to the null proxy, sourceOf answers an invalid
// index and nothing is removed.
void QCmnSetupTblView::removeItem(const QModelIndex &index)
{
    // An index of the table names a shown row; one of the source model names its own row.
    const QModelIndex source = index.model() == m_pProxyModel ? sourceOf(index) : index;
    if (m_pSourceModel && source.isValid())
        m_pSourceModel->removeItem(source);
}

void QCmnSetupTblView::clear()
{
    if (m_pSourceModel)
        m_pSourceModel->clear();
}

// QVariant::value gives a default value when the stored type does not convert, so asking for the
// wrong kind of record yields null instead of a misread pointer. The other two record getters rely
// on the same rule.
QDeviceInfo *QCmnSetupTblView::getSelectIndexInfo(const QModelIndex &index) const
{
    const QModelIndex source = sourceOf(index);
    return source.isValid() ? source.data(SetupRole::Record).value<QDeviceInfo *>() : nullptr;
}

TySpDeviceInfo QCmnSetupTblView::getSelectIndexInfoEx(const QModelIndex &index) const
{
    const QModelIndex source = sourceOf(index);
    return source.isValid() ? source.data(SetupRole::Record).value<TySpDeviceInfo>() : TySpDeviceInfo();
}

TySpFavoriteInfo QCmnSetupTblView::getFavoriteFromSelectIndex(const QModelIndex &index) const
{
    const QModelIndex source = sourceOf(index);
    return source.isValid() ? source.data(SetupRole::Record).value<TySpFavoriteInfo>() : TySpFavoriteInfo();
}

QDeviceInfo *QCmnSetupTblView::getSelectIndexInfo(int row) const
{
    return getSelectIndexInfo(sourceOfRow(row));
}

TySpDeviceInfo QCmnSetupTblView::getSelectIndexInfoEx(int row) const
{
    return getSelectIndexInfoEx(sourceOfRow(row));
}

TySpFavoriteInfo QCmnSetupTblView::getFavoriteFromSelectIndex(int row) const
{
    return getFavoriteFromSelectIndex(sourceOfRow(row));
}

int QCmnSetupTblView::getRowCount() const
{
    return m_pProxyModel ? m_pProxyModel->rowCount() : 0;
}

// A valid source index proves that the proxy exists, and the constructor makes the source model
// before the proxy, so m_pSourceModel needs no test here.
bool QCmnSetupTblView::getChecked(int row) const
{
    const QModelIndex source = sourceOfRow(row);
    return source.isValid() && m_pSourceModel->getChecked(source.row());
}

// Does nothing if the available width is the one last fitted.
void QCmnSetupTblView::autoResize()
{
    columnWidthResize();
}

// Changing the search changes which rows are shown, so a row number taken before this call may
// name another record afterwards.
void QCmnSetupTblView::slotKeyboardSearch(QString search)
{
    if (m_pProxyModel)
        m_pProxyModel->setSearchText(search);
}

// Ctrl+A emits selectionAll and is still passed on, so the table's own select-all runs as well.
// The modifier is tested by mask, so Ctrl+Shift+A counts too.
bool QCmnSetupTblView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier))
            emit selectionAll();
    }
    return QTableView::eventFilter(watched, event);
}

QSize QCmnSetupTblView::minimumSizeHint() const
{
    return QAbstractScrollArea::minimumSizeHint();
}

void QCmnSetupTblView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
}

void QCmnSetupTblView::mouseMoveEvent(QMouseEvent *event)
{
    // Only drag selection; hovering changes nothing.
    if (event->buttons() & Qt::LeftButton)
        QTableView::mouseMoveEvent(event);
}

// The wheel scrolls without sending sliderMoved, so the repaint connected in the constructor does
// not happen and is asked for here.
void QCmnSetupTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    viewport()->update();
}

// Paints in three layers: background and lines, then the rows by the base class, then the edges
// over them.
void QCmnSetupTblView::paintEvent(QPaintEvent *event)
{
    {
        // This painter must end with its block, because the base class opens its own painter on
        // the viewport and a device takes one at a time.
        QPainter painter(viewport());
        painter.setOpacity(1.0);
        if (m_backgroundColor.isValid())
            painter.fillRect(viewport()->rect(), m_backgroundColor);
        painter.setPen(m_linePen);
        // Whole rows only: a viewport 100 high gives 100 / 34 = 2 lines, at y = 33 and y = 67, the
        // last pixel of each row.
        const int rows = viewport()->height() / m_nRowHeight;
        for (int k = 1; k <= rows; ++k) {
            const int y = k * m_nRowHeight - 1;
            painter.drawLine(0, y, viewport()->width(), y);
        }
    }
    // Counts source rows, so an empty table still shows the background and lines painted above.
    if (m_pSourceModel && m_pSourceModel->rowCount() > 0)
        QTableView::paintEvent(event);
    QPainter painter(viewport());
    if (!m_backgroundColor.isValid())
        return;
    // The edges use the background colour, so they cover the outermost pixels of the rows. In a
    // right-to-left layout 400 wide the side edge is at x = 399.
    painter.setPen(m_backgroundColor);
    const int edge = isRightToLeft() ? viewport()->width() - 1 : 0;
    painter.drawLine(edge, 0, edge, viewport()->height());
    if (!m_pHScrollBar->isVisible())
        painter.drawLine(0, viewport()->height() - 1, viewport()->width(), viewport()->height() - 1);
}

void QCmnSetupTblView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTableView::resizeEvent(event);
}

void QCmnSetupTblView::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTableView::showEvent(event);
}

int QCmnSetupTblView::sizeHintForColumn(int column) const
{
    return QTableView::sizeHintForColumn(column);
}

// Splits the width left beside the vertical scroll bar by weight. A table 300 wide with a visible
// bar of 10 leaves 290, and the single column gets 100 * 290 / 100 = 290.
void QCmnSetupTblView::columnWidthResize()
{
    if (!m_pSourceModel)
        return;
    int available = width();
    if (m_pVScrollBar->isVisible())
        available -= m_pVScrollBar->width();
    // Ends repeated calls early. It also means that hiding or showing a column does not by itself
    // lead to a new fit.
    if (available == m_nLastWidth)
        return;
    m_nLastWidth = available;
    const QList<int> weights {100};
    int weightSum = 0;
    for (int column = 0; column < weights.size() && column < m_pSourceModel->columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        if (weights.at(column) == 0) {
            resizeColumnToContents(column);
            available -= columnWidth(column) - 1;
        }
        weightSum += weights.at(column);
    }
    // The sum stays 0 when the column is hidden, and the division below would then divide by zero.
    if (weightSum == 0)
        return;
    for (int column = 0; column < weights.size() && column < m_pSourceModel->columnCount(); ++column) {
        if (weights.at(column) != 0 && !isColumnHidden(column))
            setColumnWidth(column, weights.at(column) * available / weightSum);
    }
}
