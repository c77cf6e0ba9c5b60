/*
 * Draws the simple parts of the map's items: a turnable picture, a filled background, a text box,
 * a round badge and a small square. They share one pattern: a setter stores its value, works out
 * the size again where text decides it, and asks for a repaint, and paint draws from the stored
 * values. The picture also passes its focus, hover, mouse and selection events on as signals, so
 * that other objects can react without subclassing it.
 */
#include "MapItemPrimitives.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>

MapImageItem::MapImageItem(QGraphicsItem *parent)
    : BaseGraphicsObjcet(parent)
{
    m_rect = QRectF(0, 0, 24, 24);
    // A move that changes both coordinates sends sigPosChange twice, once for each.
    connect(this, &QGraphicsObject::xChanged, this, &MapImageItem::sigPosChange);
    connect(this, &QGraphicsObject::yChanged, this, &MapImageItem::sigPosChange);
}

// An empty path loads the stored path again. A picture that cannot be loaded leaves the old one in
// place.
void MapImageItem::setImage(const QString &path)
{
    QPixmap picture(path.isEmpty() ? m_strImagePath : path);
    if (picture.isNull())
        return;
    m_strImagePath = path;
    m_pixmap = picture;
    update();
}

void MapImageItem::setDirection(double degrees)
{
    m_dDirection = degrees;
    update();
}

void MapImageItem::setAngle(double angle)
{
    m_dAngle = angle;
    update();
}

void MapImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_pixmap.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPixmap scaled
        = m_pixmap.scaled(int(m_rect.width()), int(m_rect.height()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Qt turns clockwise for positive angles, so direction 90 gives rotate(270), a quarter turn
    // anticlockwise on screen.
    const QPixmap turned
        = scaled.transformed(QTransform().rotate(360 - m_dDirection, Qt::ZAxis), Qt::SmoothTransformation);
    const QPointF centre = boundingRect().center();
    // Turning enlarges the pixmap, so it is placed by its centre: 24 x 24 at 45 degrees becomes
    // about 34 x 34, and with the centre at 12 it starts at 12 - 17 = -5.
    painter->drawPixmap(QPointF(centre.x() - turned.width() / 2.0, centre.y() - turned.height() / 2.0), turned);
}

QVariant MapImageItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this before the state changes: the signal carries the new state, while isSelected()
    // still gives the old one.
    if (change == ItemSelectedChange)
        emit sigSelectChange(value.toBool());
    return BaseGraphicsObjcet::itemChange(change, value);
}

// Here and in the handlers below the signal goes out before the base class acts. The event lives
// only for this call, so a slot must be connected directly, not queued.
void MapImageItem::focusInEvent(QFocusEvent *event)
{
    emit sigFocusInEvent(event);
    BaseGraphicsObjcet::focusInEvent(event);
}

void MapImageItem::focusOutEvent(QFocusEvent *event)
{
    emit sigFocusOutEvent(event);
    BaseGraphicsObjcet::focusOutEvent(event);
}

void MapImageItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    emit sigHoverEnterEvent(event);
    BaseGraphicsObjcet::hoverEnterEvent(event);
}

void MapImageItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    emit sigHoverMoveEvent(event);
    BaseGraphicsObjcet::hoverMoveEvent(event);
}

void MapImageItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    emit sigHoverLeaveEvent(event);
    BaseGraphicsObjcet::hoverLeaveEvent(event);
}

// Slots run before the base class changes the selection.
void MapImageItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    emit sigMousePressEvent(event);
    BaseGraphicsObjcet::mousePressEvent(event);
}

void MapImageItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    emit sigMouseMoveEvent(event);
    BaseGraphicsObjcet::mouseMoveEvent(event);
    if (!scene())
        return;
    // The icon stays on the map picture, measured with its unscaled size.
    const QRectF area = scene()->sceneRect();
    // The base class has already moved the item; this pulls it back. In a scene 800 wide, a 24 px
    // icon at 790 goes to 800 - 24 = 776 and one at -5 to 0. A scene smaller than the icon gives
    // 0. The range counts from 0, so it fits a scene rectangle that starts at the origin.
    const double x = std::max(0.0, std::min(pos().x(), area.width() - m_rect.width()));
    const double y = std::max(0.0, std::min(pos().y(), area.height() - m_rect.height()));
    if (x != pos().x() || y != pos().y())
        setPos(x, y);
}

void MapImageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    emit sigMouseReleaseEvent(event);
    BaseGraphicsObjcet::mouseReleaseEvent(event);
}

// The base class would treat this as another press and send sigMousePressEvent again; here only
// sigDblClicked goes out.
void MapImageItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    emit sigDblClicked();
}

MapBgItem::MapBgItem(QGraphicsItem *parent)
    : BaseGraphicsObjcet(parent)
{
    m_rect = QRectF(0, 0, 36, 36);
}

void MapBgItem::setBgColor(QColor colour)
{
    m_bgColor = colour;
    update();
}

void MapBgItem::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    update();
}

void MapBgItem::setBorderWidth(int width)
{
    m_nBorderWidth = width;
    update();
}

void MapBgItem::setDrawBorder(bool draw)
{
    m_bDrawBorder = draw;
    update();
}

void MapBgItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF area = boundingRect();
    painter->fillRect(area, m_bgColor);
    // Width 0 must be excluded, as Qt draws a pen of width 0 as a line one pixel wide.
    if (m_bDrawBorder && m_nBorderWidth > 0) {
        painter->setPen(QPen(m_borderColor, m_nBorderWidth, Qt::SolidLine));
        // Without this, drawRect could fill the area with the painter's current brush.
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area);
    }
}

namespace {
constexpr int kTextPadding = 14;
constexpr int kLongestTextBox = 120;
} // namespace

MapTextItem::MapTextItem(QGraphicsItem *parent)
    : BaseGraphicsObjcet(parent)
{
    m_rect = QRectF(0, 0, 69, 27);
}

void MapTextItem::setText(const QString &text)
{
    m_strText = text;
    recomputeBox();
    update();
}

QString MapTextItem::getShownText() const
{
    // The box width doubles as the mark for shortened text, because recomputeBox gives 120 only to
    // text that is too long.
    return m_rect.width() >= kLongestTextBox ? m_strShortText : m_strText;
}

void MapTextItem::setFont(const QFont &font)
{
    m_font = font;
    recomputeBox();
}

void MapTextItem::setBgColor(const QColor &colour)
{
    m_bgColor = colour;
    update();
}

void MapTextItem::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    update();
}

// Fits the box to the text up to 120 px. The limit for the text is 120 - 14 - 1 = 105: a width of
// 105 gives a box of 119 with the full text, 106 gives 120 with the shortened one. A box already
// at 120 is left alone and sends no sigUpdateRect.
void MapTextItem::recomputeBox()
{
    const QFontMetricsF metrics(m_font);
    const int width = int(metrics.horizontalAdvance(m_strText));
    if (width > kLongestTextBox - kTextPadding - 1) {
        if (m_rect.width() != kLongestTextBox) {
            updateRect(QRectF(m_rect.x(), m_rect.y(), kLongestTextBox, m_rect.height()));
            emit sigUpdateRect(m_rect);
        }
    } else {
        updateRect(QRectF(m_rect.x(), m_rect.y(), width + kTextPadding, m_rect.height()));
        emit sigUpdateRect(m_rect);
    }
    // Uses the box width just set, so it has to come last.
    m_strShortText = metrics.elidedText(m_strText, Qt::ElideRight, m_rect.width() - kTextPadding);
}

void MapTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF area = boundingRect();
    painter->fillRect(area, m_bgColor);
    painter->setFont(m_font);
    painter->setPen(m_textColor);
    painter->drawText(area, Qt::AlignCenter, getShownText());
}

MapBadgeItem::MapBadgeItem(QGraphicsItem *parent)
    : BaseGraphicsObjcet(parent)
{
    m_rect = QRectF(0, 0, 24, 24);
}

void MapBadgeItem::setText(const QString &text)
{
    m_strText = text;
    calcTextSize();
    update();
}

void MapBadgeItem::setFont(const QFont &font)
{
    m_font = font;
    calcTextSize();
}

void MapBadgeItem::calcTextSize()
{
    const QFontMetricsF metrics(m_font);
    // Must precede the new sizes, since boundingRect is built from them and the scene has to drop
    // the old area first.
    prepareGeometryChange();
    // The lower limit of 16.8 keeps a single digit from making a narrow badge; longer text
    // stretches the width only, so the circle becomes an ellipse.
    m_dTextWidth = std::max(16.8, metrics.horizontalAdvance(m_strText));
    m_dTextHeight = std::max(16.8, metrics.height());
}

void MapBadgeItem::setBgColor(const QColor &colour)
{
    m_bgColor = colour;
    update();
}

void MapBadgeItem::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    update();
}

// Follows the measured text, not the 24 x 24 of m_rect.
QRectF MapBadgeItem::boundingRect() const
{
    return QRectF(0, 0, m_dTextWidth, m_dTextHeight);
}

void MapBadgeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_bgColor);
    painter->drawEllipse(boundingRect());
    painter->setFont(m_font);
    painter->setPen(m_textColor);
    painter->drawText(boundingRect(), Qt::AlignCenter, m_strText);
    painter->restore();
}

SquareDotItem::SquareDotItem(QGraphicsItem *parent)
    : BaseGraphicsObjcet(parent)
{
    m_rect = QRectF(0, 0, 2, 2);
}

// Fills without a pen, so the dot has no outline.
void SquareDotItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(boundingRect(), QColor(250, 250, 250));
}
