/*
 * Builds and runs the setup page that registers cameras and recorders and sorts them into groups.
 * Buttons reach one dispatcher through a signal mapper, the device tree's menu reaches another,
 * and both open windows whose signals come back to change the rows. A group tree picks which
 * device model the device tree shows, and inserts go into that current model and, unless told
 * otherwise, the all-devices model too. LoadToDlgItems fills both trees from a configuration and
 * must run before UpdateData can save, which compares the trees with that configuration and writes
 * only the differences. Certificate and login checks sit at the end.
 */
#include "DeviceRegisterGroupDlg.h"

#include "AddGroupDlg.h"
#include "Basis/Common/CertificatePins.h"
#include "Basis/Common/HttpRequest.h"
#include "Config/GlobalConfig.h"
#include "ConfigText.h"
#include "Device/DeviceType.h"
#include "FwUpgradeDlg.h"
#include "Install/DiscoveryDlg.h"
#include "Install/ManualRegisterDlg.h"
#include "PollingCameraStatus.h"
#include "Session/XDIManage.h"
#include "SetupKit/Views/GroupTreeView.h"
#include "SetupKit/Views/SetupDeviceTreeModel.h"
#include "SetupKit/Views/SetupDeviceTreeView.h"
#include "SetupKit/Views/SetupLog.h"
#include "SetupKit/Views/SetupRoles.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/WidgetFactory.h"
#include "devfinder/DeviceInfo.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSignalMapper>
#include <QUuid>

#include <memory>

namespace {
// The page's buttons that are shown today: their actions exist.
struct PageButton
{
    // The number ties a row to its action: the signal mapper sends it, onMenuButton switches on
    // it, and CreateLayout tests for 2 and 6 to place the search box and end the spacing.
    int id;
    int style;
    unsigned int image;
    // Holds the untranslated source text. QT_TRANSLATE_NOOP only marks it for the translation
    // tools, and tr() looks it up when the button is made, because a static table is filled before
    // a translator can be installed.
    const char *caption;
};
// Add, modify and delete group: icons only, left of the search box. Their pictures are the device
// buttons' own, so each names its group action in its tool tip.
const PageButton g_groupButtons[] = {{0, 2, 72, QT_TRANSLATE_NOOP("QDeviceRegisterGroupDlg", "Add Group")},
                                     {1, 2, 71, QT_TRANSLATE_NOOP("QDeviceRegisterGroupDlg", "Modify Group")},
                                     {2, 2, 74, QT_TRANSLATE_NOOP("QDeviceRegisterGroupDlg", "Delete Group")}};
// Row order is screen order: the buttons join m_menuItems in this order and CreateLayout walks
// that list. A row placed after id 6 would touch its neighbour, since no gap follows that id.
const PageButton g_pageButtons[] = {{3, 1, 73, QT_TRANSLATE_NOOP("QDeviceRegisterGroupDlg", "Device Search")},
                                    {4, 1, 72, QT_TRANSLATE_NOOP("QDeviceRegisterGroupDlg", "Add Device")},
                                    {5, 1, 71, QT_TRANSLATE_NOOP("QDeviceRegisterGroupDlg", "Device Modify")},
                                    {6, 1, 74, QT_TRANSLATE_NOOP("QDeviceRegisterGroupDlg", "Delete")}};

// The poller waits at most this long in the destructor; its request is aborted first.
constexpr unsigned long kPollerStopMs = 4000;
} // namespace

// The page is built first, laid out only if every part exists, and the polling thread starts last,
// so the thread finds the finder and the tree already set.
QDeviceRegisterGroupDlg::QDeviceRegisterGroupDlg(QWidget *parent, Qt::WindowFlags flags)
    : QMenuDialog(parent, flags)
{
    // A queued signal stores copies of its arguments until the receiver's event loop runs, which
    // needs types known to Qt by name. signalDiscovery, for one, is queued with a DEVICE_INFO_T.
    qRegisterMetaType<QDeviceInfo *>("QDeviceInfo");
    qRegisterMetaType<DEVICE_INFO_T>("DEVICE_INFO_T");
    qRegisterMetaType<TySpDeviceInfo>("TySpDeviceInfo");
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    // Closing the page deletes it, so it has to live on the heap, and the clean-up in the
    // destructor runs at close.
    setAttribute(Qt::WA_DeleteOnClose);
    // CreateLayout uses the search box and both trees without checking them, so it is skipped when
    // any building step failed.
    m_bBuilt = InitDlgItems();
    if (m_bBuilt)
        CreateLayout();

    if (!m_pPolling) {
        m_pPolling = new QPollingCameraStatus(this);
        // Both pointers are handed over before start(), because the thread may run its first pass
        // at once.
        m_pPolling->SetDevFinder(m_devFinderLife);
        m_pPolling->SetDeviceTreePtr(m_pDeviceTree);
        m_pPolling->start(QThread::InheritPriority);
    }
}

// The order matters: first the callbacks stop, then the polling thread, and only then do the
// widgets go that either of them could still reach.
QDeviceRegisterGroupDlg::~QDeviceRegisterGroupDlg()
{
    // Reports from the searchers end here: RemoveCallback returns once none runs any more.
    if (m_pDevFinder && !m_devFinderLife.isNull())
        m_pDevFinder->RemoveCallback(this);
    if (m_pPolling) {
        qCDebug(lcSetup) << "======================================================================";
        // The pass waits for the GUI thread only through queued calls, and its request is aborted:
        // the wait is short, and bounded.
        m_pPolling->StopAndWait(kPollerStopMs);
        // The tree pointer is taken from the poller while the tree still exists; the tree itself
        // is deleted further down.
        m_pPolling->SetDeviceTreePtr(nullptr);
        delete m_pPolling;
        m_pPolling = nullptr;
        qCDebug(lcSetup) << "=====================================================================>>";
    }
    delete m_pLoadingDlg;
    m_pLoadingDlg = nullptr;
    delete m_pFwUpgradeDlg;
    m_pFwUpgradeDlg = nullptr;
    // The mapper and the trees are also children of the page. Deleting a QObject takes it out of
    // its parent's list, so the base destructor does not delete them again. The search box is only
    // forgotten here, as the toolbar it was laid out in deletes it.
    delete m_pSignalMapper;
    delete m_pDeviceTree;
    delete m_pGroupTree;
    m_pSearch = nullptr;
    for (MenuItem *item : qAsConst(m_menuItems)) {
        // A MenuItem is a plain record without a Qt parent, so it is deleted here along with the
        // button it points to.
        delete item->button;
        delete item;
    }
    m_menuItems.clear();
    m_bindingItems.clear();
}

// --- building ------------------------------------------------------------------------------------

bool QDeviceRegisterGroupDlg::InitDlgItems()
{
    // Created before the button functions run, since they connect their buttons to it.
    m_pSignalMapper = new QSignalMapper(this);
    m_pDevFinder = DevFindersingleton<DevFinder>::instance();
    // Kept beside the raw pointer so that the destructor can tell whether the finder still exists
    // before it calls RemoveCallback through that pointer.
    m_devFinderLife = DevFindersingleton<DevFinder>::m_single;
    if (!m_pDevFinder)
        return false;
    // A search begun elsewhere is ended before this page becomes the receiver of the finder's
    // reports.
    if (m_pDevFinder->IsStartSearch())
        m_pDevFinder->StopSearch();
    m_pDevFinder->SetCallback(this);
    // A click travels from the button to the mapper, which turns the sender into its id, then
    // through the page's own clicked signal to slotClickedMenuButton. The ids are the ones in the
    // two button tables.
    connect(m_pSignalMapper, &QSignalMapper::mappedInt, this, &QDeviceRegisterGroupDlg::clicked);
    connect(this, &QDeviceRegisterGroupDlg::clicked, this, &QDeviceRegisterGroupDlg::slotClickedMenuButton);
    // The && chain stops at the first failure and also fixes the order: group buttons enter
    // m_menuItems before device buttons, as the toolbar layout expects.
    return CreateEditItems() && CreateGroupButtonItems() && CreateButtonItems() && CreateTableItems();
}

bool QDeviceRegisterGroupDlg::CreateEditItems()
{
    m_pSearch = CreateOrviaSearch(1, tr("Search"), this);
    if (!m_pSearch)
        return false;
    m_pSearch->setFixedSize(340, 34);
    connect(m_pSearch, &QOrviaSearch::sigBtnClicked, this, &QDeviceRegisterGroupDlg::slotSearchEditButton);
    return true;
}

// Makes the three icon buttons, and fails when the skin has no text button record 2. Buttons made
// before a failure are already in m_menuItems, so the destructor still frees them.
bool QDeviceRegisterGroupDlg::CreateGroupButtonItems()
{
    for (const PageButton &row : g_groupButtons) {
        if (!m_pSkinEntry || !m_pSkinEntry->get_text_button_info(2))
            return false;
        QOrviaButton *button = CreateOrviaButton(4, QSize(34, 34), QString(), row.image, eImgType_ButtonImage, this);
        if (!button)
            return false;
        button->SetTooltip(tr(row.caption), 3000);
        // These two are remembered because slotCurrentGroupChanged disables them while the
        // all-devices group is selected. The add button needs no pointer, as it stays enabled.
        if (row.id == 1)
            m_pUpdateGroupButton = button;
        else if (row.id == 2)
            m_pDeleteGroupButton = button;
        connect(button, &QAbstractButton::clicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
        m_pSignalMapper->setMapping(button, row.id);
        m_menuItems.append(new MenuItem {button, row.id});
    }
    return true;
}

// Makes the captioned device buttons. Without a skin font the text width counts as 0 and the
// smallest button size is used.
bool QDeviceRegisterGroupDlg::CreateButtonItems()
{
    QFont *font = m_pSkinEntry ? m_pSkinEntry->get_font(19) : nullptr;
    for (const PageButton &row : g_pageButtons) {
        const QString caption = tr(row.caption);
        const int textWidth = font ? QFontMetrics(*font).horizontalAdvance(caption) : 0;
        // Texts up to 104 pixels share one width of 118, and longer ones get 20 pixels of room. A
        // translated caption 104 wide gives 118, one 105 wide gives 125, one 150 wide gives 170.
        const QSize size(textWidth <= 104 ? 118 : textWidth + 20, 34);
        QOrviaButton *button = CreateOrviaButton(4, size, caption, row.image, eImgType_ButtonImage, this);
        if (!button)
            return false;
        if (font)
            button->setFont(*font);
        connect(button, &QAbstractButton::clicked, m_pSignalMapper, qOverload<>(&QSignalMapper::map));
        m_pSignalMapper->setMapping(button, row.id);
        m_menuItems.append(new MenuItem {button, row.id});
    }
    return true;
}

// Both trees get the container of the setup window. Selecting a group in the first is what
// switches the model shown in the second, through slotCurrentGroupChanged.
bool QDeviceRegisterGroupDlg::CreateTableItems()
{
    VxContainer *container = VxSetupContainer::instance()->m_pContainer;
    m_pGroupTree = new QGroupTreeView(this, container, 33, false, false);
    m_pGroupTree->setFixedWidth(304);
    connect(m_pGroupTree, &QGroupTreeView::signalCurrentChanged, this,
            &QDeviceRegisterGroupDlg::slotCurrentGroupChanged);
    m_pDeviceTree = new QSetupDeviceTreeView(this, 0, container);
    // Only the entries this page carries out are offered.
    m_pDeviceTree->SetHandledMenuNumbers(HandledMenuNumbers());
    // Queued: a menu choice runs after the menu has closed.
    connect(m_pDeviceTree, &QSetupDeviceTreeView::signalPopupMenu, this, &QDeviceRegisterGroupDlg::slotPopupMenu,
            Qt::QueuedConnection);
    return true;
}

// Puts the toolbar above the two trees. It relies on every widget having been created, so the
// constructor calls it only after InitDlgItems succeeded.
void QDeviceRegisterGroupDlg::CreateLayout()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 10, 0, 0);
    page->setAlignment(Qt::AlignTop);
    page->setSpacing(0);

    auto *toolbar = new QWidget(this);
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->setSpacing(0);
    // The group buttons, the search box, free space, the device buttons at the right edge.
    for (MenuItem *item : qAsConst(m_menuItems)) {
        bar->addWidget(item->button);
        // Every button but the last is followed by 8 pixels. After the delete group button the 186
        // below are added to them, so the search box starts 194 pixels to its right.
        if (item->id != 6)
            bar->addSpacing(8);
        if (item->id == 2) {
            bar->addSpacing(186);
            bar->addWidget(m_pSearch);
            // The expanding spacer takes up all free width, which pushes the buttons added after
            // it to the right edge.
            bar->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Fixed));
        }
    }

    auto *trees = new QHBoxLayout;
    trees->setContentsMargins(0, 0, 0, 2);
    trees->setSpacing(0);
    trees->addWidget(m_pGroupTree);
    trees->addSpacing(8);
    trees->addWidget(m_pDeviceTree);

    page->addWidget(toolbar);
    page->addSpacing(8);
    page->addLayout(trees);

    // Typing filters the device tree directly, one signal per change of the text, with no step
    // through the page.
    connect(m_pSearch, &QOrviaSearch::sigTextChanged, m_pDeviceTree, &QSetupDeviceTreeView::slotKeyboardSearch);
    // The all-devices group is made here, before any configuration is loaded, because
    // LoadToDlgItems finishes by selecting it through m_sAllGroupId.
    AddDeviceAllGroup();
}

// Returns null for an id without a button, which includes every id when building stopped before
// that button was made. The page keeps ownership of the button.
QWidget *QDeviceRegisterGroupDlg::pageButton(int id) const
{
    for (MenuItem *item : m_menuItems)
        if (item->id == id)
            return item->button;
    return nullptr;
}

QWidget *QDeviceRegisterGroupDlg::deleteButton() const
{
    return pageButton(6);
}

// --- framework calls -----------------------------------------------------------------------------

int QDeviceRegisterGroupDlg::LoadToDlgItems(QGlobalConfig *config)
{
    // A missing configuration gives -1 and leaves the page unloaded. m_pConfig then stays as it
    // was, and as long as it is null UpdateData and registerDevice do nothing.
    if (!config)
        return -1;
    m_pConfig = config;
    const QList<TySpDeviceInfo> devices = config->GetAllDevice(true);
    // The first of two passes puts in the devices only. Streams and channels follow in a second
    // pass, because a channel may come before its recorder in the list and needs the recorder's
    // row to hang under.
    for (const TySpDeviceInfo &device : devices)
        if (device)
            AddDevice(device, 0, false);
    for (const TySpDeviceInfo &device : devices) {
        if (!device)
            continue;
        // Both calls can be made for any device, as they sort it out themselves: AddDeviceStreams
        // turns down devices that have channels, and AddChildDevice turns down whatever is not a
        // recorder channel.
        AddDeviceStreams(device, false);
        if (const TySpDeviceInfo parent = config->GetDevice(device->GetParentGuid()))
            AddChildDevice(parent, device, false);
    }
    for (const TySpDeviceGroupInfo &group : config->GetAllDeviceGroup(true)) {
        if (!group)
            continue;
        const int parentIndex = int(group->nParentIndex);
        // The parent is looked up by its index. A null parent puts the group at the top level, as
        // it does for the all-devices group.
        AddGroup(config->GetDeviceGroup(parentIndex), group);
        // The group's model is made current before its members are added, since the insert
        // functions put their rows into the current model.
        if (m_pDeviceTree)
            m_pDeviceTree->ChangeModel(group->strGuid);
        for (const TySpDeviceInfo &member : qAsConst(group->lstDevices)) {
            if (!member)
                continue;
            AddDevice(member, 0, false);
            if (HasChildDevice(member->GetDeviceType())) {
                for (const TySpDeviceInfo &child : qAsConst(member->childDevices))
                    if (child)
                        AddChildDevice(member, child, false);
            } else {
                AddDeviceStreams(member, false);
            }
            // Membership is noted on the device as well as in the group's list, so it can be
            // followed from either side.
            member->AddGroup(group);
        }
    }
    // The loop above leaves the last group's model current, so the page is brought back to the
    // all-devices group.
    setCurrentDeviceGroup(m_sAllGroupId);
    return 0;
}

void QDeviceRegisterGroupDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), height()), m_backgroundColor);
}

void QDeviceRegisterGroupDlg::showEvent(QShowEvent *event)
{
    QMenuDialog::showEvent(event);
}

// --- dispatch ------------------------------------------------------------------------------------

void QDeviceRegisterGroupDlg::slotClickedMenuButton(int id)
{
    for (MenuItem *item : qAsConst(m_menuItems))
        if (item->id == id)
            onMenuButton(id);
}

// Ids 4 and 5 open the same window, and the id is passed on as the action that tells adding from
// modifying. Unknown ids are ignored.
void QDeviceRegisterGroupDlg::onMenuButton(int id)
{
    switch (id) {
    case 0:
        AddGroup();
        break;
    case 1:
        UpdateGroup();
        break;
    case 2:
        DeleteGroup();
        break;
    case 3:
        SearchDevice();
        break;
    case 4:
    case 5:
        ManualRegisterDevice(id);
        break;
    case 6:
        RemoveDevice();
        break;
    default:
        break;
    }
}

// Has to match the cases of slotPopupMenu: a number listed here without a case there would offer a
// menu entry that does nothing, and a case not listed here would not be offered.
QList<int> QDeviceRegisterGroupDlg::HandledMenuNumbers()
{
    return {0, 1, 2, 6, 7, 8, 10, 11, 12, 13};
}

// Runs the discovery window and stays in this function until it is closed. The page's own rows
// change meanwhile, as the window's signal registers devices one after another.
void QDeviceRegisterGroupDlg::SearchDevice()
{
    auto *window = new QDiscoveryDlg(this, {});
    window->setParentDlg(this);
    // The empty id leaves no device out, so the window gets the MAC address of every registered
    // device that is not a recorder channel.
    QStringList macs = SetRegisterMacList(QString());
    if (!macs.isEmpty())
        window->SetRegisterDeviceList(macs);
    window->setDevFinder(m_pDevFinder);
    // Direct, so the registration, with any questions it asks, has finished by the time the
    // window's emit returns.
    connect(window, &QDiscoveryDlg::signalDeviceRegister, this, &QDeviceRegisterGroupDlg::slotDeviceRegister,
            Qt::DirectConnection);
    // Queued, so a discovery record is handled in the window's own event loop, whichever thread
    // reported it.
    connect(this, &QDeviceRegisterGroupDlg::signalDiscovery, window, &QDiscoveryDlg::slotDiscovery,
            Qt::QueuedConnection);
    // The window deletes itself on close; the pointer only tells whether it still runs.
    QPointer<QDiscoveryDlg> running(window);
    VxSetupContainer::instance()->EnableWindow(false);
    window->exec();
    VxSetupContainer::instance()->EnableWindow(true);
    // QPointer turns null when its object is destroyed, so a window that has already deleted
    // itself is not deleted twice.
    if (running)
        delete running.data();
}

// Action 4 adds and any other value modifies the selected device. More than one selected row ends
// the call in both cases, since the window works on one device.
void QDeviceRegisterGroupDlg::ManualRegisterDevice(int action)
{
    if (!m_pDeviceTree || m_pDeviceTree->selectedRowsToUser(false, true).size() > 1)
        return;
    const bool add = action == 4;
    TySpDeviceInfo device;
    if (!add) {
        device = m_pDeviceTree->getSelectIndexInfoEx();
        if (!device)
            return;
    }
    auto *dialog = new QManualRegisterDlg(this, {}, add ? QManualRegisterDlg::AddMode : QManualRegisterDlg::ModifyMode);
    dialog->setParentDlg(this);
    // When modifying, the device's own MAC address is left out, or the window would find the
    // device to be a duplicate of itself. When adding there is no device yet, so the id is empty
    // and nothing is left out.
    const QStringList macs = SetRegisterMacList(device ? device->GetGuid() : QString());
    if (!macs.isEmpty())
        dialog->SetRegisterDeviceList(macs);
    dialog->setDevFinder(m_pDevFinder);
    dialog->LoadToDlgItems(device);
    // The two results take different ways: a registration goes through the checks and storing of
    // registerDevice, a modification only refreshes the rows.
    connect(dialog, &QManualRegisterDlg::signalDeviceRegister, this,
            &QDeviceRegisterGroupDlg::slotDeviceMenualRegister);
    connect(dialog, &QManualRegisterDlg::signalDeviceModify, this, &QDeviceRegisterGroupDlg::slotDeviceModify);
    dialog->setModal(true);
    // The window's top left corner is the page centre less half the window's size. With the centre
    // at (600, 350) on screen and a window of 400 by 300, it moves to (400, 200).
    const QPoint centre = mapToGlobal(QPoint(width() / 2, height() / 2));
    dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
    // The page waits for the window, so the setup window stays disabled for as long as it is open.
    // The window deletes itself on close; the pointer only tells whether it still runs.
    QPointer<QManualRegisterDlg> running(dialog);
    VxSetupContainer::instance()->EnableWindow(false);
    dialog->exec();
    VxSetupContainer::instance()->EnableWindow(true);
    if (running)
        delete running.data();
}

// Menu numbers are not button ids. Menu entry 0 modifies a device and therefore calls
// ManualRegisterDevice with button id 5.
void QDeviceRegisterGroupDlg::slotPopupMenu(int menuType)
{
    switch (menuType) {
    case 0:
        ManualRegisterDevice(5);
        break;
    case 1:
        RemoveDevice();
        break;
    case 2:
        CheckDevice();
        break;
    case 6:
        ChangeAccount();
        break;
    case 7:
        LaunchQuickView();
        break;
    case 8:
        FirmwareUpgrade();
        break;
    case 10:
        RemoteSetting();
        break;
    case 11:
        ResetDevice();
        break;
    case 12:
        ReStartDevice();
        break;
    case 13:
        FactoryDefaultDevice();
        break;
    default:
        break;
    }
}

void QDeviceRegisterGroupDlg::slotSearchEditButton()
{
    // The filter follows the typed text; the button adds nothing.
    if (m_pSearch && m_pSearch->GetOrviaLineEdit())
        (void)m_pSearch->GetOrviaLineEdit()->text();
}

// Changes the search button's picture with the text: an empty text shows the skin record's second
// picture, any other text its first. Without the skin record or the button nothing happens.
void QDeviceRegisterGroupDlg::slotSearchFilterChange(QString text)
{
    GUI_SKIN::ButtonImages *images = m_pSkinEntry ? m_pSkinEntry->get_button_image(21) : nullptr;
    QOrviaButton *button = m_pSearch ? m_pSearch->GetOrviaButton() : nullptr;
    if (!images || !button)
        return;
    // Pictures by position: first, second, third, fourth, fifth of the skin record.
    QPixmap *first = images->normal;
    QPixmap *second = images->pressed;
    QPixmap *third = images->over;
    QPixmap *fourth = images->disabled;
    QPixmap *fifth = images->selected;
    button->SetImage(text.isEmpty() ? second : first, third, fifth, fifth, fourth);
    button->update();
}

// Only sets a flag. Nothing is stopped or closed here.
void QDeviceRegisterGroupDlg::slotExitLoadDialog()
{
    m_bLoadingCancelled = true;
}

// --- discovery -----------------------------------------------------------------------------------

void QDeviceRegisterGroupDlg::onDiscovery(_DEVICE_INFO_T *record)
{
    if (!record)
        return;
    // The record lives only during the call: the signal carries a copy, queued to its receivers.
    const DEVICE_INFO_T copy = *record;
    emit signalDiscovery(copy);
}

// The record belongs to this function once it is called, so it is deleted even though its content
// is not used. A null record does no harm, as delete accepts it.
void QDeviceRegisterGroupDlg::onDeviceInfo(unsigned char, QDeviceInfo *record)
{
    delete record;
}

// --- tree operations -----------------------------------------------------------------------------

unsigned char QDeviceRegisterGroupDlg::StateOfLoginResult(int status)
{
    // Reduces a login result to the state number a row shows: 0 for LoginOk, 2 for LoginRefused,
    // and 1 for everything else. No answer and a password that was not sent therefore look alike,
    // and neither is shown as a refusal.
    if (status == LoginOk)
        return 0;
    return status == LoginRefused ? 2 : 1;
}

// Adds a device row to the all-devices model and the current one, or with currentOnly to the
// current one alone. Recorder channels are turned away, because AddChildDevice puts them under
// their recorder.
bool QDeviceRegisterGroupDlg::AddDevice(TySpDeviceInfo device, int status, bool currentOnly)
{
    if (!m_pGroupTree || !m_pDeviceTree || !device || IsNvrCamera(device->GetDeviceType()))
        return false;
    const int state = StateOfLoginResult(status);
    if (!currentOnly)
        m_pDeviceTree->insertDeviceAllItem(device, state);
    m_pDeviceTree->insertItem(device, state);
    return true;
}

// Adds one row per stream under a device without channels, so the device row has to be there
// first. A stream that can't be read is skipped, and the result is true even when no stream was
// added.
bool QDeviceRegisterGroupDlg::AddDeviceStreams(TySpDeviceInfo device, bool currentOnly)
{
    if (!m_pDeviceTree || !device || HasChildDevice(device->GetDeviceType()))
        return false;
    for (int i = 0; i < device->GetStreamInfoCount(); ++i) {
        _DEVICE_STREAM_INFO stream;
        if (!device->GetStreamInfo(i, stream))
            continue;
        m_pDeviceTree->insertItem(device, stream);
        if (!currentOnly)
            m_pDeviceTree->insertDeviceAllItem(device, stream);
    }
    return true;
}

// The recorder's row has to be in the model already. Null records and devices that are not
// channels give false, so callers can pass list entries without checking them.
bool QDeviceRegisterGroupDlg::AddChildDevice(TySpDeviceInfo parent, TySpDeviceInfo child, bool currentOnly)
{
    if (!m_pDeviceTree || !parent || !child || !IsNvrCamera(child->GetDeviceType()))
        return false;
    m_pDeviceTree->insertItem(parent, child);
    if (!currentOnly)
        m_pDeviceTree->insertDeviceAllItem(parent, child);
    return true;
}

bool QDeviceRegisterGroupDlg::UpdateDevice(TySpDeviceInfo device)
{
    if (!m_pDeviceTree || !device)
        return false;
    return m_pDeviceTree->UpdateDeviceAllItem(device);
}

// Takes a login result, not a row state; StateOfLoginResult converts it here. A caller that
// converts first would have the value converted twice.
bool QDeviceRegisterGroupDlg::UpdateDeviceStatus(TySpDeviceInfo device, int status)
{
    if (!m_pDeviceTree || !device)
        return false;
    return m_pDeviceTree->UpdateDeviceAllItem(device, StateOfLoginResult(status));
}

bool QDeviceRegisterGroupDlg::IsExistDevice(TySpDeviceInfo device)
{
    return m_pDeviceTree && device && m_pDeviceTree->isExistItem(device);
}

// --- groups --------------------------------------------------------------------------------------

bool QDeviceRegisterGroupDlg::AddDeviceAllGroup()
{
    // The group gets a fresh id each time the page is built, so nothing may keep this id beyond
    // the page. m_sAllGroupId is what the other methods compare with to recognise the group.
    TySpDeviceGroupInfo all(new _DEVICE_GROUP_INFO);
    all->strGuid = QUuid::createUuid().toString();
    all->strName = tr("All Group");
    all->bFlag = true; // the all-devices group
    m_sAllGroupId = all->strGuid;
    AddDeviceAllGroup(TySpDeviceGroupInfo(), all);
    return true;
}

// Differs from the two-argument AddGroup only in the true given to AddModel, which marks the model
// as the one for all devices.
bool QDeviceRegisterGroupDlg::AddDeviceAllGroup(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group)
{
    if (!group || !m_pGroupTree || !m_pDeviceTree)
        return false;
    m_pGroupTree->insertItem(parent, group);
    return m_pDeviceTree->AddModel(group->strGuid, true);
}

bool QDeviceRegisterGroupDlg::AddGroup(TySpDeviceGroupInfo parent, TySpDeviceGroupInfo group)
{
    if (!group || !m_pGroupTree || !m_pDeviceTree)
        return false;
    m_pGroupTree->insertItem(parent, group);
    return m_pDeviceTree->AddModel(group->strGuid, false);
}

// Finds the group's record by id, because the tree selects by record. An unknown id leaves the
// selection alone.
void QDeviceRegisterGroupDlg::setCurrentDeviceGroup(QString groupId)
{
    if (!m_pGroupTree)
        return;
    for (const TySpDeviceGroupInfo &group : m_pGroupTree->getGroupAllList(false))
        if (group->strGuid == groupId)
            m_pGroupTree->setCurrentItem(group);
}

void QDeviceRegisterGroupDlg::slotCurrentGroupChanged(QString strGroupId)
{
    if (!m_pGroupTree || !m_pDeviceTree)
        return;
    for (const TySpDeviceGroupInfo &group : m_pGroupTree->getGroupAllList(false)) {
        if (group->strGuid != strGroupId)
            continue;
        // The pseudo group is known by its flag and id: a user group may carry its name.
        const bool all = group->bFlag && group->strGuid == m_sAllGroupId;
        // The all-devices group can be neither modified nor deleted, so both buttons are off while
        // it is selected. Either pointer may be null if building stopped early.
        for (QWidget *button : {m_pUpdateGroupButton, m_pDeleteGroupButton})
            if (button)
                button->setEnabled(!all);
    }
    m_pDeviceTree->ChangeModel(strGroupId);
}

// Fills the caller's map with the devices of one group's model, or with the page's own bindings
// when the id is empty. An unknown group leaves the map as it came.
void QDeviceRegisterGroupDlg::onBindingItems(QString groupId, QMap<int, TySpDeviceInfo> &items)
{
    if (groupId.isEmpty()) {
        // The page keeps no binding of its own.
        for (auto it = m_bindingItems.cbegin(); it != m_bindingItems.cend(); ++it)
            items.insert(it.key(), it.value());
        return;
    }
    QSetupDeviceTreeListModel *model = m_pDeviceTree ? m_pDeviceTree->GetModel(groupId) : nullptr;
    if (!model)
        return;
    int key = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Rows without a device record use up no key: records in rows 0 and 2 get the keys 0 and
        // 1. addChosenDevices reads a map of this kind and counts on keys without gaps.
        const TySpDeviceInfo device = model->index(row, 3).data(SetupRole::Record).value<TySpDeviceInfo>();
        if (device)
            items.insert(key++, device);
    }
}

// Asks for a new group and puts it under the chosen parent. Cancelling returns true, because false
// is kept for a step that could not be done.
bool QDeviceRegisterGroupDlg::AddGroup()
{
    if (!m_pGroupTree)
        return false;
    const TySpDeviceGroupInfo selected = m_pGroupTree->getSelectIndexInfo();
    if (!selected || selected->strGuid.isEmpty())
        return false;
    QList<TySpDeviceGroupInfo> groups = m_pGroupTree->getGroupAllList(false);
    std::unique_ptr<QAddGroupDlg> dialog(new QAddGroupDlg(this, this, QAddGroupDlg::AddMode));
    // The selected group is offered as the parent. The last argument is empty as no existing group
    // is being edited; UpdateGroup passes the edited group's id there.
    dialog->BindGroupItems(groups, selected->strGuid, QString());
    VxSetupContainer *record = VxSetupContainer::instance();
    record->EnableWindow(false);
    dialog->exec();
    record->EnableWindow(true);
    if (!dialog->m_bAccepted)
        return true;
    const TySpDeviceGroupInfo group = dialog->getGroupInfo();
    TySpDeviceGroupInfo parent = dialog->getParentGroupInfo();
    if (!group)
        return false;
    // The root entry stands for the top level.
    if (parent && parent->strGuid.isEmpty())
        parent.reset();
    // The group and its empty model must exist before the group can be made current.
    if (!AddGroup(parent, group))
        return false;
    if (parent)
        m_pGroupTree->setExpanded(parent, true);
    // Has to come before addChosenDevices, which adds to the current model only. In the other
    // order the devices would land in the group that was selected before.
    setCurrentDeviceGroup(group->strGuid);
    if (parent) {
        // The link is kept on both sides, as the child's parent id and in the parent's list. The
        // check keeps the group from being listed twice.
        group->strParentGuid = parent->strGuid;
        if (!parent->lstChildGroups.contains(group))
            parent->lstChildGroups.append(group);
    }
    addChosenDevices(dialog->m_selectedDevices);
    return true;
}

// Expects the keys 0 to size-1. Three devices are read at 0, 1 and 2, and a key missing in that
// range yields a null record, which is skipped.
void QDeviceRegisterGroupDlg::addChosenDevices(const QMap<int, TySpDeviceInfo> &chosen)
{
    for (int key = 0; key < chosen.size(); ++key) {
        const TySpDeviceInfo device = chosen.value(key);
        if (!device)
            continue;
        // Into the current model (the group's); the all-devices model already has the device.
        AddDevice(device, 0, true);
        if (HasChildDevice(device->GetDeviceType())) {
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
                AddChildDevice(device, child, true);
        } else {
            AddDeviceStreams(device, true);
        }
    }
}

// Edits the selected group by swapping its record for the one from the window, then refilling its
// model. Cancelling changes nothing and returns true.
bool QDeviceRegisterGroupDlg::UpdateGroup()
{
    if (!m_pGroupTree || !m_pDeviceTree)
        return false;
    const TySpDeviceGroupInfo selected = m_pGroupTree->getSelectIndexInfo();
    if (!selected || selected->strGuid.isEmpty())
        return false;
    TySpDeviceGroupInfo probe = selected;
    const TySpDeviceGroupInfo oldParent = m_pGroupTree->getSelectParentIndexInfo(probe);
    const QString parentId = oldParent && !oldParent->strGuid.isEmpty() ? oldParent->strGuid : QString();
    QList<TySpDeviceGroupInfo> groups = m_pGroupTree->getGroupAllList(false);
    std::unique_ptr<QAddGroupDlg> dialog(new QAddGroupDlg(this, this, QAddGroupDlg::ModifyMode));
    dialog->BindGroupItems(groups, parentId, selected->strGuid);
    dialog->exec();
    if (!dialog->m_bAccepted)
        return true;
    const TySpDeviceGroupInfo edited = dialog->getGroupInfo();
    if (!edited)
        return false;
    // The edited record replaces the shown one; it keeps the group's place and children.
    edited->nIndex = selected->nIndex;
    edited->nParentIndex = selected->nParentIndex;
    edited->nSequence = selected->nSequence;
    edited->strDeviceList = selected->strDeviceList;
    edited->lstDevices = selected->lstDevices;
    edited->lstChildGroups = selected->lstChildGroups;
    m_pGroupTree->updateItem(selected, edited);
    if (oldParent) {
        edited->strParentGuid = oldParent->strGuid;
        // The parent's list still points to the old record, so that one is taken out and the new
        // one put in its place.
        oldParent->lstChildGroups.removeAll(selected);
        if (!oldParent->lstChildGroups.contains(edited))
            oldParent->lstChildGroups.append(edited);
    }
    // The model is looked up by the edited record's id, so the window must hand back the id the
    // group already had.
    QSetupDeviceTreeListModel *model = m_pDeviceTree->GetModel(edited->strGuid);
    if (!model)
        return false;
    // Emptied and filled again, so devices that were deselected disappear too. This works because
    // the selected group's model is the current one, where addChosenDevices inserts.
    model->clear();
    addChosenDevices(dialog->m_selectedDevices);
    return true;
}

bool QDeviceRegisterGroupDlg::DeleteGroup()
{
    VxSetupContainer *record = VxSetupContainer::instance();
    QColorMessageBox box(QColorMessageBox::Question, QString(),
                         tr("Are you sure that you want to delete the selected group(s)?"), QColorMessageBox::OkCancel,
                         this, record->m_pSkinEntry, true);
    box.exec();
    // Code 0 is the OK button; any other way of closing the box counts as a refusal.
    if (box.clickedCode() != 0)
        return false;
    if (!m_pGroupTree || !m_pDeviceTree)
        return false;
    const TySpDeviceGroupInfo selected = m_pGroupTree->getSelectIndexInfo();
    // The all-devices group is turned down here as well, so its protection does not rest on the
    // button being disabled.
    if (!selected || selected->strGuid == m_sAllGroupId)
        return false;
    const QList<TySpDeviceGroupInfo> doomed = m_pGroupTree->getGroupList(selected);
    // Every model is checked before any goes, so a failure leaves the page as it was.
    for (const TySpDeviceGroupInfo &group : doomed) {
        if (!group || !m_pDeviceTree->GetModel(group->strGuid))
            return false;
    }
    // The selection moves to the row above first, so the device tree is no longer showing a model
    // that is about to be removed. If there is no row above, the selection stays.
    const QModelIndex above = m_pGroupTree->indexAbove(m_pGroupTree->currentIndex());
    if (above.isValid())
        m_pGroupTree->setCurrentIndex(above);
    // Models go before the tree entry. The devices in them stay registered, since the all-devices
    // model is not touched.
    for (const TySpDeviceGroupInfo &group : doomed)
        m_pDeviceTree->RemoveModel(group->strGuid);
    return m_pGroupTree->removeItem(selected);
}

// --- registering, modifying, removing ------------------------------------------------------------

void QDeviceRegisterGroupDlg::showNotice(const QString &text)
{
    VxSetupContainer *record = VxSetupContainer::instance();
    QColorMessageBox box(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this,
                         record->m_pSkinEntry, true);
    record->EnableWindow(false);
    box.exec();
    record->EnableWindow(true);
}

// A device found by discovery has no name given by the operator, so it takes its model name. The
// manual window's counterpart below keeps the name that was typed.
void QDeviceRegisterGroupDlg::slotDeviceRegister(TySpDeviceInfo pDeviceInfo, int status)
{
    registerDevice(pDeviceInfo, status, true);
}

void QDeviceRegisterGroupDlg::slotDeviceMenualRegister(TySpDeviceInfo pDeviceInfo, int status)
{
    registerDevice(pDeviceInfo, status, false);
}

// Checks first and stores after: a connection clash or a refused certificate ends the call before
// the configuration or a row has changed. After that the device and its channels are stored in the
// configuration, and the rows follow.
void QDeviceRegisterGroupDlg::registerDevice(TySpDeviceInfo device, int status, bool nameFromModel)
{
    if (!m_pDeviceTree || !device || !m_pConfig)
        return;
    // Two records on one connection point would fight over the device: refused before anything
    // is stored.
    const QString refusal = RegistrationRefusal(device);
    if (!refusal.isEmpty()) {
        showNotice(refusal);
        return;
    }
    if (!TrustDeviceCertificate(device, nameFromModel ? device->GetModelName() : device->GetDeviceName(false)))
        return;
    VxSetupContainer *record = VxSetupContainer::instance();
    // The mark makes SaveDeviceData treat the device as registered but not yet kept; saving
    // removes it. The index is set here because the channels below copy it as their parent index.
    device->SetTempDevice(true);
    device->SetDeviceIndex(record->NextTempDeviceIndex());
    if (nameFromModel)
        device->SetDeviceName(device->GetModelName());
    m_pConfig->CreateDevice(device, false, false);

    std::vector<QString> titles;
    if (HasChildDevice(device->GetDeviceType())) {
        // Only devices with channels are asked for channel titles. The session lives just for this
        // question, and if it brings no titles the list stays empty and the channels get numbered
        // names.
        auto session = std::make_unique<CXDIManage>(-1, device->GetDeviceType(), device->GetGuid(),
                                                    int(device->GetXDIModelID()), m_pConfig, false);
        session->GetChildCameraTitle(device, titles);
    }
    const unsigned int channels = device->GetDeviceMaxChannel();
    int monitor = 1;
    for (int i = 0; i < device->childDevices.size(); ++i) {
        const TySpDeviceInfo child = device->childDevices.at(i);
        if (!child)
            continue;
        // A channel is tied to its recorder by index and id, and takes over both XDI ids. Its
        // parent id is what lets LoadToDlgItems and SaveDeviceData find the recorder again.
        child->SetTempDevice(true);
        child->SetDeviceIndex(record->NextTempDeviceIndex());
        child->SetParentDeviceIndex(device->GetDeviceIndex());
        child->SetParentGuid(device->GetGuid());
        child->SetXDIModelID(device->GetXDIModelID());
        child->SetXDIProtocolID(device->GetXDIProtocolID());
        // On a decoder the children past the channel count are monitors, numbered from 1. With 4
        // channels and 6 children, positions 4 and 5 become "Monitor 01" and "Monitor 02", while
        // position 0 without a title becomes "Cam 01".
        if (IsDecoderDevice(device->GetDeviceType()) && unsigned(i) >= channels)
            child->SetDeviceName(QStringLiteral("Monitor %1").arg(monitor++, 2, 10, QLatin1Char('0')));
        else if (titles.size() > size_t(i))
            child->SetDeviceName(titles.at(size_t(i)));
        else
            child->SetDeviceName(QStringLiteral("Cam %1").arg(i + 1, 2, 10, QLatin1Char('0')));
        TySpDeviceInfo stored = child;
        m_pConfig->CreateDevice(stored, false, false);
    }

    // A device that already has a row is refreshed in place instead of being added a second time.
    // FindConnectionClash lets this case through, as it skips records with the same id.
    if (IsExistDevice(device)) {
        UpdateDevice(device);
        UpdateDeviceStatus(device, status);
        return;
    }
    AddDevice(device, status, false);
    AddDeviceStreams(device, false);
    for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
        AddChildDevice(device, child, false);
}

// Changes the rows only. The configuration receives the new values when SaveDeviceData finds the
// row's record different from the stored one.
void QDeviceRegisterGroupDlg::slotDeviceModify(TySpDeviceInfo pDeviceInfo, int status)
{
    if (!m_pDeviceTree || !pDeviceInfo)
        return;
    UpdateDevice(pDeviceInfo);
    UpdateDeviceStatus(pDeviceInfo, status);
}

// Does only the row part of a registration: no clash or certificate check, no naming and nothing
// stored in the configuration. The result is false only when the tree or the device is missing.
bool QDeviceRegisterGroupDlg::DeviceRegisterNotCameraName(TySpDeviceInfo device, int status)
{
    if (!m_pDeviceTree || !device)
        return false;
    if (IsExistDevice(device)) {
        UpdateDevice(device);
        UpdateDeviceStatus(device, status);
        return true;
    }
    AddDevice(device, status, false);
    AddDeviceStreams(device, false);
    for (const TySpDeviceInfo &child : qAsConst(device->childDevices))
        AddChildDevice(device, child, false);
    return true;
}

// --- saving into the copy -------------------------------------------------------------------------

int QDeviceRegisterGroupDlg::SaveToDlgItems(QGlobalConfig *config, bool)
{
    // The sum is the number of records written for devices and groups. UpdateData marks the
    // configuration as changed only when it is above 0.
    return SaveDeviceData(config) + SaveDeviceGroupData(config);
}

void QDeviceRegisterGroupDlg::UpdateData(bool bUpdate)
{
    // The window refreshes the page before it has loaded anything.
    if (bUpdate || !m_pConfig)
        return;
    if (SaveToDlgItems(m_pConfig, true) > 0)
        m_pConfig->SetChangeConfig(QGlobalConfig::ChangeDevices);
}

// Brings the configuration in line with the page by comparing device ids. Stored devices missing
// from the page are deleted, changed ones updated and new ones kept. Records without an id are
// skipped, as they can't be matched.
int QDeviceRegisterGroupDlg::SaveDeviceData(QGlobalConfig *config)
{
    QList<TySpDeviceInfo> page;
    if (!config || !m_pDeviceTree || !m_pDeviceTree->DeviceAllModelList(page))
        return 0;
    int written = 0;
    // Read once, before anything is deleted, so both loops compare the page with the same list.
    const QList<TySpDeviceInfo> stored = config->GetAllDevice(true);
    auto findByGuid = [](const QList<TySpDeviceInfo> &list, const QString &guid) -> TySpDeviceInfo {
        for (const TySpDeviceInfo &device : list) {
            if (device && device->GetGuid() == guid)
                return device;
        }
        return TySpDeviceInfo();
    };
    // A channel whose recorder is still on the page is never deleted on its own. A failed deletion
    // is logged and not counted, and the loop goes on with the next device.
    for (TySpDeviceInfo device : stored) {
        if (!device || device->GetGuid().isEmpty() || findByGuid(page, device->GetGuid()))
            continue;
        // A recorder's channels go with it.
        if (IsNvrCamera(device->GetDeviceType()) && findByGuid(page, device->GetParentGuid()))
            continue;
        if (config->DeleteDevice(device, false))
            ++written;
        else
            qCWarning(lcSetup).noquote() << "device" << device->GetDeviceName() << "could not be removed from the copy";
    }
    for (TySpDeviceInfo device : page) {
        if (!device || device->GetGuid().isEmpty())
            continue;
        if (const TySpDeviceInfo old = findByGuid(stored, device->GetGuid())) {
            // Records that are equal are neither written nor counted, so a page without edits does
            // not mark the configuration as changed.
            if (!config->IsEqualDeviceInfo(old, device)) {
                if (config->UpdateDevice(device, false))
                    ++written;
            }
        } else if (device->IsTempDevice()) {
            // registerDevice marked the device and each channel as temporary, so the mark has to
            // be taken off all of them for the registration to last.
            device->SetTempDevice(false);
            for (const TySpDeviceInfo &child : qAsConst(device->childDevices)) {
                if (child)
                    child->SetTempDevice(false);
            }
            // A row whose record was replaced since registration (an account change) hands the
            // copy the record it shows.
            if (config->GetDevice(device->GetGuid()) != device)
                config->UpdateDevice(device, false);
            // Counted whether or not UpdateDevice was needed, because a device losing its
            // temporary mark is itself a change to the configuration.
            ++written;
        } else if (config->CreateDevice(device, false, false)) {
            ++written;
        }
    }
    return written;
}

// Works like SaveDeviceData, for groups: it deletes stored groups the tree no longer holds, then
// updates or creates the rest. The member lists are taken from the device models, which show the
// current membership.
int QDeviceRegisterGroupDlg::SaveDeviceGroupData(QGlobalConfig *config)
{
    if (!config || !m_pGroupTree || !m_pDeviceTree)
        return 0;
    int written = 0;
    for (TySpDeviceGroupInfo group : config->GetAllDeviceGroup(true)) {
        if (!group || group->strGuid.isEmpty() || !m_pGroupTree->getGroupList(group).isEmpty())
            continue;
        if (config->DeleteDeviceGroup(group, false))
            ++written;
    }
    // Read again after the deletions, so a group just removed can't be taken for the stored side
    // of a comparison.
    const QList<TySpDeviceGroupInfo> stored = config->GetAllDeviceGroup(true);
    for (TySpDeviceGroupInfo group : m_pGroupTree->getGroupAllList(true)) {
        if (!group || group->strGuid.isEmpty())
            continue;
        // Keeps the members from before this save, since lstDevices is overwritten below. Channels
        // are listed beside their recorder, without repeats: a recorder with two channels gives
        // three entries.
        QList<TySpDeviceInfo> previous;
        for (const TySpDeviceInfo &member : qAsConst(group->lstDevices)) {
            if (member && !previous.contains(member))
                previous << member;
            if (!member)
                continue;
            for (const TySpDeviceInfo &child : qAsConst(member->childDevices)) {
                if (child && !previous.contains(child))
                    previous << child;
            }
        }
        QList<TySpDeviceInfo> members;
        QList<TySpDeviceInfo> listed;
        m_pDeviceTree->SelectModelList(group->strGuid, listed);
        for (const TySpDeviceInfo &device : qAsConst(listed)) {
            if (device)
                members << device;
        }
        // Done before the comparison. The stored group may be this very record, as LoadToDlgItems
        // puts the configuration's groups into the tree, so a change of members shows only against
        // the list saved above.
        group->lstDevices = members;
        TySpDeviceGroupInfo old;
        for (const TySpDeviceGroupInfo &candidate : stored) {
            if (candidate && candidate->strGuid == group->strGuid)
                old = candidate;
        }
        if (old) {
            // Both tests are needed: the first covers the group's own fields, the second its
            // members. Renaming a group fails only the first, adding a device can fail only the
            // second.
            if (config->IsEqualDeviceGroupInfo(old, group) && QGlobalConfig::IsEqualDeviceList(previous, members))
                continue;
            if (config->UpdateDeviceGroup(group, false))
                ++written;
        } else if (config->CreateDeviceGroup(group, false)) {
            ++written;
        }
    }
    return written;
}

bool QDeviceRegisterGroupDlg::RemoveDevice()
{
    if (!m_pDeviceTree || !m_pGroupTree)
        return false;
    const QList<QModelIndex> rows = m_pDeviceTree->selectedRowsToUser(false, true);
    QList<TySpDeviceInfo> devices;
    // Goes from the last selected row to the first and keeps each device once, as several rows can
    // lead to the same record. If only channels were selected, the list stays empty and no
    // question is asked.
    for (int i = rows.size() - 1; i >= 0; --i) {
        const TySpDeviceInfo device = m_pDeviceTree->getSelectIndexInfoEx(rows.at(i));
        // Channels go only with their recorder.
        if (device && !IsNvrCamera(device->GetDeviceType()) && !devices.contains(device))
            devices.append(device);
    }
    if (devices.isEmpty())
        return false;
    VxSetupContainer *record = VxSetupContainer::instance();
    QColorMessageBox box(QColorMessageBox::Question, QString(), tr("Are you sure to delete the selected devices."),
                         QColorMessageBox::OkCancel, this, record->m_pSkinEntry, true);
    box.exec();
    if (box.clickedCode() != 0)
        return false;
    const TySpDeviceGroupInfo group = m_pGroupTree->getSelectIndexInfo();
    if (!group)
        return false;
    // In the all-devices group the device is removed from the page as a whole, elsewhere only from
    // the group shown. The configuration is not touched yet: SaveDeviceData deletes what it misses
    // in the page's list.
    const bool all = group->strGuid == m_sAllGroupId;
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        if (all)
            m_pDeviceTree->removeDeviceAllItem(device);
        else
            m_pDeviceTree->removeItem(device);
    }
    return true;
}

// --- lists and checks ----------------------------------------------------------------------------

QStringList QDeviceRegisterGroupDlg::SetRegisterMacList(QString guid)
{
    // Collects and returns addresses and changes nothing, whatever its name says. The device with
    // the given id is left out, and an empty id leaves none out.
    QStringList macs;
    QList<TySpDeviceInfo> devices;
    if (!m_pDeviceTree || !m_pDeviceTree->DeviceAllModelList(devices))
        return macs;
    for (const TySpDeviceInfo &device : qAsConst(devices)) {
        if (!device || IsNvrCamera(device->GetDeviceType()))
            continue;
        if (!guid.isEmpty() && device->GetGuid() == guid)
            continue;
        macs.append(device->GetMACAddress());
    }
    return macs;
}

// Unlike the MAC list this one includes recorder channels and ignores its argument.
QStringList QDeviceRegisterGroupDlg::GetRegisterIPList(QString)
{
    QStringList addresses;
    QList<TySpDeviceInfo> devices;
    if (!m_pDeviceTree || !m_pDeviceTree->DeviceAllModelList(devices))
        return addresses;
    for (const TySpDeviceInfo &device : qAsConst(devices))
        if (device)
            addresses.append(device->GetAddress());
    return addresses;
}

// Turns a clash into the text shown to the operator; an empty text means the device may be
// registered. In the clash cases other has been set by FindConnectionClash, so it can be used
// without a check.
QString QDeviceRegisterGroupDlg::RegistrationRefusal(const TySpDeviceInfo &device)
{
    TySpDeviceInfo other;
    switch (FindConnectionClash(device, &other)) {
    case SameAddressAndPort:
        // Two RTSP cameras clash only on the same path too, and the operator may just have seen
        // that address and port taken by a camera on another path.
        if (IsRtspDevice(device->GetDeviceType()) && IsRtspDevice(other->GetDeviceType()))
            return tr("The same stream (address, port and path) is already registered.");
        return tr("A device with the same address and port is already registered.");
    case SameZeroConfAndPort:
        return tr("A device with the same zero-configuration address and port is already registered.");
    default:
        return QString();
    }
}

int QDeviceRegisterGroupDlg::CheckIpPortDuplicate(TySpDeviceInfo device)
{
    return FindConnectionClash(device, nullptr);
}

// Returns the first clash in list order and, if asked, the device that causes it. Without a
// device, a tree or a list there is nothing to compare, which counts as no duplicate.
int QDeviceRegisterGroupDlg::FindConnectionClash(const TySpDeviceInfo &device, TySpDeviceInfo *clashing)
{
    QList<TySpDeviceInfo> devices;
    if (!device || !m_pDeviceTree || !m_pDeviceTree->DeviceAllModelList(devices))
        return NoDuplicate;
    // A device being registered again must not clash with its own row, so the same id is skipped.
    // A device without an id is compared with every row that is not a channel.
    const QString guid = device->GetGuid();
    for (const TySpDeviceInfo &other : qAsConst(devices)) {
        if (!other || IsNvrCamera(other->GetDeviceType()))
            continue;
        if (!guid.isEmpty() && other->GetGuid() == guid)
            continue;
        if (const int clash = DEVICE_INFO::ConnectionPointClash(*device, *other)) {
            if (clashing)
                *clashing = other;
            return clash;
        }
    }
    return NoDuplicate;
}

// Gives the page whose answer shows whether the login is accepted, by exact model type. "KdModel"
// and "KdModel2" differ in their path, so a prefix match would not do. Other types give an empty
// string.
QString QDeviceRegisterGroupDlg::ProbePath(const QString &modelType)
{
    if (modelType == QLatin1String("KbModel") || modelType == QLatin1String("KaModel")
        || modelType == QLatin1String("KaModel2") || modelType == QLatin1String("KaModel3"))
        return QStringLiteral("/system/network.php");
    if (modelType == QLatin1String("KcModel"))
        return QStringLiteral("/admin/network.html");
    if (modelType == QLatin1String("KdModel"))
        return QStringLiteral("/setup.php?setup_code=1040100");
    if (modelType == QLatin1String("KdModel2"))
        return QStringLiteral("/setup.cgi?setup_code=1040100");
    return QString();
}

// True means only that an HTTP status came back; a 401 or 404 is also true, and the caller has to
// judge the code. On false, body and withheld keep the values they came with.
bool QDeviceRegisterGroupDlg::deviceRequest(const TySpDeviceInfo &device, const QString &path, bool post,
                                            unsigned long long timeout, int &code, QByteArray &body, bool *withheld)
{
    _CONNECTION_INFO_T info;
    info.address = device->GetAddress();
    // The record's port fields have 16 bits, so a number above 65535 would wrap round: 65616 would
    // become 80.
    info.webPort = static_cast<unsigned short>(device->GetHTTPPort());
    info.sslPort = static_cast<unsigned short>(device->GetHTTPSPort());
    info.enableSsl = device->GetEnableSSL();
    info.loginId = device->GetLoginID();
    info.loginPassword = device->GetLoginPassword();
    // Over plain HTTP only a Digest challenge is answered: a Basic one would carry the password in
    // the clear. Its 401 stands, and `withheld` tells it apart from a refusal.
    unsigned long long flags = QHttpRequest::HTTP_REQUEST_FLAG_NO_PLAIN_BASIC;
    if (post)
        flags |= QHttpRequest::HTTP_REQUEST_FLAG_POST;
    QHttpRequest http(nullptr, flags, timeout);
    http.setConnectInfo(&info);
    // The pin is loaded by the unique key under which TrustDeviceCertificate saved it, so a
    // changed key would lose the pin. Plain HTTP has no certificate to compare.
    if (info.enableSsl)
        http.setCertificatePin(CCertificatePins().Load(device->GetUniqueKey()), device->GetDeviceName(false));
    QString reason;
    if (!http.startHttpRequest(path, QString()) || !http.GetResponseCode(code, reason))
        return false;
    body = http.responseData();
    if (withheld)
        *withheld = http.plainBasicWithheld();
    return true;
}

// Decides before registration whether the device's certificate is accepted, asking the operator if
// need be. True also covers devices without SSL, without an address or reached through the
// discovery library, and false makes registerDevice stop.
bool QDeviceRegisterGroupDlg::TrustDeviceCertificate(TySpDeviceInfo device, const QString &name)
{
    // ONVIF and SDK devices are reached through the discovery library, not by these requests.
    const PX_DEVICE_TYPE kind = device ? device->GetDeviceType() : PX_DEVICE_UNKNOWN;
    if (!device || !device->GetEnableSSL() || device->GetAddress().isEmpty() || IsOnvifDevice(kind)
        || IsSdKDevice(kind))
        return true;
    // The key names the stored pin, so it has to exist before the pin is loaded or saved, and it
    // stays on the device for later requests.
    if (device->GetUniqueKey().isEmpty())
        device->SetUniqueKey(QUuid::createUuid().toString());
    CCertificatePins pins;
    // Only the handshake matters here: no login goes to a device not trusted yet.
    _CONNECTION_INFO_T info;
    info.address = device->GetAddress();
    info.webPort = static_cast<unsigned short>(device->GetHTTPPort());
    info.sslPort = static_cast<unsigned short>(device->GetHTTPSPort());
    info.enableSsl = true;
    QHttpRequest http(nullptr, QHttpRequest::HTTP_REQUEST_FLAG_NO_PLAIN_BASIC, kProbeTimeoutMs);
    http.setConnectInfo(&info);
    http.setCertificatePin(pins.Load(device->GetUniqueKey()), name);
    // The result is ignored on purpose. Even a failed request may have got as far as the
    // handshake, and certificateCheck tells what was seen there.
    http.startHttpRequest(QStringLiteral("/"), QString());

    switch (http.certificateCheck()) {
    case QHttpRequest::CertificateVerified:
    case QHttpRequest::CertificatePinned:
        return true;
    case QHttpRequest::CertificateNotChecked:
        // No answer now: nothing is kept, and later requests refuse a certificate no authority signed.
        qCInfo(lcSetup).noquote() << "no certificate seen from" << device->GetAddress() << "at registration";
        return true;
    case QHttpRequest::CertificateChanged:
        showNotice(tr("The certificate of the device \"%1\" has changed. The connection was refused.").arg(name));
        return false;
    case QHttpRequest::CertificateUnknown:
        break;
    }
    // Reached only for a certificate that is neither signed by a known authority nor pinned.
    // Without a digest there is no fingerprint to show or keep, so the device is turned down.
    const QByteArray digest = CCertificatePins::Digest(http.presentedCertificate());
    if (digest.isEmpty())
        return false;
    VxSetupContainer *record = VxSetupContainer::instance();
    QColorMessageBox box(QColorMessageBox::Question, QString(),
                         tr("The device \"%1\" shows a certificate that no known authority signed.\n"
                            "SHA-256 fingerprint:\n%2\nTrust this certificate for this device?")
                             .arg(name, CCertificatePins::FingerprintText(digest)),
                         QColorMessageBox::OkCancel, this, record->m_pSkinEntry, true);
    record->EnableWindow(false);
    box.exec();
    record->EnableWindow(true);
    if (box.clickedCode() != 0)
        return false;
    QString error;
    // If the pin can't be stored the registration fails too, as later requests would have nothing
    // to compare the certificate with.
    if (!pins.Save(device->GetUniqueKey(), digest, &error)) {
        showNotice(tr("The certificate of the device \"%1\" could not be kept: %2").arg(name, error));
        return false;
    }
    return true;
}

int QDeviceRegisterGroupDlg::checkLogin(TySpDeviceInfo device)
{
    return LoginCheck(device, m_pDevFinder, &QDeviceRegisterGroupDlg::deviceRequest);
}

// Takes the finder, the request function and the stop flag as arguments and uses no member of the
// page, so it can be called without one. ONVIF and SDK devices are asked through the finder, all
// others by an HTTP request.
int QDeviceRegisterGroupDlg::LoginCheck(const TySpDeviceInfo &device, DevFinder *finder, const DeviceRequest &request,
                                        const std::atomic<bool> *stop)
{
    if (!device)
        return LoginNoAnswer;
    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    if (IsOnvifDevice(kind))
        return OnvifLoginCheck(device, finder);
    if (IsSdKDevice(kind)) {
        if (!finder)
            return LoginNoAnswer;
        _CONNECTION_INFO_T info;
        info.enableSsl = device->GetEnableSSL();
        info.address = device->GetAddress();
        info.loginId = device->GetLoginID();
        info.loginPassword = device->GetLoginPassword();
        info.macAddress = device->GetMACAddress();
        info.zeroConfAddress = device->GetZeroConfAddress();
        // SDK devices are reached on their stream port, which travels in the field that holds the
        // web port for other kinds.
        info.webPort = static_cast<unsigned short>(device->GetStreamPort());
        _RT_DEVICEINFO result;
        // Set beforehand, so a call that fills in nothing is read as no answer. The same is done
        // in OnvifLoginCheck.
        result.errorCode = LoginNoAnswer;
        // The caller owns the returned object. Only the error code is wanted, so the object is
        // deleted at once, and a null result is fine for delete.
        delete finder->GetDeviceInfo(&info, 2, kProbeTimeoutMs, result, stop);
        return result.errorCode;
    }
    if (device->GetAddress().isEmpty())
        return LoginNoAnswer;
    const QString path = ProbePath(device->GetModelType());
    if (path.isEmpty())
        qCDebug(lcSetup) << "invalid model type" << device->GetAddress() << device->GetModelName();
    int code = 0;
    QByteArray body;
    bool withheld = false;
    if (!request(device, path, true, kProbeTimeoutMs, code, body, &withheld))
        return LoginNoAnswer;
    // The account is judged by 200 and 401 alone. A 404 or 500 becomes LoginOtherStatus, which a
    // row shows as state 1 and not as a refused login.
    if (code == 200)
        return LoginOk;
    if (code != 401)
        return LoginOtherStatus;
    // The device never saw the password: its 401 says nothing about the account.
    return withheld ? LoginNotSentInClear : LoginRefused;
}

int QDeviceRegisterGroupDlg::OnvifLoginCheck(const TySpDeviceInfo &device, DevFinder *finder)
{
    if (!device || device->GetAddress().isEmpty() || !finder)
        return LoginNoAnswer;
    _CONNECTION_INFO_T info;
    info.enableSsl = device->GetEnableSSL();
    info.address = device->GetAddress();
    info.loginId = device->GetLoginID();
    info.loginPassword = device->GetLoginPassword();
    info.macAddress = device->GetMACAddress();
    // There is one port field, so the one matching the SSL setting is chosen: the HTTPS port with
    // SSL, the HTTP port without.
    info.webPort = static_cast<unsigned short>(device->GetEnableSSL() ? device->GetHTTPSPort() : device->GetHTTPPort());
    _RT_DEVICEINFO result;
    result.errorCode = LoginNoAnswer;
    delete finder->GetDeviceInfo(&info, 1, kProbeTimeoutMs, result);
    return result.errorCode;
}

// Copies only what a device may say about itself, so its answer can't redirect the record to
// another address or login. A missing firmware entry keeps the version already known.
void QDeviceRegisterGroupDlg::TakeSelfReport(DEVICE_INFO &record, const DEVICE_INFO &reported)
{
    // The configuration text is the device's word about itself; the record keeps its own
    // address, ports, login, name, kind and keys.
    record.SetConfigTxt(reported.GetConfigTxt());
    const QString firmware = reported.GetConfigValue(QStringLiteral("firmware"));
    if (!firmware.isNull())
        record.SetFirmwareVersion(SetupConfigText::SafeFirmware(firmware));
}

// Fetches the device's configuration text and shows it in the row by way of a copied record.
// Recorder channels and ONVIF devices are left out, and any failed request leaves the row as it
// was.
void QDeviceRegisterGroupDlg::UpdateConfigTxt(TySpDeviceInfo device)
{
    if (!device)
        return;
    const PX_DEVICE_TYPE kind = device->GetDeviceType();
    if (IsNvrCamera(kind) || IsOnvifDevice(kind))
        return;
    int code = 0;
    QByteArray body;
    // The request has to stand before the test of code, which it fills in; || evaluates from left
    // to right.
    if (!deviceRequest(device, QStringLiteral("/config.txt"), false, kConfigTimeoutMs, code, body) || code != 200)
        return;
    // If the first answer has the second form, the text is fetched from the other path and
    // replaces body. If that request fails, the first answer is not used either.
    if (SetupConfigText::IsSecondForm(body)
        && (!deviceRequest(device, QStringLiteral("/cgi-bin/config.cgi"), false, kConfigTimeoutMs, code, body)
            || code != 200))
        return;
    // The text ends at the first zero byte, and what follows is dropped: with a zero at position
    // 20 the first 20 bytes are kept. Without one the whole body is used.
    const int zero = body.indexOf('\0');
    const QString config = QString::fromLatin1(zero >= 0 ? body.left(zero) : body);
    // The answer is read into a record of its own, from which TakeSelfReport then picks the parts
    // to take over.
    DEVICE_INFO reported;
    reported.SetConfigTxt(config);
    // A copy is changed, not the row's record, because the configuration may hold that same
    // record. Changing it in place would leave SaveDeviceData comparing the record with itself and
    // finding nothing to write.
    TySpDeviceInfo copy(new DEVICE_INFO);
    DEVICE_INFO::CopyEssentialData(*device, *copy);
    // The row's record goes on being the one the page saves: a record without its index would be
    // stored as a second device, one without its temporary mark as one already stored.
    copy->SetDeviceIndex(device->GetDeviceIndex());
    copy->SetParentDeviceIndex(device->GetParentDeviceIndex());
    copy->SetTempDevice(device->IsTempDevice());
    copy->SetSequence(device->GetSequence());
    TakeSelfReport(*copy, reported);
    // Puts the copy into the row in place of the old record. It reaches the configuration at the
    // next save.
    slotDeviceModify(copy, 0);
}
