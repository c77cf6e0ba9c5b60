#pragma once

// What the frame asks of the program's main window (the shell's Ruridure): its main panels, its
// window mode, the display limits, the custom-layout buttons, the first-login flag and the
// exit question. The shell installs the window when it makes it and takes it out when it
// deletes it, so Get() is null exactly while the program has no main window (a test, a harness).
#include <QList>

class QString;
class QWidget;
struct tagFavoriteStruct;

namespace REZEZIVED2 {

class DispPanel;
class MainPanel;
class TitlebarEx;

class IMainWindowLink
{
public:
    virtual ~IMainWindowLink() = default;

    // The installed main window, or null. GUI thread.
    static IMainWindowLink *Get();
    static void Install(IMainWindowLink *link);

    // The window itself, for its geometry and visibility.
    virtual QWidget *windowWidget() = 0;
    virtual int getWindowMode() const = 0;
    virtual int setWindowMode(int flag) = 0;

    // The main panels: the embedded one first, then the detached windows in id order.
    virtual QList<MainPanel *> GetMainPanel() = 0;
    virtual MainPanel *GetMainPanel(int index) = 0;
    // A detached main panel around the display panel (or the one it docked into).
    virtual MainPanel *AddMainPanel(DispPanel *panel) = 0;
    virtual void DeleteMainPanel(quint16 uid) = 0;
    // How many display panels of the kind the main panels show.
    virtual short getExistPanelCount(int kind) = 0;

    virtual unsigned int GetLivePanelMaxCount() const = 0;
    virtual unsigned int GetPlaybackPanelMaxCount() const = 0;
    virtual unsigned int GetMapPanelMaxCount() const = 0;
    virtual unsigned int GetDecoderPanelMaxCount() const = 0;

    // Gives the custom-layout buttons to the tab bar of the panel's main panel.
    virtual void EnableCustomLayout(DispPanel *panel) = 0;
    // The mute states, to every display panel of every main panel.
    virtual void EnableMicBtn(bool enable) = 0;
    virtual void EnableAudioBtn(bool enable) = 0;

    virtual TitlebarEx *GetTitleBar() const = 0;
    virtual bool IsFirstLogin() const = 0;
    virtual void SetFirstLogin(bool first) = 0;

    // Asks the operator whether to leave the program; true for yes.
    virtual bool AskToExit() = 0;
    // Closes the program once control is back in the event loop.
    virtual void RequestClose() = 0;

    // Rebuilds the screen from a whole-screen favourite (the favourites are above the frame).
    virtual void ApplyFavorite(const tagFavoriteStruct &favorite) = 0;
    // Keeps the screen that the user `id` leaves (main panels, tabs, layouts, tiles) for his next
    // login in this run. Called before the logout, which empties every tile.
    virtual void KeepUserScreen(const QString &id) = 0;
    // Rebuilds the screen that `id` left at his last logout in this run; false when none is kept.
    virtual bool RestoreUserScreen(const QString &id) = 0;

    // Says that the Setup window's changes are being applied to the live configuration (true)
    // and when that is over (false): work that rewrites devices, such as easy install, stops.
    virtual void SetDoingSetupApply(bool bDoing) = 0;
    // True between those two calls (the map's event alerts wait for the end).
    virtual bool IsDoingSetupApply() const = 0;
    // Closes the quick view pop-up of the main window, when one is shown (the Setup window's close).
    virtual void CloseQuickView() = 0;
};

} // namespace REZEZIVED2
