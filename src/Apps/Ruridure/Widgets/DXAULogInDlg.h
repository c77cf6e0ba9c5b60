#pragma once

// Asks for the login of a second user before a device serves search or playback. It accepts only
// when both fields hold text and then hands the two texts to its creator, which creates it on the
// stack, runs exec() and reads GetLoginID() and GetPassword(); the dialog stores nothing and never
// logs the password.
#include "Widgets/BaseDialog.h"

namespace UI {

class DXAULogInDlg : public QBaseDialog
{
    Q_OBJECT
public:
    DXAULogInDlg(QWidget *parent, QString id, QString password);
    ~DXAULogInDlg() override;

    QString GetLoginID() const { return m_sLoginID; }
    QString GetPassword() const { return m_sPassword; }

    QOrviaLineEdit *idEdit() const { return m_pIdEdit; }
    QOrviaLineEdit *passwordEdit() const { return m_pPasswordEdit; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaButton *cancelButton() const { return m_pBtnCancel; }
    QOrviaButton *closeButton() const { return m_pBtnClose; }
    QOrviaLabel *errorLabel() const { return m_pErrorLabel; }

protected:
    void showEvent(QShowEvent *event) override;
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();

private:
    void init(const QString &id, const QString &password);

    QString m_sLoginID;
    QString m_sPassword;
};

} // namespace UI
