#include "PreferenceLog.h"

#include "Config/GlobalConfig.h"
#include "PreferencePageSupport.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/PxLabel.h"

#include <QVBoxLayout>

using namespace PreferencePage;

namespace {
const int kOutputCounts[] = {100, 200, 300, 400, 500, 1000};
}

namespace UI {

QPreferenceLog::QPreferenceLog(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    init();
    initComboData();
    LoadPreferenceData();
}

int QPreferenceLog::GetStoragePeriodIndex(int months)
{
    return months >= 4 && months <= 6 ? months - 3 : 0;
}

int QPreferenceLog::GetOutputCountIndex(int rows)
{
    for (int i = 1; i < 6; ++i) {
        if (kOutputCounts[i] == rows)
            return i;
    }
    return 0;
}

void QPreferenceLog::init()
{
    createWidget();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pLogWidget, 1);
    connect(m_pPeriodList, &QOrviaCombobox::itemChange, this, &QPreferenceLog::slotSelchangeStoragePeriod);
    connect(m_pCountList, &QOrviaCombobox::itemChange, this, &QPreferenceLog::slotSelchangeOutputCount);
}

void QPreferenceLog::createWidget()
{
    createLogWidget();
}

void QPreferenceLog::createLogWidget()
{
    m_pLogWidget = new QWidget(this);
    auto *column = new QVBoxLayout(m_pLogWidget);
    column->setContentsMargins(0, 10, 0, 24);
    column->setSpacing(0);
    QHBoxLayout *row = MakeRow(20, 0, 20, 0);
    row->addWidget(MakeTitle(m_pLogWidget, tr("Log")));
    column->addLayout(row);

    m_pPeriodList = MakeList(m_pLogWidget, {}, 175, 34, "storagePeriod");
    row = MakeRow(32, 0, 32, 0);
    row->addWidget(MakeLabel(m_pLogWidget, tr("Storage Period"), DefineColor(8, Qt::lightGray), 19, 133, 34));
    row->addSpacing(16);
    row->addWidget(m_pPeriodList);
    row->addStretch(1);
    column->addLayout(row);
    column->addSpacing(8);
    m_pCountList = MakeList(m_pLogWidget, {}, 175, 34, "outputCount");
    row = MakeRow(32, 0, 32, 0);
    row->addWidget(MakeLabel(m_pLogWidget, tr("Output Count"), DefineColor(8, Qt::lightGray), 19, 133, 34));
    row->addSpacing(16);
    row->addWidget(m_pCountList);
    row->addStretch(1);
    column->addLayout(row);
    auto *rest = new QWidget(m_pLogWidget);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(rest);
}

void QPreferenceLog::initComboData()
{
    const QStringList periods {tr("3 months"), tr("4 months"), tr("5 months"), tr("6 months")};
    for (int i = 0; i < periods.size(); ++i)
        m_pPeriodList->insertitem(DropListItem_Text, periods.at(i), QVariant(i));
    for (int i = 0; i < 6; ++i)
        m_pCountList->insertitem(DropListItem_Text, tr("%1").arg(kOutputCounts[i]), QVariant(i));
}

void QPreferenceLog::LoadPreferenceData()
{
    const _PREFERENCE_DATA &stored = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_pPeriodList->selectIndex(GetStoragePeriodIndex(stored.log_storage_period));
    m_pCountList->selectIndex(GetOutputCountIndex(stored.log_output_count));
}

void QPreferenceLog::slotSelchangeStoragePeriod()
{
    const int index = m_pPeriodList->currentIndex();
    m_nStoragePeriod = index >= 0 && index <= 3 ? index + 3 : 3;
}

void QPreferenceLog::slotSelchangeOutputCount()
{
    const int index = m_pCountList->currentIndex();
    m_nOutputCount = index >= 0 && index < 6 ? kOutputCounts[index] : 100;
}

} // namespace UI
