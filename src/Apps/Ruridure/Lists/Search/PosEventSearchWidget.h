#pragma once

// The "POS Event" page of the event-search pop-up: text-in records of the playback device that
// hold a keyword, matched case-sensitively as a whole word, nine to a page. The keyword of the
// last search serves its paging; a keyword with "," or "=" would add keys to the device's filter
// text, so it is refused with a message.
#include "Lists/Search/SearchPage.h"
#include "Session/XDISearchItems.h"

#include <vector>

class QOrviaSearch;

class PosEventSearchWidget : public CSearchPage
{
    Q_OBJECT
public:
    PosEventSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent);

    QOrviaSearch *keywordBox() const { return m_pKeywordBox; }
    int hitCount() const { return m_nHitCount; }
    QString keyword() const { return m_strKeyword; }
    // The three filter items of a keyword: keyword, case-sensitive, whole word.
    static std::vector<_TEXTIN_FILTER_ITEM> FilterItems(const QString &keyword);
    static bool IsAcceptedKeyword(const QString &keyword);

public slots:
    void slotStartSeach();

protected:
    void showPage(int page) override;

private:
    void reqPagePosData(int page);
    void reloadPosData(int first, int last);
    void addRows(const std::vector<_EventItem> &matches);

    QOrviaSearch *m_pKeywordBox = nullptr;
    QDateTime m_searchStart;
    QDateTime m_searchEnd;
    int m_nHitCount = 0;
    QString m_strKeyword;
    int m_nPageCount = 0;
};
