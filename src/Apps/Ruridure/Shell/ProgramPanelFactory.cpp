/*
 * Makes the panel a tab shows, chosen by its primary classification. Install() registers the one
 * factory on the tab widgets and the setup window maker on MainPanel, so those classes need no
 * knowledge of the concrete panel and dialog classes. It has to run before the first tab asks for
 * a panel; the main window's constructor does so.
 */
#include "ProgramPanelFactory.h"

#include "Config/GlobalConfig.h"
#include "Decoder/DecoderPanel.h"
#include "ListPanels/LogPanel.h"
#include "ListPanels/MapPanel.h"
#include "ListPanels/StatusPanel.h"
#include "Live/LivePanel.h"
#include "MainFrame/EventPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "PlateView/LPRPanel.h"
#include "PlaybackView/PlaybackPanel.h"
#include "Setup/SetupDlg.h"
#include "Shell/DeviceStatusManager.h"

namespace REZEZIVED2 {

DispPanel *CProgramPanelFactory::CreateDisplayPanel(EPrimaryClassification kind, QWidget *parent,
                                                    VxContainer *container, MainFrame_callback *callback, int index)
{
    // The range tests here and for the maps need the enumerators between first and last to be
    // consecutive, with no other kind placed among them.
    if (kind >= ePrimaryLive1 && kind <= ePrimaryLive4)
        return new LivePanel(QGlobalConfig::GetInstance(), parent, container, callback, index);
    if (kind == ePrimaryPlayback1 || kind == ePrimaryPlayback2)
        return new PlaybackPanel(QGlobalConfig::GetInstance(), parent, container, callback, index);
    // The decoder panel is numbered by its kind, not by its tab.
    if (kind == ePrimaryDecoder)
        return new DecoderPanel(QGlobalConfig::GetInstance(), parent, container, callback, int(kind));
    if (kind == ePrimaryEvent)
        return new EventPanel(QGlobalConfig::GetInstance(), parent, container, callback, index);
    if (kind == ePrimaryLPR)
        return new LPRPanel(QGlobalConfig::GetInstance(), parent, container, callback, index);
    if (kind == ePrimaryLog)
        return new LogPanel(QGlobalConfig::GetInstance(), parent, container, callback, index);
    if (kind >= ePrimaryMap1 && kind <= ePrimaryMap5)
        return new MapPanel(QGlobalConfig::GetInstance(), parent, container, callback, index);
    if (kind == ePrimaryStatus) {
        // Queued, ChangeDeviceInfo runs in the panel's own thread, where widgets may be touched.
        // Qt drops the connection when the panel is destroyed.
        auto *panel = new StatusPanel(QGlobalConfig::GetInstance(), parent, container, callback, index);
        // The poller asks from its own thread.
        QObject::connect(QDeviceStatusManager::GetInstance(), &QDeviceStatusManager::signalNeedStatusUpdate, panel,
                         &StatusPanel::ChangeDeviceInfo, Qt::QueuedConnection);
        return panel;
    }
    // A kind without a branch above gives null, so a new kind needs its own branch here.
    return nullptr;
}

CProgramPanelFactory *CProgramPanelFactory::Instance()
{
    static CProgramPanelFactory factory;
    return &factory;
}

namespace {

QDialog *MakeSetupWindow(QWidget *parent, VxContainer *container, QGlobalConfig *copy)
{
    return VxSetupDlg::createNew(parent, Qt::WindowFlags(), container, copy);
}

} // namespace

void CProgramPanelFactory::Install()
{
    TabWidget::SetPanelFactory(Instance());
    MainPanel::SetSetupWindowFactory(&MakeSetupWindow);
}

} // namespace REZEZIVED2
