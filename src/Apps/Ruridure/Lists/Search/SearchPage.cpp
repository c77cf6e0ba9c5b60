/*
 * Builds the parts a search page is made of and ties them to the playback manager. A page first
 * calls the create functions and then layoutPage, which places what they made and so has to come
 * last. A search takes its period from readSearchBounds; moves of the navigator end in the page's
 * own showPage; a hit picked in the table arrives in slotOnSearch, which moves the manager's view
 * and play time. The time pickers follow the recorded range, which holdBounds fetches again at
 * creation, when a tick changes and when a search starts.
 */
#include "SearchPage.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/SearchTblView.h"
#include "Lists/SeparatorWidget.h"
#include "Playback/PlayBackCtrlManager.h"
#include "Playback/QPXTDateTimePickWidget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PageNavi.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSearchPage, "ruridure.lists.searchpage", QtWarningMsg)

namespace {

// Gives an invalid QColor when there is no skin or the skin lacks the colour, so callers need no
// null check.
QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

// A left-aligned row without margins or spacing; the gaps are added by hand. It has no parent
// until layoutPage adds it to the column, which then owns it.
QHBoxLayout *Row()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignLeft);
    return row;
}

// The container's skin, or the global skin library's when there is no container or it has no skin.
GUI_SKIN::CSkinEntry *ContainerSkin()
{
    VxContainer *container = QGlobalConfig::GetInstance()->GetVxContainer();
    if (container && container->GetSkinEntry())
        return container->GetSkinEntry();
    return QGlobalConfig::GetInstance()->GetSkinLibrary();
}

// The page combo's items in the pop-up's stack order.
const struct
{
    const char *text;
    int type;
} kPageKinds[] = {{QT_TRANSLATE_NOOP("CSearchPage", "Event"), CSearchPage::kEvents},
                  {QT_TRANSLATE_NOOP("CSearchPage", "VA Event"), CSearchPage::kVAEvents},
                  {QT_TRANSLATE_NOOP("CSearchPage", "Book Mark"), CSearchPage::kBookmarks},
                  {QT_TRANSLATE_NOOP("CSearchPage", "POS Event"), CSearchPage::kPos}};

} // namespace

// Adding kPageRows - 1 before the integer division rounds up: 9 hits give 17 / 9 = 1 page, 10 give
// 18 / 9 = 2. No hits still make one page, so the navigator has a page to stand on.
int CSearchPage::PageCount(int hits)
{
    return hits <= 0 ? 1 : (hits + kPageRows - 1) / kPageRows;
}

// The position in kPageKinds is the combo's index, so the two keep the same order: kEvents gives
// 0, kVAEvents 1, kBookmarks 2 and kPos 3. The loop bound has to follow the length of that table.
int CSearchPage::IndexOfType(int type)
{
    for (int i = 0; i < 4; ++i)
        if (kPageKinds[i].type == type)
            return i;
    return -1;
}

CSearchPage::CSearchPage(ZUDPlayBackCtrlManager *manager, QWidget *parent, int type)
    : UI::PixmapWidget(parent, QString())
    , m_pManager(manager)
    , m_pSkin(ContainerSkin())
    , m_nType(type)
{
    // The formats are read once here; a preference changed later does not reach a page that
    // already exists.
    const _PREFERENCE_DATA preferences = QGlobalConfig::GetInstance()->GetPreferenceData();
    m_dateFormat = preferences.date_format;
    m_timeFormat = preferences.time_format;
}

// Looks the text up in the "CSearchPage" context whatever class the page is, because the combo's
// texts are marked for that context.
QString CSearchPage::skinText(const char *text) const
{
    return QCoreApplication::translate("CSearchPage", text);
}

void CSearchPage::createPageCombo(bool always)
{
    m_pPageCombo = CreateOrviaComboBox(0, 0, this);
    m_pPageCombo->setSize(124, 28);
    // Without a device, and without `always`, the combo stays empty, and changeWidget then finds
    // no current item and does nothing.
    if (always || (m_pManager && m_pManager->getDeviceInfo())) {
        for (const auto &kind : kPageKinds)
            m_pPageCombo->insertitem(DropListItem_Text, skinText(kind.text), kind.type,
                                     qint64(IndexOfType(kind.type) + 1));
        if (QFont *font = m_pSkin ? m_pSkin->get_font(19) : nullptr)
            m_pPageCombo->setFont(*font);
        m_pPageCombo->selectIndex(IndexOfType(m_nType));
    }
    // Connected after filling and selecting, so that setting up the combo cannot ask for a page
    // change.
    connect(m_pPageCombo, &QOrviaCombobox::itemChange, this, qOverload<>(&CSearchPage::changeWidget));
}

void CSearchPage::changeWidget()
{
    QOrviaDroplistItemData *current = m_pPageCombo->currentData();
    const int type = current ? current->data.toInt() : 0;
    // Type 0 stands for no current item. The page's own type has to be ignored as well: putting
    // the combo back below may signal a change again, and this check ends that second call.
    if (type == 0 || type == m_nType)
        return;
    emit changeWidget(type);
    // The combo reads this page's kind when the operator comes back.
    m_pPageCombo->selectIndex(IndexOfType(m_nType));
}

// Both ticks and both pickers have to exist before holdBounds runs, since it works on all four;
// the ticks are connected only after that.
void CSearchPage::createTimeRange(bool withDst)
{
    m_bWithDst = withDst;
    const auto picker = [this]() { return new QPXTDateTimePickWidget(m_pSkin, true, this, QColor(8, 23, 35)); };
    m_pStartCheck = CreateOrviaCheckBox(1, tr("Start"), 15, this);
    m_pStartPicker = picker();
    m_pEndCheck = CreateOrviaCheckBox(1, tr("End"), 15, this);
    m_pEndPicker = picker();
    // Both start unticked: the search covers the whole recording.
    m_pStartPicker->setEnabled(false);
    m_pEndPicker->setEnabled(false);
    holdBounds();
    connect(m_pStartCheck, &QOrviaCheckBox::sigSelectChange, this, &CSearchPage::slotSearchStartTimeStatuschange);
    connect(m_pEndCheck, &QOrviaCheckBox::sigSelectChange, this, &CSearchPage::slotSearchEndTimeStatuschange);
}

bool CSearchPage::holdBounds()
{
    // The recorded range as the manager knows it now: recording goes on while the pop-up is open.
    const bool known = m_pManager && m_pManager->recRangeKnown();
    const QDateTime recStart = known ? m_pManager->recStartTime(Qt::UTC) : QDateTime();
    const QDateTime recEnd = known ? m_pManager->recEndTime(Qt::UTC) : QDateTime();
    // Unknown ends leave the pickers unlimited. The DST range comes with the recorded one.
    m_pStartPicker->setDateRange(recStart, recEnd.addSecs(-1));
    // The two limits keep a second between start and end: for a recording from 10:00:00 to
    // 12:00:00 the start may go from 10:00:00 to 11:59:59 and the end from 10:00:01 to 12:00:00.
    // Shifting an invalid QDateTime leaves it invalid, so an unknown range passes through
    // unharmed.
    m_pEndPicker->setDateRange(recStart.addSecs(1), recEnd);
    for (QPXTDateTimePickWidget *picker : {m_pStartPicker, m_pEndPicker}) {
        if (m_pManager)
            picker->setDstRange(m_pManager->dstStartTime(Qt::UTC), m_pManager->dstEndTime(Qt::UTC));
    }
    // Both results are taken before they are combined; calling holdBound inside the && would leave
    // the end picker untouched whenever the start is unknown.
    const bool start = holdBound(m_pStartCheck, m_pStartPicker, recStart);
    const bool end = holdBound(m_pEndCheck, m_pEndPicker, recEnd);
    // The "DST" box by the DST range as it is now, also where the value stayed.
    for (QPXTDateTimePickWidget *picker : {m_pStartPicker, m_pEndPicker})
        picker->SetEnableDst(m_bWithDst && m_pManager);
    return start && end;
}

// Settles one picker and tells whether it has a bound to search with. A ticked picker keeps the
// operator's value; an unticked one is set to `bound` or, if that is invalid, shows "Unknown" and
// gives false.
bool CSearchPage::holdBound(QOrviaCheckBox *check, QPXTDateTimePickWidget *picker, const QDateTime &bound)
{
    if (check->IsSelected()) {
        // Freed without a value to start from: the manager's default hour, now the operator's.
        if (!picker->dateTime().isValid() && m_pManager)
            picker->setDateTime(picker == m_pStartPicker ? m_pManager->recStartTime(Qt::UTC)
                                                         : m_pManager->recEndTime(Qt::UTC));
        return true;
    }
    if (!bound.isValid()) {
        picker->showNoValue(tr("Unknown"));
        return false;
    }
    picker->setDateTime(bound);
    return true;
}

// Refreshes the range first, so an unticked end takes in what was recorded since the pop-up
// opened. On false, `start` and `end` are left as the caller passed them, and the message box has
// already been closed by the operator.
bool CSearchPage::readSearchBounds(QDateTime &start, QDateTime &end)
{
    if (!holdBounds()) {
        const QString text = tr("The recorded range of the device is not known yet: tick Start and End to search "
                                "a period of your own.");
        qCWarning(lcSearchPage).noquote() << text;
        QColorMessageBox box(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this, m_pSkin);
        box.exec();
        return false;
    }
    start = m_pStartPicker->dateTime();
    end = m_pEndPicker->dateTime();
    return true;
}

void CSearchPage::createTable()
{
    m_pTable = new QSearchTblView(this, m_pSkin, false, m_nType);
    // The table has no model yet, so this only stores the formats; changeViewMode below hands them
    // to the model.
    m_pTable->setDatetimeAppStringFormat(m_dateFormat, m_timeFormat);
    m_pModel = new QCommonTblListModel(this, 3, m_nType, m_pSkin);
    m_pTable->changeViewMode(m_nType, m_pModel);
    m_pTable->setFixedSize(646, 341);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table signals a hit's time, from its play icon or a double click, and the page plays it.
    connect(m_pTable, &QSearchTblView::signalSearchTimeSet, this, &CSearchPage::slotOnSearch);
}

void CSearchPage::createNavigator()
{
    m_pNavigator = new QOrviaPageNavi(this, 64);
    if (m_pNavigator->GetPrevButton())
        m_pNavigator->GetPrevButton()->SetTooltip(tr("Prev Page"), 3000);
    if (m_pNavigator->GetNextButton())
        m_pNavigator->GetNextButton()->SetTooltip(tr("Next Page"), 3000);
    // Set before the signals are connected, so that this first setting cannot call showPage while
    // the page is still being built.
    setPages(1);
    connect(m_pNavigator, &QOrviaPageNavi::sigClickedPrevBtn, this, &CSearchPage::slotClickedPrevBtn);
    connect(m_pNavigator, &QOrviaPageNavi::sigClickedNextBtn, this, &CSearchPage::slotClickedNextBtn);
    connect(m_pNavigator, &QOrviaPageNavi::sigCurPageUpdate, this, &CSearchPage::slotUpdateCurrentPage);
}

void CSearchPage::createButtons(bool withExport)
{
    m_pExportBtn = CreateOrviaButton(1, QSize(140, 34), tr("Export"), 68, eImgType_ButtonImage, this);
    // In a dialog an auto-default button can be pressed by Enter typed in another field; turning
    // this off keeps Enter from exporting or cancelling.
    m_pExportBtn->setAutoDefault(false);
    // The button is created even when hidden, because layoutPage adds it in any case; a hidden
    // widget takes no room in a Qt layout.
    m_pExportBtn->setVisible(withExport);
    m_pCancelBtn = CreateOrviaButton(1, QSize(140, 34), tr("Cancel"), 68, eImgType_ButtonImage, this);
    m_pCancelBtn->setAutoDefault(false);
    // "Cancel" closes the widget that is the page's parent at this moment, so the page needs its
    // pop-up as parent before the buttons are made.
    if (QWidget *popup = parentWidget())
        connect(m_pCancelBtn, &QOrviaButton::clicked, popup, &QWidget::close);
}

// Expects the combo, time range, table, navigator and buttons to exist already. The column is
// installed on the page itself and takes over the three rows, so this runs once per page.
void CSearchPage::layoutPage(const QList<QWidget *> &criteria)
{
    QHBoxLayout *firstRow = Row();
    firstRow->addWidget(m_pPageCombo);
    for (QWidget *widget : criteria) {
        firstRow->addSpacing(8);
        firstRow->addWidget(widget);
    }
    QHBoxLayout *second = Row();
    second->addWidget(m_pStartCheck);
    second->addSpacing(8);
    second->addWidget(m_pStartPicker);
    second->addSpacerItem(new QSpacerItem(8, 1, QSizePolicy::Preferred, QSizePolicy::Fixed));
    second->addWidget(m_pEndCheck);
    second->addSpacing(8);
    second->addWidget(m_pEndPicker);
    second->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));

    QHBoxLayout *bottom = Row();
    bottom->addWidget(m_pNavigator);
    bottom->addStretch(1);
    bottom->addWidget(m_pExportBtn);
    bottom->addSpacing(8);
    bottom->addWidget(m_pCancelBtn);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignLeft);
    column->addLayout(firstRow);
    column->addSpacing(6);
    column->addLayout(second);
    column->addSpacing(8);
    auto *rule = new SeparatorWidget(skinColour(m_pSkin, 11), skinColour(m_pSkin, 6), this);
    rule->setFixedHeight(2);
    column->addWidget(rule);
    column->addSpacing(8);
    column->addWidget(m_pTable);
    column->addSpacing(16);
    column->addWidget(CreateHLineFrame(skinColour(m_pSkin, 6), 1));
    column->addSpacing(8);
    column->addLayout(bottom);
}

// The page count goes in first and the position returns to the first page, which the navigator
// counts as 0.
void CSearchPage::setPages(int pages)
{
    m_pNavigator->SetMaxPage(pages);
    m_pNavigator->SetCurrentPage(0);
}

// False also when there is no manager or no device.
bool CSearchPage::isSdkDevice() const
{
    const TySpDeviceInfo device = m_pManager ? m_pManager->getDeviceInfo() : TySpDeviceInfo();
    return device && IsSdKDevice(device->GetDeviceType());
}

// Plays the picked hit. If its second lies outside the manager's view, the view is moved first and
// the recording information for the new range is requested; a hit on either edge counts as inside.
void CSearchPage::slotOnSearch(QDateTime datatime)
{
    if (!m_pManager)
        return;
    const unsigned long long s = quint64(datatime.toSecsSinceEpoch());
    const unsigned long long a = m_pManager->viewStart();
    const unsigned long long b = m_pManager->viewEnd();
    // The shift is the distance from the middle of the view to the hit: with a view from 1000 to
    // 4600 and a hit at 10000 it is 10000 - 1000 - 1800 = 7200.
    if (s < a || s > b) {
        // Two's complement: the offset may move the view backwards.
        m_pManager->shiftView(s - a - (b - a) / 2);
        // Read again from the manager, since `a` and `b` still hold the view before the shift.
        const unsigned long long from = m_pManager->viewStart();
        m_pManager->requestDeviceRecInfo(from, m_pManager->viewEnd() - from);
    }
    qCDebug(lcSearchPage).noquote() << QStringLiteral("play a hit at %1, view %2-%3 then %4-%5")
                                           .arg(s)
                                           .arg(a)
                                           .arg(b)
                                           .arg(m_pManager->viewStart())
                                           .arg(m_pManager->viewEnd());
    m_pManager->setCurrPlayTime(s);
}

// A tick sets a bound, as a check box beside a field does: an unticked Start or End is no bound
// (the whole recording), and its picker is held showing that.
void CSearchPage::slotSearchStartTimeStatuschange(bool status)
{
    // The picker is switched before holdBounds, which then either keeps the operator's value or
    // puts the recorded bound back.
    m_pStartPicker->setEnabled(status);
    holdBounds();
}

void CSearchPage::slotSearchEndTimeStatuschange(bool status)
{
    m_pEndPicker->setEnabled(status);
    holdBounds();
}

void CSearchPage::slotClickedPrevBtn()
{
    slotUpdateCurrentPage();
}

void CSearchPage::slotClickedNextBtn()
{
    slotUpdateCurrentPage();
}

// The one way to a new page: the buttons and a typed page all end here, and the page number is
// read back from the navigator, not counted here. The log line comes after showPage because it
// reads the rows the table then holds.
void CSearchPage::slotUpdateCurrentPage()
{
    showPage(m_pNavigator->CurrentPage());
    logShownPage();
}

void CSearchPage::logShownPage() const
{
    QAbstractItemModel *rows = m_pTable->model();
    // The navigator counts pages from 0, so 1 is added for the reader. An absent or empty model is
    // logged as no rows and an empty text.
    qCDebug(lcSearchPage).noquote() << QStringLiteral("page %1 of %2, %3 rows from \"%4\"")
                                           .arg(m_pNavigator->CurrentPage() + 1)
                                           .arg(m_pNavigator->MaxPage())
                                           .arg(rows ? rows->rowCount() : 0)
                                           .arg(rows && rows->rowCount() ? rows->index(0, 0).data().toString()
                                                                         : QString());
}
