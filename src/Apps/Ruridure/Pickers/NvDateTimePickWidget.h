#pragma once

#include <QColor>
#include <QDateTime>
#include <QWidget>

class QDateEdit;
class QHBoxLayout;
class QTimeEdit;
class VxCalendar;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PsButton;
}

// A one-line editor of a date and a time of day: a calendar button, a date field and a time field,
// in the formats of the date-format and time-format preferences. The value carries the fields'
// calendar fields labelled UTC; nothing converts between local time and UTC. With range limiting
// on, every change is clamped into the range.
class NvDateTimePickWidget : public QWidget
{
    Q_OBJECT

public:
    NvDateTimePickWidget(QWidget *parent, bool rangeLimited, QColor background);
    ~NvDateTimePickWidget() override;

    void setDateTime(QDateTime const &value);
    void setDateRange(QDateTime start, QDateTime end);
    QDateTime dateTime() const { return m_dateTime; }

    QDateTime rangeStart() const { return m_rangeStart; }
    QDateTime rangeEnd() const { return m_rangeEnd; }
    QDateEdit *dateEdit() const { return m_pDateEdit; }
    QTimeEdit *timeEdit() const { return m_pTimeEdit; }
    VxCalendar *calendar() const { return m_pCalendar; }
    UI::PsButton *calendarButton() const { return m_pCalendarBtn; }

    // Where the calendar opens for a button at `button` (global) within the available area.
    static QPoint CalendarPosition(const QRect &button, QSize calendar, const QRect &available);
    // The display formats of the preference values.
    static QString DateFormat(int dateFormat);
    static QString TimeFormat(int timeFormat);

signals:
    void changeDateTime(QDateTime date);

public slots:
    void setDate(QDate date);
    void showCalendar();
    void OnChangeDateTime();
    void slotPreferenceChange();
    void sltSelectChange(bool bSelect);

private:
    void CreateControls();
    void CreateCalendar();
    void CreateDateTimeEdit();
    void SetLayout();
    QDateTime clamp(const QDateTime &value) const;

    UI::PsButton *m_pCalendarBtn = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    VxCalendar *m_pCalendar = nullptr; // a window of its own; deleted with the picker
    QDateEdit *m_pDateEdit = nullptr;
    QTimeEdit *m_pTimeEdit = nullptr;
    QDateTime m_dateTime;
    QDateTime m_rangeStart;
    QDateTime m_rangeEnd;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    bool m_bRangeLimited = false;
};
