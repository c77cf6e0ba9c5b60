#pragma once

// A scroll bar painted entirely from pixmaps: a groove and a slider, each in a normal, hover and
// pressed look. No arrows are drawn; the arrow pixmaps are kept for callers that lay them out.
// Its thickness comes from a QPxScrollBarStyle set on it. Pixmaps are not owned.
#include <QMargins>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollBar>

namespace UI {

class QPxScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit QPxScrollBar(QWidget *parent = nullptr);
    QPxScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Each takes (normal, hover, pressed); none repaints.
    void setPixmapBG(QPixmap *normal, QPixmap *hover, QPixmap *pressed);
    void setPixmapAddLine(QPixmap *normal, QPixmap *hover, QPixmap *pressed);
    void setPixmapSubLine(QPixmap *normal, QPixmap *hover, QPixmap *pressed);
    void setPixmapSlider(QPixmap *normal, QPixmap *hover, QPixmap *pressed);
    void setDrawOpacity(double opacity);
    // Added to the slider rectangle's left, top, right and bottom edges.
    void setSliderAdjustMargin(QMargins margins);

    QMargins sliderAdjustMargin() const { return m_sliderMargins; }
    // The slider rectangle as drawn: the style's slider rectangle with the margins applied.
    QRect drawnSliderRect() const;

protected:
    void drawPixmap();
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init();
    QRect styleSliderRect() const;

    QPixmap *m_bg[3] = {};
    QPixmap *m_addLine[3] = {};
    QPixmap *m_subLine[3] = {};
    QPixmap *m_slider[3] = {};
    double m_opacity = 1.0;
    bool m_pressed = false;
    bool m_hover = false;
    bool m_sliderGrabbed = false;
    QMargins m_sliderMargins {2, 0, -2, 0};
};

// Sets the thickness of the skinned scroll bars; every other metric comes from the base style.
class QPxScrollBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit QPxScrollBarStyle(QStyle *style = nullptr);
    explicit QPxScrollBarStyle(const QString &key);

    int pixelMetric(QStyle::PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void setPM_ScrollBarExtent(int extent);

private:
    int m_extent = 14;
};

} // namespace UI
