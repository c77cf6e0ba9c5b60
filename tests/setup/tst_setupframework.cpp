// The shared setup record, the menu strip, the page base and the tab page: selection reports,
// ids against indexes, sizes from the skin, the five-page limit and Escape inside a page.
#include "SetupKit/Framework/MenuDialog.h"
#include "SetupKit/Framework/MenuWidget.h"
#include "SetupKit/Framework/TabDialog.h"
#include "SetupKit/Views/SetupUxCallback.h"
#include "SetupKit/Views/VxSetupContainer.h"
#include "SkinLoader.h"
#include "TestContainer.h"
#include "Widgets/TextColorButton.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

namespace {

// Keeps every reported index in order, so a repeated report can be told from a single one.
struct RecordingMenuCallback : QMenuWidget::Callback
{
    QList<int> indexes;
    void OnMenuWigetSelChanged(QMenuWidget *, int index) override { indexes.append(index); }
};

struct RecordingWindow : SetupUxCallback
{
    QList<bool> calls;
    void onEnableWindow(bool bEnable) override { calls.append(bEnable); }
};

// A page that counts its refreshes.
class CountingPage : public QMenuDialog
{
public:
    CountingPage(QWidget *parent, Qt::WindowFlags flags)
        : QMenuDialog(parent, flags)
    { }
    void UpdateData(bool bUpdate) override { updates.append(bUpdate); }
    QList<bool> updates;
};

// Reads the drawn state of each button. The strip holds this apart from GetCurSel(), and several
// tests compare the two because they can differ.
QList<bool> selectedLooks(const QMenuWidget &menu)
{
    QList<bool> looks;
    for (int i = 0; i < menu.GetCount(); ++i)
        looks.append(menu.GetButton(i)->IsSelected());
    return looks;
}

} // namespace

// The tests share one VxSetupContainer record, so a test that changes its container or skin has to
// put them back. In the menu tests, ids start at 1 and keep counting after a deletion, while
// indexes start at 0 and close up: slotClickedMenuButton() and HiddenMenu() take an id, the other
// calls an index.
class TestSetupFramework : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordOutlivesWindowButForgetsIt();
    void clickingTheSelectedEntryReportsItAgain();
    void setCurSelMovesOnlyTheIndex();
    void hiddenMenuTakesAnId();
    void emptyCaptionKeepsThePreviousSize();
    void indexesOutsideTheStripAreIgnored();
    void idsWrapInOneByte();
    void showWindowChangesOnlyOnce();
    void tabPageShowsOneSubPagePerClick();
    void menuSelectionRefreshesThePage();
    void escapeInsideAPageChangesNothing();
    void sixthSubPageIsRefused();
    void tabPageWithoutSkinKeepsDefaults();

private:
    TestContainer m_container;
    GUI_SKIN::CSkinEntry *m_skin = nullptr;
};

void TestSetupFramework::initTestCase()
{
    QString error;
    m_skin = loadSkin(0, &error);
    QVERIFY2(m_skin, qPrintable(error));
    // The skin goes into the container first, because the record takes its own skin entry from the
    // container in SetWindow().
    m_container.m_pSkinEntry = m_skin;
    VxSetupContainer::instance()->SetWindow(&m_container, nullptr, nullptr);
}

// A page built after its window closed must not reach the deleted window or copy.
void TestSetupFramework::recordOutlivesWindowButForgetsIt()
{
    VxSetupContainer *record = VxSetupContainer::instance();
    QCOMPARE(VxSetupContainer::instance(), record);
    QCOMPARE(VxSetupContainer::sVxsetupContainer, record);
    QCOMPARE(record->m_pSkinEntry, m_skin);

    RecordingWindow first;
    RecordingWindow second;
    auto *config = reinterpret_cast<QGlobalConfig *>(&first); // only compared, never read
    record->SetWindow(&m_container, &first, config);
    record->EnableWindow(false);
    record->EnableWindow(true);
    QCOMPARE(first.calls, (QList<bool> {false, true}));

    // Earlier calls decide where the counter stands, so the checks are relative: it counts down,
    // giving before - 1 now and before - 2 after the next window is set.
    const long long before = record->m_nTempDeviceIndex;
    QCOMPARE(record->NextTempDeviceIndex(), before - 1);

    record->ClearWindow(&second); // another window's end leaves this one's fields
    QCOMPARE(record->m_pCallback, &first);
    record->ClearWindow(&first);
    QCOMPARE(record->m_pCallback, nullptr);
    QCOMPARE(record->m_pConfig, nullptr);
    // Only the callback and the configuration are forgotten. Container and skin stay, so pages
    // built afterwards still find them.
    QCOMPARE(record->m_pContainer, &m_container);
    QCOMPARE(record->m_pSkinEntry, m_skin);
    record->EnableWindow(false); // nobody to call
    QCOMPARE(first.calls.size(), 2);
    // The counter keeps running across windows.
    record->SetWindow(&m_container, &second, nullptr);
    QCOMPARE(record->NextTempDeviceIndex(), before - 2);
    // The record must drop this callback before the local window goes out of scope, or later tests
    // would run with a dangling pointer.
    record->ClearWindow(&second);
}

void TestSetupFramework::clickingTheSelectedEntryReportsItAgain()
{
    RecordingMenuCallback callback;
    QMenuWidget menu(nullptr, &callback);
    for (const char *caption : {"Devices", "Users", "Events"})
        menu.AddMenu(QString::fromLatin1(caption));
    QCOMPARE(menu.GetCount(), 3);
    // Adding entries selects none of them, so the index is -1 although the strip is not empty.
    QCOMPARE(menu.GetCurSel(), -1);

    menu.GetButton(1)->click();
    // The second click changes nothing in the strip but still has to be reported.
    menu.GetButton(1)->click();
    QCOMPARE(callback.indexes, (QList<int> {1, 1}));
    QCOMPARE(menu.GetCurSel(), 1);
    QCOMPARE(selectedLooks(menu), (QList<bool> {false, true, false}));

    // An unknown id deselects every entry and reports the unchanged index.
    menu.slotClickedMenuButton(42);
    QCOMPARE(callback.indexes.last(), 1);
    QCOMPARE(selectedLooks(menu), (QList<bool> {false, false, false}));
}

void TestSetupFramework::setCurSelMovesOnlyTheIndex()
{
    RecordingMenuCallback callback;
    QMenuWidget menu(nullptr, &callback);
    for (int i = 0; i < 3; ++i)
        menu.AddMenu(QStringLiteral("Entry %1").arg(i));
    // Id 1 is the entry at index 0. The report it causes is cleared, so that the list shows only
    // what SetCurSel() does.
    menu.slotClickedMenuButton(1);
    callback.indexes.clear();

    menu.SetCurSel(2);
    QCOMPARE(menu.GetCurSel(), 2);
    // The index is now 2, but the first entry keeps its selected look; only a click moves the
    // look.
    QCOMPARE(selectedLooks(menu), (QList<bool> {true, false, false}));
    // With three entries, 3 is the first index past the end. It and -1 leave the selection at 2
    // and are not clamped.
    menu.SetCurSel(3);
    QCOMPARE(menu.GetCurSel(), 2);
    menu.SetCurSel(-1);
    QCOMPARE(menu.GetCurSel(), 2);
    QVERIFY(callback.indexes.isEmpty());
}

void TestSetupFramework::hiddenMenuTakesAnId()
{
    QWidget window;
    QMenuWidget menu(&window, nullptr);
    for (int i = 0; i < 4; ++i)
        menu.AddMenu(QStringLiteral("Entry %1").arg(i));
    // isVisible() is false for every child of a hidden window, so the window has to be up before
    // hidden entries can be told from shown ones.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Id 2 hides the entry at index 1. No entry has the id -1 or 9, so those two calls change
    // nothing.
    menu.HiddenMenu(2);
    menu.HiddenMenu(-1);
    menu.HiddenMenu(9);
    QCOMPARE(menu.GetButton(0)->isVisible(), true);
    QCOMPARE(menu.GetButton(1)->isVisible(), false);
    QCOMPARE(menu.GetButton(2)->isVisible(), true);

    // After the first entry goes, id 3 sits at index 1.
    menu.DeleteMenu(0);
    QCOMPARE(menu.GetCount(), 3);
    QCOMPARE(menu.GetMenuId(1), 3);
    menu.HiddenMenu(3);
    QCOMPARE(menu.GetButton(1)->isVisible(), false);
}

// A button is as wide as its text plus 32 pixels. By that sum an empty caption would give a button
// of only 32 pixels, so it takes the size of the button before it instead.
void TestSetupFramework::emptyCaptionKeepsThePreviousSize()
{
    QTabDialog tab(nullptr, Qt::WindowFlags());
    QVERIFY(tab.AddSubPage<QMenuDialog>(QStringLiteral("Device List")));
    QMenuWidget *menu = tab.GetMenuWidget();
    QVERIFY(menu);
    QCOMPARE(menu->height(), 60);
    GUI_SKIN::TextButtonInfos *info = m_skin->get_text_button_info(7);
    QVERIFY(info);
    QFont *font = m_skin->get_font(22);
    QVERIFY(font);
    const QSize first = menu->GetButton(0)->size();
    QCOMPARE(first,
             QSize(QFontMetrics(*font).horizontalAdvance(QStringLiteral("Device List")) + 32, info->size.height()));
    QCOMPARE(menu->GetButton(0)->font().family(), font->family());
    // A QFont holds its size either in pixels or in points and answers -1 for the other, so
    // comparing both also shows that the unit was kept.
    QCOMPARE(menu->GetButton(0)->font().pixelSize(), font->pixelSize());
    QCOMPARE(menu->GetButton(0)->font().pointSize(), font->pointSize());

    QVERIFY(tab.AddSubPage<QMenuDialog>(QString()));
    QCOMPARE(menu->GetButton(1)->size(), first);
}

void TestSetupFramework::indexesOutsideTheStripAreIgnored()
{
    QMenuWidget menu(nullptr, nullptr);
    menu.AddMenu(QStringLiteral("A"));
    menu.AddMenu(QStringLiteral("B"));
    menu.SetItemData(1, 77);
    // Index 2 equals the count and lies just outside. Reading it back gives 0, the same as for an
    // entry without data, so FindItemData(88) is what proves that nothing was stored.
    menu.SetItemData(2, 88);
    menu.SetItemData(-1, 99);
    QCOMPARE(menu.GetItemData(1), 77ULL);
    QCOMPARE(menu.GetItemData(0), 0ULL);
    QCOMPARE(menu.GetItemData(2), 0ULL);
    QCOMPARE(menu.GetItemData(-1), 0ULL);
    QCOMPARE(menu.FindItemData(77), 1);
    QCOMPARE(menu.FindItemData(88), -1);
    menu.DeleteMenu(5);
    QCOMPARE(menu.GetCount(), 2);
    QCOMPARE(menu.GetButton(2), nullptr);

    // Id 2 selects index 1. ResetContent() empties the strip but leaves that index, so GetCurSel()
    // can point past the last entry afterwards.
    menu.slotClickedMenuButton(2);
    menu.ResetContent();
    QCOMPARE(menu.GetCount(), 0);
    QCOMPARE(menu.GetCurSel(), 1); // kept, as is the next id
    QCOMPARE(menu.AddMenu(QStringLiteral("C")), 0);
    // A and B used the ids 1 and 2, so C gets id 3 although it sits at index 0.
    QCOMPARE(menu.GetMenuId(0), 3);
}

void TestSetupFramework::idsWrapInOneByte()
{
    RecordingMenuCallback callback;
    QMenuWidget menu(nullptr, &callback);
    // Ids run from 1 to 255, then 0, then 1 again: the entry at index 255 would be number 256,
    // which is 0 in one byte, and index 256 gives 257, which is 1.
    for (int i = 0; i < 257; ++i)
        menu.AddMenu(QString());
    QCOMPARE(menu.GetMenuId(254), 255);
    QCOMPARE(menu.GetMenuId(255), 0);
    QCOMPARE(menu.GetMenuId(256), 1);
    // Id 1 names the first and the last entry; the later wins.
    menu.slotClickedMenuButton(1);
    QCOMPARE(menu.GetCurSel(), 256);
    // Every entry with the clicked id gets the selected look, while the current index ends at the
    // last match.
    QCOMPARE(menu.GetButton(0)->IsSelected(), true);
}

// ShowWindow() answers true when it changed something and otherwise returns its argument. So false
// comes back only when a hidden page is told to hide; ShowWindow(true) answers true either way.
void TestSetupFramework::showWindowChangesOnlyOnce()
{
    QMenuDialog page(nullptr, Qt::WindowFlags());
    QCOMPARE(page.IsShow(), false);
    QCOMPARE(page.ShowWindow(false), false);
    QCOMPARE(page.ShowWindow(true), true);
    QVERIFY(page.isVisible());
    QCOMPARE(page.ShowWindow(true), true); // unchanged: answers the flag
    QCOMPARE(page.ShowWindow(false), true);
    QVERIFY(!page.isVisible());
    QCOMPARE(page.IsHide(), true);
    // The defaults.
    QCOMPARE(page.IsChange(), false);
    QCOMPARE(page.InitDlgItem(), true);
    QCOMPARE(page.ApplyDlgItem(), 0);
    QCOMPARE(page.SaveToDlgItems(), 0);
    QCOMPARE(page.SaveToDlgItems(nullptr, true), 0);
    QCOMPARE(page.LoadToDlgItems(nullptr), 0);
}

void TestSetupFramework::tabPageShowsOneSubPagePerClick()
{
    QTabDialog tab(nullptr, Qt::WindowFlags());
    tab.resize(400, 300);
    auto *first = tab.AddSubPage<QMenuDialog>(QStringLiteral("First"));
    auto *second = tab.AddSubPage<QMenuDialog>(QStringLiteral("Second"));
    QVERIFY(first && second);
    QCOMPARE(tab.GetSubPage(0), first);
    QCOMPARE(tab.GetSubPage(1), second);
    QMenuWidget *menu = tab.GetMenuWidget();
    // Takes id 1, the first page, and is called before the tab is shown, so the choice has to last
    // until then.
    menu->slotClickedMenuButton(1);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    // The strip stays hidden inside the tab page, yet clicks made in code on its buttons still
    // switch pages.
    QVERIFY(!menu->isVisible());
    QVERIFY(first->isVisible() && first->IsShow());
    QVERIFY(!second->isVisible() && second->IsHide());

    menu->GetButton(1)->click();
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    menu->GetButton(1)->click(); // again: stays shown
    QVERIFY(second->isVisible());
    menu->GetButton(0)->click();
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
}

void TestSetupFramework::menuSelectionRefreshesThePage()
{
    QTabDialog tab(nullptr, Qt::WindowFlags());
    auto *first = tab.AddSubPage<CountingPage>(QStringLiteral("First"));
    auto *second = tab.AddSubPage<CountingPage>(QStringLiteral("Second"));
    tab.GetMenuWidget()->slotClickedMenuButton(1);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    // This call takes an index, so 1 means the second page. It shows that page and refreshes it
    // once. The first page was shown by a click and has no refresh recorded, so the click alone
    // does not call UpdateData().
    tab.OnMenuSelChanged(1);
    QCOMPARE(second->updates, (QList<bool> {true}));
    QVERIFY(first->updates.isEmpty());
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());
}

void TestSetupFramework::escapeInsideAPageChangesNothing()
{
    QTabDialog tab(nullptr, Qt::WindowFlags());
    auto *page = tab.AddSubPage<QMenuDialog>(QStringLiteral("Only"));
    tab.GetMenuWidget()->slotClickedMenuButton(1);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QVERIFY(page->isVisible());
    // Escape rejects and hides an ordinary Qt dialog, which would leave the tab empty while its
    // entry is still selected. The short wait lets queued events take effect before the checks.
    QTest::keyClick(page, Qt::Key_Escape);
    QTest::qWait(20);
    QVERIFY(page->isVisible());
    QVERIFY(page->IsShow());
    QVERIFY(tab.isVisible());
}

void TestSetupFramework::sixthSubPageIsRefused()
{
    QTabDialog tab(nullptr, Qt::WindowFlags());
    for (int i = 0; i < QTabDialog::MaxSubPages; ++i)
        QVERIFY(tab.AddSubPage<QMenuDialog>(QStringLiteral("Page %1").arg(i)));
    // The count is compared after the refused call, so a page that was built and then turned away
    // must not remain as a child of the tab.
    const int children = tab.findChildren<QMenuDialog *>().size();
    // Has to come before the call that warns. The test also fails if the message does not appear,
    // so this line checks the warning as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sub-pages already")));
    QCOMPARE(tab.AddSubPage<QMenuDialog>(QStringLiteral("Sixth")), nullptr);
    QCOMPARE(tab.GetMenuWidget()->GetCount(), QTabDialog::MaxSubPages);
    QCOMPARE(tab.findChildren<QMenuDialog *>().size(), children);
    // Pages have the indexes 0 to 4, so 5 is the first one outside and gives null.
    QCOMPARE(tab.GetSubPage(5), nullptr);
}

void TestSetupFramework::tabPageWithoutSkinKeepsDefaults()
{
    VxSetupContainer *record = VxSetupContainer::instance();
    // Without a container the record has no skin, so pages built from here on have to fall back on
    // Qt's defaults.
    record->SetWindow(nullptr, nullptr, nullptr);
    {
        QTabDialog tab(nullptr, Qt::WindowFlags());
        QVERIFY(tab.AddSubPage<QMenuDialog>(QStringLiteral("Bare")));
        QMenuWidget *menu = tab.GetMenuWidget();
        // The height of 60 seen in emptyCaptionKeepsThePreviousSize() is applied only when there
        // is a skin.
        QVERIFY(menu->maximumHeight() != 60);
        QCOMPARE(menu->GetButton(0)->font().family(), QFont().family());
        QMenuDialog page(nullptr, Qt::WindowFlags());
        // Must return without touching the absent skin; the page merely has to survive the call
        // and stay hidden.
        page.SetBasicColors();
        QVERIFY(page.IsHide());
    }
    // Restores what initTestCase() set up, after the block above has destroyed the widgets built
    // without a skin.
    record->SetWindow(&m_container, nullptr, nullptr);
}

QTEST_MAIN(TestSetupFramework)
#include "tst_setupframework.moc"
