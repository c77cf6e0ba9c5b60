#pragma once

// The main panel as a display panel under test sees it: a side panel to hand out, and the
// full-screen requests it was sent.
#include "MainFrame/MainFrameCallback.h"

#include <QList>
#include <QWidget>

class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool on) override { requests.append(on); }
    QWidget *getSidePanelWidget() override { return &side; }
    QList<bool> requests;
    QWidget side;
};
