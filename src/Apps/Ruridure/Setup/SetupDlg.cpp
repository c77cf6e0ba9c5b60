/*
 * Builds and runs the frameless Setup window: a skinned title bar, tab pages created from a table,
 * and the Save and Close buttons. The constructor registers the window with the shared setup
 * container, builds the frame, creates the pages and then loads them from the configuration. Edits
 * travel back through SaveConfigData, which gathers them into a mask of changed areas and either
 * has the parent window apply them at once (Save) or asks about them (Close). Three masks carry
 * state between calls: changes taken from a page that lost its tab, changes refused, and changes
 * applied. The rest handles closing, keys, painting and the window's own normal, maximised and
 * full-screen modes.
 */
#include "SetupDlg.h"

#include "BackupWidgetDlg.h"
#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "MainFrame/SetupHost.h"
#include "PolicyEditor/EventRegisterDlg.h"
#include "Setup/Device/DeviceRegisterGroupDlg.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SetupTab.h"
#include "UserEditor/UserRegisterDlg.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/Titlebar.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The title bar as the window needs it: where the mouse was pressed, in percent of its size.
class QSetupTitlebar : public UI::Titlebar
{
public:
    using UI::Titlebar::Titlebar;
    // A percentage rather than pixels, so that moveWindow can put the same relative spot of the
    // bar under the cursor after the window's width has changed.
    double pressXPercent() const { return m_dPressXPercent; }
    double pressYPercent() const { return m_dPressYPercent; }
};

// A missing skin or an undefined id gives an invalid QColor, not black; paintEvent tests isValid()
// and leaves that area unfilled.
QColor DefinedColor(GUI_SKIN::CSkinEntry *skin, int id)
{
    const QColor *color = skin ? skin->get_define_color(id) : nullptr;
    return color ? *color : QColor();
}

// The page makers are plain functions because the address of a constructor cannot be taken;
// TabTable stores them behind one common signature. The empty flags keep a page an ordinary child
// widget.
QTabDialog *MakeDevicePage(QWidget *parent)
{
    return new QDeviceDlg(parent, Qt::WindowFlags());
}

QTabDialog *MakeUserPage(QWidget *parent)
{
    return new QUserDlg(parent, Qt::WindowFlags());
}

QTabDialog *MakeEventPage(QWidget *parent)
{
    return new QEventDlg(parent, Qt::WindowFlags());
}

QTabDialog *MakeBackupPage(QWidget *parent)
{
    return new QBackupDlg(parent, Qt::WindowFlags());
}

} // namespace

// ---- Devices tab ----------------------------------------------------------------------------------

QDeviceDlg::QDeviceDlg(QWidget *parent, Qt::WindowFlags flags)
    : QTabDialog(parent, flags)
{
    InitDlgItems();
}

bool QDeviceDlg::InitDlgItems()
{
    // GetRegisterPage fetches this page by index 0, so it has to stay the first one added.
    AddSubPage<QDeviceRegisterGroupDlg>(tr("Group"));
    if (m_pMenuWidget)
        m_pMenuWidget->slotClickedMenuButton(1);
    return true;
}

QDeviceRegisterGroupDlg *QDeviceDlg::GetRegisterPage() const
{
    // Null when the first sub page is missing or of another type; closeWindow checks for that
    // before it asks about upgrades.
    return qobject_cast<QDeviceRegisterGroupDlg *>(GetSubPage(0));
}

// ---- Backup tab -----------------------------------------------------------------------------------

QBackupDlg::QBackupDlg(QWidget *parent, Qt::WindowFlags flags)
    : QTabDialog(parent, flags)
{
    // The panels must exist before the layout takes them, export on the left and import on the
    // right.
    InitDlgItems();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(120, 140, 120, 100);
    layout->setSpacing(0);
    layout->addWidget(m_pExport);
    layout->addWidget(m_pImport);
}

bool QBackupDlg::InitDlgItems()
{
    m_pExport = new QBackupWidgetDlg(this, Qt::WindowFlags(), QBackupWidgetDlg::ModeExport);
    m_pImport = new QBackupWidgetDlg(this, Qt::WindowFlags(), QBackupWidgetDlg::ModeImport);
    return true;
}

bool QBackupDlg::CheckUpdate() const
{
    return m_pImport && m_pImport->CheckUpdate();
}

// ---- The window -----------------------------------------------------------------------------------

QVector<VxSetupDlg::TabEntry> &VxSetupDlg::TabTable()
{
    // The order here is the order of the tabs. The captions are only marked for translation and go
    // through tr() when a tab is added, since the table is built once, on the first call. The
    // reference is to that one shared table, so a change made through it affects every window
    // built afterwards.
    static QVector<TabEntry> table {
        {0, QT_TRANSLATE_NOOP("VxSetupDlg", "Devices"), &MakeDevicePage},
        {1, QT_TRANSLATE_NOOP("VxSetupDlg", "User"), &MakeUserPage},
        {2, QT_TRANSLATE_NOOP("VxSetupDlg", "Event"), &MakeEventPage},
        {3, QT_TRANSLATE_NOOP("VxSetupDlg", "Backup"), &MakeBackupPage},
    };
    return table;
}

VxSetupDlg *VxSetupDlg::createNew(QWidget *parent, Qt::WindowFlags flags, VxContainer *container, QGlobalConfig *config)
{
    return new VxSetupDlg(parent, flags, container, config);
}

VxSetupDlg::VxSetupDlg(QWidget *parent, Qt::WindowFlags flags, VxContainer *container, QGlobalConfig *config)
    : QDialog(parent, flags)
    , m_pConfig(config)
    , m_pSetupContainer(VxSetupContainer::instance())
    , m_pContainer(container)
{
    // Paired with ClearWindow in the destructor.
    m_pSetupContainer->SetWindow(container, this, config);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
    // close() only hides the window and the object lives on, so closeWindow can still emit
    // signalClose after SaveConfigData has called close().
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(tr("Setup"));
    // On failure the object still exists, but with no layout, no pages and nothing loaded, which
    // is why later methods test the page pointers before using them.
    if (!InitDlgItems()) {
        qCWarning(lcSetup) << "the Setup window could not be built from the skin";
        return;
    }
    GUI_SKIN::CSkinEntry *skin = m_pSetupContainer->m_pSkinEntry;

    auto *main = new QVBoxLayout(this);
    const int border = m_borderPen.width();
    // The margin equals the pen width, so that no child widget covers the border that paintEvent
    // draws along the edge.
    main->setContentsMargins(border, border, border, border);
    main->setSpacing(0);
    main->addWidget(m_pTitleBar);
    main->addSpacing(10);
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    tabs->addWidget(m_pTabWidget);
    main->addLayout(tabs);

    auto *bottom = new QWidget(this);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bottom->setFixedHeight(50);
    auto *bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(20, 8, 20, 8);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->setSpacing(8);
    // The expanding spacer takes all the spare width and pushes both buttons to the right end.
    bar->addItem(new QSpacerItem(10, 50, QSizePolicy::Expanding, QSizePolicy::Fixed));
    bar->addWidget(m_pBtnSave);
    bar->addWidget(m_pBtnClose);
    main->addWidget(bottom);

    // First placed in the middle of its screen's available area, wherever its opener sits.
    centreOn(QSize(int(skin->get_coordinate_size(31)), int(skin->get_coordinate_size(32)) - 7));

    GUI_SKIN::LineInfos *line = skin->get_skin_line_info(3);
    bool complete = true;
    // The first missing icon ends the loop. With the third icon missing, for example, the first
    // two tabs stay in the window, the other two are never created, and no page is loaded with
    // configuration data.
    for (const TabEntry &entry : TabTable()) {
        GUI_SKIN::IconImages *icon = skin->get_icon_image((unsigned short)entry.nIconId);
        if (!icon || !icon->icon) {
            qCWarning(lcSetup) << "skin icon" << entry.nIconId << "missing: the Setup window stops at that tab";
            complete = false;
            break;
        }
        QTabDialog *page = entry.pCreate(this);
        page->SetBackgroundColor(DefinedColor(skin, 9));
        if (line)
            page->SetLineInfo(line->width, line->color);
        // Pages are recognised by type, not by position, so reordering the table does not mix up
        // the pointers. The pointer of a page that was not created is left unset here.
        if (auto *devices = qobject_cast<QDeviceDlg *>(page))
            m_pDeviceDlg = devices;
        else if (auto *users = qobject_cast<QUserDlg *>(page))
            m_pUserDlg = users;
        else if (auto *events = qobject_cast<QEventDlg *>(page))
            m_pEventDlg = events;
        else if (auto *backup = qobject_cast<QBackupDlg *>(page))
            m_pBackupDlg = backup;
        // The page pointers have to be set before this call: adding the first tab makes it
        // current, and slotCurrentTabChanged, already connected, compares the current page with
        // them.
        m_pTabWidget->addTab(page, *icon->icon, icon->size, tr(entry.sCaption));
    }
    if (!complete)
        return;
    m_pTabWidget->setCurrentIndex(0);
    if (m_pBackupDlg && m_pBackupDlg->GetImportPanel())
        connect(m_pBackupDlg->GetImportPanel(), &QBackupWidgetDlg::signalRestartProgram, this,
                &VxSetupDlg::signalRestartProgram);
    // Last, when all the pages exist.
    LoadConfigData();
}

VxSetupDlg::~VxSetupDlg()
{
    // Pages go before the record forgets the window: their destructors may still reach it.
    delete m_pTabWidget;
    m_pTabWidget = nullptr;
    // Left to QWidget's destructor, the tab widget and its pages would be destroyed only after
    // this call, hence the explicit delete above.
    m_pSetupContainer->ClearWindow(this);
}

REZEZIVED2::ISetupHost *VxSetupDlg::host() const
{
    // Null without a parent, or when the parent does not implement the interface. SaveConfigData
    // then has nobody to apply the copy and counts the changes as applied.
    return dynamic_cast<REZEZIVED2::ISetupHost *>(parentWidget());
}

bool VxSetupDlg::InitDlgItems()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetupContainer->m_pSkinEntry;
    if (!skin)
        return false;
    setColors();
    GUI_SKIN::LineInfos *border = skin->get_skin_line_info(2);
    if (!border)
        return false;
    m_borderPen = QPen(border->color, border->width);

    auto *title = new QSetupTitlebar(this, m_pContainer, UI::Titlebar::eOption_LabelNoMinimise);
    m_pTitleBar = title;
    // The number is a mode of setWindowMode, here 0 for the normal window.
    m_pTitleBar->setWindowButton(0);
    connect(m_pTitleBar, &UI::Titlebar::movePosition, this, &VxSetupDlg::moveWindow);
    m_pTitleBar->setTitleName(tr("Setup"));
    m_pTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pTitleBar->setFixedHeight(int(skin->get_coordinate_size(50)));
    if (QFont *font = skin->get_font(23))
        m_pTitleBar->setTitleFont(*font);
    m_pTitleBar->setContentsMargins(30, 0, 0, 0);
    m_pTitleBar->setCloned(true);

    createTabWidget();

    const char *names[2] = {QT_TRANSLATE_NOOP("VxSetupDlg", "Save"), QT_TRANSLATE_NOOP("VxSetupDlg", "Close")};
    QOrviaButton *buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = CreateOrviaButton(1, QSize(134, 34), QString(), 68, eImgType_ButtonImage, this);
        if (!buttons[i])
            return false;
        buttons[i]->setToolTip(tr(names[i]));
        buttons[i]->setToolTipDuration(3000);
        buttons[i]->setText(tr(names[i]));
        // Return must not press the button that has the focus.
        buttons[i]->setAutoDefault(false);
        buttons[i]->setDefault(false);
    }
    m_pBtnSave = buttons[0];
    m_pBtnClose = buttons[1];
    connect(m_pBtnSave, &QPushButton::clicked, this, &VxSetupDlg::slotSaveConfig);
    connect(m_pBtnClose, &QPushButton::clicked, this, &VxSetupDlg::closeWindow);
    return true;
}

void VxSetupDlg::createTabWidget()
{
    m_pTabWidget = new QSetupTab(this, m_pContainer);
    m_pTabWidget->setDocumentMode(true);
    m_pTabWidget->setAutoFillBackground(false);
    m_pTabWidget->setWindowFlags(Qt::FramelessWindowHint);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Connected before any page is added, so the slot also runs while the constructor is still
    // filling the tabs.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &VxSetupDlg::slotCurrentTabChanged);
}

void VxSetupDlg::setColors()
{
    GUI_SKIN::CSkinEntry *skin = m_pSetupContainer->m_pSkinEntry;
    m_backgroundColor = DefinedColor(skin, 9);
    m_activeColor = DefinedColor(skin, 11);
    m_inactiveColor = DefinedColor(skin, 10);
}

void VxSetupDlg::onEnableWindow(bool bEnable)
{
    // Changes only the look of the title bar; no widget is enabled or disabled here.
    if (m_pTitleBar) {
        m_pTitleBar->setActiveMode(bEnable);
        m_pTitleBar->update();
    }
}

int VxSetupDlg::LoadConfigData()
{
    // The Backup page has no part in loading. The result is 0 in every case.
    if (m_pDeviceDlg)
        m_pDeviceDlg->LoadToDlgItems(m_pConfig);
    if (m_pUserDlg)
        m_pUserDlg->LoadToDlgItems(m_pConfig);
    if (m_pEventDlg)
        m_pEventDlg->LoadToDlgItems(m_pConfig);
    return 0;
}

// With `save` true: 0 when the changes were applied, 1 when there was nothing to save, 2 when the
// opener refused them. With `save` false: 0 when nothing had changed or the operator said Yes, 1
// when he said No. Each page writes its edits into m_pConfig as it is asked, so the copy is
// already changed before the question appears.
int VxSetupDlg::SaveConfigData(bool save)
{
    if (m_pBackupDlg && m_pBackupDlg->CheckUpdate())
        return 0;
    unsigned short mask = 0;
    if (m_pDeviceDlg && m_pDeviceDlg->SaveToDlgItems(m_pConfig, true) != 0)
        mask |= QGlobalConfig::ChangeDevices;
    if (m_pUserDlg && m_pUserDlg->SaveToDlgItems(m_pConfig, true) != 0)
        mask |= QGlobalConfig::ChangeUsers;
    if (m_pEventDlg && m_pEventDlg->SaveToDlgItems(m_pConfig, true) != 0)
        mask |= QGlobalConfig::ChangeEventPolicies;
    // Devices edits already moved into the copy by a tab change may no longer be reported by the
    // page; their bit comes from here.
    mask |= m_nPendingMask;

    if (save) {
        // Refused changes are still in the copy though the pages may report nothing new. If a
        // Devices change was refused and a user is edited next, the following Save sends both
        // bits.
        mask |= m_nFailedMask;
        if (mask == 0)
            return 1;
        m_pConfig->SetChangeConfig(mask);
        // Applied at once, so that a later "No" at the close cannot take this Save back; a changed
        // user is logged out only at the close.
        QString error;
        REZEZIVED2::ISetupHost *opener = host();
        if (opener && !opener->ApplySetupCopy(&error)) {
            // The pending mask is left alone here, and the refused bits are kept until a later
            // Save succeeds.
            m_nFailedMask |= mask;
            reportRefusal(error, opener->RefusedSetupUsers());
            return 2;
        }
        // Accumulates over the life of the window: a Save of devices followed by a Save of users
        // reports both bits to the opener.
        m_nAppliedMask |= mask;
        m_nPendingMask = 0;
        m_nFailedMask = 0;
        if (opener)
            opener->SetAppliedSetupChanges(m_nAppliedMask);
        return 0;
    }

    if (mask == 0)
        return 0;
    QColorMessageBox box(QColorMessageBox::Question, QString(), tr("Do you want to save the changed configuration."),
                         QColorMessageBox::YesNo, this, m_pSetupContainer->m_pSkinEntry, true);
    if (box.exec() != 1) {
        // Only what came after the last Save is dropped.
        m_nPendingMask = 0;
        m_pConfig->SetChangeConfig(0);
        // Not a spontaneous close, so closeEvent passes it to QDialog instead of calling
        // closeWindow again.
        close();
        return 1;
    }
    // Yes only records the mask in the copy; unlike the Save button, this path does not call
    // ApplySetupCopy.
    m_pConfig->SetChangeConfig(mask);
    return 0;
}

void VxSetupDlg::reportRefusal(const QString &error, const REZEZIVED2::SetupRefusedUsers &users)
{
    // A change the database refuses for good would be sent again with every later Save, and hold
    // back every other change of the window with it: a refused user change is offered to be taken
    // back, the user as he stands stored, and the rest stays for the next Save.
    QUserRegisterDlg *page = m_pUserDlg ? m_pUserDlg->GetRegisterPage() : nullptr;
    // Without refused users, or without a page to take them back on, the message can only be
    // shown.
    if (users.isEmpty() || !page) {
        QColorMessageBox box(QColorMessageBox::Warning, QString(), error, QColorMessageBox::DoneOnly, this,
                             m_pSetupContainer->m_pSkinEntry, true);
        box.exec();
        return;
    }
    const QString text = error + QLatin1String("\n\n")
        + tr("Take back the refused user changes? Every other change stays, to be saved again.");
    QColorMessageBox box(QColorMessageBox::Question, QString(), text, QColorMessageBox::YesNo, this,
                         m_pSetupContainer->m_pSkinEntry, true);
    if (box.exec() != 1)
        return;
    // m_nFailedMask keeps its bits, so the next Save sends what remains even if nothing else is
    // edited.
    const int taken = page->TakeBack(users.stored, users.created);
    qCInfo(lcSetup) << "took back" << taken << "refused user changes";
}

void VxSetupDlg::slotSaveConfig()
{
    // Result 1 (nothing to save) passes silently, and 2 has already been reported by
    // reportRefusal.
    if (SaveConfigData(true) != 0)
        return;
    QColorMessageBox box(QColorMessageBox::Information, QString(), tr("Save Complete"), QColorMessageBox::DoneOnly,
                         this, m_pSetupContainer->m_pSkinEntry, true);
    box.exec();
}

void VxSetupDlg::closeWindow()
{
    // The close deletes the Devices page and the upgrade window it keeps hidden: upgrades still
    // running there are cut off only when the operator says so, and on No the window stays as it is.
    QDeviceRegisterGroupDlg *page = m_pDeviceDlg ? m_pDeviceDlg->GetRegisterPage() : nullptr;
    if (page && !page->AskToStopUpgrades())
        return;
    // The result is not needed: signalClose is emitted after Yes, after No and when nothing had
    // changed.
    SaveConfigData(false);
    emit signalClose();
}

void VxSetupDlg::slotCurrentTabChanged(int index)
{
    if (!m_pTabWidget)
        return;
    // Null for index -1, when no tab is left; both pages are then treated as not current.
    QWidget *current = m_pTabWidget->widget(index);
    if (m_pUserDlg)
        m_pUserDlg->UpdateData(current == m_pUserDlg);
    if (!m_pDeviceDlg)
        return;
    // This branch also runs on a change between two other tabs, such as User to Event. The page is
    // then asked again, and adds the bit only if it returns more than 0.
    if (current == m_pDeviceDlg) {
        m_pDeviceDlg->UpdateData(true);
    } else if (m_pConfig && m_pDeviceDlg->SaveToDlgItems(m_pConfig, true) > 0) {
        // What the page held goes into the copy as it loses the tab, but stays a change the
        // operator is asked about at the close, as if it were still on the page.
        m_nPendingMask |= QGlobalConfig::ChangeDevices;
    }
}

void VxSetupDlg::closeEvent(QCloseEvent *event)
{
    // Hidden by the default close, the window stayed the opener's open one, and Setup never
    // opened again: the opener deletes it at its close, as after the Close button.
    if (event->spontaneous()) {
        event->ignore();
        closeWindow();
        return;
    }
    QDialog::closeEvent(event);
}

void VxSetupDlg::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Return by clicking the default button and Escape by reject(), which
    // hides the window without the questions of closeWindow. Neither key reaches it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    case Qt::Key_Escape:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void VxSetupDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
    const QColor band = isActiveWindow() ? m_activeColor : m_inactiveColor;
    if (band.isValid())
        painter.fillRect(QRect(0, 0, width(), 100), band);
    // The border comes last so that neither the background nor the top band paints over it. The
    // rectangle is one pixel smaller because drawRect draws its right and bottom lines one pixel
    // past the size: in a window 800 wide the right line falls on column 799, the last visible
    // one.
    painter.setPen(m_borderPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void VxSetupDlg::showEvent(QShowEvent *event)
{
    // Return does nothing in the window: no button of it, its title bar or its pages fires on it
    // because it happens to have the focus.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        // A QPushButton inside a dialog is auto-default unless told otherwise, so the buttons
        // created by the pages need this as well. The search is recursive and is repeated at every
        // show.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QDialog::showEvent(event);
}

QRect VxSetupDlg::availableArea() const
{
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void VxSetupDlg::rememberNormalGeometry()
{
    // While the remembered mode is 1 or 2 the current geometry is not the normal one, and storing
    // it would lose the size to return to.
    if (m_nRememberedMode != 1 && m_nRememberedMode != 2) {
        m_normalGeometry = geometry();
        m_nRememberedMode = 0;
    }
}

void VxSetupDlg::centreOn(QSize size)
{
    const QRect area = availableArea();
    // Resized first, since width() and height() below must be the size really obtained, which size
    // limits can change. On an area 1920 by 1040 starting at 0,0, a window of 1200 by 800 lands at
    // 360,120; on a second screen starting at 1920 it lands at 2280,120.
    resize(size);
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

// Modes: 0 normal, 1 minimised, 2 filling the available area, 3 full screen, 4 back to the
// remembered mode. The return value is the mode reached, so 4 yields 0, 1 or 2; the title bar's
// button and m_nWindowMode follow it.
int VxSetupDlg::setWindowMode(int flag)
{
    int result = flag;
    switch (flag) {
    case 0:
        setWindowState(Qt::WindowActive);
        if (m_normalGeometry.isValid())
            centreOn(m_normalGeometry.size());
        m_nRememberedMode = 0;
        break;
    case 1:
        rememberNormalGeometry();
        setWindowState(Qt::WindowMinimized | Qt::WindowActive);
        break;
    case 2: {
        // Before the mode becomes 2, because rememberNormalGeometry stores nothing once it is.
        rememberNormalGeometry();
        m_nRememberedMode = 2;
        setMaxMode(true);
        break;
    }
    case 3:
        rememberNormalGeometry();
        setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
        break;
    case 4:
        // From 2 to 3 and then 4, the remembered mode is still 2, so the window fills the area
        // again and 2 is returned. From normal to 3 and then 4 it is 0, and the window is centred
        // at its stored size, not put back at its old position.
        if (m_nRememberedMode == 1) {
            setWindowState(Qt::WindowMinimized | Qt::WindowActive);
            result = 1;
        } else {
            setWindowState(Qt::WindowActive);
            if (m_nRememberedMode == 2) {
                setMaxMode(false);
                result = 2;
            } else {
                // Never stored: keep the size rather than shrink to nothing.
                if (m_normalGeometry.isValid())
                    centreOn(m_normalGeometry.size());
                result = 0;
            }
        }
        m_nRememberedMode = result;
        break;
    default:
        break;
    }
    if (m_pTitleBar)
        m_pTitleBar->setWindowButton(result);
    m_nWindowMode = result;
    return result;
}

void VxSetupDlg::setMaxMode(bool isReset)
{
    // True measures the screen the window is on now; false reuses the last measured rectangle, for
    // the return from full screen.
    if (isReset) {
        m_maxGeometry = availableArea();
    }
    resize(m_maxGeometry.size());
    move(m_maxGeometry.topLeft());
}

void VxSetupDlg::moveWindow(QPoint pt)
{
    // In the other modes `pt` is an offset added to the current position. Dragging in mode 2
    // instead shrinks the window to its skin size and places it afresh from the cursor.
    if (m_nWindowMode != 2) {
        move(pos() + pt);
        return;
    }
    m_nWindowMode = 0;
    GUI_SKIN::CSkinEntry *skin = m_pSetupContainer->m_pSkinEntry;
    resize(int(skin->get_coordinate_size(31)), int(skin->get_coordinate_size(32)));
    if (m_pTitleBar)
        m_pTitleBar->setWindowButton(0);
    // The cast holds because InitDlgItems creates the title bar as a QSetupTitlebar.
    auto *title = static_cast<QSetupTitlebar *>(m_pTitleBar);
    const QPoint cursor = QCursor::pos();
    // width() is already the reduced width. With the press at 25 percent, a width of 1200 and the
    // cursor at 1000, the window starts at 700, so the cursor stays a quarter of the way along the
    // bar.
    const int x = int(cursor.x() - title->pressXPercent() / 100.0 * width());
    const int y = int(cursor.y() - title->pressYPercent() / 100.0 * title->height());
    move(x, y);
}
