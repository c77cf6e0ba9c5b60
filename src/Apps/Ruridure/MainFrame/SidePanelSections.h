#pragma once

class QWidget;

namespace UI {
class QPxToolBox;
}

// The sections of a main panel's side panel that a display panel shows or hides for its kind.
// The side panel widget a main panel hands out implements it.
class ISidePanelSections
{
public:
    virtual ~ISidePanelSections() = default;
    virtual QWidget *getDeviceToolBoxItem() = 0;
    virtual QWidget *getGroupToolBoxItem() = 0;
    virtual QWidget *getFavoriteToolBoxItem() = 0;
    virtual QWidget *getEventToolBoxItem() = 0;
    virtual QWidget *getMapToolBoxItem() = 0;
    virtual QWidget *getDecoderToolBoxItem() = 0;
    virtual UI::QPxToolBox *getToolBox() = 0;
};
