#pragma once

// The screen-division grid of the map panel: one cell widget per channel, one page of them shown
// in the division of a screen layout, the cell under a press selected, and a double click zooming
// the selected cell to a single view and back.
#include "Device/CustomLayout.h"
#include "Device/LayoutItem.h"

#include <QMap>
#include <QMutex>
#include <QWidget>

class QGridLayout;

class LayoutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LayoutWidget(int maxChannel, QWidget *parent = nullptr);
    // Deletes every cell of the map, also those never placed in the grid (they have no parent).
    ~LayoutWidget() override;

    virtual void UpdateViewLayout();
    virtual void SetCurPage(int page);
    virtual int GetCurPage() const { return m_nCurPage; }
    virtual void SetSelect(int channel);
    virtual int GetSelect() const { return m_nSelChannel; }
    virtual void init();
    virtual void clearLayout();

    void SetViewLayout(int viewLayout);
    int GetViewLayout() const { return m_nViewLayout; }
    int GetOldViewLayout() const { return m_nOldViewLayout; }
    void SetOldViewLayout(int viewLayout) { m_nOldViewLayout = viewLayout; }
    int GetMaxChannel() const { return m_nMaxChannel; }
    int GetViewCount(int viewLayout) const;
    bool GetCustomLayout(CCustomLayout &out) const;
    void SetCustomLayout(CCustomLayout &in);
    QWidget *GetWidget(int index);
    void SetWidget(int index, QWidget *widget);
    QMap<int, QWidget *> GetWidgets() const { return m_mapWidgets; }
    int GetChannel(QPoint pos);
    bool isDblClicked() const { return m_bDblClicked; }
    void SetDblClicked(bool zoomed) { m_bDblClicked = zoomed; }

signals:
    void sigChannelSelect(int nChannel);
    void sigUpdatePage(int nViewLayout, int nCurPage, bool bUpdatePage);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Reads `viewLayout` into the current layout. A layout without views would make the page
    // arithmetic divide by zero, so it is refused like a missing one: the current layout stays.
    bool fetchLayout(int viewLayout);
    void pageArithmetic(); // after the current layout changed: the page holding the selection
    int viewCount() const;

    QGridLayout *m_pGridLayout = nullptr;
    bool m_bDblClicked = false;
    int m_nCurPage = 1;
    int m_nSelChannel = 0;
    int m_nPageStart = 0;
    int m_nViewLayout = 10016;
    int m_nOldViewLayout = 10016;
    int m_nMaxChannel;
    CLayoutItem m_curLayout;
    CLayoutItem m_savedLayout;
    CCustomLayout m_layouts;
    QMutex m_mutex; // guards m_mapWidgets in GetWidget, SetWidget, GetChannel and init
    QMap<int, QWidget *> m_mapWidgets;
};
