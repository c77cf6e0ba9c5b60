/*
 * Cells are kept in a map keyed by channel, and a change of division, page or zoom ends in
 * UpdateViewLayout, which empties the grid and refills it from m_nPageStart. The page size comes
 * from the current layout, so fetchLayout has to run before pageArithmetic, and both before the
 * grid is rebuilt. SetSelect moves the selection and emits a signal but does not turn the page.
 */
#include "LayoutWidget.h"

#include "Widgets/WidgetsLog.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace {
// A layout id looked up in m_layouts like the others, not a number of views.
constexpr int kSingleView = 10000;
}

LayoutWidget::LayoutWidget(int maxChannel, QWidget *parent)
    : QWidget(parent)
    , m_nMaxChannel(maxChannel)
{
    init();
}

LayoutWidget::~LayoutWidget()
{
    QMutexLocker lock(&m_mutex);
    // Cells in the grid are also children of this widget. Deleting them here takes them off its
    // child list, so the QWidget destructor does not delete them again.
    const QList<QWidget *> cells = m_mapWidgets.values();
    m_mapWidgets.clear();
    qDeleteAll(cells);
}

int LayoutWidget::viewCount() const
{
    return int(m_curLayout.m_nNumberOfView);
}

bool LayoutWidget::fetchLayout(int viewLayout)
{
    // Read into a local first, so a refused layout leaves m_curLayout untouched.
    CLayoutItem item;
    if (!m_layouts.GetLayout(viewLayout, item))
        return false;
    if (item.m_nNumberOfView == 0) {
        qCWarning(lcWidgets) << "layout" << viewLayout << "has no views; the division stays as it is";
        return false;
    }
    m_curLayout = item;
    return true;
}

void LayoutWidget::pageArithmetic()
{
    const int c = viewCount();
    if (c <= 0)
        return;
    // Pages count from 1, channels from 0. With 16 views and channel 20 selected, the page is 20 /
    // 16 + 1 = 2 and starts at channel 16.
    m_nCurPage = m_nSelChannel / c + 1;
    m_nPageStart = c * (m_nSelChannel / c);
}

void LayoutWidget::init()
{
    m_layouts.Initialize();
    fetchLayout(m_nViewLayout);
    if (!m_pGridLayout) {
        m_pGridLayout = new QGridLayout;
        m_pGridLayout->setContentsMargins(0, 0, 0, 0);
        m_pGridLayout->setSpacing(1);
        setLayout(m_pGridLayout);
    }
    {
        // The lock ends with this block: QMutex is not recursive, and UpdateViewLayout is virtual,
        // so code it runs may call GetWidget.
        QMutexLocker lock(&m_mutex);
        const QList<QWidget *> old = m_mapWidgets.values();
        m_mapWidgets.clear();
        qDeleteAll(old);
        for (int i = 0; i < m_nMaxChannel; ++i)
            m_mapWidgets.insert(i, new QWidget);
    }
    if (m_bDblClicked) {
        if (m_nOldViewLayout == kSingleView) {
            UpdateViewLayout();
            return;
        }
        m_bDblClicked = false;
    }
    m_nOldViewLayout = m_nViewLayout;
    fetchLayout(m_nViewLayout);
    pageArithmetic();
    UpdateViewLayout();
}

void LayoutWidget::SetViewLayout(int viewLayout)
{
    if (m_bDblClicked && m_nOldViewLayout == kSingleView) {
        UpdateViewLayout();
        return;
    }
    if (m_bDblClicked) {
        // Choosing a division while zoomed ends the zoom. Both ids take the new value, so the
        // single view is not kept as the previous division.
        m_bDblClicked = false;
        m_nViewLayout = m_nOldViewLayout = viewLayout;
    } else {
        m_nOldViewLayout = m_nViewLayout;
        m_nViewLayout = viewLayout;
    }
    fetchLayout(viewLayout);
    pageArithmetic();
    UpdateViewLayout();
}

int LayoutWidget::GetViewCount(int viewLayout) const
{
    CLayoutItem item;
    return m_layouts.GetLayout(viewLayout, item) ? int(item.m_nNumberOfView) : 0;
}

bool LayoutWidget::GetCustomLayout(CCustomLayout &out) const
{
    out = m_layouts;
    return true;
}

void LayoutWidget::SetCustomLayout(CCustomLayout &in)
{
    // The grid does not change yet: m_curLayout keeps its division until the next fetchLayout.
    m_layouts = in;
}

void LayoutWidget::SetCurPage(int page)
{
    if (page <= 0)
        return;
    m_nCurPage = page;
    // With 16 views, page 3 starts at channel 32, which also becomes the selection.
    m_nPageStart = (page - 1) * viewCount();
    SetSelect(m_nPageStart);
    UpdateViewLayout();
}

void LayoutWidget::SetSelect(int channel)
{
    if (channel == m_nSelChannel)
        return;
    // A channel past the end becomes the last one: with 64 channels, 70 selects 63.
    m_nSelChannel = channel < m_nMaxChannel ? channel : m_nMaxChannel - 1;
    emit sigChannelSelect(m_nSelChannel);
}

QWidget *LayoutWidget::GetWidget(int index)
{
    QMutexLocker lock(&m_mutex);
    return m_mapWidgets.value(index, nullptr);
}

// The map takes over the widget and deletes the one it replaces. An unknown index is ignored and
// the widget stays with the caller. The new cell enters the grid at the next UpdateViewLayout.
void LayoutWidget::SetWidget(int index, QWidget *widget)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_mapWidgets.find(index);
    if (it == m_mapWidgets.end())
        return;
    QWidget *old = it.value();
    it.value() = widget;
    // Setting the same widget again must not delete the one just stored.
    if (old != widget)
        delete old;
}

int LayoutWidget::GetChannel(QPoint pos)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_mapWidgets.cbegin(); it != m_mapWidgets.cend(); ++it) {
        // Hidden cells keep their last geometry and could overlap the shown ones, so they are
        // skipped. frameGeometry is relative to the parent, hence pos is in this widget's
        // coordinates.
        if (it.value() && it.value()->isVisible() && it.value()->frameGeometry().contains(pos))
            return it.key();
    }
    return -1;
}

void LayoutWidget::clearLayout()
{
    if (!m_pGridLayout)
        return;
    // takeAt hands over the layout item, not the widget in it: the cells survive and stay children
    // of this widget.
    while (QLayoutItem *item = m_pGridLayout->takeAt(0))
        delete item;
}

void LayoutWidget::UpdateViewLayout()
{
    clearLayout();
    const int s = m_nPageStart;
    const int c = viewCount();
    const int m = m_nMaxChannel;
    for (int i = 0; i < c; ++i) {
        const int f = s + i;
        // The last page may be part full: with 20 channels and 16 views, page 2 places channels 16
        // to 19 and stops.
        if (f >= m)
            break;
        QWidget *cell = m_mapWidgets.value(f, nullptr);
        if (!cell)
            continue;
        if (c == 1) {
            m_pGridLayout->addWidget(cell, 0, 0, 1, 1);
            continue;
        }
        // A view without a rectangle would be placed with zero spans: it stays empty.
        if (!m_curLayout.m_mapViews.contains(i))
            continue;
        // The rectangle counts grid cells, not pixels: x 2, y 1, width 2, height 1 means row 1,
        // column 2, one row high and two columns wide.
        const QRectF r = m_curLayout.m_mapViews.value(i);
        // Not detached first: a shown cell taken out of its parent became a native window of its
        // own for a moment, on every relayout. addWidget moves it into the grid as it is.
        m_pGridLayout->addWidget(cell, int(r.y()), int(r.x()), int(r.height()), int(r.width()));
    }
    // Cells of earlier pages are still children of this widget, so the key range is needed to hide
    // them.
    for (auto it = m_mapWidgets.cbegin(); it != m_mapWidgets.cend(); ++it) {
        if (!it.value())
            continue;
        // A cell outside the grid has no parent: showing it would open it as a window of its own.
        const bool onPage = it.key() >= s && it.key() < s + c && it.key() < m && it.value()->parentWidget() == this;
        it.value()->setVisible(onPage);
    }
}

void LayoutWidget::mousePressEvent(QMouseEvent *event)
{
    const int channel = GetChannel(event->pos());
    if (channel != -1)
        SetSelect(channel);
    QWidget::mousePressEvent(event);
}

void LayoutWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_nOldViewLayout != kSingleView) {
        // The flag is flipped first, so the branches below read the new state. The first press of
        // the double click has already selected the cell under it, which is the one pageArithmetic
        // then pages to.
        m_bDblClicked = !m_bDblClicked;
        if (!m_bDblClicked) {
            m_nViewLayout = m_nOldViewLayout;
            // Restored before fetchLayout, so the former division returns even if its id can no
            // longer be read.
            m_curLayout = m_savedLayout;
        } else {
            m_nOldViewLayout = m_nViewLayout;
            m_savedLayout = m_curLayout;
            m_nViewLayout = kSingleView;
        }
        fetchLayout(m_nViewLayout);
        pageArithmetic();
        emit sigUpdatePage(m_nViewLayout, m_nCurPage, true);
    }
    UpdateViewLayout();
    QWidget::mouseDoubleClickEvent(event);
}
