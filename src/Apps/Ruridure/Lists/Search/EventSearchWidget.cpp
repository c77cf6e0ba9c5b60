#include "EventSearchWidget.h"

#include "Config/GlobalConfig.h"
#include "Export/Mp4Export.h"
#include "Lists/CheckCombo.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/CsvFile.h"
#include "Lists/SearchTblView.h"
#include "Playback/PBManage.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/QPXTDateTimePickWidget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"
#include "Widgets/PageNavi.h"
#include "Widgets/WidgetFactory.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEventSearch, "ruridure.lists.eventsearch", QtWarningMsg)

namespace {

constexpr int kAllData = 14; // "All Event" and "All Ch"

const struct
{
    const char *text;
    int number;
} kEventKinds[] = {{QT_TRANSLATE_NOOP("CEventSearchPage", "Alarm"), 0},
                   {QT_TRANSLATE_NOOP("CEventSearchPage", "Motion"), 1},
                   {QT_TRANSLATE_NOOP("CEventSearchPage", "Video Loss"), 2},
                   {QT_TRANSLATE_NOOP("CEventSearchPage", "Pin-Interrest"), 3},
                   {QT_TRANSLATE_NOOP("CEventSearchPage", "Panic"), 4}},
  kVAKinds[] = {{QT_TRANSLATE_NOOP("CEventSearchPage", "Motion"), 6},
                {QT_TRANSLATE_NOOP("CEventSearchPage", "Line Detect"), 7},
                {QT_TRANSLATE_NOOP("CEventSearchPage", "Field Detect"), 8},
                {QT_TRANSLATE_NOOP("CEventSearchPage", "Absent"), 9},
                {QT_TRANSLATE_NOOP("CEventSearchPage", "Loitering"), 10},
                {QT_TRANSLATE_NOOP("CEventSearchPage", "Tamper"), 11},
                {QT_TRANSLATE_NOOP("CEventSearchPage", "Human Detect"), 12},
                {QT_TRANSLATE_NOOP("CEventSearchPage", "Intrusion"), 13}};

QString FileDateFormat(int format)
{
    switch (format) {
    case 0:
        return QStringLiteral("yyyyMMdd");
    case 1:
        return QStringLiteral("ddMMyyyy");
    case 2:
        return QStringLiteral("MMddyyyy");
    default:
        return QString();
    }
}

QString FileTimeFormat(int format)
{
    switch (format) {
    case 1:
        return QStringLiteral("hhmmss");
    case 0:
        return QStringLiteral("APhhmmss");
    default:
        return QString();
    }
}

QString RowDateFormat(int format)
{
    switch (format) {
    case 0:
        return QStringLiteral("yyyy-MM-dd ");
    case 1:
        return QStringLiteral("dd-MM-yyyy ");
    case 2:
        return QStringLiteral("MM-dd-yyyy ");
    default:
        return QString();
    }
}

QString RowTimeFormat(int format)
{
    switch (format) {
    case 1:
        return QStringLiteral("hh:mm:ss");
    case 0:
        return QStringLiteral("APhh:mm:ss");
    default:
        return QString();
    }
}

} // namespace

CEventSearchPage::CEventSearchPage(ZUDPlayBackCtrlManager *manager, QWidget *parent, int type)
    : CSearchPage(manager, parent, type)
{
    createWidgets();
}

EventSearchWidget::EventSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent)
    : CEventSearchPage(manager, parent, kEvents)
{ }

VAEventSearchWidget::VAEventSearchWidget(ZUDPlayBackCtrlManager *manager, QWidget *parent)
    : CEventSearchPage(manager, parent, kVAEvents)
{ }

void CEventSearchPage::createWidgets()
{
    // The VA page offers its page kinds also without a device; the event page only with one.
    createPageCombo(m_nType == kVAEvents);

    m_pKindCombo = CreateOrviaComboBox(0, 1, this);
    m_pKindCombo->setSize(184, 28);
    CheckCombo::AddCheckItem(m_pKindCombo, m_pSkin, tr("All Event"), kAllData, true);
    CheckCombo::AddSeparator(m_pKindCombo);
    if (m_nType == kVAEvents) {
        for (const auto &kind : kVAKinds)
            CheckCombo::AddCheckItem(m_pKindCombo, m_pSkin, tr(kind.text), kind.number);
    } else {
        for (const auto &kind : kEventKinds)
            CheckCombo::AddCheckItem(m_pKindCombo, m_pSkin, tr(kind.text), kind.number);
    }
    m_pKindCombo->selectIndex(0);

    m_pChannelCombo = CreateOrviaComboBox(0, 1, this);
    m_pChannelCombo->setSize(184, 28);
    if (const TySpDeviceInfo device = m_pManager ? m_pManager->getDeviceInfo() : TySpDeviceInfo()) {
        if (HasChildDevice(device->GetDeviceType())) {
            CheckCombo::AddCheckItem(m_pChannelCombo, m_pSkin, tr("All Ch"), kAllData, true);
            CheckCombo::AddSeparator(m_pChannelCombo);
            for (const TySpDeviceInfo &child : device->childDevices)
                if (child)
                    CheckCombo::AddCheckItem(m_pChannelCombo, m_pSkin, child->GetDeviceName(true), child->GetGuid());
        } else {
            // The session resolves channel keys as GUIDs: a device without channels is its own key.
            CheckCombo::AddCheckItem(m_pChannelCombo, m_pSkin, device->GetDeviceName(true), device->GetGuid());
        }
        m_pChannelCombo->selectIndex(0);
    }

    m_pSearchBtn = CreateOrviaButton(6, QSize(28, 28), QString(), 129, eImgType_ButtonImage, this);
    m_pSearchBtn->SetTooltip(tr("Search"), 3000);
    connect(m_pSearchBtn, &QOrviaButton::clicked, this, &CEventSearchPage::slotStartSeach);

    createTimeRange(true);
    createTable();
    createNavigator();
    createButtons(true);
    connect(m_pExportBtn, &QOrviaButton::clicked, this, &CEventSearchPage::slotExport);

    layoutPage({m_pKindCombo, m_pChannelCombo, m_pSearchBtn});
}

QLoaddingDlg *CEventSearchPage::execLoadDialog(const QString &text)
{
    auto *dialog = new QLoaddingDlg(text, this, m_pSkin);
    dialog->SetHideCloseBtn(true);
    dialog->setModal(true);
    dialog->show();
    qCDebug(lcEventSearch) << "loading dialog at" << dialog->geometry();
    connect(dialog, &QLoaddingDlg::signalExitLoading, this, &CEventSearchPage::slotLoadExitFlagOn);
    m_bExitFlag = false;
    return dialog;
}

void CEventSearchPage::closeLoadDialog(QPointer<QLoaddingDlg> &dialog)
{
    // It deletes itself when closed.
    if (dialog)
        dialog->slotClickedButton();
}

int CEventSearchPage::requestCount()
{
    CPBManage *engine = m_pManager ? m_pManager->getPBManagePtr() : nullptr;
    if (!engine)
        return -1;
    // The stored count is only this search's when the request succeeded: a failed one leaves the
    // previous search's there.
    int count = 0;
    const bool startDst = m_pStartPicker->isDst();
    const bool endDst = m_pEndPicker->isDst();
    if (m_nType == kVAEvents) {
        if (!engine->GetReqVAEventCnt(&m_channelKeys, m_searchStart, m_searchEnd, m_kinds, 0, startDst, endDst))
            return -1;
        engine->GetResVAEventCnt(count);
    } else {
        if (!engine->GetReqEventCnt(&m_channelKeys, m_searchStart, m_searchEnd, m_kinds, 0, startDst, endDst))
            return -1;
        engine->GetResEventCnt(count);
    }
    return qMax(0, count);
}

void CEventSearchPage::tell(const QString &text)
{
    qCWarning(lcEventSearch).noquote() << text;
    QColorMessageBox box(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this, m_pSkin);
    box.exec();
}

bool CEventSearchPage::requestPage(int page)
{
    CPBManage *engine = m_pManager ? m_pManager->getPBManagePtr() : nullptr;
    if (!engine)
        return false;
    const int first = page * kPageRows;
    const bool startDst = m_pStartPicker->isDst();
    const bool endDst = m_pEndPicker->isDst();
    if (m_nType == kVAEvents)
        return engine->GetReqVAEventSearch(&m_channelKeys, m_searchStart, m_searchEnd, first, first + kPageRows - 1,
                                           m_kinds, 0, startDst, endDst);
    return engine->GetReqEventSearch(&m_channelKeys, m_searchStart, m_searchEnd, first, first + kPageRows - 1, m_kinds,
                                     0, startDst, endDst);
}

void CEventSearchPage::cachedHits(std::vector<_EventItem> &out, int first, int last) const
{
    CPBManage *engine = m_pManager ? m_pManager->getPBManagePtr() : nullptr;
    if (!engine)
        return;
    if (m_nType == kVAEvents) {
        if (first < 0)
            engine->GetVAEventList(out);
        else
            engine->GetVAEventList(out, first, last);
    } else {
        if (first < 0)
            engine->GetEventList(out);
        else
            engine->GetEventList(out, first, last);
    }
}

EventSearchData CEventSearchPage::rowOf(const _EventItem &hit) const
{
    EventSearchData row;
    row.nType = m_nType;
    row.nIndex = hit.number;
    row.nChannel = hit.channel;
    row.strDevice = hit.deviceName;
    row.strEvent = CPBManage::MatchingFrameTypeToString(hit.type);
    row.dtTime = hit.time;
    return row;
}

void CEventSearchPage::addRows(const std::vector<_EventItem> &hits)
{
    for (const _EventItem &hit : hits)
        m_pTable->InsertItem(-1, rowOf(hit));
}

void CEventSearchPage::slotStartSeach()
{
    if (m_bBusy)
        return;
    QDateTime start;
    QDateTime end;
    if (!readSearchBounds(start, end))
        return;
    QPointer<QLoaddingDlg> dialog = execLoadDialog(tr("Please wait."));
    setPages(1);
    m_bBusy = true;
    m_pTable->clearList();
    m_nHitCount = 0;
    m_kinds.clear();
    for (const QVariant &kind : CheckCombo::CheckedData(m_pKindCombo, true))
        m_kinds.push_back(kind.toInt());
    m_channelKeys.clear();
    for (const QVariant &key : CheckCombo::CheckedData(m_pChannelCombo, true))
        m_channelKeys.push_back(key.toString());
    m_searchStart = start;
    m_searchEnd = end;
    qCDebug(lcEventSearch) << "Event Search Start : " << m_searchStart;
    qCDebug(lcEventSearch) << "Event Search End : " << m_searchEnd;
    const int count = requestCount();
    m_nHitCount = qMax(0, count);
    m_nPageCount = PageCount(m_nHitCount);
    setPages(m_nPageCount);
    const bool shown = m_nHitCount == 0 || reqPageData(0);
    logShownPage();
    m_bBusy = false;
    closeLoadDialog(dialog);
    if (count < 0)
        tell(tr("The device did not answer the event search."));
    else if (!shown)
        tell(tr("The device did not answer the request for this page of events."));
}

bool CEventSearchPage::reqPageData(int page)
{
    m_pTable->clearList();
    if (!requestPage(page))
        return false;
    std::vector<_EventItem> hits;
    cachedHits(hits);
    addRows(hits);
    return true;
}

void CEventSearchPage::reloadData(int first, int last)
{
    m_pTable->clearList();
    std::vector<_EventItem> hits;
    cachedHits(hits, first, last);
    addRows(hits);
}

void CEventSearchPage::showPage(int page)
{
    if (!m_pManager || !m_pManager->getDeviceInfo())
        return;
    if (isSdkDevice())
        reloadData(page * kPageRows, page * kPageRows + kPageRows - 1);
    else if (m_nHitCount >= 1 && !reqPageData(page))
        tell(tr("The device did not answer the request for this page of events."));
}

QString CEventSearchPage::proposedFileName() const
{
    const TySpDeviceInfo device = m_pManager ? m_pManager->getDeviceInfo() : TySpDeviceInfo();
    const QString format = FileDateFormat(m_dateFormat) + FileTimeFormat(m_timeFormat);
    const QLocale locale;
    // The name comes from the device: cleaned so that it cannot leave the chosen folder.
    return Mp4Export::SafeFileTag((device ? device->GetDeviceName(true) : QString()) + tr("Event_")) + QLatin1Char('_')
        + locale.toString(m_searchStart, format) + QLatin1Char('~') + locale.toString(m_searchEnd, format)
        + QStringLiteral(".csv");
}

QString CEventSearchPage::csvLine(const _EventItem &hit) const
{
    const QString time = QLocale().toString(hit.time, RowDateFormat(m_dateFormat) + RowTimeFormat(m_timeFormat));
    return QSearchTblView::CsvCell(time) + QLatin1Char(',') + QSearchTblView::CsvCell(hit.deviceName) + QLatin1Char(',')
        + QSearchTblView::CsvCell(CPBManage::MatchingFrameTypeToString(hit.type)) + QLatin1Char('\n');
}

void CEventSearchPage::slotExport()
{
    if (m_nHitCount == 0 || !m_pManager || !m_pManager->getXDIManagePtr())
        return;
    const QString start = QDir(CsvFile::DefaultFolder()).filePath(proposedFileName());
    const QString path = CsvFile::AskSavePath(this, m_pSkin, tr("CSV Export"), start, QStringLiteral(".csv"));
    if (path.isEmpty())
        return; // cancelled: nothing is asked of the device
    QPointer<QLoaddingDlg> dialog = execLoadDialog(tr("Please wait."));
    QString text = QSearchTblView::CsvCell(tr("Time")) + QLatin1Char(',') + QSearchTblView::CsvCell(tr("Device"))
        + QLatin1Char(',') + QSearchTblView::CsvCell(tr("Event")) + QLatin1Char('\n');
    std::vector<_EventItem> hits;
    bool whole = true;
    if (isSdkDevice()) {
        // SDK devices answered the search with every hit, which the session manager keeps.
        cachedHits(hits);
    } else {
        for (int page = 0; page < m_nPageCount && whole; ++page) {
            whole = !m_bExitFlag && requestPage(page);
            if (!whole)
                break;
            std::vector<_EventItem> pageHits;
            cachedHits(pageHits);
            hits.insert(hits.end(), pageHits.begin(), pageHits.end());
        }
    }
    const bool cancelled = m_bExitFlag;
    closeLoadDialog(dialog);
    // A file missing some of the events would pass for the whole list: none is written.
    if (cancelled)
        return;
    if (!whole) {
        tell(tr("The device did not answer for every page of events: no file was written."));
        return;
    }
    for (const _EventItem &hit : hits)
        text += csvLine(hit);
    CsvFile::WriteOrTell(this, m_pSkin, path, text.toUtf8());
}
