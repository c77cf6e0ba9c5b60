#include "DevicePropertyView.h"

#include "Config/GlobalConfig.h"
#include "MapDeviceRangeItem.h"
#include "MapViewLog.h"
#include "skin/SkinEntry.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QResizeEvent>
#include <QtMath>

#include <cmath>

// ---- DeviceRangeItem ----------------------------------------------------------------------------

DeviceRangeItem::DeviceRangeItem(QGraphicsItem *parent)
    : DefaultGraphicsObjcet(parent)
{ }

void DeviceRangeItem::setDirection(double d)
{
    if (d == m_dDirection)
        return;
    m_dDirection = d;
    update();
    emit signalDirectionChange(d);
}

void DeviceRangeItem::slotDirectionChange(double degrees)
{
    setDirection(degrees);
}

void DeviceRangeItem::setOriginalAngle(double a)
{
    if (a == m_dAngle)
        return;
    m_dAngle = a;
    update();
}

void DeviceRangeItem::setPreAngle(double a)
{
    if (a == m_dPreAngle)
        return;
    m_dPreAngle = a;
    emit signalPreAngleChange(a);
    update();
}

void DeviceRangeItem::slotNeedColorChange(QColor clr)
{
    m_discColor = clr;
    m_discColor.setAlpha(51);
    m_sectorColor = clr;
    m_sectorColor.setAlpha(102);
    m_lineColor = QColor(255 - m_discColor.red(), 255 - m_discColor.green(), 255 - m_discColor.blue());
    update();
}

QPointF DeviceRangeItem::edgePoint(double degrees) const
{
    const QPointF c = centre();
    return QPointF(c.x() + m_dRadius * std::cos(qDegreesToRadians(degrees)),
                   c.y() - m_dRadius * std::sin(qDegreesToRadians(degrees)));
}

void DeviceRangeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = m_rect;
    if (m_dRadius == 0)
        m_dRadius = qMin(r.width(), r.height()) / 2 - 10;
    const QRect disc(int(std::trunc(r.x() + r.width() / 2 - m_dRadius)),
                     int(std::trunc(r.y() + r.height() / 2 - m_dRadius)), int(std::trunc(2 * m_dRadius)),
                     int(std::trunc(2 * m_dRadius)));
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_discColor);
    painter->drawEllipse(disc);
    painter->setBrush(m_sectorColor);
    painter->drawPie(QRectF(disc), int(std::trunc((m_dDirection - m_dAngle / 2) * 16)), int(std::trunc(m_dAngle * 16)));

    QPainterPath line;
    line.moveTo(centre());
    line.lineTo(edgePoint(m_dDirection));
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setDashPattern(QVector<qreal> {4, 2});
    painter->fillPath(stroker.createStroke(line), m_lineColor);

    const QPointF first = edgePoint(m_dDirection + m_dPreAngle / 2);
    const QPointF second = edgePoint(m_dDirection - m_dPreAngle / 2);
    m_firstHandle = QRectF(std::trunc(first.x() - 1.5), std::trunc(first.y() - 1.5), 5, 5);
    m_secondHandle = QRectF(std::trunc(second.x() - 1.5), std::trunc(second.y() - 1.5), 5, 5);
    if (m_bHandle) {
        const QColor light(250, 250, 250);
        painter->setPen(QPen(light, 1, Qt::DotLine));
        painter->drawLine(centre(), first);
        painter->drawLine(centre(), second);
        painter->fillRect(m_firstHandle, light);
        painter->fillRect(m_secondHandle, light);
    }
}

void DeviceRangeItem::directionFromPoint(const QPointF &p)
{
    if (p == centre())
        return;
    setDirection(RangeAngles::angleAbout(centre(), p));
}

void DeviceRangeItem::preAngleFromPoint(const QPointF &p)
{
    if (p == centre())
        return;
    setPreAngle(RangeAngles::openingToward(m_dDirection, RangeAngles::angleAbout(centre(), p)));
}

void DeviceRangeItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    qCDebug(lcMap) << "mousePressEvent" << event->pos();
    const QPointF p = event->pos();
    if (m_bHandle && m_firstHandle.adjusted(-10, -10, 10, 10).contains(p)) {
        m_bDragFirst = true;
        m_bDragSecond = false;
        return;
    }
    if (m_bHandle && m_secondHandle.adjusted(-5, -5, 10, 10).contains(p)) {
        m_bDragSecond = true;
        m_bDragFirst = false;
        return;
    }
    m_bDragFirst = m_bDragSecond = false;
    directionFromPoint(p);
}

void DeviceRangeItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    qCDebug(lcMap) << "mouseMoveEvent" << event->pos();
    if (m_bHandle && (m_bDragFirst || m_bDragSecond))
        preAngleFromPoint(event->pos());
    else
        directionFromPoint(event->pos());
}

void DeviceRangeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    qCDebug(lcMap) << "mouseReleaseEvent" << event->pos();
}

// ---- DeviceImageItem ----------------------------------------------------------------------------

DeviceImageItem::DeviceImageItem(QGraphicsItem *parent)
    : DefaultGraphicsObjcet(parent)
    , m_strPath(QStringLiteral(":/RezeziveD2/images/map_ic_device_nor.png"))
{
    setImage(QString());
}

void DeviceImageItem::setImage(const QString &path)
{
    const QPixmap loaded(path.isEmpty() ? m_strPath : path);
    if (loaded.isNull())
        return;
    if (!path.isEmpty())
        m_strPath = path;
    prepareGeometryChange();
    m_pixmap = loaded;
    update();
}

void DeviceImageItem::setDirection(double d)
{
    m_dDirection = d;
    setTransformOriginPoint(boundingRect().center());
    setRotation(360 - d);
}

void DeviceImageItem::setAngle(double a)
{
    m_dAngle = a;
    setTransformOriginPoint(boundingRect().center());
    setRotation(360 - m_dDirection);
}

QRectF DeviceImageItem::boundingRect() const
{
    return QRectF(0, 0, m_pixmap.width(), m_pixmap.height());
}

void DeviceImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(0, 0, m_pixmap);
}

// ---- DeviceBkItem -------------------------------------------------------------------------------

DeviceBkItem::DeviceBkItem(QGraphicsItem *parent)
    : DefaultGraphicsItem(parent)
{
    m_rect = QRectF(0, 0, 36, 36);
}

void DeviceBkItem::setColor(const QColor &colour)
{
    m_color = colour;
    update();
}

void DeviceBkItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(m_rect, m_color);
}

// ---- DevicePropertyScene ------------------------------------------------------------------------

DevicePropertyScene::DevicePropertyScene()
    : m_pImage(new DeviceImageItem)
    , m_pBackground(new DeviceBkItem)
    , m_pRange(new DeviceRangeItem)
{
    addItem(m_pRange);
    addItem(m_pBackground);
    addItem(m_pImage);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &DevicePropertyScene::layOut);
    connect(m_pRange, &DeviceRangeItem::signalDirectionChange, this, &DevicePropertyScene::sigDirectionChange);
    connect(m_pRange, &DeviceRangeItem::signalDirectionChange, this, &DevicePropertyScene::sltDirectionChange);
    connect(m_pRange, &DeviceRangeItem::signalPreAngleChange, this, &DevicePropertyScene::sigAngleChange);
    connect(m_pRange, &DeviceRangeItem::signalPreAngleChange, this, &DevicePropertyScene::sltAngleChange);
    m_pRange->setDirection(0);
}

void DevicePropertyScene::layOut(const QRectF &rect)
{
    m_pRange->updateRect(rect);
    m_pRange->setPos(0, 0);
    const QRectF bg = m_pBackground->boundingRect();
    m_pBackground->setPos((rect.width() - bg.width()) / 2, (rect.height() - bg.height()) / 2);
    const QRectF image = m_pImage->boundingRect();
    m_pImage->setPos((rect.width() - image.width()) / 2, (rect.height() - image.height()) / 2);
}

void DevicePropertyScene::setDirection(double d)
{
    m_pImage->setDirection(d);
    m_pRange->setDirection(d);
    update();
}

void DevicePropertyScene::setAngle(double a)
{
    m_pImage->setAngle(a);
    m_pRange->setOriginalAngle(a);
    update();
}

double DevicePropertyScene::getAngle() const
{
    return m_pRange->getPreAngle();
}

void DevicePropertyScene::setDeviceColor(QColor colour)
{
    m_pBackground->setColor(colour);
    m_pRange->slotNeedColorChange(colour);
    update();
}

void DevicePropertyScene::setEnableMouseHandle(bool on)
{
    m_pRange->showHandleItem(on);
}

void DevicePropertyScene::setImage(QString const &path)
{
    m_pImage->setImage(path);
}

void DevicePropertyScene::sltDirectionChange(qreal degree)
{
    m_pImage->setDirection(degree);
}

void DevicePropertyScene::sltAngleChange(qreal angle)
{
    m_pImage->setAngle(angle);
}

// ---- DevicePropertyView -------------------------------------------------------------------------

DevicePropertyView::DevicePropertyView(QWidget *parent)
    : QGraphicsView(parent)
{
    setContentsMargins(0, 0, 0, 0);
    m_scene.setSceneRect(0, 0, 0, 0);
    setScene(&m_scene);
    setFrameShape(QFrame::NoFrame);
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    QColor *ground = skin ? skin->get_define_color(9) : nullptr;
    setBackgroundBrush(QBrush(ground ? *ground : QColor(Qt::black), Qt::SolidPattern));
    setCacheMode(QGraphicsView::CacheBackground);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(&m_scene, &DevicePropertyScene::sigDirectionChange, this, &DevicePropertyView::sigDirectionChange);
    connect(&m_scene, &DevicePropertyScene::sigAngleChange, this, &DevicePropertyView::sigAngleChange);
}

void DevicePropertyView::resizeEvent(QResizeEvent *event)
{
    m_scene.setSceneRect(0, 0, event->size().width(), event->size().height());
}
