/*
 * Shows the devices in a list under a strip of five counters and exports that list as CSV. Device
 * records announce changes through queued signals, which slotDeviceUpdated() gathers with a timer
 * into one call of ChangeDeviceInfo(); that method fills the list and counts again from zero. A
 * login without the Status right closes the tab through leave(), after which refreshes are
 * ignored. Full-screen clicks go to the callback, and setFullScreen() then adapts the panel.
 */
#include "StatusPanel.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Device/DevStatus.h"
#include "Device/DeviceInfo.h"
#include "Device/DeviceType.h"
#include "Events/DeviceEventManager.h"
#include "Lists/CsvFile.h"
#include "Lists/DeviceTreeItemDelegate.h"
#include "Lists/DeviceTreeListModel.h"
#include "Lists/DeviceTreeView.h"
#include "MainFrame/MainFrameCallback.h"
#include "Policy/Authority.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/PsButton.h"
#include "Widgets/PxLabel.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPointer>
#include <QVBoxLayout>

// Debug output is off by default, so the counter and row logs below appear when a logging rule
// enables this category.
Q_LOGGING_CATEGORY(lcStatusPanel, "ruridure.lists.status", QtWarningMsg)

namespace REZEZIVED2 {

namespace {

// A status pass announces its devices one after the other within a few milliseconds.
constexpr int kRefreshDelayMs = 200;

// Gives an invalid QColor when there is no skin or the skin has no colour under that id.
QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

// The fixed size policy keeps the gap at this width when the row grows.
void addFixedSpace(QHBoxLayout *row, int width)
{
    row->addSpacerItem(new QSpacerItem(width, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

} // namespace

// The right is checked last, and an empty login does not close the tab. leave() just queues its
// work, so the code that creates the panel can still connect to signalChangeLiveClose before the
// signal goes out.
StatusPanel::StatusPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                         int index)
    : DispPanel(config, parent, container, callback, index)
{
    Initialize();
    applyPermition();
    // The login check of the frame spares a last tab: the panel checks the right when it is made.
    if (m_pConfig && !m_pConfig->Get_LoginUser().isEmpty() && !loginHoldsStatusRight())
        leave();
}

StatusPanel::~StatusPanel()
{
    // Deleted ahead of the other child widgets. A deleted QObject removes itself from its parent,
    // so the bar does not delete it a second time.
    delete m_pFullScreenBtn;
}

bool StatusPanel::Initialize()
{
    setAcceptDrops(true);
    installEventFilter(this);
    // An existing list means the panel is already built; a second call returns false and adds
    // nothing.
    if (!m_pContainer || !m_pContainer->GetSkinEntry() || m_pStatusList)
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildStatusArea(layout);
    layout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    buildBottomBar(layout);

    // Both buttons are made in buildBottomBar(), so the connections must come after it.
    connect(m_pFullScreenBtn, &QPushButton::clicked, this, &StatusPanel::slotClickFullScreen);
    connect(m_pCsvBtn, &QAbstractButton::clicked, this, &StatusPanel::slotClickCSVExport);
    if (m_pConfig)
        connect(m_pConfig, &QGlobalConfig::ChangeLogginStatus, this, &StatusPanel::slotChangeLoginStatus);
    // The poller's request (queued: it runs on the poller's thread) is connected by the panel
    // factory, since the poller belongs to the shell above this folder.
    m_refreshSoon.setSingleShot(true);
    m_refreshSoon.setInterval(kRefreshDelayMs);
    // With the panel as context object, Qt drops this connection when the panel is destroyed.
    connect(&m_refreshSoon, &QTimer::timeout, this, [this]() { ChangeDeviceInfo(false); });

    m_nConnected = m_nRecording = m_nDisconnected = m_nLoggedOut = 0;
    // The first fill is made directly, so the tab does not open empty and wait for the timer.
    ChangeDeviceInfo(false);
    // Starting folder for the export dialog until the first export replaces it.
    m_strExportFolder = CsvFile::DefaultFolder();
    return true;
}

void StatusPanel::buildStatusArea(QVBoxLayout *layout)
{
    const QColor background = skinColour(m_pSkin, 9);
    auto *area = new UI::PixmapWidget(this, QString());
    area->setColors(background);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);

    auto *strip = new UI::PixmapWidget(area, QString());
    strip->setColors(background);
    // 48 pixels less the margins of 8 above and below leave 32, the height of the summary box.
    strip->setFixedHeight(48);
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSummaryLayout = new QHBoxLayout(strip);
    m_pSummaryLayout->setContentsMargins(0, 8, 0, 8);
    m_pSummaryLayout->setSpacing(0);
    // The stretch moves the box to the right; the gap of 20 after it equals the list's right
    // margin, so their right edges line up.
    m_pSummaryLayout->addStretch();
    m_pSummaryLayout->addWidget(buildSummaryBox(strip));
    addFixedSpace(m_pSummaryLayout, 20);
    column->addWidget(strip);

    auto *listContainer = new QWidget(area);
    listContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *listColumn = new QVBoxLayout(listContainer);
    listColumn->setContentsMargins(20, 0, 20, 8);
    listColumn->setSpacing(0);
    m_pStatusList = new QDeviceTreeView(listContainer, 0, m_pContainer);
    connect(m_pStatusList, &QDeviceTreeView::signalCloseFullScreen, this, &StatusPanel::slotCloseFullScreen);
    listColumn->addWidget(m_pStatusList);
    column->addWidget(listContainer);
    layout->addWidget(area);
}

// Builds the five counters side by side and keeps their number labels in m_pNumbers, where
// ChangeDeviceInfo() writes the values.
QWidget *StatusPanel::buildSummaryBox(QWidget *parent)
{
    auto *box = new UI::PixmapWidget(parent, QString());
    // 850 is five counters of 170 pixels; another counter needs a wider box.
    box->setFixedSize(850, 32);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    box->setColors(skinColour(m_pSkin, 11));
    box->setBorderColor(skinColour(m_pSkin, 9));
    box->setBorderWidth(1);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The position in this table is the counter's index, so its order must match the array of
    // values in ChangeDeviceInfo(). QT_TR_NOOP just marks the captions for translation; tr()
    // translates them when the label is made. Disconnect and Connecting share an icon and differ
    // by its mode.
    const struct
    {
        const char *caption;
        unsigned short icon; // 0: none
        QIcon::Mode mode;
    } kBoxes[CounterCount] = {{QT_TR_NOOP("All Devices"), 0, QIcon::Normal},
                              {QT_TR_NOOP("Disconnect"), 6, QIcon::Disabled},
                              {QT_TR_NOOP("Connecting"), 6, QIcon::Normal},
                              {QT_TR_NOOP("Logout"), 14, QIcon::Disabled},
                              {QT_TR_NOOP("Recording"), 49, QIcon::Normal}};
    QFont *font = m_pSkin->get_font(19);
    auto label = [&](const QString &text, QWidget *owner, const QColor &colour) {
        auto *made = new UI::QPxLabel(text, owner);
        made->setContentsMargins(0, 0, 0, 0);
        made->setIndent(0);
        made->setMargin(0);
        made->setAlignment(Qt::AlignCenter);
        // Without a skin font the label keeps its default one.
        if (font)
            made->setFont(*font);
        made->setTextColor(colour);
        return made;
    };
    for (int at = 0; at < CounterCount; ++at) {
        auto *counter = new QWidget(box);
        counter->setFixedSize(170, 32);
        auto *line = new QHBoxLayout(counter);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        line->setAlignment(Qt::AlignCenter);
        // With an icon the caption starts after 1 + 15 + 21 + 4 = 41 pixels of gaps and icon,
        // without one after 15.
        if (kBoxes[at].icon) {
            addFixedSpace(line, 1);
            addFixedSpace(line, 15);
            auto *icon = new QLabel(counter);
            icon->setFixedWidth(21);
            icon->setAlignment(Qt::AlignCenter);
            GUI_SKIN::IconImages *images = m_pSkin->get_icon_image(kBoxes[at].icon);
            // An icon without sizes has no picture to give. The label then stays blank but keeps
            // its 21 pixels, so the caption does not move.
            if (images && images->icon && !images->icon->availableSizes().isEmpty())
                icon->setPixmap(images->icon->pixmap(images->icon->availableSizes().first(), kBoxes[at].mode));
            line->addWidget(icon, 0, Qt::AlignCenter);
            addFixedSpace(line, 4);
        } else {
            addFixedSpace(line, 15);
        }
        line->addWidget(label(tr(kBoxes[at].caption), counter, skinColour(m_pSkin, 4)), 0, Qt::AlignCenter);
        addFixedSpace(line, 4);
        // Starts at 0 so the counter is readable before the first count.
        m_pNumbers[at] = label(QStringLiteral("0"), counter, skinColour(m_pSkin, 15));
        line->addWidget(m_pNumbers[at], 0, Qt::AlignCenter);
        addFixedSpace(line, 15);
        row->addWidget(counter);
    }
    return box;
}

void StatusPanel::buildBottomBar(QVBoxLayout *layout)
{
    auto *bar = new UI::PixmapWidget(this, QString());
    bar->setColors(skinColour(m_pSkin, 9));
    const int height = int(m_pSkin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(4)));
    // A skin without a positive height leaves the bar to be sized by its contents.
    if (height > 0)
        bar->setFixedHeight(height);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    m_pCsvBtn = CreateOrviaButton(0, QSize(24, 24), QString(), 127, eImgType_ButtonImage, this);
    m_pCsvBtn->SetTooltip(tr("CSV Export"), 3000);
    // Adding the button to the row makes the bar its parent, although it was created with the
    // panel as parent.
    row->addWidget(m_pCsvBtn);
    row->addStretch();
    m_pFullScreenBtn = new UI::PsButton(bar, 0, QStringLiteral("Push Button"));
    if (GUI_SKIN::ButtonImages *images = m_pSkin->get_button_image(17))
        m_pFullScreenBtn->LoadImageEx(images->normal, images->over, images->pressed, images->selected, images->disabled,
                                      5);
    m_pFullScreenBtn->ActiveTooltip(tr("Fullscreen"), 3000);
    row->addWidget(m_pFullScreenBtn);
    layout->addWidget(bar);
}

// Gives the text on display, or an empty string when the counter has no label.
QString StatusPanel::counterText(Counter counter) const
{
    return m_pNumbers[counter] ? m_pNumbers[counter]->text() : QString();
}

// Adds the devices to the list and recounts them; the argument is not used. The list is not
// emptied here: slotChangeLoginStatus() does that before it calls this.
void StatusPanel::ChangeDeviceInfo(bool)
{
    if (!m_pStatusList || !m_pConfig || m_bLeaving)
        return;
    QMutexLocker locker(&m_refreshLock);
    const QList<TySpDeviceInfo> devices = m_pConfig->GetAllDevice(false);
    // Each pass counts from zero; otherwise a refresh would add the same devices again.
    m_nConnected = m_nRecording = m_nDisconnected = m_nLoggedOut = 0;
    QDeviceEventManager *events = QDeviceEventManager::GetInstance();
    for (const TySpDeviceInfo &device : devices) {
        // Null entries, cameras of a recorder and SDK monitors get no row of their own at this
        // level and are not counted.
        if (!device || IsNvrCamera(device->GetDeviceType()) || device->GetDeviceType() == PX_DEVICE_DOROZE_SDK_MONITOR)
            continue;
        m_pStatusList->insertItem(device, int(device->GetDeviceStatus()));
        // Once per record (queued: the records announce from the sessions' and poller's threads).
        connect(device.data(), &DEVICE_INFO::signalUpdate, this, &StatusPanel::slotDeviceUpdated,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        QSharedPointer<_DEVSTATUS> status;
        if (!events->GetDeviceStatus(device->GetGuid(), status) || !status) {
            // Listed, so counted: a device the poller has no record of yet is not connected.
            ++m_nDisconnected;
        } else {
            // The login is tested first: a device whose login was not accepted counts as logged
            // out whatever its connection state.
            const bool loggedIn = status->bLoginAccepted;
            if (!loggedIn)
                ++m_nLoggedOut;
            else if (status->IsConnected())
                ++m_nConnected;
            else
                ++m_nDisconnected;
            // Recording is counted beside the state, not instead of it, so one device can raise
            // two counters.
            if (status->IsRecording())
                ++m_nRecording;
        }
        // Children are listed under their device but do not enter the counters.
        for (const TySpDeviceInfo &child : device->childDevices) {
            if (child && child->GetDeviceType() != PX_DEVICE_DOROZE_SDK_MONITOR) {
                m_pStatusList->insertItem(device, child);
                // This runs again at each refresh, and UniqueConnection keeps one connection per
                // record. Qt can compare member functions but not lambdas, so the receiver must
                // stay a member slot.
                connect(child.data(), &DEVICE_INFO::signalUpdate, this, &StatusPanel::slotDeviceUpdated,
                        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
            }
        }
    }
    // Recording is left out because those devices are already in one of the three states. One
    // device connected and recording, one logged out and one without a status record give all 3,
    // connected 1, logged out 1, disconnected 1 and recording 1.
    const unsigned int all = m_nConnected + m_nDisconnected + m_nLoggedOut;
    // Same order as the table in buildSummaryBox(); a swap here would put numbers under the wrong
    // captions.
    const unsigned int shown[CounterCount] = {all, m_nDisconnected, m_nConnected, m_nLoggedOut, m_nRecording};
    for (int at = 0; at < CounterCount; ++at) {
        if (m_pNumbers[at])
            m_pNumbers[at]->setText(QString::number(shown[at]));
    }
    qCDebug(lcStatusPanel).noquote() << QStringLiteral("status counters all %1 disconnect %2 connecting %3 logout %4 "
                                                       "recording %5 rows %6")
                                            .arg(all)
                                            .arg(m_nDisconnected)
                                            .arg(m_nConnected)
                                            .arg(m_nLoggedOut)
                                            .arg(m_nRecording)
                                            .arg(m_pStatusList->getRowCount());
    // Walking the rows is spared unless the output is wanted.
    if (lcStatusPanel().isDebugEnabled())
        logRows();
}

void StatusPanel::logRows() const
{
    const QDeviceTreeListModel *model = m_pStatusList->GetSelectModel();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *first = model->item(row, QDeviceTreeListModel::Model);
        QStringList figures;
        // Takes each column from Bps to Codec, so a column added between them is logged too. A
        // missing item gives an empty figure, which keeps the others in place.
        for (int column = QDeviceTreeListModel::Bps; column <= QDeviceTreeListModel::Codec; ++column)
            figures << (model->item(row, column) ? model->item(row, column)->text() : QString());
        qCDebug(lcStatusPanel).noquote() << QStringLiteral("status row \"%1\" state %2 figures %3")
                                                .arg(model->item(row, QDeviceTreeListModel::Name)
                                                         ? model->item(row, QDeviceTreeListModel::Name)->text()
                                                         : QString())
                                                .arg(first ? first->data(DeviceTreeRole::ImageState).toInt() : -1)
                                                .arg(figures.join(QLatin1Char('|')));
    }
}

// False without a configuration or for a login it has no user for. The right is tested on the
// effective authority, not on the stored value.
bool StatusPanel::loginHoldsStatusRight() const
{
    if (!m_pConfig)
        return false;
    const TySpUserInfo user = m_pConfig->GetUserByID(m_pConfig->Get_LoginUser());
    return user && HasAuthority(QGlobalConfig::EffectiveAuthority(user->authority), kStatusRight);
}

// Closes the tab once: the flag stops a second call and also makes a refresh that is still pending
// return early.
void StatusPanel::leave()
{
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    qCDebug(lcStatusPanel) << "no Status right: the status tab closes";
    // Other receivers of the same login signal still run after this slot: the panel goes later.
    QMetaObject::invokeMethod(this, &StatusPanel::signalChangeLiveClose, Qt::QueuedConnection);
    // Posted after the queued signal, so signalChangeLiveClose goes out while the panel still
    // exists.
    deleteLater();
}

void StatusPanel::slotChangeLoginStatus(bool bLogin)
{
    if (!bLogin || m_bLeaving)
        return; // the list empties itself at a logout
    // The new user may lack the right the previous one had, so it is tested before anything is
    // listed.
    if (!loginHoldsStatusRight()) {
        leave();
        return;
    }
    // Emptied first so that rows from before this login do not remain among the new ones.
    if (m_pStatusList)
        m_pStatusList->removeAllItem();
    ChangeDeviceInfo(false);
}

// A running timer is not restarted, so a steady stream of updates cannot put the refresh off.
// Updates at 0, 50 and 190 ms lead to one refresh at about 200 ms; one at 210 ms starts the next
// wait.
void StatusPanel::slotDeviceUpdated()
{
    if (!m_refreshSoon.isActive())
        m_refreshSoon.start();
}

// Asks the frame for full screen; the panel itself changes when setFullScreen() is called.
void StatusPanel::slotClickFullScreen()
{
    if (m_pContainer && m_pCallback)
        m_pCallback->callFullScreen(true);
}

// Reached from the list's own signal, since the panel's button is hidden in full screen.
void StatusPanel::slotCloseFullScreen()
{
    if (m_pContainer && m_pCallback)
        m_pCallback->callFullScreen(false);
}

// Hides the full-screen button but not the bar, so the CSV export stays within reach.
void StatusPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    if (m_pStatusList)
        m_pStatusList->setFullScreen(on);
    if (m_pFullScreenBtn)
        m_pFullScreenBtn->setVisible(!on);
}

void StatusPanel::slotClickCSVExport()
{
    if (!m_pStatusList)
        return;
    // The rows are taken before the dialog opens, so the file holds the list as it was at the
    // click, even if a refresh runs meanwhile.
    const QStringList lines = m_pStatusList->itemStringList();
    // The dialog runs an event loop of its own: the panel may be gone when it returns.
    const QPointer<StatusPanel> alive(this);
    const QString path = CsvFile::AskSavePath(this, m_pSkin, tr("Save As"), m_strExportFolder, tr("csv Files (*.csv)"));
    // The pointer is tested first, before any member is used. An empty path ends the export
    // without a message.
    if (!alive || path.isEmpty())
        return;
    // Remembered before the write, so the next dialog opens in this folder even if saving fails.
    m_strExportFolder = QFileInfo(path).absolutePath();
    if (CsvFile::WriteOrTell(this, m_pSkin, path, CsvFile::BomLines(lines)))
        qCDebug(lcStatusPanel).noquote() << "status list saved" << path << lines.size() << "lines";
}

} // namespace REZEZIVED2
