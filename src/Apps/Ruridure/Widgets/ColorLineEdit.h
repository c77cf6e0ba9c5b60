#pragma once

// Frameless line edits painted with four-state colours (normal, hover, focus, disabled) for
// background, text and an optional border. Mouse presses, moves, releases and focus changes go
// to the parent object as well, so that the dialog around the field sees them.
#include <QColor>
#include <QCursor>
#include <QLineEdit>

namespace UI {
class PsButton;
}

// What both edits share: the state flags, the colour sets and the event forwarding.
class QColorEditBase : public QLineEdit
{
    Q_OBJECT
public:
    explicit QColorEditBase(QWidget *parent);

    void setTextColor(const QColor &color);
    virtual void setTextColor(QColor normal, QColor hover, QColor focus, QColor disabled);
    void setBackGroundColor(const QColor &color);
    virtual void setBackGroundColor(QColor normal, QColor hover, QColor focus, QColor disabled);
    virtual void setBorderColors(QColor normal, QColor hover, QColor focus, QColor disabled);
    void setHilightColor(const QColor &color);
    void setHilightTextColor(const QColor &color);
    void setDrawBorder(bool draw, int width);
    void setDrawOpacity(double opacity);
    QColor GetCurrentBackGroundColor() const { return pick(m_bgColors); }
    QColor GetCurrentTextColor() const { return pick(m_textColors); }
    QColor GetCurrentBorderColor() const { return pick(m_borderColors); }
    void setPaletteColor(QPalette::ColorRole role, const QColor &color);

public slots:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

signals:
    void escPressed();
    void shiftReturnPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Clears the pressed flag too: a field left after one press kept its focus colours.
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Return, Shift+Return and Escape; `enterIsReturn` decides where keypad Enter goes.
    void handleKey(QKeyEvent *event, bool enterIsReturn);

    double m_dOpacity = 1.0;
    bool m_bFocus = false;
    bool m_bHover = false;
    bool m_bPressed = false;
    bool m_bDrawBorder = false;
    int m_nBorderWidth = 2;
    QColor m_borderColors[4];
    QColor m_bgColors[4];
    QColor m_textColors[4];

private:
    QColor pick(const QColor (&colors)[4]) const;
};

class QColorLineEdit : public QColorEditBase
{
    Q_OBJECT
public:
    explicit QColorLineEdit(QWidget *parent = nullptr);

    void init();
    using QColorEditBase::setBorderColors;
    void setBorderColors(QColor color);
    // One embedded image button at the right end; a later call replaces it.
    void setButtonImages(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    UI::PsButton *embeddedButton() const { return m_pButton; }

public slots:
    void slotButtonMouseOver(bool bOver);

signals:
    void signalSearchStart();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    UI::PsButton *m_pButton = nullptr;
    QCursor m_savedCursor;
};

// The IPv4 address entry. Its text is the plain dotted quad as typed ("192.168.1.10"): the
// validator takes only digits and dots, at most three digits and at most 255 per octet and four
// octets, so callers can use text() as the address once hasAcceptableInput() is true.
class QColorIpEdit : public QColorEditBase
{
    Q_OBJECT
public:
    explicit QColorIpEdit(QWidget *parent = nullptr);

    void init();

signals:
    void doubleClicked();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
