/*
 * Declares a label whose look is looked up by state: the colour and font tables have five entries,
 * one for each eLabelState value, which the setters fill and the GetDraw methods read for a given
 * state. The hover, pressed and selected flags sit beside those tables, and the enter, leave and
 * mouse handlers are overridden here. Setters and readers share the tables, so access goes through
 * m_lock.
 */
#pragma once

// The skinned text label: per-state colours and fonts applied through the palette, the text drawn by
// QLabel, up to four border lines; it can act as a toggle. Fonts given by pointer are not owned.
#include <QColor>
#include <QFlags>
#include <QLabel>
#include <QReadWriteLock>

class QOrviaLabel : public QLabel
{
    Q_OBJECT
public:
    // The values 0 to 4 follow the argument order of the five-value setters and fit the tables of
    // five, so a sixth state would need longer tables. QOrviaLineEdit numbers its states
    // differently (1 is empty and 2 is hover there), so the two enums must not be mixed.
    enum eLabelState {
        eLabelState_Normal = 0,
        eLabelState_Hover = 1,
        eLabelState_Pressed = 2,
        eLabelState_Selected = 3,
        eLabelState_Disabled = 4,
    };
    // Each value is a single bit, so values combine with |. eLabelAttr_None is a bit as well, not
    // zero: a set holding it is not an empty set.
    enum eLabelAttribute {
        eLabelAttr_None = 0x01,
        eLabelAttr_Selectable = 0x02,
        eLabelAttr_BgColor = 0x04,
        eLabelAttr_BorderLeft = 0x08,
        eLabelAttr_BorderTop = 0x10,
        eLabelAttr_BorderRight = 0x20,
        eLabelAttr_BorderBottom = 0x40,
    };
    Q_DECLARE_FLAGS(eLabelAttributes, eLabelAttribute)

    QOrviaLabel(QWidget *parent, QFlags<eLabelAttribute> attributes, QFlags<Qt::WindowType> flags = {});
    QOrviaLabel(const QString &text, QWidget *parent, QFlags<eLabelAttribute> attributes,
                QFlags<Qt::WindowType> flags = {});

    // Five-value setters take normal, hover, pressed, selected, disabled.
    void SetTextColor(const QColor &color);
    void SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetBackgroundColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetBorderColors(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetFont(QFont *font);
    void SetFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled);
    void SetBorderWidth(int width);
    void SetAttribute(QFlags<eLabelAttribute> attributes);
    // m_lock is not mutable, so a method that locks it cannot be const.
    QFlags<eLabelAttribute> GetAttribute();
    void SetSelect(bool on);
    void DeSelect();
    bool IsSelected();
    void SetShowOnlySelectStatusTextColor(bool on);
    void SetIdentity(const QString &identity) { m_identity = identity; }
    QString GetIdentity() const { return m_identity; }
    eLabelState GetCurState();
    QColor GetDrawBGColor(eLabelState state);
    QColor GetDrawTextColor(eLabelState state);
    QColor GetDrawBorderColor(eLabelState state);
    QFont *GetDrawFont(eLabelState state);
    void SetPaletteColor(QPalette::ColorRole role, const QColor &color);

signals:
    void sigClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init(QFlags<eLabelAttribute> attributes);

    QReadWriteLock m_lock; // guards the tables, attributes, border width and the selected flag
    bool m_hover = false;
    bool m_selected = false;
    bool m_pressed = false;
    QFlags<eLabelAttribute> m_attributes;
    QString m_identity;
    // A QColor is invalid until a setter gives it a value.
    QColor m_bgColors[5];
    QColor m_textColors[5];
    QColor m_borderColors[5];
    // Null means that no font was given for that state.
    QFont *m_fonts[5] = {};
    int m_borderWidth = 1;
    bool m_showOnlySelectStatusTextColor = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QOrviaLabel::eLabelAttributes)
