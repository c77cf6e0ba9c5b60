/*
 * Puts the plate search beside the playback video and turns a chosen passage into a play position.
 * CreateSidePanes() builds the side panel and videoPane() places it in a splitter next to the
 * display host, so the first has to run before the second. The table's play signal enters
 * slotLPRPlayStart(), which looks up the recorder by MAC address and either connects it or moves
 * the running session. m_LastPlateTime keeps the requested time, so that slotExpiredPlayTime() can
 * still name it when the manager reports no usable time.
 */
#include "LPRPanel.h"

#include "Config/GlobalConfig.h"
#include "Lists/LPRTblView.h"
#include "Pickers/NvDateTimePickWidget.h"
#include "PlateView/LPRSidePanel.h"
#include "Playback/PlayBackCtrlManager.h"
#include "PlaybackControls/PlayBackCtrlWidget.h"
#include "PlaybackControls/ZUDPlayBackFuncWidget.h"
#include "Session/XDIManage.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/MediaTypes.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

Q_LOGGING_CATEGORY(lcLprPanel, "ruridure.plateview.panel", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

const QString kTimeForm = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// With no skin, or no colour under this id, the result is an invalid QColor instead of a null
// dereference.
QColor DefineColour(GUI_SKIN::CSkinEntry *skin, unsigned int id)
{
    QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

LPRPanel::LPRPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                   int tabIndex)
    : PlaybackPanel(config, parent, container, callback, tabIndex, DeferInitialize())
{
    // Called from this body and not from the base constructor: while a base constructor runs,
    // virtual calls stop at the base versions, so this class's layout hooks would be passed over.
    Initialize();
    applyPermition();
}

LPRPanel::~LPRPanel()
{
    m_bDestroying = true;
    // The side panel goes before the splitter. Once videoPane() has added it, the splitter is its
    // parent and would delete it too; in the reverse order this pointer would dangle and be
    // deleted twice. Deleted first, the panel takes itself out of the splitter.
    delete m_pLPRSidePanel;
    m_pLPRSidePanel = nullptr;
    delete m_pLPRSplitter;
    m_pLPRSplitter = nullptr;
}

bool LPRPanel::CreateLPRSidePanel()
{
    m_pLPRSidePanel = new LPRSidePanel(this);
    m_pLPRSidePanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_pLPRSidePanel->setFixedWidth(LPRSidePanel::kWidth);
    // The direct connection runs the slot inside the table's emit, so the emit returns after the
    // seek, the connection request or the closing of a message box.
    connect(m_pLPRSidePanel->GetTable(), &LPRTblView::sigLPRPlayStart, this, &LPRPanel::slotLPRPlayStart,
            Qt::DirectConnection);
    return true;
}

void LPRPanel::shapeControlBarRows(QHBoxLayout *left, QHBoxLayout *right, QHBoxLayout *centre)
{
    for (QHBoxLayout *row : {left, right, centre}) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setAlignment(Qt::AlignVCenter);
    }
    m_pToolBar->setContentsMargins(0, 0, 0, 0);
}

// Builds the pane on the first call and hands back the same widget afterwards. The display host
// and the side panel must exist by then, as both are moved into the splitter here.
QWidget *LPRPanel::videoPane()
{
    if (m_pLPRArea)
        return m_pLPRArea;
    m_pLPRArea = new QWidget(this);
    m_pLPRArea->setObjectName(QStringLiteral("plate recognition area"));
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft);
    layout->setSpacing(0);
    if (!m_pLPRSplitter)
        m_pLPRSplitter = new QSplitter(Qt::Horizontal, m_pLPRArea);
    m_pLPRSplitter->setContentsMargins(0, 0, 0, 0);
    m_pLPRSplitter->setHandleWidth(0);
    // The order of the three widgets fixes their indexes: 0 video, 1 dividing line, 2 side panel.
    // The collapse and stretch settings below and the sizes in slotLPRSplitterMoved() rely on it.
    m_pLPRSplitter->addWidget(m_pDisplayHost);
    m_pLPRSplitter->addWidget(CreateVLineFrame(DefineColour(m_pSkin, 17), 1));
    m_pLPRSplitter->addWidget(m_pLPRSidePanel);
    m_pLPRSplitter->setCollapsible(0, false);
    m_pLPRSplitter->setCollapsible(2, false);
    // Extra width goes to the video when the window grows.
    m_pLPRSplitter->setStretchFactor(0, 1);
    // Queued, so that the sizes are put back after the splitter has finished its own move and not
    // in the middle of it.
    connect(m_pLPRSplitter, &QSplitter::splitterMoved, this, &LPRPanel::slotLPRSplitterMoved, Qt::QueuedConnection);
    layout->addWidget(m_pLPRSplitter);
    m_pLPRArea->setLayout(layout);
    return m_pLPRArea;
}

void LPRPanel::connectPanelSignals()
{
    connect(m_pPBCtrlManager, &ZUDPlayBackCtrlManager::sigExpiredPlayTime, this, &LPRPanel::slotExpiredPlayTime);
    if (ZUDPlayBackFuncWidget *bar = m_pPBCtrlWidget ? m_pPBCtrlWidget->getPBFuncWidget() : nullptr)
        bar->ShowEventSearchButton(false);
}

// Sets the vertical splitter to the heights its panes have now, with 1 px for the line between
// them. It does nothing until the three widgets exist.
void LPRPanel::restoreSplit()
{
    if (m_pSplitter && m_pLPRArea && m_pCtrlArea)
        m_pSplitter->setSizes({m_pLPRArea->height(), 1, m_pCtrlArea->height()});
}

void LPRPanel::AdjustItemLayout()
{
    PlaybackPanel::AdjustItemLayout();
    logPlaces();
}

void LPRPanel::showEvent(QShowEvent *event)
{
    PlaybackPanel::showEvent(event);
    // Laid out while hidden, the panel stands where it will once shown: said when it is.
    if (lcLprPanel().isDebugEnabled())
        QTimer::singleShot(0, this, &LPRPanel::logPlaces);
}

void LPRPanel::logPlaces()
{
    if (!lcLprPanel().isDebugEnabled())
        return;
    const auto global = [](QWidget *widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    // A tab page's direct parent is the tab widget's inner stack, so the search climbs until it
    // meets a QTabWidget. It stops at the nearest one, whether or not this panel is a page of it.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(up)) {
            const int index = tabs->indexOf(this);
            if (index >= 0 && tabs->tabBar()->isVisible())
                qCDebug(lcLprPanel) << "tab"
                                    << QRect(tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(index).topLeft()),
                                             tabs->tabBar()->tabRect(index).size());
            break;
        }
    }
    if (!m_pLPRSidePanel || !m_pLPRSidePanel->isVisible())
        return;
    LPRSidePanel *side = m_pLPRSidePanel;
    qCDebug(lcLprPanel) << "side panel" << global(side) << "table" << global(side->GetTable()) << "start date"
                        << global(side->startPicker()->dateEdit()) << "start time"
                        << global(side->startPicker()->timeEdit()) << "end date"
                        << global(side->endPicker()->dateEdit()) << "end time" << global(side->endPicker()->timeEdit())
                        << "number" << global(side->carNoEdit()) << "search" << global(side->searchButton());
}

void LPRPanel::slotLPRSplitterMoved(int, int)
{
    // The operator cannot move the split: the side panel keeps its width.
    if (m_pLPRSplitter && m_pDisplayHost && m_pLPRSidePanel)
        m_pLPRSplitter->setSizes(
            {qMax(0, m_pLPRSplitter->width() - LPRSidePanel::kWidth - 1), 1, LPRSidePanel::kWidth});
}

void LPRPanel::showMessage(const QString &text)
{
    qCDebug(lcLprPanel).noquote() << "message:" << text;
    auto *box = new QColorMessageBox(QColorMessageBox::Information, QString(), text, QColorMessageBox::DoneOnly, this,
                                     m_pSkin);
    // Blocks in an event loop of its own until the operator closes the box.
    box->exec();
    delete box;
}

void LPRPanel::slotLPRPlayStart(VortaExEnInfo vortaData)
{
    qCDebug(lcLprPanel).noquote() << "LPR PLAY REQUEST CARNO :" << vortaData.CarNo
                                  << "TIME :" << vortaData.EnExDT.toString(kTimeForm);
    // Only a device the logged-in user may use is played; any other reads as none.
    TySpDeviceInfo device = m_pConfig ? m_pConfig->GetDeviceByMacAddress(vortaData.EqInfo.strNvrKey) : TySpDeviceInfo();
    // A non-null device implies a non-null m_pConfig, because the lookup above gives an empty
    // pointer without one. That is why m_pConfig is not tested again.
    if (device && !m_pConfig->IsUserDevice(m_pConfig->Get_LoginUser(), device->GetGuid()))
        device.reset();
    if (!device || !m_pPBCtrlManager) {
        showMessage(tr("No connected device."));
        return;
    }
    const bool current = m_pPBCtrlManager->isCurrentSession(device);
    // The wall-clock fields stay; the label becomes UTC, as for every play time.
    const QDateTime passage(vortaData.EnExDT.date(), vortaData.EnExDT.time(), Qt::UTC);
    // Stored before the paths part, so it is set for a pending connection as well as for a jump.
    m_LastPlateTime = passage;
    if (!current) {
        // The wanted time is handed over before the connection is asked for, so that it is already
        // waiting when the recorder comes up.
        m_pPBCtrlManager->setEnableTimeSelect(passage);
        slotNeedConnectDevice(QList<TySpDeviceGroupInfo>(), QList<TySpDeviceInfo> {device}, -1);
        return;
    }
    const qint64 t = passage.toSecsSinceEpoch();
    // Both ends of the recorded range count as inside. All the times compared here carry the UTC
    // label, so 14:30:00 at the gate is compared as 14:30:00 with no zone shift.
    if (t < m_pPBCtrlManager->recStartTime(Qt::UTC).toSecsSinceEpoch()
        || t > m_pPBCtrlManager->recEndTime(Qt::UTC).toSecsSinceEpoch()) {
        showMessage(QStringLiteral("%1 (%2)").arg(tr("The data does not exist"), passage.toString(kTimeForm)));
        return;
    }
    const quint64 s = m_pPBCtrlManager->viewStart();
    const quint64 e = m_pPBCtrlManager->viewEnd();
    if (!m_pPBCtrlManager->viewContain(quint64(t))) {
        // A centred view; the manager refuses one that would leave the recorded range.
        const qint64 shift = (t - qint64(s)) - qint64((e - s) / 2);
        m_pPBCtrlManager->shiftView(quint64(shift));
        // The bounds are read again instead of reusing s and e, since the shift may have been
        // carried out or refused.
        m_pPBCtrlManager->requestDeviceRecInfo(m_pPBCtrlManager->viewStart(),
                                               m_pPBCtrlManager->viewEnd() - m_pPBCtrlManager->viewStart());
    }
    m_pPBCtrlManager->setCurrPlayTime(quint64(t));
}

void LPRPanel::slotExpiredPlayTime(QDateTime dt)
{
    // An invalid date gives an empty string; the time of the last requested passage then stands in
    // for it.
    QString text = dt.toString(kTimeForm);
    if (text.isEmpty())
        text = m_LastPlateTime.toString(kTimeForm);
    showMessage(QStringLiteral("%1 (%2)").arg(tr("The data does not exist"), text));
}

void LPRPanel::sendFisheyeControl()
{
    // A negative tile or view means there is nothing to steer. A tile without a device also stops
    // the timer, while a missing session merely skips this turn and leaves the timer as it is.
    if (m_nFisheyePtzTile < 0 || m_nFisheyePtzView < 0)
        return;
    if (GetDeviceID(m_nFisheyePtzTile).isEmpty()) {
        m_FisheyeCtrlTimer.stop();
        return;
    }
    const QSharedPointer<CXDIManage> session = m_pPBCtrlManager ? m_pPBCtrlManager->getXDIManagePtr() : nullptr;
    if (!session)
        return;
    // This panel's fisheye record goes to the tile's playback decoder through the session; bytes it
    // does not use stay 0. The absolute flag is byte 21.
    _FISHEYE_CONTROL record {};
    record.pan = float(m_ptFisheyePtz.x());
    record.tilt = float(m_ptFisheyePtz.y());
    record.zoom = 0;
    record.view = m_nFisheyePtzView;
    record.reserved[0] = m_bFisheyePtzAbsolute ? 1 : 0;
    session->setPlaybackFishEyeControl(m_nFisheyePtzTile, &record);
}

} // namespace REZEZIVED2
