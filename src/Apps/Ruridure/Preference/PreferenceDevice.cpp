/*
 * Builds the page on which the status-check period, the live stream and live buffering are chosen.
 * The constructor makes the widgets, fills the three lists and then selects the entries that match
 * the stored record, in that order, because each step uses what the one before it made. A change
 * in a list runs a slot that turns the list position into a member value. The dialog reads those
 * members when OK is pressed, and nothing here writes to the stored record.
 */
#include "PreferenceDevice.h"

#include "Config/GlobalConfig.h"
#include "PreferencePageSupport.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/PxLabel.h"

#include <QVBoxLayout>

using namespace PreferencePage;

namespace {
// Seconds for each position of the status list, in the order of the texts in initComboData():
// position 3 is 60 here and "1 min" there. A new period has to go into both, and into the bounds
// of 6 used below.
const int kStatusSeconds[] = {10, 20, 30, 60, 120, 300};
}

namespace UI {

QPreferenceDevice::QPreferenceDevice(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    init();
    initComboData();
    LoadPreferenceData();
}

int QPreferenceDevice::GetStatusCheckTimeIndex(int seconds)
{
    // Starts at 1 because position 0 is also the answer for a value that is not in the table: 120
    // gives 4, while 10 and 45 both give 0, which the list shows as 10 sec.
    for (int i = 1; i < 6; ++i) {
        if (kStatusSeconds[i] == seconds)
            return i;
    }
    return 0;
}

void QPreferenceDevice::init()
{
    createLine();
    createWidget();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pStatusWidget);
    layout->addWidget(m_pLines[0]);
    layout->addWidget(m_pStreamWidget);
    layout->addWidget(m_pLines[1]);
    layout->addWidget(m_pBufferingWidget);
    layout->addWidget(m_pEmptyWidget, 1);
    // Connected before LoadPreferenceData() runs, since after their defaults the values the dialog
    // reads are set only in these slots.
    connect(m_pStatusList, &QOrviaCombobox::itemChange, this, &QPreferenceDevice::slotSelchangeStatusCheck);
    connect(m_pStreamList, &QOrviaCombobox::itemChange, this, &QPreferenceDevice::slotSelchangeLiveStream);
    connect(m_pBufferingList, &QOrviaCombobox::itemChange, this, &QPreferenceDevice::slotSelchangeLiveBuffering);
}

void QPreferenceDevice::createLine()
{
    for (QWidget *&line : m_pLines) {
        if (!line)
            line = MakeSeparator(this);
    }
}

void QPreferenceDevice::createWidget()
{
    createStatusWidget();
    createMultiStreamWidget();
    createLiveBufferingWidget();
    createUSBKeyboardWidget();
}

QWidget *QPreferenceDevice::makeSection(const QString &title)
{
    auto *section = new QWidget(this);
    section->setFixedSize(424, 108);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(20, 10, 20, 24);
    column->setSpacing(0);
    column->addWidget(MakeTitle(section, title));
    return section;
}

void QPreferenceDevice::createStatusWidget()
{
    m_pStatusWidget = makeSection(tr("Status check"));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(12, 0, 12, 0);
    inner->setSpacing(0);
    m_pStatusList = MakeList(m_pStatusWidget, {}, 255, 34, "statusCheck");
    inner->addWidget(m_pStatusList);
    inner->addStretch(1);
    // The cast holds because makeSection() gives the section a QVBoxLayout; another layout type
    // there would make it null. addLayout() also gives the parentless inner layout its owner.
    qobject_cast<QVBoxLayout *>(m_pStatusWidget->layout())->addLayout(inner);
}

void QPreferenceDevice::createMultiStreamWidget()
{
    m_pStreamWidget = makeSection(tr("Multi stream setup"));
    auto *column = qobject_cast<QVBoxLayout *>(m_pStreamWidget->layout());
    QHBoxLayout *row = MakeRow(12, 0, 12, 0);
    row->addWidget(MakeLabel(m_pStreamWidget, tr("Live"), DefineColor(8, Qt::lightGray), 19, 63, 34));
    row->addSpacing(16);
    m_pStreamList = MakeList(m_pStreamWidget, {}, 255, 34, "liveStream");
    row->addWidget(m_pStreamList);
    row->addStretch(1);
    column->addLayout(row);
    QHBoxLayout *empty = MakeRow(12, 0, 12, 0);
    empty->addStretch(1);
    column->addLayout(empty);
}

void QPreferenceDevice::createLiveBufferingWidget()
{
    m_pBufferingWidget = makeSection(tr("Buffering"));
    auto *column = qobject_cast<QVBoxLayout *>(m_pBufferingWidget->layout());
    QHBoxLayout *row = MakeRow(12, 0, 12, 0);
    row->addWidget(MakeLabel(m_pBufferingWidget, tr("Live"), DefineColor(8, Qt::lightGray), 19, 63, 34));
    row->addSpacing(16);
    m_pBufferingList = MakeList(m_pBufferingWidget, {}, 255, 34, "liveBuffering");
    row->addWidget(m_pBufferingList);
    row->addStretch(1);
    column->addLayout(row);
    QHBoxLayout *empty = MakeRow(12, 0, 12, 0);
    empty->addStretch(1);
    column->addLayout(empty);
}

// An empty block without controls, placed last on the page. Its 402 and the three sections of 108
// make 726 in height before the two separators are added.
void QPreferenceDevice::createUSBKeyboardWidget()
{
    m_pEmptyWidget = new QWidget(this);
    m_pEmptyWidget->setFixedSize(424, 402);
    auto *column = new QVBoxLayout(m_pEmptyWidget);
    column->setContentsMargins(0, 10, 0, 21);
    column->setSpacing(0);
}

void QPreferenceDevice::initComboData()
{
    const QStringList periods {tr("10 sec"), tr("20 sec"), tr("30 sec"), tr("1 min"), tr("2 min"), tr("5 min")};
    for (int i = 0; i < periods.size(); ++i)
        m_pStatusList->insertitem(DropListItem_Text, periods.at(i), QVariant(i));
    // The position is used directly as the DEVICE_LIVE_STREAM value, both when loading and in the
    // slot, so these texts must stay in the order of that enum.
    const QStringList streams {tr("Auto stream"), tr("1st stream"), tr("2st stream")};
    for (int i = 0; i < streams.size(); ++i)
        m_pStreamList->insertitem(DropListItem_Text, streams.at(i), QVariant(i));
    const QStringList buffering {tr("Not Used"), tr("Used")};
    for (int i = 0; i < buffering.size(); ++i)
        m_pBufferingList->insertitem(DropListItem_Text, buffering.at(i), QVariant(i));
}

void QPreferenceDevice::LoadPreferenceData()
{
    const _PREFERENCE_DATA &stored = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_pStatusList->selectIndex(GetStatusCheckTimeIndex(stored.status_check));
    m_pStreamList->selectIndex(stored.live_stream);
    m_pBufferingList->selectIndex(stored.live_buffering ? 1 : 0);
}

void QPreferenceDevice::slotSelchangeStatusCheck()
{
    const int index = m_pStatusList->currentIndex();
    // A position outside the table, such as -1, gives 10 instead of a read out of bounds; position
    // 4 gives 120.
    m_nStatusCheck = index >= 0 && index < 6 ? kStatusSeconds[index] : 10;
}

void QPreferenceDevice::slotSelchangeLiveStream()
{
    m_nLiveStream = static_cast<DEVICE_LIVE_STREAM>(m_pStreamList->currentIndex());
}

void QPreferenceDevice::slotSelchangeLiveBuffering()
{
    m_bLiveBuffering = m_pBufferingList->currentIndex() != 0;
}

} // namespace UI
