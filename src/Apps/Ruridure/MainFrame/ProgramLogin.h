#pragma once

#include "Widgets/BaseDialog.h"

class QGridLayout;

namespace UI {

// The login dialog: ID, password, one "LOG IN" button. It hands the typed values on with
// signalTryLogin and checks nothing itself. While nobody is logged in its close button means
// leaving the program; in logout mode it only closes.
class QProgramLogin : public QBaseDialog
{
    Q_OBJECT

public:
    explicit QProgramLogin(QWidget *parent);

    void init();
    void setLogoutMode(bool bLogout);
    bool isLogoutMode() const { return m_bLogoutMode; }
    void setPreInputID(const QString &id);
    void setEnableID(bool enable);
    // Why the dialog came (the user was logged out), on its message line under the whole form; the
    // dialog widens to show it in one line. A refused login replaces it.
    void setNotice(const QString &text);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;
    void showEvent(QShowEvent *event) override;
    // A close from the desktop (its close button, Alt+F4) is the dialog's own close button: while
    // nobody is logged in it asks the exit question instead of ending the dialog's run. Closes by
    // the program itself (after a login, after Yes) go through.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();

private:
    PixmapWidget *m_pLogoWidget = nullptr;
    QWidget *m_pFormWidget = nullptr;
    QGridLayout *m_pFormLayout = nullptr;
    bool m_bLogoutMode = false;
    bool m_bAskingToExit = false; // the exit question is open: one at a time
};

// The program-lock dialog: the same form with OK and Cancel; the caller sets the title.
class QProgramLockLogin : public QBaseDialog
{
    Q_OBJECT

public:
    explicit QProgramLockLogin(QWidget *parent);

    void init();
    void setPreInputID(const QString &id);
    void setEnableID(bool enable);
    // The title strip's text; the window carries it too, so that the desktop can name it.
    void setTitleText(const QString &text);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
};

} // namespace UI
