#pragma once

// The "Book Mark" page of the event-search pop-up: the bookmarks stored for the playback device
// in a time range whose name holds a text, nine to a page. It asks no device: paging rereads the
// results of the last search. An unticked "Start" or "End" is no bound, not even the recorded
// range's (a bookmark may lie past it); a ticked one is its picker's value.
#include "Database/BookmarkStruct.h"
#include "Lists/Search/SearchPage.h"

#include <QList>

class QOrviaSearch;

class BookMarkSearchWidget : public CSearchPage
{
    Q_OBJECT
public:
    BookMarkSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent);

    QOrviaSearch *searchBox() const { return m_pSearchBox; }
    int hitCount() const { return m_nResultCount; }

public slots:
    void slotStartSeach();

protected:
    void showPage(int page) override;

private:
    void reqPageBookMarkData(int page);

    QOrviaSearch *m_pSearchBox = nullptr;
    QList<tagBookmarkStruct> m_results;
    int m_nResultCount = 0;
};
