/*
 * Answers the live panel's instant-playback, favourite-layout and sequence calls without changing
 * any state. The handlers return at once, while the queries report no playback mode, zero threads,
 * a refused channel and null playback managers. The one body that passes its call on is the video
 * drop, which goes to DispPanel. A member function may have only one definition, so a working body
 * added elsewhere must replace the one here, or the link fails.
 */
#include "LivePanel.h"

#include "Framework/XDISearchRecords.h"

// The live panel's features in a first, do-nothing form. Each group below names the file that
// replaces it; that file's change deletes the group here.

namespace REZEZIVED2 {

// ==== Instant playback and its session reports =================================================

void LivePanel::OnConnect(CXDIManage *) { }
void LivePanel::OnDisconnect(CXDIManage *) { }
void LivePanel::OnRecStartEndInfoCallback(CXDIManage *, const QDateTime &, const QDateTime &, const QDateTime &,
                                          const QDateTime &)
{ }
// The range block is neither read nor freed here, nor in the two handlers that follow.
void LivePanel::OnDeviceRec1MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1MIN_INFO_EX *) { }
void LivePanel::OnDeviceRec30MinInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_30MIN_INFO_EX *) { }
void LivePanel::OnDeviceRec1DayInfo(CXDIManage *, COMMONDEFINE::REC_RANGE_1DAY_INFO_EX *) { }
void LivePanel::On4EyeLogin(CXDIManage *) { }
bool LivePanel::IsInstPlayMode()
{
    return false;
}
int LivePanel::GetInstPlayThreadCount()
{
    return 0;
}
// Refuses whatever the tile or device, and leaves the device reference as it was.
bool LivePanel::CheckInstPlayChannel(int, QSharedPointer<DEVICE_INFO> &)
{
    return false;
}
// ResetTile calls this for each tile it clears, so it must accept tiles that never had playback.
void LivePanel::DeletePBManage(int) { }
// The result is a null pointer, as it is from GetPBManage, so a caller has to test it before use.
QSharedPointer<CPBManage> LivePanel::CreatePBManage(int)
{
    return {};
}
QSharedPointer<CPBManage> LivePanel::GetPBManage(int)
{
    return {};
}
void LivePanel::slotInstantPlayback(int) { }
void LivePanel::slotPlayPause(int, bool) { }
void LivePanel::slotInstPlayContextMenu(QMouseEvent *) { }
void LivePanel::slotFastBackwardPlay(int) { }
void LivePanel::slotStepBackward(int) { }
void LivePanel::slotStepForward(int) { }
void LivePanel::slotFastForwardPlay(int) { }
void LivePanel::slotExport(int) { }
void LivePanel::slotCloseInstantPlayback(int) { }
void LivePanel::slotTimeJump(int, QDateTime) { }
void LivePanel::slotTimeJumpWidget(int, QDateTime) { }
void LivePanel::slotUpdateTimeBar() { }
void LivePanel::slotUpdateRecInfo() { }
void LivePanel::slotDXAULogin(CXDIManage *) { }
void LivePanel::slotActInstantPlayback() { }
void LivePanel::slotActInstPlay1Min() { }
void LivePanel::slotActInstPlay2Min() { }
void LivePanel::slotActInstPlay3Min() { }
void LivePanel::slotActInstPlay5Min() { }
void LivePanel::slotActInstPlay10Min() { }
void LivePanel::slotActInstPlay30Min() { }
void LivePanel::slotActInstPlay60Min() { }
void LivePanel::slotActInstPlayTimeJump() { }
void LivePanel::slotActInstPlayExit() { }

// ==== Favourites, sequences, hide and show, videos moved between panels ========================

void LivePanel::VideoDropFromOtherPanel(int tile, QString deviceKey)
{
    // The qualified name calls the base class version directly; an unqualified call would recurse
    // into this override.
    DispPanel::VideoDropFromOtherPanel(tile, deviceKey);
}
void LivePanel::ExecuteFavoriteLayout(const tagFavoriteStruct::ViewLayout &, bool) { }
void LivePanel::ExecuteFavoriteLayoutSeq(const tagFavoriteStruct &) { }
void LivePanel::ExecuteHideAction() { }
void LivePanel::ExecuteShowAction() { }
void LivePanel::slotVideoDropOtherPanel(QObject *, QPoint, int) { }
void LivePanel::slotSeqlayoutTimer() { }

} // namespace REZEZIVED2
