/*
 * Collects search conditions, runs the search on a pool thread and lists the passages found.
 * InitVortaDatabase() fills the gate and kind choices from the settings file and enables the
 * controls if the link is in use; it runs at construction, after the setup dialog and on refresh.
 * slotSearchStart() turns the controls into a query, RunSearch() works on copies with its own
 * database reader, and a future watcher brings the outcome back to the window's thread.
 * m_bSearching spans that round trip: it blocks a second search and keeps a settings reload from
 * enabling the button too early.
 */
#include "LPRSidePanel.h"

#include "Config/GlobalConfig.h"
#include "Database/VortaDatabase.h"
#include "Lists/LPRTblView.h"
#include "Pickers/NvDateTimePickWidget.h"
#include "PlateView/LPRSetupDlg.h"
#include "PlateView/VortaSettingsFile.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/OrviaLabel.h"
#include "Widgets/WidgetFactory.h"
#include "skin/SkinEntry.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrentRun>

Q_LOGGING_CATEGORY(lcLprSide, "ruridure.plateview.side", QtInfoMsg)

namespace {

// The choices' "-" item: no condition on that field.
const int kAny = -1;

// What a search found, handed from its pool thread to the panel.
struct CSearchOutcome
{
    // The three failures lead to different messages: the connection was refused or failed early, a
    // step used up its time-out, or the query failed early.
    enum Result { Found, NotConnected, NotAnswered, NotLoaded };
    Result result = NotConnected;
    QList<_VortaExEnInfo> hits;
};

// A step that failed only after waiting its whole time-out met a server that did not answer.
bool Silent(const QElapsedTimer &clock, int timeoutMs)
{
    // The 500 ms allowance catches a time-out reported slightly early. With a limit of 5000 ms, a
    // failure after 4600 ms counts as silence, and one after 200 ms as a refusal or an error.
    return clock.elapsed() >= timeoutMs - 500;
}

// Runs on a pool thread with copies only: a reader of its own opens, searches and closes.
CSearchOutcome RunSearch(const Database::QVortaDatabase::CSearchSource &source, const _VortaReqQuery &query)
{
    CSearchOutcome outcome;
    Database::QVortaDatabase reader(source);
    QElapsedTimer clock;
    clock.start();
    // A failed connection ends the search here, with the hits left empty.
    if (!reader.initLedgerix()) {
        outcome.result = Silent(clock, Database::QVortaDatabase::kConnectTimeoutMs) ? CSearchOutcome::NotAnswered
                                                                                    : CSearchOutcome::NotConnected;
        return outcome;
    }
    // Restarted so that time spent connecting is not counted against the read time-out.
    clock.restart();
    const bool found = reader.selectTblEnExInfo(query, outcome.hits);
    // Closed on both outcomes, before the result is judged.
    reader.CloseLedgerix();
    if (found)
        outcome.result = CSearchOutcome::Found;
    else
        outcome.result = Silent(clock, Database::QVortaDatabase::kReadTimeoutMs) ? CSearchOutcome::NotAnswered
                                                                                 : CSearchOutcome::NotLoaded;
    return outcome;
}

QColor DefineColour(GUI_SKIN::CSkinEntry *skin, unsigned int id, const QColor &fallback)
{
    QColor *colour = skin ? skin->get_define_color(id) : nullptr;
    return colour ? *colour : fallback;
}

// The layout that receives the item through addItem() owns it and deletes it.
QSpacerItem *Spacer()
{
    return new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Puts the widgets in one row with 8 px between neighbours and none before the first. The spacer
// at the end takes the remaining width, which keeps them to the left.
QWidget *FilterRow(QWidget *group, std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget(group);
    row->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bool first = true;
    for (QWidget *widget : widgets) {
        if (!first)
            layout->addSpacing(8);
        layout->addWidget(widget);
        first = false;
    }
    layout->addItem(Spacer());
    return row;
}

// The side margins sit on the group widget and the layout's own are zero, so the two do not add
// up.
QVBoxLayout *GroupLayout(QWidget *group, int left, int right)
{
    group->setContentsMargins(left, 0, right, 0);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Whether the choice's current item sets a condition; `record` is then its data.
bool ChosenCondition(QOrviaCombobox *combo, QVariant *record)
{
    // An emptied choice has no current item and so sets no condition. The "-" item holds -1; a
    // gate or kind is stored as a whole struct, for which toInt() gives 0 when no conversion
    // exists, so it is not mistaken for "-".
    QOrviaDroplistItemData *current = combo->currentData();
    if (!current || current->data.toInt() == kAny)
        return false;
    *record = current->data;
    return true;
}

} // namespace

LPRSidePanelHDR::LPRSidePanelHDR(QWidget *parent)
    : UI::PixmapWidget(parent, QString())
    , m_pSkin(QGlobalConfig::GetInstance()->GetSkinLibrary())
{
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Initialize();
}

LPRSidePanelHDR::~LPRSidePanelHDR() = default;

void LPRSidePanelHDR::Initialize()
{
    const QColor background = DefineColour(m_pSkin, 11, QColor(8, 24, 40));
    setColors(background, background, background, background, background);
    m_pSetupButton = CreateOrviaButton(8, QSize(12, 12), QString(), 148, eImgType_ButtonImage, this);
    m_pRefreshButton = CreateOrviaButton(8, QSize(12, 12), QString(), 149, eImgType_ButtonImage, this);
    // Created at 12 x 12, but shown at the size of its picture: a cut glyph would not say what the
    // button does.
    for (QOrviaButton *button : {m_pSetupButton, m_pRefreshButton}) {
        GUI_SKIN::ButtonImages *image
            = m_pSkin ? m_pSkin->get_button_image(button == m_pSetupButton ? 148 : 149) : nullptr;
        // boundedTo() limits each side by itself: a 40 x 20 picture would give a 28 x 20 button.
        // The limit of 28 is the header's fixed height, so a button cannot stick out of it.
        if (image && image->normal && !image->normal->isNull())
            button->setFixedSize(image->normal->size().boundedTo(QSize(28, 28)));
    }
    m_pSetupButton->setToolTip(tr("LPR Setup"));
    m_pTitleLabel = new QOrviaLabel(this, QOrviaLabel::eLabelAttr_None);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pTitleLabel->setContentsMargins(0, 0, 0, 0);
    m_pTitleLabel->SetTextColor(DefineColour(m_pSkin, 15, QColor(248, 248, 248)));
    if (QFont *font = m_pSkin ? m_pSkin->get_font(18) : nullptr)
        m_pTitleLabel->setFont(*font);
    m_pTitleLabel->setText(tr("Search"));

    m_pHeaderLayout = new QHBoxLayout(this);
    m_pHeaderLayout->setSpacing(0);
    m_pHeaderLayout->setContentsMargins(0, 0, 0, 0);
    m_pHeaderLayout->setAlignment(Qt::AlignLeft);
    m_pHeaderLayout->addSpacing(12);
    m_pHeaderLayout->addWidget(m_pTitleLabel);
    m_pHeaderLayout->addItem(Spacer());
    m_pHeaderLayout->addWidget(m_pRefreshButton);
    m_pHeaderLayout->addSpacing(8);
    m_pHeaderLayout->addWidget(m_pSetupButton);
    m_pHeaderLayout->addSpacing(12);
    setFixedHeight(28);
    // The header does no work of its own on a click. It passes the clicks on as signals, and the
    // panel that owns it decides what happens.
    connect(m_pSetupButton, &QAbstractButton::clicked, this, &LPRSidePanelHDR::sigLPRSetup);
    connect(m_pRefreshButton, &QAbstractButton::clicked, this, &LPRSidePanelHDR::sigLPRRefresh);
    m_pRefreshButton->hide();
}

LPRSidePanel::LPRSidePanel(QWidget *parent)
    : UI::PixmapWidget(parent, QString())
    , m_pSkin(QGlobalConfig::GetInstance()->GetSkinLibrary())
{
    setContentsMargins(0, 0, 0, 0);
    setMaximumWidth(kWidth);
    // The widgets have to exist before the settings are loaded, since loading fills the choices
    // and enables or disables the controls.
    Initialize();
    InitVortaDatabase();
}

LPRSidePanel::~LPRSidePanel() = default;

// The create steps come before SetLayout(), which places the member pointers they set. The three
// filter groups must exist by then too, as the rows are built inside them.
void LPRSidePanel::Initialize()
{
    const QColor background(8, 24, 40, 255);
    setColors(background, background, background, background, background);
    m_pHeader = new LPRSidePanelHDR(this);
    CreateLabels();
    CreateEdits();
    CreateButtons();
    CreateCombos();
    CreateDateTimePicker();
    CreateTable();
    CreateFilterWidgets();
    SetLayout();
    connect(m_pHeader, &LPRSidePanelHDR::sigLPRSetup, this, &LPRSidePanel::slotLPRSetup);
    connect(m_pHeader, &LPRSidePanelHDR::sigLPRRefresh, this, &LPRSidePanel::slotLPRRefresh);
}

void LPRSidePanel::CreateLabels()
{
    // The layout functions address the labels by index, so a text moved here would appear beside
    // the wrong control: 0 and 1 for the times, 2 for the kind, 3 for the number, 4 for the gate.
    const QStringList texts {tr("Start Time"), tr("End Time"), tr("Type"), tr("Number"), tr("Gate")};
    for (int i = 0; i < 5; ++i) {
        m_pFilterLabels[i] = new QOrviaLabel(this, QOrviaLabel::eLabelAttr_None);
        m_pFilterLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pFilterLabels[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_pFilterLabels[i]->setContentsMargins(0, 0, 0, 0);
        m_pFilterLabels[i]->SetTextColor(DefineColour(m_pSkin, 8, QColor(170, 190, 206)));
        if (QFont *font = m_pSkin ? m_pSkin->get_font(18) : nullptr)
            m_pFilterLabels[i]->setFont(*font);
        m_pFilterLabels[i]->setFixedSize(60, 28);
        m_pFilterLabels[i]->setText(texts.at(i));
    }
}

void LPRSidePanel::CreateEdits()
{
    m_pCarNoEdit = CreateOrviaLineEdit(1, QStringLiteral("-"), this);
    m_pCarNoEdit->SetAttribute(m_pCarNoEdit->GetAttribute()
                               & ~QFlags<QOrviaLineEdit::eLineEditAttribute>(0x08 | 0x10 | 0x20 | 0x40));
    m_pCarNoEdit->setFixedSize(164, 28);
}

void LPRSidePanel::CreateButtons()
{
    m_pSearchButton = CreateOrviaButton(2, QSize(238, 34), tr("Search"), 68, eImgType_ButtonImage, this);
    connect(m_pSearchButton, &QAbstractButton::clicked, this, &LPRSidePanel::slotSearchStart);
}

void LPRSidePanel::CreateCombos()
{
    // Iterating over the addresses of the members lets one body create and set both choices. Each
    // starts with the "-" item, so a search works before any settings have been loaded.
    for (QOrviaCombobox **combo : {&m_pTypeCombo, &m_pGateCombo}) {
        *combo = CreateOrviaComboBox(5, 1, this);
        (*combo)->insertitem(DropListItem_Text, QStringLiteral("-"), QVariant(kAny));
        (*combo)->selectIndex(0);
        (*combo)->setFixedSize(164, 28);
        (*combo)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    m_pGateCombo->setBorderWidth(0);
}

void LPRSidePanel::CreateDateTimePicker()
{
    const QColor background = DefineColour(m_pSkin, 9, QColor(8, 24, 40));
    // One reading of the clock serves both pickers, so the span is exactly an hour: at 10:00 it
    // runs from 09:00 to 10:00. The times are set at construction and do not follow the clock.
    const QDateTime now = QDateTime::currentDateTime();
    m_pStartTimePicker = new NvDateTimePickWidget(this, false, background);
    m_pStartTimePicker->setDateTime(now.addSecs(-3600));
    m_pEndTimePicker = new NvDateTimePickWidget(this, false, background);
    m_pEndTimePicker->setDateTime(now);
    m_pStartTimePicker->setFixedSize(164, 28);
    m_pEndTimePicker->setFixedSize(164, 28);
}

void LPRSidePanel::CreateTable()
{
    m_pResultTable = new LPRTblView(this);
}

void LPRSidePanel::CreateFilterWidgets()
{
    m_pTimeFilter = new QWidget(this);
    m_pConditionFilter = new QWidget(this);
    m_pSearchFilter = new QWidget(this);
}

void LPRSidePanel::SetLayoutFilter1()
{
    // With a panel of 268 px, these margins leave 268 - 13 - 22 = 233 px, just enough for a row of
    // 60 + 8 + 164 = 232.
    QVBoxLayout *layout = GroupLayout(m_pTimeFilter, 13, 22);
    layout->addWidget(FilterRow(m_pTimeFilter, {m_pFilterLabels[0], m_pStartTimePicker}));
    layout->addSpacing(8);
    layout->addWidget(FilterRow(m_pTimeFilter, {m_pFilterLabels[1], m_pEndTimePicker}));
}

void LPRSidePanel::SetLayoutFilter2()
{
    QVBoxLayout *layout = GroupLayout(m_pConditionFilter, 13, 22);
    layout->addWidget(FilterRow(m_pConditionFilter, {m_pFilterLabels[2], m_pTypeCombo}));
    layout->addSpacing(8);
    // The gate stands above the number here, although its label has the higher index.
    layout->addWidget(FilterRow(m_pConditionFilter, {m_pFilterLabels[4], m_pGateCombo}));
    layout->addSpacing(8);
    layout->addWidget(FilterRow(m_pConditionFilter, {m_pFilterLabels[3], m_pCarNoEdit}));
}

void LPRSidePanel::SetLayoutFilter3()
{
    QVBoxLayout *layout = GroupLayout(m_pSearchFilter, 10, 22);
    layout->addWidget(m_pSearchButton);
}

void LPRSidePanel::SetLayout()
{
    SetLayoutFilter1();
    SetLayoutFilter2();
    SetLayoutFilter3();
    const QColor first = DefineColour(m_pSkin, 17, QColor(8, 8, 8));
    const QColor second(56, 80, 104, 255);
    m_pSideLayout = new QVBoxLayout(this);
    m_pSideLayout->setSpacing(0);
    m_pSideLayout->setContentsMargins(0, 0, 0, 0);
    m_pSideLayout->setAlignment(Qt::AlignTop);
    // Draws the divider as two 1 px lines of different colours. It appends at the current end of
    // the layout, so where it is called decides where the divider stands.
    const auto lines = [&] {
        m_pSideLayout->addWidget(CreateHLineFrame(first, 1));
        m_pSideLayout->addWidget(CreateHLineFrame(second, 1));
    };
    m_pSideLayout->addWidget(m_pHeader);
    m_pSideLayout->addSpacing(8);
    m_pSideLayout->addWidget(m_pTimeFilter);
    m_pSideLayout->addSpacing(8);
    lines();
    m_pSideLayout->addSpacing(8);
    m_pSideLayout->addWidget(m_pConditionFilter);
    m_pSideLayout->addSpacing(17);
    m_pSideLayout->addWidget(m_pSearchFilter);
    m_pSideLayout->addSpacing(8);
    lines();
    m_pSideLayout->addSpacing(8);
    m_pSideLayout->addWidget(m_pResultTable);
}

void LPRSidePanel::InitVortaDatabase()
{
    LoadDBInfo();
    // Read after the load, so that the controls follow the settings just taken in. The header is
    // not among them: the setup dialog must stay within reach while the link is off, or it could
    // not be turned on again.
    const bool used = Database::QVortaDatabase::GetInstance()->IsUsed();
    for (QWidget *control : std::initializer_list<QWidget *> {m_pSearchButton, m_pCarNoEdit, m_pTypeCombo, m_pGateCombo,
                                                              m_pStartTimePicker, m_pEndTimePicker})
        control->setEnabled(used);
    // The loop above may have enabled the button while a search is still running; this takes it
    // back until that search ends.
    if (m_bSearching)
        m_pSearchButton->setEnabled(false);
}

// If the file cannot be loaded, the choices keep their present items. Otherwise they are rebuilt
// and return to "-", so an earlier selection is lost.
void LPRSidePanel::LoadDBInfo()
{
    CVortaSettings settings;
    if (!CVortaSettingsFile::Load(*Database::QVortaDatabase::GetInstance(), &settings))
        return;
    m_pGateCombo->removeitemAll();
    m_pTypeCombo->removeitemAll();
    // An empty list leaves the choice without items, not even "-"; ChosenCondition() reads that as
    // no condition.
    if (!settings.listEqInfo.isEmpty()) {
        m_pGateCombo->insertitem(DropListItem_Text, QStringLiteral("-"), QVariant(kAny));
        m_pGateCombo->selectIndex(0);
        for (const _VortaEqInfo &gate : settings.listEqInfo)
            m_pGateCombo->insertitem(DropListItem_Text, gate.Name, QVariant::fromValue(gate));
    }
    if (!settings.listEnExType.isEmpty()) {
        m_pTypeCombo->insertitem(DropListItem_Text, QStringLiteral("-"), QVariant(kAny));
        m_pTypeCombo->selectIndex(0);
        for (const _VortaEnExType &kind : settings.listEnExType)
            m_pTypeCombo->insertitem(DropListItem_Text, kind.Name, QVariant::fromValue(kind));
    }
}

// Gives the devices that are neither cameras nor cameras of a recorder.
QList<TySpDeviceInfo> LPRSidePanel::GetLPRDeviceList() const
{
    QList<TySpDeviceInfo> devices;
    for (const TySpDeviceInfo &device : QGlobalConfig::GetInstance()->GetAllDevice(false)) {
        const PX_DEVICE_TYPE kind = device->GetDeviceType();
        if (!IsCameraDevice(kind) && !IsNvrCamera(kind))
            devices << device;
    }
    return devices;
}

void LPRSidePanel::showMessage(const QString &text)
{
    qCDebug(lcLprSide).noquote() << "message:" << text;
    QColorMessageBox::Ask(
        new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, this, m_pSkin));
}

void LPRSidePanel::slotSearchStart()
{
    if (m_bSearching)
        return;
    // Old results go before the times are checked, so a start later than the end leaves an empty
    // table and no message. Equal times pass and are searched.
    m_pResultTable->RemoveAllItem();
    _VortaReqQuery query;
    query.nFlags = _VortaReqQuery::ByTime;
    query.dtFrom = m_pStartTimePicker->dateTime();
    query.dtTo = m_pEndTimePicker->dateTime();
    if (query.dtFrom > query.dtTo)
        return;
    QVariant record;
    // Conditions add up as flags. A chosen gate with "-" as kind and no number gives ByTime |
    // ByGate, and the record fields without a flag keep their defaults.
    if (ChosenCondition(m_pTypeCombo, &record)) {
        query.nFlags |= _VortaReqQuery::ByKind;
        query.EnExType = record.value<_VortaEnExType>();
    }
    if (ChosenCondition(m_pGateCombo, &record)) {
        query.nFlags |= _VortaReqQuery::ByGate;
        query.EqInfo = record.value<_VortaEqInfo>();
    }
    if (!m_pCarNoEdit->text().isEmpty()) {
        query.nFlags |= _VortaReqQuery::ByCarNo;
        query.strCarNo = m_pCarNoEdit->text();
    }
    // The search waits for the network on a pool thread: a slow or silent server leaves the
    // window responsive. Only one runs at a time; the panel gone, its outcome goes nowhere.
    m_bSearching = true;
    m_pSearchButton->setEnabled(false);
    // The panel is the watcher's parent and the context of the connection, so the handler runs in
    // the panel's thread and goes away with the panel.
    auto *watcher = new QFutureWatcher<CSearchOutcome>(this);
    connect(watcher, &QFutureWatcher<CSearchOutcome>::finished, this, [this, watcher] {
        // Deletion is put off until control returns to the event loop, so the result can still be
        // read below.
        watcher->deleteLater();
        m_bSearching = false;
        // The use flag is asked again instead of simply enabling the button, because the setup
        // dialog may have switched the link off during the search.
        m_pSearchButton->setEnabled(Database::QVortaDatabase::GetInstance()->IsUsed());
        // Taken as a copy, so it does not depend on the watcher while a message or the table is
        // being handled.
        const CSearchOutcome outcome = watcher->result();
        switch (outcome.result) {
        case CSearchOutcome::NotConnected:
            showMessage(tr("The LPR server connection failed"));
            return;
        case CSearchOutcome::NotAnswered:
            showMessage(tr("The LPR server did not answer"));
            return;
        case CSearchOutcome::NotLoaded:
            showMessage(tr("Failed to load data"));
            return;
        case CSearchOutcome::Found:
            break;
        }
        for (const _VortaExEnInfo &hit : outcome.hits)
            m_pResultTable->AddItem(hit);
        // What was found and where the first hit stands on the screen, for whoever reads the log.
        if (lcLprSide().isDebugEnabled() && !outcome.hits.isEmpty()) {
            const QRect row = m_pResultTable->visualRect(m_pResultTable->model()->index(0, 0));
            qCDebug(lcLprSide) << "hits" << outcome.hits.size() << "first row"
                               << QRect(m_pResultTable->viewport()->mapToGlobal(row.topLeft()), row.size());
        }
    });
    // Set after the connection is made, so that even a search that ends at once is reported. The
    // connection data is taken from the shared object here, in the window's thread, and the pool
    // thread gets copies of it and of the query.
    watcher->setFuture(QtConcurrent::run(RunSearch, Database::QVortaDatabase::GetInstance()->SearchSource(), query));
}

void LPRSidePanel::slotLPRSetup()
{
    // The dialog deletes itself when exec() ends; the QPointer then turns null instead of
    // dangling.
    QPointer<LPRSetupDlg> dialog = new LPRSetupDlg(this);
    // Accepted settings may point to another server, so passages found under the old ones are
    // removed.
    if (dialog->exec() > 0)
        m_pResultTable->RemoveAllItem();
    // Runs after a cancel too, because a successful connect inside the dialog has already saved
    // new gates and kinds to the file.
    InitVortaDatabase();
}

void LPRSidePanel::slotLPRRefresh()
{
    // Takes the settings file in again and leaves the listed passages alone.
    InitVortaDatabase();
}
