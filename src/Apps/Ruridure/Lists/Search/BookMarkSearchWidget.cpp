#include "BookMarkSearchWidget.h"

#include "Database/ConfigDatabase.h"
#include "Lists/CommonTblRecords.h"
#include "Lists/SearchTblView.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/QPXTDateTimePickWidget.h"
#include "Widgets/OrviaLineEdit.h"
#include "Widgets/OrviaSearch.h"
#include "Widgets/OrviaToggleBox.h"
#include "Widgets/WidgetFactory.h"

#include <QHBoxLayout>
#include <QLoggingCategory>

#include <limits>

Q_LOGGING_CATEGORY(lcBookmarkSearch, "ruridure.lists.bookmarksearch", QtWarningMsg)

BookMarkSearchWidget::BookMarkSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent)
    : CSearchPage(manager, parent, kBookmarks)
{
    createPageCombo(false);
    m_pSearchBox = CreateOrviaSearch(1, tr("Search"), this);
    connect(m_pSearchBox, &QOrviaSearch::sigBtnClicked, this, &BookMarkSearchWidget::slotStartSeach);
    createTimeRange(false);
    createTable();
    createNavigator();
    // Bookmarks have no file form yet: no "Export" is offered.
    createButtons(false);

    layoutPage({m_pSearchBox});
}

void BookMarkSearchWidget::slotStartSeach()
{
    m_pTable->clearList();
    m_results.clear();
    m_nResultCount = 0;
    // Unticked ends are no bound here; their pickers still show the range as it stands now.
    holdBounds();
    const TySpDeviceInfo device = m_pManager ? m_pManager->getDeviceInfo() : TySpDeviceInfo();
    if (device) {
        const auto seconds = [](const QDateTime &t) { return quint64(qMax<qint64>(0, t.toSecsSinceEpoch())); };
        const quint64 start = m_pStartCheck->IsSelected() ? seconds(m_pStartPicker->dateTime()) : 0;
        // Open: the largest time SQLite still holds as an integer.
        const quint64 end = m_pEndCheck->IsSelected() ? seconds(m_pEndPicker->dateTime())
                                                      : quint64(std::numeric_limits<qint64>::max());
        if (!Database::QConfigDatabase::GetInstance()->selectTblBookmarksWithTimeAndName(
                m_results, int(device->GetDeviceIndex()), start, end, m_pSearchBox->GetOrviaLineEdit()->text()))
            qCWarning(lcBookmarkSearch) << "the bookmark search failed";
    }
    m_nResultCount = m_results.size();
    setPages(PageCount(m_nResultCount));
    reqPageBookMarkData(0);
    logShownPage();
}

void BookMarkSearchWidget::reqPageBookMarkData(int page)
{
    m_pTable->clearList();
    const int first = page * kPageRows;
    const int end = qMin(m_results.size(), first + kPageRows);
    for (int i = first; i < end; ++i) {
        const tagBookmarkStruct &bookmark = m_results.at(i);
        BookmarkSearchData row;
        row.nType = kBookmarks;
        row.nIndex = i;
        row.nBookmarkIndex = bookmark.bookmark_index;
        row.strName = bookmark.bookmark_name;
        row.nDeviceIndex = bookmark.device_index;
        row.dtTime = QDateTime::fromSecsSinceEpoch(qint64(bookmark.datetime), Qt::UTC);
        m_pTable->InsertItem(-1, row);
    }
}

void BookMarkSearchWidget::showPage(int page)
{
    if (m_nResultCount > 0)
        reqPageBookMarkData(page);
}
