#pragma once

#include <QColor>
#include <QDateTime>
#include <QWidget>

class ColorWidget;
class QDateEdit;
class QOrviaCheckBox;
class QTimeEdit;
class VxCalendar;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PsButton;
}

// The date-and-time field of recorded time: a date field with a calendar button, a time field
// with step buttons and, within the last hour before the end of daylight saving time, a "DST" box
// that picks the second of the two repeated hours. The value carries the fields' calendar fields
// labelled UTC (the playback time scale); with a range every change is clamped into it.
class QPXTDateTimePickWidget : public QWidget
{
    Q_OBJECT

public:
    // The colour is accepted for the callers' sake and not used.
    QPXTDateTimePickWidget(GUI_SKIN::CSkinEntry *skin, bool rangeLimited, QWidget *parent, QColor);
    ~QPXTDateTimePickWidget() override;

    void setDateTime(QDateTime const &value);
    // Invalid while the picker shows no value (showNoValue).
    QDateTime dateTime() const { return m_dateTime; }
    // Shows `text` in the date field and dashes in the time field in place of a value, until the
    // next setDateTime: for a bound the picker stands for that nobody knows yet.
    void showNoValue(const QString &text);
    void setDateRange(QDateTime minimum, QDateTime maximum);
    QDateTime rangeMinimum() const { return m_rangeMinimum; }
    QDateTime rangeMaximum() const { return m_rangeMaximum; }
    void setDstRange(QDateTime start, QDateTime end);
    void SetEnableDst(bool enable);
    void SetVisibleDst(bool visible);
    bool isDst() const;
    bool isDstRange(QDateTime const &t) const;
    // Whether the DST box shows (its own flag, also while the picker is hidden).
    bool isDstBoxShown() const;

    QDateEdit *dateEdit() const { return m_pDateEdit; }
    QTimeEdit *timeEdit() const { return m_pTimeEdit; }
    QOrviaCheckBox *dstCheck() const { return m_pDstCheck; }
    VxCalendar *calendar() const { return m_pCalendar; }
    UI::PsButton *calendarButton() const { return m_pCalendarBtn; }

signals:
    void changeDateTime(QDateTime date);

protected slots:
    void setDate(QDate date);
    void showCalendar();
    void OnChangeDateTime();
    void slotPreferenceChange();
    void sltSelectChange(bool bSelect);

private:
    // Shows or hides the DST box; hiding it clears its tick.
    void showDstBox(bool shown);
    // Shows a value in both fields without their change signals.
    void showFields(const QDateTime &value);

    ColorWidget *m_pDateBox = nullptr;
    ColorWidget *m_pTimeBox = nullptr;
    ColorWidget *m_pDstBox = nullptr;
    UI::PsButton *m_pCalendarBtn = nullptr;
    QDateEdit *m_pDateEdit = nullptr;
    QTimeEdit *m_pTimeEdit = nullptr;
    UI::PsButton *m_pTimeUp = nullptr;
    UI::PsButton *m_pTimeDown = nullptr;
    QOrviaCheckBox *m_pDstCheck = nullptr;
    VxCalendar *m_pCalendar = nullptr; // a window of its own; deleted with the picker
    QDateTime m_dateTime;
    QDateTime m_rangeMinimum;
    QDateTime m_rangeMaximum;
    bool m_bRangeLimited;
    GUI_SKIN::CSkinEntry *m_pSkin;
    QDateTime m_dstStart;
    QDateTime m_dstEnd;
    bool m_bEnableDst = false;
};
