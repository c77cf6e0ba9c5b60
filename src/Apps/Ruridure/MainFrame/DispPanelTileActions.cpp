// The tile actions that every panel with tiles shares: rotation, digital zoom, aspect ratio,
// disconnect and leaving full screen, on the selected tile; and a fisheye view's zoom.
#include "DispPanel.h"

#include "Config/GlobalConfig.h"
#include "MainFrameCallback.h"
#include "vistaro/Vistaro.h"

#include <QAction>
#include <QLoggingCategory>

// Slots here turn a menu action into calls on the display object, for the tile that GetSelect
// reports. Some first require a device on that tile through selectedDevice; the fixed-angle, exit
// and disconnect actions go by the tile number alone. Leaving rotation is the one path that also
// writes to the configuration, through slotExitRotation. The fisheye zoom takes its tile from the
// caller, and leaving full screen is only a request to the main window's callback.
Q_LOGGING_CATEGORY(lcTileActions, "ruridure.mainframe.tileactions", QtInfoMsg)

namespace REZEZIVED2 {

// True means that m_pDisplay is set, the tile is 0 or higher and the device is non-null, so
// callers use m_pDisplay without testing it again. The tile is written on failure too, as -1 when
// there is no display.
bool DispPanel::selectedDevice(int &tile, QSharedPointer<DEVICE_INFO> &device)
{
    tile = m_pDisplay ? m_pDisplay->GetSelect() : -1;
    return tile >= 0 && GetDevice(tile, device) && device;
}

void DispPanel::rotateSelected(float angle)
{
    if (m_pDisplay)
        m_pDisplay->SetEnableRotation(m_pDisplay->GetSelect(), true, angle);
}

void DispPanel::slotActRotation()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (selectedDevice(tile, device))
        m_pDisplay->SetEnableRotation(tile, true, 0.0f);
}

void DispPanel::slotActRotClock0()
{
    rotateSelected(0.0f);
}

void DispPanel::slotActRotClock90()
{
    rotateSelected(90.0f);
}

void DispPanel::slotActRotClock180()
{
    rotateSelected(180.0f);
}

void DispPanel::slotActRotCounterClock90()
{
    rotateSelected(-90.0f);
}

void DispPanel::slotActRotCounterClock180()
{
    rotateSelected(-180.0f);
}

void DispPanel::slotActRotExit()
{
    if (!m_pDisplay)
        return;
    // The angle is read before rotation is turned off, and the same value goes to the display and
    // to the store: tile 2 at 90 degrees is disabled with 90, then saved with 90.
    const int tile = m_pDisplay->GetSelect();
    const float angle = m_pDisplay->GetRotationAngle(tile);
    m_pDisplay->SetEnableRotation(tile, false, angle);
    slotExitRotation(tile, angle);
}

void DispPanel::slotExitRotation(int tile, float angle)
{
    // An empty key means there is no device to save the angle for.
    const QString key = GetDeviceID(tile);
    if (key.isEmpty() || !m_pConfig)
        return;
    TySpDeviceInfo device = m_pConfig->GetDevice(key);
    if (!device)
        return;
    // The angle lives in the device's info text, which is saved with its row: it survives restarts.
    device->SetAngle(angle);
    // Rebuilt after SetAngle, or the update would store the text with the old angle.
    device->SetInfoXml(device->MakeInfoXml());
    if (!m_pConfig->UpdateDevice(device, true))
        qCWarning(lcTileActions) << "the rotation of" << key << "was not stored";
}

void DispPanel::slotActDigitalZoom()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (selectedDevice(tile, device))
        m_pDisplay->SetEnableDigitalZoom(tile, !m_pDisplay->IsEnableDigitalZoom(tile));
}

void DispPanel::slotActDZoomExit()
{
    if (m_pDisplay)
        m_pDisplay->SetEnableDigitalZoom(m_pDisplay->GetSelect(), false);
}

void DispPanel::slotActAspectRatio()
{
    int tile = -1;
    QSharedPointer<DEVICE_INFO> device;
    if (!selectedDevice(tile, device))
        return;
    // The new state is computed once, so the action's check mark matches what the display was
    // told.
    const bool on = !m_pDisplay->IsEnableAspectRatio(tile);
    m_pDisplay->SetEnableAspectRatio(tile, on, DISP_ASPECT_RATIO_ORIGINAL);
    if (m_pActAspectRatio)
        m_pActAspectRatio->setChecked(on);
}

void DispPanel::slotActDisconnect()
{
    if (!m_pDisplay)
        return;
    const int tile = m_pDisplay->GetSelect();
    SetEventChannel(tile, false);
    CloseStream(tile);
}

void DispPanel::slotActCloseFullscreen()
{
    if (m_pCallback)
        m_pCallback->callFullScreen(false);
}

void DispPanel::slotFisheyePtzZoom(int tile, int view, int zoom, bool absolute)
{
    if (!m_pDisplay)
        return;
    if (absolute)
        m_pDisplay->FisheyeAbsoluteZoom(tile, view, zoom);
    else
        m_pDisplay->FisheyeZoomMode(tile, view, zoom);
}

} // namespace REZEZIVED2
