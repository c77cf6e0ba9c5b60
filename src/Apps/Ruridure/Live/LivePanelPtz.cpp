// Mouse PTZ on a live tile, the lens buttons, the PTZ menu with presets and tours, the wiper and
// the washer. The drag rules are CLivePtzSteering's; every request goes through DoPtzAction.
#include "LivePanel.h"

#include "LivePtzSender.h"
#include "LiveTileMenuModel.h"
#include "PtzPresetDialog.h"

#include "Config/GlobalConfig.h"
#include "Widgets/PxMenu.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMouseEvent>

#include <memory>

// Debug messages stay silent by default because the category starts at info level; the timer trace
// appears only when its debug output is switched on.
Q_LOGGING_CATEGORY(lcLivePanelPtz, "ruridure.live.ptz.panel", QtInfoMsg)

namespace REZEZIVED2 {

// SessionOf runs for each request; when it yields null, nothing is sent and the result is false.
bool LivePanel::DoPtzAction(QSharedPointer<DEVICE_INFO> &device, int action, int value)
{
    return SendLivePtzAction(m_ptzSteering, device, action, value, SessionOf(device));
}

// Move is evaluated before `send`, so the speeds and direction follow the cursor even when no
// request goes out. A reported change goes to m_spPtzDevice, which a press or a lens button has
// set.
void LivePanel::MakePtzAction(QRectF &rect, int dx, int dy, bool send)
{
    if (m_ptzSteering.Move(rect, dx, dy) && send)
        DoPtzAction(m_spPtzDevice, m_ptzSteering.CurrentAction(), 0);
}

void LivePanel::slotPtzMouseLButtonDown(int tile)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!GetDevice(tile, device) || !device)
        return;
    // The device is kept for the whole drag: moves, the timer and the release use this pointer
    // instead of looking the tile up again.
    m_spPtzDevice = device;
    // Cleared before the timer starts, so that the first tick counts as this press's single
    // resend.
    m_bPtzResendDone = false;
    m_ptzTimer.start(100);
}

// The two speeds go back to the caller through the references, and they are filled in even when
// the move changed nothing and no request was sent.
void LivePanel::slotPtzMouseMove(QRectF rect, QPoint fromCentre, int &panSpeed, int &tiltSpeed)
{
    MakePtzAction(rect, fromCentre.x(), fromCentre.y(), true);
    panSpeed = m_ptzSteering.PanSpeed();
    tiltSpeed = m_ptzSteering.TiltSpeed();
}

// A press shorter than the timer's 100 ms ends without a resend. Release picks the stop that
// matches the last sent action; after a click that moved nothing, with kPtzStop last sent, that
// stop is a repeat and is dropped.
void LivePanel::slotPtzMouseLButtonUp()
{
    m_ptzTimer.stop();
    DoPtzAction(m_spPtzDevice, m_ptzSteering.Release(), 0);
}

// Sends the current action once more 100 ms after the press. The flag is still false on that tick,
// so the timer stops itself. A direction may be repeated in this way, while a stop that was sent
// last is filtered out.
void LivePanel::slotPtzTimer()
{
    DoPtzAction(m_spPtzDevice, m_ptzSteering.CurrentAction(), 0);
    if (!m_bPtzResendDone) {
        m_ptzTimer.stop();
        m_bPtzResendDone = true;
    }
    qCDebug(lcLivePanelPtz, "slotPtzTimer");
}

void LivePanel::lensAction(int tile, int action)
{
    QSharedPointer<DEVICE_INFO> device;
    if (!GetDevice(tile, device) || !device)
        return;
    // Remembering the device here lets a later button release send the zoom, focus or iris stop to
    // the same camera.
    m_spPtzDevice = device;
    DoPtzAction(m_spPtzDevice, action, 0);
}

void LivePanel::slotPtzIrisClose(int tile)
{
    lensAction(tile, kPtzIrisClose);
}

void LivePanel::slotPtzIrisOpen(int tile)
{
    lensAction(tile, kPtzIrisOpen);
}

void LivePanel::slotPtzFocusNear(int tile)
{
    lensAction(tile, kPtzFocusNear);
}

void LivePanel::slotPtzFocusFar(int tile)
{
    lensAction(tile, kPtzFocusFar);
}

void LivePanel::slotPtzZoomOut(int tile)
{
    lensAction(tile, kPtzZoomOut);
}

void LivePanel::slotPtzZoomIn(int tile)
{
    lensAction(tile, kPtzZoomIn);
}

void LivePanel::slotSmartFocus(int tile)
{
    lensAction(tile, kPtzSmartFocus);
}

// The action mirrors the state the display reports for the tile; nothing is toggled here, and
// without a display nothing is sent.
void LivePanel::slotAutoFocus(int tile)
{
    if (m_pDisplay)
        lensAction(tile, m_pDisplay->IsEnableAutoFocus(tile) ? kPtzAutoFocusOn : kPtzAutoFocusOff);
}

bool LivePanel::selectedPtzDevice(QSharedPointer<DEVICE_INFO> &device)
{
    int tile = -1;
    return selectedDevice(tile, device);
}

// False without a configuration, so callers may use it before one is set.
bool LivePanel::loginGrants(quint64 right)
{
    return m_pConfig && LiveUserGrants(m_pConfig->GetUserByID(m_pConfig->Get_LoginUser()), right);
}

// Rebuilds the menu at each request. The clearing comes before the lock, selection and right
// checks, so a refusal leaves empty menus instead of entries from an earlier opening.
void LivePanel::slotPtzContextMenu(QMouseEvent *event)
{
    if (!m_pConfig || !m_pPtzMenu || !m_pConfig->IsLogined())
        return;
    m_pPtzMenu->clear();
    m_pGoPresetMenu->clear();
    m_pGoTourMenu->clear();
    if (m_pConfig->IsProgramLocked() || !m_pDisplay || GetDeviceID(m_pDisplay->GetSelect()).isEmpty())
        return;
    // A missing user record grants nothing.
    if (!loginGrants(kRightPtz))
        return;
    m_pPtzMenu->addAction(m_pActSavePreset);
    for (QAction *preset : m_pActGoPreset)
        m_pGoPresetMenu->addAction(preset);
    m_pPtzMenu->addPxMenu(m_pGoPresetMenu);
    for (QAction *tour : m_pActGoTour)
        m_pGoTourMenu->addAction(tour);
    m_pPtzMenu->addPxMenu(m_pGoTourMenu);
    m_pPtzMenu->addSeparator();
    m_pPtzMenu->addAction(m_pActPtzExit);
    m_pPtzMenu->setMinimumWidth(185);
    // Without an event the menu opens at the panel's top left corner.
    m_pPtzMenu->popup(mapToGlobal(event ? event->localPos().toPoint() : QPoint()));
}

void LivePanel::slotActPtzManage() { }

void LivePanel::slotActPTZControl()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (selectedDevice(tile, device))
        m_pDisplay->SetEnablePTZ(tile, true);
}

// Asks only for a device key on the selected tile, not for a device record, before PTZ mode is
// switched off.
void LivePanel::slotActPtzExit()
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    if (!GetDeviceID(tile).isEmpty())
        m_pDisplay->SetEnablePTZ(tile, false);
}

// Takes ownership of the dialog and runs it modally. Returns 0 for a cancelled dialog, for text
// that is not a decimal number and for a typed 0, so callers treat 0 as "send nothing".
int LivePanel::askPtzNumber(UI::QSavePresetDialog *dialog)
{
    std::unique_ptr<UI::QSavePresetDialog> owned(dialog);
    owned->setWindowFlags(owned->windowFlags() | Qt::WindowStaysOnTopHint);
    // The unique_ptr deletes the dialog; deletion on close as well would free it twice.
    owned->setAttribute(Qt::WA_DeleteOnClose, false);
    owned->setFocus();
    if (owned->exec() != QDialog::Accepted)
        return 0;
    bool ok = false;
    const int number = owned->GetResult().toInt(&ok, 10);
    return ok ? number : 0;
}

void LivePanel::slotActSavePreset()
{
    // Resolved before the dialog opens, so the number goes to the camera selected at that moment
    // even if the selection changes meanwhile.
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedPtzDevice(device))
        return;
    if (const int number = askPtzNumber(new UI::QSavePresetDialog(nullptr)))
        DoPtzAction(device, kPtzSavePreset, number);
}

// The menu entry is recognised by comparing sender() with the eleven actions, so this must run as
// a slot of one of them. Entries 0 to 9 stand for presets 1 to 10 (index 3 sends preset 4), and
// index 10 asks for a number.
void LivePanel::slotActGoPreset()
{
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedPtzDevice(device))
        return;
    const QObject *source = sender();
    for (int i = 0; i < 11; ++i) {
        if (source != m_pActGoPreset[i])
            continue;
        const int number = i < 10 ? i + 1 : askPtzNumber(new UI::QGoPresetDialog(nullptr));
        if (number)
            DoPtzAction(device, kPtzGoPreset, number);
        return;
    }
}

// Works like slotActGoPreset: index 0 starts tour 1, index 9 starts tour 10, and index 10 opens
// the dialog, where a result of 0 sends nothing.
void LivePanel::slotActGoTour()
{
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedPtzDevice(device))
        return;
    const QObject *source = sender();
    for (int i = 0; i < 11; ++i) {
        if (source != m_pActGoTour[i])
            continue;
        const int number = i < 10 ? i + 1 : askPtzNumber(new UI::QGoTourDialog(nullptr));
        if (number)
            DoPtzAction(device, kPtzGoTour, number);
        return;
    }
}

void LivePanel::slotActWiper()
{
    // The wiper and the washer move the camera (to its presets 71 and 87): they need the PTZ
    // right like every other move, and their tile buttons show only with it.
    QSharedPointer<DEVICE_INFO> device;
    if (selectedPtzDevice(device) && loginGrants(kRightPtz))
        DoPtzAction(device, kPtzGoPreset, kPtzWiperPreset);
}

void LivePanel::slotActWasher()
{
    QSharedPointer<DEVICE_INFO> device;
    // The washer has no action code of its own: it goes out as kPtzGoPreset with value 87.
    if (selectedPtzDevice(device) && loginGrants(kRightPtz))
        DoPtzAction(device, kPtzGoPreset, kPtzWasherPreset);
}

} // namespace REZEZIVED2
