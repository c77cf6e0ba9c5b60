#pragma once

// The "Status" tab: five counters (all devices, disconnected, connected, logged out, recording)
// above the device status list, both refreshed from the hub's devices and the event manager's
// status records whenever the status poller asks (a queued connection the panel factory makes),
// shortly after a listed device's record announces a change (its signalUpdate(), which the tree
// rows follow too), and at every login; the list saved as a CSV file; full screen through the
// main window.
//
// The panel needs the Status right (128): created for, or logged into by, a user without it, it
// emits signalChangeLiveClose() (queued) and deletes itself later, never inside the slot that
// other receivers of the login signal share.
#include "MainFrame/DispPanel.h"

#include <QMutex>
#include <QString>
#include <QTimer>

class QDeviceTreeView;
class QHBoxLayout;
class QOrviaButton;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PsButton;
class QPxLabel;
} // namespace UI

namespace REZEZIVED2 {

class StatusPanel : public DispPanel
{
    Q_OBJECT
public:
    static constexpr quint64 kStatusRight = 128;
    enum Counter { AllDevices, Disconnected, Connected, LoggedOut, Recording, CounterCount };

    StatusPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                int index);
    ~StatusPanel() override;

    void UpdateDeviceTitle(int, QString) override { }
    // False, with nothing built, without a container or skin.
    bool Initialize() override;
    void applyPermition() override { }
    void setFullScreen(bool on) override;
    void currentPage(int) override { }
    int currentPage() override { return 0; }
    void processPreChangeMainPanel() override { }
    void processPostChangeMainPanel() override { }

    QDeviceTreeView *statusList() const { return m_pStatusList; }
    QOrviaButton *csvButton() const { return m_pCsvBtn; }
    UI::PsButton *fullScreenButton() const { return m_pFullScreenBtn; }
    // The number a counter box shows.
    QString counterText(Counter counter) const;
    QString exportFolder() const { return m_strExportFolder; }
    bool isFullScreen() const { return m_bFullScreen; }

signals:
    // The panel leaves its tab (no Status right); the tab widget opens another allowed tab.
    void signalChangeLiveClose();

public slots:
    void slotChangeLoginStatus(bool bLogin);
    // Refills the list and the counters; the argument is not used.
    void ChangeDeviceInfo(bool bFirst);

private slots:
    void slotClickFullScreen();
    void slotClickCSVExport();
    void slotCloseFullScreen();
    // A listed device's record changed: one refresh for the burst of a whole status pass.
    void slotDeviceUpdated();

private:
    void buildStatusArea(QVBoxLayout *layout);
    QWidget *buildSummaryBox(QWidget *parent);
    void buildBottomBar(QVBoxLayout *layout);
    // Whether the logged-in user holds the Status right; a user without a record does not.
    bool loginHoldsStatusRight() const;
    // One debug line a top-level row: its name, status picture state (0 out of reach) and its
    // Bps, Fps, Resolution and Codec cells.
    void logRows() const;
    // Announces the end (queued) and deletes the panel later; once.
    void leave();

    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the container's
    bool m_bFullScreen = false;
    UI::PsButton *m_pFullScreenBtn = nullptr; // deleted by the destructor
    QOrviaButton *m_pCsvBtn = nullptr;
    QDeviceTreeView *m_pStatusList = nullptr;
    QHBoxLayout *m_pSummaryLayout = nullptr;
    UI::QPxLabel *m_pNumbers[CounterCount] = {};
    unsigned int m_nConnected = 0;
    unsigned int m_nRecording = 0;
    unsigned int m_nDisconnected = 0;
    unsigned int m_nLoggedOut = 0;
    QMutex m_refreshLock; // held for a whole refresh
    QTimer m_refreshSoon; // single shot, started by slotDeviceUpdated
    QString m_strExportFolder;
    bool m_bLeaving = false;
};

} // namespace REZEZIVED2
