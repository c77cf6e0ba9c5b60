#pragma once

#include "Config/PreferenceData.h"
#include "Widgets/PixmapWidget.h"

class QOrviaCheckBox;
class QOrviaCombobox;
class QOrviaLineEdit;
namespace UI {
class QPxLabel;
}

namespace UI {

// The User page: automatic login, automatic lock or logout after idle time with its security
// level, automatic restore, and the side panel's position. The automatic-login password is held
// in plain text in memory only; it never reaches a log line.
class QPreferenceUser : public PixmapWidget
{
    Q_OBJECT

public:
    explicit QPreferenceUser(QWidget *parent);

    bool autoLogin() const { return m_bAutoLogin; }
    QString autoLoginId() const { return m_strAutoLoginId; }
    QString autoLoginPassword() const { return m_strAutoLoginPassword; }
    bool lastSessionRecovery() const { return m_bLastSessionRecovery; }
    bool checkLogout() const { return m_bCheckLogout; }
    bool autoLockLogout() const { return m_bAutoLockLogout; }
    USER_AUTO_LOCK_N_LOGOUT lockKind() const { return m_nLockKind; }
    int lockTime() const { return m_nLockTime; }
    int securityLevel() const { return m_nSecurityLevel; }
    bool autoRestore() const { return m_bAutoRestore; }
    int restoreMinutes() const { return m_nRestoreMin; }
    int sidePanelPos() const { return m_nSidePanelPos; }

    // Whether the minutes field holds a number from 1 to 60; when it does, the page takes it (a
    // number typed but not yet confirmed counts).
    bool commitRestoreField();

    // 20, 30, 40, 50, 60 minutes to indexes 1 to 5, anything else to 0.
    static int GetTimeIndex(int minutes);
    static int cvtSecurityLevelToIndex(int level) { return level == 1 ? 1 : 0; }
    static int cvtIndexToSecurityLevel(int index) { return index == 1 ? 1 : 0; }

signals:
    // Something the operator must be told (the dialog shows it).
    void signalMessage(const QString &text);

private slots:
    void slotClickedStartAutoLogin(bool bState);
    void slotClickedAutoLogout(bool bState);
    void slotClickedAutoLock(bool bState);
    void slotSelchangeLockType();
    void slotSelchangeLockTime();
    void slotSelchangeSecurityLevel();
    void slotClickedAutoRestore(bool bState);
    void slotRestoreEditingFinished();
    void slotSelchangeSidepanelPos();
    void slotClickedAbnormalLastRecovery(bool bState);

private:
    void init();
    void initComboData();
    void LoadPreferenceData();
    void createWidget();
    QWidget *makeSection(int height, int bottomMargin, const QString &title);

    bool m_bAutoLogin = false;
    QString m_strAutoLoginId;
    QString m_strAutoLoginPassword;
    bool m_bLastSessionRecovery = false;
    bool m_bCheckLogout = false;
    bool m_bAutoLockLogout = false;
    USER_AUTO_LOCK_N_LOGOUT m_nLockKind = AUTO_LOCK;
    int m_nLockTime = 10;
    int m_nSecurityLevel = 1;
    bool m_bAutoRestore = false;
    int m_nRestoreMin = 5;
    int m_nSidePanelPos = 0;
    bool m_bLoading = false;

    QWidget *m_pLoginWidget = nullptr;
    QWidget *m_pLockWidget = nullptr;
    QWidget *m_pRestoreWidget = nullptr;
    QWidget *m_pSideWidget = nullptr;
    QOrviaCheckBox *m_pAutoLogin = nullptr;
    QOrviaCheckBox *m_pCheckLogout = nullptr;
    QOrviaCheckBox *m_pLockEnable = nullptr;
    QOrviaCombobox *m_pLockKindList = nullptr;
    QOrviaCombobox *m_pLockTimeList = nullptr;
    QOrviaCombobox *m_pSecurityList = nullptr;
    QOrviaCheckBox *m_pRestoreEnable = nullptr;
    QOrviaLineEdit *m_pRestoreEdit = nullptr;
    QPxLabel *m_pMinLabel = nullptr;
    QOrviaCombobox *m_pSideList = nullptr;
};

} // namespace UI
