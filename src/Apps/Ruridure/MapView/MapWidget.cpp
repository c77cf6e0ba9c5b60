/*
 * Assembles one map window from a title bar, a view with side panel and a bottom bar, and ties
 * them together through a shared MapCommander. The commander's signals update the titles and the
 * visibility of the side panel and bottom bar. Mode and full-screen changes come in from outside
 * through two slots, and requests for full screen, snapshot or closing go out as signals carrying
 * the window's index. The commander has to be created before the parts and deleted after them.
 */
#include "MapWidget.h"

#include "Config/GlobalConfig.h"
#include "MapGraphicsView.h"
#include "MapSidePanel.h"
#include "MapWidgetBars.h"
#include "skin/SkinEntry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

MapWidget::MapWidget(QWidget *parent)
    : QWidget(parent)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    QColor *ground = skin ? skin->get_define_color(11) : nullptr;
    QColor *text = skin ? skin->get_define_color(15) : nullptr;
    // Starts from the current palette, so a colour the skin lacks keeps its present value.
    QPalette palette = this->palette();
    if (ground)
        palette.setBrush(QPalette::All, QPalette::Window, *ground);
    if (text)
        palette.setBrush(QPalette::All, QPalette::WindowText, *text);
    setPalette(palette);
    setAutoFillBackground(true);

    m_pCommander = new MapCommander;
    m_pTitle = new MapWidgetTitle(QString(), m_pCommander, this);
    m_pCentre = new QWidget(this);
    m_pView = new MapGraphicsView(m_pCommander, m_pCentre);
    m_pSidePanel = new MapSidePanel(m_pCommander, m_pCentre);
    m_pBottom = new MapBottomControl(m_pCommander, this);

    auto *centre = new QHBoxLayout(m_pCentre);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addWidget(m_pView);
    centre->addWidget(m_pSidePanel);
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->addWidget(m_pTitle);
    m_pMainLayout->addWidget(m_pCentre);
    m_pMainLayout->addWidget(m_pBottom);

    connect(m_pTitle, &MapWidgetTitle::sigClose, this, &MapWidget::sltTitleClose);
    connect(m_pCommander, &MapCommander::sigAssignedMap, this, &MapWidget::sltAssignedMap);
    connect(m_pCommander, &MapCommander::sigClearMap, this, &MapWidget::sltClearMap);
    connect(m_pCommander, &MapCommander::sigViewModeChange, this, &MapWidget::sltViewModeChange);
    connect(m_pView, &MapGraphicsView::sigSnapShot, this, &MapWidget::sltSnapShot);
    connect(m_pView, &MapGraphicsView::sigShowGroupColor, m_pBottom, &MapBottomControl::sltShowGroupColor);
    connect(m_pView, &MapGraphicsView::sigShowDeviceName, m_pBottom, &MapBottomControl::sltShowDeviceName);
    connect(m_pView, &MapGraphicsView::sigShowSideToggle, m_pBottom, &MapBottomControl::sltShowSideToggle);
    connect(m_pView, &MapGraphicsView::sigNeedRepaint, this, &MapWidget::sigNeedRepaint);
    connect(m_pView, &MapGraphicsView::sigFullScreen, this, &MapWidget::sltFullScreen);
    connect(m_pView, &MapGraphicsView::sigCloseFullScreen, this, &MapWidget::sltCloseFullScreen);
    connect(m_pCommander, &MapCommander::sigShowSideChange, m_pSidePanel, &QWidget::setVisible);
    connect(m_pCommander, &MapCommander::sigShowBottomChange, m_pBottom, &QWidget::setVisible);

    // Run after the connections, since the bottom bar and side panel follow the commander's
    // signals.
    sltViewModeChange(m_pCommander->viewMode());
    m_pCommander->setShowBottom(m_pCommander->getShowBottom());
    m_pCommander->setShowSide(m_pCommander->getShowSide());
}

MapWidget::~MapWidget()
{
    // Every part holds the controller: they go first.
    delete m_pTitle;
    // Takes the view and the side panel with it, as they are its children. Left to the base class
    // destructor, the children would go only after the commander had been deleted below.
    delete m_pCentre;
    delete m_pBottom;
    delete m_pCommander;
}

QString MapWidget::getMapKey() const
{
    const tySpMap map = m_pCommander->getCurrentMap();
    return map ? map->_key : QString();
}

void MapWidget::setShowTitleBar(bool show)
{
    m_pTitle->setVisible(show);
}

bool MapWidget::isShowTitleBar() const
{
    // Relative to this window, so the answer holds even while the window itself is not on screen.
    return m_pTitle->isVisibleTo(const_cast<MapWidget *>(this));
}

void MapWidget::setTitles(const QString &text)
{
    m_pTitle->setTitleText(text);
    m_pTitle->setWindowTitle(text);
    setWindowTitle(text);
}

void MapWidget::sltTitleClose()
{
    m_pCommander->clear();
}

void MapWidget::sltAssignedMap(tySpMap spMap)
{
    // A null map leaves the old titles standing.
    if (spMap)
        setTitles(spMap->_name);
}

void MapWidget::sltClearMap()
{
    setTitles(QStringLiteral(" "));
}

void MapWidget::sltViewModeChange(eMapViewMode eMode)
{
    // Full screen keeps its bars hidden: a view mode change then never shows the title and only
    // turns the bottom bar off. Outside it, the bottom bar belongs to the single view alone.
    const bool full = m_pCommander->isFullScreen();
    if (eMode == MAP_VIEW_MULTI) {
        if (!full)
            m_pTitle->setVisible(true);
        m_pCommander->setShowBottom(false);
    } else if (eMode == MAP_VIEW_SINGLE) {
        if (!full) {
            m_pTitle->setVisible(true);
            m_pCommander->setShowBottom(true);
        } else {
            m_pCommander->setShowBottom(false);
        }
    }
}

void MapWidget::sltMapViewModeChange(int, int eViewMode)
{
    m_pCommander->setViewMode(eMapViewMode(eViewMode));
    m_pView->reapplyCurScale();
}

void MapWidget::sltFullModeChange(bool bFullMode)
{
    // The bars are switched directly and the commander is told last. Leaving full screen in the
    // multi view brings back the title but not the bottom bar.
    if (bFullMode) {
        m_pBottom->hide();
        m_pTitle->hide();
    } else {
        m_pTitle->show();
        m_pBottom->setVisible(m_pCommander->viewMode() == MAP_VIEW_SINGLE);
    }
    m_pCommander->setFullScreen(bFullMode);
}

void MapWidget::sltSnapShot()
{
    // The index is -1 until setIndex is called.
    emit sigSnapShot(m_nIndex);
}

void MapWidget::sltFullScreen()
{
    emit sigFullView(m_nIndex);
}

void MapWidget::sltCloseFullScreen()
{
    emit sigCloseFullView(m_nIndex);
}

void MapWidget::closeEvent(QCloseEvent *event)
{
    emit sigClose(m_nIndex);
    QWidget::closeEvent(event);
}

void MapWidget::resizeEvent(QResizeEvent *event)
{
    m_pView->reapplyCurScale();
    QWidget::resizeEvent(event);
}
