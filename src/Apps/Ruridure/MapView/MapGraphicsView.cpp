/*
 * Builds the graphics items of one map window from the hub's records and keeps them current as
 * MapCommander signals arrive. sltAssignedMap() clears the view, decodes the picture and sends the
 * item keys round through sigAddMapItem, so whole maps and single additions share sltAddMapItem(),
 * createItem() and fillItem(). Items sit in m_items by record key under m_itemLock, quick-view
 * windows in m_popups under m_popupMutex. Apart from device events, the commander's slots run
 * inside the emit, so m_itemLock must be free before emitting a signal whose slot takes it.
 */
#include "MapGraphicsView.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Device/SnapshotPath.h"
#include "EMap/MapItemDocument.h"
#include "KeyMapGraphicsView.h"
#include "Live/QuickViewDlg.h"
#include "MainFrame/MainWindowLink.h"
#include "MapGraphicsItems.h"
#include "MapGraphicsScene.h"
#include "MapImageLimits.h"
#include "MapQuickViews.h"
#include "MapViewLog.h"
#include "Session/XDIManager.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PxMenu.h"
#include "skin/SkinEntry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWindow>

namespace {

using namespace MapItemDocument;

// Values of a record's _type; createItem() makes no item for any other value.
constexpr int kCameraType = 1;
constexpr int kLinkMapType = 3;
constexpr qreal kForbiddenOpacity = 0.35; // a camera the logged-in user may not watch

// May be null, so callers check it and carry a fallback of their own.
GUI_SKIN::CSkinEntry *Skin()
{
    return QGlobalConfig::GetInstance()->GetSkinLibrary();
}

// Returns a copy of the skin's font, or the default font when the skin or the id is missing, so
// callers need no null check.
QFont SkinFont(unsigned short id)
{
    GUI_SKIN::CSkinEntry *skin = Skin();
    QFont *font = skin ? skin->get_font(id) : nullptr;
    return font ? *font : QFont();
}

// The values of an item document the view applies.
struct ItemLook
{
    QDomDocument document;
    QString root;
    // Paths are relative to the root: element("/pos") looks up root + "/pos", which lets
    // fillItem() read camera and link documents with the same code.
    QDomElement element(const QString &path) const { return GetDomElementByPath(document, root + path); }
};

} // namespace

// init() comes before connects(), because the slots connected there use the scene and overlays it
// makes. The view filters its own events, so eventFilter() sees them before the normal handlers.
// With the Ignored policy the size hint has no say and a layout may give the view whatever room it
// has.
MapGraphicsView::MapGraphicsView(MapCommander *commander, QWidget *parent)
    : QGraphicsView(parent)
    , m_pCommander(commander)
{
    init();
    connects();
    reapplyCurScale();
    installEventFilter(this);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

MapGraphicsView::~MapGraphicsView()
{
    // Set before the clearing, which would otherwise build a new background, new overlays and the
    // idle picture for a view that is going away.
    m_bDestroying = true;
    sltClearMap();
}

void MapGraphicsView::init()
{
    // The scene has to exist before initPixmapItem() and initProxyWidget(), which add to it
    // without checking.
    if (!m_pScene) {
        m_pScene = new MapGraphicsScene(this);
        setScene(m_pScene);
    }
    setCacheMode(QGraphicsView::CacheBackground);
    setMouseTracking(true);
    setDragMode(QGraphicsView::RubberBandDrag);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    if (!m_pContextMenu)
        m_pContextMenu = new QPxMenu(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    initActions();
    setAcceptDrops(true);
    if (!m_pClusterMenu)
        m_pClusterMenu = new QPxMenu(this);
    initPixmapItem();
    initProxyWidget();
    const QString brandImage = QGlobalConfig::GetInstance()->GetLogoInfo()->background_image;
    m_idleImage = brandImage.isEmpty() ? QPixmap() : QPixmap(brandImage);
    // Covers both an empty path and a file that fails to load, since either leaves a null pixmap.
    if (m_idleImage.isNull())
        m_idleImage = QPixmap(QStringLiteral(":/RezeziveD2/images/logo.png"));
    SetImage(m_idleImage);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->hide();
    verticalScrollBar()->hide();
    GUI_SKIN::CSkinEntry *skin = Skin();
    // The skin may lack the colour; the fixed dark blue then stands in.
    QColor *ground = skin ? skin->get_define_color(10) : nullptr;
    setBackgroundBrush(QBrush(ground ? *ground : QColor(8, 23, 35), Qt::SolidPattern));
    // Takes over the mode the commander is already in, as no change signal will come for it.
    // Without a commander the view starts in view mode.
    acceptAccessMode(m_pCommander ? m_pCommander->accessMode() : MAP_ACCESS_VIEW);
    update();
}

// Makes a new item on each call and overwrites the pointer, so an earlier item must be removed and
// deleted first, as sltClearMap() does. It is neither selectable nor focusable, so a click on the
// bare picture selects nothing.
void MapGraphicsView::initPixmapItem()
{
    m_pBackgroundItem = new QGraphicsPixmapItem(m_currentImage);
    m_pScene->addItem(m_pBackgroundItem);
    m_pBackgroundItem->setZValue(0);
    m_pBackgroundItem->setFlag(QGraphicsItem::ItemIsSelectable, false);
    m_pBackgroundItem->setFlag(QGraphicsItem::ItemIsFocusable, false);
}

// Makes whichever overlay is missing; sltClearMap() nulls both pointers to have them rebuilt. The
// proxies own their widgets, so deleting a proxy deletes the widget with it.
void MapGraphicsView::initProxyWidget()
{
    if (!m_pZoomProxy) {
        // The second argument is the view to work for, not a parent: addWidget() needs a widget
        // without an unembedded parent, which is also why the mini-map gets a null one.
        auto *zoom = new MapGraphicsViewZoomWidget(m_pCommander, this);
        // Queued, so the zoom runs after the emitting call in the zoom widget has returned.
        connect(zoom, &MapGraphicsViewZoomWidget::sigZoomIn, this, &MapGraphicsView::sltZoomIn, Qt::QueuedConnection);
        connect(zoom, &MapGraphicsViewZoomWidget::sigZoomOut, this, &MapGraphicsView::sltZoomOut, Qt::QueuedConnection);
        m_pZoomProxy = m_pScene->addWidget(zoom);
        // Keeps the buttons at their screen size while the picture is zoomed; the high z value
        // below keeps them in front of the items.
        m_pZoomProxy->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        m_pZoomProxy->setZValue(4294967295.0);
        m_pZoomProxy->hide();
    }
    if (!m_pMiniMapProxy) {
        auto *mini = new KeyMapGraphicsView(m_pCommander, nullptr);
        m_pMiniMapProxy = m_pScene->addWidget(mini);
        m_pMiniMapProxy->setAcceptHoverEvents(true);
        m_pMiniMapProxy->setOpacity(0.8);
        m_pMiniMapProxy->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        m_pMiniMapProxy->setFlag(QGraphicsItem::ItemIsSelectable, true);
        m_pMiniMapProxy->setZValue(4294967295.0);
        m_pMiniMapProxy->hide();
    }
}

// Null between the deletion of the overlay and its rebuilding, so callers test the result.
KeyMapGraphicsView *MapGraphicsView::miniMap() const
{
    return m_pMiniMapProxy ? qobject_cast<KeyMapGraphicsView *>(m_pMiniMapProxy->widget()) : nullptr;
}

// Without a commander only the context menu is connected, and the view then changes through direct
// calls alone.
void MapGraphicsView::connects()
{
    connect(this, &QWidget::customContextMenuRequested, this, &MapGraphicsView::showContextMenu);
    if (!m_pCommander)
        return;
    MapCommander *c = m_pCommander;
    // Direct slots finish before the emit returns. sltAssignedMap() relies on this: once its loop
    // of sigAddMapItem is over, the items are already in m_items.
    const auto direct = Qt::DirectConnection;
    connect(c, &MapCommander::sigAssignedMap, this, &MapGraphicsView::sltAssignedMap, direct);
    connect(c, &MapCommander::sigClearMap, this, &MapGraphicsView::sltClearMap, direct);
    connect(c, &MapCommander::sigAccessModeChange, this, &MapGraphicsView::sltAccessModeChange, direct);
    connect(c, &MapCommander::sigViewModeChange, this, &MapGraphicsView::sltViewModeChange, direct);
    connect(c, &MapCommander::sigSelectMapItem, this, &MapGraphicsView::sltSelectMapItem, direct);
    connect(c, &MapCommander::sigAddMapItem, this, &MapGraphicsView::sltAddMapItem, direct);
    connect(c, &MapCommander::sigChangeMapItem, this, &MapGraphicsView::sltChangeMapItem, direct);
    connect(c, &MapCommander::sigDeleteMapItem, this, &MapGraphicsView::sltDeleteMapItem, direct);
    // A changed map, and item groups changed or deleted, need nothing of the view itself: the
    // controller re-sends the group colours, and a deleted group's items go one by one.
    connect(c, &MapCommander::sigShowItemGroupFilter, this, &MapGraphicsView::sltShowItemGroupFilter, direct);
    connect(c, &MapCommander::sigShowGroupColorChanged, this, &MapGraphicsView::sltShowGroupColorChanged, direct);
    connect(c, &MapCommander::sigShowNameChanged, this, &MapGraphicsView::sltShowNameChanged, direct);
    connect(c, &MapCommander::sigMiniMapCropChangeByMiniMap, this, &MapGraphicsView::sltMiniMapCropChangeByMiniMap,
            direct);
    connect(c, &MapCommander::sigZoomInByMiniMap, this, &MapGraphicsView::sltZoomInByMiniMap, direct);
    connect(c, &MapCommander::sigZoomOutByMiniMap, this, &MapGraphicsView::sltZoomOutByMiniMap, direct);
    // Queued, so whoever reports an event does not wait while a pop-up window is built. A queued
    // signal needs its argument types registered with Qt's meta-type system.
    connect(c, &MapCommander::sigEventOccur, this, &MapGraphicsView::sltEventOccur, Qt::QueuedConnection);
    connect(c, &MapCommander::sigStoreRefused, this, &MapGraphicsView::sltStoreRefused, direct);
}

// Makes scene coordinates equal to picture pixels: a picture of 1920 x 1080 gives the scene
// rectangle 0, 0, 1920, 1080, and item positions count from its top-left corner. A null pixmap
// sets the size to 0 x 0. The zoom starts over with each picture.
void MapGraphicsView::SetImage(const QPixmap &pixmap)
{
    m_currentImage = pixmap;
    if (m_pBackgroundItem)
        m_pBackgroundItem->setPixmap(pixmap);
    m_nImageWidth = pixmap.isNull() ? 0 : pixmap.width();
    m_nImageHeight = pixmap.isNull() ? 0 : pixmap.height();
    m_pScene->setSceneRect(0, 0, m_nImageWidth, m_nImageHeight);
    resetScale();
}

void MapGraphicsView::SetImage(const QImage &image)
{
    SetImage(QPixmap::fromImage(image));
}

// Clears first, so a null map leaves the view with the idle picture and no items.
void MapGraphicsView::sltAssignedMap(tySpMap map)
{
    sltClearMap();
    if (!map)
        return;
    SetImage(MapImageLimits::Decode(map->_filedata));
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // Walks a copy of the key list, so a slot that changes the map's own list during the loop
    // cannot disturb it. Going through the commander lets its other listeners hear of the item
    // too; a null record is ignored by sltAddMapItem().
    for (const QString &key : QStringList(map->_item_keys)) {
        if (m_pCommander)
            emit m_pCommander->sigAddMapItem(hub->GetMapItem(key));
        else
            sltAddMapItem(hub->GetMapItem(key));
    }
    // sltClearMap() has just rebuilt the overlays hidden, so the pointer is set and the buttons
    // need showing.
    m_pZoomProxy->show();
    if (KeyMapGraphicsView *mini = miniMap())
        mini->assignedMap(map);
    emit sigScaleChange();
    adjustProxyWidget(true);
    // The additions ran passes of their own on a partly filled map; this one sees all items at the
    // final scale.
    collide();
}

// Empties the view in three steps: graphics items under the item lock, then pop-ups under their
// own mutex, then the rebuilt idle state. The two locks are held one after the other, never
// nested.
void MapGraphicsView::sltClearMap()
{
    {
        QWriteLocker locker(&m_itemLock);
        SetImage(QPixmap());
        for (QGraphicsItem *item :
             {static_cast<QGraphicsItem *>(m_pBackgroundItem), static_cast<QGraphicsItem *>(m_pZoomProxy),
              static_cast<QGraphicsItem *>(m_pMiniMapProxy)}) {
            if (!item)
                continue;
            // removeItem() hands ownership back from the scene to the caller, which is why a
            // delete follows.
            m_pScene->removeItem(item);
            delete item;
        }
        m_pBackgroundItem = nullptr;
        m_pZoomProxy = nullptr;
        m_pMiniMapProxy = nullptr;
        // m_items is emptied before the first item is deleted, so the map at no time holds a
        // pointer to a dead item.
        const QMap<QString, MapGraphicsBaseItem *> items = m_items;
        m_items.clear();
        for (MapGraphicsBaseItem *item : items) {
            m_pScene->removeItem(item);
            delete item;
        }
    }
    {
        QMutexLocker locker(&m_popupMutex);
        // Cuts the signals of the pop-ups before letting go of them, so their going away calls no
        // slot here.
        for (const QSharedPointer<QuickViewDlg> &popup : qAsConst(m_popups))
            popup->disconnect();
        m_popups.clear();
    }
    // On destruction the badges are cleared and nothing is rebuilt.
    if (m_bDestroying) {
        clearMapGroupItem();
        return;
    }
    // The new background item must exist before SetImage(), which puts the idle picture into it.
    // The filter list then restarts empty, so a choice made for the old map does not carry over to
    // the next.
    initPixmapItem();
    initProxyWidget();
    SetImage(m_idleImage);
    sltShowItemGroupFilter(QStringList());
}

// Parses the record's document once and applies it to the item, both for a new item and for a
// changed record. Values shared by the two kinds are set through the base class; direction,
// radius, angle and range colours go to cameras alone.
bool MapGraphicsView::fillItem(MapGraphicsBaseItem *item, const tySpMapItem &record, bool update)
{
    ItemLook look;
    look.root = record->_type == kLinkMapType ? LinkMapRoot() : CameraRoot();
    look.document = Parse(record->_ext_info, look.root);
    auto *camera = dynamic_cast<MapGraphicsCamItem *>(item);
    const bool edit = m_pCommander && m_pCommander->accessMode() == MAP_ACCESS_EDIT;

    item->SetOriginMapItem(record.data());
    if (!update) {
        // Key, mobility and range editing are set once from the current access mode; an update
        // leaves them as they are.
        item->SetMapItemKey(record->_key);
        item->SetMoveable(edit);
        if (camera)
            camera->SetRangeModify(edit);
    }
    const QDomElement pos = look.element(QStringLiteral("/pos"));
    item->SetImage(ReadText(look.element(QStringLiteral("/image"))));
    item->SetPos(ReadNumber(pos, QStringLiteral("x")), ReadNumber(pos, QStringLiteral("y")));
    item->SetSize(QSizeF(ReadNumber(pos, QStringLiteral("width")), ReadNumber(pos, QStringLiteral("height"))));
    const QDomElement device = look.element(QStringLiteral("/device"));
    if (camera) {
        camera->SetDirection(ReadNumber(device, QStringLiteral("direction")));
        camera->SetRadius(ReadNumber(device, QStringLiteral("radius")));
        camera->SetAngle(ReadNumber(device, QStringLiteral("angle")));
    }
    if (!update)
        item->SetTextFont(SkinFont(36));
    const QDomElement text = look.element(QStringLiteral("/text"));
    item->SetTextBgColor(QColor::fromRgba(ReadColour(text, QStringLiteral("bg_rgba"))));
    item->SetTextColor(QColor::fromRgba(ReadColour(text, QStringLiteral("rgba"))));
    const QDomElement bg = look.element(QStringLiteral("/bg"));
    item->SetBgBorderColor(QColor::fromRgba(ReadColour(bg, QStringLiteral("border_rgba"))));
    if (camera)
        camera->SetRangeColor(QColor::fromRgba(ReadColour(device, QStringLiteral("pie_rgba"))),
                              QColor::fromRgba(ReadColour(device, QStringLiteral("range_rgba"))));
    // Other background types leave the item's background colour and size untouched.
    if (bg.attribute(QStringLiteral("type")) == QLatin1String("rect")) {
        const QDomElement rect = look.element(QStringLiteral("/bg/rect"));
        item->SetBgColor(QColor::fromRgba(ReadColour(rect, QStringLiteral("rgba"))));
        item->SetBgSize(QSizeF(ReadNumber(rect, QStringLiteral("width")), ReadNumber(rect, QStringLiteral("height"))));
    }
    item->SetText(record->_name);
    // A link item gets an empty device, and toolTipFor() then shows its name alone.
    const TySpDeviceInfo placed
        = camera ? QGlobalConfig::GetInstance()->GetDeviceByUniqueKey(ReadText(device)) : TySpDeviceInfo();
    item->SetToolTip(toolTipFor(record, placed));
    if (update)
        item->SetPos(item->GetPos());
    return true;
}

QString MapGraphicsView::toolTipFor(const tySpMapItem &record, const TySpDeviceInfo &device) const
{
    // The tooltip is rich text, so the name, address and MAC are escaped; otherwise a less-than
    // sign in a camera name would be read as the start of a tag.
    const QString name = record->_name.toHtmlEscaped();
    if (record->_type == kLinkMapType || !device)
        return QStringLiteral("<font color=#aabece>%1</font>").arg(name);
    const QString address = device->GetAddress().toHtmlEscaped();
    const QString mac = device->GetMACAddress().toHtmlEscaped();
    // This device type shows a picture as well: the stored snapshot for its address and channel if
    // the file exists, else the built-in placeholder.
    if (device->GetDeviceType() == PX_DEVICE_DOROZE_CAMERA) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        const QString snapshot = SnapshotPath::FilePath(folder, device->GetAddress(), int(device->GetDeviceChannel()));
        if (!snapshot.isEmpty() && QFileInfo::exists(snapshot))
            return QStringLiteral("<img src='%1' width=108 height=86><br><font color=#aabece>%2<br>%3<br>%4</font>")
                .arg(snapshot.toHtmlEscaped(), name, address, mac);
        // Passing the values to a single arg() call fills the places in one pass, so a camera
        // named "%2" keeps its name instead of having the address put into it. The same holds for
        // the other multi-value texts here.
        return QStringLiteral("<img src='qrc:/RezeziveD2/images/thumbnail_connecting_image.png' width=108 "
                              "height=86><br><font color=#aabece>%1<br>%2<br>%3</font>")
            .arg(name, address, mac);
    }
    return QStringLiteral("<font color=#aabece>%1<br>%2<br>%3</font>").arg(name, address, mac);
}

// Returns null for an unknown type and for a camera whose device the hub does not know; the caller
// must cope with both. The item is not yet filled or entered in m_items.
MapGraphicsBaseItem *MapGraphicsView::createItem(const tySpMapItem &record)
{
    if (record->_type == kLinkMapType)
        return new MapGraphicsLinkMapItem(m_pCommander, this, m_pScene, nullptr);
    if (record->_type != kCameraType)
        return nullptr;
    const QDomDocument document = Parse(record->_ext_info, CameraRoot());
    const TySpDeviceInfo device = QGlobalConfig::GetInstance()->GetDeviceByUniqueKey(
        ReadText(GetDomElementByPath(document, QStringLiteral("cam/device"))));
    if (!device) {
        qCDebug(lcMap) << "not exist device info!!";
        return nullptr;
    }
    auto *camera = new MapGraphicsCamItem(m_pCommander, this, m_pScene, nullptr);
    // A camera the user may not watch stays in place but reads as out of reach.
    if (MapQuickViews::IsForbidden(device)) {
        camera->setOpacity(kForbiddenOpacity);
        camera->setToolTip(tr("You are not allowed to view this camera."));
    }
    // The camera is the receiver, so Qt drops the connection when the item is deleted, even though
    // the device lives on. From the item the event goes on to the commander and from there back to
    // sltEventOccur(), where the user's settings are applied.
    connect(device.data(), &DEVICE_INFO::sigEventOccur, camera, &MapGraphicsBaseItem::sltEventOccur,
            Qt::QueuedConnection);
    if (m_pCommander)
        connect(camera, &MapGraphicsBaseItem::sigEventOccur, m_pCommander, &MapCommander::sigEventOccur);
    return camera;
}

// Creates, fills and connects the item before entering it in m_items, so a lookup finds it
// complete. A record that yields no item still triggers a clustering pass.
void MapGraphicsView::sltAddMapItem(tySpMapItem record)
{
    if (!record)
        return;
    MapGraphicsBaseItem *item = createItem(record);
    if (!item) {
        collide();
        return;
    }
    fillItem(item, record, false);
    // The item's signals are queued, so the handlers run after the item's own event handling has
    // returned.
    connect(item, &MapGraphicsBaseItem::sigSelectChange, this, &MapGraphicsView::sltItemSelectedChange,
            Qt::QueuedConnection);
    connect(item, &MapGraphicsBaseItem::sigDblClicked, this, &MapGraphicsView::sltItemDblClicked, Qt::QueuedConnection);
    connect(item, &MapGraphicsBaseItem::sigPosChange, this, &MapGraphicsView::sltPosChange, Qt::QueuedConnection);
    MapGraphicsBaseItem *replaced = nullptr;
    {
        QWriteLocker locker(&m_itemLock);
        // Adding a key twice replaces the item: the old one is noted here, and removed and deleted
        // after the lock is released. sltChangeMapItem() uses this to swap an item of the wrong
        // kind.
        replaced = m_items.value(record->_key);
        m_items.insert(record->_key, item);
    }
    if (replaced) {
        m_pScene->removeItem(replaced);
        delete replaced;
    }
    // Visibility follows the group filter, and the name shows only when the item does and names
    // are switched on.
    const bool visible = IsShowGroup(QGlobalConfig::GetInstance()->GetMapItemGroup(record->_group_key));
    item->SetVisible(visible);
    item->SetTextBoxVisible(visible && m_pCommander && m_pCommander->getShowName());
    collide();
}

// Refreshes an item in place if its kind still fits, else has it added anew. Records whose key is
// not on the current map are ignored.
void MapGraphicsView::sltChangeMapItem(tySpMapItem record)
{
    if (!record || !m_pCommander)
        return;
    const tySpMap map = m_pCommander->getCurrentMap();
    if (!map || !map->_item_keys.contains(record->_key))
        return;
    bool found = false;
    bool kindChanged = false;
    {
        QReadLocker locker(&m_itemLock);
        MapGraphicsBaseItem *item = m_items.value(record->_key);
        if (item) {
            found = true;
            const int placedKind = item->type();
            const int wanted
                = record->_type == kLinkMapType ? MapGraphicsBaseItem::KindLinkMap : MapGraphicsBaseItem::KindCamera;
            // Kinds never change for a stored key; should one, the item is built anew.
            kindChanged = placedKind != wanted;
            if (!kindChanged) {
                const bool camera = record->_type == kCameraType;
                const QDomDocument document = Parse(record->_ext_info, CameraRoot());
                const bool hasDevice = !camera
                    || QGlobalConfig::GetInstance()->GetDeviceByUniqueKey(
                        ReadText(GetDomElementByPath(document, QStringLiteral("cam/device"))));
                // The item keeps its previous look when the changed record names a device the hub
                // does not know; it is not removed.
                if (!hasDevice) {
                    qCDebug(lcMap) << "not exist device info!!";
                } else {
                    // fillItem() applies the colours stored in the document, so a group colour in
                    // force is remembered before and set again after.
                    const bool grouped = item->IsGroupColor();
                    const QColor group = item->GetGroupColor();
                    fillItem(item, record, true);
                    if (grouped)
                        item->SetGroupColor(group);
                }
            }
        }
    }
    // Must stay outside the block above: the emit runs sltAddMapItem() at once, which takes
    // m_itemLock for writing, and a thread that still held it for reading would wait for itself.
    if (!found || kindChanged) {
        if (m_pCommander)
            emit m_pCommander->sigAddMapItem(record);
        else
            sltAddMapItem(record);
        return;
    }
    collide();
}

// Takes the item out of m_items under the lock and deletes it afterwards, so no lookup can return
// it once it is being destroyed. An unknown key is ignored.
void MapGraphicsView::sltDeleteMapItem(tySpMapItem record)
{
    if (!record)
        return;
    MapGraphicsBaseItem *item = nullptr;
    {
        QWriteLocker locker(&m_itemLock);
        item = m_items.take(record->_key);
    }
    if (!item)
        return;
    m_pScene->removeItem(item);
    delete item;
    // Badges count their members: a deleted member leaves them at once.
    collide();
}

void MapGraphicsView::sltPosChange(QPointF pos)
{
    // sender() is set only while a signal is being delivered; a plain call of this slot does
    // nothing.
    auto *item = qobject_cast<MapGraphicsBaseItem *>(sender());
    if (!item || !m_pCommander)
        return;
    const tySpMapItem record = QGlobalConfig::GetInstance()->GetMapItem(item->GetMapItemKey());
    if (record)
        emit m_pCommander->sigPosChange(record, pos);
}

// A clustered item answers with the position of its badge, so a pop-up opens beside what the
// operator sees. An unknown key gives (0, 0), which cannot be told from an item placed there.
QPointF MapGraphicsView::GetItemPos(QString key)
{
    QReadLocker locker(&m_itemLock);
    if (MapGraphicsGroupItem *cluster = m_members.getMapGroupItem(key))
        return cluster->GetPos();
    if (MapGraphicsBaseItem *item = m_items.value(key))
        return item->GetPos();
    return QPointF(0, 0);
}

MapGraphicsBaseItem *MapGraphicsView::itemOf(const QString &key)
{
    QReadLocker locker(&m_itemLock);
    return m_items.value(key);
}

// Several members point to the same badge, hence the duplicate check: three members in one badge
// and two in another give a list of two.
QList<MapGraphicsGroupItem *> MapGraphicsView::clusters()
{
    QList<MapGraphicsGroupItem *> found;
    m_members.forEach([&found](const _st_map_group_member &member) {
        if (!found.contains(member.cluster))
            found << member.cluster;
    });
    return found;
}

// The returned pointer shares ownership, so a window taken out of m_popups meanwhile lives until
// the caller releases it.
QSharedPointer<QuickViewDlg> MapGraphicsView::popupOf(const QString &key)
{
    QMutexLocker locker(&m_popupMutex);
    return m_popups.value(key);
}

// Opens the quick view of a selected camera, outside edit mode and if the user may open it. The
// alert switches that sltEventOccur() checks play no part here.
void MapGraphicsView::sltSelectMapItem(tySpMapItem record)
{
    if (!record || !m_pCommander)
        return;
    const TySpDeviceInfo device = deviceOfItem(record);
    if (!device || record->_type != kCameraType)
        return;
    if (m_pCommander->accessMode() == MAP_ACCESS_EDIT || !MapQuickViews::MayOpen(device))
        return;
    // The item's own alert_sec wins over the preference: with 10 in the preferences and 4 in the
    // document the pop-up gets 4. Text that is not a number counts as 0.
    int seconds = QGlobalConfig::GetInstance()->GetPreferenceData().event_alert_sec;
    const QDomElement event = GetDomElementByPath(Parse(record->_ext_info, CameraRoot()), QStringLiteral("cam/event"));
    if (event.hasAttribute(QStringLiteral("alert_sec")))
        seconds = event.attribute(QStringLiteral("alert_sec")).toInt();
    showItemPopup(record->_key, device, seconds);
}

// sKey names the map item and evt.strUniqueKey the device. The event is dropped during a setup
// apply, when alerts are off, in edit mode, for an event type the commander does not accept, while
// the view is hidden, or if the user may not open the camera.
void MapGraphicsView::sltEventOccur(QString sKey, PXDEVICE_EVENT_INFO_T evt)
{
    if (REZEZIVED2::IMainWindowLink *window = REZEZIVED2::IMainWindowLink::Get())
        if (window->IsDoingSetupApply())
            return;
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    const TySpDeviceInfo device = hub->GetDeviceByUniqueKey(evt.strUniqueKey);
    const _PREFERENCE_DATA preference = hub->GetPreferenceData();
    if (!preference.event_alert || !device || !m_pCommander)
        return;
    if (m_pCommander->accessMode() == MAP_ACCESS_EDIT || !m_pCommander->isValidEvent(evt.nType) || !isVisible())
        return;
    if (!MapQuickViews::MayOpen(device))
        return;
    const tySpMapItem record = hub->GetMapItem(sKey);
    if (!record)
        return;
    const QDomElement event = GetDomElementByPath(Parse(record->_ext_info, CameraRoot()), QStringLiteral("cam/event"));
    // A missing use_alert counts as on, so an item has to opt out explicitly; "0" does so, and so
    // does text that is not a number.
    const bool on
        = !event.hasAttribute(QStringLiteral("use_alert")) || event.attribute(QStringLiteral("use_alert")).toInt() != 0;
    if (!on)
        return;
    int seconds = preference.event_alert_sec;
    if (event.hasAttribute(QStringLiteral("alert_sec")))
        seconds = event.attribute(QStringLiteral("alert_sec")).toInt();
    showItemPopup(sKey, device, seconds);
}

void MapGraphicsView::showItemPopup(const QString &key, const TySpDeviceInfo &device, int seconds)
{
    // Dividing by the horizontal scale turns screen pixels into scene units: at scale 2 the offset
    // is 12.5 units, which again shows as 25 pixels. A scale of zero or below is taken as 1 to
    // keep the division valid.
    const double s = transform().m11() > 0 ? transform().m11() : 1.0;
    const QPointF anchor = GetItemPos(key) + QPointF(25 / s, 25 / s);
    const QPoint global = viewport()->mapToGlobal(mapFromScene(anchor));
    QSharedPointer<QuickViewDlg> popup;
    {
        QMutexLocker locker(&m_popupMutex);
        popup = m_popups.value(key);
    }
    // A second request for the same item restarts the time of the window already there, without
    // moving it or making another.
    if (popup) {
        popup->ShowAutoClose(seconds);
        popup->show();
        return;
    }
    // The deleter is deleteLater(), so releasing the last reference while the window is still
    // handling an event does not destroy it on the spot.
    popup.reset(new QuickViewDlg(device, QGlobalConfig::GetInstance()->GetVxContainer(), true,
                                 QDateTime::currentDateTime(), GetXDIManager(), nullptr, Qt::WindowFlags()),
                &QObject::deleteLater);
    popup->SetMapItemKey(key);
    popup->SetEnableFocusCancel(true);
    popup->SetNeedCloseSignalWhenCloseWindow(true);
    // The shared pointer owns the window; if closing deleted it too, m_popups would be left with a
    // dangling pointer.
    popup->setAttribute(Qt::WA_DeleteOnClose, false);
    popup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // An alert appears without taking the keyboard focus from the window the operator is working
    // in.
    popup->setAttribute(Qt::WA_ShowWithoutActivating, true);
    popup->setFocusPolicy(Qt::ClickFocus);
    popup->resize(232, 202);
    popup->move(global);
    // Above the main window also when that fills the screen: a window manager may stack such a
    // frameless window as full screen (openbox does), above all but its own transients. A hint
    // to the window manager only: the pop-up keeps no parent.
    popup->winId();
    // windowHandle() is null until the native window exists, so winId() has to come first. If the
    // main window has no handle yet, the step is skipped.
    if (QWindow *own = popup->windowHandle())
        if (QWindow *owner = window()->windowHandle())
            own->setTransientParent(owner);
    popup->ShowAutoClose(seconds);
    // This signal is what takes the window out of m_popups again; without it the entry would stay
    // until the map is cleared.
    connect(popup.data(), &QuickViewDlg::signalClosed, this, &MapGraphicsView::sltQuickViewClose, Qt::QueuedConnection);
    QMutexLocker locker(&m_popupMutex);
    m_popups.insert(key, popup);
}

// Queued, so the entry may have changed by the time it runs. It acts only if m_popups still holds
// this very window under its key; a close that arrives after sltClearMap(), or after a newer
// window took the key, is ignored.
void MapGraphicsView::sltQuickViewClose()
{
    auto *closed = qobject_cast<QuickViewDlg *>(sender());
    if (!closed)
        return;
    QSharedPointer<QuickViewDlg> last; // released after the mutex: the window goes with it
    {
        QMutexLocker locker(&m_popupMutex);
        auto it = m_popups.find(closed->GetMapItemKey());
        if (it == m_popups.end() || it.value().data() != closed)
            return;
        last = it.value();
        last->disconnect(this);
        last->hide();
        m_popups.erase(it);
    }
}

// This and the next two are virtual hooks that a subclass may override; here they draw nothing and
// give an empty text.
void MapGraphicsView::drawOnImage(QPainter *, QSize) { }

void MapGraphicsView::drawInViewPort(QPainter *, QSize) { }

QString MapGraphicsView::setToolTipText(QPoint)
{
    return QString();
}

void MapGraphicsView::sltStoreRefused(QString text)
{
    warnOperator(text);
}

// open() returns at once, unlike exec(), so the slot that was told of the refusal is not held up
// until the operator answers. The box deletes itself when closed, and the signal goes out after it
// is open.
void MapGraphicsView::warnOperator(const QString &text)
{
    auto *box
        = new QColorMessageBox(QColorMessageBox::Warning, tr("Map"), text, QColorMessageBox::DoneOnly, this, Skin());
    box->setAttribute(Qt::WA_DeleteOnClose, true);
    box->open();
    emit sigOperatorWarned(text);
}
