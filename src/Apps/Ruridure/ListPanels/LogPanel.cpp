#include "LogPanel.h"

#include "Config/GlobalConfig.h"
#include "Container/VxContainer.h"
#include "Lists/CheckCombo.h"
#include "Lists/CommonTblListModel.h"
#include "Lists/CsvFile.h"
#include "Lists/SearchTblView.h"
#include "Lists/SeparatorWidget.h"
#include "MainFrame/MainFrameCallback.h"
#include "Playback/QPXTDateTimePickWidget.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/PixmapWidget.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLogPanel, "ruridure.lists.log", QtWarningMsg)

namespace REZEZIVED2 {

using Database::QActiveLogDatabase;
using Kind = QActiveLogDatabase::ActiveLogCategory;

namespace {

constexpr int kAllItemData = 10; // the select-all item's data; never reaches a query
constexpr int kNameColumn = 1;
constexpr int kUserColumn = 2;

QColor skinColour(GUI_SKIN::CSkinEntry *skin, unsigned short id)
{
    QColor *colour = skin ? skin->get_define_color(GUI_SKIN::CSkinEntry::DEFINE_COLOR_ID(id)) : nullptr;
    return colour ? *colour : QColor();
}

QDateTime AsLocal(const QDateTime &picked)
{
    // The pickers hold wall-clock fields labelled UTC; the log stores local moments.
    return QDateTime(picked.date(), picked.time(), Qt::LocalTime);
}

QDateTime AsPickerValue(const QDateTime &local)
{
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

int TableSize(Kind kind)
{
    // The kinds a category has are the texts the log keeps for it.
    int size = 0;
    while (QActiveLogDatabase::LogKindText(kind, size))
        ++size;
    return size;
}

} // namespace

LogPanel::LogPanel(QGlobalConfig *config, QWidget *parent, VxContainer *container, MainFrame_callback *callback,
                   int tabIndex)
    : DispPanel(config, parent, container, callback, tabIndex)
{
    Initialize();
    applyPermition();
    if (config) {
        connect(config, &QGlobalConfig::signalPreferenceChange, this, &LogPanel::slotPreferenceChange,
                Qt::QueuedConnection);
        connect(config, &QGlobalConfig::ChangeLogginStatus, this, &LogPanel::slotChangeLoginStatus);
    }
}

LogPanel::~LogPanel() = default;

QList<int> LogPanel::OfferedCodes(Kind kind)
{
    QList<int> codes;
    for (int code = 0; code < TableSize(kind); ++code) {
        if (kind == QActiveLogDatabase::CATEGORY_SYSTEM && (code == 2 || code == 3))
            continue;
        if (kind == QActiveLogDatabase::CATEGORY_USER && ((code >= 11 && code <= 16) || code == 20))
            continue;
        codes << code;
    }
    return codes;
}

QString LogPanel::CodeText(Kind kind, int code)
{
    const char *text = QActiveLogDatabase::LogKindText(kind, code);
    if (!text)
        return QString::number(code);
    return QCoreApplication::translate(QActiveLogDatabase::LogKindContext(kind), text);
}

QString LogPanel::AboutText(Kind kind, int code, const QString &etc)
{
    // The arrangement saved at exit is applied at the next login under its storage key.
    if (kind == QActiveLogDatabase::CATEGORY_USER && code == USER_LOG_FAVORITE_APPLY
        && etc == QLatin1String("RESTORE_FAVORITE"))
        return tr("Screen of the last session");
    // The playback session's connection and loss are stored in the system's own words.
    if (kind == QActiveLogDatabase::CATEGORY_DEVICE && code == DEVICE_LOG_PLAYBACK_CONTROL) {
        if (etc == QLatin1String("Connect"))
            return tr("Connect", "device log");
        if (etc == QLatin1String("Disconnect"))
            return tr("Disconnect", "device log");
    }
    return etc;
}

bool LogPanel::Initialize()
{
    setAcceptDrops(true);
    installEventFilter(this);
    if (!m_pContainer || !m_pContainer->GetSkinEntry() || m_pTable)
        return false;
    m_pSkin = m_pContainer->GetSkinEntry();
    setColors(skinColour(m_pSkin, 9));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_strExportFolder = CsvFile::DefaultFolder();
    createMainWidget(layout);
    createBottomBar(layout);
    slotLogTypeComboChange();
    return true;
}

QOrviaCombobox *LogPanel::createSubKindCombo(QWidget *parent, Kind kind, const QString &allText)
{
    QOrviaCombobox *combo = CreateOrviaComboBox(0, 1, parent);
    combo->setSize(240, 28);
    CheckCombo::AddCheckItem(combo, m_pSkin, allText, kAllItemData, true);
    CheckCombo::AddSeparator(combo);
    for (int code : OfferedCodes(kind))
        CheckCombo::AddCheckItem(combo, m_pSkin, CodeText(kind, code), code);
    combo->selectIndex(0);
    return combo;
}

void LogPanel::createMainWidget(QBoxLayout *layout)
{
    const QColor background = skinColour(m_pSkin, 9);
    auto *outer = new UI::PixmapWidget(this, QString());
    outer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->setColors(background);
    auto *outerColumn = new QVBoxLayout(outer);
    outerColumn->setContentsMargins(0, 0, 0, 0);
    outerColumn->setSpacing(0);
    auto *inner = new UI::PixmapWidget(outer, QString());
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    inner->setColors(background);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(0);
    outerColumn->addWidget(inner);

    auto *bar = new UI::PixmapWidget(inner, QString());
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bar->setFixedHeight(106);
    bar->setColors(background);
    bar->setBorderColor(background);
    bar->setBorderWidth(1);
    bar->setContentsMargins(0, 0, 0, 0);
    auto *barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(0, 0, 20, 0);
    barColumn->setSpacing(0);

    auto *first = new QHBoxLayout;
    first->setAlignment(Qt::AlignLeft);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(0);
    m_pKindCombo = CreateOrviaComboBox(0, 0, bar);
    m_pKindCombo->setSize(188, 28);
    m_pKindCombo->insertitem(DropListItem_Text, tr("System"), int(QActiveLogDatabase::CATEGORY_SYSTEM));
    m_pKindCombo->insertitem(DropListItem_Text, tr("Device"), int(QActiveLogDatabase::CATEGORY_DEVICE));
    m_pKindCombo->insertitem(DropListItem_Text, tr("User"), int(QActiveLogDatabase::CATEGORY_USER));
    m_pKindCombo->selectIndex(0);
    connect(m_pKindCombo, &QOrviaCombobox::itemChange, this, &LogPanel::slotLogTypeComboChange);
    m_pSystemCombo = createSubKindCombo(bar, QActiveLogDatabase::CATEGORY_SYSTEM, tr("All System Log"));
    m_pDeviceCombo = createSubKindCombo(bar, QActiveLogDatabase::CATEGORY_DEVICE, tr("All Device Log"));
    m_pUserCombo = createSubKindCombo(bar, QActiveLogDatabase::CATEGORY_USER, tr("All User Log"));
    m_pSearchBtn = CreateOrviaButton(6, QSize(28, 28), QString(), 101, eImgType_ButtonImage, bar);
    m_pSearchBtn->SetTooltip(tr("Search"), 3000);
    connect(m_pSearchBtn, &QOrviaButton::clicked, this, &LogPanel::slotSearchLog);
    first->addWidget(m_pKindCombo);
    first->addSpacing(8);
    first->addWidget(m_pSystemCombo);
    first->addWidget(m_pDeviceCombo);
    first->addWidget(m_pUserCombo);
    first->addSpacing(8);
    first->addWidget(m_pSearchBtn);

    auto *second = new QHBoxLayout;
    second->setAlignment(Qt::AlignLeft);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(0);
    const QDateTime now = QDateTime::currentDateTime();
    m_pStartCheck = CreateOrviaCheckBox(1, tr("Start"), 15, bar);
    connect(m_pStartCheck, &QOrviaCheckBox::sigSelectChange, this, &LogPanel::slotStartTimeCheckChange);
    m_pStartPicker = new QPXTDateTimePickWidget(m_pSkin, false, bar, QColor(8, 23, 35));
    m_pStartPicker->setFixedSize(200, 34);
    m_pStartPicker->setDateTime(AsPickerValue(now.addDays(-1)));
    m_autoStart = m_pStartPicker->dateTime();
    m_pEndCheck = CreateOrviaCheckBox(1, tr("End"), 15, bar);
    connect(m_pEndCheck, &QOrviaCheckBox::sigSelectChange, this, &LogPanel::slotEndTimeCheckChange);
    m_pEndPicker = new QPXTDateTimePickWidget(m_pSkin, false, bar, QColor(8, 23, 35));
    m_pEndPicker->setFixedSize(200, 34);
    m_pEndPicker->setDateTime(AsPickerValue(now));
    m_autoEnd = m_pEndPicker->dateTime();
    second->addWidget(m_pStartCheck);
    second->addSpacing(8);
    second->addWidget(m_pStartPicker);
    second->addSpacing(15);
    second->addWidget(m_pEndCheck);
    second->addSpacing(8);
    second->addWidget(m_pEndPicker);
    second->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));

    barColumn->addLayout(first);
    barColumn->addSpacing(3);
    barColumn->addLayout(second);
    barColumn->addSpacing(3);
    column->addWidget(bar);

    auto *rule = new SeparatorWidget(skinColour(m_pSkin, 11), skinColour(m_pSkin, 6), inner);
    rule->setFixedHeight(2);
    column->addWidget(rule);
    column->addSpacing(8);

    auto *frame = new UI::PixmapWidget(inner, QString());
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frame->setBorderColor(background);
    frame->setBorderWidth(1);
    frame->setContentsMargins(0, 0, 0, 0);
    auto *frameRow = new QHBoxLayout(frame);
    frameRow->setContentsMargins(1, 1, 1, 1);
    frameRow->setSpacing(0);
    m_pTable = new QSearchTblView(frame, m_pSkin, false, 9);
    m_pModel = new QCommonTblListModel(this, 5, 9, m_pSkin);
    m_pTable->changeViewMode(9, m_pModel);
    applyTableFormat();
    connect(m_pTable, &QSearchTblView::signalCloseFullScreen, this, &LogPanel::slotCloseFullScreen);
    frameRow->addWidget(m_pTable);
    column->addWidget(frame);
    layout->addWidget(outer);
}

void LogPanel::createBottomBar(QBoxLayout *layout)
{
    layout->addWidget(CreateHLineFrame(skinColour(m_pSkin, 17), 1));
    auto *bar = new UI::PixmapWidget(this, QString());
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->setColors(skinColour(m_pSkin, 9));
    const int height = int(m_pSkin->get_coordinate_size(GUI_SKIN::CSkinEntry::COORDINATE_ID(4)));
    if (height > 0)
        bar->setFixedHeight(height);
    auto *row = new QHBoxLayout(bar);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignVCenter | Qt::AlignHCenter);
    auto *left = new QHBoxLayout;
    left->setContentsMargins(20, 0, 0, 0);
    left->setSpacing(0);
    if (!m_pCsvBtn) {
        m_pCsvBtn = CreateOrviaButton(0, QSize(24, 24), QString(), 127, eImgType_ButtonImage, bar);
        m_pCsvBtn->SetTooltip(tr("CSV Export"), 3000);
        connect(m_pCsvBtn, &QOrviaButton::clicked, this, &LogPanel::slotClickCSVExport);
    }
    left->addWidget(m_pCsvBtn);
    left->addStretch();
    auto *centre = new QHBoxLayout;
    auto *right = new QHBoxLayout;
    right->setContentsMargins(0, 0, 20, 0);
    right->setAlignment(Qt::AlignRight);
    m_pFullScreenBtn = CreateOrviaButton(0, QSize(24, 24), QString(), 17, eImgType_ButtonImage, bar);
    m_pFullScreenBtn->SetTooltip(tr("Fullscreen"), 3000);
    connect(m_pFullScreenBtn, &QOrviaButton::clicked, this, &LogPanel::slotFullScreen);
    right->addWidget(m_pFullScreenBtn);
    row->addLayout(left);
    row->addStretch();
    row->addLayout(centre);
    row->addStretch();
    row->addLayout(right);
    layout->addWidget(bar);
}

bool LogPanel::loginHolds(quint64 right, bool *loggedIn) const
{
    if (loggedIn)
        *loggedIn = false;
    if (!m_pConfig)
        return false;
    const TySpUserInfo user = m_pConfig->GetUserByID(m_pConfig->Get_LoginUser());
    if (!user)
        return false;
    if (loggedIn)
        *loggedIn = true;
    const quint64 authority = QGlobalConfig::EffectiveAuthority(user->authority);
    return authority == QGlobalConfig::kAllRights || (authority & right) != 0;
}

void LogPanel::applyPermition()
{
    bool loggedIn = false;
    const bool mayLog = loginHolds(kLogRight, &loggedIn);
    if (loggedIn && !mayLog && !m_bLeaving) {
        // The tab widget connects the signal only after construction, and the constructor runs
        // this too: the signal and the disposal wait for the event loop.
        m_bLeaving = true;
        qCDebug(lcLogPanel) << "no Log right: the log tab closes";
        QMetaObject::invokeMethod(this, &LogPanel::signalChangeLiveClose, Qt::QueuedConnection);
        deleteLater();
        return;
    }
    if (m_pCsvBtn)
        m_pCsvBtn->setVisible(loginHolds(kLogBackupRight));
}

void LogPanel::slotChangeLoginStatus(bool bLogin)
{
    if (bLogin) {
        applyPermition();
        // A tab left open across a logout shows the logout and this login too.
        searchAfterQueuedEntries();
    } else if (m_pCsvBtn) {
        m_pCsvBtn->hide();
    }
}

void LogPanel::searchAfterQueuedEntries()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_bLeaving || !isVisible())
                return;
            QActiveLogDatabase *log = QActiveLogDatabase::GetInstance();
            log->waitForAllLogWrite(-1);
            if (log->writtenBatches() != m_nSearchedBatches)
                search(false);
        },
        Qt::QueuedConnection);
}

QOrviaCombobox *LogPanel::subKindCombo(Kind kind) const
{
    switch (kind) {
    case QActiveLogDatabase::CATEGORY_SYSTEM:
        return m_pSystemCombo;
    case QActiveLogDatabase::CATEGORY_DEVICE:
        return m_pDeviceCombo;
    case QActiveLogDatabase::CATEGORY_USER:
        return m_pUserCombo;
    }
    return nullptr;
}

Kind LogPanel::currentKind() const
{
    QOrviaDroplistItemData *current = m_pKindCombo ? m_pKindCombo->currentData() : nullptr;
    return current ? Kind(current->data.toInt()) : QActiveLogDatabase::CATEGORY_SYSTEM;
}

void LogPanel::applyTableFormat()
{
    if (!m_pTable || !m_pConfig)
        return;
    const _PREFERENCE_DATA preferences = m_pConfig->GetPreferenceData();
    m_pTable->setDatetimeAppStringFormat(preferences.date_format, preferences.time_format);
}

void LogPanel::slotLogTypeComboChange()
{
    if (!m_pTable)
        return;
    const Kind kind = currentKind();
    QList<int> weights;
    switch (kind) {
    case QActiveLogDatabase::CATEGORY_SYSTEM:
        m_pTable->setColumnHidden(kNameColumn, true);
        m_pTable->setColumnHidden(kUserColumn, true);
        weights = {30, 0, 0, 30, 40};
        break;
    case QActiveLogDatabase::CATEGORY_USER:
        m_pTable->setColumnHidden(kNameColumn, true);
        m_pTable->setColumnHidden(kUserColumn, false);
        weights = {25, 0, 25, 25, 25};
        break;
    case QActiveLogDatabase::CATEGORY_DEVICE:
        m_pTable->setColumnHidden(kNameColumn, false);
        m_pTable->setColumnHidden(kUserColumn, false);
        weights = {20, 20, 20, 20, 20};
        break;
    }
    m_pTable->columnWidthResize(weights);
    m_pSystemCombo->setVisible(kind == QActiveLogDatabase::CATEGORY_SYSTEM);
    m_pDeviceCombo->setVisible(kind == QActiveLogDatabase::CATEGORY_DEVICE);
    m_pUserCombo->setVisible(kind == QActiveLogDatabase::CATEGORY_USER);
    slotSearchLog();
}

void LogPanel::slotSearchLog()
{
    search(true);
}

bool LogPanel::followNow(QDateTime *now)
{
    // A bound the operator has not moved follows the clock: the end is now, the start a day
    // before. Left where the panel was made, the newest entries would fall outside the range.
    *now = QDateTime::currentDateTime();
    const bool endFollows = m_pEndPicker->dateTime() == m_autoEnd;
    if (endFollows) {
        m_pEndPicker->setDateTime(AsPickerValue(*now));
        m_autoEnd = m_pEndPicker->dateTime();
    }
    if (m_pStartPicker->dateTime() == m_autoStart) {
        m_pStartPicker->setDateTime(AsPickerValue(now->addDays(-1)));
        m_autoStart = m_pStartPicker->dateTime();
    }
    return endFollows;
}

bool LogPanel::search(bool tell)
{
    if (!m_pTable)
        return false;
    qCDebug(lcLogPanel) << "search log";
    m_nSearchedBatches = QActiveLogDatabase::GetInstance()->writtenBatches();
    const Kind kind = currentKind();
    QDateTime now;
    const bool endFollows = followNow(&now);
    const QDateTime start
        = m_pStartCheck->IsSelected() ? QDateTime::fromSecsSinceEpoch(0) : AsLocal(m_pStartPicker->dateTime());
    // The picker may not show seconds: an end that follows the clock is the moment itself.
    const QDateTime end = m_pEndCheck->IsSelected() || endFollows ? now : AsLocal(m_pEndPicker->dateTime());
    if (end < start) {
        // Refused: a range that ends before it starts asks the database for nothing.
        m_pTable->clearList();
        if (tell)
            showMessage(tr("Invalid search time "));
        return false;
    }
    std::list<int> codes;
    for (const QVariant &code : CheckCombo::CheckedData(subKindCombo(kind), false))
        codes.push_back(code.toInt());
    m_pTable->clearList();
    if (codes.empty())
        return true;
    qCDebug(lcLogPanel) << "Log searchtime" << start << end;
    const int limit = m_pConfig ? m_pConfig->GetPreferenceData().log_output_count : 100;
    std::list<tagActiveLogStruct> entries;
    if (!QActiveLogDatabase::GetInstance()->selectLog(start, end, kind, codes, limit, entries)) {
        qCWarning(lcLogPanel) << "the activity log search failed";
        // An empty table would read as "nothing happened".
        showMessage(tr("The log could not be read."));
        return false;
    }
    int row = 0;
    for (const tagActiveLogStruct &entry : entries) {
        ActiveTblLogData data;
        data.dtTime = entry.dt;
        data.strName = entry.device_name;
        data.strUser = entry.user;
        data.strLog = CodeText(kind, entry.log);
        data.strAbout = AboutText(kind, entry.log, entry.etc);
        data.nIndex = -1;
        data.nSequence = entry.seq;
        if (m_pTable->InsertItem(row, data)) {
            qCDebug(lcLogPanel).noquote() << "log row" << row << data.strLog << data.strAbout;
            ++row;
        }
    }
    qCDebug(lcLogPanel) << "lstLogData.size()" << entries.size();
    return true;
}

void LogPanel::showMessage(const QString &text)
{
    QColorMessageBox::Ask(
        new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this, m_pSkin));
}

void LogPanel::showEvent(QShowEvent *event)
{
    DispPanel::showEvent(event);
    // The tab shows the log as it is now, not as it was when the tab was made or last searched. A
    // range the operator made invalid waits for his Search, which tells him.
    if (!event->spontaneous()) {
        search(false);
        // A tab the login's screen brings back is shown before the login is logged.
        searchAfterQueuedEntries();
    }
}

void LogPanel::slotStartTimeCheckChange(bool bSelect)
{
    m_pStartPicker->setEnabled(!bSelect);
}

void LogPanel::slotEndTimeCheckChange(bool bSelect)
{
    m_pEndPicker->setEnabled(!bSelect);
}

void LogPanel::slotClickCSVExport()
{
    if (!m_pTable || !loginHolds(kLogBackupRight))
        return;
    const QStringList lines = m_pTable->itemStringList();
    // The dialog runs an event loop of its own: the panel may be gone when it returns.
    const QPointer<LogPanel> alive(this);
    const QString path = CsvFile::AskSavePath(this, m_pSkin, tr("Save As"), m_strExportFolder, tr("csv Files (*.csv)"));
    if (!alive || path.isEmpty())
        return;
    m_strExportFolder = QFileInfo(path).absolutePath();
    CsvFile::WriteOrTell(this, m_pSkin, path, CsvFile::BomLines(lines));
}

void LogPanel::slotFullScreen()
{
    if (m_pCallback)
        m_pCallback->callFullScreen(true);
}

void LogPanel::slotCloseFullScreen()
{
    if (m_pCallback)
        m_pCallback->callFullScreen(false);
}

void LogPanel::setFullScreen(bool on)
{
    m_bFullScreen = on;
    if (m_pTable)
        m_pTable->setFullScreen(on);
    if (m_pFullScreenBtn)
        m_pFullScreenBtn->setVisible(!on);
}

void LogPanel::slotPreferenceChange()
{
    applyTableFormat();
}

} // namespace REZEZIVED2
