#pragma once

#include "VxCalendar.h"

#include <QTime>

class QTimeLine;
class VxTimeEdit;
class ZUDPlayBackCtrlManager;

// The playback search calendar: the month calendar with the days on which the playback device
// recorded anything in blue, a picked day turned into a one-day view, and a time field whose
// value, 400 ms after its last change, asks playback to go to that time of the day. Days are on
// the playback time scale (the device's wall clock counted as UTC).
class ZUDSearchCalendar : public VxCalendar
{
    Q_OBJECT

public:
    static constexpr qulonglong kMonthRequestSpan = 2678400; // 31 days

    ZUDSearchCalendar(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin);
    ~ZUDSearchCalendar() override;

    VxTimeEdit *timeEdit() const { return m_pTimeEdit; }

signals:
    void selectTimeRange(qulonglong start, qulonglong end, bool bcalander);
    void signalGotoTime(QTime time);

public slots:
    void nextMonth() override;
    void preMonth() override;

protected:
    void insertCalanderText() override;

private slots:
    void setTimeRange(QDate date);
    void slotTimeChange(QTime time);
    void slotApplyTimeChange();
    // The manager has new recording information: the marks follow it.
    void refreshMarks();

private:
    // Asks for the days of the month of `date` and shows it.
    void showMonth(QDate date);

    ZUDPlayBackCtrlManager *m_pManager;
    VxTimeEdit *m_pTimeEdit = nullptr;
    QTimeLine *m_pApplyDelay = nullptr;
    QTime m_selectedTime;
    QMetaObject::Connection m_selectConnection;
    QMetaObject::Connection m_recInfoConnection;
};
