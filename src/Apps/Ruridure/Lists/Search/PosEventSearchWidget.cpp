#include "PosEventSearchWidget.h"

#include "Lists/CommonTblRecords.h"
#include "Lists/SearchTblView.h"
#include "Playback/PBManage.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/QPXTDateTimePickWidget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/WidgetFactory.h"

#include <QHBoxLayout>

PosEventSearchWidget::PosEventSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent)
    : CSearchPage(manager, parent, kPos)
{
    createPageCombo(true);
    m_pKeywordBox = CreateOrviaSearch(1, tr("Search"), this);
    connect(m_pKeywordBox, &QOrviaSearch::sigBtnClicked, this, &PosEventSearchWidget::slotStartSeach);
    createTimeRange(true);
    createTable();
    createNavigator();
    // The matches have no file form yet: no "Export" is offered.
    createButtons(false);

    layoutPage({m_pKeywordBox});
}

std::vector<_TEXTIN_FILTER_ITEM> PosEventSearchWidget::FilterItems(const QString &keyword)
{
    std::vector<_TEXTIN_FILTER_ITEM> items(3);
    items[0].keyword = keyword;
    items[1].caseSensitive = true;
    items[2].wholeWord = true;
    return items;
}

bool PosEventSearchWidget::IsAcceptedKeyword(const QString &keyword)
{
    return !keyword.contains(QLatin1Char(',')) && !keyword.contains(QLatin1Char('='));
}

void PosEventSearchWidget::slotStartSeach()
{
    m_pTable->clearList();
    m_nHitCount = 0;
    const QString typed = m_pKeywordBox->GetOrviaLineEdit()->text();
    if (!IsAcceptedKeyword(typed)) {
        QColorMessageBox box(QColorMessageBox::Icon(2), QString(), tr("A keyword cannot hold \",\" or \"=\"."),
                             QColorMessageBox::DoneOnly, this, m_pSkin);
        box.exec();
        return;
    }
    QDateTime start;
    QDateTime end;
    if (!readSearchBounds(start, end))
        return;
    m_strKeyword = typed;
    std::vector<_TEXTIN_FILTER_ITEM> filters = FilterItems(m_strKeyword);
    m_searchStart = start;
    m_searchEnd = end;
    CPBManage *engine = m_pManager ? m_pManager->getPBManagePtr() : nullptr;
    m_nHitCount = engine ? engine->GetReqTextInCnt(m_searchStart, m_searchEnd, m_pStartPicker->isDst(),
                                                   m_pEndPicker->isDst(), &filters, kPageRows)
                         : -1;
    m_nPageCount = PageCount(m_nHitCount);
    setPages(m_nPageCount);
    if (m_nHitCount > 0)
        reqPagePosData(0);
    logShownPage();
}

void PosEventSearchWidget::addRows(const std::vector<_EventItem> &matches)
{
    for (const _EventItem &match : matches) {
        PosEventSearchtData row;
        row.nType = kPos;
        row.nIndex = match.number;
        row.nChannel = 0;
        row.strDevice = match.deviceName;
        row.strText = match.text;
        row.dtTime = match.time;
        m_pTable->InsertItem(-1, row);
    }
}

void PosEventSearchWidget::reqPagePosData(int page)
{
    std::vector<_TEXTIN_FILTER_ITEM> filters = FilterItems(m_strKeyword);
    m_pTable->clearList();
    CPBManage *engine = m_pManager ? m_pManager->getPBManagePtr() : nullptr;
    if (!engine)
        return;
    std::vector<_EventItem> matches;
    engine->GetReqTextInSearch(page, m_searchStart, m_searchEnd, m_pStartPicker->isDst(), m_pEndPicker->isDst(),
                               &filters, &matches, kPageRows);
    addRows(matches);
}

void PosEventSearchWidget::reloadPosData(int first, int last)
{
    m_pTable->clearList();
    CPBManage *engine = m_pManager ? m_pManager->getPBManagePtr() : nullptr;
    if (!engine)
        return;
    std::vector<_EventItem> matches;
    engine->GetPosList(matches, first, last);
    addRows(matches);
}

void PosEventSearchWidget::showPage(int page)
{
    if (isSdkDevice())
        reloadPosData(page * kPageRows, page * kPageRows + kPageRows - 1);
    else if (m_nHitCount >= 1)
        reqPagePosData(page);
}
