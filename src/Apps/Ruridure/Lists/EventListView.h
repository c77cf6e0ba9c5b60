#pragma once

// The table of the live event list: DEVICE, ADDRESS, EVENT, EVENTOUT, TARGET and TIME, newest
// first. Kind 1 is the side panel's compact list (ADDRESS, EVENTOUT and TARGET hidden); any other
// kind the full list. A view shows the shared model of the container (made by the first view that
// asks for it) or a private one that it fills with CopyModel. It empties its model at every
// log-in and log-out, formats new TIME cells by the date and time preferences and opens an event's
// device in the quick-view pop-up from its menu, through the opener the shell installs.
#include "Device/DeviceInfo.h"
#include "Lists/EventTableItemModel.h"
#include "Widgets/PxTableView.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <functional>

class QAction;
class QPxMenu;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

class QPxScrollBar;
class QPxScrollBarStyle;
class QPxTableViewStyledItemDelegate;
class QPxToolBoxHeader;

class PxEventListView : public QPxTableView
{
    Q_OBJECT

public:
    // Opens the quick-view pop-up of a device: live, or played back from the time. The pop-up
    // closes when closeWith is destroyed. Installed by the shell (the live view sits above the
    // lists); without one the menu offers neither action.
    using QuickViewOpener
        = std::function<void(const TySpDeviceInfo &device, bool live, const QDateTime &time, QObject *closeWith)>;
    // playback: whether the opener can play back; "Playback" is offered only then.
    static void SetQuickViewOpener(QuickViewOpener opener, bool playback);
    // The playback right of the user record's authority bits.
    static constexpr quint64 kPlaybackRight = 0x20;
    // Whether the logged-in user holds the Playback right: every offer of recorded video asks this.
    static bool userMayPlayBack();

    PxEventListView(QWidget *parent, VxContainer *container, bool shared, int kind);
    ~PxEventListView() override;

    PxEventTableItemModel *GetModel() const { return m_pModel; }
    void SetModel(PxEventTableItemModel *model);
    QPxTableViewStyledItemDelegate *GetStyledDelegate() const { return m_pItemDelegate; }
    // Replaces this view's rows by clones of the source's rows, in order.
    void CopyModel(PxEventTableItemModel *source);
    void setToolBoxHeader(QPxToolBoxHeader *header) { m_pToolBoxHeader = header; }
    QPxToolBoxHeader *toolBoxHeader() const { return m_pToolBoxHeader; }
    void updateDatetimeStrFormat();
    QString GetDateTimeFormat() const { return m_strDateTimeFormat; }
    void adjustColumnWidth();
    int kind() const { return m_nKind; }
    // The menu's entries as the next right-click would show them (a separator as an empty text).
    QStringList menuEntries() const;
    // The clearing protocol the login change runs.
    void clearRows();

    // Set by the event panel while it is full screen: the menu then offers "Close Fullscreen".
    bool m_bFullScreen = false;

public slots:
    void showContextMenu(QPoint point, QModelIndex index);
    void slotChangeLoginStatus(bool login);
    void slotActLiveConnect();
    void slotActPlayBackConnect();
    void slotPreferenceChange();

signals:
    void signalCloseFullScreen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void init();
    void initModelData(bool madeHere);
    void initAction();
    void setScrollbarImage();
    void rebuildMenu();
    // The device and event time of the selected row when the logged-in user may still use that
    // device; false otherwise.
    bool selectedEvent(TySpDeviceInfo &device, QDateTime &time) const;
    void openQuickView(bool live);

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    QPxTableViewHeader *m_pHeader = nullptr;
    // Guarded: a model given through SetModel belongs to its caller.
    QPointer<PxEventTableItemModel> m_pModel;
    bool m_bHoldsSharedModel = false; // this view holds the container's shared model (HoldForView)
    bool m_bFormatsModel = false; // this view made its model: new TIME cells take its format
    QPxTableViewStyledItemDelegate *m_pItemDelegate = nullptr;
    QPxScrollBarStyle *m_pScrollBarStyle = nullptr;
    QPxScrollBar *m_pVScrollBar = nullptr;
    QPxScrollBar *m_pHScrollBar = nullptr;
    QPxMenu *m_pMenu = nullptr;
    QPxToolBoxHeader *m_pToolBoxHeader = nullptr; // kept, not used further
    QAction *m_pActLive = nullptr;
    QAction *m_pActPlayback = nullptr;
    QAction *m_pActCloseFullScreen = nullptr;
    int m_nLastWidth = 0;
    QString m_strDateTimeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
    int m_nKind;
    QList<int> m_hiddenColumns;
};

} // namespace UI
