/*
 * Builds a map item from an icon, a background and a name box, with the icon as the part that
 * leads. Icon moves, zoom changes and new name box sizes all end in relayout, which reads the
 * icon's position, places the other parts through updatePos and emits sigPosChange. The icon's
 * selection, click and hover signals arrive in slots that change the background or cursor, or pass
 * the notice on with the item's key. Device events are filtered in sltEventOccur and then start a
 * timer that alternates the background between the event colour and RestingColor.
 */
#include "MapGraphicsBaseItem.h"

#include "MapCommander.h"
#include "MapGraphicsScene.h"
#include "MapGraphicsView.h"
#include "MapItemPrimitives.h"
#include "MapViewLog.h"

#include <QGraphicsSceneMouseEvent>

namespace {
constexpr int kBlinkIntervalMs = 500;
// Highest m_nBlinkCount at which a tick still continues the blinking. Ticks find 0 to 60 and carry
// on, and the one that finds 61 stops the timer, so an undisturbed run lasts 62 ticks, or 31
// seconds at 500 ms.
constexpr int kLastBlinkTick = 60;
} // namespace

MapGraphicsBaseItem::MapGraphicsBaseItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                                         QGraphicsItem *parent)
    : BaseGraphicsObjcet(parent)
    , m_pView(view)
    , m_pScene(scene)
    , m_pCommander(commander)
{
    m_nKind = KindBase;
    // A virtual call inside a constructor reaches only this class's version, so a subclass with
    // parts of its own has to call init again from its own constructor. It must come before the
    // connects below, which need the icon and name box to exist.
    init();
    connect(m_pImageItem, &MapImageItem::sigHoverEnterEvent, this, &MapGraphicsBaseItem::sltHoverEnterEvent,
            Qt::DirectConnection);
    connect(m_pImageItem, &MapImageItem::sigHoverMoveEvent, this, &MapGraphicsBaseItem::sltHoverMoveEvent,
            Qt::DirectConnection);
    connect(m_pImageItem, &MapImageItem::sigHoverLeaveEvent, this, &MapGraphicsBaseItem::sltHoverLeaveEvent,
            Qt::DirectConnection);
    connect(m_pImageItem, &MapImageItem::sigMousePressEvent, this, &MapGraphicsBaseItem::sltMousePressEvent,
            Qt::DirectConnection);
    connect(m_pImageItem, &MapImageItem::sigMouseReleaseEvent, this, &MapGraphicsBaseItem::sltMouseReleaseEvent,
            Qt::DirectConnection);
    connect(m_pImageItem, &MapImageItem::sigSelectChange, this, &MapGraphicsBaseItem::sltSelectChange,
            Qt::DirectConnection);
    connect(m_pImageItem, &MapImageItem::sigDblClicked, this, &MapGraphicsBaseItem::sltDblClicked,
            Qt::DirectConnection);
    connect(m_pTextItem, &MapTextItem::sigUpdateRect, this, &MapGraphicsBaseItem::sltUpdateRectText,
            Qt::DirectConnection);
}

MapGraphicsBaseItem::~MapGraphicsBaseItem()
{
    // Subclass destructors have already run here, so their extra parts are gone and only the three
    // common ones remain to be dropped.
    m_blinkTimer.stop();
    delete m_pGroupColor;
    m_pGroupColor = nullptr;
    // The parts' signals would reach a half-destroyed item while they leave the scene.
    for (QGraphicsItem *part : {static_cast<QGraphicsItem *>(m_pImageItem), static_cast<QGraphicsItem *>(m_pBgItem),
                                static_cast<QGraphicsItem *>(m_pTextItem)}) {
        if (auto *object = dynamic_cast<QObject *>(part))
            object->disconnect(this);
        dropPart(part);
    }
    m_pImageItem = nullptr;
    m_pBgItem = nullptr;
    m_pTextItem = nullptr;
    delete m_pRecord;
}

void MapGraphicsBaseItem::dropPart(QGraphicsItem *part)
{
    if (!part)
        return;
    // removeItem hands ownership back to the caller, which is why the delete below is still
    // needed.
    if (part->scene())
        part->scene()->removeItem(part);
    delete part;
}

void MapGraphicsBaseItem::init()
{
    // Makes a second call from a subclass constructor harmless: without it the parts would be
    // added and the signals connected twice, and each slot would then run twice.
    if (m_bInitialised)
        return;
    if (!m_pImageItem)
        m_pImageItem = new MapImageItem;
    if (!m_pBgItem)
        m_pBgItem = new MapBgItem;
    if (!m_pTextItem)
        m_pTextItem = new MapTextItem;
    // Takes the background's initial colour as the normal one, so that RestingColor and
    // ClearGroupColor have a value to return to before SetBgColor is ever called.
    m_normalColor = m_pBgItem->getBgColor();
    if (m_pScene) {
        m_pScene->addItem(this);
        m_pScene->addItem(m_pImageItem);
        m_pScene->addItem(m_pBgItem);
        m_pScene->addItem(m_pTextItem);
    }
    relayout();
    connect(m_pImageItem, &MapImageItem::sigPosChange, this, &MapGraphicsBaseItem::sltPosChange, Qt::DirectConnection);
    if (m_pView)
        connect(m_pView, &MapGraphicsView::sigScaleChange, this, &MapGraphicsBaseItem::sltScaleChange,
                Qt::DirectConnection);
    connect(&m_blinkTimer, &QTimer::timeout, this, &MapGraphicsBaseItem::sltTimeoutBlink);
    m_blinkTimer.stop();
    m_bInitialised = true;
}

// The result is always above zero, because callers divide by it. m11 is the horizontal scale
// factor, and a zero or negative value is replaced by 1.
double MapGraphicsBaseItem::viewScale() const
{
    if (!m_pView)
        return 1.0;
    const double s = m_pView->transform().m11();
    return s > 0 ? s : 1.0;
}

// Borrows the background's rectangle, so whoever resizes the background must announce a geometry
// change on this item first, as SetBgSize does.
QRectF MapGraphicsBaseItem::boundingRect() const
{
    return m_pBgItem ? m_pBgItem->boundingRect() : QRectF();
}

// Draws nothing, since the parts are scene items that paint themselves.
void MapGraphicsBaseItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) { }

// Lays out the parts around the icon, whose top-left scene position is p. Sizes are divided by the
// zoom because the parts are drawn at 1/zoom. With zoom 2, p.x 100, an icon 32 wide and a
// background 48 wide, the centre is 100 + 32/4 = 108 and the background starts at 108 - 48/4 = 96,
// covering 96 to 120.
void MapGraphicsBaseItem::updatePos(const QPointF &p)
{
    const double s = viewScale();
    const QSizeF icon = m_pImageItem ? m_pImageItem->boundingRect().size() : QSizeF();
    const QPointF c = p + QPointF(icon.width() / (2 * s), icon.height() / (2 * s));
    setPos(p);
    if (m_pBgItem) {
        const QSizeF bg = m_pBgItem->boundingRect().size();
        m_pBgItem->setPos(c - QPointF(bg.width() / (2 * s), bg.height() / (2 * s)));
    }
    if (m_pTextItem) {
        const QSizeF text = m_pTextItem->boundingRect().size();
        // The gap of 5 is divided by the zoom as well, so it stays 5 pixels on screen.
        m_pTextItem->setPos(c.x() - text.width() / (2 * s), c.y() + text.height() / (2 * s) + 5 / s);
    }
    // Both calls are virtual, so a subclass's extra part is scaled and stacked from here too.
    adjustSize(s);
    orderByZvalue();
    update();
}

// The argument is the view's zoom, not the scale to apply: a zoom of 2 gives each part a scale of
// 0.5, which cancels out on screen. It must not be zero.
void MapGraphicsBaseItem::adjustSize(double s)
{
    const double scale = 1.0 / s;
    setScale(scale);
    if (m_pImageItem)
        m_pImageItem->setScale(scale);
    if (m_pBgItem)
        m_pBgItem->setScale(scale);
    if (m_pTextItem)
        m_pTextItem->setScale(scale);
}

void MapGraphicsBaseItem::orderByZvalue()
{
    setZValue(0.1);
    if (m_pBgItem)
        m_pBgItem->setZValue(0.1);
    if (m_pImageItem)
        m_pImageItem->setZValue(0.5);
    if (m_pTextItem)
        m_pTextItem->setZValue(0.1);
}

// Reads the icon's position but never sets it, which is why it can run in reply to the icon's own
// move without starting another one. sigPosChange also goes out when only the zoom or a part's
// size has changed.
void MapGraphicsBaseItem::relayout()
{
    if (!m_pImageItem)
        return;
    const QPointF p = m_pImageItem->pos();
    updatePos(p);
    emit sigPosChange(p);
}

void MapGraphicsBaseItem::sltPosChange()
{
    relayout();
}

void MapGraphicsBaseItem::sltScaleChange()
{
    relayout();
}

// The rectangle passed in is ignored, because updatePos measures the name box again.
void MapGraphicsBaseItem::sltUpdateRectText(QRectF)
{
    relayout();
}

// Copies the record into one owned by this item, so the caller keeps its own. A null record leaves
// the stored copy as it was, and later calls overwrite the same object, so pointers from
// GetOriginMapItem stay valid until the item is destroyed.
void MapGraphicsBaseItem::SetOriginMapItem(_st_map_item *record)
{
    if (!record)
        return;
    if (!m_pRecord)
        m_pRecord = new _st_map_item;
    *m_pRecord = *record;
}

void MapGraphicsBaseItem::SetImage(const QString &path)
{
    if (m_pImageItem)
        m_pImageItem->setImage(path);
}

// Moves only the icon. The other parts follow when the icon reports the move through sigPosChange.
void MapGraphicsBaseItem::SetPos(const QPointF &pos)
{
    if (m_pImageItem)
        m_pImageItem->setPos(pos);
}

void MapGraphicsBaseItem::SetCenterPos(const QPointF &centre)
{
    if (!m_pImageItem)
        return;
    const QSizeF icon = m_pImageItem->boundingRect().size();
    m_pImageItem->setPos(centre - QPointF(icon.width() / 2, icon.height() / 2));
}

QPointF MapGraphicsBaseItem::GetPos() const
{
    return m_pImageItem ? m_pImageItem->pos() : QPointF(0, 0);
}

// The size is in the icon's own units, before the 1/zoom scale is applied. Without an icon it is
// (-1, -1), which QSizeF counts as invalid.
QSizeF MapGraphicsBaseItem::GetSize() const
{
    return m_pImageItem ? m_pImageItem->boundingRect().size() : QSizeF(-1, -1);
}

QPointF MapGraphicsBaseItem::GetBottomRightPos() const
{
    if (!m_pImageItem)
        return QPointF(-1, -1);
    const QSizeF size = GetSize();
    return m_pImageItem->pos() + QPointF(size.width(), size.height());
}

QPointF MapGraphicsBaseItem::GetBGPos() const
{
    return m_pBgItem ? m_pBgItem->pos() : QPointF(0, 0);
}

QSizeF MapGraphicsBaseItem::GetBgSize() const
{
    return m_pBgItem ? m_pBgItem->boundingRect().size() : QSizeF(-1, -1);
}

QPointF MapGraphicsBaseItem::GetBGBottomRightPos() const
{
    if (!m_pBgItem)
        return QPointF(-1, -1);
    const QSizeF size = GetBgSize();
    return m_pBgItem->pos() + QPointF(size.width(), size.height());
}

void MapGraphicsBaseItem::SetSize(const QSizeF &size)
{
    if (m_pImageItem)
        m_pImageItem->updateRect(QRectF(0, 0, size.width(), size.height()));
}

void MapGraphicsBaseItem::SetBgSize(const QSizeF &size)
{
    if (m_pBgItem) {
        // Has to come before the resize, because this item's boundingRect is the background's and
        // the scene must drop the old area first.
        prepareGeometryChange();
        m_pBgItem->updateRect(QRectF(0, 0, size.width(), size.height()));
    }
}

void MapGraphicsBaseItem::SetBgColor(const QColor &colour)
{
    // Remembered apart from the colour on show, since group colours and blinking repaint the
    // background and later need this value back.
    m_normalColor = colour;
    if (m_pBgItem)
        m_pBgItem->setBgColor(colour);
}

void MapGraphicsBaseItem::SetBgBorderColor(const QColor &colour)
{
    if (m_pBgItem)
        m_pBgItem->setBorderColor(colour);
}

QColor MapGraphicsBaseItem::GetBgBorderColor() const
{
    return m_pBgItem ? m_pBgItem->getBorderColor() : QColor();
}

void MapGraphicsBaseItem::SetBgBorderWidth(int width)
{
    if (m_pBgItem)
        m_pBgItem->setBorderWidth(width);
}

int MapGraphicsBaseItem::GetBgBorderWidth() const
{
    return m_pBgItem ? m_pBgItem->getBorderWidth() : 0;
}

void MapGraphicsBaseItem::SetTextColor(const QColor &colour)
{
    if (m_pTextItem)
        m_pTextItem->setTextColor(colour);
}

QColor MapGraphicsBaseItem::GetTextColor() const
{
    return m_pTextItem ? m_pTextItem->getTextColor() : QColor();
}

void MapGraphicsBaseItem::SetTextBgColor(const QColor &colour)
{
    if (m_pTextItem)
        m_pTextItem->setBgColor(colour);
}

QColor MapGraphicsBaseItem::GetTextBgColor() const
{
    return m_pTextItem ? m_pTextItem->getBgColor() : QColor();
}

void MapGraphicsBaseItem::SetTextFont(const QFont &font)
{
    if (m_pTextItem)
        m_pTextItem->setFont(font);
}

void MapGraphicsBaseItem::SetText(const QString &text)
{
    if (m_pTextItem)
        m_pTextItem->setText(text);
}

void MapGraphicsBaseItem::SetTextBoxVisible(bool visible)
{
    if (!m_pTextItem)
        return;
    m_pTextItem->setVisible(visible);
    m_pTextItem->update();
}

bool MapGraphicsBaseItem::IsTextBoxVisible() const
{
    return m_pTextItem && m_pTextItem->isVisible();
}

void MapGraphicsBaseItem::SetToolTip(const QString &text)
{
    if (m_pImageItem)
        m_pImageItem->setToolTip(text);
}

void MapGraphicsBaseItem::SetMoveable(bool moveable)
{
    if (m_pImageItem)
        m_pImageItem->setFlag(QGraphicsItem::ItemIsMovable, moveable);
}

void MapGraphicsBaseItem::SetSelected(bool selected)
{
    if (m_pImageItem)
        m_pImageItem->setSelected(selected);
}

bool MapGraphicsBaseItem::IsSelected() const
{
    return m_pImageItem && m_pImageItem->isSelected();
}

void MapGraphicsBaseItem::SetVisible(bool visible)
{
    if (!m_pImageItem)
        return;
    m_pImageItem->setVisible(visible);
    if (m_pBgItem)
        m_pBgItem->setVisible(visible);
    if (m_pTextItem)
        m_pTextItem->setVisible(visible);
}

bool MapGraphicsBaseItem::IsVisible() const
{
    return m_pImageItem && m_pImageItem->isVisible();
}

void MapGraphicsBaseItem::SetGroupColor(const QColor &colour)
{
    // Virtual, so a subclass first restores its own colours here. A subclass that tints an extra
    // part must therefore do so after calling this method.
    ClearGroupColor();
    m_pGroupColor = new QColor(colour);
    if (m_pBgItem)
        m_pBgItem->setBgColor(colour);
}

void MapGraphicsBaseItem::ClearGroupColor()
{
    if (!m_pGroupColor)
        return;
    delete m_pGroupColor;
    m_pGroupColor = nullptr;
    if (m_pBgItem)
        m_pBgItem->setBgColor(m_normalColor);
}

QColor MapGraphicsBaseItem::GetGroupColor() const
{
    return m_pGroupColor ? *m_pGroupColor : QColor();
}

QColor MapGraphicsBaseItem::RestingColor() const
{
    return m_pGroupColor ? *m_pGroupColor : m_normalColor;
}

// The null test matters because a part pointer may be null too, and a null item would then count
// as a match.
bool MapGraphicsBaseItem::IsChildItem(QGraphicsItem *item)
{
    return item && (item == m_pImageItem || item == m_pBgItem || item == m_pTextItem);
}

QGraphicsItem *MapGraphicsBaseItem::GetImgItemPtr() const
{
    return m_pImageItem;
}

QGraphicsItem *MapGraphicsBaseItem::GetBgItemPtr() const
{
    return m_pBgItem;
}

// Several kinds share a colour: 7 and 11 give the same red, 2 and 20 the same blue. A kind without
// an entry, such as 4, gives an invalid QColor.
QColor MapGraphicsBaseItem::GetEvtColor(int kind)
{
    switch (kind) {
    case 2:
        return QColor(0, 104, 184);
    case 3:
        return QColor(59, 83, 106);
    case 6:
        return QColor(245, 179, 36);
    case 7:
        return QColor(176, 22, 23);
    case 8:
        return QColor(50, 50, 50);
    case 9:
        return QColor(16, 168, 42);
    case 11:
        return QColor(176, 22, 23);
    case 12:
        return QColor(80, 80, 80);
    case 13:
        return QColor(90, 90, 90);
    case 15:
        return QColor(100, 100, 100);
    case 16:
        return QColor(110, 110, 110);
    case 17:
        return QColor(120, 120, 120);
    case 18:
        return QColor(130, 130, 130);
    case 19:
        return QColor(140, 140, 140);
    case 20:
        return QColor(0, 104, 184);
    case 21:
        return QColor(160, 160, 160);
    case 22:
        return QColor(170, 170, 170);
    case 23:
        return QColor(232, 32, 64);
    default:
        return QColor();
    }
}

void MapGraphicsBaseItem::SetCursor(Qt::CursorShape shape)
{
    if (!m_pView || !m_pView->viewport())
        return;
    // Hover moves arrive in quick succession, so the cursor is set only when its shape really
    // changes.
    if (m_pView->viewport()->cursor().shape() == shape)
        return;
    m_cursor = QCursor(shape);
    m_pView->viewport()->setCursor(m_cursor);
}

void MapGraphicsBaseItem::sltSelectChange(bool selected)
{
    qCDebug(lcMap) << "item select change : " << (selected ? "true" : "false");
    if (!m_pBgItem)
        return;
    // Selecting a blinking item ends the blinking at once. The count goes back to 0 so that the
    // next event gets a full run, and the background is repainted because it may have been showing
    // the event colour.
    if (selected && m_blinkTimer.isActive()) {
        m_blinkTimer.stop();
        m_nBlinkCount = 0;
        m_pBgItem->setBgColor(RestingColor());
    }
    // Marks this composite item, whereas SetSelected marks the icon.
    setSelected(selected);
    m_pBgItem->setDrawBorder(selected);
    emit sigSelectChange(m_strKey, selected);
}

void MapGraphicsBaseItem::sltDblClicked()
{
    emit sigDblClicked(m_strKey);
}

void MapGraphicsBaseItem::sltHoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    m_bHover = true;
}

void MapGraphicsBaseItem::sltHoverMoveEvent(QGraphicsSceneHoverEvent *)
{
    SetCursor(m_bHover ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MapGraphicsBaseItem::sltHoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_bHover = false;
    SetCursor(Qt::ArrowCursor);
}

void MapGraphicsBaseItem::sltMousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qCDebug(lcMap) << "item pressed:" << event->button();
    // Pressing an icon that is already selected changes no selection, so the signal is emitted by
    // hand. Every receiver then runs again, which stops a blink that began while the item was
    // selected and repeats sigSelectChange with the key.
    if (event->button() == Qt::LeftButton && m_pImageItem && m_pImageItem->isSelected())
        emit m_pImageItem->sigSelectChange(true);
}

void MapGraphicsBaseItem::sltMouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    qCDebug(lcMap) << "item released:" << event->button();
}

// Ignores the event without a commander or view, in edit mode, or when the commander does not
// accept its type. Otherwise it announces the event, centres the view on the icon and starts the
// blinking.
void MapGraphicsBaseItem::sltEventOccur(PXDEVICE_EVENT_INFO_T evt)
{
    if (!m_pCommander || m_pCommander->accessMode() == MAP_ACCESS_EDIT || !m_pCommander->isValidEvent(evt.nType)
        || !m_pView)
        return;
    qCDebug(lcMap) << "sltEventOccur";
    emit sigEventOccur(m_strKey, evt);
    if (m_pImageItem)
        m_pView->centerOn(m_pImageItem);
    m_eventColor = GetEvtColor(evt.nType);
    // The count is already 0 whenever the timer is stopped, so only a running blink needs a reset.
    // A second event during a blink thus restarts the full run in the new event's colour.
    if (!m_blinkTimer.isActive())
        m_blinkTimer.start(kBlinkIntervalMs);
    else
        m_nBlinkCount = 0;
}

void MapGraphicsBaseItem::sltTimeoutBlink()
{
    if (!m_pBgItem)
        return;
    const int n = m_nBlinkCount;
    if (n <= kLastBlinkTick) {
        m_nBlinkCount = n + 1;
        // Odd counts show the resting colour and even ones the event colour. The first tick makes
        // the count 1, so the event colour first appears on the second tick, one second after the
        // start, and the last continuing tick, count 61, shows the resting colour.
        m_pBgItem->setBgColor(m_nBlinkCount % 2 == 0 ? m_eventColor : RestingColor());
        return;
    }
    m_blinkTimer.stop();
    m_nBlinkCount = 0;
    m_pBgItem->setBgColor(RestingColor());
}
