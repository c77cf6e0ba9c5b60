#include "DispPanel.h"

#include "vistaro/Vistaro.h"

// Event spots, sequence rotation and the on-screen display of the base. This first form only
// keeps the spot mark on the display object; the spot records, hold timers, sequence state and
// on-screen display replace it.

namespace REZEZIVED2 {

bool DispPanel::SetEventChannel(int tile, bool on)
{
    if (tile < 0 || tile >= m_nTileCount || !m_pDisplay)
        return false;
    m_pDisplay->SetEventChannel(tile, on);
    return true;
}

bool DispPanel::IsEnableEventChannel(int tile)
{
    if (tile < 0 || tile >= m_nTileCount || !m_pDisplay)
        return false;
    return m_pDisplay->IsEnableEventChannel(tile);
}

void DispPanel::StartSeqLayout() { }

void DispPanel::StopSeqLayout() { }

void DispPanel::PauseSeqLayout() { }

void DispPanel::ResumeSeqLayout() { }

bool DispPanel::IsEnableSeqLayout()
{
    return false;
}

void DispPanel::UpdateOSDInfo() { }

} // namespace REZEZIVED2
