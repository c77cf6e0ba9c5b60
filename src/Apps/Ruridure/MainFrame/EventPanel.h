#pragma once

// The "Event" tab: the live event list of all devices, large, with an optional frozen copy (the
// snap list) above it. It shows no video; of the panel base it uses the colours, the full-screen
// request through the main window's callback and the drops. "Snap List" shows the copy, filled at
// once; the refresh button replaces the copy with the live list's rows. In full screen the menu
// bar's full-screen button is hidden and both lists offer "Close Fullscreen".
#include "DispPanel.h"

class QOrviaButton;
class QOrviaCheckBox;
class QBoxLayout;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {
class PixmapWidget;
class PsButton;
class PxEventListView;
} // namespace UI

namespace REZEZIVED2 {

class EventPanel : public DispPanel
{
    Q_OBJECT
public:
    EventPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
               int tabIndex);
    ~EventPanel() override;

    void UpdateDeviceTitle(int, QString) override { }
    // False, with nothing built, without a container or skin.
    bool Initialize() override;
    void applyPermition() override { }
    void setFullScreen(bool on) override;
    void currentPage(int) override { }
    int currentPage() override { return 0; }
    void processPreChangeMainPanel() override { }
    void processPostChangeMainPanel() override { }

    UI::PxEventListView *liveList() const { return m_pEventList; }
    UI::PxEventListView *snapList() const { return m_pSnapList; }
    QWidget *snapContainer() const;
    QOrviaCheckBox *snapCheck() const { return m_pSnapCheck; }
    QOrviaButton *refreshButton() const { return m_pRefreshBtn; }
    UI::PsButton *fullScreenButton() const { return m_pFullScreenBtn; }
    bool isFullScreen() const { return m_bFullScreen; }

public slots:
    void slotFullScreen();
    void slotCloseFullScreen();
    void slotPreferenceChange() override { }

private:
    void createMainWidget(QBoxLayout *layout);
    void createMenubar(QBoxLayout *layout);

    UI::PixmapWidget *m_pSnapContainer = nullptr;
    UI::PxEventListView *m_pEventList = nullptr;
    UI::PxEventListView *m_pSnapList = nullptr;
    bool m_bFullScreen = false;
    UI::PsButton *m_pFullScreenBtn = nullptr;
    QOrviaCheckBox *m_pSnapCheck = nullptr;
    QOrviaButton *m_pRefreshBtn = nullptr;
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the container's
};

} // namespace REZEZIVED2
