#pragma once

// A label with normal, hover and selected text colours, an optional state background and border,
// a clicked() signal and an identity string its user stores with it. Colours come from its users;
// an invalid colour leaves the palette alone.
#include <QColor>
#include <QLabel>

namespace UI {

class QPxLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QPxLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    QPxLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setPaletteColor(QPalette::ColorRole role, const QColor &color);
    void setNormalTextColor(const QColor &color);
    void setOverTextColor(const QColor &color);
    void setSelectedTextColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setDrawBorder(bool on, const QColor &color);
    void setDrawBackGround(bool on);
    void setBackGroundColor(const QColor &color);
    virtual void setBackGroundColor(QColor normal, QColor over, QColor selected, QColor disabled);
    QColor GetCurrentBackGroundColor() const;
    void setIdentity(const QString &identity) { m_identity = identity; }
    QString getIdentity() const { return m_identity; }
    bool isSelected() const { return m_bSelected; }

signals:
    void clicked();

public slots:
    void setSelect(bool bSel);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_normalTextColor;
    QColor m_overTextColor;
    QColor m_selectedTextColor;
    bool m_bHover = false;
    bool m_bSelected = false;
    bool m_bPressed = false;
    bool m_bDrawBorder = false;
    QColor m_borderColor;
    bool m_bDrawBackground = false;
    QColor m_bgColors[4]; // normal, over, selected, disabled
    QString m_identity;
};

} // namespace UI
