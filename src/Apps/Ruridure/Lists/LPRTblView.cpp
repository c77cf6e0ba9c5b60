/*
 * Lists passages as cards in a one-column table without a visible header. AddItem stores the whole
 * hit in a single cell, with the skin's icon as decoration if there is one. The delegate reads
 * both back while painting and lays out picture, text lines and separator itself. A double-click
 * reads the same record and emits it for playing, so no separate list of hits has to be kept in
 * step with the rows.
 */
#include "LPRTblView.h"

#include "Lists/CommonTblListModel.h"
#include "Lists/CommonTblLook.h"
#include "Lists/LPRTblSupport.h"
#include "Widgets/PxScrollBar.h"
#include "Widgets/WidgetSkin.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItem>

namespace {

// The picture box fits the row height of 72: 8 pixels above, 56 of box, 8 below. Change these
// sizes together with kRowHeight and the offsets in paint.
const int kPictureWidth = 64;
const int kPictureHeight = 56;

// A QPixmap needs a running QGuiApplication, so call this from constructors and do not turn its
// results into file-level constants.
QPixmap FilledBox(const QColor &colour)
{
    QPixmap box(kPictureWidth, kPictureHeight);
    box.fill(colour);
    return box;
}

// Returns a copy of the skin's colour, or the fallback when there is no skin or it lacks that id.
QColor SkinColour(unsigned int id, const QColor &fallback)
{
    GUI_SKIN::CSkinEntry *skin = UI::CurrentSkin();
    QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : fallback;
}

} // namespace

LPRItemDelegate::LPRItemDelegate(QAbstractItemView *view, bool)
    : QStyledItemDelegate(view)
    , m_linePen(QColor(8, 8, 8), 1)
    , m_background(SkinColour(10, QColor(8, 24, 40)))
    , m_selectedBackground(SkinColour(2, QColor(16, 40, 64)))
    , m_pictureBox(FilledBox(QColor(16, 40, 64)))
    , m_selectedPictureBox(FilledBox(QColor(8, 136, 240)))
    , m_pView(view)
{
    // Queued connections look argument types up by the name spelled in the signal. sigLPRPlayStart
    // spells VortaExEnInfo without the underscore, so that name is the one registered.
    qRegisterMetaType<_VortaExEnInfo>("VortaExEnInfo");
    qRegisterMetaType<_VortaEqInfo>("VortaEqInfo");
    GUI_SKIN::CSkinEntry *skin = UI::CurrentSkin();
    if (QFont *font = skin ? skin->get_font(18) : nullptr)
        m_font = *font;
}

void LPRItemDelegate::SetBackgroundColors(QColor normal, QColor selected)
{
    m_background = normal;
    m_selectedBackground = selected;
}

void LPRItemDelegate::SetLineInfo(int width, QColor colour)
{
    m_linePen = QPen(colour, width);
}

void LPRItemDelegate::SetItemFont(QFont *font, QColor text, QColor entry, QColor exit)
{
    if (font)
        m_font = *font;
    m_textColor = text;
    m_entryColor = entry;
    m_exitColor = exit;
}

void LPRItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.palette = option.palette;
    painter->save();
    painter->setOpacity(m_dOpacity);
    painter->setPen(m_textColor);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->fillRect(opt.rect, selected ? m_selectedBackground : m_background);
    const QPixmap &box = selected ? m_selectedPictureBox : m_pictureBox;
    const _VortaExEnInfo hit = index.data(QCommonTblListModel::RecordRole).value<_VortaExEnInfo>();
    const QRect &cell = opt.rect;
    painter->drawPixmap(cell.left() + 8, cell.top() + 8, box);

    // The three lines share this rectangle and differ just in vertical alignment. In a cell 72
    // high it runs from 8 to 63, level with the picture box; its left edge at 85 leaves 13 pixels
    // after the box, which ends at 71.
    const QRect text(QPoint(cell.left() + 85, cell.top() + 8), QPoint(cell.right(), cell.bottom() - 8));
    painter->setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int elideWidth = cell.width() - 8;
    const auto line = [&](const QString &value, Qt::Alignment alignment) {
        painter->drawText(text, int(Qt::AlignLeft | alignment), metrics.elidedText(value, Qt::ElideRight, elideWidth));
    };
    // Both values go into one arg call, so a percent sign with a digit inside the car number is
    // not taken for a placeholder.
    line(QStringLiteral("%1 (%2)").arg(hit.CarNo, hit.EqInfo.Name), Qt::AlignTop);
    line(hit.EnExDT.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), Qt::AlignVCenter);
    const int kind = hit.EnExType.ID;
    // The pen changes after the first two lines, so the colour marks the kind's name alone. Kind 3
    // gets the entry colour, kind 4 the exit colour, and kind 5 or 0 the text colour.
    painter->setPen(kind == 1 || kind == 3 ? m_entryColor : kind == 2 || kind == 4 ? m_exitColor : m_textColor);
    line(hit.EnExType.Name, Qt::AlignBottom);

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        // The icon may return a pixmap smaller than asked for, so its real size is used to centre
        // it on the box: a 32 by 32 picture lands at left + 24 and top + 20.
        const QPixmap picture = icon.pixmap(text.size(), QIcon::Normal, QIcon::Off);
        painter->drawPixmap((kPictureWidth - picture.width()) / 2 + cell.left() + 8,
                            (kPictureHeight - picture.height()) / 2 + cell.top() + 8, picture);
    }
    painter->restore();
    // Drawn after restore, so the card's opacity does not fade the separator on the cell's last
    // pixel row.
    painter->setPen(m_linePen);
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
}

LPRTblView::LPRTblView(QWidget *parent)
    : QTableView(parent)
    , m_backgroundColor(SkinColour(11, QColor(8, 24, 40)))
{
    m_pModel = LPRTbl::build(this, {QStringLiteral(QT_TRANSLATE_NOOP("QCommonTblHeaderView", "LPR SEARCH"))}, 12, 1,
                             new LPRItemDelegate(this, false), m_nRowHeight, m_pHScrollBar, m_pVScrollBar);
    // Must follow build, which installs a new header; hiding one earlier would have hidden the
    // header being replaced.
    horizontalHeader()->hide();
    GUI_SKIN::CSkinEntry *skin = UI::CurrentSkin();
    if (GUI_SKIN::IconImages *icon = skin ? skin->get_icon_image(54) : nullptr) {
        if (icon->icon)
            m_playIcon = *icon->icon;
    }
}

void LPRTblView::AddItem(_VortaExEnInfo hit)
{
    auto *cell = new QStandardItem;
    cell->setEditable(false);
    cell->setData(QVariant::fromValue(hit), QCommonTblListModel::RecordRole);
    cell->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    // Without an icon the cell gets no decoration, and the delegate leaves the box plain.
    if (!m_playIcon.isNull())
        cell->setData(m_playIcon, Qt::DecorationRole);
    m_pModel->InsertRow(m_pModel->rowCount(), {cell});
    CommonTbl::fitColumns(this, {100}, &m_nLastWidth);
}

void LPRTblView::RemoveAllItem()
{
    m_pModel->Clear();
}

QVariant LPRTblView::GetSelectItem(QModelIndex index) const
{
    // The single column makes the clicked cell the record's cell, so no step to column 0 is
    // needed.
    return index.data(QCommonTblListModel::RecordRole);
}

int LPRTblView::rowCountOfHits() const
{
    return m_pModel->rowCount();
}

void LPRTblView::SetBackgroundColor(QColor colour)
{
    m_backgroundColor = colour;
    viewport()->update();
}

void LPRTblView::SetScrollImage()
{
    CommonTbl::setScrollBarImages(UI::CurrentSkin(), m_pVScrollBar, m_pHScrollBar);
}

QSize LPRTblView::minimumSizeHint() const
{
    return QTableView::minimumSizeHint();
}

void LPRTblView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
}

// Replaces the base handling, so the view's doubleClicked signal is not emitted here. A
// double-click below the last row finds no item and does nothing. On a disabled item the event is
// ignored and passes to the parent widget.
void LPRTblView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QStandardItem *item = m_pModel->itemFromIndex(indexAt(event->pos()));
    if (!item)
        return;
    if (!item->isEnabled()) {
        event->ignore();
        return;
    }
    emit sigLPRPlayStart(item->data(QCommonTblListModel::RecordRole).value<_VortaExEnInfo>());
}

void LPRTblView::mouseMoveEvent(QMouseEvent *event)
{
    if (!LPRTbl::swallowsMove(event))
        QTableView::mouseMoveEvent(event);
}

void LPRTblView::wheelEvent(QWheelEvent *event)
{
    QTableView::wheelEvent(event);
    LPRTbl::afterWheel(this);
}

void LPRTblView::keyPressEvent(QKeyEvent *event)
{
    if (!LPRTbl::swallowsKey(event))
        QTableView::keyPressEvent(event);
}

void LPRTblView::paintEvent(QPaintEvent *event)
{
    LPRTbl::paintBackground(this, m_backgroundColor);
    QTableView::paintEvent(event);
}

void LPRTblView::resizeEvent(QResizeEvent *event)
{
    CommonTbl::fitColumns(this, {100}, &m_nLastWidth);
    QTableView::resizeEvent(event);
}

void LPRTblView::showEvent(QShowEvent *event)
{
    CommonTbl::fitColumns(this, {100}, &m_nLastWidth);
    QTableView::showEvent(event);
}

int LPRTblView::sizeHintForColumn(int column) const
{
    return QTableView::sizeHintForColumn(column);
}
