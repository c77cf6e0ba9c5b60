// The main window's registry of main panels, its broadcasts, window modes and command dispatch.
#include "Ruridure.h"

#include "EasyInstall/EasyInstallEx.h"
#include "Live/FavoriteDialogs.h"
#include "MapView/MapDialogEditor.h"

#include "AppCommon.h"
#include "Config/ConfigLog.h"
#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "Favorites/FavoriteScreen.h"
#include "MainFrame/DispPanel.h"
#include "MainFrame/MainPanel.h"
#include "MainFrame/SidePanel.h"
#include "MainFrame/TabWidget.h"
#include "MainFrame/TitlebarEx.h"
#include "ShellLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QScreen>
#include <QWindow>

using REZEZIVED2::DispPanel;
using REZEZIVED2::MainPanel;

// The pair of type and code decides how param is read: as a display, a list of displays, a main
// panel, a number or a flag. The casts are unchecked, so a caller must pass exactly the kind that
// its pair expects. Only the count (0, 2) and the cursor test (1, 0) return a result; everything
// else returns 0, unknown pairs included.
int Ruridure::COMMAND(unsigned int type, unsigned int code, long long param)
{
    switch (type) {
    case 0: // tab
        if (code == 0)
            AddMainPanel(reinterpret_cast<DispPanel *>(param));
        else if (code == 1)
            AddAllMainPanel(reinterpret_cast<QList<DispPanel *> *>(param));
        else if (code == 2)
            return getExistPanelCount(int(param));
        return 0;
    case 1: // title
        if (code == 0)
            return IsCursorOnDockWidgetsArea(reinterpret_cast<MainPanel *>(param));
        return 0;
    case 3: // display panel
        // Any non-zero param enters full screen (3) and zero leaves it (4). The mode that
        // setWindowMode() settles on is not passed back.
        if (code == 0)
            setWindowMode(param ? 3 : 4);
        return 0;
    default:
        return 0;
    }
}

// Takes no lock itself: AddMainPanel() and AddAllMainPanel() hold m_panelMutex while the list
// grows here. The panel is shown last, when it is already listed and connected.
void Ruridure::connectNewPanel(MainPanel *panel)
{
    m_mainPanels.append(panel);
    connect(this, &Ruridure::signalScreenLockChange, panel, &MainPanel::slotScreenLockChange, Qt::QueuedConnection);
    connect(panel, &MainPanel::signalTerminatePannel, this, &Ruridure::DeleteMainPanel);
    // Queued, so that the wait box and the nested event processing of slotApplyFavorite() run from
    // the event loop and not inside the tree's own handler.
    if (UI::QPxSidePanel *side = panel->GetSidePanel())
        if (UI::PxFavoriteTreeView *favourites = side->getFavoriteTreePtr())
            connect(favourites, &UI::PxFavoriteTreeView::signalApplyFavorite, this, &Ruridure::slotApplyFavorite,
                    Qt::QueuedConnection);
    if (UI::QPxSidePanel *side = panel->GetSidePanel()) {
        if (UI::PxDeviceTreeView *devices = side->getDeviceTreePtr()) {
            connect(devices, &UI::PxDeviceTreeView::signalDeviceRename, this, &Ruridure::slotTreeDeviceRename);
            connect(devices, &UI::PxDeviceTreeView::signalQuickView, this, &Ruridure::slotTreeQuickView);
        }
    }
    panel->show();
}

// Ends in one of three ways. A null display gives a new panel built with this window; a display
// with no fitting target gives a new panel of its own; otherwise the display becomes a tab of an
// existing panel, and that panel is returned. The result is therefore not always a new panel.
MainPanel *Ruridure::AddMainPanel(DispPanel *panel)
{
    MainPanel *target = nullptr;
    {
        // The block ends this lock before the next one is taken: with a non-recursive mutex,
        // holding both would block the thread for ever.
        QMutexLocker locker(&m_panelMutex);
        for (MainPanel *candidate : m_mainPanels) {
            // The display's present home is passed over, and the first match in list order wins.
            // With a null display nothing matches, so target stays null.
            if (candidate && panel && candidate != panel->GetMainPanel() && !candidate->isCursorOnTabWithEmptyArea()) {
                target = candidate;
                break;
            }
        }
    }
    QMutexLocker locker(&m_panelMutex);
    MainPanel *created = nullptr;
    if (!panel) {
        created = new MainPanel(m_nPanelId++, this, this, false);
    } else if (!target) {
        created = new MainPanel(m_nPanelId++, nullptr, this, true);
        panel->SetMainPanel(created);
        created->Initialize(panel);
    } else {
        // Only a successful attach shows the tab bar and clears the title; the target is returned
        // in either case.
        if (target->GetTabWidget()->AttachDisplay(panel)) {
            target->setHiddenTabBar(false);
            target->setTitleName(QString());
        }
        return target;
    }
    connectNewPanel(created);
    return created;
}

// One lock covers the whole batch. A panel created for an early display is already in the list
// when the next one is placed, so later displays can join it as tabs.
void Ruridure::AddAllMainPanel(QList<DispPanel *> *panels)
{
    if (!panels)
        return;
    QMutexLocker locker(&m_panelMutex);
    // Declared outside both loops: the value carries over from candidate to candidate and from one
    // display to the next.
    bool widened = false;
    for (DispPanel *panel : *panels) {
        if (!panel)
            continue;
        MainPanel *target = nullptr;
        for (MainPanel *candidate : m_mainPanels) {
            if (!candidate || candidate == panel->GetMainPanel())
                continue;
            bool test;
            // Once true, the flag stays true. Example with ids 0, 1 and 2, where panel 1 has one
            // tab: id 0 takes the starting false, id 1 gives true because its count is not above
            // 1, and id 2 gives true whatever its count. For the next display id 0 then starts
            // with true. Had panel 1 held two tabs, it would have given false.
            if (candidate->GetID() != 0)
                test = !(!widened && candidate->GetTabWidget()->count() > 1);
            else
                test = widened;
            widened = test;
            if (!candidate->isCursorOnTabWithEmptyArea(test)) {
                target = candidate;
                break;
            }
        }
        if (!target) {
            qCDebug(lcShell) << "new main panel";
            auto *created = new MainPanel(m_nPanelId++, nullptr, this, true);
            panel->SetMainPanel(created);
            created->Initialize(panel);
            connectNewPanel(created);
        } else {
            qCDebug(lcShell) << "attach main panel";
            if (target->GetTabWidget()->AttachDisplay(panel)) {
                target->setHiddenTabBar(false);
                target->setTitleName(QString());
            }
        }
    }
}

// Keeps each id equal to the panel's place in the list. Deleting 1 from 0, 1, 2, 3 turns the old 2
// and 3 into 1 and 2 and takes the counter from 4 to 3, the id of the next new panel. Id 0 is
// refused: that panel shares the window's own mode and is the one GetMainPanel(0) callers rely on.
void Ruridure::DeleteMainPanel(quint16 uid)
{
    if (uid == 0)
        return;
    QMutexLocker locker(&m_panelMutex);
    for (int i = 0; i < m_mainPanels.size(); ++i) {
        MainPanel *panel = m_mainPanels.at(i);
        if (panel && panel->GetID() == uid) {
            // The panel asks for its removal from inside its own slots and close handler, which
            // still run on it after this returns: it leaves the list and the screen now and is
            // deleted once control is back in the event loop.
            m_mainPanels.removeAt(i);
            --m_nPanelId;
            // A second request from it would name an id that a renumbered panel carries by then.
            disconnect(panel, nullptr, this, nullptr);
            panel->hide();
            panel->deleteLater();
            break;
        }
    }
    for (int i = 0; i < m_mainPanels.size(); ++i) {
        MainPanel *panel = m_mainPanels.at(i);
        qCDebug(lcShell).noquote() << "Main Panel UID Change" << panel->GetID() << "->" << i;
        panel->SetID(quint16(i));
    }
}

// Some kinds stand for a group: -2 sums 0 to 3, 4 sums 5 and 6, 9 sums 10 to 14, and 16 counts 17.
// The group number itself is not counted. With two of kind 10 and one of kind 14 open, asking for
// 9 gives 3.
short Ruridure::getExistPanelCount(int kind)
{
    QList<int> kinds;
    switch (kind) {
    case -2:
        kinds = {0, 1, 2, 3};
        break;
    case 4:
        kinds = {5, 6};
        break;
    case 9:
        kinds = {10, 11, 12, 13, 14};
        break;
    case 16:
        kinds = {17};
        break;
    case -1:
        break;
    default:
        // The cases above have taken -2, -1, 4, 9 and 16, so what passes here is a single kind
        // from 0 to 18. Others, such as 19, leave the list empty and count 0.
        if (kind >= -2 && kind <= 18)
            kinds = {kind};
        break;
    }
    QMutexLocker locker(&m_panelMutex);
    int count = 0;
    for (MainPanel *panel : m_mainPanels) {
        if (!panel)
            continue;
        for (int k : kinds)
            count += panel->getExistPanelCount(k);
    }
    return short(count);
}

// Hands out a copy, so callers can loop without holding m_panelMutex and may call methods that
// lock it. The copy does not keep the panels themselves alive.
QList<MainPanel *> Ruridure::GetMainPanel()
{
    QMutexLocker locker(&m_panelMutex);
    return m_mainPanels;
}

// The index is a place in the list, and null comes back when it is out of range, as for 0 once the
// shutdown has emptied the list.
MainPanel *Ruridure::GetMainPanel(int index)
{
    QMutexLocker locker(&m_panelMutex);
    return index >= 0 && index < m_mainPanels.size() ? m_mainPanels.at(index) : nullptr;
}

int Ruridure::IsCursorOnDockWidgetsArea(MainPanel *panel)
{
    QMutexLocker locker(&m_panelMutex);
    for (MainPanel *candidate : m_mainPanels) {
        if (!candidate || candidate == panel)
            continue;
        // Panel 0 follows the window's own mode, the others keep theirs. Mode 1 is minimised, and
        // such a panel is left out.
        const int mode = candidate->GetID() == 0 ? m_nWindowMode : candidate->getWindowMode();
        if (mode == 1)
            continue;
        if (!candidate->isCursorOnTabWithEmptyArea())
            return 1;
    }
    return 0;
}

// Works on a copy of the list, so m_panelMutex is free while the displays change their buttons.
void Ruridure::EnableLayoutBtn(bool enable)
{
    for (MainPanel *panel : GetMainPanel())
        panel->forEachDisplay([enable](DispPanel *display) { display->EnableLayoutBtn(enable); });
}

void Ruridure::EnableMicBtn(bool enable)
{
    for (MainPanel *panel : GetMainPanel())
        panel->forEachDisplay([enable](DispPanel *display) { display->EnableMicBtn(enable); });
}

void Ruridure::EnableAudioBtn(bool enable)
{
    for (MainPanel *panel : GetMainPanel())
        panel->forEachDisplay([enable](DispPanel *display) { display->EnableAudioBtn(enable); });
}

// The title bar changes at once; the panels follow from the event loop, since connectNewPanel()
// connects them queued.
void Ruridure::slotScreenLockChange(bool bLock)
{
    if (m_pTitleBar)
        m_pTitleBar->setScreenLock(bLock);
    emit signalScreenLockChange(bLock);
}

void Ruridure::slotChangeUserConfig(int)
{
    if (MainPanel *panel = GetMainPanel(0))
        panel->slotProgramLogin();
}

void Ruridure::slotApplyFavorite(const QString sFavoGuid)
{
    QElapsedTimer clock;
    clock.start();
    QDialog *wait = CreateLoadingDialog(tr("Please wait."), this);
    wait->show();
    // Lets the wait box paint before the apply occupies this thread. Other pending events run here
    // too.
    QCoreApplication::processEvents();
    qCDebug(lcFavorite).noquote() << "favorite run" << sFavoGuid << "wait box shown at" << clock.elapsed() << "ms";
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (const TySpFavoriteInfo favorite = config->GetFavorite(sFavoGuid))
        CFavoriteScreen().ApplyFavorite(*favorite, nullptr);
    else
        qCDebug(lcShell).noquote() << "no favourite" << sFavoGuid;
    delete wait;
    qCDebug(lcFavorite).noquote() << "favorite run" << sFavoGuid << "done at" << clock.elapsed() << "ms";
}

void Ruridure::ApplyFavorite(const tagFavoriteStruct &favorite)
{
    CFavoriteScreen().ApplyFavorite(favorite, this);
}

// Stores one record per main panel under the login id, for RestoreUserScreen() to take out. A
// second call with the same id replaces the first; an empty id stores nothing.
void Ruridure::KeepUserScreen(const QString &id)
{
    if (id.isEmpty())
        return;
    CFavoriteScreen manager;
    TySpFavoriteInfo screen(new tagFavoriteStruct);
    for (MainPanel *panel : GetMainPanel()) {
        if (!panel)
            continue;
        tagFavoritePanel record = manager.MakeFavoriteStruct(panel);
        // The logout folds the side panel's sections, and they stay folded at the next login.
        record.open_device = record.open_group = record.open_favorite = record.open_event = record.open_map = false;
        screen->panels.append(record);
    }
    screen->login_id = id;
    m_userScreens.insert(id, screen);
}

bool Ruridure::RestoreUserScreen(const QString &id)
{
    // Given back once: a later login without a logout before it (none in the program) finds none.
    const TySpFavoriteInfo screen = m_userScreens.take(id);
    // For an id with nothing stored, take() gives a default-constructed value, which tests as
    // null.
    if (!screen)
        return false;
    // His own screen coming back is no favourite the operator chose: the apply is not logged.
    CFavoriteScreen().ApplyFavorite(*screen, this, CFavoriteScreen::ApplyKind::UserScreen);
    qCDebug(lcShell).noquote() << "the screen" << id << "left is back";
    return true;
}

bool Ruridure::AskToExit()
{
    return ShowQuestionExit() == ShellDialogs::Yes;
}

void Ruridure::RequestClose()
{
    // Queued, so the shutdown starts after the caller has returned. The method is looked up by its
    // name as text: renaming closeWindowEx() would still compile and fail only at run time.
    QMetaObject::invokeMethod(this, "closeWindowEx", Qt::QueuedConnection);
}

// Only true stops an install; false clears the flag and restarts nothing.
void Ruridure::SetDoingSetupApply(bool bDoing)
{
    // An apply rewrites the devices: a running easy install stops first.
    if (bDoing && m_pEasyInstall)
        m_pEasyInstall->stop();
    m_bSetupApply = bDoing;
}

QRect Ruridure::screenAvailable() const
{
    // There is no window handle before the native window exists, so the primary screen serves
    // until then.
    const QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Uses the current size, so any resize must come first. A 1280 x 720 window in an area of 1920 x
// 1040 at (0, 0) goes to (320, 160).
void Ruridure::centreOnAvailable(const QRect &available)
{
    move(available.left() + (available.width() - width()) / 2, available.top() + (available.height() - height()) / 2);
}

// Modes: 0 normal, 1 minimised, 2 filling the work area, 3 full screen, 4 leaving full screen. The
// mode reached can differ from the one asked for: 4 ends in 0, 1, 2 or 4, depending on
// m_nRestorePlacement.
int Ruridure::setWindowMode(int flag)
{
    auto saveNormal = [this] {
        // At placement 1 or 2 the present geometry is not the normal one, so the rectangle saved
        // earlier must survive.
        if (m_nRestorePlacement != 1 && m_nRestorePlacement != 2) {
            m_rcNormal = geometry();
            m_nRestorePlacement = 0;
        }
    };
    auto restoreNormal = [this] {
        setWindowState(Qt::WindowActive);
        if (m_rcNormal.isValid()) {
            // Only the size is restored; the position is always the centre of the screen's
            // available area.
            resize(m_rcNormal.size());
            centreOnAvailable(screenAvailable());
        }
        m_nRestorePlacement = 0;
    };
    int result = flag;
    switch (flag) {
    case 0:
        if (isFullScreen())
            setFullScreen(false);
        restoreNormal();
        result = 0;
        break;
    case 1:
        saveNormal();
        setWindowState(Qt::WindowMinimized | Qt::WindowActive);
        result = 1;
        break;
    case 2: {
        if (m_nRestorePlacement != 1 && m_nRestorePlacement != 2)
            m_rcNormal = geometry();
        // Set after the test above, so a repeated request for mode 2 does not save the filled
        // rectangle as the normal one.
        m_nRestorePlacement = 2;
        const QRect available = screenAvailable();
        resize(available.size());
        move(available.topLeft());
        m_rcWorkArea = available;
        result = 2;
        break;
    }
    case 3:
        // Going 2, 3, 4 leaves placement 2 untouched here, so 4 puts m_rcWorkArea back and returns
        // 2. From normal, placement 0 is stored and 4 returns 4.
        saveNormal();
        setFullScreen(true);
        setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
        result = 3;
        break;
    case 4:
        setFullScreen(false);
        switch (m_nRestorePlacement) {
        case 0:
        case 4:
            m_nRestorePlacement = 4;
            result = 4;
            break;
        case 1:
            setWindowState(Qt::WindowMinimized | Qt::WindowActive);
            result = 1;
            break;
        case 2:
            setWindowState(Qt::WindowActive);
            resize(m_rcWorkArea.size());
            move(m_rcWorkArea.topLeft());
            result = 2;
            break;
        default:
            restoreNormal();
            result = 0;
            break;
        }
        break;
    default:
        break;
    }
    // The button and the stored mode take the result, not the flag, so they match the state
    // reached.
    if (m_pTitleBar)
        m_pTitleBar->setWindowButton(result);
    m_nWindowMode = quint8(result);
    return result;
}

// Locks m_panelMutex, so it must not be called with that lock held. Only the first panel is
// switched.
void Ruridure::setFullScreen(bool on)
{
    if (m_pTitleBar)
        m_pTitleBar->setVisible(!on);
    QMutexLocker locker(&m_panelMutex);
    if (!m_mainPanels.isEmpty() && m_mainPanels.first())
        m_mainPanels.first()->setFullScreen(on);
}

// pt is an offset from the present position. It is not used when the window is first brought back
// to normal; the window is then placed under the cursor.
void Ruridure::moveWindow(QPoint pt)
{
    if (m_nWindowMode == 1 || m_nWindowMode == 2) {
        setWindowMode(0);
        const QPoint cursor = QCursor::pos();
        const int titleHeight = m_pTitleBar ? m_pTitleBar->height() : 0;
        const double px = m_pTitleBar ? m_pTitleBar->pressPercentX() : 0;
        const double py = m_pTitleBar ? m_pTitleBar->pressPercentY() : 0;
        // Needs the width after the restore. Grabbed at 50 % across and 25 % down a title bar 40
        // high, with the cursor at (960, 10) and a normal width of 1280, the window goes to (320,
        // 0).
        move(int(cursor.x() - px / 100.0 * width()), int(cursor.y() - py / 100.0 * titleHeight));
    } else {
        move(pos() + pt);
    }
    emit signalMoveWindow();
}

void Ruridure::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        qCDebug(lcShell) << "WindowState" << windowState();
        if (MainPanel *panel = GetMainPanel(0)) {
            // Every state other than minimised takes the show branch, a change to full screen
            // included.
            const bool minimised = windowState() & Qt::WindowMinimized;
            panel->forEachDisplay([minimised](DispPanel *display) {
                if (minimised)
                    display->ExecuteHideAction();
                else
                    display->ExecuteShowAction();
            });
        }
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (MainPanel *panel = GetMainPanel(0))
            panel->adjustScreenLockDialog();
    }
}

void Ruridure::InstallMapDialogs(bool install)
{
    // Static, so the editor outlives the window and the installed pointer stays valid until it is
    // replaced by null.
    static UI::CMapDialogEditor editor;
    UI::PxMapTreeView::SetMapEditor(install ? &editor : nullptr);
}

void Ruridure::InstallFavoriteDialogs(bool install)
{
    static UI::CFavoriteDialogEditor editor;
    UI::PxFavoriteTreeView::SetFavoriteEditor(install ? &editor : nullptr);
    if (!install) {
        UI::QAddFavoriteDialog::SetScreenCapture(nullptr);
        return;
    }
    // The capture runs when it is called, so it records the panels of that moment. It holds this
    // window, hence the uninstall must come before the window goes.
    UI::QAddFavoriteDialog::SetScreenCapture([this] {
        QList<tagFavoritePanel> panels;
        CFavoriteScreen screen;
        for (REZEZIVED2::MainPanel *panel : GetMainPanel()) {
            if (panel)
                panels << screen.MakeFavoriteStruct(panel);
        }
        return panels;
    });
}
