#pragma once

// A flat push button that paints itself: a state background, a state text colour, an optional
// state image beside the text, and an optional border or selection underline. Colours come from
// its users. Pixmaps and pens given by pointer are not owned.
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace UI {

class QTextColorButton : public QPushButton
{
    Q_OBJECT
public:
    enum eAttribute : unsigned short {
        eAttr_Toggle = 0x01,
        eAttr_Border = 0x08,
        eAttr_Underline = 0x10,
        eAttr_ImageText = 0x20,
        eAttr_ImageRight = 0x41, // the whole word: image at the right, text elided at the left
    };

    QTextColorButton(QWidget *parent, unsigned int attribute, QString name);
    ~QTextColorButton() override;

    // Five-value setters take normal, hover, pressed, selected, disabled.
    void setBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setTextColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setLineColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void setImages(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    void SetPen(QPen *pen);
    void SetLineInfo(int width, QColor color);
    void SetTextColor(const QColor &color);
    QColor GetTextColor() const { return m_textColor; }
    void SetOpacity(double opacity);
    void setDrawOpacity(double opacity);
    void ActiveTooltip(QString text, int msec);
    void InActiveTooltip();
    void Select();
    void DeSelect();
    bool IsSelected() const { return m_bSelected; }
    QSize GetSize() const { return m_size; }
    void SetSize(QSize size);
    unsigned short attribute() const { return m_attribute; }
    void DrawItem(QPainter *painter);

signals:
    void signalSelectChange(bool bSelect);

public slots:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int stateIndex() const;

    QString m_name;
    QColor m_bgColors[5]; // state order: normal, pressed, hover, disabled, selected
    QColor m_textColors[5];
    QColor m_lineColors[5];
    QPixmap *m_images[5] = {};
    QPalette m_palette;
    QColor m_textColor = Qt::red;
    QPen *m_pPen; // the button's own pen until SetPen replaces the pointer
    QPen *m_pOwnPen;
    unsigned short m_attribute;
    double m_opacity = 1.0;
    QRect m_paintRect;
    QString m_tooltip;
    QSize m_size = QSize(0, 0);
    bool m_bHover = false;
    bool m_bSelected = false;
};

} // namespace UI
