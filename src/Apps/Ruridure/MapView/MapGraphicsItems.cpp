/*
 * Adds the concrete map items: a camera with a range figure, a link to another map, and a group
 * with a count badge. Camera and group create their extra part in init and override the layout,
 * scaling, stacking and visibility methods, each calling the base version first and then treating
 * its own part. For cameras, changes of the figure's direction or angle are passed on as signals
 * and also applied to the icon. toXml of camera and link map starts from the stored document and
 * overwrites the values the item holds, while the group keeps a mutex-guarded list of keys whose
 * size the badge shows.
 */
#include "MapGraphicsItems.h"

#include "EMap/MapItemDocument.h"
#include "MapDeviceRangeItem.h"
#include "MapGraphicsScene.h"
#include "MapItemPrimitives.h"

#include <QMutexLocker>

namespace {

using namespace MapItemDocument;

// Works on its own copy, so the caller's colour is unchanged. Alpha runs from 0 to 255: the 102
// and 51 used below are 40 and 20 percent opacity.
QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// What camera and link-map items write alike: icon, background, name box and picture path.
void WriteCommon(QDomDocument &document, const QString &root, MapGraphicsBaseItem &item, const QString &imagePath,
                 const QColor &textBg, const QColor &text)
{
    // QDomElement is a handle to a node in the document, so setting attributes on it edits the
    // document itself.
    QDomElement pos = GetDomElementByPath(document, root + QStringLiteral("/pos"));
    pos.setAttribute(QStringLiteral("x"), Number(item.GetPos().x()));
    pos.setAttribute(QStringLiteral("y"), Number(item.GetPos().y()));
    pos.setAttribute(QStringLiteral("width"), Number(item.GetSize().width()));
    pos.setAttribute(QStringLiteral("height"), Number(item.GetSize().height()));
    QDomElement bg = GetDomElementByPath(document, root + QStringLiteral("/bg"));
    bg.setAttribute(QStringLiteral("type"), QStringLiteral("rect"));
    bg.setAttribute(QStringLiteral("border_rgba"), Colour(item.GetBgBorderColor().rgba()));
    QDomElement rect = GetDomElementByPath(document, root + QStringLiteral("/bg/rect"));
    rect.setAttribute(QStringLiteral("width"), Number(item.GetBgSize().width()));
    rect.setAttribute(QStringLiteral("height"), Number(item.GetBgSize().height()));
    // GetBgColor is the normal colour even while a group colour or a blink is showing, so neither
    // of those ends up in the saved document.
    rect.setAttribute(QStringLiteral("rgba"), Colour(item.GetBgColor().rgba()));
    QDomElement textElement = GetDomElementByPath(document, root + QStringLiteral("/text"));
    textElement.setAttribute(QStringLiteral("bg_rgba"), Colour(textBg.rgba()));
    textElement.setAttribute(QStringLiteral("rgba"), Colour(text.rgba()));
    QDomElement image = GetDomElementByPath(document, root + QStringLiteral("/image"));
    // The old path is a text node, so appending without removing it would leave both paths joined
    // together in the element's text.
    if (!image.firstChild().isNull())
        image.removeChild(image.firstChild());
    image.appendChild(document.createTextNode(imagePath));
}

} // namespace

MapGraphicsCamItem::MapGraphicsCamItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                                       QGraphicsItem *parent)
    : MapGraphicsBaseItem(commander, view, scene, parent)
{
    // While the base constructor ran, its init call could not reach this class's version, so the
    // range figure is made now. The base part of init returns early this time.
    init();
    // Set last, because the base constructor has already stored KindBase.
    m_nKind = KindCamera;
}

// The figure is disconnected before it leaves the scene, so no late signal reaches the item. The
// pointer is then cleared because the layout methods test it.
MapGraphicsCamItem::~MapGraphicsCamItem()
{
    if (m_pRangeItem) {
        m_pRangeItem->disconnect(this);
        dropPart(m_pRangeItem);
        m_pRangeItem = nullptr;
    }
}

void MapGraphicsCamItem::init()
{
    MapGraphicsBaseItem::init();
    if (m_pRangeItem)
        return;
    m_pRangeItem = new MapDeviceRangeItem;
    // Keeps the figure's initial colours, which ClearGroupColor puts back when no others were
    // given through SetRangeColor.
    m_pieColor = m_pRangeItem->getPieColor();
    m_discColor = m_pRangeItem->getEllipesColor();
    if (m_pScene)
        m_pScene->addItem(m_pRangeItem);
    m_pRangeItem->SetVisible(false);
    orderByZvalue();
    // The figure's signal is passed on as this item's own signal, and the item listens to that one
    // as well. A change of direction on the figure so reaches outside listeners and also turns the
    // icon through sltDeviceDirectionChange.
    connect(m_pRangeItem, &MapDeviceRangeItem::signalDirectionChange, this,
            &MapGraphicsCamItem::sigDeviceDirectionChange);
    connect(m_pRangeItem, &MapDeviceRangeItem::signalPreAngleChange, this, &MapGraphicsCamItem::sigPreAngleChange);
    connect(this, &MapGraphicsCamItem::sigDeviceDirectionChange, this, &MapGraphicsCamItem::sltDeviceDirectionChange);
    connect(this, &MapGraphicsCamItem::sigPreAngleChange, this, &MapGraphicsCamItem::sltPreAngleChange);
    // Connected after the base class's slot for the same signal, and Qt calls slots in the order
    // of connection. The border is drawn and the keyed sigSelectChange goes out before the figure
    // is shown or hidden.
    connect(m_pImageItem, &MapImageItem::sigSelectChange, this, &MapGraphicsCamItem::sltImageSelectChange,
            Qt::DirectConnection);
    // The layout done by the base init ran before the figure existed, so it has to be repeated to
    // place it.
    relayout();
}

void MapGraphicsCamItem::updateRect(const QRectF &rect)
{
    MapGraphicsBaseItem::updateRect(rect);
}

void MapGraphicsCamItem::sltDeviceDirectionChange(double degree)
{
    if (m_pImageItem)
        m_pImageItem->setDirection(degree);
}

void MapGraphicsCamItem::sltPreAngleChange(double angle)
{
    if (m_pImageItem)
        m_pImageItem->setAngle(angle);
}

void MapGraphicsCamItem::sltImageSelectChange(bool selected)
{
    SetVisibleRange(selected);
}

// Centres the figure on the icon with the base layout's arithmetic. With zoom 2, p.x 100, an icon
// 32 wide and a figure 200 wide, the centre is 108 and the figure starts at 108 - 200/4 = 58,
// covering 58 to 158.
void MapGraphicsCamItem::updatePos(const QPointF &p)
{
    MapGraphicsBaseItem::updatePos(p);
    if (!m_pRangeItem || !m_pImageItem)
        return;
    const double s = viewScale();
    const QSizeF icon = m_pImageItem->boundingRect().size();
    const QPointF c = p + QPointF(icon.width() / (2 * s), icon.height() / (2 * s));
    const QSizeF figure = m_pRangeItem->boundingRect().size();
    m_pRangeItem->setPos(c - QPointF(figure.width() / (2 * s), figure.height() / (2 * s)));
    adjustSize(s);
    orderByZvalue();
    update();
}

void MapGraphicsCamItem::adjustSize(double s)
{
    MapGraphicsBaseItem::adjustSize(s);
    if (m_pRangeItem)
        m_pRangeItem->setScale(1.0 / s);
}

// Puts the figure above the background and name box but below the icon at 0.5, so the icon can
// still be clicked and dragged.
void MapGraphicsCamItem::orderByZvalue()
{
    MapGraphicsBaseItem::orderByZvalue();
    if (m_pRangeItem)
        m_pRangeItem->setZValue(0.4);
}

void MapGraphicsCamItem::SetGroupColor(const QColor &colour)
{
    // Has to run before the tint below: it calls the virtual ClearGroupColor, which sets the
    // figure back to m_pieColor and m_discColor and would wipe out a tint applied earlier.
    MapGraphicsBaseItem::SetGroupColor(colour);
    if (m_pRangeItem)
        m_pRangeItem->setColor(WithAlpha(colour, 102), WithAlpha(colour, 51));
}

void MapGraphicsCamItem::ClearGroupColor()
{
    MapGraphicsBaseItem::ClearGroupColor();
    if (m_pRangeItem)
        m_pRangeItem->setColor(m_pieColor, m_discColor);
}

// The null test keeps a null item from matching when there is no figure.
bool MapGraphicsCamItem::IsChildItem(QGraphicsItem *item)
{
    return (item && item == m_pRangeItem) || MapGraphicsBaseItem::IsChildItem(item);
}

void MapGraphicsCamItem::SetVisible(bool visible)
{
    MapGraphicsBaseItem::SetVisible(visible);
    // Hidden, the figure goes too; shown, it comes back only for a selected icon.
    if (m_pRangeItem)
        m_pRangeItem->setVisible(visible && m_pRangeItem->IsVisible());
}

void MapGraphicsCamItem::SetDirection(double degrees)
{
    if (m_pRangeItem)
        m_pRangeItem->setDirection(degrees);
    if (m_pImageItem)
        m_pImageItem->setDirection(degrees);
}

void MapGraphicsCamItem::SetAngle(double angle)
{
    if (m_pRangeItem)
        m_pRangeItem->setAngle(angle);
}

void MapGraphicsCamItem::SetRadius(double radius)
{
    if (!m_pRangeItem)
        return;
    m_pRangeItem->setRadius(radius);
    // A new radius changes the size of the figure, so it must be centred again. Listeners get a
    // sigPosChange although the icon has not moved.
    relayout();
}

void MapGraphicsCamItem::SetRangeColor(QColor pie, QColor disc)
{
    // Stored as well as applied, so that ClearGroupColor returns to these colours after a group
    // colour.
    m_pieColor = pie;
    m_discColor = disc;
    if (m_pRangeItem)
        m_pRangeItem->setColor(pie, disc);
}

void MapGraphicsCamItem::SetVisibleRange(bool visible)
{
    if (m_pRangeItem)
        m_pRangeItem->SetVisible(visible);
}

bool MapGraphicsCamItem::IsVisibleRange() const
{
    return m_pRangeItem && m_pRangeItem->IsVisible();
}

void MapGraphicsCamItem::SetRangeModify(bool modify)
{
    if (m_pRangeItem)
        m_pRangeItem->setModify(modify);
}

bool MapGraphicsCamItem::IsRangeModify() const
{
    return m_pRangeItem && m_pRangeItem->isModify();
}

// Starts from the stored document, so content the item does not manage is kept, and falls back to
// the default document when there is no record or it cannot be parsed. The result is only
// returned; m_pRecord is not updated.
QString MapGraphicsCamItem::toXml()
{
    QDomDocument document = Parse(m_pRecord ? m_pRecord->_ext_info : QString(), CameraRoot());
    if (document.isNull())
        document = Parse(DefaultCameraDocument(), CameraRoot());
    WriteCommon(document, CameraRoot(), *this, m_pImageItem ? m_pImageItem->getImagePath() : QString(),
                GetTextBgColor(), GetTextColor());
    QDomElement device = GetDomElementByPath(document, QStringLiteral("cam/device"));
    if (m_pRangeItem) {
        device.setAttribute(QStringLiteral("direction"), Number(m_pRangeItem->getDirection()));
        device.setAttribute(QStringLiteral("radius"), Number(m_pRangeItem->getRadius()));
        device.setAttribute(QStringLiteral("angle"), Number(m_pRangeItem->getAngle()));
    }
    // Both range colours are derived from the normal background colour, at 20 percent opacity for
    // the range and 40 for the pie.
    device.setAttribute(QStringLiteral("range_rgba"), Colour(WithAlpha(GetBgColor(), 51).rgba()));
    device.setAttribute(QStringLiteral("pie_rgba"), Colour(WithAlpha(GetBgColor(), 102).rgba()));
    return Serialise(document);
}

MapGraphicsLinkMapItem::MapGraphicsLinkMapItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                                               QGraphicsItem *parent)
    : MapGraphicsBaseItem(commander, view, scene, parent)
{
    // No second init call is needed here, as this item has no part beyond the common three.
    m_nKind = KindLinkMap;
}

QString MapGraphicsLinkMapItem::toXml()
{
    QDomDocument document = Parse(m_pRecord ? m_pRecord->_ext_info : QString(), LinkMapRoot());
    if (document.isNull())
        document = Parse(DefaultLinkMapDocument(), LinkMapRoot());
    WriteCommon(document, LinkMapRoot(), *this, m_pImageItem ? m_pImageItem->getImagePath() : QString(),
                GetTextBgColor(), GetTextColor());
    return Serialise(document);
}

MapGraphicsGroupItem::MapGraphicsGroupItem(MapCommander *commander, MapGraphicsView *view, MapGraphicsScene *scene,
                                           QGraphicsItem *parent)
    : MapGraphicsBaseItem(commander, view, scene, parent)
{
    // Creates the badge, which the base constructor's own init call could not do.
    init();
    m_nKind = KindGroup;
}

MapGraphicsGroupItem::~MapGraphicsGroupItem()
{
    dropPart(m_pBadgeItem);
    m_pBadgeItem = nullptr;
}

void MapGraphicsGroupItem::init()
{
    MapGraphicsBaseItem::init();
    if (m_pBadgeItem)
        return;
    m_pBadgeItem = new MapBadgeItem;
    if (m_pScene)
        m_pScene->addItem(m_pBadgeItem);
    orderByZvalue();
    relayout();
}

// Centres the badge on the background's top-right corner. At zoom 1, with the centre at (116,
// 116), a background of 48 by 48 and a badge of 16 by 16, the badge goes to (132, 84) and its
// middle falls on the corner (140, 92).
void MapGraphicsGroupItem::updatePos(const QPointF &p)
{
    MapGraphicsBaseItem::updatePos(p);
    if (!m_pBadgeItem || !m_pImageItem || !m_pBgItem)
        return;
    const double s = viewScale();
    const QSizeF icon = m_pImageItem->boundingRect().size();
    const QPointF c = p + QPointF(icon.width() / (2 * s), icon.height() / (2 * s));
    const QSizeF bg = m_pBgItem->boundingRect().size();
    const QSizeF badge = m_pBadgeItem->boundingRect().size();
    m_pBadgeItem->setPos(c.x() + bg.width() / (2 * s) - badge.width() / (2 * s),
                         c.y() - bg.height() / (2 * s) - badge.height() / (2 * s));
    adjustSize(s);
    orderByZvalue();
    update();
}

void MapGraphicsGroupItem::adjustSize(double s)
{
    MapGraphicsBaseItem::adjustSize(s);
    if (m_pBadgeItem)
        m_pBadgeItem->setScale(1.0 / s);
}

// Lifts the badge over the background and name box at 0.1 while keeping it under the icon at 0.5.
void MapGraphicsGroupItem::orderByZvalue()
{
    MapGraphicsBaseItem::orderByZvalue();
    if (m_pBadgeItem)
        m_pBadgeItem->setZValue(0.2);
}

bool MapGraphicsGroupItem::IsChildItem(QGraphicsItem *item)
{
    return (item && item == m_pBadgeItem) || MapGraphicsBaseItem::IsChildItem(item);
}

void MapGraphicsGroupItem::SetVisible(bool visible)
{
    MapGraphicsBaseItem::SetVisible(visible);
    if (m_pBadgeItem)
        m_pBadgeItem->setVisible(visible);
}

// Reads the list without locking, because addContain and deleteContain call it with m_mutex
// already held. The layout runs again since a longer number, such as 10 after 9, can widen the
// badge and shift its centre.
void MapGraphicsGroupItem::showCount()
{
    if (m_pBadgeItem)
        m_pBadgeItem->setText(QString::number(m_lstContain.size()));
    relayout();
}

void MapGraphicsGroupItem::addContain(const QString &key)
{
    QMutexLocker locker(&m_mutex);
    // A key is listed once however often it is added, so the badge counts distinct keys.
    if (!m_lstContain.contains(key))
        m_lstContain.append(key);
    showCount();
}

void MapGraphicsGroupItem::deleteContain(const QString &key)
{
    QMutexLocker locker(&m_mutex);
    // Removing a key that is not in the list changes nothing, and the badge then shows the same
    // number again.
    m_lstContain.removeAll(key);
    showCount();
}

bool MapGraphicsGroupItem::isContain(const QString &key)
{
    QMutexLocker locker(&m_mutex);
    return m_lstContain.contains(key);
}

int MapGraphicsGroupItem::ContainCount()
{
    QMutexLocker locker(&m_mutex);
    return m_lstContain.size();
}

// Returns a copy taken under the lock, so the caller can walk through it while keys are added or
// removed.
QStringList MapGraphicsGroupItem::GetAllContain()
{
    QMutexLocker locker(&m_mutex);
    return m_lstContain;
}

void MapGraphicsGroupItem::SetBadgeFont(const QFont &font)
{
    if (m_pBadgeItem)
        m_pBadgeItem->setFont(font);
}
