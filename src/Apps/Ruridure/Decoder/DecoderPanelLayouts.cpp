// Layouts and pages of the decoder panel, favourites and layout sequences, giving the streams up
// while the tab is hidden, the stream preference, and videos moved between panels.
#include "DecoderPanel.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Session/XDIManage.h"
#include "Widgets/PageNavi.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QReadLocker>
#include <QWriteLocker>

Q_LOGGING_CATEGORY(lcDecoderLayouts, "ruridure.decoder.layouts", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

// Seconds become milliseconds before the odd milliseconds are added: time 10 with millitm 250
// gives 10250.
QDateTime toDateTime(const __timeb64 &stamp)
{
    return QDateTime::fromMSecsSinceEpoch(stamp.time * 1000 + stamp.millitm);
}

} // namespace

void DecoderPanel::slotSelectLayoutEscPress()
{
    CreateSelectChView(0);
}

// ---- Favourites and sequences -------------------------------------------------------------------

void DecoderPanel::ExecuteFavoriteLayout(const tagFavoriteStruct::ViewLayout &layout, bool stopSequence)
{
    if (!m_pDisplay)
        return;
    // The tiles are emptied while the old layout still stands; the new one is put on the display
    // afterwards.
    CloseStreamAll();
    CLayoutItem item;
    item.m_nNumberOfView = layout.view_count;
    item.m_mapViews.clear();
    for (auto it = layout.views.cbegin(); it != layout.views.cend(); ++it)
        item.m_mapViews.insert(int(it.key()), it.value());
    item.m_nRowCount = layout.row_count;
    item.m_nColCount = layout.col_count;
    m_pDisplay->UpdateLayout(-1, item);
    // The display counts pages from 1 and the navigator from 0, hence the minus one. Once both
    // have the new layout, the navigator is put on page 0, the first.
    if (m_pPageNavi) {
        m_pPageNavi->SetViewLayout(m_pDisplay->GetViewCount(-1));
        m_pPageNavi->SetCurrentPage(m_pDisplay->GetCurPage() - 1);
    }
    SetViewLayout(-1);
    m_pDisplay->SetViewLayout(-1);
    if (m_pPageNavi)
        m_pPageNavi->SetCurrentPage(0);

    for (const tagFavoriteVideo &video : layout.videos) {
        int tile = int(video.channel);
        TySpDeviceInfo device;
        // The unique key decides when the favourite has one; the index is used only for entries
        // without a key.
        if (m_pConfig)
            device = video.device_unique_key.isEmpty() ? m_pConfig->GetDevice(int(video.device_index))
                                                       : m_pConfig->GetDeviceByUniqueKey(video.device_unique_key);
        // Without m_pConfig the device stays null as well, so this check also guards the uses of
        // m_pConfig below.
        if (!device) {
            qCDebug(lcDecoderLayouts) << "favorite device not exist";
            continue;
        }
        if (!m_pConfig->IsUserDevice(m_pConfig->Get_LoginUser(), device->GetGuid()))
            continue;
        // A device with children is spread out child by child. DeviceConnectStream takes the tile
        // by reference, so what it writes there is where the next child goes. A device that has no
        // children and is no camera is passed over.
        if (HasChildDevice(device->GetDeviceType())) {
            for (TySpDeviceInfo child : device->childDevices)
                if (child)
                    DeviceConnectStream(tile, child, stopSequence);
        } else if (IsNvrCamera(device->GetDeviceType()) || IsCameraDevice(device->GetDeviceType())) {
            DeviceConnectStream(tile, device, stopSequence);
        }
    }
}

void DecoderPanel::ExecuteFavoriteLayoutSeq(const tagFavoriteStruct &favourite)
{
    // A favourite of another type, or one without steps, leaves a sequence already loaded as it
    // is.
    if (favourite.type != QLatin1String("Live_Layout_Seq") || favourite.steps.isEmpty())
        return;
    {
        // The steps are copied, so later changes to the favourite don't reach the running
        // sequence. The block ends the lock before StartSeqLayout is called.
        QWriteLocker locker(&m_rwSeqLock);
        m_lstSeqSteps.clear();
        m_nSeqIndex = 0;
        m_strSeqKey = favourite.favorite_name;
        // Steps numbered other than 0 to n - 1 are taken in the order of their numbers.
        for (const TySpFavoriteInfo &step : favourite.steps)
            if (step)
                m_lstSeqSteps.append(*step);
    }
    StartSeqLayout();
}

void DecoderPanel::slotSeqlayoutTimer()
{
    if (!IsEnableSeqLayout() || IsPausedSeqLayout())
        return;
    tagFavoriteStruct::ViewLayout apply;
    {
        // The position moves under the write lock; the step is applied after it is released,
        // with the stop flag false, so that the sequence keeps running (stopping takes the lock).
        QWriteLocker locker(&m_rwSeqLock);
        if (m_lstSeqSteps.isEmpty())
            return;
        const QDateTime now = toDateTime(Now());
        // No valid start time means that no step has been timed yet: the step at the current index
        // is shown at once, without a wait. The modulo keeps an index left from a longer list in
        // range.
        if (!m_dtSeqStepStart.isValid()) {
            m_nSeqIndex %= m_lstSeqSteps.size();
        } else {
            // With a dwell time of 10, a tick 9 seconds after the step began returns here and a
            // tick at 10 seconds moves on. After the last of three steps, (2 + 1) % 3 leads back
            // to step 0.
            const int dwell = m_lstSeqSteps.at(int(m_nSeqIndex % m_lstSeqSteps.size())).layout.dwell_time;
            if (m_dtSeqStepStart.secsTo(now) < dwell)
                return;
            m_nSeqIndex = (m_nSeqIndex + 1) % m_lstSeqSteps.size();
        }
        // The next dwell is measured from this tick, not from the moment the last one ran out, so
        // a late tick doesn't shorten the new step.
        m_dtSeqStepStart = now;
        apply = m_lstSeqSteps.at(int(m_nSeqIndex)).layout;
    }
    ExecuteFavoriteLayout(apply, false);
}

// ---- Hidden and shown ---------------------------------------------------------------------------

void DecoderPanel::ExecuteHideAction()
{
    qCDebug(lcDecoderLayouts) << "Proc HideAction" << windowState() << (parentWidget() ? parentWidget()->windowState() : Qt::WindowStates());
    // With a sequence the timer's work is paused and no tile is released here; ExecuteShowAction
    // resumes it in the same way, without going through the tiles.
    if (IsEnableSeqLayout()) {
        PauseSeqLayout();
        return;
    }
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (!GetDevice(tile, device) || !SessionOf(device))
            continue;
        // The tile keeps its key, so that it can be shown again.
        releaseTile(tile, device);
    }
}

void DecoderPanel::ExecuteShowAction()
{
    qCDebug(lcDecoderLayouts) << "Proc ShowAction" << windowState() << (parentWidget() ? parentWidget()->windowState() : Qt::WindowStates());
    if (IsEnableSeqLayout()) {
        ResumeSeqLayout();
        return;
    }
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        // A tile still in m_bound kept its stream, for example when the panel is shown without
        // having been hidden; opening it again would bind it twice.
        if (!GetDevice(tile, device) || !SessionOf(device) || m_bound.contains(tile))
            continue;
        // A tile whose stream doesn't open stays out of m_bound, so the next show tries it again.
        if (!openTileStream(tile, device))
            continue;
        SessionOf(device)->SetDisplay(device->GetGuid(), this, tile, true);
        m_bound.insert(tile);
    }
}

// ---- Preferences --------------------------------------------------------------------------------

void DecoderPanel::OnUpDatePreference()
{
    if (!m_pConfig)
        return;
    ChangeAllStreamType(liveStreamType());
}

// The type is set on the sessions and the tiles stay bound. Tiles without a device or a session
// are skipped; tiles that share a session set the same value on it more than once, which changes
// nothing.
void DecoderPanel::ChangeAllStreamType(XDI_LIVE_STREAM_TYPE type)
{
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QSharedPointer<DEVICE_INFO> device;
        if (!GetDevice(tile, device))
            continue;
        if (CXDIManage *session = SessionOf(device))
            session->SetStreamType(type);
    }
}

// ---- Videos moved between panels ----------------------------------------------------------------

void DecoderPanel::slotVideoDropOtherPanel(QObject *target, QPoint position, int tile)
{
    const QString key = GetDeviceID(tile);
    if (key.isEmpty() || !target)
        return;
    DecoderPanel *decoder = nullptr;
    // The target may be a widget deep inside a panel, so its parents are searched upwards until a
    // decoder panel turns up.
    for (QObject *at = target; at && !decoder; at = at->parent())
        decoder = qobject_cast<DecoderPanel *>(at);
    if (decoder) {
        // sendEvent returns only after the receiver has handled the event, so the event can live
        // on the stack and the tile here is closed after the drop, not before it.
        V9VideoDropEvent event(position, key);
        QCoreApplication::sendEvent(decoder, &event);
        // The device moved to the other panel.
        if (decoder != this)
            CloseStream(tile);
        return;
    }
    auto *parentPanel = qobject_cast<DispPanel *>(target->parent());
    if (parentPanel) {
        const int kind = parentPanel->GetPrimaryClassification();
        // Panels of other kinds get the event through the queue, which takes ownership of it; that
        // is why it is made with new. The tile here stays open in this case.
        if (kind >= 4 && kind <= 6)
            QCoreApplication::postEvent(parentPanel, new V9VideoDropEvent(position, key));
    }
}

} // namespace REZEZIVED2
