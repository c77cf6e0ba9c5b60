#pragma once

#include "vistaro/Vistaro.h"

#include <QWidget>

// The widget a display object paints its tiles on: the shown page's tiles, each with its last
// picture scaled into it, a frame line and the microphone mark. It reads the display's state
// under the tile lock and paints outside it.
class CVistaroSurface : public QWidget
{
public:
    CVistaroSurface(CVistaro::Private *display, QWidget *parent);
    // A parent deleted before CVistaro::Destroy takes the surface with it; the display then
    // forgets it here, under the tile lock, before a decoding thread can post to it again.
    ~CVistaroSurface() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CVistaro::Private *m_display; // outlives the surface
};
