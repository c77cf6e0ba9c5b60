/*
 * Joins a date field and a time field into one UTC-labelled value. Both fields report every change
 * to OnChangeDateTime, which combines them, clamps the result, stores it and emits changeDateTime.
 * setDateTime and the calendar only write to the fields and leave the rest to that path. Clamping
 * writes back to the same fields, so the handler can re-enter itself. The skin supplies font,
 * colours and button images where it has them, and the preferences supply the display formats.
 */
#include "NvDateTimePickWidget.h"

#include "Config/GlobalConfig.h"
#include "Playback/DateTimeFields.h"
#include "Playback/VxCalendar.h"
#include "Widgets/PsButton.h"
#include "skin/SkinEntry.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimeEdit>

using DateTimeFields::Fields;

NvDateTimePickWidget::NvDateTimePickWidget(QWidget *parent, bool rangeLimited, QColor background)
    : QWidget(parent)
    , m_pSkin(QGlobalConfig::GetInstance()->GetSkinLibrary())
    , m_bRangeLimited(rangeLimited)
{
    // Set before the controls exist, because CreateDateTimeEdit starts from a copy of this
    // palette.
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    m_dateTime.setTimeSpec(Qt::UTC);

    // Queued, so the slot runs from the event loop and not inside the emitter; it uses both edits,
    // which CreateControls has yet to make. The direct call at the end of the constructor applies
    // the first formats.
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::signalPreferenceChange, this,
            &NvDateTimePickWidget::slotPreferenceChange, Qt::QueuedConnection);
    CreateControls();
    setFixedHeight(28);
    SetLayout();
    slotPreferenceChange();
}

NvDateTimePickWidget::~NvDateTimePickWidget()
{
    // The calendar is a window of its own, not a child: it goes with the picker.
    delete m_pCalendar;
}

void NvDateTimePickWidget::CreateControls()
{
    CreateCalendar();
    CreateDateTimeEdit();
}

void NvDateTimePickWidget::CreateCalendar()
{
    m_pCalendarBtn = new UI::PsButton(this, 0, QStringLiteral("DateCalendar"));
    if (GUI_SKIN::ButtonImages *images = m_pSkin ? m_pSkin->get_button_image(81) : nullptr) {
        if (images->normal)
            m_pCalendarBtn->LoadImageEx(images->normal, images->over, images->pressed, images->selected,
                                        images->disabled, 5);
    }
    m_pCalendar = new VxCalendar(m_pSkin);
    m_pCalendar->hide();
    connect(m_pCalendarBtn, &QAbstractButton::clicked, this, &NvDateTimePickWidget::showCalendar);
    connect(m_pCalendar, &VxCalendar::selectDate, this, &NvDateTimePickWidget::setDate);
}

void NvDateTimePickWidget::CreateDateTimeEdit()
{
    QFont font;
    if (QFont *skinFont = m_pSkin ? m_pSkin->get_font(37) : nullptr)
        font = *skinFont;
    QPalette palette = this->palette();
    if (m_pSkin) {
        if (QColor *base = m_pSkin->get_define_color(9))
            palette.setColor(QPalette::All, QPalette::Base, *base);
        if (QColor *text = m_pSkin->get_define_color(15)) {
            palette.setColor(QPalette::Active, QPalette::Text, *text);
            palette.setColor(QPalette::Inactive, QPalette::Text, *text);
        }
        if (QColor *disabled = m_pSkin->get_define_color(16))
            palette.setColor(QPalette::Disabled, QPalette::Text, *disabled);
    }
    m_pDateEdit = new QDateEdit(this);
    m_pDateEdit->setObjectName(QStringLiteral("date"));
    m_pDateEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pDateEdit->setFrame(false);
    m_pDateEdit->setFixedSize(65, 28);
    m_pDateEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pTimeEdit = new QTimeEdit(this);
    m_pTimeEdit->setObjectName(QStringLiteral("time"));
    m_pTimeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pTimeEdit->setFrame(false);
    m_pTimeEdit->setFixedSize(55, 28);
    m_pTimeEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(m_pDateEdit), static_cast<QDateTimeEdit *>(m_pTimeEdit)}) {
        edit->setFont(font);
        // In UTC each time of day exists on every date. In local time a daylight-saving change
        // would skip an hour, and the field could not hold a time inside it.
        edit->setTimeSpec(Qt::UTC);
        edit->setPalette(palette);
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, &NvDateTimePickWidget::OnChangeDateTime);
    }
}

void NvDateTimePickWidget::SetLayout()
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(9, 0, 0, 0);
    m_pLayout->addWidget(m_pCalendarBtn);
    m_pLayout->addSpacing(2);
    m_pLayout->addWidget(m_pDateEdit);
    m_pLayout->addSpacing(8);
    m_pLayout->addWidget(m_pTimeEdit);
    m_pLayout->addStretch(1);
}

QString NvDateTimePickWidget::DateFormat(int dateFormat)
{
    return DateTimeFields::DateFormat(dateFormat);
}

QString NvDateTimePickWidget::TimeFormat(int timeFormat)
{
    return DateTimeFields::TimeFormat(timeFormat);
}

void NvDateTimePickWidget::slotPreferenceChange()
{
    const _PREFERENCE_DATA &preference = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_pDateEdit->setDisplayFormat(DateFormat(preference.date_format));
    m_pTimeEdit->setDisplayFormat(TimeFormat(preference.time_format));
}

QDateTime NvDateTimePickWidget::clamp(const QDateTime &value) const
{
    return DateTimeFields::Clamp(value, m_bRangeLimited, m_rangeStart, m_rangeEnd);
}

void NvDateTimePickWidget::OnChangeDateTime()
{
    QDateTime value(m_pDateEdit->date(), m_pTimeEdit->time(), Qt::UTC);
    const QDateTime clamped = clamp(value);
    if (clamped != value) {
        // Example: the range ends on 12 March 20:00 and the date of 11 March 21:00 is changed to
        // 13 March. setDate(12 March) re-enters with 12 March 21:00, still too late, so the inner
        // call sets 20:00 and re-enters once more. Listeners may thus get changeDateTime several
        // times for one edit, here each time with 12 March 20:00.
        value = clamped == m_rangeStart ? m_rangeStart : m_rangeEnd;
        // Each field that changes reports again, with a value inside the range.
        m_pDateEdit->setDate(value.date());
        m_pTimeEdit->setTime(value.time());
    }
    m_dateTime = value;
    emit changeDateTime(m_dateTime);
}

// Stores nothing itself: m_dateTime and changeDateTime follow only if a field really changes. When
// both change, listeners first see the new date with the old time, or that pair clamped, and then
// the final value. Clamping first keeps the target inside the range.
void NvDateTimePickWidget::setDateTime(QDateTime const &value)
{
    const QDateTime shown = clamp(Fields(value));
    m_pDateEdit->setDate(shown.date());
    m_pTimeEdit->setTime(shown.time());
}

// Turns limiting on even if the constructor was told otherwise, and nothing in this class turns it
// off. The value on show is not rechecked here; the new range applies from the next change.
void NvDateTimePickWidget::setDateRange(QDateTime start, QDateTime end)
{
    m_bRangeLimited = true;
    DateTimeFields::NormaliseRange(start, end);
    m_rangeStart = start;
    m_rangeEnd = end;
}

void NvDateTimePickWidget::setDate(QDate date)
{
    m_pDateEdit->setDate(date);
    m_pCalendar->hide();
}

void NvDateTimePickWidget::sltSelectChange(bool)
{
    OnChangeDateTime();
}

// Opens below the button, left edges aligned, and flips on each axis by itself. Example: button
// left 1800, calendar 300 wide, available right edge 1919: 2100 is too far, so x becomes 1500 and
// the calendar ends where the button starts.
QPoint NvDateTimePickWidget::CalendarPosition(const QRect &button, QSize calendar, const QRect &available)
{
    int x = button.left();
    if (x + calendar.width() > available.right())
        x = button.left() - calendar.width();
    int y = button.top() + button.height();
    if (button.top() + calendar.height() > available.bottom())
        y = button.top() - calendar.height();
    return QPoint(x, y);
}

void NvDateTimePickWidget::showCalendar()
{
    const QRect button(m_pCalendarBtn->mapToGlobal(QPoint(0, 0)), m_pCalendarBtn->size());
    const QScreen *screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    m_pCalendar->move(CalendarPosition(button, m_pCalendar->size(), available));
    // Qt applies a change of modality only when the window is next shown, so this precedes show().
    m_pCalendar->setModal(true);
    m_pCalendar->show();
    m_pCalendar->setDate(m_pDateEdit->date());
}
