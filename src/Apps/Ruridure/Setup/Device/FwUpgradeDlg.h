#pragma once

// The "F/W Upgrade" window: one row and one setup session per device, progress and status from the
// device records' signals, queued to the GUI thread. Close hides the window and keeps its sessions
// and rows; the title bar's close asks before it ends upgrades that are still running.
//
// Binding never blocks: each session's upgrade request follows its connect after a 3 s single-shot
// timer. A GUID whose upgrade is still running is refused, so one device is never upgraded twice
// at once. Any status but success ends a running row as failed, and so does an upload that reports
// nothing for the stall time: its session is closed, as a recorder that stopped answering over an
// open connection would otherwise hold the row for good. A completed row closes its session, and
// after that a lost connection or login no longer fails it: a recorder drops the connection as it
// restarts into its new image. A row whose session never connected keeps its empty bar through its
// plug-in's statuses: its one end, "not connected", is logged at the binding. While an upgrade runs
// the window holds a UI::CRunningWork, so the idle check neither closes it nor drops the Setup
// window over it, and Setup's close asks first (askToStop); once nothing runs, the Close button is
// lit. Each upgrade's start and end go to
// the Device log with the device's name and the operator (a refusal in the device's own code as
// REFUSED with that code, a failure as FAILED with its reason), also an upgrade still running when
// the window is deleted (stopped): the window, which holds the only other record of it, goes with
// the idle logout.
#include "Basis/Common/XdiFwUpgradeReason.h"
#include "Database/ActiveLogStruct.h"
#include "SetupKit/Views/UpgradeTblView.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QPen>
#include <QReadWriteLock>
#include <QSet>

#include <array>
#include <map>
#include <memory>

class CXDIManage;
class QGlobalConfig;
class QTimer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class CRunningWork;
class QTextColorButton;
class Titlebar;
} // namespace UI

class QFwUpgradeDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kUpgradeDelayMs = 3000;
    // How long a running upgrade may report nothing before its row fails. The recorder answers
    // each chunk as it takes it; two minutes also cover its answers' slowest pauses.
    static constexpr int kStallMs = 120000;

    explicit QFwUpgradeDlg(QWidget *parent);
    ~QFwUpgradeDlg() override;

    // False for an empty list; otherwise true, with the refused GUIDs (already upgrading) left out.
    bool BindUpgradeItems(QList<_UPGRADE_INFO_T> records);
    // The GUIDs BindUpgradeItems refused last time.
    QStringList refusedGuids() const { return m_refused; }
    // What the operator is told of the last binding's refusals; empty when none was refused.
    QString refusalText() const;
    // Whether a bound device's upgrade has not reached its end yet.
    bool isUpgrading(const QString &guid) const;
    // Whether any bound device's upgrade has not.
    bool isAnyUpgrading() const;
    // Whether the window may go: true when no upgrade runs, or when the operator, asked over
    // `parent`, says to stop them (deleting the window ends their sessions).
    bool askToStop(QWidget *parent);
    QUpgradeTblView *table() const { return m_pTable; }
    UI::Titlebar *titleBar() const { return m_pTitlebar; }
    UI::QTextColorButton *closeButton() const { return m_pCloseButton; }
    int sessionCount() const { return int(m_sessions.size()); }
    void setStallTimeout(int ms) { m_stallMs = ms; }

    bool m_bUserCancel = false;

public slots:
    void slotFWUpdateProgress(QString sGuid, uint nProgress);
    void slotFWUpdateStatus(QString sGuid, XDI_FWUPGRADE_REASON_TYPE eFWUpgradeReason);
    void slotUpdateTimer();
    void slotCloseButton();
    void closeWindow();
    void moveWindow(QPoint pt);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void startUpgrade(const QString &guid);
    // `reason` goes to the Device log.
    void markFailed(const QString &guid, const QString &reason);
    // Fails the running rows that have reported nothing for the stall time and ends their sessions.
    void failStalled();
    // Writes a Device log entry of the row's device; any lock may be held.
    void logUpgrade(_DeviceLogType kind, const _UPGRADE_INFO_T &info, const QString &etc = QString()) const;
    // Write lock held by the caller.
    void refresh(const _UPGRADE_INFO_T &info);
    // Holds the running-work mark while an upgrade runs and lets it go after the last; no lock
    // held by the caller.
    void updateRunningWork();

    GUI_SKIN::CSkinEntry *m_pSkinEntry = nullptr;
    QColor m_backgroundColor;
    QPen m_borderPen;
    QPen m_separatorPen;
    UI::Titlebar *m_pTitlebar = nullptr;
    UI::QTextColorButton *m_pCloseButton = nullptr;
    // The skin's text colours of the Close button: normal, hover, pressed, selected, disabled.
    std::array<QColor, 5> m_closeText;
    QUpgradeTblView *m_pTable = nullptr;
    // Guards m_items; GUI thread only, so it only documents who writes.
    mutable QReadWriteLock m_lock;
    QList<_UPGRADE_INFO_T> m_items;
    // One session per bound device, by GUID; the last binding's when a device was bound again.
    std::map<QString, std::unique_ptr<CXDIManage>> m_sessions;
    // The GUIDs whose last session connected; one that never did upgrades nothing and does not
    // stand in the way of the next attempt. Guarded by m_lock.
    QSet<QString> m_connected;
    QStringList m_refused;
    QStringList m_refusedNames;
    std::unique_ptr<UI::CRunningWork> m_pRunning;
    // Runs while an upgrade does; fails the rows that stalled.
    QTimer *m_pStallTimer = nullptr;
    int m_stallMs = kStallMs;
    // By GUID: since the row's last report, and who started it. Guarded by m_lock.
    QHash<QString, QElapsedTimer> m_lastReport;
    QHash<QString, QString> m_startedBy;
};
