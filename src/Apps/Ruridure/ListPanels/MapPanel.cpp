/*
 * Builds a tab of 64 map cells in a paged grid above a bottom bar, and keeps grid, bar and cells
 * in step. Initialize() runs from the constructor and makes the grid before the bar, whose
 * navigator is set up from the grid's layout. A page chosen in the bar goes to the grid, and one
 * announced by the grid comes back through sltUpdatePage(); the grid counts pages from 1, the
 * navigator from 0. Full-screen requests leave through the callback, and the panel's own state
 * changes in setFullScreen(). Without a container or skin the grid and the bar stay null, so the
 * methods check for them.
 */
#include "MapPanel.h"

#include "MapPanelBottom.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Lists/CsvFile.h"
#include "LiveSnapshot.h"
#include "MainFrame/MainFrameCallback.h"
#include "MainFrame/MainPanel.h"
#include "MapView/MapWidget.h"
#include "Policy/Authority.h"
#include "Widgets/LayoutWidget.h"
#include "Widgets/PageNavi.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"
#include "vistaro/Vistaro.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMapPanel, "ruridure.lists.map", QtWarningMsg)

namespace REZEZIVED2 {

namespace {

// GetOldViewLayout() answers with this while there is no grid to ask.
constexpr int kNoGridViewLayout = 10003;

// Gives an invalid QColor when there is no skin or the skin has no colour under that id.
QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

MapPanel::MapPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                   int tabIndex)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    // The order matters: applyPermition() sets the snapshot button, which exists once Initialize()
    // has made the bar. If Initialize() fails, applyPermition() finds no bar and returns.
    Initialize();
    applyPermition();
}

MapPanel::~MapPanel() = default;

bool MapPanel::Initialize()
{
    setAcceptDrops(true);
    installEventFilter(this);
    // An existing m_pLayout means the panel is already built, so a second call returns false and
    // adds nothing.
    if (!m_pContainer || !m_pContainer->GetSkinEntry() || m_pLayout)
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The tab shows no video: the display surface the base made would show through the bar.
    if (QWidget *surface = m_pDisplay ? m_pDisplay->GetSurface() : nullptr)
        surface->hide();

    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);
    if (!m_pLayoutWidget)
        m_pLayoutWidget = new LayoutWidget(kCellCount, nullptr);
    m_pGrid = qobject_cast<LayoutWidget *>(m_pLayoutWidget);
    SetDisplayArea(m_pGrid);
    for (int index = 0; index < kCellCount; ++index) {
        auto *cell = new MapWidget(nullptr);
        // The cell's index equals its grid position, 0 to 63.
        cell->setIndex(index);
        m_pGrid->SetWidget(index, cell);
        connect(this, &MapPanel::sigMapViewModeChange, cell, &MapWidget::sltMapViewModeChange);
        connect(this, &MapPanel::sigFullModeChange, cell, &MapWidget::sltFullModeChange);
        connect(cell, &MapWidget::sigFullView, this, &MapPanel::sltFullView);
        connect(cell, &MapWidget::sigCloseFullView, this, &MapPanel::sltCloseFullView);
        connect(cell, &MapWidget::sigSnapShot, this, &MapPanel::sltSnapShot);
    }
    // The current layout is applied again now that the 64 cells are in the grid.
    m_pGrid->SetViewLayout(m_pGrid->GetViewLayout());

    m_pBottom = new MapPanelBottom(this);
    m_pBottom->setFixedHeight(MapPanelBottom::kHeight);
    // The navigator takes the number of cells on a page, not the layout id, so the id is converted
    // first.
    m_pBottom->pageNavigator()->SetViewLayout(m_pGrid->GetViewCount(m_pGrid->GetViewLayout()));

    m_pLayout->addWidget(m_pGrid);
    m_pLayout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    m_pLayout->addWidget(m_pBottom);
    SetViewLayout(m_pGrid->GetViewLayout());

    // Connected after the grid is filled, so signals it sends during the setup above do not reach
    // the panel's slots.
    connect(m_pGrid, &LayoutWidget::sigChannelSelect, this, &MapPanel::sltChannelSelect);
    connect(m_pGrid, &LayoutWidget::sigUpdatePage, this, &MapPanel::sltUpdatePage);
    if (m_pConfig)
        connect(m_pConfig, &QGlobalConfig::ChangeLogginStatus, this, &MapPanel::slotChangeLoginStatus);
    // Each cell starts in the mode of the layout it is shown in.
    emit sigMapViewModeChange(m_pGrid->GetSelect(), viewModeOf(m_pGrid->GetViewLayout()));
    return true;
}

// A layout with 4 cells gives MAP_VIEW_MULTI, one with a single cell MAP_VIEW_SINGLE. Without a
// grid the answer is MAP_VIEW_SINGLE too.
int MapPanel::viewModeOf(int viewLayout) const
{
    return m_pGrid && m_pGrid->GetViewCount(viewLayout) > 1 ? MAP_VIEW_MULTI : MAP_VIEW_SINGLE;
}

bool MapPanel::loginHoldsSnapshotRight() const
{
    if (!m_pConfig)
        return false;
    const QString login = m_pConfig->Get_LoginUser();
    // An empty login is not looked up; it becomes a null user, which fails the test below.
    const TySpUserInfo user = login.isEmpty() ? TySpUserInfo() : m_pConfig->GetUserByID(login);
    return user && HasAuthority(QGlobalConfig::EffectiveAuthority(user->authority), kSnapshotRight);
}

// Shows or hides the snapshot button by the right of the current user. Hiding it is not the whole
// check: sltClickedSnapShot() asks for the right again.
void MapPanel::applyPermition()
{
    if (!m_pConfig || !m_pBottom)
        return;
    const QString login = m_pConfig->Get_LoginUser();
    // Without a logged-in user the button keeps its state.
    if (login.isEmpty() || !m_pConfig->GetUserByID(login))
        return;
    m_pBottom->snapshotButton()->setVisible(loginHoldsSnapshotRight());
}

void MapPanel::slotChangeLoginStatus(bool bLogin)
{
    // A logout changes nothing here, so the button can stay visible until the next login.
    if (bLogin)
        applyPermition();
}

void MapPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    if (m_pBottom)
        m_pBottom->setVisible(!on);
    emit sigFullModeChange(on);
}

// SetCurrentPage() is followed by the navigator's own signal, which the bar answers by moving the
// grid. Page 2 here becomes page 3 of the grid.
void MapPanel::currentPage(int page)
{
    if (!m_pBottom)
        return;
    QOrviaPageNavi *navigator = m_pBottom->pageNavigator();
    navigator->SetCurrentPage(page);
    emit navigator->sigCurPageUpdate();
}

int MapPanel::currentPage()
{
    return m_pBottom ? m_pBottom->pageNavigator()->CurrentPage() : 0;
}

int MapPanel::SelectChannel() const
{
    return m_pGrid ? m_pGrid->GetSelect() : 0;
}

void MapPanel::SelectChannel(int cell)
{
    if (m_pGrid)
        m_pGrid->SetSelect(cell);
}

// Keeps the grid's positions as keys and leaves out entries that are null or not a MapWidget, so
// callers need no null check on the values.
QMap<int, MapWidget *> MapPanel::GetMapWidgets() const
{
    QMap<int, MapWidget *> cells;
    if (!m_pGrid)
        return cells;
    const QMap<int, QWidget *> widgets = m_pGrid->GetWidgets();
    for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
        if (auto *cell = qobject_cast<MapWidget *>(it.value()))
            cells.insert(it.key(), cell);
    }
    return cells;
}

void MapPanel::SetViewLayoutWidget(int viewLayout)
{
    if (m_pGrid)
        m_pGrid->SetViewLayout(viewLayout);
}

int MapPanel::GetOldViewLayout() const
{
    return m_pGrid ? m_pGrid->GetOldViewLayout() : kNoGridViewLayout;
}

void MapPanel::SetOldViewLayout(int viewLayout)
{
    if (m_pGrid)
        m_pGrid->SetOldViewLayout(viewLayout);
}

bool MapPanel::isDblClicked() const
{
    return m_pGrid && m_pGrid->isDblClicked();
}

void MapPanel::SetDblClicked(bool zoomed)
{
    if (m_pGrid)
        m_pGrid->SetDblClicked(zoomed);
}

// The channel passed in is ignored; the selection is read back from the grid.
void MapPanel::sltChannelSelect(int)
{
    if (m_pGrid)
        emit sigMapViewModeChange(m_pGrid->GetSelect(), viewModeOf(m_pGrid->GetViewLayout()));
}

void MapPanel::sltUpdatePage(int nViewLayout, int nCurPage, bool bUpdatePage)
{
    if (!m_pGrid || !m_pBottom)
        return;
    SetViewLayout(nViewLayout);
    if (bUpdatePage) {
        QOrviaPageNavi *navigator = m_pBottom->pageNavigator();
        navigator->SetViewLayout(m_pGrid->GetViewCount(nViewLayout));
        // The grid's page 1 is the navigator's page 0. The page came from the grid, so
        // sigCurPageUpdate is not emitted to send it back.
        navigator->SetCurrentPage(nCurPage - 1);
    }
    emit sigMapViewModeChange(m_pGrid->GetSelect(), viewModeOf(nViewLayout));
}

void MapPanel::slotChangeLayout(CLayoutItem *pLayoutItem)
{
    if (!pLayoutItem || !m_pGrid || !m_pBottom)
        return;
    SetViewLayout(pLayoutItem->m_nViewLayout);
    m_pGrid->SetViewLayout(pLayoutItem->m_nViewLayout);
    QOrviaPageNavi *navigator = m_pBottom->pageNavigator();
    navigator->SetViewLayout(int(pLayoutItem->m_nNumberOfView));
    // Read after the grid has taken the new layout, so the navigator gets the page that belongs to
    // it.
    navigator->SetCurrentPage(m_pGrid->GetCurPage() - 1);
    // Stored as a copy, so the panel does not depend on the caller's item afterwards.
    m_curLayoutItem = *pLayoutItem;
}

void MapPanel::slotSelectLayoutEscPress()
{
    // Makes the same call as the bar's layout button.
    CreateSelectChView(0);
}

// The panel asks the frame and leaves m_bFullScreen alone; that flag follows in setFullScreen().
void MapPanel::sltFullView(int)
{
    if (m_pCallback)
        m_pCallback->callFullScreen(true);
}

void MapPanel::sltCloseFullView(int)
{
    if (m_pCallback)
        m_pCallback->callFullScreen(false);
}

// A cell's request takes the same path as the bar's button: the right is checked, and the picture
// shows the whole panel, not the cell that asked.
void MapPanel::sltSnapShot(int)
{
    if (m_pBottom)
        m_pBottom->sltClickedSnapShot();
}

void MapPanel::keyPressEvent(QKeyEvent *event)
{
    // Escape asks to end full screen without testing m_bFullScreen. The main panel is asked first,
    // the callback only when there is none, and the base still gets the key.
    if (event->key() == Qt::Key_Escape) {
        if (MainPanel *owner = GetMainPanel())
            owner->callFullScreen(false);
        else if (m_pCallback)
            m_pCallback->callFullScreen(false);
    }
    DispPanel::keyPressEvent(event);
}

void MapPanel::showEvent(QShowEvent *event)
{
    DispPanel::showEvent(event);
}

} // namespace REZEZIVED2
