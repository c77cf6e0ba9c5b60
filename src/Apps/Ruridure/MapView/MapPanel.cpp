/*
 * Builds one map window and relays between it and the main frame. A full-screen request climbs
 * from the window through a slot to the frame callback, while the state itself comes down through
 * setFullScreen and a signal. A login status change, in either direction, clears the window's
 * commander.
 */
#include "MapPanel.h"

#include "Config/GlobalConfig.h"
#include "MainFrame/MainFrameCallback.h"
#include "MapWidget.h"

#include <QVBoxLayout>

namespace REZEZIVED2 {

MapPanel::MapPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                   int tabIndex)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    Initialize();
    if (config)
        connect(config, &QGlobalConfig::ChangeLogginStatus, this, &MapPanel::sltChangeLoginStatus);
}

MapPanel::~MapPanel() = default;

bool MapPanel::Initialize()
{
    // The constructor already makes the first call, so a later one finds the window and returns
    // false without building a second.
    if (m_pWindow)
        return false;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pWindow = new MapWidget(this);
    m_pWindow->setIndex(0);
    layout->addWidget(m_pWindow);
    // Connected before the emit below, or the window would miss its initial single view.
    connect(this, &MapPanel::sigMapViewModeChange, m_pWindow, &MapWidget::sltMapViewModeChange);
    connect(this, &MapPanel::sigFullModeChange, m_pWindow, &MapWidget::sltFullModeChange);
    connect(m_pWindow, &MapWidget::sigFullView, this, &MapPanel::sltFullView);
    connect(m_pWindow, &MapWidget::sigCloseFullView, this, &MapPanel::sltCloseFullView);
    emit sigMapViewModeChange(0, MAP_VIEW_SINGLE);
    return true;
}

void MapPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    emit sigFullModeChange(on);
}

void MapPanel::sltFullView(int)
{
    if (m_pCallback)
        m_pCallback->callFullScreen(true);
}

void MapPanel::sltCloseFullView(int)
{
    if (m_pCallback)
        m_pCallback->callFullScreen(false);
}

void MapPanel::sltChangeLoginStatus(bool)
{
    // Another operator starts from an empty window.
    if (m_pWindow)
        m_pWindow->getCommander()->clear();
}

} // namespace REZEZIVED2
