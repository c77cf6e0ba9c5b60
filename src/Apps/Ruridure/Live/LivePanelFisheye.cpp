/*
 * Offers the dewarping arrangements as checkable menu entries, applies the chosen one to the
 * selected tile, and feeds mouse steering to the display at a fixed rate. An arrangement is known
 * by a mode number that the menu tables, the slots and the display share, so the three must agree.
 * Steering runs from slotFisheyePtzStart through slotFisheyePtzMouseMove to slotFisheyePtzStop: a
 * move is only stored, and slotFisheyeCtrlTimer sends the stored one on.
 */
#include "LivePanel.h"

#include "Config/GlobalConfig.h"
#include "Policy/Authority.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QLoggingCategory>

// Fisheye views of a tile (the display library dewarps the circular picture), their steering
// with the mouse, and the analytics overlays.

Q_LOGGING_CATEGORY(lcLiveFisheye, "ruridure.live.fisheye", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// However fast mouse moves arrive, the display is steered at this pace, about 33 times a second.
constexpr int kFisheyeTickMs = 30;
// The bit a user's authority must hold for the PTZ button to return when an arrangement is taken
// away.
constexpr qint64 kRightPtz = 0x2;

// One menu entry. The text is only marked for translation here and goes through tr() when the menu
// is built. The mode must equal the number its slot passes to setFisheyeMode, or the wrong entry
// would show as checked.
struct FisheyeEntry
{
    const char *text;
    int mode;
    // Takes a bool because it is connected to QAction::triggered, which delivers the new check
    // state.
    void (LivePanel::*slot)(bool);
};

// "Celling" offers seven arrangements, "Wall" the same without "2 Panoramic".
const FisheyeEntry kCeilingEntries[] = {
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "PTZ"), 0, &LivePanel::slotFisheye1Main},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Panoramic"), 2, &LivePanel::slotFisheye1Panoramic},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "2 Panoramic"), 4, &LivePanel::slotFisheye2Panoramic},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Main + 3Pane"), 6, &LivePanel::slotFisheye1Main3Pane},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "4Pane"), 8, &LivePanel::slotFisheye4Pane},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Panoramic + 2Pane"), 10, &LivePanel::slotFisheye1Panoramic2Pane},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Main + 8Pane"), 12, &LivePanel::slotFisheye1Main8Pane},
};
// A wall mode is its ceiling counterpart plus one: "Main + 3Pane" is 6 there and 7 here. Number 5
// would belong to the two panoramas and is left out.
const FisheyeEntry kWallEntries[] = {
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "PTZ"), 1, &LivePanel::slotFisheye1MainWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Panoramic"), 3, &LivePanel::slotFisheye1PanoramicWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Main + 3Pane"), 7, &LivePanel::slotFisheye1Main3PaneWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "4Pane"), 9, &LivePanel::slotFisheye4PaneWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Panoramic + 2Pane"), 11, &LivePanel::slotFisheye1Panoramic2PaneWall},
    {QT_TRANSLATE_NOOP("REZEZIVED2::LivePanel", "Main + 8Pane"), 13, &LivePanel::slotFisheye1Main8PaneWall},
};

} // namespace

// Adds the fisheye submenu to the given menu, or to the tile context menu when none is given. The
// live and the instant-playback menus share the one submenu.
void LivePanel::addFisheyeMenu(int tile, QPxMenu *menu)
{
    if (!menu)
        menu = m_pContextMenu;
    if (!menu || !m_pDisplay)
        return;
    // Built at the first call and kept, with the panel as parent; later calls only refresh the
    // check marks.
    if (!m_pFisheyeMenu) {
        m_pFisheyeMenu = new QPxMenu(tr("Fisheye Filter"), this);
        m_pFisheyeCeilingMenu = new QPxMenu(tr("Celling"), this);
        m_pFisheyeWallMenu = new QPxMenu(tr("Wall"), this);
        const auto fill = [this](QPxMenu *menu, const FisheyeEntry *entries, int count) {
            for (int n = 0; n < count; ++n) {
                auto *item = new QAction(tr(entries[n].text), this);
                item->setCheckable(true);
                item->setData(entries[n].mode);
                connect(item, &QAction::triggered, this, entries[n].slot);
                menu->addAction(item);
                m_fisheyeActions.append(item);
            }
        };
        fill(m_pFisheyeCeilingMenu, kCeilingEntries, int(std::size(kCeilingEntries)));
        fill(m_pFisheyeWallMenu, kWallEntries, int(std::size(kWallEntries)));
        m_pFisheyeMenu->addPxMenu(m_pFisheyeCeilingMenu);
        m_pFisheyeMenu->addPxMenu(m_pFisheyeWallMenu);
    }
    // The tile's current arrangement is checked, so choosing it again takes it away.
    const int mode = m_pDisplay->GetIMVMode(tile);
    // setChecked does not emit triggered, so this refresh does not run the slots. No entry carries
    // -1, the number passed on when an arrangement is taken away.
    for (QAction *item : qAsConst(m_fisheyeActions))
        item->setChecked(item->data().toInt() == mode);
    menu->addPxMenu(m_pFisheyeMenu);
}

// Works on the tile selected when the entry is triggered. Triggering a checkable entry flips it
// first: choosing an unchecked "4Pane" arrives as true with 8 and sets mode 8, choosing it again
// arrives as false and sets -1.
void LivePanel::setFisheyeMode(bool check, int mode)
{
    if (!m_pDisplay || !m_pConfig)
        return;
    const int tile = m_pDisplay->GetSelect();
    const QString key = GetDeviceID(tile);
    const TySpDeviceInfo device = key.isEmpty() ? TySpDeviceInfo() : m_pConfig->GetDevice(key);
    if (!device)
        return;
    // PTZ mode, digital zoom and image rotation are not offered while an arrangement is on.
    if (check) {
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_PTZ_MODE, false);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_DIGITAL_ZOOM, false);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_IMAGE_ROTATION, false);
    } else {
        const TySpUserInfo user = m_pConfig->GetUserByID(m_pConfig->Get_LoginUser());
        const qint64 rights = user ? qint64(user->authority) : 0;
        // PTZ comes back only for a known user with the right and on a device that supports it;
        // the two other buttons come back unconditionally.
        const bool ptz = user && HasAuthority(quint64(rights), kRightPtz) && device->IsSupportPtz();
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_PTZ_MODE, ptz);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_DIGITAL_ZOOM, true);
        m_pDisplay->ShowControlBtn(tile, DISP_BTN_IMAGE_ROTATION, true);
    }
    // The bytes are held in a named variable because data() points into them and must stay valid
    // through the call below.
    QByteArray lens = device->GetFishEyeLensModel().toUtf8();
    m_pDisplay->SetIMVMode(tile, check ? mode : -1, lens.data());
}

// This slot and its siblings below differ only in the mode number, which must match the entry that
// names them in the tables above.
void LivePanel::slotFisheye1Main(bool check)
{
    setFisheyeMode(check, 0);
}
void LivePanel::slotFisheye1MainWall(bool check)
{
    setFisheyeMode(check, 1);
}
void LivePanel::slotFisheye1Panoramic(bool check)
{
    setFisheyeMode(check, 2);
}
void LivePanel::slotFisheye1PanoramicWall(bool check)
{
    setFisheyeMode(check, 3);
}
void LivePanel::slotFisheye2Panoramic(bool check)
{
    setFisheyeMode(check, 4);
}
// The wall mount has no second panorama.
void LivePanel::slotFisheye2PanoramicWall(bool) { }
void LivePanel::slotFisheye1Main3Pane(bool check)
{
    setFisheyeMode(check, 6);
}
void LivePanel::slotFisheye1Main3PaneWall(bool check)
{
    setFisheyeMode(check, 7);
}
void LivePanel::slotFisheye4Pane(bool check)
{
    setFisheyeMode(check, 8);
}
void LivePanel::slotFisheye4PaneWall(bool check)
{
    setFisheyeMode(check, 9);
}
void LivePanel::slotFisheye1Panoramic2Pane(bool check)
{
    setFisheyeMode(check, 10);
}
void LivePanel::slotFisheye1Panoramic2PaneWall(bool check)
{
    setFisheyeMode(check, 11);
}
void LivePanel::slotFisheye1Main8Pane(bool check)
{
    setFisheyeMode(check, 12);
}
void LivePanel::slotFisheye1Main8PaneWall(bool check)
{
    setFisheyeMode(check, 13);
}

void LivePanel::slotFisheyePtzStart()
{
    // No target is known until the first move arrives, and ticks before it do nothing.
    m_nFisheyeTile = -1;
    m_nFisheyeView = -1;
    m_fisheyeCtrlTimer.start(kFisheyeTickMs);
    qCDebug(lcLiveFisheye) << "slotFisheyePtzStart";
}

// Overwrites the pending move, so of several moves between two ticks only the last is sent. A move
// over a tile without a device leaves the earlier one in place.
void LivePanel::slotFisheyePtzMouseMove(int nChannel, int nImvCh, QPointF pt, bool bAbsolute)
{
    if (GetDeviceID(nChannel).isEmpty())
        return;
    m_nFisheyeTile = nChannel;
    m_nFisheyeView = nImvCh;
    m_fFisheyeX = float(pt.x());
    m_fFisheyeY = float(pt.y());
    m_bFisheyeAbsolute = bAbsolute;
}

void LivePanel::slotFisheyePtzStop()
{
    // With the timer stopped and the target reset, an old move cannot be sent at the start of the
    // next drag.
    m_fisheyeCtrlTimer.stop();
    m_nFisheyeTile = -1;
    m_nFisheyeView = -1;
    m_fFisheyeX = 0.0f;
    m_fFisheyeY = 0.0f;
    qCDebug(lcLiveFisheye) << "slotFisheyePtzStop";
}

void LivePanel::slotFisheyeCtrlTimer()
{
    // Both tile and view must be known; either at -1 means no move is pending.
    if (!m_pDisplay || m_nFisheyeTile < 0 || m_nFisheyeView < 0)
        return;
    // The pending move stays: a relative move goes on while the mouse is held still.
    const QPointF point(m_fFisheyeX, m_fFisheyeY);
    qCDebug(lcLiveFisheye) << (m_bFisheyeAbsolute ? "FisheyeAbsoluteMove" : "FisheyePTZMode") << m_nFisheyeTile
                           << m_nFisheyeView << point;
    if (m_bFisheyeAbsolute)
        m_pDisplay->FisheyeAbsoluteMove(m_nFisheyeTile, m_nFisheyeView, point);
    else
        m_pDisplay->FisheyePTZMode(m_nFisheyeTile, m_nFisheyeView, point);
}

void LivePanel::slotShowVARuleOverlay(bool check)
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    // An empty tile has no overlay to switch; the object overlay below keeps the same rule.
    if (!GetDeviceID(tile).isEmpty())
        m_pDisplay->SetShowVARuleOverlay(tile, check);
}

void LivePanel::slotShowVAObjectOverlay(bool check)
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    if (!GetDeviceID(tile).isEmpty())
        m_pDisplay->SetShowVAObjectOverlay(tile, check);
}

} // namespace REZEZIVED2
