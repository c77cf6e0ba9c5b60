#pragma once

// The content views of the side panel's six sections in their plain first form: the device and
// group views list the hub's devices and groups, drag them in the trees' format and ask the
// current display panel to show them; the map, favourite, event and decoder views are empty. Each
// keeps its section header's count label ("volumeLabel") up to date.
#include "Device/DeviceGroupInfo.h"
#include "Device/DeviceInfo.h"
#include "Lists/EventListView.h" // the event section's list
#include "Widgets/PxTreeView.h"

#include <QList>

class VxContainer;

namespace UI {

class QPxToolBoxHeader;

class PxSideContentView : public QPxTreeView
{
    Q_OBJECT

public:
    // Tree items carry their kind at this role (0 group, 1 device, 2 channel) and the record at
    // the next one, the way the display panels read a drop.
    static constexpr int KindRole = Qt::UserRole + 1;
    static constexpr int RecordRole = Qt::UserRole + 2;
    enum ItemKind { KindGroup = 0, KindDevice = 1, KindChannel = 2 };

    PxSideContentView(QWidget *parent, VxContainer *container);

    void setToolBoxHeader(QPxToolBoxHeader *header);
    QPxToolBoxHeader *toolBoxHeader() const { return m_pHeader; }
    QPxTreeItemModel *itemModel() const { return m_pModel; }
    // The number the header shows; 0 shows an empty count.
    virtual int headerCount() const { return 0; }
    // Reads the hub again (the device and group views); the others hold nothing.
    virtual void reload() { }

public slots:
    void slotHeaderButtonClicked(const QString &name);
    void updateHeaderCount();

protected:
    VxContainer *m_pContainer;
    QPxToolBoxHeader *m_pHeader = nullptr;
    QPxTreeItemModel *m_pModel = nullptr;
    QPxTreeItemProxyModel *m_pProxy = nullptr;
};

// Shared by the device, group and decoder views: double click, or Return, asks to show the
// selection.
class PxConnectableTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    PxConnectableTreeView(QWidget *parent, VxContainer *container);

    // The groups and devices of the selected rows (a channel counts as a device).
    void selectedRecords(QList<TySpDeviceGroupInfo> &groups, QList<TySpDeviceInfo> &devices) const;
    // Emits signalDeviceItemConnect for the selection from the first free tile.
    void connectSelection();

signals:
    void signalDeviceItemConnect(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                 int nChannel);
    void signalDeviceItemDisconnect(const QList<TySpDeviceGroupInfo> &groups, const QList<TySpDeviceInfo> &devices,
                                    int nChannel);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    static QStandardItem *deviceItem(const TySpDeviceInfo &device, int kind);
};

class PxDeviceTreeView : public PxConnectableTreeView
{
    Q_OBJECT

public:
    PxDeviceTreeView(QWidget *parent, VxContainer *container, bool main);

    int getDeviceCount() const;
    int headerCount() const override { return getDeviceCount(); }
    void reload() override;
    bool IsDoingEasyInstall() const { return false; }
    void stopEasyInstall() { }
    void setSelectItem(TySpDeviceInfo device);
    bool isMain() const { return m_bMain; }

private:
    bool m_bMain;
};

class PxGroupTreeView : public PxConnectableTreeView
{
    Q_OBJECT

public:
    PxGroupTreeView(QWidget *parent, VxContainer *container);

    int getGroupCount() const;
    int headerCount() const override { return getGroupCount(); }
    void reload() override;
};

class PxMapTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    PxMapTreeView(QWidget *parent, VxContainer *container);
    int getGroupCount() const { return 0; }
};

class PxFavoriteTreeView : public PxSideContentView
{
    Q_OBJECT

public:
    PxFavoriteTreeView(QWidget *parent, VxContainer *container);
    int getFavoriteCount() const { return 0; }

signals:
    // A whole-screen favourite to apply to the main window, by key.
    void signalApplyFavorite(const QString sFavoGuid);
};

// Empty for now, but it asks to show its selection as the device tree does, and only the decoder
// panels listen to it.
class PxDECTreeView : public PxConnectableTreeView
{
    Q_OBJECT

public:
    PxDECTreeView(QWidget *parent, VxContainer *container);
    int getDeviceCount() const { return 0; }
};

} // namespace UI
