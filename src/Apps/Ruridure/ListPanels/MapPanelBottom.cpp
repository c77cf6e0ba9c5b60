/*
 * Turns the bar's buttons and page navigator into actions on the map panel that owns it. The bar
 * holds no page or cell state of its own: it reads the page from the navigator and reaches the
 * grid and cells through the panel. Layout and full-screen clicks are handed on to the panel and
 * its callback. A snapshot runs from the right check through the save dialog to encoding and
 * writing, and stops at the first step that gives nothing.
 */
#include "MapPanelBottom.h"

#include "MapPanel.h"

#include "Config/GlobalConfig.h"
#include "Lists/CsvFile.h"
#include "LiveSnapshot.h"
#include "MainFrame/MainFrameCallback.h"
#include "MapView/MapCommander.h"
#include "MapView/MapWidget.h"
#include "Widgets/LayoutWidget.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PageNavi.h"
#include "Widgets/WidgetFactory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>

namespace REZEZIVED2 {

namespace {

constexpr int kTooltipMs = 3000;

} // namespace

// The panel is both the Qt parent and the object the slots work on, so it outlives the bar.
MapPanelBottom::MapPanelBottom(MapPanel *panel)
    : UI::PixmapWidget(panel, QString())
    , m_pPanel(panel)
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);

    m_pSnapShotBtn = makeButton(13, tr("SnapShot"));
    // The navigator is told the total of 64 cells here; MapPanel::Initialize() sets how many make
    // a page.
    m_pPageNavi = new QOrviaPageNavi(this, MapPanel::kCellCount);
    m_pPageNavi->GetPrevButton()->SetTooltip(tr("Prev Page"), kTooltipMs);
    m_pPageNavi->GetNextButton()->SetTooltip(tr("Next Page"), kTooltipMs);
    m_pLayoutBtn = makeButton(16, tr("Layout"));
    m_pFullScreenBtn = makeButton(17, tr("Fullscreen"));
    m_pCloseAllBtn = makeButton(18, tr("Close All"));

    m_pLayout->addWidget(m_pSnapShotBtn);
    m_pLayout->addSpacing(12);
    // The stretching spacer keeps the snapshot button at the left edge and pushes the navigator
    // and the other three buttons to the right.
    m_pLayout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pLayout->addWidget(m_pPageNavi);
    m_pLayout->addWidget(m_pLayoutBtn);
    m_pLayout->addWidget(m_pFullScreenBtn);
    m_pLayout->addWidget(m_pCloseAllBtn);
    m_pLayout->addSpacing(2);

    // These three signals end in showNavigatorPage(). The last one also carries pages set from
    // code through MapPanel::currentPage(int).
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedPrevBtn, this, &MapPanelBottom::sltClickedPrevBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigClickedNextBtn, this, &MapPanelBottom::sltClickedNextBtn);
    connect(m_pPageNavi, &QOrviaPageNavi::sigCurPageUpdate, this, &MapPanelBottom::sltUpdateCurrentPage);
    connect(m_pSnapShotBtn, &QAbstractButton::clicked, this, &MapPanelBottom::sltClickedSnapShot);
    connect(m_pLayoutBtn, &QAbstractButton::clicked, this, &MapPanelBottom::sltClickedLayoutBtn);
    connect(m_pFullScreenBtn, &QAbstractButton::clicked, this, &MapPanelBottom::sltClickedFullScreenBtn);
    connect(m_pCloseAllBtn, &QAbstractButton::clicked, this, &MapPanelBottom::sltClickedCloseAll);
}

QOrviaButton *MapPanelBottom::makeButton(unsigned int image, const QString &tip)
{
    // The button is 42 pixels high, the same as kHeight, so it fills the bar.
    QOrviaButton *button = CreateOrviaButton(8, QSize(42, 42), QString(), image, eImgType_ButtonImage, this);
    button->SetTooltip(tip, kTooltipMs);
    return button;
}

// The target is read from the navigator instead of being worked out from the button pressed, so
// the navigator must have moved before it signals. Its page 0 is page 1 of the grid.
void MapPanelBottom::showNavigatorPage()
{
    if (LayoutWidget *grid = m_pPanel->layoutGrid())
        grid->SetCurPage(m_pPageNavi->CurrentPage() + 1);
}

void MapPanelBottom::sltClickedPrevBtn()
{
    showNavigatorPage();
}

void MapPanelBottom::sltClickedNextBtn()
{
    showNavigatorPage();
}

void MapPanelBottom::sltUpdateCurrentPage()
{
    showNavigatorPage();
}

void MapPanelBottom::sltClickedSnapShot()
{
    // The check is repeated here because cells reach this slot through MapPanel::sltSnapShot()
    // without the button, and the button may still be visible after a logout.
    if (!m_pPanel->loginHoldsSnapshotRight())
        return;
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    // Without a snapshot folder the pictures folder, never the process's current one.
    const QString folder = LiveSnapshot::SnapshotFolder(config ? config->m_PreferenceData.snapshot_path : QString());
    // The time for the name is taken before the dialog opens.
    const QString proposed = LiveSnapshot::ProposedPath(folder, QString(), QDateTime::currentDateTime());
    const QString chosen
        = LiveSnapshot::AskSaveName(this, m_pPanel->skin(), tr("Save As"), proposed, LiveSnapshot::FileFilter());
    // An empty name ends the snapshot without a message.
    if (chosen.isEmpty())
        return;
    // The panel is drawn after the dialog has closed, so the picture shows the maps as they are
    // then. The chosen name goes along because its extension decides the format.
    const QByteArray bytes = LiveSnapshot::EncodeImage(m_pPanel->grab().toImage(), chosen);
    if (bytes.isEmpty()) {
        // The text is looked up in the CsvFile translation context, not this class's, so a changed
        // wording must match the entry there.
        CsvFile::TellNotSaved(this, m_pPanel->skin(), chosen,
                              QCoreApplication::translate("CsvFile", "No picture format has that extension."));
        return;
    }
    CsvFile::WriteOrTell(this, m_pPanel->skin(), chosen, bytes);
}

void MapPanelBottom::sltClickedLayoutBtn()
{
    m_pPanel->CreateSelectChView(0);
}

void MapPanelBottom::sltClickedFullScreenBtn()
{
    // The frame is asked, not the panel: MapPanel::setFullScreen() by itself would just hide the
    // bar and inform the cells.
    if (MainFrame_callback *callback = m_pPanel->GetCallback())
        callback->callFullScreen(true);
}

// Clears the contents through each cell's commander; the cells, the layout and the current page
// stay as they are.
void MapPanelBottom::sltClickedCloseAll()
{
    const QMap<int, MapWidget *> cells = m_pPanel->GetMapWidgets();
    for (MapWidget *cell : cells)
        cell->getCommander()->clear();
}

} // namespace REZEZIVED2
