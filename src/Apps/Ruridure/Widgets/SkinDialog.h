#pragma once

// The dialog base of the whole program: a QDialog that paints its own background (a colour and an
// optional pixmap per state) and its own border, and deletes itself when closed. Callers that keep
// a pointer, or run it with exec() and read it afterwards, turn Qt::WA_DeleteOnClose off first.
// Pixmaps given by pointer are not owned.
#include <QColor>
#include <QDialog>
#include <QPixmap>

#include "StateSkin.h"

namespace UI {

class QSkinDialog : public QDialog
{
    Q_OBJECT
public:
    QSkinDialog(QWidget *parent, QString name, QFlags<Qt::WindowType> flags);

    // Five-value setters take the state order: normal, pressed, hover, disabled, selected.
    virtual void setPixmap(QPixmap *pixmap, signed char mode);
    virtual void setColors(QColor color);
    virtual void setPixmap(QPixmap *normal, QPixmap *pressed, QPixmap *hover, QPixmap *disabled, QPixmap *selected,
                           signed char mode);
    virtual void setColors(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected);

    void setBorderColor(QColor color);
    void setBorderColor(QColor normal, QColor pressed, QColor hover, QColor disabled, QColor selected);
    void setBorderWidth(int width);
    void SetOpacity(double opacity);
    double opacity() const { return m_opacity; }
    void setPixmapAlignment(int alignment);

    QPixmap *getCurrentPixmap() const;
    QColor getCurrentColor() const;
    QColor getCurrentBorderColor() const;
    QSize GetSize() const;
    // 0 normal, 1 pressed, 2 hover, 3 disabled, 4 selected (focused).
    int currentStateIndex() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pixmapAlignment = Qt::AlignCenter;
    StateSkin m_skin;
    int m_borderWidth = 1;
    QString m_name;
    QRect m_paintRect;
    double m_opacity = 1.0;
    signed char m_pixmapMode = 0;
    bool m_hover = false;
    bool m_focus = false;
    bool m_pressed = false;
};

} // namespace UI
