/*
 * Drives real event panels against a test container, a recording callback and the global hub. The
 * first step gives the container and the hub a skin, adds a camera and logs in a user with all
 * rights; the later tests rely on that state. Each test then builds its own panel on the stack,
 * while the container with its event model and the callback live as long as the test object, so
 * rows and recorded requests carry over from one panel to the next. Events are fed straight into
 * the live list's model, with no camera session behind them.
 */
#include "EventListSupport.h"
#include "EventPanel.h"
#include "SkinLoader.h"
#include "TestContainer.h"

#include "Lists/EventListView.h"
#include "MainFrame/MainFrameCallback.h"
#include "Widgets/OrviaButton.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/PsButton.h"

#include <QTest>

#include <memory>

// The event tab offscreen: the live list on the shared model, the snap copy and its refresh, and
// full screen asked of the main window and reflected in the lists' menus.

namespace {

// Records full-screen requests in order and changes nothing itself, so a panel's state moves only
// when a test calls setFullScreen.
class CallbackProbe : public MainFrame_callback
{
public:
    void callFullScreen(bool on) override { requests.append(on); }
    QWidget *getSidePanelWidget() override { return nullptr; }
    QList<bool> requests;
};

} // namespace

class tst_EventPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutSkinNothingIsBuilt();
    void snapListCopiesTheLiveList();
    void fullScreenHidesTheButtonAndOffersClose();

private:
    int rows(UI::PxEventListView *list) const { return list->model()->rowCount(); }

    // Declared once for the whole run: an event row left in its model would still be there for the
    // next test's panel.
    TestContainer m_container;
    CallbackProbe m_callback;
    TySpDeviceInfo m_camera;
};

void tst_EventPanel::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    m_container.m_pSkinEntry = skin;
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    m_camera = AddHubDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("gate"), 1);
    QVERIFY(m_camera);
    QVERIFY(AddHubUser(QStringLiteral("operator"), _PX_USER_INFO::kAllRights, true));
    QGlobalConfig::GetInstance()->Set_LoginUser(QStringLiteral("operator"), false);
}

void tst_EventPanel::withoutSkinNothingIsBuilt()
{
    // The hub already has its skin by now, so this shows that the panel depends on the skin of its
    // container.
    TestContainer bare;
    REZEZIVED2::EventPanel panel(QGlobalConfig::GetInstance(), nullptr, &bare, &m_callback, 0);
    QVERIFY(!panel.liveList());
    QVERIFY(!panel.fullScreenButton());
    QVERIFY(!panel.Initialize());
    QCOMPARE(panel.currentPage(), 0);
}

void tst_EventPanel::snapListCopiesTheLiveList()
{
    REZEZIVED2::EventPanel panel(QGlobalConfig::GetInstance(), nullptr, &m_container, &m_callback, 0);
    panel.resize(800, 600);
    panel.show();
    UI::PxEventListView *live = panel.liveList();
    UI::PxEventListView *snap = panel.snapList();
    QVERIFY(live && snap);
    // The live list shows the container's shared model; the snap list has its own.
    QCOMPARE(static_cast<QAbstractItemModel *>(live->GetModel()), m_container.m_pEventListModel);
    QVERIFY(snap->GetModel() != live->GetModel());
    // isHidden reads the widget's own flag, so the result does not depend on whether its parents
    // are on screen.
    QVERIFY(panel.snapContainer()->isHidden());
    QVERIFY(panel.refreshButton()->isHidden());

    const QDateTime when = QDateTime::currentDateTime();
    FeedBatch(*live->GetModel(), {Notice(m_camera, XDI_EVENT_MOTION, when), Notice(m_camera, XDI_EVENT_MOTION, when)});
    // Exactly 2 holds because no earlier test feeds the shared model.
    QCOMPARE(rows(live), 2);
    panel.snapCheck()->SetSelect(true);
    QVERIFY(!panel.snapContainer()->isHidden());
    QVERIFY(!panel.refreshButton()->isHidden());
    QCOMPARE(rows(snap), 2);
    // Later events only reach the live list.
    FeedBatch(*live->GetModel(), {Notice(m_camera, XDI_EVENT_VIDEO_LOSS, when.addSecs(1))});
    QCOMPARE(rows(live), 3);
    QCOMPARE(rows(snap), 2);
    panel.refreshButton()->click();
    QCOMPARE(rows(snap), 3);
    // A matching count could hide stale rows, so the top row's event text is compared too.
    QCOMPARE(snap->model()->index(0, 2).data(), live->model()->index(0, 2).data());

    // Unchecking keeps the copy; checking again refreshes it.
    panel.snapCheck()->SetSelect(false);
    QVERIFY(panel.snapContainer()->isHidden());
    QCOMPARE(rows(snap), 3);
    // Empties the live side while the copy is unchecked: the copy stays at 3 rows and drops to 0
    // only on the next check. It also leaves the shared model empty for the next test.
    live->GetModel()->RemoveAllRows();
    QCOMPARE(rows(live), 0);
    QCOMPARE(rows(snap), 3);
    panel.snapCheck()->SetSelect(true);
    // An empty live list empties the copy.
    QCOMPARE(rows(snap), 0);
}

void tst_EventPanel::fullScreenHidesTheButtonAndOffersClose()
{
    // The probe outlives each panel, and the exact comparisons below need a list that starts
    // empty.
    m_callback.requests.clear();
    REZEZIVED2::EventPanel panel(QGlobalConfig::GetInstance(), nullptr, &m_container, &m_callback, 0);
    panel.show();
    const QString close = QStringLiteral("Close Fullscreen");
    QVERIFY(!panel.liveList()->menuEntries().contains(close));
    QVERIFY(!panel.fullScreenButton()->isHidden());
    QCOMPARE(panel.fullScreenButton()->toolTip(), QStringLiteral("Fullscreen"));
    panel.fullScreenButton()->click();
    QCOMPARE(m_callback.requests, QList<bool> {true});

    // The main window answers through the tab widget.
    panel.setFullScreen(true);
    QVERIFY(panel.fullScreenButton()->isHidden());
    for (UI::PxEventListView *list : {panel.liveList(), panel.snapList()})
        QVERIFY2(list->menuEntries().contains(close), qPrintable(list->menuEntries().join(QLatin1Char('|'))));
    // Emitted directly in place of choosing the menu entry; the request for false is appended
    // after the earlier true.
    emit panel.snapList()->signalCloseFullScreen();
    QCOMPARE(m_callback.requests, (QList<bool> {true, false}));
    panel.setFullScreen(false);
    QVERIFY(!panel.fullScreenButton()->isHidden());
    QVERIFY(!panel.snapList()->menuEntries().contains(close));
}

QTEST_MAIN(tst_EventPanel)
#include "tst_eventpanel.moc"
