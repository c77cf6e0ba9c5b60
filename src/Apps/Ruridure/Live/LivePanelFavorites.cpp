/*
 * Puts saved favourite layouts on the live wall, steps through a sequence of them on a timer, lets
 * go of and rebinds the tiles' streams as the panel is hidden and shown, and hands a dragged
 * tile's camera to another panel. ExecuteFavoriteLayoutSeq stores the steps under m_rwSeqLock and
 * starts the sequence; slotSeqlayoutTimer then passes each due step to ExecuteFavoriteLayout. Hide
 * and show are a pair: with a sequence enabled they pause and resume it, otherwise they walk the
 * tiles, and show relies on the device keys the tiles still hold.
 */
#include "LivePanel.h"

#include "Config/GlobalConfig.h"
#include "Device/DeviceType.h"
#include "Session/XDIManage.h"
#include "Widgets/PageNavi.h"
#include "vistaro/Vistaro.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWindow>

namespace {
Q_LOGGING_CATEGORY(lcLiveFavorites, "ruridure.live.favorites", QtInfoMsg)

// The playback panel lives above this layer: it is known by its class name only.
const char kPlaybackPanelClass[] = "REZEZIVED2::PlaybackPanel";
} // namespace

namespace REZEZIVED2 {

// Joins the two parts of Now() into milliseconds: time 100 and millitm 250 give 100250.
QDateTime LivePanel::seqNow()
{
    const __timeb64 now = Now();
    return QDateTime::fromMSecsSinceEpoch(qint64(now.time) * 1000 + now.millitm, Qt::UTC);
}

// Closes what plays, installs the favourite's grid and only then connects its cameras, since their
// channels are tile numbers of the new grid. stopSequence is handed on to DeviceConnectStream.
void LivePanel::ExecuteFavoriteLayout(const tagFavoriteStruct::ViewLayout &layout, bool stopSequence)
{
    qCDebug(lcLiveFavorites) << "favo exe";
    if (!m_pDisplay)
        return;
    CLayoutItem item;
    item.m_nNumberOfView = layout.view_count;
    for (auto it = layout.views.cbegin(); it != layout.views.cend(); ++it)
        item.m_mapViews.insert(it.key(), it.value());
    item.m_nRowCount = layout.row_count;
    item.m_nColCount = layout.col_count;

    // The streams go before the grid is replaced, so that no camera of the old arrangement stays
    // bound to a tile of the new one.
    CloseStreamAll();
    // The favourite's grid is stored under layout number -1. The view count and both
    // SetViewLayout(-1) calls below refer to it, so the update must come first.
    m_pDisplay->UpdateLayout(-1, item);
    const int views = m_pDisplay->GetViewCount(-1);
    if (m_pPageNavi) {
        m_pPageNavi->SetViewLayout(views);
        // The display counts pages from 1, the navigator from 0: page 1 becomes 0.
        m_pPageNavi->SetCurrentPage(m_pDisplay->GetCurPage() - 1);
    }
    SetViewLayout(-1);
    m_pDisplay->SetViewLayout(-1);
    if (m_pPageNavi)
        m_pPageNavi->SetCurrentPage(0);

    const QString user = m_pConfig ? m_pConfig->Get_LoginUser() : QString();
    for (const tagFavoriteVideo &video : layout.videos) {
        TySpDeviceInfo device;
        if (m_pConfig) {
            // The index serves only favourites without a unique key. A key that finds no device
            // does not fall back to the index.
            if (!video.device_unique_key.isEmpty())
                device = m_pConfig->GetDeviceByUniqueKey(video.device_unique_key);
            else
                device = m_pConfig->GetDevice(int(video.device_index));
        }
        // A missing m_pConfig also leaves the device null, so this test guards the use of
        // m_pConfig below as well.
        if (!device) {
            qCDebug(lcLiveFavorites) << "favorite device not exist";
            continue;
        }
        // A favourite may name devices the logged-in user does not have; those are passed over and
        // the rest still open.
        if (!m_pConfig->IsUserDevice(user, device->GetGuid()))
            continue;
        int tile = int(video.channel);
        const PX_DEVICE_TYPE kind = device->GetDeviceType();
        if (HasChildDevice(kind)) {
            const QList<TySpDeviceInfo> children = device->childDevices;
            for (TySpDeviceInfo child : children) {
                if (child)
                    DeviceConnectStream(tile, child, stopSequence);
            }
        } else if (IsNvrCamera(kind) || IsCameraDevice(kind)) {
            DeviceConnectStream(tile, device, stopSequence);
        }
    }
}

void LivePanel::ExecuteFavoriteLayoutSeq(const tagFavoriteStruct &favourite)
{
    if (favourite.type != QLatin1String("Live_Layout_Seq") || favourite.steps.isEmpty())
        return;
    {
        // Steps, index, key and start time change under one write lock, so the timer sees either
        // the old sequence or the new one, not a mixture.
        QWriteLocker locker(&m_rwSeqLock);
        m_lstSeqSteps.clear();
        m_nSeqIndex = 0;
        m_strSeqKey = favourite.favorite_key;
        // QMap walks the steps in ascending order of their numbers.
        for (const TySpFavoriteInfo &step : favourite.steps) {
            if (step)
                m_lstSeqSteps.append(*step);
        }
        // A sequence started over another restarts its timing: the first step shows at the next
        // tick.
        m_dtSeqStepStart = QDateTime();
    }
    // When every step was null nothing is left to show, and the sequence is not started.
    if (m_lstSeqSteps.isEmpty())
        return;
    StartSeqLayout();
}

// Shows the current step at the first tick, then moves on once its dwell time is over. With three
// steps and a dwell time of 10, a tick after 9 seconds returns; one after 10 seconds at index 2
// goes to (2 + 1) % 3 = 0, the first step again.
void LivePanel::slotSeqlayoutTimer()
{
    QReadLocker locker(&m_rwSeqLock);
    if (!m_bSeqRunning.load() || m_bSeqPaused.load() || m_lstSeqSteps.isEmpty())
        return;
    const int count = m_lstSeqSteps.size();
    const QDateTime now = seqNow();
    if (!m_dtSeqStepStart.isValid()) {
        m_nSeqIndex = m_nSeqIndex % count;
        m_dtSeqStepStart = now;
    } else {
        const tagFavoriteStruct &current = m_lstSeqSteps.at(int(m_nSeqIndex % count));
        if (m_dtSeqStepStart.secsTo(now) < current.layout.dwell_time)
            return;
        m_nSeqIndex = (m_nSeqIndex + 1) % count;
        m_dtSeqStepStart = now;
    }
    // The layout path connects with the stop flag off, so it never takes the write lock.
    const tagFavoriteStruct::ViewLayout layout = m_lstSeqSteps.at(int(m_nSeqIndex)).layout;
    ExecuteFavoriteLayout(layout, false);
}

// Lets go of the streams of a panel going out of view. A running sequence is only paused, and its
// tiles are not touched here.
void LivePanel::ExecuteHideAction()
{
    QWidget *parent = parentWidget() ? parentWidget()->window() : nullptr;
    qCDebug(lcLiveFavorites) << "Proc HideAction" << windowState() << m_nTabIndex
                             << (parent ? parent->windowState() : Qt::WindowNoState);
    if (IsEnableSeqLayout()) {
        PauseSeqLayout();
        return;
    }
    if (!m_pConfig || !m_pDisplay)
        return;
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        TySpDeviceInfo device = m_pConfig->GetDevice(key);
        CXDIManage *session = SessionOf(device);
        if (!device || !session)
            continue;
        QString guid = device->GetGuid();
        // A stream other tiles show stays, its channel decided from them once this tile unbinds.
        if (session->GetStreamDisplayCount(key) <= 1)
            session->DisconnectStream(guid);
        releaseTileMicrophone(session, tile, guid);
        session->ClearDisplay(guid, this, tile, true, false, false);
    }
}

void LivePanel::ExecuteShowAction()
{
    QWidget *parent = parentWidget() ? parentWidget()->window() : nullptr;
    qCDebug(lcLiveFavorites) << "Proc ShowAction" << windowState() << m_nTabIndex
                             << (parent ? parent->windowState() : Qt::WindowNoState);
    if (IsEnableSeqLayout()) {
        ResumeSeqLayout();
        return;
    }
    if (!m_pConfig || !m_pDisplay)
        return;
    // The number of views on show decides below which stream size each session is asked for.
    const int views = m_pDisplay->GetViewCount(m_pDisplay->GetViewLayout());
    for (int tile = 0; tile < m_nTileCount; ++tile) {
        const QString key = GetDeviceID(tile);
        if (key.isEmpty())
            continue;
        TySpDeviceInfo device = m_pConfig->GetDevice(key);
        CXDIManage *session = SessionOf(device);
        if (!device || !session)
            continue;
        // The same stream choice and open as a connect.
        session->SetStreamType(XDI_LIVE_STREAM_TYPE(m_pConfig->GetLiveStreamType()));
        QSharedPointer<CXDILiveStream> stream;
        // A tile whose stream does not open is left unbound; the others go on.
        if (!session->ConnectRelayStream(key, 7, &stream, nullptr))
            continue;
        // Up to four views ask for layout 1. Above that only a device with a second stream is told
        // the real count: with 9 views it gets 9, a device without one gets 1.
        if (views >= 1 && views <= 4)
            session->SetViewLayout(1, REQ_PANEL_LIVE);
        else
            session->SetViewLayout(IsSecondStreamDevice(device, -1) ? views : 1, REQ_PANEL_LIVE);
        // The binding has the session decide the channel with this tile among the stream's others.
        session->SetDisplay(key, this, tile, true);
    }
}

void LivePanel::slotVideoDropOtherPanel(QObject *target, QPoint point, int tile)
{
    const QString key = GetDeviceID(tile);
    if (key.isEmpty() || !target)
        return;
    if (LivePanel *panel = LivePanelOf(target)) {
        V9VideoDropEvent event(point, key);
        // sendEvent returns only when the other panel has handled the drop, so this tile closes
        // its stream after that, and the event can live on the stack.
        QCoreApplication::sendEvent(panel, &event);
        CloseStream(tile);
        return;
    }
    QObject *parent = target->parent();
    if (parent && parent->inherits(kPlaybackPanelClass)) {
        // A posted event is deleted by Qt after delivery, so it must come from the heap. The live
        // tile keeps its stream here, unlike in a move between live panels.
        QCoreApplication::postEvent(parent, new V9VideoDropEvent(point, key));
        return;
    }
}

LivePanel *LivePanel::LivePanelOf(QObject *target)
{
    // The display under the pointer is the panel's child, the panel itself seldom.
    for (QObject *object = target; object; object = object->parent()) {
        if (auto *panel = qobject_cast<LivePanel *>(object))
            return panel;
    }
    return nullptr;
}

} // namespace REZEZIVED2
