#include "LivePanel.h"

#include "LivePanelRegistry.h"

#include "Config/GlobalConfig.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"

// The panels the live wall's volume and mute states reach without a main window, and the live
// stream preference handed to the tiles' sessions.

namespace REZEZIVED2 {

QList<DispPanel *> LivePanel::VolumePeers()
{
    return LivePanelsOfProcess();
}

void LivePanel::OnUpDatePreference()
{
    if (!m_pConfig)
        return;
    ChangeAllStreamType(XDI_LIVE_STREAM_TYPE(m_pConfig->GetLiveStreamType()));
}

void LivePanel::ChangeAllStreamType(XDI_LIVE_STREAM_TYPE type)
{
    if (!m_pConfig)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        const QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        const TySpDeviceInfo device = m_pConfig->GetDevice(key);
        if (CXDIManage *session = SessionOf(device))
            session->SetStreamType(type);
    }
}

} // namespace REZEZIVED2
