#include "PreferenceEmergencyRecord.h"

#include "Config/GlobalConfig.h"
#include "PreferencePageSupport.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/PxLabel.h"

#include <QStandardPaths>
#include <QVBoxLayout>

using namespace PreferencePage;

namespace {
const int kPeriods[] = {1, 3, 5, 10};
}

namespace UI {

QPreferenceEmergencyRecord::QPreferenceEmergencyRecord(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    init();
    initComboData();
    LoadPreferenceData();
}

int QPreferenceEmergencyRecord::GetRecordPeriodIndex(int minutes)
{
    for (int i = 1; i < 4; ++i) {
        if (kPeriods[i] == minutes)
            return i;
    }
    return 0;
}

void QPreferenceEmergencyRecord::init()
{
    createLine();
    createWidget();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pPathWidget);
    layout->addWidget(m_pLines[0]);
    layout->addWidget(m_pStreamWidget);
    layout->addWidget(m_pLines[1]);
    layout->addWidget(m_pPeriodWidget, 1);
    connect(m_pPathBtn, &QPushButton::clicked, this, &QPreferenceEmergencyRecord::slotClickedRecordPathDir);
    connect(m_pStreamList, &QOrviaCombobox::itemChange, this, &QPreferenceEmergencyRecord::slotSelchangeStream);
    connect(m_pPeriodList, &QOrviaCombobox::itemChange, this, &QPreferenceEmergencyRecord::slotSelchangeRecordPeriod);
}

void QPreferenceEmergencyRecord::createLine()
{
    for (QWidget *&line : m_pLines) {
        if (!line)
            line = MakeSeparator(this);
    }
}

void QPreferenceEmergencyRecord::createWidget()
{
    createRecordPathWidget();
    createStreamWidget();
    createRecordPeriodWidget();
}

QWidget *QPreferenceEmergencyRecord::makeSection(int height, const QString &title)
{
    auto *section = new QWidget(this);
    if (height > 0)
        section->setFixedSize(424, height);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(20, 10, 20, 24);
    column->setSpacing(0);
    column->addWidget(MakeTitle(section, title));
    return section;
}

void QPreferenceEmergencyRecord::createRecordPathWidget()
{
    m_pPathWidget = makeSection(108, tr("Storage Path"));
    QHBoxLayout *row = MakeRow(12, 0, 12, 0);
    row->addWidget(MakeLabel(m_pPathWidget, tr("Directory"), DefineColor(8, Qt::lightGray), 19, 113, 34));
    row->addSpacing(16);
    m_pPathEdit = MakeFolderField(m_pPathWidget, 175, "recordFolder");
    row->addWidget(m_pPathEdit);
    row->addSpacing(8);
    m_pPathBtn = MakeFolderButton(m_pPathWidget, "recordFolderButton");
    row->addWidget(m_pPathBtn);
    row->addStretch(1);
    auto *column = qobject_cast<QVBoxLayout *>(m_pPathWidget->layout());
    column->addLayout(row);
    column->addStretch(1);
}

void QPreferenceEmergencyRecord::createStreamWidget()
{
    m_pStreamWidget = makeSection(108, tr("Record stream"));
    QHBoxLayout *row = MakeRow(12, 0, 12, 0);
    row->addWidget(MakeLabel(m_pStreamWidget, tr("Stream"), DefineColor(8, Qt::lightGray), 19, 63, 34));
    row->addSpacing(16);
    m_pStreamList = MakeList(m_pStreamWidget, {}, 225, 34, "recordStream");
    row->addWidget(m_pStreamList);
    row->addStretch(1);
    auto *column = qobject_cast<QVBoxLayout *>(m_pStreamWidget->layout());
    column->addLayout(row);
    column->addStretch(1);
}

void QPreferenceEmergencyRecord::createRecordPeriodWidget()
{
    m_pPeriodWidget = makeSection(0, tr("Storage Period"));
    QHBoxLayout *row = MakeRow(12, 0, 12, 0);
    row->addWidget(MakeLabel(m_pPeriodWidget, tr("Period"), DefineColor(8, Qt::lightGray), 19, 63, 34));
    row->addSpacing(16);
    m_pPeriodList = MakeList(m_pPeriodWidget, {}, 225, 34, "recordPeriod");
    row->addWidget(m_pPeriodList);
    row->addStretch(1);
    auto *column = qobject_cast<QVBoxLayout *>(m_pPeriodWidget->layout());
    column->addLayout(row);
    auto *rest = new QWidget(m_pPeriodWidget);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(rest);
}

void QPreferenceEmergencyRecord::initComboData()
{
    const QStringList streams {tr("1st stream"), tr("2st stream")};
    for (int i = 0; i < streams.size(); ++i)
        m_pStreamList->insertitem(DropListItem_Text, streams.at(i), QVariant(i));
    const QStringList periods {tr("1 minutes"), tr("3 minutes"), tr("5 minutes"), tr("10 minutes")};
    for (int i = 0; i < periods.size(); ++i)
        m_pPeriodList->insertitem(DropListItem_Text, periods.at(i), QVariant(i));
}

void QPreferenceEmergencyRecord::LoadPreferenceData()
{
    const _PREFERENCE_DATA &stored = QGlobalConfig::GetInstance()->m_PreferenceData;
    // An empty folder gets the standard one in the page only; the record changes on OK.
    m_strRecordPath = stored.record_path.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)
                                                   : stored.record_path;
    m_pPathEdit->setText(m_strRecordPath);
    m_pStreamList->selectIndex(GetRecordStreamIndex(stored.record_stream));
    m_pPeriodList->selectIndex(GetRecordPeriodIndex(stored.record_period));
}

void QPreferenceEmergencyRecord::slotClickedRecordPathDir()
{
    const QString chosen = ChooseFolder(this, m_strRecordPath);
    if (!chosen.isEmpty())
        m_strRecordPath = chosen;
    m_pPathEdit->setText(m_strRecordPath);
}

void QPreferenceEmergencyRecord::slotSelchangeStream()
{
    const int index = m_pStreamList->currentIndex();
    if (index == 0)
        m_nRecordStream = 1;
    else if (index == 1)
        m_nRecordStream = 2;
}

void QPreferenceEmergencyRecord::slotSelchangeRecordPeriod()
{
    const int index = m_pPeriodList->currentIndex();
    if (index >= 0 && index < 4)
        m_nRecordPeriod = kPeriods[index];
}

} // namespace UI
