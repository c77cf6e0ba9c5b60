// Applying a whole-screen favourite: the main panels and their tabs are rebuilt from the record,
// every tab is filled once the window is shown, and each panel record's side panel, current tab
// and window state go to the main panel made for that very record.
#include "FavoriteScreen.h"

#include "Config/ConfigLog.h"
#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/MainWindowLink.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/TabWidget.h"
#include "Widgets/PxToolBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>

using REZEZIVED2::DispPanel;
using REZEZIVED2::IMainWindowLink;
using REZEZIVED2::MainPanel;
using REZEZIVED2::TabWidget;

namespace {

struct PendingTab
{
    tagFavoriteTab tab;
    QPointer<DispPanel> panel;
};

// A panel record with the main panel rebuilt for it. Windows are restored through this pairing,
// not by list position: a detached record that was refused makes no main panel, and the records
// after it must still reach their own windows.
struct PanelRestore
{
    tagFavoritePanel record;
    QPointer<MainPanel> panel;
};

// By a left-button press on the section's header, so that the header's own look follows as it
// does for the operator's press.
void SetSection(UI::QPxToolBoxItem *section, bool open)
{
    if (!section || section->getContentsVisible() == open || !section->header())
        return;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(section->header(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(section->header(), &release);
}

void RestoreSidePanel(MainPanel *panel, const tagFavoritePanel &record)
{
    if (UI::QPxSidePanel *sections = panel->GetSidePanel()) {
        SetSection(sections->getDeviceToolBoxItem(), record.open_device);
        SetSection(sections->getGroupToolBoxItem(), record.open_group);
        SetSection(sections->getFavoriteToolBoxItem(), record.open_favorite);
        SetSection(sections->getEventToolBoxItem(), record.open_event);
        SetSection(sections->getMapToolBoxItem(), record.open_map);
        if (UI::QPxToolBox *toolBox = sections->getToolBox())
            toolBox->slotItemContentsVisibleChanged();
    }
    if (panel->isSideVisible() != record.show_side_menu)
        panel->slotToggleSideVisible();
}

void RestoreWindow(IMainWindowLink *window, MainPanel *panel, const tagFavoritePanel &record)
{
    if (panel->GetID() != 0) {
        if (record.minimized && panel->getWindowMode() != 1)
            panel->setWindowMode(1);
        if (record.maximized && panel->getWindowMode() != 2)
            panel->setWindowMode(2);
        if (record.full_screen && panel->getWindowMode() != 3)
            panel->setWindowMode(3);
        panel->setGeometry(record.rect);
        panel->raise();
        return;
    }
    if (record.minimized && window->getWindowMode() != 1)
        window->setWindowMode(1);
    if (record.maximized && window->getWindowMode() != 2)
        window->setWindowMode(2);
    if (record.full_screen && window->getWindowMode() != 3)
        window->setWindowMode(3);
    window->windowWidget()->setGeometry(record.rect);
    window->windowWidget()->raise();
}

// The apply's steps with the time since it began, on the category's debug channel (off by default,
// and then no line is made): a run that comes late on a loaded machine says which step took the time.
class StepTimes
{
public:
    explicit StepTimes(const QString &key)
        : m_key(key)
    {
        m_clock.start();
    }
    void step(const char *what) const
    {
        qCDebug(lcFavorite).noquote() << "favorite run" << m_key << what << "at" << m_clock.elapsed() << "ms";
    }
    void step(const char *what, int count) const
    {
        qCDebug(lcFavorite).noquote() << "favorite run" << m_key << what << count << "at" << m_clock.elapsed() << "ms";
    }

private:
    QString m_key;
    QElapsedTimer m_clock;
};

} // namespace

int CFavoriteScreen::ApplyFavorite(const tagFavoriteStruct &favorite, IMainWindowLink *window, ApplyKind kind)
{
    const StepTimes times(favorite.favorite_key);
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const QString login = config->Get_LoginUser();
    if (!window)
        window = IMainWindowLink::Get();
    const auto logApply = [&] {
        if (kind == ApplyKind::UserScreen)
            return;
        Database::QActiveLogDatabase::GetInstance()->addUserLog(USER_LOG_FAVORITE_APPLY, login, QString(),
                                                                favorite.favorite_name);
    };
    if (!window) {
        logApply();
        return 0;
    }
    // Hidden, or held from painting, while its panels are rebuilt; shown again before the tabs are
    // filled. A user's own screen comes back in the window he sees.
    QWidget *shown = window->windowWidget();
    const auto hold = [&] {
        if (kind == ApplyKind::UserScreen)
            shown->setUpdatesEnabled(false);
        else
            shown->hide();
    };
    const auto release = [&] {
        if (kind == ApplyKind::UserScreen)
            shown->setUpdatesEnabled(true);
        else
            shown->show();
    };
    hold();
    times.step("window held");
    const TySpUserInfo user = login.isEmpty() ? TySpUserInfo() : config->GetUserByID(login);
    if (!user) {
        release();
        logApply();
        return 0;
    }

    for (MainPanel *panel : window->GetMainPanel()) {
        if (!panel)
            continue;
        if (panel->GetID() != 0)
            window->DeleteMainPanel(panel->GetID());
        else if (panel->GetTabWidget())
            panel->GetTabWidget()->DeleteAllDispPanel();
    }
    times.step("panels cleared");
    const QList<MainPanel *> remaining = window->GetMainPanel();
    MainPanel *first = remaining.isEmpty() ? nullptr : remaining.first();
    TabWidget *firstTabs = first ? first->GetTabWidget() : nullptr;

    QList<PendingTab> pending;
    QList<PanelRestore> restores;
    for (const tagFavoritePanel &record : favorite.panels) {
        if (!firstTabs)
            break;
        if (record.index != 0 && !IsAllowPanel(user, record))
            continue;
        MainPanel *made = record.index == 0 ? first : nullptr;
        for (const tagFavoriteTab &tab : record.tabs) {
            if (!IsAllowTab(user, tab))
                continue;
            const int kind = TabToClassification(tab.id);
            if (kind < 0) {
                qCWarning(lcFavorite).noquote() << "favorite tab of unknown kind" << tab.id << "skipped";
                continue;
            }
            DispPanel *display = nullptr;
            if (made) {
                display
                    = made->GetTabWidget() ? made->GetTabWidget()->addDisplay(EPrimaryClassification(kind)) : nullptr;
            } else {
                display = firstTabs->CreatePanel(EPrimaryClassification(kind), QString());
                if (display) {
                    const QList<MainPanel *> before = window->GetMainPanel();
                    MainPanel *holder = window->AddMainPanel(display);
                    // Docked into a window that already existed (the cursor was over its tabs):
                    // that window is not this record's.
                    if (holder && !before.contains(holder))
                        made = holder;
                }
            }
            if (!display)
                continue; // refused: the tab widget told the operator
            pending.append({tab, display});
            times.step("tab made for panel record", record.index);
        }
        if (made)
            restores.append({record, made});
    }

    release();
    times.step("window shown");
    for (const PendingTab &entry : pending)
        if (entry.panel)
            AssignTabInfo(entry.tab, entry.panel);
    times.step("tabs filled", pending.size());

    for (const PanelRestore &entry : restores) {
        MainPanel *panel = entry.panel;
        if (!panel)
            continue;
        RestoreSidePanel(panel, entry.record);
        if (TabWidget *tabs = panel->GetTabWidget()) {
            const int index = tabs->GetTabIndex(EPrimaryClassification(TabToClassification(entry.record.select_tab)));
            if (index >= 0)
                tabs->setCurrentIndex(index);
        }
        RestoreWindow(window, panel, entry.record);
        times.step("window restored for panel record", entry.record.index);
    }
    logApply();
    times.step("logged");
    return 0;
}
