#pragma once

// A plain widget painting a background colour, an optional background image and a border, each
// chosen by its state (normal, pressed, hover, disabled, selected = focused or forced). Base of many
// panels and controls. Pixmaps given by pointer are not owned.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "StateSkin.h"

namespace UI {

class PixmapWidget : public QWidget
{
    Q_OBJECT
public:
    PixmapWidget(QWidget *parent, QString name);

    // Five-value setters take the state-index order: normal, pressed, hover, disabled, selected.
    virtual void setPixmap(QPixmap *pixmap, signed char mode);
    virtual void setColors(QColor color);
    virtual void setPixmap(QPixmap *normal, QPixmap *pressed, QPixmap *hover, QPixmap *disabled, QPixmap *selected,
                           signed char mode);
    virtual void setColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected);

    void setBorderColor(QColor color);
    void setBorderColor(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected);
    void setBorderWidth(int width);
    void setForceSelect(bool on);
    void setBGRectAdjusted(int dx1, int dy1, int dx2, int dy2);
    void setPixmapAlignment(int alignment);
    void SetOpacity(double opacity);

    QPixmap *getCurrentPixmap() const;
    QColor getCurrentColor() const;
    QColor getCurrentBorderColor() const;
    QSize GetSize() const;
    // 0 normal, 1 pressed, 2 hover, 3 disabled, 4 selected.
    int currentStateIndex() const;
    QRect backgroundRect() const { return m_bgRect; }
    QColor borderColorOf(int state) const { return m_skin.borderColors[qBound(0, state, 4)]; }
    int borderWidth() const { return m_borderWidth; }

signals:
    void clicked();
    void signalResizeEvent(QResizeEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // For derived controls that drive the state look themselves.
    void setPressedFlag(bool on) { m_pressed = on; }
    void setFocusFlag(bool on) { m_focus = on; }
    bool focusFlag() const { return m_focus; }

private:
    int m_pixmapAlignment = Qt::AlignCenter;
    StateSkin m_skin;
    int m_borderWidth = 1;
    QString m_name;
    QRect m_bgRect;
    double m_opacity = 1.0;
    signed char m_drawMode = 0;
    bool m_hover = false;
    bool m_focus = false;
    bool m_pressed = false;
    bool m_forceSelect = false;
    int m_dx1 = 0, m_dy1 = 0, m_dx2 = 0, m_dy2 = 0;
};

} // namespace UI
