#pragma once

#include <QWidget>

class DeviceRecinfoView;
class ScrollGraphicsView;
class TimeLineGraphicsView;
class ZUDPlayBackCtrlManager;
class ZUDPlayBackDeviceRootInfoWidget;
class ZUDPlayBackFuncWidget;
class ZUDPlayBackTimeRangeCtrl;
namespace GUI_SKIN {
class CSkinEntry;
}

// The bottom area of a playback panel for one control manager: the function bar beside the time
// line, the root row of the recording bars, the per-channel bars (hidden at first), and the zoom
// control, scroll bar and colour legend below. It tells its panel the height it needs.
class PlayBackCtrlWidget : public QWidget
{
    Q_OBJECT

public:
    PlayBackCtrlWidget(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    ZUDPlayBackFuncWidget *getPBFuncWidget() const { return m_pFuncWidget; }
    int getCurrentDefaultHeight() const;
    int getMaximumHeight() const;
    static int DefaultHeight(bool thumbnails, bool childRows);
    static int MaximumHeight(bool thumbnails, bool childRows, int channels);

    TimeLineGraphicsView *timeLineView() const { return m_pTimeLine; }
    ZUDPlayBackDeviceRootInfoWidget *rootRow() const { return m_pRootRow; }
    DeviceRecinfoView *recInfoView() const { return m_pRecInfo; }
    ZUDPlayBackTimeRangeCtrl *rangeCtrl() const { return m_pRangeCtrl; }
    ScrollGraphicsView *scrollView() const { return m_pScroll; }

signals:
    void widgetHeightChange();

private slots:
    void showCamRecInfo(bool visible);
    void showThumbnail(bool visible);

private:
    ZUDPlayBackCtrlManager *m_pManager;
    GUI_SKIN::CSkinEntry *m_pSkin;
    ZUDPlayBackFuncWidget *m_pFuncWidget = nullptr;
    TimeLineGraphicsView *m_pTimeLine = nullptr;
    ZUDPlayBackDeviceRootInfoWidget *m_pRootRow = nullptr;
    DeviceRecinfoView *m_pRecInfo = nullptr;
    ZUDPlayBackTimeRangeCtrl *m_pRangeCtrl = nullptr;
    ScrollGraphicsView *m_pScroll = nullptr;
};
