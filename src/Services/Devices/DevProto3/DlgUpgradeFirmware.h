#pragma once

// A small firmware-upgrade window over one setup session (not owned): pick a file, start the
// upgrade, follow a progress bar, read the result in a message box. Its holder delivers the
// progress records (status, unused, percent: three 32-bit integers) to the progress slot; no
// export of the plug-in opens it.
#include <QDialog>
#include <QString>

class CRztSetupUIThread;
class QDialogButtonBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CDlgUpgradeFirmware : public QDialog
{
    Q_OBJECT

public:
    // The record a progress signal's first argument points to.
    struct ProgressRecord
    {
        int32_t status = 0;
        int32_t unused = 0;
        int32_t percent = 0;
    };

    explicit CDlgUpgradeFirmware(CRztSetupUIThread *session);
    ~CDlgUpgradeFirmware() override;

    QString StatusText() const { return m_statusText; }

signals:
    void sendsignalUpgradeFirmwareProgress(quintptr wParam, quintptr lParam);
    void postsignalUpgradeFirmwareProgress(quintptr wParam, quintptr lParam);
    void sendsignalUpgradeFirmwareResult(quintptr wParam, quintptr lParam);
    void postsignalUpgradeFirmwareResult(quintptr wParam, quintptr lParam);

public slots:
    void OnBnClickedFind();
    void OnBnClickedUpgrade();
    void OnUpgradeFirmwareProgress(quintptr wParam, quintptr lParam);
    void OnUpgradeFirmwareResult(quintptr wParam, quintptr lParam);

private:
    // The failure reported with `status` ends the upload: the picker comes back, the session goes.
    void EndWith(int status);

    CRztSetupUIThread *m_session = nullptr;
    QString m_path;
    QString m_statusText;
    QLineEdit *m_pathEdit = nullptr;
    QPushButton *m_findButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QPushButton *m_upgradeButton = nullptr;
};
