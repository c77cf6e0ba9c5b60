// Applying whole-screen favourites offscreen: the main window with its embedded main panel, the
// real tab widgets and live panels, a hub on real SQLite files and the activity log. Two main
// panels are captured, the screen is changed, and the favourite brings back the windows, tabs,
// layouts, event spots and the cameras asked for on their tiles; panel records a user may not
// open make no window, and the records after them still reach their own windows.
#include "MainWindowTest.h"
#include "Sqlite3Query.h"
#include "TestUsers.h"

#include "Config/FavoriteManager.h"
#include "Favorites/FavoriteScreen.h"
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "Live/LivePanel.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabWidget.h"
#include "Session/XDIManage.h"
#include "Session/XDIManager.h"
#include "Shell/Ruridure.h"
#include "Widgets/ColorMessageBox.h"
#include "vistaro/Vistaro.h"

#include <QCursor>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QCoreApplication>
#include <QEvent>
#include <QRect>
#include <QRegularExpression>
#include <QTest>

using REZEZIVED2::DispPanel;
using REZEZIVED2::LivePanel;
using REZEZIVED2::MainPanel;
using REZEZIVED2::TabWidget;

namespace {

constexpr int kLayout2x2 = 10001;
constexpr int kLayout3x3 = 10002;
constexpr int kLayout4x4 = 10003;

QList<int> Kinds(MainPanel *panel)
{
    QList<int> kinds;
    panel->forEachDisplay([&kinds](DispPanel *display) { kinds << display->GetPrimaryClassification(); });
    return kinds;
}

LivePanel *Live(MainPanel *panel, int index)
{
    return qobject_cast<LivePanel *>(panel->GetTabWidget()->Display(index));
}

} // namespace

class tst_FavoriteApply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoWindowsComeBackAsCaptured();
    void windowsGoToThePanelsMadeForTheirRecords();
    void tabsTheUserHasNoRightForStayOut();
    void tabsOfUnknownKindAreSkippedAndLogged();
    void nobodyLoggedInLeavesTheScreenAndLogs();
    void restoreFavouriteIsStoredAndComesBackAtTheFirstLogin();
    void firstLoginWithoutFavouriteOpensTheDefaultTabs_data();
    void firstLoginWithoutFavouriteOpensTheDefaultTabs();

private:
    void logIn(const QString &id, quint64 authority);
    void clearScreen();
    int applyLogRows(const QString &name);
    MainPanel *first() const { return Ruridure::GetInstance()->GetMainPanel(0); }

    QGlobalConfig *m_hub = nullptr;
    QList<TySpDeviceInfo> m_cameras;
};

void tst_FavoriteApply::initTestCase()
{
    QString error;
    QVERIFY2(MainWindowTest::setUpHub(&error), qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    QVERIFY(MainWindowTest::showWithEmbeddedPanel());

    for (const char *name : {"gate", "yard"}) {
        TySpDeviceInfo camera(new DEVICE_INFO);
        camera->SetDeviceType(PX_DEVICE_DOROZE_CAMERA);
        camera->SetDeviceName(QString::fromLatin1(name));
        camera->SetAddress(QStringLiteral("127.0.0.1"));
        QVERIFY(m_hub->CreateDevice(camera, true, false));
        // A session without a plug-in: a tile's request for the camera's stream is made and
        // refused, with a warning that names the tile.
        CXDIManage *session = GetXDIManager()->Add(PX_DEVICE_DOROZE_CAMERA, camera->GetGuid(), 0, false);
        QVERIFY(session);
        camera->SetManagerID(unsigned(session->GetManagerID()));
        m_cameras << camera;
    }
}

void tst_FavoriteApply::init()
{
    // Away from every tab bar: a panel handed to the main window would otherwise dock there.
    QCursor::setPos(5000, 5000);
    // The embedded panel opens with a live panel of its own; every test starts from none.
    clearScreen();
    logIn(QStringLiteral("operator"), 8191);
}

void tst_FavoriteApply::cleanup()
{
    clearScreen();
}

void tst_FavoriteApply::logIn(const QString &id, quint64 authority)
{
    TySpUserInfo user = m_hub->GetUserByID(id);
    if (!user) {
        user = NewTestUser(id, QStringLiteral("pw"), authority);
        user->full_access = true;
        QVERIFY(m_hub->CreateUser(user, true));
    }
    m_hub->Set_LoginUser(id, false);
}

void tst_FavoriteApply::clearScreen()
{
    Ruridure *window = Ruridure::GetInstance();
    for (MainPanel *panel : window->GetMainPanel()) {
        if (panel->GetID() != 0)
            window->DeleteMainPanel(panel->GetID());
    }
    first()->GetTabWidget()->DeleteAllDispPanel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window->GetMainPanel().size(), 1);
}

int tst_FavoriteApply::applyLogRows(const QString &name)
{
    // The log's writer thread stores entries in its own time.
    if (!Ruridure::FlushActivityLog(30000))
        return -1;
    const QString database = m_hub->GetWorkDir() + QStringLiteral("/activeLogDatabase.db3");
    return Sqlite3Query(
               database,
               QStringLiteral("SELECT COUNT(*) FROM tlb_log WHERE log = 24 AND IFNULL(user, '') = '%1' AND etc = '%2';")
                   .arg(m_hub->Get_LoginUser(), name))
        .toInt();
}

void tst_FavoriteApply::twoWindowsComeBackAsCaptured()
{
    Ruridure *window = Ruridure::GetInstance();
    TabWidget *tabs = first()->GetTabWidget();
    auto *live1 = qobject_cast<LivePanel *>(tabs->addDisplay(ePrimaryLive1));
    auto *live2 = qobject_cast<LivePanel *>(tabs->addDisplay(ePrimaryLive2));
    QVERIFY(live1 && live2);
    live1->ChangeLayout(kLayout3x3);
    live1->currentPage(1);
    QVERIFY(live1->SetEventChannel(2, true));
    QVERIFY(live1->SetDeviceID(10, m_cameras.at(0)->GetGuid()));
    QVERIFY(live2->SetDeviceID(0, m_cameras.at(1)->GetGuid()));
    tabs->setCurrentIndex(1);

    DispPanel *created = tabs->CreatePanel(ePrimaryLive3);
    QVERIFY(created);
    MainPanel *detached = window->AddMainPanel(created);
    QVERIFY(detached && detached != first());
    const QRect detachedRect(120, 90, 980, 640);
    detached->setGeometry(detachedRect);
    auto *live3 = qobject_cast<LivePanel *>(created);
    live3->ChangeLayout(kLayout2x2);
    QVERIFY(live3->SetDeviceID(3, m_cameras.at(0)->GetGuid()));
    detached->slotToggleSideVisible();
    QVERIFY(!detached->isSideVisible());

    CFavoriteScreen manager;
    tagFavoriteStruct captured;
    captured.favorite_name = QStringLiteral("Two windows");
    captured.type = QStringLiteral("All");
    for (MainPanel *panel : window->GetMainPanel())
        captured.panels << manager.MakeFavoriteStruct(panel);
    QCOMPARE(captured.panels.size(), 2);
    QCOMPARE(captured.panels.at(0).select_tab, int(TAB_LIVE2));
    QCOMPARE(captured.panels.at(1).rect, detachedRect);
    const TySpFavoriteInfo favorite = manager.ConvertFavoriteXml(manager.ConvertFavoriteStruct(captured));
    favorite->favorite_name = captured.favorite_name;

    // Rearranged: the detached window is gone, the embedded one shows another live panel.
    clearScreen();
    QVERIFY(tabs->addDisplay(ePrimaryLive4));
    const int before = applyLogRows(captured.favorite_name);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be opened for tile 10$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be opened for tile 0$"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be opened for tile 3$"));
    QCOMPARE(manager.ApplyFavorite(*favorite, nullptr), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QList<MainPanel *> panels = window->GetMainPanel();
    QCOMPARE(panels.size(), 2);
    QCOMPARE(Kinds(panels.at(0)), QList<int>({0, 1}));
    QCOMPARE(panels.at(0)->GetTabWidget()->currentIndex(), 1);
    LivePanel *again1 = Live(panels.at(0), 0);
    QCOMPARE(again1->GetViewLayout(), kLayout3x3);
    QCOMPARE(again1->m_pDisplay->GetViewLayout(), kLayout3x3);
    QCOMPARE(again1->currentPage(), 1);
    QVERIFY(again1->IsEnableEventChannel(2));
    QCOMPARE(Live(panels.at(0), 1)->GetViewLayout(), kLayout4x4);

    MainPanel *back = panels.at(1);
    QCOMPARE(back->GetID(), quint16(1));
    QCOMPARE(Kinds(back), QList<int>({2}));
    QCOMPARE(back->geometry(), detachedRect);
    QVERIFY(!back->isSideVisible());
    QCOMPARE(Live(back, 0)->GetViewLayout(), kLayout2x2);
    QTRY_COMPARE_WITH_TIMEOUT(applyLogRows(captured.favorite_name), before + 1, 20000);
}

void tst_FavoriteApply::windowsGoToThePanelsMadeForTheirRecords()
{
    // A live-only user: the detached record that holds only a playback tab makes no window. The
    // records after it keep their own side panel, current tab and geometry.
    logIn(QStringLiteral("live-only"), 1);
    tagFavoriteStruct favorite;
    favorite.favorite_name = QStringLiteral("Refused in the middle");
    const auto record = [](qint64 index, int tab, QRect rect, bool side) {
        tagFavoritePanel panel;
        panel.index = index;
        panel.rect = rect;
        panel.show_side_menu = side;
        panel.select_tab = tab;
        tagFavoriteTab entry;
        entry.id = tab;
        panel.tabs << entry;
        return panel;
    };
    const QRect r1(100, 100, 960, 600), r2(200, 200, 970, 610), r3(300, 300, 980, 620);
    favorite.panels << record(0, TAB_LIVE1, Ruridure::GetInstance()->geometry(), true) << record(1, TAB_LIVE2, r1, true)
                    << record(2, TAB_PLAYBACK1, r2, true) << record(3, TAB_LIVE3, r3, false);
    CFavoriteScreen().ApplyFavorite(favorite, nullptr);

    const QList<MainPanel *> panels = Ruridure::GetInstance()->GetMainPanel();
    QCOMPARE(panels.size(), 3);
    QCOMPARE(Kinds(panels.at(1)), QList<int>({1}));
    QCOMPARE(panels.at(1)->geometry(), r1);
    QVERIFY(panels.at(1)->isSideVisible());
    QCOMPARE(Kinds(panels.at(2)), QList<int>({2}));
    QCOMPARE(panels.at(2)->geometry(), r3);
    QVERIFY(!panels.at(2)->isSideVisible());
}

void tst_FavoriteApply::tabsTheUserHasNoRightForStayOut()
{
    logIn(QStringLiteral("playback-only"), 32);
    tagFavoriteStruct favorite;
    favorite.favorite_name = QStringLiteral("Live wall");
    tagFavoritePanel embedded;
    tagFavoriteTab tab;
    tab.id = TAB_LIVE1;
    embedded.tabs << tab;
    tab.id = TAB_LIVE2;
    embedded.tabs << tab;
    tagFavoritePanel detached;
    detached.index = 1;
    tab.id = TAB_LIVE3;
    detached.tabs << tab;
    favorite.panels << embedded << detached;
    QVERIFY(first()->GetTabWidget()->addDisplay(ePrimaryLive1));
    const int before = applyLogRows(favorite.favorite_name);

    CFavoriteScreen().ApplyFavorite(favorite, nullptr);
    QCOMPARE(Ruridure::GetInstance()->GetMainPanel().size(), 1);
    QCOMPARE(Kinds(first()), QList<int>());
    QTRY_COMPARE_WITH_TIMEOUT(applyLogRows(favorite.favorite_name), before + 1, 20000);
}

void tst_FavoriteApply::tabsOfUnknownKindAreSkippedAndLogged()
{
    tagFavoriteStruct favorite;
    tagFavoritePanel embedded;
    tagFavoriteTab tab;
    tab.id = 99;
    embedded.tabs << tab;
    tab.id = TAB_NONE;
    embedded.tabs << tab;
    tab.id = TAB_LIVE4;
    embedded.tabs << tab;
    favorite.panels << embedded;
    QTest::ignoreMessage(QtWarningMsg, "favorite tab of unknown kind 99 skipped");
    QTest::ignoreMessage(QtWarningMsg, "favorite tab of unknown kind 15 skipped");
    CFavoriteScreen().ApplyFavorite(favorite, nullptr);
    QCOMPARE(Kinds(first()), QList<int>({3}));
}

void tst_FavoriteApply::nobodyLoggedInLeavesTheScreenAndLogs()
{
    QVERIFY(first()->GetTabWidget()->addDisplay(ePrimaryLive2));
    m_hub->Set_LoginUser(QString(), false);
    tagFavoriteStruct favorite;
    favorite.favorite_name = QStringLiteral("Nobody");
    tagFavoritePanel embedded;
    tagFavoriteTab tab;
    tab.id = TAB_LIVE1;
    embedded.tabs << tab;
    favorite.panels << embedded;
    const int before = applyLogRows(favorite.favorite_name);
    CFavoriteScreen().ApplyFavorite(favorite, nullptr);
    QCOMPARE(Kinds(first()), QList<int>({1}));
    QVERIFY(Ruridure::GetInstance()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(applyLogRows(favorite.favorite_name), before + 1, 20000);
}

void tst_FavoriteApply::restoreFavouriteIsStoredAndComesBackAtTheFirstLogin()
{
    Ruridure *window = Ruridure::GetInstance();
    // Logged in as an operator does: the favourite carries the password as typed, not the
    // verifier the user record holds.
    m_hub->Set_LoginUser(QString(), false);
    window->SetFirstLogin(false);
    first()->slotProcessTryLogin(QStringLiteral("operator"), QStringLiteral("pw"));
    QCOMPARE(m_hub->Get_LoginUser(), QStringLiteral("operator"));
    clearScreen();
    TabWidget *tabs = first()->GetTabWidget();
    auto *live = qobject_cast<LivePanel *>(tabs->addDisplay(ePrimaryLive2));
    QVERIFY(live);
    live->ChangeLayout(kLayout2x2);
    DispPanel *created = tabs->CreatePanel(ePrimaryLive4);
    MainPanel *detached = window->AddMainPanel(created);
    QVERIFY(detached && detached != first());
    const QRect rect(150, 120, 990, 650);
    detached->setGeometry(rect);

    Ruridure::UpsertRestoreFavorite();
    const QString database = m_hub->GetWorkDir() + QStringLiteral("/configDatabase.db3");
    const QString stored = Sqlite3Query(
        database, QStringLiteral("SELECT _value FROM tbl_informations WHERE _key = 'RESTORE_FAVORITE';"));
    QFavoriteManager manager;
    const TySpFavoriteInfo read = manager.ConvertFavoriteXml(stored);
    QCOMPARE(read->favorite_name, QStringLiteral("RESTORE_FAVORITE"));
    QVERIFY(read->is_default);
    QCOMPARE(read->login_id, QStringLiteral("operator"));
    QCOMPARE(read->login_password, QStringLiteral("pw"));
    QVERIFY2(!stored.contains(QStringLiteral("\"loginPW=\"pw\"")), "the password is stored enciphered");
    QVERIFY2(!stored.contains(QStringLiteral("pbkdf2")), "the user's verifier went into the favourite");
    QCOMPARE(read->panels.size(), 2);
    QCOMPARE(read->panels.at(1).rect, rect);
    QCOMPARE(read->panels.at(1).tabs.size(), 1);
    QCOMPARE(read->panels.at(1).tabs.at(0).id, int(TAB_LIVE4));

    // The next run's first login asks, and Yes brings the arrangement back.
    clearScreen();
    m_hub->Set_LoginUser(QString(), false);
    m_hub->m_PreferenceData.auto_restore_enable = true;
    window->SetFirstLogin(true);
    QStringList asked;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&asked] {
        auto *box = qobject_cast<QColorMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked << box->messageLabel()->text();
        box->slotClickedMenuButton(0); // Yes
    });
    answer.start();
    first()->slotProcessTryLogin(QStringLiteral("operator"), QStringLiteral("pw"));
    answer.stop();
    m_hub->m_PreferenceData.auto_restore_enable = false;
    QCOMPARE(asked, QStringList {QStringLiteral("Are you sure you want to last session restore?")});
    QVERIFY(!window->IsFirstLogin());
    const QList<MainPanel *> panels = window->GetMainPanel();
    QCOMPARE(panels.size(), 2);
    QCOMPARE(Kinds(panels.at(0)), QList<int>({1}));
    QCOMPARE(Live(panels.at(0), 0)->GetViewLayout(), kLayout2x2);
    QCOMPARE(Kinds(panels.at(1)), QList<int>({3}));
    QCOMPARE(panels.at(1)->geometry(), rect);
    QTRY_COMPARE_WITH_TIMEOUT(applyLogRows(QStringLiteral("RESTORE_FAVORITE")), 1, 20000);
}

void tst_FavoriteApply::firstLoginWithoutFavouriteOpensTheDefaultTabs_data()
{
    // The rule: live with the live right, playback with the playback right, the event panel
    // always, then map, status and log each with its right (the plate-recognition edition opens
    // its panel instead); the live tab is made current.
    QTest::addColumn<quint64>("authority");
    // the kinds the rule opens, in order (playback as Playback1, 5; map as Map1, 10)
    QTest::addColumn<QList<int>>("rule");
    QTest::newRow("every right") << quint64(0x1FFF) << QList<int>({0, 5, 15, 10, 7, 8});
    QTest::newRow("live and playback") << quint64(0x0021) << QList<int>({0, 5, 15, 10});
    QTest::newRow("live, map and log") << quint64(0x0501) << QList<int>({0, 15, 10, 8});
    QTest::newRow("live only") << quint64(0x0001) << QList<int>({0, 15, 10});
}

void tst_FavoriteApply::firstLoginWithoutFavouriteOpensTheDefaultTabs()
{
    QFETCH(quint64, authority);
    QFETCH(QList<int>, rule);
    // The kinds whose panels wait for their features are made by no tab widget yet: the rule's
    // tabs of those kinds stay out until they are built.
    QList<int> expected;
    for (int kind : qAsConst(rule)) {
        if (kind == 0 || TabWidget::IsKindAvailable(EPrimaryClassification(kind)))
            expected << kind;
    }
    QVERIFY(expected.contains(15));

    // Nothing to restore (the preference is off): the default tabs.
    const QString id = QStringLiteral("first-%1").arg(authority, 0, 16);
    logIn(id, authority);
    m_hub->m_PreferenceData.auto_restore_enable = false;
    m_hub->Set_LoginUser(QString(), false);
    Ruridure::GetInstance()->SetFirstLogin(true);
    first()->slotProcessTryLogin(id, QStringLiteral("pw"));
    QCOMPARE(Kinds(first()), expected);
    QCOMPARE(first()->GetTabWidget()->currentIndex(), expected.indexOf(0));
    QCOMPARE(Ruridure::GetInstance()->GetMainPanel().size(), 1);

    // A later login opens nothing more.
    first()->slotProcessTryLogin(id, QStringLiteral("pw"));
    QCOMPARE(Kinds(first()), expected);
}

int main(int argc, char *argv[])
{
    // The main window's threads end with the process; its own end is tested elsewhere.
    return MainWindowTest::run<tst_FavoriteApply>(argc, argv, "tst_favoriteapply", MainWindowTest::ExitAtOnce);
}

#include "tst_favoriteapply.moc"
