#pragma once

// The map window's "Event" dock: the events of the cameras placed on the open map, newest first,
// at most 500 rows, from which the operator opens the camera live or played back from the event.
#include "Device/DeviceInfo.h"
#include "Device/PxDeviceEventInfo.h"
#include "Widgets/PxTableView.h"

#include <QDockWidget>
#include <QMutex>
#include <QPen>

class MapCommander;
class QAction;
class QPxMenu;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class QDockEventViewStyledItemDelegate;
class QPxScrollBar;
} // namespace UI

class DockEventTableViewModel : public UI::QPxTableViewItemModel
{
    Q_OBJECT
public:
    using UI::QPxTableViewItemModel::QPxTableViewItemModel;

    void RemoveAllRows();
    // Takes the oldest row off under the row mutex.
    void RemoveLastRow();

private:
    QMutex m_rowMutex; // guards row removal
};

class DockEventTableView : public UI::QPxTableView
{
    Q_OBJECT
public:
    // The time cell keeps the event's own time here, so "Live" and "Playback" never depend on the
    // text of a format that may have changed since the row was made.
    static constexpr int EventTimeRole = Qt::UserRole + 5;

    DockEventTableView(VxContainer *container, QWidget *parent);

    DockEventTableViewModel *GetModel() const { return m_pModel; }
    UI::QDockEventViewStyledItemDelegate *GetStyledDelegate() const { return m_pDelegate; }
    QString dateTimeFormat() const { return m_strDateTimeFormat; }
    QPxMenu *rowMenu() const { return m_pMenu; }
    QAction *liveAction() const { return m_pActLive; }
    QAction *playbackAction() const { return m_pActPlayback; }

    // The event kind's name and skin icon id (0: none).
    static QString EventName(int type, qint64 number, int *icon);

public slots:
    void sltEventOccur(QString sKey, PXDEVICE_EVENT_INFO_T evt);
    void slotChangeLoginStatus(bool bLogin);
    void slotPreferenceChange();
    void showContextMenu(QPoint point, QModelIndex index);
    void slotActLiveConnect();
    void slotActPlayBackConnect();

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void init();
    void setHeader();
    // The quick view of the selected row's device, live or from the event's time.
    void openSelected(bool live);

    VxContainer *m_pContainer;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    DockEventTableViewModel *m_pModel = nullptr;
    UI::QDockEventViewStyledItemDelegate *m_pDelegate = nullptr;
    UI::QPxScrollBar *m_pVScrollBar = nullptr;
    UI::QPxScrollBar *m_pHScrollBar = nullptr;
    QPxMenu *m_pMenu = nullptr;
    QAction *m_pActLive = nullptr;
    QAction *m_pActPlayback = nullptr;
    QString m_strDateTimeFormat;
    QPen m_linePen;
};

class EventDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    EventDockWidget(MapCommander *commander, QString const &title, QWidget *parent, Qt::WindowFlags flags);

    DockEventTableView *table() const { return m_pTable; }

private:
    MapCommander *m_pCommander; // not owned: the window's
    DockEventTableView *m_pTable = nullptr;
};
