#include "PreferenceUser.h"

#include "Config/GlobalConfig.h"
#include "PreferencePageSupport.h"
#include "Widgets/OrviaCombobox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PxLabel.h"
#include "Widgets/WidgetFactory.h"

#include <QIntValidator>
#include <QVBoxLayout>

using namespace PreferencePage;

namespace UI {

QPreferenceUser::QPreferenceUser(QWidget *parent)
    : PixmapWidget(parent, QString())
{
    init();
    initComboData();
    LoadPreferenceData();
}

int QPreferenceUser::GetTimeIndex(int minutes)
{
    switch (minutes) {
    case 20:
        return 1;
    case 30:
        return 2;
    case 40:
        return 3;
    case 50:
        return 4;
    case 60:
        return 5;
    default:
        return 0;
    }
}

QWidget *QPreferenceUser::makeSection(int height, int bottomMargin, const QString &title)
{
    auto *section = new QWidget(this);
    if (height > 0)
        section->setFixedSize(424, height);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 10, 0, bottomMargin);
    column->setSpacing(0);
    QHBoxLayout *row = MakeRow(20, 0, 20, 0);
    row->addWidget(MakeTitle(section, title));
    column->addLayout(row);
    return section;
}

void QPreferenceUser::createWidget()
{
    m_pLoginWidget = makeSection(108, 20, tr("Automatic login"));
    auto *column = qobject_cast<QVBoxLayout *>(m_pLoginWidget->layout());
    m_pAutoLogin = MakeCheck(tr("Program starts automatically login"), "autoLogin");
    QHBoxLayout *row = MakeRow(32, 0, 32, 0);
    row->addWidget(m_pAutoLogin, 132);
    row->addStretch(1);
    column->addLayout(row);
    row = MakeRow(44, 0, 32, 0);
    row->addStretch(1);
    column->addLayout(row);
    m_pCheckLogout = MakeCheck(tr("Logout without user confirmation"), "checkLogout");
    m_pCheckLogout->hide();
    row = MakeRow(32, 0, 32, 0);
    row->addWidget(m_pCheckLogout, 132);
    row->addStretch(1);
    column->addLayout(row);

    m_pLockWidget = makeSection(142, 21, tr("Automatic Lock & logout"));
    column = qobject_cast<QVBoxLayout *>(m_pLockWidget->layout());
    m_pLockEnable = MakeCheck(tr("Enable"), "lockEnable");
    m_pLockKindList = MakeList(m_pLockWidget, {}, 105, 34, "lockKind");
    m_pLockTimeList = MakeList(m_pLockWidget, {}, 105, 34, "lockTime");
    m_pLockKindList->setEnabled(false);
    m_pLockTimeList->setEnabled(false);
    row = MakeRow(32, 0, 32, 0);
    row->addWidget(m_pLockEnable, 132);
    row->addWidget(m_pLockKindList);
    row->addSpacing(8);
    row->addWidget(m_pLockTimeList);
    row->addStretch(1);
    column->addLayout(row);
    m_pSecurityList = MakeList(m_pLockWidget, {}, 105, 34, "securityLevel");
    row = MakeRow(32, 0, 32, 0);
    row->addWidget(MakeLabel(m_pLockWidget, tr("Security"), DefineColor(8, Qt::lightGray), 19, 0, 40));
    row->addSpacing(8);
    row->addWidget(m_pSecurityList);
    row->addStretch(1);
    column->addLayout(row);

    m_pRestoreWidget = makeSection(108, 21, tr("Automatic Restore"));
    column = qobject_cast<QVBoxLayout *>(m_pRestoreWidget->layout());
    m_pRestoreEnable = MakeCheck(tr("Enable"), "restoreEnable");
    m_pRestoreEdit = CreateOrviaLineEdit(4, QString(), m_pRestoreWidget);
    m_pRestoreEdit->setObjectName(QStringLiteral("restoreMinutes"));
    m_pRestoreEdit->setFixedSize(225, 34);
    m_pRestoreEdit->setValidator(new QIntValidator(1, 60, m_pRestoreEdit));
    m_pMinLabel = MakeLabel(m_pRestoreWidget, tr("Min"), QColor(89, 106, 119), 19, 0, 40);
    row = MakeRow(32, 0, 32, 0);
    row->addWidget(m_pRestoreEnable, 132);
    row->addWidget(m_pRestoreEdit);
    row->addSpacing(8);
    row->addWidget(m_pMinLabel);
    row->addStretch(1);
    column->addLayout(row);
    auto *rest = new QWidget(m_pRestoreWidget);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(rest);

    m_pSideWidget = makeSection(0, 20, tr("Side Panel Position"));
    column = qobject_cast<QVBoxLayout *>(m_pSideWidget->layout());
    m_pSideList = MakeList(m_pSideWidget, {}, 105, 40, "sidePanel");
    row = MakeRow(34, 0, 20, 0);
    row->addWidget(m_pSideList);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

void QPreferenceUser::init()
{
    createWidget();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pLoginWidget);
    layout->addWidget(MakeSeparator(this));
    layout->addWidget(m_pLockWidget);
    layout->addWidget(MakeSeparator(this));
    layout->addWidget(m_pRestoreWidget);
    layout->addWidget(MakeSeparator(this));
    layout->addWidget(m_pSideWidget, 1);

    connect(m_pAutoLogin, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceUser::slotClickedStartAutoLogin);
    connect(m_pCheckLogout, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceUser::slotClickedAutoLogout);
    connect(m_pLockEnable, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceUser::slotClickedAutoLock);
    connect(m_pLockKindList, &QOrviaCombobox::itemChange, this, &QPreferenceUser::slotSelchangeLockType);
    connect(m_pLockTimeList, &QOrviaCombobox::itemChange, this, &QPreferenceUser::slotSelchangeLockTime);
    connect(m_pSecurityList, &QOrviaCombobox::itemChange, this, &QPreferenceUser::slotSelchangeSecurityLevel);
    connect(m_pRestoreEnable, &QOrviaCheckBox::sigSelectChange, this, &QPreferenceUser::slotClickedAutoRestore);
    connect(m_pRestoreEdit, &QLineEdit::editingFinished, this, &QPreferenceUser::slotRestoreEditingFinished);
    connect(m_pSideList, &QOrviaCombobox::itemChange, this, &QPreferenceUser::slotSelchangeSidepanelPos);
}

void QPreferenceUser::initComboData()
{
    const auto fill = [](QOrviaCombobox *list, const QStringList &texts) {
        for (int i = 0; i < texts.size(); ++i)
            list->insertitem(DropListItem_Text, texts.at(i), QVariant(i));
        // 105 pixels cut longer translations ("Abmelden", "Уровень 1").
        list->WidenToEntries();
    };
    fill(m_pLockKindList, {tr("Lock"), tr("Logout")});
    fill(m_pLockTimeList, {tr("10 min"), tr("20 min"), tr("30 min"), tr("40 min"), tr("50 min"), tr("60 min")});
    fill(m_pSecurityList, {tr("Level 1"), tr("Level 2")});
    fill(m_pSideList, {tr("Left"), tr("Right")});
}

void QPreferenceUser::LoadPreferenceData()
{
    const _PREFERENCE_DATA &stored = QGlobalConfig::GetInstance()->m_PreferenceData;
    // Loading shows what is stored: the automatic-login account stays the stored one until the
    // operator checks the box again (checking takes the account logged in now).
    m_bLoading = true;
    m_pAutoLogin->SetSelect(stored.auto_login);
    m_pCheckLogout->SetSelect(stored.userinfo_check_logout);
    m_pLockEnable->SetSelect(stored.auto_lockLogout_enable);
    m_pLockKindList->selectIndex(stored.auto_lockLogout);
    m_pLockTimeList->selectIndex(GetTimeIndex(stored.auto_lockLogout_time));
    m_pSecurityList->selectIndex(cvtSecurityLevelToIndex(stored.auto_lockLogout_security_level));
    m_pRestoreEdit->setText(QString::number(stored.auto_restore_min));
    m_nRestoreMin = stored.auto_restore_min;
    // A stored position other than right shows, and keeps, the left.
    m_pSideList->selectIndex(stored.side_panel_pos == 1 ? 1 : 0);
    m_nSidePanelPos = stored.side_panel_pos == 1 ? 1 : 0;
    m_bAutoLogin = stored.auto_login;
    m_strAutoLoginId = stored.auto_login_value1;
    m_strAutoLoginPassword = stored.auto_login_value2;
    m_bCheckLogout = stored.userinfo_check_logout;
    m_bAutoLockLogout = stored.auto_lockLogout_enable;
    m_pLockKindList->setEnabled(m_bAutoLockLogout);
    m_pLockTimeList->setEnabled(m_bAutoLockLogout);
    m_bAutoRestore = stored.auto_restore_enable;
    m_pRestoreEdit->setEnabled(m_bAutoRestore);
    m_pMinLabel->setEnabled(m_bAutoRestore);
    m_pRestoreEnable->SetSelect(m_bAutoRestore);
    m_bLoading = false;
}

bool QPreferenceUser::commitRestoreField()
{
    QString text = m_pRestoreEdit->text();
    int pos = 0;
    if (m_pRestoreEdit->validator()->validate(text, pos) != QValidator::Acceptable)
        return false;
    m_nRestoreMin = text.toInt();
    return true;
}

void QPreferenceUser::slotClickedStartAutoLogin(bool bState)
{
    if (m_bLoading)
        return;
    m_bAutoLogin = bState;
    if (!bState)
        return;
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const QString id = config->Get_LoginUser();
    const TySpUserInfo user = config->GetUserByID(id);
    if (!user) {
        // Without the user's record there is no password to log in with: the box stays off.
        m_bAutoLogin = false;
        m_pAutoLogin->SetSelect(false);
        emit signalMessage(tr("User: Automatic login needs the account of a logged-in user."));
        return;
    }
    m_strAutoLoginId = id;
    // The record holds only a verifier of the password: the login at start-up needs it as typed.
    m_strAutoLoginPassword = config->Get_LoginPassword();
}

void QPreferenceUser::slotClickedAutoLogout(bool bState)
{
    m_bCheckLogout = bState;
}

void QPreferenceUser::slotClickedAutoLock(bool bState)
{
    m_bAutoLockLogout = bState;
    m_pLockKindList->setEnabled(bState);
    m_pLockTimeList->setEnabled(bState);
}

void QPreferenceUser::slotSelchangeLockType()
{
    m_nLockKind = static_cast<USER_AUTO_LOCK_N_LOGOUT>(m_pLockKindList->currentIndex());
}

void QPreferenceUser::slotSelchangeLockTime()
{
    const int index = m_pLockTimeList->currentIndex();
    m_nLockTime = index >= 0 && index <= 5 ? index * 10 + 10 : 10;
}

void QPreferenceUser::slotSelchangeSecurityLevel()
{
    m_nSecurityLevel = cvtIndexToSecurityLevel(m_pSecurityList->currentIndex());
}

void QPreferenceUser::slotClickedAutoRestore(bool bState)
{
    m_bAutoRestore = bState;
    m_pRestoreEdit->setEnabled(bState);
    m_pMinLabel->setEnabled(bState);
    m_pRestoreEnable->SetSelect(bState);
}

void QPreferenceUser::slotRestoreEditingFinished()
{
    bool ok = false;
    const int minutes = m_pRestoreEdit->text().toInt(&ok);
    if (ok) {
        m_nRestoreMin = minutes;
        return;
    }
    m_nRestoreMin = 5;
    m_pRestoreEdit->setText(QStringLiteral("5"));
}

void QPreferenceUser::slotSelchangeSidepanelPos()
{
    m_nSidePanelPos = m_pSideList->currentIndex() == 1 ? 1 : 0;
}

void QPreferenceUser::slotClickedAbnormalLastRecovery(bool bState)
{
    m_bLastSessionRecovery = bState;
}

} // namespace UI
