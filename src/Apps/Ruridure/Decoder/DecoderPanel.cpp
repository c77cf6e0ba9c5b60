#include "DecoderPanel.h"

#include "DecoderPanelRegistry.h"
#include "Policy/Authority.h"
#include "Widgets/MicSpeakerDialog.h"

#include "Basis/Common/AudioCapture.h"
#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Live/LiveSnapshot.h"
#include "MainFrame/DisplaySurface.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/PanelButtonBar.h"
#include "Session/XDIManage.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PxMenu.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"
#include "vistaro/VistaroSurface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QSignalMapper>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDecoderPanel, "ruridure.decoder.panel", QtInfoMsg)

namespace REZEZIVED2 {

namespace {

constexpr int kFirstLayout = 10001; // "VIEW 2X2"

} // namespace

DecoderPanel::DecoderPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                           int panelKind)
    : QStreamPanel(config, parent, container, callback, panelKind)
{
    SetPrimaryClassification(panelKind);
    RegisterDecoderPanel(this);
    m_micMarking = MicMarking::WhenAsked;
    m_pSeqTimer = new QTimer;
    SetViewLayout(kFirstLayout);
    Initialize();
    applyPermition();
}

DecoderPanel::~DecoderPanel()
{
    UnregisterDecoderPanel(this);
    if (m_pSeqTimer)
        m_pSeqTimer->stop();
    // Every stream lets go of this panel's tiles before the display object goes: the streams'
    // workers draw through it until their render targets are removed.
    CloseStreamAll();
    releaseFrame();
    delete m_pSeqTimer;
    m_pSeqTimer = nullptr;
    // The widgets, layouts and menus are children of the panel and go with it.
}

// ---- Rights ------------------------------------------------------------------------------------

bool DecoderPanel::GetLoginAuthority(quint64 &authority)
{
    authority = 0;
    if (!m_pConfig || !m_pConfig->IsLogined())
        return false;
    return QStreamPanel::GetLoginAuthority(authority);
}

bool DecoderPanel::HasLoginRight(quint64 bit)
{
    quint64 authority = 0;
    if (!GetLoginAuthority(authority))
        return false;
    return HasAuthority(authority, bit);
}

void DecoderPanel::applyPermition()
{
    quint64 authority = 0;
    const bool hasUser = GetLoginAuthority(authority);
    if (hasUser && !HasAuthority(authority, 1)) {
        // The tab widget connects the signal only after construction, and the constructor runs
        // this too: the signal and the disposal wait for the event loop, so that neither the
        // constructor nor the factory that made the panel touches a deleted object.
        QMetaObject::invokeMethod(this, &DecoderPanel::signalChangeLiveClose, Qt::QueuedConnection);
        deleteLater();
        return;
    }
    applyButtonRights();
}

void DecoderPanel::applyButtonRights()
{
    bottomButtonShowHide(CmdMicVolume, false);
    bottomButtonShowHide(CmdAudioVolume, false);
    if (m_pDisplay)
        for (int tile = 0; tile < m_nTileCount; ++tile) {
            m_pDisplay->ShowControlBtn(tile, DisplayButtonType(8), false);
            m_pDisplay->ShowControlBtn(tile, DisplayButtonType(7), false);
        }
    if (m_pConfig && m_pConfig->IsLogined() && !m_bFullScreen)
        bottomButtonShowHide(CmdSnapshot, HasLoginRight(16));
}

// ---- Full screen, keys, size ------------------------------------------------------------------

void DecoderPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    showBarParts(!on);
    // Out of full screen the snapshot button shows only to users with the snapshot right.
    if (!on)
        bottomButtonShowHide(CmdSnapshot, HasLoginRight(16));
}

void DecoderPanel::slotKeyPressChildWidget()
{
    if (m_pContainer && m_pCallback)
        m_pCallback->callFullScreen(false);
}

void DecoderPanel::placeDisplayWindowContainer()
{
    // The container spans the monitor less two pixels on the right, and two on the left while
    // the side panel is hidden; in full screen it spans all of it. The monitor's layout keeps
    // those margins as the monitor changes size.
    QHBoxLayout *holder = containerHolder();
    if (!holder)
        return;
    int left = 0;
    int right = 2;
    if (m_pMainPanel || m_pCallback) {
        QWidget *top = window();
        if (m_bFullScreen || (top && top->isFullScreen())) {
            right = 0;
        } else if (m_pCallback) {
            QWidget *side = m_pCallback->getSidePanelWidget();
            left = side && side->isHidden() ? 2 : 0;
        }
    }
    holder->setContentsMargins(left, 0, right, 0);
}

// ---- Initialisation -----------------------------------------------------------------------------

bool DecoderPanel::Initialize()
{
    CVistaroSurface *surface = nullptr;
    if (!BuildFrame(QMargins(0, 0, 2, 0), Qt::AlignTop, lcDecoderPanel, surface))
        return false;
    connectFrame(surface);
    connect(m_pSeqTimer, &QTimer::timeout, this, &DecoderPanel::slotSeqlayoutTimer);
    m_pSeqTimer->start(1000);
    return true;
}

// ---- The bar's commands -------------------------------------------------------------------------

void DecoderPanel::saveWallSnapshot()
{
    // The button shows only to users with the snapshot right; the command checks it too, since
    // anything may ask for it.
    if (!HasLoginRight(16))
        return;
    // From the screen the panel's window is on, not the primary one: on a second screen the
    // primary one holds something else at those coordinates.
    const QImage image = m_pDisplayWindowContainer && m_pDisplay
        ? LiveSnapshot::GrabWidgetFromScreen(m_pDisplayWindowContainer, m_pDisplay->GetDevicePixelRatio())
        : QImage();
    saveSnapshot(image, QString());
}

void DecoderPanel::slotSelectChViewCloseRequested()
{
    if (!m_pSelectChView)
        return;
    m_pSelectChView->close();
    delete m_pSelectChView;
    m_pSelectChView = nullptr;
    if (QOrviaButton *layout = GetCommandButton(CmdLayout))
        layout->DeSelect();
}

void DecoderPanel::slotSelectChannelEvent(int)
{
    if (m_pSelectedChannels)
        slotSelectChViewCloseRequested();
}

// ---- Login and configuration --------------------------------------------------------------------

void DecoderPanel::slotChangeLoginStatus(bool login)
{
    if (login)
        applyPermition();
    else
        CloseStreamAll();
}

void DecoderPanel::slotChangeConfig(int)
{
    CloseStreamAll();
}

} // namespace REZEZIVED2
