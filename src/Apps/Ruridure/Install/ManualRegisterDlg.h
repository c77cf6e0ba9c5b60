#pragma once

// The "Add device" / "Modify device" window: one device typed by hand, read from the device
// ("Load"), tested ("Test Connection") and handed to the opening page ("OK") by signalDeviceRegister
// or signalDeviceModify with its login-check result. The window never writes a configuration: the
// page adds or updates the record in the Setup window's copy.
//
// GUI thread only. "Load", "Test Connection" and "OK" block it for the device's answer (the
// parameter read up to 5 s, the login check 3 s, a Zovero look-up up to 11 connection waits of
// 3 s) behind the modal "Please wait." window. No password reaches a log line.
#include "Conversion/DeviceConverter.h"
#include "SetupKit/InstallSkin.h"

#include "Device/DeviceInfo.h"

#include <QDialog>
#include <QStringList>

class DevFinder;
class IDiscoveryHost;
class QColorLineEdit;
class QDeviceInfo;
class QLabel;
class QLoaddingDlg;
class QOrviaButton;
class QOrviaCombobox;
class QOrviaLabel;
class QOrviaLineEdit;
class QOrviaRadioBox;
class QSignalMapper;
class VxSetupContainer;
namespace UI {
class QColorCheckBox;
class Titlebar;
} // namespace UI

class QManualRegisterDlg : public QDialog
{
    Q_OBJECT
public:
    // The entries of the device type list, by item data and key.
    enum DeviceTypeItem {
        TypeRecorder = 0,
        TypeIpCamera = 1,
        TypeOnvifCamera = 2,
        TypeRtsp = 3,
        TypeRecorderA = 4,
        TypeNvrCamera = 5,
        TypeRecorderB = 6,
        TypeRecorderC = 7,
    };
    // The line editors, in the order they are made.
    enum Editor {
        NameEdit,
        AddressEdit,
        HttpPortEdit,
        HttpsPortEdit,
        VideoPortEdit,
        LoginIdEdit,
        PasswordEdit,
        OnvifEdit,
        ZoveroUserEdit,
        SearchPortEdit,
        CallbackPortEdit,
        HighUriEdit,
        LowUriEdit,
        EditorCount
    };
    enum Button { TestButton = 0, LoadButton = 1, OkButton = 2, CancelButton = 3 };
    enum Radio { RadioNotUse = 0, RadioZovero = 1, RadioP2P = 2 };
    enum Mode : unsigned char { AddMode = 0, ModifyMode = 1 };

    QManualRegisterDlg(QWidget *parent, QFlags<Qt::WindowType> flags, unsigned char mode);
    ~QManualRegisterDlg() override;

    // -1 in modify mode without a device, 1 otherwise.
    int LoadToDlgItems(QSharedPointer<DEVICE_INFO> device);
    void setDeviceInfoFromUi();
    void LoadDevice();
    void ConnectDeviceTest();
    void SaveDevice();
    // 0 handed over, 107 an ONVIF model the device does not support (not handed over), 109 without
    // a working record.
    int RegisterDevice();
    void ModifyDevice();
    bool UpdateChildDevice(QSharedPointer<DEVICE_INFO> parent);
    // The login check of this window: see ManualRegisterActions.cpp.
    int checkLogin(QSharedPointer<DEVICE_INFO> device);

    void SetRegisterDeviceList(QStringList macs) { m_registeredMacs = macs; }
    QStringList registerDeviceList() const { return m_registeredMacs; }
    // The page that opened the window (the page implements it); borrowed.
    void setParentDlg(IDiscoveryHost *host) { m_pHost = host; }
    IDiscoveryHost *parentDlg() const { return m_pHost; }
    // The opener's discovery facade (borrowed).
    void setDevFinder(DevFinder *finder);
    DevFinder *devFinder() const { return m_pDevFinder; }
    // The Zovero look-up service; the setting and port 9991 unless a test names another.
    void setZoveroService(const QString &host, quint16 port);

    unsigned char mode() const { return m_nMode; }
    int currentDeviceType() const { return m_nDeviceType; }
    QSharedPointer<DEVICE_INFO> workingRecord() const { return m_pDeviceInfo; }
    QOrviaCombobox *typeBox() const { return m_pTypeBox; }
    QOrviaCombobox *protocolBox() const { return m_pProtocolBox; }
    QOrviaCombobox *highStreamBox() const { return m_pHighStreamBox; }
    QOrviaCombobox *lowStreamBox() const { return m_pLowStreamBox; }
    QOrviaCombobox *channelBox() const { return m_pChannelBox; }
    QOrviaLineEdit *editor(Editor which) const { return m_edits[which]; }
    QColorLineEdit *idEditor() const { return m_pIdEdit; }
    QLabel *idLabel() const;
    UI::QColorCheckBox *sslBox() const { return m_pSslBox; }
    UI::QColorCheckBox *zoveroBox() const { return m_pZoveroBox; }
    QOrviaRadioBox *radio(Radio which) const { return m_radios[which]; }
    QOrviaButton *button(Button which) const { return m_buttons[which]; }
    // The texts of a list's entries, in order.
    static QStringList itemTexts(QOrviaCombobox *box);
    // The device service address of an ONVIF device at `address`, on the port of its scheme
    // (left out when it is the scheme's own).
    static QString OnvifServiceUri(const QString &address, bool ssl, unsigned httpPort, unsigned httpsPort);

signals:
    void clicked(int id);
    void signalDeviceRegister(TySpDeviceInfo pDevInfo, int status);
    void signalDeviceModify(TySpDeviceInfo pDevInfo, int status);

public slots:
    void moveWindow(QPoint pt);
    void closeWindow();
    void slotClickedMenuButton(int id);
    void slotConnectProtocolChanged() { }
    void slotHighStreamChanged() { }
    void slotLowStreamChanged() { }
    void slotDeviceTypeChanged();
    void slotNvrChannelChanged() { }
    void slotZoveroStateChanged(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *) override { }

private slots:
    void sltSdkMidRadioSelected(bool bSelected);

private:
    // The stream and setup ports a modified device is stored with, from the ports typed.
    static void setModifiedPorts(DEVICE_INFO &device);
    void initialize();
    bool InitDlgItems();
    bool CreateEditItems();
    bool CreateButtonItems();
    bool CreateComboItems();
    bool CreateLabelItems();
    bool CreateChecklItems();
    void buildLayout();
    void setColors();

    // The branding OEM code's top byte.
    int oemMajor() const;
    int currentItemData(QOrviaCombobox *box, int fallback) const;
    void fillChannels(const QList<int> &counts, int chosen);
    void fillStreams(int count);
    void selectRadio(Radio which);
    Radio selectedRadio() const;
    void setPortDefaults(int http, int https, int video, int search, int callback);
    int portOf(Editor which) const;

    QLoaddingDlg *execLoadDialog(const QString &text);
    void closeLoadDialog(QLoaddingDlg *&dialog);
    // A modal message box over the window; the pressed button's code.
    int showMessage(int icon, const QString &text, int role);
    // Builds the window's own children of a holder record (the list emptied first); they take the
    // parent's Zovero use and ID.
    void addChildren(const TySpDeviceInfo &parent);
    // The look-up before a Zovero record is reached; 0 with `address`, else 108.
    int zoveroLookup(const TySpDeviceInfo &device, QString &address);
    // Load's step after a successful read; closes `wait` (and empties it) before a question.
    void takeReadDevice(QDeviceInfo *info, const QString &readAddress, QLoaddingDlg *&wait);

    unsigned char m_nMode;
    // Every widget made and laid out; the fields and actions need them all.
    bool m_bBuilt = false;
    QSharedPointer<DEVICE_INFO> m_pDeviceInfo;
    // What a modified record keeps of the page's record that CopyEssentialData does not carry.
    qint64 m_nKeptIndex = 0;
    qint64 m_nKeptParentIndex = 0;
    bool m_bKeptTemp = false;
    DevFinder *m_pDevFinder = nullptr;
    IDiscoveryHost *m_pHost = nullptr;
    // The HTTP status of the last login check's answer (0: none), for the message of "Test Connection".
    int m_nLoginHttpStatus = 0;
    QStringList m_registeredMacs;
    int m_nDeviceType = -1;
    // The type whose model data the working record holds (add mode): a field write for another
    // type first drops them, so a type tried before (a test as ONVIF camera, say) leaves nothing.
    int m_nRecordType = -1;
    CDeviceConverter m_converter;
    VxSetupContainer *m_pSetup;
    InstallSkin::Frame m_frame;
    QString m_sZoveroHost;
    quint16 m_nZoveroPort;
    bool m_bZoveroHostSet = false;

    QSignalMapper *m_pMapper = nullptr;
    UI::Titlebar *m_pTitlebar = nullptr;
    QOrviaLineEdit *m_edits[EditorCount] = {};
    QColorLineEdit *m_pIdEdit = nullptr;
    QOrviaButton *m_buttons[4] = {};
    QOrviaCombobox *m_pTypeBox = nullptr;
    QOrviaCombobox *m_pProtocolBox = nullptr;
    QOrviaCombobox *m_pHighStreamBox = nullptr;
    QOrviaCombobox *m_pLowStreamBox = nullptr;
    QOrviaCombobox *m_pChannelBox = nullptr;
    QList<QLabel *> m_labels; // the field labels, in the label table's order
    QOrviaLabel *m_pConnectionLabel = nullptr;
    QOrviaLabel *m_pIdLabel = nullptr;
    UI::QColorCheckBox *m_pSslBox = nullptr;
    UI::QColorCheckBox *m_pZoveroBox = nullptr;
    QOrviaRadioBox *m_radios[3] = {};

    // Groups and rows that the device type shows or hides.
    QWidget *m_pGeneralGroup = nullptr;
    QWidget *m_pStreamGroup = nullptr;
    QWidget *m_pRecorderGroup = nullptr;
    QWidget *m_pLoginGroup = nullptr;
    QWidget *m_pButtonRow = nullptr;
    QWidget *m_pOnvifRow = nullptr;
    QWidget *m_pStreamListRow = nullptr;
    QWidget *m_pStreamUriRow = nullptr;
    QWidget *m_pSearchPortRow = nullptr;
    QWidget *m_pChannelRow = nullptr;
    QWidget *m_pUseZoveroRow = nullptr;
    QWidget *m_pZoveroUserRow = nullptr;
    QWidget *m_pConnectionBlock = nullptr;
};
