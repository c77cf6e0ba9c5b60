/*
 * Builds the frameless dialogs that add and modify user groups and users from one shared frame and
 * a set of tab pages. The frame's constructor makes the title bar, the buttons and the layout; a
 * derived constructor then adds its tabs, connects the pages' signals and calls finishBuilding
 * last. LoadConfigData hands the records to the pages, a page's change signal comes back to the
 * dialog, and the dialog passes the changed group on to the pages. OK saves page by page and stops
 * at the first one that refuses.
 */
#include "AddUserDlgs.h"

#include "UserAllowPages.h"
#include "UserAuthorityDlg.h"
#include "UserNameDlgs.h"

#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/Titlebar.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QPainter>

// ---- The shared frame -----------------------------------------------------------------------------

QUserEditDialog::QUserEditDialog(QWidget *parent, Qt::WindowFlags flags, QGlobalConfig *config, const QString &title)
    : QTabDialog(parent, flags | Qt::FramelessWindowHint)
    , m_pConfig(config)
{
    // A translucent window gets no background of its own, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(title);
    // Leaving here means m_pMainLayout is not set, which finishBuilding checks before it does
    // anything.
    if (!m_pSkinEntry || !InitDlgItems(title))
        return;
    auto *layout = new QVBoxLayout(this);
    // InitDlgItems has read the border pen by now. Its width as the margin keeps the child widgets
    // off the frame that paintEvent draws.
    const int border = m_borderPen.width();
    layout->setContentsMargins(border, border, border, border);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(0);
    layout->addWidget(m_pTitleBar);
    layout->addSpacing(10);
    m_pMainLayout = layout;
    // The base places each page into this layout as it is added.
    m_pPageLayout = layout;
}

QUserEditDialog::~QUserEditDialog()
{
    // The button layout makes both buttons children of m_pButtonBar. Deleting them while the bar
    // still exists takes them out of its child list, so they are not deleted a second time with
    // it.
    delete m_pBtnOk;
    delete m_pBtnCancel;
}

// The background colour and the fonts are optional and are skipped when the skin lacks them. The
// border line, text button info 0 and both buttons are required, and false stops the construction
// of the frame.
bool QUserEditDialog::InitDlgItems(const QString &title)
{
    if (const QColor *background = m_pSkinEntry->get_define_color(9))
        m_backgroundColour = *background;
    GUI_SKIN::LineInfos *border = m_pSkinEntry->get_skin_line_info(2);
    if (!border)
        return false;
    m_borderPen = QPen(border->color, border->width);

    m_pTitleBar = new UI::Titlebar(this, m_pSetupContainer->m_pContainer, 36);
    m_pTitleBar->setTitleName(title);
    m_pTitleBar->setFixedHeight(int(m_pSkinEntry->get_coordinate_size(51)));
    if (QFont *font = m_pSkinEntry->get_font(20))
        m_pTitleBar->setTitleFont(*font);
    m_pTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pTitleBar->setContentsMargins(10, 0, 5, 0);
    m_pTitleBar->setCloned(true);
    connect(m_pTitleBar, &UI::Titlebar::movePosition, this, &QUserEditDialog::moveWindow);

    if (!m_pSkinEntry->get_text_button_info(0))
        return false;
    QFont *font = m_pSkinEntry->get_font(19);
    // QT_TR_NOOP only marks the captions for the translation tools; the lookup happens in tr()
    // inside the loop.
    const char *captions[2] = {QT_TR_NOOP("OK"), QT_TR_NOOP("Cancel")};
    QOrviaButton *buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = CreateOrviaButton(1, QSize(134, 34), QString(), 68, eImgType_ButtonImage, this);
        if (!buttons[i])
            return false;
        buttons[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (font)
            buttons[i]->setFont(*font);
        buttons[i]->setToolTip(tr(captions[i]));
        buttons[i]->setToolTipDuration(3000);
        buttons[i]->setText(tr(captions[i]));
        buttons[i]->setContentsMargins(0, 0, 0, 0);
        // Return in a field must not press OK behind the operator's back.
        buttons[i]->setAutoDefault(false);
    }
    // Set only once both buttons exist, so a failure in the loop leaves neither member assigned.
    m_pBtnOk = buttons[0];
    m_pBtnCancel = buttons[1];
    connect(m_pBtnOk, &QPushButton::clicked, this, &QUserEditDialog::slotSaveConfig);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &QUserEditDialog::closeWindow);
    return true;
}

void QUserEditDialog::placeTab(QMenuDialog *page)
{
    // One height for every page keeps the button bar in place when the tab changes. Pages start
    // hidden, and selecting a tab brings one forward.
    page->setFixedHeight(kPageHeight);
    page->ShowWindow(false);
}

// Call it once, after the last addTab. The stretch and the button bar are appended to the layout,
// so a page added later would land below the buttons.
void QUserEditDialog::finishBuilding()
{
    if (!m_pMainLayout)
        return;
    if (m_pMenuWidget) {
        // The strip goes between the title and the pages, which the base appended already.
        auto *strip = new QHBoxLayout;
        strip->setContentsMargins(20, 0, 20, 0);
        strip->setSpacing(0);
        strip->addWidget(m_pMenuWidget);
        // Title, strip, page and button bar fill the fixed frame exactly.
        m_pMenuWidget->setFixedHeight(40);
        // Item 0 is the title bar and item 1 the 10 pixel spacing, so index 2 puts the strip
        // directly above the first page.
        m_pMainLayout->insertLayout(2, strip);
        m_pMenuWidget->show();
    }

    m_pButtonBar = new QWidget(this);
    m_pButtonBar->setFixedHeight(50);
    m_pButtonBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pButtonBar->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout(m_pButtonBar);
    bar->setContentsMargins(20, 8, 20, 8);
    bar->setSpacing(0);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The expanding spacer takes all free width and so pushes OK and Cancel to the right.
    bar->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QOrviaButton *button : {m_pBtnOk, m_pBtnCancel}) {
        bar->addSpacing(8);
        bar->addWidget(button);
    }
    m_pMainLayout->addStretch();
    m_pMainLayout->addWidget(m_pButtonBar);

    setFixedSize(int(m_pSkinEntry->get_coordinate_size(48)), int(m_pSkinEntry->get_coordinate_size(49)));

    GUI_SKIN::LineInfos *separator = m_pSkinEntry->get_skin_line_info(3);
    if (!separator)
        return;
    m_separatorPen = QPen(separator->color, separator->width);
    if (m_pMenuWidget) {
        // The strip is addressed by menu id and the pages by index: id 1 and index 0 both mean the
        // first tab.
        m_pMenuWidget->slotClickedMenuButton(1);
        OnMenuSelChanged(0);
    }
}

// Returns 0 once the call has run for each page, and -2 when there is no tab strip or a page is
// missing. In the latter case the pages before the gap have already had their call.
long QUserEditDialog::forEachPage(const std::function<void(QMenuDialog *)> &call) const
{
    if (!m_pMenuWidget)
        return -2;
    for (int i = 0; i < m_pMenuWidget->GetCount(); ++i) {
        QMenuDialog *page = GetSubPage(i);
        if (!page)
            return -2;
        call(page);
    }
    return 0;
}

long QUserEditDialog::ChangeUserGroupConfigData(QSharedPointer<tagUserGroupStruct> group)
{
    return forEachPage([&group](QMenuDialog *page) { page->ChangeUserGroupConfigData(group); });
}

void QUserEditDialog::setTitle(const QString &title)
{
    setWindowTitle(title);
    if (m_pTitleBar)
        m_pTitleBar->setTitleName(title);
}

// Pages are saved in tab order and a result other than 0 stops the loop with the dialog still
// open. The pages before the refusing one have then already run SaveToDlgItems and run it again at
// the next OK.
void QUserEditDialog::slotSaveConfig()
{
    if (!m_pMenuWidget)
        return;
    for (int i = 0; i < m_pMenuWidget->GetCount(); ++i) {
        QMenuDialog *page = GetSubPage(i);
        if (!page)
            return;
        if (page->SaveToDlgItems() == 0)
            continue;
        if (!page->m_sText.isEmpty()) {
            // The refusing page is brought to the front before the box blocks, so the message
            // appears over the fields it concerns. A page that leaves m_sText empty refuses
            // without a message.
            m_pMenuWidget->slotClickedMenuButton(m_pMenuWidget->GetMenuId(i));
            QColorMessageBox box(QColorMessageBox::Warning, QString(), page->m_sText, QColorMessageBox::DoneOnly, this,
                                 m_pSkinEntry, true);
            box.exec();
        }
        return;
    }
    // OK and Cancel both end in close(), so this flag is what tells them apart afterwards.
    m_bSaved = true;
    close();
}

void QUserEditDialog::closeWindow()
{
    m_bSaved = false;
    close();
}

void QUserEditDialog::moveWindow(QPoint pt)
{
    // The point is an offset, not a position: a window at (100, 80) moved by (5, -3) goes to (105,
    // 77).
    move(pos() + pt);
}

void QUserEditDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColour);
    const int border = m_borderPen.width();
    painter.setPen(m_borderPen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so the rectangle is pulled in by about half the width to keep
    // the stroke inside the window. Width 1 gives (0, 0, -1, -1), width 2 (1, 1, -1, -1) and width
    // 3 (1, 1, -2, -2).
    painter.drawRect(rect().adjusted(border / 2, border / 2, -(border + 1) / 2, -(border + 1) / 2));
    // Qt draws a pen of width 0 as a one pixel line, so a skin that sets the separator to 0 needs
    // this test to get none.
    if (m_pButtonBar && m_separatorPen.width() > 0) {
        painter.setPen(m_separatorPen);
        const int y = m_pButtonBar->y();
        // The line stays between the side borders: in a 500 wide window with border 2 it runs from
        // x 2 to 497.
        painter.drawLine(border, y, width() - border - 1, y);
    }
}

// ---- The user-group dialog ------------------------------------------------------------------------

QAddUserGroupDlg::QAddUserGroupDlg(QWidget *parent, Qt::WindowFlags flags, QGlobalConfig *config)
    : QUserEditDialog(parent, flags, config, tr("Add User Group"))
{
    // The order of the tabs is also the order in which OK saves them.
    addTab<QUserGroupNameDlg>(tr("Name"));
    addTab<QUserDeviceDlg>(tr("Device"));
    addTab<QUserAuthorityDlg>(tr("Authority"));
    // The pages exist only after addTab, so their signals are connected here and not in the
    // frame's constructor.
    forEachPage([this](QMenuDialog *page) {
        connect(page, &QMenuDialog::signalChangePermissionLevel, this, &QAddUserGroupDlg::slotChangePermissionLevel);
    });
    finishBuilding();
}

long QAddUserGroupDlg::LoadConfigData(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                                      QList<QSharedPointer<_DEVICE_GROUP_INFO>> *deviceGroups,
                                      QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                                      QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                                      QSharedPointer<tagUserGroupStruct> group)
{
    m_nMode = mode;
    // Stored before the pages load, so a level change that a page reports while loading already
    // applies to this group.
    m_group = group;
    if (mode == 1)
        setTitle(tr("Modify User Group"));
    return forEachPage([=](QMenuDialog *page) {
        // Set ahead of LoadToDlgItems, so a page can read its mode while it fills its fields.
        page->m_nEditMode = mode;
        page->LoadToDlgItems(mode, devices, deviceGroups, favorites, userGroups, group);
    });
}

void QAddUserGroupDlg::slotChangePermissionLevel(int nPermissionLevel)
{
    // An unchanged level ends here, which also stops the round trip if a page answers the update
    // below by reporting the same level again.
    if (!m_group || m_group->permission_level == nPermissionLevel)
        return;
    // The level is written into the group object the caller passed in, so other holders of that
    // pointer see it at once, before OK.
    m_group->permission_level = nPermissionLevel;
    ChangeUserGroupConfigData(m_group);
}

// ---- The user dialog ------------------------------------------------------------------------------

QAddUserDlg::QAddUserDlg(QWidget *parent, Qt::WindowFlags flags, QGlobalConfig *config)
    : QUserEditDialog(parent, flags, config, tr("Add User"))
{
    addTab<QUserNameDlg>(tr("Name"));
    addTab<QUserDeviceDlg>(tr("Device"));
    addTab<QUserDeviceGroupDlg>(tr("Device Group"));
    addTab<QUserFavoriteDlg>(tr("Favorite"));
    addTab<QUserAuthorityDlg>(tr("Authority"));
    forEachPage([this](QMenuDialog *page) {
        connect(page, &QMenuDialog::signalChangeGroup, this, &QAddUserDlg::slotChangeGroup);
    });
    finishBuilding();
}

long QAddUserDlg::LoadConfigData(int mode, QList<QSharedPointer<DEVICE_INFO>> *devices,
                                 QList<QSharedPointer<_DEVICE_GROUP_INFO>> *deviceGroups,
                                 QList<QSharedPointer<tagFavoriteStruct>> *favorites,
                                 QList<QSharedPointer<tagUserGroupStruct>> *userGroups,
                                 QList<QSharedPointer<_PX_USER_INFO>> *users, QSharedPointer<tagUserGroupStruct> group,
                                 QSharedPointer<_PX_USER_INFO> user)
{
    m_nMode = mode;
    // Only the pointer is kept, and slotChangeGroup reads the list later, so the caller's list has
    // to outlive the use of this dialog.
    m_pUserGroups = userGroups;
    m_user = user;
    m_group = group;
    if (mode == 3) {
        setTitle(tr("Modify User"));
        // For the user with index 1 the menu entries 2 to 5 (Device, Device Group, Favorite,
        // Authority) are hidden, which leaves Name.
        if (user && user->user_index == 1 && m_pMenuWidget) {
            for (int id = 2; id <= 5; ++id)
                m_pMenuWidget->HiddenMenu(id);
        }
    }
    return forEachPage([=](QMenuDialog *page) {
        page->m_nEditMode = mode;
        page->LoadToDlgItems(mode, devices, deviceGroups, favorites, userGroups, users, group, user);
    });
}

void QAddUserDlg::slotChangeGroup(QString sGroupGuid)
{
    if (!m_pUserGroups)
        return;
    // Null entries are skipped and the first matching GUID wins; an unknown GUID leaves m_group
    // and the pages as they were. qAsConst keeps the loop from detaching the caller's list.
    for (const TySpUserGroupInfo &group : qAsConst(*m_pUserGroups)) {
        if (group && group->guid == sGroupGuid) {
            m_group = group;
            ChangeUserGroupConfigData(group);
            return;
        }
    }
}
