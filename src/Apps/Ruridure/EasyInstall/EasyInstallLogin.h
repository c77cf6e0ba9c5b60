#pragma once

// The small "Smart Discovery" dialog. Start mode asks for the account that easy install tries on
// every found device; retry mode walks through the devices whose login failed (Prev, Next) and
// lets the operator try another account on the one shown. The dialog has no parent; its creator
// frees it once it has finished.
#include "Device/DeviceInfo.h"
#include "Widgets/BaseDialog.h"
#include "devfinder/DevFinderTypes.h"

#include <QList>

class QLabel;

namespace UI {

class QEasyInstallLogin : public QBaseDialog
{
    Q_OBJECT

public:
    enum eType { eStart = 0, eRetry = 1 };

    QEasyInstallLogin(QWidget *parent, eType mode);
    ~QEasyInstallLogin() override;

    void setDeviceList(QList<TySpDeviceInfo> devices);
    void setDeviceName(const QString &name, const QString &address, const QString &zeroConfAddress);
    void setErrorCode(_RT_DEVICEINFO code);
    void setAllBtnStatus(bool enable);
    void adjustPrevNextBtnStatus();
    void removeDeviceInfo(TySpDeviceInfo device);

    eType mode() const { return m_eType; }
    int currentIndex() const { return m_nIndex; }
    QList<TySpDeviceInfo> deviceList() const { return m_devices; }
    QOrviaButton *prevButton() const { return m_pBtnPrev; }
    QOrviaButton *nextButton() const { return m_pBtnNext; }
    QOrviaButton *okButton() const { return m_pBtnOk; }
    QOrviaLineEdit *idEdit() const { return m_pIdEdit; }
    QOrviaLineEdit *passwordEdit() const { return m_pPasswordEdit; }
    QString deviceText() const;
    QString errorText() const;

    // The text of a login result in the message line; empty for codes it does not name.
    static QString errorText(int code);

signals:
    void signalStartEasyInstall(QString sId, QString sPW);
    void signalTryDeviceLogin(TySpDeviceInfo spDevice, QString sId, QString sPW);

protected:
    void showEvent(QShowEvent *event) override;
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private slots:
    void slotClickedBtnClose();
    void slotClickedBtnOk();
    void slotClickedBtnCancel();
    void slotClickedBtnPrev();
    void slotClickedBtnNext();

private:
    void init();
    void makeContentWidgetEx();
    // The login id, password and message rows from grid row `firstRow`, fields `width` px wide.
    void addLoginRows(int firstRow, int width);
    void makeBottomWidgetEx();
    void showDevice(int index);
    QLabel *makeLabel(const QString &text, int minimumWidth);
    QOrviaLineEdit *makeEditor(int minimumWidth, bool password);

    eType m_eType;
    QOrviaButton *m_pBtnPrev = nullptr;
    QOrviaButton *m_pBtnNext = nullptr;
    QLabel *m_pDeviceLabel = nullptr;
    QList<TySpDeviceInfo> m_devices;
    int m_nIndex = -1;
};

} // namespace UI
