/*
 * Builds the page for the OSD items, the two display buttons and the dwell time of event alerts.
 * The constructor creates and connects the controls, fills the dwell list and then loads the
 * stored record into the controls and the members behind them. Later changes arrive through slots
 * that update those members, which the dialog reads at OK. The enable box also governs whether its
 * three item boxes can be used.
 */
#include "PreferenceDisplay.h"

#include "Config/GlobalConfig.h"
#include "PreferencePageSupport.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PxLabel.h"

#include <QVBoxLayout>

using namespace PreferencePage;

namespace {
// Between two check boxes of one row.
constexpr int kBoxGap = 24;
} // namespace

namespace UI {

QPreferenceDisplay::QPreferenceDisplay(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    init();
    initComboData();
    LoadPreferenceData();
}

// The inverse of the table in slotSelchangeEventAlert(). Anything but 10 and 5 gives 0, so a
// stored 7 is shown as 3 sec.
int QPreferenceDisplay::GetDwellTimeIndex(int seconds)
{
    if (seconds == 10)
        return 2;
    if (seconds == 5)
        return 1;
    return 0;
}

void QPreferenceDisplay::init()
{
    createLine();
    createWidget();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pOSDWidget);
    layout->addWidget(m_pLines[0]);
    layout->addWidget(m_pDispBtnWidget);
    layout->addWidget(m_pLines[1]);
    // Gets the only stretch, so height beyond the fixed sections goes to this one.
    layout->addWidget(m_pEventAlertWidget, 1);

    connect(m_pEnable, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceDisplay::slotClickedOSDEnable);
    connect(m_pRecordStatus, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceDisplay::slotClickedRecordState);
    connect(m_pCameraName, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceDisplay::slotClickedCameraName);
    connect(m_pDatetime, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceDisplay::slotClickedDatetime);
    connect(m_pMic, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceDisplay::sltClickedMic);
    connect(m_pAudio, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceDisplay::sltClickedAudio);
    connect(m_pDwellList, &QOrviaCombobox::itemChange, this, &QPreferenceDisplay::slotSelchangeEventAlert);
}

void QPreferenceDisplay::createLine()
{
    // Taken by reference so that the new separator is stored in the array; a copy of the pointer
    // would leave the array null for init().
    for (QWidget *&line : m_pLines) {
        if (!line)
            line = MakeSeparator(this);
    }
}

void QPreferenceDisplay::createWidget()
{
    createOSDWidget();
    createDispBtnWidget();
    createEventAlertWidget();
}

void QPreferenceDisplay::createOSDWidget()
{
    m_pOSDWidget = new QWidget(this);
    m_pOSDWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pOSDWidget->setFixedSize(424, 160);
    auto *column = new QVBoxLayout(m_pOSDWidget);
    column->setContentsMargins(0, 10, 0, 21);
    column->setSpacing(0);
    QHBoxLayout *title = MakeRow(20, 0, 20, 0);
    title->addWidget(MakeTitle(m_pOSDWidget, tr("OSD display")));
    column->addLayout(title);

    // No parent is passed for the boxes; they come under m_pOSDWidget when their row is added to
    // its column layout.
    m_pEnable = MakeCheck(tr("Enable"), "osdEnable");
    m_pRecordStatus = MakeCheck(tr("Record status"), "osdRecordStatus");
    m_pDatetime = MakeCheck(tr("Date and time"), "osdDatetime");
    m_pCameraName = MakeCheck(tr("Camera name"), "osdCameraName");
    QHBoxLayout *enable = MakeRow(32, 0, 32, 0);
    enable->addWidget(m_pEnable);
    // 8 and 16 add up to the 24 of kBoxGap.
    enable->addSpacing(8);
    enable->addSpacing(16);
    enable->addStretch(1);
    column->addLayout(enable);
    QHBoxLayout *items = MakeRow(52, 0, 32, 0);
    items->addWidget(m_pRecordStatus);
    // Apart by the gap the Enable row keeps, where one box's text ran into the next box.
    items->addSpacing(kBoxGap);
    items->addWidget(m_pDatetime);
    items->addStretch(1);
    column->addLayout(items);
    QHBoxLayout *name = MakeRow(52, 0, 32, 0);
    name->addWidget(m_pCameraName);
    name->addStretch(1);
    column->addLayout(name);
}

void QPreferenceDisplay::createDispBtnWidget()
{
    m_pDispBtnWidget = new QWidget(this);
    m_pDispBtnWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pDispBtnWidget->setFixedSize(424, 100);
    auto *column = new QVBoxLayout(m_pDispBtnWidget);
    column->setContentsMargins(0, 10, 0, 21);
    column->setSpacing(0);
    QHBoxLayout *title = MakeRow(20, 0, 20, 0);
    title->addWidget(MakeTitle(m_pDispBtnWidget, tr("Display Button")));
    column->addLayout(title);
    m_pMic = MakeCheck(tr("Mic"), "osdMic");
    m_pAudio = MakeCheck(tr("Audio"), "osdAudio");
    QHBoxLayout *row = MakeRow(32, 0, 32, 0);
    row->addWidget(m_pMic);
    row->addSpacing(kBoxGap);
    row->addWidget(m_pAudio);
    row->addStretch(1);
    column->addLayout(row);
}

void QPreferenceDisplay::createEventAlertWidget()
{
    m_pEventAlertWidget = new QWidget(this);
    auto *column = new QVBoxLayout(m_pEventAlertWidget);
    column->setContentsMargins(20, 10, 20, 24);
    column->setSpacing(0);
    column->addWidget(MakeTitle(m_pEventAlertWidget, tr("Event alert")));
    QHBoxLayout *row = MakeRow(12, 0, 12, 0);
    row->addWidget(MakeLabel(m_pEventAlertWidget, tr("Dwell Time"), DefineColor(8, Qt::lightGray), 19, 63, 34));
    row->addSpacing(16);
    m_pDwellList = MakeList(m_pEventAlertWidget, {}, 255, 34, "dwellTime");
    m_pDwellList->setFont(Font(19));
    row->addWidget(m_pDwellList);
    row->addStretch(1);
    column->addLayout(row);
    // Takes the height below the row, so the title and the list stay at the top.
    auto *rest = new QWidget(m_pEventAlertWidget);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(rest);
}

void QPreferenceDisplay::initComboData()
{
    // The same order as seconds[] in slotSelchangeEventAlert() and the results of
    // GetDwellTimeIndex(): position 2 is 10 sec in all three.
    const QStringList dwell {tr("3 sec"), tr("5 sec"), tr("10 sec")};
    for (int i = 0; i < dwell.size(); ++i)
        m_pDwellList->insertitem(DropListItem_Text, dwell.at(i), QVariant(i));
}

void QPreferenceDisplay::LoadPreferenceData()
{
    const _PREFERENCE_DATA &stored = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_pEnable->SetSelect(stored.osd_enable);
    m_pRecordStatus->SetSelect(stored.osd_record_status);
    m_pCameraName->SetSelect(stored.osd_camera_name);
    m_pDatetime->SetSelect(stored.osd_datetime);
    m_pMic->SetSelect(stored.osd_enable_mic);
    m_pAudio->SetSelect(stored.osd_enable_audio);
    m_pDwellList->selectIndex(GetDwellTimeIndex(stored.osd_event_alert));
    // Called directly so that the member and the enabled state of the three item boxes follow the
    // record whether or not SetSelect() emits a signal. The assignments below do the same for the
    // other boxes.
    slotClickedOSDEnable(stored.osd_enable);
    m_bRecordStatus = stored.osd_record_status;
    m_bCameraName = stored.osd_camera_name;
    m_bDatetime = stored.osd_datetime;
    m_bMic = stored.osd_enable_mic;
    m_bAudio = stored.osd_enable_audio;
}

void QPreferenceDisplay::slotClickedOSDEnable(bool bState)
{
    m_bOSDEnable = bState;
    // Only the enabled state changes. The members of the three boxes stay as they are, so their
    // values are still collected and saved while OSD is off.
    for (QOrviaCheckBox *box : {m_pRecordStatus, m_pCameraName, m_pDatetime})
        box->setEnabled(bState);
}

void QPreferenceDisplay::slotClickedRecordState(bool bState)
{
    // Only the member follows the box, here and in the four slots below; the stored record is left
    // alone until OK.
    m_bRecordStatus = bState;
}

void QPreferenceDisplay::slotClickedCameraName(bool bState)
{
    m_bCameraName = bState;
}

void QPreferenceDisplay::slotClickedDatetime(bool bState)
{
    m_bDatetime = bState;
}

void QPreferenceDisplay::sltClickedMic(bool bCheck)
{
    m_bMic = bCheck;
}

void QPreferenceDisplay::sltClickedAudio(bool bCheck)
{
    m_bAudio = bCheck;
}

void QPreferenceDisplay::slotSelchangeEventAlert()
{
    const int index = m_pDwellList->currentIndex();
    static const int seconds[] = {3, 5, 10};
    // The bounds are tested first, so a position such as -1 gives 3 instead of a read outside the
    // table; position 1 gives 5.
    m_nEventAlert = index >= 0 && index < 3 ? seconds[index] : 3;
}

} // namespace UI
