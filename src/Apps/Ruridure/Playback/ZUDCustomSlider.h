#pragma once

#include <QColor>
#include <QSlider>

class QPixmap;

// The painted slider of the playback controls: a groove, a line through it and a handle picture
// by state (disabled, grabbed, under the mouse, normal). Grabbed only by a press on the handle.
class ZUDCustomSlider : public QSlider
{
    Q_OBJECT

public:
    // The pictures stay the creator's.
    ZUDCustomSlider(QPixmap *normal, QPixmap *grabbed, QPixmap *hover, QPixmap *disabled, QColor groove, QColor line,
                    QWidget *parent);

    bool isMouseGrap() const { return m_bGrabbed; }
    QRect handleRect() const;

signals:
    void SliderThumbMouseRelease();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap *m_pNormal;
    QPixmap *m_pGrabbed;
    QPixmap *m_pHover;
    QPixmap *m_pDisabled;
    QColor m_groove;
    QColor m_line;
    int m_nThickness = 1;
    bool m_bGrabbed = false;
};

// The zoom control's slider: a lower value is a narrower span.
class ZUDTimelineRnageSlider : public ZUDCustomSlider
{
    Q_OBJECT

public:
    using ZUDCustomSlider::ZUDCustomSlider;

public slots:
    void zoomIn() { setValue(value() - 1); }
    void zoomOut() { setValue(value() + 1); }
};
