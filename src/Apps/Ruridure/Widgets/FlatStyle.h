#pragma once

// The application's flat proxy style: check-box indicators and combo-box arrows from skin images,
// flat combo boxes and item-view rows in palette colours, rows separated by thin lines.
//
// Each style draws over a base style of its own, made from the key of the style it is given, so
// a flat style never becomes the proxy of the application's style (which would restyle every
// plain widget) and deleting one leaves nothing dangling. Give it a parent (the widget it is
// installed on) so that it is freed with that widget; QWidget::setStyle does not take it.
#include <QProxyStyle>

class QPixmap;

class QFlatStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit QFlatStyle(QStyle *base = nullptr, QObject *parent = nullptr);
    ~QFlatStyle() override;

    void setArrowImage(QPixmap *normal, QPixmap *hover, QPixmap *disabled);
    void setCheckBoxImage(QPixmap *offNormal, QPixmap *offHover, QPixmap *onNormal, QPixmap *onHover);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // The key of the style a flat style over `base` draws on.
    static QString baseStyleKey(const QStyle *base);

private:
    QPixmap *m_pArrowNormal = nullptr;
    QPixmap *m_pArrowHover = nullptr;
    QPixmap *m_pArrowDisabled = nullptr;
    QPixmap *m_pUnchecked = nullptr;
    QPixmap *m_pUncheckedHover = nullptr;
    QPixmap *m_pChecked = nullptr;
    QPixmap *m_pCheckedHover = nullptr;
};
