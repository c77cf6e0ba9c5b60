// The main panel offscreen: the side panel's sections, their order, folding and logout, the
// device and group views' drag data and show requests, the side panel's place in the splitter,
// the side-panel button, a detached panel's window modes, and the removal of detached and pop-up
// panels that ask for it from inside their own handlers.
#include "MainWindowTest.h"
#include "TestContainer.h"
#include "TestUsers.h"

#include "Config/GlobalConfig.h"
#include "EasyInstall/EasyInstallEx.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/TabWidget.h"
#include "MainFrame/TitlebarEx.h"
#include "Shell/Ruridure.h"
#include "Trees/MapTreeView.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/PxDragData.h"
#include "Widgets/PxLabel.h"
#include "Widgets/PxToolBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QModelIndex>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSignalSpy>
#include <QSize>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;

namespace {

// A display panel that keeps the favourite runs it is given.
class FavouriteProbe : public DispPanel
{
public:
    using DispPanel::DispPanel;
    // Both lists grow by one entry per call, so the same index in layouts and stops describes the
    // same run. Of the layout itself, view_count alone is kept.
    void ExecuteFavoriteLayout(tagFavoriteStruct::ViewLayout const &layout, bool stop) override
    {
        layouts << int(layout.view_count);
        stops << stop;
    }
    // The base class's work is left out, as in the override above, so a favourite run on the probe
    // leaves nothing but these records behind.
    void ExecuteFavoriteLayoutSeq(tagFavoriteStruct const &favourite) override { sequences << favourite.favorite_name; }
    QList<int> layouts;
    QList<bool> stops;
    QStringList sequences;
};

// Gives an empty string when the header is of another type or has no label without an identity.
// The first such label found wins, and findChildren searches nested widgets too, so a second
// unnamed label in a header could change the answer.
QString sectionTitle(UI::QPxToolBoxItem *item)
{
    auto *header = qobject_cast<UI::QPxToolBoxHeader *>(item->header());
    if (!header)
        return QString();
    // The title is the label without an identity.
    for (UI::QPxLabel *label : header->findChildren<UI::QPxLabel *>())
        if (label->getIdentity().isEmpty())
            return label->text();
    return QString();
}

// Follows the splitter's widget order, which is the order on screen, rather than the order in
// which the panel hands out its sections. Widgets in the splitter that are not sections are
// skipped.
QList<UI::QPxToolBoxItem *> sectionsInOrder(UI::QPxSidePanel *side)
{
    QList<UI::QPxToolBoxItem *> items;
    QSplitter *splitter = side->getToolBox()->splitter();
    for (int i = 0; i < splitter->count(); ++i)
        if (auto *item = qobject_cast<UI::QPxToolBoxItem *>(splitter->widget(i)))
            items << item;
    return items;
}

} // namespace

// The configuration, the container and the camera are shared by all the tests. Most tests expect
// "operator" to be logged in and side_panel_pos to be 0 when they start, so one that changes the
// login must set it back itself; cleanup() resets the position.
class TestMainPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sectionsInOrderAndFolded();
    void headerCountsAndButtons();
    void smartDiscoveryForTheFirstUserOnly();
    void logoutFoldsOpenSections();
    void sidePanelPosition_data();
    void sidePanelPosition();
    void sideButtonGivesBackZeroWidth();
    void deviceViewsDragAndAskToShow();
    void detachedWindowSizeAndPlace();
    void windowModes_data();
    void windowModes();
    void escapeWithoutEarlierModeKeepsPlace();
    void detachedPanelAskingForItsRemovalInsideItsCloseHandler();
    void popupDeletesItselfAfterItsHandler();
    void favouriteTreeRunsOnTheCurrentDisplay_data();
    void favouriteTreeRunsOnTheCurrentDisplay();

private:
    DispPanel *newDisplay(int kind);

    QTemporaryDir m_dir;
    QGlobalConfig *m_config = nullptr;
    TestContainer m_container;
    TySpDeviceInfo m_recorder;
    // The one device the tests create. deviceViewsDragAndAskToShow() compares it with the record
    // in the drag data and sets its status to connected, a state that lasts for the tests after
    // it.
    TySpDeviceInfo m_camera;
};

// The order matters: the hub and skin come before the configuration is used, the user exists
// before it is logged in, and the camera is created before the group that lists it. The tests
// count on exactly one device and one group.
void TestMainPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    GUI_SKIN::CSkinEntry *skin = MainWindowTest::setUpHub(&error);
    QVERIFY2(skin, qPrintable(error));
    m_config = QGlobalConfig::GetInstance();
    m_container.m_pSkinEntry = skin;

    TySpUserInfo user = NewTestUser(QStringLiteral("operator"), QStringLiteral("operator-pw"));
    user->full_access = true;
    QVERIFY(m_config->CreateUser(user, true));
    m_config->Set_LoginUser(user->id, false);

    m_camera = TySpDeviceInfo(new DEVICE_INFO);
    m_camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
    m_camera->SetDeviceName(QStringLiteral("Gate camera"));
    m_camera->SetAddress(QStringLiteral("127.0.0.1"));
    QVERIFY(m_config->CreateDevice(m_camera, true, false));

    TySpDeviceGroupInfo group(new _DEVICE_GROUP_INFO);
    group->strName = QStringLiteral("Yard");
    // A group names its devices by index, written as text. The index is therefore read after
    // CreateDevice() has taken the camera.
    group->strDeviceList = QString::number(m_camera->GetDeviceIndex());
    QVERIFY(m_config->CreateDeviceGroup(group, true));
}

// Runs after each test and each data row, including one that failed and returned early, so a
// changed side panel position cannot leak into the next. Sending the DeferredDelete events at once
// destroys what was given to deleteLater() without waiting for an event loop.
void TestMainPanel::cleanup()
{
    m_config->m_PreferenceData.side_panel_pos = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes a plain display of the given kind, which must be set before the display goes to
// Initialize(), popupInitialize() or AddMainPanel(). The favourites test does the same two steps
// by hand because it needs a FavouriteProbe.
DispPanel *TestMainPanel::newDisplay(int kind)
{
    auto *display = new DispPanel(m_config, nullptr, &m_container, nullptr, 0);
    display->SetPrimaryClassification(kind);
    return display;
}

void TestMainPanel::sectionsInOrderAndFolded()
{
    MainPanel panel(0, nullptr, &m_container, false);
    UI::QPxSidePanel *side = panel.getSidePanelWidget();
    QVERIFY(side);
    QCOMPARE(side->objectName(), QStringLiteral("Sidepanel"));
    const QList<UI::QPxToolBoxItem *> items = sectionsInOrder(side);
    QStringList titles;
    for (UI::QPxToolBoxItem *item : items) {
        titles << sectionTitle(item);
        QVERIFY2(!item->getContentsVisible(), qPrintable(sectionTitle(item)));
    }
    QCOMPARE(titles, QStringList({"Devices", "Group", "Map", "Favorite", "Event", "Decoder"}));
    // Ties the accessors to positions, not just titles: the first section must be the device item
    // and the sixth the decoder item. The two decoder accessors must return the same widget.
    QCOMPARE(items.at(0), side->getDeviceToolBoxItem());
    QCOMPARE(items.at(5), side->getDECToolBoxItem());
    QCOMPARE(side->getDECToolBoxItem(), side->getDecoderToolBoxItem());
    // Display panels reach the sections through the interface.
    auto *sections = dynamic_cast<ISidePanelSections *>(static_cast<MainFrame_callback &>(panel).getSidePanelWidget());
    // The cast to MainFrame_callback picks the base class's accessor. The dynamic_cast gives null
    // if the widget it returns does not implement the sections interface.
    QVERIFY(sections);
    QCOMPARE(sections->getMapToolBoxItem(), static_cast<QWidget *>(items.at(2)));
}

void TestMainPanel::headerCountsAndButtons()
{
    auto header = [](UI::QPxToolBoxItem *item) { return qobject_cast<UI::QPxToolBoxHeader *>(item->header()); };
    // The map header's "Add" comes with the map dialogs the program's window installs.
    UI::IMapEditor *installed = UI::PxMapTreeView::mapEditor();
    if (installed) {
        // This half runs as the administrator and is skipped when no map editor is installed. The
        // operator is logged in again before the second half.
        m_config->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
        MainPanel withDialogs(0, nullptr, &m_container, false);
        QOrviaButton *add = header(withDialogs.getSidePanelWidget()->getMapToolBoxItem())
                                ->getOrviaBtnWidget(QStringLiteral("Add"));
        QVERIFY(add && !add->isHidden());
        m_config->Set_LoginUser(QStringLiteral("operator"), false);
    }
    // The editor is static, shared by every map view, and has to be absent while the panel is
    // being built. It is put back straight after the constructor, so a failing check further down
    // cannot leave later tests without it.
    UI::PxMapTreeView::SetMapEditor(nullptr);
    MainPanel panel(0, nullptr, &m_container, false);
    UI::PxMapTreeView::SetMapEditor(installed);
    UI::QPxSidePanel *side = panel.getSidePanelWidget();
    // Buttons appear only with what they start: no easy-install search, no map dialogs.
    QVERIFY(!header(side->getDeviceToolBoxItem())->getOrviaBtnWidget(QStringLiteral("Smart Discovery")));
    QVERIFY(!header(side->getMapToolBoxItem())->getOrviaBtnWidget(QStringLiteral("Add")));
    // The 1 here and the 1 for groups are the camera and the "Yard" group from initTestCase().
    // Another device or group created there would change both these texts and the counts in
    // deviceViewsDragAndAskToShow().
    QCOMPARE(header(side->getDeviceToolBoxItem())->getLabelWidget(QStringLiteral("volumeLabel"))->text(),
             QStringLiteral("1"));
    QCOMPARE(header(side->getGroupToolBoxItem())->getLabelWidget(QStringLiteral("volumeLabel"))->text(),
             QStringLiteral("1"));
    // A count of 0 shows nothing, not "0".
    QCOMPARE(header(side->getMapToolBoxItem())->getLabelWidget(QStringLiteral("volumeLabel"))->text(), QString());
    QCOMPARE(header(side->getEventToolBoxItem())->getLabelWidget(QStringLiteral("volumeLabel"))->text(), QString());
    // Identities are matched with their case: "volumeLabel" finds the count label, "VolumeLabel"
    // gives null.
    QVERIFY(!header(side->getDeviceToolBoxItem())->getLabelWidget(QStringLiteral("VolumeLabel")));
}

// The configuration's built-in first user (the administrator, its first row) is offered Smart
// Discovery; another user is not.
void TestMainPanel::smartDiscoveryForTheFirstUserOnly()
{
    {
        // The nested blocks set the order of destruction: the panel goes first, then the
        // container's pointer is cleared, then the engine ends. The container thus never points at
        // an engine that is gone.
        QEasyInstallEx engine(nullptr);
        m_container.m_pEasyInstall = &engine;
        {
            m_config->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
            MainPanel panel(0, nullptr, &m_container, false);
            UI::QPxSidePanel *side = panel.getSidePanelWidget();
            auto *header = qobject_cast<UI::QPxToolBoxHeader *>(side->getDeviceToolBoxItem()->header());
            QOrviaButton *button = header->getOrviaBtnWidget(QStringLiteral("Smart Discovery"));
            QVERIFY(button);
            // The panel is not shown in this test, so isVisible() would be false for every child.
            // isHidden() tells whether the button itself was hidden, which is what is asked.
            QVERIFY(!button->isHidden());
            m_config->Set_LoginUser(QStringLiteral("operator"), false);
            // Logging in another user is followed by the notice, on which the button is decided
            // again for the current user. A notice of true as operator hides it; the same notice
            // as administrator brings it back.
            emit m_config->ChangeLogginStatus(true);
            QVERIFY(button->isHidden());
            m_config->Set_LoginUser(QGlobalConfig::AdministratorLoginId(), false);
            emit m_config->ChangeLogginStatus(true);
            QVERIFY(!button->isHidden());
            // The administrator is still the current user here, so it is the false in the notice
            // that hides the button.
            emit m_config->ChangeLogginStatus(false);
            QVERIFY(button->isHidden());
        }
        m_container.m_pEasyInstall = nullptr;
    }
    // The engine ends first, then the discovery facade it took goes, as the shell has it (the
    // engine's end uses the facade: the other way round it read freed memory).
    DevFindersingleton<DevFinder>::m_single.reset();
    m_config->Set_LoginUser(QStringLiteral("operator"), false);
}

void TestMainPanel::logoutFoldsOpenSections()
{
    MainPanel panel(0, nullptr, &m_container, false);
    UI::QPxSidePanel *side = panel.getSidePanelWidget();
    panel.resize(1200, 800);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The sections are opened by clicks on their headers, as an operator would, which is why the
    // panel is shown and exposed first. The group section is left alone to show that a click opens
    // its own section and no other.
    for (UI::QPxToolBoxItem *item : {side->getDeviceToolBoxItem(), side->getFavoriteToolBoxItem()})
        QTest::mouseClick(item->header(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
    QVERIFY(side->getDeviceToolBoxItem()->getContentsVisible());
    QVERIFY(side->getFavoriteToolBoxItem()->getContentsVisible());
    QVERIFY(!side->getGroupToolBoxItem()->getContentsVisible());

    // The notice is sent without changing the current user, so the folding must follow from the
    // signal alone.
    emit m_config->ChangeLogginStatus(false);
    for (UI::QPxToolBoxItem *item : sectionsInOrder(side))
        QVERIFY2(!item->getContentsVisible(), qPrintable(sectionTitle(item)));
    // A second notice finds nothing open and opens nothing.
    emit m_config->ChangeLogginStatus(false);
    for (UI::QPxToolBoxItem *item : sectionsInOrder(side))
        QVERIFY2(!item->getContentsVisible(), qPrintable(sectionTitle(item)));
    m_config->Set_LoginUser(QStringLiteral("operator"), false);
}

void TestMainPanel::sidePanelPosition_data()
{
    // sideFirst says whether the side panel is expected at splitter index 0. The row with 7 shows
    // that 0 alone means left and that an odd value still gives a valid layout.
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("sideFirst");
    QTest::newRow("left") << 0 << true;
    QTest::newRow("right") << 1 << false;
    QTest::newRow("other values are right") << 7 << false;
}

// The panel is built while the preference is still 0, so each row starts with the side panel on
// the left. In the "left" row the notice must then change nothing.
void TestMainPanel::sidePanelPosition()
{
    QFETCH(int, position);
    QFETCH(bool, sideFirst);
    MainPanel panel(0, nullptr, &m_container, false);
    QSplitter *splitter = panel.GetSplitter();
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0), panel.GetSideWidget());
    UI::QPxSidePanel *side = panel.GetSidePanel();

    // A changed preference moves the side panel without rebuilding the panel.
    m_config->m_PreferenceData.side_panel_pos = position;
    // The field is written before the signal, because the signal carries no value and the panel
    // has to read the preference when it arrives.
    emit m_config->signalPreferenceChange();
    // A count of 2 shows that the widgets changed places and none was added. The unchanged side
    // panel pointer at the end shows that it was not made anew, so its state is kept.
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0), sideFirst ? panel.GetSideWidget() : panel.GetDispWidget());
    QCOMPARE(splitter->widget(1), sideFirst ? panel.GetDispWidget() : panel.GetSideWidget());
    QCOMPARE(panel.GetSidePanel(), side);
}

void TestMainPanel::sideButtonGivesBackZeroWidth()
{
    // Both positions are tried because the side panel's index in the size list changes with them:
    // 0 on the left, 1 on the right. Code that took a fixed index would pass in one case and widen
    // the display area in the other.
    for (int position : {0, 1}) {
        m_config->m_PreferenceData.side_panel_pos = position;
        MainPanel panel(0, nullptr, &m_container, false);
        panel.resize(1400, 800);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSplitter *splitter = panel.GetSplitter();
        const int sideIndex = splitter->indexOf(panel.GetSideWidget());
        // The operator drags the handle to the edge.
        QList<int> sizes = splitter->sizes();
        // The sum is kept so that the splitter has no space to share out again. With the side at
        // index 0, sizes of 300 and 1100 would become 0 and 1400.
        const int total = sizes[0] + sizes[1];
        sizes[sideIndex] = 0;
        sizes[1 - sideIndex] = total;
        splitter->setSizes(sizes);
        // setSizes() does not emit splitterMoved, so the slot is called by hand to make the panel
        // save the new sizes, as it would after a real drag.
        panel.slotSplitterMoved(0, 1);
        QCOMPARE(panel.getSavedSplitterSizes().at(sideIndex), 0);

        // The side panel is not hidden here, it just has no width. A plain toggle would hide it
        // and the operator would see no change, so this press must give it the skin's default
        // width instead.
        panel.slotToggleSideVisible();
        QVERIFY(panel.GetSideWidget()->isVisible());
        QVERIFY(panel.isSideVisible());
        QCOMPARE(splitter->sizes().at(sideIndex), int(m_container.m_pSkinEntry->get_coordinate_size(10)));
        // The next press hides it.
        panel.slotToggleSideVisible();
        QVERIFY(panel.GetSideWidget()->isHidden());
        QVERIFY(!panel.isSideVisible());
        // With a real width saved, the button is a plain toggle again and the third press shows
        // the panel.
        panel.slotToggleSideVisible();
        QVERIFY(panel.GetSideWidget()->isVisible());
    }
}

void TestMainPanel::deviceViewsDragAndAskToShow()
{
    MainPanel panel(0, nullptr, &m_container, false);
    UI::QPxSidePanel *side = panel.getSidePanelWidget();
    UI::PxDeviceTreeView *devices = side->getDeviceTreePtr();
    UI::PxGroupTreeView *groups = side->getGroupTreePtr();
    QCOMPARE(devices->getDeviceCount(), 1);
    QCOMPARE(groups->getGroupCount(), 1);

    // The drag data names the model's own items, which carry the kind and record the display
    // panels read.
    UI::QPxTreeItemModel *model = devices->itemModel();
    const QModelIndex first = model->index(0, 0);
    // mimeData() hands its result to the caller, so the scoped pointer deletes it.
    QScopedPointer<QMimeData> mime(model->mimeData({first}));
    QVERIFY(mime->hasFormat(UI::kPxTreeDragFormat));
    // The data is resolved against the model it came from, and the items returned belong to that
    // model. They are used again below to watch the row become enabled.
    const QList<QStandardItem *> items = UI::readPxDragItems(mime.data(), UI::kPxTreeDragFormat, model);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->data(UI::PxSideContentView::KindRole).toInt(), int(UI::PxSideContentView::KindDevice));
    QCOMPARE(items.first()->data(UI::PxSideContentView::RecordRole).value<TySpDeviceInfo>(), m_camera);
    // The source model is the one that holds the items, not the filtered model the view shows.
    QCOMPARE(UI::pxDragSourceModel(devices), static_cast<const QStandardItemModel *>(model));

    // Rows can be chosen once the device's status enables them.
    m_camera->SetDeviceStatus(TREE_CAMERA_CONNECTED);
    emit m_camera->signalUpdate();
    // The wait allows for an update that reaches the item through the event loop. Selecting before
    // the row is enabled would choose nothing, as a disabled item cannot be selected.
    QTRY_VERIFY(items.first()->isEnabled());
    QSignalSpy deviceSpy(devices, &UI::PxDeviceTreeView::signalDeviceItemConnect);
    // The indexes come from the view's own model(), not from itemModel() as above: a selection
    // model works with indexes of its own model, and here that is the filtered one.
    devices->setCurrentIndex(devices->model()->index(0, 0));
    devices->selectionModel()->select(devices->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    devices->connectSelection();
    QCOMPARE(deviceSpy.count(), 1);
    // The device view sends its list of devices as the second argument, with -1 as the third. The
    // group view below sends its list of groups as the first.
    QCOMPARE(deviceSpy.at(0).at(1).value<QList<TySpDeviceInfo>>(), QList<TySpDeviceInfo>({m_camera}));
    QCOMPARE(deviceSpy.at(0).at(2).toInt(), -1);

    UI::QPxTreeItemModel *groupModel = groups->itemModel();
    QStandardItem *groupItem = groupModel->item(0);
    QCOMPARE(groupItem->data(UI::PxSideContentView::KindRole).toInt(), int(UI::PxSideContentView::KindGroup));
    // The single child row is the camera, found through the index stored in the group's device
    // list.
    QCOMPARE(groupItem->rowCount(), 1);
    QSignalSpy groupSpy(groups, &UI::PxGroupTreeView::signalDeviceItemConnect);
    groups->selectionModel()->select(groups->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    groups->connectSelection();
    QCOMPARE(groupSpy.count(), 1);
    const auto asked = groupSpy.at(0).at(0).value<QList<TySpDeviceGroupInfo>>();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first()->strName, QStringLiteral("Yard"));

    // Searching filters the views.
    side->searchWidget()->signalSearchTextChanged(QStringLiteral("nothing like it"));
    QCOMPARE(devices->model()->rowCount(), 0);
    // Clearing the text must bring the row back, so the search filters the rows and does not
    // remove them from the model.
    side->searchWidget()->signalSearchTextChanged(QString());
    QCOMPARE(devices->model()->rowCount(), 1);
}

void TestMainPanel::detachedWindowSizeAndPlace()
{
    MainPanel panel(1, nullptr, &m_container, true);
    DispPanel *display = newDisplay(0);
    QVERIFY(panel.Initialize(display));
    QVERIFY(panel.GetTitleBar());
    QCOMPARE(panel.GetTabWidget()->count(), 1);
    // A detached panel holds a single display, so its tab bar stays hidden and the title bar
    // carries the display's name instead.
    QVERIFY(panel.GetTabWidget()->tabBar()->isHidden());
    QCOMPARE(panel.GetTitleBar()->title(), display->GetDisplayName());
    GUI_SKIN::CSkinEntry *skin = m_container.m_pSkinEntry;
    const QSize metricSize(int(skin->get_coordinate_size(0)), int(skin->get_coordinate_size(1)));
    // Each dimension is raised to the minimum by itself: a metric of 1200 by 500 would give 1200
    // by 600.
    QCOMPARE(panel.size(), metricSize.expandedTo(QSize(960, 600)));
    QCOMPARE(panel.minimumSize(), QSize(960, 600));
    // The window opens on the screen under the cursor, or on the primary one when the cursor is
    // over none. The place is worked out from the skin's size before it is raised to the minimum,
    // so a window that had to grow extends further to the right and down than a centred one.
    const QRect screen = QGuiApplication::screenAt(QCursor::pos())
        ? QGuiApplication::screenAt(QCursor::pos())->geometry()
        : QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(panel.pos(),
             QPoint(screen.left() + (screen.width() - metricSize.width()) / 2,
                    screen.top() + (screen.height() - metricSize.height()) / 2));

    // Without a container nothing is built.
    MainPanel bare(2, nullptr, nullptr, true);
    // Initialize() must report the failure, and GetTabWidget() must then be null, so callers have
    // to check the result before they use the panel.
    QVERIFY(!bare.Initialize(nullptr));
    QVERIFY(!bare.GetTabWidget());
}

// The row names give the meaning of the mode numbers: 0 normal, 1 minimised, 2 maximised, 3 full
// screen, 4 leave full screen. Leaving is a request and not a state: it returns to the mode
// before, so 2, 3, 4 ends in 2 while 3, 4 ends in 0.
void TestMainPanel::windowModes_data()
{
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<int>("finalMode");
    QTest::addColumn<QString>("geometry"); // "normal", "maximised" or "unchanged"
    QTest::newRow("maximise, full screen, leave") << QList<int>({2, 3, 4}) << 2 << "maximised";
    QTest::newRow("full screen, leave") << QList<int>({3, 4}) << 0 << "normal";
    QTest::newRow("maximise, normal") << QList<int>({2, 0}) << 0 << "normal";
    QTest::newRow("maximise, minimise, normal") << QList<int>({2, 1, 0}) << 0 << "normal";
    // An unknown value is still stored, so getWindowMode() returns 9, but the window neither moves
    // nor changes size.
    QTest::newRow("unknown value") << QList<int>({9}) << 9 << "unchanged";
}

void TestMainPanel::windowModes()
{
    QFETCH(QList<int>, modes);
    QFETCH(int, finalMode);
    QFETCH(QString, geometry);
    MainPanel panel(1, nullptr, &m_container, true);
    QVERIFY(panel.Initialize(newDisplay(0)));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Moves the window off its opening place, so that a return to the old position can be told
    // from a fresh centring.
    panel.move(30, 40);
    const QRect before = panel.geometry();
    for (int mode : modes) {
        panel.setWindowMode(mode);
        QCoreApplication::processEvents();
        if (mode == 3) {
            // Full screen hides both the title bar and the side panel. The checks after the loop
            // require them back in each row, whatever the modes in between.
            QVERIFY(panel.GetTitleBar()->isHidden());
            QVERIFY(panel.GetSideWidget()->isHidden());
        }
    }
    QCOMPARE(panel.getWindowMode(), finalMode);
    QVERIFY(!panel.GetTitleBar()->isHidden());
    QVERIFY(!panel.GetSideWidget()->isHidden());
    const QRect available = panel.screen()->availableGeometry();
    if (geometry == QLatin1String("maximised")) {
        // The offscreen screen is smaller than the window's minimum size.
        QCOMPARE(panel.getMaximizedGeometry(), available);
        QCOMPARE(panel.pos(), available.topLeft());
        // If the available area is 800 by 800 and the minimum 960 by 600, the window becomes 960
        // by 800 and reaches past the right edge.
        QCOMPARE(panel.size(), available.size().expandedTo(panel.minimumSize()));
    } else if (geometry == QLatin1String("normal")) {
        // The saved size, centred in the available area (not the old place).
        QCOMPARE(panel.size(), before.size());
        // The offset may be negative: a window 960 wide in an area 800 wide that starts at 0 is
        // placed at x = -80.
        QCOMPARE(panel.pos(),
                 QPoint(available.left() + (available.width() - before.width()) / 2,
                        available.top() + (available.height() - before.height()) / 2));
    } else {
        QCOMPARE(panel.geometry(), before);
    }
}

// Escape leaves full screen, but this window was never in it and has no earlier mode to go back
// to. The key must not run the restore, which would centre the window and lose the place set
// below.
void TestMainPanel::escapeWithoutEarlierModeKeepsPlace()
{
    MainPanel panel(1, nullptr, &m_container, true);
    QVERIFY(panel.Initialize(newDisplay(0)));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.move(25, 35);
    const QRect before = panel.geometry();
    QTest::keyClick(&panel, Qt::Key_Escape);
    QCOMPARE(panel.getWindowMode(), 0);
    QCOMPARE(panel.geometry(), before);
    QVERIFY(!panel.GetTitleBar()->isHidden());
}

void TestMainPanel::detachedPanelAskingForItsRemovalInsideItsCloseHandler()
{
    Ruridure *window = Ruridure::GetInstance();
    QCursor::setPos(5000, 5000); // over no tab bar: the drop makes a detached panel
    if (window->GetMainPanel().isEmpty())
        QVERIFY(window->AddMainPanel(nullptr));
    // The window is a single shared instance that may already list panels, so the counts are
    // compared with this one and not with fixed numbers.
    const int listed = window->GetMainPanel().size();
    MainPanel *detached = window->AddMainPanel(newDisplay(1));
    QVERIFY(detached);
    QVERIFY(detached->isDetached());
    QCOMPARE(window->GetMainPanel().size(), listed + 1);
    // The guard turns null when the panel is destroyed, which separates a panel that is merely
    // hidden and off the list from one that is gone.
    QPointer<MainPanel> guard(detached);

    // The close event's handler asks for the removal and then still marks the event: the panel
    // must outlive its own handler, leave the list at once and go when the loop turns.
    detached->close();
    QVERIFY(guard);
    QVERIFY(guard->isHidden());
    QCOMPARE(window->GetMainPanel().size(), listed);
    QVERIFY(!window->GetMainPanel().contains(detached));
    // A late second request from it must not remove the panel that took its id.
    MainPanel *other = window->AddMainPanel(newDisplay(2));
    // This works only while the first panel is still alive: nothing since close() has run the
    // event loop, so its deletion is pending and its pointer may still be used. The new panel has
    // been given the id that was freed, so an id alone cannot tell the two apart.
    QCOMPARE(other->GetID(), detached->GetID());
    emit detached->signalTerminatePannel(detached->GetID());
    QVERIFY(window->GetMainPanel().contains(other));
    // Waiting runs the event loop, and the pending deletion takes place there.
    QTRY_VERIFY(!guard);
    window->DeleteMainPanel(other->GetID());
    QCOMPARE(window->GetMainPanel().size(), listed);
}

void TestMainPanel::popupDeletesItselfAfterItsHandler()
{
    // Made with new because the panel deletes itself; one on the stack would be destroyed a second
    // time at the end of the scope.
    auto *popup = new MainPanel(801, nullptr, &m_container, true);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // The panel is both sender and receiver, so the slot runs directly, inside the signal it is
    // still emitting. Deleting the panel there at once would return into a destroyed object.
    connect(popup, &MainPanel::signalTerminatePannel, popup, &MainPanel::terminateFromUser);
    QVERIFY(popup->popupInitialize(newDisplay(0), false, false));
    QVERIFY(popup->isPopupPanel());
    QVERIFY(popup->GetSideWidget()->isHidden());
    popup->show();
    QPointer<MainPanel> guard(popup);
    popup->closeWindow();
    // closeWindow() has returned and the panel still exists, so the deletion was put off until the
    // loop runs in the wait below.
    QVERIFY(guard);
    QTRY_VERIFY(!guard);
}

void TestMainPanel::favouriteTreeRunsOnTheCurrentDisplay_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("live"); // whether layouts and sequences run there
    // The kind is what SetPrimaryClassification() receives: 0 accepts favourite layouts and
    // sequences, 4 must ignore both.
    QTest::newRow("live panel") << 0 << true;
    QTest::newRow("playback panel") << 4 << false;
}

void TestMainPanel::favouriteTreeRunsOnTheCurrentDisplay()
{
    QFETCH(int, kind);
    QFETCH(bool, live);
    auto *display = new FavouriteProbe(m_config, nullptr, &m_container, nullptr, 0);
    display->SetPrimaryClassification(kind);
    // A detached main panel holds only the display it was made with.
    MainPanel panel(1, nullptr, &m_container, true);
    QVERIFY(panel.Initialize(display));
    UI::PxFavoriteTreeView *tree = panel.getSidePanelWidget()->getFavoriteTreePtr();
    QVERIFY(tree);
    TySpFavoriteInfo layout(new tagFavoriteStruct);
    layout->type = QStringLiteral("Live_Layout");
    layout->layout.view_count = 4;
    TySpFavoriteInfo tour(new tagFavoriteStruct);
    tour->type = QStringLiteral("Live_Layout_Seq");
    tour->favorite_name = QStringLiteral("Tour");
    // Makes sure the probe is the display the tree will act on. Without this the playback row
    // could pass simply because the requests went elsewhere.
    QCOMPARE(panel.GetTabWidget()->currentDisplay(), display);
    // The signals are emitted on the tree itself, and the lists are read straight afterwards
    // without an event loop, so the requests must reach the display directly.
    emit tree->signalExecuteFavoriteLayout(layout);
    emit tree->signalExecuteFavoriteLayoutSeq(tour);
    // The live row expects one run with the 4 views set above and with stop as true. The playback
    // row expects all three lists to stay empty.
    QCOMPARE(display->layouts, live ? QList<int> {4} : QList<int>());
    QCOMPARE(display->stops, live ? QList<bool> {true} : QList<bool>());
    QCOMPARE(display->sequences, live ? QStringList {QStringLiteral("Tour")} : QStringList());
}

// The class with Q_OBJECT is declared in this source file, so the generated .moc has to be
// included after it, or its meta-object code would not be built.
int main(int argc, char *argv[])
{
    return MainWindowTest::run<TestMainPanel>(argc, argv, "tst_mainpanel", MainWindowTest::Use96Dpi);
}

#include "tst_mainpanel.moc"
