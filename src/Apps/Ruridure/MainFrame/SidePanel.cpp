#include "SidePanel.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "MainPanel.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/PsButton.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxToolBox.h"
#include "Widgets/ReadableColour.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace UI {

namespace {

int skinMetric(GUI_SKIN::CSkinEntry *skin, unsigned short id, int fallback)
{
    return skin ? int(skin->get_coordinate_size(id)) : fallback;
}

QColor defineColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    const QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : QColor();
}

QColor textColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    const QColor *colour = skin ? skin->get_skin_text_color(id) : nullptr;
    return colour ? *colour : QColor();
}

GUI_SKIN::CSkinEntry *skinOf(VxContainer *container)
{
    if (container && container->GetSkinEntry())
        return container->GetSkinEntry();
    VxContainer *stored = QGlobalConfig::GetInstance()->GetVxContainer();
    return stored ? stored->GetSkinEntry() : nullptr;
}

} // namespace

// ---- Search field -------------------------------------------------------------------------------

QPxSidePanelSearch::QPxSidePanelSearch(QWidget *parent, VxContainer *container)
    : PixmapWidget(parent, QString())
    , m_pContainer(container)
    , m_pSkin(skinOf(container))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    const QColor normal = defineColour(m_pSkin, 10);
    setColors(normal, normal, defineColour(m_pSkin, 9), normal, normal);
    setBorderWidth(1);
    const int height = skinMetric(m_pSkin, 11, 40);
    setMinimumHeight(height);
    setMaximumHeight(height);
    setMaximumWidth(16777215);

    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pSearch = CreateOrviaSearch(0, tr("Search"), this);
    if (m_pSearch)
        m_pLayout->addWidget(m_pSearch, 1);

    m_pButtonArea = new QWidget(this);
    m_pButtonArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pButtonLayout = new QHBoxLayout(m_pButtonArea);
    m_pButtonLayout->setSpacing(0);
    m_pButtonLayout->setContentsMargins(0, 0, 0, 0);
    m_pButtonLayout->addWidget(CreateVLineFrame(defineColour(m_pSkin, 11), 1));
    m_pEditBtn = CreateOrviaButton(5, QSize(30, 42), QString(), 126, eImgType_ButtonImage, this);
    if (m_pEditBtn) {
        m_pEditBtn->setObjectName(QStringLiteral("Edit"));
        m_pEditBtn->SetTooltip(tr("Edit"), 3000);
        m_pButtonLayout->addWidget(m_pEditBtn);
        connect(m_pEditBtn, &QOrviaButton::signalSelectChange, this, &QPxSidePanelSearch::signalEditBtnSelChange);
    }
    m_pLayout->addWidget(m_pButtonArea);

    if (m_pSearch) {
        connect(m_pSearch, &QOrviaSearch::sigTextChanged, this, &QPxSidePanelSearch::signalSearchTextChanged);
        connect(m_pSearch, &QOrviaSearch::sigTextChanged, this, &QPxSidePanelSearch::slotTextChanged);
        connect(m_pSearch, &QOrviaSearch::sigBtnClicked, this, &QPxSidePanelSearch::signalBtnSearchClicked);
    }
    setDrawOpacity(m_dDrawOpacity);
    slotTextChanged(QString());
}

void QPxSidePanelSearch::setDrawOpacity(double opacity)
{
    m_dDrawOpacity = opacity;
    setWindowOpacity(opacity);
    if (m_pSearch)
        m_pSearch->setWindowOpacity(opacity);
}

void QPxSidePanelSearch::slotTextChanged(const QString &text)
{
    QOrviaButton *button = m_pSearch ? m_pSearch->GetOrviaButton() : nullptr;
    GUI_SKIN::ButtonImages *images = m_pSkin ? m_pSkin->get_button_image(21) : nullptr;
    if (!button || !images)
        return;
    // The search mark while the field is empty, the clear mark while it holds text.
    QPixmap *normal = text.isEmpty() ? images->pressed : images->normal;
    button->SetImage(normal, images->over, images->selected, images->selected, images->disabled);
}

// ---- Side panel ---------------------------------------------------------------------------------

QPxSidePanel::QPxSidePanel(QWidget *parent, VxContainer *container, QString name, REZEZIVED2::MainPanel *owner)
    : PixmapWidget(parent, name)
    , m_pContainer(container)
    , m_pSkin(skinOf(container))
    , m_pOwner(owner)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setColors(defineColour(m_pSkin, 10));

    m_pContentWidget = new QWidget(this);
    m_pSearch = new QPxSidePanelSearch(m_pContentWidget, m_pContainer);
    m_pToolBox = new QPxToolBox(m_pContentWidget);
    createBottomBar();

    const double opacity = 1.0;

    // Devices, Group, Map, Favorite, Event, Decoder: the order of the tool box.
    m_pDeviceTree = new PxDeviceTreeView(this, m_pContainer, owner && owner->GetID() == 0);
    m_pDeviceHeader = makeHeader(26, m_pDeviceTree->getDeviceCount(), tr("Devices"));
    // "Smart Discovery" only where the program holds the easy-install engine it drives.
    if (m_pContainer && m_pContainer->m_pEasyInstall) {
        m_pEasyInstallBtn = CreateOrviaButton(8, QSize(22, 22), QString(), 86, eImgType_ButtonImage, this);
        m_pEasyInstallBtn->setObjectName(QStringLiteral("Smart Discovery"));
        m_pEasyInstallBtn->setToolTip(tr("Smart Discovery"));
        m_pEasyInstallBtn->setToolTipDuration(3000);
        m_pDeviceHeader->addButton(m_pEasyInstallBtn);
        m_pDeviceTree->setEasyInstallButton(m_pEasyInstallBtn);
        m_pEasyInstallBtn->setVisible(firstUserLoggedIn());
    }
    m_pDeviceItem = makeSection(m_pDeviceHeader, m_pDeviceTree, true);

    m_pGroupTree = new PxGroupTreeView(this, m_pContainer);
    m_pGroupHeader = makeHeader(25, m_pGroupTree->getGroupCount(), tr("Group"));
    m_pGroupItem = makeSection(m_pGroupHeader, m_pGroupTree, true);

    m_pMapTree = new PxMapTreeView(this, m_pContainer);
    m_pMapHeader = makeHeader(27, m_pMapTree->getGroupCount(), tr("Map"));
    // "Add" opens the map dialogs, which the program installs above the trees.
    if (PxMapTreeView::mapEditor()) {
        m_pMapAddBtn = CreateOrviaButton(0, QSize(22, 22), QString(), 22, eImgType_ButtonImage, m_pMapHeader);
        m_pMapAddBtn->setObjectName(QStringLiteral("Add"));
        m_pMapAddBtn->setToolTip(tr("Add"));
        m_pMapHeader->addButton(m_pMapAddBtn);
        m_pMapAddBtn->setVisible(PxMapTreeView::userMayEditMaps());
    }
    m_pMapItem = makeSection(m_pMapHeader, m_pMapTree, true);

    m_pFavoriteTree = new PxFavoriteTreeView(this, m_pContainer);
    m_pFavoriteHeader = makeHeader(24, m_pFavoriteTree->getFavoriteCount(), tr("Favorite"));
    // "Add" opens the favourite dialogs, which the program installs above the trees.
    if (PxFavoriteTreeView::favoriteEditor()) {
        QOrviaButton *add = CreateOrviaButton(0, QSize(22, 22), QString(), 22, eImgType_ButtonImage, m_pFavoriteHeader);
        add->setObjectName(QStringLiteral("Add"));
        add->setToolTip(tr("Add"));
        m_pFavoriteHeader->addButton(add);
    }
    m_pFavoriteItem = makeSection(m_pFavoriteHeader, m_pFavoriteTree, true);

    // The compact live event list on the shared model; this, the first list, creates it.
    m_pEventList = new PxEventListView(this, m_pContainer, true, 1);
    m_pEventHeader = makeHeader(23, 0, tr("Event"));
    m_pEventList->setToolBoxHeader(m_pEventHeader);
    m_pEventItem = new QPxToolBoxItem(m_pEventHeader, m_pEventList, m_pToolBox);
    m_pEventItem->setContentsVisible(false);
    m_pToolBox->addToolBoxItem(m_pEventItem);

    m_pDecoderTree = new PxDECTreeView(this, m_pContainer);
    m_pDecoderHeader = makeHeader(28, m_pDecoderTree->getDeviceCount(), tr("Decoder"));
    m_pDecoderItem = makeSection(m_pDecoderHeader, m_pDecoderTree, false);

    m_pContentLayout = new QVBoxLayout(m_pContentWidget);
    m_pContentLayout->setSpacing(0);
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->addWidget(m_pSearch);
    m_pContentLayout->addWidget(CreateHLineFrame(defineColour(m_pSkin, 11), 1));
    m_pContentLayout->addWidget(m_pToolBox, 1);
    m_pContentLayout->addWidget(m_pBottomBar);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setSpacing(0);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->addWidget(m_pContentWidget, 1);
    m_pMainLayout->addWidget(CreateVLineFrame(defineColour(m_pSkin, 17), 1));
    m_pSearch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pBottomBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pToolBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    for (PxSideContentView *view :
         {static_cast<PxSideContentView *>(m_pDeviceTree), static_cast<PxSideContentView *>(m_pGroupTree),
          static_cast<PxSideContentView *>(m_pMapTree), static_cast<PxSideContentView *>(m_pFavoriteTree),
          static_cast<PxSideContentView *>(m_pDecoderTree)})
        view->setDrawOpacity(opacity);
    m_pEventList->setDrawOpacity(opacity);
    m_pSearch->setDrawOpacity(opacity);
    m_pBottomBar->setWindowOpacity(opacity);

    connect(QGlobalConfig::GetInstance(), &QGlobalConfig::ChangeLogginStatus, this,
            &QPxSidePanel::slotChangeLoginStatus);

    m_pLockBtn->hide();
    m_pLockBtn->setEnabled(false);
    setMinimumWidth(skinMetric(m_pSkin, 10, 260));
    setMaximumWidth(16777215);
}

QPxToolBoxHeader *QPxSidePanel::makeHeader(unsigned int icon, int count, const QString &title)
{
    auto *header = new QPxToolBoxHeader(this, m_pContainer, false);
    if (GUI_SKIN::ButtonImages *images = m_pSkin ? m_pSkin->get_button_image(icon) : nullptr)
        header->setICon(images->normal, images->selected);

    auto *countLabel = new QPxLabel(header);
    countLabel->setText(count > 0 ? QString::number(count) : QString());
    countLabel->setIdentity(QStringLiteral("volumeLabel"));
    countLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Text colour 9 reads at 4.3:1 on the header's ground (define colour 11): brightened to read,
    // well past 4.5 as the count's one or two thin digits lose half their colour to smoothing.
    countLabel->setNormalTextColor(UI::ReadableOn(textColour(m_pSkin, 9), defineColour(m_pSkin, 11), 8.0));
    if (QFont *font = m_pSkin ? m_pSkin->get_font(19) : nullptr)
        countLabel->setFont(*font);

    auto *titleLabel = new QPxLabel(header);
    titleLabel->setText(title);
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleLabel->setNormalTextColor(textColour(m_pSkin, 6));
    titleLabel->setOverTextColor(textColour(m_pSkin, 7));
    titleLabel->setSelectedTextColor(textColour(m_pSkin, 8));
    if (QFont *font = m_pSkin ? m_pSkin->get_font(21) : nullptr)
        titleLabel->setFont(*font);

    header->addLabel(countLabel);
    header->addLabel(titleLabel);
    return header;
}

QPxToolBoxItem *QPxSidePanel::makeSection(QPxToolBoxHeader *header, PxSideContentView *view, bool connectHeader)
{
    if (connectHeader)
        connect(header, &QPxToolBoxHeader::clicked, view, &PxSideContentView::slotHeaderButtonClicked);
    view->setToolBoxHeader(header);
    view->setCountLabel(header->getLabelWidget(QStringLiteral("volumeLabel")));
    auto *item = new QPxToolBoxItem(header, view, m_pToolBox);
    item->setContentsVisible(false);
    m_pToolBox->addToolBoxItem(item);
    connect(m_pSearch, &QPxSidePanelSearch::signalSearchTextChanged, view, &QPxTreeView::slotKeyboardSearch);
    connect(m_pSearch, &QPxSidePanelSearch::signalEditBtnSelChange, view, &QPxTreeView::slotlEditBtnSelChange);
    return item;
}

void QPxSidePanel::createBottomBar()
{
    m_pBottomBar = new QWidget(m_pContentWidget);
    auto *layout = new QHBoxLayout(m_pBottomBar);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, skinMetric(m_pSkin, 27, 8), 0);
    layout->addStretch(1);
    m_pLockBtn = new PsButton(m_pBottomBar, 0, QStringLiteral("Fixed"));
    if (GUI_SKIN::ButtonImages *images = m_pSkin ? m_pSkin->get_button_image(30) : nullptr)
        m_pLockBtn->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled, 5);
    layout->addWidget(m_pLockBtn);
    m_pBottomBar->setFixedHeight(skinMetric(m_pSkin, 28, 30));
    m_pBottomBar->setMinimumWidth(skinMetric(m_pSkin, 10, 260));
}

bool QPxSidePanel::firstUserLoggedIn()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (!config || config->Get_LoginUser().isEmpty())
        return false;
    const TySpUserInfo user = config->GetUserByID(config->Get_LoginUser());
    // The configuration's built-in first user is the first row of its user table, whose indexes
    // count from 1 (the hub gives that user every device on the same test).
    return user && user->user_index == 1;
}

void QPxSidePanel::slotChangeLoginStatus(bool login)
{
    // Easy install registers devices: only the first user is offered it.
    if (m_pEasyInstallBtn)
        m_pEasyInstallBtn->setVisible(login && firstUserLoggedIn());
    if (m_pMapAddBtn)
        m_pMapAddBtn->setVisible(login && PxMapTreeView::userMayEditMaps());
    if (login)
        return; // the trees reload themselves on the same notice
    // Fold what is open with a press on its header, the way a click folds it.
    for (QPxToolBoxItem *item :
         {m_pDeviceItem, m_pGroupItem, m_pMapItem, m_pFavoriteItem, m_pEventItem, m_pDecoderItem}) {
        if (!item || !item->getContentsVisible())
            continue;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(item->header()->mapToGlobal(QPoint(0, 0))),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(item->header(), &press);
    }
}

void QPxSidePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 1, 0, 0);
    const QColor colour = getCurrentColor();
    if (colour.isValid())
        painter.fillRect(area, colour);
    if (QPixmap *pixmap = getCurrentPixmap(); pixmap && !pixmap->isNull())
        painter.drawPixmap(area, *pixmap);
}

} // namespace UI
