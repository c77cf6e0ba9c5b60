/*
 * Implements a skinned combo box in parts: the closed face, the rows of its list and the pop-up
 * around them, all painted from plain records. A common base keeps font, colours, spacing and
 * record pointer behind a recursive read-write lock, and the face and rows choose their painting
 * by the record's style. User actions leave as signals: the face reports a press, a row a release,
 * the pop-up an outside press or lost activation. Opening, closing and selecting are up to the
 * code that connects to them, which also has to keep records, fonts and pointed-to pixmaps alive.
 */
#include "DropList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Guards the five-element colour arrays: 0 (normal) to 4 (disabled) pass, -1 and 5 do not.
bool validState(int state)
{
    return state >= eComboState_Normal && state <= eComboState_Disabled;
}

} // namespace

// The colours are copied, the font and the record only pointed to. The record may be null, as it
// is for a new face; the getters and painters test for that.
QOrviaCommonWidget::QOrviaCommonWidget(PaletteData palette, QOrviaDroplistItemData *record)
    : UI::PixmapWidget(nullptr, QString())
    , m_font(palette.font)
    , m_alignment(palette.alignment)
    , m_record(record)
{
    for (int i = 0; i < 5; ++i) {
        m_textColors[i] = palette.textColors[i];
        m_bgColors[i] = palette.bgColors[i];
        m_borderColors[i] = palette.borderColors[i];
    }
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(92);
    // The combo states and the pixmap widget's states are numbered differently.
    const QColor *bg = palette.bgColors, *border = palette.borderColors;
    // The arguments run normal, pressed, hover, disabled, selected, which are the array indices 0,
    // 2, 1, 4, 3. Passing them in enum order would mix up the looks.
    setColors(bg[eComboState_Normal], bg[eComboState_Pressed], bg[eComboState_Hover], bg[eComboState_Disabled],
              bg[eComboState_Selected]);
    setBorderColor(border[eComboState_Normal], border[eComboState_Pressed], border[eComboState_Hover],
                   border[eComboState_Disabled], border[eComboState_Selected]);
    setBorderWidth(1);
}

// Takes a pointer, unlike QWidget::setFont(), and asks for no repaint, so the new font shows at
// the next paint. With null, drawText() keeps the painter's own font.
void QOrviaCommonWidget::setFont(QFont *font)
{
    QWriteLocker locker(&m_lock);
    m_font = font;
}

QFont *QOrviaCommonWidget::font()
{
    QReadLocker locker(&m_lock);
    return m_font;
}

void QOrviaCommonWidget::setTextColor(QColor color)
{
    QWriteLocker locker(&m_lock);
    for (QColor &c : m_textColors)
        c = color;
}

void QOrviaCommonWidget::setTextColor(eOrviaComboState state, QColor color)
{
    if (!validState(state))
        return;
    QWriteLocker locker(&m_lock);
    m_textColors[state] = color;
}

QColor QOrviaCommonWidget::textColor()
{
    QReadLocker locker(&m_lock);
    return m_textColors[m_comboState];
}

QColor QOrviaCommonWidget::textColor(eOrviaComboState state)
{
    if (!validState(state))
        return QColor();
    QReadLocker locker(&m_lock);
    return m_textColors[state];
}

QString QOrviaCommonWidget::text()
{
    QReadLocker locker(&m_lock);
    return m_record ? m_record->text : QString();
}

// Takes off the left margin twice, the spacing and, for a colour or icon record, the picture with
// its gap. With the default margin 12 and spacing 8, a widget 92 wide leaves 92 - 24 - 8 = 60 for
// plain text and 60 - (12 + 8) = 40 beside a colour box. A narrow widget can give a negative
// result, which drawText() raises to 0.
int QOrviaCommonWidget::usableTextWidth()
{
    QReadLocker locker(&m_lock);
    int extra = 0;
    if (m_record && m_record->style == DropListItem_Color)
        extra = 12 + m_spacing;
    else if (m_record && m_record->style == DropListItem_Icon && !m_record->icon.isNull())
        extra = m_record->icon.width() + m_spacing;
    return width() - 2 * m_margins.left() - m_spacing - extra;
}

eOrviaComboState QOrviaCommonWidget::comboState()
{
    QReadLocker locker(&m_lock);
    return m_comboState;
}

void QOrviaCommonWidget::setComboState(eOrviaComboState state)
{
    QWriteLocker locker(&m_lock);
    // Stored without a range check, although textColor() and the face's arrow lookup use it as an
    // array index: pass only the five enum values.
    m_comboState = state;
}

QOrviaDroplistItemData *QOrviaCommonWidget::record()
{
    QReadLocker locker(&m_lock);
    return m_record;
}

void QOrviaCommonWidget::setRecord(QOrviaDroplistItemData *record)
{
    {
        // The inner block releases the write lock before the repaint is requested.
        QWriteLocker locker(&m_lock);
        m_record = record;
    }
    update();
}

QMargins QOrviaCommonWidget::margins()
{
    QReadLocker locker(&m_lock);
    return m_margins;
}

int QOrviaCommonWidget::spacing()
{
    QReadLocker locker(&m_lock);
    return m_spacing;
}

void QOrviaCommonWidget::setPressedLook(bool on)
{
    // Two states move together: the flag drives the pixmap widget's colours, while the combo state
    // picks the text colour and, on the face, the arrow. Switching off leads to the normal state,
    // whatever the state was before.
    setPressedFlag(on);
    setComboState(on ? eComboState_Pressed : eComboState_Normal);
    update();
}

void QOrviaCommonWidget::setLayoutValues(QMargins margins, int spacing)
{
    QWriteLocker locker(&m_lock);
    m_margins = margins;
    m_spacing = spacing;
}

void QOrviaCommonWidget::mousePressEvent(QMouseEvent *)
{
    emit clicked();
    setPressedLook(true);
}

void QOrviaCommonWidget::mouseReleaseEvent(QMouseEvent *)
{
    setPressedLook(false);
}

// elideWidth limits the text, not the rectangle, which runs on to the widget's right edge. A long
// text therefore ends in an ellipsis before it reaches an arrow or margin.
void QOrviaCommonWidget::drawText(QPainter &painter, const QString &text, qreal left, int elideWidth, int flags)
{
    if (QFont *f = font())
        painter.setFont(*f);
    painter.setPen(textColor());
    const QString elided = painter.fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, elideWidth));
    painter.drawText(QRectF(left, 0, width() - left, height()), flags, elided);
}

void QOrviaCommonWidget::drawStroke(QPainter &painter, int lineStyle, const QString &text, int length, int elideWidth)
{
    const int left = margins().left();
    // Qt::NoPen has no line to show, so the entry's text is centred in its place.
    if (lineStyle == Qt::NoPen) {
        drawText(painter, text, left, elideWidth, Qt::AlignHCenter | Qt::AlignVCenter);
        return;
    }
    QPainterPath path(QPointF(left, height() * 0.5));
    path.lineTo(QPointF(left + length, height() * 0.5));
    // The line is turned into an outline 3 pixels thick and filled with the text colour, so it
    // follows the combo state as text does.
    QPainterPathStroker stroker;
    stroker.setWidth(3.0);
    stroker.setCapStyle(Qt::FlatCap);
    // Pen styles 1 (solid) to 5 (dash-dot-dot) pass through; another value, such as
    // Qt::CustomDashLine, becomes a solid line.
    stroker.setDashPattern(lineStyle >= Qt::SolidLine && lineStyle <= Qt::DashDotDotLine ? Qt::PenStyle(lineStyle)
                                                                                         : Qt::SolidLine);
    painter.fillPath(stroker.createStroke(path), QBrush(textColor()));
}

// ---- the face ----

QOrviaDropdown::QOrviaDropdown(PaletteData palette)
    : QOrviaCommonWidget(palette, nullptr)
{
    setMinimumSize(92, 22);
}

// Fills only the two slots that setOpenLook() switches between. In another combo state the slot is
// null and paintEvent() draws no arrow. The pixmaps stay the caller's and must outlive the face.
void QOrviaDropdown::setOpenClosePm(QPixmap *closed, QPixmap *open)
{
    {
        QWriteLocker locker(&m_lock);
        m_arrows[eComboState_Normal] = closed;
        m_arrows[eComboState_Pressed] = open;
    }
    update();
}

void QOrviaDropdown::setSummaryText(const QString &text)
{
    {
        QWriteLocker locker(&m_lock);
        m_summary = text;
    }
    update();
}

QString QOrviaDropdown::summaryText()
{
    QReadLocker locker(&m_lock);
    return m_summary;
}

// The closed arrow's width counts in both looks, so the text is cut at the same place whether the
// list is open or not. The base call locks again under this lock.
int QOrviaDropdown::usableTextWidth()
{
    QReadLocker locker(&m_lock);
    const QPixmap *closed = m_arrows[eComboState_Normal];
    return QOrviaCommonWidget::usableTextWidth() - (closed ? closed->width() : 0);
}

QColor QOrviaDropdown::ColorboxColor(QColor)
{
    QReadLocker locker(&m_lock);
    return m_record ? m_record->color : QColor();
}

QColor QOrviaDropdown::lineColor()
{
    return textColor();
}

int QOrviaDropdown::lineDashes()
{
    QReadLocker locker(&m_lock);
    return m_record ? m_record->lineStyle : int(Qt::NoPen);
}

void QOrviaDropdown::setOpenLook(bool open)
{
    setPressedLook(open);
}

void QOrviaDropdown::mousePressEvent(QMouseEvent *)
{
    emit clicked();
}

// The base version would return the face to the normal look on release, while the list may still
// be open; setOpenLook() decides instead.
void QOrviaDropdown::mouseReleaseEvent(QMouseEvent *) { }

void QOrviaDropdown::paintEvent(QPaintEvent *event)
{
    UI::PixmapWidget::paintEvent(event);
    QPainter painter(this);
    // Held for the whole paint, so setRecord() on another thread cannot swap the pointer between
    // two uses. The lock does not cover the contents of the record itself.
    QReadLocker locker(&m_lock);
    const int left = m_margins.left();
    const int h = height();
    if (m_record) {
        switch (m_record->style) {
        case DropListItem_Text:
            drawText(painter, m_record->text, left, usableTextWidth(), Qt::AlignLeft | Qt::AlignVCenter);
            break;
        // A check list can have several entries ticked, so the face shows the summary given by
        // setSummaryText() and not the text of one record.
        case DropListItem_CheckText:
            drawText(painter, m_summary, left, usableTextWidth(), Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case DropListItem_Color:
            painter.fillRect(QRectF(left, h * 0.5 - 6, 12, 12), m_record->color);
            drawText(painter, m_record->text, left + m_spacing + 12, usableTextWidth(),
                     Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case DropListItem_Icon:
            if (!m_record->icon.isNull())
                painter.drawPixmap(QPointF(left, h * 0.5 - m_record->icon.height() / 2), m_record->icon);
            drawText(painter, m_record->text, left + m_record->icon.width() + m_spacing, usableTextWidth(),
                     Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case DropListItem_Stroke:
            // The line ends 25 pixels short of the usable width. A face 200 wide with the default
            // margins and an arrow 16 wide has 200 - 24 - 8 - 16 = 152 usable, which gives a line
            // of 127.
            drawStroke(painter, m_record->lineStyle, m_record->text, usableTextWidth() - 25, usableTextWidth() - 25);
            break;
        default:
            break;
        }
    }
    const QPixmap *closed = m_arrows[eComboState_Normal];
    const QPixmap *arrow = m_arrows[m_comboState];
    // Both arrows are placed by the size of the closed one, so the top left corner stays put when
    // the list opens.
    if (closed && arrow && !arrow->isNull())
        painter.drawPixmap(width() - m_margins.right() - closed->width(), int(h * 0.5) - closed->height() / 2, *arrow);
}

// ---- one row ----

QOrviaDroplistItem::QOrviaDroplistItem(PaletteData palette, QOrviaDroplistItemData *record)
    : QOrviaCommonWidget(palette, record)
{
    // Indexed by the record's style, so the order must follow DropListItemStyle. A new style needs
    // an entry here and a wider range test below; a style outside the range, or a null record,
    // keeps the base's margins of 12 and spacing of 8.
    static const struct
    {
        int left, right, spacing;
    } byStyle[] = {{11, 20, 0}, {7, 20, 12}, {11, 20, 8}, {11, 20, 8}, {11, 12, 0}, {1, 2, 0}};
    if (record && record->style >= DropListItem_Text && record->style <= DropListItem_Separator) {
        const auto &v = byStyle[record->style];
        setLayoutValues(QMargins(v.left, 0, v.right, 0), v.spacing);
    }
}

void QOrviaDroplistItem::setCurrentLook(bool on)
{
    setFocusFlag(on);
    update();
}

// Unlike the base, this counts the real right margin. A check row 200 wide with a check image 16
// wide and no icon leaves 200 - (7 + 20 + 12 + 16 + 12) = 133. The image's room is taken off for
// unticked rows too, which keeps the texts of a list in line.
int QOrviaDroplistItem::usableTextWidth()
{
    QReadLocker locker(&m_lock);
    int extra = 0;
    if (m_record) {
        switch (m_record->style) {
        case DropListItem_Color:
            extra = m_spacing + 12;
            break;
        case DropListItem_Icon:
            if (!m_record->icon.isNull())
                extra = m_record->icon.width() + m_spacing;
            break;
        case DropListItem_CheckText:
            if (m_record->checkImage)
                extra += m_record->checkImage->width() + m_spacing;
            if (!m_record->icon.isNull())
                extra += m_record->icon.width() + m_spacing;
            break;
        default:
            break;
        }
    }
    return width() - (m_margins.left() + m_margins.right() + m_spacing + extra);
}

void QOrviaDroplistItem::mousePressEvent(QMouseEvent *)
{
    setPressedLook(true);
}

void QOrviaDroplistItem::mouseReleaseEvent(QMouseEvent *)
{
    // Sent while the row still looks pressed. A directly connected slot may call removeitemAll(),
    // which frees rows with deleteLater(), so this row still exists for the next line; an
    // immediate delete would break it.
    emit clicked();
    setPressedLook(false);
}

void QOrviaDroplistItem::paintEvent(QPaintEvent *event)
{
    UI::PixmapWidget::paintEvent(event);
    QPainter painter(this);
    QReadLocker locker(&m_lock);
    if (!m_record)
        return;
    const int left = m_margins.left();
    const int h = height();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    switch (m_record->style) {
    case DropListItem_Text:
        drawText(painter, m_record->text, left, usableTextWidth(), flags);
        break;
    case DropListItem_CheckText: {
        // Without a check image the text starts at the margin; every caller gives one.
        const int checkWidth = m_record->checkImage ? m_record->checkImage->width() : 0;
        if (m_record->checked && m_record->checkImage)
            painter.drawPixmap(QPointF(left, h * 0.5 - m_record->checkImage->height() / 2), *m_record->checkImage);
        drawText(painter, m_record->text, left + checkWidth + m_spacing, usableTextWidth(), flags);
        break;
    }
    case DropListItem_Color: {
        const QRectF swatch(left, h * 0.5 - 6, 12, 12);
        painter.fillRect(swatch, m_record->color);
        // The current row gets an outline around its colour box in the text colour.
        if (focusFlag()) {
            painter.setPen(textColor());
            painter.drawRect(swatch);
        }
        drawText(painter, m_record->text, left + m_spacing + 12, usableTextWidth(), flags);
        break;
    }
    case DropListItem_Icon:
        if (!m_record->icon.isNull())
            painter.drawPixmap(QPointF(left, h * 0.5 - m_record->icon.height() / 2), m_record->icon);
        drawText(painter, m_record->text, left + m_record->icon.width() + m_spacing, usableTextWidth(), flags);
        break;
    case DropListItem_Stroke:
        drawStroke(painter, m_record->lineStyle, m_record->text, usableTextWidth(), usableTextWidth());
        break;
    // The two lines, translucent black above translucent white, fill the height of 2 that
    // sizeRow() gives a separator.
    case DropListItem_Separator: {
        const int right = width() - m_margins.right();
        painter.setPen(QColor(0, 0, 0, 51));
        painter.drawLine(left, 0, right, 0);
        painter.setPen(QColor(255, 255, 255, 25));
        painter.drawLine(left, 1, right, 1);
        break;
    }
    default:
        break;
    }
}

// ---- the pop-up list ----

QOrviaDroplist::QOrviaDroplist(PaletteData palette, QWidget *parent)
    : QDialog(parent)
    , m_palette(palette)
{
    // Qt::Popup makes the window grab the mouse, so presses outside it arrive here and
    // eventFilter() can report them.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette pal = this->palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(palette.bgColors[eComboState_Normal]));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *container = new UI::PixmapWidget(this, QString());
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_rowLayout = new QVBoxLayout(container);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    // Qt wants the container's layout in place before this call; the scroll area then owns the
    // container.
    m_scrollArea->setWidget(container);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea);
    installEventFilter(this);
}

// The scroll area takes ownership of the bar and deletes the one it had.
void QOrviaDroplist::setVerticalScrollBar(QScrollBar *bar)
{
    m_scrollArea->setVerticalScrollBar(bar);
}

// A row gets the width the list has at this moment, and the list does not adjust it later, so set
// the list's width before adding rows.
void QOrviaDroplist::sizeRow(QOrviaDroplistItem *row)
{
    const QOrviaDroplistItemData *record = row->record();
    row->setFixedSize(width(), record && record->style == DropListItem_Separator ? 2 : 22);
}

// Rebuilds the layout in the order of m_rows. The delete frees only the layout's item objects; the
// row widgets they refer to live on and are added again.
void QOrviaDroplist::relayout()
{
    while (m_rowLayout->count() > 0)
        delete m_rowLayout->takeAt(0);
    for (QOrviaDroplistItem *row : qAsConst(m_rows))
        m_rowLayout->addWidget(row);
    update();
}

qint64 QOrviaDroplist::insertitem(QOrviaDroplistItem *row)
{
    sizeRow(row);
    m_rowLayout->addWidget(row);
    m_rows.append(row);
    update();
    return row->record() ? row->record()->key : 0;
}

// An index out of range is clamped: with three rows, -1 inserts at the front and 9 at the end. The
// result is the record's key, or 0 without a record, which is also the key of a record left at its
// default.
qint64 QOrviaDroplist::insertitem(int index, QOrviaDroplistItem *row)
{
    sizeRow(row);
    m_rows.insert(qBound(0, index, m_rows.size()), row);
    relayout();
    return row->record() ? row->record()->key : 0;
}

// An index that names no row appends instead. Passing the row already at that index only sizes it
// and lays the list out again, since deleting it would leave a dangling pointer in m_rows.
qint64 QOrviaDroplist::updateitem(int index, QOrviaDroplistItem *row)
{
    if (index < 0 || index >= m_rows.size())
        return insertitem(row);
    sizeRow(row);
    QOrviaDroplistItem *old = m_rows.at(index);
    m_rows[index] = row;
    relayout();
    if (old != row) {
        // The old row has left the layout but is still a child widget, so it is hidden now and
        // does not show until its deferred deletion.
        old->hide();
        old->deleteLater();
    }
    return row->record() ? row->record()->key : 0;
}

void QOrviaDroplist::removeitemAll()
{
    // The copy allows m_rows and the layout to be emptied first, so neither refers to a row that
    // is on its way out.
    const QList<QOrviaDroplistItem *> rows = m_rows;
    m_rows.clear();
    relayout();
    for (QOrviaDroplistItem *row : rows) {
        row->hide();
        row->deleteLater();
    }
}

QOrviaDroplistItemData *QOrviaDroplist::itemData(quint64 key) const
{
    QOrviaDroplistItem *row = item(key);
    return row ? row->record() : nullptr;
}

// Searches from the top, so the first of several equal keys wins, and rows without a record are
// skipped. Keys are compared as unsigned: a record key of -1 is found by quint64(-1).
QOrviaDroplistItem *QOrviaDroplist::item(quint64 key) const
{
    for (QOrviaDroplistItem *row : m_rows)
        if (row->record() && quint64(row->record()->key) == key)
            return row;
    return nullptr;
}

// The list watches its own events and passes them on afterwards. Its mouse handlers are empty, so
// QWidget's habit of closing a pop-up on an outside press does not apply; the list closes only if
// the receiver of signalWindowDeactivate() closes it.
bool QOrviaDroplist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A second press soon after the one that opened the list reaches the pop-up as a double-click
        // only (seen under X), and it closes the list as any press does.
        case QEvent::MouseButtonDblClick:
            // Judged by position: under the pop-up's mouse grab the enter and leave flag goes stale.
            if (!rect().contains(static_cast<QMouseEvent *>(event)->pos()))
                emit signalWindowDeactivate();
            break;
        case QEvent::WindowDeactivate:
            emit signalWindowDeactivate();
            break;
        case QEvent::Enter:
            m_mouseInside = true;
            break;
        case QEvent::Leave:
            m_mouseInside = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QOrviaDroplist::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
}
