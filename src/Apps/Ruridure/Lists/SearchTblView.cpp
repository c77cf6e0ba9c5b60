/*
 * Shows search hits and related lists in a table whose titles, column widths and cell painting
 * depend on a numeric view mode. changeViewMode joins a mode with a model; rows then enter through
 * the InsertItem overloads, which refuse them while there is no model. In the search modes the
 * delegate draws a play icon in the first column, and a click on it, like a double click on a row,
 * ends in SearchTimeSetFromIndex, which signals the hit's time. Column widths are shared out by
 * weight whenever the usable width changes, and itemStringList turns the visible rows into CSV
 * lines.
 */
#include "SearchTblView.h"

#include "Lists/CommonTblHeaderView.h"
#include "Lists/CommonTblLook.h"
#include "Widgets/PxMenu.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>

Q_LOGGING_CATEGORY(lcSearchTable, "ruridure.lists.search", QtWarningMsg)

namespace {

// The value of PressedRole while the mouse holds a play icon down; 0 means released.
constexpr int kPressed = 1;

} // namespace

// ---- Cells ----------------------------------------------------------------------------------------

QSearchTblDelegate::QSearchTblDelegate(QSearchTblView *view, int viewMode, GUI_SKIN::CSkinEntry *skin)
    : QCommonTblDelegate(view, true, skin)
    , m_pTable(view)
    , m_nViewMode(viewMode)
{
    // Without a skin or its icon, m_playIcon stays empty: nothing is drawn there, but the icon's
    // area still takes clicks.
    if (skin)
        if (GUI_SKIN::IconImages *icon = skin->get_icon_image(54))
            if (icon->icon)
                m_playIcon = *icon->icon;
}

// The style's text rectangle of a cell, which painting and the icon's hit test both start from, so
// that they agree.
QRect QSearchTblDelegate::textRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = m_pTable;
    QStyle *style = widget ? widget->style() : opt.widget ? opt.widget->style() : nullptr;
    QRect r = style ? style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget) : opt.rect;
    // logicalIndex(0) is the column shown first, also after columns were moved; its text starts
    // one pixel further in.
    if (m_pTable && m_pTable->horizontalHeader()->logicalIndex(0) == index.column())
        r.setLeft(r.left() + 1);
    return r;
}

// Places the icon just before the centred text. With a text rectangle from x = 1 to 180, the text
// area starts at 31 and is 150 wide; a text of 100 pixels then starts at 31 + 25 = 56, and the
// icon covers x = 26 to 47, which is 22 pixels as both corners count. paint and editorEvent both
// call this, so the icon is clicked where it is drawn.
QRect QSearchTblDelegate::playIconRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QRect r = textRect(option, index);
    if (option.direction == Qt::RightToLeft)
        r.setRight(r.right() - 30);
    else
        r.setLeft(r.left() + 30);
    const int available = r.right() + 1 - r.left();
    const QFontMetrics metrics(m_textFont);
    // Measured on the elided text, with the same 5 pixels held back as in paint; the full length
    // of a long text would push the icon out of its place.
    const int textWidth
        = metrics.horizontalAdvance(metrics.elidedText(index.data().toString(), Qt::ElideRight, available - 5));
    const int start = r.left() + (available - textWidth) / 2;
    const QRect base = textRect(option, index);
    return QRect(QPoint(start - 30, base.top() + 2), QPoint(start - 9, base.top() + 31));
}

// Lets the base class paint the cell, then draws the text and, in the search modes, the play icon
// on top.
void QSearchTblDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QRect r = textRect(option, index);
    QCommonTblDelegate::paint(painter, option, index);

    // The painter is shared by all cells, so font and pen are put back by the restore at the end.
    painter->save();
    painter->setFont(m_textFont);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(selected ? m_textColor[2] : m_textColor[0]);
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    const QWidget *widget = m_pTable;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QFontMetrics metrics(m_textFont);
    const bool rtl = opt.direction == Qt::RightToLeft;
    const int column = index.column();
    auto drawText = [&](const QRect &rect, int width) {
        const QString text = metrics.elidedText(index.data().toString(), opt.textElideMode, width);
        style->drawItemText(painter, rect, alignment, opt.palette, true, text, QPalette::NoRole);
    };
    // In modes 6, 7 and 8 the second column is indented by 10 pixels instead of 30, and text is
    // drawn here up to column 2 instead of 4. Columns beyond that get only the base class's
    // painting.
    const bool ptz = m_nViewMode == 6 || m_nViewMode == 7 || m_nViewMode == 8;
    const int shift = ptz ? 10 : 30;
    const int lastTextColumn = ptz ? 2 : 4;
    if (column <= lastTextColumn) {
        if (column == 1) {
            if (rtl)
                r.setRight(r.right() - shift);
            else
                r.setLeft(r.left() + shift);
            drawText(r, r.width() - 5);
        } else if (column == 0 && QSearchTblView::IsSearchMode(m_nViewMode)) {
            // The text gives up 30 pixels on its leading side for the icon, the same amount
            // playIconRect takes off.
            QRect shifted = r;
            if (rtl)
                shifted.setRight(shifted.right() - 30);
            else
                shifted.setLeft(shifted.left() + 30);
            const int available = shifted.right() + 1 - shifted.left();
            QStyleOptionButton button;
            button.rect = playIconRect(option, index);
            button.icon = m_playIcon;
            button.iconSize = QSize(22, 22);
            // Dimmed except while pressed.
            button.state = index.data(QCommonTblListModel::PressedRole).toInt() == kPressed ? QStyle::State_Enabled
                                                                                            : QStyle::State_None;
            // Only the label part of a push button is drawn, and the option has no text, so the
            // style paints just the icon without a button frame.
            style->drawControl(QStyle::CE_PushButtonLabel, &button, painter, widget);
            drawText(shifted, available - 5);
        } else if (!(ptz && column == 1)) {
            drawText(r, r.width() - 5);
        }
    }
    painter->restore();
}

// Makes the painted icon behave as a button: a left press on it marks the cell as pressed, and a
// release within the same rectangle plays the hit. Disabled cells and other modes go straight to
// the base class, which also gets each event handled here.
bool QSearchTblDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (!(index.flags() & Qt::ItemIsEnabled) || !QSearchTblView::IsSearchMode(m_nViewMode))
        return QCommonTblDelegate::editorEvent(event, model, option, index);
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (mouse && event->type() == QEvent::MouseButtonPress && (mouse->buttons() & Qt::LeftButton)
        && index.column() == 0) {
        const QRect icon = playIconRect(option, index);
        if (icon.contains(mouse->localPos().toPoint())) {
            // Kept as a persistent index, because rows may be inserted or removed before the
            // release; if the row is gone, the index becomes invalid and the release leaves the
            // model alone.
            m_pressedIndex = index;
            m_pressedRect = icon;
            model->setData(index, kPressed, QCommonTblListModel::PressedRole);
        }
    } else if (mouse && event->type() == QEvent::MouseButtonRelease) {
        // The pressed mark is cleared even if the release falls beside the icon; only the signal
        // depends on the position, so dragging off the icon cancels the click.
        if (m_pressedIndex.isValid())
            model->setData(m_pressedIndex, 0, QCommonTblListModel::PressedRole);
        if (!m_pressedRect.isNull() && m_pressedRect.contains(mouse->localPos().toPoint()) && m_pTable)
            m_pTable->SearchTimeSetFromIndex(index);
        m_pressedRect = QRect();
        m_pressedIndex = QPersistentModelIndex();
    }
    return QCommonTblDelegate::editorEvent(event, model, option, index);
}

// ---- Table ----------------------------------------------------------------------------------------

QStringList QSearchTblView::TitlesOf(int mode)
{
    switch (mode) {
    case 2:
        return {tr("TIME"), tr("NAME"), tr("DEVICE")};
    case 3:
    case 11:
        return {tr("TIME"), tr("EVENT"), tr("DEVICE")};
    case 4:
        return {tr("TIME"), tr("DEVICE"), tr("BILL")};
    case 6:
        return {tr("NO"), tr("PRESET NAME")};
    case 7:
        return {tr("ID"), tr("TOUR NAME")};
    case 8:
        return {tr("NO"), tr("PRESET NAME"), tr("DURATION(S)")};
    case 9:
        return {tr("DATE TIME"), tr("NAME"), tr("USER"), tr("LOG"), tr("ABOUT")};
    case 10:
        return {tr("DEVICE"), tr("ADDRESS"), tr("EVENT"), tr("EVENT OUT"), tr("TARGET"), tr("TIME")};
    default:
        return {};
    }
}

// Shares of the width, not pixels: applyWeights divides by their sum, so they need not add up to
// 100 (mode 10 has 98). The search modes use the default, whose three weights match their three
// columns.
QList<int> QSearchTblView::WeightsOf(int mode)
{
    switch (mode) {
    case 6:
    case 7:
        return {20, 80};
    case 8:
        return {20, 50, 30};
    case 9:
        return {20, 20, 20, 20, 20};
    case 10:
        return {18, 16, 16, 16, 16, 18};
    default:
        return {28, 22, 50};
    }
}

// Makes one CSV cell. The apostrophe goes in before the quoting so that it ends up inside the
// quotes: =A,B becomes "'=A,B". A text such as -5 also gets it and is exported as '-5.
QString QSearchTblView::CsvCell(const QString &text)
{
    QString cell = text;
    if (!cell.isEmpty()) {
        // Spreadsheets read a cell opening with these as a formula; a leading TAB or CR is skipped
        // by some of them before they look.
        const QChar first = cell.at(0);
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            cell.prepend(QLatin1Char('\''));
    }
    if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n'))
        || cell.contains(QLatin1Char('\r'))) {
        // Quotes inside the text are doubled before the outer ones are added; the other way round,
        // the outer pair would be doubled too.
        cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
    }
    return cell;
}

// Builds the table without a model; until changeViewMode supplies one, insertions fail and the row
// count is 0. The skin may be null, and line, text and background then keep their default looks.
QSearchTblView::QSearchTblView(QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool checkBoxes, int viewMode)
    : QTableView(parent)
    , m_pSkin(skin)
    , m_nViewMode(viewMode)
{
    CommonTbl::setUpFlatTable(this, skin, m_pHScrollBar, m_pVScrollBar);

    if (skin) {
        if (GUI_SKIN::LineInfos *line = skin->get_skin_line_info(1))
            m_linePen.setWidth(line->width);
        if (QColor *colour = skin->get_define_color(9))
            m_linePen.setColor(*colour);
    }
    verticalHeader()->hide();
    m_titles = TitlesOf(viewMode);

    m_pHeader = new QCommonTblHeaderView(this, skin, false, viewMode);
    setHorizontalHeader(m_pHeader);
    m_pHeader->SetHeaderStringList(m_titles);

    m_pDelegate = new QSearchTblDelegate(this, viewMode, skin);
    setItemDelegate(m_pDelegate);
    connect(m_pDelegate, &QSearchTblDelegate::signalCheckClicked, this, &QSearchTblView::slotCheckClicked);

    verticalHeader()->setDefaultSectionSize(m_nRowHeight);
    if (skin)
        if (QColor *colour = skin->get_define_color(10))
            m_backgroundColor = *colour;

    CommonTbl::setFlatStyle(this, skin, checkBoxes);

    m_pMenu = new QPxMenu(this);
    m_pCloseAction = new QAction(tr("Close Fullscreen"), this);
    m_pCloseAction->setToolTip(tr("Close Fullscreen"));
    connect(m_pCloseAction, &QAction::triggered, this, &QSearchTblView::signalCloseFullScreen);
    // Queued, so the rows are changed only after the header has finished handling its own click.
    connect(m_pHeader, &QCommonTblHeaderView::signalSelectAllCheckBox, this, &QSearchTblView::slotSelectAllCheckBox,
            Qt::QueuedConnection);
    // The table filters its own events, which is how eventFilter gets to see the Escape key.
    installEventFilter(this);
}

QSearchTblView::~QSearchTblView() = default;

void QSearchTblView::setScrollbarImage()
{
    CommonTbl::setScrollBarImages(m_pSkin, m_pVScrollBar, m_pHScrollBar);
}

// Switches mode and model together, because titles, weights, painting and the expected record type
// all follow the mode. The table does not take ownership of the model.
void QSearchTblView::changeViewMode(int mode, QCommonTblListModel *model)
{
    m_titles.clear();
    m_nViewMode = mode;
    m_pDelegate->setViewMode(mode);
    m_titles = TitlesOf(mode);
    m_pHeader->SetHeaderStringList(m_titles);
    m_pModel = model;
    // A new model does not know the formats stored here, so they are passed on before the view
    // shows it.
    setDatetimeAppStringFormat(m_dateFormat, m_timeFormat);
    setModel(model);
    // The titles are set once more now that the header works on the new model.
    m_pHeader->SetHeaderStringList(m_titles);
    // The width is most likely unchanged, and columnWidthResize would return early on it; 0 forces
    // the new mode's weights to be applied.
    m_nLastWidth = 0;
    columnWidthResize();
}

// Turns the two settings into Qt format strings, for example 0 and 1 into "yyyy-MM-dd " and
// "hh:mm:ss"; the date part ends in the space that parts it from the time. An unknown value gives
// an empty string. Without a model the strings are only stored, and changeViewMode calls this
// again.
void QSearchTblView::setDatetimeAppStringFormat(SYSTEM_DATE_FORMAT date, SYSTEM_TIME_FORMAT time)
{
    m_dateFormat = date;
    m_timeFormat = time;
    switch (int(date)) {
    case 0:
        m_strDateFormat = QStringLiteral("yyyy-MM-dd ");
        break;
    case 1:
        m_strDateFormat = QStringLiteral("dd-MM-yyyy ");
        break;
    case 2:
        m_strDateFormat = QStringLiteral("MM-dd-yyyy ");
        break;
    default:
        m_strDateFormat.clear();
        break;
    }
    switch (int(time)) {
    case 0:
        m_strTimeFormat = QStringLiteral("AP hh:mm:ss");
        break;
    case 1:
        m_strTimeFormat = QStringLiteral("hh:mm:ss");
        break;
    default:
        m_strTimeFormat.clear();
        break;
    }
    if (m_pModel) {
        m_pModel->setDateStringFormat(m_strDateFormat);
        m_pModel->setTimeStringFormat(m_strTimeFormat);
    }
}

// The common way in for the three kinds of hits. False means that the row was not added: no model,
// a full page, an unwanted duplicate or a refusal by the model. A row of -1 appends.
template<class Record>
bool QSearchTblView::insertSearchRow(int row, const Record &data, bool dropDuplicates)
{
    if (!m_pModel)
        return false;
    // Checked before the duplicate test, so a full page refuses whatever comes. Callers clear the
    // list before they fill in another page.
    if (m_pModel->rowCount() >= kSearchPageRows)
        return false; // one page of hits
    if (dropDuplicates && m_pModel->IsExistItem(data))
        return false;
    if (row == -1)
        row = m_pModel->rowCount();
    const bool inserted = m_pModel->InsertItem(row, data);
    // A new row can bring up the vertical scroll bar, which narrows the columns; if the width
    // stayed the same, this call returns at once.
    if (inserted)
        columnWidthResize();
    return inserted;
}

// Only bookmarks are checked for duplicates; for events and POS records two equal hits both stay
// in the list.
bool QSearchTblView::InsertItem(int row, BookmarkSearchData data)
{
    return insertSearchRow(row, data, true);
}

bool QSearchTblView::InsertItem(int row, EventSearchData data)
{
    return insertSearchRow(row, data, false);
}

bool QSearchTblView::InsertItem(int row, PosEventSearchtData data)
{
    return insertSearchRow(row, data, false);
}

// Log rows are not held to one page, so the kSearchPageRows limit does not apply here, but
// duplicates are refused.
bool QSearchTblView::InsertItem(int row, ActiveTblLogData data)
{
    if (!m_pModel || m_pModel->IsExistItem(data))
        return false;
    if (row == -1)
        row = m_pModel->rowCount();
    const bool inserted = m_pModel->InsertItem(row, data);
    if (inserted)
        columnWidthResize();
    return inserted;
}

// Like the log rows: no page limit, duplicates refused, and -1 appends.
bool QSearchTblView::InsertItem(int row, commonIndexData data)
{
    if (!m_pModel || m_pModel->IsExistItem(data))
        return false;
    if (row == -1)
        row = m_pModel->rowCount();
    const bool inserted = m_pModel->InsertItem(row, data, false);
    if (inserted)
        columnWidthResize();
    return inserted;
}

// The RemoveItem overloads return false without a model; otherwise the model decides whether the
// record was found and removed.
bool QSearchTblView::RemoveItem(BookmarkSearchData data)
{
    return m_pModel && m_pModel->RemoveItem(data);
}

bool QSearchTblView::RemoveItem(EventSearchData data)
{
    return m_pModel && m_pModel->RemoveItem(data);
}

bool QSearchTblView::RemoveItem(PosEventSearchtData data)
{
    return m_pModel && m_pModel->RemoveItem(data);
}

bool QSearchTblView::RemoveItem(commonIndexData data)
{
    return m_pModel && m_pModel->RemoveItem(data);
}

void QSearchTblView::clearList()
{
    if (!m_pModel)
        return;
    for (const QModelIndex &index : m_pModel->Items())
        m_pModel->RemoveItem(index);
}

int QSearchTblView::getRowCount() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

// Shares `width` among the visible columns. A column of weight 0 is fitted to its contents first
// and its width, less one pixel, is taken off: with weights 0, 1, 3, a width of 500 and a first
// column of 101, the other two get 100 and 300. Columns without a weight, or weights without a
// column, are ignored.
void QSearchTblView::applyWeights(const QList<int> &weights, int width)
{
    if (!m_pModel)
        return;
    // The shorter of the two lists sets the limit, which keeps weights.at() in range.
    const int columns = qMin(m_pModel->columnCount(), weights.size());
    int sum = 0;
    for (int column = 0; column < columns; ++column) {
        if (isColumnHidden(column))
            continue;
        if (weights.at(column) == 0) {
            resizeColumnToContents(column);
            width -= columnWidth(column) - 1;
        }
        sum += weights.at(column);
    }
    // Nothing is left to share when all visible columns have weight 0 or are hidden; this also
    // keeps the division below from dividing by zero.
    if (sum <= 0)
        return;
    // A second pass, since the sum and the remaining width are known only after the first. Integer
    // division rounds down: 646 pixels at 28, 22, 50 give 180, 142 and 323, leaving one pixel
    // over.
    for (int column = 0; column < columns; ++column)
        if (!isColumnHidden(column) && weights.at(column) != 0)
            setColumnWidth(column, weights.at(column) * width / sum);
}

// Runs on each resize, show and insertion, so it remembers the last width and does nothing while
// that stays the same. Whoever changes the weights has to reset m_nLastWidth first.
void QSearchTblView::columnWidthResize()
{
    int width = this->width();
    if (verticalScrollBar()->isVisible())
        width -= verticalScrollBar()->width();
    if (width == m_nLastWidth)
        return;
    m_nLastWidth = width;
    applyWeights(WeightsOf(m_nViewMode), width);
}

// Applies the caller's weights instead of the mode's, without the check on the last width, as the
// weights may be new. They are not stored: the next change of width brings the mode's own weights
// back. A list shorter than the column count is ignored.
void QSearchTblView::columnWidthResize(QList<int> weights)
{
    if (!m_pModel || weights.size() < m_pModel->columnCount())
        return;
    int width = this->width();
    if (verticalScrollBar()->isVisible())
        width -= verticalScrollBar()->width();
    m_nLastWidth = width;
    applyWeights(weights, width);
}

// The first entry is the header line; after it comes one for each row, followed by the row's child
// rows. Each cell is followed by a comma and each line ends with a newline, as in
// "TIME,EVENT,DEVICE,". Without a model there is only a header line holding just the newline.
QStringList QSearchTblView::itemStringList() const
{
    QStringList lines;
    QList<int> columns;
    QString header;
    if (m_pModel) {
        for (int column = 0; column < m_pModel->columnCount(); ++column) {
            if (isColumnHidden(column))
                continue;
            const QString title = m_pModel->headerData(column, Qt::Horizontal).toString();
            // Only the columns the mode names: the header shows the mode's titles.
            if (column < m_titles.size() && !title.isEmpty()) {
                columns << column;
                header += CsvCell(title) + QLatin1Char(',');
            }
        }
    }
    lines << header + QLatin1Char('\n');
    if (!m_pModel)
        return lines;
    // Header, rows and child rows all use the one list of columns, so the cells stay below their
    // titles when a column is hidden.
    auto line = [&columns](auto cellText) {
        QString text;
        for (int column : columns)
            text += CsvCell(cellText(column)) + QLatin1Char(',');
        return text + QLatin1Char('\n');
    };
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        lines << line([this, row](int column) { return m_pModel->index(row, column).data().toString(); });
        // Child rows hang on the item in the first column. A missing child cell is written as an
        // empty one, so the cells after it do not slide to the left.
        if (QStandardItem *first = m_pModel->item(row, 0))
            for (int child = 0; child < first->rowCount(); ++child)
                lines << line([first, child](int column) {
                    QStandardItem *cell = first->child(child, column);
                    return cell ? cell->text() : QString();
                });
    }
    return lines;
}

// Signals the time of the hit in the row of `index`, whichever column was hit, because the record
// is kept at column 0. Outside the search modes, or without a valid row or record, nothing is
// sent.
void QSearchTblView::SearchTimeSetFromIndex(const QModelIndex &index)
{
    if (!IsSearchMode(m_nViewMode) || !m_pModel || !index.isValid())
        return;
    const QVariant value = m_pModel->index(index.row(), 0).data(QCommonTblListModel::RecordRole);
    if (!value.isValid())
        return;
    QDateTime time;
    // The mode tells which record type to expect: 2 a bookmark, 4 a POS record, otherwise an
    // event. Each is checked with canConvert first, since value() would otherwise return a default
    // record, whose time is not that of a hit.
    if (m_nViewMode == 2) {
        if (!value.canConvert<BookmarkSearchData>())
            return;
        const BookmarkSearchData data = value.value<BookmarkSearchData>();
        qCDebug(lcSearchTable) << "time :" << data.dtTime << "name :" << data.strName;
        time = data.dtTime;
    } else if (m_nViewMode == 4) {
        if (!value.canConvert<PosEventSearchtData>())
            return;
        time = value.value<PosEventSearchtData>().dtTime;
    } else {
        if (!value.canConvert<EventSearchData>())
            return;
        const EventSearchData data = value.value<EventSearchData>();
        qCDebug(lcSearchTable) << "time :" << data.dtTime << "type" << data.strEvent << "devname :" << data.strDevice;
        time = data.dtTime;
    }
    emit signalSearchTimeSet(time);
}

void QSearchTblView::SearchTimeSetFromPos(QPoint point)
{
    SearchTimeSetFromIndex(indexAt(point));
}

void QSearchTblView::slotSelectAllCheckBox(bool bCheck)
{
    if (!m_pModel)
        return;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        m_pModel->UpdateItem(m_pModel->index(row, 0), bCheck);
}

// A click on the check box of a device that has child devices passes its state on to all rows. If
// the row holds another kind of record, value() gives an empty device pointer and nothing more
// happens.
void QSearchTblView::slotCheckClicked(int nRow, bool bCheck)
{
    if (!m_pModel)
        return;
    const TySpDeviceInfo device
        = m_pModel->index(nRow, 0).data(QCommonTblListModel::RecordRole).value<TySpDeviceInfo>();
    if (device && device->GetChildDeviceCount() > 0)
        slotSelectAllCheckBox(bCheck);
}

// Releasing Escape while the table has the focus clears the selection. The event is not swallowed
// and goes on to the base class.
bool QSearchTblView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && hasFocus())
        clearSelection();
    return QTableView::eventFilter(watched, event);
}

QSize QSearchTblView::minimumSizeHint() const
{
    return QTableView::minimumSizeHint();
}

void QSearchTblView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
}

// A double click on any cell of a hit plays it; beside the rows indexAt gives an invalid index,
// which is ignored.
void QSearchTblView::mouseDoubleClickEvent(QMouseEvent *event)
{
    SearchTimeSetFromIndex(indexAt(event->pos()));
    QTableView::mouseDoubleClickEvent(event);
}

void QSearchTblView::mouseMoveEvent(QMouseEvent *event)
{
    // Hovering leaves the current cell alone.
    if (event->buttons() & Qt::LeftButton)
        QTableView::mouseMoveEvent(event);
}

void QSearchTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    // The row lines are painted at fixed places in the viewport, not with the rows, so the whole
    // viewport is repainted after scrolling.
    viewport()->update();
}

// Paints in three layers: background and row lines over the full height, then the rows, then a
// border in the background colour. The lines therefore also continue below the last row and in an
// empty table.
void QSearchTblView::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class opens its own; Qt allows only
        // one active painter on a widget at a time.
        QPainter painter(viewport());
        painter.setOpacity(1.0);
        painter.fillRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)), m_backgroundColor);
        painter.setPen(m_linePen);
        // A line sits on the last pixel of each full row: with rows 30 high and a viewport of 100
        // there are 3 lines, at y = 29, 59 and 89.
        const int lines = viewport()->height() / m_nRowHeight;
        for (int i = 1; i <= lines; ++i)
            painter.drawLine(0, m_nRowHeight * i - 1, viewport()->width() - 1, m_nRowHeight * i - 1);
    }
    // A model without rows leaves just the background and lines drawn above.
    if (!m_pModel || m_pModel->rowCount() > 0)
        QTableView::paintEvent(event);
    // Covers the outermost pixels on the leading side, which is the right one in right-to-left
    // layouts, and those at the bottom unless the horizontal scroll bar is showing there.
    QPainter painter(viewport());
    painter.setPen(m_backgroundColor);
    const int right = viewport()->width() - 1;
    const int bottom = viewport()->height() - 1;
    if (layoutDirection() == Qt::RightToLeft)
        painter.drawLine(right, 0, right, bottom);
    else
        painter.drawLine(0, 0, 0, bottom);
    if (horizontalScrollBar()->isHidden())
        painter.drawLine(0, bottom, right, bottom);
}

void QSearchTblView::resizeEvent(QResizeEvent *event)
{
    columnWidthResize();
    QTableView::resizeEvent(event);
}

void QSearchTblView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu holds only "Close Fullscreen", so outside full screen there is nothing to offer.
    if (!m_bFullScreen)
        return;
    // The menu is refilled on each call. clear() does not delete the action, because the action
    // belongs to the table and not to the menu.
    m_pMenu->clear();
    m_pMenu->addAction(m_pCloseAction);
    m_pMenu->exec(event->globalPos());
}

void QSearchTblView::showEvent(QShowEvent *event)
{
    // Catches a width that changed while the table was hidden; with the same width it does
    // nothing.
    columnWidthResize();
    QTableView::showEvent(event);
}

int QSearchTblView::sizeHintForColumn(int column) const
{
    return QTableView::sizeHintForColumn(column);
}
