#pragma once

#include <QColor>
#include <QDialog>
#include <QModelIndex>

class LPRSetupTblView;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaLabel;
class QOrviaLineEdit;
class QVBoxLayout;
class SelectDeviceDialog;
struct CVortaSettings;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class Titlebar;
}

// The "LPR Setup" dialog: whether the plate-recognition link is used, the gate database's
// address, port and login, and which recorder films each gate. "Connect" logs in, reloads the
// passage kinds and gates and saves the settings file at once; "Ok" saves the edited values;
// "Cancel" saves nothing. The caller shows it modally; it deletes itself when closed.
class LPRSetupDlg : public QDialog
{
    Q_OBJECT

public:
    explicit LPRSetupDlg(QWidget *parent);
    ~LPRSetupDlg() override;

    void LoadDBInfo();
    // False, after telling the operator, when the settings file could not be written.
    bool SaveDBInfo();

    // For the tests, which drive the dialog as the operator does.
    QOrviaCheckBox *useBox() const { return m_pUseCheck; }
    QOrviaLineEdit *loginEdit() const { return m_pLoginEdit; }
    QOrviaLineEdit *passwordEdit() const { return m_pPasswordEdit; }
    QOrviaLineEdit *serverIpEdit() const { return m_pServerIpEdit; }
    QOrviaLineEdit *serverPortEdit() const { return m_pServerPortEdit; }
    QOrviaButton *connectButton() const { return m_pConnectButton; }
    QOrviaButton *okButton() const { return m_pOkButton; }
    QOrviaButton *cancelButton() const { return m_pCancelButton; }
    LPRSetupTblView *gateTable() const { return m_pGateTable; }

public slots:
    void slotConnect();
    void slotOK();
    void slotCancel();
    void closeWindow();
    void slotSelectChange(bool checked);
    void slotMoveWindow(QPoint offset);
    void slotExtButtonClicked(QModelIndex const &index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Initialize();
    QWidget *buildLoginPanel();
    QWidget *buildTablePanel();
    QWidget *buildButtonPanel();
    void storeSettings(); // the edits and the box into the reader
    void addGateRows(const QList<struct _VortaEqInfo> &gates);
    void showMessage(const QString &text);

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QColor m_backgroundColor {8, 24, 40};
    QColor m_borderColor {56, 80, 104};
    UI::Titlebar *m_pTitlebar = nullptr;
    QOrviaButton *m_pConnectButton = nullptr;
    QOrviaButton *m_pOkButton = nullptr;
    QOrviaButton *m_pCancelButton = nullptr;
    QOrviaLabel *m_pLabels[4] = {};
    QOrviaLineEdit *m_pLoginEdit = nullptr;
    QOrviaLineEdit *m_pPasswordEdit = nullptr;
    QOrviaLineEdit *m_pServerIpEdit = nullptr;
    QOrviaLineEdit *m_pServerPortEdit = nullptr;
    QOrviaCheckBox *m_pUseCheck = nullptr;
    LPRSetupTblView *m_pGateTable = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    SelectDeviceDialog *m_pDeviceDialog = nullptr; // while one is shown
};
