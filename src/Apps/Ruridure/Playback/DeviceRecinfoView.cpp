/*
 * Draws a row of recording bars for each channel of the manager's device, with name cells on the
 * left and a line at the play time. The view owns the scene, the scene fills itself with the
 * items, and signals from the manager make the scene repaint or move the line. Mouse input runs
 * the other way: the scene turns a press or drag into a time and hands it to the manager.
 * Horizontal positions depend on the bar rectangle passed to recinfoRectUpdate(), whose width
 * stays 0 until that first call.
 */
#include "DeviceRecinfoView.h"

#include "PlayBackCtrlManager.h"
#include "TimeLineItems.h"

#include "Device/DeviceType.h"
#include "Widgets/PxScrollBar.h"
#include "skin/SkinEntry.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

using namespace RecInfoGeometry;

namespace {

using ull = unsigned long long;

// The fallback serves both a missing skin and a skin that does not define this colour.
QColor DefineColor(GUI_SKIN::CSkinEntry *skin, unsigned short id, QColor fallback)
{
    if (skin) {
        if (const QColor *colour = skin->get_define_color(id))
            return *colour;
    }
    return fallback;
}

// A missing skin or image gives a null pixmap, which paint() tests for before it draws.
QPixmap SkinPixmap(GUI_SKIN::CSkinEntry *skin, unsigned int id)
{
    if (skin) {
        if (GUI_SKIN::PixmapImages *images = skin->get_pixmap_image(id); images && images->image)
            return *images->image;
    }
    return QPixmap();
}

// Time and position over the bar area, which starts after the name column.
double TimeToPos(const ZUDPlayBackCtrlManager *manager, double width, ull t)
{
    const ull vs = manager->viewStart();
    const ull ve = manager->viewEnd();
    // An empty or reversed range would divide by zero or wrap the unsigned subtraction, so every
    // time then falls on the left edge of the bars.
    if (ve <= vs)
        return kNameWidth;
    const double scale = width / double(ve - vs);
    // The clamp comes before the subtraction, because a time before vs would wrap to a huge value.
    // With vs 1000, ve 4600 and width 900 the scale is 0.25, so time 2800 lands at 1800 * 0.25 +
    // 186 = 636.
    return double(std::clamp(t, vs, ve) - vs) * scale + kNameWidth;
}

// Inverse of TimeToPos(), cut down to whole seconds. A position over the names gives the start of
// the range and one past the bars gives its end, so a drag may leave the bar area. With the same
// numbers, 636 gives 450 / 0.25 = 1800 and so time 2800.
ull PosToTime(const ZUDPlayBackCtrlManager *manager, double width, double x)
{
    const ull vs = manager->viewStart();
    const ull ve = manager->viewEnd();
    if (ve <= vs || width <= 0)
        return vs;
    const double scale = width / double(ve - vs);
    return vs + ull(std::clamp(x - kNameWidth, 0.0, width) / scale);
}

} // namespace

// --- Bars ------------------------------------------------------------------------------------

CamRecInfoGraphicsItem::CamRecInfoGraphicsItem(ZUDPlayBackCtrlManager *manager, QPixmap *)
    : m_manager(manager)
{
    // The order matters: pixmapOf() finds a pixmap at index id - 61.
    const unsigned int ids[4] = {61, 62, 63, 64};
    for (int i = 0; i < 4; ++i)
        m_bars[i] = SkinPixmap(manager->m_skin, ids[i]);
}

QRectF CamRecInfoGraphicsItem::boundingRect() const
{
    return m_rect;
}

void CamRecInfoGraphicsItem::updateRect(QRectF &rect)
{
    // The scene must hear of the change while boundingRect() still returns the old rectangle, or
    // its index would go stale.
    prepareGeometryChange();
    m_rect = rect;
    update();
}

double CamRecInfoGraphicsItem::timeToPos(const unsigned long long &t) const
{
    return TimeToPos(m_manager, m_rect.width(), t);
}

unsigned long long CamRecInfoGraphicsItem::posToTime(const double &x) const
{
    return PosToTime(m_manager, m_rect.width(), x);
}

unsigned long long CamRecInfoGraphicsItem::grainOf(unsigned long long span)
{
    return ZUDPlayBackCtrlManager::grainOf(span);
}

// Several kinds share a pixmap, and any kind without a case of its own gets 63. That includes the
// plain 1 which typeAt() returns for a recorded half hour.
unsigned int CamRecInfoGraphicsItem::pixmapIdOf(int type)
{
    switch (type) {
    case 0:
        return 0;
    case 20:
        return 61;
    case 19:
    case 23:
        return 62;
    case 21:
        return 64;
    default:
        return 63;
    }
}

// The pointer leads into m_bars and lives as long as the item. Kind 21, for example, has id 64 and
// so uses m_bars[3].
const QPixmap *CamRecInfoGraphicsItem::pixmapOf(int type) const
{
    const unsigned int id = pixmapIdOf(type);
    return id == 0 ? nullptr : &m_bars[id - 61];
}

// The grain picks the manager's query: 60 reads minutes, 1800 reads half hours, and any other
// value reads days. Half hours only tell recorded from not recorded, so their kind is lost.
int CamRecInfoGraphicsItem::typeAt(int channel, unsigned long long t, unsigned long long grain) const
{
    if (grain == 60) {
        int flags = 0;
        return m_manager->getDevice1MinRecInfo(channel, t, &flags);
    }
    if (grain == 1800)
        return m_manager->getDevice30MinRecInfo(channel, t) ? 1 : 0;
    return m_manager->getDevice1DayRecInfo(channel, t);
}

void CamRecInfoGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ull vs = m_manager->viewStart();
    const ull ve = m_manager->viewEnd();
    if (!m_manager->getDeviceInfo() || ve <= vs)
        return;
    const ull grain = grainOf(ve - vs);
    // A view no caller should set (wider than the day grain can draw in any bar) paints nothing
    // rather than walking millions of slots.
    if ((ve - vs) / grain > 100000)
        return;
    // Stretches the kind's pixmap over the run. A run that comes to less than one whole pixel is
    // skipped, such as one from 200.4 to 201.2.
    const auto draw = [&](int type, double x0, double x1, int row) {
        if (const QPixmap *pixmap = pixmapOf(type); pixmap && !pixmap->isNull() && int(x1 - x0) > 0)
            painter->drawPixmap(
                int(x0), kRowHeight * row,
                pixmap->scaled(int(x1 - x0), kRowHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    };
    for (int channel = 0; channel < m_manager->channelCount(); ++channel) {
        int open = 0;
        double start = 0;
        // Slots start on a multiple of the grain, so they keep their boundaries while the view
        // scrolls. With vs 100 and grain 60 the first slot is 60, and timeToPos() clamps its start
        // to the left edge.
        for (ull t = vs - vs % grain; t < ve; t += grain) {
            const int type = typeAt(channel, t, grain);
            // Equal neighbouring slots merge into one bar. For kinds 0, 20, 20, 19 a run opens at
            // the second slot, is drawn at the fourth when the kind changes, and a new run opens
            // there.
            if (type == open)
                continue;
            const double x = timeToPos(t);
            if (open != 0)
                draw(open, start, x, channel);
            open = type;
            start = x;
        }
        // A run still open at the end of the range has met no change of kind, so the loop has not
        // drawn it.
        if (open != 0)
            draw(open, start, timeToPos(ve), channel);
    }
}

// --- Name cells ------------------------------------------------------------------------------

ChannelNameRectItem::ChannelNameRectItem(GUI_SKIN::CSkinEntry *skin, QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , m_rect(0, 0, kNameWidth, kRowHeight)
    , m_text(QObject::tr("Camera"))
    , m_borderPen(DefineColor(skin, 17, QColor(70, 70, 70)), 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin)
    , m_textPen(DefineColor(skin, 8, QColor(220, 220, 220)), 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin)
{
    if (skin) {
        if (const QFont *font = skin->get_font(37))
            m_font = *font;
    }
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // The base class takes its shape from its own rectangle, which therefore has to match the one
    // boundingRect() returns.
    setRect(m_rect);
}

QRectF ChannelNameRectItem::boundingRect() const
{
    return m_rect;
}

void ChannelNameRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(m_borderPen);
    painter->drawLine(QPointF(kNameWidth, m_rect.top()), QPointF(kNameWidth, m_rect.bottom()));
    painter->setPen(m_textPen);
    painter->setFont(m_font);
    painter->drawText(QPointF(24, 15), m_text);
}

// --- Scene -----------------------------------------------------------------------------------

DeviceRecInfoScene::DeviceRecInfoScene(ZUDPlayBackCtrlManager *manager, QPixmap *pixmap, unsigned int rows)
    : m_playLine(new LineGraphicItem)
    , m_bars(new CamRecInfoGraphicsItem(manager, pixmap))
    , m_manager(manager)
{
    m_playLine->setRect(QRectF(0, 0, 1, 20));
    // The bars keep the default z value of 0, so the line is drawn over them.
    m_playLine->setZValue(1);
    addItem(m_bars);
    m_bars->setPos(0, 0);
    addItem(m_playLine);
    setBackgroundBrush(DefineColor(manager->m_skin, 11, QColor(30, 30, 30)));
    for (unsigned int i = 0; i < rows; ++i) {
        auto *name = new ChannelNameRectItem(manager->m_skin);
        // Shifting the cell by -1 puts its separator at x 185, just left of the first bar pixel at
        // 186.
        name->setPos(-1, kRowHeight * int(i));
        addItem(name);
        m_names << name;
    }
    connect(this, &QGraphicsScene::sceneRectChanged, this, &DeviceRecInfoScene::rectChange);
    connect(manager, &ZUDPlayBackCtrlManager::changePlayTime, this, &DeviceRecInfoScene::playHandleFlagMove);
    connect(manager, &ZUDPlayBackCtrlManager::changeViewRange, this, &DeviceRecInfoScene::moveTimeRange);
    connect(manager, &ZUDPlayBackCtrlManager::updateRecInfo, this, &DeviceRecInfoScene::recinfoUpdate);
    // The scene filters its own events, so eventFilter() sees them before the scene handles them.
    installEventFilter(this);
}

double DeviceRecInfoScene::timeToPos(const unsigned long long &t) const
{
    return TimeToPos(m_manager, m_barRect.width(), t);
}

unsigned long long DeviceRecInfoScene::posToTime(const double &x) const
{
    return PosToTime(m_manager, m_barRect.width(), x);
}

void DeviceRecInfoScene::rectChange(QRectF rect)
{
    m_playLine->setRect(QRectF(0, 0, 1, rect.height()));
    playHandleFlagMove(m_manager->playTime());
    for (int i = 0; i < m_names.size(); ++i)
        m_names[i]->setPos(-1, kRowHeight * i);
}

void DeviceRecInfoScene::recinfoRectUpdate(QRectF rect)
{
    // The rectangle moves right by the name column but keeps its width. With x 0 and width 600 it
    // spans 186 to 786, the same positions TimeToPos() yields.
    m_barRect = QRectF(rect.x() + kNameWidth, rect.y(), rect.width(), m_manager->channelCount() * kRowHeight);
    m_bars->updateRect(m_barRect);
    playHandleFlagMove(m_manager->playTime());
}

// TimeToPos() clamps, so a play time outside the range would pin the line to an edge; it is hidden
// instead.
void DeviceRecInfoScene::playHandleFlagMove(qulonglong time)
{
    if (!m_manager->viewContain(time)) {
        m_playLine->hide();
        return;
    }
    m_playLine->show();
    m_playLine->setPos(int(timeToPos(time)), 0);
}

// The arguments are unused, so the manager must already report the new range when it emits the
// signal.
void DeviceRecInfoScene::moveTimeRange(qulonglong, qulonglong)
{
    playHandleFlagMove(m_manager->playTime());
    update();
}

void DeviceRecInfoScene::recinfoUpdate(qulonglong, qulonglong)
{
    update();
}

// Rebuilds the name cells. The row count comes from the manager and not from the argument, so the
// manager must have switched devices before this is called.
void DeviceRecInfoScene::setDeviceInfo(QSharedPointer<DEVICE_INFO> device)
{
    m_device = device;
    // Deleting an item also takes it out of the scene. The list holds dead pointers until it is
    // cleared below.
    for (ChannelNameRectItem *name : qAsConst(m_names)) {
        name->hide();
        delete name;
    }
    m_names.clear();
    const int rows = m_manager->channelCount();
    for (int i = 0; i < rows; ++i) {
        auto *name = new ChannelNameRectItem(m_manager->m_skin);
        name->setPos(-1, kRowHeight * i);
        addItem(name);
        m_names << name;
    }
    if (!m_manager->getDeviceInfo()) {
        update();
        return;
    }
    // Only the height follows the device; the width remains the one last given to
    // recinfoRectUpdate().
    m_barRect.setHeight(rows * kRowHeight);
    m_bars->updateRect(m_barRect);
    // Only devices with children get names of their own; other cells keep the default text. A
    // missing or null child is numbered from 1, so index 2 shows as CAM 3.
    if (device && HasChildDevice(device->GetDeviceType())) {
        for (int i = 0; i < m_names.size(); ++i) {
            m_names[i]->setText(i < device->childDevices.size() && device->childDevices[i]
                                    ? device->childDevices[i]->GetDeviceName(true)
                                    : QStringLiteral("CAM %1").arg(i + 1));
            m_names[i]->update();
            m_names[i]->show();
        }
    }
    update();
}

bool DeviceRecInfoScene::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::GraphicsSceneHoverEnter:
            if (!views().isEmpty())
                views().constFirst()->setCursor(Qt::PointingHandCursor);
            break;
        case QEvent::GraphicsSceneMousePress: {
            auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
            // This compares the whole button state, so a left press while another button is held
            // starts no drag.
            if (mouse->buttons() == Qt::LeftButton) {
                // The flag goes up before the time is set, so the manager already sees a drag when
                // it gets the time.
                m_manager->m_playHandleDrag = true;
                m_manager->setCurrPlayTime(posToTime(mouse->scenePos().x()));
            }
            break;
        }
        case QEvent::GraphicsSceneMouseMove:
            if (m_manager->m_playHandleDrag)
                m_manager->setCurrPlayTime(posToTime(static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos().x()));
            break;
        case QEvent::GraphicsSceneMouseRelease:
            // The drag ends first, so that this last move also jumps the engine.
            m_manager->m_playHandleDrag = false;
            m_manager->setCurrPlayTime(posToTime(static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos().x()));
            break;
        default:
            break;
        }
    }
    return QGraphicsScene::eventFilter(watched, event);
}

// No item receives the wheel, and the event is left unaccepted, so the view goes on to scroll its
// rows.
void DeviceRecInfoScene::wheelEvent(QGraphicsSceneWheelEvent *) { }

// --- View ------------------------------------------------------------------------------------

DeviceRecinfoView::DeviceRecinfoView(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent)
    : QGraphicsView(parent)
    , m_skin(skin)
    , m_manager(manager)
{
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    // The item's constructor ignores this pointer, so the pixmap may be a local that dies with
    // this function.
    QPixmap unused = SkinPixmap(skin, 8);
    m_scene = new DeviceRecInfoScene(manager, &unused, kInitialRows);
    m_scene->setSceneRect(0, 0, 570, kMinimumHeight);
    setScene(m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollBar = new UI::QPxScrollBar(Qt::Vertical, this);
    m_scrollStyle = new UI::QPxScrollBarStyle();
    // setStyle() takes no ownership, so the view is made the parent of the style.
    m_scrollStyle->setParent(this);
    m_scrollStyle->setPM_ScrollBarExtent(skin ? int(skin->get_coordinate_size(30)) : 10);
    m_scrollBar->setStyle(m_scrollStyle);
    setScrollbarImage();
    setVerticalScrollBar(m_scrollBar);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(manager, qOverload<TySpDeviceInfo>(&ZUDPlayBackCtrlManager::changeDevice), this,
            &DeviceRecinfoView::changeDeviceInfo);
    installEventFilter(this);
    // Wheel events are delivered to the viewport, so filtering the view alone would miss them.
    viewport()->installEventFilter(this);
    setMinimumHeight(kMinimumHeight);
}

// setScene() takes no ownership either, so the scene has to be deleted by hand.
DeviceRecinfoView::~DeviceRecinfoView()
{
    // The scroll bar goes with the view's children and its style, a later child, after it.
    delete m_scene;
}

// Each part is set on its own, so an image the skin lacks leaves just that part as it was.
void DeviceRecinfoView::setScrollbarImage()
{
    if (!m_skin || !m_scrollBar)
        return;
    if (GUI_SKIN::ButtonImages *groove = m_skin->get_button_image(35))
        m_scrollBar->setPixmapBG(groove->normal, groove->normal, groove->normal);
    if (GUI_SKIN::ButtonImages *add = m_skin->get_button_image(31))
        m_scrollBar->setPixmapAddLine(add->normal, add->over, add->pressed);
    if (GUI_SKIN::ButtonImages *sub = m_skin->get_button_image(32))
        m_scrollBar->setPixmapSubLine(sub->normal, sub->over, sub->pressed);
    if (GUI_SKIN::ButtonImages *slider = m_skin->get_button_image(36))
        m_scrollBar->setPixmapSlider(slider->normal, slider->over, slider->pressed);
    const int margin = int(m_skin->get_coordinate_size(26));
    m_scrollBar->setSliderAdjustMargin(QMargins(margin, 0, -margin, 0));
}

// A null device or the one already shown changes nothing. The row count is stored before the scene
// is resized, and resizeEvent() uses it later.
void DeviceRecinfoView::changeDeviceInfo(TySpDeviceInfo parentDeviceInfo)
{
    if (!parentDeviceInfo || parentDeviceInfo == m_scene->deviceInfo())
        return;
    m_rows = m_manager->channelCount();
    // Keeps the view from growing past its last row: 16 channels allow 16 * 22 = 352 pixels.
    setMaximumHeight(m_rows * kRowHeight);
    m_scene->setSceneRect(0, 0, width(), m_rows * kRowHeight);
    m_scene->setDeviceInfo(parentDeviceInfo);
}

// Only the scene rectangle follows the view here; the bar width arrives separately through
// recinfoRectUpdate().
void DeviceRecinfoView::resizeEvent(QResizeEvent *event)
{
    m_scene->setSceneRect(0, 0, event->size().width(), m_rows * kRowHeight);
    QGraphicsView::resizeEvent(event);
}

bool DeviceRecinfoView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QGraphicsView::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    // An x that rounds to 186 still counts as the names and returns false, which lets the view
    // scroll; 187 is the first that zooms. Over the bars the event is swallowed, so the rows stay
    // put.
    const QPointF at = wheel->position();
    // Over the names the rows scroll; over the bars the wheel zooms the time line.
    if (qRound(at.x()) < kNameWidth + 1)
        return false;
    if (rect().contains(at.toPoint()))
        emit signalMouseWheel(wheel->angleDelta().y());
    return true;
}
