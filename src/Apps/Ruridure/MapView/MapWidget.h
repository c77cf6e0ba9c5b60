#pragma once

// One map window of the map panel: the title bar with the map's name and edit switch, the map view
// with its side panel, and the bottom control bar. It owns the controller every part is built
// with; the panel gives it its slot index and tells it of layout and full-screen changes.
#include "EMap/MapRecords.h"
#include "MapCommander.h"

#include <QWidget>

class MapBottomControl;
class MapGraphicsView;
class MapSidePanel;
class MapWidgetTitle;
class QVBoxLayout;

class MapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MapWidget(QWidget *parent = nullptr);
    ~MapWidget() override;

    void setIndex(int index) { m_nIndex = index; }
    int getIndex() const { return m_nIndex; }
    MapCommander *getCommander() const { return m_pCommander; }
    QString getMapKey() const;
    void setShowTitleBar(bool show);
    bool isShowTitleBar() const;

    MapWidgetTitle *title() const { return m_pTitle; }
    MapGraphicsView *view() const { return m_pView; }
    MapSidePanel *sidePanel() const { return m_pSidePanel; }
    MapBottomControl *bottom() const { return m_pBottom; }

signals:
    void sigClose(int index);
    void sigFullView(int index);
    void sigCloseFullView(int index);
    void sigSnapShot(int index);
    void sigNeedRepaint();

public slots:
    void sltMapViewModeChange(int nCurChannel, int eViewMode);
    void sltFullModeChange(bool bFullMode);

private slots:
    void sltTitleClose();
    void sltAssignedMap(tySpMap spMap);
    void sltClearMap();
    void sltViewModeChange(eMapViewMode eMode);
    void sltSnapShot();
    void sltFullScreen();
    void sltCloseFullScreen();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setTitles(const QString &text);

    MapWidgetTitle *m_pTitle = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;
    QWidget *m_pCentre = nullptr;
    MapBottomControl *m_pBottom = nullptr;
    MapGraphicsView *m_pView = nullptr;
    MapSidePanel *m_pSidePanel = nullptr;
    MapCommander *m_pCommander = nullptr; // owned
    int m_nIndex = -1;
};
