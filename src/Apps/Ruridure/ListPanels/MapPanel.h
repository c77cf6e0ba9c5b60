#pragma once

// A "Map" tab: a grid of 64 map windows, as many shown at a time as the current view layout has
// cells, above a bottom bar with the panel's snapshot, the page navigator, the layout chooser,
// full screen and "Close All". The panel tells every window whether its layout shows one cell
// (view mode 0) or more (1) and whether the tab is full screen; a window's full-screen and
// snapshot requests come back to the panel.
#include "MainFrame/DispPanel.h"

#include <QMap>

class LayoutWidget;
class MapWidget;
class QVBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace REZEZIVED2 {

class MapPanelBottom;

class MapPanel : public DispPanel
{
    Q_OBJECT
public:
    static constexpr int kCellCount = 64;
    static constexpr quint64 kSnapshotRight = 16;

    MapPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
             int tabIndex);
    ~MapPanel() override;

    void UpdateDeviceTitle(int, QString) override { }
    // False, with the panel left empty, without a container or skin.
    bool Initialize() override;
    // The snapshot button shows only for a user with the snapshot right.
    void applyPermition() override;
    void setFullScreen(bool on) override;
    // The navigator's page, 0-based; setting it moves the grid.
    void currentPage(int page) override;
    int currentPage() override;
    void processPreChangeMainPanel() override { }
    void processPostChangeMainPanel() override { }

    // What a favourite keeps of the grid; without a grid the getters give 0, 10003 and false.
    int SelectChannel() const;
    void SelectChannel(int cell);
    QMap<int, MapWidget *> GetMapWidgets() const;
    void SetViewLayoutWidget(int viewLayout);
    int GetOldViewLayout() const;
    void SetOldViewLayout(int viewLayout);
    bool isDblClicked() const;
    void SetDblClicked(bool zoomed);

    LayoutWidget *layoutGrid() const { return m_pGrid; }
    MapPanelBottom *bottomBar() const { return m_pBottom; }
    bool isFullScreen() const { return m_bFullScreen; }
    GUI_SKIN::CSkinEntry *skin() const { return m_pSkin; }
    // Whether the logged-in user may take snapshots; false without a login.
    bool loginHoldsSnapshotRight() const;

signals:
    void sigMapViewModeChange(int nCurChannel, int eViewMode);
    void sigFullModeChange(bool bFullMode);

public slots:
    void sltUpdatePage(int nViewLayout, int nCurPage, bool bUpdatePage);
    void slotChangeLoginStatus(bool bLogin);
    void sltChannelSelect(int nChannel);
    void slotChangeLayout(CLayoutItem *pLayoutItem) override;
    void slotSelectLayoutEscPress() override;
    void sltFullView(int nChannel);
    void sltCloseFullView(int nChannel);
    void sltSnapShot(int nChannel);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The view mode the cells take under `viewLayout`: 1 for several cells, 0 for one.
    int viewModeOf(int viewLayout) const;

    QVBoxLayout *m_pLayout = nullptr;
    LayoutWidget *m_pGrid = nullptr; // the base's layout widget
    MapPanelBottom *m_pBottom = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr;
    bool m_bFullScreen = false;
};

} // namespace REZEZIVED2
