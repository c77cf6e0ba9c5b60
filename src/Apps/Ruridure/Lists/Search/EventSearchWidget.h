#pragma once

// The "Event" and "VA Event" pages of the event-search pop-up: recorded events (or video-analytics
// events) of the playback device in a time range, filtered by kind and channel, counted once and
// fetched nine to a page; SDK devices keep every hit in the session manager, so their pages are
// read from that cache. "Export" writes every hit of the last search to a CSV file.
#include "Lists/CommonTblRecords.h"
#include "Lists/Search/SearchPage.h"
#include "Session/XDISearchItems.h"

#include <QPointer>

#include <vector>

class QLoaddingDlg;

class CEventSearchPage : public CSearchPage
{
    Q_OBJECT
public:
    QOrviaCombobox *kindCombo() const { return m_pKindCombo; }
    QOrviaCombobox *channelCombo() const { return m_pChannelCombo; }
    QOrviaButton *searchButton() const { return m_pSearchBtn; }
    int hitCount() const { return m_nHitCount; }
    const std::vector<int> &searchKinds() const { return m_kinds; }
    const std::vector<QString> &channelKeys() const { return m_channelKeys; }

    // The file name the export offers: device, "Event_", "_", start "~" end, ".csv".
    QString proposedFileName() const;
    // A hit as one CSV line in the row format of the preferences.
    QString csvLine(const _EventItem &hit) const;

public slots:
    void slotStartSeach();
    void slotExport();
    void slotLoadExitFlagOn() { m_bExitFlag = true; }

protected:
    CEventSearchPage(ZUDPlayBackCtrlManager *manager, QWidget *parent, int type);
    void showPage(int page) override;

private:
    void createWidgets();
    QLoaddingDlg *execLoadDialog(const QString &text);
    static void closeLoadDialog(QPointer<QLoaddingDlg> &dialog);
    // The hit count, or -1 when the device did not answer.
    int requestCount();
    bool requestPage(int page);
    void cachedHits(std::vector<_EventItem> &out, int first = -1, int last = -1) const;
    // False when the device did not answer; the table is then empty.
    bool reqPageData(int page);
    // A warning box for the operator, and the same in the log.
    void tell(const QString &text);
    void reloadData(int first, int last);
    void addRows(const std::vector<_EventItem> &hits);
    EventSearchData rowOf(const _EventItem &hit) const;

    QOrviaCombobox *m_pKindCombo = nullptr;
    QOrviaCombobox *m_pChannelCombo = nullptr;
    QOrviaButton *m_pSearchBtn = nullptr;
    int m_nHitCount = 0;
    std::vector<int> m_kinds;
    QDateTime m_searchStart;
    QDateTime m_searchEnd;
    std::vector<QString> m_channelKeys;
    int m_nPageCount = 0;
    bool m_bExitFlag = false;
    bool m_bBusy = false;
};

class EventSearchWidget : public CEventSearchPage
{
    Q_OBJECT
public:
    EventSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent);
};

class VAEventSearchWidget : public CEventSearchPage
{
    Q_OBJECT
public:
    VAEventSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent);
};
