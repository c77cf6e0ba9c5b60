#pragma once

// The bottom bar of a map tab: the snapshot button, the page navigator over the 64 cells, and the
// layout, full-screen and "Close All" buttons.
#include "Widgets/PixmapWidget.h"

class QHBoxLayout;
class QOrviaButton;
class QOrviaPageNavi;

namespace REZEZIVED2 {

class MapPanel;

class MapPanelBottom : public UI::PixmapWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 42;

    explicit MapPanelBottom(MapPanel *panel);

    QOrviaButton *snapshotButton() const { return m_pSnapShotBtn; }
    QOrviaPageNavi *pageNavigator() const { return m_pPageNavi; }
    QOrviaButton *layoutButton() const { return m_pLayoutBtn; }
    QOrviaButton *fullScreenButton() const { return m_pFullScreenBtn; }
    QOrviaButton *closeAllButton() const { return m_pCloseAllBtn; }

public slots:
    void sltClickedPrevBtn();
    void sltClickedNextBtn();
    void sltUpdateCurrentPage();
    // Saves a picture of the whole panel where the operator says; only with the snapshot right.
    void sltClickedSnapShot();
    void sltClickedLayoutBtn();
    void sltClickedFullScreenBtn();
    // Empties the map of every cell, shown or not.
    void sltClickedCloseAll();

private:
    QOrviaButton *makeButton(unsigned int image, const QString &tip);
    // The grid shows the navigator's page (the grid counts from 1).
    void showNavigatorPage();

    MapPanel *m_pPanel;
    QHBoxLayout *m_pLayout = nullptr;
    QOrviaButton *m_pSnapShotBtn = nullptr;
    QOrviaPageNavi *m_pPageNavi = nullptr;
    QOrviaButton *m_pLayoutBtn = nullptr;
    QOrviaButton *m_pFullScreenBtn = nullptr;
    QOrviaButton *m_pCloseAllBtn = nullptr;
};

} // namespace REZEZIVED2
