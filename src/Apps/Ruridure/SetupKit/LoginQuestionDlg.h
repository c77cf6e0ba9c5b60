#pragma once

// The small modal prompt for one account ("Onvif Discovery", or a title the caller sets). Its
// results start as the default device login; OK with a login ID takes the typed account and sets
// the accepted flag. Callers act on the account only when it was accepted. GUI thread only.
#include "SetupKit/InstallSkin.h"

#include <QDialog>

class QColorLineEdit;
class QLabel;
class VxSetupContainer;

class QLoginQuestionDlg : public QDialog
{
    Q_OBJECT
public:
    QLoginQuestionDlg(QWidget *parent, QFlags<Qt::WindowType> flags);

    void SetTitleName(QString title);
    QString loginId() const { return m_strLoginId; }
    QString password() const { return m_strPassword; }
    bool isAccepted() const { return m_bAccepted; }

    QColorLineEdit *loginIdEdit() const { return m_pIdEdit; }
    QColorLineEdit *passwordEdit() const { return m_pPasswordEdit; }
    QLabel *messageLabel() const { return m_pMessage; }

public slots:
    void moveWindow(QPoint pt);
    void closeWindow();
    void slotOkClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *) override { }

private:
    void initialize();

    QString m_strLoginId;
    QString m_strPassword;
    bool m_bAccepted = false;
    VxSetupContainer *m_pSetup;
    InstallSkin::Frame m_frame;
    UI::Titlebar *m_pTitlebar = nullptr;
    QColorLineEdit *m_pIdEdit = nullptr;
    QColorLineEdit *m_pPasswordEdit = nullptr;
    QLabel *m_pMessage = nullptr;
};
