/*
 * Shows either export tasks in four columns (mode 1) or devices in a single name column that may
 * carry check boxes, with looks taken from the skin. Both constructors go through one build step,
 * whose result decides whether a model is attached; the record methods, slots and queries do
 * nothing or return an empty result while there is none. On a mouse release the delegate hit-tests
 * the check box or the command text, stores a new check state in the model itself, and signals the
 * table. The table then spreads a recorder's tick to all rows, or passes the clicked task on by
 * signal. Cells are painted over a background and row lines that the table draws itself.
 */
#include "ExportTblView.h"

#include "Lists/CommonTblHeaderView.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/CommonTblLook.h"
#include "Lists/ProgressItem.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

Q_LOGGING_CATEGORY(lcExportTable, "ruridure.lists.export", QtWarningMsg)

namespace {

// QT_TRANSLATE_NOOP only marks a title for the translation tools and yields the source text, so
// the list holds untranslated strings. The order is the column order that the delegate's paint
// relies on: in mode 1, column 2 is the progress. The number of titles also becomes the model's
// column count.
QStringList TitlesOf(int mode)
{
    if (mode == 1)
        return {QStringLiteral(QT_TRANSLATE_NOOP("QCommonTblHeaderView", "NAME")),
                QStringLiteral(QT_TRANSLATE_NOOP("QCommonTblHeaderView", "SIZE")),
                QStringLiteral(QT_TRANSLATE_NOOP("QCommonTblHeaderView", "PROGRESSION")),
                QStringLiteral(QT_TRANSLATE_NOOP("QCommonTblHeaderView", "VIEW"))};
    return {QStringLiteral(QT_TRANSLATE_NOOP("QCommonTblHeaderView", "NAME"))};
}

// The option a click is measured against: the cell moved 17 px right, with a stand-in text.
QStyleOptionViewItem ClickOption(const QStyleOptionViewItem &option)
{
    QStyleOptionViewItem copy(option);
    // setLeft keeps the right edge, so the cell also gets 17 px narrower: one 100 px wide is
    // measured as 83 px. CheckOption insets its box by the same 17 px, and the two must change
    // together or clicks miss the painted box.
    copy.rect.setLeft(copy.rect.left() + 17);
    copy.text = QStringLiteral("Dummy");
    return copy;
}

QStyleOptionButton CheckOption(const QStyleOptionViewItem &option, bool checked)
{
    QStyleOptionButton box;
    box.rect = option.rect.adjusted(17, 0, 0, 0);
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    if (option.state & QStyle::State_MouseOver)
        box.state |= QStyle::State_MouseOver;
    return box;
}

} // namespace

QExportTblDelegate::QExportTblDelegate(QExportTblView *view, int mode, GUI_SKIN::CSkinEntry *skin)
    : QCommonTblDelegate(view, true, skin)
    , m_pExportView(view)
    , m_nMode(mode)
{ }

// The base class paints first and this method puts the text, progress or check box on top. What is
// drawn depends on the mode and on the model column, so moving a header section doesn't change a
// column's content.
void QExportTblDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QCommonTblDelegate::paint(painter, option, index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyle *style = m_pExportView->style();
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_pExportView);
    // visualIndex finds the column that stands first on screen, which need not be model column 0.
    if (m_pExportView->horizontalHeader()->visualIndex(index.column()) == 0)
        textRect.translate(1, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    const QColor normal = m_textColor[1].isValid() ? m_textColor[1] : QColor(170, 190, 206);
    const QColor pen = selected && m_textColor[3].isValid() ? m_textColor[3] : normal;
    const int alignment = index.data(Qt::TextAlignmentRole).isValid() ? index.data(Qt::TextAlignmentRole).toInt()
                                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    const QString text = index.data(Qt::DisplayRole).toString();

    // The view uses one painter for many cells, so the font and pen set below must be undone by
    // the restore at the end.
    painter->save();
    painter->setFont(m_textFont);
    painter->setPen(pen);
    if (m_nMode == 1) {
        switch (index.column()) {
        case 0:
        case 1: {
            // The text starts 30 px in and is shortened 5 px before the edge: a 200 px text area
            // leaves 170 px to draw in and elides at 165 px.
            const QRect indented = textRect.adjusted(30, 0, 0, 0);
            painter->drawText(indented, alignment,
                              opt.fontMetrics.elidedText(text, m_pExportView->textElideMode(), indented.width() - 5));
            break;
        }
        case 2:
            // In this column the display data holds a pointer to a progress object, not text. A
            // null pointer or another type leaves the cell with the base painting only.
            if (auto *progress = index.data(Qt::DisplayRole).value<QProgressItem *>())
                progress->paintProgress(painter, opt);
            break;
        case QExportTblView::kCommandColumn:
            painter->setFont(m_extensionFont);
            painter->setPen(m_extensionColor[0].isValid() ? m_extensionColor[0] : normal);
            painter->drawText(
                textRect, alignment,
                QFontMetrics(m_extensionFont).elidedText(text, m_pExportView->textElideMode(), textRect.width() - 5));
            break;
        default:
            break;
        }
    } else if (index.column() == 0) {
        const QString name = opt.fontMetrics.elidedText(text, m_pExportView->textElideMode(), textRect.width() - 5);
        if (!m_bCheckBox) {
            painter->drawText(textRect.adjusted(10, 0, 0, 0), alignment, name);
        } else {
            // The check role holds 2 for ticked, the value of Qt::Checked. Any other value is
            // drawn as unticked.
            QStyleOptionButton box = CheckOption(opt, index.data(QCommonTblListModel::CheckRole).toInt() == 2);
            box.palette.setColor(QPalette::WindowText, normal);
            const bool noChild = index.data(QCommonTblListModel::NoChildRole).toBool();
            // For a row flagged as having no child the style is handed the word "empty" as label,
            // and the name is drawn separately below. It starts at the indicator width plus 25 px,
            // so a 16 px indicator puts it 41 px from the box's left edge.
            box.text = noChild ? QStringLiteral("empty") : name;
            style->drawControl(QStyle::CE_CheckBox, &box, painter, m_pExportView);
            if (noChild) {
                const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, m_pExportView) + 25;
                painter->drawText(box.rect.adjusted(indicator, 0, -indicator, 0), alignment, name);
            }
        }
    }
    painter->restore();
}

// Gives the rectangle of the elided command text, centred in the cell's text area, so that only a
// click on the words counts. With a text area of 100 by 30 px and text of 40 by 14 px, it starts
// 30 px in and 8 px down. Empty text gives a null rectangle, which contains no point. It measures
// with m_extensionFont, the font paint uses for this column.
QRect QExportTblDelegate::commandTextRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyleOptionViewItem copy = ClickOption(option);
    const QRect textRect = m_pExportView->style()->subElementRect(QStyle::SE_ItemViewItemText, &copy, m_pExportView);
    const QFontMetrics metrics(m_extensionFont);
    const QString text = metrics.elidedText(index.data(Qt::DisplayRole).toString(), m_pExportView->textElideMode(),
                                            textRect.width() - 5);
    if (text.isEmpty())
        return QRect();
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    return QRect(textRect.left() + (textRect.width() - size.width()) / 2,
                 textRect.top() + (textRect.height() - size.height()) / 2, size.width(), size.height());
}

// Acts only on a button release over an enabled cell. Every path returns false, also after a hit,
// so the view carries on with its own handling of the release.
bool QExportTblDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    const QPoint pos = static_cast<QMouseEvent *>(event)->localPos().toPoint();
    if (m_nMode == 1 && index.column() == QExportTblView::kCommandColumn) {
        const QRect box = commandTextRect(option, index);
        if (box.contains(pos)) {
            QString text = index.data(Qt::DisplayRole).toString();
            emit signalTextClicked(index, text);
            return false;
        }
    }
    if (m_nMode != 0 || !m_bCheckBox)
        return false;
    const QStyleOptionViewItem copy = ClickOption(option);
    QStyleOptionButton box;
    box.rect = copy.rect;
    box.text = copy.text;
    const QRect indicator = m_pExportView->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, m_pExportView);
    if (!indicator.contains(pos))
        return false;
    // Anything but 2 becomes 2: 0 turns to 2 and signals true, 2 turns to 0 and signals false. The
    // model is written before the signal goes out, so the table's slot already finds the clicked
    // row in its new state.
    const int state = index.data(QCommonTblListModel::CheckRole).toInt() == 2 ? 0 : 2;
    model->setData(index, state, QCommonTblListModel::CheckRole);
    emit signalCheckClicked(index.row(), state == 2);
    return false;
}

QExportTblView::QExportTblView(QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool bCheck, int mode)
    : QTableView(parent)
    , m_pSkin(skin)
    , m_nMode(mode)
{
    // build must come first: it fills m_titles, whose size gives the model its column count, and
    // settles m_bCheck. After WithoutModel, m_pModel stays null, which is why the methods below
    // test it.
    const Built built = build(bCheck);
    if (built == Built::WithoutModel)
        return;
    m_pModel = new QCommonTblListModel(this, m_titles.size(), m_nMode, skin);
    m_pModel->m_bUseCheck = m_bCheck;
    attachModel();
    if (built == Built::Whole)
        installEventFilter(this);
}

// Lets several tables share one model. The first table finds the caller's slot empty, creates the
// model and stores it there; later ones attach to what they find, and its check setting is then
// left alone. The model is made with nullptr in place of the table, and setModel takes no
// ownership, so it doesn't belong to this table.
QExportTblView::QExportTblView(QCommonTblListModel **model, QWidget *parent, GUI_SKIN::CSkinEntry *skin, bool bCheck,
                               int mode)
    : QTableView(parent)
    , m_pSkin(skin)
    , m_nMode(mode)
{
    if (build(bCheck) == Built::WithoutModel)
        return; // the caller's slot stays as it was
    if (!*model) {
        *model = new QCommonTblListModel(nullptr, m_titles.size(), m_nMode, skin);
        (*model)->m_bUseCheck = m_bCheck;
    }
    m_pModel = *model;
    attachModel();
}

QExportTblView::Built QExportTblView::build(bool bCheck)
{
    // Mode 1 has no check boxes, whatever the caller asks for. Header, delegate and model setup
    // below go by m_bCheck, not by the argument.
    m_bCheck = bCheck && m_nMode != 1;
    // Has to run before the first early return: paintEvent uses m_pHScrollBar without a null test,
    // even in a table that got no model.
    CommonTbl::setUpFlatTable(this, m_pSkin, m_pHScrollBar, m_pVScrollBar);
    // Without the grid's line style the skin is not one this table can be drawn with.
    GUI_SKIN::LineInfos *line = m_pSkin ? m_pSkin->get_skin_line_info(1) : nullptr;
    if (!line) {
        qCWarning(lcExportTable) << "the skin has no line style 1: the table stays without header, cells and model";
        return Built::WithoutModel;
    }
    m_linePen.setWidth(line->width);
    if (QColor *colour = m_pSkin->get_define_color(9))
        m_linePen.setColor(*colour);
    if (QColor *colour = m_pSkin->get_define_color(10))
        m_backgroundColor = *colour;
    verticalHeader()->hide();
    m_titles = TitlesOf(m_nMode);
    m_pHeader = new QCommonTblHeaderView(this, m_pSkin, false, -1);
    setHorizontalHeader(m_pHeader);
    m_pHeader->SetHeaderStringList(m_titles);
    m_pDelegate = new QExportTblDelegate(this, m_nMode, m_pSkin);
    m_pDelegate->setCheckBox(m_bCheck);
    setItemDelegate(m_pDelegate);
    connect(m_pDelegate, &QExportTblDelegate::signalCheckClicked, this, &QExportTblView::slotCheckClicked);
    connect(m_pDelegate, &QExportTblDelegate::signalTextClicked, this, &QExportTblView::slotTextClicked);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The header is hidden but still exists, because the delegate asks it for the visual column
    // index.
    if (m_nMode == 0)
        m_pHeader->hide();

    // The delegate's signals are connected by now, so ticking works in this case too. The flat
    // style, the scroll bar repaints and the header's select-all connection are what this return
    // leaves out.
    if (m_bCheck && !CommonTbl::hasCheckBoxImages(m_pSkin)) {
        qCWarning(lcExportTable) << "the skin has no check box images 79 and 80: the table keeps the platform style";
        return Built::WithoutStyle;
    }
    CommonTbl::setFlatStyle(this, m_pSkin, m_bCheck);
    for (UI::QPxScrollBar *bar : {m_pHScrollBar, m_pVScrollBar}) {
        // paintEvent draws lines and edges at fixed viewport positions, while scrolling may simply
        // shift the pixels already there. A full update puts them back in place.
        connect(bar, &QAbstractSlider::sliderPressed, viewport(), QOverload<>::of(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderMoved, viewport(), QOverload<>::of(&QWidget::update));
        connect(bar, &QAbstractSlider::sliderReleased, viewport(), QOverload<>::of(&QWidget::update));
    }
    connect(m_pHScrollBar, &QAbstractSlider::sliderMoved, m_pHeader->viewport(), QOverload<>::of(&QWidget::update));
    // Queued, so the rows change only after the header has finished handling the event that sent
    // the signal.
    connect(m_pHeader, &QCommonTblHeaderView::signalSelectAllCheckBox, this, &QExportTblView::slotSelectAllCheckBox,
            Qt::QueuedConnection);
    return Built::Whole;
}

void QExportTblView::attachModel()
{
    setModel(m_pModel);
    m_nLaidOutWidth = 0;
    autoResize();
}

void QExportTblView::setScrollbarImage()
{
    CommonTbl::setScrollBarImages(m_pSkin, m_pVScrollBar, m_pHScrollBar);
}

// A negative row appends: with 5 rows, -1 becomes 5. A null device or one the model already lists
// is ignored without notice, and its listed entry isn't updated; UpdateItem is there for that.
void QExportTblView::InsertItem(int row, QSharedPointer<DEVICE_INFO> device)
{
    if (!m_pModel || !device || m_pModel->IsExistItem(device))
        return;
    m_pModel->InsertItem(row < 0 ? m_pModel->rowCount() : row, device);
    autoResize();
}

void QExportTblView::InsertItem(int row, QSharedPointer<DEVICE_INFO> device, bool checked)
{
    if (!m_pModel || !device || m_pModel->IsExistItem(device))
        return;
    m_pModel->InsertItem(row < 0 ? m_pModel->rowCount() : row, device, checked);
    autoResize();
}

void QExportTblView::InsertItem(int row, ExportTaskInfo info)
{
    if (!m_pModel || m_pModel->IsExistItem(info))
        return;
    m_pModel->InsertItem(row < 0 ? m_pModel->rowCount() : row, info);
    autoResize();
}

void QExportTblView::UpdateItem(QSharedPointer<DEVICE_INFO> device)
{
    if (m_pModel && device)
        m_pModel->UpdateItem(device);
}

void QExportTblView::UpdateItem(QSharedPointer<DEVICE_INFO> device, bool checked)
{
    if (m_pModel && device)
        m_pModel->UpdateItem(device, checked);
}

void QExportTblView::UpdateItem(ExportTaskInfo info)
{
    if (m_pModel)
        m_pModel->UpdateItem(info);
}

void QExportTblView::RemoveItem(const QModelIndex &index)
{
    if (m_pModel)
        m_pModel->RemoveItem(index);
}

void QExportTblView::RemoveItem(QSharedPointer<DEVICE_INFO> device)
{
    if (m_pModel && device)
        m_pModel->RemoveItem(device);
}

void QExportTblView::RemoveItem(ExportTaskInfo info)
{
    if (m_pModel)
        m_pModel->RemoveItem(info);
}

// The indexes are collected before the first removal and aren't renumbered afterwards. With rows 1
// and 3 complete, removing 3 first keeps 1 correct; starting with 1 would move the other to row 2
// and make its index point at the wrong row.
void QExportTblView::RefreshCompleteItem()
{
    if (!m_pModel)
        return;
    // Listed from the last row up, so each removal leaves the rest in place.
    for (const QModelIndex &index : m_pModel->FindCompleteItem())
        m_pModel->RemoveItem(index);
}

// Collects the channels of ticked rows that have no child devices; a recorder's own tick adds
// nothing. Mode 1 and a missing model give an empty set. Two ticked cameras with the same channel
// count once.
QExportTblView::ChannelSet QExportTblView::getCheckListToDevice() const
{
    ChannelSet channels;
    if (m_nMode == 1 || !m_pModel)
        return channels;
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QModelIndex index = m_pModel->index(row, 0);
        const TySpDeviceInfo device = index.data(QCommonTblListModel::RecordRole).value<TySpDeviceInfo>();
        if (!device || device->GetChildDeviceCount() > 0)
            continue;
        const int channel = device->GetDeviceChannel();
        if (index.data(QCommonTblListModel::CheckRole).toInt() != 2)
            continue;
        // Tested before the cast below, as -1 would turn into a huge size_t. It comes after the
        // tick test, so only ticked cameras are reported.
        if (channel < 0 || channel >= int(channels.size())) {
            qCWarning(lcExportTable).noquote() << "camera" << device->GetDeviceName(true) << "channel" << channel
                                               << "is beyond the channel set: skipped";
            continue;
        }
        channels.set(size_t(channel));
    }
    return channels;
}

int QExportTblView::getRowCount() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

// One weight for each title of the same mode, adding up to 100. A column added in TitlesOf needs a
// weight here as well.
QList<int> QExportTblView::weights() const
{
    if (m_nMode == 1)
        return {30, 20, 40, 10};
    return {100};
}

void QExportTblView::autoResize()
{
    CommonTbl::fitColumns(this, weights(), &m_nLaidOutWidth);
}

void QExportTblView::SetBackgroundColor(QColor colour)
{
    m_backgroundColor = colour;
    viewport()->update();
}

void QExportTblView::slotSelectAllCheckBox(bool bCheck)
{
    if (!m_pModel)
        return;
    for (int row = 0; row < m_pModel->rowCount(); ++row)
        m_pModel->UpdateItem(m_pModel->index(row, 0), bCheck);
}

// The delegate has already stored the clicked row's state, so only the spreading is left to do.
// Ticking a recorder with four cameras sets all rows of the table, its own included; ticking one
// of the cameras changes nothing more. A row without a device record is left alone.
void QExportTblView::slotCheckClicked(int nRow, bool bCheck)
{
    if (!m_pModel)
        return;
    const TySpDeviceInfo device
        = m_pModel->index(nRow, 0).data(QCommonTblListModel::RecordRole).value<TySpDeviceInfo>();
    // A recorder's box sets all rows; a camera's only its own.
    if (device && device->GetChildDeviceCount() > 0)
        slotSelectAllCheckBox(bCheck);
}

// The click comes from the command column, but the record is read from column 0 of the same row.
// Only a row that holds an export task is passed on.
void QExportTblView::slotTextClicked(const QModelIndex &index, QString &)
{
    if (!m_pModel)
        return;
    const QVariant record = m_pModel->index(index.row(), 0).data(QCommonTblListModel::RecordRole);
    if (record.canConvert<ExportTaskInfo>())
        emit signalExportStatusUserChange(record.value<ExportTaskInfo>());
}

// The table filters its own events, so Escape clears the selection before the normal key handling.
// The event isn't consumed and still reaches the base class.
bool QExportTblView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && hasFocus())
        clearSelection();
    return QTableView::eventFilter(watched, event);
}

QSize QExportTblView::minimumSizeHint() const
{
    return QAbstractScrollArea::minimumSizeHint();
}

void QExportTblView::mousePressEvent(QMouseEvent *event)
{
    // Presses select rows as in any table; the delegate acts on the release.
    QTableView::mousePressEvent(event);
}

int QExportTblView::sizeHintForColumn(int column) const
{
    // Columns of weight 0 fit their contents; the contents are the standard measure.
    return QTableView::sizeHintForColumn(column);
}

// Moves without the left button held are dropped; a drag still reaches the table's selection
// handling.
void QExportTblView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        QTableView::mouseMoveEvent(event);
}

void QExportTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    viewport()->update();
}

// Draws in three layers: background and row lines, then the cells if there are rows, then the
// edges on top. The lines depend on the viewport height and not on the rows, so an empty table
// shows them too.
void QExportTblView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(rect(), m_backgroundColor);
    painter.setPen(m_linePen);
    const int height = viewport()->height();
    // Each line lies on the last pixel of a row. The division drops a partial row: a viewport
    // three and a half rows high gets three lines.
    for (int k = 1; k <= height / kRowHeight; ++k)
        painter.drawLine(0, k * kRowHeight - 1, viewport()->width(), k * kRowHeight - 1);
    // The base class opens its own painter on the viewport, and Qt allows only one active painter
    // per device, so this one must end first.
    painter.end();
    if (getRowCount() > 0)
        QTableView::paintEvent(event);
    QPainter edge(viewport());
    edge.setPen(m_backgroundColor);
    // Covers the outermost pixel column on the side where reading starts, so it moves to the right
    // edge in right-to-left layouts.
    const int x = layoutDirection() == Qt::RightToLeft ? viewport()->width() - 1 : 0;
    edge.drawLine(x, 0, x, height);
    if (m_pHScrollBar->isHidden())
        edge.drawLine(0, height - 1, viewport()->width(), height - 1);
}

void QExportTblView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    autoResize();
}

void QExportTblView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    autoResize();
}
