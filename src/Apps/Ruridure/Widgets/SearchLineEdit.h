#pragma once

// A frameless, translucent line edit over a background image, with a hint colour for the empty
// field without focus and its own signals for Escape, Shift+Return and double click. Mouse and
// focus events go to the parent widget as well. The background pixmap is not owned.
#include <QColor>
#include <QLineEdit>
#include <QPixmap>

namespace UI {

class SearchLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchLineEdit(QWidget *parent);

    void init();
    void setTextColor(const QColor &color);
    void setHintTextColor(const QColor &color);
    void setHilightColor(const QColor &color);
    void setHilightTextColor(const QColor &color);
    void setBackGroundColor(const QColor &color);
    void setPaletteColor(QPalette::ColorRole role, const QColor &color);
    void setDrawOpacity(double opacity);
    void setBackImagePixmap(QPixmap *pixmap);

signals:
    void escPressed();
    void shiftReturnPressed();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void sendToParent(QEvent *event);

    double m_opacity = 1.0;
    QPixmap *m_pBackImage = nullptr;
    QRect m_paintRect;
    QColor m_textColor;
    QColor m_hintTextColor;
};

} // namespace UI
