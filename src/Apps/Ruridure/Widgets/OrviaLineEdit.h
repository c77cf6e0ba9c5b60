#pragma once

// The skinned single-line text field: per-state colours, background images and fonts applied
// through the palette, the text drawn by QLineEdit, up to four border lines. Escape, Shift+Return and
// double-clicks are reported as signals. Pixmaps and fonts given by pointer are not owned.
#include <QColor>
#include <QCommonStyle>
#include <QFlags>
#include <QLineEdit>
#include <QReadWriteLock>

// Gives the line edit a configurable text-cursor width.
class QOrviaLineEditStyle : public QCommonStyle
{
    Q_OBJECT
public:
    QOrviaLineEditStyle() = default;
    void SetTextCursorWidth(int width) { m_textCursorWidth = width; }
    int pixelMetric(QStyle::PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    int m_textCursorWidth = 1;
};

class QOrviaLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum eLineEditState {
        eLineEditState_Normal = 0,
        eLineEditState_Empty = 1,
        eLineEditState_Hover = 2,
        eLineEditState_Focus = 3,
        eLineEditState_Disabled = 4,
    };
    enum eLineEditAttribute {
        eLineEditAttr_None = 0x01,
        eLineEditAttr_BgColor = 0x02,
        eLineEditAttr_BgImage = 0x04,
        eLineEditAttr_BorderLeft = 0x08,
        eLineEditAttr_BorderTop = 0x10,
        eLineEditAttr_BorderRight = 0x20,
        eLineEditAttr_BorderBottom = 0x40,
    };
    Q_DECLARE_FLAGS(eLineEditAttributes, eLineEditAttribute)

    QOrviaLineEdit(QWidget *parent, QFlags<eLineEditAttribute> attributes);

    // Five-value setters take normal, hover, empty, focus, disabled (the family's order normal,
    // hover, pressed, selected, disabled with the field's own states in those places).
    void SetTextColor(const QColor &color);
    void SetTextColor(QColor normal, QColor hover, QColor empty, QColor focus, QColor disabled);
    void SetBackgroundColors(QColor normal, QColor hover, QColor empty, QColor focus, QColor disabled);
    void SetBorderColors(QColor normal, QColor hover, QColor empty, QColor focus, QColor disabled);
    void SetBackgroundImage(QPixmap *normal, QPixmap *hover, QPixmap *empty, QPixmap *focus, QPixmap *disabled);
    void SetFont(QFont *font);
    void SetFont(QFont *normal, QFont *hover, QFont *empty, QFont *focus, QFont *disabled);
    void SetAttribute(QFlags<eLineEditAttribute> attributes);
    QFlags<eLineEditAttribute> GetAttribute();
    void SetOpacity(double opacity);
    // Applied at once as well, so a later alignment is not silently ignored.
    void SetTextAlign(QFlags<Qt::AlignmentFlag> alignment);
    void SetHilightColor(const QColor &color);
    void SetHilightTextColor(const QColor &color);
    void SetTextCursorWidth(int width);
    void SetSendEvtToParent(bool on) { m_sendEventsToParent = on; }
    void SetBorderWidth(int width);
    eLineEditState GetCurState();
    QColor GetDrawBGColor(eLineEditState state);
    QColor GetDrawTextColor(eLineEditState state);
    QColor GetDrawBorderColor(eLineEditState state);
    QPixmap *GetDrawBGPixmap(eLineEditState state);
    QFont *GetDrawFont(eLineEditState state);
    void SetPaletteColor(QPalette::ColorRole role, const QColor &color);
    void SetPaletteBrush(QPalette::ColorRole role, const QBrush &brush);

signals:
    void sigEscPressed();
    void sigShiftReturnPressed();
    void sigDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init();
    void sendToParent(QEvent *event);
    template<typename T>
    void storeFive(T (&table)[5], T normal, T hover, T empty, T focus, T disabled);
    template<typename T>
    T readState(const T (&table)[5], eLineEditState state);

    QReadWriteLock m_lock; // guards the members below except m_sendEventsToParent
    QOrviaLineEditStyle *m_style = nullptr; // a child of the field
    int m_textCursorWidth = 1;
    QFlags<eLineEditAttribute> m_attributes;
    QFlags<Qt::AlignmentFlag> m_textAlign = Qt::AlignVCenter;
    double m_opacity = 1.0;
    int m_borderWidth = 1;
    bool m_hover = false;
    bool m_focus = false;
    QColor m_borderColors[5];
    QColor m_textColors[5];
    QColor m_bgColors[5];
    QPixmap *m_bgImages[5] = {};
    QFont *m_fonts[5] = {};
    bool m_sendEventsToParent = true; // GUI thread only
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QOrviaLineEdit::eLineEditAttributes)
