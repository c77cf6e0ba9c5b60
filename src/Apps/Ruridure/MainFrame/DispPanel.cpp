/*
 * Keeps what all display panels share: the display object, the table of device keys per tile, the
 * event-spot records and the on-screen flag. The constructor sizes the tables to the tile count
 * and creates the surface over the whole panel; the destructor takes it down again. Show, hide and
 * window-state changes all end in updateOnScreen(), which publishes the flag that other threads
 * read through IsOnScreen(). Video drags and drops arrive as custom events and leave as signals,
 * whose answer names the tile.
 */
#include "DispPanel.h"

#include "Config/GlobalConfig.h"
#include "LayoutPicker.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

Q_LOGGING_CATEGORY(lcDispPanel, "ruridure.mainframe.panel", QtInfoMsg)

namespace REZEZIVED2 {

namespace {
// The most tiles a display shows in this system.
constexpr int DisplayMaxChannel = 64;

// Maps a tile count to the id of the built-in layout that shows them all. Counts other than 16 and
// 36 get 10007, which is what the constructor's 64 tiles lead to.
int fullGridLayoutFor(int tiles)
{
    switch (tiles) {
    case 16:
        return 10003;
    case 36:
        return 10005;
    default:
        return 10007;
    }
}
} // namespace

int DispPanel::m_nMic = 50;
int DispPanel::m_nSpeaker = 50;
bool DispPanel::m_bMicMute = false;
bool DispPanel::m_bSpeakerMute = false;
QMutex DispPanel::m_mtMicSpeaker;

// A null config is accepted: the panel then hears of no preference changes and GetDevice() finds
// nothing.
DispPanel::DispPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                     int tabIndex)
    : QWidget(parent)
    , m_pCallback(callback)
    , m_pContainer(container)
    , m_nTabIndex(tabIndex)
    , m_pConfig(config)
{
    m_nTileCount = DisplayMaxChannel;
    // Called from a constructor, so this version runs even if a subclass overrides it.
    getPixmapEx(QStringLiteral("video_loss_logo"));
    m_nFullGridLayout = fullGridLayoutFor(m_nTileCount);
    m_pDisplay = CVistaro::CreateVistaro();
    m_tiles.resize(static_cast<size_t>(m_nTileCount));
    for (int tile = 0; tile < m_nTileCount; ++tile)
        m_tiles[static_cast<size_t>(tile)].index = tile;
    m_eventInfos.reserve(static_cast<size_t>(m_nTileCount));
    // A record for each tile exists from the start, so GetEventInfo() returns null only for a tile
    // out of range.
    for (int tile = 0; tile < m_nTileCount; ++tile)
        m_eventInfos.push_back(QSharedPointer<_CH_EVT_INFO>::create());
    m_holdTimerIds.assign(static_cast<size_t>(m_nTileCount), 0);
    // Queued, so the slot runs from the panel's event loop and not inside the emitter's call;
    // being virtual, it reaches the subclass's version.
    if (m_pConfig)
        connect(m_pConfig, &QGlobalConfig::signalPreferenceChange, this, &DispPanel::slotPreferenceChange,
                Qt::QueuedConnection);

    // Until a subclass places the surface in a display area of its own, it covers the panel, so
    // that streams bound to its tiles draw at once; resizeEvent keeps it covering.
    m_pDisplay->Create(m_nTileCount, rect(), false, this);
    m_pDisplay->SetViewLayout(m_nViewLayout);
}

DispPanel::~DispPanel()
{
    // Cleared first, so that threads asking IsOnScreen() see the panel as gone before its display
    // is taken down.
    m_bOnScreen.store(false, std::memory_order_release);
    // An edit in progress ends with the panel, and the other panels' layout buttons come back.
    slotActCancelLayout();
    delete m_pSelectLayout;
    m_pSelectLayout = nullptr;
    if (m_pDisplay) {
        // Mirrors the constructor in reverse: Destroy() pairs with Create(), DestroyVistaro() with
        // CreateVistaro().
        m_pDisplay->Destroy();
        CVistaro::DestroyVistaro(m_pDisplay);
        m_pDisplay = nullptr;
    }
}

int DispPanel::GetPrimaryClassification()
{
    return m_nPrimaryClassification;
}

void DispPanel::SetPrimaryClassification(int kind)
{
    m_nPrimaryClassification = kind;
}

void DispPanel::VideoDropFromOtherPanel(int tile, QString deviceKey)
{
    qCDebug(lcDispPanel).noquote() << "drop ch: " << tile << " guid: " << deviceKey;
}

QString DispPanel::GetDisplayName()
{
    return m_strDisplayName;
}

void DispPanel::SetDisplayName(QString name)
{
    m_strDisplayName = name;
}

void DispPanel::getPixmapEx(QString name)
{
    // The name becomes part of a file pattern: one plain file name, nothing that walks folders
    // or widens the pattern.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")) || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))
        || name.contains(QLatin1Char('['))) {
        qCWarning(lcDispPanel).noquote() << "picture name refused:" << name;
        return;
    }
    const QDir images(QCoreApplication::applicationDirPath() + QStringLiteral("/images"));
    // Matches are sorted by name ignoring case and the first wins: "logo.bmp" is taken before
    // "logo.png".
    const QStringList matches = images.entryList({name + QStringLiteral(".*")},
                                                 QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                                                 QDir::Name | QDir::IgnoreCase);
    if (matches.isEmpty())
        return;
    // Loaded into a local first, because a failed load leaves a pixmap null and would wipe the
    // image in use.
    QPixmap picture;
    if (picture.load(images.filePath(matches.first())))
        m_pixVideoLoss = picture;
}

void DispPanel::SetViewLayout(int id)
{
    m_nViewLayout = id;
}

// Both hooks run with the mutex held, the first still seeing the old main panel, the second the
// new one. The mutex is not recursive, so an override that calls SetMainPanel() would deadlock.
void DispPanel::SetMainPanel(MainPanel *panel)
{
    QMutexLocker locker(&m_mtMainPanel);
    processPreChangeMainPanel();
    m_pMainPanel = panel;
    processPostChangeMainPanel();
}

QString DispPanel::GetDeviceID(int tile)
{
    if (tile < 0 || tile >= m_nTileCount || static_cast<size_t>(tile) >= m_tiles.size())
        return QString();
    return m_tiles[static_cast<size_t>(tile)].key;
}

// On an empty tile or without a config, `device` is left as it was; a key the config does not know
// sets it to null. Go by the return value.
bool DispPanel::GetDevice(int tile, QSharedPointer<DEVICE_INFO> &device)
{
    const QString key = GetDeviceID(tile);
    if (key.isEmpty() || !m_pConfig)
        return false;
    device = m_pConfig->GetDevice(key);
    return !device.isNull();
}

// One device may be on several tiles: a key on tiles 0 and 5 gives {0, 5}. A null device or an
// empty key gives none, as an empty key would match the free tiles.
QList<int> DispPanel::GetAssignedChannel(QSharedPointer<DEVICE_INFO> &device)
{
    QList<int> tiles;
    if (!device)
        return tiles;
    const QString key = device->GetGuid();
    if (key.isEmpty())
        return tiles;
    for (int tile = 0; tile < m_nTileCount && static_cast<size_t>(tile) < m_tiles.size(); ++tile)
        if (m_tiles[static_cast<size_t>(tile)].key == key)
            tiles.append(tile);
    return tiles;
}

// Changes the table only; it neither opens nor closes a stream.
bool DispPanel::SetDeviceID(int tile, QString key)
{
    if (tile < 0 || tile >= m_nTileCount || static_cast<size_t>(tile) >= m_tiles.size())
        return false;
    m_tiles[static_cast<size_t>(tile)].key = key;
    return true;
}

// The lock covers the look-up only. The caller shares the record itself and needs the lock again
// to work on its fields; the mutex is recursive, so a holder may call this.
QSharedPointer<_CH_EVT_INFO> DispPanel::GetEventInfo(int tile)
{
    QMutexLocker locker(&m_mtEventInfo);
    if (tile < 0 || static_cast<size_t>(tile) >= m_eventInfos.size())
        return {};
    return m_eventInfos[static_cast<size_t>(tile)];
}

void DispPanel::setColors(QColor background)
{
    // An invalid colour keeps the present one.
    if (background.isValid())
        m_clrBackground = background;
    update();
}

void DispPanel::closeWindow()
{
    close();
}

void DispPanel::customEvent(QEvent *event)
{
    // The type check is what makes the static_cast valid; the two event types carry the same data
    // but are told apart by their ids.
    if (event->type() == V9VideoDropEvent::type()) {
        auto *drop = static_cast<V9VideoDropEvent *>(event);
        // With no surface connected the signal's default answer is tile 0.
        const int tile = emit signalVideoDrop(drop->GetPosition());
        VideoDropFromOtherPanel(tile, drop->GetDeviceKey());
        qCDebug(lcDispPanel) << "VideoDrop" << this << "eventFilter";
    } else if (event->type() == V9VideoDragEvent::type()) {
        auto *drag = static_cast<V9VideoDragEvent *>(event);
        emit signalVideoDrag(drag->GetPosition());
        qCDebug(lcDispPanel) << "VideoDrag" << this << "eventFilter" << ++m_nDragEvents;
    }
}

void DispPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_dOpacity);
    painter.fillRect(QRect(0, 0, width(), height()), m_clrBackground);
}

void DispPanel::SetLock(bool locked)
{
    m_bLocked = locked;
    if (m_pDisplay)
        m_pDisplay->SetLock(locked);
}

void DispPanel::resizeEvent(QResizeEvent *event)
{
    // The surface covers the panel until a subclass gives it a display area of its own.
    if (!m_pDisplayWindowContainer && m_pDisplay) {
        // A surface that has been moved to another parent is left alone.
        if (QWidget *surface = m_pDisplay->GetSurface())
            if (surface->parentWidget() == this)
                surface->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

void DispPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window may have changed since the last show (a tab detached or docked).
    QWindow *window = this->window()->windowHandle();
    if (window != m_watchedWindow) {
        // The pointer clears itself when the window is destroyed, so only a living window is
        // disconnected.
        if (m_watchedWindow)
            disconnect(m_watchedWindow, nullptr, this, nullptr);
        m_watchedWindow = window;
        if (window)
            connect(window, &QWindow::windowStateChanged, this, [this] { updateOnScreen(); });
    }
    updateOnScreen();
}

void DispPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateOnScreen();
}

bool DispPanel::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowStateChange)
        updateOnScreen();
    return handled;
}

// Acts on the change, not the state: going from minimised to restored calls returnedOnScreen()
// once, and a further call while still visible does not.
void DispPanel::updateOnScreen()
{
    const bool minimised = window()->windowState() & Qt::WindowMinimized;
    const bool onScreen = isVisible() && !minimised;
    const bool returned = onScreen && !m_bOnScreen.load(std::memory_order_relaxed);
    // Stored before returnedOnScreen(), so that whatever an override restarts already finds the
    // panel on screen.
    m_bOnScreen.store(onScreen, std::memory_order_release);
    if (returned)
        returnedOnScreen();
}

} // namespace REZEZIVED2
