#pragma once

// The "Devices" section: the devices the logged-in user may use (cameras and recorders at the
// top level in display order, a recorder's channels under it), their live state, connect by
// double click or menu, the web page, rename, and the display order by drag and drop in edit mode.
#include "SideContentView.h"

#include "devfinder/DevFinderTypes.h"

#include <QPointer>
#include <QReadWriteLock>
#include <QUrl>
#include <QVector>

class QAction;
class QOrviaButton;
class QPxMenu;
class QEasyInstallEx;
class QDeviceInfo;

namespace UI {

class PxDeviceTreeView : public PxConnectableTreeView
{
    Q_OBJECT

public:
    PxDeviceTreeView(QWidget *parent, VxContainer *container, bool easyInstallReceiver);

    int getDeviceCount() const;
    int headerCount() const override { return getDeviceCount(); }
    void reload() override { loadModelData(); }
    void loadModelData();
    // Easy install ("Smart Discovery"): the header button starts and stops it; the receiver
    // tree (the first main panel's) shows and registers what it finds.
    bool IsDoingEasyInstall() const { return m_bDoingEasyInstall; }
    void startEasyInstall();
    void stopEasyInstall();
    // The header's "Smart Discovery" button, whose image shows the running state.
    void setEasyInstallButton(QOrviaButton *button);
    void toggleEasyInstallBtn(bool idle);
    TySpDeviceInfo getEasyInstallDevInfo(const QString &mac);
    QEasyInstallEx *easyInstall() const;
    // The rows and dialogs easy install uses, for tests.
    QStandardItem *easyInstallProgressItem() const;
    QWidget *easyInstallRetryDialog() const { return m_pRetryDialog; }
    // Reads the channel titles of a registered recorder; a test may answer instead of the session.
    using TitleReader = std::function<bool(const TySpDeviceInfo &, std::vector<QString> &)>;
    static void setTitleReader(TitleReader reader);
    void setSelectItem(TySpDeviceInfo device);
    bool isMain() const { return m_bEasyInstallReceiver; }
    PxDeviceTreeItemModel *GetModel() const { return m_pDeviceModel; }
    QPxTreeViewStyledItemDelegate *GetStyledDelegate() const { return m_pDelegate; }

    // The URL of a device's web page: its address (or, through the name service, the address the
    // device's session reports when that is an IP address or host name) with the HTTPS port when
    // SSL is on, else the HTTP port. Invalid when no address is known.
    static QUrl deviceWebPage(const TySpDeviceInfo &device);
    // The host part of that URL: the stored address or the name service's answer, when either is
    // an IP address or host name; else empty.
    static QString webPageHost(const TySpDeviceInfo &device);

    // The result of a rename, as the operator is told.
    enum RenameResult { RenameDone, RenameFailed, RenameSameName, RenameNoRecorder };
    // Stores name as the device's name: a recorder's channel is renamed on its recorder first; the
    // name is kept only once the hub and the database took it, else the old name stays.
    RenameResult renameDevice(const TySpDeviceInfo &device, const QString &name);
    // The menu entries a row gets (empty: no menu; null: a separator), for the row at that view index.
    virtual QList<QAction *> menuActions(const QModelIndex &index) const;

    // A drop of rows of this tree's model at pos (view coordinates): in edit mode, for a user of
    // permission level 0, top-level devices move to the top level (onto a row: just below it).
    // True when the rows moved; the order is stored after the drop (signalReorderItems).
    bool dropDevices(const QList<QStandardItem *> &dragged, const QPoint &pos);

    QAction *connectAction() const { return m_pActConnect; }
    QAction *disconnectAction() const { return m_pActDisconnect; }
    QAction *webPageAction() const { return m_pActWebPage; }
    QAction *renameAction() const { return m_pActRename; }
    QAction *quickViewAction() const { return m_pActQuickView; }

signals:
    void signalReorderItems();
    // A device took a new name; the main window tells every main panel.
    void signalDeviceRename(TySpDeviceInfo device);
    // Open the quick-view window for the device; the entry shows only while this is connected.
    void signalQuickView(TySpDeviceInfo device);

public slots:
    void slotHeaderButtonClicked(const QString &text) override;
    void slotStartEasyInstall(const QString &sId, const QString &sPW);
    void slotDiscoveryDevice(TySpDeviceInfo device);
    void slotGetDeviceInfo(TySpDeviceInfo device);
    void slotDiscoveryDeviceFaildReason(QString sMAC, QString sIP, int nRet);
    void slotFinishDiscovery();
    void slotEasyInstallStart();
    void slotEasyInstallStop();
    void slotTryDeviceLogin(TySpDeviceInfo device, const QString &sId, const QString &sPW);
    void slotEasyInstallExFinished(int nResult);
    void slotChangeLoginStatus(bool bLogin);
    void slotDeviceCountChange(int nDeviceCount);
    void slotExpandIndex(const QModelIndex &index, bool expand);
    void showContextMenu(QPoint point, QModelIndex index);
    void slotActDeviceSetup();
    void slotActDeviceRename();
    void slotActQuickView();
    void slotReorderItems();

protected:
    // A tree of other devices on the same rows, drags and actions (the decoder tree): its own
    // shared model, never an easy-install receiver, filled on the first login status change.
    PxDeviceTreeView(QWidget *parent, VxContainer *container, PxDeviceTreeItemModel *model);
    // Which devices get a top-level row, and which of a device's child records get a row under it.
    virtual bool listsAtTopLevel(const TySpDeviceInfo &device) const;
    virtual bool listsChild(const TySpDeviceInfo &) const { return true; }
    // What a tree adds to a new row of that record.
    virtual void decorateRow(QStandardItem *, const TySpDeviceInfo &) const { }
    // The page "Open device web page" opens for a device.
    virtual QUrl webPageOf(const TySpDeviceInfo &device) const { return deviceWebPage(device); }
    // The number of selected rows (of column 0).
    int selectedRowCount() const;
    // A menu entry of this tree, triggering slot.
    QAction *makeAction(const QString &text, void (PxDeviceTreeView::*slot)());

    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // The look, menu, actions and connections every tree of devices has.
    void setUpView();
    // The dragged rows of this tree's model, or nothing for a drag from elsewhere.
    QList<QStandardItem *> draggedItems(const QDropEvent *event) const;
    // Whether the dragged rows may land at pos; also tells where.
    bool acceptsMove(const QList<QStandardItem *> &dragged, const QPoint &pos, QStandardItem **target,
                     DropPlace *place) const;
    void addItem(QStandardItem *parent, const TySpDeviceInfo &device, int kind);
    // A device row with its channel rows, in the device's current state, not yet in a model. With
    // `records` (the hub's records just taken, by GUID) device is the hub's record and the rows
    // are not looked up again.
    QStandardItem *makeItem(const TySpDeviceInfo &device, int kind,
                            const QPxStandardItem::CKnownRecords *known = nullptr);
    QString tooltipFor(QStandardItem *item) const;
    // The first row at any level whose record has that MAC address, or null.
    QStandardItem *findItemByMac(const QString &mac) const;
    void addEasyInstallGif();
    void removeEasyInstallGif();
    // One login attempt pair of the retry (zero-configuration address first); true on success.
    bool retryLogin(const TySpDeviceInfo &device, unsigned short port, const QString &id, const QString &password,
                    QDeviceInfo *&info, _RT_DEVICEINFO &result, bool *usedZeroConf);
    void writeUserLog(int kind);

    PxDeviceTreeItemModel *m_pDeviceModel = nullptr;
    bool m_bEasyInstallReceiver;
    QPxMenu *m_pMenu = nullptr;
    QAction *m_pActConnect = nullptr;
    QAction *m_pActDisconnect = nullptr;
    QAction *m_pActWebPage = nullptr;
    QAction *m_pActRename = nullptr;
    QAction *m_pActQuickView = nullptr;

    static bool m_bDoingEasyInstall;
    static QObject *m_pAnimateImage;
    // Guards m_easyInstallList.
    mutable QReadWriteLock m_easyInstallLock;
    QList<TySpDeviceInfo> m_easyInstallList;
    QPointer<QOrviaButton> m_pEasyInstallBtn;
    QPointer<QWidget> m_pRetryDialog;
};

// Sorts by display order (unsigned), the order the trees show devices in.
void sortBySequence(QList<TySpDeviceInfo> &devices);
void sortBySequence(QVector<TySpDeviceInfo> &devices);

} // namespace UI
