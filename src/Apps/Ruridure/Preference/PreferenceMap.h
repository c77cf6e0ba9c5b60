#pragma once

#include "Widgets/PixmapWidget.h"

class QOrviaCheckBox;
class QOrviaLineEdit;

namespace UI {

// The Map page: whether map items raise an alert on an event of their device, and for how many
// seconds. It keeps no copies: the dialog reads its two controls.
class QPreferenceMap : public PixmapWidget
{
    Q_OBJECT

public:
    explicit QPreferenceMap(QWidget *parent);

    // The check box's state; true without a check box.
    bool IsEnableEventAlert() const;
    // The field as a decimal number, 0 when it holds none; 30 without a field.
    int GetEventAlertSecond() const;
    // Whether the field holds a number from 1 to 3600.
    bool IsEventAlertSecondAcceptable() const;

private slots:
    void sltchEventAlertSelectChange(bool bSelect);

private:
    void init();
    void LoadPreferenceData();
    void createWidget();
    void createEventAlert();

    QWidget *m_pEventAlertWidget = nullptr;
    QOrviaCheckBox *m_pEnable = nullptr;
    QOrviaLineEdit *m_pSeconds = nullptr;
};

} // namespace UI
