#pragma once

class QWidget;

// What a display panel asks of the main panel it lives in.
class MainFrame_callback
{
public:
    virtual ~MainFrame_callback() = default;
    virtual void callFullScreen(bool on) = 0;
    virtual QWidget *getSidePanelWidget() = 0;
};
