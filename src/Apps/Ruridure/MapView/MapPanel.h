#pragma once

// The "Map" tab. For now it holds one map window filling the tab, in the one-window view, wired as
// the panel wires every window: its slot index, the layout and full-screen notices, and the
// window's full-screen requests. Maps open in it by a drop from the map tree.
#include "MainFrame/DispPanel.h"

class MapWidget;

namespace REZEZIVED2 {

class MapPanel : public DispPanel
{
    Q_OBJECT
public:
    MapPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
             int tabIndex);
    ~MapPanel() override;

    bool Initialize() override;
    void setFullScreen(bool on) override;

    MapWidget *mapWidget(int index) const { return index == 0 ? m_pWindow : nullptr; }

signals:
    void sigMapViewModeChange(int nCurChannel, int eViewMode);
    void sigFullModeChange(bool bFullMode);

private slots:
    void sltFullView(int index);
    void sltCloseFullView(int index);
    void sltChangeLoginStatus(bool bLogin);

private:
    MapWidget *m_pWindow = nullptr;
    bool m_bFullScreen = false;
};

} // namespace REZEZIVED2
