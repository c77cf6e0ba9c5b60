// The tile menus' entries both stream panels show, with the actions behind the ones that are
// alike (audio, the device's web page), and the small digital-zoom and rotation menus.
#include "StreamPanel.h"

#include "Config/GlobalConfig.h"
#include "Session/XDIManage.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QMouseEvent>

// With QtInfoMsg as the default level, the info messages below are printed unless a logging rule
// turns them off, while debug output would need a rule to turn it on.
Q_LOGGING_CATEGORY(lcStreamMenus, "ruridure.frame.streammenus", QtInfoMsg)

namespace REZEZIVED2 {

// The action is created on the first call and stored through the reference, so later calls return
// the same object and ignore text and checkable. The panel is its parent and therefore owns it,
// not the menu that shows it.
QAction *QStreamPanel::tileAction(QAction *&member, const QString &text, bool checkable)
{
    if (!member) {
        member = new QAction(text, this);
        member->setCheckable(checkable);
    }
    return member;
}

// Without an event the point is the panel's own top-left corner, since mapToGlobal then gets (0,
// 0).
QPoint QStreamPanel::menuPoint(QMouseEvent *event)
{
    // The menus pop up at the event's point, rounded to whole pixels, from the panel's coordinates.
    return mapToGlobal(event ? event->localPos().toPoint() : QPoint());
}

// Each entry is created and connected only while its member is still null. That makes a repeated
// call harmless: a second connection would run the slot twice for one click. The entries are only
// prepared here, not yet added to m_pContextMenu.
void QStreamPanel::InitTileMenu()
{
    if (!m_pContextMenu)
        m_pContextMenu = new QPxMenu(this);
    if (!m_pActMicrophone)
        connect(tileAction(m_pActMicrophone, tr("Microphone"), true), &QAction::triggered, this,
                &QStreamPanel::slotActMicrophone);
    if (!m_pActAudio)
        connect(tileAction(m_pActAudio, tr("Audio"), true), &QAction::triggered, this, &QStreamPanel::slotActAudio);
    if (!m_pActSnapShot)
        connect(tileAction(m_pActSnapShot, tr("Snapshot"), false), &QAction::triggered, this,
                &QStreamPanel::slotActSnapShot);
    if (!m_pActRotation)
        connect(tileAction(m_pActRotation, tr("Image Rotation"), false), &QAction::triggered, this,
                &DispPanel::slotActRotation);
    if (!m_pActDigitalZoom)
        connect(tileAction(m_pActDigitalZoom, tr("Digital Zoom"), false), &QAction::triggered, this,
                &DispPanel::slotActDigitalZoom);
    if (!m_pActAspectRatio)
        connect(tileAction(m_pActAspectRatio, tr("Aspect Ratio"), true), &QAction::triggered, this,
                &DispPanel::slotActAspectRatio);
    if (!m_pActOpenWebPage)
        connect(tileAction(m_pActOpenWebPage, tr("Open device web page"), false), &QAction::triggered, this,
                &QStreamPanel::slotActOpenWebPage);
    if (!m_pActDisconnect)
        connect(tileAction(m_pActDisconnect, tr("Disconnect"), false), &QAction::triggered, this,
                &DispPanel::slotActDisconnect);
    if (!m_pActCloseFullscreen)
        connect(tileAction(m_pActCloseFullscreen, tr("Close Fullscreen"), false), &QAction::triggered, this,
                &DispPanel::slotActCloseFullscreen);

    // The menu pointer also guards the exit action, so the two come into being together and
    // slotDigitalZoomContextMenu only has to test the menu.
    if (!m_pDZoomMenu) {
        m_pDZoomMenu = new QPxMenu(this);
        connect(tileAction(m_pActDZoomExit, tr("Close Digital Zoom"), false), &QAction::triggered, this,
                &DispPanel::slotActDZoomExit);
    }
    if (!m_pRotMenu) {
        m_pRotMenu = new QPxMenu(this);
        // Each row keeps a text beside its slot, and the row number is also the index in
        // m_pActRot, so the order here is the order slotRotContextMenu lists. QT_TR_NOOP only
        // marks the text for translation; tr() in the loop translates it.
        const struct
        {
            const char *text;
            void (DispPanel::*slot)();
        } angles[5] = {
            {QT_TR_NOOP("0 degree"), &DispPanel::slotActRotClock0},
            {QT_TR_NOOP("Clockwise 90 degrees"), &DispPanel::slotActRotClock90},
            {QT_TR_NOOP("Clockwise 180 degrees"), &DispPanel::slotActRotClock180},
            {QT_TR_NOOP("Counterclockwise 90 degrees"), &DispPanel::slotActRotCounterClock90},
            {QT_TR_NOOP("Counterclockwise 180 degrees"), &DispPanel::slotActRotCounterClock180},
        };
        for (int i = 0; i < 5; ++i)
            connect(tileAction(m_pActRot[i], tr(angles[i].text), false), &QAction::triggered, this, angles[i].slot);
        connect(tileAction(m_pActRotExit, tr("Close Image Rotaion"), false), &QAction::triggered, this,
                &DispPanel::slotActRotExit);
    }
}

// Both small menus need a logged-in, unlocked program and a selected tile that holds a device; an
// empty device ID means the tile is free.
bool QStreamPanel::smallMenuAllowed()
{
    if (!m_pConfig || !m_pConfig->IsLogined() || m_pConfig->IsProgramLocked() || !m_pDisplay)
        return false;
    return !GetDeviceID(m_pDisplay->GetSelect()).isEmpty();
}

void QStreamPanel::slotDigitalZoomContextMenu(QMouseEvent *event)
{
    if (!m_pDZoomMenu || !smallMenuAllowed())
        return;
    // clear() deletes only actions the menu itself owns. The exit action belongs to the panel, so
    // it survives and can be added again.
    m_pDZoomMenu->clear();
    m_pDZoomMenu->addAction(m_pActDZoomExit);
    m_pDZoomMenu->setMinimumWidth(185);
    m_pDZoomMenu->popup(menuPoint(event));
}

void QStreamPanel::slotRotContextMenu(QMouseEvent *event)
{
    if (!m_pRotMenu || !smallMenuAllowed())
        return;
    // The separator added below belongs to the menu, so without this clear() each opening would
    // add one more.
    m_pRotMenu->clear();
    for (QAction *angle : m_pActRot)
        m_pRotMenu->addAction(angle);
    m_pRotMenu->addSeparator();
    m_pRotMenu->addAction(m_pActRotExit);
    m_pRotMenu->setMinimumWidth(185);
    m_pRotMenu->popup(menuPoint(event));
}

// Whether to switch on or off is read from the display, not from the action's check mark, which Qt
// has already flipped when this slot runs.
void QStreamPanel::slotActMicrophone()
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    const bool wasOn = m_pDisplay->IsEnableMic(tile);
    QSharedPointer<DEVICE_INFO> device;
    // A session that is not null implies a valid device, because tileSession returns one only
    // after GetDevice succeeded and SessionOf refused a null device. The device-> calls below rely
    // on this.
    CXDIManage *session = tileSession(tile, device);
    if (wasOn) {
        markTileMicrophone(tile, false);
        if (session)
            session->StopAudioCapture(device->GetGuid());
        return;
    }
    // A stream without a back channel (codec -1), a missing session or a capture that does not
    // start leave the talk-back off.
    const bool started = session && StartTalkBack(session, device->GetGuid());
    if (!started)
        qCInfo(lcStreamMenus) << "microphone not started for tile" << tile;
    // With MicMarking::WhenAsked the tile is marked on even if the capture did not start;
    // otherwise the mark follows the result.
    markTileMicrophone(tile, started || m_micMarking == MicMarking::WhenAsked);
}

void QStreamPanel::slotActAudio()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device))
        return;
    const bool on = !m_pDisplay->IsEnableAudio(tile);
    m_pDisplay->SetEnableAudio(tile, on);
    // The click has already toggled the action, so this brings it back in line with the tile.
    // setChecked does not emit triggered, so the slot is not entered again.
    if (m_pActAudio)
        m_pActAudio->setChecked(on);
}

// An empty string means that no address is known: there is no device, or its address must come
// from the name service and no session exists to ask.
QString QStreamPanel::WebPageAddress(const QSharedPointer<DEVICE_INFO> &device) const
{
    if (!device)
        return QString();
    if (!device->GetEnableZovero())
        return device->GetAddress();
    // The name service's answer replaces the stored address; a failed look-up leaves none.
    CXDIManage *session = SessionOf(device);
    return session ? session->GetIpfromZovero() : QString();
}

void QStreamPanel::slotActOpenWebPage()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device))
        return;
    const QUrl page = DeviceWebPage(device);
    if (!page.isValid()) {
        qCInfo(lcStreamMenus) << "no usable address for the web page of tile" << tile;
        return;
    }
    QDesktopServices::openUrl(page);
}

} // namespace REZEZIVED2
