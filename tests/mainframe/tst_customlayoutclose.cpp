// Custom layout editing that ends because its panel goes, offscreen in the real main window: the
// embedded main panel holds Live 1 and Live 2, a detached one Live 3; Layout -> Add on Live 1
// binds the embedded tab bar's layout buttons to it and disables every panel's Layout button.
// Then Live 1 goes: its tab is closed, every tab of its window is deleted, or a favourite is
// applied (or Live 3 edits and its detached window is deleted). The tab bar must let go of it
// (under AddressSanitizer a bar that kept it reads freed memory when it next checks its buttons,
// as after a resize) and the Layout buttons of the panels left must work again.
#include "MainWindowTest.h"
#include "TestUsers.h"

#include "Favorites/FavoriteScreen.h"
#include "Config/GlobalConfig.h"
#include "Live/LivePanel.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/TabBar.h"
#include "MainFrame/TabWidget.h"
#include "Session/XDIManager.h"
#include "Shell/Ruridure.h"
#include "Widgets/OrviaButton.h"
#include "vistaro/Vistaro.h"

#include <QCursor>
#include <QPointer>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

using REZEZIVED2::DispPanel;
using REZEZIVED2::LivePanel;
using REZEZIVED2::MainPanel;
using REZEZIVED2::TabBar;
using REZEZIVED2::TabWidget;

namespace {

enum class End { TabClosed, AllTabsDeleted, FavouriteApplied, WindowDeleted };

} // namespace

Q_DECLARE_METATYPE(End)

class tst_CustomLayoutClose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editingPanelThatGoesEndsTheEdit_data();
    void editingPanelThatGoesEndsTheEdit();

private:
    void clearScreen();
    MainPanel *first() const { return Ruridure::GetInstance()->GetMainPanel(0); }

    QGlobalConfig *m_hub = nullptr;
};

void tst_CustomLayoutClose::initTestCase()
{
    QString error;
    QVERIFY2(MainWindowTest::setUpHub(&error), qPrintable(error));
    m_hub = QGlobalConfig::GetInstance();
    QVERIFY(MainWindowTest::showWithEmbeddedPanel());

    TySpUserInfo user = NewTestUser(QStringLiteral("operator"), QStringLiteral("pw"));
    user->full_access = true;
    QVERIFY(m_hub->CreateUser(user, true));
}

void tst_CustomLayoutClose::init()
{
    // Away from every tab bar: a panel handed to the main window would otherwise dock there.
    QCursor::setPos(5000, 5000);
    clearScreen();
    m_hub->Set_LoginUser(QStringLiteral("operator"), false);
}

void tst_CustomLayoutClose::cleanup()
{
    clearScreen();
}

void tst_CustomLayoutClose::clearScreen()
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

void tst_CustomLayoutClose::editingPanelThatGoesEndsTheEdit_data()
{
    QTest::addColumn<End>("end");
    QTest::newRow("its tab closed") << End::TabClosed;
    QTest::newRow("every tab of its window deleted") << End::AllTabsDeleted;
    QTest::newRow("a favourite applied") << End::FavouriteApplied;
    QTest::newRow("its detached window deleted") << End::WindowDeleted;
}

void tst_CustomLayoutClose::editingPanelThatGoesEndsTheEdit()
{
    QFETCH(End, end);
    Ruridure *window = Ruridure::GetInstance();
    TabWidget *tabs = first()->GetTabWidget();
    QPointer<LivePanel> live1(qobject_cast<LivePanel *>(tabs->addDisplay(ePrimaryLive1)));
    QPointer<LivePanel> live2(qobject_cast<LivePanel *>(tabs->addDisplay(ePrimaryLive2)));
    QVERIFY(live1 && live2);
    DispPanel *created = tabs->CreatePanel(ePrimaryLive3);
    QVERIFY(created);
    MainPanel *detached = window->AddMainPanel(created);
    QVERIFY(detached && detached != first());
    QPointer<LivePanel> live3(qobject_cast<LivePanel *>(created));
    QVERIFY(live3);
    tabs->setCurrentIndex(0);

    QPointer<LivePanel> editor = end == End::WindowDeleted ? live3 : live1;
    QPointer<TabBar> bar = editor->GetMainPanel()->GetTabWidget()->GetTabBar();
    editor->slotAddLayout();
    QVERIFY(editor->m_pDisplay->IsEnableCustomLayout());
    QCOMPARE(bar->GetCustomLayoutDispPanel(), editor.data());
    QVERIFY(bar->IsEnableCustomLayout());
    for (LivePanel *panel : {live1.data(), live2.data(), live3.data()})
        QVERIFY(!panel->GetBottomButton(LivePanel::BtnLayout)->isEnabled());

    switch (end) {
    case End::TabClosed:
        emit tabs->tabCloseRequested(0);
        break;
    case End::AllTabsDeleted:
        tabs->DeleteAllDispPanel();
        break;
    case End::FavouriteApplied: {
        tagFavoriteStruct favorite;
        favorite.favorite_name = QStringLiteral("One wall");
        tagFavoritePanel embedded;
        tagFavoriteTab tab;
        tab.id = TAB_LIVE2;
        embedded.tabs << tab;
        favorite.panels << embedded;
        CFavoriteScreen().ApplyFavorite(favorite, nullptr);
        break;
    }
    case End::WindowDeleted:
        window->DeleteMainPanel(detached->GetID());
        // The window's own bar goes with it; the embedded one must not have been bound.
        bar = tabs->GetTabBar();
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());
    QVERIFY(bar);

    QVERIFY(!bar->IsEnableCustomLayout());
    QVERIFY(!bar->GetCustomLayoutDispPanel());
    // A narrower window makes the bar check its layout buttons again.
    window->resize(window->width() - 60, window->height());
    bar->resize(bar->width() - 60, bar->height());
    bar->CheckCustomLayoutBtns();
    for (int i = 0; i < 4; ++i)
        QVERIFY(bar->GetLayoutButton(i)->isHidden());

    int left = 0;
    for (MainPanel *main : window->GetMainPanel()) {
        main->forEachDisplay([&left](DispPanel *display) {
            auto *live = qobject_cast<LivePanel *>(display);
            QVERIFY(live);
            ++left;
            QVERIFY2(live->GetBottomButton(LivePanel::BtnLayout)->isEnabled(), qPrintable(live->GetDisplayName()));
            QVERIFY(!live->m_pDisplay->IsEnableCustomLayout());
        });
    }
    QCOMPARE(left, end == End::TabClosed || end == End::WindowDeleted ? 2 : 1);
}

int main(int argc, char *argv[])
{
    // The main window's threads end with the process; its own end is tested elsewhere.
    return MainWindowTest::run<tst_CustomLayoutClose>(argc, argv, "tst_customlayoutclose", MainWindowTest::ExitAtOnce);
}

#include "tst_customlayoutclose.moc"
