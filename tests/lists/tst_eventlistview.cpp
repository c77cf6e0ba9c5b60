// The live event list view offscreen: column widths by weights, the shared and private models,
// the emptying at login changes, the TIME format from the preferences, CopyModel, and the menu
// whose actions open the quick view only through the shell's opener and only with the rights.
#include "EventListSupport.h"
#include "Lists/EventListView.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/WidgetSkin.h"

#include <QHeaderView>
#include <QReadWriteLock>
#include <QScrollBar>
#include <QTest>

#include <memory>

using UI::PxEventListView;
using UI::PxEventTableItemModel;

// Builds event list views around one test container, feeds notices straight into their models with
// FeedBatch, and checks the columns, rows and menu entries that result. Views created as shared
// meet through the container's m_pEventListModel, while login, preferences and skin come from the
// QGlobalConfig singleton. The quick view opener is static, so a recording lambda takes the
// shell's place and appends to m_opened. Because these three outlive a single test, init() and
// cleanup() reset them, and each test has to destroy its views before cleanup() runs.
class tst_EventListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void compactColumns();
    void fullColumnsAndTheEventCap();
    void firstViewSharesTheModelAndLoginChangesEmptyIt();
    void timeFormatFollowsThePreferences();
    void copyModelClonesRowsInOrder();
    void menuOffersOnlyWhatWorks();
    void actionsCheckTheRightsWhenTheyRun();
    void unskinnedListStillEmptiesAtLogout();

private:
    // Kind 1 gives the compact list with three visible columns, kind 0 the full list with six. The
    // result is null if the window was never exposed, so callers check it before use.
    std::unique_ptr<PxEventListView> shownView(int kind, int width, bool shared = true);
    void selectRow(PxEventListView &view, int row);

    TestContainer m_container;
    TySpDeviceInfo m_camera;
    TySpDeviceInfo m_other;
    // One call of the opener. The GUID is stored instead of the device, so a test can compare it
    // with m_camera or m_other directly.
    struct Opened
    {
        QString guid;
        bool live;
        QDateTime time;
    };
    QList<Opened> m_opened;
};

void tst_EventListView::initTestCase()
{
    QString error;
    GUI_SKIN::CSkinEntry *skin = loadSkin(0, &error);
    QVERIFY2(skin, qPrintable(error));
    UI::SetCurrentSkin(skin);
    QGlobalConfig::GetInstance()->SetSkinLibrary(skin);
    m_container.m_pSkinEntry = skin;
    // Pins the default locale, so text formatted through it does not vary with the machine's
    // language.
    QLocale::setDefault(QLocale::c());
    m_camera = AddHubDevice(PX_DEVICE_DOROZE_CAMERA, QStringLiteral("gate"), 1);
    m_other = AddHubDevice(PX_DEVICE_ONVIF_CAMERA, QStringLiteral("office"), 2);
    QVERIFY(m_camera && m_other);
    QVERIFY(AddHubUser(QStringLiteral("operator"), _PX_USER_INFO::kAllRights, true));
    // May use the camera, but has no playback right.
    QVERIFY(AddHubUser(QStringLiteral("watcher"), 1, false, {m_camera}));
}

void tst_EventListView::init()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    // The rights test leaves "watcher" logged in and the format test leaves other preferences
    // behind; without this reset the later tests would depend on the running order.
    hub->Set_LoginUser(QStringLiteral("operator"), false);
    hub->m_PreferenceData.date_format = SYSTEM_DATE_FORMAT(0);
    hub->m_PreferenceData.time_format = SYSTEM_TIME_FORMAT(0);
    m_opened.clear();
}

void tst_EventListView::cleanup()
{
    // The opener is static and its lambda captures this object's members. Left in place, it would
    // also add "Live" to the menu of tests that expect no entries.
    PxEventListView::SetQuickViewOpener(nullptr, false);
    // The views are locals of the test functions and are gone by now, so a model still registered
    // here means the container was not told of its end.
    QVERIFY(!m_container.m_pEventListModel);
}

std::unique_ptr<PxEventListView> tst_EventListView::shownView(int kind, int width, bool shared)
{
    auto view = std::make_unique<PxEventListView>(nullptr, &m_container, shared, kind);
    view->resize(width, 400);
    // The width checks need a view that is really laid out, so it is shown and exposed before
    // anything is measured.
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

void tst_EventListView::selectRow(PxEventListView &view, int row)
{
    // ClearAndSelect drops the earlier row, so exactly one row is selected afterwards; Rows
    // extends the selection from column 0 to the whole row.
    view.selectionModel()->select(view.model()->index(row, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void tst_EventListView::compactColumns()
{
    std::unique_ptr<PxEventListView> view = shownView(1, 300);
    QVERIFY(view);
    // A visible scroll bar would take its width from the 300 pixels that the columns share.
    QVERIFY(!view->verticalScrollBar()->isVisible());
    // The three visible columns split the width 3:3:4, so 300 gives 90, 90 and 120.
    QCOMPARE(view->columnWidth(0), 90);
    QCOMPARE(view->columnWidth(2), 90);
    QCOMPARE(view->columnWidth(5), 120);
    for (int hidden : {1, 3, 4})
        QVERIFY(view->isColumnHidden(hidden));
    QCOMPARE(view->verticalHeader()->defaultSectionSize(), 33);
    QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("EVENT"));
}

void tst_EventListView::fullColumnsAndTheEventCap()
{
    std::unique_ptr<PxEventListView> view = shownView(0, 1000);
    QVERIFY(view);
    auto widths = [&view] {
        QList<int> list;
        for (int column = 0; column < 6; ++column)
            list << view->columnWidth(column);
        return list;
    };
    // Shares of 18, 16, 16, 16, 16 and 18 percent: at 1000 pixels the two outer columns get 180
    // and the others 160.
    QCOMPARE(widths(), QList<int>({180, 160, 160, 160, 160, 180}));
    view->resize(1600, 400);
    QTRY_COMPARE(view->width(), 1600);
    // The event column stays at 160 although 16 percent of 1600 is 256. The 96 pixels left over go
    // half each to the outer columns, 288 + 48 = 336, so the sum is still 1600.
    QCOMPARE(widths(), QList<int>({336, 256, 160, 256, 256, 336}));
    // The same width again changes nothing, whatever the user did to the columns meanwhile.
    view->setColumnWidth(1, 200);
    const QList<int> before = widths();
    // A recalculation at this point would put column 1 back to 256.
    view->adjustColumnWidth();
    QCOMPARE(widths(), before);
    QCOMPARE(before.at(1), 200);
}

void tst_EventListView::firstViewSharesTheModelAndLoginChangesEmptyIt()
{
    auto first = std::make_unique<PxEventListView>(nullptr, &m_container, true, 1);
    PxEventTableItemModel *shared = first->GetModel();
    QVERIFY(shared);
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(m_container.m_pEventListModel, static_cast<QAbstractItemModel *>(shared));
    FeedBatch(*shared, {Notice(m_camera, XDI_EVENT_MOTION, QDateTime::currentDateTime())});

    auto second = std::make_unique<PxEventListView>(nullptr, &m_container, true, 0);
    QCOMPARE(second->GetModel(), shared);
    QCOMPARE(shared->rowCount(), 1); // a taken model keeps its rows
    // With shared false the view makes its own model even though the container already holds one.
    auto own = std::make_unique<PxEventListView>(nullptr, &m_container, false, 0);
    QVERIFY(own->GetModel() != shared);

    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(false);
    QCOMPARE(shared->rowCount(), 0);
    // Emptying removes the rows only; the six columns must survive, or the header and the widths
    // would be lost with them.
    QCOMPARE(shared->columnCount(), 6);

    // The view that made the model goes: the other keeps showing it, and the container keeps it.
    FeedBatch(*shared, {Notice(m_camera, XDI_EVENT_MOTION, QDateTime::currentDateTime())});
    first.reset();
    QCOMPARE(second->GetModel(), shared);
    QCOMPARE(second->model(), static_cast<QAbstractItemModel *>(shared));
    QCOMPARE(m_container.m_pEventListModel, static_cast<QAbstractItemModel *>(shared));
    QCOMPARE(shared->rowCount(), 1);
    // The last view goes: so does the model, and the container forgets it.
    QPointer<PxEventTableItemModel> gone(shared);
    second.reset();
    QVERIFY(!gone);
    QVERIFY(!m_container.m_pEventListModel);
    // Emitted with no view left: a connection that outlived its view would be hit here.
    emit QGlobalConfig::GetInstance()->ChangeLogginStatus(true);
}

void tst_EventListView::timeFormatFollowsThePreferences()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    auto view = std::make_unique<PxEventListView>(nullptr, &m_container, true, 1);
    QCOMPARE(view->GetDateTimeFormat(), QStringLiteral("yyyy/MM/dd AP hh:mm:ss"));
    const QDateTime when(QDate(2026, 3, 4), QTime(15, 6, 7), Qt::LocalTime);
    FeedBatch(*view->GetModel(), {Notice(m_camera, XDI_EVENT_MOTION, when)});
    hub->m_PreferenceData.date_format = SYSTEM_DATE_FORMAT(2);
    hub->m_PreferenceData.time_format = SYSTEM_TIME_FORMAT(1);
    emit hub->signalPreferenceChange();
    // Polled, so the view may take up the new format after the signal has returned.
    QTRY_COMPARE(view->GetDateTimeFormat(), QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    FeedBatch(*view->GetModel(), {Notice(m_camera, XDI_EVENT_MOTION, when.addSecs(1))});
    // The time text is fixed when a row is added. The new row 0 uses the 24-hour format, while row
    // 1 keeps "PM 03:06:07" from before the change.
    QCOMPARE(view->model()->index(0, 5).data().toString(), QStringLiteral("03/04/2026 15:06:08"));
    QCOMPARE(view->model()->index(1, 5).data().toString(), QStringLiteral("2026/03/04 PM 03:06:07"));
}

void tst_EventListView::copyModelClonesRowsInOrder()
{
    auto shared = std::make_unique<PxEventListView>(nullptr, &m_container, true, 0);
    auto copy = std::make_unique<PxEventListView>(nullptr, &m_container, false, 0);
    const QDateTime when = QDateTime::currentDateTime();
    FeedBatch(*shared->GetModel(),
              {Notice(m_camera, XDI_EVENT_MOTION, when), Notice(m_other, XDI_EVENT_TAMPERING, when),
               Notice(m_camera, XDI_EVENT_VIDEO_LOSS, when.addSecs(2))});
    // This row must vanish: CopyModel replaces the content, so the count below is 3 and not 4.
    FeedBatch(*copy->GetModel(), {Notice(m_other, XDI_EVENT_MOTION, when)});
    copy->CopyModel(shared->GetModel());
    QAbstractItemModel *source = shared->GetModel();
    QAbstractItemModel *target = copy->GetModel();
    QCOMPARE(target->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column) {
            // itemData compares a cell's roles as a map, not just its displayed text.
            const QMap<int, QVariant> expected = source->itemData(source->index(row, column));
            QCOMPARE(target->itemData(target->index(row, column)), expected);
        }
    // Later notices land on top, so the last of the batch is row 0 and the first is row 2; the
    // copy must not reverse this.
    QCOMPARE(target->index(0, 2).data().toString(), QStringLiteral("Video Loss"));
    QCOMPARE(target->index(2, 2).data().toString(), QStringLiteral("Motion"));
}

void tst_EventListView::menuOffersOnlyWhatWorks()
{
    auto view = std::make_unique<PxEventListView>(nullptr, &m_container, true, 0);
    QCOMPARE(view->menuEntries(), QStringList());
    view->m_bFullScreen = true;
    QCOMPARE(view->menuEntries(), QStringList({QStringLiteral("Close Fullscreen")}));
    view->m_bFullScreen = false;
    auto opener = [this](const TySpDeviceInfo &device, bool live, const QDateTime &time, QObject *) {
        m_opened << Opened {device->GetGuid(), live, time};
    };
    // The second argument says whether playback is offered: false gives "Live" alone, true adds
    // "Playback". The empty strings in the longer list below stand between the entries.
    PxEventListView::SetQuickViewOpener(opener, false);
    QCOMPARE(view->menuEntries(), QStringList({QStringLiteral("Live")}));
    PxEventListView::SetQuickViewOpener(opener, true);
    view->m_bFullScreen = true;
    QCOMPARE(view->menuEntries(),
             QStringList({QStringLiteral("Live"), QString(), QStringLiteral("Playback"), QString(),
                          QStringLiteral("Close Fullscreen")}));
    // Nothing selected: the actions do nothing.
    view->slotActLiveConnect();
    view->slotActPlayBackConnect();
    QVERIFY(m_opened.isEmpty());
}

void tst_EventListView::actionsCheckTheRightsWhenTheyRun()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    auto view = std::make_unique<PxEventListView>(nullptr, &m_container, true, 0);
    PxEventListView::SetQuickViewOpener(
        [this](const TySpDeviceInfo &device, bool live, const QDateTime &time, QObject *) {
            m_opened << Opened {device->GetGuid(), live, time};
        },
        true);
    const QDateTime when(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::LocalTime);
    // The notice fed last is on top, so "gate" is row 0 and "office" row 1.
    FeedBatch(*view->GetModel(), {Notice(m_other, XDI_EVENT_MOTION, when), Notice(m_camera, XDI_EVENT_MOTION, when)});
    QCOMPARE(view->GetModel()->rowCount(), 2);

    selectRow(*view, 1); // office
    view->slotActPlayBackConnect();
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.last().guid, m_other->GetGuid());
    QCOMPARE(m_opened.last().live, false);
    // Playback gets the time of the selected event, not the current time.
    QCOMPARE(m_opened.last().time, when);

    // The watcher may not use "office" and has no playback right.
    hub->Set_LoginUser(QStringLiteral("watcher"), false);
    view->slotActLiveConnect();
    selectRow(*view, 0); // gate
    view->slotActPlayBackConnect();
    // Still one entry, which covers both refusals: live on "office", a camera the watcher may not
    // use, and playback on "gate" without the playback right.
    QCOMPARE(m_opened.size(), 1);
    view->slotActLiveConnect();
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.last().guid, m_camera->GetGuid());
    QCOMPARE(m_opened.last().live, true);
}

void tst_EventListView::unskinnedListStillEmptiesAtLogout()
{
    QGlobalConfig *hub = QGlobalConfig::GetInstance();
    GUI_SKIN::CSkinEntry *skin = hub->GetSkinLibrary();
    // Both places that hold the skin are cleared, and a fresh container is used because
    // m_container carries the skin too. Only the constructor runs without one.
    hub->SetSkinLibrary(nullptr);
    UI::SetCurrentSkin(nullptr);
    TestContainer bare;
    auto view = std::make_unique<PxEventListView>(nullptr, &bare, true, 1);
    // Restored before the first check, since a failing QCOMPARE returns from the function at once
    // and would leave the program without a skin.
    hub->SetSkinLibrary(skin);
    UI::SetCurrentSkin(skin);
    FeedBatch(*view->GetModel(), {Notice(m_camera, XDI_EVENT_MOTION, QDateTime::currentDateTime())});
    QCOMPARE(view->GetModel()->rowCount(), 1);
    QCOMPARE(view->menuEntries(), QStringList());
    // The connection to the login signal must be made even when the constructor finds no skin, or
    // the row would stay.
    emit hub->ChangeLogginStatus(false);
    QCOMPARE(view->GetModel()->rowCount(), 0);
    view.reset();
    QVERIFY(!bare.m_pEventListModel);
}

QTEST_MAIN(tst_EventListView)
#include "tst_eventlistview.moc"
