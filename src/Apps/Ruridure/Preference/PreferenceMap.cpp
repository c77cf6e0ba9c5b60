#include "PreferenceMap.h"

#include "Config/GlobalConfig.h"
#include "PreferencePageSupport.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/WidgetFactory.h"

#include <QIntValidator>
#include <QVBoxLayout>

using namespace PreferencePage;

namespace UI {

QPreferenceMap::QPreferenceMap(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    init();
    LoadPreferenceData();
}

void QPreferenceMap::init()
{
    createWidget();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pEventAlertWidget);
    auto *rest = new QWidget(this);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(rest);
    connect(m_pEnable, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceMap::sltchEventAlertSelectChange);
}

void QPreferenceMap::createWidget()
{
    createEventAlert();
}

void QPreferenceMap::createEventAlert()
{
    m_pEventAlertWidget = new QWidget(this);
    m_pEventAlertWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pEventAlertWidget->setFixedSize(424, 160);
    auto *column = new QVBoxLayout(m_pEventAlertWidget);
    column->setContentsMargins(0, 10, 0, 21);
    column->setSpacing(0);

    auto *title = new QOrviaLabel(tr("Event Alert"), m_pEventAlertWidget, QOrviaLabel::eLabelAttr_None);
    title->SetTextColor(TitleColor());
    if (QFont *font = FontPtr(40))
        title->SetFont(font);
    // 8 pixels lower than the other pages' titles: the check box row below is that much higher
    // than its 20 (see there), and the rows under it keep their places.
    title->setFixedHeight(40 - 8);
    QHBoxLayout *row = MakeRow(20, 0, 20, 0);
    row->addWidget(title);
    column->addLayout(row);

    m_pEnable = MakeCheck(tr("Enable"), "eventAlert");
    // As high as the skin's check box picture (28 pixels): at 20 its box was cut at the bottom.
    m_pEnable->setFixedHeight(28);
    row = MakeRow(32, 0, 32, 0);
    row->addWidget(m_pEnable);
    row->addStretch(1);
    column->addLayout(row);

    auto *label = new QOrviaLabel(tr("Event Time (s)"), m_pEventAlertWidget, QOrviaLabel::eLabelAttr_None);
    label->SetTextColor(DefineColor(8, Qt::lightGray));
    if (QFont *font = FontPtr(35))
        label->SetFont(font);
    label->setFixedHeight(30);
    m_pSeconds = CreateOrviaLineEdit(4, tr("1-3600"), m_pEventAlertWidget);
    m_pSeconds->setObjectName(QStringLiteral("eventAlertSeconds"));
    m_pSeconds->setFixedHeight(30);
    m_pSeconds->setValidator(new QIntValidator(1, 3600, m_pSeconds));
    row = MakeRow(52, 0, 32, 0);
    row->addWidget(label);
    row->addSpacing(8);
    row->addWidget(m_pSeconds, 1);
    column->addLayout(row);
    // The rows stay at the top of the fixed section.
    column->addStretch(1);
}

void QPreferenceMap::LoadPreferenceData()
{
    const _PREFERENCE_DATA &stored = QGlobalConfig::GetInstance()->m_PreferenceData;
    m_pEnable->SetSelect(stored.event_alert);
    m_pSeconds->setText(QString::number(stored.event_alert_sec));
    m_pSeconds->setEnabled(stored.event_alert);
}

bool QPreferenceMap::IsEnableEventAlert() const
{
    return m_pEnable ? m_pEnable->IsSelected() : true;
}

int QPreferenceMap::GetEventAlertSecond() const
{
    if (!m_pSeconds)
        return 30;
    bool ok = false;
    const int seconds = m_pSeconds->text().toInt(&ok, 10);
    return ok ? seconds : 0;
}

bool QPreferenceMap::IsEventAlertSecondAcceptable() const
{
    if (!m_pSeconds)
        return true;
    QString text = m_pSeconds->text();
    int pos = 0;
    return m_pSeconds->validator()->validate(text, pos) == QValidator::Acceptable;
}

void QPreferenceMap::sltchEventAlertSelectChange(bool bSelect)
{
    m_pSeconds->setEnabled(bSelect);
}

} // namespace UI
