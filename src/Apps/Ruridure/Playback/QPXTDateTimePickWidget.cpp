/*
 * Combines a date field, a time field and a DST tick box into one time value. An edit, a step
 * button or a day picked in the calendar changes a field, whose change signal runs
 * OnChangeDateTime: it joins the two fields, clamps the result, stores it, updates the DST box and
 * emits changeDateTime. setDateTime writes both fields with their signals blocked and then calls
 * OnChangeDateTime itself, so listeners hear of one change, not two. The ranges given to
 * setDateRange and setDstRange are just stored; they take effect the next time a value is
 * evaluated.
 */
#include "QPXTDateTimePickWidget.h"

#include "ColorWidget.h"
#include "DateTimeFields.h"
#include "SkinValues.h"
#include "VxCalendar.h"

#include "Config/GlobalConfig.h"
#include "Widgets/PsButton.h"
#include "Widgets/WidgetFactory.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

// The threshold is warning, so the qCDebug lines below stay silent until a logging rule enables
// this category.
Q_LOGGING_CATEGORY(lcPicker, "ruridure.playback.picker", QtWarningMsg)

namespace {

const QColor kBoxText(170, 190, 206);
constexpr qint64 kDstHour = 3600;
constexpr int kStepGap = 2;
// Two steps and their gap fill the box height: (28 - 2) / 2 = 13, and 13 + 2 + 13 = 28. An odd gap
// would leave a pixel over in the integer division.
constexpr int kStepSize = (28 - kStepGap) / 2;

UI::PsButton *ImageButton(QWidget *parent, const QString &name, GUI_SKIN::CSkinEntry *skin, unsigned int id)
{
    auto *button = new UI::PsButton(parent, 0, name);
    // A skin without usable pictures still yields a button, just without images, so layout and
    // connections need no special case.
    if (GUI_SKIN::ButtonImages *images = PlaybackSkin::Buttons(skin, id))
        button->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled, 5);
    return button;
}

// Adds no gaps of its own: those in the date and time boxes come from explicit addSpacing calls,
// which slotPreferenceChange counts again when it works out the box widths. Change both together.
QHBoxLayout *BoxLayout(QWidget *box)
{
    auto *layout = new QHBoxLayout(box);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

QPXTDateTimePickWidget::QPXTDateTimePickWidget(GUI_SKIN::CSkinEntry *skin, bool rangeLimited, QWidget *parent, QColor)
    : QWidget(parent)
    , m_bRangeLimited(rangeLimited)
    , m_pSkin(skin)
{
    const QColor boxColour = PlaybackSkin::Define(skin, 11, QColor(12, 23, 34));
    m_pDateBox = new ColorWidget(this, boxColour, kBoxText);
    m_pDateBox->setFixedSize(100, 28);
    m_pTimeBox = new ColorWidget(this, boxColour, kBoxText);
    m_pTimeBox->setFixedSize(80, 28);
    m_pDstBox = new ColorWidget(this, boxColour, kBoxText);
    m_pDstBox->setFixedSize(60, 28);
    m_pDstCheck = CreateOrviaCheckBox(1, tr("DST"), 15, m_pDstBox);
    m_pDstCheck->setFixedSize(60, 28);
    m_pCalendarBtn = ImageButton(m_pDateBox, QStringLiteral("DateCalendar"), skin, 81);
    m_pTimeUp = ImageButton(m_pTimeBox, QStringLiteral("timeup"), skin, 84);
    m_pTimeDown = ImageButton(m_pTimeBox, QStringLiteral("timedown"), skin, 85);
    // Both steps, one above the other, inside the 28-pixel box: the skin's pictures are drawn
    // larger (28 each) and scale down into their buttons; at their own size the lower was cut.
    for (UI::PsButton *step : {m_pTimeUp, m_pTimeDown})
        step->setFixedSize(kStepSize, kStepSize);

    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Base, boxColour);
    // Active and Inactive get the same colour, so the text does not change when the window loses
    // the focus.
    palette.setColor(QPalette::Active, QPalette::Text, PlaybackSkin::Define(skin, 15, Qt::white));
    palette.setColor(QPalette::Inactive, QPalette::Text, PlaybackSkin::Define(skin, 15, Qt::white));
    palette.setColor(QPalette::Disabled, QPalette::Text, PlaybackSkin::Define(skin, 4));
    m_pDateEdit = new QDateEdit(m_pDateBox);
    m_pDateEdit->setObjectName(QStringLiteral("date"));
    m_pDateEdit->setFixedSize(73, 20);
    m_pDateEdit->setAlignment(Qt::AlignCenter);
    m_pTimeEdit = new QTimeEdit(m_pTimeBox);
    m_pTimeEdit->setObjectName(QStringLiteral("time"));
    m_pTimeEdit->setFixedSize(78, 20);
    m_pTimeEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The casts give the list one element type; a QDateEdit * and a QTimeEdit * side by side would
    // not deduce one.
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(m_pDateEdit), static_cast<QDateTimeEdit *>(m_pTimeEdit)}) {
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        edit->setFrame(false);
        edit->setFont(PlaybackSkin::Font(skin, 37));
        edit->setPalette(palette);
    }
    // Needs both fields with their final font and the buttons at their size, because it measures
    // text and adds up widths. It also runs before the change signals are connected, so setting
    // the formats reports nothing.
    slotPreferenceChange();

    QHBoxLayout *date = BoxLayout(m_pDateBox);
    date->addSpacing(5);
    date->addWidget(m_pCalendarBtn);
    date->addSpacing(5);
    date->addWidget(m_pDateEdit);
    QHBoxLayout *time = BoxLayout(m_pTimeBox);
    time->addSpacing(5);
    time->addWidget(m_pTimeEdit);
    time->addSpacing(5);
    auto *steps = new QVBoxLayout;
    steps->setSpacing(kStepGap);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->addWidget(m_pTimeUp);
    steps->addWidget(m_pTimeDown);
    time->addLayout(steps);
    time->addStretch(1);
    QHBoxLayout *dst = BoxLayout(m_pDstBox);
    dst->setContentsMargins(5, 0, 5, 0);
    dst->addWidget(m_pDstCheck);
    QHBoxLayout *layout = BoxLayout(this);
    layout->addWidget(m_pDateBox);
    layout->addSpacing(5);
    layout->addWidget(m_pTimeBox);
    layout->addSpacing(5);
    layout->addWidget(m_pDstBox);

    m_pCalendar = new VxCalendar(skin);
    m_pCalendar->hide();
    // UTC has no clock changes, so the fields accept each hour of a day, including one that local
    // time skips in spring. OnChangeDateTime labels its value UTC to match.
    m_pDateEdit->setTimeSpec(Qt::UTC);
    m_pTimeEdit->setTimeSpec(Qt::UTC);
    m_dateTime.setTimeSpec(Qt::UTC);

    connect(m_pTimeUp, &QAbstractButton::clicked, m_pTimeEdit, &QAbstractSpinBox::stepUp);
    connect(m_pTimeDown, &QAbstractButton::clicked, m_pTimeEdit, &QAbstractSpinBox::stepDown);
    connect(m_pCalendarBtn, &QAbstractButton::clicked, this, &QPXTDateTimePickWidget::showCalendar);
    connect(m_pCalendar, &VxCalendar::selectDate, this, &QPXTDateTimePickWidget::setDate);
    connect(m_pDateEdit, &QDateTimeEdit::dateTimeChanged, this, &QPXTDateTimePickWidget::OnChangeDateTime);
    connect(m_pTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &QPXTDateTimePickWidget::OnChangeDateTime);
    connect(m_pDstCheck, &QOrviaCheckBox::sigSelectChange, this, &QPXTDateTimePickWidget::sltSelectChange);
    // Queued: the formats are re-read from the event loop, after the code that emitted the signal
    // has moved on.
    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::signalPreferenceChange, this,
            &QPXTDateTimePickWidget::slotPreferenceChange, Qt::QueuedConnection);

    // Starts without DST; the box stays hidden until SetEnableDst or SetVisibleDst asks for it.
    m_bEnableDst = false;
    m_pDstBox->hide();
    m_pDstCheck->SetSelect(false);
}

QPXTDateTimePickWidget::~QPXTDateTimePickWidget()
{
    // The calendar is a window of its own, not a child: it goes with the picker.
    delete m_pCalendar;
}

// Applies the operator's date and time formats and then refits the widths, in that order, because
// the sample texts are made with the new formats. Called once by the constructor and again at each
// preference change.
void QPXTDateTimePickWidget::slotPreferenceChange()
{
    qCDebug(lcPicker) << "slotChangePreference";
    const _PREFERENCE_DATA &preference = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_pDateEdit->setDisplayFormat(DateTimeFields::DateFormat(preference.date_format));
    m_pTimeEdit->setDisplayFormat(DateTimeFields::TimeFormat(preference.time_format));
    // Each field as wide as the widest text it shows in the skin's font (a fixed 73 pixels cut a
    // date to "2026/12/1"): a late day of a late month, a morning and an evening hour (their AM and
    // PM texts may differ), in the field's own locale. Each box as wide as its field and buttons.
    const auto fit = [](QDateTimeEdit *edit, const QStringList &texts) {
        int widest = 0;
        for (const QString &text : texts)
            widest = std::max(widest, edit->fontMetrics().horizontalAdvance(text));
        // The option repeats the fields' own settings, no frame and no buttons, so the style adds
        // no room for either to the text size.
        QStyleOptionSpinBox option;
        option.initFrom(edit);
        option.frame = false;
        option.buttonSymbols = QAbstractSpinBox::NoButtons;
        option.subControls = QStyle::SC_SpinBoxEditField;
        // The line edit inside keeps two pixels each side, and one more for the cursor.
        const QSize text(widest + 5, edit->height());
        edit->setFixedWidth(edit->style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, edit).width());
    };
    const QString dateFormat = m_pDateEdit->displayFormat();
    const QString timeFormat = m_pTimeEdit->displayFormat();
    fit(m_pDateEdit, {m_pDateEdit->locale().toString(QDate(2000, 12, 28), dateFormat)});
    fit(m_pTimeEdit,
        {m_pTimeEdit->locale().toString(QTime(8, 58, 58), timeFormat),
         m_pTimeEdit->locale().toString(QTime(20, 58, 58), timeFormat)});
    // The sums mirror the layouts built in the constructor plus 3 pixels at the right. For the
    // time box with its 13-pixel steps that is 5 + field + 5 + 13 + 3, so the minimum of 80 holds
    // until the field is wider than 54.
    m_pDateBox->setFixedWidth(std::max(100, 5 + m_pCalendarBtn->width() + 5 + m_pDateEdit->width() + 3));
    m_pTimeBox->setFixedWidth(std::max(80, 5 + m_pTimeEdit->width() + 5 + m_pTimeUp->width() + 3));
}

// The one place where the value is taken from the fields; edits, setDateTime and the DST tick end
// here. Emits on each call, even when the value is the same as before.
void QPXTDateTimePickWidget::OnChangeDateTime()
{
    QDateTime value(m_pDateEdit->date(), m_pTimeEdit->time(), Qt::UTC);
    const QDateTime clamped = DateTimeFields::Clamp(value, m_bRangeLimited, m_rangeMinimum, m_rangeMaximum);
    // A value the clamp altered is replaced by one of the stored bounds: the minimum if the clamp
    // gave that, otherwise the maximum. showFields blocks the signals, so this correction does not
    // call the method again.
    if (clamped != value) {
        value = clamped == m_rangeMinimum ? m_rangeMinimum : m_rangeMaximum;
        showFields(value);
    }
    m_dateTime = value;
    // Done before the signal, so a listener that calls isDst() gets the answer for the new value.
    if (m_bEnableDst)
        showDstBox(isDstRange(value));
    emit changeDateTime(m_dateTime);
}

void QPXTDateTimePickWidget::showDstBox(bool shown)
{
    m_pDstBox->setVisible(shown);
    // A tick the operator cannot see must not move the time by an hour.
    if (!shown)
        m_pDstCheck->SetSelect(false);
}

// Both ends count: with an end at 02:00, times from 01:00 to 02:00 are inside and 00:59:59 is not.
// Without a valid end nothing is inside.
bool QPXTDateTimePickWidget::isDstRange(QDateTime const &t) const
{
    return m_dstEnd.isValid() && m_dstEnd.addSecs(-kDstHour) <= t && t <= m_dstEnd;
}

void QPXTDateTimePickWidget::setDateTime(QDateTime const &value)
{
    const QDateTime shown
        = DateTimeFields::Clamp(DateTimeFields::Fields(value), m_bRangeLimited, m_rangeMinimum, m_rangeMaximum);
    qCDebug(lcPicker) << "setDateTime" << shown;
    // The stored value must be valid for the shortcut: after showNoValue the fields hold their
    // minimums, and a real value equal to them still has to replace the special texts.
    if (m_dateTime.isValid() && shown.date() == m_pDateEdit->date() && shown.time() == m_pTimeEdit->time())
        return;
    showFields(shown);
    OnChangeDateTime();
}

void QPXTDateTimePickWidget::showFields(const QDateTime &value)
{
    // Both fields change before the value is reported once: a date and a time reported one at a
    // time would pass through a value that is neither the old nor the new one.
    const QSignalBlocker blockDate(m_pDateEdit);
    // The blockers restore the previous signal state when they go out of scope, on return from
    // this method.
    const QSignalBlocker blockTime(m_pTimeEdit);
    // A value is shown: midnight, the time field's minimum, must not read as no value.
    m_pDateEdit->setSpecialValueText(QString());
    m_pTimeEdit->setSpecialValueText(QString());
    m_pDateEdit->setDate(value.date());
    m_pTimeEdit->setTime(value.time());
}

void QPXTDateTimePickWidget::showNoValue(const QString &text)
{
    // Each field shows its special text while it holds its minimum.
    const QSignalBlocker blockDate(m_pDateEdit);
    const QSignalBlocker blockTime(m_pTimeEdit);
    m_pDateEdit->setSpecialValueText(text);
    m_pTimeEdit->setSpecialValueText(QStringLiteral("--:--:--"));
    // Moving to the minimum is what makes the special texts appear; the time field's minimum is
    // midnight.
    m_pDateEdit->setDate(m_pDateEdit->minimumDate());
    m_pTimeEdit->setTime(m_pTimeEdit->minimumTime());
    m_dateTime = QDateTime();
    showDstBox(false);
}

// Turns limiting on even if the constructor was told otherwise. The value now shown is not clamped
// here but at the next edit or setDateTime.
void QPXTDateTimePickWidget::setDateRange(QDateTime minimum, QDateTime maximum)
{
    m_bRangeLimited = true;
    DateTimeFields::NormaliseRange(minimum, maximum);
    m_rangeMinimum = minimum;
    m_rangeMaximum = maximum;
}

// Does not re-evaluate the box, so set the range before SetEnableDst(true); otherwise the box
// follows at the next change of value.
void QPXTDateTimePickWidget::setDstRange(QDateTime start, QDateTime end)
{
    m_dstStart = DateTimeFields::Fields(start);
    m_dstEnd = DateTimeFields::Fields(end);
}

// Enabling judges the stored value at once; disabling hides the box and clears the tick, and
// OnChangeDateTime then leaves the box alone.
void QPXTDateTimePickWidget::SetEnableDst(bool enable)
{
    m_bEnableDst = enable;
    if (!enable) {
        m_pDstBox->hide();
        m_pDstCheck->SetSelect(false);
    } else {
        showDstBox(isDstRange(m_dateTime));
    }
}

// Shows or hides the box regardless of the range. While DST is enabled, the next change of value
// decides again from the range.
void QPXTDateTimePickWidget::SetVisibleDst(bool visible)
{
    showDstBox(visible);
}

// A tick counts just while DST is enabled and the box is shown. isHidden() looks at the box's own
// flag, so the answer does not change when a parent is hidden.
bool QPXTDateTimePickWidget::isDst() const
{
    return m_bEnableDst && !m_pDstBox->isHidden() && m_pDstCheck->IsSelected();
}

bool QPXTDateTimePickWidget::isDstBoxShown() const
{
    return !m_pDstBox->isHidden();
}

void QPXTDateTimePickWidget::showCalendar()
{
    // Global coordinates, because the calendar is a top-level window; 34 pixels down puts it below
    // the 28-pixel boxes.
    m_pCalendar->move(mapToGlobal(QPoint(20, 34)));
    // Must precede show(): a change of modality has no effect on a window that is already visible.
    m_pCalendar->setModal(true);
    m_pCalendar->show();
    m_pCalendar->setDate(m_pDateEdit->date());
}

void QPXTDateTimePickWidget::setDate(QDate date)
{
    qCDebug(lcPicker) << "setDate" << date;
    // Signals stay on here, so a different date reaches OnChangeDateTime through the field, with
    // the time kept. Picking the date already shown reports nothing.
    m_pDateEdit->setDate(date);
    m_pCalendar->hide();
}

// The tick alters neither field, so the same time is emitted again; listeners tell the two
// repeated hours apart through isDst().
void QPXTDateTimePickWidget::sltSelectChange(bool)
{
    OnChangeDateTime();
}
