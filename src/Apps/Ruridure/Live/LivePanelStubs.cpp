#include "LivePanel.h"

#include "Framework/XDISearchRecords.h"

// The live panel's features in a first, do-nothing form. Each group below names the file that
// replaces it; that file's change deletes the group here.

namespace REZEZIVED2 {

// ==== Audio and microphone volumes, stream type ================================================

void LivePanel::EnableMicBtn(bool) { }
void LivePanel::EnableAudioBtn(bool) { }
void LivePanel::OnUpDatePreference() { }
void LivePanel::ChangeAllStreamType(XDI_LIVE_STREAM_TYPE) { }
void LivePanel::slotChangeMicValue(int) { }
void LivePanel::slotMicClickedMute() { }
void LivePanel::slotMicEscPress() { }
void LivePanel::slotChangeSpeakerValue(int) { }
void LivePanel::slotSpeakerClickedMute() { }
void LivePanel::slotSpeakerEscPress() { }

// ==== Fisheye views and analytics overlays =====================================================

void LivePanel::slotFisheye1Main(bool) { }
void LivePanel::slotFisheye1MainWall(bool) { }
void LivePanel::slotFisheye1Panoramic(bool) { }
void LivePanel::slotFisheye1PanoramicWall(bool) { }
void LivePanel::slotFisheye2Panoramic(bool) { }
void LivePanel::slotFisheye2PanoramicWall(bool) { }
void LivePanel::slotFisheye1Main3Pane(bool) { }
void LivePanel::slotFisheye1Main3PaneWall(bool) { }
void LivePanel::slotFisheye4Pane(bool) { }
void LivePanel::slotFisheye4PaneWall(bool) { }
void LivePanel::slotFisheye1Panoramic2Pane(bool) { }
void LivePanel::slotFisheye1Panoramic2PaneWall(bool) { }
void LivePanel::slotFisheye1Main8Pane(bool) { }
void LivePanel::slotFisheye1Main8PaneWall(bool) { }
void LivePanel::slotFisheyePtzMouseMove(int, int, QPointF, bool) { }
void LivePanel::slotFisheyePtzStart() { }
void LivePanel::slotFisheyePtzStop() { }
void LivePanel::slotFisheyePtzZoom(int, int, int, bool) { }
void LivePanel::slotFisheyeCtrlTimer() { }
void LivePanel::slotShowVARuleOverlay(bool) { }
void LivePanel::slotShowVAObjectOverlay(bool) { }

} // namespace REZEZIVED2
