#pragma once

// The column right of a map view: the event dock above the properties dock. While viewing the
// event list shows; while editing it hides and the properties take the room.
#include "MapCommander.h"
#include "Widgets/PixmapWidget.h"

class EventDockWidget;
class PropertiesDockWidget;

class MapSidePanel : public UI::PixmapWidget
{
    Q_OBJECT
public:
    MapSidePanel(MapCommander *commander, QWidget *parent);

    EventDockWidget *eventDock() const { return m_pEventDock; }
    PropertiesDockWidget *propertiesDock() const { return m_pPropertiesDock; }

public slots:
    void sltAccessModeChange(eMapAccessMode eMode);

private:
    MapCommander *m_pCommander; // not owned: the window's
    EventDockWidget *m_pEventDock = nullptr;
    PropertiesDockWidget *m_pPropertiesDock = nullptr;
};
