/*
 * Builds the event tab as a column: the snap list area, the live list, a rule and a menu bar. The
 * constructor runs Initialize, which fetches the skin first because the colours and button images
 * come from it. Rows reach the snap list only by CopyModel from the live list, through the refresh
 * button's click. Full screen is a round trip: the slots ask the callback, and the panel's own
 * state changes when setFullScreen is called.
 */
#include "EventPanel.h"

#include "MainFrameCallback.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Lists/EventListView.h"
#include "Lists/SeparatorWidget.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PsButton.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace REZEZIVED2 {

namespace {

// Without a skin, or for an id the skin does not define, the result is an invalid QColor rather
// than a null dereference.
QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

} // namespace

EventPanel::EventPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                       int tabIndex)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    m_pFullScreenBtn = nullptr;
    // A virtual call in a constructor reaches this class's own version, not one of a further
    // derived class. When it returns false the lists and buttons stay null, which setFullScreen
    // allows for.
    Initialize();
    applyPermition();
    // Queued, so the slot runs from the event loop and not inside the configuration's emit.
    if (config)
        connect(config, &QGlobalConfig::signalPreferenceChange, this, &EventPanel::slotPreferenceChange,
                Qt::QueuedConnection);
}

EventPanel::~EventPanel() = default;

QWidget *EventPanel::snapContainer() const
{
    return m_pSnapContainer;
}

bool EventPanel::Initialize()
{
    if (!m_pContainer || !m_pContainer->GetSkinEntry())
        return false;
    setAcceptDrops(true);
    // The panel filters its own events, so they pass through eventFilter before event.
    installEventFilter(this);
    // Must come before the colour calls and the two create functions below, which read m_pSkin.
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    createMainWidget(layout);
    layout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    createMenubar(layout);
    return true;
}

void EventPanel::createMainWidget(QBoxLayout *layout)
{
    auto *main = new UI::PixmapWidget(this, QString());
    main->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    main->setColors(skinColour(m_pSkin, 9));
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(0);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The check box stays visible at the left; the stretch keeps the refresh button at the right
    // edge while it is shown.
    m_pSnapCheck = CreateOrviaCheckBox(1, tr("Snap List"), 15, main);
    m_pRefreshBtn = CreateOrviaButton(0, QSize(22, 22), QString(), 128, eImgType_ButtonImage, main);
    m_pRefreshBtn->setToolTip(tr("Refresh"));
    m_pRefreshBtn->hide();
    row->addWidget(m_pSnapCheck);
    row->addStretch();
    row->addWidget(m_pRefreshBtn);
    column->addLayout(row);

    // Makes a rule two pixels high for the given parent; used above the snap list and above the
    // live list.
    const auto separator = [this](QWidget *parent) {
        auto *rule = new SeparatorWidget(skinColour(m_pSkin, 11), skinColour(m_pSkin, 6), parent);
        rule->setFixedHeight(2);
        return rule;
    };
    m_pSnapContainer = new UI::PixmapWidget(main, QString());
    m_pSnapContainer->setColors(skinColour(m_pSkin, 9));
    auto *snapColumn = new QVBoxLayout(m_pSnapContainer);
    snapColumn->setContentsMargins(0, 0, 0, 0);
    snapColumn->setSpacing(0);
    // Created with the panel as parent, but adding it to snapColumn moves it under
    // m_pSnapContainer, so hiding that container hides the list and its rule together.
    m_pSnapList = new UI::PxEventListView(this, m_pContainer, false, 0);
    snapColumn->addSpacing(8);
    snapColumn->addWidget(separator(m_pSnapContainer));
    snapColumn->addSpacing(8);
    snapColumn->addWidget(m_pSnapList);
    m_pSnapContainer->hide();
    column->addWidget(m_pSnapContainer);

    column->addSpacing(8);
    column->addWidget(separator(main));
    column->addSpacing(8);
    m_pEventList = new UI::PxEventListView(this, m_pContainer, true, 0);
    column->addWidget(m_pEventList);
    layout->addWidget(main);

    connect(m_pSnapList, &UI::PxEventListView::signalCloseFullScreen, this, &EventPanel::slotCloseFullScreen);
    connect(m_pEventList, &UI::PxEventListView::signalCloseFullScreen, this, &EventPanel::slotCloseFullScreen);
    // Both lists exist by the time this can run, since the connections are made last.
    connect(m_pRefreshBtn, &QOrviaButton::clicked, this, [this] { m_pSnapList->CopyModel(m_pEventList->GetModel()); });
    // Ticking the box shows the copy and clicks the refresh button in code, so the first fill
    // takes the same path as a manual refresh. Unticking only hides the area; the old rows stay
    // until the next tick replaces them.
    connect(m_pSnapCheck, &QOrviaCheckBox::sigSelectChange, this, [this](bool on) {
        m_pSnapContainer->setVisible(on);
        m_pRefreshBtn->setVisible(on);
        if (on)
            m_pRefreshBtn->click();
    });
}

void EventPanel::createMenubar(QBoxLayout *layout)
{
    auto *bar = new UI::PixmapWidget(this, QString());
    const int height = m_pSkin ? int(m_pSkin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(4))) : 0;
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A skin size of 0 would collapse the bar, so the height is then left to the layout.
    if (height > 0)
        bar->setFixedHeight(height);
    bar->setColors(skinColour(m_pSkin, 9));
    auto *row = new QHBoxLayout(bar);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignVCenter | Qt::AlignHCenter);
    auto *left = new QHBoxLayout;
    left->setContentsMargins(20, 0, 0, 0);
    auto *centre = new QHBoxLayout;
    auto *right = new QHBoxLayout;
    right->setContentsMargins(0, 0, 20, 0);
    right->setAlignment(Qt::AlignRight);
    m_pFullScreenBtn = new UI::PsButton(bar, UI::PsButton::PsStyle_Background, QStringLiteral("Main Close Button"));
    // A skin without this image leaves the button in place with no pictures loaded.
    if (GUI_SKIN::ButtonImages *images = m_pSkin->get_button_image(GUI_SKIN::CSkinEntry::BUTTON_IMAGE_ID(17)))
        m_pFullScreenBtn->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled,
                                      5);
    m_pFullScreenBtn->setToolTip(tr("Fullscreen"));
    m_pFullScreenBtn->setToolTipDuration(3000);
    right->addWidget(m_pFullScreenBtn);
    row->addLayout(left);
    // The stretches on both sides of the empty centre layout take up the free width and push the
    // button to the right.
    row->addStretch();
    row->addLayout(centre);
    row->addStretch();
    row->addLayout(right);
    layout->addWidget(bar);
    connect(m_pFullScreenBtn, &UI::PsButton::clicked, this, &EventPanel::slotFullScreen);
}

// Applies the state without asking for it. The flag is copied into both lists, and the button that
// enters full screen is hidden while it is on. Null checks cover a panel whose Initialize built
// nothing.
void EventPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    if (m_pEventList)
        m_pEventList->m_bFullScreen = on;
    if (m_pSnapList)
        m_pSnapList->m_bFullScreen = on;
    if (m_pFullScreenBtn)
        m_pFullScreenBtn->setVisible(!on);
}

// Only a request: m_bFullScreen is not touched here, so with no callback the panel stays as it is.
void EventPanel::slotFullScreen()
{
    if (m_pCallback)
        m_pCallback->callFullScreen(true);
}

// Reached from either list's signalCloseFullScreen, as the menu bar's button is hidden in full
// screen.
void EventPanel::slotCloseFullScreen()
{
    if (m_pCallback)
        m_pCallback->callFullScreen(false);
}

} // namespace REZEZIVED2
