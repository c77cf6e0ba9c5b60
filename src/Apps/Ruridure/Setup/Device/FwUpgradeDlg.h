#pragma once

// The "F/W Upgrade" window: one row and one setup session per device, progress and status from the
// device records' signals, queued to the GUI thread. Close hides the window and keeps its sessions
// and rows; the title bar's close asks before it ends upgrades that are still running.
//
// Binding never blocks: each session's upgrade request follows its connect after a 3 s single-shot
// timer. A GUID whose upgrade is still running is refused, so one device is never upgraded twice
// at once. A failure status wins over an earlier completion. While an upgrade runs the window
// holds a UI::CRunningWork, so the idle check neither closes it nor drops the Setup window over it.
#include "Basis/Common/XdiFwUpgradeReason.h"
#include "SetupKit/Views/UpgradeTblView.h"

#include <QDialog>
#include <QPen>
#include <QReadWriteLock>
#include <QSet>

#include <map>
#include <memory>

class CXDIManage;
class QGlobalConfig;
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
    QUpgradeTblView *table() const { return m_pTable; }
    UI::Titlebar *titleBar() const { return m_pTitlebar; }
    UI::QTextColorButton *closeButton() const { return m_pCloseButton; }
    int sessionCount() const { return int(m_sessions.size()); }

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
    void markFailed(const QString &guid);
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
};
