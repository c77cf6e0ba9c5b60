#pragma once

// The quick-view pop-up: a small frameless window showing one camera, live or in instant playback
// from a given time, without a display panel: a title bar (the device's name and address, a close
// button, the handle for moving it), the one-tile display widget with a session of its own, and a
// "High Stream" / "Low Stream" selector. ShowAutoClose() emits signalClosed() after a number of
// seconds (the opener decides what that means); ShowAutoHide() hides the pop-up and lets go of
// its device after a time unless it has the keyboard focus. Escape, Return and Enter do nothing.
#include "Device/DeviceInfo.h"

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <atomic>

class CXDIManager;
class PxFramelessHelper;
class QHBoxLayout;
class QOrviaButton;
class QOrviaCombobox;
class QOrviaLabel;
class VxContainer;
namespace GUI_SKIN {
class CSkinEntry;
}
namespace UI {
class PixmapWidget;
}
namespace REZEZIVED2 {
class DispPanel;
class QuickViewDisplyaWidget;
} // namespace REZEZIVED2

class QuickViewDlg : public QDialog
{
    Q_OBJECT

public:
    QuickViewDlg(QSharedPointer<DEVICE_INFO> device, VxContainer *container, bool live, QDateTime start,
                 CXDIManager *registry, QWidget *parent, Qt::WindowFlags flags);
    ~QuickViewDlg() override;

    // Shows the pop-up; signalClosed() follows after `seconds` (at the first tick for 0), unless a
    // click cancelled the auto close for good. A call while counting only restarts the count.
    void ShowAutoClose(int seconds);
    // Shows the pop-up and hides it after `milliseconds`, unless it has the focus then.
    void ShowAutoHide(long long milliseconds);
    // True while the tile snapshot's save dialog is open.
    bool IsPopupDialog() const;
    void SetMapItemKey(const QString &key) { m_strMapItemKey = key; }
    QString GetMapItemKey() const { return m_strMapItemKey; }
    void SetEnableFocusCancel(bool enable) { m_bFocusCancel = enable; }
    void SetNeedCloseSignalWhenCloseWindow(bool need) { m_bNeedCloseSignal = need; }

    REZEZIVED2::QuickViewDisplyaWidget *displayWidget() const { return m_pDisplay; }
    REZEZIVED2::DispPanel *GetDisplayPanel() const;
    QOrviaCombobox *streamSelector() const { return m_pStreamSelector; }
    QOrviaButton *closeButton() const { return m_pCloseBtn; }
    UI::PixmapWidget *titleBar() const { return m_pTitleBar; }
    QString titleText() const;
    bool isAutoCloseRunning() const { return m_closeTimer.isActive(); }
    bool isAutoHideRunning() const { return m_hideTimer.isActive(); }
    bool isAutoCloseCancelled() const { return m_bAutoCloseCancelled; }
    long long autoCloseRemaining() const { return m_nAutoCloseRemaining.load(); }

public slots:
    void closeWindow();
    void slotStreamChanged();
    void slotStop() { }
    void clearDeviceInfo();
    void setDeviceInfo(TySpDeviceInfo device);
    void setDeviceInfo(TySpDeviceInfo device, QDateTime time);
    TySpDeviceInfo getDeviceInfo() const { return m_spDevice; }
    void connectDevice();

signals:
    void signalClosed();
    void clicked(int id);
    // The pop-up went out of sight (closed, hidden, or its video moved to a panel).
    void signalHidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void sltTimeoutHide();
    void sltTimeoutClose();

private:
    void initialize();
    void buildItems();
    // Lets go of the display widget's selected tile.
    void disconnectSelected();

    QOrviaCombobox *m_pStreamSelector = nullptr;
    TySpDeviceInfo m_spDevice;
    QString m_strMapItemKey;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    VxContainer *m_pContainer = nullptr;
    REZEZIVED2::QuickViewDisplyaWidget *m_pDisplay = nullptr;
    UI::PixmapWidget *m_pTitleBar = nullptr;
    QHBoxLayout *m_pTitleLayout = nullptr;
    bool m_bDragging = false;
    QPoint m_ptPress;
    QOrviaLabel *m_pTitleLabel = nullptr;
    QOrviaButton *m_pCloseBtn = nullptr;
    QColor m_clrBackground;
    QPen m_framePen;
    QPen m_separatorPen;
    QHBoxLayout *m_pBottomLayout = nullptr;
    bool m_bLive = true;
    QDateTime m_dtStart;
    CXDIManager *m_pRegistry = nullptr;
    std::atomic<long long> m_nAutoCloseRemaining {0};
    QTimer m_closeTimer;
    PxFramelessHelper *m_pFrameless = nullptr;
    std::atomic<long long> m_nAutoHideRemaining {0};
    QTimer m_hideTimer;
    bool m_bFocusCancel = false;
    bool m_bAutoCloseCancelled = false;
    bool m_bDestroying = false;
    bool m_bNeedCloseSignal = false; // stored for the map; closeWindow signals whatever it says
};
