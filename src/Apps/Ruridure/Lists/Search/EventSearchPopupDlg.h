#pragma once

// The modal pop-up of the playback function bar in which the operator searches the recordings of
// the playback device: events, VA events, bookmarks and POS records, one page each in a stack.
// The pages search; the pop-up frames them and shows the page of the search type chosen in a
// page's combo. Escape and Return leave it open; the title's close button and "Cancel" close it.
#include "Widgets/BaseDialog.h"

class QStackedWidget;
class ZUDPlayBackCtrlManager;
class CSearchPage;
namespace GUI_SKIN {
class CSkinEntry;
}

class EventSearchPopupDlg : public UI::QBaseDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 686;
    static constexpr int kHeight = 544;

    // The skin argument is not used: the frame and the pages take the hub's.
    EventSearchPopupDlg(ZUDPlayBackCtrlManager *manager, GUI_SKIN::CSkinEntry *skin, QWidget *parent);

    QStackedWidget *stack() const { return m_pStack; }
    // The page at a stack index: 0 events, 1 VA events, 2 bookmarks, 3 POS.
    CSearchPage *page(int index) const;

public slots:
    // Shows the page of a search type; other values leave the shown page.
    void changeSearchType(int type);

protected:
    void makeTitleWidget() override;
    void makeContentWidget() override;
    void makeBottomWidget() override;

private:
    void addStackWidgets();

    ZUDPlayBackCtrlManager *m_pManager; // not owned
    QStackedWidget *m_pStack = nullptr;
};
