#pragma once

// What the four pages of the event-search pop-up share: the page combo that switches pages, the
// "Start"/"End" ticks with their date-time pickers, the result table (nine rows a page), the page
// navigator, the "Export" and "Cancel" buttons, their layout below the first row, and playing a
// picked hit. A page adds its own first row, search and paging.
#include "Config/PreferenceData.h"
#include "Widgets/PixmapWidget.h"

#include <QDateTime>

class QCommonTblListModel;
class QHBoxLayout;
class QOrviaButton;
class QOrviaCheckBox;
class QOrviaCombobox;
class QOrviaPageNavi;
class QPXTDateTimePickWidget;
class QSearchTblView;
class ZUDPlayBackCtrlManager;
namespace GUI_SKIN {
class CSkinEntry;
}

class CSearchPage : public UI::PixmapWidget
{
    Q_OBJECT
public:
    // The search types: the page combo's data, the pop-up's page switch and the table's view mode.
    enum SearchType { kBookmarks = 2, kEvents = 3, kPos = 4, kVAEvents = 11 };
    static constexpr int kPageRows = 9;

    // 1 when there is no hit, else the hits divided by nine, rounded up.
    static int PageCount(int hits);
    // The page combo's item index of a search type (the stack order of the pop-up), -1 for others.
    static int IndexOfType(int type);

    int searchType() const { return m_nType; }
    QOrviaCombobox *pageCombo() const { return m_pPageCombo; }
    QOrviaCheckBox *startCheck() const { return m_pStartCheck; }
    QOrviaCheckBox *endCheck() const { return m_pEndCheck; }
    QPXTDateTimePickWidget *startPicker() const { return m_pStartPicker; }
    QPXTDateTimePickWidget *endPicker() const { return m_pEndPicker; }
    QSearchTblView *table() const { return m_pTable; }
    QOrviaPageNavi *navigator() const { return m_pNavigator; }
    QOrviaButton *exportButton() const { return m_pExportBtn; }
    QOrviaButton *cancelButton() const { return m_pCancelBtn; }

signals:
    // The operator chose another search type in the page combo.
    void changeWidget(int type);

protected slots:
    void changeWidget();
    void slotOnSearch(QDateTime datatime);
    // Ticked: the picker is free and bounds the search. Cleared: it shows the recorded range's start
    // (end) again, or that none is known, which the search then runs from (to), and is held there.
    void slotSearchStartTimeStatuschange(bool status);
    void slotSearchEndTimeStatuschange(bool status);
    void slotClickedPrevBtn();
    void slotClickedNextBtn();
    void slotUpdateCurrentPage();

protected:
    CSearchPage(ZUDPlayBackCtrlManager *manager, QWidget *parent, int type);

    // The page combo; filled only with a playback device unless `always`.
    void createPageCombo(bool always);
    // The ticks and pickers over the recorded range; the pickers offer "DST" when `withDst`.
    void createTimeRange(bool withDst);
    // Gives both pickers the recorded range as the manager knows it now and holds each unticked
    // one at its bound, or shows there that none is known; false then.
    bool holdBounds();
    // What a search runs over, read when it starts: the ticked pickers' values and the recorded
    // range's ends for the unticked ones. False, after telling the operator, when an unticked end
    // is not known.
    bool readSearchBounds(QDateTime &start, QDateTime &end);
    void createTable();
    void createNavigator();
    // The two buttons; "Export" shows only when `withExport`.
    void createButtons(bool withExport);
    // The page's layout: a first row of the page combo and the given criteria, 8 px apart, then
    // the time range, the table, the navigator and the buttons.
    void layoutPage(const QList<QWidget *> &criteria);
    // The navigator moved (or a page was typed) to `page`.
    virtual void showPage(int page) = 0;
    void setPages(int pages);
    // A debug line of the page on show: its number, the page count, its rows and its first row's
    // time; call after the table took the page.
    void logShownPage() const;
    bool isSdkDevice() const;
    QString skinText(const char *text) const;

private:
    bool holdBound(QOrviaCheckBox *check, QPXTDateTimePickWidget *picker, const QDateTime &bound);

protected:
    ZUDPlayBackCtrlManager *m_pManager; // not owned
    GUI_SKIN::CSkinEntry *m_pSkin = nullptr; // the container's
    const int m_nType;
    SYSTEM_DATE_FORMAT m_dateFormat = SYSTEM_DATE_FORMAT(0);
    SYSTEM_TIME_FORMAT m_timeFormat = SYSTEM_TIME_FORMAT(1);
    QOrviaCombobox *m_pPageCombo = nullptr;
    QOrviaCheckBox *m_pStartCheck = nullptr;
    QOrviaCheckBox *m_pEndCheck = nullptr;
    QPXTDateTimePickWidget *m_pStartPicker = nullptr;
    QPXTDateTimePickWidget *m_pEndPicker = nullptr;
    QSearchTblView *m_pTable = nullptr;
    QCommonTblListModel *m_pModel = nullptr; // child of the page
    QOrviaPageNavi *m_pNavigator = nullptr;
    bool m_bWithDst = false; // the pickers offer "DST"
    QOrviaButton *m_pExportBtn = nullptr;
    QOrviaButton *m_pCancelBtn = nullptr;
};
