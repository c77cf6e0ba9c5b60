#pragma once

// The Devices page of the Setup window: device groups on the left, the devices of the current
// group on the right, "Device Search", "Add Device", "Device Modify", "Delete" and the search box
// above them. Works only on the configuration copy
// given to LoadToDlgItems, always without database writes. Registered devices enter the copy as
// temporary devices with negative indexes from the setup record's counter.
//
// Threads: everything runs on the GUI thread except onDiscovery and onDeviceInfo, which the
// discovery searchers call on theirs, and the firmware poller's thread. The page withdraws itself
// from the searchers in its destructor, so no report reaches it once it is gone.
#include "AddGroupDlg.h"
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Install/DiscoveryHost.h"
#include "SetupKit/Framework/MenuDialog.h"
#include "devfinder/DevFinder.h"
#include "devfinder/DevFinderTypes.h"

#include <QMap>
#include <QMetaType>
#include <QWeakPointer>

#include <atomic>
#include <functional>

class DevFinder;
class QGroupTreeView;
class QFwUpgradeDlg;
class QLoaddingDlg;
class QOrviaSearch;
class QUrl;
class QPollingCameraStatus;
class QSetupDeviceTreeView;
class QSignalMapper;

class QDeviceRegisterGroupDlg : public QMenuDialog,
                                public QAddGroupCallback,
                                public IDeviceInfoCallback,
                                public IDiscoveryHost
{
    Q_OBJECT
public:
    // Login-check results that travel with a device. LoginNotSentInClear: the device asks for the
    // password only by Basic over plain HTTP, so it was not sent and the login is unchecked.
    enum LoginResult {
        LoginOk = 0,
        LoginNoAnswer = 102,
        LoginRefused = 103,
        LoginOtherStatus = 109,
        LoginNotSentInClear = 110,
    };
    // The answers of CheckIpPortDuplicate.
    enum Duplicate { NoDuplicate = 0, SameAddressAndPort = 2, SameZeroConfAndPort = 3 };

    static constexpr unsigned long long kProbeTimeoutMs = 3000;
    static constexpr unsigned long long kConfigTimeoutMs = 5000;

    QDeviceRegisterGroupDlg(QWidget *parent, Qt::WindowFlags flags);
    ~QDeviceRegisterGroupDlg() override;

    int LoadToDlgItems(QGlobalConfig *config) override;
    // Writes the page's devices and groups into the copy; the number of writes that succeeded.
    int SaveToDlgItems(QGlobalConfig *config, bool flag) override;
    // Leaving the page keeps what it holds in the copy and marks the devices changed.
    void UpdateData(bool bUpdate) override;
    int SaveDeviceData(QGlobalConfig *config);
    int SaveDeviceGroupData(QGlobalConfig *config);

    // IDeviceInfoCallback, on the searchers' threads.
    void onDeviceInfo(unsigned char kind, QDeviceInfo *record) override;
    void onDiscovery(_DEVICE_INFO_T *record) override;

    // Tree operations; the flag limits an insert to the group shown.
    bool AddDevice(TySpDeviceInfo device, int status, bool currentOnly);
    bool AddDeviceStreams(TySpDeviceInfo device, bool currentOnly);
    bool AddChildDevice(TySpDeviceInfo parent, TySpDeviceInfo child, bool currentOnly);
    bool UpdateDevice(TySpDeviceInfo device);
    bool UpdateDeviceStatus(TySpDeviceInfo device, int status);
    bool IsExistDevice(TySpDeviceInfo device);
    // 0 -> 0, 103 -> 2, anything else (a login not sent in the clear too) -> 1.
    static unsigned char StateOfLoginResult(int status);

    // Groups: the page's "All Group" and the insert of a stored group with its model.
    bool AddDeviceAllGroup();
    bool AddDeviceAllGroup(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group);
    bool AddGroup(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group);
    // The group buttons: add, modify and delete through the group dialog and a confirmation.
    bool AddGroup();
    bool UpdateGroup();
    bool DeleteGroup();
    void setCurrentDeviceGroup(QString groupId);
    QString allGroupId() const { return m_sAllGroupId; }

    bool RemoveDevice();
    bool DeviceRegisterNotCameraName(TySpDeviceInfo device, int status);

    // What the discovery and manual-registration dialogs ask of the page.
    QStringList SetRegisterMacList(QString guid);
    QStringList GetRegisterIPList(QString) override;
    bool HoldsDevice(const QSharedPointer<DEVICE_INFO> &device) override { return IsExistDevice(device); }
    // Opens the Device Search window modally, with the setup window disabled around it.
    void SearchDevice();
    // The manual registration window: 4 adds a device, any other action modifies the one selected
    // row (nothing without it, nor with more than one row chosen). Modal, like SearchDevice.
    void ManualRegisterDevice(int action);
    int CheckIpPortDuplicate(TySpDeviceInfo device);
    // IDiscoveryHost: the message of a duplicate address, empty when the device may be added.
    QString RegistrationRefusal(const TySpDeviceInfo &device) override;

    // Before a device that speaks HTTPS is added: a certificate that no known authority signed is
    // shown by its SHA-256 fingerprint, and kept for the device (by its unique key, which a device
    // without one gets here) when the user accepts it. False, after telling the user, when the
    // certificate is refused, could not be kept, or differs from the one kept for the device:
    // the device is then not added.
    bool TrustDeviceCertificate(TySpDeviceInfo device, const QString &name);

    // A GET or form POST to the device; false without an answer. `withheld`, when given, tells
    // whether a 401 came from a Basic-only challenge over plain HTTP that was not answered.
    using DeviceRequest = std::function<bool(const TySpDeviceInfo &device, const QString &path, bool post,
                                             unsigned long long timeout, int &code, QByteArray &body, bool *withheld)>;
    // The login probe: one of LoginResult, or the discovery library's own code for SDK kinds.
    int checkLogin(TySpDeviceInfo device);
    // The probe itself, on any thread when `device` is the caller's own record: the firmware poller
    // checks on its own thread, so that no check waits for a device under the Setup window's code.
    // Once `stop` is set, an SDK device's read gives up (as unanswered) in place of waiting on.
    static int LoginCheck(const TySpDeviceInfo &device, DevFinder *finder, const DeviceRequest &request,
                          const std::atomic<bool> *stop = nullptr);
    static int OnvifLoginCheck(const TySpDeviceInfo &device, DevFinder *finder);
    // The probe page of a model family; empty (the device's root) for an unknown family.
    static QString ProbePath(const QString &modelType);
    // Re-reads the device's configuration text; only what the device says about itself changes.
    void UpdateConfigTxt(TySpDeviceInfo device);
    // The fields a device's configuration text may change in its record: firmware, model, MAC,
    // channel counts and streams; everything else stays as it was.
    static void TakeSelfReport(DEVICE_INFO &record, const DEVICE_INFO &reported);

    void onBindingItems(QString groupId, QMap<int, TySpDeviceInfo> &items) override;

    // The context menu's actions on registered devices; none writes the copy.
    void CheckDevice();
    // Asks for one account and gives it to the selected devices (a recorder's channels with it).
    // A device that refuses the account keeps its own, and is named afterwards; so is one that asks
    // for the password only without encryption, which is not sent it and takes the account unchecked.
    void ChangeAccount();
    // The current row's camera in a quick view of its own, played through the copy's registry.
    void LaunchQuickView();
    void FirmwareUpgrade();
    void RemoteSetting();
    void ResetDevice();
    void ReStartDevice();
    void FactoryDefaultDevice();
    // The address "Open device web page" opens for a device; empty when there is none to open.
    QUrl DeviceWebPage(const TySpDeviceInfo &device);
    static bool IsAddressOrHostName(const QString &text);
    // A new record for a device's rows: its data with another account, and the page's own
    // bookkeeping (index, temporary flag, groups) by which the save finds the stored record.
    static TySpDeviceInfo AccountRecord(const TySpDeviceInfo &device, const QString &loginId, const QString &password);
    // The text the last progress run showed last.
    QString lastProgressText() const { return m_sLastProgress; }
    QFwUpgradeDlg *firmwareWindow() const { return m_pFwUpgradeDlg; }
    // Whether the page may go: deleting it deletes the upgrade window it keeps after that window's
    // Close, and the sessions of the upgrades still running there. True when none runs, or when
    // the operator, asked over the Setup window, says to stop them.
    bool AskToStopUpgrades();

    QGroupTreeView *groupTree() const { return m_pGroupTree; }
    QSetupDeviceTreeView *deviceTree() const { return m_pDeviceTree; }
    QOrviaSearch *searchBox() const { return m_pSearch; }
    QPollingCameraStatus *poller() const { return m_pPolling; }
    QWidget *deleteButton() const;
    // The page button of that id (the table's ids 0 to 6); null when it is not shown.
    QWidget *pageButton(int id) const;
    // The context-menu entries the page carries out.
    static QList<int> HandledMenuNumbers();
    QWidget *updateGroupButton() const { return m_pUpdateGroupButton; }
    QWidget *deleteGroupButton() const { return m_pDeleteGroupButton; }

signals:
    void clicked(int id);
    void signalDiscovery(DEVICE_INFO_T devInfo);

public slots:
    void slotClickedMenuButton(int id);
    void slotSearchEditButton();
    void slotCurrentGroupChanged(QString strGroupId);
    void slotDeviceRegister(TySpDeviceInfo pDeviceInfo, int status);
    void slotDeviceMenualRegister(TySpDeviceInfo pDeviceInfo, int status);
    void slotDeviceModify(TySpDeviceInfo pDeviceInfo, int status);
    void slotPopupMenu(int menuType);
    void slotExitLoadDialog();
    void slotSearchFilterChange(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool InitDlgItems();
    bool CreateEditItems();
    bool CreateGroupButtonItems();
    bool CreateButtonItems();
    bool CreateTableItems();
    void CreateLayout();
    void onMenuButton(int id);
    // CheckIpPortDuplicate's answer, and the registered device it clashes with.
    int FindConnectionClash(const TySpDeviceInfo &device, TySpDeviceInfo *clashing);
    enum MaintenanceKind { MaintenanceReset = 0, MaintenanceRestart = 1, MaintenanceDefault = 2 };
    enum MaintenanceResult { MaintenanceNotDone = 0, MaintenanceDone = 1, MaintenanceStop = 2 };
    int maintainDevice(const TySpDeviceInfo &device, MaintenanceKind kind);
    void runMaintenance(MaintenanceKind kind, const char *progressText);
    // The one loading dialog of a progress run; reused when one is open.
    void openProgress(const QString &text);
    void setProgress(const QString &text);
    void closeProgress(bool settle);
    // The dialog's chosen devices into the current group's model.
    void addChosenDevices(const QMap<int, TySpDeviceInfo> &chosen);
    // The common steps of both registration slots.
    void registerDevice(TySpDeviceInfo device, int status, bool nameFromModel);
    // A message to the operator, modal, with the setup window disabled around it.
    void showNotice(const QString &text);
    static bool deviceRequest(const TySpDeviceInfo &device, const QString &path, bool post, unsigned long long timeout,
                              int &code, QByteArray &body, bool *withheld = nullptr);

    QOrviaSearch *m_pSearch = nullptr;
    QSignalMapper *m_pSignalMapper = nullptr;
    QPollingCameraStatus *m_pPolling = nullptr;
    QGroupTreeView *m_pGroupTree = nullptr;
    QSetupDeviceTreeView *m_pDeviceTree = nullptr;
    DevFinder *m_pDevFinder = nullptr;
    // The program's end releases the discovery facade before a hidden page goes: the page then
    // has no callback left to remove.
    QWeakPointer<DevFinder> m_devFinderLife;
    QMap<int, TySpDeviceInfo> m_bindingItems;
    QGlobalConfig *m_pConfig = nullptr;
    QWidget *m_pUpdateGroupButton = nullptr;
    QWidget *m_pDeleteGroupButton = nullptr;
    bool m_bLoadingCancelled = false;
    QLoaddingDlg *m_pLoadingDlg = nullptr;
    QFwUpgradeDlg *m_pFwUpgradeDlg = nullptr;
    QString m_sLastProgress;
    QString m_sAllGroupId;
    bool m_bBuilt = false;
};
