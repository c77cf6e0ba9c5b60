#pragma once

#include "Device/DeviceInfo.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QTimer>

class CXDIManager;
class CXDIManage;
class VxContainer;
namespace REZEZIVED2 {
class DispPanel;
}

// The one-device live view that event policies pop up: a frameless window whose single tile shows
// the device's live stream, drawn by the display library's surface through the device's session.
// It closes itself after the dwell time given to ShowAutoClose() and then emits signalClosed().
class QuickViewDlg : public QDialog
{
    Q_OBJECT

public:
    // The tile's layout: one tile filling the window.
    static constexpr int kSingleTileLayout = 10000; // "VIEW 1X1"

    QuickViewDlg(QSharedPointer<DEVICE_INFO> device, VxContainer *container, bool eventPopup, QDateTime eventTime,
                 CXDIManager *sessions, QWidget *parent, Qt::WindowFlags flags);
    ~QuickViewDlg() override;

    // Gives the view another device; the tile of the previous one is released first.
    void setDeviceInfo(QSharedPointer<DEVICE_INFO> device);
    QSharedPointer<DEVICE_INFO> getDeviceInfo() const { return m_spDevice; }
    // Opens the device's live stream in its session (or joins the one open) and binds the tile to
    // it; false when the device has no session or the session refuses the stream.
    bool connectDevice();
    // Releases the tile, and the stream when no other tile shows it.
    void clearDeviceInfo();
    // Shows the view and closes it after `seconds` (none when 0 or less).
    void ShowAutoClose(int seconds);
    // True only while a dialog of the view's own is open; this view opens none.
    bool IsPopupDialog() const { return false; }
    REZEZIVED2::DispPanel *GetDisplayPanel() const { return m_pPanel; }
    QString GetBoundKey() const { return m_strKey; }

public slots:
    // The stream choice of the view: the session's live-stream preference already chose it.
    void slotStreamChanged();

signals:
    void signalClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    CXDIManage *session() const;

    QSharedPointer<DEVICE_INFO> m_spDevice;
    VxContainer *m_pContainer = nullptr;
    CXDIManager *m_pSessions = nullptr;
    bool m_bEventPopup = false;
    QDateTime m_dtEvent;
    REZEZIVED2::DispPanel *m_pPanel = nullptr;
    QTimer m_autoClose;
    QString m_strKey; // the device key the tile is bound to; empty: none
    int m_nSessionId = -1; // the session it is bound through
};
