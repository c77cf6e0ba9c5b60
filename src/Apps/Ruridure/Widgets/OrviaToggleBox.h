#pragma once

// The check box and the radio box share one design: a selectable image button showing an on set or
// an off set of five state images, optionally followed by a text label. This base holds it; the two
// boxes differ only in their attribute type, size policies and label alignment. The skin owns the
// images.
#include "Widgets/PixmapWidget.h"

#include <QMargins>
#include <QReadWriteLock>

class QHBoxLayout;
class QOrviaButton;
class QOrviaLabel;

class QOrviaToggleBox : public UI::PixmapWidget
{
    Q_OBJECT
public:
    // Image sets take normal, hover, pressed, selected, disabled, as QOrviaButton::SetImage does.
    void SetOnImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    void SetOffImage(QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected, QPixmap *disabled);
    bool IsSelected();
    void SetSelect(bool on);
    void DeSelect();
    void SetText(const QString &text);
    void SetTextColor(QColor normal, QColor hover, QColor pressed, QColor selected, QColor disabled);
    void SetFont(QFont *normal, QFont *hover, QFont *pressed, QFont *selected, QFont *disabled);
    void SetTextMargin(const QMargins &margins);
    QOrviaButton *GetButton() const { return m_button; }
    QOrviaLabel *GetLabel() const { return m_label; }

signals:
    void sigSelectChange(bool bSelect);

public slots:
    void slotChangeBtnImage(bool bSelect);

protected:
    enum class Kind { Check, Radio };
    QOrviaToggleBox(QWidget *parent, bool withText, Kind kind);
    // Builds only what is still missing, so it can run again.
    void init();

private:
    void showSet(QPixmap *const (&images)[5]);
    void storeSet(QPixmap *(&images)[5], QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *selected,
                  QPixmap *disabled);

    QReadWriteLock m_lock; // brackets the replacement of an image set
    bool m_withText;
    Kind m_kind;
    QHBoxLayout *m_layout = nullptr;
    QOrviaButton *m_button = nullptr;
    QOrviaLabel *m_label = nullptr;
    QPixmap *m_onImages[5] = {};
    QPixmap *m_offImages[5] = {};
};

class QOrviaCheckBox : public QOrviaToggleBox
{
    Q_OBJECT
public:
    enum eCheckAttribute { eCheckAttr_Text = 0x1 };
    Q_DECLARE_FLAGS(eCheckAttributes, eCheckAttribute)
    QOrviaCheckBox(QWidget *parent, QFlags<eCheckAttribute> attributes);

private:
    QFlags<eCheckAttribute> m_attributes;
};

class QOrviaRadioBox : public QOrviaToggleBox
{
    Q_OBJECT
public:
    enum eRadioAttribute { eRadioAttr_Text = 0x1 };
    Q_DECLARE_FLAGS(eRadioAttributes, eRadioAttribute)
    QOrviaRadioBox(QWidget *parent, QFlags<eRadioAttribute> attributes);

private:
    QFlags<eRadioAttribute> m_attributes;
};
