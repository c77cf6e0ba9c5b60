/*
 * Shows a flat one-column list of event kinds with tick boxes, and a popup dialog that fills it
 * from a fixed table of kinds. The model holds each row's record and tick state under its own
 * roles on column 0, and the delegate and the table both read and write ticks there. A mouse
 * release goes to the delegate, which flips the stored tick and signals the table; the table then
 * brings the "All Event" row into line with the others and emits the chosen names as one text. The
 * table depends on the skin: without the needed line style it has no model, and most of its
 * methods then do nothing.
 */
#include "EventTypeTblView.h"

#include "Lists/CommonTblHeaderView.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/CommonTblLook.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>

Q_LOGGING_CATEGORY(lcEventTypes, "ruridure.lists.eventtypes", QtWarningMsg)

namespace {

// Counting and collecting recognise the row by this value, but slotCheckClicked also takes it to
// be row 0, so it has to be inserted first. The value must match the -1 in Kinds().
constexpr int kAllRow = -1; // nValue of the "All Event" row

} // namespace

// ---- Cells ----------------------------------------------------------------------------------------

QEventTypeTblDelegate::QEventTypeTblDelegate(QEventTypeTblView *table, int viewMode, GUI_SKIN::CSkinEntry *skin)
    : QCommonTblDelegate(table, true, skin)
    , m_pTable(table)
    , m_nViewMode(viewMode)
{ }

// The base delegate paints the cell first and this method draws on top of it, so the order
// matters. Column 0 gets either a styled check box with its label or plain text; other columns get
// nothing more here.
void QEventTypeTblDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    // Fills the copy with the index's data, which the style needs to work out the text rectangle;
    // the base delegate is still handed the untouched option.
    initStyleOption(&opt, index);
    QStyle *style = m_pTable->style();
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_pTable);
    if (m_pTable->horizontalHeader()->visualIndex(index.column()) == 0)
        textRect.setLeft(textRect.left() + 1);
    QCommonTblDelegate::paint(painter, option, index);
    const bool selected = opt.state & QStyle::State_Selected;
    const QColor normal = m_textColor[1].isValid() ? m_textColor[1] : QColor(170, 190, 206);
    // A selected row takes colour 3 only if the skin supplied it, otherwise the normal colour.
    // This pen serves the plain text; the check box label is coloured through the box's palette
    // and stays normal even when selected.
    const QColor pen = selected && m_textColor[3].isValid() ? m_textColor[3] : normal;
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setFont(m_textFont);
    painter->setPen(pen);
    if (index.column() == 0 && m_bCheckBox) {
        const commonIndexData record
            = index.sibling(index.row(), 0).data(QCommonTblListModel::RecordRole).value<commonIndexData>();
        // The kinds stand indented under "All Event".
        const int offset = record.nValue != kAllRow ? 40 : 17;
        QStyleOptionButton box;
        box.rect = textRect.adjusted(offset, 0, 0, 0);
        box.palette = opt.palette;
        box.palette.setColor(QPalette::WindowText, normal);
        // Only 2 counts as ticked. A missing value converts to 0 and shows as an empty box.
        const bool checked = index.sibling(index.row(), 0).data(QCommonTblListModel::CheckRole).toInt() == 2;
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        if (opt.state & QStyle::State_MouseOver)
            box.state |= QStyle::State_MouseOver;
        box.fontMetrics = QFontMetrics(m_textFont);
        box.text = box.fontMetrics.elidedText(text, m_pTable->textElideMode(), textRect.width() - 5);
        style->drawControl(QStyle::CE_CheckBox, &box, painter, m_pTable);
    } else if (index.column() == 0) {
        const int alignment = index.data(Qt::TextAlignmentRole).isValid() ? index.data(Qt::TextAlignmentRole).toInt()
                                                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
        // The 10 pixel gap belongs on the side where reading starts, so it moves to the right edge
        // in a right-to-left layout.
        const QRect inset = m_pTable->layoutDirection() == Qt::RightToLeft ? textRect.adjusted(0, 0, -10, 0)
                                                                           : textRect.adjusted(10, 0, 0, 0);
        painter->drawText(inset, alignment,
                          QFontMetrics(m_textFont).elidedText(text, m_pTable->textElideMode(), textRect.width() - 5));
    }
    painter->restore();
    Q_UNUSED(m_nViewMode)
}

// Flips the row's tick on a mouse release anywhere in an enabled cell, not just over the box.
// Returning false leaves the event unconsumed, so the view carries on with its own handling.
bool QEventTypeTblDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &,
                                        const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || !index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    const QModelIndex first = index.sibling(index.row(), 0);
    const bool checked = first.data(QCommonTblListModel::CheckRole).toInt() != 2;
    // Stored before the signal goes out, because slotCheckClicked reads the ticks back from the
    // model. A row holding 0 becomes 2 and is signalled as true; a row holding 2 becomes 0 and is
    // signalled as false.
    model->setData(first, checked ? 2 : 0, QCommonTblListModel::CheckRole);
    emit signalCheckClicked(index.row(), checked);
    return false;
}

// ---- Table ----------------------------------------------------------------------------------------

QEventTypeTblView::QEventTypeTblView(QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool checkBoxes, int viewMode)
    : QTableView(parent)
    , m_pSkin(skin)
    , m_nViewMode(viewMode)
{
    CommonTbl::setUpFlatTable(this, m_pSkin, m_pHScrollBar, m_pVScrollBar);
    GUI_SKIN::LineInfos *line = m_pSkin ? m_pSkin->get_skin_line_info(1) : nullptr;
    // Leaving here means no header, delegate or model is created. The public calls that change or
    // collect rows test m_pModel for this case; recordAt, isChecked and setChecked do not, so
    // their callers must.
    if (!line) {
        qCWarning(lcEventTypes) << "the skin has no line style 1: the table stays without header, cells and model";
        return;
    }
    m_linePen = QPen(line->color, line->width);
    verticalHeader()->hide();
    const QStringList titles {tr("NAME")};
    m_pHeader = new QCommonTblHeaderView(this, m_pSkin, false, -1);
    m_pHeader->SetHeaderStringList(titles);
    setHorizontalHeader(m_pHeader);
    m_pDelegate = new QEventTypeTblDelegate(this, m_nViewMode, m_pSkin);
    m_pDelegate->setCheckBox(checkBoxes);
    setItemDelegate(m_pDelegate);
    connect(m_pDelegate, &QEventTypeTblDelegate::signalCheckClicked, this, &QEventTypeTblView::slotCheckClicked);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    if (m_nViewMode == 5)
        m_pHeader->hide();
    // m_pSkin needs no test from here on: the line style found above can only have come from a
    // skin.
    if (QColor *colour = m_pSkin->get_define_color(10))
        m_backgroundColor = *colour;
    m_pModel = new QCommonTblListModel(this, titles.size(), m_nViewMode, m_pSkin);
    m_pModel->m_bUseCheck = checkBoxes;
    setModel(m_pModel);
    // The model and delegate are already in place, so rows and ticks still work after this return;
    // the flat style, the repaint connections and the header's select-all connection are left out.
    if (checkBoxes && !CommonTbl::hasCheckBoxImages(m_pSkin)) {
        qCWarning(lcEventTypes) << "the skin has no check box images 79 and 80: the table keeps the platform style";
        return;
    }
    CommonTbl::setFlatStyle(this, m_pSkin, checkBoxes);
    // Scrolling can shift pixels already on the viewport, while paintEvent rules its lines at
    // fixed viewport positions. A full repaint during and after a drag puts the lines back where
    // they belong.
    for (UI::QPxScrollBar *bar : {m_pHScrollBar, m_pVScrollBar}) {
        connect(bar, &QAbstractSlider::sliderPressed, viewport(), QOverload<>::of(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderMoved, viewport(), QOverload<>::of(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderReleased, viewport(), QOverload<>::of(&QWidget::update));
    }
    connect(m_pHScrollBar, &QAbstractSlider::sliderMoved, m_pHeader->viewport(), QOverload<>::of(&QWidget::update));
    // Queued, so the ticks change only after the header has finished handling the click that
    // raised the signal.
    connect(m_pHeader, &QCommonTblHeaderView::signalSelectAllCheckBox, this, &QEventTypeTblView::slotSelectAllCheckBox,
            Qt::QueuedConnection);
}

// A negative row appends: with 3 rows present, -1 inserts at row 3. A record the model already
// holds is dropped without notice, so the row count may not grow.
void QEventTypeTblView::InsertItem(int row, commonIndexData data)
{
    if (!m_pModel || m_pModel->IsExistItem(data))
        return;
    m_pModel->InsertItem(row < 0 ? m_pModel->rowCount() : row, data, true);
    columnWidthResize();
}

void QEventTypeTblView::RemoveItem(const QModelIndex &index)
{
    if (m_pModel)
        m_pModel->RemoveItem(index);
}

void QEventTypeTblView::RemoveItem(commonIndexData data)
{
    if (m_pModel)
        m_pModel->RemoveItem(data);
}

int QEventTypeTblView::getRowCount() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

// Needs a model and a row within range; neither is tested here.
commonIndexData QEventTypeTblView::recordAt(int row) const
{
    return m_pModel->index(row, 0).data(QCommonTblListModel::RecordRole).value<commonIndexData>();
}

bool QEventTypeTblView::isChecked(int row) const
{
    return m_pModel->index(row, 0).data(QCommonTblListModel::CheckRole).toInt() == 2;
}

void QEventTypeTblView::setChecked(int row, bool on)
{
    m_pModel->setData(m_pModel->index(row, 0), on ? 2 : 0, QCommonTblListModel::CheckRole);
}

// True only when there is at least one kind and each kind is ticked. The "All Event" row's own
// tick is ignored, so an empty table, or one holding just that row, gives false.
bool QEventTypeTblView::IsItemCheckAll() const
{
    if (!m_pModel)
        return false;
    bool anyKind = false;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        if (recordAt(row).nValue == kAllRow)
            continue;
        anyKind = true;
        if (!isChecked(row))
            return false;
    }
    return anyKind;
}

// Appends to the caller's vector without clearing it. The "All Event" row is skipped, so a full
// selection comes out as the separate ids of its kinds.
void QEventTypeTblView::getCheckEvents(std::vector<int> &events) const
{
    if (!m_pModel)
        return;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const commonIndexData record = recordAt(row);
        if (record.nValue != kAllRow && isChecked(row))
            events.push_back(int(record.nValue));
    }
}

QStringList QEventTypeTblView::getCheckStringList() const
{
    QStringList texts;
    if (m_pModel) {
        for (int row = 0; row < m_pModel->rowCount(); ++row) {
            if (recordAt(row).nValue != kAllRow && isChecked(row))
                texts << m_pModel->index(row, 0).data().toString();
        }
    }
    // The list is never empty: with nothing ticked, or no model, it holds one empty string, which
    // joins to an empty text.
    if (texts.isEmpty())
        texts << QString();
    return texts;
}

void QEventTypeTblView::SetBackgroundColor(QColor colour)
{
    m_backgroundColor = colour;
    viewport()->update();
}

// Writes the ticks straight to the model and does not emit selectEventString itself;
// slotCheckClicked does that after calling it.
void QEventTypeTblView::slotSelectAllCheckBox(bool bCheck)
{
    if (!m_pModel)
        return;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        setChecked(row, bCheck);
}

// Runs after the delegate has stored the new tick. With kinds A and B and everything ticked,
// unticking B clears row 0 and emits "A"; ticking B again finds all kinds ticked, sets row 0 and
// emits "All Event".
void QEventTypeTblView::slotCheckClicked(int nRow, bool bCheck)
{
    if (!m_pModel || nRow < 0 || nRow >= m_pModel->rowCount())
        return;
    const commonIndexData clicked = recordAt(nRow);
    // Row 0 is the "All Event" row.
    if (nRow != 0 && !bCheck)
        setChecked(0, false);
    const bool all = IsItemCheckAll();
    if (all)
        setChecked(0, bCheck);
    // Tested before `all`: when "All Event" is unticked the kinds are still ticked, so `all` is
    // true, and the other order would announce "All Event" and leave the kinds on.
    if (clicked.nValue == kAllRow) {
        slotSelectAllCheckBox(bCheck);
        emit selectEventString(bCheck ? tr("All Event") : QString());
    } else if (all) {
        emit selectEventString(tr("All Event"));
    } else {
        emit selectEventString(getCheckStringList().join(QLatin1Char(',')));
    }
    viewport()->update();
}

// Fits the single column to the table in view mode 5. A table 203 wide with a visible 13 pixel bar
// gets a column of 190. The width is remembered in every mode, and an unchanged width ends the
// call early.
void QEventTypeTblView::columnWidthResize()
{
    int available = width();
    if (m_pVScrollBar && m_pVScrollBar->isVisible())
        available -= m_pVScrollBar->width();
    if (available == m_nLastWidth)
        return;
    m_nLastWidth = available;
    if (m_nViewMode == 5 && m_pModel && m_pModel->columnCount() > 0)
        setColumnWidth(0, available);
}

QSize QEventTypeTblView::minimumSizeHint() const
{
    return QAbstractScrollArea::minimumSizeHint();
}

void QEventTypeTblView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
}

void QEventTypeTblView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without the left button held stop here; a left-button drag still reaches the base
    // class.
    if (event->buttons() & Qt::LeftButton)
        QTableView::mouseMoveEvent(event);
}

void QEventTypeTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    // The wheel scrolls without the bar's slider signals, so the repaint that keeps the fixed
    // lines in place is asked for here.
    viewport()->update();
}

int QEventTypeTblView::sizeHintForColumn(int column) const
{
    return QTableView::sizeHintForColumn(column);
}

// Paints in three layers: background and row rulings, then the cells, then the edge lines on top.
// An empty table, or one without a model, still gets its rulings and edges.
void QEventTypeTblView::paintEvent(QPaintEvent *event)
{
    const int height = viewport()->height();
    const int width = viewport()->width();
    {
        // The block ends this painter before the base class opens its own on the viewport; Qt
        // allows just one active painter per widget.
        QPainter painter(viewport());
        painter.fillRect(rect(), m_backgroundColor);
        painter.setPen(m_linePen);
        // Ruled below the last row too.
        for (int k = 1; k <= height / kRowHeight + 1; ++k)
            painter.drawLine(0, kRowHeight * k - 1, width, kRowHeight * k - 1);
    }
    if (getRowCount() > 0)
        QTableView::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(m_backgroundColor);
    // Covers the ends of the rulings with the background colour on the side where reading starts.
    const int x = layoutDirection() == Qt::RightToLeft ? width - 1 : 0;
    painter.drawLine(x, 0, x, height);
    if (m_pHScrollBar && m_pHScrollBar->isHidden())
        painter.drawLine(0, height - 1, width, height - 1);
    painter.setPen(m_linePen);
    // The left and right edges fall outside the viewport on purpose of the coordinates, leaving
    // the top and bottom lines. With a one pixel pen and a viewport of 200 by 100, the sides land
    // at x -1 and 200, the lines at y 0 and 99.
    painter.drawRect(QRect(QPoint(-1, 0), QPoint(width - 1, height - 2)));
}

void QEventTypeTblView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTableView::resizeEvent(event);
}

// A scroll bar does not count as visible until its window is shown, so a width worked out earlier
// may have ignored it.
void QEventTypeTblView::showEvent(QShowEvent *event)
{
    columnWidthResize();
    QTableView::showEvent(event);
}

// ---- Chooser --------------------------------------------------------------------------------------

const std::vector<EventTypeSelectorWidget::Kind> &EventTypeSelectorWidget::Kinds()
{
    // Built once, on the first call. The macro only marks the texts for translation; the
    // constructor translates them when it makes the rows. "All Event" has to stay first, since the
    // table treats row 0 as that row.
    static const std::vector<Kind> kinds {
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "All Event"), -1},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Alarm"), 0x40},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Motion"), 0x100},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "On Boot"), 0x20},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Manual Trigger"), 0x80},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Video Loss"), 0x200},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Network Loss"), 0x400},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Motion"), 0x800},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Tracking"), 0x10000},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Cross"), 0x20000},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Abandon"), 0x40000},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Removal"), 0x80000},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Enter"), 0x100000},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Face"), 0x800000},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Zone"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Mine"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Scene Change"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA UnFocus"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Alarm"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Text"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Tampering"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Line"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Area"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Color"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Radioactivity"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Count"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Exit"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Disappear"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "VA Absent"), 1024},
        {QT_TRANSLATE_NOOP("EventTypeSelectorWidget", "Voice Recognition"), 1024},
    };
    return kinds;
}

// The parent argument is ignored and the dialog has no parent, so no parent widget will delete it;
// that is left to its owner. As a Qt popup it closes on a click outside it.
EventTypeSelectorWidget::EventTypeSelectorWidget(GUI_SKIN::CSkinEntry *skin, QWidget *)
    : QDialog(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    QPalette palette = this->palette();
    // Set for each colour group, so the popup looks the same whether it is active, inactive or
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, QColor(17, 33, 48));
        palette.setColor(group, QPalette::WindowText, Qt::white);
    }
    setPalette(palette);
    setAutoFillBackground(true);
    m_pTable = new QEventTypeTblView(this, skin, true, 5);
    m_pTable->setFixedSize(203, 165);
    // Table order becomes row order, because -1 appends. InsertItem skips an entry the model
    // counts as already present, so row numbers need not match positions in Kinds().
    for (const Kind &kind : Kinds()) {
        commonIndexData row;
        row.nType = 5;
        row.listText << tr(kind.text);
        row.nValue = kind.id;
        m_pTable->InsertItem(-1, row);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    // With the table fixed at 203 by 165, these margins make the content 205 by 168 and leave a
    // strip of the dialog's own background at the sides and bottom.
    layout->setContentsMargins(1, 0, 1, 3);
    layout->addWidget(m_pTable);
    connect(m_pTable, &QEventTypeTblView::selectEventString, this, &EventTypeSelectorWidget::slotEventSelectChange);
}
