/*
 * Stacks two docks in a column and shares out their room anew when the commander reports another
 * access mode.
 */
#include "MapSidePanel.h"

#include "EventDockWidget.h"
#include "PropertiesDockWidget.h"

#include <QVBoxLayout>

MapSidePanel::MapSidePanel(MapCommander *commander, QWidget *parent)
    : UI::PixmapWidget(parent, QString())
    , m_pCommander(commander)
{
    setContentsMargins(0, 0, 0, 0);
    setMaximumWidth(268);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Created without a parent; adding the docks to the layout makes this panel their parent and
    // so their owner.
    m_pEventDock = new EventDockWidget(m_pCommander, tr("Event"), nullptr, Qt::WindowFlags());
    m_pEventDock->setContentsMargins(0, 0, 0, 0);
    m_pPropertiesDock = new PropertiesDockWidget(m_pCommander, tr("Properties"), nullptr, Qt::WindowFlags());
    layout->addWidget(m_pEventDock);
    layout->addWidget(m_pPropertiesDock);
    // Direct, so the docks have switched by the time the emit returns.
    if (m_pCommander)
        connect(m_pCommander, &MapCommander::sigAccessModeChange, this, &MapSidePanel::sltAccessModeChange,
                Qt::DirectConnection);
}

void MapSidePanel::sltAccessModeChange(eMapAccessMode eMode)
{
    // A mode other than these two leaves both docks as they are. In edit mode the expanding policy
    // lets the properties take the space the hidden event dock gives up.
    if (eMode == MAP_ACCESS_EDIT) {
        m_pPropertiesDock->setScrollAreaSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_pEventDock->hide();
    } else if (eMode == MAP_ACCESS_VIEW) {
        m_pPropertiesDock->setScrollAreaSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        m_pEventDock->show();
    }
}
