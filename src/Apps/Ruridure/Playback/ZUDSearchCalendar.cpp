/*
 * Adds recording marks and a time field to the month calendar. Changing the month asks the manager
 * for that month's recording information and shows the month; when the manager signals new
 * information, the grid is written again with the recorded days coloured. A picked day leaves as a
 * range of seconds through selectTimeRange. An edit of the time only stores the value and starts
 * or rewinds a delay, and the end of that delay emits signalGotoTime.
 */
#include "ZUDSearchCalendar.h"

#include "ColorWidget.h"
#include "PlayBackCtrlManager.h"
#include "SkinValues.h"
#include "VxTimeEdit.h"

#include "Widgets/PsButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QTimeLine>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSearchCalendar, "ruridure.playback.calendar", QtWarningMsg)

namespace {

const QColor kRecorded(24, 114, 188);
const QColor kOtherMonth(19, 57, 90);
const QColor kSeparatorText(170, 190, 206);

// Midnight of the day, read as UTC whatever the local zone is, so that 2 January 1970 gives 86400.
qulonglong DaySeconds(const QDate &day)
{
    return qulonglong(QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

UI::PsButton *StepButton(QWidget *parent, const QString &name, GUI_SKIN::CSkinEntry *skin, unsigned int id)
{
    auto *button = new UI::PsButton(parent, 0, name);
    if (GUI_SKIN::ButtonImages *images = PlaybackSkin::Buttons(skin, id))
        button->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled, 5);
    return button;
}

} // namespace

ZUDSearchCalendar::ZUDSearchCalendar(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin)
    : VxCalendar(skin)
    , m_pManager(manager)
{
    setFixedSize(298, 338);
    // The time line serves as a delay that can be rewound: only its finished signal is used, so
    // frames and update steps are kept to a minimum.
    m_pApplyDelay = new QTimeLine(400, this);
    m_pApplyDelay->setFrameRange(0, 1);
    m_pApplyDelay->setUpdateInterval(400);

    m_selectConnection = connect(this, &VxCalendar::selectDate, this, &ZUDSearchCalendar::setTimeRange);
    m_recInfoConnection
        = connect(manager, &ZUDPlayBackCtrlManager::updateRecInfo, this, &ZUDSearchCalendar::refreshMarks);

    QVBoxLayout *layout = mainLayout();
    layout->addSpacing(10);
    auto *separatorRow = new QHBoxLayout;
    separatorRow->setContentsMargins(16, 0, 16, 0);
    auto *separator = new ColorWidget(this, QColor(44, 68, 90), kSeparatorText);
    separator->setFixedHeight(1);
    separatorRow->addWidget(separator);
    layout->addLayout(separatorRow);
    layout->addSpacing(16);

    auto *timeRow = new QHBoxLayout;
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(0);
    timeRow->addSpacing(16);
    auto *label = new QLabel(tr("Time"), this);
    label->setFixedSize(40, 28);
    timeRow->addWidget(label);
    timeRow->addSpacing(30);
    const QColor boxColour = PlaybackSkin::Define(skin, 11, QColor(12, 23, 34));
    auto *box = new ColorWidget(this, boxColour, kSeparatorText);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    m_pTimeEdit = new VxTimeEdit(box);
    m_pTimeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pTimeEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTimeEdit->setFixedSize(170, 28);
    m_pTimeEdit->setFont(PlaybackSkin::Font(skin, 37));
    m_pTimeEdit->setFrame(false);
    QPalette palette = m_pTimeEdit->palette();
    palette.setColor(QPalette::All, QPalette::Base, boxColour);
    palette.setColor(QPalette::All, QPalette::Text, PlaybackSkin::Define(skin, 15, Qt::white));
    m_pTimeEdit->setPalette(palette);
    m_pTimeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    boxLayout->addWidget(m_pTimeEdit);
    auto *steps = new QVBoxLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(4);
    UI::PsButton *up = StepButton(box, QStringLiteral("timeup"), skin, 84);
    UI::PsButton *down = StepButton(box, QStringLiteral("timedown"), skin, 85);
    steps->addWidget(up);
    steps->addWidget(down);
    boxLayout->addLayout(steps);
    timeRow->addWidget(box);
    timeRow->addSpacing(16);
    layout->addLayout(timeRow);

    // Connected after the field is set up, so that nothing the setup changes can start the delay.
    connect(m_pTimeEdit, &QTimeEdit::timeChanged, this, &ZUDSearchCalendar::slotTimeChange);
    connect(up, &QAbstractButton::clicked, m_pTimeEdit, &QAbstractSpinBox::stepUp);
    connect(down, &QAbstractButton::clicked, m_pTimeEdit, &QAbstractSpinBox::stepDown);
    connect(m_pApplyDelay, &QTimeLine::finished, this, &ZUDSearchCalendar::slotApplyTimeChange);

    // A virtual call made in the base constructor reaches VxCalendar's own version, so the marked
    // grid has to be written here.
    insertCalanderText();
}

ZUDSearchCalendar::~ZUDSearchCalendar()
{
    disconnect(m_selectConnection);
    disconnect(m_recInfoConnection);
}

void ZUDSearchCalendar::insertCalanderText()
{
    // Before the constructor has run this far the base's plain grid stands.
    if (!m_pManager) {
        VxCalendar::insertCalanderText();
        return;
    }
    // Days outside the shown month are coloured without asking the manager; within it any non-zero
    // answer counts as recorded.
    writeDayGrid([this](const QDate &day, bool inMonth) {
        if (!inMonth)
            return kOtherMonth;
        return m_pManager->getDevice1DayRecInfo(-1, DaySeconds(day)) != 0 ? kRecorded : QColor(Qt::white);
    });
}

void ZUDSearchCalendar::refreshMarks()
{
    insertCalanderText();
    update();
}

void ZUDSearchCalendar::showMonth(QDate date)
{
    // The first of the month at 00:00 on the playback scale, forward and back alike.
    const QDate first(date.year(), date.month(), 1);
    // The span is 31 days for each month, so a request for a 30-day month also covers the first
    // day of the next. The marks are filled in by refreshMarks once the manager signals
    // updateRecInfo.
    m_pManager->requestDevice1DayRecInfo(DaySeconds(first), kMonthRequestSpan);
    setDate(date);
}

void ZUDSearchCalendar::nextMonth()
{
    // QDate::addMonths keeps the day where it can and otherwise takes the month's last one: 31
    // January becomes 28 or 29 February.
    showMonth(shownDate().addMonths(1));
}

void ZUDSearchCalendar::preMonth()
{
    showMonth(shownDate().addMonths(-1));
}

void ZUDSearchCalendar::setTimeRange(QDate date)
{
    const qulonglong start = DaySeconds(date);
    // The end is the next day's midnight, 86400 seconds after the start.
    const qulonglong end = DaySeconds(date.addDays(1));
    qCDebug(lcSearchCalendar) << "setTimeRange" << start << end;
    emit selectTimeRange(start, end, true);
}

void ZUDSearchCalendar::slotTimeChange(QTime time)
{
    m_selectedTime = time;
    // start() does nothing on a time line that is already running, so a running one is set back to
    // 0 instead. Changes at 0 ms and 300 ms therefore give one signal, carrying the second time.
    if (m_pApplyDelay->state() == QTimeLine::Running)
        m_pApplyDelay->setCurrentTime(0);
    else
        m_pApplyDelay->start();
}

void ZUDSearchCalendar::slotApplyTimeChange()
{
    emit signalGotoTime(m_selectedTime);
}
